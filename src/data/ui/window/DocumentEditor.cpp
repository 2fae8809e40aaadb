// The document editor.
#include "data/ui/window/DocumentEditor.h"

#include "common/SystemMissing.h"
#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/files/ReadLimits.h"
#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfToText.h"
#include "common/richtext/RtfWriter.h"
#include "common/settings/IniFile.h"
#include "common/ui/ItemColorsDialog.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/ui/casedesc/DataEditDialog.h"
#include "data/window/KeywordHighlighter.h"
#include "data/window/SpellChecker.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>
#include <QSplitter>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace vx
{

// Implements the dialog that shows, edits, searches, formats and spell-checks one text or document
// variable of one case at a time. The data module's record position decides which case is meant:
// loadCase fills the widgets from it, storePending writes changed text back to it, and whatever
// moves the position stores first and loads afterwards. A plain value lives in one memo; a
// document lives in a rich text editor, with a read-only plain copy for highlighting and
// searching. Keywords for the highlighting come from the host, which may be null. The free
// functions at the top store a single typed value and are shared with the value dialog.
DocumentEditorHost::~DocumentEditorHost() = default;
// Static on purpose: HighLightWords records here whether all categories were chosen, and the next
// editor constructed starts from the same choice.
bool DocumentEditor::AllCategoriesShown = false;

namespace
{
    // The replacement for the value dialog, kept in a function-local static so that it exists from
    // its first use on. While it is empty, EditCaseValue opens the real dialog.
    DocumentEditor::EditAnswer& editAnswer()
    {
        static DocumentEditor::EditAnswer answer;
        return answer;
    }
    // Type 6 is stored through the float setter, types 2 and 3 through the integer setter;
    // StoreEditedValue relies on this set having no other members.
    bool isNumeric(int type)
    {
        return type == 2 || type == 3 || type == 6;
    }
    DocumentEditor::SpellAsk& spellAnswer()
    {
        static DocumentEditor::SpellAsk ask;
        return ask;
    }
} // namespace

// Turns what was typed into the text to store. Text for a variable that is not numeric passes
// through unchanged, spaces included. Numeric input is trimmed and looked up among the variable's
// labels.
QString ValueToStore(const ProjectVariables& variables, const QString& name, int fieldType, const QString& text)
{
    if (!isNumeric(fieldType))
        return text;
    // A blank numeric entry becomes the missing-value number in text form, because a numeric
    // variable is written as a number below and an empty string would be refused there.
    if (text.trimmed().isEmpty())
        return fieldType == 6 ? FloatToText(SystemMissing) : QString::number(IntegerMissing);
    try {
        return GetValueForLabel(variables, text.trimmed(), name);
    } catch (const std::exception&) {
        // A variable no longer in the list has no labels: the text is stored as typed.
        return text.trimmed();
    }
}

// Writes one value to the current record as a complete edit, post or cancel cycle. It returns true
// only after the post went through; on a failure inside the try block it tells the user and
// returns false.
bool StoreEditedValue(DataModule& dm, const QString& name, const QString& text)
{
    // Type and value are worked out before the record goes into edit, so an exception from either
    // of them goes to the caller without an edit having been started.
    const int type = dm.fields().GetFieldTypeByName(name);
    const QString value = ValueToStore(dm.variables(), name, type, text);
    try {
        dm.DataEdit();
        if (isNumeric(type)) {
            bool ok = false;
            const double x = value.toDouble(&ok);
            // An integer variable takes only whole numbers. With type 2, "3" gives 3.0, which
            // equals its cast and is stored; "1.5" is cut to 1, differs from 1.5 and goes to the
            // error path, so nothing is rounded silently.
            if (!ok || (type != 6 && x != double(qint64(x))))
                throw std::runtime_error("bad number");
            if (type == 6)
                dm.SetFloatByName(name, x);
            else
                dm.SetIntegerByName(name, qint64(x));
        } else if (value.isEmpty()) {
            // Empty text clears the value through its own call instead of storing a string of
            // length zero.
            dm.ClearValueByName(name);
        } else {
            dm.SetStringByName(name, value);
        }
        dm.DataPost();
    } catch (const std::exception&) {
        // The cancel takes the record out of edit after a failed set or post. It has its own try
        // block so that an error from it cannot hide the message that follows.
        try {
            dm.DataCancel();
        } catch (...) {
            // The edit failed and is reported below; a record not in edit has nothing to drop.
        }
        ShowProgramMessage(QCoreApplication::translate(
            "vx::DocumentEditor", "\"%1\" is not a valid value for %2. The value is left as it was.")
                               .arg(text, name));
        return false;
    }
    return true;
}

// Takes the place of the value dialog for every later EditCaseValue call in the program, since the
// answer is shared by all editors. An empty function brings the dialog back.
void DocumentEditor::setEditAnswer(EditAnswer answer)
{
    editAnswer() = std::move(answer);
}

// Builds the widgets first, then fills the two combo boxes, and connects each box only after it is
// filled, so that filling cannot start a load. The first variable is chosen explicitly at the end,
// when everything that loadCase touches exists.
DocumentEditor::DocumentEditor(
    const ProjectContext& project, ProgramSpellChecker& spelling, DocumentEditorHost* host, QWidget* parent)
    : QDialog(parent)
    , project_(project)
    , spelling_(spelling)
    , host_(host)
{
    setObjectName(QStringLiteral("FieldEditor"));
    setSizeGripEnabled(true);
    resize(800, 600);
    auto* l = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    const char* nav[][2] = { { QT_TR_NOOP("First case"), "|<" }, { QT_TR_NOOP("Prior case"), "<" },
        { QT_TR_NOOP("Next case"), ">" }, { QT_TR_NOOP("Last case"), ">|" } };
    // Runs parallel to the captions above: entry i is the slot of button i, so both arrays must
    // keep the same order and length.
    void (DocumentEditor::*moves[])() = { &DocumentEditor::firstCase, &DocumentEditor::priorCase,
        &DocumentEditor::nextCase, &DocumentEditor::lastCase };
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QLatin1String(nav[i][1]), this);
        b->setToolTip(tr(nav[i][0]));
        b->setMaximumWidth(36);
        connect(b, &QPushButton::clicked, this, moves[i]);
        top->addWidget(b);
    }
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("Panel10"));
    top->addWidget(position_);
    varLabel_ = new QLabel(tr("&Field:"), this);
    varNames_ = new QComboBox(this);
    varNames_->setObjectName(QStringLiteral("VarNames"));
    varLabel_->setBuddy(varNames_);
    top->addWidget(varLabel_);
    top->addWidget(varNames_);
    showAll_ = new QCheckBox(tr("Show all variables"), this);
    showAll_->setObjectName(QStringLiteral("ShowRecord"));
    top->addWidget(showAll_);
    top->addStretch(1);
    l->addLayout(top);

    auto* split = new QSplitter(this);
    vars_ = new StringGrid(split);
    vars_->setObjectName(QStringLiteral("DataGrid"));
    vars_->setColCount(2);
    vars_->setRowCount(1);
    vars_->setFixedRows(0);
    vars_->setFixedCols(0);
    vars_->setToolTip(tr("Press F2 or double-click on a cell to edit it"));
    vars_->hide();
    // ShowCaseInfo fills the list of values only while the box is checked, so switching it on has
    // to call it once to get the rows.
    connect(showAll_, &QCheckBox::toggled, this, [this](bool on) {
        vars_->setVisible(on);
        ShowCaseInfo(true);
    });
    connect(vars_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        const int row = i.row();
        QString name = vars_->cell(0, row);
        // ShowCaseInfo writes each name with a colon after it; the colon has to go before the name
        // can be used to find the variable.
        name.chop(1);
        QString result;
        EditVar(name, vars_->cell(1, row), result);
        ShowCaseInfo(true);
    });
    notebook_ = new QTabWidget(split);
    notebook_->setObjectName(QStringLiteral("Notebook"));
    auto* hpage = new QWidget(notebook_);
    hpage->setObjectName(QStringLiteral("PageHighlight"));
    auto* hl = new QVBoxLayout(hpage);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buttonRow(hpage, false));
    buttons->addStretch(1);
    auto* categoryLabel = new QLabel(tr("&Category:"), hpage);
    buttons->addWidget(categoryLabel);
    categories_ = new QComboBox(hpage);
    categories_->setObjectName(QStringLiteral("CategoryBox"));
    categories_->setMinimumWidth(200);
    categoryLabel->setBuddy(categories_);
    buttons->addWidget(categories_);
    colorBtn_ = new QPushButton(tr("Colors"), hpage);
    colorBtn_->setObjectName(QStringLiteral("ColorBtn"));
    connect(colorBtn_, &QPushButton::clicked, this, [this] { showColorCodes(); });
    buttons->addWidget(colorBtn_);
    hl->addLayout(buttons);
    memo_ = new QPlainTextEdit(hpage);
    memo_->setObjectName(QStringLiteral("Fmemo"));
    documentView_ = new QPlainTextEdit(hpage);
    documentView_->setObjectName(QStringLiteral("FMemo2"));
    documentView_->setReadOnly(true);
    hl->addWidget(memo_);
    hl->addWidget(documentView_);
    notebook_->addTab(hpage, tr(" Highlight "));
    editPage_ = new QWidget(notebook_);
    editPage_->setObjectName(QStringLiteral("PageEdit"));
    auto* el = new QVBoxLayout(editPage_);
    rich_ = new QTextEdit(editPage_);
    rich_->setObjectName(QStringLiteral("RichMemo"));
    // Only changes made while no case is being loaded count as edits. Without the test, filling
    // the editor would mark the document as changed and storePending would write it back for each
    // case visited.
    connect(rich_, &QTextEdit::textChanged, this, [this] {
        if (!loading_)
            richChanged_ = true;
    });
    // Must come after rich_ is created, because the format bar connects its undo action and its
    // caret tracking directly to that widget.
    buildFormatBar(editPage_);
    el->addWidget(formatBar_);
    el->addWidget(buttonRow(editPage_, true));
    el->addWidget(rich_, 1);
    notebook_->addTab(editPage_, tr("Edit"));
    split->addWidget(vars_);
    split->addWidget(notebook_);
    split->setStretchFactor(1, 1);
    l->addWidget(split, 1);

    // Each highlighter is tied to one text document for good. HighLightWords and highlighter()
    // choose between the two by the kind of variable.
    valueHighlighter_ = new KeywordHighlighter(memo_->document());
    documentHighlighter_ = new KeywordHighlighter(documentView_->document());
    // Key presses arrive at the edit widgets themselves, while context menu events of a scrolling
    // widget arrive at its viewport, so the filter goes on both.
    memo_->installEventFilter(this);
    documentView_->installEventFilter(this);
    memo_->viewport()->installEventFilter(this);
    documentView_->viewport()->installEventFilter(this);
    buildMenu();

    varNames_->addItems(project_.project.TextVariables);
    connect(varNames_, &QComboBox::currentTextChanged, this, [this](const QString& name) { chooseVariable(name); });
    FillCategoryBox();
    // Index 0 is the entry for all categories and index 1 the first real one. With no categories
    // at all, the box stays at -1 and the chosen category is an empty text.
    if (AllCategoriesShown)
        categories_->setCurrentIndex(0);
    else if (categories_->count() > 1)
        categories_->setCurrentIndex(1);
    connect(categories_, &QComboBox::currentTextChanged, this, [this] { HighLightWords(); });
    // The Edit page exists only where documents are kept as rich text.
    notebook_->setTabVisible(1, project_.data.Records().offers().supportsRichText);
    // With a single variable there is nothing to choose, so the box and its label are hidden, but
    // the box still supplies the variable's name to chosenVariable.
    varLabel_->setVisible(varNames_->count() > 1);
    varNames_->setVisible(varNames_->count() > 1);
    // The box took its first entry before its signal was connected, so the first variable has to
    // be chosen by hand. Without text variables nothing is loaded.
    if (varNames_->count() > 0)
        chooseVariable(varNames_->itemText(0));
}

