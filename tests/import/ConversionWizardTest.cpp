// The document conversion wizard's hand-over: the data file it writes from documents and names in its
// settings file, and the program's side, which clears the old name, runs the wizard and reads the new one.
#include "import/ConversionWizard.h"

#include "common/richtext/RtfToText.h"
#include "common/settings/IniFile.h"
#include "data/table/VfpTable.h"
#include "import/DocumentListImport.h"

#include "ImportProjectTest.h"
#include "ImportSettings.h"
#include "common/environment/ProgramState.h"
#include "import/DocumentConversion.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vx;

namespace
{
class ConversionWizardTest : public ImportProjectTest
{
protected:
    QString document(const QString& name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        vxtest::writeFile(path, text);
        return path;
    }
    QString settings() { return dir.filePath(QStringLiteral("RAVOZEZ.INI")); }
    QString script(const QString& name, const QByteArray& body)
    {
        const QString path = dir.filePath(name);
        vxtest::writeFile(path, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};
} // namespace

TEST_F(ConversionWizardTest, TheDocumentsBecomeADataFileNamedInTheSettings)
{
    const QStringList files { document("one.txt", "First document."), document("empty.txt", ""),
        document("two.txt", "Second document.") };
    const QString dataFile = dir.filePath(QStringLiteral("out/converted.dbf"));
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    DocumentListResult result;
    QString error;
    ASSERT_TRUE(WriteConversionDataFile(
        files, {}, dataFile, settings(),
        [&](const QString& f, OldDocumentBatch& batch) {
            return ReadDocumentAsRtf(f, vxtest::importSettings(session), {}, &batch);
        },
        {}, result, &error))
        << error.toStdString();
    EXPECT_EQ(result.cases, 2);
    EXPECT_EQ(result.failed, QStringList { files[1] });
    EXPECT_EQ(
        IniFile(settings()).readString(QStringLiteral("OPTIONS"), QStringLiteral("DATA FILE"), QString()), dataFile);
    VfpTable t;
    t.open(dataFile, VfpTable::OpenMode::ReadOnly);
    QStringList texts;
    for (t.first(); !t.eof(); t.next())
        texts << RtfStringToText(t.value("DOCUMENT").toByteArray()).trimmed();
    EXPECT_EQ(texts, (QStringList { "First document.", "Second document." }));

    // Nothing converted: no data file is named.
    QFile::remove(settings());
    EXPECT_FALSE(WriteConversionDataFile(
        { files[1] }, {}, dir.filePath(QStringLiteral("none.dbf")), settings(),
        [&](const QString& f, OldDocumentBatch& batch) {
            return ReadDocumentAsRtf(f, vxtest::importSettings(session), {}, &batch);
        },
        {}, result, &error));
    EXPECT_EQ(error, QStringLiteral("No document could be converted."));
    EXPECT_FALSE(IniFile(settings()).valueExists(QStringLiteral("OPTIONS"), QStringLiteral("DATA FILE")));
}

TEST_F(ConversionWizardTest, TheProgramClearsTheOldNameRunsTheWizardAndReadsItsAnswer)
{
    {
        IniFile ini(settings());
        ini.writeString(QStringLiteral("OPTIONS"), QStringLiteral("DATA FILE"), QStringLiteral("/old/data.dbf"));
        ini.writeString(QStringLiteral("OPTIONS"), QStringLiteral("Language"), QStringLiteral("English"));
        ini.save();
    }
    // A stand-in wizard: it finds the settings file through the environment, with the old name gone, and
    // writes its own data file's name from its working folder (the program folder).
    const QString wizard = script(QStringLiteral("wizard"),
        "[ -n \"$VX_CONVERSION_SETTINGS\" ] || exit 3\n"
        "grep -q 'DATA FILE' \"$VX_CONVERSION_SETTINGS\" && exit 4\n"
        "printf '[OPTIONS]\\nDATA FILE=%s/made.dbf\\n' \"$PWD\" > \"$VX_CONVERSION_SETTINGS\"\n");
    EXPECT_EQ(RunConversionWizard(wizard, settings()),
        QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/made.dbf"));

    // A wizard closed without converting names nothing, and the earlier answer is not taken for its own.
    const QString closed = script(QStringLiteral("closed"), "exit 1\n");
    EXPECT_TRUE(RunConversionWizard(closed, settings()).isEmpty());
    EXPECT_TRUE(RunConversionWizard(dir.filePath(QStringLiteral("missing")), settings()).isEmpty());
}
