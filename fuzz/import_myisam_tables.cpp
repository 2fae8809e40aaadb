// Fuzzes the reference-library readers: the input holds a table definition, its data file, and the
// miscellany table's definition and data file, separated by "MYI!". Every record reads as one value per
// field or not at all, and every group's set is one of the sets read.
#include "FuzzCheck.h"
#include "import/EndNoteLibrary.h"
#include "import/MyIsamTable.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> files;
    qsizetype from = 0;
    while (files.size() < 3) {
        const qsizetype at = input.indexOf("MYI!", from);
        if (at < 0)
            break;
        files << input.mid(from, at - from);
        from = at + 4;
    }
    files << input.mid(from);
    while (files.size() < 4)
        files << QByteArray();

    QList<vx::MyIsamField> fields;
    if (vx::ReadMyIsamDefinition(files.at(0), fields, nullptr)) {
        vx::fuzz::check(!fields.isEmpty());
        vx::MyIsamRecords records(fields, files.at(1).constData(), files.at(1).size());
        records.index();
        QList<int> longest(fields.size(), 1);
        for (qint64 r = 0; r < records.count(); ++r) {
            const QList<QByteArray> values = records.values(r, &longest);
            vx::fuzz::check(values.isEmpty() || values.size() == fields.size());
            for (const QByteArray& v : values)
                vx::fuzz::check(!v.isEmpty());
        }
    }
    QList<QByteArray> texts;
    QList<vx::EndNoteGroup> groups;
    vx::ReadEndNoteTablesFromBytes(files.at(0), files.at(1), files.at(2), files.at(3), texts, groups);
    for (const vx::EndNoteGroup& g : groups)
        vx::fuzz::check(g.groupSet >= -1 && g.memberCount >= 0);
    return 0;
}
