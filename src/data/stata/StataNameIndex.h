// Finding a variable of a Stata file by its name: the exact name first, then the name in any letter case.
#pragma once

#include "data/stata/StataLayout.h"

#include <QHash>
#include <QString>

#include <vector>

namespace vx
{

class StataNameIndex
{
public:
    void clear()
    {
        m_exact.clear();
        m_folded.clear();
    }
    // A name already held keeps the index of its first variable.
    void add(const QString& name, int index)
    {
        if (!m_exact.contains(name))
            m_exact.insert(name, index);
        const QString folded = name.toCaseFolded();
        if (!m_folded.contains(folded))
            m_folded.insert(folded, index);
    }
    void rebuild(const std::vector<StataVariable>& vars)
    {
        clear();
        for (int i = 0; i < int(vars.size()); ++i)
            add(vars[size_t(i)].name, i);
    }
    // -1 when no variable has the name.
    int find(const QString& name) const
    {
        const auto it = m_exact.constFind(name);
        if (it != m_exact.constEnd())
            return it.value();
        return m_folded.value(name.toCaseFolded(), -1);
    }

private:
    QHash<QString, int> m_exact;
    QHash<QString, int> m_folded;
};

} // namespace vx
