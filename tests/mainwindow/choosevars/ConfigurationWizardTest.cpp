// The project configuration wizard: the size of the collection from its sample (every case of a small
// project, every hundredth of 3,000), the options it sizes, the stop list of the guessed language made
// at set-up from Debian's liblingua-stopwords-perl, and what OK sets before explorer mode starts.
#include "../SmallProjectEnv.h"

#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "mainwindow/MainState.h"
#include "mainwindow/choosevars/ConfigurationWizard.h"
#include "mainwindow/ui/choosevars/ConfigurationWizardDialog.h"

#include "ProgramProject.h"
#include "RecordingReporter.h"
#include "TestSupport.h"
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>

namespace
{

// Plays the window side of the wizard. Setters keep the last value they were given, and the run
// and the item count are answered from plain fields that a test can change beforehand. Comparing
// the whole of steps shows the order of the calls as well as a call that was left out.
class RecordingWizardHost : public vx::ConfigurationWizardHost
{
public:
    // Starts with a word no stop list check expects, so a list left alone ("stale") can be told
    // from a list that was emptied.
    QStringList exclusion { "stale" };
    bool explorer = false;
    qint64 wordsOfRun = 50000;
    int includedItems = 500;
    QHash<QString, QVariant> options;
    // The steps after the options, in order; the topic count as the topic window would read it.
    QStringList steps;
    void setExclusionList(const QStringList& words) override { exclusion = words; }
    void SetExplorerMode(bool on) override { explorer = on; }
    qint64 showFrequenciesAndRun() override
    {
        steps << "run";
        return wordsOfRun;
    }
    int includedItemCount() override { return includedItems; }
    void setWindowOption(const QString& name, const QVariant& value) override { options.insert(name, value); }
    void findPhrases() override { steps << "phrases"; }
    void activateTopics() override
    {
        // Reads the option at the moment of the call, so the text also proves that the topic count
        // was stored first; without it the step would read "topics 0".
        steps << QStringLiteral("topics %1").arg(options.value("TopicModelingDlg.NbTopics").toInt());
    }
    void runTopicModeling() override { steps << "model topics"; }
    void showTopicsPage() override { steps << "topics page"; }
};

class ConfigurationWizardTest : public SmallProjectEnv
{
protected:
    void SetUp() override
    {
        SmallProjectEnv::SetUp();
        // The flag is reached through the class and outlives a wizard, so it is reset here or one
        // test would start with the state of another.
        vx::ConfigurationWizard::prepared() = false;
        session.program().ProgramProofFolder = vxtest::sourcePath(QStringLiteral("src/textengine/Proof/"));
        // The stop lists as the set-up makes them.
        session.program().SpellingFolder = dir.filePath(QStringLiteral("Proof")) + QLatin1Char('/');
        QProcess make;
        make.start(QStringLiteral("/usr/bin/python3"),
            { vxtest::sourcePath(QStringLiteral("scripts/make_stop_lists.py")), QStringLiteral("--stop"),
                session.program().SpellingFolder });
        // False when the script did not start or ran longer than 60 seconds. A fatal failure here
        // keeps the test body from running without stop lists.
        ASSERT_TRUE(make.waitForFinished(60000));
        ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
        session.options() = vx::TextProcessingOptions();
    }
    void TearDown() override
    {
        // The folder lies inside this test's own directory, so the path is dropped before the base
        // class tears down.
        session.program().SpellingFolder.clear();
        SmallProjectEnv::TearDown();
    }
    // A project of n cases whose documents hold about `length` characters of English each.
    void openProject(int n, int length)
    {
        static const QString sentence = QStringLiteral(
            "The people of this nation ask their government for peace and for work, and we shall answer them.\n");
        QStringList texts;
        for (int i = 0; i < n; ++i) {
            QString t;
            while (t.size() + sentence.size() <= length)
                t += sentence;
            // Fills up to exactly `length` characters so that the word estimates can be worked out
            // by hand. The sentence has 97 characters with its line feed: 15,750 takes 162 of them
            // (15,714) and 36 times "x".
            t += QString(length - t.size(), QLatin1Char('x'));
            texts << t;
        }
        ASSERT_TRUE(
            vx::OpenTheFile(vxtest::programProject(session), makePackage(QStringLiteral("speeches.qpj"), texts)));
        session.project().TextVariables = QStringList { QStringLiteral("SPEECH") };
    }
    RecordingWizardHost host;
};

} // namespace

