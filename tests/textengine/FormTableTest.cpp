// The table of forms that every thread reading documents looks words up in and adds new words to
// without a lock: threads that meet the same new words at once, while the table grows, must still
// end with one slot and one form per word and one type per type text.
#include "textengine/FormRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace vx::engine;

namespace
{

// What a thread saw of a word: the table's entry and form.
struct Seen {
    uint32_t entry;
    const Form* form;
};

// The word's slot as a thread reading a document finds it: looked up first, added when missing.
Seen lookUpOrAdd(FormTable& table, FormRegistry& registry, const std::string& w, const CompiledLists& lists,
    FormScratch& scratch)
{
    const uint64_t prefix = wordPrefix(w.data(), w.size(), w.size());
    const uint64_t suffix = FormTable::suffixOf(w.data(), w.size(), w.size());
    const uint64_t hash = keyHash(prefix, suffix, w.data(), w.size());
    const FormTable::Slot* s = table.find(table.view(), w.data(), w.size(), prefix, suffix, hash);
    if (!s)
        s = table.add(registry, w, prefix, suffix, hash, lists, scratch);
    return { s->entry, table.form(s->entry) };
}

} // namespace

TEST(FormTable, ThreadsAddingTheSameNewWordsAtOnceShareOneFormPerWordAndOneTypePerText)
{
    EngineSettings settings; // case-insensitive: "word" and "WORD" are two forms of one type
    CategoryNames categories;
    const CompiledLists lists(settings, categories);
    FormRegistry registry;
    const std::shared_ptr<FormTable> table = registry.table();

    // Short words, words of exactly eight and sixteen bytes, long ones (compared beyond their first
    // and last eight bytes), each also in capitals: many times what the first table holds, so it
    // grows several times while the threads add.
    std::mt19937 rng(7);
    std::set<std::string> unique;
    for (const size_t length : { 1, 3, 8, 9, 16, 17, 30 }) {
        const size_t wanted = unique.size() + (length == 1 ? 26 : 2000);
        while (unique.size() < wanted) {
            std::string w;
            for (size_t k = 0; k < length; ++k)
                w += static_cast<char>('a' + rng() % 26);
            unique.insert(w);
        }
    }
    std::vector<std::string> words;
    for (const std::string& w : unique) {
        std::string upper = w;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        words.push_back(w);
        words.push_back(upper);
    }

    constexpr int kThreads = 8;
    std::vector<std::vector<Seen>> seen(kThreads, std::vector<Seen>(words.size()));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Every thread meets the words in an order of its own, the most common ones early.
            std::vector<size_t> order(words.size());
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::mt19937 own(static_cast<unsigned>(t));
            std::shuffle(order.begin() + 64, order.end(), own);
            FormScratch scratch;
            for (const size_t i : order)
                seen[t][i] = lookUpOrAdd(*table, registry, words[i], lists, scratch);
        });
    for (std::thread& th : threads)
        th.join();

    std::set<uint32_t> entries;
    std::map<const TypeName*, std::string> typeTexts;
    std::set<uint32_t> typeIndexes;
    FormScratch scratch;
    for (size_t i = 0; i < words.size(); ++i) {
        const Seen first = seen[0][i];
        ASSERT_EQ(first.form->key, words[i]);
        for (int t = 1; t < kThreads; ++t) {
            ASSERT_EQ(seen[t][i].entry, first.entry) << words[i];
            ASSERT_EQ(seen[t][i].form, first.form) << words[i];
        }
        // Found again, after every thread is done, where the threads found it.
        const Seen again = lookUpOrAdd(*table, registry, words[i], lists, scratch);
        EXPECT_EQ(again.entry, first.entry);
        entries.insert(first.entry);
        const TypeName* type = first.form->type;
        ASSERT_NE(type, nullptr);
        std::string upper = words[i];
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        EXPECT_EQ(type->text, upper);
        if (typeTexts.emplace(type, type->text).second)
            typeIndexes.insert(type->index);
    }
    // One entry per word, numbered densely; one type per text, numbered densely.
    EXPECT_EQ(entries.size(), words.size());
    EXPECT_EQ(*entries.rbegin(), words.size() - 1);
    EXPECT_EQ(typeTexts.size(), unique.size());
    std::set<std::string> texts;
    for (const auto& [type, text] : typeTexts)
        texts.insert(text);
    EXPECT_EQ(texts.size(), unique.size());
    EXPECT_EQ(typeIndexes.size(), unique.size());
    EXPECT_EQ(*typeIndexes.rbegin(), unique.size() - 1);
}

