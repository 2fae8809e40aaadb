// The document editor: the documents of the project one case at a time with the dictionary words
// highlighted, editing, find and replace across cases, spell checks, brackets that leave text out of
// the analysis, and a word sent on to the dictionaries or the keyword-in-context window. Beside the
// document, every variable of the case can be listed and one value edited in the "Data Editing" form.
#pragma once

#include "common/richtext/TrackedBookmarks.h"
#include "data/project/ProjectContext.h"
#include "data/window/Highlighting.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QPrinter;
class QTabWidget;
class QTextEdit;
class QTextDocument;
class QToolBar;

namespace vx
{

class DataModule;
class KeywordHighlighter;
class ProgramSpellChecker;
struct ProjectVariables;
class StringGrid;

// What the editor needs of the analysis side: the dictionary, the matched words, the categories and
// their colours, and where a word can be sent. The defaults offer nothing.
class DocumentEditorHost
{
public:
    virtual ~DocumentEditorHost();
    // The inputs of the highlighting for the chosen category (chosen filled in by the editor).
    virtual HighlightInput highlightInput() { return {}; }
    // The included categories, in the order of the category box.
    virtual QStringList categories() { return {}; }
    virtual QString extraWordChars() { return {}; }
    // Sends a word on; false when that target is not available or the user cancelled. The
    // categorization dictionary gives the category the word went into.
    virtual bool addToCategorization(const QString& word, QString* category) { return false; }
    virtual bool addToExclusionList(const QString& word) { return false; }
    virtual bool showInKeywordInContext(const QString& word) { return false; }
};

// What EditVar stores for a typed or chosen text: a label becomes its code; an empty integer the
// integer missing code, an empty float the system-missing value. Other types store the text.
QString ValueToStore(const ProjectVariables& variables, const QString& name, int fieldType, const QString& text);
// Stores the text into the current case (edit, set, post); false with a message when refused.
bool StoreEditedValue(DataModule& data, const QString& name, const QString& text);
// The "Data Editing" form for one value of the project's current case (or the answer tests gave through
// DocumentEditor::setEditAnswer), then StoreEditedValue; false when cancelled or refused. result is the
// label chosen from a list of value labels, else currentText.
bool EditCaseValue(
    const ProjectContext& project, const QString& name, const QString& currentText, QString& result, QWidget* parent);

class DocumentEditor : public QDialog
{
    Q_OBJECT
    // The open project whose documents it shows and edits.
    ProjectContext project_;

public:
    // The spell checks use the program's checker, which outlives the editor.
    DocumentEditor(const ProjectContext& project, ProgramSpellChecker& spelling, DocumentEditorHost* host,
        QWidget* parent = nullptr);
    ~DocumentEditor() override;

    // The word (and the line it lies in) to find when the editor opens.
    QString SearchWord;
    QString SearchContext;

    // Shows the current case: position, caption, variables grid, the chosen variable's text.
    void ShowCaseInfo(bool full);
    void chooseVariable(const QString& name);
    QString chosenVariable() const;
    // Moves to another case, storing an edited plain text first.
    void firstCase();
    void priorCase();
    void nextCase();
    void lastCase();
    // Rebuilds the keyword list of the visible memo.
    void HighLightWords();
    void FillCategoryBox();
    // Replaces every hit from the current case to the last; the number of replacements.
    int ReplaceAll(const QString& find, const QString& replace, bool matchCase, bool wholeWord);
    // Finds the next hit from the caret on, moving through the following cases; false at the end.
    bool FindNext(const QString& find, bool matchCase, bool wholeWord);
    static QString ReplaceCountText(int count);
    // Spell checks the visible plain text; the misspelt words.
    QStringList SpellCheckCurrent();
    // What the spelling dialog answers for a word the dictionary does not know.
    struct SpellAnswer {
        enum class Action { Ignore, IgnoreAll, Change, Add, Cancel } action = Action::Ignore;
        QString replacement;
    };
    using SpellAsk = std::function<SpellAnswer(const QString& word, const QStringList& suggestions)>;
    // Tests answer the spelling dialog instead of showing it; empty for the dialog.
    static void setSpellAnswer(SpellAsk ask);
    // Walks the misspelt words of the shown document through the spelling dialog, storing changes;
    // false when cancelled (or no dictionary is installed).
    bool spellCheckDocument();
    // "Spell check this variable for all cases": from the first case to the last, then "Finished"
    // unless cancelled.
    bool SpellCheckAllCases();

