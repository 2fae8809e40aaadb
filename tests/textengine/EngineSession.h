// A small session over one engine instance for the tests: settings, a batch of texts, and the
// results read back through the binding.
#pragma once

#include "engine/ZV_Common_Interface.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace vxtest
{

// Wraps one engine instance so that a test can go from settings and texts to results in a few
// calls. The constructor only stores the settings and creates the instance; run() clears it, hands
// over the settings and processes the documents as one batch. The reading methods then query the
// same handle, so they belong after run(). The helper rule() builds a dictionary line for
// Settings::dictionary.
struct Doc {
    QString text;
    qint32 record = 1;
    qint32 variable = 1;
    // Reaches the engine only when Settings::useWeights is on.
    double weight = 1.0;
};

struct Settings {
    // Lines of category, item and weight, parted by tabs and joined with "\r\n".
    QString dictionary;
    QString exclusions;
    QString substitutions;
    QString accepted;
    QString embedded;
    bool numbers = false;
    bool caseSensitive = false;
    QString stemmer;
    bool useWeights = false;
};

class EngineSession
{
public:
    explicit EngineSession(const Settings& s = {})
        : m_settings(s)
    {
        vx::LoadEngineLibrary(true);
        m_h = vx::ContentAnalysis_Create();
    }
    // The database is closed first, while the handle still names a live instance.
    ~EngineSession()
    {
        vx::ContentAnalysis_DbClose(m_h);
        vx::ContentAnalysis_Destroy(m_h);
    }
    // For calls to the binding that this class does not wrap; the session still destroys the
    // instance.
    vx::EngineHandle handle() const { return m_h; }

    void run(const QList<Doc>& docs)
    {
        using namespace vx;
        ContentAnalysis_Clear(m_h);
        ContentAnalysis_SetAcceptedCharacters(m_settings.accepted, m_h);
        ContentAnalysis_SetEmbeddedCharacters(m_settings.embedded, m_h);
        ContentAnalysis_SetAcceptNumericalCharacters(m_settings.numbers, m_h);
        ContentAnalysis_SetCaseSensitive(m_settings.caseSensitive, m_h);
        if (!m_settings.stemmer.isEmpty()) {
            ContentAnalysis_SetStemmerLanguage(m_settings.stemmer, m_h);
            ContentAnalysis_SetStemmerIsActive(true, m_h);
        }
        // Empty lists are not sent. The stored settings stay the same for the session, so a second
        // run() has no earlier list of its own to take back.
        if (!m_settings.exclusions.isEmpty())
            ContentAnalysis_SetExclusionList(m_settings.exclusions, m_h);
        if (!m_settings.substitutions.isEmpty()) {
            ContentAnalysis_SetSubstitutionList(m_settings.substitutions, m_h);
            ContentAnalysis_SetSubstitutionIsActive(true, m_h);
        }
        if (!m_settings.dictionary.isEmpty())
            ContentAnalysis_SetDictionaryCustom(m_settings.dictionary, m_h);
        ContentAnalysis_SetUseRecordWeight(m_settings.useWeights, m_h);
        ContentAnalysis_BeginUpdate(m_h);
        for (const Doc& d : docs) {
            // Set before the text it applies to, anew for each document.
            if (m_settings.useWeights)
                ContentAnalysis_SetRecordWeight(d.weight, m_h);
            ContentAnalysis_ProcessTextString(d.text, d.record, d.variable, false, m_h);
        }
        ContentAnalysis_EndUpdate(m_h);
    }
    void run(const QString& text) { run(QList<Doc> { { text } }); }

    QStringList categories() const
    {
        QString s;
        vx::ContentAnalysis_Categories(m_h, s);
        return lines(s);
    }
    QStringList leftovers() const
    {
        QString s;
        vx::ContentAnalysis_Leftovers(1, 1, m_h, s);
        return lines(s);
    }
    // "NAME=frequency" for every matched category, in the engine's order.
    QStringList categoryFrequencies() const
    {
        // The names are sent in the order they were read, so that f[i] belongs to cats[i].
        const QStringList cats = categories();
        vx::EngineDoubles f;
        vx::ContentAnalysis_CategoryFrequencyDefault(cats.join("\r\n"), m_h, f);
        QStringList out;
        for (int i = 0; i < cats.size(); ++i)
            out << cats[i] + "=" + QString::number(f.value(i));
        return out;
    }
    double categoryFrequency(const QString& name, qint32 record = 0) const
    {
        vx::EngineDoubles f;
        vx::ContentAnalysis_CategoryFrequency(name, record, false, 0, 0, m_h, f);
        return f.value(0);
    }
    // Splitting an empty string would give one empty entry, and a test expecting no categories
    // would fail.
    static QStringList lines(const QString& s) { return s.isEmpty() ? QStringList() : s.split("\r\n"); }

private:
    Settings m_settings;
    vx::EngineHandle m_h = 0;
};

// The no-break space that separates the parts of a rule.
inline const QString kNbsp = QString(QChar(0x00A0));
// For category T, parts TAX, NOT NEAR, RAISE, /A, /S1 and weight 2, the line is T, a tab, "@R
// [...]" holding the five parts, a tab and 2. Because the separator is a no-break space, the plain
// space in NOT NEAR does not split that operator.
inline QString rule(const QString& category, QStringList parts, const QString& weight = "1")
{
    return category + "\t@R [" + parts.join(kNbsp) + "]\t" + weight;
}

} // namespace vxtest
