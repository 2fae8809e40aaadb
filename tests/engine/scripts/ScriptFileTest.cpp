// Post-processing script files: the header fields as stored, the file read back whole, and the
// parameter values handed to the real Python and R as literals that read back as typed.
#include "engine/scripts/ScriptFile.h"

#include "TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

// The expected values pin how ParseScriptFile cuts each header line: tabs part the five fields of
// a #VAR line, and an empty field becomes an empty string. FormatScriptFile then has to write a
// form that parses back to an equal ScriptFile.
TEST(ScriptFile, HeaderFieldsAsStored)
{
    const QStringList lines {
        QStringLiteral("#VAR \tSection\t\"Options of the run\"\t\t"),
        QStringLiteral("#VAR n_topics\tInteger\t\"How many?|Number of ^ntopics\"\tMin=1  Max=10  Def=5\t7"),
        QStringLiteral("#VAR kind\tList\t\"Say \"\"which\"\"\"\t\"a b;c\"\tc"),
        QStringLiteral("#DESC First line"),
        QStringLiteral("#DESC   second line"),
        QStringLiteral("#DATA TTFFTF1andmoretext"),
        QStringLiteral("#TYPE R and some very long words"),
        QString(),
        QStringLiteral("x <- 1"),
        QStringLiteral("# a comment naming #DATA inside the script"),
        QString(),
    };
    const ScriptFile f = ParseScriptFile(lines);
    ASSERT_EQ(f.parameters.size(), 3);
    EXPECT_EQ(f.parameters[0], (ScriptParameter { {}, "Section", "Options of the run", {}, {} }));
    EXPECT_EQ(f.parameters[1],
        (ScriptParameter { "n_topics", "Integer", "How many?|Number of ^ntopics", "Min=1  Max=10  Def=5", "7" }));
    // Quotes around a field are dropped and a doubled quote inside becomes one, so "Say ""which"""
    // is stored as Say "which". The options keep their semicolon here; SplitDelimited cuts them
    // later into "a b" and "c".
    EXPECT_EQ(f.parameters[2], (ScriptParameter { "kind", "List", "Say \"which\"", "a b;c", "c" }));
    EXPECT_EQ(SplitDelimited(f.parameters[2].options, u';'), (QStringList { "a b", "c" }));
    // Just one blank after the tag is taken away: the three before "second line" leave two. Each
    // #DESC line ends in a line feed of its own.
    EXPECT_EQ(f.description, QStringLiteral("First line\n  second line\n"));
    // The request is cut after ten characters and the language below after twenty, wherever that
    // falls in a word.
    EXPECT_EQ(f.dataRequest, QStringLiteral("TTFFTF1and"));
    EXPECT_EQ(f.language, QStringLiteral("R and some very long"));
    // The blank line that closes the header is not part of the script, but the empty line at its
    // end is kept.
    EXPECT_EQ(f.script, (QStringList { "x <- 1", "# a comment naming #DATA inside the script", "" }));

    // Written and read again: the same script.
    EXPECT_EQ(ParseScriptFile(FormatScriptFile(f)), f);
    // With no header field filled in, the first script line must still come back as script and not
    // be lost to the header.
    ScriptFile empty;
    empty.script = QStringList { "print(1)" };
    EXPECT_EQ(ParseScriptFile(FormatScriptFile(empty)).script, empty.script);
}

namespace
{

// Runs the assignment and a print of the variable in the language's real interpreter.
vxtest::ProcessResult evaluate(ScriptLanguage language, const QString& assignment, const QString& show)
{
    if (language == ScriptLanguage::Python)
        return vxtest::runPython(assignment + u'\n' + show + u'\n');
    // Declared before the process, so the folder is removed only after the process object is gone
    // and the script file is no longer needed.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.R"));
    vxtest::writeFile(file, (assignment + u'\n' + show + u'\n').toUtf8());
    QProcess r;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // R writes UTF-8 text as it is
    r.setProcessEnvironment(env);
    // --vanilla keeps start-up profiles and a saved workspace from adding output or variables of
    // their own.
    r.start(QStringLiteral("Rscript"), { QStringLiteral("--vanilla"), file });
    vxtest::ProcessResult result;
    // False when Rscript cannot start as well as after two minutes; the result then goes back with
    // its initial values.
    if (!r.waitForFinished(120000))
        return result;
    result.exitCode = r.exitCode();
    result.out = QString::fromUtf8(r.readAllStandardOutput());
    result.err = QString::fromUtf8(r.readAllStandardError());
    return result;
}

} // namespace