TEST(ConfigurationWizardSizesTest, EstimateSizesFrequenciesTopicsAndPhrases)
{
    vx::ProgramSession session;
    vx::MainState mainState;
    struct Case {
        qint64 words;
        int minimumFrequency, topics, phraseFrequency;
    };
    // Neither result simply grows from nothing: 0 words proposes the minimum frequency of the
    // largest row, 100, but the 5 topics of the smallest. In these rows the topics stay between 5
    // and 100.
    const Case cases[] = {
        { 45000, 15, 5, 3 },
        { 300000, 40, 25, 3 },
        { 20000, 10, 5, 3 },
        { 25000, 15, 5, 3 }, // between the bands: the next one up
        { 30001, 15, 5, 3 },
        { 250001, 40, 20, 3 },
        { 1000000, 75, 80, 10 },
        { 1500000, 100, 100, 15 },
        { 0, 100, 5, 3 },
    };
    // A mark that sizeFor must leave alone. The rows that propose 40 themselves could not show an
    // overwrite; the others, such as 45,000 words with 15, do.
    session.options().setMinStat(40);
    vx::ConfigurationWizardHost noWindow;
    for (const Case& c : cases) {
        // A new wizard for each row, so that no size is carried over from the row before.
        vx::ConfigurationWizard w(session, mainState, noWindow);
        w.sizeFor(c.words);
        EXPECT_EQ(w.minimumFrequency, c.minimumFrequency) << c.words;
        EXPECT_EQ(session.options().MinStat, 40) << "only proposed until OK: " << c.words;
        EXPECT_EQ(w.topics, c.topics) << c.words;
        EXPECT_EQ(w.minFreqPhrase, c.phraseFrequency) << c.words;
        EXPECT_EQ(w.maxPhrases, 1000);
    }
}

TEST_F(ConfigurationWizardTest, SmallProjectIsSampledWholeAndTheEstimateSizesTheOptions)
{
    vx::LoadEngineLibrary(false);
    openProject(20, 15750); // 20 x 15,750 / 7 = 45,000 words
    vx::ConfigurationWizard w(session, mainState, host);
    w.FormActivate();
    EXPECT_EQ(w.casesSampled, 20);
    EXPECT_EQ(w.sample.size(), 20);
    // The tolerance of 1,500 words is 10,500 characters at 7 a word, or 525 for each of the 20
    // documents, room for what the way through rich text adds or drops.
    EXPECT_NEAR(double(w.estimatedWords), 45000.0, 1500.0) << "plain text of the stored rich text";
    EXPECT_EQ(w.minimumFrequency, 15);
    EXPECT_EQ(w.topics, 5);
    EXPECT_EQ(w.minFreqPhrase, 3);
    // A snippet may hold 75 characters and still take one more piece. The lines of these documents
    // are shorter than 100 characters, which gives the bound of 176.
    for (const QString& line : w.sample)
        EXPECT_LE(line.size(), 75 + 100 + 1) << "a snippet stops once it passes 75 characters";
    EXPECT_TRUE(vx::ConfigurationWizard::prepared());

    // The language list holds the stop lists made at set-up; the sample is guessed English.
    ASSERT_GE(w.languageItems.size(), 2);
    EXPECT_EQ(w.languageItems.first(), "<none>");
    EXPECT_TRUE(w.languageItems.contains("French"));
    // value() gives an empty string for an index outside the list, so a failed guess fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(w.languageItems.value(w.languageIndex), "English");

    // OK: the English stop list fills the exclusion list, the options are set for exploring.
    vxtest::RecordingReporter reporter;
    w.OkBtnClick(reporter);
    QStringList english;
    // The expected words are read from the generated file itself, so the test holds whatever the
    // script puts into it.
    vx::LoadUnicodeStrings(english, session.program().SpellingFolder + "English.stop");
    ASSERT_FALSE(english.isEmpty());
    EXPECT_EQ(host.exclusion, english);
    EXPECT_TRUE(host.exclusion.contains("the"));
    const vx::TextProcessingOptions& o = session.options();
    EXPECT_TRUE(o.ExclusionActive);
    EXPECT_TRUE(o.MinStatF);
    EXPECT_EQ(o.MinStat, 15);
    EXPECT_FALSE(o.ProcessNumeric);
    EXPECT_TRUE(o.MaxItems);
    EXPECT_EQ(o.NMaxItem, 500);
    EXPECT_EQ(o.MaxItemCriteria, 0);
    EXPECT_FALSE(o.CategorizationActive || o.SubstitutionActive || o.PreprocessingActive || o.StemmingActive
        || o.LemmatizationActive || o.SampleOnly || o.ForceExclude2);
    EXPECT_TRUE(host.explorer);
    EXPECT_FALSE(mainState.StartupSettingsPending);
    EXPECT_EQ(host.options.value("PhraseDlg.MinFreqPhrase"), 3);
    EXPECT_EQ(host.options.value("ExtractionSettings.SegmentBy"), 1)
        << "documents of 1,000 characters or more: by paragraph";
    EXPECT_EQ(host.options.value("ExtractionSettings.TopicConfidenceLevel"), 2);
    EXPECT_EQ(host.options.value("ExtractionSettings.MinWeightSpin"), 0.2);
    EXPECT_EQ(host.options.value("TopicModelingDlg.NbTopics"), 5);
    EXPECT_TRUE(reporter.messages.isEmpty()) << "50,000 words are enough for topics";
    // The run comes first because its word and item counts decide what follows. 500 items leave
    // the proposed 5 topics as they are.
    EXPECT_EQ(host.steps, QStringList({ "run", "phrases", "topics 5", "model topics" }));

    // "<none>": the list ends empty and inactive; a small run says topics are unreliable.
    w.languageIndex = 0;
    // The field's starting value of 50,000 let the modelling go ahead above; this count does not.
    host.wordsOfRun = 29999;
    // 24 items give 3 topics here and 80 give 10 in the large project, both one topic for eight
    // items. The smaller of that and the proposal is used, here 3 instead of 5.
    host.includedItems = 24;
    // The steps pile up over the calls, so those of the first OK have to go before the next
    // comparison.
    host.steps.clear();
    w.OkBtnClick(reporter);
    // The topics are sized for the run's 24 items, but too little text ends on the Topics page unmodelled.
    EXPECT_EQ(host.steps, QStringList({ "run", "phrases", "topics 3", "topics page" }));
    // The first OK had filled the list with English words, so an empty one proves that it was
    // replaced and not just skipped.
    EXPECT_TRUE(host.exclusion.isEmpty());
    EXPECT_FALSE(session.options().ExclusionActive);
    EXPECT_EQ(reporter.messages, QStringList { "Amount of text is too small for reliable topic modeling." });
}

