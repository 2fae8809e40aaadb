// The categorization model file: what the program writes reads back as the same model, hand-made
// files with every section load as specified (also as older 8-bit text), and bad or partial files
// give their messages and never a crash.
#include "ModelTestSupport.h"
#include "common/text/DictionaryLists.h"
#include "engine/options/TextProcessingOptions.h"

#include "TestSupport.h"
#include "engine/model/CategoryEditing.h"
#include "engine/model/ModelFile.h"

#include <QFile>

using namespace vx;
using vxtest::ModelTest;

namespace
{

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ModelFileTest : public ModelTest
{
protected:
    // A model with something in every part of the file.
    void fillEverything()
    {
        model.exclusion = { QStringLiteral("THE"), QStringLiteral("NEW_YORK"), QStringLiteral("ÉTÉ") };
        model.substitution = { { QStringLiteral("colour"), QStringLiteral("color") },
            { QStringLiteral("naïve"), QStringLiteral("naive") } };
        setTree({ QStringLiteral("EMOTIONS"), QStringLiteral("\tHAPPY"), QStringLiteral("\t\tJOY* (2,5)"),
            QStringLiteral("\t\t~^glad+$ (1)"), QStringLiteral("\tSAD"), QStringLiteral("\t\tSORROW (0)"),
            QStringLiteral("@RULE [#HAPPY\u00a0NEAR\u00a0#SAD] (1)"), QStringLiteral("PLACES") });
        model.info.description = QStringLiteral("Line one\nLine = two");
        model.info.version = QStringLiteral("3");
        model.info.showDescription = true;
        model.info.locks.LockStemming = model.info.locks.LockInclusion = model.info.locks.LockValidChar = true;
        model.info.SetCategoryComment(QStringLiteral("\\EMOTIONS\\HAPPY"), QStringLiteral("a = b\nsecond line\b3"));
        model.info.SetCategoryComment(QStringLiteral("\\EMOTIONS\\SAD\\SORROW (0)"), QStringLiteral("zero"));
        model.info.SetCategoryLocked(QStringLiteral("\\EMOTIONS\\HAPPY"), true);
        model.info.SetCategoryHidden(QStringLiteral("\\PLACES"), true);
        options.SubstitutionActive = options.ExclusionActive = options.CaseSensitive = true;
        options.AsShown = 1;
        options.IncludeLevel = 2;
        options.setStemmingLanguage(QStringLiteral("French"));
        options.StemmingActive = true;
        options.WordCharacters = QStringLiteral("$%");
        options.MaxItems = true;
        options.NMaxItem = 77;
        options.MinStat2 = 9;
        options.isStripping = true;
        options.StripNbWords = 250;
        options.StripToParagraph = false;
    }
};

TEST_F(ModelFileTest, WrittenModelReadsBackAsTheSameModel)
{
    fillEverything();
    const QString written = SaveCategorizationModel(model, file(QStringLiteral("m.txt")), true);
    ASSERT_EQ(written, file(QStringLiteral("m.wmodel")));
    EXPECT_TRUE(readAll(written).startsWith("\xEF\xBB\xBF[EXCLUSION]\r\n"));
    EXPECT_FALSE(model.modified());

    TextProcessingOptions o2;
    o2.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
    CategorizationModel back(o2, session.dictionaryLists(), reporter);
    ASSERT_TRUE(LoadCategorizationModel(back, written, true));
    EXPECT_EQ(back.exclusion, model.exclusion);
    EXPECT_EQ(back.substitution, model.substitution);
    EXPECT_EQ(back.tree.toLines(), model.tree.toLines());
    EXPECT_TRUE(back.info == model.info);
    EXPECT_EQ(
        back.info.GetCategoryComment(QStringLiteral("\\EMOTIONS\\HAPPY")), QStringLiteral("a = b\nsecond line\b3"));
    EXPECT_EQ(o2.modelOptionLines(), options.modelOptionLines());
    EXPECT_EQ(o2.extendedOptionLines(), options.extendedOptionLines());
    EXPECT_EQ(o2.NMaxItem, 77);
    EXPECT_EQ(o2.MinStat2, 9);
    EXPECT_EQ(o2.StripNbWords, 250);
    EXPECT_FALSE(o2.StripToParagraph);
    EXPECT_FALSE(back.modified());
    // Written again, the file is byte for byte the same.
    EXPECT_EQ(readAll(SaveCategorizationModel(back, file(QStringLiteral("again.wmodel")), true)), readAll(written));
}

TEST_F(ModelFileTest, HandMadeModelWithEverySectionLoads)
{
    for (const char* name : { "full.wmodel", "old_ansi.wmodel" }) {
        SCOPED_TRACE(name);
        TextProcessingOptions o;
        o.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
        o.WordCharacters = QStringLiteral("was here");
        o.StemmingActive = true;
        CategorizationModel m(o, session.dictionaryLists(), reporter);
        m.substitution = { { QStringLiteral("old"), QStringLiteral("row") } };
        ASSERT_TRUE(LoadCategorizationModel(m, vxtest::fixture(QStringLiteral("engine/model/") + name), true));
        EXPECT_EQ(m.exclusion, (QStringList { "THE", "OF", "CAFÉ" }));
        ASSERT_EQ(m.substitution.size(), 2);
        EXPECT_EQ(m.substitution[1], SubstitutionRow("naïve", "naive"));
        EXPECT_EQ(m.tree.count(), 10);
        EXPECT_EQ(m.tree.nodes[2].text, QStringLiteral("JOY* (2)"));
        EXPECT_EQ(m.tree.nodes[2].level, 2);
        EXPECT_EQ(m.tree.nodes[7].text, QStringLiteral("@MIXED [#HAPPY\u00a0NEAR\u00a0#SAD] (1)"));
        // A switch in lower case counts; an unknown stemming language switches stemming off; a
        // missing "CHARACTERS=" empties the field.
        EXPECT_TRUE(o.SubstitutionActive);
        EXPECT_TRUE(o.CategorizationActive);
        EXPECT_FALSE(o.ExclusionActive);
        EXPECT_FALSE(o.StemmingActive);
        EXPECT_TRUE(o.WordCharacters.isEmpty());
        EXPECT_EQ(o.EmbeddedCharacters, QStringLiteral("'-"));
        EXPECT_EQ(o.AsShown, 1);
        EXPECT_EQ(o.IncludeLevel, 2);
        EXPECT_TRUE(o.CatOnly && o.ProcessNumeric && o.CaseSensitive);
        EXPECT_TRUE(m.info.locks.LockIncludeLevel);
        EXPECT_TRUE(m.info.locks.LockInclusion);
        EXPECT_FALSE(m.info.locks.LockStemming);
        EXPECT_EQ(m.info.description, QStringLiteral("First line\nSecond line"));
        EXPECT_EQ(m.info.version, QStringLiteral("2.1"));
        EXPECT_TRUE(m.info.showDescription);
        EXPECT_EQ(m.info.GetCategoryComment(QStringLiteral("\\EMOTIONS\\HAPPY")), QStringLiteral("Positive = good\b4"));
        QString text;
        int digit = -1;
        SplitCommentMarker(m.info.GetCategoryComment(QStringLiteral("\\EMOTIONS\\HAPPY")), text, digit);
        EXPECT_EQ(text, QStringLiteral("Positive = good"));
        EXPECT_EQ(MarkerColor(digit), QColor(255, 176, 176));
        EXPECT_TRUE(m.info.IsCategoryLocked(QStringLiteral("\\EMOTIONS\\HAPPY")));
        EXPECT_TRUE(m.info.IsCategoryHidden(QStringLiteral("\\PLACES")));
        EXPECT_TRUE(o.MaxItems);
        EXPECT_EQ(o.NMaxItem, 50);
        EXPECT_EQ(o.MinStat2, 7);
        EXPECT_TRUE(o.isStripping);
        EXPECT_EQ(o.StripNbWords, 120);
        // The compilation reads the locked and hidden categories from the model.
        const DictionarySources s = m.dictionarySources();
        EXPECT_TRUE(s.tree.IsCategoryLocked(QStringLiteral("\\EMOTIONS\\HAPPY")));
        EXPECT_TRUE(s.tree.IsCategoryHidden(QStringLiteral("\\PLACES")));
        // The locks disable the controls they govern. Only tests call LockComponents: it stays as the
        // rule the main window's option controls still apply on their own, to be folded onto it there.
        const DictionaryControlStates st = LockComponents(m.info.locks, { m.tree.count(), true, 3, true });
        EXPECT_FALSE(st.IncludeLevel);
        EXPECT_FALSE(st.AddBtn);
        EXPECT_FALSE(st.DragDrop);
        EXPECT_TRUE(st.dragDropUnchecked);
        EXPECT_TRUE(st.CommentBtn);
        EXPECT_TRUE(st.RemoveExclusionBtn);
    }
}

TEST_F(ModelFileTest, BadAndPartialFilesGiveTheirMessagesAndNeverCrash)
{
    // No file name; a published model is left alone.
    EXPECT_TRUE(SaveCategorizationModel(model, QString(), false).isEmpty());
    EXPECT_EQ(reporter.messages, QStringList { "No file name" });
    EXPECT_TRUE(SaveCategorizationModel(model, file(QStringLiteral("pub.wcat")), false).isEmpty());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("pub.wmodel"))));

    // A missing file leaves the model as it was.
    setTree({ QStringLiteral("KEEP"), QStringLiteral("\tME (1)") });
    reporter = {};
    EXPECT_FALSE(LoadCategorizationModel(model, file(QStringLiteral("none.wmodel")), false));
    EXPECT_EQ(reporter.errors.size(), 1);
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_EQ(model.tree.count(), 2);

    // A partial file: what is there loads, the rest is empty or off.
    options.CatOnly = true;
    model.substitution = { { QStringLiteral("a"), QStringLiteral("b") } };
    ASSERT_TRUE(LoadCategorizationModel(model, vxtest::fixture(QStringLiteral("engine/model/partial.wmodel")), true));
    EXPECT_EQ(model.tree.count(), 10);
    EXPECT_EQ(options.IncludeLevel, 2);
    EXPECT_FALSE(options.CatOnly);
    EXPECT_FALSE(model.info.locks.LockInclusion);
    EXPECT_TRUE(model.info.CategoryComments.isEmpty());
    EXPECT_EQ(model.substitution.size(), 2);

    // Files of odd content: what is not a model is refused and leaves the model as it was; a model cut
    // short loads what it holds and says what it could not read.
    enum class Outcome { Refused, Partial, Whole };
    struct Odd {
        QByteArray bytes;
        Outcome outcome;
        QString message;
    };
    const QString notModel = QStringLiteral("odd.wmodel is not a categorization model file.");
    const QList<Odd> odd = {
        { QByteArray(), Outcome::Refused, notModel },
        { QByteArray("\xEF\xBB\xBF"), Outcome::Refused, notModel },
        { QByteArray("[CATEGORIES]\r\nno equals sign\r\n=\r\n[DESCRIPTION]\r\nTEXT=\r\n"), Outcome::Refused, notModel },
        { QByteArray("\x00\xff\xfe[\r\r\n\n\t\t", 10), Outcome::Refused, notModel },
        { QByteArray("\x8b\x1f\x00\x13random bytes\x01\x02", 18), Outcome::Refused, notModel },
        { QByteArray("[EXCLUSION]"), Outcome::Partial,
            "The categorization model odd.wmodel could not be read completely.\nMissing sections: [SUBSTITUTION], "
            "[CATEGORIZATION], [OPTIONS]" },
        { QByteArray("[EXCLUSION]\r\nTHE\r\n\r\n[SUBSTITUTION]\r\n\r\n[CATEGORIZATION]\r\nECONOMY\r\n\tTAX (1)\r\n"
                     "\tTAX (1"),
            Outcome::Partial,
            "The categorization model odd.wmodel could not be read completely.\nMissing sections: [OPTIONS]\n"
            "Entries cut short and left out: TAX (1" },
        { QByteArray(
              "[EXCLUSION]\r\n\r\n[SUBSTITUTION]\r\nonly-term\r\n[CATEGORIZATION]\r\n\t\t\tDEEP (1)\r\n[OPTIONS]\r\n"
              "LEVEL=77\r\nLEVEL2=x"),
            Outcome::Whole, QString() },
    };
    for (int k = 0; k < odd.size(); ++k) {
        const Odd& o = odd[k];
        setTree({ QStringLiteral("KEEP"), QStringLiteral("\tME (1)") });
        QFile f(file(QStringLiteral("odd.wmodel")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(o.bytes);
        f.close();
        reporter = {};
        const bool loaded = LoadCategorizationModel(model, f.fileName(), true);
        EXPECT_EQ(loaded, o.outcome != Outcome::Refused) << k;
        // A refused file is an error; a partial one a message.
        const QStringList expected = o.message.isEmpty() ? QStringList() : QStringList { o.message };
        EXPECT_EQ(reporter.errors, o.outcome == Outcome::Refused ? expected : QStringList()) << k;
        EXPECT_EQ(reporter.messages, o.outcome == Outcome::Refused ? QStringList() : expected) << k;
        EXPECT_GE(model.substitution.size(), 1);
        EXPECT_FALSE(model.modified());
        if (o.outcome == Outcome::Refused)
            EXPECT_EQ(treeLines(), QStringList({ "KEEP", "\tME (1)" })) << "a refused file leaves the model alone";
        if (k == 6)
            EXPECT_EQ(treeLines(), QStringList({ "ECONOMY", "\tTAX (1)" })) << "the entry cut short is left out";
        if (k == 7) {
            EXPECT_EQ(model.substitution.first(), SubstitutionRow("only-term", QString()));
            EXPECT_EQ(model.tree.nodes.first().level, 0);
        }
    }
}

TEST_F(ModelFileTest, BodyLinesThatLookLikeHeadersDoNotHideTheSectionsAfterThem)
{
    // Nested categories named like the sections written after the tree, a substitution term with a
    // blank before its bracket: none of them is a header, and the sections keep their content.
    setTree({ QStringLiteral("TOP"), QStringLiteral("\t[OPTIONS]"), QStringLiteral("\t[LOCKED]"),
        QStringLiteral("\t\t[HIDDEN] (1)"), QStringLiteral("\t[CATEGORIES]"), QStringLiteral("\t[DESCRIPTION]"),
        QStringLiteral("\t[PROTECTION]") });
    model.substitution = { { QStringLiteral("\v[HIDDEN]"), QString() }, { QStringLiteral(" [LOCKED]"), QString() } };
    model.info.description = QStringLiteral("About");
    model.info.version = QStringLiteral("4");
    model.info.locks.LockOverlap = true;
    model.info.SetCategoryComment(QStringLiteral("\\TOP"), QStringLiteral("note"));
    model.info.SetCategoryLocked(QStringLiteral("\\TOP\\[LOCKED]"), true);
    model.info.SetCategoryHidden(QStringLiteral("\\TOP\\[OPTIONS]"), true);
    options.CatOnly = true;
    options.IncludeLevel = 1;
    const QString written = SaveCategorizationModel(model, file(QStringLiteral("look.wmodel")), true);

    TextProcessingOptions o2;
    o2.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
    CategorizationModel back(o2, session.dictionaryLists(), reporter);
    ASSERT_TRUE(LoadCategorizationModel(back, written, true));
    EXPECT_EQ(back.tree.toLines(), model.tree.toLines());
    EXPECT_EQ(back.substitution, model.substitution);
    EXPECT_TRUE(back.info == model.info);
    EXPECT_EQ(back.info.HiddenCategories, QStringList { "\\TOP\\[OPTIONS]" });
    EXPECT_EQ(o2.modelOptionLines(), options.modelOptionLines());
    EXPECT_EQ(o2.extendedOptionLines(), options.extendedOptionLines());
    EXPECT_TRUE(o2.CatOnly);
}

TEST_F(ModelFileTest, EntryNamedWithATabKeepsItsCommentAndMarksThroughTheFile)
{
    // A TAB in a name (pasted into the edit box) would come back as a further level and cut the
    // comment from its category; names hold a blank in its place.
    setTree({ QStringLiteral("TOP") });
    EditCategory(model, 0, QStringLiteral("NEW\tNAME"), true, false, QStringLiteral("note"));
    model.appendChild(0, QStringLiteral("WORD\tTWO (1)"));
    EXPECT_EQ(treeLines(), (QStringList { "NEW NAME", "\tWORD TWO (1)" }));
    const QString written = SaveCategorizationModel(model, file(QStringLiteral("tab.wmodel")), false);

    TextProcessingOptions o2;
    o2.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
    CategorizationModel back(o2, session.dictionaryLists(), reporter);
    ASSERT_TRUE(LoadCategorizationModel(back, written, false));
    EXPECT_EQ(back.tree.toLines(), model.tree.toLines());
    EXPECT_TRUE(back.info == model.info);
    EXPECT_EQ(back.info.GetCategoryComment(back.path(0)), QStringLiteral("note"));
    EXPECT_TRUE(back.info.IsCategoryLocked(QStringLiteral("\\NEW NAME")));
}

TEST_F(ModelFileTest, NoSubstitutionLoadsOneEmptyRowAndEmptyCharactersHaveNoLine)
{
    options.WordCharacters.clear();
    const QString written = SaveCategorizationModel(model, file(QStringLiteral("empty.wmodel")), false);
    const QStringList lines = ModelFileLines(model, false);
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("CHARACTERS=")));
    model.substitution = { { QStringLiteral("x"), QStringLiteral("y") }, { QStringLiteral("z"), QString() } };
    options.WordCharacters = QStringLiteral("#");
    ASSERT_TRUE(LoadCategorizationModel(model, written, false));
    ASSERT_EQ(model.substitution.size(), 1);
    EXPECT_TRUE(model.substitution.first().first.isEmpty());
    EXPECT_TRUE(options.WordCharacters.isEmpty());
}

