// "Automatic Replacements": the automatic replacement list as a two-column table, with adding, editing,
// deleting, exchange files, turning entries into substitutions, and saving to "Autocorrect.usr".
#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

namespace vx
{

class CategorizationModel;
class OptionStore;
class ProgramSpellChecker;
class StringGrid;
class TextProcessingOptions;
struct ProgramState;

class ReplacementDialog : public QDialog
{
    Q_OBJECT
public:
    // The list is the automatic replacements file of the program's maker data folder.
    explicit ReplacementDialog(const ProgramState& program, QWidget* parent = nullptr);

    // Loads the file (one empty row when it has none); a read error is shown and the table stays empty.
    void load();
    // The buttons' work, with the dialog's answers given: Add (F, T), Edit of the current row.
    void addEntry(const QString& form, const QString& replacement);
    void editEntry(int row, const QString& form, const QString& replacement);
    void deleteSelected();
    // True when saved; a write error is shown and the old file kept.
    bool save();
    bool exportTo(const QString& chosenName, int filterIndex);
    void importFrom(const QString& fileName);
    // "To Substitution": the selected rows become substitutions; only rows whose substitution was
    // added (or already existed with that replacement) leave the table.
    void toSubstitution();
    // "Close": asks to save unsaved changes.
    void closeDialog();

    StringGrid* grid() const { return grid_; }
    bool modified() const { return modified_; }
    std::function<CategorizationModel*()> model;

private:
    const ProgramState& program_;
    int rowOf(const QString& form) const;
    QStringList lines() const;
    void setModified(bool on);
    void refreshButtons();
    QList<int> selectedRows() const;

    StringGrid* grid_;
    QPushButton* addBtn_;
    QPushButton* deleteBtn_;
    QPushButton* editBtn_;
    QPushButton* importBtn_;
    QPushButton* exportBtn_;
    QPushButton* substitutionBtn_;
    QPushButton* saveBtn_;
    QPushButton* closeBtn_;
    bool modified_ = false;
};

// The dictionary chooser of the Misspellings page: the installed dictionaries with the main window's
// ticks; OK stores the ticks, sets the program's spell checker up again and calls `changed`. The
// dictionaries are looked for in the program's folders.
void ChooseSpellingDictionaries(QWidget* parent, ProgramSpellChecker& spelling, const ProgramState& program,
    const TextProcessingOptions& options, OptionStore& settings, const std::function<void()>& changed);

} // namespace vx
