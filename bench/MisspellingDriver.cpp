// The misspelling search over the words of the State of the Union addresses (the sample project's
// documents) that Hunspell's en_US does not accept: the unknown words and their corrections from the
// checker's suggestions, on one thread and on a chosen number. Prints the times, whether the results
// are the same, and writes the unknown words (one a line) for a peer to ask the same suggestions.
#include "common/environment/ProgramState.h"
#include "data/window/SpellChecker.h"
#include "extraction/MisspellingSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [--threads N] [--words FILE] [--limit N]\n", argv[0]);
        return 2;
    }
    int threads = 0, limit = 0;
    QString wordsFile;
    for (int i = 2; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--threads"))
            threads = args[++i].toInt();
        else if (args[i] == QLatin1String("--words"))
            wordsFile = args[++i];
        else if (args[i] == QLatin1String("--limit"))
            limit = args[++i].toInt();
    }
    // The leftover list: every word of the texts with its frequency, in order of first use.
    QHash<QString, int> frequency;
    QStringList order;
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    const QDir data(args[1]);
    for (const QString& name : data.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name)) {
        QFile f(data.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString w = it.next().captured();
            if (frequency[w]++ == 0)
                order << w;
        }
    }
    vx::ProgramState program;
    vx::SpellChecker checker(program, QStringLiteral("en_US"));
    if (!checker.isReady()) {
        std::fprintf(stderr, "no en_US dictionary\n");
        return 1;
    }
    vx::MisspellingInput in;
    for (const QString& w : order)
        in.leftover.append({ w, double(frequency.value(w)) });
    in.accepts = [&checker](const QString& w) { return checker.isAcceptable(w); };
    in.suggestions = [&checker](const QString& w) { return checker.suggestions(w); };
    in.level = vx::ConfidenceLevel::Highest;
    in.wordCase = vx::WordCase::Folded;
    if (limit > 0) {
        // Only the first `limit` unknown words: the leftover list cut after them.
        QList<vx::LeftoverWord> kept;
        int unknown = 0;
        for (const vx::LeftoverWord& l : in.leftover) {
            kept.append(l);
            const QString w = l.word.toLower();
            if (w.size() > 4 && !checker.isAcceptable(w) && !checker.isAcceptable(vx::CapitalizeFirst(w))
                && ++unknown >= limit)
                break;
        }
        in.leftover = kept;
    }
    QElapsedTimer timer;
    timer.start();
    const vx::MisspellingResult one = vx::IdentifyMisspellings(in);
    const double oneSeconds = timer.nsecsElapsed() / 1e9;
    in.makeSpeller = [&checker] {
        const std::shared_ptr<const vx::SpellChecker> copy = checker.copy();
        return vx::MisspellingSpeller { [copy](const QString& w) { return copy->isAcceptable(w); },
            [copy](const QString& w) { return copy->suggestions(w); } };
    };
    in.threads = threads;
    timer.restart();
    const vx::MisspellingResult many = vx::IdentifyMisspellings(in);
    const double manySeconds = timer.nsecsElapsed() / 1e9;
    const bool same = one.unknownWords == many.unknownWords && one.corrections == many.corrections;
    std::printf("%lld unknown words, %lld corrections: 1 thread %.2f s, %d threads %.2f s (x%.2f), results %s\n",
        static_cast<long long>(one.unknownWords.size()), static_cast<long long>(one.corrections.size()), oneSeconds,
        threads > 0 ? threads : QThread::idealThreadCount(), manySeconds, oneSeconds / manySeconds,
        same ? "the same" : "DIFFERENT");
    if (!wordsFile.isEmpty()) {
        QFile out(wordsFile);
        if (out.open(QIODevice::WriteOnly))
            for (const QString& w : one.unknownWords)
                if (w.size() > 4)
                    out.write(w.toUtf8() + '\n');
    }
    return same ? 0 : 1;
}
