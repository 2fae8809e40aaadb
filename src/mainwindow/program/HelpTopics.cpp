// The table of windows and manual pages. A window added to the program gets its line here and a section in
// doc/manual/ (the manual's tests fail until both exist).
#include "mainwindow/program/HelpTopics.h"

#include <span>

namespace vx
{

namespace
{
    // The main window and the program's own dialogs.
    constexpr HelpTopic kProgramWindows[] = {
        { "MainWindow", "main-window.html" },
        { "DockableWindow", "main-window.html#docking" },
        { "SuggestionPage", "frequencies.html#suggestions" },
        { "DataDock", "data.html" },
        { "StartDialog", "main-window.html#start" },
        { "SplashWindow", "main-window.html#about" },
        { "ProgramSettingsDialog", "settings.html" },
        { "WebUpdateDialog", "settings.html#updates" },
        { "HelpViewer", "help.html" },
        { "ChooseVariablesDialog", "choose-variables.html" },
        { "ConfigurationWizardDialog", "choose-variables.html#wizard" },
        { "EmptyCategorizationDialog", "choose-variables.html#create-categorization" },
    };

    // Shared dialogs.
    constexpr HelpTopic kSharedDialogs[] = {
        { "CustomMessageDialog", "common-dialogs.html#messages" },
        { "FlashMessage", "common-dialogs.html#messages" },
        { "ProgressDialog", "common-dialogs.html#progress" },
        { "BatchProgressDialog", "common-dialogs.html#progress" },
        { "FindDialog", "common-dialogs.html#find" },
        // The upright caption of the drop panel's strip.
        { "UprightCaption", "frequencies.html#drop-panel" },
        { "TextSearchDialog", "postprocessing.html#scripts" },
        { "InputLineDialog", "common-dialogs.html#input" },
        { "EditDescriptionDialog", "common-dialogs.html#description" },
        { "ItemColorsDialog", "common-dialogs.html#item-colors" },
        { "WordCloud", "charts.html#word-cloud" },
    };

    // New projects and imports.
    constexpr HelpTopic kImportWindows[] = {
        { "NewProjectDialog", "projects.html" },
        { "ImportOptionsDialog", "projects.html#documents" },
        { "DocumentVariablesDialog", "projects.html#documents" },
        { "XlsxImportDialog", "projects.html#spreadsheets" },
        { "AccessImportDialog", "projects.html#databases" },
        { "QueryImportDialog", "projects.html#databases" },
        { "RisImportDialog", "projects.html#references" },
        { "EndNoteImportDialog", "projects.html#references" },
        { "MboxImportDialog", "projects.html#mail" },
        { "PstImportDialog", "projects.html#mail" },
        { "MonitorDialog", "projects.html#monitoring" },
        { "ConversionWizardWindow", "projects.html#conversion" },
        { "ImportDictionaryDialog", "categorization.html#import" },
    };

    // The Data page and its dialogs.
    constexpr HelpTopic kDataWindows[] = {
        { "DataWindow", "data.html" },
        { "DocumentEditor", "data.html#document-editor" },
        { "DataEditDialog", "data.html#document-editor" },
        { "CaseDescriptionDialog", "data.html#case-descriptors" },
        { "FilterCasesDialog", "data.html#filter" },
        { "DeleteCasesDialog", "data.html#cases" },
        { "FindDuplicatesDialog", "data.html#duplicates" },
        { "DuplicateListDialog", "data.html#duplicates" },
        { "AppendCasesDialog", "data.html#append" },
        { "AppendVariablesDialog", "data.html#append" },
        { "KeyLists", "data.html#append" },
        { "VariableDefinitionDialog", "variables.html#define" },
        { "ValueEditorDialog", "variables.html#define" },
        { "VariableEditorDialog", "variables.html#edit" },
        { "LabelOrderDialog", "variables.html#edit" },
        { "RenameVariableDialog", "variables.html#edit" },
        { "ResizeStringDialog", "variables.html#edit" },
        { "DeleteVariablesDialog", "variables.html#delete" },
        { "VariableOrderDialog", "variables.html#order" },
        { "SelectVariablesDialog", "variables.html#order" },
        { "TransformVariableDialog", "variables.html#convert" },
        { "StringToNumericDialog", "variables.html#convert" },
        { "StringToDateDialog", "variables.html#convert" },
        { "DocumentToStringDialog", "variables.html#convert" },
        { "ExtractDocumentDialog", "variables.html#convert" },
        { "NumericTransformDialog", "variables.html#compute" },
        { "RecodeDialog", "variables.html#recode" },
        { "BinningDialog", "variables.html#recode" },
        { "VariableStatisticsDialog", "variables.html#statistics" },
        { "DateTransformDialog", "variables.html#dates" },
        { "TransformDateDialog", "variables.html#dates" },
    };

