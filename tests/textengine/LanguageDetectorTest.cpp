// The language detector through the binding, with the profiles shipped in the spelling folder:
// sample paragraphs of eleven languages, names as the stop lists are named, and odd input.
#include "EngineSession.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vx;

namespace
{
const QString kProof = vxtest::sourcePath(QStringLiteral("src/textengine/Proof/"));

QString guess(const QString& text)
{
    QString r;
    LanguageDetector_Guess(text, 500, r);
    return r;
}
} // namespace

TEST(LanguageDetector, GuessesTheSampleLanguages)
{
    LoadEngineLibrary(true);
    LanguageDetector_Create(kProof);
    const QDir dir(vxtest::fixture("textengine/languages"));
    int samples = 0;
    for (const QString& file : dir.entryList({ "*.txt" })) {
        const QString language = file.chopped(4);
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& paragraph : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            SCOPED_TRACE(paragraph.left(40).toStdString());
            const QString r = guess(paragraph);
            EXPECT_EQ(r.section('\t', 0, 0), language);
            EXPECT_NE(r.section('\t', 1, 1), language); // the second field names another language
            ++samples;
        }
    }
    EXPECT_GE(samples, 15);
    LanguageDetector_Destroy();
}

TEST(LanguageDetector, OddInput)
{
    LoadEngineLibrary(true);
    LanguageDetector_Create(kProof);
    EXPECT_EQ(guess(""), "");
    EXPECT_EQ(guess("1234 56, 78!"), "");
    EXPECT_FALSE(guess("东京是日本的首都").isNull());
    LanguageDetector_Destroy();
    // After Destroy, and with a folder without profiles, there is no guess.
    EXPECT_EQ(guess("The house is on the hill."), "");
    LanguageDetector_Create(QDir::tempPath() + "/no such folder/");
    EXPECT_EQ(guess("The house is on the hill."), "");
    LanguageDetector_Destroy();
}
