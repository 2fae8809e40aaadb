// The word-by-word crosstab (developer mode): the ticked included items as columns against the others
// as rows, each cell the number of sentences holding both; a cell lists the sentences where the two
// meet, the column item's words in red and the row item's in green, with a preview of the sentence.
#pragma once

#include "crosstab/table/WordByWord.h"

#include <QDialog>

#include <functional>

class QTextBrowser;

namespace vx
{

class Session;
class CheckListEdit;
class StringGrid;

class WordByWordWindow : public QDialog
{
    Q_OBJECT
public:
    // By default the window reads the session's last run and project.
    explicit WordByWordWindow(Session& session, QWidget* parent = nullptr);

    CheckListEdit* KeywordList = nullptr;
    StringGrid* CGrid = nullptr;
    StringGrid* HitGrid = nullptr;
    QTextBrowser* RecMemo = nullptr;

    // "&Search": the crosstab of the ticked items against the others.
    void RetrieveBtnClick();
    // The sentences the selected cell's two items share.
    void CGridSelectCell(int col, int row);
    // The preview of the hit grid's row.
    void HitGridSelectCell(int row);
    // The marked texts of the hit grid's rows (from row 1).
    const QStringList& markedTexts() const { return marked_; }

    // What the window reads of the engine and the project (the program's by default; tests set their own).
    struct Source {
        std::function<QStringList()> items;
        // The engine's sentence co-occurrence matrix of the items, as rows of counts.
        std::function<QList<QList<quint32>>(const QStringList& items)> matrix;
        std::function<QList<SentenceKey>(const QString& item)> locations;
        std::function<QStringList(const QString& item)> expressions;
        std::function<QString(qint64 record)> caseDescription;
        // The sentences of a document variable (1 = the first) of the record.
        std::function<QStringList(qint64 record, int documentVariable)> sentences;
    };
    void setSource(Source source) { source_ = std::move(source); }
    static Source programSource(Session& session);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Source source_;
    bool loaded_ = false;
    QStringList items_;
    QStringList marked_;
};

// The main window's word-by-word crosstab command: the dialog, modal.
void ShowWordByWordCrosstab(Session& session, QWidget* parent);

} // namespace vx
