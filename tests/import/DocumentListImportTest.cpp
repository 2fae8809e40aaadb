// Documents as cases: the common folder and relative locations, the document-list table (codes shared by
// equal names, pictures, the retry of a failing file, Stop), a new project from documents with its
// options, and documents appended to the open project.
#include "import/DocumentListImport.h"
#include "common/environment/ProjectState.h"
#include "common/richtext/RtfToText.h"
#include "common/settings/Settings.h"
#include "data/casedesc/CaseDescription.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/Session.h"
#include "import/ImportTable.h"
#include "import/ui/DocumentListDialogs.h"
#include "import/ui/NewProjectDialog.h"

#include "ImportProjectTest.h"
#include "TestText.h"
#include "ImportSettings.h"
#include "common/environment/ProgramState.h"
#include "import/DocumentConversion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vx;

namespace
{

// The folder found for a list is fed straight into the location of its files, so a location is
// right only together with the folder it was cut from. Both functions work on the path text here:
// none of these files exist on disk.
TEST(DocumentListFolders, CommonFolderAndRelativeLocations)
{
    struct Case {
        QStringList files;
        QString common;
        QStringList locations;
    };
    const QList<Case> cases {
        // Two folders under one: the locations are the folder names below it.
        { { "/data/speeches/a/x.txt", "/data/speeches/b/y.txt" }, "/data/speeches/", { "a", "b" } },
        // All in one folder: the common folder is its parent, each location the folder's own name.
        { { "/data/speeches/x.txt", "/data/speeches/y.txt" }, "/data/", { "speeches", "speeches" } },
        // One file directly in the common folder: its parent again.
        { { "/data/s/x.txt", "/data/s/deep/y.txt" }, "/data/", { "s", "s/deep" } },
        // A cut inside a folder name goes back to the whole name.
        { { "/data/abc/x.txt", "/data/abd/y.txt" }, "/data/", { "abc", "abd" } },
        // Nothing shared but the root: full folders with their trailing "/".
        { { "/home/x.txt", "/srv/y.txt" }, "/", { "/home/", "/srv/" } },
    };
    for (const Case& c : cases) {
        // For "/data/abc/x.txt" and "/data/abd/y.txt" the paths share "/data/ab", which is no
        // folder, so the result falls back to "/data/" and the locations become "abc" and "abd".
        const QString common = FindCommonFolder(c.files);
        EXPECT_EQ(common, c.common) << c.files.join(" ");
        QStringList locations;
        // The location is taken from the folder just computed, not from the expected one, so a
        // wrong common folder fails both expectations of its case.
        for (const QString& f : c.files)
            locations << RelativeFileLocation(f, common);
        EXPECT_EQ(locations, c.locations) << c.files.join(" ");
    }
}

// Codes already in use must survive when documents are added to a project: a known text gets its
// old code back, and an unknown one gets a new code that is remembered from then on.
TEST(DocumentListFolders, LabelCodesKeepOneCodePerText)
{
    // The quote inside O'Brien is not doubled. The label has to be read up to the last quote of
    // the line, or the lookup below would not find it and would hand out a new code.
    LabelCodes codes({ QStringLiteral("1 = 'intro'"), QStringLiteral("2 = 'O'Brien'") });
    // Blanks around the text do not count, so " intro " meets the existing label and no second
    // code arises for it.
    EXPECT_EQ(codes.codeFor(QStringLiteral(" intro ")), 1);
    EXPECT_EQ(codes.codeFor(QStringLiteral("O'Brien")), 2);
    // With 1 and 2 taken, the unknown text gets 3. The repeated call must give 3 again and not 4,
    // which shows that the first call stored the text along with its code.
    EXPECT_EQ(codes.codeFor(QStringLiteral("report")), 3);
    EXPECT_EQ(codes.codeFor(QStringLiteral("report")), 3);
    EXPECT_EQ(codes.labelLines().last(), QStringLiteral("3 = 'report'"));
}

// Calls the table writer directly, with no project and no dialogs. The tests hand it a reader
// function and then open the written files themselves to see what it stored.
class DocumentListTable : public ::testing::Test
{
protected:
    // The test's own program objects, as main makes them.
    vx::ProgramSession session;
    QTemporaryDir dir;
    // The content repeats the relative path, so the text found in a record tells which file it
    // came from even when two files have the same name.
    QString file(const QString& relative)
    {
        const QString path = dir.filePath(relative);
        vxtest::writeFile(path, "text of " + relative.toUtf8());
        return path;
    }
    // A path without extension: the tests find the table under it with ".dbf" and the value labels
    // with ".VLB". Nothing in the fixture creates the folder "out".
    QString base() { return dir.filePath(QStringLiteral("out/MRWProj")); }
};

// The names report, report, notes give the FILE codes 1, 1, 2, and the folders 2019, 2020, 2020
// give the LOCATION codes 1, 2, 2. The two variables count independently, in the order in which
// the files are listed.
TEST_F(DocumentListTable, EqualNamesShareTheirCodeAndFoldersGetTheirs)
{
    const QStringList files { file("docs/2019/report.txt"), file("docs/2020/report.txt"), file("docs/2020/notes.txt") };
    DocumentListOptions options;
    options.location = true;
    options.date = true;
    DocumentListResult result;
    QString error;
    // The reader gets the batch object along with the file name and passes it on to the
    // conversion. The two null pointers stand for the progress and pause functions, which may be
    // left out.
    ASSERT_TRUE(WriteDocumentListTable(
        files, options, base(),
        [&](const QString& f, OldDocumentBatch& batch) {
            return ReadDocumentAsRtf(f, vxtest::importSettings(session), {}, &batch);
        },
        nullptr, nullptr, result, &error))
        << error;
    EXPECT_EQ(result.cases, 3);
    EXPECT_TRUE(result.failed.isEmpty());
    EXPECT_EQ(result.commonFolder, dir.filePath("docs") + "/");
    // The names are separated and enclosed by TABs, with ten more TABs at the end. DOCUMENT comes
    // second in this list, although it is the last field of the table.
    EXPECT_EQ(result.fields, QStringLiteral("\tFILE\tDOCUMENT\tLOCATION\tCREATED\t") + QString(10, '\t'));

    VfpTable t;
    t.open(base() + ".dbf", VfpTable::OpenMode::ReadOnly);
    QStringList names;
    for (int i = 0; i < t.fieldCount(); ++i)
        names << t.field(i).name;
    EXPECT_EQ(names, QStringList({ "R3C_N0", "FILE", "LOCATION", "CREATED", "DOCUMENT" }));
    QList<QList<int>> codes;
    QStringList texts;
    for (t.first(); !t.eof(); t.next()) {
        codes.append({ t.value("FILE").toInt(), t.value("LOCATION").toInt() });
        // The field holds RTF, so it is turned back into text first; trimming keeps white space at
        // the ends out of the comparison.
        texts << RtfStringToText(t.value("DOCUMENT").toByteArray()).trimmed();
        // The files were written moments ago by this test, so their date is today's. The time of
        // day is left out of the comparison.
        EXPECT_EQ(t.value("CREATED").toDateTime().date(), QDate::currentDate());
        EXPECT_FALSE(t.value("R3C_N0").toString().trimmed().isEmpty());
    }
    EXPECT_EQ(codes, QList<QList<int>>({ { 1, 1 }, { 1, 2 }, { 2, 2 } }));
    EXPECT_EQ(texts,
        QStringList({ "text of docs/2019/report.txt", "text of docs/2020/report.txt", "text of docs/2020/notes.txt" }));
    // Code 1 stands for 'report' in FILE and for '2019' in LOCATION, so the labels are looked for
    // with their texts and not by code alone.
    const QString vlb = QString::fromUtf8(vxtest::readFile(base() + ".VLB"));
    for (const char* label : { "1 = 'report'", "2 = 'notes'", "1 = '2019'", "2 = '2020'" })
        EXPECT_TRUE(vlb.contains(QLatin1String(label))) << label << "\n" << vlb;
}

TEST_F(DocumentListTable, FailuresAreRetriedOnceAndPicturesOnlyGiveNoDocument)
{
    const QStringList files { file("a.txt"), file("flaky.txt"), file("broken.txt"), file("c.txt") };
    QMap<QString, int> tries;
    // An empty result is how a reader reports failure. The count goes up before it is tested, so
    // "flaky" fails at its first try and is read at the second, while "broken" fails at both.
    const DocumentFileReader read = [&](const QString& f, OldDocumentBatch& batch) {
        const QString name = QFileInfo(f).completeBaseName();
        ++tries[name];
        if (name == "broken" || (name == "flaky" && tries[name] == 1))
            return QByteArray();
        return ReadDocumentAsRtf(f, vxtest::importSettings(session), {}, &batch);
    };
    int pauses = 0;
    DocumentListResult result;
    // The first pass reads a.txt and c.txt. The single retry pass then pauses before flaky.txt and
    // broken.txt, which makes two pauses, and brings in flaky.txt as the third case.
    ASSERT_TRUE(WriteDocumentListTable(
        files, {}, base(), read, nullptr, [&] { ++pauses; }, result, nullptr));
    EXPECT_EQ(result.cases, 3);
    EXPECT_EQ(result.failed, QStringList({ files.at(2) }));
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(tries["flaky"], 2);
    EXPECT_EQ(tries["broken"], 2);
    // The list, then what became of the files that could be read.
    const QString head = QStringLiteral("The following 1 file(s) could not be imported:\r\n\r\n") + files.at(2)
        + QStringLiteral("\r\n\r\n");
    // The numbers kept are free choices and do not belong to the run above. The list of failed
    // files stays the same throughout, while the closing sentence depends on the kind of import
    // and on whether the number is zero.
    const struct {
        int kept;
        DocumentImportKind kind;
        const char* closing;
    } messages[] = {
        { 3, DocumentImportKind::NewProject, "The project is made with the 3 file(s) that could be read." },
        { 0, DocumentImportKind::NewProject, "The project is made without cases: none of the files could be read." },
        { 2, DocumentImportKind::DataFile, "The data file is written with the 2 file(s) that could be read." },
        { 5, DocumentImportKind::Append, "The 5 file(s) that could be read are added as cases." },
        { 0, DocumentImportKind::Append, "No case is added: none of the files could be read." },
    };
    for (const auto& m : messages)
        EXPECT_EQ(FailedDocumentsMessage(result.failed, m.kept, m.kind), head + QLatin1String(m.closing));
    EXPECT_TRUE(FailedDocumentsMessage({}, 3, DocumentImportKind::NewProject).isEmpty());

    // Stop after the second file: no retry, the first case kept.
    int seen = 0;
    // The progress function stops the run by returning true, here at its third call. The counts in
    // tries go on from the first run, so flaky.txt is now at its third try and is read at once: it
    // and a.txt are the two cases.
    ASSERT_TRUE(WriteDocumentListTable(
        files, {}, base(), read, [&](int, int, const QString&) { return ++seen == 3; }, [&] { ++pauses; }, result,
        nullptr));
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.cases, 2);
    EXPECT_EQ(pauses, 2);