// Cancel and Escape leave the wizard without a change: no exclusion list, no options, no explorer mode;
// OK still does all that.
TEST_F(ConfigurationWizardTest, CancelAndEscapeChangeNothing)
{
    vx::LoadEngineLibrary(false);
    openProject(20, 1000);
    enum class Way { CancelButton, EscapeKey, OkButton };
    const std::pair<const char*, Way> ways[] = {
        { "Cancel", Way::CancelButton },
        { "Escape", Way::EscapeKey },
        { "OK", Way::OkButton },
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        // Each way out starts from the same state, with values that OK would change: 123 against
        // 500 items, a minimum of 40 against 10.
        session.options() = vx::TextProcessingOptions();
        session.options().NMaxItem = 123;
        session.options().setMinStat(40);
        vx::ConfigurationWizard::prepared() = false;
        host.exclusion = QStringList { "stale" };
        host.explorer = false;
        host.options.clear();
        vx::ConfigurationWizardDialog dialog(session, mainState, host);
        dialog.show();
        ASSERT_TRUE(dialog.CancelBtn());
        EXPECT_EQ(dialog.CancelBtn()->text(), "Cancel");
        EXPECT_EQ(dialog.OkBtn()->text(), "OK");
        // An edit is pending when the dialog closes. Cancel and Escape have to drop it, while OK
        // has to store it in place of the proposed count.
        dialog.ExploreNTopics()->setValue(40);
        if (way == Way::CancelButton) {
            dialog.CancelBtn()->click();
        } else if (way == Way::EscapeKey) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Delivered straight to the dialog and handled before the call returns, so neither
            // keyboard focus nor a running event loop is needed.
            QApplication::sendEvent(&dialog, &escape);
        } else {
            dialog.OkBtn()->click();
        }
        EXPECT_FALSE(dialog.isVisible());
        const bool ok = way == Way::OkButton;
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(host.explorer, ok);
        // Compared as a truth value so that one line serves the three ways: the old list must
        // survive unless OK was pressed.
        EXPECT_EQ(host.exclusion == QStringList { "stale" }, !ok);
        EXPECT_EQ(host.options.isEmpty(), !ok);
        EXPECT_EQ(session.options().NMaxItem, ok ? 500 : 123);
        EXPECT_EQ(session.options().MinStat, ok ? 10 : 40) << "20 cases of 1,000 characters: about 2,900 words";
        if (ok)
            EXPECT_EQ(host.options.value("TopicModelingDlg.NbTopics"), 40);
    }
}

TEST_F(ConfigurationWizardTest, LargeProjectIsSampledEveryHundredthCase)
{
    openProject(3000, 700); // 3,000 x 700 / 7 = 300,000 words
    vx::ConfigurationWizard w(session, mainState, host);
    // Called without FormActivate: taking the sample is enough to set the estimate and the sizes
    // checked below.
    w.GetSampleText();
    EXPECT_EQ(w.casesSampled, 30);
    // The 30 sampled cases stand for 3,000, so a deviation in the sample counts a hundredfold; the
    // tolerance is 3 percent.
    EXPECT_NEAR(double(w.estimatedWords), 300000.0, 9000.0);
    EXPECT_EQ(w.minimumFrequency, 40);
    EXPECT_EQ(w.topics, 25);
    EXPECT_EQ(w.minFreqPhrase, 3);
    // The average length chooses the segments: below 1,000 characters gives 2 further down, while
    // the documents of 15,750 characters in the small project gave 1.
    EXPECT_LT(w.averageLength, 1000);
    vxtest::RecordingReporter reporter;
    w.OkBtnClick(reporter);
    EXPECT_EQ(host.options.value("ExtractionSettings.SegmentBy"), 2) << "short documents: by sentence";
    EXPECT_EQ(host.options.value("TopicModelingDlg.NbTopics"), 25);
    // A run that kept 80 items allows 10 topics, whatever the wizard proposed.
    host.includedItems = 80;
    // A second OK on the same wizard: the limit is worked out anew from the run, so the option
    // falls from 25 to 10.
    w.OkBtnClick(reporter);
    EXPECT_EQ(host.options.value("TopicModelingDlg.NbTopics"), 10);
}