// Stores what is still pending when the editor goes away without a close event. After a close
// there is nothing left to do, because storing or reporting has already reset the change flags.
DocumentEditor::~DocumentEditor()
{
    WriteTraceLog(QStringLiteral("FE Start"));
    storePendingOrReport();
}

// Picks the highlighter of the memo in use. The memo's visibility is asked relative to the dialog,
// so the answer is right even before the dialog itself is shown.
KeywordHighlighter* DocumentEditor::highlighter() const
{
    return memo_->isVisibleTo(const_cast<DocumentEditor*>(this)) || !isDocumentVariable() ? valueHighlighter_
                                                                                          : documentHighlighter_;
}

// Builds the pop-up menu used by the right mouse button and by the "List" button. Both select the
// word at the caret before opening it, and the first three commands fetch that word again through
// wordAtCursor.
void DocumentEditor::buildMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    auto add = [&](const char* text, auto slot) {
        QAction* a = menu_->addAction(tr(text));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QT_TR_NOOP("To &Categorization dictionary..."), [this] {
        const QString word = wordAtCursor().trimmed();
        QString category;
        if (word.isEmpty() || !host_ || !host_->addToCategorization(word, &category))
            return;
        // A phrase, written with spaces or underscores, needs the whole keyword list built again;
        // a single word can be added to the existing highlighter directly.
        if (word.contains(u' ') || word.contains(u'_')) {
            HighLightWords();
        } else {
            // A single word is drawn at once: blue when it went into the category shown, else black.
            const QColor window = palette().color(QPalette::Base);
            // The comparison ignores case. While all categories are shown, the box holds its own
            // caption and not a category name, so the new word is drawn black until the next full
            // highlighting.
            const bool shown
                = !category.isEmpty() && category.compare(categories_->currentText(), Qt::CaseInsensitive) == 0;
            highlighter()->addKeyword({ word, window, shown ? QColor(Qt::blue) : QColor(Qt::black) });
        }
        // The host may have created a new category, so the box is refilled; it keeps its current
        // choice.
        FillCategoryBox();
    });
    add(QT_TR_NOOP("To &Exclusion list..."), [this] {
        if (host_ && host_->addToExclusionList(wordAtCursor()))
            HighLightWords();
    });
    menu_->addSeparator();
    add(QT_TR_NOOP("&Keyword-In-Context"), [this] {
        // Ends the dialog with 3, which differs from Accepted (1) and Rejected (0), so the caller
        // can tell that the user went on to the other view.
        if (host_ && host_->showInKeywordInContext(wordAtCursor()))
            done(3);
    });
    menu_->addSeparator();
    add(QT_TR_NOOP("Put within &Braces { }"), [this] { putWithin(u'{', u'}'); });
    add(QT_TR_NOOP("Put withing Brackets [ ]"), [this] { putWithin(u'[', u']'); });
    add(QT_TR_NOOP("Join words with hyphens"), [this] { joinWithHyphens(); });
}

// Decides between the two editing paths throughout the class: type 15 uses the rich text editor
// and its plain copy, and other types use the memo. With no variable chosen the answer is false.
bool DocumentEditor::isDocumentVariable() const
{
    const QString v = chosenVariable();
    try {
        return !v.isEmpty() && project_.data.fields().GetFieldTypeByName(v) == 15;
    } catch (const std::exception&) {
        // A variable that cannot be read is not taken for a document variable.
        return false;
    }
}

