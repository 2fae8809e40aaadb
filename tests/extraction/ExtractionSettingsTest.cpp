// The extraction settings: start values from a fresh settings file, the keys' round trip, the confidence
// threshold, and the dialog's rules (greyed boxes keep their ticks, the seed row, the word-count bounds).
#include "extraction/ui/ExtractionSettingsDialog.h"

#include "common/environment/ProgramState.h"
#include "engine/run/ProgramSession.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

class ExtractionSettingsTest : public ::testing::Test
{
protected:
    // The link is set through a free function and so is not part of the fixture; clearing it keeps
    // one test's link from reaching the next.
    void SetUp() override { setSettingsWindowLink({}); }
    // Writes the text to verbarix.ini in the test's folder and returns its path. The QFile closes
    // when the function returns, so the caller finds the whole text on disk. A second call in one
    // test replaces the first file.
    QString file(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("verbarix.ini"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    QTemporaryDir dir;
    // Each test's own program objects, its settings store starting empty.
    ProgramSession session;
    MainState mainState;
};

TEST_F(ExtractionSettingsTest, FreshSettingsFileGivesTheStartValues)
{
    // The start values must come out the same whether or not a dialog exists, so the whole check
    // runs once without it and once with it.
    for (bool withDialog : { false, true }) {
        // The second round must not see what the first one loaded, and the dialog is built on a
        // store that is already reset.
        session.optionStore().reset();
        std::unique_ptr<ExtractionSettingsDialog> dialog;
        if (withDialog)
            dialog = std::make_unique<ExtractionSettingsDialog>(session, session.optionStore());
        // No file of this name is made, so the load finds no keys and the values checked below are
        // the start values.
        LoadProgramSettings(settingsTarget(session, mainState), dir.filePath(QStringLiteral("missing.ini")), false);
        const ExtractionSettings s = currentExtractionSettings(session.optionStore());
        const ExtractionSettings start;
        EXPECT_TRUE(s.nnmf);
        EXPECT_EQ(s.segmentBy, 1);
        EXPECT_DOUBLE_EQ(s.loading, 0.3);
        EXPECT_TRUE(s.randomSeed);
        EXPECT_TRUE(s.pruning && s.topicEnrichment && s.topicMisspellings && s.topicWeights);
        EXPECT_FALSE(s.clusterTopics);
        EXPECT_EQ(s.topicConfidence, 1);
        // Level 1 stands for a threshold of 0.16; the table in the next test has the other levels.
        EXPECT_DOUBLE_EQ(currentTopicConfidenceThreshold(session.optionStore()), 0.16);
        EXPECT_EQ(s.minWords, 2);
        EXPECT_EQ(s.maxWords, 5);
        EXPECT_TRUE(s.removeEndWithStop);
        EXPECT_FALSE(s.removeInCategorization);
        EXPECT_EQ(s.maxPhrases, 1000);
        EXPECT_FALSE(s.entityRemoveInCategorization);
        EXPECT_FALSE(s.entityRemoveCommon);
        EXPECT_EQ(s.entityMinFrequency, 3);
        EXPECT_TRUE(s.unknownNoCategorized && s.unknownInCategorization && s.unknownWordsInPhrases);
        EXPECT_EQ(s.unknownMinFrequency, 3);
        EXPECT_EQ(s.unknownConfidence, 2);
        // A default-constructed ExtractionSettings has to agree with what the store gives, here
        // for the lowest word count.
        EXPECT_EQ(start.minWords, s.minWords);
    }
}

TEST_F(ExtractionSettingsTest, StoredConfidenceGivesItsThresholdWithoutTheDialog)
{
    // No dialog is built in this test, so level 3 must reach the threshold 0.25 through the option
    // store alone.
    const QString path = file("[Verbarix]\r\nTopic Confidence=3\r\n");
    LoadProgramSettings(settingsTarget(session, mainState), path, false);
    EXPECT_DOUBLE_EQ(currentTopicConfidenceThreshold(session.optionStore()), 0.25);
    // Levels 0 to 3 have thresholds of their own; a level outside them, such as -1 or 7, gets the
    // 0.2 of level 2.
    const std::pair<int, double> table[] { { 0, 0.12 }, { 1, 0.16 }, { 2, 0.2 }, { 3, 0.25 }, { -1, 0.2 }, { 7, 0.2 } };
    for (const auto& [level, threshold] : table)
        EXPECT_DOUBLE_EQ(topicConfidenceThreshold(level), threshold) << level;
}

TEST_F(ExtractionSettingsTest, KeysRoundTripThroughTheSettingsFile)
{
    ExtractionSettingsDialog dialog(session, session.optionStore());
    // Stores a value under its full key: "MinWords" becomes "ExtractionSettings.MinWords". The
    // settings compared with the first test's start values differ from them, for example 4 instead
    // of 2 for MinWords, so a key lost on the way to the file or back would show.
    const auto set = [&](const char* name, const QVariant& v) {
        session.optionStore().setValue(QStringLiteral("ExtractionSettings.") + QLatin1String(name), v);
    };
    set("isFA", true);
    set("isNNMF", false);
    set("SegmentBy", 2);
    set("MinWeightSpin", 0.45);
    set("isFixedSeed", true);
    set("isRandomSeed", false);
    set("SeedValue", QStringLiteral("-12345"));
    set("isPruning", false);
    set("isTopicEnrichment", false);
    set("TopicConfidenceLevel", 3);
    set("MaxWords", 9);
    set("MinWords", 4);
    set("RemoveEndWithStop", false);
    set("RemoveInCat", true);
    set("isRemoveCommon", true);
    set("NEMinFreq", 7);
    set("UnknowninCat", false);
    set("ConfidenceLevel", 0);
    set("MinFreq", 11);
    const QString path = dir.filePath(QStringLiteral("saved.ini"));
    SaveProgramSettings(settingsTarget(session, mainState), path);
    // Wipes the values just set, so that those read after the load can come only from the file.
    // The next line proves the wipe: the lowest word count is 2 again, not 4.
    session.optionStore().reset();
    EXPECT_EQ(currentExtractionSettings(session.optionStore()).minWords, 2);
    LoadProgramSettings(settingsTarget(session, mainState), path, false);
    const ExtractionSettings s = currentExtractionSettings(session.optionStore());
    EXPECT_FALSE(s.nnmf);
    EXPECT_EQ(s.segmentBy, 2);
    EXPECT_DOUBLE_EQ(s.loading, 0.45);
    EXPECT_FALSE(s.randomSeed);
    // The seed is kept as the text typed, and fixedSeed() turns it into a number, sign included.
    EXPECT_EQ(s.seedText, QStringLiteral("-12345"));
    EXPECT_EQ(s.fixedSeed(), -12345);
    EXPECT_FALSE(s.pruning);
    EXPECT_FALSE(s.topicEnrichment);
    EXPECT_EQ(s.topicConfidence, 3);
    EXPECT_EQ(s.minWords, 4);
    EXPECT_EQ(s.maxWords, 9);
    EXPECT_FALSE(s.removeEndWithStop);
    // The short key names do not say which page they belong to: RemoveInCat, isRemoveCommon and
    // NEMinFreq fill the entity settings, while ConfidenceLevel and MinFreq fill those for unknown
    // words. The phrases' removeInCategorization is a separate setting.
    EXPECT_TRUE(s.entityRemoveInCategorization);
    EXPECT_TRUE(s.entityRemoveCommon);
    EXPECT_EQ(s.entityMinFrequency, 7);
    EXPECT_FALSE(s.unknownInCategorization);
    EXPECT_EQ(s.unknownConfidence, 0);
    EXPECT_EQ(s.unknownMinFrequency, 11);
    // The dialog's controls show what was loaded.
    EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("MinWords"))->value(), 4);
    // The dialog was built before the reset and the load, so its controls must follow the store
    // while it exists.
    EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("MaxWords"))->value(), 9);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("isFA"))->isChecked());
    // The [Extraction] key wins over the older one; a missing [Extraction] key leaves the control.
    LoadProgramSettings(settingsTarget(session, mainState),
        file("[Verbarix]\r\nRemove in dictionary=1\r\n[Extraction]\r\nNE category=0\r\n"), false);
    // The setting was true after the previous load and the older key says 1, so false can come
    // only from "NE category=0".
    EXPECT_FALSE(currentExtractionSettings(session.optionStore()).entityRemoveInCategorization);
}

