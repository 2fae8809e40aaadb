// "Automatic Replacements" headless: loading and saving "Autocorrect.usr", Add and Edit against existing
// forms, the import's counts and review, and To Substitution, which takes out only the rows that became
// substitutions.
#include "extraction/ui/ReplacementDialog.h"
#include "common/text/DictionaryLists.h"
#include "engine/options/TextProcessingOptions.h"

#include "RecordingReporter.h"
#include "TestSupport.h"
#include "common/environment/ProgramState.h"
#include "common/strings/StringUtils.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ListEditing.h"
#include "engine/run/ProgramSession.h"
#include "extraction/AutocorrectList.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

class ReplacementDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vxtest::useProgramFoldersIn(dir.path(), session.program());
        setUserDialogs(&dialogs);
    }
    void TearDown() override { setUserDialogs(nullptr); }
    QStringList rows(const ReplacementDialog& d) const
    {
        QStringList out;
        for (int r = 1; r < d.grid()->rowCount(); ++r)
            out << d.grid()->cell(0, r) + u'=' + d.grid()->cell(1, r);
        return out;
    }
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ProgramSession session;
};

TEST_F(ReplacementDialogTest, AddEditSaveAndImport)
{
    ReplacementDialog d(session.program());
    EXPECT_EQ(rows(d), QStringList { "=" }); // no file: one empty row
    d.addEntry(QStringLiteral("teh"), QStringLiteral("the"));
    d.addEntry(QStringLiteral("recieve"), QStringLiteral("receive"));
    EXPECT_EQ(rows(d), (QStringList { "teh=the", "recieve=receive" }));
    d.addEntry(QStringLiteral("teh"), QStringLiteral("the"));
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("Substitution already exists!"));
    dialogs.answer(mrNo);
    d.addEntry(QStringLiteral("teh"), QStringLiteral("then"));
    EXPECT_EQ(rows(d).first(), QStringLiteral("teh=the"));
    // Editing row 2 to the form of row 1 with another replacement changes only row 1, on Yes.
    dialogs.answer(mrYes);
    d.editEntry(2, QStringLiteral("teh"), QStringLiteral("thee"));
    EXPECT_EQ(rows(d), (QStringList { "teh=thee", "recieve=receive" }));
    EXPECT_TRUE(d.modified());
    ASSERT_TRUE(d.save());
    EXPECT_EQ(vxtest::readFile(autocorrectPath(session.program().MakerDataFolder)),
        QByteArray("\xEF\xBB\xBFrecieve\treceive\r\nteh\tthee\r\n"));
    EXPECT_FALSE(d.modified());

    // Import: a new form, a duplicate differing in case, a conflict reviewed with Yes.
    const QString file = dir.filePath(QStringLiteral("in.tab"));
    vxtest::writeFile(file, QByteArray("colour\tcolor\r\nRECIEVE\treceive\r\nTeh\tthe\r\n"));
    dialogs.answer(mrOk); // the counts
    dialogs.answer(mrYes); // review?
    dialogs.answer(mrYes); // replace thee by the?
    d.importFrom(file);
    EXPECT_TRUE(dialogs.shownTexts().contains(
        QStringLiteral("Importation resulted in 1 new item(s), 1 duplicate(s), and 1 conflicting replacement(s)")));
    EXPECT_TRUE(dialogs.shownTexts().contains(QStringLiteral(
        "\"teh\" is currently being replaced by \"thee\". Do you want to replace it with \"the\" instead?")));
    EXPECT_EQ(rows(d), (QStringList { "teh=the", "recieve=receive", "colour=color" }));

    // Export names.
    ASSERT_TRUE(d.exportTo(dir.filePath(QStringLiteral("list.txt")), 1));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("list.tab"))));

    // Closing with unsaved changes and No leaves the file as it was.
    const QByteArray before = vxtest::readFile(autocorrectPath(session.program().MakerDataFolder));
    dialogs.answer(mrNo);
    d.closeDialog();
    EXPECT_EQ(vxtest::readFile(autocorrectPath(session.program().MakerDataFolder)), before);
}

TEST_F(ReplacementDialogTest, ToSubstitutionKeepsDeclinedRows)
{
    saveAutocorrectLines(autocorrectPath(session.program().MakerDataFolder), { "colour\tcolor", "teh\tthe" });
    vxtest::RecordingReporter reporter;
    CategorizationModel model { session.options(), session.dictionaryLists(), reporter };
    AddSubstitution(model, QStringLiteral("teh"), QStringLiteral("tea"), false, true);
    ReplacementDialog d(session.program());
    d.model = [&model] { return &model; };
    d.grid()->selectGridRow(1, true);
    d.grid()->selectGridRow(2, false);
    // The neutral services answer the question "replace teh -> tea?" with No.
    d.toSubstitution();
    EXPECT_EQ(rows(d), QStringList { "teh=the" });
    EXPECT_EQ(model.substitutionCount(), 2); // teh -> tea kept, colour -> color added
}

} // namespace
