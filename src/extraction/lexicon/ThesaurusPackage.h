// A thesaurus package (".wth"): a zip file bringing, for one language, lemmas with their inflected forms
// (NAME.flex), a synonym index (NAME.sidx) and the synonym data (NAME.sdat). Only those three members are
// unpacked, into the data folder, and deleted again when the package is freed.
//
// NAME.flex: lines "LEMMA<TAB>n" (the first n characters of the lemma are the stem of the form lines
//            that follow) and "<TAB>ending" (a form: stem + ending).
// NAME.sidx: lines "WORD<TAB>position" (position in 16-bit units of the synonym data).
// NAME.sdat: 16-bit little-endian units; at a word's position a count c and c word numbers (places in
//            the sorted synonym index; 0xFFFF stands for no word).
#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx
{

class ThesaurusPackage
{
public:
    // fileName: the package's path with any extension (".wth" is opened); dataFolder: where its three
    // files are unpacked.
    ThesaurusPackage(const QString& fileName, const QString& dataFolder);
    ~ThesaurusPackage();
    ThesaurusPackage(const ThesaurusPackage&) = delete;
    ThesaurusPackage& operator=(const ThesaurusPackage&) = delete;

    QString GetLemma(const QString& word) const; // several lemmas joined by CRLF; the word when unknown
    QString GetForms(const QString& lemma) const; // the argument, then CRLF + each form
    QString GetSynonyms(const QString& word) const; // each synonym followed by CRLF
    QString GetSynonymsAndForms(const QString& word) const; // sorted, each once, each followed by CRLF

    // What loading reported once each: lines whose number is not a whole number, a form before the first
    // lemma ("Cannot find the lemma of "), members that could not be unpacked.
    const QStringList& reports() const { return reports_; }
    QString basePath() const { return base_; }

private:
    struct Form {
        QString text;
        int lemma = -1;
    };
    struct Lemma {
        QString text;
        QList<int> forms;
    };
    struct IndexWord {
        QString text;
        quint32 position = 0;
    };
    void load();
    QStringList synonymList(const QString& word) const;
    void report(const QString& text);

    QString base_;
    QStringList unpacked_;
    QList<Form> forms_;
    QList<Lemma> lemmas_;
    QList<IndexWord> index_;
    std::unique_ptr<QFile> data_;
    QStringList reports_;
};

} // namespace vx
