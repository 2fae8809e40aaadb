// The reader of the English synonym file "English.Ths": a two-letter index into sorted word records of
// packed capitals, each listing the record numbers of its synonyms. Read on demand, never loaded whole.
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace vx
{

class ThsReader
{
public:
    static constexpr int kMaxWord = 21; // characters of an unpacked word that are kept
    static constexpr int kMaxSynonyms = 90; // references read of one record

    // True when the file opened and its signature and index were read.
    bool open(const QString& path);
    // The same over an open readable, seekable device (a buffer in tests and the fuzz target).
    bool open(std::unique_ptr<QIODevice> device);
    void close();
    bool isOpen() const { return open_; }
    // The synonyms of word, sorted case-blind without repeats, their letters following the query's
    // case ("Fast" gives capitalised synonyms). Empty when closed, not found, or the file is damaged.
    QStringList getSynonyms(const QString& word);

    // Raises a-z to A-Z, nothing else.
    static QString upperCase(const QString& s);
    static QString unpackWord(const QByteArray& packed);
    // The entry in lower case, with the query's capitals at the same positions when the query holds
    // any lower-case letter a-z.
    static QString matchCase(const QString& query, const QString& entry);

private:
    struct Synonym {
        QString word;
        quint16 record = 0;
    };
    bool findWord(const QString& query);
    bool readSynonyms(qint64 listPosition, int count);
    bool readByte(quint8& b);
    bool readString(QByteArray& out);

    std::unique_ptr<QIODevice> file_;
    bool open_ = false;
    std::array<quint16, 676> index_ {};
    QString currentWord_;
    QList<Synonym> synonyms_;
};

} // namespace vx
