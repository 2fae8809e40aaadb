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
    QStringList currentLabelNames(const Session& session)
    {
        return LoadMemoLabelNames(session.program().ProgramSettingsFile, session.project().ProjectOptionsFile);
    }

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
    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setAcceptRichText(false);
    Memo1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(Memo1, 1);
    resize(360, 240);
    FormActivate();
}

void CommentDialog::setComment(const QString& stored)
{
    QString text;
    int digit = 0;
    SplitCommentMarker(stored, text, digit);
    Memo1->setPlainText(text);
    chooseLabel(digit >= 0 && digit <= 5 ? digit : 0);
}

QString CommentDialog::comment() const
{
    return JoinComment(Memo1->toPlainText(), label_);
}

void CommentDialog::chooseLabel(int label)
{
    label_ = std::clamp(label, 0, 5);
    const QColor colour = MemoLabels()[label_].colour;
    const QColor shade = CommentShade(colour);
    Memo1->setStyleSheet(QStringLiteral("QTextEdit { ") + colourStyle(colour) + QStringLiteral(" }"));
    setStyleSheet(
        QStringLiteral("QDialog#CommentDlg, QWidget#CommentBar { ") + colourStyle(shade) + QStringLiteral(" }"));
    Bar->setText(u' ' + Shapes[label_]->toolTip());
}

void CommentDialog::FormActivate()
{
    const QStringList names = currentLabelNames(session_);
    for (int i = 0; i < 6; ++i)
        Shapes[i]->setToolTip(names.value(i));
    chooseLabel(label_);
}

void CommentDialog::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
    Memo1->setFocus();
}

void CommentDialog::insertTimeStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    Memo1->insertPlainText(u'[' + locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" - ")
        + locale.toString(now.time(), QLocale::LongFormat) + QStringLiteral("]\n"));
}

void CommentDialog::editLabels()
{
    MemoLabelsDialog dialog(session_, this);
    dialog.move(pos() + QPoint(50, 60));
    dialog.exec();
    FormActivate();
}

bool CommentDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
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
        M[i]->setObjectName(QStringLiteral("M%1").arg(i + 1));
        grid->addWidget(square, i, 0);
        grid->addWidget(M[i], i, 1);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel "), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        KeepMemoLabels();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

QString MemoLabelsDialog::GetMemoLabel(QChar number) const
{
    if (number < u'0' || number > u'5')
        return QString();
    return currentLabelNames(session_).value(number.unicode() - u'0');
}

void MemoLabelsDialog::KeepMemoLabels()
{
    QStringList names;
    for (QLineEdit* e : M)
        names << e->text();
    SaveMemoLabelNames(names, session_.program().ProgramSettingsFile, session_.project().ProjectOptionsFile);
}

} // namespace vx
