// The dictionary print dialog and its job.
#include "engine/ui/model/PrintTreeDialog.h"

#include "common/environment/TraceLog.h"
#include "common/settings/Settings.h"
#include "common/userio/Messages.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace vx
{

namespace
{

    // The constructor reads and the destructor writes under this section; a key changed in one
    // place must be changed in the other, or the choice is lost between sessions.
    const QString kSection = QStringLiteral("Printing");

    // Rounding to the nearest integer, halves to the even neighbour.
    int roundEven(double v)
    {
        // Under the default floating-point rounding mode 2.5 gives 2 and 3.5 gives 4.
        return int(std::nearbyint(v));
    }

    // The small category picture: a folder in the dictionary tree's colours.
    void drawCategoryPicture(QPainter& p, const QRect& r)
    {
        // Pen and brush are restored at the end, so the text drawn next keeps its own pen.
        p.save();
        // The outline grows with the picture but stays at least one pixel wide: a side of 56 gives
        // 4, a side of 10 gives 1.
        p.setPen(QPen(QColor(150, 110, 20), std::max(1, r.width() / 14)));
        p.setBrush(QColor(240, 200, 90));
        // The upper quarter holds the tab, half as wide as the picture; the body fills the rest.
        const int tab = r.height() / 4;
        p.drawRect(r.adjusted(0, tab, 0, 0));
        p.drawRect(QRect(r.left(), r.top(), r.width() / 2, tab));
        p.restore();
    }

} // namespace

// The same text is the last entry of the printer list and the mark by which the print code
// recognizes PDF output, so both must take it from here.
QString PrintTreeDialog::pdfEntry()
{
    return QStringLiteral("PDF file...");
}

// Serves two jobs: with dictionaryMode the tree is printed, otherwise the exclusion lines. The
// controls are filled from the settings here and written back by the destructor, so they hold the
// state of the job in between.
PrintTreeDialog::PrintTreeDialog(Settings& settings, bool dictionaryMode, const CategoryTree& tree,
    const QStringList& exclusion, bool canSelect, const QString& modelPath, const QFont& treeFont, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
    , dictionaryMode_(dictionaryMode)
    , tree_(tree)
    , exclusion_(exclusion)
    , modelPath_(modelPath)
    , treeFont_(treeFont)
{
    PrinterList = new QComboBox(this);
    PrinterList->setMaxVisibleItems(30);
    PropertiesBtn = new QPushButton(tr("Properties..."), this);
    PrintWhat = new QComboBox(this);
    // The position in this list is both the stored "Content" number and the value that printOn
    // tests, so the order must not change.
    PrintWhat->addItems({ tr("All"), tr("As shown"), tr("Selected") });
    contentLabel = new QLabel(tr("Content:"), this);
    IsNoWeight = new QCheckBox(tr("Suppress weights"), this);
    isTitle = new QCheckBox(tr("Title:"), this);
    TitleText = new QLineEdit(this);
    FontSize = new QSpinBox(this);
    // The spin boxes also bring an out-of-range stored value back into their range.
    FontSize->setRange(3, 20);
    LastColNo = new QSpinBox(this);
    // The lower limit of 1 matters: printOn divides by the number of columns.
    LastColNo->setRange(1, 7);
    isPageBreak = new QCheckBox(tr("Start new page on root category"), this);
    isFooterBox = new QGroupBox(QStringLiteral("     "), this);
    isFooter = new QCheckBox(tr("Footer"), isFooterBox);
    footerContentLabel = new QLabel(tr("Content:"), isFooterBox);
    isFilename = new QCheckBox(tr("File name"), isFooterBox);
    isPageNumber = new QCheckBox(tr("Page number"), isFooterBox);
    isDate = new QCheckBox(tr("Date"), isFooterBox);
    PrintBtn = new QPushButton(tr("Print"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(tr("Printer:"), this));
    printerRow->addWidget(PrinterList, 1);
    printerRow->addWidget(PropertiesBtn);
    auto* contentRow = new QHBoxLayout;
    contentRow->addWidget(contentLabel);
    contentRow->addWidget(PrintWhat);
    contentRow->addWidget(IsNoWeight);
    contentRow->addStretch(1);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(isTitle);
    titleRow->addWidget(TitleText, 1);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(tr("Font size:"), this));
    sizeRow->addWidget(FontSize);
    sizeRow->addSpacing(50);
    sizeRow->addWidget(new QLabel(tr("Number of columns:"), this));
    sizeRow->addWidget(LastColNo);
    sizeRow->addStretch(1);
    auto* footer = new QHBoxLayout(isFooterBox);
    footer->addWidget(isFooter);
    footer->addWidget(footerContentLabel);
    footer->addWidget(isFilename);
    footer->addSpacing(10);
    footer->addWidget(isPageNumber);
    footer->addSpacing(10);
    footer->addWidget(isDate);
    footer->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PrintBtn);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(printerRow);
    layout->addLayout(contentRow);
    layout->addLayout(titleRow);
    layout->addLayout(sizeRow);
    layout->addWidget(isPageBreak);
    layout->addWidget(isFooterBox);
    layout->addLayout(buttons);

    // The stored settings.
    PrintWhat->setCurrentIndex(settings_.readInteger(kSection, QStringLiteral("Content"), 0));
    TitleText->setText(
        settings_.readString(kSection, QStringLiteral("Title Text"), QString())); // untranslated: settings key
    FontSize->setValue(settings_.readInteger(kSection, QStringLiteral("Font size"), 8));
    LastColNo->setValue(settings_.readInteger(kSection, QStringLiteral("Columns"), 2));
    IsNoWeight->setChecked(settings_.readBool(kSection, QStringLiteral("No Weight"), true));
    isTitle->setChecked(settings_.readBool(kSection, QStringLiteral("Title"), false));
    isFooter->setChecked(settings_.readBool(kSection, QStringLiteral("Footer"), true));
    isFilename->setChecked(settings_.readBool(kSection, QStringLiteral("Filename"), true));
    isPageNumber->setChecked(settings_.readBool(kSection, QStringLiteral("Page Number"), true));
    isDate->setChecked(settings_.readBool(kSection, QStringLiteral("Date"), true));
    isPageBreak->setChecked(settings_.readBool(kSection, QStringLiteral("Page Break"), false));
    // Called by hand, because the check box is not connected yet when its stored state is set.
    CheckButtons();

    QStringList printers = QPrinterInfo::availablePrinterNames();
    printers.sort(Qt::CaseInsensitive);
    PrinterList->addItems(printers);
    // Added after the sorted printers, so the positions in printers and in the combo box agree.
    PrinterList->addItem(pdfEntry());
    const QString current = QPrinterInfo::defaultPrinterName();
    // Without a default printer in the list the last entry, the PDF file, is chosen: with two
    // printers that is index 2.
    PrinterList->setCurrentIndex(
        printers.contains(current) ? int(printers.indexOf(current)) : PrinterList->count() - 1);
    // "Selected" is the last choice, so removing it leaves the numbers of the other two unchanged.
    if (!canSelect)
        PrintWhat->removeItem(2);
    // A stored number outside the list leaves no current entry; "All" is taken then.
    if (PrintWhat->currentIndex() < 0)
        PrintWhat->setCurrentIndex(0);

    // The controls for the tree are hidden for an exclusion list but keep their values, so the
    // destructor writes them back unchanged.
    for (QWidget* w : std::initializer_list<QWidget*> { isPageBreak, contentLabel, PrintWhat, IsNoWeight })
        w->setVisible(dictionaryMode_);
    setWindowTitle(dictionaryMode_ ? tr("Print categorization dictionary") : tr("Print exclusion list"));

    connect(isFooter, &QCheckBox::toggled, this, &PrintTreeDialog::CheckButtons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(PrintBtn, &QPushButton::clicked, this, &PrintTreeDialog::PrintBtnClick);
    connect(PropertiesBtn, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        if (PrinterList->currentText() != pdfEntry())
            printer.setPrinterName(PrinterList->currentText());
        QPageSetupDialog setup(&printer, this);
        setup.exec();
    });
}

PrintTreeDialog::~PrintTreeDialog()
{
    WriteTraceLog(QStringLiteral("PT Start"));
    // The choices are kept whether or not anything was printed; a settings file that cannot be written
    // is reported, not thrown out of the destructor (which would end the program).
    try {
        // The controls still exist here, since the child widgets are deleted later by the base
        // class destructor. The first write that throws skips the ones after it.
        settings_.writeInteger(kSection, QStringLiteral("Content"), PrintWhat->currentIndex());
        settings_.writeString(kSection, QStringLiteral("Title Text"), TitleText->text());
        settings_.writeInteger(kSection, QStringLiteral("Font size"), FontSize->value());
        settings_.writeInteger(kSection, QStringLiteral("Columns"), LastColNo->value());
        settings_.writeBool(kSection, QStringLiteral("No Weight"), IsNoWeight->isChecked());
        settings_.writeBool(kSection, QStringLiteral("Title"), isTitle->isChecked());
        settings_.writeBool(kSection, QStringLiteral("Footer"), isFooter->isChecked());
        settings_.writeBool(kSection, QStringLiteral("Filename"), isFilename->isChecked());
        settings_.writeBool(kSection, QStringLiteral("Page Number"), isPageNumber->isChecked());
        settings_.writeBool(kSection, QStringLiteral("Date"), isDate->isChecked());
        settings_.writeBool(kSection, QStringLiteral("Page Break"), isPageBreak->isChecked());
    } catch (const SettingsWriteError& e) {
        ShowProgramMessage(e.message());
    }
}

// The parts of the footer are disabled, not unchecked, so their choices come back when the footer
// is switched on again.
void PrintTreeDialog::CheckButtons()
{
    for (QWidget* w : std::initializer_list<QWidget*> { isFilename, isPageNumber, isDate, footerContentLabel })
        w->setEnabled(isFooter->isChecked());
}

// Returns false when no PDF file is chosen; the dialog then closes as rejected and nothing is
// printed.
bool PrintTreeDialog::PrintBtnClick()
{
    hide();
    QPrinter printer(QPrinter::HighResolution);
    if (PrinterList->currentText() == pdfEntry()) {
        // A set askPdfFile replaces the file dialog. The dialog itself is already hidden, so its
        // parent owns the file dialog.
        const QString file = askPdfFile
            ? askPdfFile()
            : QFileDialog::getSaveFileName(parentWidget(), tr("Print to PDF"), QString(), tr("PDF files (*.pdf)"));
        if (file.isEmpty()) {
            reject();
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        printer.setPrinterName(PrinterList->currentText());
    }
    printOn(printer);
    accept();
    return true;
}

// Lays the lines out in columns, top to bottom and then left to right, and returns the number of
// pages, or 0 when the painter cannot start. An empty list still gives one page with its title and
// footer. The lambdas share T, pageNumber, column and n by reference, so the order of the calls
// matters.
int PrintTreeDialog::printOn(QPrinter& printer)
{
    printer.setDocName(QStringLiteral("Verbarix - %1").arg(QFileInfo(modelPath_).fileName()));
    QPainter p;
    if (!p.begin(&printer))
        return 0;
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    // Just the size is used: the painter's origin is already the corner of the printable area.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int PW = page.width();
    const int PH = page.height();
    const int M = PW / 30;
    QFont font = treeFont_;
    font.setPointSize(FontSize->value());
    p.setFont(font);
    // Measured for the printer, not the screen, so that the heights and widths are in the same
    // pixels as the page.
    const QFontMetrics fm(font, &printer);
    const int K = roundEven(0.9 * fm.height());
    // The top of the text area without a title; title() replaces it with the height of the title.
    int T = PH / 30;
    int pageNumber = 1;

    auto title = [&] {
        if (!isTitle->isChecked())
            return;
        QFont tf(QStringLiteral("Times New Roman"), 16, QFont::Bold);
        p.setFont(tf);
        const QFontMetrics tm(tf, &printer);
        const int H = 2 * tm.height();
        T = H;
        // The text is centred. drawText takes the baseline, so the ascent is added to the wanted
        // top edge, here and in the other calls.
        p.drawText((PW - tm.horizontalAdvance(TitleText->text())) / 2, H / 2 + tm.ascent(), TitleText->text());
        p.setFont(font);
    };
    auto footerStep = [&] {
        if (!isFooter->isChecked())
            return;
        QFont ff(QStringLiteral("Times New Roman"), 8);
        p.setFont(ff);
        const QFontMetrics m(ff, &printer);
        const QString D = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
        // The footer line begins 2.5 line heights above the bottom edge: with PH 4000, a line
        // height of 100 and an ascent of 80 the baseline is at 3830.
        const int y = PH - roundEven(2.5 * m.height()) + m.ascent();
        if (isDate->isChecked())
            p.drawText(PW - m.horizontalAdvance(D) - PW / 40, y, D);
        if (isPageNumber->isChecked())
            p.drawText(PW / 2, y, QString::number(pageNumber));
        if (isFilename->isChecked())
            p.drawText(PW / 40, y, QFileInfo(modelPath_).fileName());
        p.setFont(font);
    };
    auto newPage = [&] {
        // The footer belongs to the page being left, so it is drawn before the page and its number
        // change.
        footerStep();
        printer.newPage();
        ++pageNumber;
        title();
    };

    // Must come before the count of lines below, because it can move T.
    title();
    const int L = fm.height() + 3;
    const int B = std::max(0, PH / 40);
    // Lines per column: the height between T and the bottom margin divided by the line height,
    // less 2 spare lines and 2 more for the footer. For a height of 5150 and L of 103 that is 48,
    // or 46 with a footer.
    int S = roundEven(double(PH - B - T) / L) - 2 - (isFooter->isChecked() ? 2 : 0);
    // At least one line, since n % S would otherwise divide by zero on a very small page.
    S = std::max(S, 1);
    const int C = LastColNo->value();
    // One level of indentation is as wide as three letters T.
    const int W = fm.horizontalAdvance(QStringLiteral("TTT"));
    int column = 1;
    int n = 0;
    // Lines count from 1, so the first one starts a line height below T. The two resolutions scale
    // the step when they differ; when they are equal it is simply r * L + T.
    auto rowY = [&](int r) { return roundEven(r * (double(L) / dpiX) * dpiY) + T; };
    // Left edge of a column, to which the callers add the margin M. Multiplying before dividing
    // keeps the rounding below one pixel: with PW 3000, M 100 and three columns the edges are 0,
    // 933 and 1866.
    auto columnX = [&](int c) { return c == 1 ? 0 : (PW - 2 * M) * (c - 1) / C; };
    auto afterEntry = [&] {
        if (n % S == 0) {
            if (column == C) {
                newPage();
                column = 1;
                n = 0;
            } else {
                ++column;
            }
        }
    };

    if (dictionaryMode_) {
        // 0 all, 1 as shown, 2 selected (the third choice, present only when items can be selected).
        const int what = std::clamp(PrintWhat->currentIndex(), 0, 2);
        for (int i = 0; i < tree_.count(); ++i) {
            const CategoryTreeNode& node = tree_.nodes[i];
            // Skipped nodes are left out before n is counted, so they take no line on the page.
            if (what == 1 && (!tree_.isVisible(i) || tree_.IsCategoryHidden(tree_.fullPath(i))))
                continue;
            if (what == 2 && !node.checked)
                continue;
            QString t = node.text;
            const int level = node.level;
            ++n;
            // A root category with children begins a new page, except the very first node. n
            // becomes 1, not 0, because the current node is already counted and takes the first
            // line.
            if (isPageBreak->isChecked() && level == 0 && i > 0 && tree_.hasChildren(i) && !t.contains(u'(')) {
                newPage();
                column = 1;
                n = 1;
            }
            const int r = (n - 1) % S + 1;
            const int X = columnX(column);
            // A parenthesis in the text decides how the node is drawn: with one it gets a bullet
            // and can lose its weight, without one it gets the folder picture.
            if (t.contains(u'(')) {
                if (IsNoWeight->isChecked()) {
                    // Cuts at the first space and parenthesis, and at 255 characters at most: "DOG
                    // (1)" becomes "DOG". Text with no space before the parenthesis stays whole.
                    const qsizetype at = t.indexOf(QStringLiteral(" ("));
                    if (at >= 0)
                        t = t.left(std::min<qsizetype>(at, 255));
                }
                // The bullet stands half a level left of the text: at level 2 with W 60, X 0 and M
                // 100 it is at 190 and the text at 220.
                p.drawText(roundEven((level - 0.5) * W) + X + M, rowY(r) + fm.ascent(), QStringLiteral("\u2022"));
            } else {
                const int side = roundEven(1.2 * K);
                // The same as line r - 0.1, so the picture starts a tenth of a line above the text
                // beside it.
                const int y = roundEven(((n - 1) % S + 0.9) * (double(L) / dpiX) * dpiY) + T;
                drawCategoryPicture(p, QRect(roundEven((level - 0.7) * W) + X + M, y, side, side));
            }
            p.drawText(roundEven(level * W) + X + M, rowY(r) + fm.ascent(), t);
            afterEntry();
        }
    } else {
        // Uses the same columns and page changes as the tree, but without indentation, pictures or
        // forced page breaks.
        for (const QString& line : exclusion_) {
            ++n;
            const int r = (n - 1) % S + 1;
            p.drawText(columnX(column) + M, rowY(r) + fm.ascent(), line);
            afterEntry();
        }
    }
    // The last page does not pass through newPage, so its footer is drawn here, before the painter
    // ends.
    footerStep();
    p.end();
    return pageNumber;
}

} // namespace vx