TEST(ScriptFile, ParameterValuesReachPythonAndRUnchanged)
{
    const bool haveR = !QStandardPaths::findExecutable(QStringLiteral("Rscript")).isEmpty();
    // Both kinds of quote, a line feed, a tab and characters outside ASCII. The backslash before
    // "back" matters most: left unescaped, \b would be read as a backspace.
    const QString tricky = QStringLiteral("it's \"quoted\" \\back\\slash\nsecond line\tété 😀");
    // A null python column marks a text case, whose output is compared with the trimmed value; the
    // other rows name the printed value and its type. R shows 42 as numeric, since a plain number
    // there is no integer.
    const struct {
        const char* type;
        QString value;
        const char* python; // what print() shows of the value and its type
        const char* r;
    } cases[] = {
        { "String", tricky, nullptr, nullptr }, // compared with the value itself
        { "Project variable", QStringLiteral("  "), nullptr, nullptr },
        { "Boolean", QStringLiteral("True"), "True bool", "TRUE logical" },
        { "Boolean", QStringLiteral("False"), "False bool", "FALSE logical" },
        { "Integer", QStringLiteral(" 42 "), "42 int", "42 numeric" },
        { "Floating point", QStringLiteral("0.25"), "0.25 float", "0.25 numeric" },
    };
    for (const ScriptLanguage language : { ScriptLanguage::Python, ScriptLanguage::R }) {
        if (language == ScriptLanguage::R && !haveR)
            continue;
        for (const auto& c : cases) {
            QString line, error;
            ASSERT_TRUE(ScriptAssignment({ "x", c.type, "Prompt", {}, c.value }, language, &line, &error))
                << error.toStdString();
            const bool text = !c.python;
            QString show;
            // Text is written without the newline print would add, and in Python as UTF-8 bytes
            // whatever the locale; cat adds no newline either.
            if (language == ScriptLanguage::Python)
                show = text ? QStringLiteral("import sys; sys.stdout.buffer.write(x.encode('utf-8'))")
                            : QStringLiteral("print(x, type(x).__name__)");
            else
                show = text ? QStringLiteral("cat(x)") : QStringLiteral("cat(x, class(x))");
            const auto r = evaluate(language, line, show);
            ASSERT_EQ(r.exitCode, 0) << line.toStdString() << "\n" << r.err.toStdString();
            // A value of two blanks is therefore expected as an empty string.
            const QString expected = text ? c.value.trimmed()
                                          : QString::fromUtf8(language == ScriptLanguage::Python ? c.python : c.r);
            // Text is compared untrimmed, so that a stray blank or line break in the literal
            // shows.
            EXPECT_EQ(text ? r.out : r.out.trimmed(), expected) << line.toStdString();
        }
    }
    // Skipping only here lets the Python cases run first on a machine without R.
    if (!haveR)
        GTEST_SKIP() << "Rscript (r-base-core) is not installed; Python was checked";
}

// Numbers go into the script without quotes, so text after the digits would run as code: "4;
// import os" would be a second statement. A section holds no value, so it succeeds with an empty
// line.
TEST(ScriptFile, AssignmentsRefuseWhatIsNoNumberAndSkipSections)
{
    QString line, error;
    EXPECT_FALSE(ScriptAssignment({ "n", "Integer", "N", {}, "4; import os" }, ScriptLanguage::Python, &line, &error));
    EXPECT_EQ(error, QStringLiteral("Value of n is not a whole number"));
    EXPECT_FALSE(ScriptAssignment({ "f", "Floating point", "F", {}, "1e5)\nsystem('x')" }, ScriptLanguage::R, &line, &error));
    EXPECT_TRUE(ScriptAssignment({ "", "Section", "Part", {}, {} }, ScriptLanguage::Python, &line, &error));
    EXPECT_TRUE(line.isEmpty());
    // Two parameters a then b: the R name as it stands, the Python name trimmed.
    EXPECT_TRUE(ScriptAssignment({ " a ", "String", "A", {}, "v" }, ScriptLanguage::Python, &line, &error));
    EXPECT_EQ(line, QStringLiteral("a = 'v'"));
}
