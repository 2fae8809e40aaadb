// The report window of the retrieval windows.
#include "kwic/ui/ReportWindow.h"

#include "common/files/AtomicFile.h"
#include "common/files/ReadLimits.h"
#include "common/richtext/HtmlNesting.h"
#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfWriter.h"
#include "common/ui/InputLineDialog.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/PageContent.h"
#include "data/ui/reports/ReportStores.h"
#include "kwic/ui/ReportRuler.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Twips to the document's pixels (96 per inch, 1,440 twips per inch).
    double twips(int value)
    {
        // Both units divide the inch, so one pixel is 1,440 / 96 = 15 twips: an indent of 720
        // gives 48 pixels, half an inch. The ruler's scale counts on the same 96 pixels per inch.
        return value / 15.0;
    }
} // namespace

// Builds the window from the editor outwards: RtfMemo has to exist before the edit actions, the
// format tools and the ruler, which all connect to it. ClearText comes last and puts the finished
// editor into its starting state.
ReportWindow::ReportWindow(DataModule& data, const Settings& settings, QWidget* parent)
    : QDialog(parent)
    , data_(data)
    , settings_(settings)
    , printer_(std::make_unique<QPrinter>())
{
    // marginMm_ already holds its initial 12.7 here, being declared before printer_. ClearText
    // resets the number without touching the printer, so margins picked in Page setup outlast File
    // > New.
    printer_->setPageMargins(QMarginsF(marginMm_, marginMm_, marginMm_, marginMm_), QPageLayout::Millimeter);
    setObjectName(QStringLiteral("ReportDlg"));
    setWindowTitle(tr("Report"));
    resize(820, 640);
    auto* layout = new QVBoxLayout(this);
    MainMenu = new QMenuBar(this);
    layout->setMenuBar(MainMenu);
    RtfMemo = new QTextEdit(this);
    RtfMemo->setObjectName(QStringLiteral("RtfMemo"));
    RtfMemo->setAcceptRichText(true);
    layout->addWidget(RtfMemo, 1);
    auto* buttons = new QHBoxLayout;
    Keep1 = new QPushButton(tr("Append document to report"), this);
    Keep1->setObjectName(QStringLiteral("Keep1"));
    Keep1->setToolTip(tr("Append document to report\nPress SHIFT key to edit/enter description"));
    CloseButton = new QPushButton(tr("Close"), this);
    CloseButton->setObjectName(QStringLiteral("SpeedButton1"));
    buttons->addWidget(Keep1);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(Keep1, &QPushButton::clicked, this, [this] { KeepClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    // Open and Save both get their names through this replaceable function. The order of the
    // filters is a contract with ReportFileName: their index is its chosenType (0 rich text, 1
    // HTML, 2 text), so a new format has to be added in both places.
    askFileName = [this](bool save) {
        const QStringList filters { tr("Rich text (*.rtf)"), tr("HTML (*.htm *.html)"), tr("Text (*.txt)") };
        // A report not saved yet starts in the project's folder (not the folder the program runs in).
        const QString start = !fileName_.isEmpty() || data_.project().ProjectFileName.isEmpty()
            ? fileName_
            : QFileInfo(data_.project().ProjectFileName).absolutePath();
        if (!save)
            return QFileDialog::getOpenFileName(this, tr("Open"), start, filters.join(QStringLiteral(";;")));
        QString chosen;
        const QString name
            = QFileDialog::getSaveFileName(this, tr("Save as"), start, filters.join(QStringLiteral(";;")), &chosen);
        // A filter that is not in the list gives -1, which ReportFileName treats like rich text. A
        // cancelled dialog returns an empty name, and that passes through unchanged for the
        // callers to test.
        return ReportFileName(name, int(filters.indexOf(chosen)));
    };

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The bars and the ruler are inserted at 0, 1 and 2 in turn, ahead of the editor added
    // earlier. From the top the window then shows commands, formats, ruler, editor and buttons.
    layout->insertWidget(0, ToolBar);

    QMenu* file = MainMenu->addMenu(tr("&File"));
    file->addAction(tr("New"), this, [this] { ClearText(); });
    QAction* open = file->addAction(tr("Open..."), this, [this] {
        const QString name = askFileName(false);
        QString error;
        if (!name.isEmpty() && !openFrom(name, &error))
            ShowErrorMessage(error);
    });
    // Shared by Save and Save as: the name is asked for when the user wants a new one or the
    // report has none yet. Both actions hold their own copy of this lambda, as the local one is
    // gone once the constructor returns.
    auto save = [this](bool as) {
        const QString name = as || fileName_.isEmpty() ? askFileName(true) : fileName_;
        QString error;
        if (!name.isEmpty() && !saveTo(name, &error))
            ShowErrorMessage(error);
    };
    QAction* saveAction = file->addAction(tr("Save"), this, [save] { save(false); });
    file->addAction(tr("Save as..."), this, [save] { save(true); });
    file->addAction(tr("Page setup..."), this, [this] {
        QPageSetupDialog dialog(printer_.get(), this);
        dialog.exec();
    });
    QAction* printAction = file->addAction(tr("Print..."), this, [this] { print(); });
    file->addSeparator();
    file->addAction(tr("Exit"), this, &QDialog::accept);
    QMenu* edit = MainMenu->addMenu(tr("&Edit"));
    QAction* cut = edit->addAction(tr("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), RtfMemo, &QTextEdit::cut);
    QAction* copy = edit->addAction(tr("Copy "), QKeySequence(Qt::CTRL | Qt::Key_C), RtfMemo, &QTextEdit::copy);
    QAction* paste = edit->addAction(tr("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), RtfMemo, &QTextEdit::paste);
    edit->addAction(
        tr("Erase"), QKeySequence(Qt::CTRL | Qt::Key_E), this, [this] { RtfMemo->textCursor().removeSelectedText(); });
    edit->addAction(tr("Select all..."), QKeySequence(Qt::CTRL | Qt::Key_A), RtfMemo, &QTextEdit::selectAll);
    QMenu* search = MainMenu->addMenu(tr("&Search"));
    QAction* findAction
        = search->addAction(tr("Find..."), QKeySequence(Qt::CTRL | Qt::Key_F), this, [this] { find(false); });
    QAction* replaceAction
        = search->addAction(tr("Replace..."), QKeySequence(Qt::CTRL | Qt::Key_R), this, [this] { find(true); });
    // The tool bar shows the very actions of the menus, so that a caption, shortcut or enabled
    // state has one place to change.
    for (QAction* a : { printAction, open, saveAction })
        ToolBar->addAction(a);
    ToolBar->addSeparator();
    for (QAction* a : { cut, copy, paste })
        ToolBar->addAction(a);
    ToolBar->addSeparator();
    for (QAction* a : { findAction, replaceAction })
        ToolBar->addAction(a);
    // The formats have a bar of their own under the commands, so that longer captions (translations)
    // never push them out of sight.
    FormatBar = new QToolBar(this);
    FormatBar->setObjectName(QStringLiteral("FormatBar"));
    FormatBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->insertWidget(1, FormatBar);
    buildFormatTools();
    // The ruler connects to the editor's present document, its layout and its scroll bar. Loading
    // a report must therefore fill this document, as openFrom does; putting another QTextDocument
    // into RtfMemo would leave the ruler listening to the old one.
    Ruler = new ReportRuler(RtfMemo, this);
    layout->insertWidget(2, Ruler);
    ClearText();
}

// Alignments, bullets, numbering, indent levels, and normal, bold, italic and underlined characters, on
// the selection or the paragraphs under it; the check marks follow the text at the cursor.
void ReportWindow::buildFormatTools()
{
    auto addCheckable = [this](const QString& text, auto apply) {
        QAction* a = FormatBar->addAction(text, this, apply);
        a->setCheckable(true);
        return a;
    };
    auto align = [this](Qt::Alignment alignment) { RtfMemo->setAlignment(alignment); };
    // AlignAbsolute keeps left and right literal; without it Qt mirrors the two in right-to-left
    // paragraphs.
    QAction* left = addCheckable(tr("Left"), [align] { align(Qt::AlignLeft | Qt::AlignAbsolute); });
    QAction* centre = addCheckable(tr("Center"), [align] { align(Qt::AlignHCenter); });
    QAction* right = addCheckable(tr("Right"), [align] { align(Qt::AlignRight | Qt::AlignAbsolute); });
    QAction* justify = addCheckable(tr("Justify"), [align] { align(Qt::AlignJustify); });
    FormatBar->addSeparator();
    auto list = [this](QTextListFormat::Style style) {
        QTextCursor c = RtfMemo->textCursor();
        // The edit block makes one undo step of the whole change, however many paragraphs it
        // covers.
        c.beginEditBlock();
        // The list at the cursor decides: the same style means take out, while no list or another
        // style means create one. Clicking Numbering in a bulleted list thus renumbers instead of
        // removing.
        if (QTextList* current = c.currentList(); current && current->format().style() == style) {
            // A second click takes the selected paragraphs out of the list.
            const QTextBlock last = RtfMemo->document()->findBlock(c.selectionEnd());
            for (QTextBlock b = RtfMemo->document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
                // Selected paragraphs that belong to another list, or to none, are left as they
                // are.
                if (b.textList() == current) {
                    current->remove(b);
                    QTextCursor bc(b);
                    // Read after the removal, so that this is the format of a paragraph already
                    // outside the list. Its indent level is then zeroed to bring the text back to
                    // the margin.
                    QTextBlockFormat f = b.blockFormat();
                    f.setIndent(0);
                    bc.setBlockFormat(f);
                }
                if (b == last)
                    break;
            }
        } else {
            QTextListFormat f;
            f.setStyle(style);
            c.createList(f);
        }
        c.endEditBlock();
    };
    FormatBar->addAction(tr("Bullets"), this, [list] { list(QTextListFormat::ListDisc); });
    FormatBar->addAction(tr("Numbering"), this, [list] { list(QTextListFormat::ListDecimal); });
    auto indent = [this](int step) {
        QTextCursor c = RtfMemo->textCursor();
        QTextBlockFormat f = c.blockFormat();
        // Counts in whole levels and stops at 0. Dragging an indent on the ruler turns the levels
        // into a plain margin, after which Decrease indent finds level 0 and takes nothing off.
        f.setIndent(qMax(0, f.indent() + step));
        c.setBlockFormat(f);
    };
    FormatBar->addAction(tr("Decrease indent"), this, [indent] { indent(-1); });
    FormatBar->addAction(tr("Increase indent"), this, [indent] { indent(1); });
    FormatBar->addSeparator();
    // The change fills in just the properties it is about, and merging leaves the others alone:
    // making a word bold keeps its colour and italics.
    auto character = [this](auto change) {
        QTextCharFormat f;
        change(f);
        QTextCursor c = RtfMemo->textCursor();
        // With nothing selected, the word at the cursor is formatted. The selection is made on a
        // copy of the cursor, so the user's own cursor stays put; the merge into the current
        // format below makes the next typed characters follow as well.
        if (!c.hasSelection())
            c.select(QTextCursor::WordUnderCursor);
        c.mergeCharFormat(f);
        RtfMemo->mergeCurrentCharFormat(f);
    };
    // The three properties are switched off explicitly, because a merge ignores properties that
    // are not set. Colour is not among them, so a reference line stays coloured.
    FormatBar->addAction(tr("Normal"), this, [character] {
        character([](QTextCharFormat& f) {
            f.setFontWeight(QFont::Normal);
            f.setFontItalic(false);
            f.setFontUnderline(false);
        });
    });
    // The action passed to addCheckable is empty because it gets no check state; the connection
    // below receives the new state from triggered and applies it.
    QAction* bold = addCheckable(tr("Bold"), [] {});
    connect(bold, &QAction::triggered, this, [character](bool on) {
        character([on](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    });
    QAction* italic = addCheckable(tr("Italic"), [] {});
    connect(italic, &QAction::triggered, this,
        [character](bool on) { character([on](QTextCharFormat& f) { f.setFontItalic(on); }); });
    QAction* underline = addCheckable(tr("Underline"), [] {});
    connect(underline, &QAction::triggered, this,
        [character](bool on) { character([on](QTextCharFormat& f) { f.setFontUnderline(on); }); });
    // Brings the check marks in line with the text. setChecked does not emit triggered, so
    // updating a mark does not format the text again. The action pointers are copied, since the
    // locals end with this method.
    auto follow = [=, this] {
        const QTextCharFormat f = RtfMemo->currentCharFormat();
        // Weights from 700 up count as bold; a semi-bold 600 shows as not bold.
        bold->setChecked(f.fontWeight() >= QFont::Bold);
        italic->setChecked(f.fontItalic());
        underline->setChecked(f.fontUnderline());
        const Qt::Alignment a = RtfMemo->alignment();
        left->setChecked(a & Qt::AlignLeft);
        centre->setChecked(a & Qt::AlignHCenter);
        right->setChecked(a & Qt::AlignRight);
        justify->setChecked(a & Qt::AlignJustify);
    };
    // Both signals are needed: a format can change with the cursor at rest, and the cursor can
    // move to a paragraph of another alignment with the same character format.
    connect(RtfMemo, &QTextEdit::currentCharFormatChanged, this, follow);
    connect(RtfMemo, &QTextEdit::cursorPositionChanged, this, follow);
}

QColor ReportWindow::referenceColour()
{
    return QColor(0, 0, 160);
}

void ReportWindow::showEvent(QShowEvent* event)
{
    // Asked at each showing, not once in the constructor, so the button follows the state of the
    // report store when the window is shown again.
    Keep1->setVisible(data_.Reports().isSupplementOpen());
    QDialog::showEvent(event);
}

// Defined here, where QPrinter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
ReportWindow::~ReportWindow() = default;

QString ReportFileName(const QString& typed, int chosenType)
{
    static const QStringList known { QStringLiteral("rtf"), QStringLiteral("htm"), QStringLiteral("html"),
        QStringLiteral("txt") };
    // Just the part after the last dot counts, in any case: "Report.RTF" stays, while "notes.v2"
    // with type 1 becomes "notes.v2.html".
    if (typed.isEmpty() || known.contains(QFileInfo(typed).suffix().toLower()))
        return typed;
    return typed
        + (chosenType == 1        ? QStringLiteral(".html")
                : chosenType == 2 ? QStringLiteral(".txt")
                                  : QStringLiteral(".rtf"));
}

void ReportWindow::ClearText()
{
    RtfMemo->clear();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    // Text written with an empty character format falls back on this font, which is how the
    // composing methods get Arial 9 without naming it.
    RtfMemo->document()->setDefaultFont(font);
    RtfMemo->setCurrentCharFormat(QTextCharFormat());
    marginMm_ = 12.7; // 720 twips
    // Tells the next AddText or AddFragment to use the empty paragraph that a cleared document
    // still has.
    started_ = false;
}

void ReportWindow::AddText(const QString& text, int indent)
{
    // A cursor of its own, moved to the end, so composing does not depend on where the user's
    // cursor stands.
    QTextCursor c(RtfMemo->document());
    c.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignJustify);
    block.setLeftMargin(twips(indent));
    block.setTextIndent(0);
    // The empty document's one paragraph is the first one written.
    if (!started_) {
        c.setBlockFormat(block);
        started_ = true;
    } else {
        c.insertBlock(block, QTextCharFormat());
    }
    // The explicit empty format keeps the new paragraph from taking on the bold or the reference
    // colour of an AppendText before it.
    c.insertText(text, QTextCharFormat());
}

void ReportWindow::AddRightText(const QString& text)
{
    // AddText makes the paragraph, so the handling of started_ stays in one place; afterwards just
    // the alignment is changed.
    AddText(text, 0);
    QTextCursor c(RtfMemo->document());
    c.movePosition(QTextCursor::End);
    QTextBlockFormat block = c.blockFormat();
    block.setAlignment(Qt::AlignRight);
    c.setBlockFormat(block);
}

// Meant to follow a call that started a paragraph: started_ is not set here, so on a freshly
// cleared report the next AddText would go on in this same paragraph. Kinds other than 1 and 3
// give plain text.
void ReportWindow::AppendText(const QString& text, int kind)
{
    QTextCursor c(RtfMemo->document());
    c.movePosition(QTextCursor::End);
    QTextCharFormat f;
    if (kind == 1)
        f.setForeground(referenceColour());
    else if (kind == 3)
        f.setFontWeight(QFont::Bold);
    c.insertText(text, f);
}

void ReportWindow::AddFragment(const QTextDocumentFragment& fragment, int indent)
{
    QTextCursor c(RtfMemo->document());
    c.movePosition(QTextCursor::End);
    const int from = c.position();
    // Kept because started_ is set before the loop below needs the earlier value.
    const bool wasStarted = started_;
    if (started_)
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    started_ = true;
    c.insertFragment(fragment);
    // The inserted block separator takes one position: if the report ended at 10, the fragment's
    // first paragraph starts at 11. In an empty report it starts at from itself. Starting at from
    // in the first case would also re-indent the paragraph before. As the fragment goes in at the
    // end, the loop can run to the last block.
    for (QTextBlock b = RtfMemo->document()->findBlock(wasStarted ? from + 1 : from); b.isValid(); b = b.next()) {
        QTextCursor bc(b);
        QTextBlockFormat f = b.blockFormat();
        // Replaces the fragment's own left margin; the rest of each paragraph's format is kept.
        f.setLeftMargin(twips(indent));
        bc.setBlockFormat(f);
    }
}

void ReportWindow::KeepClick()
{
    // Storing the page can throw, and an exception must not leave a slot into Qt's event loop, so
    // it ends here as a message.
    try {
        data_.Reports().AddRichTextPage(
            QStringLiteral("Keyword retrieval"), QString(), *RtfMemo->document(), kRichTextPage, false);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

bool ReportWindow::saveTo(const QString& fileName, QString* error)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    QByteArray bytes;
    if (suffix == QLatin1String("rtf"))
        bytes = writeRtf(*RtfMemo->document());
    else if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        bytes = RtfMemo->document()->toHtml().toUtf8();
    else
        bytes = RtfMemo->document()->toPlainText().replace(u'\n', QLatin1String("\r\n")).toUtf8();
    if (!WriteFileAtomically(fileName, bytes, error))
        return false;
    // Taken over after a successful write, so that after a failed Save as the next Save still goes
    // to the former file.
    fileName_ = fileName;
    return true;
}

bool ReportWindow::openFrom(const QString& fileName, QString* error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("Cannot open %1: %2").arg(fileName, f.errorString());
        return false;
    }
    // Laid out as rich text, a file takes many times its size.
    const qint64 largest = ReadLimitsFromSettings(settings_).editorBytes;
    // Checked before anything is read or the editor is changed. A file of exactly the limit is
    // still opened.
    if (f.size() > largest) {
        if (error)
            *error = TooLargeMessage(fileName, f.size(), largest, kLargestEditedSetting);
        return false;
    }
    const QByteArray bytes = f.readAll();
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // The nesting is bounded before setHtml parses the text. Files with other extensions go to the
    // RTF reader, which fills the existing document.
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        RtfMemo->setHtml(BoundHtmlNesting(QString::fromUtf8(bytes)));
    else
        readRtf(bytes, RtfMemo->document());
    fileName_ = fileName;
    return true;
}

void ReportWindow::print()
{
    // Works on the same printer object as Page setup, so its choices and those made here carry
    // over to the next print while the window exists.
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        RtfMemo->document()->print(printer_.get());
}

void ReportWindow::find(bool replace)
{
    InputLineDialog box(this);
    box.prepare(replace ? tr("Replace") : tr("Find"), tr("Find what:"), QString());
    if (box.exec() != QDialog::Accepted || box.valueEdit->text().isEmpty())
        return;
    const QString what = box.valueEdit->text();
    if (!replace) {
        // Searches on from the cursor, and a match becomes the selection, so repeating the same
        // search moves to the next one. At the end it starts over once from the top; the message
        // appears if that fails too.
        if (!RtfMemo->find(what)) {
            RtfMemo->moveCursor(QTextCursor::Start);
            if (!RtfMemo->find(what))
                ShowProgramMessage(tr("Search string '%1' not found").arg(what));
        }
        return;
    }
    InputLineDialog with(this);
    with.prepare(tr("Replace"), tr("Replace with:"), QString());
    // An empty replacement is accepted and deletes the matches; just Cancel stops here.
    if (with.exec() != QDialog::Accepted)
        return;
    RtfMemo->moveCursor(QTextCursor::Start);
    int count = 0;
    // After each insertion the cursor stands behind the new text, so replacements are not searched
    // again and the loop ends: "a" to "aa" turns "aba" into "aabaa" with a count of 2.
    while (RtfMemo->find(what)) {
        RtfMemo->textCursor().insertText(with.valueEdit->text());
        ++count;
    }
    ShowProgramMessage(tr("%1 replacement(s)").arg(count));
}

} // namespace vx