// Gives the plain text widget of the Highlight page. For a document this is the read-only copy, so
// it serves searching, word selection and saving as text, while changes must go to the rich text
// editor.
QPlainTextEdit* DocumentEditor::visibleMemo() const
{
    return isDocumentVariable() ? documentView_ : memo_;
}

QString DocumentEditor::chosenVariable() const
{
    return varNames_->currentText();
}

void DocumentEditor::chooseVariable(const QString& name)
{
    storePending();
    if (varNames_->currentText() != name)
        varNames_->setCurrentText(name);
    const bool document = isDocumentVariable();
    notebook_->setTabText(0, document ? tr(" Highlight ") : tr(" Edit / Highlight "));
    memo_->setVisible(!document);
    documentView_->setVisible(document);
    if (!document)
        notebook_->setCurrentIndex(0);
    // Rich editing needs both a document variable and a data store that can keep rich text. For
    // other variables the second tab is hidden, which is why the page was switched back to the
    // first one above.
    const bool richText = document && project_.data.Records().offers().supportsRichText;
    notebook_->setTabVisible(1, richText);
    formatBar_->setEnabled(richText);
    // Cut, paste and the other editing buttons of the Highlight page act on the memo, which is
    // hidden while a document is shown; Print sits outside this panel and stays.
    textEditPanel_->setVisible(!document);
    loadCase();
    HighLightWords();
}

// Fills the widgets from the current record and leaves both change flags clear. Edits that were
// not stored before the call are lost, so callers run storePending first when they want to keep
// them.
void DocumentEditor::loadCase()
{
    // Set before any widget is touched, because clearing or filling the rich text editor emits the
    // signal that marks a document as changed.
    loading_ = true;
    const QString name = chosenVariable();
    try {
        bookmarks_.clear();
        if (name.isEmpty() || project_.data.DataEof()) {
            memo_->clear();
            documentView_->clear();
            rich_->clear();
        } else if (isDocumentVariable()) {
            const QVariant v = project_.data.GetValueByName(name);
            // A document may come back as raw bytes or as text. Text is turned into UTF-8, so the
            // checks for size and for rich text below handle one form only.
            const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
            const qint64 largest = ReadLimitsFromSettings(project_.settings()).editorBytes;
            // A previous case may have left the editor read-only because its document was too
            // large; each document starts out editable again.
            rich_->setReadOnly(false);
            if (bytes.size() > largest) {
                // Laid out as rich text it would need many times its size: it stays as stored, and the
                // editor shows why instead and takes no edits that could replace it.
                rich_->clear();
                rich_->setReadOnly(true);
                documentView_->setPlainText(DocumentNotShownMessage(name, bytes.size(), largest));
            } else if (isRichText(bytes))
                bookmarks_.follow(rich_->document(), readRtf(bytes, rich_->document()));
            else
                rich_->setPlainText(QString::fromUtf8(bytes));
            // The plain copy is taken from the laid-out document, so formatting codes do not show
            // in it. When the editor is read-only, the copy already holds the explanation and must
            // keep it.
            if (!rich_->isReadOnly())
                documentView_->setPlainText(rich_->toPlainText());
        } else {
            memo_->setPlainText(project_.data.GetStringByName(name));
        }
    } catch (const std::exception&) {
        // A document that cannot be read is shown empty and unmodified, so nothing is written back.
        memo_->clear();
    }
    // What was just loaded is not an edit. storePending tests exactly these two flags, so they are
    // reset after the last widget has been filled.
    memo_->document()->setModified(false);
    richChanged_ = false;
    loading_ = false;
    ShowCaseInfo(true);
}

// Writes the shown text to the current record if it was changed. It must run before the record
// position moves, or the text would go to another case. Errors are thrown to the caller, and the
// flags are cleared only after the post, so a failed edit still counts as pending.
void DocumentEditor::storePending()
{
    const QString name = chosenVariable();
    if (name.isEmpty())
        return;
    DataModule& dm = project_.data;
    if (!isDocumentVariable() && memo_->document()->isModified()) {
        dm.DataEdit();
        dm.SetStringByName(name, memo_->toPlainText());
        dm.DataPost();
        memo_->document()->setModified(false);
    }
    // A document too large to be shown is never replaced by what the editor holds in its place.
    if (isDocumentVariable() && richChanged_ && !rich_->isReadOnly() && dm.Records().offers().supportsRichText) {
        dm.DataEdit();
        // The bookmarks are kept beside the document and not in it, so their current positions are
        // handed to the writer separately.
        dm.SetDocumentBytesByName(name, writeRtf(*rich_->document(), bookmarks_.current()));
        dm.DataPost();
        richChanged_ = false;
    }
}

// The form of storePending for closing and destroying the editor, where a standard exception must
// not get out. A failed edit is cancelled and reported with the variable, the case number and the
// reason.
void DocumentEditor::storePendingOrReport()
{
    try {
        storePending();
    } catch (const std::exception& e) {
        DataModule& dm = project_.data;
        try {
            dm.DataCancel();
        } catch (const std::exception&) {
            // No record was left in edit: there is nothing to drop.
        }
        ShowErrorMessage(tr("The edit of %1 in case %2 could not be stored: %3")
                             .arg(chosenVariable())
                             .arg(dm.DataRecNo())
                             .arg(QString::fromUtf8(e.what())));
        // Told once: the editor closes without trying again.
        memo_->document()->setModified(false);
        richChanged_ = false;
    }
}

