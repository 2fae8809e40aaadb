// The "Definitions" tool window: the meanings of a word from the lexical database ("Lexd.LX3" in the
// Proof folder), or the description of a dictionary category; and the program's one door to that
// database: the synonyms, antonyms and related words other windows ask for.
#pragma once

#include "extraction/lexicon/LexicalDatabase.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSplitter;

namespace vx
{

struct ProgramState;
enum class WordCase; // common/strings/StringUtils.h
class Session;
class SuggestionSources;

class DefinitionWindow : public QWidget
{
    Q_OBJECT
public:
    // The lexical database is the one of the program's proofing folder. The words found are folded as
    // wordCase stands when they are asked for (the session's compiled dictionaries' folding).
    DefinitionWindow(const ProgramState& program, const WordCase& wordCase, QWidget* parent = nullptr);
    DefinitionWindow(const ProgramState&, WordCase&&, QWidget* = nullptr) = delete; // it must outlive the window
    ~DefinitionWindow() override;

    // `FindWordList`: the words matching t (a word, or a beginning followed by "*"), the definitions of
    // the first shown. Database errors pass to the caller.
    void FindWordList(const QString& t);
    // `ShowDefinition`: one line per meaning, "FAST (adjective)  - " and the gloss.
    void ShowDefinition(const QString& word);
    // `FindSynonyms`: the synonyms, one a line (CRLF), sorted, each once, folded.
    QString FindSynonyms(const QString& word);
    // `FindRelatedWords`, `FindAntonyms`: sorted, each once, folded. `more` (the Suggestions page's More)
    // adds the words derived from the derived words and the words of the first relation.
    QStringList FindRelatedWords(const QString& word, bool more = false);
    QStringList FindAntonyms(const QString& word);

    // Shows the word panel or the category panel (the callers' two modes).
    void showWordPanel();
    void showCategoryPanel(const QString& text);

    LexicalDatabase& database() { return db_; }
    QListWidget* wordList() const { return WordList; }
    QListWidget* definition() const { return Definition; }
    QPlainTextEdit* categoryPanel() const { return CatPanel; }

    // The spell checker's words beginning with a text (for "*" patterns); none until one is installed.
    static std::function<QStringList(const QString&)>& prefixWords();

signals:
    // `FormClose`: the owner unticks "View definition".
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void WordListClick();
    QStringList relatedOfType(const QString& word, int type);

    QLabel* WordCaption;
    QWidget* WordPanel;
    QListWidget* WordList;
    QSplitter* WordSplitter;
    QListWidget* Definition;
    QPlainTextEdit* CatPanel;
    LexicalDatabase db_;
    const WordCase& wordCase_;
    bool firstShow_ = true;
};

// The program's definitions window ("DefWindow"), created on first use; nullptr without a main window.
DefinitionWindow* definitionWindow();
// Shows the window with the definitions of a word (" WordNet definition(s) of %s"); errors show nothing.
void showDefinitionsOf(DefinitionWindow& window, const QString& word);
// The synonyms of the definitions window for a word, empty when the database cannot answer.
QStringList definitionSynonyms(const QString& word);
// Registers the window with the program block. The window hands the main window's Suggestions page its
// suggestion sources, which read the session's options and folders (made once: the program's, which
// every session shares) and pass on to `spelling` what the definitions do not answer.
void registerDefinitionWindow(const Session& session, SuggestionSources& spelling);

} // namespace vx
