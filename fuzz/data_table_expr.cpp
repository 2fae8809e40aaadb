// Fuzzes the xBase expression parser and evaluator: the input is an expression evaluated on one record
// of a small table with a column of every kind. Bad expressions must give TableError 3109.
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"

#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static vx::VfpTable* table = [] {
        const QString path = dir.filePath(QStringLiteral("expr.dbf"));
        vx::VfpTableFiles::create(path,
            QStringLiteral("NAME,C,20,NULL;AGE,I,4,NULL;SCORE,B,8,2;BORN,D,8,NULL;"
                           "SEEN,T,8,NULL;OK,L,1;DOC,M,4"));
        auto* t = new vx::VfpTable;
        t->open(path);
        t->append();
        t->setValue(QStringLiteral("NAME"), QStringLiteral("Smith"));
        t->setValue(QStringLiteral("AGE"), 42);
        t->setValue(QStringLiteral("BORN"), QDate(1990, 3, 12));
        t->setValue(QStringLiteral("DOC"), QStringLiteral("a memo"));
        t->post();
        t->append();
        t->post();
        return t;
    }();
    const QString expr = QString::fromUtf8(reinterpret_cast<const char*>(data), int(qMin<size_t>(size, 4096)));
    try {
        auto e = table->compile(expr);
        for (table->first(); !table->eof(); table->next())
            (void)table->evaluate(*e);
    } catch (const vx::TableError&) {
    }
    return 0;
}