// Common frame of the four navigation commands: store, move, load. Store and move share one try
// block, so when storing fails the move is skipped and the same case is loaded again.
void DocumentEditor::moveTo(const std::function<void()>& move)
{
    try {
        storePending();
        move();
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    loadCase();
}

void DocumentEditor::firstCase()
{
    moveTo([this] { project_.data.DataFirst(); });
}
void DocumentEditor::priorCase()
{
    moveTo([this] { project_.data.DataPrior(); });
}
void DocumentEditor::nextCase()
{
    moveTo([this] {
        project_.data.DataNext();
        // Stepping past the last case sets the end state; one step back returns to the last case,
        // so the editor does not end up on an empty position.
        if (project_.data.DataEof())
            project_.data.DataPrior();
    });
}
void DocumentEditor::lastCase()
{
    moveTo([this] {
        project_.data.DataFirst();
        // The last case is reached by counting from the first one within the filter: with 5
        // filtered cases the move is 4. With one case or none, the position after DataFirst
        // stands.
        const qint64 n = project_.data.filter().FilteredRecordCount();
        if (n > 1)
            project_.data.DataMoveBy(int(n - 1));
    });
}

// Refreshes the position text, and with full also the window title and the list of values. The
// position has its own try block, so a failure there does not keep the rest from being shown.
void DocumentEditor::ShowCaseInfo(bool full)
{
    try {
        position_->setText(
            QStringLiteral("%1 / %2").arg(project_.data.DataRecNo()).arg(project_.data.filter().FilteredRecordCount()));
    } catch (const std::exception&) {
        // Only the position shown fails; the case itself is read below.
    }
    if (!full)
        return;
    // Collects "name: label" for each independent variable, for example "  Sex: Male  Age: 30  ",
    // so the user can tell which case is open.
    QString caption = QStringLiteral("  ");
    for (const QString& v : project_.project.IndependentVariables) {
        try {
            caption += v + QStringLiteral(": ")
                + GetValueLabel(project_.data.variables(), project_.data.GetStringByName(v), v, false)
                + QStringLiteral("  ");
        } catch (const std::exception&) {
            // A variable that cannot be read is left out of the caption.
        }
    }
    setWindowTitle(caption);
    if (showAll_->isChecked()) {
        QStringList names;
        project_.data.fields().GetFieldNames(names);
        // This field is kept out of the list, so the user cannot reach it through the double-click
        // that edits a value.
        names.removeAll(QStringLiteral("R3C_N0"));
        // The grid keeps at least one row, even when there are no names to show.
        vars_->setRowCount(std::max<int>(1, int(names.size())));
        for (int r = 0; r < names.size(); ++r) {
            QString value;
            try {
                value = project_.data.GetStringByName(names[r]);
            } catch (const std::exception&) {
                // A variable that cannot be read shows empty in the list of values.
            }
            // Only short values are tested for being missing or looked up as labels. A text of 21
            // characters or more is shown as it is.
            if (value.size() <= 20) {
                // A missing value is stored as a particular number; the list shows it as blank so
                // that the number is not taken for data.
                if (value == FloatToText(SystemMissing) || value == QString::number(IntegerMissing))
                    value.clear();
                else if (!value.isEmpty())
                    value = GetValueLabel(project_.data.variables(), value, names[r], false);
            }
            // The colon is for display, and the double-click handler removes exactly one character
            // again. Both places have to change together.
            vars_->setCell(0, r, names[r] + QLatin1Char(':'));
            vars_->setCell(1, r, value);
        }
    }
}

// Refills the box and restores the earlier choice by its text, since sorting and new categories
// can move its index.
void DocumentEditor::FillCategoryBox()
{
    const QString chosen = categories_->currentText();
    QStringList list = host_ ? host_->categories() : QStringList();
    list.sort();
    // Signals stay blocked while the box is emptied and filled, or each step would highlight the
    // text again for a choice the user did not make.
    const bool was = categories_->blockSignals(true);
    categories_->clear();
    categories_->addItem(tr("<all categories>"));
    categories_->addItems(list);
    const int i = categories_->findText(chosen);
    // An empty earlier choice gives no selection. A category that has disappeared also gives -1,
    // because findText returns that when it finds nothing.
    categories_->setCurrentIndex(chosen.isEmpty() ? -1 : i);
    categories_->blockSignals(was);
}

// Builds the keyword list from the host's input and the chosen category and hands it to the
// highlighter of the current kind of variable. It has to run again after the category, the
// dictionary, the colors or the variable changes.
void DocumentEditor::HighLightWords()
{
    HighlightInput in = host_ ? host_->highlightInput() : HighlightInput();
    // The first item stands for every category, whatever the language of its caption.
    in.chosen = categories_->currentIndex() == 0 ? kAllCategories : categories_->currentText();
    AllCategoriesShown = in.chosen == kAllCategories;
    // The color dialog is offered only while all categories are shown together.
    colorBtn_->setEnabled(AllCategoriesShown);
    const QString extra = host_ ? host_->extraWordChars() : QString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<Keyword> keywords = buildKeywords(in);
    (isDocumentVariable() ? documentHighlighter_ : valueHighlighter_)->setKeywords(keywords, extra);
    QApplication::restoreOverrideCursor();
}

// Gives the text for the message after "Replace all": 0, 1 and larger counts each have a sentence
// of their own, so the singular can be translated separately.
QString DocumentEditor::ReplaceCountText(int count)
{
    if (count == 0)
        return tr("Search string not found!");
    if (count == 1)
        return tr("1 replacement");
    return tr("%1 replacements").arg(count);
}

// Replaces from the current case through the last one; earlier cases are not visited. The result
// counts the replacements in the cases stored without an error, because a case is added to the
// total only after storePending has returned.
int DocumentEditor::ReplaceAll(const QString& find, const QString& replace, bool matchCase, bool wholeWord)
{
    if (find.isEmpty())
        return 0;
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWord)
        flags |= QTextDocument::FindWholeWords;
    int count = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        storePending();
        while (!project_.data.DataEof()) {
            loadCase();
            // For a document, the replacement is made in the rich text and not in the plain copy,
            // since the rich text is what gets stored.
            QTextDocument* doc = isDocumentVariable() ? rich_->document() : memo_->document();
            QTextCursor c(doc);
            int here = 0;
            // Groups all replacements of a case into one edit of the document.
            c.beginEditBlock();
            // Each search goes on from the end of the inserted text. Replacing "a" with "aa"
            // therefore visits each original "a" once and does not find its own replacement again.
            for (QTextCursor hit = doc->find(find, 0, flags); !hit.isNull(); hit = doc->find(find, hit, flags)) {
                hit.insertText(replace);
                ++here;
            }
            c.endEditBlock();
            if (here > 0) {
                if (isDocumentVariable())
                    richChanged_ = true;
                storePending();
            }
            count += here;
            // The record number is noted before the step, so that after the last case the position
            // can go back to it instead of staying at the end.
            const qint64 at = project_.data.DataRecNo();
            project_.data.DataNext();
            if (project_.data.DataEof()) {
                project_.data.DataGoTo(at);
                break;
            }
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
    loadCase();
    return count;
}

// Searches from the caret onwards in the current case, then case by case to the last one. On a hit
// the match is left selected and its case stays open; without one the last case is shown with a
// message.
bool DocumentEditor::FindNext(const QString& find, bool matchCase, bool wholeWord)
{
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    QPlainTextEdit* memo = visibleMemo();
    if (memo->find(find, wholeWord ? flags | QTextDocument::FindWholeWords : flags))
        return true;
    // The search is about to leave this case, so its edit is stored before the position moves.
    storePending();
    // On through the following cases; there the search starts at the top and ignores "Whole word".
    for (;;) {
        const qint64 at = project_.data.DataRecNo();
        project_.data.DataNext();
        if (project_.data.DataEof()) {
            project_.data.DataGoTo(at);
            loadCase();
            ShowProgramMessage(tr("Search string not found!"));
            return false;
        }
        loadCase();
        memo = visibleMemo();
        memo->moveCursor(QTextCursor::Start);
        if (memo->find(find, flags))
            return true;
    }
}

void DocumentEditor::showFindDialog(bool replace)
{
    // "Search and replace" (replace) and "Search for text": the text, "Match case", "Whole word";
    // the first also the replacement and "Replace all".
    auto* d = new QDialog(this);
    // The dialog is shown without blocking the editor, so no caller is waiting to delete it;
    // closing it does.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setObjectName(replace ? QStringLiteral("FindDialog") : QStringLiteral("FindDialog2"));
    d->setWindowTitle(replace ? tr("Replace") : tr("Find"));
    auto* l = new QVBoxLayout(d);
    auto* find = new QLineEdit(d);
    auto* replaceText = new QLineEdit(d);
    auto* matchCase = new QCheckBox(tr("Match case"), d);
    auto* whole = new QCheckBox(tr("Whole word"), d);
    l->addWidget(new QLabel(tr("Find what:"), d));
    l->addWidget(find);
    if (replace) {
        l->addWidget(new QLabel(tr("Replace with:"), d));
        l->addWidget(replaceText);
    } else {
        // The replacement field is created in both forms because the lambda below refers to it; in
        // the plain search it is only hidden.
        replaceText->hide();
    }
    l->addWidget(matchCase);
    l->addWidget(whole);
    auto* row = new QHBoxLayout;
    auto* next = new QPushButton(tr("Find next"), d);
    row->addWidget(next);
    connect(next, &QPushButton::clicked, d, [=, this] {
        // Remembers the search with its options, so that F3 in the memo can repeat it after this
        // dialog is closed.
        lastSearch_ = { find->text(), matchCase->isChecked(), whole->isChecked() };
        FindNext(find->text(), matchCase->isChecked(), whole->isChecked());
    });
    if (replace) {
        auto* all = new QPushButton(tr("Replace all"), d);
        row->addWidget(all);
        connect(all, &QPushButton::clicked, d, [=, this] {
            // Closing only schedules the deletion for a later event, so the fields can still be
            // read in the next statement. The dialog is out of the way before the result message
            // appears.
            d->close();
            ShowProgramMessage(ReplaceCountText(
                ReplaceAll(find->text(), replaceText->text(), matchCase->isChecked(), whole->isChecked())));
        });
    }
    l->addLayout(row);
    visibleMemo()->textCursor().clearSelection();
    d->show();
}

// Returns the misspelt words of the shown text and switches on their marking in the highlighter.
// Without a dictionary it tells the user and returns an empty list.
QStringList DocumentEditor::SpellCheckCurrent()
{
    SpellChecker& s = spelling_.checker();
    if (!s.isReady()) {
        ShowProgramMessage(tr("No spelling dictionary is installed."));
        return {};
    }
    // The stored function holds a reference to the checker, so the checker has to live as long as
    // the highlighter can still call it.
    highlighter()->setSpellCheck([&s](const QString& w) { return s.isCorrect(w); });
    return s.misspelt(visibleMemo()->toPlainText());
}

// Lets the user edit one value of the current case and stores it. It returns false when the
// variable cannot be read, when the user cancels or when storing fails. result starts as the
// current text and changes only when a label is picked from the list.
bool EditCaseValue(
    const ProjectContext& project, const QString& name, const QString& currentText, QString& result, QWidget* parent)
{
    result = currentText;
    int type = 0;
    try {
        type = project.data.fields().GetFieldTypeByName(name);
    } catch (const std::exception&) {
        // A variable that cannot be read is not offered for editing.
        return false;
    }
    QString text = currentText;
    // A set answer replaces the dialog completely: it receives the name and changes the text in
    // place, or returns false to cancel.
    if (editAnswer()) {
        if (!editAnswer()(name, text))
            return false;
    } else {
        DataEditDialog d(project, parent);
        d.NameLabel->setText(name + QLatin1Char(':'));
        if (type == 1 || type == 15 || type == 16) {
            d.setMode(DataEditDialog::Mode::RichText);
            // The list in the editor can show a label or a blank in place of the stored text, so
            // the long text is read from the record again and currentText is not used.
            d.dbMemo->setPlainText(project.data.GetStringByName(name));
        } else {
            QStringList labels;
            GetValueLabelList(project.data.variables(), name, labels, true);
            // An empty entry is always offered so that a value can be removed. It also counts in
            // the next test: a variable without labels has a list of 1 and gets the single-line
            // field, one with two labels has 3 and gets the list.
            if (!labels.contains(QString()))
                labels << QString();
            d.EditList->addItems(labels);
            d.setMode(labels.size() > 1 ? DataEditDialog::Mode::LabelList : DataEditDialog::Mode::SingleLine);
            d.EditList->setCurrentText(currentText);
            d.ValueEdit->setText(currentText);
        }
        if (d.exec() != QDialog::Accepted)
            return false;
        if (d.mode() == DataEditDialog::Mode::RichText)
            text = d.dbMemo->toPlainText();
        else if (d.mode() == DataEditDialog::Mode::LabelList)
            text = result = d.EditList->currentText();
        else
            text = d.ValueEdit->text();
    }
    return StoreEditedValue(project.data, name, text);
}

// Edits a value from the list of variables. If it is the variable open in the editor, the case is
// loaded again so that the text shown matches what was stored; the names are compared without
// regard to case.
bool DocumentEditor::EditVar(const QString& name, const QString& currentText, QString& result)
{
    const bool stored = EditCaseValue(project_, name, currentText, result, this);
    if (stored && name.compare(chosenVariable(), Qt::CaseInsensitive) == 0)
        loadCase();
    return stored;
}

// Returns the selected text, or the word around the caret when at most one character is selected.
// In that case the word also becomes the selection, which the menu commands and the list button
// depend on.
QString DocumentEditor::wordAtCursor()
{
    QPlainTextEdit* m = visibleMemo();
    QTextCursor c = m->textCursor();
    if (c.selectedText().size() <= 1) {
        const QString extra = host_ ? host_->extraWordChars() : QString();
        const QString block = c.block().text();
        int s = c.positionInBlock();
        int e = s;
        // A word is made of letters and the host's extra characters. A digit, for example, ends
        // the word unless the host lists it.
        auto wordChar = [&](QChar ch) { return ch.isLetter() || extra.contains(ch); };
        while (s > 0 && wordChar(block[s - 1]))
            --s;
        // The step to the right stops when the word has reached 99 characters, which bounds the
        // selection in a text without breaks.
        while (e < block.size() && e - s < 99 && wordChar(block[e]))
            ++e;
        c.setPosition(c.block().position() + s);
        c.setPosition(c.block().position() + e, QTextCursor::KeepAnchor);
        m->setTextCursor(c);
    }
    return c.selectedText();
}

// Inserting over a selection replaces it, so "word" becomes "{word}". With nothing selected, an
// empty pair is inserted at the caret.
void DocumentEditor::putWithin(QChar open, QChar close)
{
    if (notebook_->currentIndex() == 1) {
        QTextCursor c = rich_->textCursor();
        c.insertText(open + c.selectedText() + close);
        return;
    }
    QTextCursor c = memo_->textCursor();
    c.insertText(open + c.selectedText() + close);
}

// Turns a selected phrase into one word by replacing each character that is neither a letter nor
// an extra word character: "New York City" becomes "New-York-City". The length stays the same.
bool DocumentEditor::joinWithHyphens()
{
    QTextCursor c = memo_->textCursor();
    const QString s = c.selectedText();
    // A longer selection is refused with a beep and left unchanged.
    if (s.size() > 255) {
        QApplication::beep();
        return false;
    }
    const QString extra = host_ ? host_->extraWordChars() : QString();
    QString out = s;
    for (QChar& ch : out)
        if (!ch.isLetter() && !extra.contains(ch))
            ch = u'-';
    c.insertText(out);
    return true;
}

void DocumentEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ShowCaseInfo(true);
    // When a search word was set before showing, the editor goes to the occurrence the user came
    // from and not simply to the first one.
    if (!SearchWord.isEmpty()) {
        SearchContext = SearchContext.left(100);
        QPlainTextEdit* m = visibleMemo();
        while (m->find(SearchWord, QTextDocument::FindWholeWords)) {
            const QTextCursor c = m->textCursor();
            // Takes as many characters from the hit onwards as the context has. With equal
            // lengths, "contains" means the two are the same; only near the end of the text can
            // the piece be shorter. The loop goes to the next hit until one fits.
            const QString from = m->toPlainText().mid(c.selectionStart(), SearchContext.size());
            if (SearchContext.isEmpty() || SearchContext.contains(from))
                break;
        }
    }
}

