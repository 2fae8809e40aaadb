// Fuzzes a SQLite database opened for a query import: any bytes as the database file; its tables are
// listed, each shown as the query dialog previews it, and the first imported as a table. Every row of a
// result has one value per column, and a failure says why.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "import/QueryImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt SQL finds its drivers through the application.
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vx::QueryConnection connection;
    connection.database = vx::fuzz::inputFile(data, size, QStringLiteral("input.sqlite"));
    QString error;
    vx::QueryDatabase db;
    if (!db.open(connection, &error)) {
        vx::fuzz::check(!error.isEmpty());
        return 0;
    }
    const QStringList tables = db.tables();
    // As the dialog runs them: within a time, so that a view without end does not hold the run.
    vx::QueryBudget budget;
    budget.rows = 20;
    budget.seconds = 2;
    for (int i = 0; i < tables.size() && i < 4; ++i) {
        vx::ImportedTable table;
        if (!db.run(db.selectAllFrom(tables.at(i)), budget, table, &error)) {
            vx::fuzz::check(!error.isEmpty());
            continue;
        }
        vx::fuzz::check(!table.names.isEmpty() && table.rows.size() <= 20);
        for (const QStringList& row : table.rows)
            vx::fuzz::check(row.size() == table.names.size());
    }
    if (tables.isEmpty())
        return 0;
    // The user's query, all its rows within the memory and time limits.
    budget.rows = -1;
    budget.bytes = qint64(16) << 20;
    const QString base = vx::fuzz::runFolder() + QStringLiteral("/query");
    if (vx::ImportQuery(connection, db.selectAllFrom(tables.first()), base, &error, budget))
        vx::fuzz::check(QFile::exists(base + QStringLiteral(".dbf")));
    else
        vx::fuzz::check(!error.isEmpty() && !QFile::exists(base + QStringLiteral(".dbf")));
    return 0;
}