    // Text processing: options, lists, dictionary, routines and scripts.
    constexpr HelpTopic kTextProcessingWindows[] = {
        { "LemmatizationTestDialog", "text-processing.html#lemmatization" },
        { "EnterExceptionDialog", "text-processing.html#lemmatization" },
        { "TextTransformationDialog", "preprocessing.html#transformation" },
        { "ExternalRoutineDialog", "preprocessing.html#external" },
        { "PythonEditorDialog", "preprocessing.html#python" },
        { "NewProcessDialog", "preprocessing.html" },
        { "SubstitutionSheet", "word-lists.html#substitution" },
        { "SubstitutionDialog", "word-lists.html#substitution" },
        { "ReplaceWordDialog", "word-lists.html#substitution" },
        { "ExclusionSheet", "word-lists.html#exclusion" },
        { "DictionaryTreePanel", "categorization.html" },
        { "DropPanel", "frequencies.html#drop-panel" },
        { "EditCategoryDialog", "categorization.html#editing" },
        { "AddWordsDialog", "categorization.html#editing" },
        { "SelectCategoriesDialog", "categorization.html#editing" },
        { "SelectCategoryDialog", "categorization.html#editing" },
        { "RuleEditorDialog", "categorization.html#rules" },
        { "RegexEditorDialog", "categorization.html#rules" },
        { "CommentDialog", "categorization.html#comments" },
        { "MemoLabelsDialog", "categorization.html#comments" },
        { "OverlapListDialog", "categorization.html#overlaps" },
        { "OverlapWarningDialog", "categorization.html#overlaps" },
        { "UndoDialog", "categorization.html#editing" },
        { "DictionaryInfoDialog", "categorization.html#models" },
        { "PrintTreeDialog", "categorization.html#models" },
        { "NewWordsDialog", "categorization.html#new-words" },
        { "ScriptListDialog", "postprocessing.html#scripts" },
        { "ScriptEditor", "postprocessing.html#scripts" },
        { "ScriptSettingsDialog", "postprocessing.html#scripts" },
        { "ParameterDefinitionDialog", "postprocessing.html#scripts" },
        { "ScriptParameterForm", "postprocessing.html#scripts" },
    };

    // Keywords in context, retrieval and coding.
    constexpr HelpTopic kKwicWindows[] = {
        { "KwicWindow", "kwic.html" },
        { "KwicWindowDefinition", "kwic.html#options" },
        { "TargetDialog", "kwic.html#target" },
        { "KeywordRetrievalWindow", "retrieval.html" },
        { "CodeDefinitionDialog", "retrieval.html#coding" },
        { "SubcategoryDialog", "retrieval.html#coding" },
        { "AutocodingDialog", "retrieval.html#autocoding" },
        { "ReportWindow", "retrieval.html#report" },
        { "ReportRuler", "retrieval.html#report" },
        { "ReportOptionsDialog", "retrieval.html#report" },
    };

    // Crosstab and charts.
    constexpr HelpTopic kCrosstabWindows[] = {
        { "CrosstabWindow", "crosstab.html" },
        { "IndependentVariablesDialog", "crosstab.html#variables" },
        { "CombineVariablesDialog", "crosstab.html#variables" },
        { "SelectValuesDialog", "charts.html#comparison" },
        { "TargetValueDialog", "crosstab.html#variables" },
        { "DeviationTableWindow", "crosstab.html#deviation" },
        { "WordByWordWindow", "crosstab.html#word-by-word" },
        { "ChartPanel", "charts.html#comparison" },
        { "ComparisonChart", "charts.html#comparison" },
        { "FrequencyChartWindow", "charts.html#frequency-chart" },
        { "TagOptionsDialog", "charts.html#word-cloud" },
        { "SeriesChartWindow", "charts.html#series" },
        { "BubblePlotWindow", "charts.html#bubble" },
        { "VariableChartWindow", "charts.html#variable" },
        { "ChartOptionsDialog", "charts.html#options" },
        { "PaletteDialog", "charts.html#options" },
        { "SortChartDialog", "charts.html#options" },
        { "OrderDialog", "charts.html#options" },
    };