    // Pictures only: no document variable, every file fails.
    ASSERT_TRUE(WriteDocumentListTable(
        { file("p.png"), file("q.jpg") }, {}, base(),
        [&](const QString& f, OldDocumentBatch& batch) {
            return ReadDocumentAsRtf(f, vxtest::importSettings(session), {}, &batch);
        },
        nullptr, nullptr, result, nullptr));
    // The result object still held the two cases of the stopped run, so zero also shows that a new
    // call starts its result afresh.
    EXPECT_EQ(result.cases, 0);
    EXPECT_EQ(result.failed.size(), 2);
    VfpTable t;
    t.open(base() + ".dbf", VfpTable::OpenMode::ReadOnly);
    // Without the location and date options the table has just R3C_N0 and FILE left once the
    // document field is dropped.
    EXPECT_EQ(t.fieldCount(), 2);
}

TEST(DocumentListRetry, PassesEndWhenOneBringsNothing)
{
    // "late" succeeds on its first retry, "never" never: the second pass brings nothing and ends the retries.
    QStringList failed { "never", "late" };
    QMap<QString, int> tries;
    int pauses = 0;
    // The list is changed in place: files that succeed are taken out of it. Five passes are
    // allowed, but the first pauses twice and removes "late", the second pauses once for "never"
    // and gains nothing, so three pauses are counted and three passes remain unused.
    RetryFailedDocuments(
        failed, 5, [&] { ++pauses; }, [&](const QString& f) { return ++tries[f] == 1 && f == "late"; });
    EXPECT_EQ(failed, QStringList({ "never" }));
    EXPECT_EQ(tries["never"], 2);
    EXPECT_EQ(pauses, 3);
    // Stop before the first pass: nothing is tried.
    RetryFailedDocuments(
        failed, 3, nullptr, [&](const QString&) { return true; }, [] { return true; });
    // The try function would have succeeded for any file, so a list that still holds "never"
    // proves it was not called.
    EXPECT_EQ(failed, QStringList({ "never" }));
}

