// "Import RIS Data File": the categories found in a RIS file to take as variables, the publication
// year as a date, and the start and end pages merged into one variable.
#pragma once

#include "import/RisImport.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace vx
{

class Settings;

class RisImportDialog : public QDialog
{
    Q_OBJECT
public:
    // The file is read within the limits of the settings given, and the categories checked at OK are
    // kept in them.
    explicit RisImportDialog(Settings& settings, QWidget* parent = nullptr);

    // Reads the file (the first pass), shows the dialog modally and, on OK, writes the import table at
    // tableBase. True when the table was written.
    bool Execute(const QString& file, const QString& tableBase);

    QListWidget* fieldsAvailable() const { return list_; }
    QCheckBox* pubYearAsDate() const { return pubYearDate_; }
    QCheckBox* mergePages() const { return pages_; }
    QPushButton* okButton() const { return ok_; }

    // The categories checked at the last OK since the program started (";" + each label + ";").
    static QString& rememberedSelection();
    // Runs the shown dialog; tests replace it (answer: the result).
    static std::function<int(RisImportDialog&)>& runner();

private:
    void fillList();
    void refreshButtons();
    bool isChecked(int category) const;
    void okClicked();

    Settings& settings_;
    QListWidget* list_;
    QCheckBox* pubYearDate_;
    QCheckBox* pages_;
    QCheckBox* authorsDocument_;
    QCheckBox* titleDocument_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QString tableBase_;
    QStringList lines_;
    RisScan scan_;
};

} // namespace vx