    // Co-occurrences and clustering.
    constexpr HelpTopic kCooccurrenceWindows[] = {
        { "CooccurrenceWindow", "cooccurrence.html" },
        { "StatisticsPage", "cooccurrence.html#statistics" },
        { "MappingPage", "cooccurrence.html#mapping" },
        { "MapChartOptionsDialog", "cooccurrence.html#mapping" },
        { "ScatterView3D", "cooccurrence.html#mapping" },
        { "LinkDiagramWindow", "cooccurrence.html#links" },
        { "DiagramSelectionDialog", "cooccurrence.html#links" },
        { "DiagramSizingDialog", "cooccurrence.html#links" },
        { "DiagramStylesDialog", "cooccurrence.html#links" },
        { "DiagramEditDialog", "cooccurrence.html#links" },
        { "ProximityPlotWindow", "cooccurrence.html#proximity" },
        { "SelectCloseDialog", "cooccurrence.html#proximity" },
        { "SilhouetteWindow", "cooccurrence.html#silhouette" },
        { "CaseListDialog", "cooccurrence.html#cases" },
        { "HeatMapWindow", "clustering.html#heatmap" },
        { "CorrespondenceWindow", "clustering.html#correspondence" },
        { "CorrespondenceChartOptions", "clustering.html#correspondence" },
        { "ClusterPaletteDialog", "clustering.html#palette" },
        { "SaveClusterDialog", "clustering.html#saving" },
        { "SaveCaseClusterDialog", "clustering.html#saving" },
    };

    // Text mining: topics, phrases, named entities, misspellings.
    constexpr HelpTopic kTextMiningWindows[] = {
        { "TopicWindow", "topics.html" },
        { "TopicOptionsDialog", "topics.html#options" },
        { "TopicRunWindow", "topics.html" },
        { "TopicModelView", "topics.html#results" },
        { "TopicStatDialog", "topics.html#results" },
        { "TopicItemsDialog", "topics.html#items" },
        { "EnrichmentWindow", "topics.html#enrichment" },
        { "ExtractionSettingsDialog", "extraction-settings.html" },
        { "PhraseWindow", "phrases.html" },
        { "PhraseOptionsDialog", "phrases.html#options" },
        { "PhraseFilterDialog", "phrases.html#filter" },
        { "NamedEntityWindow", "named-entities.html" },
        { "UnknownWordsWindow", "misspellings.html" },
        { "ReplacementDialog", "misspellings.html#replacements" },
        { "SuggestedWordsDialog", "frequencies.html#suggested-words" },
        { "DefinitionWindow", "misspellings.html#definitions" },
    };

    // Classification.
    constexpr HelpTopic kClassificationWindows[] = {
        { "ClassificationWindow", "classification.html" },
        { "SelectFeaturesDialog", "classification.html#features" },
        { "ExperimentWindow", "classification.html#experiments" },
        { "PermuteDialog", "classification.html#experiments" },
        { "FileListDialog", "classification.html#apply" },
        { "SelectTextDialog", "classification.html#apply" },
        { "TestDatabaseDialog", "classification.html#apply" },
        { "SaveClassDialog", "classification.html#apply" },
    };

