// "Import Dictionary": the columns of a table that hold the categories, the items and the weights, and
// the dictionary lines written from them ("Temp.cat"), which the Merge command then merges into the tree.
#pragma once

#include "engine/model/DictionaryTables.h"
#include "import/ImportDispatch.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vx
{

class Settings;
class TextProcessingOptions;
struct MdbTools;

class ImportDictionaryDialog : public QDialog
{
    Q_OBJECT
public:
    // The rows of the source, the header row first; the items take the case the options keep.
    ImportDictionaryDialog(
        const QList<QStringList>& rows, const TextProcessingOptions& options, QWidget* parent = nullptr);
    ~ImportDictionaryDialog() override;

    // Reads the source (".xlsx" through the sheet chooser, ".mdb" through the mdbtools), shows the dialog
    // and, on OK, writes the dictionary lines to dictionaryFile (UTF-8 with a byte-order mark). The source
    // is read within the limits of the settings given. False when nothing was written.
    static bool ImportFromFile(const QString& fileName, const QString& dictionaryFile,
        const TextProcessingOptions& options, const Settings& settings, const MdbTools& tools,
        const SheetChooser& chooseSheet, QWidget* parent = nullptr);
    // Picks one table of an Access database (tests answer it); empty when cancelled.
    static std::function<QString(const QStringList& tables)>& chooseTable();
    // Tests: when set, answers the dialog in place of the user (false: Cancel).
    static std::function<bool(ImportDictionaryDialog& dialog)>& answer();

    // A combo box was changed: "Column already used!" when another shows the same column.
    void SelectionChange(QComboBox* box);
    void RefreshButtons();
    // The lines of the current choice; OkBtnClick writes them.
    QStringList dictionaryLines() const;
    bool OkBtnClick(const QString& dictionaryFile);
    DictionaryColumns columns() const;

    QComboBox *CatList, *SubCatList, *Sub3CatList, *Sub4CatList, *ItemList, *WeightList;
    QCheckBox* isSparse;
    QPushButton* OkBtn;

private:
    QList<QStringList> rows_;
    const TextProcessingOptions& options_;
    QList<QComboBox*> boxes_;
    QList<QLabel*> labels_;
    bool filling_ = false;
};

} // namespace vx
