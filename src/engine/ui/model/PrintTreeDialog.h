// Printing the categorization dictionary (the indented tree) or the exclusion list in one or more
// columns per page, with an optional title on every page and a footer of file name, page number and
// date. Settings live in section "Printing".
#pragma once

#include "engine/dictionary/CategoryTree.h"

#include <QDialog>
#include <QFont>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace vx
{

class Settings;

class PrintTreeDialog : public QDialog
{
    Q_OBJECT
public:
    // The tree is printed in dictionary mode; the lines in exclusion-list mode. canSelect: "Select
    // items" is on (only then is "Selected" offered). modelPath names the job and the footer. The
    // choices are read from settings and written back there when the dialog goes.
    PrintTreeDialog(Settings& settings, bool dictionaryMode, const CategoryTree& tree, const QStringList& exclusion,
        bool canSelect, const QString& modelPath, const QFont& treeFont = QFont(), QWidget* parent = nullptr);
    ~PrintTreeDialog() override;

    // The entry of PrinterList that prints into a PDF file (always offered, last).
    static QString pdfEntry();
    // Tests and the PDF entry: the file the job goes to; empty asks with a save dialog.
    std::function<QString()> askPdfFile;

    void CheckButtons();
    // Prints (to the chosen printer or PDF file) and closes the dialog; false when nothing printed.
    bool PrintBtnClick();
    // Draws the whole job on the printer; the number of pages.
    int printOn(QPrinter& printer);

    QComboBox *PrinterList, *PrintWhat;
    QPushButton *PropertiesBtn, *PrintBtn;
    QCheckBox *IsNoWeight, *isTitle, *isPageBreak, *isFooter, *isFilename, *isPageNumber, *isDate;
    QLineEdit* TitleText;
    QSpinBox *FontSize, *LastColNo;
    QGroupBox* isFooterBox;
    QLabel *contentLabel, *footerContentLabel;

private:
    Settings& settings_;
    bool dictionaryMode_;
    CategoryTree tree_;
    QStringList exclusion_;
    QString modelPath_;
    QFont treeFont_;
};

} // namespace vx
