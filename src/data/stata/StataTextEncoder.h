// Texts of a Stata file in its code page: UTF-8 in release 118; Windows-1252 before, where a text beyond
// it is refused in the name of its owner (a variable, a value-label set or the data label).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

struct StataLayout;

class StataTextEncoder
{
public:
    // Told of every refused text: the message, and whether it is the first refusal of that owner since
    // the last forgetOwners.
    using RefusalHandler = std::function<void(const QString& message, bool firstForOwner)>;

    // layout gives the release group at the time of each call.
    StataTextEncoder(const StataLayout& layout, RefusalHandler onRefusal);

    // Whether the file's release can hold the text.
    bool fits(const QString& text) const;
    QByteArray encode(const QString& text, const QString& owner);
    // A text in a field of fixed width: cut to the width (never inside a UTF-8 sequence) and padded
    // with zero bytes.
    QByteArray fixedField(const QString& text, int width, const QString& owner);
    void refuse(const QString& owner);
    // Texts refused so far; a writer that sees the count grow fails its output.
    int refusals() const { return m_refusals; }
    // A new output names each owner once again.
    void forgetOwners() { m_refusedOwners.clear(); }

private:
    const StataLayout& m_layout;
    RefusalHandler m_onRefusal;
    QStringList m_refusedOwners;
    int m_refusals = 0;
};

} // namespace vx