    // The Highlight page's Save and Open (plain text, UTF-8; Open reads rich text as its text) and the
    // Edit page's import and export of a document (rich text is kept). False with a message on failure.
    bool saveMemo(const QString& path);
    bool openMemo(const QString& path);
    bool importDocument(const QString& path);
    bool exportDocument(const QString& path);
    // Prints the shown text: the plain memo on the Highlight page, the document on the Edit page.
    void printShown(QPrinter& printer);
    // "Color codes": the colours of the included categories, written to the project's options.
    void showColorCodes();
    QToolBar* formatBar() const { return formatBar_; }
    // Edits one value of the current case in the "Data Editing" form.
    bool EditVar(const QString& name, const QString& currentText, QString& result);
    // Tests answer the "Data Editing" form instead of showing it: the text to store, or false to cancel.
    using EditAnswer = std::function<bool(const QString& name, QString& text)>;
    static void setEditAnswer(EditAnswer answer);

    // Bracket commands and joining words with hyphens on the selection of the visible editor.
    void putWithin(QChar open, QChar close);
    bool joinWithHyphens();

    QPlainTextEdit* plainMemo() const { return memo_; }
    QPlainTextEdit* documentView() const { return documentView_; }
    QTextEdit* richEditor() const { return rich_; }
    QTabWidget* notebook() const { return notebook_; }
    QComboBox* categoryBox() const { return categories_; }
    QComboBox* variableBox() const { return varNames_; }
    QLabel* positionLabel() const { return position_; }
    KeywordHighlighter* highlighter() const;
    StringGrid* variablesGrid() const { return vars_; }

    // "<all categories>" stays chosen from one opening to the next.
    static bool AllCategoriesShown;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storePending();
    // storePending for a closing editor: a failure is told to the user, naming the variable and the case.
    void storePendingOrReport();
    void loadCase();
    bool isDocumentVariable() const;
    QPlainTextEdit* visibleMemo() const;
    QString wordAtCursor();
    void buildMenu();
    void showFindDialog(bool replace);
    void buildFormatBar(QWidget* page);
    QTextDocument* shownDocument() const;
    QWidget* buttonRow(QWidget* page, bool editPage);
    void moveTo(const std::function<void()>& move);

    ProgramSpellChecker& spelling_;
    DocumentEditorHost* host_;
    QLabel* position_ = nullptr;
    QComboBox* varNames_ = nullptr;
    QLabel* varLabel_ = nullptr;
    QCheckBox* showAll_ = nullptr;
    StringGrid* vars_ = nullptr;
    QTabWidget* notebook_ = nullptr;
    QPlainTextEdit* memo_ = nullptr; // string and memo variables, editable
    QPlainTextEdit* documentView_ = nullptr; // a document's plain text, read-only
    QTextEdit* rich_ = nullptr; // a document, editable on the Edit page
    QComboBox* categories_ = nullptr;
    QPushButton* colorBtn_ = nullptr;
    KeywordHighlighter* valueHighlighter_ = nullptr;
    KeywordHighlighter* documentHighlighter_ = nullptr;
    QMenu* menu_ = nullptr;
    QToolBar* formatBar_ = nullptr;
    QWidget* editPage_ = nullptr;
    QWidget* textEditPanel_ = nullptr;
    bool loading_ = false;
    bool richChanged_ = false;
    // The last search of the find dialogs, which F3 repeats.
    struct LastSearch {
        QString text;
        bool matchCase = false;
        bool wholeWord = false;
    } lastSearch_;
    // The shown document's bookmarks (its coded segments), written back with it.
    TrackedBookmarks bookmarks_;
};

} // namespace vx
