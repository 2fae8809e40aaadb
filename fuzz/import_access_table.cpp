// Fuzzes the Access import past the database tools: any bytes as mdb-schema's description of a table
// (before the first NUL) and mdb-export's records (after it), written as the import table.
#include "FuzzCheck.h"
#include "import/AccessImport.h"
#include "import/DelimitedText.h"
#include "import/ImportText.h"

#include <QTemporaryDir>

#include <cstdint>

namespace
{
class BytesSource : public vx::AccessSource
{
public:
    QList<vx::AccessField> fieldList;
    QList<QStringList> rows;
    bool tables(QStringList& names, QString*) override
    {
        names = { QStringLiteral("T") };
        return true;
    }
    bool fields(const QString&, QList<vx::AccessField>& fields, QString*) override
    {
        fields = fieldList;
        return true;
    }
    bool records(const QString&, int, QList<QStringList>& out, QString*) override
    {
        out = rows;
        return true;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    BytesSource source;
    source.fieldList = vx::ParseMdbSchema(QString::fromUtf8(split < 0 ? bytes : bytes.left(split)));
    if (source.fieldList.size() > 300)
        return 0;
    if (split >= 0)
        source.rows = vx::ParseDelimitedText(vx::DecodeTextFile(bytes.mid(split + 1)), QLatin1Char(','));
    for (const vx::AccessField& f : source.fieldList)
        vx::AccessProjectFieldName(f.name, 1);
    QString error;
    vx::ImportAccessTable(source, QStringLiteral("T"), dir.filePath(QStringLiteral("MRWProj")), &error);
    return 0;
}
