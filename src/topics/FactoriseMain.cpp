// vx_factorise: splits a topic into factors. Reads a labelled similarity matrix ("Temp.cor"), factorises
// it by non-negative matrix factorisation with a fixed seed, prints one line per iteration, and writes
// "temp.out" (the names, then the weights of each factor) in the work folder through a new file renamed
// into place.
//   vx_factorise <work folder> <input file> [-F<factors>]
#include "textengine/Nnmf.h"
#include "topics/TopicWorkFiles.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: vx_factorise <work folder> <input file> [-F<factors>]\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString input = folder.filePath(QString::fromLocal8Bit(argv[2]));
    int factors = 2;
    for (int i = 3; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        bool ok = false;
        if (option.startsWith(QLatin1String("-F")))
            factors = option.mid(2).toInt(&ok);
        if (!ok || factors < 1) {
            std::fprintf(stderr, "vx_factorise: unknown option \"%s\"\n", argv[i]);
            return 2;
        }
    }
    QStringList names;
    vx::RealMatrix matrix;
    QString error;
    if (!vx::LoadLabelledMatrix(names, matrix, input, &error)) {
        std::fprintf(stderr, "vx_factorise: %s\n", qPrintable(error));
        return 1;
    }
    std::vector<const double*> rows;
    std::vector<int> lengths;
    for (int i = 0; i < matrix.n; ++i) {
        rows.push_back(&matrix.cells[std::size_t(i) * std::size_t(matrix.n)]);
        lengths.push_back(matrix.n);
    }
    vx::engine::NnmfOptions options;
    options.factors = factors;
    options.seed = 1;
    options.onPass = [](int pass) {
        std::printf("Iteration %d\n", pass);
        std::fflush(stdout);
        return true;
    };
    const vx::engine::NnmfResult result = vx::engine::factorise(rows, lengths, options);
    if (!vx::SaveSplitResult(names, result.loadings, folder.filePath(QStringLiteral("temp.out")), &error)) {
        std::fprintf(stderr, "vx_factorise: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
