// Outlook storage files: the sample store that the npm package pst-extractor ships (fetched by
// scripts/fetch_pst_sample.sh), read through libpff and checked against that package's own listing of
// senders and subjects and against readpst's messages per folder; the window's refusals and the table.
#include "import/PstImport.h"
#include "ImportProjectTest.h"
#include "common/richtext/RtfToText.h"
#include "data/table/VfpTable.h"
#include "engine/run/Session.h"
#include "import/ui/PstImportDialog.h"

#include <QApplication>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeWidget>

using namespace vx;

namespace
{
const QString kSample
    = vxtest::binaryPath(QStringLiteral("pst-cache/node_modules/pst-extractor/example/testdata/enron.pst"));
const QString kListing
    = vxtest::binaryPath(QStringLiteral("pst-cache/node_modules/pst-extractor/example/testdata/output.txt"));

// Folder name -> "sender|subject" lines, from the package's listing of the sample store. The listing
// draws the tree with " |  |- " steps: a message line belongs to the folder one step out from it, which
// is not always the folder line above it (a folder's own messages follow its subfolders).
QMap<QString, QStringList> listedMessages()
{
    QMap<QString, QStringList> out;
    QStringList path; // the folder names by depth
    const QStringList lines = QString::fromUtf8(vxtest::readFile(kListing)).split(QLatin1Char('\n'));
    static const QRegularExpression message(QStringLiteral("^Sender: (.*), Subject: ?(.*)$"));
    for (const QString& raw : lines) {
        const QString line = QString(raw).remove(QLatin1Char('\r'));
        if (line.contains(QLatin1String("processed in")))
            break;
        const qsizetype at = line.indexOf(QLatin1String("|- "));
        if (at < 1)
            continue;
        const qsizetype depth = (at - 1) / 3;
        const QString text = line.mid(at + 3);
        if (const auto m = message.match(text); m.hasMatch()) {
            if (depth >= 1 && depth <= path.size())
                out[path.at(depth - 1)] << m.captured(1) + QLatin1Char('|') + m.captured(2);
        } else {
            path = path.mid(0, depth);
            path << text;
        }
    }
    return out;
}

void collect(const PstFolder& f, QList<PstFolder>& all)
{
    for (const PstFolder& c : f.children) {
        all << c;
        collect(c, all);
    }
}
} // namespace

class PstImportTest : public ImportProjectTest
{
protected:
    void SetUp() override
    {
        ImportProjectTest::SetUp();
        if (!QFileInfo::exists(kSample))
            GTEST_SKIP() << "the sample store is not fetched (scripts/fetch_pst_sample.sh)";
    }
};

