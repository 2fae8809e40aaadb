// The Tableau data sources read back by Python's ElementTree and zipfile.
#include "TestSupport.h"

#include "export/TableauSource.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Prints the data source as JSON: the zip's members (a package), the connection, relation and columns.
const char* const kReader = R"PY(
import sys, json, zipfile
import xml.etree.ElementTree as ET
path = sys.argv[1]
out = {}
if path.endswith('.tdsx'):
    z = zipfile.ZipFile(path)
    out['members'] = sorted(n for n in z.namelist() if not n.endswith('/'))
    tds = [n for n in z.namelist() if n.endswith('.tds')][0]
    root = ET.fromstring(z.read(tds))
    out['data'] = z.read('Data/scores.tab').decode('utf-8').splitlines()[0]
else:
    root = ET.parse(path).getroot()
nc = root.find('connection/named-connections/named-connection')
c = nc.find('connection')
rel = root.find('connection/relation')
cols = rel.find('columns')
out.update({'caption': nc.get('caption'), 'directory': c.get('directory'), 'filename': c.get('filename'),
    'table': rel.get('table'), 'charset': cols.get('character-set'), 'separator': cols.get('separator'),
    'columns': [[e.get('name'), e.get('datatype'), e.get('ordinal')] for e in cols.findall('column')]})
print(json.dumps(out))
)PY";

// Runs kReader on the file in Python and returns the one JSON object it prints. A failed run marks
// the test as failed but does not stop it: output that is not JSON gives an empty object, so the
// keys the test then asks for read as empty strings or lists.
QJsonObject readBack(const QString& path)
{
    const auto r = vxtest::runPython(QLatin1String(kReader), { path });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// QDir::temp() looks up the temporary folder on each call, so the answer follows TMPDIR as
// PrivateTemporaryFolder sets it.
QStringList ourTemporaryFolders()
{
    return QDir::temp().entryList({ QStringLiteral("vx-tableau-*") }, QDir::Dirs);
}

// The columns each bring a case for naming or typing: two equal headings, an empty heading, ISO
// dates, a number followed by a word, and a fraction beside a whole number.
const QByteArray kScores = "AGE\tAGE\t\twhen\tmixed\tscore\n"
                           "30\t31\tx\t2020-01-31\t12\t1.5\n"
                           "40\t41\ty\t2021-02-28\tmany\t2\n";

// Points the temporary folder at a folder of the test's own while it lives, so that the tests
// running beside it cannot put their folders into what it counts.
class PrivateTemporaryFolder
{
public:
    // m_dir is made before the body runs, so it still lies in the previous temporary folder; only
    // what is created afterwards goes into it.
    PrivateTemporaryFolder()
        : m_old(qgetenv("TMPDIR"))
        , m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", m_dir.path().toLocal8Bit());
    }
    ~PrivateTemporaryFolder()
    {
        // A variable that was set to nothing differs from one that was not set, and m_old alone
        // would not keep them apart clearly; m_had decides between putting back and removing.
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }

private:
    // Destroyed after the destructor's body has run, so TMPDIR no longer names this folder when it
    // is deleted.
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_had;
};

} // namespace

