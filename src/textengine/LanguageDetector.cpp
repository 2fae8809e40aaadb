// Language guess: each word of the sample scores its character 1- to 3-grams against every
// language's profile (log probabilities, with one floor for n-grams a profile lacks), and a
// function word of a language adds a fixed bonus. The best and second-best languages are returned.
#include "textengine/LanguageDetector.h"

#include "textengine/TextScanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <dirent.h>
#include <fstream>
#include <sstream>

namespace vx::engine
{

namespace
{
    // Also the lower bound for n-grams a profile does have (see addProfile): one with a share of
    // the total below about 8.3e-7 (e to the power -14) scores the same as a missing one.
    constexpr double kUnknownGram = -14.0; // log probability of an n-gram missing from a profile
    constexpr double kFunctionWordBonus = 6.0;
    constexpr size_t kMaxGramBytes = 16;
    // Counts the lines that are neither blank nor comments, unrecognised ones included. Lines past
    // the limit are ignored, but what was read before them is kept.
    constexpr size_t kMaxProfileEntries = 100000;

    // Empty fields are kept, so "a", two tabs, "b" gives three fields and the callers' checks on
    // the field count hold. The views point into line and must not outlive it.
    std::vector<std::string_view> splitTabs(std::string_view line)
    {
        std::vector<std::string_view> out;
        size_t b = 0;
        for (size_t i = 0; i <= line.size(); ++i)
            if (i == line.size() || line[i] == '\t') {
                out.push_back(line.substr(b, i - b));
                b = i + 1;
            }
        return out;
    }

    // The 1- to 3-grams of a word padded with "_" at both ends, over code points.
    template <class F> void forEachGram(std::string_view word, F&& f)
    {
        // For "is" the padded list is _ i s _, which gives i, s, then _i, is, s_, then _is, is_.
        // The padding lets an n-gram at the start or end of a word differ from the same letters
        // inside it.
        std::vector<std::string> cps { "_" };
        const auto* p = reinterpret_cast<const unsigned char*>(word.data());
        for (size_t i = 0; i < word.size();) {
            unsigned len;
            decodeUtf8(p, i, word.size(), len);
            cps.emplace_back(word.substr(i, len));
            i += len;
        }
        cps.emplace_back("_");
        std::string g;
        for (size_t n = 1; n <= 3; ++n)
            for (size_t i = 0; i + n <= cps.size(); ++i) {
                // A lone pad would add the same n-gram to every word and tell nothing about the
                // language.
                if (n == 1 && cps[i] == "_")
                    continue;
                // One buffer serves all n-grams, so a callback that wants to keep one must copy
                // it.
                g.clear();
                for (size_t k = 0; k < n; ++k)
                    g += cps[i + k];
                f(g);
            }
    }
} // namespace

// Malformed lines are skipped one by one, but a missing or unprintable name, or no valid n-gram,
// rejects the whole profile. The caller sees that as an empty name.
LanguageProfile parseLanguageProfile(std::string_view text)
{
    LanguageProfile p;
    size_t entries = 0;
    forEachLine(text, [&](std::string_view line) {
        if (line.empty() || line[0] == '#' || ++entries > kMaxProfileEntries)
            return;
        const std::vector<std::string_view> f = splitTabs(line);
        if (f.size() == 2 && f[0] == "name" && !f[1].empty() && f[1].size() < 64)
            p.name = std::string(f[1]);
        else if (f.size() == 2 && f[0] == "word" && !f[1].empty() && f[1].size() < 64)
            p.words.insert(toLowerUtf8(f[1]));
        else if (f.size() == 3 && f[0] == "gram" && !f[1].empty() && f[1].size() <= kMaxGramBytes) {
            const std::string_view count(f[2]);
            double c = 0;
            const auto r = std::from_chars(count.data(), count.data() + count.size(), c); // not the locale's
            // The number must fill the whole field ("12x" is refused). Only positive finite counts
            // pass, since addProfile takes their logarithm; a repeated n-gram adds up.
            if (r.ec == std::errc() && r.ptr == count.data() + count.size() && std::isfinite(c) && c > 0 && c < 1e15)
                p.grams[std::string(f[1])] += c;
        }
    });
    // The name becomes the guess the program matches against its list names: keep it printable.
    const bool nameOk = std::none_of(p.name.begin(), p.name.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\'; });
    if (p.name.empty() || !nameOk || p.grams.empty())
        return {};
    return p;
}

LanguageDetector::LanguageDetector(const std::string& folder)
{
    if (folder.empty())
        return; // no spelling folder: nothing to read (never the current folder)
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
        dir += '/';
    dir += "Languages/";
    std::vector<std::string> files;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lng") == 0)
                files.push_back(dir + name);
        }
        ::closedir(d);
    }
    // readdir gives no fixed order. Sorting fixes the order of the models, which decides ties in
    // guess().
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        // A file that cannot be read gives empty text, hence an empty name, and is passed over.
        const LanguageProfile p = parseLanguageProfile(s.str());
        if (!p.name.empty())
            addProfile(p);
    }
}

// Counts become log shares of one total over all n-gram lengths together: counts of 30 and 10 give
// log 0.75 and log 0.25, about -0.29 and -1.39.
void LanguageDetector::addProfile(const LanguageProfile& profile)
{
    Model m;
    m.name = profile.name;
    m.words = profile.words;
    double total = 0;
    for (const auto& [g, c] : profile.grams)
        total += c;
    for (const auto& [g, c] : profile.grams)
        m.logProbability[g] = std::max(kUnknownGram, std::log(c / total));
    m_models.push_back(std::move(m));
}

// Gives the best name, a tab and the second-best name; the best alone with a single model; an
// empty string without models or words. A maxWords of zero or less means 500.
std::string LanguageDetector::guess(std::string_view text, int maxWords) const
{
    if (m_models.empty())
        return {};
    struct Sink {
        std::string_view text;
        std::vector<std::string> words;
        size_t limit;
        void line(uint32_t, bool) { }
        void sentence(uint32_t, size_t, size_t, bool) { }
        void token(size_t b, size_t e, uint32_t, uint32_t, uint32_t, uint32_t)
        {
            // Words past the limit are dropped, though the scan itself is not told to stop.
            if (words.size() < limit)
                words.push_back(toLowerUtf8(text.substr(b, e - b)));
        }
    } sink { text, {}, maxWords > 0 ? static_cast<size_t>(maxWords) : 500 };
    static const CharClasses classes { ScanOptions {} };
    scanText(text, classes, sink);
    if (sink.words.empty())
        return {};
    // Sums need no scaling by length, because every model scores the same n-grams. A two-letter
    // word unknown to a model adds 7 x -14 = -98, or -92 if it is one of its function words;
    // repeated words count each time.
    std::vector<double> score(m_models.size(), 0.0);
    for (const std::string& w : sink.words)
        for (size_t l = 0; l < m_models.size(); ++l) {
            const Model& m = m_models[l];
            double s = 0;
            forEachGram(w, [&](const std::string& g) {
                const auto it = m.logProbability.find(g);
                s += it == m.logProbability.end() ? kUnknownGram : it->second;
            });
            if (m.words.count(w))
                s += kFunctionWordBonus;
            score[l] += s;
        }
    std::vector<size_t> order(m_models.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so equal scores keep the order in which the models were added.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return score[a] > score[b]; });
    std::string out = m_models[order[0]].name;
    if (order.size() > 1)
        out += '\t' + m_models[order[1]].name;
    return out;
}

} // namespace vx::engine