// Runs the whole import with a project. The dialogs are replaced by functions that read the
// members below at the moment they are called, so a test can set documents and project anew
// between two imports.
class DocumentListProject : public ImportProjectTest
{
protected:
    void SetUp() override
    {
        ImportProjectTest::SetUp();
        forms.documentDialogs.chooseDocuments = [this](const QString&) { return documents; };
        // Returning true stands for OK. The boxes are set explicitly, so the outcome does not
        // depend on what the dialog proposes at the start.
        forms.documentDialogs.confirmOptions = [this](ImportOptionsDialog& d) {
            d.isImportLocation->setChecked(location);
            d.isImportDate->setChecked(false);
            d.IsRemoveFormat->setChecked(false);
            optionsShown = true;
            return true;
        };
        forms.documentDialogs.chooseProject = [this](const QString&) { return project; };
        // Records the proposed variables and accepts them unchanged, so a test sees what the
        // dialog chose by itself.
        forms.documentDialogs.confirmVariables = [this](DocumentVariablesDialog& d) {
            variableChoices = { d.VarList1->currentText(), d.VarList4->currentText(), d.VarList2->currentText() };
            return true;
        };
        // Files that fail are still tried again, but without a wait.
        forms.documentDialogs.pause = [] {};
    }
    void TearDown() override { ImportProjectTest::TearDown(); }
    QString file(const QString& relative, const QByteArray& text)
    {
        const QString path = dir.filePath(relative);
        vxtest::writeFile(path, text);
        return path;
    }
    // Read from the open project at each call, so labels added by an append are seen. A project
    // without the variable FILE gives an empty list.
    QStringList fileLabels()
    {
        const VariableInfo* v = FindVariableInfo(session.data().variables(), QStringLiteral("FILE"));
        return v ? v->valueLabels : QStringList();
    }

