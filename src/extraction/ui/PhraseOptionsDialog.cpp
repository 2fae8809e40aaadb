// The phrase window's processing options.
#include "extraction/ui/PhraseOptionsDialog.h"

#include "common/environment/ProjectState.h"
#include "common/userio/Messages.h"
#include "engine/options/TextProcessingOptions.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{
    // Lets the user choose which items a phrase analysis keeps and whether the phrases are saved
    // as a dictionary. Controls are built through small helpers that bind them to the option store
    // under "ClusterPhraseDlg." keys; PredictingVar is instead stored by hand, by name. Each
    // showing rebuilds the criteria list from the project, which in turn refills the variable list
    // and applies the minimum-frequency rule when a statistic is chosen. Callers can also clear
    // the selection choices for a while and put them back, and a free function asks before a file
    // is overwritten.
    template <typename W> W* phraseOptionsDialogBound(OptionStore& store, W* control, const char* name)
    {
        control->setObjectName(QLatin1String(name));
        bindOptionControl(store, control, QStringLiteral("ClusterPhraseDlg.") + QLatin1String(name));
        return control;
    }

    // The range is set before binding because a new QSpinBox accepts only 0 to 99: a value of 500
    // set while binding would be cut to 99.
    QSpinBox* spin(OptionStore& store, QWidget* parent, const char* name, int low, int high)
    {
        auto* s = new QSpinBox(parent);
        s->setRange(low, high);
        return phraseOptionsDialogBound(store, s, name);
    }

    // Puts the controls side by side, with a stretch that keeps them to the left. The layout is
    // returned so that the caller can still adjust the row.
    QHBoxLayout* row(QVBoxLayout* into, std::initializer_list<QWidget*> controls)
    {
        auto* r = new QHBoxLayout;
        for (QWidget* w : controls)
            r->addWidget(w);
        r->addStretch(1);
        into->addLayout(r);
        return r;
    }

    // Index in MaxItemCriteria from which a criterion counts as a statistic and needs a variable:
    // 0 to 2 do not, 3 and above do. It depends on the order of the criteria list and must change
    // with it.
    constexpr int kFirstStatistic = 3;
} // namespace

