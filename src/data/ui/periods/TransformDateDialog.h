// "Date tranformation": a date or date-time variable rewritten (or a new variable filled) with the codes
// of a period (decade, year, quarter and year, month and year, month, week day, day of the month, the
// week's Monday, hour), the codes of the named periods labelled.
#pragma once

#include "data/project/ProjectContext.h"

#include <QDialog>

#include <QList>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx
{

// The pass itself: every case of the table in its natural order (filter and sort index off); returns
// the cases written. kind as DatePeriods; overwrite or a new target name.
int TransformDateVariable(const ProjectContext& project, const QString& source, const QString& target, int kind);

class TransformDateDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit TransformDateDialog(const ProjectContext& project, QWidget* parent = nullptr);

    QRadioButton* isOverwrite;
    QRadioButton* isNew;
    QLineEdit* NewVarName;
    QPushButton* OKBtn;
    QRadioButton* button(int kind) const;

    void prepare(const QString& variable);
    void refreshButtons();
    // OK: the questions, then the pass. True when the variable was written.
    bool OKBtnClick();

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    int chosenKind() const;
    QString source_;
    QList<QRadioButton*> kinds_;
};

} // namespace vx
