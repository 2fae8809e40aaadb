// Switching the interface language: the translations compiled as the build compiles them, and the texts of
// open windows rewritten in the new language and back, without touching what a project holds.
#include "TestSupport.h"
#include "common/ui/StringGrid.h"
#include "common/ui/UprightCaption.h"
#include "mainwindow/Localizer.h"
#include "mainwindow/ui/WindowTextRewriter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Escapes a text for an XML element, so that the mnemonic in "&Close" is written as "&amp;Close"
// and read back as one ampersand. The bytes are taken as UTF-8 and given back as UTF-8, which the
// file's XML header declares.
QByteArray xml(const char* text)
{
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

// Builds the text of a .ts file from triples of context, source and translation; a null
// translation marks the message as unfinished. Entries of one context must stand together, since a
// new context element opens whenever the name differs from the entry before. The list needs at
// least one entry, because the last context is closed unconditionally.
QByteArray tsFile(const char* language, const QList<std::array<const char*, 3>>& entries)
{
    QByteArray ts
        = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"")
        + language + "\">\n";
    QByteArray context;
    for (const auto& [ctx, source, translation] : entries) {
        // Compares contents, not pointers: the QByteArray is checked against the characters of the
        // literal.
        if (context != ctx) {
            // The first entry has no context before it to close; the last context is closed by the
            // return.
            if (!context.isEmpty())
                ts += "</context>\n";
            context = ctx;
            ts += "<context>\n<name>" + context + "</name>\n";
        }
        ts += "<message>\n<source>" + xml(source) + "</source>\n";
        ts += translation ? "<translation>" + xml(translation) + "</translation>\n"
                          : QByteArray("<translation type=\"unfinished\"></translation>\n");
        ts += "</message>\n";
    }
    return ts + "</context>\n</TS>\n";
}

