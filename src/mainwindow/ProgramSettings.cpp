// The key table of the program settings and its reader and writer.
#include "mainwindow/ProgramSettings.h"

#include "common/environment/ProgramState.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/Messages.h"
#include "engine/options/TextProcessingOptions.h"
#include "mainwindow/MainState.h"
#include "mainwindow/program/ColorSchemes.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QWidget>

#include <cmath>
#include <tuple>

namespace vx
{

namespace
{
    // Moves the program's options between ini settings files, an in-memory store of named values
    // and the window controls bound to those names. Tables of keys drive most reading and writing,
    // while geometry, model, theme, coded segments and the two chart maps have readers of their
    // own. The store forwards the names of text-processing options to the shared options object,
    // holds the others itself and tells its listeners of each set value. Loading follows a fixed
    // order, since later keys can overwrite targets set by earlier ones. The window link has to be
    // set before a load that should reach the main window.
    SettingsWindowLink windowLink;

    using K = SettingsKey;

    // Keys read as one group, in the reader's order. Text-processing options are saved only in the
    // project block (see SaveProgramSettings).
    const QList<SettingsKey> kTextOptionKeys {
        { "Verbarix", "InBraces", K::Bool, false, "InBraces", K::Project },
        { "Verbarix", "InBracket", K::Bool, false, "InBracket", K::Project },
        { "Verbarix", "Convert Emojis", K::Bool, false, "isConvertEmojis", K::Project },
        { "Verbarix", "Remove duplicated", K::Bool, false, "RemoveDuplicates", K::Project },
        { "Verbarix", "Ignore Brackets", K::Bool, false, "IgnoreBracket", K::Project },
        { "Verbarix", "Nb Records to skip", K::Integer, QVariant(), "SkipSize", K::Project },
        { "Verbarix", "Sample Only", K::Bool, false, "SampleOnly", K::Project },
        { "Verbarix", "Include Missing", K::Bool, false, "NewIncludeMissing", K::Project },
        { "Verbarix", "Minimum frequency", K::Integer, 10, "MinStat", K::Project },
        { "Verbarix", "MinStatF", K::Bool, true, "MinStatF", K::Project, "MinStatR" },
        { "Verbarix", "Add frequent words", K::Bool, QVariant(), "ForceInclude", K::Project },
        { "Verbarix", "MinFreq2", K::Integer, 5, "MinStat2", K::Project },
        { "Verbarix", "MinStat2", K::Bool, false, "MinStatF2", K::Project, "MinStatR2" },
        { "Verbarix", "Remove words", K::Bool, QVariant(), "ForceExclude", K::Project },
        { "Verbarix", "Max Item", K::Bool, true, "MaxItems", K::Project },
        { "Verbarix", "Nb Max Item", K::Integer, 300, "NMaxItem", K::Project },
        { "Verbarix", "Max Item Criteria", K::Integer, 2, "MaxItemCriteria", K::Project },
    };

    // Every row here has a default, so a file that lacks a key puts the option back to that
    // default instead of leaving it alone. "PCT Decimals", for instance, starts at 1 in reset()
    // and becomes 2 after loading a file without the key. The three K::Project rows are read with
    // the display keys but written only in the project block.
    const QList<SettingsKey> kDisplayKeys {
        { "Verbarix", "Safe RTF", K::Bool, false, "isSafeRTFMode", K::Always },
        { "Verbarix", "Auto-update", K::Bool, true, "CheckUpdates", K::Always },
        { "Verbarix", "PCT Decimals", K::Integer, 2, "PctDecimals", K::Always },
        { "Verbarix", "Empty norm", K::Bool, false, "NormEmpty2", K::Always, "NormEmpty1" },
        { "Verbarix", "Zero Cells", K::Bool, false, "ZeroCells", K::Always },
        { "Verbarix", "Exclude Category Names", K::Bool, true, "ExcludeCName", K::Project },
        { "Verbarix", "FGridlines", K::Bool, false, "FGrid", K::Always },
        { "Verbarix", "MaxPct", K::Integer, 70, "MaxPct", K::Project },
        { "Verbarix", "Remove frequent words", K::Bool, false, "ForceExclude2", K::Project },
    };

    // Kept as a group of their own because LoadProgramSettings corrects both values directly after
    // reading them: a width of 0 becomes 100, and the word list's height is limited by the height
    // of its panel.
    const QList<SettingsKey> kDropPanelKeys {
        { "Verbarix", "Drop 1", K::Integer, 250, "DropPanelWidth", K::Always },
        { "Verbarix", "Wordlist", K::Integer, 200, "DropWordListHeight", K::Always },
    };

    // The extraction settings, the phrase window and the keyword-in-context window. Controls of windows
    // are named "<window>.<control>"; until a window binds them (bindOptionControl) the store holds them.
    const QList<SettingsKey> kResultWindowKeys {
        { "Verbarix", "Topic method", K::Bool, true, "ExtractionSettings.isNNMF", K::Always, "ExtractionSettings.isFA" },
        { "Verbarix", "Topic segment", K::Integer, 1, "ExtractionSettings.SegmentBy", K::Always },
        { "Verbarix", "Topic Loading", K::Float, 0.3, "ExtractionSettings.MinWeightSpin", K::Always },
        { "Verbarix", "Topic Enrichment", K::Bool, true, "ExtractionSettings.isTopicEnrichment", K::Always },
        { "Verbarix", "Topic pruning", K::Bool, true, "ExtractionSettings.isPruning", K::Always },
        { "Verbarix", "Topic Confidence", K::Integer, 1, "ExtractionSettings.TopicConfidenceLevel", K::Always },
        { "Verbarix", "Topic misspellings", K::Bool, true, "ExtractionSettings.isTopicMisspellings", K::Always },
        { "Verbarix", "Topic weight", K::Bool, true, "ExtractionSettings.isTopicWeights", K::Always },
        { "Verbarix", "Cluster Topics", K::Bool, false, "ExtractionSettings.isClusterTopics", K::Always },
        { "Verbarix", "Topic random", K::Bool, true, "ExtractionSettings.isRandomSeed", K::Always,
            "ExtractionSettings.isFixedSeed" },
        { "Verbarix", "Topic seed", K::String, QString(), "ExtractionSettings.SeedValue", K::Always },
        { "Verbarix", "Unknown freq", K::Integer, 3, "ExtractionSettings.MinFreq", K::Always },
        { "Verbarix", "Phrase length", K::Integer, 2, "ExtractionSettings.MinWords", K::Always },
        { "Verbarix", "Max Length", K::Integer, 5, "ExtractionSettings.MaxWords", K::Always },
        { "Verbarix", "Remove end stop", K::Bool, true, "ExtractionSettings.RemoveEndWithStop", K::Always },
        { "Verbarix", "Remove in dictionary", K::Bool, false, "ExtractionSettings.RemoveInCat", K::Always },
        { "Verbarix", "Phrase frequency", K::Integer, 3, "PhraseDlg.MinFreqPhrase", K::Always },
        { "Verbarix", "Phrase type", K::Integer, 0, "PhraseDlg.MinCases", K::Always, nullptr, K::ZeroOrOne },
        { "Verbarix", "Phrase sort", K::Integer, 1, "PhraseDlg.SortPhraseBy", K::Always },
        { "Verbarix", "PGridlines", K::Bool, false, "PhraseDlg.PGrid", K::Always },
        { "Verbarix", "Drop 3", K::Integer, 250, "PhraseDlg.DropPanel3", K::Always },
        { "Verbarix", "KWIC Window", K::Integer, 5, "KWICwindow.NbWords", K::Always },
        { "Verbarix", "KWIC Sentence", K::Bool, false, "KWICwindow.WithinSentence", K::Always },
        { "Verbarix", "KWIC memo", K::Integer, 75, "KwicDlg.KwicMemo", K::Always },
        { "Verbarix", "Keyword List", K::Integer, QVariant(), "KwicDlg.KWICList", K::Always },
        { "Verbarix", "Keyword Sort", K::Integer, QVariant(), "KwicDlg.KWICSort", K::Always },
        { "Verbarix", "User Keyword", K::String, QString(), "KwicDlg.KwicUserWord", K::Always },
        { "Verbarix", "KWIC delimitor", K::Integer, 0, "KwicDlg.ContextDelimitor", K::Always },
    };

    // The crosstab window's choices. "Probability" is 1 for one tail and 2 for two tails, "RelativeFreq" 1
    // for relative frequencies and 0 for absolute ones; any other stored value means the second choice,
    // and is written back as such. A list position read as -1 counts as 0.
    const QList<SettingsKey> kCrosstabKeys {
        { "Verbarix", "CGridlines", K::Bool, false, "CGrid", K::Always },
        { "Verbarix", "Drop 2", K::Integer, 250, "DropPanel2", K::Always },
        { "Verbarix", "Tabulate", K::Integer, QVariant(), "CrossWhat", K::Always },
        { "Verbarix", "Display", K::Integer, QVariant(), "DisplayStat", K::Always },
        { "Verbarix", "Sort by", K::Integer, QVariant(), "SortTableList", K::Always },
        { "Verbarix", "Probability", K::Integer, 1, "CrossProbability", K::Always, nullptr, K::OneOrTwo },
        { "Verbarix", "RelativeFreq", K::Integer, 1, "CrossRelativeFreq", K::Always, nullptr, K::OneOrZero },
    };

