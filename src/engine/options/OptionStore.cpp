// The option controls' values by name, with the text-processing options' names bound to the fields
// of the options object the store is given.
#include "engine/options/OptionStore.h"

#include "engine/options/SettingsKeys.h"
#include "engine/options/TextProcessingOptions.h"

#include <initializer_list>
#include <utility>

namespace vx
{

namespace
{
    // The controls of the text-processing options read and write the options class itself, so that
    // the run, the model file and the settings files see one set of values.
    struct OptionBinding {
        std::function<QVariant(const TextProcessingOptions&)> get;
        std::function<void(TextProcessingOptions&, const QVariant&)> set;
    };
    using TPO = TextProcessingOptions;

    const QHash<QString, OptionBinding>& optionBindings()
    {
        // Built once, on first use, and then shared by all stores. The bindings hold pointers to
        // members rather than to an object, so the options object is passed in on each call.
        static const QHash<QString, OptionBinding> bindings = [] {
            QHash<QString, OptionBinding> h;
            // The inner lambdas copy the member pointer because they outlive this helper; the hash
            // is captured by reference only while the table is built. QVariant::toBool() reads the
            // texts "0", "false" and the empty text as false, and other texts as true.
            const auto flag = [&h](const char* name, bool TPO::*field) {
                h.insert(QLatin1String(name),
                    { [field](const TPO& o) { return QVariant(o.*field); },
                        [field](TPO& o, const QVariant& v) { o.*field = v.toBool(); } });
            };
            // Binds the opposite button of a pair to the same field, negated. Writing false to
            // "MinStatR" sets MinStatF to true, so the two names can never disagree and no second
            // value has to be kept in step.
            const auto twin = [&h](const char* name, bool TPO::*field) {
                h.insert(QLatin1String(name),
                    { [field](const TPO& o) { return QVariant(!(o.*field)); },
                        [field](TPO& o, const QVariant& v) { o.*field = !v.toBool(); } });
            };
            // Text that does not hold a number becomes 0 through QVariant::toInt(), without an
            // error; ranges are not checked here either.
            const auto number = [&h](const char* name, int TPO::*field) {
                h.insert(QLatin1String(name),
                    { [field](const TPO& o) { return QVariant(o.*field); },
                        [field](TPO& o, const QVariant& v) { o.*field = v.toInt(); } });
            };
            const auto text = [&h](const char* name, QString TPO::*field) {
                h.insert(QLatin1String(name),
                    { [field](const TPO& o) { return QVariant(o.*field); },
                        [field](TPO& o, const QVariant& v) { o.*field = v.toString(); } });
            };
            // Names in this table equal the field names. A new boolean option needs its line here,
            // otherwise setValue() would store it among the loose control values and the options
            // object would not see it.
            for (const auto& [name, field] : std::initializer_list<std::pair<const char*, bool TPO::*>> {
                     { "PreprocessingActive", &TPO::PreprocessingActive }, { "StemmingActive", &TPO::StemmingActive },
                     { "LemmatizationActive", &TPO::LemmatizationActive }, { "CaseSensitive", &TPO::CaseSensitive },
                     { "ProcessNumeric", &TPO::ProcessNumeric }, { "InBraces", &TPO::InBraces },
                     { "InBracket", &TPO::InBracket }, { "IgnoreBracket", &TPO::IgnoreBracket },
                     { "RemoveDuplicates", &TPO::RemoveDuplicates },
                     { "isDuplicateDocuments", &TPO::isDuplicateDocuments }, { "isStripping", &TPO::isStripping },
                     { "StripToParagraph", &TPO::StripToParagraph }, { "isConvertEmojis", &TPO::isConvertEmojis },
                     { "NewIncludeMissing", &TPO::NewIncludeMissing }, { "SampleOnly", &TPO::SampleOnly },
                     { "ConfirmAdd", &TPO::ConfirmAdd }, { "IgnoreNumbers", &TPO::IgnoreNumbers },
                     { "IgnoreUppercase", &TPO::IgnoreUppercase }, { "isWorkOnDisk", &TPO::isWorkOnDisk },
                     { "NoThesaurus", &TPO::NoThesaurus }, { "SubstitutionActive", &TPO::SubstitutionActive },
                     { "ExclusionActive", &TPO::ExclusionActive },
                     { "CategorizationActive", &TPO::CategorizationActive }, { "Overlap", &TPO::Overlap },
                     { "isShowWarnings", &TPO::isShowWarnings }, { "CatOnly", &TPO::CatOnly },
                     { "Collapse", &TPO::Collapse }, { "MaxItems", &TPO::MaxItems }, { "MinStatF", &TPO::MinStatF },
                     { "ForceExclude", &TPO::ForceExclude }, { "MinStatF2", &TPO::MinStatF2 },
                     { "ExcludeCName", &TPO::ExcludeCName }, { "ForceExclude2", &TPO::ForceExclude2 },
                     { "LeaveZero", &TPO::LeaveZero }, { "isFromDisk", &TPO::isFromDisk } })
                flag(name, field);
            // These four names have no field of their own: each is the negation of the field
            // given, so "IgnoreCase" reads true while CaseSensitive is false.
            twin("MinStatR", &TPO::MinStatF);
            twin("MinStatR2", &TPO::MinStatF2);
            twin("IgnoreCase", &TPO::CaseSensitive);
            twin("isDuplicateParagraphs", &TPO::isDuplicateDocuments);
            for (const auto& [name, field] : std::initializer_list<std::pair<const char*, int TPO::*>> {
                     { "StemmingLanguage", &TPO::StemmingLanguage }, { "StripNbWords", &TPO::StripNbWords },
                     { "WeightVarList", &TPO::WeightVarList }, { "SkipSize", &TPO::SkipSize },
                     { "ThesaurusList", &TPO::ThesaurusList }, { "AsShown", &TPO::AsShown },
                     { "IncludeLevel", &TPO::IncludeLevel }, { "NMaxItem", &TPO::NMaxItem },
                     { "MaxItemCriteria", &TPO::MaxItemCriteria }, { "MinStat", &TPO::MinStat },
                     { "MinStat2", &TPO::MinStat2 }, { "MaxPct", &TPO::MaxPct },
                     { "SortWordList", &TPO::SortWordList } })
                number(name, field);
            // The name and the field differ for some entries: "ValidChar2" and "ValidChar3" are
            // the control names under which WordCharacters and EmbeddedCharacters are reached.
            for (const auto& [name, field] : std::initializer_list<std::pair<const char*, QString TPO::*>> {
                     { "PreprocessingList", &TPO::PreprocessingList }, { "LemmatizationList", &TPO::LemmatizationList },
                     { "ValidChar2", &TPO::WordCharacters }, { "ValidChar3", &TPO::EmbeddedCharacters },
                     { "PredictingVar", &TPO::PredictingVar }, { "LangList", &TPO::LangList } })
                text(name, field);
            // The word-list choice is kept as its item position, as the controls and the settings files know it.
            h.insert(QStringLiteral("ShowLst"),
                { [](const TPO& o) { return QVariant(wordListChoicePosition(o.ShowLst)); },
                    [](TPO& o, const QVariant& v) { o.ShowLst = wordListChoiceAt(v.toInt()); } });
            // Bound by hand because the helpers above cover only boolean, integer and single text
            // fields, and this one is a list of texts.
            h.insert(QStringLiteral("DictionaryList"),
                { [](const TPO& o) { return QVariant(o.DictionaryList); },
                    [](TPO& o, const QVariant& v) { o.DictionaryList = v.toStringList(); } });
            // Texts of older settings files name the chosen list entries.
            text("LemmatizationListText", &TPO::LemmatizationList);
            // This name and "PreprocessingList" write the same field, as the two lemmatization
            // names do, so the one set last wins.
            text("PreprocessingListText", &TPO::PreprocessingList);
            // Reads and writes through the options' own methods, because the language is given
            // here as text while "StemmingLanguage" holds it as a number.
            h.insert(QStringLiteral("StemmingLanguageText"),
                { [](const TPO& o) { return QVariant(o.stemmingLanguageText()); },
                    [](TPO& o, const QVariant& v) { o.setStemmingLanguage(v.toString()); } });
            // "Add words with:" is a three-state box: "ForceInclude" is its checked state, and
            // "ForceIncludeGrayed" its grey one (the run adds words in both).
            h.insert(QStringLiteral("ForceInclude"),
                { [](const TPO& o) { return QVariant(o.ForceInclude == CheckState::Checked); },
                    [](TPO& o, const QVariant& v) {
                        // Writing false clears the grey state too. To restore a grey box,
                        // "ForceInclude" must therefore be set before "ForceIncludeGrayed": false
                        // then true ends as Greyed, while the reverse order ends as Unchecked.
                        o.ForceInclude = v.toBool() ? CheckState::Checked : CheckState::Unchecked;
                    } });
            h.insert(QStringLiteral("ForceIncludeGrayed"),
                { [](const TPO& o) { return QVariant(o.ForceInclude == CheckState::Greyed); },
                    [](TPO& o, const QVariant& v) {
                        // False only takes the grey state away and leaves a checked box checked,
                        // so writing "ForceInclude" true and then this name false keeps Checked.
                        if (v.toBool())
                            o.ForceInclude = CheckState::Greyed;
                        else if (o.ForceInclude == CheckState::Greyed)
                            o.ForceInclude = CheckState::Unchecked;
                    } });
            return h;
        }();
        return bindings;
    }

} // namespace

// A name is known when it is bound to an option or has a loose value. Since setValue() inserts
// unbound names it has not met, a name can become known at run time.
bool OptionStore::contains(const QString& name) const
{
    return optionBindings().contains(name) || values_.contains(name);
}

// The binding is asked first, so for a bound name the options object decides even when values_
// holds an entry of that name. An unbound name without a value gives an invalid QVariant, which
// converts to false, 0 or an empty text.
QVariant OptionStore::value(const QString& name) const
{
    const auto it = optionBindings().constFind(name);
    if (it != optionBindings().cend())
        return it->get(options_);
    return values_.value(name);
}

bool OptionStore::isBound(const QString& name)
{
    return optionBindings().contains(name);
}

// Only the loose control values get their start values here; the options object keeps what the
// caller put in it, unlike in reset(). The store holds on to the object it was given and works on
// it directly, so that object must outlive the store.
OptionStore::OptionStore(TextProcessingOptions& options)
    : options_(options)
{
    resetControls();
}

// Stores the value first and tells others afterwards, so that a listener calling value() sees the
// new one. The notice goes out even when the value is equal to the old one, and it carries only
// the name given: setting "MinStatR" is not reported here as a change of "MinStatF".
void OptionStore::setValue(const QString& name, const QVariant& value)
{
    const auto it = optionBindings().constFind(name);
    if (it != optionBindings().cend())
        it->set(options_, value);
    else
        values_.insert(name, value);
    if (changed)
        changed(name);
    // The loop runs over a copy, so a listener may subscribe or unsubscribe while it is being
    // called. One that is removed during the round is still called in that round.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        l.second(name);
}

void OptionStore::reset()
{
    // The text-processing options start from the options class's defaults; the window keeps its
    // notifications and lists.
    {
        TextProcessingOptions& o = options_;
        TextProcessingOptions fresh;
        // What must survive is moved into the fresh object before the assignment below replaces
        // every field; a new field that the window fills, such as another list of items, has to be
        // added here or a reset will lose it.
        fresh.notify = o.notify;
        fresh.StemmingLanguages = o.StemmingLanguages;
        fresh.LemmatizationItems = o.LemmatizationItems;
        fresh.PreprocessingItems = o.PreprocessingItems;
        fresh.ThesaurusItems = o.ThesaurusItems;
        fresh.WeightVarItems = o.WeightVarItems;
        o = fresh;
    }
    // The loose values follow the options back to their start. Neither step calls the listeners,
    // so whoever resets must refresh what is shown.
    resetControls();
}

namespace
{
    using ControlValues = QHash<QString, QVariant>;

