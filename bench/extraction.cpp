// The named-entity scan over the State of the Union addresses of the sample, repeated to about 20 MB
// (MB/s of plain text, asked: 50 or more), and the phrase window's grid filled with 200,000 phrases
// (asked: under a second); the "Suggested words" search over 2,000 dictionary words (asked: under 5 s).
#include "BenchMain.h"
#include "common/ui/StringGrid.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/RunWindow.h"
#include "extraction/FoundPhrases.h"
#include "extraction/NamedEntities.h"
#include "extraction/SpellingResources.h"
#include "extraction/ThesaurusFile.h"
#include "extraction/lexicon/AffixExpander.h"
#include "extraction/lexicon/SuggestedWords.h"
#include "extraction/ui/PhraseWindow.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

QStringList addresses()
{
    QStringList texts;
    const QDir data(QStringLiteral(VX_SAMPLE_DATA));
    for (const QString& name : data.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name)) {
        QFile f(data.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            texts << QString::fromUtf8(f.readAll());
    }
    return texts;
}

void NamedEntityScan(benchmark::State& state)
{
    const QStringList texts = addresses();
    if (texts.isEmpty()) {
        state.SkipWithError("no addresses (scripts/make_sample.sh fetches them)");
        return;
    }
    qint64 bytes = 0;
    for (const QString& t : texts)
        bytes += t.toUtf8().size();
    const int repeats = int(20'000'000 / std::max<qint64>(1, bytes)) + 1;
    for (auto _ : state) {
        vx::NamedEntityScanner scanner({ QStringLiteral("THE"), QStringLiteral("AND") });
        for (int r = 0; r < repeats; ++r)
            for (const QString& t : texts)
                scanner.addCaseText(t, false, false);
        benchmark::DoNotOptimize(scanner.finish({ 3, {}, {} }));
    }
    state.SetBytesProcessed(state.iterations() * bytes * repeats);
}
void PhraseGridFill(benchmark::State& state, vx::Session& session)
{
    vx::FoundPhrases phrases;
    for (int i = 0; i < 200'000; ++i) {
        vx::FoundPhrase& p = phrases.add(QStringLiteral("PHRASE NUMBER %1 OF MANY").arg(i), 200'000 - i);
        p.cases = 1 + i % 50;
        p.length = 5;
    }
    vx::RunWindow runs;
    vx::PhraseWindow window(session, session.optionStore(), runs);
    window.resize(1000, 600);
    for (auto _ : state)
        window.showPhrases(phrases, 100);
    state.counters["rows"] = window.grid()->rowCount() - 1;
}
// The "Suggested words" search over a dictionary of 2,000 words of the American dictionary in 100
// categories, with the English thesaurus ("English.Ths" and the spell checker's thesaurus) and the
// spell checker's words by beginning (asked: under 5 s).
void SuggestedWordsSearch(benchmark::State& state)
{
    const QString dic = QStringLiteral("/usr/share/hunspell/en_US.dic");
    vx::ThsReader ths;
    if (!QFile::exists(dic) || !ths.open(QStringLiteral(VX_PROGRAM_DIR "/English.Ths"))) {
        state.SkipWithError("needs hunspell-en-us and the build's English.Ths");
        return;
    }
    vx::OpenSpellThesaurus(QStringLiteral(VX_PROGRAM_DIR "/Proof"));
    vx::AffixExpander e;
    e.loadAffixes(QStringLiteral("/usr/share/hunspell/en_US.aff"));
    QStringList stems;
    for (const vx::StemForms& s : e.expand(dic))
        if (s.stem.size() > 3 && s.stem.at(0).isLower())
            stems << s.stem;
    vx::SuggestionSearch search;
    QSet<QString> held;
    for (int i = 0; i < 2000 && i * 17 < stems.size(); ++i) {
        const QString w = stems.at(i * 17).toUpper();
        held.insert(w);
        search.rows.append({ QStringLiteral("\\C%1").arg(i / 20), w + QStringLiteral(" (1)"), true });
    }
    search.prefixWords = [dic](const QString& stem) { return vx::GetPrefixWords(dic, stem); };
    search.synonyms = [&ths](const QString& w) {
        QStringList l = ths.getSynonyms(w.toLower());
        l += vx::GetThesaurusFileSynonyms(w, vx::WordCase::Sensitive).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return l;
    };
    search.dictionaryHolds = [&held](const QString& w) { return held.contains(w); };
    search.caseFold = [](const QString& w) { return w.toUpper(); };
    vx::GetPrefixWords(dic, QStringLiteral("A")); // the word list written out once, as at the first opening
    qsizetype rows = 0;
    for (auto _ : state) {
        const vx::SuggestionResult r = vx::FindSuggestions(search);
        rows = 0;
        for (const auto& c : r.synonyms)
            rows += c.words.size();
        for (const auto& c : r.inflected)
            rows += c.words.size();
    }
    state.counters["entries"] = double(search.rows.size());
    state.counters["suggestions"] = double(rows);
}
} // namespace

int main(int argc, char** argv)
{
    // The program objects the phrase window is made over, as main makes them.
    vx::ProgramSession session;
    benchmark::RegisterBenchmark("NamedEntityScan", NamedEntityScan)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark(
        "PhraseGridFill", [&session](benchmark::State& state) { PhraseGridFill(state, session); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("SuggestedWordsSearch", SuggestedWordsSearch)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return vxbench::RunBesideApplication<QApplication>(argc, argv, &session.program());
}