    // The co-occurrence window's options. "Probabilistic" and "Boost Clusters" are written but never read
    // back: both boxes are unchecked after every load.
    const QList<SettingsKey> kDendrogramKeys {
        { "Verbarix", "Dendrogram", K::Integer, QVariant(), "WidthDendrogram", K::Always },
        { "Verbarix", "Dendrogram font", K::Integer, QVariant(), "FontSize", K::Always },
        { "Verbarix", "Dendrogram Coefficient", K::Integer, 5, "Coefficient", K::Always },
        { "Verbarix", "Occurrence", K::Integer, 2, "OccIndicator", K::Always },
        { "Verbarix", "WindowNWord", K::Integer, 5, "WindowWord", K::Always },
        { "Verbarix", "ClusterWord", K::Bool, true, "ClusterWord", K::Always, "ClusterRecords" },
        { "Verbarix", "MDS Tolerance", K::Integer, 6, "ToleranceValue", K::Always },
        { "Verbarix", "MDS Iterations", K::Integer, 500, "MaxIterations", K::Always },
        { "Verbarix", "MDS Animation", K::Bool, false, "Animation", K::Always },
        { "Verbarix", "MDS Metric", K::Bool, true, "Classic", K::Always, "RandomLocation" },
        { "Verbarix", "Clustering order", K::Integer, 0, "ClusterOrder", K::Always },
        { "Verbarix", "Reduced clusters", K::Bool, true, "Reduce", K::Always },
        { "Verbarix", "Full matrix", K::Bool, false, "FullMatrix", K::Always },
        { "Verbarix", "Probabilistic", K::Bool, QVariant(), "isProbabilistic", K::Always, nullptr, K::NotRead },
        { "Verbarix", "Vertical Lines", K::Integer, 0, "Leaves", K::Always },
        { "Verbarix", "DendroBar", K::Bool, true, "DendroBar", K::Always },
        { "Verbarix", "Bubble2D", K::Bool, false, "isBubble2D", K::Always },
        { "Verbarix", "Bubble3D", K::Bool, false, "isBubble3D", K::Always },
        { "Verbarix", "Boost Clusters", K::Bool, QVariant(), "BoostOption", K::Always, nullptr, K::NotRead },
        { "Verbarix", "Link2D", K::Bool, false, "LinkBtn", K::Always },
        { "Verbarix", "Link3D", K::Bool, false, "Link3Btn", K::Always },
        { "Verbarix", "Nb Prox", K::Integer, 30, "SelectCloseDlg.NbItems", K::Always },
        { "Verbarix", "Prox Type", K::Bool, true, "SelectCloseDlg.isAcrossAll", K::Always, "SelectCloseDlg.isForEach" },
    };

    // Keys of other sections. "Topics Modeling"/"Value" is read after "Topic Loading" into the same
    // control, so it wins. The "MRW" keys are read by readCodedSegments and never written here.
    const QList<SettingsKey> kOtherSectionKeys {
        { "Topics Modeling", "Value", K::Float, 0.3, "ExtractionSettings.MinWeightSpin", K::Always },
        { "Topic modeling", "Segmentation", K::Integer, 1, "ExtractionSettings.SegmentBy", K::Always },
        { "Topic modeling", "Factors", K::Integer, 30, "TopicModelingDlg.NbTopics", K::Always },
        { "KeywordRetrieval", "ParLine", K::Bool, false, "KeywordRetrieveDlg.IsParagraphOrSentence", K::Always },
        { "KeywordRetrieval", "Word Count", K::Bool, false, "KeywordRetrieveDlg.isWordCount", K::Always },
        { "KeywordRetrieval", "Source", K::Bool, false, "KeywordRetrieveDlg.isSourceVar", K::Always },
        { "Spelling", "Dictionaries", K::String, QString(), "DictionaryList", K::Always, nullptr, K::SubstringChecks },
        { "Spelling", "Confirm Add", K::Bool, true, "ConfirmAdd", K::Always },
        { "Spelling", "Ignore Words with numbers", K::Bool, true, "IgnoreNumbers", K::Always },
        { "Spelling", "Ignore Words in Uppercase", K::Bool, true, "IgnoreUppercase", K::Always },
        { "Phrases", "Force Include", K::Bool, QVariant(), "ClusterPhraseDlg.ForceInclude", K::Always },
        { "Phrase", "MinStatF", K::Bool, QVariant(), "ClusterPhraseDlg.MinStatF", K::Always, "ClusterPhraseDlg.MinStatR" },
        { "Phrases", "Min stat", K::Integer, QVariant(), "ClusterPhraseDlg.MinStat", K::Always },
        { "Phrases", "Force Exclude", K::Bool, QVariant(), "ClusterPhraseDlg.ForceExclude", K::Always },
        { "Phrases", "Min stat2", K::Integer, QVariant(), "ClusterPhraseDlg.MinStat2", K::Always },
        { "Phrase", "MinStatF2", K::Bool, QVariant(), "ClusterPhraseDlg.MinStatF2", K::Always,
            "ClusterPhraseDlg.MinStatR2" },
        { "Phrases", "Force Exclude2", K::Bool, QVariant(), "ClusterPhraseDlg.ForceExclude2", K::Always },
        { "Phrases", "Max PCT", K::Integer, QVariant(), "ClusterPhraseDlg.MaxPct", K::Always },
        { "Phrases", "Force Max", K::Bool, QVariant(), "ClusterPhraseDlg.MaxItems", K::Always },
        { "Phrases", "Max Items", K::Integer, QVariant(), "ClusterPhraseDlg.NMaxItem", K::Always },
        { "Phrases", "Item Criteria", K::Integer, QVariant(), "ClusterPhraseDlg.MaxItemCriteria", K::Always },
        { "Phrases", "Cluster Dict", K::Bool, false, "ClusterPhraseDlg.SaveDict", K::Always },
        { "Phrases", "Cluster Type", K::Bool, true, "ClusterPhraseDlg.SaveType1", K::Always, "ClusterPhraseDlg.SaveType2" },
        { "Extraction", "NE category", K::Bool, QVariant(), "ExtractionSettings.RemoveInCat", K::Always },
        { "Extraction", "NE common", K::Bool, QVariant(), "ExtractionSettings.isRemoveCommon", K::Always },
        { "Extraction", "NE Min", K::Integer, QVariant(), "ExtractionSettings.NEMinFreq", K::Always },
        { "Extraction", "UNK categororized", K::Bool, QVariant(), "ExtractionSettings.NoCatwords", K::Always },
        { "Extraction", "UNK in categorize", K::Bool, QVariant(), "ExtractionSettings.UnknowninCat", K::Always },
        { "Extraction", "UNK in phrases", K::Bool, QVariant(), "ExtractionSettings.WordsInPhrases", K::Always },
        { "Extraction", "UNK Min", K::Integer, QVariant(), "ExtractionSettings.MinFreq", K::Always },
        { "Extraction", "UNK Level", K::Integer, QVariant(), "ExtractionSettings.ConfidenceLevel", K::Always, nullptr,
            K::ListPosition },
        { "Geocoding", "Type", K::Integer, 0, "GISGeocodingDlg.GeocodingType", K::Always },
        { "Geocoding", "Latitude", K::String, QStringLiteral("LATITUDE"), "GISGeocodingDlg.LatitudeVarName", K::Always },
        { "Geocoding", "Longitude", K::String, QStringLiteral("LONGITUDE"), "GISGeocodingDlg.LongitudeVarName",
            K::Always },
        { "Geocoding", "Overwrite", K::Bool, false, "GISGeocodingDlg.isDoNotOverwrite", K::Always },
        // Written for their windows, which read them themselves; held here until those windows exist and
        // written only once a window has put a value into the store.
        { "Topic panels", "Top", K::Integer, QVariant(), "TopicModelingDlg.TopRightPanel", K::Always },
        { "Topic panels", "Middle", K::Integer, QVariant(), "TopicModelingDlg.MiddleRightPanel", K::Always },
        { "Topic panels", "Stat1", K::Integer, QVariant(), "TopicModelingDlg.TheStat", K::Always },
        { "Topic panels", "Stat2", K::Integer, QVariant(), "TopicModelingDlg.TheStat2", K::Always },
        { "Topic panels", "Width", K::Integer, QVariant(), "TopicModelingDlg.RightPanel", K::Always },
        { "Topic panels", "Chart type 1", K::Integer, QVariant(), "TopicModelingDlg.ChartType1", K::Always },
        { "Topic panels", "Chart type 2", K::Integer, QVariant(), "TopicModelingDlg.ChartType2", K::Always },
        { "Link chart", "Chart type", K::Integer, QVariant(), "DiagramDlg.ChartType", K::Always },
        { "GIS Mapping", "Coordinates", K::String, QVariant(), "GISMappingDlg.CoordinateList", K::Always },
        { "GIS Mapping", "Basemap", K::String, QVariant(), "GISMappingDlg.BaseMapList", K::Always },
        { "GIS Mapping", "Shapefile", K::String, QVariant(), "GISMappingDlg.ShapefileList", K::Always },
        { "GIS Mapping", "Case descriptor", K::Bool, QVariant(), "GISMappingDlg.isCaseDesc", K::Always },
        { "GIS Mapping", "Topic Name", K::Bool, QVariant(), "GISMappingDlg.isTopicName", K::Always },
        { "GIS Mapping", "Additional Variables", K::Bool, QVariant(), "GISMappingDlg.isAdditionalVar", K::Always },
        { "GIS Mapping", "Document variable", K::Bool, QVariant(), "GISMappingDlg.isDocVar", K::Always },
        { "GIS Mapping", "Text Segment", K::Bool, QVariant(), "GISMappingDlg.isTextSegment", K::Always },
        { "GIS Mapping", "Sentence", K::Bool, QVariant(), "GISMappingDlg.isSentence", K::Always },
        { "GIS Mapping", "Aggregate case", K::Bool, QVariant(), "GISMappingDlg.isAggregateCase", K::Always },
    };

