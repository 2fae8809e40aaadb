// Writes the English lexical database "Lexd.LX3" from WordNet's text files (Debian's wordnet-base), with
// WordNet's license beside it. Run by the build into the program's "Proof" folder:
//   verbarix-make-lexicon <wordnet folder> <Lexd.LX3 path> [<license file>]
#include "extraction/lexicon/WordNetImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: verbarix-make-lexicon <wordnet folder> <Lexd.LX3 path> [<license file>]\n");
        return 2;
    }
    try {
        const vx::LexiconWriter writer = vx::readWordNet(args[1]);
        QDir().mkpath(QFileInfo(args[2]).absolutePath());
        writer.write(args[2]);
        if (args.size() > 3) {
            const QString license = args[2] + QStringLiteral(".license.txt");
            QFile::remove(license);
            if (!QFile::copy(args[3], license))
                std::fprintf(stderr, "verbarix-make-lexicon: cannot copy the license %s\n", qPrintable(args[3]));
        }
        std::printf("%s: %lld synonym sets, %lld index words, %d pointers dropped\n", qPrintable(args[2]),
            qint64(writer.sets.size()), qint64(writer.index.size()), writer.droppedPointers);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verbarix-make-lexicon: %s\n", e.what());
        return 1;
    }
    return 0;
}
