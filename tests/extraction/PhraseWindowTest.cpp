// The phrase window headless over the generated corpus: Search asks without an exclusion list, fills
// the grid and gives the bar back; the minimum and the word-count bounds thin the grid; rows go to the
// exclusion list; the dictionary phrases go with "Remove phrases in categorization dictionary"; the
// overlap tree shows the headings.
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "extraction/ui/PhraseWindow.h"

#include "common/ui/StringGrid.h"

#include "ExtractionWindowEnv.h"

#include <QFile>
#include <QSpinBox>
#include <QTreeWidget>

using namespace vx;

namespace
{

class PhraseWindowTest : public vxtest::ExtractionWindowEnv
{
protected:
    void SetUp() override
    {
        ExtractionWindowEnv::SetUp();
        QFile f(vxtest::fixture(QStringLiteral("extraction/phrase_corpus.json")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList texts;
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array())
            texts << v.toString();
        openTexts(texts);
        window = std::make_unique<PhraseWindow>();
        window->model = [this] { return &model; };
        window->resize(900, 500);
    }
    void TearDown() override
    {
        window.reset();
        ExtractionWindowEnv::TearDown();
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < window->grid()->rowCount(); ++r)
            if (!window->grid()->cell(0, r).isEmpty())
                out << window->grid()->cell(c, r);
        return out;
    }
    std::unique_ptr<PhraseWindow> window;
};

TEST_F(PhraseWindowTest, SearchFillsTheGridAndTheMinimumThinsIt)
{
    MainOptions().ExclusionActive = false;
    dialogs.answer(mrNo);
    window->FindPhrasesBtnClick();
    EXPECT_FALSE(window->PhrasesAvailable());
    EXPECT_TRUE(column(0).isEmpty());

    dialogs.answer(mrYes);
    window->FindPhrasesBtnClick();
    ASSERT_TRUE(window->PhrasesAvailable());
    const int rows = int(column(0).size());
    EXPECT_EQ(rows, window->foundPhrases().size());
    EXPECT_GT(rows, 20);
    EXPECT_TRUE(window->statusText().startsWith(QStringLiteral("%1 phrases in ").arg(rows))) << window->statusText().toStdString();
    EXPECT_TRUE(window->phraseBar()->isEnabled());
    // The case walk shows Stop.
    bool walkWithStop = false;
    for (const auto& call : dialogs.progressCalls())
        walkWithStop = walkWithStop || (call.text == QLatin1String("Extracting phrases") && call.withStop);
    EXPECT_TRUE(walkWithStop);
    EXPECT_TRUE(dialogs.shownTexts().contains(
        QStringLiteral("Without an active exclusion list, phrase extraction can be long. Do you want to proceed?")));

    // A higher minimum keeps the rows that reach it; lowering it brings none back.
    auto* minimum = window->findChild<QSpinBox*>(QStringLiteral("MinFreqPhrase"));
    minimum->setValue(10);
    const QStringList frequent = column(1);
    ASSERT_FALSE(frequent.isEmpty());
    for (const QString& f : frequent)
        EXPECT_GE(f.toInt(), 10);
    minimum->setValue(3);
    EXPECT_EQ(column(1), frequent);
    EXPECT_EQ(window->statusText(), QStringLiteral("%1 phrases").arg(frequent.size()));

    // "Minimum nb of cases" filters at once on NO. CASES.
    minimum->setValue(12);
    window->setMinimumCountsCases(true);
    for (const QString& c : column(2))
        EXPECT_GE(c.toInt(), 12);
}

TEST_F(PhraseWindowTest, SettingsBoundsRowsToExclusionAndDictionaryPhrases)
{
    ExtractionSettingsDialog settings;
    QObject::connect(&settings, &ExtractionSettingsDialog::minWordsChanged, window.get(),
        [this](int minWords) { window->removeRowsByLength(minWords, 1 << 20); });
    MainOptions().ExclusionActive = true;
    model.exclusion = { QStringLiteral("THE") };
    model.tree.nodes.append({ QStringLiteral("PLACES"), 0 });
    model.tree.nodes.append({ QStringLiteral("NEW_YORK (1)"), 1 });
    mainOptions().setValue(QStringLiteral("ExtractionSettings.RemoveInCat2"), true);
    window->FindPhrasesBtnClick();
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << "no question with an active exclusion list";
    QStringList phrases = column(0);
    EXPECT_FALSE(phrases.contains(QStringLiteral("NEW YORK")));
    EXPECT_TRUE(phrases.contains(QStringLiteral("NEW YORK CITY")));

    // Raising "Min words:" to 3 removes the two-word rows at once; lowering it brings none back.
    ASSERT_TRUE(column(4).contains(QStringLiteral("2")));
    mainOptions().setValue(QStringLiteral("ExtractionSettings.MinWords"), 3);
    EXPECT_FALSE(column(4).contains(QStringLiteral("2")));
    mainOptions().setValue(QStringLiteral("ExtractionSettings.MinWords"), 2);
    EXPECT_FALSE(column(4).contains(QStringLiteral("2")));

    // Three selected rows go to the exclusion list, underscored; the others keep their order.
    phrases = column(0);
    ASSERT_GE(phrases.size(), 5);
    window->grid()->clearSelection();
    for (int r : { 1, 3, 4 })
        window->grid()->selectGridRow(r, false);
    window->ToExclusion2Click();
    QStringList expectedRows = phrases;
    for (int i : { 3, 2, 0 })
        expectedRows.removeAt(i);
    EXPECT_EQ(column(0), expectedRows);
    for (int i : { 0, 2, 3 })
        EXPECT_TRUE(services.items.contains(QString(phrases[i]).replace(QLatin1Char(' '), QLatin1Char('_')))) << phrases[i].toStdString();
}

TEST_F(PhraseWindowTest, OverlapTreeShowsTheHeadings)
{
    MainOptions().ExclusionActive = true;
    model.exclusion = { QStringLiteral("THE") };
    window->FindPhrasesBtnClick();
    const int row = int(column(0).indexOf(QStringLiteral("NEW YORK CITY"))) + 1;
    ASSERT_GT(row, 0);
    window->rightNotebook()->setCurrentWidget(window->overlapTree());
    window->grid()->setCurrentIndex(window->grid()->model()->index(row, 0));
    QTreeWidget* tree = window->overlapTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("NEW YORK CITY"));
    QStringList headings;
    for (int i = 0; i < root->childCount(); ++i)
        headings << root->child(i)->text(0);
    EXPECT_TRUE(headings.contains(QStringLiteral("INCLUDES"))) << headings.join(u',').toStdString();
    EXPECT_TRUE(headings.contains(QStringLiteral("IS INCLUDED IN"))) << headings.join(u',').toStdString();
    const QTreeWidgetItem* includes = root->child(int(headings.indexOf(QStringLiteral("INCLUDES"))));
    EXPECT_TRUE(includes->child(0)->text(0).startsWith(QStringLiteral("NEW YORK  (")));
    EXPECT_EQ(includes->child(0)->checkState(0), Qt::Unchecked);
}

} // namespace
