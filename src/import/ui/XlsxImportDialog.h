// The sheet and range choice of a spreadsheet import (".xlsx" or ".xls"), with a preview of the converted
// cells.
#pragma once

#include "import/ImportDispatch.h"
#include "import/XlsxReader.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx
{

class Settings;
class StringGrid;

class XlsxImportDialog : public QDialog
{
    Q_OBJECT
public:
    XlsxImportDialog(SpreadsheetBook& book, QWidget* parent = nullptr);
    ~XlsxImportDialog() override;

    // The chosen sheet (from 0) and range (none: all of it).
    int sheet() const;
    std::optional<CellRange> range() const { return range_; }

    QComboBox* pageList() const { return pageList_; }
    QRadioButton* allButton() const { return all_; }
    QRadioButton* rangeButton() const { return rangeChoice_; }
    QLineEdit* rangeEdit() const { return rangeEdit_; }
    QPushButton* importButton() const { return ok_; }
    QPushButton* previewButton() const { return preview_; }
    StringGrid* previewGrid() const { return grid_; }

    // Shows the dialog modally: false when the user cancels.
    static bool choose(SpreadsheetBook& book, int& sheet, std::optional<CellRange>& range, QWidget* parent = nullptr);

private:
    // Reads the range edit; false after "Not a valid range".
    bool takeRange();
    void togglePreview();
    void fillPreview();

    SpreadsheetBook& book_;
    QComboBox* pageList_;
    QRadioButton* all_;
    QRadioButton* rangeChoice_;
    QLineEdit* rangeEdit_;
    QPushButton* ok_;
    QPushButton* preview_;
    StringGrid* grid_;
    std::optional<CellRange> range_;
};

// Loads a sheet of a workbook (".xls" by its extension, ".xlsx" otherwise), chosen through chooseSheet, into the grid
// (one grid row per sheet row, the cells escaped as in a TAB-separated file), the sheet within the limits of the
// settings. False when the workbook cannot be read (after a message) or the user cancels.
bool LoadWorkbookIntoGrid(
    const QString& fileName, StringGrid& grid, const SheetChooser& chooseSheet, const Settings& settings);
// The rows into the grid, one grid row each, without fixed rows or columns.
void FillGridWithRows(StringGrid& grid, const QList<QStringList>& rows);

} // namespace vx
