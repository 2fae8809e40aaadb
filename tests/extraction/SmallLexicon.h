// A small lexical database for the tests: nouns (house, café), adjectives with an antonym (fast, slow),
// a set of the section "Other", flags and a category.
#pragma once

#include "extraction/lexicon/LexicalDatabase.h"

namespace vxtest
{

inline vx::LexiconWriter smallLexicon()
{
    using namespace vx;

    LexiconWriter w;
    using S = LexiconWriter::Set;
    S house; // set 0, the first record: position 0
    house.section = kNoun;
    house.words = { { "house", 0 }, { "home", 0 }, { "John", 0 } };
    house.gloss = "a dwelling";
    house.category = "noun.artifact";
    house.furtherLines = { "they built a house" };
    house.pointers = { { 2, 2, 0, 0 } };
    S cafe;
    cafe.section = kNoun;
    cafe.words = { { "café", 0 }, { "coffee shop", FlagsFromText("B") } };
    cafe.gloss = "a small restaurant";
    S building;
    building.section = kNoun;
    building.words = { { "building", 0 } };
    S fast;
    fast.section = kAdjective;
    fast.words = { { "fast", 0 }, { "quick", FlagsFromText("C") } };
    fast.gloss = "moving quickly";
    fast.pointers = { { kAntonymPointer, 4, 1, 1 }, { 6, 0, 0, 0 } };
    S slow;
    slow.section = kAdjective;
    slow.words = { { "slow", 0 } };
    slow.gloss = "not quick";
    S cafeOther;
    cafeOther.section = kOtherSection;
    cafeOther.words = { { "Cafe", 0 } };
    cafeOther.category = "name";
    cafeOther.gloss = "a name";
    w.sets = { house, cafe, building, fast, slow, cafeOther };
    w.index = { { "house", { 0 } }, { "home", { 0 } }, { "John", { 0 } }, { "café", { 1 } }, { "Cafe", { 5 } },
        { "building", { 2 } }, { "fast", { 3 } }, { "slow", { 4 } }, { "quick", { 3 } } };
    w.morpher.setLines(WordMorpher::NounExceptions, { "man,men" });
    w.notice = "test";
    w.chooseTokens();
    return w;
}

} // namespace vxtest