    // The import's dialogs, answered by the test.
    ImportForms forms;
    QStringList documents;
    QString project;
    bool location = true;
    bool optionsShown = false;
    QStringList variableChoices;
};

TEST_F(DocumentListProject, NewProjectFromDocumentsThenAppendMore)
{
    // Two files share the name "intro" in different folders and formats, and the picture cannot
    // become a document. The import must go on with the two readable ones and name the third in
    // its message.
    documents = { file("corpus/one/intro.txt", "Première page"),
        file("corpus/two/intro.rtf", "{\\rtf1 Second {\\b bold}}"), file("corpus/two/photo.png", "not a document") };
    project = dir.filePath("docs.qpj");
    ASSERT_TRUE(CreateProjectFromDocuments(session, forms.documentDialogs)) << dialogs.shownTexts().join(" | ");
    EXPECT_TRUE(optionsShown);
    EXPECT_TRUE(messageShown(QStringLiteral("The following 1 file(s) could not be imported:")))
        << dialogs.shownTexts().join(" | ");
    EXPECT_EQ(session.project().ProjectFileName, project);
    // The same reference serves after the append as well, so the added records are expected in
    // this open table.
    VfpTable& t = projectTable(session.data());
    EXPECT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(RtfStringToText(t.value("DOCUMENT").toByteArray()).trimmed(), QStringLiteral("Première page"));
    EXPECT_EQ(t.value("FILE").toInt(), 1);
    t.next();
    EXPECT_EQ(t.value("FILE").toInt(), 1); // the same name in another folder
    // The folders below "corpus" are "one" and "two", so the second document has location code 2
    // although its FILE code is 1.
    EXPECT_EQ(t.value("LOCATION").toInt(), 2);
    EXPECT_EQ(fileLabels(), QStringList({ "1 = 'intro'" }));
    EXPECT_EQ(session.settings().readProjectOption("OPTIONS", "DOCUMENTS LOCATION"), dir.filePath("corpus") + "/");
    EXPECT_EQ(session.settings().readProjectOption("OPTIONS", "Description"), QStringLiteral("{FILE}"));
    // The settings file drops the TABs around a value.
    EXPECT_EQ(session.settings().readProjectOption("MONITOR", "Fields"), QStringLiteral("FILE\tDOCUMENT\tLOCATION"));

    // Appending: FILE and LOCATION are proposed, a known name keeps its code, a new one gets the next.
    documents = { file("corpus/three/intro.txt", "third"), file("corpus/three/summary.txt", "fourth") };
    ASSERT_TRUE(AppendDocumentsAsCases(session, forms.documentDialogs)) << dialogs.shownTexts().join(" | ");
    EXPECT_EQ(variableChoices, QStringList({ "FILE", "LOCATION", "DOCUMENT" }));
    EXPECT_EQ(t.recordCount(), 4);
    t.last();
    EXPECT_EQ(RtfStringToText(t.value("DOCUMENT").toByteArray()).trimmed(), QStringLiteral("fourth"));
    // "summary" is new and follows 'intro' with code 2. In the same way the folder "three" follows
    // "one" and "two" with code 3.
    EXPECT_EQ(t.value("FILE").toInt(), 2);
    EXPECT_EQ(t.value("LOCATION").toInt(), 3);
    EXPECT_EQ(fileLabels(), QStringList({ "1 = 'intro'", "2 = 'summary'" }));
    EXPECT_FALSE(t.value("R3C_N0").toString().trimmed().isEmpty());
}