TEST(FormTable, AClearedRegistryMakesFormsAfreshOnAThreadThatKeptFormsBefore)
{
    EngineSettings settings;
    CategoryNames categories;
    const CompiledLists lists(settings, categories);
    FormRegistry registry;
    FormScratch scratch;
    std::mt19937 rng(3);
    const auto someWords = [&](size_t n) {
        std::set<std::string> out;
        while (out.size() < n) {
            std::string w;
            for (size_t k = 0, len = 2 + rng() % 12; k < len; ++k)
                w += static_cast<char>('a' + rng() % 26);
            out.insert(w);
        }
        return std::vector<std::string>(out.begin(), out.end());
    };
    const std::vector<std::string> before = someWords(3000);
    {
        const std::shared_ptr<FormTable> table = registry.table();
        for (const std::string& w : before)
            lookUpOrAdd(*table, registry, w, lists, scratch);
    }
    registry.clear();

    // The same thread keeps forms again: they are new ones, with types numbered from 0 again.
    const std::shared_ptr<FormTable> table = registry.table();
    std::vector<std::string> after = someWords(2000);
    after.insert(after.end(), before.begin(), before.begin() + 500);
    std::set<const Form*> forms;
    std::set<uint32_t> typeIndexes;
    for (const std::string& w : after) {
        const Seen s = lookUpOrAdd(*table, registry, w, lists, scratch);
        ASSERT_EQ(s.form->key, w);
        std::string upper = w;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        ASSERT_NE(s.form->type, nullptr);
        EXPECT_EQ(s.form->type->text, upper);
        EXPECT_EQ(s.form->id, kNone);
        forms.insert(s.form);
        typeIndexes.insert(s.form->type->index);
    }
    std::set<std::string> unique(after.begin(), after.end());
    EXPECT_EQ(forms.size(), unique.size());
    EXPECT_EQ(typeIndexes.size(), unique.size());
    EXPECT_EQ(*typeIndexes.rbegin(), unique.size() - 1);
}

// Long words that differ only between their first and last eight bytes (compounds such as
// "Bundesverfassungsgericht" and "Bundesverwaltungsgericht") must spread over the table: hashed by
// their ends alone they shared one chain of slots, and a text of many of them made every look-up
// walk the whole chain. Each is still found as its own form after the table has grown.
TEST(FormTable, LongWordsAlikeAtBothEndsSpreadOverTheTable)
{
    EngineSettings settings;
    CategoryNames categories;
    const CompiledLists lists(settings, categories);
    FormRegistry registry;
    FormScratch scratch;
    const std::shared_ptr<FormTable> table = registry.table();
    std::vector<std::string> words;
    for (uint32_t i = 0; i < 20000; ++i) {
        std::string middle;
        for (uint32_t v = i, k = 0; k < 4; ++k, v /= 26)
            middle += static_cast<char>('a' + v % 26);
        // Middles of four and of twelve letters: words of 20 and 28 bytes.
        words.push_back("bundesve" + middle + (i % 2 ? "ungsverw" : "") + "sgericht");
    }
    std::set<uint64_t> homes;
    std::set<uint32_t> entries;
    for (const std::string& w : words) {
        const uint64_t prefix = wordPrefix(w.data(), w.size(), w.size());
        const uint64_t suffix = FormTable::suffixOf(w.data(), w.size(), w.size());
        homes.insert(keyHash(prefix, suffix, w.data(), w.size()) >> 48);
        const Seen s = lookUpOrAdd(*table, registry, w, lists, scratch);
        ASSERT_EQ(s.form->key, w);
        entries.insert(s.entry);
    }
    EXPECT_EQ(entries.size(), words.size());
    // 20,000 words over 65,536 home slots: some 17,000 different ones if the hash spreads them.
    EXPECT_GT(homes.size(), 15000u);
    for (const std::string& w : words)
        ASSERT_EQ(lookUpOrAdd(*table, registry, w, lists, scratch).form->key, w);
}