TEST_F(ModelFileTest, SavingAppendsTheChangesToTheLogUnlessATemporaryModelIsInPlace)
{
    model.changes().record(QStringLiteral("AE"), { QStringLiteral("THE") });
    const QString chg = file(QStringLiteral("log.chg"));
    model.temporaryModelInPlace = true;
    model.setModified(true);
    SaveCategorizationModel(model, file(QStringLiteral("log.wmodel")), false);
    EXPECT_FALSE(QFile::exists(chg));
    EXPECT_TRUE(model.modified());
    model.temporaryModelInPlace = false;
    model.changes().LogDictionaryChanges = false;
    SaveCategorizationModel(model, file(QStringLiteral("log.wmodel")), false);
    EXPECT_FALSE(QFile::exists(chg));
    model.changes().LogDictionaryChanges = true;
    SaveCategorizationModel(model, file(QStringLiteral("log.wmodel")), false);
    EXPECT_TRUE(readAll(chg).startsWith("\xEF\xBB\xBF"
                                        "AE\t"));
}

TEST_F(ModelFileTest, DescriptionIsShownOncePerModelAndOpenFoldersAreTakenOnce)
{
    model.info.showDescription = true;
    model.info.description = QStringLiteral("About");
    EXPECT_TRUE(model.info.takeDescriptionToShow(QStringLiteral("/a.wmodel")));
    EXPECT_FALSE(model.info.takeDescriptionToShow(QStringLiteral("/a.wmodel")));
    EXPECT_TRUE(model.info.takeDescriptionToShow(QStringLiteral("/b.wmodel")));

    const QString written = SaveCategorizationModel(model, file(QStringLiteral("f.wmodel")), false);
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("[OPEN FOLDERS]\r\nF=\\EMOTIONS\t\\EMOTIONS\\HAPPY\r\n");
    f.close();
    EXPECT_EQ(TakeOpenFolders(written, reporter), (QStringList { "\\EMOTIONS", "\\EMOTIONS\\HAPPY" }));
    EXPECT_TRUE(TakeOpenFolders(written, reporter).isEmpty());
    EXPECT_FALSE(readAll(written).contains("OPEN FOLDERS"));
}