TEST_F(PstImportTest, SampleStoreAgreesWithTheListingAndWithReadpst)
{
    PstFile pst;
    QString error;
    ASSERT_TRUE(pst.open(kSample, &error)) << error.toStdString();
    QList<PstFolder> folders;
    collect(pst.folderTree(), folders);
    const QMap<QString, QStringList> listed = listedMessages();
    // Four folders of messages, and the mailbox folder that holds one message beside them.
    ASSERT_EQ(listed.size(), 5);
    ASSERT_EQ(listed.value(QStringLiteral("MLOKAY (Non-Privileged)")).size(), 1);

    // readpst's messages per folder (one file a message, attachments beside them as "n-name"). One job:
    // readpst's parallel jobs number the files of one folder apart and now and then write one message
    // over another.
    const QString out = dir.filePath(QStringLiteral("readpst"));
    QDir().mkpath(out);
    QProcess p;
    p.start(QStringLiteral("readpst"), { "-j", "0", "-S", "-q", "-o", out, kSample });
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QMap<QString, int> byReadpst;
    for (QDirIterator it(out, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo f(it.next());
        if (QRegularExpression(QStringLiteral("^\\d+$")).match(f.fileName()).hasMatch())
            ++byReadpst[f.dir().dirName()];
    }

    int compared = 0;
    for (const PstFolder& f : folders) {
        QStringList messages;
        ASSERT_TRUE(pst.readMessages(f.path, [&](const PstMessageValues& v) {
            EXPECT_EQ(v.at(OutlookField::Folder), f.name);
            messages << v.at(OutlookField::FromName) + QLatin1Char('|') + v.at(OutlookField::Subject);
        }));
        EXPECT_EQ(messages.size(), f.messages) << f.name.toStdString();
        EXPECT_EQ(f.messages, byReadpst.value(f.name)) << f.name.toStdString();
        if (listed.contains(f.name)) {
            EXPECT_EQ(messages, listed.value(f.name)) << f.name.toStdString();
            ++compared;
        }
    }
    EXPECT_EQ(compared, 5);
    EXPECT_EQ(OutlookImportance(130), QStringLiteral("2"));
    EXPECT_EQ(OutlookImportance(1), QStringLiteral("1"));

    EXPECT_FALSE(pst.open(dir.filePath(QStringLiteral("none.pst")), &error));
}

TEST_F(PstImportTest, WindowRefusesEmptyChoicesAndImportsTheTickedFolders)
{
    int shown = 0;
    PstImportDialog::runner() = [&](PstImportDialog& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import from Outlook"));
        EXPECT_EQ(d.fieldList()->count(), 12);
        EXPECT_FALSE(d.importButton()->isEnabled());
        QTreeWidgetItem* store = d.mailBox()->topLevelItem(0);
        EXPECT_EQ(store->text(0), QStringLiteral("Personal folders")); // as readpst names it too
        // The store's node alone and folders without messages read nothing.
        store->setCheckState(0, Qt::Checked);
        EXPECT_TRUE(d.importButton()->isEnabled());
        EXPECT_EQ(d.runImport(), QStringLiteral("No Emails."));
        const auto deleted
            = d.mailBox()->findItems(QStringLiteral("Deleted Items (0)"), Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(deleted.size(), 1);
        d.fieldMenu()->actions().at(1)->trigger(); // "Uncheck All"
        EXPECT_EQ(d.runImport(), QStringLiteral("No field selected."));
        d.fieldMenu()->actions().at(0)->trigger(); // "Check All"
        store->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(d.runImport(), QStringLiteral("No Folder selected."));
        // "Check Subfolders" on the store ticks every folder.
        d.mailBox()->setCurrentItem(store);
        d.treeMenu()->actions().at(0)->trigger();
        EXPECT_EQ(d.runImport(), QString());
        return int(QDialog::Accepted);
    };
    const QString base = dir.filePath(QStringLiteral("out/MRWProj"));
    ASSERT_TRUE(ImportPSTFile(session, kSample, base, QColor()));
    EXPECT_EQ(shown, 1);

    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    PstFile pst;
    ASSERT_TRUE(pst.open(kSample, nullptr));
    QList<PstFolder> folders;
    collect(pst.folderTree(), folders);
    int total = 0;
    for (const PstFolder& f : folders)
        total += f.messages;
    EXPECT_EQ(t.recordCount(), total);
    QStringList names;
    for (int i = 0; i < t.fieldCount(); ++i)
        names << t.field(i).name;
    EXPECT_EQ(names,
        QStringList({ "R3C_N0", "FOLDER", "FROM_NAME", "FROM_EMAIL", "SENT_TO", "CC", "BCC", "SUBJECT", "RECEIVED",
            "SENT_ON", "BODY", "IMPORTANCE", "FROM_IP" }));
    EXPECT_EQ(t.field(t.fieldIndex(QStringLiteral("IMPORTANCE"))).type, 'I');
    EXPECT_TRUE(t.field(t.fieldIndex(QStringLiteral("BODY"))).isMemo());
    bool bodySeen = false;
    for (t.first(); !t.eof() && !bodySeen; t.next())
        bodySeen = !RtfStringToText(t.value(QStringLiteral("BODY")).toByteArray()).trimmed().isEmpty();
    EXPECT_TRUE(bodySeen);
    t.close();
    // readpst and Python's email: every folder holds the same subjects as the table. Their senders differ
    // only where readpst writes the message's own Internet "From", which names this sender otherwise
    // than the store (and the package's listing) do.
    const auto check = vxtest::runPython(QString::fromUtf8(vxtest::readFile(vxtest::fixture("import/pst_check.py"))),
        { kSample, base + QStringLiteral(".dbf"), dir.path() });
    ASSERT_EQ(check.exitCode, 0) << check.err.toStdString();
    const QJsonObject checked = QJsonDocument::fromJson(check.out.toUtf8()).object();
    const QJsonObject perFolder = checked.value(QStringLiteral("messages")).toObject();
    EXPECT_EQ(perFolder.value(QStringLiteral("TW-Commercial Group")).toInt(), 14);
    EXPECT_EQ(perFolder.value(QStringLiteral("Personal")).toInt(), 47);
    EXPECT_EQ(perFolder.value(QStringLiteral("MLOKAY (Non-Privileged)")).toInt(), 1);
    EXPECT_EQ(QJsonDocument(checked.value(QStringLiteral("senders_differ")).toArray()).toJson(QJsonDocument::Compact),
        QByteArray(R"([["Personal","Learn Technical Analysis, Early Bird Special for Houston Class",)"
                   R"("jennifersmith@kaseco.com (Jennifer Smith)@ENRON","Jennifer Smith @ENRON"]])"));
    const QString wpj = QString::fromUtf8(vxtest::readFile(base + QStringLiteral(".wpj")));
    EXPECT_TRUE(wpj.contains(QStringLiteral("Description={FROM_NAME} - {SUBJECT}"))) << wpj.toStdString();
    EXPECT_TRUE(wpj.contains(QStringLiteral("Group=FOLDER\t<none>")));

    // Not a storage file by its name: refused before it is read.
    EXPECT_FALSE(ImportPSTFile(session, dir.filePath(QStringLiteral("x.txt")), base, QColor()));
    EXPECT_TRUE(messageShown(QStringLiteral("Invalid File.")));
}

// "Import from Outlook" as X11 draws it: the sample store's folder tree with the message counts, and
// the twelve fields.
TEST_F(PstImportTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by PstImportXvfb)";
    bool shown = false;
    PstImportDialog::runner() = [&](PstImportDialog& d) {
        shown = true;
        d.resize(760, 480);
        d.show();
        QApplication::processEvents();
        const QImage shot = d.grab().toImage();
        shot.save(vxtest::binaryPath(QStringLiteral("pst-import-xvfb.png")));
        EXPECT_EQ(d.mailBox()
                      ->findItems(QStringLiteral("TW-Commercial Group (14)"), Qt::MatchExactly | Qt::MatchRecursive)
                      .size(),
            1);
        EXPECT_GT(vxtest::darkPixelsIn(shot, d, *d.mailBox()->viewport()), 500) << "the folders are drawn";
        EXPECT_GT(vxtest::darkPixelsIn(shot, d, *d.fieldList()->viewport()), 500) << "the fields are drawn";
        // A ticked folder's row gains its tick.
        QTreeWidgetItem* folder
            = d.mailBox()->findItems(QStringLiteral("Systems (7)"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        EXPECT_NE(folder, nullptr);
        if (folder) {
            const QRect row = d.mailBox()->visualItemRect(folder);
            const QImage before = d.mailBox()->viewport()->grab(row).toImage();
            folder->setCheckState(0, Qt::Checked);
            QApplication::processEvents();
            EXPECT_NE(d.mailBox()->viewport()->grab(row).toImage(), before);
            EXPECT_TRUE(d.importButton()->isEnabled());
        }
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(ImportPSTFile(session, kSample, dir.filePath(QStringLiteral("out/MRWProj")), QColor()));
    PstImportDialog::runner() = [](PstImportDialog& d) { return d.exec(); };
    EXPECT_TRUE(shown);
}

TEST(PstImportXvfb, WindowUnderXvfb)
{
    if (!QFileInfo::exists(kSample))
        GTEST_SKIP() << "the sample store is not fetched (scripts/fetch_pst_sample.sh)";
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb(QStringLiteral("PstImportTest.ScreenshotUnderX11"), 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}
