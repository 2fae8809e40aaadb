// Field-definition texts as the program writes them, the restructure lists, and refusals.
#include "data/table/DbfLayout.h"
#include "data/table/FieldDefinition.h"
#include "data/table/TableError.h"

#include <gtest/gtest.h>

using namespace vx;

// Pins the text grammar for column definitions and the byte layout built from it. The first test
// parses single definitions and checks the normalised result: type words become one-letter codes,
// and widths are fixed or clamped to what the column type can hold. The second goes on to lists,
// restructure items and name lists, then feeds parsed definitions into DbfLayout::build to check
// offsets, null bits and duplicate names.
TEST(FieldDefinition, ParsesTheTextsTheProgramWrites)
{
    struct Case {
        const char *text;
        const char *name;
        char type;
        int length, decimals;
        bool nullable;
        int position;
    } cases[] = {
        {"AGE,INTEGER,4,NULL", "AGE", 'I', 4, 0, true, 0},
        {"PRICE,double,10,2,NULL", "PRICE", 'B', 8, 2, true, 0},
        {"R3C_N0,C,12,(1)", "R3C_N0", 'C', 12, 0, false, 1},
        {"FIRST_NAME,C,1,0,NULL", "FIRST_NAME", 'C', 1, 0, true, 0},
        {"NAME,BINARY,1,0", "NAME", 'G', 4, 0, false, 0},
        {"DOC,MEMO,10", "DOC", 'M', 4, 0, false, 0},
        {"PIC,IMAGE,10", "PIC", 'P', 4, 0, false, 0},
        {"WHEN,TIMESTAMP,1,NULL", "WHEN", 'T', 8, 0, true, 0},
        {"BORN,Date,4,NULL", "BORN", 'D', 8, 0, true, 0},
        {"OK,LOGICAL,1,NULL", "OK", 'L', 1, 0, true, 0},
        {"N1,N,12,3", "N1", 'N', 12, 3, false, 0},
        {"WIDE,CHAR,255", "WIDE", 'C', 254, 0, false, 0}, // the widest character column
        {"EMPTY,CHAR,0", "EMPTY", 'C', 1, 0, false, 0},
        {" low , char , 5 ", "LOW", 'C', 5, 0, false, 0},
    };
    for (const auto &c : cases) {
        const FieldDefinition f = parseFieldDefinition(QLatin1String(c.text));
        EXPECT_EQ(f.name, QLatin1String(c.name)) << c.text;
        EXPECT_EQ(f.type, c.type) << c.text;
        EXPECT_EQ(f.length, c.length) << c.text;
        EXPECT_EQ(f.decimals, c.decimals) << c.text;
        EXPECT_EQ(f.nullable, c.nullable) << c.text;
        EXPECT_EQ(f.position, c.position) << c.text;
        // The written form may differ from the input, so the text is not compared with c.text:
        // writing, parsing and writing again has to give the same text.
        EXPECT_EQ(parseFieldDefinition(f.toText()).toText(), f.toText()) << c.text;
    }
    // In order: empty text, a leading digit, a 12-character name, no type, an unknown type, a
    // length that is no number, a hyphen in the name, and a numeric width that is too large.
    for (const char *bad : {"", "1AGE,I", "TOOLONGNAME1,I", "AGE", "AGE,VARCHAR,4", "AGE,I,x", "A-B,C,3", "N,N,30"}) {
        try {
            parseFieldDefinition(QLatin1String(bad));
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const TableError &e) {
            EXPECT_EQ(e.code(), kBadFieldDefinition) << bad;
        }
    }
}

TEST(FieldDefinition, ListsForCreationAndRestructuring)
{
    // The two empty items after the last semicolons are skipped, so the size is 2.
    const auto defs = parseFieldDefinitionList(QStringLiteral("A,C,3;B,I,4,NULL;;"));
    ASSERT_EQ(defs.size(), 2);
    EXPECT_EQ(defs[1].name, QStringLiteral("B"));

    // An item is the old name, the new name, then an optional definition and position. With the
    // definition absent or blank, keepDefinition is set: OLD,NEW is a pure rename, and X,X,,(2) is
    // a pure move to place 2.
    const auto changes = parseFieldChangeList(QStringLiteral("AGE,AGE,INTEGER,4,NULL,(3);OLD,NEW;X,X,,(2)"));
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0].field.position, 3);
    EXPECT_FALSE(changes[0].field.keepDefinition);
    EXPECT_TRUE(changes[1].field.keepDefinition);
    EXPECT_EQ(changes[1].field.name, QStringLiteral("NEW"));
    EXPECT_TRUE(changes[2].field.keepDefinition);
    EXPECT_EQ(changes[2].field.position, 2);
    EXPECT_EQ(parseFieldNameList(QStringLiteral("a;b,c")), (QStringList{"A", "B", "C"}));

    // Null flags: one bit per column that accepts null, in column order.
    const DbfLayout l = DbfLayout::build(defs + parseFieldDefinitionList(QStringLiteral("C,D,8,NULL;M,M,4")));
    // A refuses null and has no bit. B and C take bits 0 and 1, although they are columns 1 and 2.
    EXPECT_EQ(l.fields[0].nullBit, -1);
    EXPECT_EQ(l.fields[1].nullBit, 0);
    EXPECT_EQ(l.fields[2].nullBit, 1);
    EXPECT_EQ(l.nullFlagsLength, 1);
    // One byte for the deletion mark, the four columns, and one byte of null flags: 21.
    EXPECT_EQ(l.recordLength, 1 + 3 + 4 + 8 + 4 + 1);
    // Five descriptors for four columns, because the null flags are stored as a column of their
    // own.
    EXPECT_EQ(l.headerLength, 32 + 32 * 5 + 1 + 263);
    // Names are compared without regard to case, so A and a collide.
    EXPECT_THROW(DbfLayout::build(parseFieldDefinitionList(QStringLiteral("A,C,3;a,I,4"))), TableError);
}