    // LoadProgramSettings copies four of these five into mainState() after reading them;
    // "SortWordList" is the one that stays in the store. A new row whose value is also needed in
    // mainState() therefore needs its own copying line there.
    const QList<SettingsKey> kListKeys {
        { "Verbarix", "Sort words by", K::Integer, 1, "SortWordList", K::Always },
        { "Verbarix", "Custom Colors", K::Bool, false, "CustomColors", K::Always },
        { "Verbarix", "Show Record", K::Bool, false, "ShowRecord", K::Always },
        { "Verbarix", "Record window", K::Integer, 200, "RecordWindow", K::Always },
        { "Verbarix", "Disable Thesaurus", K::Bool, false, "NoThesaurus", K::Always },
    };

    // Keys of older settings files (LoadLegacyTextOptions). "Overlap" and "ThesaurusNo" are written in
    // the project block.
    const QList<SettingsKey> kLegacyKeys {
        { "Verbarix", "Level", K::Integer, 1, "IncludeLevel", K::Never },
        { "Verbarix", "LevelType", K::Integer, 0, "AsShown", K::Never },
        { "Verbarix", "Stemming", K::Bool, false, "LemmatizationActive", K::Never },
        { "Verbarix", "Preprocessing", K::Bool, false, "PreprocessingActive", K::Never },
        { "Verbarix", "First Stemming", K::Bool, false, "StemmingActive", K::Never },
        { "Verbarix", "Exclusion", K::Bool, true, "ExclusionActive", K::Never },
        { "Verbarix", "Full path", K::Bool, false, "Collapse", K::Never },
        { "Verbarix", "Last Category", K::Bool, true, "CatOnly", K::Never },
        { "Verbarix", "Select", K::Bool, false, "CanSelect", K::Never },
        { "Verbarix", "Case sensitive", K::Bool, false, "CaseSensitive", K::Never },
        { "Verbarix", "Overlap", K::Bool, false, "Overlap", K::Project },
        { "Verbarix", "Characters", K::String, QString(), "ValidChar2", K::Never },
        { "Verbarix", "Embedded", K::String, QString(), "ValidChar3", K::Never },
        { "Verbarix", "Process Numeric", K::Bool, QVariant(), "ProcessNumeric", K::Never },
    };

    // The value a key's rule makes of what was read.
    QVariant applyRule(const SettingsKey& k, const QVariant& v, const OptionStore& store)
    {
        // These rules force an out-of-range number into the choices the control has. A stored 7
        // becomes 2 under OneOrTwo, 0 under OneOrZero and 1 under ZeroOrOne, so the direction of
        // the fallback differs from rule to rule.
        switch (k.rule) {
        case K::OneOrTwo:
            return v.toInt() == 1 ? 1 : 2;
        case K::OneOrZero:
            return v.toInt() == 1 ? 1 : 0;
        case K::ZeroOrOne:
            return v.toInt() == 0 ? 0 : 1;
        // A negative position means no entry was chosen and turns into 2, the same position
        // reset() gives "ExtractionSettings.ConfidenceLevel". Zero and above pass unchanged, and
        // there is no upper limit here; a combo box ignores a position beyond its last entry when
        // the value is shown.
        case K::ListPosition:
            return v.toInt() < 0 ? 2 : v.toInt();
        case K::SubstringChecks: {
            // Every listed dictionary whose name occurs anywhere in the stored text is checked (so a name
            // that is part of a longer stored name is checked too); the others keep their state.
            const QStringList before = store.value(QLatin1String(k.target)).toStringList();
            // The names on offer come from the store entry "DictionaryListItems", which starts
            // empty. It has to be filled before the settings are read for names in the file to be
            // matched against it.
            const QStringList items = store.value(QStringLiteral("DictionaryListItems")).toStringList();
            const QString stored = v.toString();
            QStringList checked;
            // The result follows the order of the offered list, not that of the file. The isEmpty
            // test matters because any text contains the empty string, so an empty entry would
            // otherwise be checked by every file.
            for (const QString& item : items)
                if (before.contains(item) || (!item.isEmpty() && stored.contains(item)))
                    checked << item;
            // Checked names that the offered list does not have are carried over at the end, so a
            // load with a short or still empty list does not drop them.
            for (const QString& item : before)
                if (!items.contains(item))
                    checked << item;
            return checked;
        }
        // NotRead rows are turned away at the top of readKey and so do not pass through here on a
        // load. Naming both cases and leaving out a default label lets a compiler warn when a new
        // rule has no case.
        case K::Plain:
        case K::NotRead:
            break;
        }
        return v;
    }

    // Reads one row into the store: the typed value, then the row's rule, then the partner. The
    // default in the row decides what a missing key does. With a valid default the option is set
    // to it; without one the option keeps the value it has.
    void readKey(const IniFile& ini, const SettingsKey& k, OptionStore& store)
    {
        const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
        // This early return is what makes an invalid default mean "leave as it is". Nothing is
        // set, so no listener is told either.
        if (k.rule == K::NotRead || (!k.defaultValue.isValid() && !ini.valueExists(section, key)))
            return;
        const QString target = QLatin1String(k.target);
        QVariant v;
        // In each case the second choice of the fallback, the value now in the store, is used by
        // rows without a default. Such a row gets this far only if the file has the key.
        switch (k.kind) {
        case K::Bool:
            v = ini.readBool(
                section, key, k.defaultValue.isValid() ? k.defaultValue.toBool() : store.boolValue(target));
            break;
        case K::Integer:
            v = ini.readInteger(
                section, key, k.defaultValue.isValid() ? k.defaultValue.toInt() : store.intValue(target));
            break;
        case K::String:
            v = ini.readString(
                section, key, k.defaultValue.isValid() ? k.defaultValue.toString() : store.stringValue(target));
            break;
        case K::Float:
            v = ini.readFloat(section, key,
                k.defaultValue.isValid() ? k.defaultValue.toDouble() : store.value(target).toDouble());
            break;
        }
        // The value goes in through setValue, so a bound control or a field of the options object
        // follows at once. applyRule is handed the store because the dictionary rule needs the
        // names already checked.
        store.setValue(target, applyRule(k, v, store));
        // The partner is the opposite button of a pair and gets the negated value, so true for
        // "ClusterWord" sets "ClusterRecords" to false. It is set even where both names lead to
        // the same field, because setValue announces just the name it was given, and a control
        // bound to the other name would not be refreshed.
        if (k.partner)
            store.setValue(QLatin1String(k.partner), !v.toBool());
    }

    // The keys of the Program Settings dialog among the display keys.
    bool isProgramSettingsDialogKey(const SettingsKey& k)
    {
        // Matching is by target name, so renaming one of these targets in the key table means
        // renaming it here too. Otherwise a project's options file would start to override the
        // user's own choice. "NormEmpty1" needs no entry: it is the partner of "NormEmpty2" and is
        // skipped together with it.
        static const QStringList dialog { QStringLiteral("isSafeRTFMode"), QStringLiteral("CheckUpdates"),
            QStringLiteral("PctDecimals"), QStringLiteral("NormEmpty2"), QStringLiteral("ZeroCells") };
        return dialog.contains(QLatin1String(k.target));
    }

    // Rows are applied in list order. Where two rows share a target, the later one has the last
    // word, so sorting a table can change what a load produces.
    void readKeys(const IniFile& ini, const QList<SettingsKey>& keys, OptionStore& store)
    {
        for (const SettingsKey& k : keys)
            readKey(ini, k, store);
    }

    // Writes one row from its target. The partner has no key of its own in the file, since readKey
    // derives it again by negation.
    void writeKey(IniFile& ini, const SettingsKey& k, const OptionStore& store)
    {
        const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
        const QString target = QLatin1String(k.target);
        // A control of a window not made yet, whose value nothing has set, is not written: the file
        // keeps what an earlier run wrote.
        if (!store.contains(target))
            return;
        // The kind chosen here has to match the one used in readKey. Both take it from the same
        // row, so changing a row's kind changes how existing files are read as well.
        switch (k.kind) {
        case K::Bool:
            ini.writeBool(section, key, store.boolValue(target));
            break;
        case K::Integer:
            ini.writeInteger(section, key, store.intValue(target));
            break;
        case K::String:
            // The checked names are joined with a tab after each one, the last included: two names
            // A and B give "A", tab, "B", tab. No checked name gives an empty text. The reader
            // does not split at tabs but looks for each offered name inside the whole text.
            if (k.rule == K::SubstringChecks) {
                QString text;
                for (const QString& item : store.value(target).toStringList())
                    text += item + QLatin1Char('\t');
                ini.writeString(section, key, text);
            } else {
                ini.writeString(section, key, store.stringValue(target));
            }
            break;
        case K::Float:
            ini.writeFloat(section, key, store.value(target).toDouble());
            break;
        }
    }

