// "Script Options (with punctuations & paragraphs)": a post-processing script's name, description
// and data request (which exchange tables it reads).
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vx
{

class Session;

class ScriptSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // The scripts' folder, the project and the last run come from the session.
    explicit ScriptSettingsDialog(Session& session, QWidget* parent = nullptr);

    // For a new script (also "Save as..."): the name editable, name and description empty, the
    // default request. Otherwise the current script's settings with the name read-only.
    void setNewScript();
    void setScript(const QString& name, const QString& description, const QString& dataRequest);

    QString name() const;
    QString description() const;
    QString dataRequest() const;

    QLineEdit* ScriptNameEdit;
    QPlainTextEdit* ScriptDescriptionEdit;
    QCheckBox* measures[4];
    QCheckBox* SourcesBox;
    QCheckBox* TokensBox;
    QComboBox* Segmentation;
    QPushButton* OKBtn;

    // OK is enabled for a trimmed name of 3 characters or more and at least one table requested.
    void refreshButtons();
    // OK: a new script whose file exists asks "File exists! Do you want to overwrite it?"; No keeps
    // the dialog open (nothing is taken).
    void okClick();

private:
    Session& session_;
    bool newScript_ = true;
};

} // namespace vx
