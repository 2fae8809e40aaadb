// The output file of a Stata writer: written beside its final name through the atomic-write routine
// and renamed into place only when complete, with the positions that are patched at the end.
#pragma once

#include "common/files/AtomicFile.h"

#include <QByteArray>

#include <cstring>
#include <memory>

namespace vx
{

struct StataOutput {
    std::unique_ptr<AtomicFile> file;
    int release = 0;
    qint64 nobsPos = 0;
    quint64 map[14] = {};
    bool failed = false;
    qint64 records = 0; // data records written

    bool tagged() const { return release >= 117; }
    bool v118() const { return release >= 118; }
    qint64 pos() const { return file->pos(); }
    void write(const char* data, qint64 n)
    {
        if (!failed && file->write(data, n) != n)
            failed = true;
    }
    void write(const QByteArray& b) { write(b.constData(), b.size()); }
    void write(const char* text) { write(text, qint64(std::strlen(text))); }
};

} // namespace vx
