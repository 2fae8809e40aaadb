// A small project whose documents are stored as rich text in a binary column (as the sample project
// stores them), and unrtf's reading of a document, for the coding and retrieval tests.
#pragma once

#include "../engine/run/RunTestEnv.h"

#include "ProgramProject.h"
#include "common/richtext/RtfWriter.h"
#include "data/table/VfpTableFiles.h"

#include <QProcess>
#include <QTextDocument>

namespace vxtest
{

inline QByteArray rtfOf(const QString& text)
{
    QTextDocument d;
    d.setPlainText(text);
    return vx::writeRtf(d);
}

// The text Debian's unrtf finds in a document, without its leading comment block.
inline QString unrtfText(const QByteArray& rtf, const QString& folder)
{
    const QString file = folder + QStringLiteral("/unrtf-input.rtf");
    writeFile(file, rtf);
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), { QStringLiteral("--text"), file });
    EXPECT_TRUE(unrtf.waitForFinished(60000));
    EXPECT_EQ(unrtf.exitCode(), 0) << unrtf.readAllStandardError().toStdString();
    QStringList lines;
    for (const QString& l : QString::fromUtf8(unrtf.readAllStandardOutput()).split(u'\n'))
        if (!l.startsWith(u'#'))
            lines << l;
    return lines.join(u'\n').trimmed();
}

class RichProjectEnv : public RunTestEnv
{
protected:
    // Cases with DOC (rich text), GROUP (the given texts, "A" by default) and SCORE (1, 2, ...); the
    // options file "rich.wpj" beside the table.
    void openRichProject(const QStringList& documents, const QStringList& groups = {})
    {
        const QString table = dir.filePath(QStringLiteral("rich.dbf"));
        vx::VfpTableFiles::create(
            table, QStringLiteral("R3C_N0,C,12;DOC,BINARY,10,NULL;GROUP,CHAR,20;SCORE,INTEGER,4,NULL"));
        {
            vx::VfpTable t;
            t.open(table);
            for (int i = 0; i < documents.size(); ++i) {
                t.append();
                t.setValue(QStringLiteral("DOC"), rtfOf(documents[i]));
                t.setValue(QStringLiteral("GROUP"), groups.value(i, QStringLiteral("A")));
                t.setValue(QStringLiteral("SCORE"), i + 1);
                t.post();
            }
        }
        ASSERT_TRUE(vx::OpenTheFile(vxtest::programProject(session), table));
        session.project().TextVariables = { QStringLiteral("DOC") };
        session.project().IndependentVariables = {};
        session.project().ProjectOptionsFile = dir.filePath(QStringLiteral("rich.wpj"));
    }

    QByteArray stored(int caseNumber)
    {
        session.data().DataGoTo(caseNumber);
        return session.data().GetValueByName(QStringLiteral("DOC")).toByteArray();
    }
};

} // namespace vxtest
