// Printing the dictionary into a PDF file, read back by pdftotext: title, bullets, suppressed weights,
// columns, the footer's file name, date and page numbers; the content choices and the settings kept.
#include "ModelTestSupport.h"

#include "common/settings/Settings.h"
#include "engine/ui/model/PrintTreeDialog.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>

using namespace vx;

namespace
{

// Each test sets up a PrintTreeDialog directly, without showing it, and calls its print handler or
// just lets it go out of scope. Results are judged from outside: by the text pdftotext finds in
// the PDF, by the values left in the settings, and by the messages the scripted dialogs recorded.
// The dialogs live in inner blocks because their destruction is what writes the choices, so checks
// on saved values come after the block.
class PrintTree : public vxtest::ModelTest
{
protected:
    // The base class is built first, so dir and session exist here. The settings reference below
    // is bound before this body runs, so it relies on session.settings() naming the same object
    // afterwards.
    PrintTree() { vxtest::useProgramFoldersIn(dir.path(), session.program()); }
    // The settings the dialog keeps its choices in (the program settings file lies in dir).
    Settings& settings = session.settings();
    // The "-" sends the text to standard output; with layout set, words printed side by side stay
    // on one line. If the tool cannot run, the result is empty, so a check that something is
    // absent means little without one that something is present.
    QString pdfText(const QString& pdf, bool layout = false)
    {
        QProcess p;
        QStringList args;
        if (layout)
            args << QStringLiteral("-layout");
        p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(PrintTree, PdfShowsTitleItemsColumnsAndFooter)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    QStringList lines;
    for (int c = 0; c < 3; ++c) {
        lines << QStringLiteral("CATEGORY%1").arg(c);
        for (int i = 0; i < 150; ++i)
            lines << QStringLiteral("\tWORD%1X%2 (2)").arg(c).arg(i);
    }
    // A root entry without children and without a blank before its bracket: its "(1)" must survive
    // the suppression of weights, and it must not add a fourth page.
    lines << QStringLiteral("ODD(1)");
    setTree(lines);
    const QString pdf = file(QStringLiteral("dict.pdf"));
    {
        PrintTreeDialog d(settings, true, model.tree, {}, false, file(QStringLiteral("Models/Feelings.wmodel")));
        EXPECT_EQ(d.PrintWhat->count(), 2) << "\"Selected\" needs \"Select items\"";
        EXPECT_EQ(d.PrintWhat->findText(QStringLiteral("Selected")), -1);
        d.isTitle->setChecked(true);
        d.TitleText->setText(QStringLiteral("Feelings dictionary"));
        d.IsNoWeight->setChecked(true);
        // A category with its 150 words takes 151 lines, about 51 in each of three columns, which
        // lets it fit the single page expected below.
        d.LastColNo->setValue(3);
        d.isPageBreak->setChecked(true);
        d.PrinterList->setCurrentText(PrintTreeDialog::pdfEntry());
        // Stands in for the file prompt, so printing runs unattended; pdf is captured by reference
        // and outlives the dialog.
        d.askPdfFile = [&] { return pdf; };
        ASSERT_TRUE(d.PrintBtnClick());
    }
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("Feelings dictionary")));
    EXPECT_TRUE(text.contains(QStringLiteral("\u2022"))) << "items carry bullets";
    EXPECT_TRUE(text.contains(QLatin1String("WORD0X0")));
    EXPECT_FALSE(text.contains(QLatin1String("(2)"))) << "weights suppressed";
    EXPECT_TRUE(text.contains(QLatin1String("ODD(1)"))) << "no \" (\": printed as it stands";
    EXPECT_TRUE(text.contains(QLatin1String("Feelings.wmodel")));
    EXPECT_TRUE(text.contains(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
    // A new page for each root category after the first: three pages, numbered 1 to 3; the title on each.
    EXPECT_EQ(text.count(QLatin1String("Feelings dictionary")), 3) << text.toStdString();
    // pdftotext ends each page with a form feed, so three of them mean three pages, and the split
    // below leaves an empty fourth piece.
    EXPECT_EQ(text.count(QChar(0x0C)), 3);
    // Two root categories never share a page, and a page holds more than one column of items.
    const QStringList pages = text.split(QChar(0x0C));
    EXPECT_TRUE(pages[0].contains(QLatin1String("CATEGORY0")) && !pages[0].contains(QLatin1String("CATEGORY1")));
    const QString layout = pdfText(pdf, true);
    bool sideBySide = false;
    // Only words of the first category contain "WORD0X", so two on one line must come from
    // neighbouring columns.
    for (const QString& l : layout.split(u'\n'))
        sideBySide = sideBySide || l.count(QLatin1String("WORD0X")) >= 2;
    EXPECT_TRUE(sideBySide) << "columns";

    // The choices were written when the dialog closed.
    EXPECT_EQ(settings.readInteger(QStringLiteral("Printing"), QStringLiteral("Columns"), 0), 3);
    EXPECT_EQ(settings.readString(QStringLiteral("Printing"), QStringLiteral("Title Text"), QString()),
        "Feelings dictionary");
    EXPECT_TRUE(settings.readBool(QStringLiteral("Printing"), QStringLiteral("Page Break"), false));

    // With weights shown and the exclusion list.
    {
        PrintTreeDialog d(settings, true, model.tree, {}, true, QString());
        EXPECT_EQ(d.PrintWhat->count(), 3);
        d.IsNoWeight->setChecked(false);
        d.isFooter->setChecked(false);
        EXPECT_FALSE(d.isDate->isEnabled());
        d.PrinterList->setCurrentText(PrintTreeDialog::pdfEntry());
        d.askPdfFile = [&] { return pdf; };
        ASSERT_TRUE(d.PrintBtnClick());
    }
    // The same path is printed again; the first PDF held no "(2)", so finding it shows the file
    // was replaced.
    EXPECT_TRUE(pdfText(pdf).contains(QLatin1String("WORD0X0 (2)")));
    {
        PrintTreeDialog d(
            settings, false, model.tree, { QStringLiteral("THE"), QStringLiteral("AND") }, true, QString());
        // The dialog is never shown, so isVisible() would be false regardless; isVisibleTo tells
        // whether the box itself was hidden.
        EXPECT_FALSE(d.PrintWhat->isVisibleTo(&d));
        EXPECT_EQ(d.windowTitle(), "Print exclusion list");
        d.PrinterList->setCurrentText(PrintTreeDialog::pdfEntry());
        d.askPdfFile = [&] { return pdf; };
        ASSERT_TRUE(d.PrintBtnClick());
    }
    const QString exclusion = pdfText(pdf);
    EXPECT_TRUE(exclusion.contains(QLatin1String("THE")) && exclusion.contains(QLatin1String("AND")));
    EXPECT_FALSE(exclusion.contains(QLatin1String("WORD0X0")));
}

TEST_F(PrintTree, AnUnwritableSettingsFileIsReportedWhenTheDialogGoes)
{
    setTree({ QStringLiteral("CATEGORY"), QStringLiteral("\tWORD (1)") });
    // An ordinary file used as a folder in the settings path makes the write fail whatever the
    // user's permissions are.
    QFile blocker(file(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ProgramState program;
    program.ProgramSettingsFile = blocker.fileName() + QStringLiteral("/verbarix.ini");
    ProjectState project;
    Settings unwritable(program, project);
    {
        // Nothing is printed: construction and destruction alone must trigger the write and its
        // report.
        PrintTreeDialog d(unwritable, true, model.tree, {}, false, QString());
    }
    ASSERT_FALSE(messages().isEmpty()) << "the failed write of the choices is reported";
    EXPECT_TRUE(messages().last().contains(QLatin1String("verbarix.ini"))) << messages().last().toStdString();
}

} // namespace