    // The main window's and the settings dialog's controls as laid out.
    ControlValues mainWindowControls()
    {
        // Paired buttons are listed as opposites, such as "IgnoreCase" true with "CaseSensitive"
        // false. Many of these names are bound to options; for those the entry here does not alter
        // the options object, whose start values come from its own class.
        return {
            { "InBraces", true },
            { "InBracket", false },
            { "isConvertEmojis", false },
            { "RemoveDuplicates", false },
            { "IgnoreBracket", false },
            { "SkipSize", 10 },
            { "SampleOnly", false },
            { "NewIncludeMissing", false },
            { "MinStat", 30 },
            { "MinStatF", true },
            { "MinStatR", false },
            { "ForceInclude", true },
            { "ForceIncludeGrayed", false },
            { "MinStat2", 5 },
            { "MinStatF2", false },
            { "MinStatR2", true },
            { "ForceExclude", false },
            { "ForceExclude2", false },
            { "LeaveZero", false },
            { "MaxItems", true },
            { "NMaxItem", 300 },
            { "MaxItemCriteria", 2 },
            { "ExcludeCName", true },
            { "MaxPct", 70 },
            { "Overlap", false },
            { "ThesaurusList", 1 },
            { "ThesaurusCount", 2 },
            { "ThesaurusName", QStringLiteral("English") },
            { "isSafeRTFMode", false },
            { "CheckUpdates", true },
            { "PctDecimals", 1 },
            { "NormEmpty1", true },
            { "NormEmpty2", false },
            { "ZeroCells", false },
            { "FGrid", false },
            { "DropPanelWidth", 250 },
            { "DropWordListHeight", 200 },
            { "ShowLst", 1 },
            { "SortWordList", 1 },
            { "CustomColors", false },
            { "ShowRecord", false },
            { "RecordWindow", 200 },
            { "NoThesaurus", false },
            { "MirrorStyleList", 5 },
            { "MirrorFlatGrid", true },
            { "PreprocessingActive", false },
            { "StemmingActive", false },
            { "LemmatizationActive", false },
            { "CaseSensitive", false },
            { "IgnoreCase", true },
            { "ProcessNumeric", false },
            { "ValidChar2", QString() },
            { "ValidChar3", QString() },
            { "ExclusionActive", true },
            { "SubstitutionActive", false },
            { "CategorizationActive", false },
            { "IncludeLevel", 1 },
            { "AsShown", 0 },
            { "Collapse", false },
            { "CatOnly", true },
            { "CanSelect", false },
            { "WeightVarList", -1 },
            { "CategorizationList", -1 },
            { "DisableInternet", false },
            { "TempDir", QString() },
            { "isCustomTempDir", false },
            { "isWindowsTempDir", true },
            { "DisplayStartup", true },
            { "CGrid", false },
            { "DropPanel2", 250 },
            { "CrossWhat", 0 },
            { "DisplayStat", 0 },
            { "SortTableList", 1 },
            { "CrossProbability", 1 },
            { "CrossRelativeFreq", 1 },
        };
    }