    // The co-occurrence window's 2D ("MDS2", chart "Chart1") and 3D ("MDS3", "Chart2") maps. Each key
    // sets a chart property, held in the store as "Dendrogram.<chart>.<property>"; the order matters,
    // since some keys set several properties: on the 2D map "Wall size" comes after "Wall transparent",
    // so the back wall keeps the size read; on the 3D map "Wall transparent" is read last, so a
    // transparent back wall ends with size 0.
    struct ChartKeys {
        // Both pointers are borrowed from the caller. A ChartKeys object is meant for the length
        // of one readCharts call and must not outlive the ini file it points to.
        const IniFile* ini;
        OptionStore* store;
        QString section, prefix;
        // The prefix already ends with a dot, so "Dendrogram.Chart1." and "Color" give
        // "Dendrogram.Chart1.Color". The names built here have to agree with those in reset() and
        // writeCharts, which join the same parts themselves.
        QString name(const char* property) const { return prefix + QLatin1String(property); }
        bool has(const char* key) const { return ini->valueExists(section, QLatin1String(key)); }
        int integer(const char* key, const char* property) const
        {
            // The fallback is the property's present value, not a constant, so a key missing from
            // the file leaves the map as the previous load or reset() left it.
            return ini->readInteger(section, QLatin1String(key), store->intValue(name(property)));
        }
        bool flag(const char* key, const char* property) const
        {
            return ini->readBool(section, QLatin1String(key), store->boolValue(name(property)));
        }
        void set(const char* property, const QVariant& v) const { store->setValue(name(property), v); }
        void setInteger(const char* key, const char* property) const { set(property, integer(key, property)); }
        void setFlag(const char* key, const char* property) const { set(property, flag(key, property)); }
        void setText(const char* key, const char* property) const
        {
            set(property, ini->readString(section, QLatin1String(key), store->stringValue(name(property))));
        }
        void pointSize() const
        {
            // Read twice: the pointer's horizontal size, then its vertical size.
            set("PointerHorizSize", ini->readInteger(section, QStringLiteral("Point size"), 4));
            set("PointerVertSize", ini->readInteger(section, QStringLiteral("Point size"), 4));
        }
        void marks() const
        {
            // None of these four keys affects the others, so their order is free, unlike that of
            // the wall and pointer keys.
            setFlag("Marks transparent", "MarksTransparent");
            setInteger("Marks color", "MarksColor");
            setFlag("Marks frame visible", "MarksFrameVisible");
            // The spelling of this key is part of the file format. writeCharts uses the same
            // spelling, and correcting it in one place would cut the reader off from the values in
            // existing files.
            setInteger("Marks Arrow lenghth", "MarksArrowLength");
        }
        void wallVisible() const
        {
            // One key governs four properties. The fallback is taken from "WallVisible" alone, so
            // when the key is missing the other three are brought into line with it.
            const bool visible = flag("Wall visible", "WallVisible");
            for (const char* p : { "WallVisible", "BackWallPenVisible", "MarksClip", "ClipPoints" })
                set(p, visible);
        }
        void wallTransparent() const
        {
            // With no key in the file, the wall counts as transparent if its present size is 0.
            // The result sets size and clear flag together: transparent gives 0 and true, opaque
            // gives 10 and false. The fallback depends on "BackWallSize", so it matters whether
            // wallSize has run before.
            const bool transparent = ini->readBool(
                section, QStringLiteral("Wall transparent"), store->intValue(name("BackWallSize")) == 0);
            set("BackWallSize", transparent ? 0 : 10);
            set("BackWallClear", transparent);
        }
        void wallSize() const
        {
            // The left wall supplies the fallback for all three walls. The back wall is among
            // them, so this overwrites a size set earlier by wallTransparent.
            const int size = integer("Wall size", "LeftWallSize");
            for (const char* p : { "LeftWallSize", "BottomWallSize", "BackWallSize" })
                set(p, size);
        }
        void dark3D() const
        {
            // The back wall's value stands for all three walls, here as the fallback and in
            // writeCharts as the value saved.
            const bool dark = flag("Dark 3D", "BackWallDark3D");
            for (const char* p : { "BackWallDark3D", "LeftWallDark3D", "BottomWallDark3D" })
                set(p, dark);
        }
        void pointerSize() const
        {
            // Runs after pointSize, whose result is the fallback here. With "Point size" 6 and no
            // "Pointer size" the pointer stays 6 by 6; with "Pointer size" 9 as well it ends at 9
            // by 9.
            const int size = integer("Pointer size", "PointerHorizSize");
            set("PointerHorizSize", size);
            set("PointerVertSize", size);
        }
    };

    void readCharts(const IniFile& ini, OptionStore& store)
    {
        // The section name picks the part of the file and the prefix picks the part of the store.
        // The two maps share the reading code but no values.
        const ChartKeys mds2 { &ini, &store, QStringLiteral("MDS2"), QStringLiteral("Dendrogram.Chart1.") };
        mds2.setInteger("Color", "Color");
        mds2.setText("Mark font", "MarkFont");
        mds2.setText("Title font", "TitleFont");
        mds2.pointSize();
        mds2.marks();
        mds2.wallVisible();
        mds2.wallTransparent();
        // Has to follow wallTransparent on this map. With an opaque wall and "Wall size" 6, the
        // back wall is first set to 10 and then to 6, the same as the left and bottom walls.
        mds2.wallSize();
        mds2.dark3D();
        mds2.setFlag("Pointer visible", "PointerVisible");
        mds2.setInteger("Pointer style", "PointerStyle");
        mds2.pointerSize();

        const ChartKeys mds3 { &ini, &store, QStringLiteral("MDS3"), QStringLiteral("Dendrogram.Chart2.") };
        mds3.setInteger("Color", "Color");
        mds3.setText("Mark font", "MarkFont");
        mds3.setText("Title font", "TitleFont");
        mds3.pointSize();
        mds3.marks();
        mds3.wallVisible();
        mds3.wallSize();
        mds3.dark3D();
        mds3.setFlag("Pointer visible", "PointerVisible");
        mds3.setFlag("Pointer dark", "PointerDark3D");
        mds3.setInteger("Pointer style", "PointerStyle");
        mds3.pointerSize();
        // The depth has no key and is worked out from the pointer's width, so it must come after
        // pointerSize. A width of 4 gives 2.4, rounded to 2, which is also the start value in
        // reset(); a width of 10 gives 6.
        mds3.set("Depth", int(std::lround(0.6 * store.intValue(mds3.name("PointerHorizSize")))));
        // Last, so that it can override the size wallSize gave the back wall. If the key is
        // missing, a "Wall size" of 0 just read makes the wall transparent.
        mds3.wallTransparent();
    }

    void writeCharts(IniFile& ini, const OptionStore& store)
    {
        // One loop writes both sections. The flag in the tuple marks the 3D map, which alone has
        // the "Pointer dark" key, just as readCharts reads it only there.
        for (const auto& [section, prefix, is3D] : { std::tuple { "MDS2", "Dendrogram.Chart1.", false },
                 std::tuple { "MDS3", "Dendrogram.Chart2.", true } }) {
            const QString s = QLatin1String(section);
            // Looks up a property of the map being written. A property the store does not hold
            // comes back as an invalid value, which the conversions below turn into 0, false or an
            // empty text. reset() gives both maps every property used here.
            const auto v = [&](const char* property) { return store.value(QLatin1String(prefix) + QLatin1String(property)); };
            ini.writeInteger(s, "Color", v("Color").toInt());
            ini.writeString(s, "Mark font", v("MarkFont").toString());
            ini.writeString(s, "Title font", v("TitleFont").toString());
            // "Point size" and "Pointer size" are both written from the horizontal size. Reading
            // them back in either order therefore gives one and the same width and height.
            ini.writeInteger(s, "Point size", v("PointerHorizSize").toInt());
            ini.writeBool(s, "Marks transparent", v("MarksTransparent").toBool());
            ini.writeInteger(s, "Marks color", v("MarksColor").toInt());
            ini.writeBool(s, "Marks frame visible", v("MarksFrameVisible").toBool());
            ini.writeInteger(s, "Marks Arrow lenghth", v("MarksArrowLength").toInt());
            ini.writeBool(s, "Wall visible", v("WallVisible").toBool());
            // Transparency is not looked up in "BackWallClear" but taken from the back wall's
            // size, with 0 meaning transparent. Code that changes the size thereby also changes
            // what is saved under this key.
            ini.writeBool(s, "Wall transparent", v("BackWallSize").toInt() == 0);
            ini.writeInteger(s, "Wall size", v("LeftWallSize").toInt());
            ini.writeBool(s, "Dark 3D", v("BackWallDark3D").toBool());
            ini.writeBool(s, "Pointer visible", v("PointerVisible").toBool());
            if (is3D)
                ini.writeBool(s, "Pointer dark", v("PointerDark3D").toBool());
            ini.writeInteger(s, "Pointer style", v("PointerStyle").toInt());
            ini.writeInteger(s, "Pointer size", v("PointerHorizSize").toInt());
        }
    }

    bool sameFile(const QString& a, const QString& b)
    {
        // Without this test two unset paths would count as the same file, and an unset project
        // file would match an unset program file.
        if (a.isEmpty() || b.isEmpty())
            return false;
        // Compares absolute path texts, so a relative and an absolute spelling of a path can match
        // and neither file has to exist. Symbolic links are not resolved: two links to one file
        // count as different files.
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    }