// Stores before the base class handles the event, while the record position still belongs to the
// text shown. A failure is reported and does not stop the closing.
void DocumentEditor::closeEvent(QCloseEvent* event)
{
    storePendingOrReport();
    QDialog::closeEvent(event);
}

// Handles the memo's shortcuts and the context menu of both text views. Returning true uses the
// event up, so Ctrl+PageDown changes the case and does not scroll the text as well.
bool DocumentEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == memo_) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_PageDown) {
            nextCase();
            return true;
        }
        if (k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_PageUp) {
            priorCase();
            return true;
        }
        if (k->key() == Qt::Key_F3 && k->modifiers() == Qt::NoModifier) {
            if (!lastSearch_.text.isEmpty())
                FindNext(lastSearch_.text, lastSearch_.matchCase, lastSearch_.wholeWord);
            // F3 is used up even when nothing has been searched for yet.
            return true;
        }
        if (k->modifiers() == Qt::ControlModifier)
            ShowCaseInfo(true);
        // A typed character changes the text the last results were counted from.
        else if (!k->text().isEmpty() && k->text().at(0).isPrint() && !memo_->isReadOnly()
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            MarkDictionaryChanged();
    }
    if (event->type() == QEvent::ContextMenu
        && (watched == memo_->viewport() || watched == documentView_->viewport())) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        // Called for its side effect: it selects the word, so that the menu commands have
        // something to act on when one is chosen.
        wordAtCursor();
        menu_->popup(e->globalPos() + QPoint(0, 10));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Builds the buttons for either page. Both share the editing, spelling and search buttons; the
