// The destination controls every conversion dialog shows: "Overwrite existing variable" and "Store into a
// new variable named:" with its name box (capitals, at most 10 characters, letters, digits and "_",
// leading digits removed; typing a name selects "Store into a new variable named:").
#pragma once

#include "data/project/ProjectContext.h"
#include "data/variables/ConversionDestination.h"

#include <QGroupBox>

class QLineEdit;
class QRadioButton;

namespace vx
{

class DestinationBox : public QGroupBox
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit DestinationBox(const ProjectContext& project, QWidget* parent = nullptr);

    QRadioButton* isOverwrite;
    QRadioButton* isNew;
    QLineEdit* NewVarName;

    bool overwrite() const;
    QString newName() const;
    // "Store into a new variable named:" with an empty name (the data window's start).
    void reset();
    // OK may be pressed: "Overwrite existing variable", or a new name that differs from the source.
    bool complete(const QString& source) const;
    // Runs the checks of a new name when "Store into a new variable named:" is chosen; a refused name
    // takes the focus. *exists: the name is an existing variable.
    DestinationCheck check(bool* exists);

signals:
    void changed();
};

} // namespace vx
