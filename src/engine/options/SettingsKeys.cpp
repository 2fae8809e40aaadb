// The key table of the settings files: each key's section, name, kind, default, the option control
// it fills and where it is written.
#include "engine/options/SettingsKeys.h"

namespace vx
{

namespace
{

    // Keys read as one group, in the reader's order. Text-processing options are saved only in the
    // project block (see SaveProgramSettings).
    QList<SettingsKey> textOptionKeys()
    {
        using K = SettingsKey;
        // Each row is filled by position: section, key, kind, default, control, when it is saved,
        // then optionally the partner and the rule. Key and control names cross over here, so
        // check both columns before editing: key "MinFreq2" holds the number for control MinStat2,
        // while key "MinStat2" holds the on/off state of MinStatF2 and its partner MinStatR2. A
        // QVariant() default, as for "Nb Records to skip", means a file without the key leaves the
        // control as it was; a default such as 10 or false is a real value.
        return {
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
            // Kept in the model file only when options are saved with it; the project keeps them here.
            { "Verbarix", "Keep zero", K::Bool, false, "LeaveZero", K::Project },
            { "Verbarix", "Truncate", K::Bool, false, "isStripping", K::Project },
            { "Verbarix", "Truncate at", K::Integer, 500, "StripNbWords", K::Project },
            { "Verbarix", "Truncate paragraph", K::Bool, true, "StripToParagraph", K::Project },
            { "Verbarix", "Duplicate documents", K::Bool, false, "isDuplicateDocuments", K::Project,
                "isDuplicateParagraphs" },
            { "Verbarix", "Predicting variable", K::String, QVariant(), "PredictingVar", K::Project },
        };
    }