// Highlight page adds Save and Open for text, the Edit page Import and Export for documents.
QWidget* DocumentEditor::buttonRow(QWidget* page, bool editPage)
{
    auto* row = new QWidget(page);
    auto* outer = new QHBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    // The Highlight page's edit panel (all but Print) is hidden while a document is shown there.
    auto* panel = new QWidget(row);
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    // Only the Highlight page's panel is remembered, because chooseVariable hides that one for
    // documents.
    if (!editPage)
        textEditPanel_ = panel;
    auto button = [&](const QString& text, const QString& hint, auto slot) {
        auto* b = new QPushButton(text, panel);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        l->addWidget(b);
        return b;
    };
    // Cut, Copy, Paste and Undo act on the document on the Edit page, else on the plain memo.
    auto onShown = [this](void (QTextEdit::*rich)(), void (QPlainTextEdit::*plain)()) {
        // The page is looked up when the button is pressed, not when it is built, so one helper
        // serves the buttons of both pages.
        if (notebook_->currentIndex() == 1)
            (rich_->*rich)();
        else
            (memo_->*plain)();
    };
    if (!editPage) {
        // On this page Print belongs to the outer row and not to the panel, so it remains when the
        // panel is hidden for a document.
        auto* print = new QPushButton(tr("Print"), row);
        print->setToolTip(tr("Print"));
        connect(print, &QPushButton::clicked, this, [this] {
            QPrinter printer;
            QPrintDialog dialog(&printer, this);
            if (dialog.exec() == QDialog::Accepted)
                printShown(printer);
        });
        outer->addWidget(print);
    }
    outer->addWidget(panel);
    outer->addStretch(1);
    button(tr("Cut"), tr("Cut"), [=] { onShown(&QTextEdit::cut, &QPlainTextEdit::cut); });
    button(tr("Copy"), tr("Copy"), [=] { onShown(&QTextEdit::copy, &QPlainTextEdit::copy); });
    button(tr("Paste"), tr("Paste"), [=] { onShown(&QTextEdit::paste, &QPlainTextEdit::paste); });
    button(tr("Replace"), tr("Search and replace text"), [this] { showFindDialog(true); });
    button(tr("Spell all"), tr("Spell check this variable for all cases"), [this] { SpellCheckAllCases(); });
    button(tr("Spell"), tr("Spell check current document"), [this] {
        if (spellCheckDocument())
            ShowProgramMessage(tr("Finished"));
    });
    // Created with an empty slot because the real one needs the button itself to place the menu
    // under it, and the pointer is known only after this call.
    QPushButton* list = button(tr("List"), tr("Add to / remove from a list"), [] {});
    connect(list, &QPushButton::clicked, this, [this, list] {
        wordAtCursor();
        menu_->popup(list->mapToGlobal(QPoint(0, list->height())));
    });
    button(tr("Undo"), tr("Undo last change"), [=] { onShown(&QTextEdit::undo, &QPlainTextEdit::undo); });
    const QString textFiles = tr("ANSI document (*.TXT *.txt)");
    const QString documents = tr("Documents (*.rtf *.RTF *.txt *.TXT)");
    if (editPage) {
        button(tr("Print"), tr("Print"), [this] {
            QPrinter printer;
            QPrintDialog dialog(&printer, this);
            if (dialog.exec() == QDialog::Accepted)
                printShown(printer);
        });
        button(tr("Import"), tr("Import a document from a file"), [=, this] {
            const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), documents);
            if (!path.isEmpty())
                importDocument(path);
        });
        button(tr("Export"), tr("Export a document to a file"), [this] {
            QString path = QFileDialog::getSaveFileName(this, QString(), QString(), tr("Rich text document (*.rtf)"));
            // A name typed without an extension gets one: "notes" becomes "notes.rtf", while
            // "notes.txt" is kept as typed.
            if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".rtf");
            if (!path.isEmpty())
                exportDocument(path);
        });
    } else {
        button(tr("Save"), tr("Save"), [=, this] {
            QString path = QFileDialog::getSaveFileName(this, QString(), QString(), textFiles);
            if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".TXT");
            if (!path.isEmpty())
                saveMemo(path);
        });
        button(tr("Open"), tr("Open"), [=, this] {
            const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), documents);
            if (!path.isEmpty())
                openMemo(path);
        });
    }
    button(tr("Find"), tr("Search for text"), [this] { showFindDialog(false); });
    return row;
}

