// Word counts and document frequencies over a small real corpus equal scikit-learn's CountVectorizer
// configured with the same word characters (runs of letters) and case folding.
#include "EngineSession.h"
#include "TestSupport.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>
#include <numeric>

using namespace vxtest;
using namespace vx;

// The same lines go through the engine and through CountVectorizer; each side becomes rows of
// word, count and document frequency, compared as text.
TEST(SklearnComparison, WordCountsAndDocumentFrequencies)
{
    if (!vxtest::pythonHasModule("sklearn"))
        GTEST_SKIP() << "python3-sklearn is not installed";
    const QString path = vxtest::fixture("textengine/corpus.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Empty lines are dropped here as in the script's "if l", so both sides count the same
    // documents.
    const QStringList docsText = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    QList<Doc> docs;
    for (int i = 0; i < docsText.size(); ++i)
        docs.append({ docsText[i], i + 1, 1 });
    EngineSession e;
    e.run(docs);
    const QStringList words = e.leftovers();
    EngineDoubles counts;
    EngineUInts df;
    ContentAnalysis_LeftoverFrequencyDefault(words.join("\r\n"), e.handle(), counts);
    ContentAnalysis_LeftoverNumberOfRecords(words.join("\r\n"), e.handle(), df);
    QStringList ours;
    // One index serves all three lists, so both calls must answer in the order of the words
    // passed. A word seen 12 times in 7 records gives "WORD 12 7", the form the script prints; a
    // count of 1000000 would become "1e+06" and not match.
    for (int i = 0; i < words.size(); ++i)
        ours << QString("%1 %2 %3").arg(words[i]).arg(counts[i]).arg(df[i]);

    // The explicit pattern also keeps one-letter words, which the vectorizer's default drops. Rows
    // are sorted after upper-casing, and the engine's words must come in that same order.
    const auto r = vxtest::runPython("import sys\n"
                                     "from sklearn.feature_extraction.text import CountVectorizer\n"
                                     "docs=[l for l in open(sys.argv[1],encoding='utf-8').read().split('\\n') if l]\n"
                                     "v=CountVectorizer(lowercase=True, token_pattern=r'[^\\W\\d_]+')\n"
                                     "m=v.fit_transform(docs)\n"
                                     "tf=m.sum(axis=0).A1; df=(m>0).sum(axis=0).A1\n"
                                     "rows=sorted((w.upper(),int(tf[i]),int(df[i])) for w,i in v.vocabulary_.items())\n"
                                     "for w,t,d in rows: print(w,t,d)\n",
        { path });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Without trimming, the last newline would add an empty row.
    const QStringList theirs = r.out.trimmed().split('\n');
    EXPECT_GT(theirs.size(), 150);
    EXPECT_EQ(ours, theirs);
    // The listed words must account for every token the engine counted.
    EXPECT_EQ(ContentAnalysis_NumberOfTokens(e.handle()), quint32(std::accumulate(counts.begin(), counts.end(), 0.0)));
}
