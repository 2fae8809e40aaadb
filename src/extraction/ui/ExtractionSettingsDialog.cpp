// The "Extraction Settings" dialog and the reading of its values.
#include "extraction/ui/ExtractionSettingsDialog.h"

#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{
    // Builds the name a control's value is stored under: "MinWords" gives
    // "ExtractionSettings.MinWords". The dialog binds its controls and currentExtractionSettings
    // reads them through this same function, so a name changed in one place must change in the
    // other, and values stored under the old name are no longer found.
    QString key(const char* control)
    {
        return QStringLiteral("ExtractionSettings.") + QLatin1String(control);
    }

    // What each setting changes, as its control's tooltip.
    QString settingHint(const char* name)
    {
        // The texts are only marked for translation here and translated at each call, so the
        // static table does not fix a language. The context "ExtractionSettings" must be the same
        // in the marks and in the translate call, or the translations are not found.
        static const std::pair<const char*, const char*> hints[] = {
            { "isNNMF",
                QT_TRANSLATE_NOOP("ExtractionSettings",
                    "Find topics by non-negative matrix factorization: every word loads 0 or more on a topic") },
            { "isFA",
                QT_TRANSLATE_NOOP("ExtractionSettings",
                    "Find topics by factor analysis of the words' correlations: loadings may be negative") },
            { "SegmentBy",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "The text unit in which words must occur together to form a topic") },
            { "MinWeightSpin",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "The lowest loading a word needs to be listed among a topic's keywords") },
            { "isRandomSeed",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Start the factorization from a new random point at each run") },
            { "isFixedSeed",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Start from the seed given, so that a run gives the same topics again") },
            { "SeedValue", QT_TRANSLATE_NOOP("ExtractionSettings", "The seed of a repeatable run") },
            { "isTopicEnrichment",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Add the inflected forms and synonyms of each topic's words to the topic") },
            { "TopicConfidenceLevel",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "How closely a word must relate to a topic to be added to it") },
            { "isTopicMisspellings",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Also add the misspellings of each topic's words found in the documents") },
            { "isTopicWeights",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Weigh each word by its loading when topics are saved or analyzed") },
            { "MinWords", QT_TRANSLATE_NOOP("ExtractionSettings", "The fewest words a phrase may have") },
            { "MaxWords", QT_TRANSLATE_NOOP("ExtractionSettings", "The most words a phrase may have") },
            { "RemoveEndWithStop",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Leave out phrases whose first or last word is on the exclusion list") },
            { "RemoveInCat2",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Leave out phrases the categorization dictionary already holds") },
            { "NbMaxPhrases",
                QT_TRANSLATE_NOOP("ExtractionSettings", "Only the most frequent phrases up to this number are kept") },
            { "RemoveInCat",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Leave out the entities the categorization dictionary already holds") },
            { "isRemoveCommon",
                QT_TRANSLATE_NOOP("ExtractionSettings",
                    "Leave out common words that are capitalized only at the start of a sentence") },
            { "NEMinFreq",
                QT_TRANSLATE_NOOP("ExtractionSettings", "Entities found fewer times than this are not listed") },
            { "NoCatwords",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Do not list unknown words the categorization dictionary already holds") },
            { "UnknowninCat",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Suggest the dictionary's own words as corrections of misspelled words") },
            { "ConfidenceLevel",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "How close to a misspelled word a suggestion must be to be offered") },
            { "MinFreq",
                QT_TRANSLATE_NOOP("ExtractionSettings", "Unknown words found fewer times than this are not listed") },
            { "WordsInPhrases",
                QT_TRANSLATE_NOOP(
                    "ExtractionSettings", "Also look for misspellings of the words inside the dictionary's phrases") },
        };
        // Within the loop `key` is the table's control name and hides the function key(). A name
        // without an entry, such as "isPruning", gives an empty hint.
        for (const auto& [key, hint] : hints)
            if (qstrcmp(key, name) == 0)
                return QCoreApplication::translate("ExtractionSettings", hint);
        return QString();
    }

    // Names the control, gives it its hint and ties it to its stored value, then returns it so
    // that the call can stand inside addRow. Callers set items, range and starting value
    // beforehand: setRange on a spin box moves a value that lies outside, so a range given
    // afterwards could alter a bound value.
    template <typename W> W* bound(OptionStore& store, W* control, const char* name)
    {
        control->setObjectName(QLatin1String(name));
        // A tooltip the caller has already set is kept.
        if (control->toolTip().isEmpty())
            control->setToolTip(settingHint(name));
        bindOptionControl(store, control, key(name));
        return control;
    }

    // `start` counts only when nothing is stored. The test is for a valid value and not for true,
    // so that a stored false is not replaced by a `start` of true.
    bool boolOption(const OptionStore& settings, const char* name, bool start)
    {
        const QVariant v = settings.value(key(name));
        return v.isValid() ? v.toBool() : start;
    }

    // As with boolOption, a stored 0 is kept. A stored text that is not a number also reads as 0,
    // since toInt gives 0 for it.
    int intOption(const OptionStore& settings, const char* name, int start)
    {
        const QVariant v = settings.value(key(name));
        return v.isValid() ? v.toInt() : start;
    }
} // namespace

// Reads the store and not the dialog, so it works without the dialog ever being made. Each field
// begins with the struct's own default, which stays when the store has no value. The controls'
// starting values in the build methods are set separately, so changing one does not change the
// other.
ExtractionSettings currentExtractionSettings(const OptionStore& settings)
{
    ExtractionSettings s;
    // Of each pair of radio buttons only one is read: isNNMF false means factor analysis, and
    // isRandomSeed false means the fixed seed. The values of isFA and isFixedSeed serve the dialog
    // alone.
    s.nnmf = boolOption(settings, "isNNMF", s.nnmf);
    s.segmentBy = intOption(settings, "SegmentBy", s.segmentBy);
    // The only fractional setting, read in place with the same rule: no stored value keeps the
    // default.
    const QVariant loading = settings.value(key("MinWeightSpin"));
    if (loading.isValid())
        s.loading = loading.toDouble();
    s.randomSeed = boolOption(settings, "isRandomSeed", s.randomSeed);
    // The seed stays text here, and is empty when none was stored.
    s.seedText = settings.value(key("SeedValue")).toString();
    s.pruning = boolOption(settings, "isPruning", s.pruning);
    s.topicEnrichment = boolOption(settings, "isTopicEnrichment", s.topicEnrichment);
    s.topicConfidence = intOption(settings, "TopicConfidenceLevel", s.topicConfidence);
    s.topicMisspellings = boolOption(settings, "isTopicMisspellings", s.topicMisspellings);
    s.topicWeights = boolOption(settings, "isTopicWeights", s.topicWeights);
    s.clusterTopics = boolOption(settings, "isClusterTopics", s.clusterTopics);
    s.fastTopics = boolOption(settings, "isFastTopics", s.fastTopics);
    s.shortTopicNames = boolOption(settings, "isShortTopicNames", s.shortTopicNames);
    s.minWords = intOption(settings, "MinWords", s.minWords);
    s.maxWords = intOption(settings, "MaxWords", s.maxWords);
    s.removeEndWithStop = boolOption(settings, "RemoveEndWithStop", s.removeEndWithStop);
    s.removeInCategorization = boolOption(settings, "RemoveInCat2", s.removeInCategorization);
    s.maxPhrases = intOption(settings, "NbMaxPhrases", s.maxPhrases);
    s.entityRemoveInCategorization = boolOption(settings, "RemoveInCat", s.entityRemoveInCategorization);
    s.entityRemoveCommon = boolOption(settings, "isRemoveCommon", s.entityRemoveCommon);
    s.entityMinFrequency = intOption(settings, "NEMinFreq", s.entityMinFrequency);
    s.unknownNoCategorized = boolOption(settings, "NoCatwords", s.unknownNoCategorized);
    s.unknownInCategorization = boolOption(settings, "UnknowninCat", s.unknownInCategorization);
    s.unknownConfidence = intOption(settings, "ConfidenceLevel", s.unknownConfidence);
    s.unknownMinFrequency = intOption(settings, "MinFreq", s.unknownMinFrequency);
    s.unknownWordsInPhrases = boolOption(settings, "WordsInPhrases", s.unknownWordsInPhrases);
    return s;
}

// Hands on -1 when no level is stored, leaving that case to topicConfidenceThreshold. This differs
// from currentExtractionSettings, which keeps the struct's default level.
double currentTopicConfidenceThreshold(const OptionStore& settings)
{
    const QVariant v = settings.value(key("TopicConfidenceLevel"));
    return topicConfidenceThreshold(v.isValid() ? v.toInt() : -1);
}

// Applies the low bound, then the high bound, then the spin box's own range, so on a conflict the
// later one wins. For the Min words field, 25 with a maximum of 20 becomes 20, and the field's
// range of 2 to 19 then makes it 19. A bound that is not set is skipped.
int BoundSpinBox::clamped(int value) const
{
    if (lowBound)
        value = std::max(value, lowBound());
    if (highBound)
        value = std::min(value, highBound());
    return std::clamp(value, minimum(), maximum());
}

// Qt calls this for the arrows, the keys and the wheel, so stepping stops at the other field's
// value: with both fields at 6, a step up in Min words asks for 7 and gets 6. A plain setValue
// does not pass through here and is held only by the range.
void BoundSpinBox::stepBy(int steps)
{
    setValue(clamped(value() + steps * singleStep()));
}

// Builds all four pages before the first refresh, which needs the Topics page's controls. It calls
// refreshControls and not RefreshButtons, so making the dialog draws no seed; that is left to
// showing it.
ExtractionSettingsDialog::ExtractionSettingsDialog(Session& session, OptionStore& settings, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , settings_(settings)
{
    setObjectName(QStringLiteral("ExtractionSettings"));
    setWindowTitle(tr("Extraction Settings"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pages_);
    // showOnPage uses a Page value as the tab's index, so the order of these rows must match the
    // order of that enumeration. The captions are marked here and translated by tr() when the tab
    // is added.
    const std::pair<const char*, void (ExtractionSettingsDialog::*)(QWidget*)> kPages[] {
        { QT_TR_NOOP("Topics"), &ExtractionSettingsDialog::buildTopicsPage },
        { QT_TR_NOOP("Phrases"), &ExtractionSettingsDialog::buildPhrasesPage },
        { QT_TR_NOOP("Named Entities"), &ExtractionSettingsDialog::buildEntitiesPage },
        { QT_TR_NOOP("Misspellings"), &ExtractionSettingsDialog::buildMisspellingsPage },
    };
    for (const auto& [caption, build] : kPages) {
        auto* page = new QWidget(pages_);
        (this->*build)(page);
        pages_->addTab(page, tr(caption));
    }
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("OkBtn"));
    close->setDefault(true);
    // Closing collects no values: each setting was tied to the store when its control was made, by
    // bound().
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    refreshControls();
}

// Creates the controls that refreshControls shows, hides and enables. Those it needs are kept as
// members; the others are reached only through their binding.
void ExtractionSettingsDialog::buildTopicsPage(QWidget* page)
{
    auto* form = new QFormLayout(page);
    auto* method = new QHBoxLayout;
    isNNMF_ = bound(settings_, new QRadioButton(tr("NNMF"), page), "isNNMF");
    isFA_ = bound(settings_, new QRadioButton(tr("Factor Analysis "), page), "isFA");
    method->addWidget(isNNMF_);
    method->addWidget(isFA_);
    method->addStretch();
    form->addRow(tr("Method:"), method);

    auto* segment = new QComboBox(page);
    // The setting is read back as a number, not as this text, so the entries can be translated
    // freely but their order should stay.
    segment->addItems({ tr("by Document"), tr("by Paragraph"), tr("by Sentence") });
    form->addRow(tr("Segmentation:"), bound(settings_, segment, "SegmentBy")); // untranslated: settings key

    minWeight_ = new QDoubleSpinBox(page);
    minWeight_->setDecimals(2);
    minWeight_->setSingleStep(0.01);
    minWeight_->setRange(-0.9, 0.7);
    minWeight_->setValue(0.15);
    form->addRow(tr("Loading:"), bound(settings_, minWeight_, "MinWeightSpin")); // untranslated: settings key
    // Warns in red of a loading below 0.2: 0.19 is red and 0.20 is not.
    const auto colourLoading
        = [this](double v) { minWeight_->setStyleSheet(v < 0.2 ? QStringLiteral("color: red") : QString()); };
    connect(minWeight_, &QDoubleSpinBox::valueChanged, this, colourLoading);
    // Called once by hand, because the value was set and bound before the connection was made. The
    // starting value 0.15 is thus red from the beginning.
    colourLoading(minWeight_->value());

    seedLabel_ = new QLabel(tr("Seed:"), page);
    seedLabel_->setObjectName(QStringLiteral("SeedLabel"));
    // A widget and not just a layout, for two reasons: radio buttons exclude each other within one
    // parent, and refreshControls hides the whole row through the seed field's parent.
    auto* seedRow = new QWidget(page);
    seedRow->setObjectName(QStringLiteral("SeedRow"));
    auto* seed = new QHBoxLayout(seedRow);
    seed->setContentsMargins(0, 0, 0, 0);
    // The seed choice is its own group: the method radios above must not take it along.
    isRandomSeed_ = bound(settings_, new QRadioButton(tr("Random"), seedRow), "isRandomSeed");
    isFixedSeed_ = bound(settings_, new QRadioButton(tr("Fixed:"), seedRow), "isFixedSeed");
    seedValue_ = bound(settings_, new QLineEdit(seedRow), "SeedValue");
    generateSeed_ = new QPushButton(QStringLiteral("..."), seedRow);
    generateSeed_->setObjectName(QStringLiteral("GenerateSeedBtn"));
    generateSeed_->setToolTip(tr("Generate a random number to be used as a random seed"));
    seed->addWidget(isRandomSeed_);
    seed->addWidget(isFixedSeed_);
    seed->addWidget(seedValue_);
    seed->addWidget(generateSeed_);
    form->addRow(seedLabel_, seedRow);
    connect(generateSeed_, &QPushButton::clicked, this, &ExtractionSettingsDialog::GenerateSeedBtnClick);

    isPruning_ = bound(settings_, new QCheckBox(tr("Pruning"), page), "isPruning");
    // Set after the binding because the hint table has no text for this control.
    isPruning_->setToolTip(tr("Removes poorly correlated words to speed up factor analysis"));
    form->addRow(isPruning_);
    isTopicEnrichment_ = bound(settings_, new QCheckBox(tr("Topic Enrichment"), page), "isTopicEnrichment");
    form->addRow(isTopicEnrichment_);
    auto* confidence = new QComboBox(page);
    // Four levels, beginning with Low, while the list on the Misspellings page has three and
    // begins with Moderate. The same position therefore means a different level in each.
    confidence->addItems({ tr("Low"), tr("Moderate"), tr("High"), tr("Highest") });
    form->addRow(tr("Default confidence level:"),
        bound(settings_, confidence, "TopicConfidenceLevel")); // untranslated: settings key
    isTopicMisspellings_ = bound(settings_, new QCheckBox(tr("Check for misspelling"), page), "isTopicMisspellings");
    form->addRow(isTopicMisspellings_);
    isTopicWeights_ = bound(
        settings_, new QCheckBox(tr("Use topic weights (when saving or analyzing topics)"), page), "isTopicWeights");
    form->addRow(isTopicWeights_);
    // Kept for their readers but never shown.
    auto* cluster = bound(settings_, new QCheckBox(tr("Cluster topics by similarity"), page), "isClusterTopics");
    // Hidden explicitly, so showing the page does not bring it back. The binding stays, and with
    // it the value currentExtractionSettings reads.
    cluster->hide();
    isFastTopics_ = bound(settings_, new QCheckBox(tr("Fast Topic Enrichment"), page), "isFastTopics");
    isFastTopics_->hide();
    isShortTopicNames_ = bound(settings_, new QCheckBox(tr("Short topic names"), page), "isShortTopicNames");
    isShortTopicNames_->hide();

    // Connected last, when the page's controls all exist, because RefreshButtons reaches nearly
    // all parts of the page and would otherwise run on pointers not yet set. Changing a radio
    // button toggles its partner too, so the slot runs twice; the second run only sets the same
    // states again.
    for (QAbstractButton* b :
        std::initializer_list<QAbstractButton*> { isTopicEnrichment_, isNNMF_, isFA_, isRandomSeed_, isFixedSeed_ })
        connect(b, &QAbstractButton::toggled, this, &ExtractionSettingsDialog::RefreshButtons);
}

// The Min words and Max words fields limit each other through functions that read the other's
// present value, so both fields must exist before the bounds are set.
void ExtractionSettingsDialog::buildPhrasesPage(QWidget* page)
{
    auto* form = new QFormLayout(page);
    auto* words = new QHBoxLayout;
    minWords_ = new BoundSpinBox(page);
    // No starting value is needed: a new spin box holds 0, and the range lifts it to 2.
    minWords_->setRange(2, 19);
    maxWords_ = new BoundSpinBox(page);
    maxWords_->setRange(2, 20);
    maxWords_->setValue(6);
    // Each bound follows the other field; values loaded from a settings file are taken as they stand.
    minWords_->highBound = [this] { return maxWords_->value(); };
    maxWords_->lowBound = [this] { return minWords_->value(); };
    bound(settings_, minWords_, "MinWords");
    bound(settings_, maxWords_, "MaxWords");
    // Typed numbers are corrected only when the editing ends, so that the digits can be entered
    // one by one. With Min words at 4, a 3 typed into Max words stays until Enter is pressed or
    // the field is left, and then becomes 4.
    for (BoundSpinBox* spin : { minWords_, maxWords_ })
        connect(spin, &QSpinBox::editingFinished, spin, [spin] { spin->setValue(spin->clamped(spin->value())); });
    words->addWidget(minWords_);
    words->addSpacing(30);
    words->addWidget(new QLabel(tr("Max words:"), page));
    words->addWidget(maxWords_);
    words->addStretch();
    form->addRow(tr("Min words:"), words);
    form->addRow(bound(settings_, new QCheckBox(tr("Remove phrases ending with excluded words"), page),
        "RemoveEndWithStop")); // untranslated: settings key
    form->addRow(bound(settings_, new QCheckBox(tr("Remove phrases in categorization dictionary"), page),
        "RemoveInCat2")); // untranslated: settings key
    maxPhrases_ = new QSpinBox(page);
    maxPhrases_->setRange(10, 200000);
    // The steps are large against the lower limit: one step down from 1000 would be 0 and is held
    // at 10, and the next step up gives 1010.
    maxPhrases_->setSingleStep(1000);
    maxPhrases_->setValue(1000);
    form->addRow(
        tr("Maximum number of phrases:"), bound(settings_, maxPhrases_, "NbMaxPhrases")); // untranslated: settings key
    // Connected after the starting and bound values are in place, so building the page emits
    // nothing. While a number is being typed, Qt reports each valid value at once, so a listener
    // may briefly get a maximum below the minimum.
    connect(minWords_, &QSpinBox::valueChanged, this, &ExtractionSettingsDialog::minWordsChanged);
    connect(maxWords_, &QSpinBox::valueChanged, this, &ExtractionSettingsDialog::maxWordsChanged);
    // A new phrase limit is announced as a change of the maximum words, with that number
    // unchanged. A listener must not skip the signal because the number is the same as before.
    connect(maxPhrases_, &QSpinBox::valueChanged, this, [this] { emit maxWordsChanged(maxWords_->value()); });
}

void ExtractionSettingsDialog::buildEntitiesPage(QWidget* page)
{
    auto* form = new QFormLayout(page);
    // Kept as a member because showEvent enables it according to whether categorization is active.
    removeInCat_
        = bound(settings_, new QCheckBox(tr("Remove items in categorization dictionary"), page), "RemoveInCat");
    form->addRow(removeInCat_);
    form->addRow(bound(settings_, new QCheckBox(tr("Remove known common words"), page),
        "isRemoveCommon")); // untranslated: settings key
    entityMin_ = new QSpinBox(page);
    // The range also gives the starting value: the box's initial 0 is raised to 1.
    entityMin_->setRange(1, 9999);
    form->addRow(tr("Min total frequency:"), bound(settings_, entityMin_, "NEMinFreq")); // untranslated: settings key
    connect(entityMin_, &QSpinBox::valueChanged, this, &ExtractionSettingsDialog::entityMinimumChanged);
}

// The dictionary choice is not a bound control. It is made in a separate chooser, and the page
// only shows the outcome as the link's text, through ShowDictName.
void ExtractionSettingsDialog::buildMisspellingsPage(QWidget* page)
{
    auto* form = new QFormLayout(page);
    auto* label = new QLabel(tr("&Dictionary:"), page);
    label->setObjectName(QStringLiteral("DictionaryLabel"));
    // The dictionaries' names as a link that the keyboard reaches too (Alt+D, then Space): it opens the
    // chooser, as a click on the label does (eventFilter).
    dictText_ = new QPushButton(tr("American"), page);
    dictText_->setObjectName(QStringLiteral("Label3"));
    dictText_->setFlat(true);
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
    // take the Enter key. With this off, Enter on the link goes to the Close button, and Space
    // opens the chooser.
    dictText_->setAutoDefault(false);
    dictText_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline; text-align: left"));
    dictText_->setCursor(Qt::PointingHandCursor);
    connect(dictText_, &QPushButton::clicked, this, &ExtractionSettingsDialog::pickSpellingDictionaries);
    label->setBuddy(dictText_);
    // A QLabel has no clicked signal, so the dialog watches its mouse events. dictLabel_ is what
    // eventFilter compares with, and must be this same label.
    label->installEventFilter(this);
    dictLabel_ = label;
    form->addRow(label, dictText_);
    form->addRow(bound(settings_, new QCheckBox(tr("Remove words already in the categorization dictionary"), page),
        "NoCatwords")); // untranslated: settings key
    form->addRow(bound(settings_, new QCheckBox(tr("Find match for words in the categorization dictionary"), page),
        "UnknowninCat")); // untranslated: settings key
    auto* confidence = new QComboBox(page);
    confidence->addItems({ tr("Moderate"), tr("High"), tr("Highest") });
    form->addRow(tr("Confidence of suggestions:"),
        bound(settings_, confidence, "ConfidenceLevel")); // untranslated: settings key
    auto* minFreq = new QSpinBox(page);
    minFreq->setRange(1, 100000);
    // The starting value 2 leaves out unknown words found just once, until the user lowers it to
    // 1.
    minFreq->setValue(2);
    form->addRow(tr("Min frequency for uncategorized words:"),
        bound(settings_, minFreq, "MinFreq")); // untranslated: settings key
    form->addRow(bound(settings_, new QCheckBox(tr("Identify misspellings of words in categorized phrases"), page),
        "WordsInPhrases")); // untranslated: settings key
    auto* replacements = new QPushButton(tr("Batch Replacements Settings"), page);
    replacements->setObjectName(QStringLiteral("Button1"));
    connect(replacements, &QPushButton::clicked, this, [this] {
        // Tested at the click and not when the page is built, so the owner can set the function
        // after making the dialog. Without one the button does nothing.
        if (showAutomaticReplacements)
            showAutomaticReplacements(this);
    });
    form->addRow(replacements);
}

// Acts on the release over the label and returns true, so the label does not receive that event.
// Everything else goes on to the base class, which keeps the usual handling of events.
bool ExtractionSettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dictLabel_ && event->type() == QEvent::MouseButtonRelease) {
        pickSpellingDictionaries();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Shared by the link and its label. The names are read again even when no chooser is set or the
// choice did not change. A chooser must write to the same store as this dialog for its choice to
// appear in the link.
void ExtractionSettingsDialog::pickSpellingDictionaries()
{
    if (chooseSpellingDictionaries)
        chooseSpellingDictionaries(this);
    ShowDictName();
}

// Does what refreshControls does and also makes sure a seed exists, so that a switch to the fixed
// seed finds a number in the field. It runs at each toggle and at each show; a seed already there
// is kept.
void ExtractionSettingsDialog::RefreshButtons()
{
    refreshControls();
    if (seedValue_->text().isEmpty())
        GenerateSeedBtnClick();
}

// Derives the visible and enabled states from the buttons alone and changes no setting, so it may
// run at any time once the Topics page is built.
void ExtractionSettingsDialog::refreshControls()
{
    const bool enrichment = isTopicEnrichment_->isChecked();
    // Two of these boxes are never shown, yet they follow the same rule. Disabling a box leaves
    // its tick as it is, so the choice returns with topic enrichment.
    for (QCheckBox* b : { isTopicMisspellings_, isTopicWeights_, isFastTopics_, isShortTopicNames_ })
        b->setEnabled(enrichment);
    const bool nnmf = isNNMF_->isChecked();
    seedLabel_->setVisible(nnmf);
    seedValue_->parentWidget()->setVisible(nnmf);
    // The fixed seed button can stay checked while factor analysis hides its row, so the method
    // counts as well. With NNMF and Random the row shows but the field is disabled and the
    // generate button hidden; with NNMF and Fixed both can be used; with factor analysis only
    // Pruning appears.
    const bool fixed = nnmf && isFixedSeed_->isChecked();
    seedValue_->setEnabled(fixed);
    generateSeed_->setVisible(fixed);
    isPruning_->setVisible(!nnmf);
}

// Replaces whatever the field holds. The button calls it at the user's wish, RefreshButtons only
// for an empty field.
void ExtractionSettingsDialog::GenerateSeedBtnClick()
{
    seedValue_->setText(generateSeedText(session_.sampleRandom()));
}

void ExtractionSettingsDialog::ShowDictName()
{
    // This key has no "ExtractionSettings." prefix, so it must not be passed through key(). With
    // nothing stored the list is empty.
    const QStringList dictionaries = settings_.value(QStringLiteral("DictionaryList")).toStringList();
    // None ticked: the link still shows, to choose one.
    const QString names = spellingDictionaryText(dictionaries);
    dictText_->setText(names.isEmpty() ? tr("(none: choose...)") : names.trimmed());
}

// The states are worked out anew at each show, because categorization and the dictionaries can
// change while the dialog is closed.
void ExtractionSettingsDialog::showEvent(QShowEvent* event)
{
    removeInCat_->setEnabled(session_.options().CategorizationActive);
    // The full version and not refreshControls: this is where a dialog opened with no stored seed
    // gets its first one.
    RefreshButtons();
    ShowDictName();
    QDialog::showEvent(event);
}

// Selects the tab and then blocks in exec() until the dialog is closed, so the caller can read the
// settings from the store once this returns.
void ExtractionSettingsDialog::showOnPage(Page page)
{
    pages_->setCurrentIndex(int(page));
    exec();
}

} // namespace vx
