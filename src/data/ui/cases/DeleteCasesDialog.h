// "Delete Cases": every case by its description with a check box; OK deletes the ticked cases and packs
// the table.
#pragma once

#include "data/project/ProjectContext.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace vx
{

class DeleteCasesDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit DeleteCasesDialog(const ProjectContext& project, QWidget* parent = nullptr);

    QTreeWidget* RecordList;
    QPushButton* OkBtn;

    // Lists the cases the data module visits, the current one ticked.
    void fill();
    int tickedCount() const;
    // Deletes the ticked cases and packs the table; returns the number deleted.
    int deleteTicked();

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    void countTicked();
};

} // namespace vx
