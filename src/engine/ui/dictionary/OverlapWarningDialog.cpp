// The overlap warning window.
#include "engine/ui/dictionary/OverlapWarningDialog.h"

#include "common/look/Colors.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

// Asks the user how to go on when overlaps are found and returns the choice as a number. Each
// button closes the dialog through done() with its own Result value, which exec() hands back to
// ask(). The theme is kept by reference and read when the window is shown.
OverlapWarningDialog::OverlapWarningDialog(const UiTheme& theme, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , theme_(theme)
{
    setObjectName(QStringLiteral("Overlapwarning"));
    setWindowTitle(tr("Overlaps detected"));
    auto* layout = new QVBoxLayout(this);
    MessageStr = new QLabel(this);
    MessageStr->setWordWrap(true);
    ElGraphicButton3 = new QPushButton(tr("Enable overlap and run analysis"), this);
    ElGraphicButton3->setStyleSheet(QStringLiteral("text-align: left; padding: 4px"));
    ElGraphicButton1 = new QPushButton(tr("Cancel analysis"), this);
    ElGraphicButton2 = new QPushButton(tr("Cancel and review duplicates"), this);
    layout->addWidget(MessageStr);
    layout->addWidget(ElGraphicButton3);
    layout->addWidget(ElGraphicButton1);
    layout->addWidget(ElGraphicButton2);
    connect(ElGraphicButton3, &QPushButton::clicked, this, [this] { done(EnableOverlap); });
    connect(ElGraphicButton1, &QPushButton::clicked, this, [this] { done(CancelAnalysis); });
    connect(ElGraphicButton2, &QPushButton::clicked, this, [this] { done(ReviewDuplicates); });
}

void OverlapWarningDialog::showEvent(QShowEvent* event)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, theme_.pageColor);
    setPalette(p);
    // Without an active window there is no parent, and the placement is left to the system.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

int OverlapWarningDialog::ask(const UiTheme& theme, const QString& message)
{
    OverlapWarningDialog dialog(theme, QApplication::activeWindow());
    dialog.MessageStr->setText(message);
    const int result = dialog.exec();
    // Escape makes exec() return 0, which is none of the Result values; this turns it into
    // CancelAnalysis (2), so callers get only 6, 2 or 3.
    return result == EnableOverlap || result == ReviewDuplicates ? result : int(CancelAnalysis);
}

} // namespace vx