    // Export and maps.
    constexpr HelpTopic kExportWindows[] = {
        { "ExportDataDialog", "export.html#data-matrix" },
        { "TableauExportDialog", "export.html#tableau" },
        { "MappingDialog", "export.html#mapping" },
        { "MappingSettingsDialog", "export.html#mapping" },
        { "GenerateMarkersDialog", "export.html#mapping" },
        { "PlacemarkDialog", "export.html#mapping" },
        { "MapView", "export.html#map-viewer" },
        { "GeocodingDialog", "export.html#geocoding" },
        { "GeocodingResultsDialog", "export.html#geocoding" },
    };
} // namespace

// Joins the family tables above into one list on the first call and returns that same list from
// then on. A caller gets a reference to shared, read-only data and frees nothing. helpPageOfClass
// searches this list, so a window whose line is missing from every joined table gets an empty
// page.
const QList<HelpTopic>& windowHelpTopics()
{
    // One table per family of windows, read in this order.
    using Family = std::span<const HelpTopic>;
    // The lambda runs once, when control first passes here, and C++ makes other threads arriving
    // at that moment wait until it has finished. The tables it reads are constexpr, so they are
    // ready even if a static object's constructor calls this function before main starts. Calling
    // the lambda on the spot lets the list be const although it is filled in steps.
    static const QList<HelpTopic> topics = [] {
        // Only the key and page pointers are copied into this list, not the characters. They point
        // to string literals, which live as long as the program. An entry built from a temporary
        // string would leave dangling pointers here, because the list outlives whatever filled it.
        QList<HelpTopic> all;
        // The tables are arrays of different lengths, hence of different types (12 entries in the
        // first, 11 in the second), and a braced list needs a single element type. The span gives
        // them one and carries each length along. With these sizes "MainWindow" lands at position
        // 0 and "CustomMessageDialog" at position 12. A new family table must also be named here:
        // otherwise it compiles, but its windows are never found.
        for (const Family family : { Family(kProgramWindows), Family(kSharedDialogs), Family(kImportWindows),
                 Family(kDataWindows), Family(kTextProcessingWindows), Family(kKwicWindows), Family(kCrosstabWindows),
                 Family(kCooccurrenceWindows), Family(kTextMiningWindows), Family(kClassificationWindows),
                 Family(kExportWindows) })
            all += QList<HelpTopic>(family.begin(), family.end());
        // From here the joined list is fixed: it becomes the const static above, and nothing adds
        // to it later. Windows therefore cannot register themselves at run time; they have to
        // stand in one of the tables when the program is built.
        return all;
    }();
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // keep it or iterate over it without taking a copy.
    return topics;
}

// This list is separate from the window list because its keys are of another kind: object names
// given to widgets, not class names. The two sets are searched apart, so a key must go into the
// list its lookup reads. "PageSuggestions" here and "SuggestionPage" among the windows both lead
// to "frequencies.html#suggestions", yet neither is found through the other's function.
const QList<HelpTopic>& mainPageHelpTopics()
{
    // Several keys may share a page: "PageDictionaries", "PagePreprocessing" and "PageOptions" all
    // open "text-processing.html". The table therefore works only from key to page and cannot tell
    // from a page which tab it came from. The keys must match the widgets' object names letter for
    // letter, and the compiler does not check this: renaming an object without changing its line
    // here makes its lookup come back empty.
    static const QList<HelpTopic> topics {
        { "PageData", "data.html" },
        { "PageDictionaries", "text-processing.html" },
        { "PagePreprocessing", "text-processing.html" },
        { "PageOptions", "text-processing.html" },
        { "PageLanguages", "text-processing.html#languages" },
        { "PageSubstitution", "word-lists.html#substitution" },
        { "PageExclusion", "word-lists.html#exclusion" },
        { "PageCategorization", "categorization.html" },
        { "NewPageOptions", "postprocessing.html" },
        { "PageFrequency", "frequencies.html" },
        { "PageComparisons", "frequencies.html#comparisons" },
        { "PageSuggestions", "frequencies.html#suggestions" },
        { "PageExtraction", "topics.html" },
        { "TopicsPage", "topics.html" },
        { "PagePhrase", "phrases.html" },
        { "PageNER", "named-entities.html" },
        { "PageMisspellings", "misspellings.html" },
        { "PageDendro", "cooccurrence.html" },
        { "PageCrosstab", "crosstab.html" },
        { "PageKWIC", "kwic.html" },
        { "PageClassification", "classification.html" },
        { "PageExplorePhrases", "phrases.html" },
        { "PageExploreTopics", "topics.html" },
    };
    // Built on the first call and shared afterwards, as the window list is. The order of the lines
    // has no effect on a lookup as long as each key occurs once.
    return topics;
}

namespace
{
    // The search behind both public lookups; they differ only in the list they pass and in how
    // they prepare the key. The comparison is exact and respects case: "CrosstabWindow" gives
    // "crosstab.html", while "crosstabwindow" gives nothing. The result keeps any "#section" part,
    // so a caller that needs the bare file name has to split it off.
    QString lookUp(const QList<HelpTopic>& topics, const QString& key)
    {
        // A plain scan from the front is enough for fewer than two hundred entries looked up one
        // at a time. The first match ends it, so if a key were entered twice the earlier line
        // would win, and for windows that means the earlier family table. QLatin1String wraps the
        // key without building a QString for each comparison, which requires the keys to stay
        // within Latin-1.
        for (const HelpTopic& t : topics)
            if (key == QLatin1String(t.key))
                return QString::fromLatin1(t.page);
        // An unknown key is an ordinary outcome and not an error: the caller receives a null
        // string, for which isEmpty() is true, and has to choose what to show instead.
        return QString();
    }
} // namespace

// Accepts the name with or without its namespace, since Qt's meta-object reports a class with the
// namespace in front while the table holds bare names. Because the qualifier is dropped, two
// classes of the same name in different namespaces would share one entry.
QString helpPageOfClass(const QString& className)
{
    // Searching from the end leaves only the last part, however many qualifiers come before it:
    // "a::b::DropPanel" is looked up as "DropPanel".
    const qsizetype colons = className.lastIndexOf(QLatin1String("::"));
    // For "vx::CrosstabWindow" the separator is at position 2, so the name is taken from position
    // 4, past both colons. Without a separator the position is -1 and the name must be used whole:
    // adding 2 would start at position 1 and look for "rosstabWindow". A name that ends in "::"
    // leaves an empty key, which matches no entry.
    return lookUp(windowHelpTopics(), colons < 0 ? className : className.mid(colons + 2));
}

// The object name is compared as it stands, with no qualifier removed, unlike the class names
// above.
QString helpPageOfMainPage(const QString& objectName)
{
    // A widget that was never given an object name reports an empty one. No key in the table is
    // empty, so the scan would find nothing anyway; the test answers at once and keeps unnamed
    // widgets from ever matching an entry.
    return objectName.isEmpty() ? QString() : lookUp(mainPageHelpTopics(), objectName);
}

} // namespace vx