// The open folders collapse the tree and expand the categories they list, with the categories above them;
// an item (no sub-nodes) never counts as expanded, and an empty list leaves the tree as it was.
TEST_F(ModelFileTest, OpenFoldersExpandTheListedCategoriesAndTheirAncestorsOnly)
{
    const QStringList lines { QStringLiteral("EMOTIONS"), QStringLiteral("\tHAPPY"), QStringLiteral("\t\tJOY (1)"),
        QStringLiteral("\tSAD"), QStringLiteral("\t\tTEARS (1)"), QStringLiteral("PLACES"),
        QStringLiteral("\tPARIS (1)"), QStringLiteral("LEAF (1)") };
    struct Case {
        QStringList folders;
        QStringList expanded; // node texts; every other node collapsed
    };
    const QStringList all { "EMOTIONS", "HAPPY", "JOY (1)", "SAD", "TEARS (1)", "PLACES", "PARIS (1)", "LEAF (1)" };
    const Case cases[] = {
        { {}, all },
        { { "\\EMOTIONS" }, { "EMOTIONS" } },
        { { "\\EMOTIONS\\SAD" }, { "EMOTIONS", "SAD" } },
        { { "\\PLACES", "\\EMOTIONS\\HAPPY", "\\LEAF (1)", "\\PLACES\\PARIS (1)" }, { "EMOTIONS", "HAPPY", "PLACES" } },
        { { "\\NOWHERE", "SAD", "\\HAPPY" }, {} },
    };
    for (const Case& c : cases) {
        setTree(lines);
        SetOpenFolders(model.tree, c.folders);
        QStringList expanded;
        for (const CategoryTreeNode& n : model.tree.nodes)
            if (n.expanded)
                expanded << n.text;
        EXPECT_EQ(expanded, c.expanded) << c.folders.join(u'|').toStdString();
    }
}

// A model file that can be read but not rewritten (here its name leaves no room for the new file's
// name beside it; a read-only folder or a full disk do the same): the failure is reported with the
// file's name, the folders are still given, and the file stays byte for byte as it was.
TEST_F(ModelFileTest, OpenFoldersOfAFileThatCannotBeRewrittenAreReportedAndTheFileKept)
{
    const QString written = file(QString(u'm').repeated(240) + QStringLiteral(".wmodel"));
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray content = "[CATEGORIES]\r\nEMOTIONS\r\n\r\n[OPEN FOLDERS]\r\nF=\\EMOTIONS\r\n";
    f.write(content);
    f.close();

    EXPECT_EQ(TakeOpenFolders(written, reporter), QStringList { "\\EMOTIONS" });
    ASSERT_EQ(reporter.errors.size(), 1);
    EXPECT_TRUE(reporter.errors.front().contains(written)) << reporter.errors.front().toStdString();
    EXPECT_TRUE(reporter.errors.front().contains(QStringLiteral("File name too long")))
        << reporter.errors.front().toStdString();
    EXPECT_EQ(readAll(written), content);
}

} // namespace
