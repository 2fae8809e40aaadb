// Fuzzes the case filter's rows: the input is a criterion as typed by the user or read back from the
// options file. Every operator turns it into a row; the table's expression must compile (or be refused
// with TableError 3109 when text is compared with a number), a text literal must read back as the same
// text, and the Stata filter must accept the row or report it, never crash.
#include "data/filter/CaseFilter.h"
#include "data/stata/StataFile.h"
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static vx::VfpTable* table = [] {
        const QString path = dir.filePath(QStringLiteral("rows.dbf"));
        vx::VfpTableFiles::create(path, QStringLiteral("NAME,C,20,NULL;AGE,I,4,NULL;BORN,D,8,NULL;OK,L,1"));
        auto* t = new vx::VfpTable;
        t->open(path);
        t->append();
        t->setValue(QStringLiteral("NAME"), QStringLiteral("Smith"));
        t->setValue(QStringLiteral("AGE"), 42);
        t->post();
        return t;
    }();
    static vx::StataFile* stata = [] {
        const QString path = dir.filePath(QStringLiteral("rows.dta"));
        {
            vx::StataFile w(dir.path());
            w.CreateFile(path, vx::kStata14);
            w.Declarations().AddVariableWithSize(QStringLiteral("NAME"), QString(), 12, vx::kStataFixedString);
            w.Declarations().AddVariable(QStringLiteral("AGE"), QString(), vx::kStataByte);
            w.WriteHeader(0);
            w.Append();
            w.SetString(0, QStringLiteral("Smith"));
            w.SetInteger(1, 42);
            w.Post(true);
            w.WriteTrailer(true);
        }
        auto* s = new vx::StataFile(dir.path());
        s->setMessageHandler([](const QString&) {});
        s->OpenFile(path);
        return s;
    }();
    const QString criterion = QString::fromUtf8(reinterpret_cast<const char*>(data), int(qMin<size_t>(size, 512)));

    const auto literal = table->compile(vx::XbaseTextLiteral(criterion));
    table->first();
    if (table->evaluate(*literal).s != criterion)
        std::abort();

    using namespace vx::FilterOp;
    for (const QString& op : { Contains, NotContains, Equals, NotEquals, Greater, LowerOrEqual }) {
        vx::FilterRow row;
        row.variable = op == Contains || op == NotContains ? QStringLiteral("NAME") : QStringLiteral("AGE");
        row.op = op;
        row.criterion = criterion;
        try {
            (void)table->compile(vx::BuildFilterString({ row }, vx::FilterLanguage::Xbase));
        } catch (const vx::TableError& e) {
            if (e.code() != vx::kBadExpression)
                std::abort();
        }
        stata->Filter().setText(vx::BuildFilterString({ row }, vx::FilterLanguage::Stata));
        (void)stata->ApplyFilter();
    }
    return 0;
}
