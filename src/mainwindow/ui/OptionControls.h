// The controls of the text-processing options on the Text Processing page (preprocessing options and
// postprocessing), each bound by its name to the options class through the session's option store. A control's
// change sets the option and runs the option's change handler; refresh() shows the options again
// after the handlers, the settings or a model changed them.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vx
{

class Session;
class TextProcessingOptions;
struct DictionaryLocks;

class OptionControls : public QObject
{
    Q_OBJECT
public:
    // The controls show and change the session's options; the categorization model's locks (which
    // loading another model replaces in place) disable the options the model was made for.
    OptionControls(Session& session, const DictionaryLocks& locks, QObject* parent = nullptr);

    // Fills the "Options" tab of the preprocessing page and the Postprocessing page.
    void buildPreprocessingPage(QWidget* page);
    void buildPostprocessingPage(QWidget* page);
    // Fills the "Languages" tab: the installed language resources, the spelling dictionaries checked,
    // the thesaurus, the speller's options and "Add or Remove Language Resources", which runs
    // addRemoveLanguages and shows the lists again.
    void buildLanguagesPage(QWidget* page, std::function<void()> addRemoveLanguages);
    // The level controls of the Categorization sheet, added to `bar`: "Level:" with "Up to level" /
    // "As shown", the level, "Use full path as category name", "Categories only", "Allow overlaps" and
    // "Show warnings". treeEmpty tells
    // whether the categorization tree is empty ("As shown" then returns to "Up to level").
    void buildLevelControls(QBoxLayout* bar, std::function<bool()> treeEmpty);
    // Their values, visibility and the level's maximum (which follows the tree), and the model's locks.
    void refreshLevelControls();
    // Shows the current option values.
    void refresh();
    // Refills the routine list ("PreprocessingList") from the Proof folders and chooses `name`, else
    // the first; without routines "Preprocessor:" is unchecked and disabled.
    void LoadPreprocessinglist(const QString& name);
    // "Edit" beside the lemmatization list: the lemmatization test dialog (installed by the main window).
    std::function<void()> editLemmatization;
    // The thesaurus list chose another item (its index and text; installed by the main window).
    std::function<void(int item, const QString& name)> thesaurusChosen;
    // The control of that option name (nullptr when none).
    QWidget* control(const QString& name) const;

private:
    struct Bound {
        QString name;
        QWidget* widget;
    };
    using Handler = std::function<void(TextProcessingOptions&)>;
    QWidget* check(QWidget* parent, const char* name, const QString& caption, Handler handler);
    QWidget* spin(QWidget* parent, const char* name, int min, int max, int step, Handler handler);
    QWidget* edit(QWidget* parent, const char* name, Handler handler);
    QWidget* combo(QWidget* parent, const char* name, const QStringList& items, Handler handler);
    void changed(const Handler& handler);

    void showLanguageLists();
    void applyLocks();

    Session& session_;
    const DictionaryLocks& locks_;
    std::vector<Bound> bound_;
    QListWidget* dictionaryList_ = nullptr;
    QPlainTextEdit* langList_ = nullptr;
    QComboBox* thesaurusList_ = nullptr;
    QComboBox* routineList_ = nullptr;
    QComboBox* lemmaList_ = nullptr;
    QPushButton* editLemmas_ = nullptr; // beside lemmaList_: its exceptions and substitutions
    QPushButton* editRoutine_ = nullptr;
    QPushButton* deleteRoutine_ = nullptr;
    QLabel* asShownLabel_ = nullptr;
    bool refreshing_ = false;
};

} // namespace vx
