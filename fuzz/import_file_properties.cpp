// Fuzzes the properties of picture and document files: the first byte picks the kind (a picture read by
// exiv2, Word and OpenDocument property parts), the rest is the file. Every property asked for is a text
// of bounded length.
#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "import/FileProperties.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vx::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kinds[] = { "JPG", "DOCX", "ODT", "PNG" };
    if (size < 1 || size > (size_t(1) << 20))
        return 0;
    const QString kind = QString::fromLatin1(kinds[data[0] % (sizeof(kinds) / sizeof(kinds[0]))]);
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    vx::FileProperties properties;
    const int found = properties.readData(bytes, kind);
    int nonEmpty = 0;
    for (const QString& name : vx::FileProperties::names()) {
        const QString v = properties.value(name);
        vx::fuzz::check(v.size() <= bytes.size() * 4 + 64);
        nonEmpty += v.isEmpty() ? 0 : 1;
    }
    vx::fuzz::check(found == nonEmpty);
    return 0;
}