    // The co-occurrence window's form: keywords, first order, no unit chosen yet, a window of 5 words,
    // "Association Strength (occurrence)", single-word clusters removed, randomized scaling.
    ControlValues cooccurrenceControls()
    {
        // These names share one hash with the main window's, most of them without a prefix. A name
        // used in both lists would end with the value given here, since resetControls() inserts
        // this list later.
        return {
            { "WidthDendrogram", 70 },
            { "FontSize", 9 },
            { "Coefficient", 5 },
            { "OccIndicator", -1 },
            { "WindowWord", 5 },
            { "ClusterWord", true },
            { "ClusterRecords", false },
            { "ToleranceValue", 6 },
            { "MaxIterations", 500 },
            { "Animation", false },
            { "Classic", false },
            { "RandomLocation", true },
            { "ClusterOrder", 0 },
            { "Reduce", true },
            { "FullMatrix", false },
            { "isProbabilistic", false },
            { "Leaves", 0 },
            { "DendroBar", true },
            { "isBubble2D", false },
            { "isBubble3D", false },
            { "BoostOption", false },
            { "LinkBtn", false },
            { "Link3Btn", false },
            { "SelectCloseDlg.NbItems", 30 },
            { "SelectCloseDlg.isAcrossAll", true },
            { "SelectCloseDlg.isForEach", false },
        };
    }