TEST_F(ExtractionSettingsTest, DialogRulesOfTheTopicsPage)
{
    ExtractionSettingsDialog dialog(session, session.optionStore());
    auto* enrichment = dialog.findChild<QCheckBox*>(QStringLiteral("isTopicEnrichment"));
    auto* misspellings = dialog.findChild<QCheckBox*>(QStringLiteral("isTopicMisspellings"));
    auto* weights = dialog.findChild<QCheckBox*>(QStringLiteral("isTopicWeights"));
    enrichment->setChecked(false);
    EXPECT_FALSE(misspellings->isEnabled());
    EXPECT_FALSE(weights->isEnabled());
    EXPECT_TRUE(misspellings->isChecked());
    // Greying a box does not change its stored value: the weights still read as ticked while
    // enrichment is off, and the user's choice is there when it is ticked again.
    EXPECT_TRUE(currentExtractionSettings(session.optionStore()).topicWeights);
    enrichment->setChecked(true);
    EXPECT_TRUE(weights->isEnabled());

    auto* fa = dialog.findChild<QRadioButton*>(QStringLiteral("isFA"));
    auto* nnmf = dialog.findChild<QRadioButton*>(QStringLiteral("isNNMF"));
    auto* seedRow = dialog.findChild<QWidget*>(QStringLiteral("SeedRow"));
    auto* pruning = dialog.findChild<QCheckBox*>(QStringLiteral("isPruning"));
    // Ticking one radio button unticks the other, which is how nnmf turns false without being set
    // itself.
    fa->setChecked(true);
    // The dialog has not been shown yet, so isVisible() would be false for every child; isHidden()
    // tells whether the row itself was hidden.
    EXPECT_TRUE(seedRow->isHidden());
    EXPECT_FALSE(pruning->isHidden());
    EXPECT_FALSE(currentExtractionSettings(session.optionStore()).nnmf);
    nnmf->setChecked(true);
    EXPECT_FALSE(seedRow->isHidden());
    EXPECT_TRUE(pruning->isHidden());

    // An empty seed field is filled before the user sees it; the field is enabled only with "Fixed:".
    auto* seed = dialog.findChild<QLineEdit*>(QStringLiteral("SeedValue"));
    seed->clear();
    // Queued before the call below, so that it fires as soon as an event loop runs and accepts the
    // dialog without a user.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    dialog.showOnPage(ExtractionSettingsDialog::TopicsPage);
    bool ok = false;
    // An empty text or one that is not a whole number leaves ok false, so this shows that a usable
    // seed was filled in.
    seed->text().toInt(&ok);
    EXPECT_TRUE(ok) << seed->text().toStdString();
    // The random seed is the start value, so the field shows a number but cannot be edited until
    // "Fixed:" is chosen.
    EXPECT_FALSE(seed->isEnabled());
    dialog.findChild<QRadioButton*>(QStringLiteral("isFixedSeed"))->setChecked(true);
    EXPECT_TRUE(seed->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("GenerateSeedBtn"))->isHidden());
}