// A file read with a page left out is imported with the pages read, and the user is told which page
// of which file was left out and why; adding it to the project tells the same.
TEST_F(DocumentListProject, PagesLeftOutOfAnImportedFileAreTold)
{
    const QString plain = file("corpus/plain.txt", "Plain text");
    const QString xps = dir.filePath(QStringLiteral("corpus/deep.xps"));
    // Page 1 puts its text below 5000 nested Canvas elements, far past the 1000 levels named in
    // the message, while page 2 is flat. One file thus holds both a page that is left out and a
    // page that is read.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile
NS = 'xmlns="http://schemas.microsoft.com/xps/2005/06"'
def glyphs(text):
    return '<Glyphs OriginX="0" OriginY="10" FontRenderingEmSize="12" UnicodeString="%s"/>' % text
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr('FixedDocSeq.fdseq', '<FixedDocumentSequence %s><DocumentReference Source="Doc.fdoc"/>'
           '</FixedDocumentSequence>' % NS)
z.writestr('Doc.fdoc', '<FixedDocument %s><PageContent Source="1.fpage"/><PageContent Source="2.fpage"/>'
           '</FixedDocument>' % NS)
z.writestr('1.fpage', '<FixedPage %s>%s%s%s</FixedPage>' % (NS, '<Canvas>' * 5000, glyphs('hidden'), '</Canvas>' * 5000))
z.writestr('2.fpage', '<FixedPage %s>%s</FixedPage>' % (NS, glyphs('Second page')))
z.close()
)PY"),
        { xps });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString told = QStringLiteral("Parts of 1 imported file(s) were left out:\r\n\r\n") + xps
        + QStringLiteral(": page 1 (1.fpage) is left out: its elements are nested more than 1000 levels deep");

    documents = { plain, xps };
    project = dir.filePath("docs.qpj");
    ASSERT_TRUE(CreateProjectFromDocuments(session, forms.documentDialogs)) << dialogs.shownTexts().join(" | ");
    // The whole list of messages is compared: the file counts as imported, so no message about
    // failed files may appear beside this one, and plain.txt adds nothing.
    EXPECT_EQ(dialogs.shownTexts(), QStringList { told });
    VfpTable& t = projectTable(session.data());
    ASSERT_EQ(t.recordCount(), 2);
    t.last();
    EXPECT_EQ(RtfStringToText(t.value("DOCUMENT").toByteArray()).trimmed(), QStringLiteral("Second page"));

    // Without this the message of the first import would still be in the list, and the comparison
    // after the append would fail.
    dialogs.clear();
    documents = { xps };
    ASSERT_TRUE(AppendDocumentsAsCases(session, forms.documentDialogs)) << dialogs.shownTexts().join(" | ");
    EXPECT_EQ(dialogs.shownTexts(), QStringList { told });
    EXPECT_EQ(t.recordCount(), 3);
}