    // The dictionary list, the program's own switches, the number formats and the keyword-in-context
    // defaults.
    ControlValues otherControls()
    {
        // The two formats differ only in the percent sign: in printf terms 12.34 becomes "12.3%"
        // with the first and "12.3" with the second. "DictionaryListItems" is a loose value, while
        // the similar name "DictionaryList" is bound to the options.
        return {
            { "DictionaryListItems", QStringList() },
            { "ParagraphMarks", false },
            { "LogDictChange", true },
            { "ClientDebug", false },
            { "isDebugMode", false },
            { "IsRememberPanelSizes", false },
            { "PctFormat", QStringLiteral("%3.1f%%") },
            { "PctNumberFormat", QStringLiteral("%3.1f") },
            { "KwicWindowWords", 5 },
            { "KwicWithinSentence", false },
        };
    }

    // Start values come from the settings key table, so a key added there with a default needs no
    // entry in this file. Keys without a valid default are passed over, as are targets bound to
    // options, whose values belong to the options object.
    void insertResultWindowDefaults(ControlValues& values)
    {
        // The controls of the result windows start at their keys' defaults; those read as "current" start
        // as the windows lay them out.
        for (const QList<SettingsKey>* keys : { &settingsKeyTable().resultWindows, &settingsKeyTable().otherSections })
            for (const SettingsKey& k : *keys)
                if (k.defaultValue.isValid() && !OptionStore::isBound(QLatin1String(k.target))) {
                    // A key with the SubstringChecks rule starts as an empty list of texts,
                    // whatever default the table gives.
                    values.insert(QLatin1String(k.target),
                        k.rule == SettingsKey::SubstringChecks ? QVariant(QStringList()) : k.defaultValue);
                    // The partner is the other button of a pair and gets the opposite start: a
                    // default of true stores false under the partner's name.
                    if (k.partner)
                        values.insert(QLatin1String(k.partner), !k.defaultValue.toBool());
                }
        // Set after the loop, so it holds even if the table gives a default for the same name.
        values.insert("KwicDlg.KWICList", 0);
        // "Keyword Sort" has no default: without it the window keeps its own first choice, "Keyword & Before".
    }

