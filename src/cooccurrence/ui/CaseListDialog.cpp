// The case list of a case clustering: the cases' documents on pages, saved as RTF.
#include "cooccurrence/ui/CaseListDialog.h"

#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/files/AtomicFile.h"
#include "common/files/ReadLimits.h"
#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfToText.h"
#include "common/richtext/RtfWriter.h"
#include "common/ui/CheckListEdit.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "data/text/FieldText.h"
#include "engine/run/Session.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vx
{

// Shows the documents of chosen cases, one tab page per case, and writes the page in front to an
// RTF file. RetrieveCases drives it: it fills the variable list, turns the label text into pairs
// of label and case number, has ShowCases build the pages and then runs the dialog. The record
// position of the session's data module is shared state: ShowCases moves it to a case and
// appendValue reads whatever record is current, so the move has to come first.
QList<QPair<QString, qint64>> CasesOfLabels(const QString& text, const QList<QPair<QString, int>>& caseDescriptions)
{
    QList<QPair<QString, qint64>> cases;
    for (const QString& label : text.split(QChar(31), Qt::SkipEmptyParts)) {
        for (const auto& [description, caseNumber] : caseDescriptions) {
            // The first description equal to the label wins, and the comparison is case-sensitive.
            // A label standing twice in the text gives two entries, and so two pages.
            if (description == label) {
                cases.append({ label, caseNumber });
                break;
            }
        }
    }
    return cases;
}

namespace
{
    // A document value appended at the end of the view: rich text with its formats, other text as it is;
    // a document larger than `largest` bytes (laid out, it would take many times that) says so instead.
    void appendValue(Session& session, QTextEdit* view, const QString& variable, qint64 largest)
    {
        QTextCursor end(view->document());
        end.movePosition(QTextCursor::End);
        // Under RestrictToCodes the text comes from GetFieldPlainText with the session's case
        // reading and goes in as plain text, so no stored formats reach the page.
        if (session.readerOptions().RestrictToCodes) {
            end.insertText(GetFieldPlainText(session.data(), variable, session.caseReading()));
            return;
        }
        const QVariant value = session.data().GetValueByName(variable);
        // Values that are not byte arrays are turned into UTF-8, so that the size test and the
        // rich text test below both work on bytes; "é" counts as two.
        const QByteArray bytes
            = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
        // The test comes before any parsing, and a document of exactly `largest` bytes is still
        // shown.
        if (bytes.size() > largest) {
            end.insertText(DocumentNotShownMessage(variable, bytes.size(), largest));
            return;
        }
        if (isRichText(bytes)) {
            // The rich text is parsed into a document of its own and inserted as a fragment, which
            // adds it after the documents already on the page.
            QTextDocument document;
            readRtf(bytes, &document);
            end.insertFragment(QTextDocumentFragment(&document));
        } else {
            end.insertText(value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(bytes) : value.toString());
        }
    }
} // namespace

CaseListDialog::CaseListDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("CaseListDlg"));
    setWindowTitle(tr("List of cases"));
    setSizeGripEnabled(true);
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Add variables:"), this));
    VarList = new CheckListEdit(this);
    VarList->setObjectName(QStringLiteral("VarList"));
    top->addWidget(VarList, 1);
    layout->addLayout(top);
    documentTabs = new QTabWidget(this);
    documentTabs->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(documentTabs, 1);
    auto* buttons = new QHBoxLayout;
    SaveBtn = new QPushButton(tr("Save selected text"), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    CloseBtn = new QPushButton(tr("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    buttons->addWidget(SaveBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void CaseListDialog::fillVariables()
{
    DataModule& dm = session_.data();
    QStringList names;
    try {
        dm.fields().GetFieldNames(names);
    } catch (const std::exception&) {
        // A failed read may have left some names in the list; clearing it gives an empty variable
        // list instead of a partial one.
        names.clear();
    }
    QStringList shown;
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
            continue;
        // The type is asked by position in the full name list, so i has to count the skipped
        // fields too. With R3C_N0 at 0, field 1 becomes item 0 of `shown`.
        const FieldKind kind = FieldKind(dm.fields().GetFieldType(i));
        if (kind == FieldKind::Blob || kind == FieldKind::Memo)
            continue;
        shown << names.at(i);
    }
    // The items go in before the checks, because the loop below addresses them by their position
    // in `shown`.
    VarList->setItems(shown);
    for (int i = 0; i < shown.size(); ++i)
        VarList->setItemChecked(i, session_.project().IndependentVariables.contains(shown.at(i), Qt::CaseInsensitive));
}

void CaseListDialog::RetrieveCases(const QString& text, const QList<QPair<QString, int>>& caseDescriptions)
{
    fillVariables();
    ShowCases(CasesOfLabels(text, caseDescriptions));
    if (execDialog)
        execDialog(*this);
    else
        exec();
}

void CaseListDialog::ShowCases(const QList<QPair<QString, qint64>>& cases)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DataModule& dm = session_.data();
    dm.controls().DisableDataControls();
    // removeTab only takes the page out of the tab widget without deleting it, so each old view is
    // deleted by hand.
    while (documentTabs->count() > 0) {
        QWidget* page = documentTabs->widget(0);
        documentTabs->removeTab(0);
        delete page;
    }
    const QStringList& documents = session_.project().TextVariables;
    const qint64 largest = ReadLimitsFromSettings(session_.settings()).editorBytes;
    for (const auto& [label, caseNumber] : cases) {
        auto* view = new QTextEdit(documentTabs);
        view->setObjectName(QStringLiteral("RichEdit"));
        view->setLineWrapMode(QTextEdit::WidgetWidth);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->document()->setDocumentMargin(5);
        documentTabs->addTab(view, label);
        try {
            // appendValue is given only a variable name and reads the current record, so the case
            // must be reached before the loop over the variables.
            dm.DataGoTo(caseNumber);
            for (const QString& variable : documents) {
                // With several document variables a dashed line precedes each document, the first
                // included; a single document stands alone. The extra block before the line is
                // left out while the page is still empty.
                if (documents.size() > 1) {
                    QTextCursor end(view->document());
                    end.movePosition(QTextCursor::End);
                    if (!view->document()->isEmpty())
                        end.insertBlock();
                    end.insertText(QStringLiteral("\n--------------------\n"));
                    end.insertBlock();
                }
                appendValue(session_, view, variable, largest);
            }
        } catch (const std::exception& e) {
            // The error text goes on the page of the case that failed, after whatever was already
            // added, and the loop goes on with the next case.
            view->append(QString::fromUtf8(e.what()));
        }
        // The view is put back to its beginning, so that the page opens at the top of the first
        // document.
        view->moveCursor(QTextCursor::Start);
    }
    dm.controls().EnableDataControls();
    QApplication::restoreOverrideCursor();
}

QTextEdit* CaseListDialog::view(int page) const
{
    // A page number out of range, such as the -1 of a tab widget without pages, gives nullptr;
    // SaveClick relies on that.
    return qobject_cast<QTextEdit*>(documentTabs->widget(page));
}

bool CaseListDialog::SaveClick()
{
    QTextEdit* shown = view(documentTabs->currentIndex());
    if (!shown)
        return false;
    QString path = askFileName ? askFileName()
                               : QFileDialog::getSaveFileName(this, QString(), QString(), tr("RTF Document (*.rtf)"));
    if (path.isEmpty())
        return false;
    // Only a name without any suffix is extended: "cases" becomes "cases.RTF", while "cases.v2"
    // stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".RTF");
    QString error;
    // On a failed write the reason is shown and the page stays open, so the user can try another
    // name.
    if (!WriteFileAtomically(path, writeRtf(*shown->document()), &error)) {
        ShowErrorMessage(tr("Cannot write \"%1\": %2").arg(path, error));
        return false;
    }
    return true;
}

void CaseListDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The drop-down list is as wide as its box.
    VarList->view()->setMinimumWidth(VarList->width());
}

CaseListDialog::~CaseListDialog()
{
    WriteTraceLog(QStringLiteral("CL Start"));
}

} // namespace vx
