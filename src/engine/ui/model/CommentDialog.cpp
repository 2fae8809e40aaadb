// The comment dialog and the memo labels.
#include "engine/ui/model/CommentDialog.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "engine/model/DictionaryEditing.h"
#include "engine/model/DictionaryInfo.h"
#include "engine/run/Session.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Edits one comment with its colour label, and in a second dialog the names of the six labels.
    // setComment() splits the stored text into plain text and a label digit, and comment() joins
    // them again, with label_ holding the digit in between. FormActivate() loads the names into
    // the tooltips of the colour buttons, and chooseLabel() applies the colours and copies the
    // chosen tooltip into the bar, so the tooltips must be set first. The names dialog writes to
    // the same two files the names are read from, which is why a reload after it picks up the
    // edits.
    QStringList currentLabelNames(const Session& session)
    {
        return LoadMemoLabelNames(session.program().ProgramSettingsFile, session.project().ProjectOptionsFile);
    }

    // The closing semicolon lets callers append further rules, as the buttons do with their
    // border. Pure red gives "background-color: #ff0000;".
    QString colourStyle(const QColor& c)
    {
        return QStringLiteral("background-color: %1;").arg(c.name());
    }
} // namespace

CommentDialog::CommentDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , session_(session)
{
    setObjectName(QStringLiteral("CommentDlg"));
    setWindowTitle(tr("Comment"));
    setSizeGripEnabled(true);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("CommentBar"));
    bar->setAutoFillBackground(true);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    for (int i = 0; i < 6; ++i) {
        Shapes[i] = new QToolButton(bar);
        Shapes[i]->setObjectName(QStringLiteral("Shape%1").arg(i));
        Shapes[i]->setFixedSize(15, 18);
        Shapes[i]->setAutoRaise(false);
        Shapes[i]->setStyleSheet(colourStyle(MemoLabels()[i].colour) + QStringLiteral("border: 1px solid gray;"));
        // The index is captured by value, because the handler runs long after the loop variable is
        // gone.
        connect(Shapes[i], &QToolButton::clicked, this, [this, i] { chooseLabel(i); });
        barLayout->addWidget(Shapes[i]);
    }
    auto* labels = new QToolButton(bar);
    labels->setObjectName(QStringLiteral("MemoLabelsButton"));
    labels->setText(QStringLiteral("..."));
    labels->setToolTip(tr("Memo labels"));
    connect(labels, &QToolButton::clicked, this, &CommentDialog::editLabels);
    barLayout->addWidget(labels);
    Bar = new QLabel(bar);
    barLayout->addWidget(Bar, 1);
    commentEdit = new QTextEdit(this);
    commentEdit->setObjectName(QStringLiteral("Memo1"));
    commentEdit->setFrameShape(QFrame::NoFrame);
    // A comment is read back as plain text, so formatting in pasted text is dropped on entry.
    commentEdit->setAcceptRichText(false);
    commentEdit->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(commentEdit, 1);
    resize(360, 240);
    // Has to come last: it uses the colour buttons, the bar label and the editor.
    FormActivate();
}

void CommentDialog::setComment(const QString& stored)
{
    QString text;
    int digit = 0;
    SplitCommentMarker(stored, text, digit);
    commentEdit->setPlainText(text);
    // A digit outside 0 to 5 falls back to label 0. Passed on directly, a 7 would be clamped to 5
    // by chooseLabel().
    chooseLabel(digit >= 0 && digit <= 5 ? digit : 0);
}

QString CommentDialog::comment() const
{
    return JoinComment(commentEdit->toPlainText(), label_);
}

void CommentDialog::chooseLabel(int label)
{
    label_ = std::clamp(label, 0, 5);
    const QColor colour = MemoLabels()[label_].colour;
    const QColor shade = CommentShade(colour);
    commentEdit->setStyleSheet(QStringLiteral("QTextEdit { ") + colourStyle(colour) + QStringLiteral(" }"));
    // The selectors name the dialog and the bar, so the shade does not spread to the buttons and
    // the editor inside them.
    setStyleSheet(
        QStringLiteral("QDialog#CommentDlg, QWidget#CommentBar { ") + colourStyle(shade) + QStringLiteral(" }"));
    Bar->setText(u' ' + Shapes[label_]->toolTip());
}

void CommentDialog::FormActivate()
{
    const QStringList names = currentLabelNames(session_);
    for (int i = 0; i < 6; ++i)
        Shapes[i]->setToolTip(names.value(i));
    // Choosing the same label again refreshes the name in the bar, which may just have changed.
    chooseLabel(label_);
}

void CommentDialog::showEvent(QShowEvent* event)
{
    // The names are read at each showing, since they can be changed in the settings files while
    // this dialog is hidden.
    FormActivate();
    QDialog::showEvent(event);
    commentEdit->setFocus();
}

// Writes the date and time between square brackets in the user's default locale, then a line
// break. Selected text is replaced, as with typing.
void CommentDialog::insertTimeStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    commentEdit->insertPlainText(u'[' + locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" - ")
        + locale.toString(now.time(), QLocale::LongFormat) + QStringLiteral("]\n"));
}

void CommentDialog::editLabels()
{
    MemoLabelsDialog dialog(session_, this);
    dialog.move(pos() + QPoint(50, 60));
    dialog.exec();
    // Reloads after Cancel as well; nothing was saved then, so the same names come back.
    FormActivate();
}

bool CommentDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == commentEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the editor, so Ctrl+D inserts the stamp and does
        // nothing else.
        if (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
            insertTimeStamp();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

MemoLabelsDialog::MemoLabelsDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("MemoTypeDlg"));
    setWindowTitle(tr("Memo labels"));
    const QStringList names = currentLabelNames(session_);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto* square = new QLabel(this);
        square->setFixedSize(18, 18);
        square->setStyleSheet(colourStyle(MemoLabels()[i].colour) + QStringLiteral("border: 1px solid gray;"));
        M[i] = new QLineEdit(names.value(i), this);
        // Object names count from 1 while the array counts from 0, so M[0] is called "M1".
        M[i]->setObjectName(QStringLiteral("M%1").arg(i + 1));
        grid->addWidget(square, i, 0);
        grid->addWidget(M[i], i, 1);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel "), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Saved before the dialog closes, so the names are in the files by the time exec() returns
        // to editLabels(). Cancel skips this and writes nothing.
        KeepMemoLabels();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void MemoLabelsDialog::KeepMemoLabels()
{
    QStringList names;
    // Empty fields are saved too, because a name belongs to its label by position; leaving one out
    // would shift those after it.
    for (QLineEdit* e : M)
        names << e->text();
    SaveMemoLabelNames(names, session_.program().ProgramSettingsFile, session_.project().ProjectOptionsFile);
}

} // namespace vx