    // Runs after the table's defaults and replaces entries of the same name, so the values here
    // win for the phrase window.
    void insertPhraseWindowDefaults(ControlValues& values)
    {
        // The phrase window's "Options" as laid out: only "Remove phrases with:" ticked, 30 and 30, 70 percent,
        // 500 items by case occurrence.
        for (const char* phrase : { "ForceInclude", "ForceExclude2", "MaxItems" })
            values.insert(QStringLiteral("ClusterPhraseDlg.") + QLatin1String(phrase), false);
        values.insert("ClusterPhraseDlg.ForceExclude", true);
        // With the prefix these names are not bound, so nothing derives one button from the other.
        // Both halves of the pair have to be stored, and kept opposite by whoever changes them.
        values.insert("ClusterPhraseDlg.MinStatF", true);
        values.insert("ClusterPhraseDlg.MinStatR", false);
        values.insert("ClusterPhraseDlg.MinStatF2", true);
        values.insert("ClusterPhraseDlg.MinStatR2", false);
        values.insert("ClusterPhraseDlg.MinStat", 30);
        values.insert("ClusterPhraseDlg.MinStat2", 30);
        values.insert("ClusterPhraseDlg.MaxPct", 70);
        values.insert("ClusterPhraseDlg.NMaxItem", 500);
        values.insert("ClusterPhraseDlg.MaxItemCriteria", 1);
    }

