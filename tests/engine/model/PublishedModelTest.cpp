// The published model: the model text's sections, the ".wcat" archive opened by 7-Zip with the
// password, the lemmatization list packed with the user's exceptions, nothing left in the work
// folder, and a lemmatization archive with an unsafe member name refused.
#include "ModelTestSupport.h"

#include "common/strings/StringUtils.h"
#include "common/userio/Progress.h"
#include "engine/model/LemmaExceptions.h"
#include "engine/model/PublishedModel.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"

#include "TestSupport.h"

#include <QDirIterator>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

using namespace vx;

namespace
{

class PublishedModel : public vxtest::ModelTest
{
protected:
    // Runs 7-Zip; its output, or "<failed>" with the error.
    QString sevenZip(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral("7zz"), args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return QStringLiteral("<failed> ") + QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QStringList workFiles() const
    {
        QStringList files;
        QDirIterator it(session.program().WorkFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }
};

TEST_F(PublishedModel, ModelTextHasItsSectionsWithAllListsInactive)
{
    options.ExclusionActive = options.SubstitutionActive = options.CategorizationActive = false;
    setTree({ "EMOTIONS", "\tHAPPY (2)" });
    session.lastOutcome().included->Clear();
    session.lastOutcome().included->setSorted(true);
    CompiledDictionaries compiled;
    ProgressState progress;
    PrepareAnalysisDictionaries(options, model.dictionarySources(), compiled, progress, reporter, {});
    const QStringList text = GetCategorizationInfo(
        options, model.dictionarySources(), compiled, QString(), QString(), session.lastOutcome());
    QStringList headers;
    for (const QString& l : text)
        if (l.startsWith(u'['))
            headers << l;
    EXPECT_EQ(headers, (QStringList { "[Exclusion list]", "[Substitution list]", "[Categorization list]", "[Rules]",
                           "[Rule words]", "[Statistics]", "[Inclusion list]" }));
    const qsizetype stats = text.indexOf(QStringLiteral("[Statistics]"));
    EXPECT_TRUE(text.value(stats + 1).startsWith(QLatin1String("Cases\t")));
    EXPECT_TRUE(text.value(stats + 2).startsWith(QLatin1String("Words\t")));
    EXPECT_TRUE(text.value(stats + 3).startsWith(QLatin1String("Processed\t")));
}

TEST_F(PublishedModel, ArchiveOpensWithThePasswordAndHoldsTheMergedLemmatizationList)
{
    if (QStandardPaths::findExecutable(QStringLiteral("7zz")).isEmpty())
        GTEST_SKIP() << "7zip is not installed";
    options.ExclusionActive = options.CategorizationActive = true;
    options.SubstitutionActive = false;
    session.lastOutcome().included->Clear();
    model.exclusion = { QStringLiteral("THE") };
    setTree({ "EMOTIONS", "\tHAPPY (2)", "\tGLAD (1)" });
    model.info.version = QStringLiteral("Version 3.1");
    // A newer lemmatization list: a zip archive holding its ".lemm".
    const QString list = file(QStringLiteral("Tiny.lem"));
    const auto made = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('Tiny.lemm', '\ufeffLIST 1\r\nGOES=WENT [INFLECT]\r\nRAN=RUN [INFLECT]\r\nother=line\r\nEND\r\n'.encode('utf-8'))
with zipfile.ZipFile(sys.argv[2], 'w') as z:
    z.writestr('../Evil.lemm', 'x')
)PY"),
        { list, file(QStringLiteral("Evil.lem")) });
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    options.LemmatizationActive = true;
    options.LemmatizationList = list;
    ASSERT_TRUE(AddLemmaException(QStringLiteral("GOES"), QStringLiteral("GO"),
        LemmaExceptionFile(session.program().DictionariesFolder, QStringLiteral("Tiny")), reporter));

    const QString target = file(QStringLiteral("out/model.wcat"));
    QDir().mkpath(file(QStringLiteral("out")));
    QString error;
    ProgressState progress;
    ASSERT_TRUE(PublishCategorizationModel(model, file(QStringLiteral("m.wmodel")), target, session.lastOutcome(),
        session.program(), session.settings(), progress, reporter, {}, &error))
        << error.toStdString();
    EXPECT_TRUE(workFiles().isEmpty()) << workFiles().join(u' ').toStdString();
    // Without the password 7-Zip opens nothing.
    EXPECT_TRUE(sevenZip({ QStringLiteral("t"), QStringLiteral("-pwrong"), target }).startsWith(QLatin1String("<failed>")));
    const QString listing = sevenZip({ QStringLiteral("l"), QStringLiteral("-slt"), target });
    EXPECT_TRUE(listing.contains(QLatin1String("Comment = Version 3.1"))) << listing.toStdString();
    EXPECT_TRUE(listing.contains(QLatin1String("AES-256"))) << listing.toStdString();
    const QString out = file(QStringLiteral("x"));
    ASSERT_FALSE(sevenZip({ QStringLiteral("x"), QStringLiteral("-p") + ModelArchivePassword(session.settings()),
                              QStringLiteral("-o") + out, target })
                     .startsWith(QLatin1String("<failed>")));
    const QByteArray txt = vxtest::readFile(out + QStringLiteral("/MODEL.TXT"));
    const QByteArray text = vxtest::readFile(out + QStringLiteral("/MODEL.TEXT"));
    EXPECT_EQ(text, "\xEF\xBB\xBF" + txt);
    const QStringList lines = QString::fromUtf8(txt).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(lines.indexOf(QStringLiteral("[Exclusion list]")) + 1), "THE");
    const qsizetype cat = lines.indexOf(QStringLiteral("[Categorization list]"));
    EXPECT_EQ(lines.value(cat + 1), "GLAD\tEMOTIONS\t1");
    EXPECT_EQ(lines.value(cat + 2), "HAPPY\tEMOTIONS\t2");
    const qsizetype inclusion = lines.indexOf(QStringLiteral("[Inclusion list]"));
    EXPECT_EQ(lines.value(inclusion + 1), "EMOTIONS\t0");
    EXPECT_EQ(lines.value(lines.size() - 2), "[End]");