    void readGeometry(const IniFile& ini)
    {
        // Does nothing while no main window has been linked, for example when settings are loaded
        // before the window exists.
        QWidget* w = windowLink.mainWindow;
        if (!w)
            return;
        // The size the window returns to after being maximized is preferred as the fallback, so a
        // maximized window does not turn its full-screen size into its normal size when keys are
        // missing.
        const QRect current = w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
        const int width = ini.readInteger("Verbarix", "Width", current.width());
        const int height = ini.readInteger("Verbarix", "Height", current.height());
        const int top = ini.readInteger("Verbarix", "Top", current.y());
        int left = ini.readInteger("Verbarix", "Left", current.x());
        const QList<QScreen*> screens = QGuiApplication::screens();
        // A position saved on a second monitor would put the window out of sight once that monitor
        // is gone. On a single screen 1920 wide, a saved 2200 becomes 0. With several screens the
        // saved position is taken as it is.
        if (screens.size() == 1 && left > screens.first()->geometry().width())
            left = 0;
        // Set before the maximized state, so that the window has the size from the file to go back
        // to when the user restores it.
        w->setGeometry(left, top, width, height);
        // The flag is only ever added: a file that says false does not bring an already maximized
        // window back to normal size.
        if (ini.readBool("Verbarix", "Maximized", false))
            w->setWindowState(w->windowState() | Qt::WindowMaximized);
    }

    void loadModel(const QString& path)
    {
        // The path is recorded first, so the link's function already finds the new model named in
        // mainState() when it runs. With no such function set, recording the path is all that
        // happens.
        mainState().CurrentModelFile = path;
        if (windowLink.loadModel)
            windowLink.loadModel(path);
    }

    // "Process name", or the model beside an older "Category List" file.
    void readModel(const IniFile& ini, const QString& fileName)
    {
        // Tries the sources in turn and stops at the first model found: the file named by "Process
        // name", then a model beside the older category file, then the default model under the
        // conditions further down.
        const QString processName = ini.readString("Verbarix", "Process name", QString());
        if (!processName.isEmpty() && QFileInfo::exists(processName)) {
            loadModel(processName);
            return;
        }
        // The named model is empty or gone from the disk, so the path of the model before it must
        // not remain as the current one.
        mainState().CurrentModelFile.clear();
        QString older = ini.readString("Verbarix", "Category List", QString());
        // An older file may name a folder that no longer exists. The bare file name is then looked
        // for in the dictionaries folder. The folder is joined without a separator, here and
        // below, so its stored text has to end with one.
        if (!older.isEmpty() && !QFileInfo::exists(older))
            older = programState().DictionariesFolder + QFileInfo(older).fileName();
        if (!older.isEmpty() && QFileInfo::exists(older)) {
            const QFileInfo fi(older);
            // Only the last suffix is replaced. "animals.v2.cat" leads to "animals.v2.wmodel" in
            // the same folder.
            const QString model = fi.absolutePath() + '/' + fi.completeBaseName() + ".wmodel";
            if (QFileInfo::exists(model)) {
                loadModel(model);
                return;
            }
        }
        const bool projectOpen = windowLink.projectOpen && windowLink.projectOpen();
        // The page is reset only when nothing better is known: the file name has no ".ini" in it,
        // in upper or lower case, and no project is open. Without a projectOpen function in the
        // link, no project counts as open.
        if (!fileName.toLower().contains(".ini") && mainState().CurrentModelFile.isEmpty() && !projectOpen) {
            LoadLegacyTextOptions(ini);
            ResetDictionaryPage();
            // Loaded after ResetDictionaryPage, which clears the current model's path. The other
            // way round, the path just recorded would be lost.
            const QString defaultModel = programState().DictionariesFolder + "default.wmodel";
            if (QFileInfo::exists(defaultModel))
                loadModel(defaultModel);
        }
    }

    void readTheme(const IniFile& ini, OptionStore& store)
    {
        // Position 5 is the fallback in both branches and matches the start value in reset(). An
        // existing maker settings file takes precedence over the "Theme" number of the file being
        // read.
        int item = 5;
        if (!programState().MakerSettingsFile.isEmpty() && QFileInfo::exists(programState().MakerSettingsFile)) {
            const QString name = ReadIniString("OPTIONS", "Style name", "Office 2007 Luna", true);
            // The maker file names the scheme by text while the store holds a position, so the
            // name is looked up in the list. A name not in the list gives -1, which is replaced by
            // 5.
            const int found = int(colorSchemeNames().indexOf(name));
            item = found >= 0 ? found : 5;
        } else {
            item = ini.readInteger("Verbarix", "Theme", 5);
        }
        store.setValue("MirrorStyleList", item);
        store.setValue("MirrorFlatGrid", ini.readBool("Verbarix", "Flat Grid", true));
    }

    void readCodedSegments(const IniFile& ini, const QString& fileName)
    {
        textReaderOptions().RestrictToCodes = ini.readBool("MRW", "SelectedCodes", false);
        // Zero stands for including the listed codes, and every other number for leaving them out.
        // A missing key reads as 0 and so means include.
        textReaderOptions().CodeFilterIncludes = ini.readInteger("MRW", "Included", 0) == 0;
        QString codes = ini.readString("MRW", "Code list", QString());
        // The screen mode is taken only from files with ".WPJ" in their name, compared without
        // regard to case. For other files mainState() keeps the mode it has.
        if (fileName.toUpper().contains(".WPJ"))
            mainState().ProjectScreenMode = ini.readInteger("MRW", "Screen", 1);
        codes.remove('[').remove(']');
        // The notice appears only when the program's own settings file is read with the
        // restriction on. A project's file applies its restriction without a message. The codes
        // are shown before the separators are added around them.
        if (textReaderOptions().RestrictToCodes && sameFile(fileName, programState().ProgramSettingsFile)) {
            ShowProgramMessage(QStringLiteral("Please note that all content analysis performed on coded documents\r\n")
                + (textReaderOptions().CodeFilterIncludes ? QStringLiteral("will be restricted to segments coded as:")
                                                          : QStringLiteral("will exclude segments coded as:"))
                + QStringLiteral("\r\n\r\n") + codes);
        }
        // With a separator at each end, the first and last codes are enclosed in the same way as
        // those between them. A stored "[A;B]" becomes ";A;B;", and an empty list becomes ";;".
        textReaderOptions().CodeList = ';' + codes + ';';
    }

    // The controls of the text-processing options read and write the options class itself, so that
    // the run, the model file and the settings files see one set of values.
    struct OptionBinding {
        // Both functions are handed the options object on each call and keep no pointer to it, so
        // reset() can assign a fresh object without making a binding stale.
        std::function<QVariant(const TextProcessingOptions&)> get;
        std::function<void(TextProcessingOptions&, const QVariant&)> set;
    };
    using TPO = TextProcessingOptions;