void DocumentEditor::buildFormatBar(QWidget* page)
{
    // The document's formatting: font, size, colours, styles, undo.
    formatBar_ = new QToolBar(page);
    formatBar_->setObjectName(QStringLiteral("WPToolBar1"));
    auto* font = new QFontComboBox(formatBar_);
    font->setObjectName(QStringLiteral("FontName"));
    formatBar_->addWidget(font);
    auto* size = new QComboBox(formatBar_);
    size->setObjectName(QStringLiteral("FontSize"));
    size->setEditable(true);
    for (int points : { 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72 })
        size->addItem(QString::number(points));
    formatBar_->addWidget(size);
    // Applies a format to the selection, or to the word at the caret when nothing is selected. It
    // also goes into the editor's current format, so that text typed next has it too. Merging
    // changes only the properties set in the given format.
    auto merge = [this](const QTextCharFormat& f) {
        QTextCursor c = rich_->textCursor();
        if (!c.hasSelection())
            c.select(QTextCursor::WordUnderCursor);
        c.mergeCharFormat(f);
        rich_->mergeCurrentCharFormat(f);
    };
    // The handlers copy the merge helper, since it is local to this function and they run long
    // after it has returned.
    connect(font, &QFontComboBox::currentFontChanged, this, [=](const QFont& f) {
        QTextCharFormat fmt;
        fmt.setFontFamilies({ f.family() });
        merge(fmt);
    });
    connect(size, &QComboBox::textActivated, this, [=](const QString& text) {
        bool ok = false;
        // The size is read in the user's number format, the same one used to write it into the box
        // when the caret moves. Text that is no number, zero and negative sizes are ignored.
        const double points = QLocale().toDouble(text, &ok);
        if (!ok || points <= 0)
            return;
        QTextCharFormat fmt;
        fmt.setFontPointSize(points);
        merge(fmt);
    });
    auto colorAction = [&](const QString& text, const QString& name, bool background) {
        QAction* a = formatBar_->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [=, this] {
            const QColor c = QColorDialog::getColor(Qt::black, this);
            if (!c.isValid())
                return;
            QTextCharFormat fmt;
            if (background)
                fmt.setBackground(c);
            else
                fmt.setForeground(c);
            merge(fmt);
        });
    };
    colorAction(tr("Color"), QStringLiteral("TextColor"), false);
    colorAction(tr("Background"), QStringLiteral("BackgroundColor"), true);
    formatBar_->addSeparator();
    auto style = [&](const QString& text, const QString& name, auto apply) {
        QAction* a = formatBar_->addAction(text);
        a->setObjectName(name);
        // "Normal" is a one-time command and has no state to show; the other styles act as
        // switches that follow the caret.
        a->setCheckable(name != QLatin1String("Normal"));
        connect(a, &QAction::triggered, this, [=](bool on) {
            QTextCharFormat fmt;
            apply(fmt, on);
            merge(fmt);
        });
        return a;
    };
    // Resets weight, italics, underline, strike-out and vertical position only; font, size and
    // colors of the text stay.
    style(tr("Normal"), QStringLiteral("Normal"), [](QTextCharFormat& f, bool) {
        f.setFontWeight(QFont::Normal);
        f.setFontItalic(false);
        f.setFontUnderline(false);
        f.setFontStrikeOut(false);
        f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    });
    QAction* bold = style(QStringLiteral("B"), QStringLiteral("Bold"),
        [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    QAction* italic = style(
        QStringLiteral("I"), QStringLiteral("Italic"), [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
    QAction* underline = style(
        QStringLiteral("U"), QStringLiteral("Underline"), [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
    QAction* strike = style(
        QStringLiteral("S"), QStringLiteral("StrikeOut"), [](QTextCharFormat& f, bool on) { f.setFontStrikeOut(on); });
    // Superscript and subscript share one property, so switching one on replaces the other.
    QAction* super = style(QStringLiteral("x²"), QStringLiteral("Superscript"), [](QTextCharFormat& f, bool on) {
        f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    });
    QAction* sub = style(QStringLiteral("x₂"), QStringLiteral("Subscript"), [](QTextCharFormat& f, bool on) {
        f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
    });
    formatBar_->addSeparator();
    QAction* undo = formatBar_->addAction(tr("Undo"), rich_, &QTextEdit::undo);
    undo->setObjectName(QStringLiteral("FormatUndo"));
    // The buttons follow the format at the caret.
    connect(rich_, &QTextEdit::currentCharFormatChanged, this, [=](const QTextCharFormat& f) {
        // Updating the boxes must not come back as a choice by the user: setting the font emits
        // its change signal, which would reformat the text just because the caret moved.
        const QSignalBlocker b1(font), b2(size);
        // Text without a font family or point size of its own leaves the matching box as it was.
        if (!f.fontFamilies().toStringList().isEmpty())
            font->setCurrentFont(QFont(f.fontFamilies().toStringList().first()));
        if (f.fontPointSize() > 0)
            size->setCurrentText(QLocale().toString(f.fontPointSize()));
        // Weights above bold also count as bold, so the button is pressed for them too.
        bold->setChecked(f.fontWeight() >= QFont::Bold);
        italic->setChecked(f.fontItalic());
        underline->setChecked(f.fontUnderline());
        strike->setChecked(f.fontStrikeOut());
        super->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
        sub->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
    });
    // Disabled until a document is shown on the Edit page.
    formatBar_->setEnabled(false);
}

// The document that spelling changes are made in. For a document variable it is the rich text and
// not the plain copy, so that a change keeps the formatting and can be stored.
QTextDocument* DocumentEditor::shownDocument() const
{
    return isDocumentVariable() ? rich_->document() : memo_->document();
}

// Replaces the spelling dialog for the whole program; an empty function brings it back.
void DocumentEditor::setSpellAnswer(SpellAsk ask)
{
    spellAnswer() = std::move(ask);
}

namespace
{
    // The spelling dialog: the word, its suggestions, and what to do with it.
    DocumentEditor::SpellAnswer askSpelling(QWidget* parent, const QString& word, const QStringList& suggestions)
    {
        using Action = DocumentEditor::SpellAnswer::Action;
        QDialog d(parent);
        d.setWindowTitle(QCoreApplication::translate("vx::DocumentEditor", "Spelling"));
        auto* l = new QVBoxLayout(&d);
        l->addWidget(
            new QLabel(QCoreApplication::translate("vx::DocumentEditor", "Not in dictionary: %1").arg(word), &d));
        // Proposes the first suggestion, or the word itself when there are none. Pressing "Change"
        // with the word left as it is then changes nothing, because the caller compares the two.
        auto* change = new QLineEdit(suggestions.value(0, word), &d);
        auto* list = new QListWidget(&d);
        list->addItems(suggestions);
        QObject::connect(list, &QListWidget::currentTextChanged, change, &QLineEdit::setText);
        l->addWidget(new QLabel(QCoreApplication::translate("vx::DocumentEditor", "Change to:"), &d));
        l->addWidget(change);
        l->addWidget(list);
        auto* row = new QHBoxLayout;
        // Stays in force when the dialog is closed without a button, so closing the window counts
        // as Cancel.
        Action chosen = Action::Cancel;
        auto add = [&](const QString& text, Action action) {
            auto* b = new QPushButton(text, &d);
            QObject::connect(b, &QPushButton::clicked, &d, [&d, &chosen, action] {
                // Each button, Cancel included, accepts the dialog; what the user wanted is read
                // from this variable and not from the result of exec.
                chosen = action;
                d.accept();
            });
            row->addWidget(b);
        };
        add(QCoreApplication::translate("vx::DocumentEditor", "&Ignore"), Action::Ignore);
        add(QCoreApplication::translate("vx::DocumentEditor", "I&gnore all"), Action::IgnoreAll);
        add(QCoreApplication::translate("vx::DocumentEditor", "&Change"), Action::Change);
        add(QCoreApplication::translate("vx::DocumentEditor", "&Add"), Action::Add);
        add(QCoreApplication::translate("vx::DocumentEditor", "Cancel"), Action::Cancel);
        l->addLayout(row);
        d.exec();
        return { chosen, change->text() };
    }
} // namespace

// Walks through the shown document block by block and asks about each misspelt word. It returns
// false when the user cancels or no dictionary is ready, which also stops SpellCheckAllCases.
bool DocumentEditor::spellCheckDocument()
{
    using Action = SpellAnswer::Action;
    SpellChecker& checker = spelling_.checker();
    if (!checker.isReady()) {
        ShowProgramMessage(tr("No spelling dictionary is installed."));
        return false;
    }
    static QSet<QString> ignored; // "Ignore all", for the run of the program
    QTextDocument* doc = shownDocument();
    QTextEdit* rich = isDocumentVariable() ? rich_ : nullptr;
    QPlainTextEdit* plain = rich ? nullptr : memo_;
    bool changed = false;
    bool cancelled = false;
    for (QTextBlock block = doc->begin(); block.isValid() && !cancelled; block = block.next()) {
        // Later words of the block move when a change has another length.
        int shift = 0;
        for (const Misspelling& m : checker.misspellings(block.text())) {
            if (ignored.contains(m.word))
                continue;
            QTextCursor c(doc);
            // The positions were found in the block's text before any change. If an earlier word
            // of 5 letters was replaced by one of 7, shift is 2, and a word found at 20 is now
            // selected at 22 from the block's start.
            c.setPosition(block.position() + m.position + shift);
            c.setPosition(block.position() + m.position + shift + int(m.word.size()), QTextCursor::KeepAnchor);
            // Selecting the word in the visible editor scrolls to it, so the user sees it in its
            // context while answering.
            if (rich)
                rich->setTextCursor(c);
            else
                plain->setTextCursor(c);
            const QStringList suggestions = checker.suggestions(m.word);
            const SpellAnswer a
                = spellAnswer() ? spellAnswer()(m.word, suggestions) : askSpelling(this, m.word, suggestions);
            if (a.action == Action::Cancel) {
                cancelled = true;
                break;
            }
            if (a.action == Action::IgnoreAll)
                ignored.insert(m.word);
            else if (a.action == Action::Add)
                checker.addUserWord(m.word);
            else if (a.action == Action::Change && a.replacement != m.word) {
                c.insertText(a.replacement);
                shift += int(a.replacement.size() - m.word.size());
                changed = true;
            }
        }
    }
    // Corrections made before a cancel are stored as well. The memo notes its changes in its own
    // modified flag, while the rich text needs the member set.
    if (changed) {
        if (rich)
            richChanged_ = true;
        storePending();
    }
    return !cancelled;
}

// Checks the chosen variable in each case of the data, from the first to the last. On a cancel the
// editor stays on the case reached; an error is reported and ends the run.
bool DocumentEditor::SpellCheckAllCases()
{
    try {
        storePending();
        project_.data.DataFirst();
        loadCase();
        for (;;) {
            if (!spellCheckDocument()) {
                loadCase();
                return false;
            }
            // The same end handling as in the search: the number of the last case is noted so that
            // the position can return to it.
            const qint64 at = project_.data.DataRecNo();
            project_.data.DataNext();
            if (project_.data.DataEof()) {
                project_.data.DataGoTo(at);
                break;
            }
            loadCase();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    loadCase();
    ShowProgramMessage(tr("Finished"));
    return true;
}

namespace
{
    // Reads a file for the editor and reports a failure itself, so callers only need to stop on
    // false. bytes is left untouched in that case.
    bool readWholeFile(const Settings& settings, const QString& path, QByteArray& bytes)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            ShowErrorMessage(
                QCoreApplication::translate("vx::DocumentEditor", "Cannot open \"%1\": %2").arg(path, f.errorString()));
            return false;
        }
        // What the editor takes is laid out in memory at many times its size.
        const qint64 largest = ReadLimitsFromSettings(settings).editorBytes;
        // The size is tested before anything is read, so a file above the limit does not take up
        // memory first.
        if (f.size() > largest) {
            ShowErrorMessage(TooLargeMessage(path, f.size(), largest, kLargestEditedSetting));
            return false;
        }
        bytes = f.readAll();
        return true;
    }
    bool writeWholeFile(const QString& path, const QByteArray& bytes)
    {
        // The data goes to a temporary file that replaces the target only on commit. If opening,
        // writing or committing fails, a file already at that path keeps its old content.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
            ShowErrorMessage(QCoreApplication::translate("vx::DocumentEditor", "Cannot write \"%1\": %2")
                                 .arg(path, f.errorString()));
            return false;
        }
        return true;
    }
    // A text file in UTF-8, else Windows-1252.
    QString decodeText(const QByteArray& bytes)
    {
        auto toUtf16 = QStringDecoder(QStringDecoder::Utf8);
        QString text = toUtf16(bytes);
        // The decoder knows about errors only after the text has been converted, hence this order.
        // A lone byte E9, for example, is not valid UTF-8 and is read as "é" by the second
        // decoder.
        if (!toUtf16.hasError())
            return text;
        auto cp1252 = QStringDecoder("windows-1252");
        // Not every Qt build supports this encoding by name; Latin-1 is the fallback, and it
        // accepts every byte.
        return cp1252.isValid() ? QString(cp1252(bytes)) : QString::fromLatin1(bytes);
    }
} // namespace

bool DocumentEditor::saveMemo(const QString& path)
{
    return writeWholeFile(path, visibleMemo()->toPlainText().toUtf8());
}

// Replaces the memo's text with that of a file; rich text is reduced to its plain text first. It
// returns false, with the memo unchanged, for an unreadable or empty file and for a document
// variable.
bool DocumentEditor::openMemo(const QString& path)
{
    QByteArray bytes;
    if (!readWholeFile(project_.settings(), path, bytes))
        return false;
    QString text;
    if (isRichText(bytes)) {
        QTextDocument doc;
        readRtf(bytes, &doc);
        text = doc.toPlainText();
    } else {
        text = decodeText(bytes);
    }
    // Only loaded lines replace the memo's.
    if (text.isEmpty() || isDocumentVariable())
        return false;
    // The text is inserted through a cursor instead of being set anew. This keeps the undo history
    // and marks the memo as modified, so storePending writes the loaded text to the case.
    QTextCursor c(memo_->document());
    c.select(QTextCursor::Document);
    c.insertText(text);
    return true;
}

// Loads a file into the rich text editor as an edit of the current case; it reaches the data with
// the next storePending. The variable is checked first, so for another kind of variable the file
// is not even opened.
bool DocumentEditor::importDocument(const QString& path)
{
    QByteArray bytes;
    if (!isDocumentVariable() || !readWholeFile(project_.settings(), path, bytes))
        return false;
    // The imported document replaces the shown one with its own bookmarks.
    bookmarks_.clear();
    // The stored document may have been too large to show, which left the editor read-only, and
    // storePending skips a read-only editor. The imported one has to be editable to be stored.
    rich_->setReadOnly(false);
    if (isRichText(bytes))
        bookmarks_.follow(rich_->document(), readRtf(bytes, rich_->document()));
    else
        rich_->setPlainText(decodeText(bytes));
    richChanged_ = true;
    // The Highlight page shows a copy, so it has to be refreshed whenever the document is replaced
    // as a whole.
    documentView_->setPlainText(rich_->toPlainText());
    return true;
}

// Writes the document as it stands in the editor, including edits not yet stored in the case.
bool DocumentEditor::exportDocument(const QString& path)
{
    if (!isDocumentVariable())
        return false;
    return writeWholeFile(path, writeRtf(*rich_->document(), bookmarks_.current()));
}

// Prints what the user is looking at: the formatted document on the Edit page, the plain text on
// the other.
void DocumentEditor::printShown(QPrinter& printer)
{
    if (notebook_->currentIndex() == 1) {
        rich_->print(&printer);
        return;
    }
    printer.setDocName(QStringLiteral("Verbarix memo printer"));
    visibleMemo()->print(&printer);
}

// Shows the categories with their colors from the project's options file. A category without an
// entry, or a project without such a file, gets the window color as background and 0 as font
// color.
void DocumentEditor::showColorCodes()
{
    QVector<ColorCode> items;
    const QStringList list = host_ ? host_->categories() : QStringList();
    std::unique_ptr<IniFile> ini;
    if (!project_.project.ProjectOptionsFile.isEmpty())
        ini = std::make_unique<IniFile>(project_.project.ProjectOptionsFile);
    for (const QString& c : list)
        items.append( // untranslated: settings keys
            { c, WinColor(ini ? ini->readInteger(QStringLiteral("BColors"), c, int(kColorWindow)) : kColorWindow),
                WinColor(ini ? ini->readInteger(QStringLiteral("FColors"), c, 0) : 0) });
    ItemColorsDialog d(items, this);
    d.resize(std::max(ItemColorsDialog::keptWidth, categories_->width()), d.height());
    // Called by the dialog while it runs, so the references to the local list and file stay valid.
    // Without an options file there is nowhere to keep the colors and nothing is saved.
    d.saveColorCodes = [&] {
        if (!ini)
            return;
        for (const ColorCode& c : items) {
            // A color equal to the default is removed from the file instead of written, so the
            // file holds only the categories that differ and reading gives the default for the
            // others.
            if (c.background != kColorWindow)
                ini->writeInteger(QStringLiteral("BColors"), c.text, int(c.background));
            else
                ini->deleteKey(QStringLiteral("BColors"), c.text);
            if (c.font != 0)
                ini->writeInteger(QStringLiteral("FColors"), c.text, int(c.font));
            else
                ini->deleteKey(QStringLiteral("FColors"), c.text);
        }
        ini->saveIfModified();
    };
    d.refreshHighlighting = [this] { HighLightWords(); };
    d.exec();
}

} // namespace vx
