// "Variable order": the project's variables in a list the user arranges with Up, Down or by dragging;
// on OK the table takes that order.
#pragma once

#include "data/project/ProjectContext.h"

#include <QDialog>

class QListWidget;

namespace vx
{

class VariableOrderDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit VariableOrderDialog(const ProjectContext& project, QWidget* parent = nullptr);

    QListWidget* ListOfCharts;
    void fill();
    void move(int by);
    QStringList order() const;

public slots:
    // The data window's command: fill, show, and on OK restructure the table.
    void execute(const QString& variable, int tag, const QString& caption);
};

} // namespace vx
