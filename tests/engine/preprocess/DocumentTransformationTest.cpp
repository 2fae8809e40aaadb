// Text transformation over the cases of a project table: every case, filtered or not, gets the
// routine applied once (read back with dbfread); a routine that fails writes nothing.
#include "engine/preprocess/DocumentTransformation.h"

#include "../../data/CaseTableEnv.h"
#include "ProgramProject.h"
#include "RecordingReporter.h"
#include "common/userio/Progress.h"
#include "data/filter/CaseFilter.h"
#include "data/text/FieldText.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/preprocess/PythonRoutine.h"

#include <QFile>
#include <QJsonObject>

using namespace vx;

namespace
{

// Each test writes its routine files into a folder of its own, runs TransformDocuments by routine
// name, closes the table and reads the column back from disk. The read does not go through the
// program's own table code, so a wrong write cannot be hidden by a matching wrong read.
class DocumentTransformation : public CaseTableEnv
{
protected:
    void SetUp() override
    {
        // The base comes first: the temporary folder and the session used below are its work.
        CaseTableEnv::SetUp();
        proof = dir.filePath(QStringLiteral("proof")) + QLatin1Char('/');
        QDir().mkpath(proof);
        // Fixed permissions keep the result independent of the default file mode of the machine.
        QFile::setPermissions(proof, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        session.program().SpellingFolder = proof;
        // Without these hooks the [PYTHON] routines have no interpreter to run in. Their messages
        // go to the recording reporter.
        installPythonRoutineHooks(preprocessing, (*session.python()), reporter);
    }
    void TearDown() override
    {
        // The routine refers to the session's program and options, so it is released before the
        // base takes its environment down.
        preprocessing.reset();
        session.options().PreprocessingActive = false;
        CaseTableEnv::TearDown();
    }
    // What the transformation and its routine show.
    vxtest::RecordingReporter reporter;
    // The file is closed when f goes out of scope, so the routine is complete on disk before the
    // transformation looks for it. A failed assertion here ends only this helper, not the calling
    // test.
    void routine(const QString& name, const QByteArray& content)
    {
        QFile f(proof + name + QStringLiteral(".exp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // This reads the table file itself, so callers close the table first; otherwise writes still
    // held by the session could be missed.
    QStringList column(const QString& name)
    {
        QStringList values;
        for (const auto& row : dbfreadRows(tablePath))
            values << row.toObject().value(name).toString();
        return values;
    }
    // The expected column in row order: with the prefix ">>" it starts ">>note 0", ">>note 1";
    // with upper set it starts "NOTE 0".
    static QStringList notes(const QString& prefix, bool upper = false)
    {
        QStringList values;
        for (int i = 0; i < kRows; ++i)
            values << prefix + (upper ? QStringLiteral("NOTE %1") : QStringLiteral("note %1")).arg(i);
        return values;
    }

    QString proof;
    // Built with a reference to the reporter, which must therefore stay declared above it.
    PreprocessingRoutine preprocessing { session.program(), session.options(), reporter };
    TextReaderOptions reader;
};

} // namespace

TEST_F(DocumentTransformation, EveryCaseGetsTheRoutineOnceAndTheFilterComesBack)
{
    routine(QStringLiteral("Prefix"), "[PYTHON]\ndef preprocessText(text):\n    return '>>' + text\n");
    // The target has to exist beforehand, since this test passes no step that makes it. An answer
    // of 0 means it was created.
    ASSERT_EQ(session.data().CreateVariable(
                  session.project(), QStringLiteral("NOTE"), QStringLiteral("NOTE2"), QStringLiteral("MEMO")),
        0);
    // The filter would leave out cases, but the run must still write all kRows of them and have
    // the filter on again afterwards.
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("SEX = 2")));
    ASSERT_TRUE(session.data().filter().IsFiltered());
    // The routine is applied once: ">>" once before each note.
    const TransformationOutcome o = TransformDocuments(session.data(), reader, session.progress(), reporter,
        preprocessing, QStringLiteral("Prefix"), QStringLiteral("NOTE"), QStringLiteral("NOTE2"));
    EXPECT_TRUE(o.prepared);
    EXPECT_FALSE(o.failed);
    EXPECT_EQ(o.casesWritten, kRows);
    EXPECT_TRUE(session.data().filter().IsFiltered());
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join('|').toStdString();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
    session.data().CloseTable();
    // A second pass would show as ">>>>note 0". The source column checked next must be unchanged,
    // as the result went to NOTE2.
    EXPECT_EQ(column(QStringLiteral("NOTE2")), notes(QStringLiteral(">>")));
    EXPECT_EQ(column(QStringLiteral("NOTE")), notes(QString()));
}

TEST_F(DocumentTransformation, AFailingLibraryRoutineWritesNothing)
{
    // The text stops after "Folder/Function=", so each routine below completes it with its own
    // function name.
    const QByteArray library = "[ROUTINE]\nProgram=" + QByteArray(VX_TEST_ROUTINE_LIB) + "\nFolder/Function=";
    routine(QStringLiteral("Missing"), library + "VXNoSuchFunction\n");
    TransformationOutcome o = TransformDocuments(session.data(), reader, session.progress(), reporter, preprocessing,
        QStringLiteral("Missing"), QStringLiteral("NOTE"), QStringLiteral("NOTE"));
    // The routine file itself is usable, so preparation succeeds; the missing function shows only
    // when the routine is run. The message appears once and not once per case, because the run
    // ends there.
    EXPECT_TRUE(o.prepared);
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.casesWritten, 0);
    EXPECT_EQ(reporter.messages, QStringList { QStringLiteral("VXNoSuchFunction DLL Function not found!") });