    // The names in this table belong to the options object: the store looks here first and turns
    // to its own values only when a name is missing. Adding a row thus moves an option out of the
    // store and into a field for all who use that name.
    const QHash<QString, OptionBinding>& optionBindings()
    {
        // Built once, on first use. The helpers below hold a reference to the table being filled,
        // but the functions they put into it capture only the pointer to the field, so these stay
        // valid after the table has been returned.
        static const QHash<QString, OptionBinding> bindings = [] {
            QHash<QString, OptionBinding> h;
            const auto flag = [&h](const char* name, bool TPO::*field) {
                h.insert(QLatin1String(name),
                    { [field](const TPO& o) { return QVariant(o.*field); },
                        [field](TPO& o, const QVariant& v) { o.*field = v.toBool(); } });
            };
            // A twin is the opposite of a flag, with no field of its own. Reading negates the
            // field and writing stores the negation: setting "MinStatR" to false makes MinStatF
            // true. The two can therefore never be both on or both off.
            const auto twin = [&h](const char* name, bool TPO::*field) {
                h.insert(QLatin1String(name),
                    { [field](const TPO& o) { return QVariant(!(o.*field)); },
                        [field](TPO& o, const QVariant& v) { o.*field = !v.toBool(); } });
            };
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
            // Each of these names shares its field with a name in the list above. Setting either
            // one changes what the other returns, but only the name that was set is announced.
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
                     { "MinStat2", &TPO::MinStat2 }, { "MaxPct", &TPO::MaxPct }, { "ShowLst", &TPO::ShowLst },
                     { "SortWordList", &TPO::SortWordList } })
                number(name, field);
            // The name in the store and the field can differ: "ValidChar2" leads to WordCharacters
            // and "ValidChar3" to EmbeddedCharacters. Searching for the field name alone will not
            // find the controls that use it.
            for (const auto& [name, field] : std::initializer_list<std::pair<const char*, QString TPO::*>> {
                     { "PreprocessingList", &TPO::PreprocessingList }, { "LemmatizationList", &TPO::LemmatizationList },
                     { "ValidChar2", &TPO::WordCharacters }, { "ValidChar3", &TPO::EmbeddedCharacters },
                     { "PredictingVar", &TPO::PredictingVar }, { "LangList", &TPO::LangList } })
                text(name, field);
            // The value is a list of the checked names. The names on offer are a separate entry,
            // "DictionaryListItems", which has no binding and stays in the store.
            h.insert(QStringLiteral("DictionaryList"),
                { [](const TPO& o) { return QVariant(o.DictionaryList); },
                    [](TPO& o, const QVariant& v) { o.DictionaryList = v.toStringList(); } });
            // Texts of older settings files name the chosen list entries.
            text("LemmatizationListText", &TPO::LemmatizationList);
            // Two names for one field, like the line before. LoadLegacyTextOptions sets the
            // "...Text" names, and the result is the same as setting the list's own name.
            text("PreprocessingListText", &TPO::PreprocessingList);
            // Sets the language by its name, while "StemmingLanguage" in the number list above
            // sets it by number. Turning the name into a language is left to the options class.
            h.insert(QStringLiteral("StemmingLanguageText"),
                { [](const TPO& o) { return QVariant(o.stemmingLanguageText()); },
                    [](TPO& o, const QVariant& v) { o.setStemmingLanguage(v.toString()); } });
            // "Add words with:" is a three-state box: "ForceInclude" is its checked state, and
            // "ForceIncludeGrayed" its grey one (the run adds words in both).
            h.insert(QStringLiteral("ForceInclude"),
                { [](const TPO& o) { return QVariant(o.ForceInclude == CheckState::Checked); },
                    [](TPO& o, const QVariant& v) {
                        // Writing here drops the grey state in both directions, since the result
                        // is Checked or Unchecked. To end up grey, "ForceIncludeGrayed" has to be
                        // set after "ForceInclude".
                        o.ForceInclude = v.toBool() ? CheckState::Checked : CheckState::Unchecked;
                    } });
            h.insert(QStringLiteral("ForceIncludeGrayed"),
                { [](const TPO& o) { return QVariant(o.ForceInclude == CheckState::Greyed); },
                    [](TPO& o, const QVariant& v) {
                        // Switching grey on replaces whatever was there, but switching it off
                        // touches only a box that is grey. Setting false on a checked box leaves
                        // it checked, which LoadProgramSettings relies on when categorization is
                        // active.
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

// A bound name is present from the start, even if nobody has set it. For the other names this
// tells whether reset(), a load or a window has supplied a value, and writeKey uses that to leave
// the file alone.
bool OptionStore::contains(const QString& name) const
{
    return optionBindings().contains(name) || values_.contains(name);
}

// The binding takes precedence over an entry of the same name in values_. The start value of a
// bound option is therefore the one in TextProcessingOptions, whatever the table in reset() says.
// An unknown name gives an invalid value.
QVariant OptionStore::value(const QString& name) const
{
    const auto it = optionBindings().constFind(name);
    if (it != optionBindings().cend())
        return it->get(MainOptions());
    return values_.value(name);
}

bool OptionStore::isBound(const QString& name)
{
    return optionBindings().contains(name);
}

OptionStore::OptionStore()
{
    // Runs while mainOptions() is still building its static store, so neither the constructor nor
    // reset() may call mainOptions(). reset() works on its own members and on MainOptions()
    // instead.
    reset();
}

// Stores first and announces afterwards, so a listener that reads the name gets the new value. The
// announcement is made even when the value is the same as before; whoever wants to avoid that has
// to compare first.
void OptionStore::setValue(const QString& name, const QVariant& value)
{
    const auto it = optionBindings().constFind(name);
    if (it != optionBindings().cend())
        it->set(MainOptions(), value);
    else
        values_.insert(name, value);
    if (changed)
        changed(name);
    // A listener may create or destroy a bound control, which changes listeners_, so the loop
    // walks a copy. A listener removed in the meantime can still be called once from that copy and
    // has to cope with its control being gone.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        l.second(name);
}

void OptionStore::reset()
{
    // The text-processing options start from the options class's defaults; the window keeps its
    // notifications and lists.
    {
        // The whole options object is replaced by a fresh one. What must survive has to be copied
        // over first: the notification hook and the five lists of entries. A new field that
        // belongs to the window and not to the user's choices needs a line here.
        TextProcessingOptions& o = MainOptions();
        TextProcessingOptions fresh;
        fresh.notify = o.notify;
        fresh.StemmingLanguages = o.StemmingLanguages;
        fresh.LemmatizationItems = o.LemmatizationItems;
        fresh.PreprocessingItems = o.PreprocessingItems;
        fresh.ThesaurusItems = o.ThesaurusItems;
        fresh.WeightVarItems = o.WeightVarItems;
        o = fresh;
    }
    // Start values of the other controls as laid out in the windows.
    values_ = {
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
        // The co-occurrence window's form: keywords, first order, no unit chosen yet, a window of 5 words,
        // "Association Strength (occurrence)", single-word clusters removed, randomized scaling.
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
    // The controls of the result windows start at their keys' defaults; those read as "current" start
    // as the windows lay them out.
    for (const QList<SettingsKey>* keys : { &kResultWindowKeys, &kOtherSectionKeys })
        for (const SettingsKey& k : *keys)
            if (k.defaultValue.isValid() && !isBound(QLatin1String(k.target))) {
                // The value goes straight into values_, so no listener hears of it. Bound names
                // are left out because their defaults were set with the options object above.
                // Where rows of the two tables share a target, the later row's default remains.
                values_.insert(QLatin1String(k.target), k.rule == K::SubstringChecks ? QVariant(QStringList()) : k.defaultValue);
                if (k.partner)
                    values_.insert(QLatin1String(k.partner), !k.defaultValue.toBool());
            }
    // The "Keyword List" row has no default, so the loop above passes it over and its first
    // position is set here.
    values_.insert("KwicDlg.KWICList", 0);
    // "Keyword Sort" has no default: without it the window keeps its own first choice, "Keyword & Before".
    // The phrase window's "Options" as laid out: only "Remove phrases with:" ticked, 30 and 30, 70 percent,
    // 500 items by case occurrence.
    for (const char* phrase : { "ForceInclude", "ForceExclude2", "MaxItems" })
        values_.insert(QStringLiteral("ClusterPhraseDlg.") + QLatin1String(phrase), false);
    // The rows for these options have no defaults either, so these are the values that stay in
    // force when the settings file lacks the keys.
    values_.insert("ClusterPhraseDlg.ForceExclude", true);
    values_.insert("ClusterPhraseDlg.MinStatF", true);
    values_.insert("ClusterPhraseDlg.MinStatR", false);
    values_.insert("ClusterPhraseDlg.MinStatF2", true);
    values_.insert("ClusterPhraseDlg.MinStatR2", false);
    values_.insert("ClusterPhraseDlg.MinStat", 30);
    values_.insert("ClusterPhraseDlg.MinStat2", 30);
    values_.insert("ClusterPhraseDlg.MaxPct", 70);
    values_.insert("ClusterPhraseDlg.NMaxItem", 500);
    values_.insert("ClusterPhraseDlg.MaxItemCriteria", 1);
    // The extraction settings as laid out; the [Extraction] keys leave them so when missing, and the last
    // four are never stored.
    for (const char* extraction : { "RemoveInCat", "isRemoveCommon", "RemoveInCat2", "isFastTopics", "isShortTopicNames" })
        values_.insert(QStringLiteral("ExtractionSettings.") + QLatin1String(extraction), false);
    // On at the start, in contrast to the group above. The rows for these three have no default,
    // so a file without them leaves them on.
    for (const char* extraction : { "NoCatwords", "UnknowninCat", "WordsInPhrases" })
        values_.insert(QStringLiteral("ExtractionSettings.") + QLatin1String(extraction), true);
    // No key table has a row for this limit, so it starts at 1000 each time the program runs and
    // does not follow the settings file.
    values_.insert("ExtractionSettings.NbMaxPhrases", 1000);
    values_.insert("ExtractionSettings.NEMinFreq", 3);
    // The same position the ListPosition rule gives for a negative number, so a file without a
    // choice and a file with an invalid one lead to the same entry.
    values_.insert("ExtractionSettings.ConfidenceLevel", 2);
    // The co-occurrence window's two maps as laid out: white, pointers 4 by 4, 3D walls 10 deep.
    for (const char* chart : { "Dendrogram.Chart1.", "Dendrogram.Chart2." }) {
        const QString c = QLatin1String(chart);
        // These entries have to agree with one another as the readers would leave them: a back
        // wall of size 10 goes with a clear flag of false, and a depth of 2 is 0.6 times the
        // pointer width of 4, rounded. Both maps get all properties, though readCharts works out
        // the depth for the 3D map only.
        const std::initializer_list<std::pair<const char*, QVariant>> properties { { "Color", 0xFFFFFF },
            { "MarkFont", QString() }, { "TitleFont", QString() }, { "PointerHorizSize", 4 }, { "PointerVertSize", 4 },
            { "MarksTransparent", false }, { "MarksColor", 0xFFFFFF }, { "MarksFrameVisible", true },
            { "MarksArrowLength", 8 }, { "WallVisible", true }, { "BackWallPenVisible", true }, { "MarksClip", true },
            { "ClipPoints", true }, { "BackWallSize", 10 }, { "BackWallClear", false }, { "LeftWallSize", 10 },
            { "BottomWallSize", 10 }, { "BackWallDark3D", true }, { "LeftWallDark3D", true },
            { "BottomWallDark3D", true }, { "PointerVisible", true }, { "PointerDark3D", true },
            { "PointerStyle", 0 }, { "Depth", 2 } };
        for (const auto& [property, value] : properties)
            values_.insert(c + QLatin1String(property), value);
    }
}

// Returns the number that unsubscribe needs. Numbers only go up and are not used again, so an old
// number cannot remove somebody else's listener. Listeners are called in the order in which they
// subscribed.
int OptionStore::subscribe(std::function<void(const QString&)> listener)
{
    listeners_.append({ nextListener_, std::move(listener) });
    return nextListener_++;
}

// A number that is unknown or already removed changes nothing, so calling this twice does no harm.
void OptionStore::unsubscribe(int id)
{
    listeners_.removeIf([id](const auto& l) { return l.first == id; });
}

// Ties a control to a name in both directions. First the two are brought to one value, then the
// control follows the store, and last the store follows the control. Buttons, combo boxes, both
// kinds of spin box and line edits are handled; for another widget nothing is shown or stored.
void bindOptionControl(QWidget* control, const QString& name)
{
    OptionStore& store = mainOptions();
    QPointer<QWidget> guard(control);
    // Store -> control. Setting a control to the value it shows emits nothing, so the two directions
    // do not chase each other.
    const auto show = [guard, name](const QString& changed) {
        // Each listener hears of every name that is set, so it picks out its own. The guard
        // becomes null when the control is destroyed, which covers a call that arrives from a
        // copied listener list.
        if (!guard || changed != name)
            return;
        const QVariant v = mainOptions().value(name);
        if (!v.isValid())
            return;
        if (auto* b = qobject_cast<QAbstractButton*>(guard.data()))
            b->setChecked(v.toBool());
        else if (auto* c = qobject_cast<QComboBox*>(guard.data())) {
            // A position past the end is ignored, so value 4 leaves a list of three entries as it
            // is. A value of -1 passes the test and clears the selection.
            if (v.toInt() < c->count())
                c->setCurrentIndex(v.toInt());
        } else if (auto* sp = qobject_cast<QSpinBox*>(guard.data()))
            sp->setValue(v.toInt());
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(guard.data()))
            d->setValue(v.toDouble());
        else if (auto* e = qobject_cast<QLineEdit*>(guard.data()))
            e->setText(v.toString());
    };
    // A value already in the store wins over the control's own, which is how a window made after
    // the settings were read still shows them. Only for an unknown name does the control supply
    // the first value, and from then on writeKey can save it.
    if (store.contains(name))
        show(name);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        store.setValue(name, b->isChecked());
    else if (auto* c = qobject_cast<QComboBox*>(control))
        store.setValue(name, c->currentIndex());
    else if (auto* sp = qobject_cast<QSpinBox*>(control))
        store.setValue(name, sp->value());
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(control))
        store.setValue(name, d->value());
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        store.setValue(name, e->text());
    // Subscribed after the first exchange, so a value just taken from the control is not sent back
    // to it by this listener.
    const int id = store.subscribe(show);
    // The subscription belongs to the store, not to Qt's connections, and would stay in the list
    // after the window is gone. It is removed by number when the control is destroyed.
    QObject::connect(control, &QObject::destroyed, [id] { mainOptions().unsubscribe(id); });
    // Control -> store.
    const auto put = [name](const QVariant& v) {
        // Ends the round trip: after the store has set the control, the control's signal brings
        // back an equal value and nothing more happens. If a spin box limited the value, say 200
        // to its maximum of 99, and its display changed, the 99 differs and is written back to the
        // store.
        if (mainOptions().value(name) != v)
            mainOptions().setValue(name, v);
    };
    // The control is also the context object of each connection, so Qt drops the connections with
    // it. The checks follow the same order as in the two chains above, and a new kind of control
    // has to be added to all three.
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        QObject::connect(b, &QAbstractButton::toggled, control, [put](bool on) { put(on); });
    else if (auto* c = qobject_cast<QComboBox*>(control))
        QObject::connect(c, &QComboBox::currentIndexChanged, control, [put](int i) { put(i); });
    else if (auto* sp = qobject_cast<QSpinBox*>(control))
        QObject::connect(sp, &QSpinBox::valueChanged, control, [put](int i) { put(i); });
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(control))
        QObject::connect(d, &QDoubleSpinBox::valueChanged, control, [put](double x) { put(x); });
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        QObject::connect(e, &QLineEdit::textChanged, control, [put](const QString& t) { put(t); });
}

// The one store shared by all windows, built at the first call. Building it reads the key tables
// of this source file, so the first call has to come after those have been initialized and not
// from another file's static initializer.
OptionStore& mainOptions()
{
    static OptionStore store;
    return store;
}

// Joins all groups into one list, built once, from which SaveProgramSettings picks rows by their
// saved mark. A new table that is not added here would be read but not written.
const QList<SettingsKey>& programSettingsKeys()
{
    static const QList<SettingsKey> all = [] {
        // A key and its target can differ in confusing ways: key "MinStat2" holds the flag
        // "MinStatF2", while the number "MinStat2" is kept under "MinFreq2". Look for both columns
        // before renaming anything.
        QList<SettingsKey> keys { { "Options", "From Ferrolt", K::Bool, true, "FromFerrolt", K::Never } };
        keys += kTextOptionKeys;
        keys += kDisplayKeys;
        keys += kDropPanelKeys;
        keys += kListKeys;
        keys += kResultWindowKeys;
        keys += kCrosstabKeys;
        keys += kDendrogramKeys;
        keys += kOtherSectionKeys;
        keys += kLegacyKeys;
        return keys;
    }();
    return all;
}

// Keeps a copy, so later changes to the caller's object have no effect. The window pointer in it
// is used without further checks by each later load and save, so the link has to be replaced
// before that window goes away.
void setSettingsWindowLink(const SettingsWindowLink& link)
{
    windowLink = link;
}

// Reads a whole settings file into the store, mainState() and the text reader's options. It does
// not start from reset(), so an option whose key is missing and has no default keeps the value it
// had before the load.
void LoadProgramSettings(const QString& fileName, bool withGeometry)
{
    const IniFile ini(fileName);
    OptionStore& store = mainOptions();
    // The Program Settings dialog's options are the user's, for every project: a project's options
    // file (which holds them too, as every settings file does) never brings its own values back.
    const bool projectFile = sameFile(fileName, projectState().ProjectOptionsFile)
        && !sameFile(fileName, programState().ProgramSettingsFile);
    // Read directly, for mainState() and not the store. Its row in programSettingsKeys() is marked
    // K::Never and is not used by either save loop.
    mainState().FromFerrolt = ini.readBool("Options", "From Ferrolt", true);
    if (withGeometry)
        readGeometry(ini);
    // The model comes before the options, so values from this file replace what loading the model
    // may have put into the same options.
    readModel(ini, fileName);
    // A file without the project block also has an effect here: missing keys with a default put
    // their options back, "Minimum frequency" to 10 for instance, while the ones without a
    // default, such as "Nb Records to skip", stay as they are.
    readKeys(ini, kTextOptionKeys, store);
    if (projectFile) {
        // The project's block holds these two with the options above, and a project brings them back
        // as well (in older settings files the older-keys reader reads them).
        if (ini.valueExists("Verbarix", "Overlap"))
            store.setValue("Overlap", ini.readBool("Verbarix", "Overlap", false));
        // A missing key gives -1, which the range test below turns away, so the present choice is
        // kept.
        const int thesaurus = ini.readInteger("Verbarix", "ThesaurusNo", -1);
        // The length of the real list is used once it has been filled, and "ThesaurusCount" until
        // then. That starts at 2, so positions 0 and 1 are accepted and anything higher is
        // ignored.
        const int thesauri = MainOptions().ThesaurusItems.isEmpty() ? store.intValue("ThesaurusCount")
                                                                    : int(MainOptions().ThesaurusItems.size());
        if (thesaurus >= 0 && thesaurus < thesauri)
            store.setValue("ThesaurusList", thesaurus);
    }
    for (const SettingsKey& k : kDisplayKeys)
        if (!(projectFile && isProgramSettingsDialogKey(k)))
            readKey(ini, k, store);
    // Copied for the text reader even when a project's file skipped the key. The store then still
    // holds the user's own choice, and that is what gets copied.
    textReaderOptions().SafeRtfMode = store.boolValue("isSafeRTFMode");
    // The theme is treated like the dialog's options: a project's file does not change it.
    if (!projectFile)
        readTheme(ini, store);
    readKeys(ini, kDropPanelKeys, store);
    // A stored width of 0 would leave the panel invisible, so it is opened at 100 instead.
    if (store.intValue("DropPanelWidth") == 0)
        store.setValue("DropPanelWidth", 100);
    if (store.contains("DropPanelHeight")) {
        // The word list may take at most 70 percent of the panel. For a panel 300 high the limit
        // is 210, so a stored 250 is cut to 210 and a stored 200 stays. "DropPanelHeight" has no
        // start value, so the check applies only once something has put it into the store.
        const int limit = int(std::lround(0.7 * store.intValue("DropPanelHeight")));
        if (store.intValue("DropWordListHeight") > limit)
            store.setValue("DropWordListHeight", limit);
    }
    // The choice is not taken from the file but set to 1 on each load, and SaveProgramSettings
    // likewise writes a fixed 1 under "Show words".
    store.setValue("ShowLst", 1);
    readKeys(ini, kListKeys, store);
    // These four are copies for code that reads mainState(). They are made once per load, after
    // the keys were read, and do not follow later changes in the store.
    mainState().CustomColors = store.boolValue("CustomColors");
    mainState().ShowRecord = store.boolValue("ShowRecord");
    mainState().RecordWindow = store.intValue("RecordWindow");
    mainState().ThesaurusDisabled = store.boolValue("NoThesaurus");
    readCodedSegments(ini, fileName);
    readKeys(ini, kResultWindowKeys, store);
    // These two names repeat the keyword-in-context window's settings. The copy has to follow the
    // reading of kResultWindowKeys, or the values from before the load would be taken.
    store.setValue("KwicWindowWords", store.value("KWICwindow.NbWords"));
    store.setValue("KwicWithinSentence", store.value("KWICwindow.WithinSentence"));
    readKeys(ini, kCrosstabKeys, store);
    readKeys(ini, kDendrogramKeys, store);
    // readKey passes over NotRead rows, so without these two lines a box ticked earlier would stay
    // ticked after a load.
    store.setValue("isProbabilistic", false);
    store.setValue("BoostOption", false);
    readCharts(ini, store);
    // After kResultWindowKeys, because some targets occur in both tables. Rows with a default,
    // such as "Topics Modeling"/"Value", decide even when the key is missing. "UNK Min" has none,
    // so "ExtractionSettings.MinFreq" keeps what "Unknown freq" gave unless the file has that key.
    readKeys(ini, kOtherSectionKeys, store);
    for (const char* position : { "CrossWhat", "DisplayStat", "SortTableList" })
        if (store.intValue(QLatin1String(position)) == -1)
            store.setValue(QLatin1String(position), 0);
    // The Included/Leftover choice and the word sort are never left without an item.
    const bool categorize = store.boolValue("CategorizationActive");
    // Without categorization the box becomes grey, whatever "Add frequent words" said. With it, a
    // checked or unchecked box is left alone, and a grey one left from before becomes unchecked.
    // It therefore has to come after the text options were read.
    store.setValue("ForceIncludeGrayed", !categorize);
    if (store.intValue("ShowLst") == -1)
        store.setValue("ShowLst", 0);
    // The word sort falls back to position 1, its usual default, and not to the first entry like
    // the choice above.
    if (store.intValue("SortWordList") == -1)
        store.setValue("SortWordList", 1);
}

namespace
{
    QList<std::function<void(const QString&)>>& settingsWriters()
    {
        // A static inside a function exists from its first use, so a writer can be added from
        // anywhere without depending on the order in which source files are initialized.
        static QList<std::function<void(const QString&)>> writers;
        return writers;
    }
} // namespace

void addSettingsWriter(std::function<void(const QString& fileName)> writer)
{
    // Writers are called in the order they were added and there is no way to remove one. Whatever
    // a writer refers to has to last as long as settings are saved.
    settingsWriters().append(std::move(writer));
}

// Writes the present options over the values in the given file. Which rows go in depends on their
// saved mark and on whether the file is the open project's options file. A SettingsWriteError
// raised on the way is passed to the caller.
void SaveProgramSettings(const QString& fileName)
{
    IniFile ini(fileName);
    const OptionStore& store = mainOptions();
    QWidget* w = windowLink.mainWindow;
    const bool maximized = w && w->isMaximized();
    ini.writeBool("Verbarix", "Maximized", maximized);
    // While the window is maximized its size is not written, so the file keeps the last normal
    // size and readGeometry can give it back for restoring.
    if (w && !maximized) {
        const QRect g = w->geometry();
        ini.writeInteger("Verbarix", "Width", g.width());
        ini.writeInteger("Verbarix", "Height", g.height());
        ini.writeInteger("Verbarix", "Top", g.y());
        ini.writeInteger("Verbarix", "Left", g.x());
    }
    ini.writeString("Verbarix", "Process name", mainState().CurrentModelFile);
    // The text-processing options belong to the project and its model: they are kept only in the
    // options file of a project that has a model.
    if (!mainState().CurrentModelFile.isEmpty() && sameFile(fileName, projectState().ProjectOptionsFile)) {
        // Picks the K::Project rows from all tables, which includes "Overlap" from the older keys
        // and three rows of the display keys. In any other file these keys are not touched.
        for (const SettingsKey& k : programSettingsKeys())
            if (k.saved == K::Project)
                writeKey(ini, k, store);
        // Written by hand because no table has a row for it. LoadProgramSettings reads the number
        // back for a project's file after checking it against the list of thesauri.
        ini.writeInteger("Verbarix", "ThesaurusNo", store.intValue("ThesaurusList"));
        ini.writeString("Verbarix", "ThesaurusName", store.stringValue("ThesaurusName"));
    }
    ini.writeInteger("Verbarix", "Show words", 1);
    for (const SettingsKey& k : programSettingsKeys())
        if (k.saved == K::Always)
            writeKey(ini, k, store);
    ini.writeBool("Verbarix", "Flat Grid", store.boolValue("MirrorFlatGrid"));
    writeCharts(ini, store);
    // Everything up to here has been gathered in the ini object, and this call writes it out. If
    // it fails with an exception, the added writers below are not called.
    ini.save();
    // Called after the file has been written, each with its name, so that what they add is not
    // replaced by the save above.
    for (const auto& writer : settingsWriters())
        writer(fileName);
}

// Unlike the project version below, this one catches nothing, so a SettingsWriteError reaches the
// caller.
void SaveProgramSettingsToDefault()
{
    SaveProgramSettings(programState().ProgramSettingsFile);
}

void SaveProgramSettingsToProject(const QString& optionsFile)
{
    // An empty name means that no project file has been set, and there is nothing to write to or
    // report.
    if (optionsFile.isEmpty())
        return;
    // Only SettingsWriteError is turned into a message, and the caller cannot tell from the return
    // that the save failed. Other exceptions pass through.
    try {
        SaveProgramSettings(optionsFile);
    } catch (const SettingsWriteError& e) {
        // The project keeps the settings its options file already holds; the user is told.
        ShowProgramMessage(
            QStringLiteral("The settings could not be written to %1: %2").arg(optionsFile, QString::fromUtf8(e.what())));
    }
}

void LoadProjectSettings(bool fromProgramFile, bool withGeometry, const QString& dataFile)
{
    if (!dataFile.isEmpty()) {
        const QFileInfo fi(dataFile);
        // The extension follows from what lies beside the data file: for "study.v2.db" the file
        // "study.v2.WPJ" is looked for, and ".opt" is used if there is none. With an empty data
        // file name the extension stays as it was.
        mainState().OptionsExtension = QFileInfo::exists(fi.absolutePath() + '/' + fi.completeBaseName() + ".WPJ")
            ? QStringLiteral(".WPJ")
            : QStringLiteral(".opt");
    }
    LoadProgramSettings(
        fromProgramFile ? programState().ProgramSettingsFile : projectState().ProjectOptionsFile, withGeometry);
}

// Loads just the two theme options, so the look can be set without the rest of the settings. It
// reads the program's settings file directly and does not consult the maker settings file as
// readTheme does.
void LoadThemeSettings()
{
    const IniFile ini(programState().ProgramSettingsFile);
    mainOptions().setValue("MirrorStyleList", ini.readInteger("Verbarix", "Theme", 5));
    mainOptions().setValue("MirrorFlatGrid", ini.readBool("Verbarix", "Flat Grid", true));
}

// Puts the text-processing options back to their start for work without a model. It uses setValue
// throughout, so bound controls follow, which OptionStore::reset() does not bring about. Options
// not named here, such as the thesaurus choice and "MaxPct", keep their values.
void ResetDictionaryPage()
{
    OptionStore& s = mainOptions();
    s.setValue("CategorizationList", -1);
    mainState().CurrentModelFile.clear();
    // The start value is 30, while a settings file without "Minimum frequency" gives 10. Which one
    // applies depends on whether the page was reset or a file was read last.
    s.setValue("MinStat", 30);
    s.setValue("MinStatF", true);
    // Sets the same field as the line before, to the same effect. It is there so that a control
    // bound to the opposite name is told as well.
    s.setValue("MinStatR", false);
    s.setValue("ForceInclude", true);
    for (const char* off :
        { "ForceExclude", "ForceExclude2", "LeaveZero", "PreprocessingActive", "StemmingActive", "LemmatizationActive",
            "CaseSensitive", "ProcessNumeric", "InBraces", "InBracket", "IgnoreBracket", "isConvertEmojis",
            "RemoveDuplicates", "isStripping", "SampleOnly", "NewIncludeMissing", "SubstitutionActive" })
        s.setValue(QLatin1String(off), false);
    s.setValue("MaxItems", true);
    s.setValue("NMaxItem", 300);
    s.setValue("MaxItemCriteria", 2);
    s.setValue("ValidChar2", QString());
    s.setValue("ValidChar3", QString());
    s.setValue("WeightVarList", -1);
    s.setValue("ExclusionActive", true);
}

// Takes over options from settings files in which they stood directly in the "Verbarix" section.
// readModel calls it when neither a named model nor one beside the category file was found.
void LoadLegacyTextOptions(const IniFile& ini)
{
    OptionStore& s = mainOptions();
    readKeys(ini, kLegacyKeys, s);
    for (const auto& [key, target] : { std::pair { "Stemming type", "LemmatizationListText" },
             std::pair { "First Stemming type", "StemmingLanguageText" },
             std::pair { "Preprocessing type", "PreprocessingListText" } }) {
        // These keys hold the text of the chosen entry and not its number. An empty or missing
        // text is skipped, so the present choice remains.
        const QString v = ini.readString("Verbarix", QLatin1String(key), QString());
        if (!v.isEmpty())
            s.setValue(QLatin1String(target), v);
    }
    // A missing key leads to "English.exc" in the dictionaries folder. A path that no longer
    // exists is tried again with its bare file name in that folder, and if that fails too, the
    // present exclusion list is kept.
    QString exclusion = ini.readString("Verbarix", "Exclusion List", programState().DictionariesFolder + "English.exc");
    if (!QFileInfo::exists(exclusion))
        exclusion = programState().DictionariesFolder + QFileInfo(exclusion).fileName();
    if (QFileInfo::exists(exclusion))
        s.setValue("ExclusionListFile", exclusion);
    const int thesaurus = ini.readInteger("Verbarix", "ThesaurusNo", 1);
    // A number beyond the known thesauri is ignored. With the starting count of 2, a stored 1 is
    // taken and a stored 2 is not.
    if (thesaurus < s.intValue("ThesaurusCount"))
        s.setValue("ThesaurusList", thesaurus);
    // Both names share one field, so this writes back what is already there. What it adds is the
    // announcement, which refreshes a control bound to "IgnoreCase" after "Case sensitive" was
    // read.
    s.setValue("IgnoreCase", !s.boolValue("CaseSensitive"));
}

} // namespace vx