// Both project and settings are kept as references, so they must outlive the dialog. The signal
// connections come last, after the controls have been bound and filled.
PhraseOptionsDialog::PhraseOptionsDialog(const ProjectState& project, OptionStore& settings, QWidget* parent)
    : QDialog(parent)
    , project_(project)
    , settings_(settings)
{
    setObjectName(QStringLiteral("ClusterPhrases"));
    setWindowTitle(tr("Options"));
    auto* layout = new QVBoxLayout(this);

    auto* processing = new QGroupBox(tr("Processing options"), this);
    auto* p = new QVBoxLayout(processing);
    // Each pair of radio buttons is a group of its own.
    const auto pair = [this](QRadioButton* a, QRadioButton* b) {
        // Radio buttons with the same parent exclude each other by default. Without separate
        // groups, choosing MinStatF2 would clear MinStatF, as both pairs sit in one group box.
        auto* g = new QButtonGroup(this);
        g->addButton(a);
        g->addButton(b);
    };
    ForceInclude
        = phraseOptionsDialogBound(settings_, new QCheckBox(tr("Add words with:"), processing), "ForceInclude");
    MinStatF = phraseOptionsDialogBound(settings_, new QRadioButton(tr("frequency"), processing), "MinStatF");
    MinStatR = phraseOptionsDialogBound(
        settings_, new QRadioButton(tr("case occurrence higher or equal to:"), processing), "MinStatR");
    pair(MinStatF, MinStatR);
    MinStat = spin(settings_, processing, "MinStat", 1, 10000);
    row(p, { ForceInclude, MinStatF, MinStatR, MinStat });
    ForceExclude
        = phraseOptionsDialogBound(settings_, new QCheckBox(tr("Remove phrases with:"), processing), "ForceExclude");
    MinStatF2 = phraseOptionsDialogBound(settings_, new QRadioButton(tr("frequency"), processing), "MinStatF2");
    MinStatR2 = phraseOptionsDialogBound(
        settings_, new QRadioButton(tr("case occurrence less than:"), processing), "MinStatR2");
    pair(MinStatF2, MinStatR2);
    MinStat2 = spin(settings_, processing, "MinStat2", 1, 10000);
    row(p, { ForceExclude, MinStatF2, MinStatR2, MinStat2 });
    ForceExclude2 = phraseOptionsDialogBound(
        settings_, new QCheckBox(tr("Remove words or phrases occurring in more than: "), processing), "ForceExclude2");
    MaxPct = spin(settings_, processing, "MaxPct", 1, 99);
    row(p, { ForceExclude2, MaxPct, new QLabel(tr("percent of cases"), processing) });
    MaxItems = phraseOptionsDialogBound(settings_, new QCheckBox(tr("Keep a maximum of"), processing), "MaxItems");
    NMaxItem = spin(settings_, processing, "NMaxItem", 10, 10000);
    MaxItemCriteria = new QComboBox(processing);
    MaxItemCriteria->addItems(TextProcessingOptions::baseMaxItemCriteria());
    phraseOptionsDialogBound(settings_, MaxItemCriteria, "MaxItemCriteria");
    PredictingVar = new QComboBox(processing);
    // Not bound like the other controls: its items depend on the project, so the choice is saved
    // as a name by the handler connected below. It stays hidden until a statistic is the
    // criterion.
    PredictingVar->setObjectName(QStringLiteral("PredictingVar"));
    PredictingVar->hide();
    row(p, { MaxItems, NMaxItem, new QLabel(tr("items based on"), processing), MaxItemCriteria, PredictingVar });
    layout->addWidget(processing);

    auto* saving = new QGroupBox(tr("Saving options"), this);
    auto* s = new QVBoxLayout(saving);
    SaveDict
        = phraseOptionsDialogBound(settings_, new QCheckBox(tr("Save into a new dictionary:"), saving), "SaveDict");
    SaveType1 = phraseOptionsDialogBound(settings_, new QRadioButton(tr("All phrases"), saving), "SaveType1");
    SaveType2 = phraseOptionsDialogBound(
        settings_, new QRadioButton(tr("All items meeting the above criteria"), saving), "SaveType2");
    pair(SaveType1, SaveType2);
    row(s, { SaveDict, SaveType1 });
    auto* second = row(s, { SaveType2 });
    // Indents the second row by the width of the SaveDict box, so that SaveType2 stands about
    // under SaveType1: a width of 180 gives a spacing of 186.
    second->insertSpacing(0, SaveDict->sizeHint().width() + 6);
    layout->addWidget(saving);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // QT_TR_NOOP only marks the texts for the translation tools; the loop below translates them
    // with tr.
    const std::pair<QWidget*, const char*> hints[] = {
        { ForceInclude, QT_TR_NOOP("Also analyze the frequent single words, beside the phrases") },
        { MinStatF, QT_TR_NOOP("Compare the number of occurrences with the limit") },
        { MinStatR, QT_TR_NOOP("Compare the number of cases holding the item with the limit") },
        { MinStat, QT_TR_NOOP("The smallest count a word needs to be added") },
        { ForceExclude, QT_TR_NOOP("Drop the phrases counted fewer times than the limit") },
        { MinStatF2, QT_TR_NOOP("Compare the number of occurrences with the limit") },
        { MinStatR2, QT_TR_NOOP("Compare the number of cases holding the phrase with the limit") },
        { MinStat2, QT_TR_NOOP("Phrases counted fewer times than this are dropped") },
        { ForceExclude2, QT_TR_NOOP("Drop the items found in nearly every case") },
        { MaxPct, QT_TR_NOOP("Items found in more than this percentage of the cases are dropped") },
        { MaxItems, QT_TR_NOOP("Keep only the highest-ranking items") },
        { NMaxItem, QT_TR_NOOP("How many items are kept") },
        { MaxItemCriteria, QT_TR_NOOP("The figure by which the items are ranked") },
        { SaveDict, QT_TR_NOOP("Also write the phrases as a new categorization dictionary") },
        { SaveType1, QT_TR_NOOP("The dictionary holds every phrase found") },
        { SaveType2, QT_TR_NOOP("The dictionary holds only the items kept by the criteria above") },
    };
    for (const auto& [control, hint] : hints)
        control->setToolTip(tr(hint));
    // clicked answers the user, not setChecked, so ticks set by AdjustMinFreq, clearChoices or
    // restoreChoices do not start the rule through these boxes.
    for (QCheckBox* box : { ForceInclude, ForceExclude, MaxItems })
        connect(box, &QCheckBox::clicked, this, &PhraseOptionsDialog::AdjustMinFreq);
    for (QSpinBox* box : { MinStat, MinStat2 })
        connect(box, &QSpinBox::valueChanged, this, &PhraseOptionsDialog::AdjustMinFreq);
    connect(MaxItemCriteria, &QComboBox::currentIndexChanged, this, &PhraseOptionsDialog::MaxItemCriteriaChange);
    connect(PredictingVar, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        // Clearing the list reports an empty text; skipping it keeps that from wiping the stored
        // variable.
        if (!name.isEmpty())
            settings_.setValue(QStringLiteral("ClusterPhraseDlg.PredictingVar"), name);
    });
}

void PhraseOptionsDialog::showEvent(QShowEvent* event)
{
    shown_ = true;
    // When the stored criterion is a statistic, this also runs AdjustMinFreq, so limits that are
    // too low are raised as the dialog opens.
    refreshCriteria();
    QDialog::showEvent(event);
}

