// A list of dictionary words that is either kept sorted (ordinal order; equal entries given together
// are kept, so a dictionary may hold duplicates, but add() ignores a text already present) or in the
// order it was given, with the lookups the dictionary routines use.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

class WordList
{
public:
    WordList() = default;
    explicit WordList(QStringList items, bool sorted = false);

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QString& at(int index) const { return m_items.at(index); }
    const QStringList& items() const { return m_items; }

    bool isSorted() const { return m_sorted; }
    // Turning sorting on sorts the list.
    void setSorted(bool sorted);

    // Position of the text (the first of equal ones), -1 when absent (binary search when sorted).
    int indexOf(const QString& text) const;
    bool contains(const QString& text) const { return indexOf(text) >= 0; }
    // Sorted lists: true when present; index is where it is or would be inserted.
    bool find(const QString& text, int& index) const;

    // Adds the text (in place when sorted, where an equal text is kept once); returns its position.
    int add(const QString& text);
    void clear() { m_items.clear(); }
    // Replaces the content (sorted again when the list is sorted).
    void setItems(const QStringList& items);

private:
    QStringList m_items;
    bool m_sorted = false;
};

} // namespace vx
