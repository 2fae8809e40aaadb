// Writes a thesaurus package (".wth", read by ThesaurusPackage): the lemmas with their inflected forms and
// the synonym lists, packed as NAME.flex, NAME.sidx and NAME.sdat. The build writes the packages of the
// Proof folder with it (verbarix-make-thesauri).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vx
{

struct PackageWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ThesaurusPackageWriter
{
public:
    // A lemma and its forms (the lemma itself is listed as a form when it is one).
    void addLemma(const QString& lemma, const QStringList& forms);
    // The synonyms of a word; every synonym becomes an index word as well.
    void addSynonyms(const QString& word, const QStringList& synonyms);
    // Index words in capitals (Unicode upper-casing), sorted, each once: the places the word numbers of
    // the synonym data count.
    QStringList indexWords() const;
    // Writes the package (a new file renamed into place). Raises PackageWriteError: more index words than
    // 16-bit word numbers can count, or the file cannot be written.
    void write(const QString& wthPath) const;

    // The three members' contents, for tests.
    QByteArray flexText() const;
    QByteArray sidxText(QList<quint32>* positions = nullptr) const;
    QByteArray sdatData() const;

private:
    QMap<QString, QStringList> forms_;
    QMap<QString, QStringList> synonyms_;
};

} // namespace vx