void PhraseOptionsDialog::refreshCriteria()
{
    // Read before the list is cleared, since the refill loses the current selection.
    const int index = settings_.intValue(QStringLiteral("ClusterPhraseDlg.MaxItemCriteria"));
    // Keeps the clearing and refilling from running MaxItemCriteriaChange for passing selections.
    // The index is therefore stored and the handler called explicitly at the end.
    const QSignalBlocker block(MaxItemCriteria);
    MaxItemCriteria->clear();
    MaxItemCriteria->addItems(TextProcessingOptions::baseMaxItemCriteria());
    if (!project_.IndependentVariables.isEmpty()) {
        const QStringList extra = settings_.value(QStringLiteral("MaxItemCriteriaExtra")).toStringList();
        MaxItemCriteria->addItems(extra);
    }
    // The list may be shorter than when the index was stored: with three entries left, a stored 5
    // becomes 2. The clamp needs at least one entry in the list.
    MaxItemCriteria->setCurrentIndex(std::clamp(index, 0, MaxItemCriteria->count() - 1));
    settings_.setValue(QStringLiteral("ClusterPhraseDlg.MaxItemCriteria"), MaxItemCriteria->currentIndex());
    MaxItemCriteriaChange();
}

void PhraseOptionsDialog::MaxItemCriteriaChange()
{
    const bool statistic = MaxItemCriteria->currentIndex() >= kFirstStatistic;
    PredictingVar->setVisible(statistic);
    if (!statistic)
        return;
    // Must be read before the refill: adding items to an empty combo box selects the first one,
    // which the connected handler stores at once. With AGE and SEX listed and SEX stored, the
    // store briefly holds AGE until SEX is selected again.
    const QString previous = settings_.stringValue(QStringLiteral("ClusterPhraseDlg.PredictingVar"));
    PredictingVar->clear();
    PredictingVar->addItems(project_.IndependentVariables);
    const int at = PredictingVar->findText(previous);
    // A variable that is no longer in the project gives way to the first one, which then replaces
    // it in the store.
    PredictingVar->setCurrentIndex(at >= 0 ? at : 0);
    AdjustMinFreq();
}

void PhraseOptionsDialog::AdjustMinFreq()
{
    // shown_ is set at the first showing and not reset here, so this only holds the rule back
    // before then.
    if (!shown_ && !isVisible())
        return;
    if (!MaxItems->isChecked() || MaxItemCriteria->currentIndex() < kFirstStatistic)
        return;
    bool raised = false;
    // The removal limit already meets the rule if it is switched on and is 10 or more; then
    // raiseRemoval changes nothing and no message follows from it.
    const bool removalHolds = ForceExclude->isChecked() && MinStat2->value() >= 10;
    const auto raiseRemoval = [&] {
        if (removalHolds)
            return;
        MinStat2->setValue(10);
        ForceExclude->setChecked(true);
        MinStatF2->setChecked(true);
        raised = true;
    };
    // Which limit is raised depends on whether single words are added. With ForceInclude on and
    // MinStat at 4, counting by frequency raises MinStat to 10, while counting by cases leaves
    // MinStat at 4 and sets the removal limit to a frequency of 10. With ForceInclude off, only
    // the removal limit matters.
    if (ForceInclude->checkState() != Qt::Unchecked) {
        if (MinStatF->isChecked() && MinStat->value() < 10) {
            // The change calls AdjustMinFreq again through valueChanged; that inner call finds 10
            // and raises nothing, so the message comes once, from the outer call.
            MinStat->setValue(10);
            raised = true;
        } else if (MinStatR->isChecked() && MinStat->value() < 10) {
            raiseRemoval();
        }
    } else {
        raiseRemoval();
    }
    if (raised)
        ShowProgramMessage(tr("Minimum frequency set to 10 or more!"));
}

// clearChoices and restoreChoices match ticks to buttons by position, so both must use this same
// order. SaveDict and its two radio buttons are not listed and keep their state.
QList<QAbstractButton*> PhraseOptionsDialog::choiceButtons() const
{
    return { MaxItems, ForceInclude, MinStatF, MinStatR, MinStatF2, MinStatR2, ForceExclude, ForceExclude2 };
}

PhraseOptionsDialog::Choices PhraseOptionsDialog::clearChoices()
{
    Choices before;
    for (QAbstractButton* b : choiceButtons()) {
        // Recorded just before the button is cleared. With exclusivity off, clearing one button of
        // a pair does not change the other, so its tick is still read correctly.
        before.ticks << b->isChecked();
        // A radio button of a pair can only be cleared with its group's exclusivity off.
        QButtonGroup* group = b->group();
        if (group)
            group->setExclusive(false);
        b->setChecked(false);
        if (group)
            group->setExclusive(true);
    }
    return before;
}

// Meant for the state clearChoices leaves. In a pair, the button recorded as ticked is set and the
// other stays clear; if neither was ticked, both stay clear. Should there be fewer ticks than
// buttons, the remaining buttons are left as they are.
void PhraseOptionsDialog::restoreChoices(const Choices& choices)
{
    const QList<QAbstractButton*> buttons = choiceButtons();
    for (int i = 0; i < buttons.size() && i < choices.ticks.size(); ++i)
        buttons[i]->setChecked(choices.ticks[i]);
}

// Only asks: the file itself is not touched. A name that does not exist yet gives true without a
// question.
bool ConfirmOverwrite(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    // A free function has no tr of its own, so the translation context is named explicitly. The
    // upper-case name is for display only.
    return AskYesNo(fileName.toUpper()
        + QCoreApplication::translate("PhraseOptionsDialog", " already exists! Overwrite this file?"));
}

} // namespace vx
