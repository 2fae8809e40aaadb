// The text-processing options: defaults, change handlers, the settings string, and their storage in
// the settings files and the categorization model's option lines.
#include "engine/options/TextProcessingOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{

    QString tf(bool flag)
    {
        return flag ? QStringLiteral("T") : QStringLiteral("F");
    }

    // Option lines of a model: a switch is checked when its exact line is present (without regard to
    // case); a value comes from the first line that begins with its key.
    class OptionLines
    {
    public:
        // Sorts the copy regardless of case, so value() and integer() meet lines in alphabetical
        // order, not file order: with "LEVEL=1" followed by "LEVEL=0" in the model, "LEVEL=0" is
        // met first.
        explicit OptionLines(QStringList lines)
            : m_lines(std::move(lines))
        {
            std::sort(m_lines.begin(), m_lines.end(),
                [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        }
        // Compares whole lines, so a trailing space or a different value after the "=" counts as
        // absent, and absent means off to the callers.
        bool has(const QString& line) const
        {
            return std::any_of(m_lines.begin(), m_lines.end(),
                [&](const QString& l) { return l.compare(line, Qt::CaseInsensitive) == 0; });
        }
        // Returns the text after the key untrimmed, possibly empty. On false, out keeps what it
        // held, so callers must test the result before reading it.
        bool value(const QString& key, QString& out) const
        {
            for (const QString& l : m_lines)
                if (l.startsWith(key, Qt::CaseInsensitive)) {
                    out = l.mid(key.size());
                    return true;
                }
            return false;
        }
        // The first line with the key whose value converts to an integer.
        bool integer(const QString& key, int& out) const
        {
            // A line whose text doesn't convert, or overflows an int, is passed over and the
            // search goes on. "SKIP= 12" gives 12 because of the trim; with "SKIP=abc" alone the
            // result is false and out is untouched.
            for (const QString& l : m_lines) {
                if (!l.startsWith(key, Qt::CaseInsensitive))
                    continue;
                bool ok = false;
                const int v = l.mid(key.size()).trimmed().toInt(&ok);
                if (ok) {
                    out = v;
                    return true;
                }
            }
            return false;
        }

    private:
        QStringList m_lines;
    };

    // Writes nothing for an off switch; the reader takes the missing line as off, so no "=OFF"
    // form exists in these lines.
    void addSwitch(QStringList& lines, const char* line, bool on)
    {
        if (on)
            lines << QString::fromLatin1(line);
    }

} // namespace

// No stemmer is selected here: StemmingLanguage stays at -1 until ForceEnglishStemmer or
// setStemmingLanguage picks one. The default ThesaurusList of 1 already points at "English" in the
// list built here.
TextProcessingOptions::TextProcessingOptions()
    : StemmingLanguages(defaultStemmerNames())
    , ThesaurusItems({ QStringLiteral("<none>"), QStringLiteral("English") })
    , MaxItemCriteriaItems(baseMaxItemCriteria())
{
}

// The order matters as well as the names. StemmingLanguage is an index into this list and is
// written into the settings string, so moving an entry changes that string for the same stemmer.
// "English (Porter)" sits at index 6, the fallback index of ForceEnglishStemmer.
QStringList TextProcessingOptions::defaultStemmerNames()
{
    return { QStringLiteral("Basque"), QStringLiteral("Catalan"), QStringLiteral("Czech"), QStringLiteral("Danish"),
        QStringLiteral("Dutch"), QStringLiteral("English (Snowball)"), QStringLiteral("English (Porter)"),
        QStringLiteral("Finnish"), QStringLiteral("French"), QStringLiteral("German"), QStringLiteral("German2"),
        QStringLiteral("Hungarian"), QStringLiteral("Irish"), QStringLiteral("Italian"), QStringLiteral("Norwegian"),
        QStringLiteral("Portuguese"), QStringLiteral("Romanian"), QStringLiteral("Russian"), QStringLiteral("Spanish"),
        QStringLiteral("Swedish") };
}

// These take indexes 0 to 2. MaxItemCriteriaChange and AdjustMinFreq treat index 3 and above as
// association statistics, so a caption inserted here would shift that boundary.
QStringList TextProcessingOptions::baseMaxItemCriteria()
{
    // Captions; the options keep the chosen index.
    return { QCoreApplication::translate("TextProcessingOptions", "Frequency"),
        QCoreApplication::translate("TextProcessingOptions", "Case occurrence"), QStringLiteral("TF*IDF") };
}

QString TextProcessingOptions::stemmingLanguageText() const
{
    // value() yields an empty string for an index outside the list, which covers -1 for no
    // stemmer.
    return StemmingLanguages.value(StemmingLanguage);
}

QString TextProcessingOptions::weightVariable() const
{
    return WeightVarList >= 1 ? WeightVarItems.value(WeightVarList) : QString();
}

void TextProcessingOptions::followWeightVariables(const QStringList& items)
{
    // Looks the old name up in the new list, so this must run before WeightVarItems is replaced.
    // With None, A, B and B chosen (2), a new list None, B gives index 1.
    int chosen = WeightVarList > 0 ? int(items.indexOf(WeightVarItems.value(WeightVarList))) : 0;
    // The name is gone but the list is as long as before, which is taken as a rename: the index
    // stays. From None, A, B to None, A, C, index 2 now means C. With a different length, chosen
    // stays -1 and becomes 0 below.
    if (chosen < 0 && items.size() == WeightVarItems.size())
        chosen = WeightVarList;
    WeightVarItems = items;
    WeightVarList = items.isEmpty() ? -1 : std::max(0, chosen);
}

// Like the setters after it, this pulls the value into range and neither notifies nor sets
// modelChanged. applyExtendedOptionLines relies on the clamping for stored numbers: "TRUNCATE
// AT=5" becomes 10.
void TextProcessingOptions::setStripNbWords(int value)
{
    StripNbWords = std::clamp(value, 10, 10000);
}
void TextProcessingOptions::setSkipSize(int value)
{
    SkipSize = std::clamp(value, 2, 5000);
}
void TextProcessingOptions::setNMaxItem(int value)
{
    NMaxItem = std::clamp(value, 2, 10000);
}
void TextProcessingOptions::setMinStat(int value)
{
    MinStat = std::clamp(value, 1, 10000);
}
void TextProcessingOptions::setMinStat2(int value)
{
    MinStat2 = std::clamp(value, 1, 10000);
}
void TextProcessingOptions::setMaxPct(int value)
{
    MaxPct = std::clamp(value, 1, 99);
}
void TextProcessingOptions::setIncludeLevel(int value)
{
    // std::clamp requires its lower bound not to exceed the upper one; the inner max guarantees
    // that even if IncludeLevelMax is below 1.
    IncludeLevel = std::clamp(value, 1, std::max(1, IncludeLevelMax));
}

// The match is case-sensitive. A failed lookup also discards the previous selection, but
// StemmingActive is left for the caller to clear, as applyModelOptionLines does.
bool TextProcessingOptions::setStemmingLanguage(const QString& name)
{
    StemmingLanguage = StemmingLanguages.indexOf(name);
    return StemmingLanguage >= 0;
}

// ---- Change handlers

void TextProcessingOptions::simplyReActivate()
{
    // The switch copy and the raised minimums are settled before the notification, so a listener
    // that reads the options sees their final values.
    preprocessingSwitch = PreprocessingActive;
    AdjustMinFreq();
    call(notify.simplyReActivate);
}

void TextProcessingOptions::ChangeDict()
{
    // Set before CheckSettings, which returns early while a model loads; the paragraph option
    // therefore follows isStripping in that case too.
    StripToParagraphEnabled = isStripping;
    CheckSettings();
}

void TextProcessingOptions::CheckSettings()
{
    if (modelLoading)
        return;
    // Conflicting processes are switched off first, so that the notification goes out with a
    // combination that can be run.
    CheckProcessingCombination();
    simplyReActivate();
}

// Works out which processes are in effect and switches one off when two exclude each other. The
// branch order sets the priority: lemmatization yields to stemming and to n-grams, and stemming
// yields to n-grams. The user is warned before the switch changes.
void TextProcessingOptions::CheckProcessingCombination()
{
    if (modelLoading)
        return;
    // Comes before the conflict tests so that stemming without a valid stemmer can't push
    // lemmatization out.
    if (StemmingLanguage < 0 || StemmingLanguage >= StemmingLanguages.size())
        StemmingActive = false;
    const QString routine = PreprocessingList.toLower();
    // Any list chosen lemmatizes: the lists are shown by their names ("English"), not their files' ("English.lem").
    const bool lemmatizing = LemmatizationActive && !LemmatizationList.trimmed().isEmpty();
    // A preprocessing routine counts as stemming or n-grams by its name alone, matched in lower
    // case: a routine called "N-Grams" contains "gram". Stemming can thus be in effect while
    // StemmingActive is off.
    const bool stemming = StemmingActive || (PreprocessingActive && routine.contains(QLatin1String("stem")));
    const bool ngrams = PreprocessingActive && routine.contains(QLatin1String("gram"));
    if (stemming && lemmatizing) {
        warn(QCoreApplication::translate(
            "TextProcessingOptions", "WARNING! Lemmatization cannot be used in combination with stemming."));
        LemmatizationActive = false;
    } else if (ngrams && lemmatizing) {
        warn(QCoreApplication::translate(
            "TextProcessingOptions", "WARNING! Lemmatization cannot be used in combination with n-grams."));
        LemmatizationActive = false;
    } else if (stemming && ngrams) {
        warn(QCoreApplication::translate(
            "TextProcessingOptions", "WARNING! Stemming cannot be used in combination with n-grams."));
        StemmingActive = false;
    }
}

void TextProcessingOptions::LemmatizationActiveClick()
{
    lemmatizationSwitch = LemmatizationActive;
    modelChanged = true;
    CheckProcessingCombination();
    // Copied again because the check above may just have switched LemmatizationActive off; without
    // this the copy would still say on.
    lemmatizationSwitch = LemmatizationActive;
    call(notify.dropPanelStale);
    simplyReActivate();
}

void TextProcessingOptions::LemmatizationListChange()
{
    // Set outside the try, so the model is marked as changed even if a callback throws. The
    // working copy is dropped before the results are declared stale, so a listener doesn't find
    // the old list's copy still in place.
    modelChanged = true;
    try {
        call(notify.deleteLemmatizerTemp);
        simplyReActivate();
        call(notify.markDictionaryChanged);
        call(notify.dropPanelStale);
    } catch (...) {
        // A failure to drop the working copy or to refresh must not undo the choice.
    }
}

void TextProcessingOptions::CaseSensitiveClick()
{
    modelChanged = true;
    simplyReActivate();
}

void TextProcessingOptions::InBracketClick()
{
    // InBracket and IgnoreBracket exclude each other, though both may be off. The option just
    // clicked already holds its new value and wins, so the other is cleared, and this happens
    // before the listeners read the pair.
    if (IgnoreBracket && InBracket)
        IgnoreBracket = false;
    simplyReActivate();
    call(notify.adjustKwicMemo);
    modelChanged = true;
}

void TextProcessingOptions::IgnoreBracketClick()
{
    // The mirror of InBracketClick: here IgnoreBracket is the one just clicked, so InBracket gives
    // way.
    if (IgnoreBracket && InBracket)
        InBracket = false;
    simplyReActivate();
    call(notify.adjustKwicMemo);
    modelChanged = true;
}

void TextProcessingOptions::WeightVarListChange()
{
    // modelChanged stays as it is, because the weighting variable is not among the option lines
    // saved in the model.
    if (!modelLoading)
        call(notify.markDictionaryChanged);
}

void TextProcessingOptions::OldIncludeMissingClick()
{
    if (!modelLoading)
        call(notify.markDictionaryChanged);
}

void TextProcessingOptions::modelOnlyChange()
{
    modelChanged = true;
}

void TextProcessingOptions::IncludeLevelChange()
{
    call(notify.markDictionaryChanged);
    modelChanged = true;
}

void TextProcessingOptions::AdjustIncludeLevelRange(int deepestLevel)
{
    // Turns the zero-based depth into a number of levels, with at least 2 offered: a deepest level
    // of 3 gives 4, an empty tree (-1) gives 2. An IncludeLevel of 6 is then lowered to 4 or 2.
    IncludeLevelMax = std::max(2, deepestLevel + 1);
    if (IncludeLevel > IncludeLevelMax)
        IncludeLevel = IncludeLevelMax;
}

void TextProcessingOptions::ForceIncludeClick()
{
    if (CategorizationActive)
        simplyReActivate();
    else
        ForceInclude = CheckState::Greyed;
}

void TextProcessingOptions::CategorizationActiveClick()
{
    if (modelLoading)
        return;
    if (CategorizationActive) {
        if (ForceInclude == CheckState::Greyed)
            ForceInclude = ForceIncludeBeforeGrey;
    } else if (ForceInclude != CheckState::Greyed) {
        // Reached only when the box isn't grey yet; otherwise a second call with categorization
        // off would store Greyed as the state to restore. Unchecked, then off, then on again gives
        // Unchecked.
        ForceIncludeBeforeGrey = ForceInclude;
        ForceInclude = CheckState::Greyed;
    }
    IncludeLevelVisible = CategorizationActive && AsShown == 0;
    modelChanged = true;
    // Must follow the change to ForceInclude, since it runs AdjustMinFreq, which chooses the
    // minimum to raise from that state.
    simplyReActivate();
    call(notify.markDictionaryChanged);
}

void TextProcessingOptions::MaxItemCriteriaChange(const QStringList& independentVariables)
{
    // Index 3 and above needs a variable to associate with. The list is refilled and the shown
    // variable kept if it is still there; otherwise the first is taken, or an empty name when
    // there are none.
    if (MaxItemCriteria > 2) {
        const QString shown = PredictingVar;
        PredictingVarItems = independentVariables;
        PredictingVar = PredictingVarItems.contains(shown) ? shown : PredictingVarItems.value(0);
        AdjustMinFreq();
    }
    simplyReActivate();
}

// Raises a minimum to 10 when items are selected by an association statistic (index 3 or above),
// and does nothing otherwise. Calling it twice in a row is harmless: the second call finds the
// minimum in place and doesn't warn again, which MaxItemCriteriaChange relies on.
void TextProcessingOptions::AdjustMinFreq()
{
    if (!MaxItems || MaxItemCriteria < 3)
        return;
    // An association statistic needs a minimum frequency of 10.
    bool changed = false;
    // Puts the removal threshold in force at 10 unless it is already on with 10 or more. A
    // MinStat2 of 30 with ForceExclude off becomes 10 with it on; a 30 with it on stays.
    auto raiseRemoveMinimum = [&] {
        if (ForceExclude && MinStat2 >= 10)
            return;
        if (MinStat2 < 10 || !ForceExclude)
            MinStat2 = 10;
        ForceExclude = true;
        MinStatF2 = true;
        changed = true;
    };
    // Greyed counts as on here. With MinStatF set, a MinStat of 5 becomes 10; without it, MinStat
    // is left alone and the removal threshold supplies the minimum. A MinStat of 10 or more
    // changes nothing in this branch.
    if (ForceInclude != CheckState::Unchecked) {
        if (MinStatF && MinStat < 10) {
            MinStat = 10;
            changed = true;
        } else if (!MinStatF && MinStat < 10) {
            raiseRemoveMinimum();
        }
    } else {
        raiseRemoveMinimum();
    }
    // The values are raised whether or not the page is visible; only the message depends on it,
    // and a missing callback means no message.
    if (changed && notify.postprocessingPageShown && notify.postprocessingPageShown())
        warn(QCoreApplication::translate("TextProcessingOptions", "Minimum frequency set to 10 or more!"));
}

// Drops spaces, parentheses and the letters A to Z in either case by returning a null QChar. Other
// keys come back in upper case, so "é" gives "É" and "7" stays "7".
QChar TextProcessingOptions::validCharKeyPress(QChar key, const QString& otherField)
{
    QChar result = key;
    const char16_t c = key.unicode();
    if (c == u' ' || c == u'(' || c == u')' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        result = QChar();
    else
        result = key.toUpper(); // both fields show their characters in upper case
    // Compares the upper-case form, the one the fields hold. The warning informs without blocking:
    // the character is still returned.
    if (!result.isNull() && otherField.contains(result))
        warn(
            QCoreApplication::translate("TextProcessingOptions", "Character already in the other list of characters!"));
    call(notify.markDictionaryChanged);
    return result;
}

QChar TextProcessingOptions::ValidChar2KeyPress(QChar key)
{
    // Serves the WordCharacters field, so the list searched for a duplicate is the opposite one;
    // ValidChar3KeyPress does the reverse.
    return validCharKeyPress(key, EmbeddedCharacters);
}

QChar TextProcessingOptions::ValidChar3KeyPress(QChar key)
{
    return validCharKeyPress(key, WordCharacters);
}

void TextProcessingOptions::ForceEnglishStemmer()
{
    if (StemmingLanguages.isEmpty()) {
        StemmingLanguage = -1;
        StemmingActive = false;
        return;
    }
    for (int i = 0; i < StemmingLanguages.size(); ++i)
        if (StemmingLanguages[i].contains(QLatin1String("Porter"))) {
            StemmingLanguage = i;
            return;
        }
    // Reached when no name contains "Porter". The size test keeps index 6 inside the list: seven
    // names give 6, five names give 0.
    StemmingLanguage = StemmingLanguages.size() > 6 ? 6 : 0;
}

// ---- Lists

void TextProcessingOptions::FillLemmatizationList(const QStringList& folders)
{
    // Saved before the list is rebuilt so that the user's choice can be restored below if its file
    // still exists.
    const QString shown = LemmatizationList;
    LemmatizationItems.clear();
    for (const QString& folder : folders) {
        // An empty path must be skipped because QDir would take it as the current directory and
        // list that folder's files.
        if (folder.isEmpty())
            continue;
        const QFileInfoList files
            = QDir(folder).entryInfoList({ QStringLiteral("*.lem") }, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo& f : files)
            LemmatizationItems << f.completeBaseName();
    }
    // Merges the folders into one alphabetical list; a name found in two folders appears twice.
    LemmatizationItems.sort(Qt::CaseInsensitive);
    // With no list available the process is switched off and its control disabled. Finding lists
    // on a later call enables the control again but doesn't switch the process back on.
    if (LemmatizationItems.isEmpty()) {
        LemmatizationList.clear();
        LemmatizationActive = false;
        LemmatizationEnabled = false;
        return;
    }
    LemmatizationEnabled = true;
    LemmatizationList = LemmatizationItems.contains(shown) ? shown : LemmatizationItems.first();
}

void TextProcessingOptions::FillThesaurusList(const QStringList& thesaurusNames)
{
    ThesaurusItems = { QStringLiteral("<none>"), QStringLiteral("English") };
    // Folder and last extension are removed. applyModelOptionLines looks a saved thesaurus up by
    // these names, so the list has to be filled before a model's lines are applied.
    for (const QString& n : thesaurusNames)
        ThesaurusItems << QFileInfo(n).completeBaseName();
    ThesaurusList = 1;
}

// ---- Resetting

void TextProcessingOptions::ResetDictionaryPage()
{
    // These values differ in places from those of a new object: ForceInclude becomes Checked
    // instead of Unchecked, MaxItemCriteria 2 instead of 0, and ExclusionActive true instead of
    // false. Fields are assigned directly, so no notification goes out.
    CategorizationList.clear();
    MinStat = 30;
    MinStatF = true;
    ForceInclude = CheckState::Checked;
    ForceExclude = false;
    ForceExclude2 = false;
    LeaveZero = false;
    MaxItems = true;
    NMaxItem = 300;
    MaxItemCriteria = 2;
    PreprocessingActive = false;
    StemmingActive = false;
    LemmatizationActive = false;
    CaseSensitive = false;
    ProcessNumeric = false;
    WordCharacters.clear();
    EmbeddedCharacters.clear();
    InBraces = false;
    InBracket = false;
    IgnoreBracket = false;
    isConvertEmojis = false;
    RemoveDuplicates = false;
    isStripping = false;
    SampleOnly = false;
    NewIncludeMissing = false;
    WeightVarList = -1;
    ExclusionActive = true;
    SubstitutionActive = false;
}

void TextProcessingOptions::ClearOptions()
{
    // Clears switches without running their handlers. Numeric limits, chosen lists and the two
    // character sets keep their values.
    SampleOnly = InBraces = InBracket = isConvertEmojis = IgnoreBracket = ProcessNumeric = false;
    PreprocessingActive = StemmingActive = LemmatizationActive = CaseSensitive = false;
    RemoveDuplicates = isStripping = ForceExclude = ForceExclude2 = false;
    CategorizationActive = SubstitutionActive = false;
}

// ---- Settings string

QString TextProcessingOptions::GetSettingString(
    double totalTokens, const QString& modelFileName, const QString& versionStr) const
{
    // Builds 15 tab-separated fields identified by position. A process that is off leaves its
    // field empty instead of dropping it, so later fields keep their places. Changing the order of
    // fields or flags would make the same options give a different string.
    const QChar tab(u'\t');
    QString flags;
    // A greyed ForceInclude is written as F, the same as Unchecked.
    for (bool b : { CatOnly, Collapse, Overlap, ForceInclude == CheckState::Checked, ForceExclude, ExcludeCName,
             InBraces, IgnoreBracket, InBracket, SampleOnly, ProcessNumeric, CaseSensitive, MinStatF, MinStatF2 })
        flags += tf(b);
    QStringList f;
    f << (CategorizationActive ? modelFileName : QString());
    f << (ExclusionActive ? modelFileName : QString());
    f << (LemmatizationActive ? LemmatizationList : QString());
    f << (PreprocessingActive ? PreprocessingList : QString());
    f << QString::number(IncludeLevel);
    f << flags;
    f << QString::number(MinStat);
    f << QString::number(MinStat2);
    // The separator keeps the two sets apart: "-" as a word character and "-" as an embedded one
    // would otherwise give the same field.
    f << WordCharacters + QChar(1) + EmbeddedCharacters;
    // Rounded to a 64-bit integer so that large counts are written in full digits; formatting the
    // double directly would give 1.23457e+06 for 1234567.
    f << QString::number(qint64(std::nearbyint(totalTokens)));
    f << QStringLiteral("7");
    f << (StemmingActive ? stemmingLanguageText() : QString());
    f << versionStr;
    // Written even with stemming off, so picking another stemmer changes the string in that case
    // too.
    f << QString::number(StemmingLanguage);
    f << tf(isConvertEmojis);
    return f.join(tab);
}

// ---- Model option lines

QStringList TextProcessingOptions::modelOptionLines() const
{
    // Choices such as the routine, stemmer and lemmatization list are written even when their
    // process is off, so they come back with the model. The keys must match those in
    // applyModelOptionLines.
    QStringList l;
    addSwitch(l, "SUBSTITUTION=ON", SubstitutionActive);
    addSwitch(l, "CATEGORIZATION=ON", CategorizationActive);
    addSwitch(l, "EXCLUSION=ON", ExclusionActive);
    l << QStringLiteral("LEVEL=%1").arg(AsShown);
    l << QStringLiteral("LEVEL2=%1").arg(IncludeLevel);
    addSwitch(l, "CATEGORY ONLY=ON", CatOnly);
    addSwitch(l, "FULL PATH=ON", Collapse);
    addSwitch(l, "PREPROCESSING=ON", PreprocessingActive);
    l << QStringLiteral("PREPROCESSING OPTION=") + PreprocessingList;
    addSwitch(l, "STEMMING=ON", StemmingActive);
    l << QStringLiteral("STEMMING LANGUAGE=") + stemmingLanguageText();
    addSwitch(l, "LEMMATIZATION=ON", LemmatizationActive);
    l << QStringLiteral("LEMMATIZATION LANGUAGE=") + LemmatizationList;
    addSwitch(l, "PROCESS NUMERIC=ON", ProcessNumeric);
    addSwitch(l, "OVERLAP=ON", Overlap);
    // An empty set writes no line, and the reader clears the set when the line is missing.
    if (!WordCharacters.isEmpty())
        l << QStringLiteral("CHARACTERS=") + WordCharacters;
    if (!EmbeddedCharacters.isEmpty())
        l << QStringLiteral("EMBEDDED CHARACTERS=") + EmbeddedCharacters;
    addSwitch(l, "CASE SENSITIVE=ON", CaseSensitive);
    l << QStringLiteral("THESAURUS=") + ThesaurusItems.value(ThesaurusList);
    return l;
}

QStringList TextProcessingOptions::extendedOptionLines() const
{
    QStringList l;
    addSwitch(l, "ADD WORDS=ON", ForceInclude == CheckState::Checked);
    addSwitch(l, "ADD FREQ=ON", MinStatF);
    l << QStringLiteral("ADD WORDS CRITERIA=%1").arg(MinStat);
    addSwitch(l, "REMOVE ITEMS=ON", ForceExclude);
    addSwitch(l, "REMOVE FREQ=ON", MinStatF2);
    l << QStringLiteral("REMOVE CRITERIA=%1").arg(MinStat2);
    addSwitch(l, "KEEP ZERO=ON", LeaveZero);
    addSwitch(l, "MAXPCT=ON", ForceExclude2);
    l << QStringLiteral("MAXPCT CRITERIA=%1").arg(MaxPct);
    addSwitch(l, "KEEPMAX=ON", MaxItems);
    l << QStringLiteral("KEEPMAX CRITERIA=%1").arg(NMaxItem);
    l << QStringLiteral("KEEPMAX TYPE=%1").arg(MaxItemCriteria);
    l << QStringLiteral("PREDICTING VAR=") + PredictingVar;
    addSwitch(l, "IN BRACES=ON", InBraces);
    // The key is spelled the same in applyExtendedOptionLines; changing it in one place would lose
    // the switch on loading.
    addSwitch(l, "INGNORE BRACKETS=ON", IgnoreBracket);
    addSwitch(l, "IN BRACKETS=ON", InBracket);
    addSwitch(l, "CONVERT EMOJIS=ON", isConvertEmojis);
    addSwitch(l, "REMOVE DUPLICATES=ON", RemoveDuplicates);
    l << (isDuplicateDocuments ? QStringLiteral("DUPLICATES=DOCUMENTS") : QStringLiteral("DUPLICATES=PARAGRAPHS"));
    addSwitch(l, "SAMPLING=ON", SampleOnly);
    l << QStringLiteral("SKIP=%1").arg(SkipSize);
    addSwitch(l, "INCLUDE MISSING=ON", NewIncludeMissing);
    addSwitch(l, "TRUNCATE=ON", isStripping);
    l << QStringLiteral("TRUNCATE AT=%1").arg(StripNbWords);
    addSwitch(l, "TRUNCATE PARAGRAPH=ON", StripToParagraph);
    return l;
}

void TextProcessingOptions::applyModelOptionLines(const QStringList& lines)
{
    // Sets the fields directly, without handlers or notifications. Missing switch lines turn their
    // options off, while missing numbers leave the current value. The lists of routines, stemmers,
    // lemmatizers and thesauri must be filled beforehand, because saved names are checked against
    // them.
    const OptionLines o(lines);
    SubstitutionActive = o.has(QStringLiteral("SUBSTITUTION=ON"));
    CategorizationActive = o.has(QStringLiteral("CATEGORIZATION=ON"));
    ExclusionActive = o.has(QStringLiteral("EXCLUSION=ON"));
    int n = 0;
    // The "=" belongs to the key, so "LEVEL2=3" isn't mistaken for this one. A number outside -1
    // to 1 is ignored and AsShown keeps its value.
    if (o.integer(QStringLiteral("LEVEL="), n) && n >= -1 && n <= 1)
        AsShown = n;
    if (o.integer(QStringLiteral("LEVEL2="), n))
        IncludeLevel = std::max(1, n); // the caller adjusts the range to the loaded tree
    CatOnly = o.has(QStringLiteral("CATEGORY ONLY=ON"));
    Collapse = o.has(QStringLiteral("FULL PATH=ON"));
    PreprocessingActive = o.has(QStringLiteral("PREPROCESSING=ON"));
    StemmingActive = o.has(QStringLiteral("STEMMING=ON"));
    LemmatizationActive = o.has(QStringLiteral("LEMMATIZATION=ON"));
    ProcessNumeric = o.has(QStringLiteral("PROCESS NUMERIC=ON"));
    Overlap = o.has(QStringLiteral("OVERLAP=ON"));
    CaseSensitive = o.has(QStringLiteral("CASE SENSITIVE=ON"));
    QString v;
    // A routine that isn't offered here switches preprocessing off and leaves the current choice
    // shown, so a different routine is not run in its place.
    if (o.value(QStringLiteral("PREPROCESSING OPTION="), v)) {
        if (PreprocessingItems.contains(v))
            PreprocessingList = v;
        else
            PreprocessingActive = false;
    }
    // Unlike the routine above, an unknown stemmer also clears the selection, since
    // setStemmingLanguage leaves the index at -1.
    if (o.value(QStringLiteral("STEMMING LANGUAGE="), v) && !setStemmingLanguage(v))
        StemmingActive = false;
    if (o.value(QStringLiteral("LEMMATIZATION LANGUAGE="), v)) {
        if (LemmatizationItems.contains(v))
            LemmatizationList = v;
        else
            LemmatizationActive = false;
    }
    WordCharacters = o.value(QStringLiteral("CHARACTERS="), v) ? v : QString();
    EmbeddedCharacters = o.value(QStringLiteral("EMBEDDED CHARACTERS="), v) ? v : QString();
    if (o.value(QStringLiteral("THESAURUS="), v)) {
        const int i = ThesaurusItems.indexOf(v);
        if (i >= 0)
            ThesaurusList = i;
    }
    // Copied last, after the list check that may have switched lemmatization off.
    lemmatizationSwitch = LemmatizationActive;
}

void TextProcessingOptions::applyExtendedOptionLines(const QStringList& lines)
{
    const OptionLines o(lines);
    // Yields Checked or Unchecked; the grey state isn't stored in these lines.
    ForceInclude = o.has(QStringLiteral("ADD WORDS=ON")) ? CheckState::Checked : CheckState::Unchecked;
    MinStatF = o.has(QStringLiteral("ADD FREQ=ON"));
    int n = 0;
    if (o.integer(QStringLiteral("ADD WORDS CRITERIA="), n))
        setMinStat(n);
    ForceExclude = o.has(QStringLiteral("REMOVE ITEMS=ON"));
    MinStatF2 = o.has(QStringLiteral("REMOVE FREQ=ON"));
    if (o.integer(QStringLiteral("REMOVE CRITERIA="), n))
        setMinStat2(n);
    LeaveZero = o.has(QStringLiteral("KEEP ZERO=ON"));
    ForceExclude2 = o.has(QStringLiteral("MAXPCT=ON"));
    if (o.integer(QStringLiteral("MAXPCT CRITERIA="), n))
        setMaxPct(n);
    MaxItems = o.has(QStringLiteral("KEEPMAX=ON"));
    if (o.integer(QStringLiteral("KEEPMAX CRITERIA="), n))
        setNMaxItem(n);
    // An index is accepted only if its caption exists now. A saved 4 is ignored while the list
    // holds just the three base captions, so the association statistics must be added before this
    // runs.
    if (o.integer(QStringLiteral("KEEPMAX TYPE="), n) && n >= 0 && n < MaxItemCriteriaItems.size())
        MaxItemCriteria = n;
    QString v;
    // With no variables listed yet there is nothing to check the name against, so it is taken as
    // it stands; otherwise an unknown name leaves the current one.
    if (o.value(QStringLiteral("PREDICTING VAR="), v)
        && (PredictingVarItems.isEmpty() || PredictingVarItems.contains(v)))
        PredictingVar = v;
    InBraces = o.has(QStringLiteral("IN BRACES=ON"));
    IgnoreBracket = o.has(QStringLiteral("INGNORE BRACKETS=ON"));
    InBracket = o.has(QStringLiteral("IN BRACKETS=ON"));
    isConvertEmojis = o.has(QStringLiteral("CONVERT EMOJIS=ON"));
    RemoveDuplicates = o.has(QStringLiteral("REMOVE DUPLICATES=ON"));
    // Only the documents form is looked for, so a model with neither line gets paragraphs.
    isDuplicateDocuments = o.has(QStringLiteral("DUPLICATES=DOCUMENTS"));
    SampleOnly = o.has(QStringLiteral("SAMPLING=ON"));
    if (o.integer(QStringLiteral("SKIP="), n))
        setSkipSize(n);
    NewIncludeMissing = o.has(QStringLiteral("INCLUDE MISSING=ON"));
    isStripping = o.has(QStringLiteral("TRUNCATE=ON"));
    if (o.integer(QStringLiteral("TRUNCATE AT="), n))
        setStripNbWords(n);
    StripToParagraph = o.has(QStringLiteral("TRUNCATE PARAGRAPH=ON"));
    // Repeats what ChangeDict does, since that handler isn't called here.
    StripToParagraphEnabled = isStripping;
}

} // namespace vx