TEST_F(ExtractionSettingsTest, WordCountsStayWithinEachOther)
{
    ExtractionSettingsDialog dialog(session, session.optionStore());
    auto* minWords = dialog.findChild<BoundSpinBox*>(QStringLiteral("MinWords"));
    auto* maxWords = dialog.findChild<BoundSpinBox*>(QStringLiteral("MaxWords"));
    QList<int> raised;
    // Connected after the dialog is built, so values set during construction are not recorded.
    QObject::connect(&dialog, &ExtractionSettingsDialog::minWordsChanged, [&](int v) { raised << v; });
    minWords->setValue(3);
    maxWords->setValue(3);
    // Both bounds are 3 now, so a step up would put the minimum above the maximum; the box refuses
    // it and stays at 3.
    minWords->stepBy(1);
    EXPECT_EQ(minWords->value(), 3);
    // The same rule from the other side: the maximum may not step below the minimum.
    maxWords->stepBy(-1);
    EXPECT_EQ(maxWords->value(), 3);
    // Upwards the maximum is free of the minimum, so 3 plus 2 gives 5.
    maxWords->stepBy(2);
    EXPECT_EQ(maxWords->value(), 5);
    // Only the change from 2 to 3 is reported; the refused step and the changes of the maximum add
    // nothing.
    EXPECT_EQ(raised, QList<int>({ 3 }));
}

TEST_F(ExtractionSettingsTest, SpellingDictionaryText)
{
    // Each name loses its ".adm" and gets a space before it, with commas between names, so the
    // text begins with a space unless the list is empty.
    const std::pair<QStringList, QString> table[] {
        { { "American.adm", "British.adm" }, " American, British" },
        { {}, "" },
        { { "Medical.adm" }, " Medical" },
    };
    for (const auto& [ticked, text] : table)
        EXPECT_EQ(spellingDictionaryText(ticked), text);
}

// The spelling dictionaries are chosen from the keyboard too (the label's Alt+D reaches the link, Space
// opens the chooser), and with none ticked the link still shows.
TEST_F(ExtractionSettingsTest, TheDictionaryChooserIsReachedFromTheKeyboard)
{
    ExtractionSettingsDialog dialog(session, session.optionStore());
    int opened = 0;
    // Stands in for the real chooser, so that no window opens and the calls can be counted.
    dialog.chooseSpellingDictionaries = [&](QWidget*) { ++opened; };
    session.optionStore().setValue(QStringLiteral("DictionaryList"), QStringList());
    // Rebuilds the link's text from the empty list stored just above; a link without text would
    // leave nothing to see or activate.
    dialog.ShowDictName();
    EXPECT_FALSE(dialog.dictionaryText()->text().isEmpty());
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("DictionaryLabel"));
    ASSERT_NE(label, nullptr);
    // A label's Alt key moves the focus to its buddy, which works only if the buddy accepts focus,
    // hence the check of the focus policy too.
    EXPECT_EQ(label->buddy(), dialog.dictionaryText());
    EXPECT_NE(dialog.dictionaryText()->focusPolicy(), Qt::NoFocus);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // sendEvent hands the key straight to the link, so the dialog need not be shown or have the
    // focus. Press and release are both sent, as for a real key, and together must open the
    // chooser once, not twice.
    QApplication::sendEvent(dialog.dictionaryText(), &space);
    QApplication::sendEvent(dialog.dictionaryText(), &spaceUp);
    EXPECT_EQ(opened, 1);
}

} // namespace
