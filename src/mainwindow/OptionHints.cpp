// The text-processing options' tooltips.
#include "mainwindow/OptionHints.h"

#include <QCoreApplication>

namespace vx
{

// Looks up an option's tooltip by the name of its control and returns it in the language shown at
// the time of the call. The names and English texts sit in one constant table that is scanned from
// the top; the text found then goes through Qt's translation. Nothing is cached between calls, so
// after a language switch a caller has to ask again and set the tooltip anew. A new option needs
// only a new row, provided its name is spelled as the callers pass it.
QString optionHint(const QString& optionName)
{
    // The table is static and holds only pointers to string literals, so it is set up once and a
    // lookup copies no row. The order of the rows has no meaning for the result as long as each
    // name occurs once; if a name were entered twice, the upper row would win and the lower one
    // would never be reached. The group comments follow the places where the options appear and
    // play no part in the search.
    static const struct {
        // The key must equal the control's name to the letter, as the comparison respects case:
        // "MaxPct" is found, "maxpct" is not. Renaming a control without its row here makes its
        // tooltip vanish without any error, because an unmatched name is an ordinary outcome. Keep
        // the names plain ASCII, since they are compared as Latin-1.
        const char* name;
        // QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for Qt's text
        // extraction, under the context "OptionHints". The English text is itself the key to its
        // translation, so changing even a comma here cuts it off from the existing translations,
        // and the tooltip appears in English until they are updated. Escapes count as the
        // character they produce: the doubled backslash in the Collapse text is a single one in
        // the key and on screen.
        const char* hint;
    } hints[] = {
        // Text Processing > Options
        { "PreprocessingActive",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Pass every document through the chosen routine before its words are counted") },
        { "PreprocessingList", QT_TRANSLATE_NOOP("OptionHints", "The preprocessing routine the analysis applies") },
        { "StemmingActive",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Count words by their stem, so that \"economy\" and \"economies\" count as one word") },
        { "StemmingLanguage", QT_TRANSLATE_NOOP("OptionHints", "The language whose stemming rules are applied") },
        { "LemmatizationActive",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Count inflected forms under their dictionary form (\"went\" as \"go\")") },
        { "LemmatizationList", QT_TRANSLATE_NOOP("OptionHints", "The lemmatization list the analysis uses") },
        { "ValidChar2",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Characters that count as letters wherever they appear (for example _ or #)") },
        { "ValidChar3",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Characters that count as letters only between two letters (for example ' or -)") },
        { "CaseSensitive",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Keep upper and lower case apart: \"Union\" and \"union\" become two words") },
        { "ProcessNumeric", QT_TRANSLATE_NOOP("OptionHints", "Count numbers as words instead of word separators") },
        { "InBraces", QT_TRANSLATE_NOOP("OptionHints", "Leave out any text written between { and }") },
        { "InBracket", QT_TRANSLATE_NOOP("OptionHints", "Analyze only the text written between [ and ]") },
        { "IgnoreBracket", QT_TRANSLATE_NOOP("OptionHints", "Leave out any text written between [ and ]") },
        { "RemoveDuplicates",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Count a repeated paragraph (or document) only the first time it occurs") },
        { "isDuplicateDocuments",
            QT_TRANSLATE_NOOP("OptionHints", "Look for whole repeated documents instead of repeated paragraphs") },
        { "isStripping", QT_TRANSLATE_NOOP("OptionHints", "Analyze only the beginning of each document") },
        { "StripNbWords", QT_TRANSLATE_NOOP("OptionHints", "How many words of each document are analyzed") },
        { "StripToParagraph",
            QT_TRANSLATE_NOOP("OptionHints", "Extend the cut to the end of the paragraph where it falls") },
        { "isConvertEmojis",
            QT_TRANSLATE_NOOP("OptionHints", "Replace each emoji by its name, so that it counts as words") },
        { "NewIncludeMissing",
            QT_TRANSLATE_NOOP("OptionHints", "Also analyze cases whose independent variables have missing values") },
        { "SampleOnly",
            QT_TRANSLATE_NOOP("OptionHints", "Analyze a random sample of the cases instead of all of them") },
        { "SkipSize", QT_TRANSLATE_NOOP("OptionHints", "One case out of this many is drawn into the sample") },
        // Text Processing > Postprocessing (and the phrase window's criteria)
        { "MaxItems", QT_TRANSLATE_NOOP("OptionHints", "Keep only the highest-ranking items in the results") },
        { "NMaxItem", QT_TRANSLATE_NOOP("OptionHints", "How many items are kept") },
        { "MaxItemCriteria",
            QT_TRANSLATE_NOOP(
                "OptionHints", "The figure by which the items are ranked before the maximum is applied") },
        { "ForceInclude",
            QT_TRANSLATE_NOOP(
                "OptionHints", "With a categorization dictionary, also list frequent words that no category holds") },
        { "MinStatR",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Checked: count the cases holding the word; unchecked: count its occurrences") },
        { "MinStat", QT_TRANSLATE_NOOP("OptionHints", "The smallest count a word needs to be added") },
        { "ForceExclude", QT_TRANSLATE_NOOP("OptionHints", "Drop the items counted fewer times than the limit") },
        { "MinStatR2",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Checked: count the cases holding the item; unchecked: count its occurrences") },
        { "MinStat2", QT_TRANSLATE_NOOP("OptionHints", "Items counted fewer times than this are dropped") },
        { "ForceExclude2",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Drop the items found in nearly every case: they tell the cases apart poorly") },
        { "MaxPct",
            QT_TRANSLATE_NOOP("OptionHints", "Items found in more than this percentage of the cases are dropped") },
        { "LeaveZero",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Keep the categories no word of the documents matched, with a count of 0") },
        // Categorization level bar
        { "AsShown",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Count under the categories down to a level, or exactly as the tree is expanded") },
        { "IncludeLevel",
            QT_TRANSLATE_NOOP("OptionHints", "The deepest level of the tree whose categories are counted") },
        { "Collapse",
            QT_TRANSLATE_NOOP(
                "OptionHints", "Name each category by its whole path (\"ECONOMY\\TAXES\") instead of its own name") },
        { "CatOnly", QT_TRANSLATE_NOOP("OptionHints", "Count categories only, never the words listed under them") },
        { "WeightVarList",
            QT_TRANSLATE_NOOP("OptionHints", "The numeric variable whose value weights the words of each case") },
        { "Overlap",
            QT_TRANSLATE_NOOP("OptionHints",
                "Let a word belong to several categories; otherwise the run warns of such words first") },
        { "isShowWarnings",
            QT_TRANSLATE_NOOP("OptionHints", "Keep exclusion words listed twice instead of merging them") },
        // Languages
        { "ThesaurusList",
            QT_TRANSLATE_NOOP("OptionHints", "The thesaurus whose synonyms the word suggestions offer") },
        { "DictionaryList", QT_TRANSLATE_NOOP("OptionHints", "The spelling dictionaries the spelling checks use") },
        { "IgnoreNumbers", QT_TRANSLATE_NOOP("OptionHints", "The spelling check skips words that contain digits") },
        { "IgnoreUppercase", QT_TRANSLATE_NOOP("OptionHints", "The spelling check skips words written in capitals") },
    };
    // Whole names are compared, not beginnings, which keeps neighbours apart: "MinStatR2" passes
    // the row of "MinStatR" and stops at its own. The translation happens here and not in the
    // table, because the table is filled only once and would otherwise keep the language of the
    // first call. The context given must be the one used in the rows, or no translation is found
    // and the English text comes back.
    for (const auto& h : hints)
        if (optionName == QLatin1String(h.name))
            return QCoreApplication::translate("OptionHints", h.hint);
    // An unknown name is no error: the caller gets an empty string, which as a tooltip shows
    // nothing.
    return QString();
}

} // namespace vx
