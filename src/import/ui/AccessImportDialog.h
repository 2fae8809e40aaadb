// "Import Access table": the tables of an Access database, a preview of the chosen one, and its records
// written as the import table of a new project.
#pragma once

#include "import/AccessImport.h"
#include "import/DictionarySource.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vx
{

class StringGrid;

class AccessImportDialog : public QDialog
{
    Q_OBJECT
public:
    // The database is read through the mdbtools given.
    explicit AccessImportDialog(const MdbTools& tools, QWidget* parent = nullptr);
    ~AccessImportDialog() override;

    // Lists the tables of the file, shows the dialog modally and, on "Import", writes the chosen table at
    // tableBase. True when the table was written.
    bool Execute(const QString& file, const QString& tableBase);

    QLineEdit* MSFilename = nullptr;
    QComboBox* TableNames = nullptr;
    QPushButton* CreateBtn = nullptr;
    QPushButton* PreviewBtn = nullptr;
    StringGrid* PreviewGrid = nullptr;

    // Opens a database in place of the mdbtools when set; tests hand tables of their own.
    static std::function<std::unique_ptr<AccessSource>(const QString& file)>& sourceFactory();
    // Runs the shown dialog; tests replace it (answer: the result).
    static std::function<int(AccessImportDialog&)>& runner();

    void OpenMDB(const QString& file);
    void TableNamesChange();
    // "Import": the table written at the table base; the dialog ends on success, else says "Not successful".
    void CreateBtnClick();

private:
    MdbTools tools_;
    void browse();
    void togglePreview();

    std::unique_ptr<AccessSource> source_;
    QString tableBase_;
    bool written_ = false;
};

} // namespace vx