TEST(TableauSource, APackageHoldsTheSourceAndTheDataWithTypedColumns)
{
    QTemporaryDir dir;
    // Made after dir, so the test's own files lie outside the folder that is counted.
    const PrivateTemporaryFolder privateTemp;
    const QStringList before = ourTemporaryFolders();
    ASSERT_TRUE(before.isEmpty());
    const QString tab = dir.filePath(QStringLiteral("scores.tab"));
    ASSERT_TRUE(vxtest::writeFile(tab, kScores));
    TableauSource t;
    const QString target = dir.filePath(QStringLiteral("survey.tdsx"));
    ASSERT_TRUE(t.ExportTabFile(tab, target, QStringLiteral("10.1"))) << t.LastError().toStdString();
    const QJsonObject got = readBack(target);
    // The reader sorts the names, capitals first. The source inside is named after the target,
    // while the data keeps the name of the tab file.
    EXPECT_EQ(got[QStringLiteral("members")].toVariant().toStringList(), (QStringList { "Data/scores.tab", "survey.tds" }));
    // The heading line is packed as it was, with both AGE and the empty heading; the new names
    // appear only in the source's columns.
    EXPECT_EQ(got[QStringLiteral("data")].toString(), QString::fromUtf8(kScores.left(kScores.indexOf('\n'))));
    // The dot of the file name is written as "#" in the table name: scores.tab gives [scores#tab].
    EXPECT_EQ(got[QStringLiteral("table")].toString(), QStringLiteral("[scores#tab]"));
    EXPECT_EQ(got[QStringLiteral("caption")].toString(), QStringLiteral("scores"));
    EXPECT_EQ(got[QStringLiteral("directory")].toString(), QStringLiteral("Data"));
    EXPECT_EQ(got[QStringLiteral("charset")].toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(got[QStringLiteral("separator")].toString(), QStringLiteral("\t"));
    QStringList columns;
    for (const auto& c : got[QStringLiteral("columns")].toArray())
        columns << c.toVariant().toStringList().join(QLatin1Char(':'));
    // The second AGE becomes AGE2 and the nameless heading Field1. "mixed" holds 12 and then
    // "many", so it is a string; "score" holds 1.5 and 2, so it is real.
    EXPECT_EQ(columns, (QStringList { "AGE:integer:0", "AGE2:integer:1", "Field1:string:2", "when:date:3", "mixed:string:4",
                           "score:real:5" }));
    EXPECT_EQ(ourTemporaryFolders(), before) << "no temporary folder is left";
    // Hidden files are listed too, so a leftover whose name starts with a dot would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList { "scores.tab", "survey.tdsx" }));
}

TEST(TableauSource, APlainSourceLeavesItsDataBesideIt)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    TableauSource t;
    const QString target = dir.filePath(QStringLiteral("out/survey.tds"));
    const QList<QStringList> grid { { "Word", "N" }, { "tax", "3" }, { "economy", "4" } };
    ASSERT_TRUE(t.ExportGrid(grid, target, QStringLiteral("10.1"))) << t.LastError().toStdString();
    const QJsonObject got = readBack(target);
    // A directory attribute that is absent and one that is empty both read as an empty string
    // here.
    EXPECT_EQ(got[QStringLiteral("directory")].toString(), QString());
    EXPECT_EQ(got[QStringLiteral("filename")].toString(), QStringLiteral("survey.tab"));
    EXPECT_EQ(got[QStringLiteral("table")].toString(), QStringLiteral("[survey#tab]"));
    // Each row ends in CR LF, the last one included.
    EXPECT_EQ(vxtest::readFile(dir.filePath(QStringLiteral("out/survey.tab"))), QByteArray("Word\tN\r\ntax\t3\r\neconomy\t4\r\n"));

    // A tab file already beside the target stays where it is.
    TableauSource again;
    // Here the data file is already in the target's folder, so the export must neither move it nor
    // remove it when done.
    ASSERT_TRUE(again.ExportTabFile(dir.filePath(QStringLiteral("out/survey.tab")), dir.filePath(QStringLiteral("out/again.tds")),
        QStringLiteral("10.1")))
        << again.LastError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("out/survey.tab"))));
}

TEST(TableauSource, FailuresSayWhy)
{
    QTemporaryDir dir;
    TableauSource t;
    EXPECT_FALSE(t.ExportTabFile(dir.filePath(QStringLiteral("none.tab")), dir.filePath(QStringLiteral("a.tds")), QString()));
    EXPECT_EQ(t.LastError(), QStringLiteral("Data file does not exist."));
    const QString tab = dir.filePath(QStringLiteral("scores.tab"));
    ASSERT_TRUE(vxtest::writeFile(tab, kScores));
    // The tab file exists now, so the check of the data file passes and the empty target name is
    // what fails.
    EXPECT_FALSE(t.ExportTabFile(tab, QString(), QString()));
    EXPECT_EQ(t.LastError(), QStringLiteral("Invalid Tableau Filename."));
    // Neither export above got as far as giving this object columns, so there is nothing to
    // describe.
    EXPECT_FALSE(t.WriteDataSource(dir.filePath(QStringLiteral("a.tds")), QString()));
    EXPECT_EQ(t.LastError(), QStringLiteral("No Fields."));
    // Answering false to the progress cancels the analysis; nothing is written.
    t.onProgress = [](int, TableauSource::Status) { return false; };
    // Data file and target are both usable, which leaves the callback's answer as the cause of the
    // failure.
    EXPECT_FALSE(t.ExportTabFile(tab, dir.filePath(QStringLiteral("c.tdsx")), QString()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("c.tdsx"))));
}
