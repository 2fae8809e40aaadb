// Thesaurus packages ".wth", written by Python's zipfile: lemmas and forms, synonyms, damaged lines, and
// members that are not the package's three files, which stay packed.
#include "extraction/lexicon/ThesaurusPackage.h"

#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

QByteArray units(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    }
    return b;
}

// Writes a zip package with Python's zipfile (members name -> bytes).
void writePackage(const QString& path, const QList<QPair<QString, QByteArray>>& members)
{
    QJsonObject m;
    QStringList order;
    for (const auto& [name, bytes] : members) {
        m[name] = QString::fromLatin1(bytes.toBase64());
        order << name;
    }
    const QString script = QStringLiteral(R"(
import base64, json, sys, zipfile
members = json.loads(sys.argv[2])
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name in sys.argv[3].split("|"):
        z.writestr(name, base64.b64decode(members[name]))
)");
    const vxtest::ProcessResult r = vxtest::runPython(script,
        { path, QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact)), order.join(u'|') });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
}

const QByteArray kFlex = "\tORPHAN\n" // a form before the first lemma
                         "RUN\t2\n\tNS\n\tNNING\n\tN\n"
                         "LEAVE\t5\n\tS\n\tD\n"
                         "LEAF\t3\n\tVES\n"
                         "SPRINT\t99\n\tS\n"
                         "BAD\tabc\n" // not a number: skipped, reported once
                         "\xC3\xA9t\xC3\xA9\t3\n\tS\n"; // été, in lower case in the file

TEST(ThesaurusPackage, LemmasFormsAndSynonyms)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data");
    QDir().mkpath(data);
    // Sorted index: DASH 0, RUN 1, SPRINT 2, ÉTÉ 3.
    const QByteArray sidx = "run\t0\nsprint\t4\ndash\t6\n\xC3\xA9t\xC3\xA9\t8\nBROKEN\tx\n";
    const QByteArray sdat = units({ 3, 2, 0xFFFF, 0, /*sprint*/ 1, 1, /*dash*/ 1, 1, /*été*/ 1, 40 });
    writePackage(dir.filePath("English.wth"), { { "English.flex", kFlex }, { "English.sidx", sidx }, { "English.sdat", sdat } });

    ThesaurusPackage p(dir.filePath("English.wth"), data);
    EXPECT_EQ(p.GetLemma("running"), "RUN");
    EXPECT_EQ(p.GetLemma("Runs"), "RUN");
    EXPECT_EQ(p.GetLemma("walking"), "walking"); // not a form: the word as passed
    EXPECT_EQ(p.GetLemma("orphan"), "orphan"); // a form without lemma
    const QStringList shared = p.GetLemma("leaves").split("\r\n");
    EXPECT_EQ(QSet<QString>(shared.begin(), shared.end()), (QSet<QString> { "LEAF", "LEAVE" }));
    EXPECT_EQ(p.GetForms("Run"), "Run\r\nRUN\r\nRUNNING\r\nRUNS");
    EXPECT_EQ(p.GetForms("sprint"), "sprint\r\nSPRINTS"); // a stem longer than the lemma is the lemma
    EXPECT_EQ(p.GetForms("walk"), "walk");
    EXPECT_EQ(p.GetLemma("ÉTÉS"), "ÉTÉ"); // accented capitals through Unicode upper-casing
    EXPECT_EQ(p.GetForms("été"), "été\r\nÉTÉS");

    EXPECT_EQ(p.GetSynonyms("run"), "SPRINT\r\nDASH\r\n"); // stored order, 0xFFFF skipped
    EXPECT_EQ(p.GetSynonyms("RUN"), p.GetSynonyms("run"));
    EXPECT_EQ(p.GetSynonyms("walk"), "");
    EXPECT_EQ(p.GetSynonyms("été"), ""); // a word number outside the index is skipped
    EXPECT_EQ(p.GetSynonymsAndForms("run"), "DASH\r\nSPRINT\r\nSPRINTS\r\n");
    EXPECT_EQ(p.GetSynonymsAndForms("walk"), "");

    EXPECT_EQ(p.reports().size(), 3) << p.reports().join(" | ").toStdString();
    EXPECT_TRUE(p.reports().contains("Cannot find the lemma of ORPHAN"));
}

TEST(ThesaurusPackage, OnlyTheThreeFilesAreUnpackedAndNoneIsLeft)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("work/data");
    QDir().mkpath(data);
    writePackage(dir.filePath("French.wth"),
        { { "../x", "outside" }, { "sub/French.flex", "EVIL\t0\n" }, { "French.flex", "COURIR\t6\n\tS\n" },
            { "French.sidx", "" }, { "French.sdat", "" }, { "extra.txt", "more" }, { "/abs", "abs" } });
    {
        ThesaurusPackage p(dir.filePath("French.txt"), data);
        EXPECT_EQ(p.GetLemma("courirs"), "COURIR");
        EXPECT_EQ(p.GetLemma("evil"), "evil");
        QStringList files;
        for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            files << QDir(dir.path()).relativeFilePath(it.next());
        files.sort();
        EXPECT_EQ(files, (QStringList { "French.wth", "work/data/French.flex", "work/data/French.sdat",
                             "work/data/French.sidx" }));
    }
    EXPECT_TRUE(QDir(data).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());

    // A missing package gives empty lists and reports nothing.
    ThesaurusPackage none(dir.filePath("None.wth"), data);
    EXPECT_EQ(none.GetLemma("word"), "word");
    EXPECT_EQ(none.GetSynonymsAndForms("word"), "");
    EXPECT_TRUE(none.reports().isEmpty());
}

} // namespace
