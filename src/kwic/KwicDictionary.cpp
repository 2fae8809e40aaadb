// The dictionary entries of a keyword-in-context row.
#include "kwic/KwicDictionary.h"

#include "common/strings/StringUtils.h"
#include "common/text/Wildcard.h"
#include "engine/dictionary/WordCharacterSets.h"
#include "engine/model/CategorizationModel.h"

namespace vx
{

namespace
{

// The entry's path with "/" between its levels and around it, case-folded: "/ECONOMY/TAXES (1)/".
QString slashPath(const CategorizationModel& model, int i, WordCase wordCase)
{
    QString path = model.path(i);
    path.replace(u'\\', u'/');
    return CaseFold(path, wordCase) + u'/';
}

// The keyword must arrive folded and with its blanks as "_", since only the item's word is brought
// to that form here.
bool itemMatches(const CategorizationModel& model, int i, const QString& keyword, WordCase wordCase)
{
    if (!model.isItem(i))
        return false;
    QString word = CaseFold(CategorizationModel::itemWord(model.text(i)).trimmed(), wordCase);
    word.replace(u' ', u'_');
    return WildcardMatch(word, keyword);
}

} // namespace

QList<int> KwicDictionaryEntries(
    const CategorizationModel& model, const QString& category, const QString& keyword, WordCase wordCase)
{
    QString key = CaseFold(keyword.trimmed(), wordCase);
    key.replace(u' ', u'_');
    // A no-break space inside the keyword must become "_" as well, or it could not equal the "_"
    // that stands for a blank in an item's word.
    key.replace(QChar(0x00A0), u'_');
    // The slashes at both ends make whole levels match: "/TAX/" is not found in "/ECONOMY/TAXES/".
    const QString under = u'/' + CaseFold(category.trimmed(), wordCase) + u'/';
    QList<int> found;
    QList<int> anywhere;
    for (int i = 0; i < model.tree.count(); ++i) {
        if (!itemMatches(model, i, key, wordCase))
            continue;
        anywhere << i;
        const int parent = model.parent(i);
        // The parent's path is tested, so an item's own name cannot pass for the category, while
        // items in deeper subcategories still count.
        if (parent >= 0 && slashPath(model, parent, wordCase).contains(under))
            found << i;
    }
    if (found.isEmpty() && anywhere.size() == 1)
        return anywhere;
    return found;
}

bool KwicCategoryHasEntries(const CategorizationModel& model, const QString& category, WordCase wordCase)
{
    const QString under = u'/' + CaseFold(category.trimmed(), wordCase) + u'/';
    // Here the category must be the last level of the path, so a subcategory below it does not
    // count as the category itself.
    for (int i = 0; i < model.tree.count(); ++i)
        if (model.isCategory(i) && model.hasChildren(i) && slashPath(model, i, wordCase).endsWith(under))
            return true;
    return false;
}

QString KwicWordsAtSelection(const QString& text, int start, int end, const CharacterClass& wordCharacters)
{
    const auto wordChar = [&](QChar c) { return c.isLetter() || (c.unicode() < 128 && wordCharacters.contains(c)); };
    // Start is bounded first because it is the lower bound for end: with 10 characters, 12 and 5
    // become 10 and 10, an empty selection.
    start = qBound(0, start, int(text.size()));
    end = qBound(start, end, int(text.size()));
    const int limit = end > start ? 200 : 100;
    // Both loops share the limit and the left side takes first; a selection already over 200
    // characters is neither extended nor shortened.
    while (start > 0 && wordChar(text.at(start - 1)) && end - start < limit)
        --start;
    while (end < text.size() && wordChar(text.at(end)) && end - start < limit)
        ++end;
    return text.mid(start, end - start).trimmed();
}

} // namespace vx
