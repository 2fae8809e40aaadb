// The functions a shared library exports, read from its ELF dynamic symbol table without loading
// it: the routine settings list the functions of a user library that a routine may call.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vx
{

// Names of the defined global and weak functions (plain and indirect) of the dynamic symbol table of
// an ELF shared object (32 or 64 bits, either byte order), in table order, each once. Empty for
// anything that is not a readable ELF shared object; a damaged table gives the names read before
// the damage.
QStringList ElfExportedFunctions(const QByteArray& image);

// The same for a file; empty when it cannot be read or is larger than the reader accepts.
QStringList LibraryExportedFunctions(const QString& path);

// The exported functions a routine may call: those whose names begin with "VX" (case-sensitive).
QStringList RoutineFunctions(const QString& libraryPath);

} // namespace vx