    // The ".lem" member holds the ".lemm" with the exceptions merged before the rest of the list.
    ASSERT_FALSE(sevenZip({ QStringLiteral("x"), QStringLiteral("-o") + out + QStringLiteral("/lem"),
                              out + QStringLiteral("/Tiny.lem") })
                     .startsWith(QLatin1String("<failed>")));
    QStringList lemm;
    LoadUnicodeStrings(lemm, out + QStringLiteral("/lem/Tiny.lemm"));
    EXPECT_EQ(lemm, (QStringList { "[EXCEPTIONS]", "GOES=GO", "RAN=RUN [INFLECT]", "other=line" }));

    // Publishing again replaces the archive; without lemmatization it holds the two model members.
    options.LemmatizationActive = false;
    model.info.version.clear();
    ASSERT_TRUE(PublishCategorizationModel(model, QString(), target, session.lastOutcome(), session.program(),
        session.settings(), progress, reporter, {}, &error))
        << error.toStdString();
    const QString second = sevenZip({ QStringLiteral("l"), QStringLiteral("-slt"), target });
    EXPECT_EQ(second.count(QLatin1String("Path = ")), 3) << second.toStdString(); // the archive and two members
    EXPECT_TRUE(second.contains(QStringLiteral("Comment = ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)))
        << second.toStdString();

    // A lemmatization archive with a "../" member is refused, and nothing is written outside.
    EXPECT_FALSE(PackLemmatizationList(file(QStringLiteral("Evil.lem")), QString(), file(QStringLiteral("w/Evil.lem")), &error));
    EXPECT_TRUE(error.contains(QLatin1String("unsafe"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("Evil.lemm"))));
}

// A text list of today (the program's own lists are text) is packed as text, not refused as a broken
// archive; the user's exceptions come first and the bracketed first and last lines frame the entries.
TEST_F(PublishedModel, TodaysTextListIsPackedAsText)
{
    const QString list = file(QStringLiteral("English.lem"));
    ASSERT_TRUE(vxtest::writeFile(list, "\xEF\xBB\xBF[ENGLISH WORDNET]\r\nchildren=child\r\nwent=go\r\n[END]\r\n"));
    const QString exceptions = file(QStringLiteral("English.lex"));
    ASSERT_TRUE(vxtest::writeFile(exceptions, "\xEF\xBB\xBF" "AMERICAN=AMERICA\r\n"));
    const QString archive = file(QStringLiteral("out/English.lem"));
    QDir().mkpath(file(QStringLiteral("out")));
    QString error;
    ASSERT_TRUE(PackLemmatizationList(list, exceptions, archive, &error)) << error.toStdString();
    ASSERT_FALSE(sevenZip({ QStringLiteral("x"), QStringLiteral("-o") + file(QStringLiteral("x")), archive })
                     .startsWith(QLatin1String("<failed>")));
    QStringList lemm;
    LoadUnicodeStrings(lemm, file(QStringLiteral("x/English.lemm")));
    EXPECT_EQ(lemm, (QStringList { "[EXCEPTIONS]", "AMERICAN=AMERICA", "children=child", "went=go" }));

    // Exceptions that are there but cannot be read (here a folder in the file's place) are not left out
    // of a packed list that says nothing: the packing fails with the cause, and the archive made before
    // stays.
    const QByteArray packed = vxtest::readFile(archive);
    const QString unreadable = file(QStringLiteral("Other.lex"));
    ASSERT_TRUE(QDir().mkpath(unreadable));
    error.clear();
    EXPECT_FALSE(PackLemmatizationList(list, unreadable, archive, &error));
    EXPECT_TRUE(error.contains(unreadable)) << error.toStdString();
    EXPECT_EQ(vxtest::readFile(archive), packed);
}

TEST_F(PublishedModel, ExceptionLinesReplaceTheirWordsInTheMergedList)
{
    const QStringList list = { "HEAD", "A=X [INFLECT]", "AB=Y [INFLECT]", "b=Z [INFLECT]", "rest", "LAST" };
    EXPECT_EQ(MergeLemmaExceptions(list, { "A=Q", "=bad", "C=R" }),
        (QStringList { "[EXCEPTIONS]", "A=Q", "AB=Y [INFLECT]", "b=Z [INFLECT]", "C=R", "rest" }));
}

} // namespace