    // Most rows here are written on every save, but "Exclude Category Names", "MaxPct" and "Remove
    // frequent words" are marked Project. The group a row sits in therefore does not decide when
    // it is written; only its own Saved column does, and moving a row to another group leaves that
    // unchanged.
    QList<SettingsKey> displayKeys()
    {
        using K = SettingsKey;
        // "Empty norm" drives a pair of radio buttons through one Boolean: the control NormEmpty2
        // takes the value and the partner NormEmpty1 the opposite. With the default false,
        // NormEmpty2 is off and NormEmpty1 is on. Naming the partner in the row keeps the two from
        // ending up both on or both off, so neither button needs a key of its own.
        return {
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
    }

    // The numbered "Drop" keys are spread over three groups: "Drop 1" is here, "Drop 2" is in
    // crosstabKeys and "Drop 3" is in resultWindowKeys. All three start at 250, yet they fill
    // different controls, so a change to one does not carry over to the others.
    QList<SettingsKey> dropPanelKeys()
    {
        using K = SettingsKey;
        // The key "Wordlist" stores a height, DropWordListHeight, and not the list itself. The key
        // text is what existing settings files contain; renaming it would make their stored sizes
        // unreachable and bring back the default, whereas the control name is known only inside
        // the program.
        return {
            { "Verbarix", "Drop 1", K::Integer, 250, "DropPanelWidth", K::Always },
            { "Verbarix", "Wordlist", K::Integer, 200, "DropWordListHeight", K::Always },
        };
    }

    // The extraction settings, the phrase window and the keyword-in-context window. Controls of windows
    // are named "<window>.<control>"; until a window binds them (bindOptionControl) the store holds them.
    QList<SettingsKey> resultWindowKeys()
    {
        using K = SettingsKey;
        // The window prefix keeps these names apart from others in the shared store. Rows with a
        // rule but no partner pass nullptr first, because the rule is the eighth field and the
        // partner the seventh. "Phrase type" uses ZeroOrOne, so a stored 3 is taken as 1;
        // "Dichotomy type" uses OneToThree, so a stored 2 stays 2 but a stored 5 becomes 0, which
        // is not the same as its default of 1. "Topic method" defaults to true, which turns isNNMF
        // on and its partner isFA off.
        return {
            { "Verbarix", "Topic method", K::Bool, true, "ExtractionSettings.isNNMF", K::Always,
                "ExtractionSettings.isFA" },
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
            // The "Export to data file" dialog.
            { "Verbarix", "Append to file", K::Bool, false, "SaveInfoDlg.AppendTo", K::Always,
                "SaveInfoDlg.CreateNew" },
            { "Verbarix", "Type of data", K::Integer, 0, "SaveInfoDlg.TypeOfData", K::Always },
            { "Verbarix", "Use prefix", K::Bool, true, "SaveInfoDlg.UsePrefix", K::Always, "SaveInfoDlg.UseWord" },
            { "Verbarix", "Dichotomy type", K::Integer, 1, "SaveInfoDlg.DichotomyType", K::Always, nullptr,
                K::OneToThree },
            { "Verbarix", "Nb dichotomy", K::Integer, 3, "SaveInfoDlg.NbVar", K::Always },
            { "Verbarix", "Order by Freq", K::Bool, true, "SaveInfoDlg.OrderByFreq", K::Always },
            { "Verbarix", "Variable prefix", K::String, QStringLiteral("WORD"), "SaveInfoDlg.VarPrefix", K::Always },
        };
    }

    // The crosstab window's choices. "Probability" is 1 for one tail and 2 for two tails, "RelativeFreq" 1
    // for relative frequencies and 0 for absolute ones; any other stored value means the second choice,
    // and is written back as such. A list position read as -1 counts as 0.
    QList<SettingsKey> crosstabKeys()
    {
        using K = SettingsKey;
        // The two rules treat the same stored number differently. A stored 0 gives 2 for
        // "Probability" (OneOrTwo) but stays 0 for "RelativeFreq" (OneOrZero); a stored 2 stays 2
        // for the first and becomes 0 for the second. Both keys default to 1, the first choice.
        // "Tabulate", "Display" and "Sort by" have no default, so without a stored value the lists
        // keep their current position.
        return {
            { "Verbarix", "CGridlines", K::Bool, false, "CGrid", K::Always },
            { "Verbarix", "Drop 2", K::Integer, 250, "DropPanel2", K::Always },
            { "Verbarix", "Tabulate", K::Integer, QVariant(), "CrossWhat", K::Always },
            { "Verbarix", "Display", K::Integer, QVariant(), "DisplayStat", K::Always },
            { "Verbarix", "Sort by", K::Integer, QVariant(), "SortTableList", K::Always },
            { "Verbarix", "Probability", K::Integer, 1, "CrossProbability", K::Always, nullptr, K::OneOrTwo },
            { "Verbarix", "RelativeFreq", K::Integer, 1, "CrossRelativeFreq", K::Always, nullptr, K::OneOrZero },
        };
    }

    // The co-occurrence window's options. "Probabilistic" and "Boost Clusters" are written but never read
    // back: both boxes are unchecked after every load.
    QList<SettingsKey> dendrogramKeys()
    {
        using K = SettingsKey;
        // These control names carry no window prefix except in the two SelectCloseDlg rows, so
        // words as general as "FontSize" or "Animation" are taken for the whole store; another
        // window that needs such a name must use a prefix. "ClusterWord" and "MDS Metric" each set
        // a radio pair: the default true turns on ClusterWord and Classic, and turns off
        // ClusterRecords and RandomLocation. The NotRead rows have no default because a value from
        // the file is not used for them.
        return {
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
            { "Verbarix", "Prox Type", K::Bool, true, "SelectCloseDlg.isAcrossAll", K::Always,
                "SelectCloseDlg.isForEach" },
        };
    }

    // Keys of other sections. "Topics Modeling"/"Value" is read after "Topic Loading" into the same
    // control, so it wins. The "MRW" keys are read by readCodedSegments and never written here.
    QList<SettingsKey> otherSectionKeys()
    {
        using K = SettingsKey;
        // A row is identified by section and key together: "MinStatF" occurs under "Verbarix" for
        // the main option and under "Phrase" for ClusterPhraseDlg. Section names must be kept
        // letter for letter, since "Phrase" and "Phrases", or "Topics Modeling" and "Topic
        // modeling", are different sections in a file. "UNK Level" uses ListPosition, so a stored
        // -1 becomes 2 while 0 stays 0. Rows whose default is QString() hold a valid, empty text,
        // unlike the QVariant() rows, which have no default at all.
        return {
            { "Topics Modeling", "Value", K::Float, 0.3, "ExtractionSettings.MinWeightSpin", K::Always },
            { "Topic modeling", "Segmentation", K::Integer, 1, "ExtractionSettings.SegmentBy", K::Always },
            { "Topic modeling", "Factors", K::Integer, 30, "TopicModelingDlg.NbTopics", K::Always },
            { "KeywordRetrieval", "ParLine", K::Bool, false, "KeywordRetrieveDlg.IsParagraphOrSentence", K::Always },
            { "KeywordRetrieval", "Word Count", K::Bool, false, "KeywordRetrieveDlg.isWordCount", K::Always },
            { "KeywordRetrieval", "Source", K::Bool, false, "KeywordRetrieveDlg.isSourceVar", K::Always },
            { "Spelling", "Dictionaries", K::String, QString(), "DictionaryList", K::Always, nullptr,
                K::SubstringChecks },
            { "Spelling", "Confirm Add", K::Bool, true, "ConfirmAdd", K::Always },
            { "Spelling", "Ignore Words with numbers", K::Bool, true, "IgnoreNumbers", K::Always },
            { "Spelling", "Ignore Words in Uppercase", K::Bool, true, "IgnoreUppercase", K::Always },
            { "Phrases", "Force Include", K::Bool, QVariant(), "ClusterPhraseDlg.ForceInclude", K::Always },
            { "Phrase", "MinStatF", K::Bool, QVariant(), "ClusterPhraseDlg.MinStatF", K::Always,
                "ClusterPhraseDlg.MinStatR" },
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
            { "Phrases", "Cluster Type", K::Bool, true, "ClusterPhraseDlg.SaveType1", K::Always,
                "ClusterPhraseDlg.SaveType2" },
            { "Extraction", "NE category", K::Bool, QVariant(), "ExtractionSettings.RemoveInCat", K::Always },
            { "Extraction", "NE common", K::Bool, QVariant(), "ExtractionSettings.isRemoveCommon", K::Always },
            { "Extraction", "NE Min", K::Integer, QVariant(), "ExtractionSettings.NEMinFreq", K::Always },
            { "Extraction", "UNK categororized", K::Bool, QVariant(), "ExtractionSettings.NoCatwords", K::Always },
            { "Extraction", "UNK in categorize", K::Bool, QVariant(), "ExtractionSettings.UnknowninCat", K::Always },
            { "Extraction", "UNK in phrases", K::Bool, QVariant(), "ExtractionSettings.WordsInPhrases", K::Always },
            { "Extraction", "UNK Min", K::Integer, QVariant(), "ExtractionSettings.MinFreq", K::Always },
            { "Extraction", "UNK Level", K::Integer, QVariant(), "ExtractionSettings.ConfidenceLevel", K::Always,
                nullptr, K::ListPosition },
            { "Geocoding", "Type", K::Integer, 0, "GISGeocodingDlg.GeocodingType", K::Always },
            { "Geocoding", "Latitude", K::String, QStringLiteral("LATITUDE"), "GISGeocodingDlg.LatitudeVarName",
                K::Always },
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
    }

    // These rows are kept as a group of their own so that code can take them separately through
    // the lists member of the table. In the combined list they come right after the drop panel
    // rows and before the result windows, although the function stands near the end here.
    QList<SettingsKey> listKeys()
    {
        using K = SettingsKey;
        // "Sort words by" starts at item 1, not at the first position 0. Every row has a real
        // default, so a file lacking one of these keys still gives its control a definite value.
        return {
            { "Verbarix", "Sort words by", K::Integer, 1, "SortWordList", K::Always },
            { "Verbarix", "Custom Colors", K::Bool, false, "CustomColors", K::Always },
            { "Verbarix", "Show Record", K::Bool, false, "ShowRecord", K::Always },
            { "Verbarix", "Record window", K::Integer, 200, "RecordWindow", K::Always },
            { "Verbarix", "Disable Thesaurus", K::Bool, false, "NoThesaurus", K::Always },
        };
    }

    // Keys of older settings files (LoadLegacyTextOptions). "Overlap" and "ThesaurusNo" are written in
    // the project block.
    QList<SettingsKey> legacyKeys()
    {
        using K = SettingsKey;
        // Never means that a key is taken from an older file but not written back under that name;
        // "Overlap" is the one row here that is still saved, and only for a project. The defaults
        // are not uniformly off: "Exclusion" and "Last Category" are true, so a file without them
        // turns both on. "Process Numeric" has no default, and its absence leaves the option as it
        // is.
        return {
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
    }

} // namespace

// The table is built on the first call and then shared by all callers. It is const and lives until
// the program ends, so references and pointers to its rows stay valid and need no copying or
// freeing. C++ guarantees that the initialisation of a local static runs once, even if several
// threads make the first call together.
const SettingsKeyTable& settingsKeyTable()
{
    using K = SettingsKey;
    // The lambda is called on the spot, which lets the table be filled step by step and still be
    // const afterwards. Without static, every call would rebuild all the rows and the function
    // would return a reference to a destroyed object.
    static const SettingsKeyTable table = [] {
        SettingsKeyTable t;
        // The order of these assignments has no effect, since each fills a separate member. What
        // matters is that all of them come before the loop below, which copies the rows: a group
        // filled later would be empty in the combined list. A new group needs a member in
        // SettingsKeyTable, an assignment here and an entry in the loop.
        t.textOptions = textOptionKeys();
        t.display = displayKeys();
        t.dropPanel = dropPanelKeys();
        t.resultWindows = resultWindowKeys();
        t.crosstab = crosstabKeys();
        t.dendrogram = dendrogramKeys();
        // Four controls filled by the result window rows are filled again here: MinWeightSpin,
        // SegmentBy, MinFreq and RemoveInCat of ExtractionSettings. Read in table order, the later
        // row prevails. For MinFreq, a file with "Unknown freq" 4 and "UNK Min" 6 ends with 6;
        // without "UNK Min" the 4 remains, because that row has no default. The same holds for "NE
        // category" after "Remove in dictionary".
        t.otherSections = otherSectionKeys();
        t.lists = listKeys();
        // No control in this group is named by a row of another group, so its place at the end of
        // the combined list does not override any value read earlier.
        t.legacy = legacyKeys();
        // "From Ferrolt" belongs to no group, so it can be reached only through the combined list.
        // The loop appends the groups in reading order, which differs from the order of the
        // assignments above: the single row is at index 0, the 23 text option rows at 1 to 23, the
        // 9 display rows at 24 to 32, the 2 drop panel rows at 33 and 34, and the lists start at
        // 35. Reordering the entries changes which row wins when two fill the same control.
        t.all = { { "Options", "From Ferrolt", K::Bool, true, "FromFerrolt", K::Never } };
        for (const QList<SettingsKey>* group : { &t.textOptions, &t.display, &t.dropPanel, &t.lists, &t.resultWindows,
                 &t.crosstab, &t.dendrogram, &t.otherSections, &t.legacy })
            t.all += *group;
        // The pointers used by the loop refer to members of this local table and are gone by now.
        // The combined list holds copies of the rows, not links to the groups, so it stays
        // complete when the table is handed over.
        return t;
    }();
    return table;
}

// Gives the flat list for code that goes through every key without regard to groups. It has one
// entry per key, not per control, so a search by control name may find two rows, and a radio
// partner appears only in the partner field of its row.
const QList<SettingsKey>& programSettingsKeys()
{
    // The reference points into the static table, so the first call may build it and later calls
    // cost next to nothing. Code that needs a single group should take it from settingsKeyTable()
    // instead of relying on index ranges here, which shift whenever a row is added.
    return settingsKeyTable().all;
}

} // namespace vx