    // The same library's working function overwrites the variable.
    routine(QStringLiteral("Upper"), library + "VXUpper\nBuffer=1\n");
    // Source and target are the same variable, so the text is changed in place. The same routine
    // object is used again, so the failure before must leave nothing behind that stops it.
    o = TransformDocuments(session.data(), reader, session.progress(), reporter, preprocessing, QStringLiteral("Upper"),
        QStringLiteral("NOTE"), QStringLiteral("NOTE"));
    EXPECT_EQ(o.casesWritten, kRows);
    session.data().CloseTable();
    EXPECT_EQ(column(QStringLiteral("NOTE")), notes(QString(), true));
}

TEST_F(DocumentTransformation, AnUnusableRoutineStartsNothing)
{
    // No Absent.exp was written, so the run ends at preparation, with one message and the column
    // untouched.
    const TransformationOutcome o = TransformDocuments(session.data(), reader, session.progress(), reporter,
        preprocessing, QStringLiteral("Absent"), QStringLiteral("NOTE"), QStringLiteral("NOTE"));
    EXPECT_FALSE(o.prepared);
    EXPECT_EQ(reporter.messages, QStringList { QStringLiteral("Preprocessing program Absent not found!") });
    session.data().CloseTable();
    EXPECT_EQ(column(QStringLiteral("NOTE")), notes(QString()));
}

TEST_F(DocumentTransformation, TheNewTargetIsMadeOnlyOnceTheRoutineIsReady)
{
    // An unusable routine never reaches the step that creates the new variable.
    int made = 0;
    // Counts its calls and then declines, which shows both whether the step was reached and what a
    // refusal does.
    const auto makeTarget = [&made] {
        ++made;
        return false;
    };
    TransformationOutcome o = TransformDocuments(session.data(), reader, session.progress(), reporter, preprocessing,
        QStringLiteral("Absent"), QStringLiteral("NOTE"), QStringLiteral("NOTE2"), makeTarget);
    EXPECT_FALSE(o.prepared);
    EXPECT_EQ(made, 0);

    // A usable one does; when that step declines, no case is written.
    routine(QStringLiteral("Prefix"), "[PYTHON]\ndef preprocessText(text):\n    return '>>' + text\n");
    // The target is NOTE, which already holds text, so a case written despite the refusal would
    // show as ">>" in the column read below.
    o = TransformDocuments(session.data(), reader, session.progress(), reporter, preprocessing,
        QStringLiteral("Prefix"), QStringLiteral("NOTE"), QStringLiteral("NOTE"), makeTarget);
    EXPECT_TRUE(o.prepared);
    EXPECT_TRUE(o.targetRefused);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(o.casesWritten, 0);
    session.data().CloseTable();
    EXPECT_EQ(column(QStringLiteral("NOTE")), notes(QString()));
}
