// Editor of a title and a description (used when a report page is kept with Shift held).
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace vx
{

class EditDescriptionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit EditDescriptionDialog(QWidget* parent = nullptr);

    // Fills the boxes, shows the dialog modally and, on OK only, returns the edited texts.
    bool EditDescription(QString& title, QString& description);
    void prepare(const QString& title, const QString& description);
    QString descriptionText() const;

    QLineEdit* Title;
    QPlainTextEdit* Description;
};

} // namespace vx