// Runs the build's own script on the .ts files in sources, asking for French and Spanish. The exit
// code and the error output come back to the caller, which decides whether a failure was expected.
vxtest::ProcessResult compile(const QString& sources, const QString& out)
{
    return vxtest::runPython(QString::fromUtf8(vxtest::readFile(vxtest::sourcePath("scripts/make_translations.py"))),
        { QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lrelease", sources, out, "fr", "es" });
}

// A window of our own: captions, choices, a menu, a text built with values (its values move in the
// translation), a project's own text that reads like a caption, and a grid whose fixed row holds its
// headings (one turned, starting with a blank) above a row of data.
class SampleWindow : public QWidget
{
public:
    // The class has no Q_OBJECT macro, so its meta-object, and with it the class name, is that of
    // QWidget. Adding the macro would change the context its texts are looked up in.
    SampleWindow()
    {
        setObjectName("SampleWindow");
        setWindowTitle("Word frequencies");
        auto* layout = new QVBoxLayout(this);
        close = new QPushButton("&Close", this);
        data = new QLabel("Total", this); // a project's category that happens to read like a caption
        // The French file does translate "Total", so this property is what has to keep the label
        // as it is.
        data->setProperty("untranslated", true);
        combo = new QComboBox(this);
        combo->addItems({ "Up to level", "As shown" });
        tabs = new QTabWidget(this);
        tabs->addTab(new QWidget, "Cases");
        // The label holds the finished text "12 of 233 cases", not the pattern, so the values must
        // be recovered from it before they can go into another language's pattern.
        built = new QLabel(QString("%1 of %2 cases").arg(12).arg(233), this);
        upright = new UprightCaption("Dictionaries", this);
        menu = new QMenu("&File", this);
        open = menu->addAction("Open...");
        // Neither language file has this text, so it must come through each switch unchanged.
        mine = menu->addAction("YEAR");
        // The action now hangs on both the menu and the window, and must still end up translated
        // just once.
        addAction(open);
        grid = new StringGrid(this);
        grid->setColCount(4);
        grid->setRowCount(2);
        grid->setFixedRows(1);
        // The headings are translated under vx::FoundPhrases, not under the window's own context.
        // The entry for " NO. CASES" is listed without its leading blank, which must be kept: " NB
        // DE CAS".
        const QStringList headings { "", "FREQUENCY", " NO. CASES", "FREQUENCY" };
        for (int c = 0; c < headings.size(); ++c)
            grid->setCell(c, 0, headings[c]);
        grid->setCell(1, 1, "FREQUENCY"); // a word of the project in a data row
        // Wide enough for the English heading with 16 to spare, more than the 6 the test asks for.
        // The longer French heading has to widen the column.
        grid->setColWidth(1, grid->textWidth("FREQUENCY") + 16);
        grid->setColWidth(2, grid->textWidth("NO. CASES") + 16);
        grid->setColWidth(3, 0); // a hidden column stays hidden
        // The element type is spelled out because a braced list of different pointer types has no
        // common type to deduce.
        for (QWidget* w : std::initializer_list<QWidget*> { close, data, combo, tabs, built, upright, grid })
            layout->addWidget(w);
    }
    // Plain pointers without a delete: the widgets are children of the window and go with it, and
    // the two actions belong to the menu.
    QPushButton* close;
    QLabel* data;
    QComboBox* combo;
    QTabWidget* tabs;
    QLabel* built;
    UprightCaption* upright;
    QMenu* menu;
    QAction* open;
    QAction* mine;
    StringGrid* grid;
};

} // namespace

TEST(LanguageSwitch, OpenWindowsFollowTheLanguageAndComeBackToEnglish)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lrelease"))
        GTEST_SKIP() << "Qt's lrelease is not installed";
    QTemporaryDir dir;
    const QString sources = dir.filePath("ts"), out = dir.filePath("translations");
    // The window's context is its class: "QWidget" for this one.
    ASSERT_TRUE(vxtest::writeFile(sources + "/sample_fr.ts",
        tsFile("fr",
            { { { "QWidget", "Word frequencies", "Fr\xc3\xa9quences des mots" } },
                { { "QWidget", "&Close", "&Fermer" } }, { { "QWidget", "Total", "Total g\xc3\xa9n\xc3\xa9ral" } },
                { { "QWidget", "Up to level", "Jusqu'au niveau" } },
                { { "QWidget", "As shown", "Comme affich\xc3\xa9" } }, { { "QWidget", "Cases", "Cas" } },
                { { "QWidget", "&File", "&Fichier" } }, { { "QWidget", "Open...", "Ouvrir..." } },
                { { "QWidget", "%1 of %2 cases", "%2 cas dont %1" } },
                { { "QWidget", "Dictionaries", "Dictionnaires" } },
                { { "vx::FoundPhrases", "FREQUENCY", "FR\xc3\x89QUENCE DES MOTS ET DES CAT\xc3\x89GORIES" } },
                { { "vx::FoundPhrases", "NO. CASES", "NB DE CAS" } } })));
    // Spanish keeps the order of the values and French swaps them, so 12 and 233 give "12 de 233
    // casos" but "233 cas dont 12". When adding texts, note that a \x escape swallows any hex
    // digit that follows it, the letters a to f included.
    ASSERT_TRUE(vxtest::writeFile(sources + "/sample_es.ts",
        tsFile("es",
            { { { "QWidget", "Word frequencies", "Frecuencias de palabras" } }, { { "QWidget", "&Close", "&Cerrar" } },
                { { "QWidget", "Up to level", "Hasta el nivel" } }, { { "QWidget", "As shown", "Como se muestra" } },
                { { "QWidget", "Cases", "Casos" } }, { { "QWidget", "&File", "&Archivo" } },
                { { "QWidget", "Open...", "Abrir..." } }, { { "QWidget", "%1 of %2 cases", "%1 de %2 casos" } },
                { { "QWidget", "Dictionaries", "Diccionarios" } },
                { { "vx::FoundPhrases", "FREQUENCY", "FRECUENCIA" } },
                { { "vx::FoundPhrases", "NO. CASES", "N.\xc2\xba DE CASOS" } } })));
    const vxtest::ProcessResult made = compile(sources, out);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    Localizer localizer;
    // The first folder does not exist; the languages of the second must be found all the same.
    localizer.setLanguageFolders({ dir.filePath("missing"), out });
    QStringList names;
    // English is listed although no file was compiled for it.
    for (const LanguageEntry& e : localizer.languages())
        names << e.name;
    EXPECT_EQ(names, (QStringList { "English", "Spanish", "French" })) << "English, then by file name";

    SampleWindow w;
    // Must be set before the first switch, or the window keeps its texts. The lambda holds
    // references to the window and the localizer, so both must be alive at each switch.
    localizer.afterSwitch = [&] { rewriteWindowTexts({ &w }, localizer.previousTexts(), localizer.currentTexts()); };
    // The order here is the order of the expected lists below, compared position by position; a
    // text added here needs its place in each of them.
    auto shown = [&] {
        return QStringList { w.windowTitle(), w.close->text(), w.data->text(), w.combo->itemText(0),
            w.combo->itemText(1), w.tabs->tabText(0), w.menu->title(), w.open->text(), w.mine->text(), w.built->text(),
            w.upright->text(), w.grid->cell(1, 0), w.grid->cell(2, 0), w.grid->cell(3, 0), w.grid->cell(1, 1) };
    };
    // Taken before any switch, so a return to English is measured against the texts the
    // constructor set.
    const QStringList english = shown();
    struct Step {
        int locale;
        QStringList texts;
    };
    // English is reached once from Spanish and once from French, where "233 cas dont 12" must turn
    // back into "12 of 233 cases". The second French round shows that the first left nothing
    // behind.
    const Step steps[] = {
        { 12,
            { "Fr\u00e9quences des mots", "&Fermer", "Total", "Jusqu'au niveau", "Comme affich\u00e9", "Cas",
                "&Fichier", "Ouvrir...", "YEAR", "233 cas dont 12", "Dictionnaires",
                "FR\u00c9QUENCE DES MOTS ET DES CAT\u00c9GORIES", " NB DE CAS",
                "FR\u00c9QUENCE DES MOTS ET DES CAT\u00c9GORIES", "FREQUENCY" } },
        // From French to Spanish directly: each text is found from its French reading.
        { 3082,
            { "Frecuencias de palabras", "&Cerrar", "Total", "Hasta el nivel", "Como se muestra", "Casos", "&Archivo",
                "Abrir...", "YEAR", "12 de 233 casos", "Diccionarios", "FRECUENCIA", " N.\u00ba DE CASOS", "FRECUENCIA",
                "FREQUENCY" } },
        { 9, english },
        { 12,
            { "Fr\u00e9quences des mots", "&Fermer", "Total", "Jusqu'au niveau", "Comme affich\u00e9", "Cas",
                "&Fichier", "Ouvrir...", "YEAR", "233 cas dont 12", "Dictionnaires",
                "FR\u00c9QUENCE DES MOTS ET DES CAT\u00c9GORIES", " NB DE CAS",
                "FR\u00c9QUENCE DES MOTS ET DES CAT\u00c9GORIES", "FREQUENCY" } },
        { 9, english },
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(localizer.switchTo(s.locale));
        EXPECT_EQ(shown(), s.texts) << "after switching to " << s.locale;
        // The heading's column holds the longer heading; the hidden one stays hidden.
        EXPECT_GE(w.grid->colWidth(1), w.grid->textWidth(w.grid->cell(1, 0)) + 6) << s.locale;
        // The hidden column's heading is translated too, so a longer text there must not give it a
        // width.
        EXPECT_EQ(w.grid->colWidth(3), 0) << s.locale;
    }
    // The French file must not stand in for a regional variant: the switch is refused.
    EXPECT_FALSE(localizer.switchTo(3084)) << "no French (Canada) translation here";
}

TEST(LanguageSwitch, AnUnfinishedTranslationFailsTheBuild)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lrelease"))
        GTEST_SKIP() << "Qt's lrelease is not installed";
    QTemporaryDir dir;
    // Only the second of the two messages lacks a translation, hence the count of 1 in the
    // expected error.
    ASSERT_TRUE(vxtest::writeFile(dir.filePath("ts/sample_fr.ts"),
        tsFile("fr", { { { "QWidget", "&Close", "&Fermer" } }, { { "QWidget", "Cases", nullptr } } })));
    const vxtest::ProcessResult made = compile(dir.filePath("ts"), dir.filePath("out"));
    // Python also exits with 1 on an uncaught exception, so the message is checked as well to tell
    // the script's refusal from a crash.
    EXPECT_EQ(made.exitCode, 1);
    EXPECT_TRUE(made.err.contains("sample_fr.ts: 1 unfinished")) << made.err.toStdString();
}
