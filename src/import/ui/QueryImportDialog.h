// "Import from a database query": a SQLite file or an ODBC data source, the query (typed, or "SELECT *"
// of a chosen table), a preview of its first rows, and its result written as the import table.
#pragma once

#include "import/QueryImport.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vx
{

class Session;

class StringGrid;

class QueryImportDialog : public QDialog
{
    Q_OBJECT
public:
    // The import works in the folders and with the stop flag of the session's program.
    explicit QueryImportDialog(Session& session, QWidget* parent = nullptr);
    ~QueryImportDialog() override;

    // Shows the dialog modally; on "Import" the query's result is written at tableBase. True when it was.
    bool Execute(const QString& tableBase);

    QRadioButton* SqliteChoice = nullptr;
    QRadioButton* OdbcChoice = nullptr;
    QLineEdit* DatabaseFile = nullptr;
    QLineEdit* DataSource = nullptr;
    QLineEdit* UserName = nullptr;
    QLineEdit* Password = nullptr;
    QPushButton* ConnectBtn = nullptr;
    QComboBox* TableNames = nullptr;
    QPlainTextEdit* QueryText = nullptr;
    QPushButton* PreviewBtn = nullptr;
    QPushButton* CreateBtn = nullptr;
    StringGrid* PreviewGrid = nullptr;

    // Runs the shown dialog; tests replace it (answer: the result).
    static std::function<int(QueryImportDialog&)>& runner();

    QueryConnection connection() const;
    // "Connect": opens the database and lists its tables; false after a message.
    bool ConnectClick();
    // A table chosen: its "SELECT *" becomes the query.
    void TableNamesChange();
    // "Preview": the query's first 100 rows in the grid; false after a message.
    bool PreviewClick();
    // "Import": the query's result written at the table base; the dialog ends on success, else says why
    // and stays.
    void CreateBtnClick();

private:
    Session& session_;
    void browse();
    void kindChanged();

    std::unique_ptr<QueryDatabase> database_;
    QString tableBase_;
    bool written_ = false;
};

} // namespace vx