    // The prefix keeps these values apart from other windows' names in the shared hash; code that
    // reads them has to use the full name, such as "ExtractionSettings.NbMaxPhrases".
    void insertExtractionDefaults(ControlValues& values)
    {
        // The extraction settings as laid out; the [Extraction] keys leave them so when missing, and the last
        // four are never stored.
        for (const char* extraction :
            { "RemoveInCat", "isRemoveCommon", "RemoveInCat2", "isFastTopics", "isShortTopicNames" })
            values.insert(QStringLiteral("ExtractionSettings.") + QLatin1String(extraction), false);
        for (const char* extraction : { "NoCatwords", "UnknowninCat", "WordsInPhrases" })
            values.insert(QStringLiteral("ExtractionSettings.") + QLatin1String(extraction), true);
        // Stored as integers, unlike the ticks above, so that readers get a number from the
        // QVariant without converting text.
        values.insert("ExtractionSettings.NbMaxPhrases", 1000);
        values.insert("ExtractionSettings.NEMinFreq", 3);
        values.insert("ExtractionSettings.ConfidenceLevel", 2);
    }

    // Both charts get the same set of values under their own prefix, so a property added to the
    // list below exists for the two maps alike.
    void insertCooccurrenceChartDefaults(ControlValues& values)
    {
        // The co-occurrence window's two maps as laid out: white, pointers 4 by 4, 3D walls 10 deep.
        for (const char* chart : { "Dendrogram.Chart1.", "Dendrogram.Chart2." }) {
            const QString c = QLatin1String(chart);
            // The list is a named variable, which keeps its elements alive for the loop below.
            // Each value is a QVariant, so numbers, ticks and texts can stand in one list.
            const std::initializer_list<std::pair<const char*, QVariant>> properties { { "Color", 0xFFFFFF },
                { "MarkFont", QString() }, { "TitleFont", QString() }, { "PointerHorizSize", 4 },
                { "PointerVertSize", 4 }, { "MarksTransparent", false }, { "MarksColor", 0xFFFFFF },
                { "MarksFrameVisible", true }, { "MarksArrowLength", 8 }, { "WallVisible", true },
                { "BackWallPenVisible", true }, { "MarksClip", true }, { "ClipPoints", true }, { "BackWallSize", 10 },
                { "BackWallClear", false }, { "LeftWallSize", 10 }, { "BottomWallSize", 10 },
                { "BackWallDark3D", true }, { "LeftWallDark3D", true }, { "BottomWallDark3D", true },
                { "PointerVisible", true }, { "PointerDark3D", true }, { "PointerStyle", 0 }, { "Depth", 2 } };
            // Prefix and property join to one name, for instance "Dendrogram.Chart1.Color"; the
            // trailing dot is part of the prefix.
            for (const auto& [property, value] : properties)
                values.insert(c + QLatin1String(property), value);
        }
    }

} // namespace

// The first assignment replaces the whole hash, so values added at run time under other names
// disappear. The later steps overwrite entries of the same name, which makes their order matter:
// the windows' own defaults come after those of the settings key table.
void OptionStore::resetControls()
{
    // Start values of the other controls as laid out in the windows.
    values_ = mainWindowControls();
    values_.insert(cooccurrenceControls());
    values_.insert(otherControls());
    insertResultWindowDefaults(values_);
    insertPhraseWindowDefaults(values_);
    insertExtractionDefaults(values_);
    insertCooccurrenceChartDefaults(values_);
}

// The returned number is the only handle for unsubscribe(), so a caller that may go away before
// the store must keep it. Listeners are called in the order in which they were added.
int OptionStore::subscribe(std::function<void(const QString&)> listener)
{
    listeners_.append({ nextListener_, std::move(listener) });
    // The number grows with each subscription and is not given out again after a removal, so an
    // old number cannot remove a newer listener.
    return nextListener_++;
}

void OptionStore::unsubscribe(int id)
{
    // A number that is not in the list removes nothing, so unsubscribing twice does no harm.
    listeners_.removeIf([id](const auto& l) { return l.first == id; });
}

} // namespace vx