TEST_F(DocumentListProject, RefusalsAndCancelsChangeNothing)
{
    // No file chosen, options cancelled, no project name: no project, nothing shown.
    documents.clear();
    EXPECT_FALSE(CreateProjectFromDocuments(session, forms.documentDialogs));
    documents = { file("a.txt", "a") };
    // Replaces the fixture's answer for the rest of this test. A file is chosen this time, so it
    // is the refused options that end the import.
    forms.documentDialogs.confirmOptions = [](ImportOptionsDialog&) { return false; };
    EXPECT_FALSE(CreateProjectFromDocuments(session, forms.documentDialogs));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A project without a document variable takes no appended documents.
    const QString csv = file("ages.csv", "age\n5\n");
    // A table file goes through the general import, which asks the file dialogs and not the
    // document dialogs. The result is a project with one case and the variable age.
    forms.fileDialogs.chooseSource = [&](const QString&, const QString&) { return csv; };
    forms.fileDialogs.chooseProject = [&](const QString&) { return dir.filePath("ages.qpj"); };
    const bool made = ImportFile(session, forms, QString(), false);
    ASSERT_TRUE(made) << dialogs.shownTexts().join(" | ");
    // The list of documents still names a.txt, so the refusal does not come from an empty choice.
    // The record count below must stay at the one case from the table.
    EXPECT_FALSE(AppendDocumentsAsCases(session, forms.documentDialogs));
    EXPECT_TRUE(messageShown(QStringLiteral("No document variable in the current project. Cannot import documents!")));
    EXPECT_EQ(projectTable(session.data()).recordCount(), 1);
}

// The dialog is built but not run, and the files named here are not created: the extensions
// decide, in upper case too. One formatted file in the list is enough to enable the two removal
// boxes, and a PDF enables them together with its own box.
TEST_F(DocumentListProject, OptionBoxesFollowTheChosenFiles)
{
    struct Case {
        QStringList files;
        bool formatted, pdf;
    };
    const QList<Case> cases {
        { { "a.txt", "b.TRS" }, false, false },
        { { "a.txt", "b.docx" }, true, false },
        { { "a.pdf" }, true, true },
        { { "p.png" }, false, false },
    };
    for (const Case& c : cases) {
        ImportOptionsDialog d(c.files, session.settings());
        EXPECT_EQ(d.isRemoveImage->isEnabled(), c.formatted) << c.files.join(" ");
        EXPECT_EQ(d.IsRemoveFormat->isEnabled(), c.formatted) << c.files.join(" ");
        EXPECT_EQ(d.FastPDF->isEnabled(), c.pdf) << c.files.join(" ");
        EXPECT_TRUE(d.isImportLocation->isEnabled());
    }
}

} // namespace
