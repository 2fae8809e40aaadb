// Helpers of the Stata tests: what pandas reads from a .dta file, and comparing it with our reader.
#pragma once

#include "TestSupport.h"
#include "data/stata/StataFile.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxtest
{

// Dumps a .dta file as pandas reads it: per cell a number, a text, null (missing) or, for dates
// and date-times, {"ms": milliseconds from 1960-01-01}; plus labels and the data label.
inline QJsonObject pandasRead(const QString& path)
{
    // The script keeps labelled codes as numbers, so codes and label texts can be compared apart.
    // NaN and NaT become null because JSON has neither. Floor division turns times into whole
    // milliseconds, negative before 1960. JSON object keys must be texts, so label value 1 is
    // keyed "1".
    static const char* script = R"PY(
import sys, json, math
import pandas as pd
raw_labels = pd.io.stata.StataReader(sys.argv[1]).value_labels()
r = pd.io.stata.StataReader(sys.argv[1])
df = r.read(convert_categoricals=False)
epoch = pd.Timestamp("1960-01-01")
rows = []
cols = [df[c].tolist() for c in df.columns]  # by column: a row of missing values keeps its types
for i in range(len(df)):
    vals = []
    for col in cols:
        v = col[i]
        if v is pd.NaT or (isinstance(v, float) and math.isnan(v)):
            vals.append(None)
        elif isinstance(v, pd.Timestamp):
            vals.append({"ms": int((v - epoch) // pd.Timedelta(milliseconds=1))})
        elif isinstance(v, str):
            vals.append(v)
        else:
            vals.append(float(v))
    rows.append(vals)
labels = {k: {str(a): b for a, b in v.items()} for k, v in raw_labels.items()}
print(json.dumps({"columns": list(df.columns), "rows": rows, "labels": labels, "data_label": r.data_label,
                  "var_labels": r.variable_labels(), "version": r.format_version}))
)PY";
    const ProcessResult res = runPython(QString::fromUtf8(script), { path });
    // ADD_FAILURE is used because a fatal assertion cannot return from a function that has a
    // result. The test fails but runs on with an empty object, whose keys read as empty or zero.
    if (res.exitCode != 0) {
        ADD_FAILURE() << "pandas could not read " << path.toStdString() << ": " << res.err.toStdString();
        return {};
    }
    return QJsonDocument::fromJson(res.out.toUtf8()).object();
}

// Compares every cell, label and description of an open file with what pandas read.
inline void expectSameAsPandas(vx::StataFile& s, const QJsonObject& p, const QString& what)
{
    const std::string ctx = what.toStdString();
    const QJsonArray columns = p.value("columns").toArray();
    // Cells are matched by index below, so the counts must agree first. A failed ASSERT leaves
    // only this helper; the calling test continues.
    ASSERT_EQ(s.VarCount(), columns.size()) << ctx;
    const QJsonArray rows = p.value("rows").toArray();
    ASSERT_EQ(s.ObsCount(), rows.size()) << ctx;
    EXPECT_EQ(s.Layout().dataLabel, p.value("data_label").toString()) << ctx;
    const QJsonObject varLabels = p.value("var_labels").toObject();
    for (int i = 0; i < s.VarCount(); ++i) {
        const auto& v = s.Layout().vars[size_t(i)];
        EXPECT_EQ(v.name, columns[i].toString()) << ctx;
        EXPECT_EQ(v.label, varLabels.value(v.name).toString()) << ctx << " " << v.name.toStdString();
    }
    int r = 0;
    // The walk leaves the file past its last record, so a caller must choose a record before
    // reading again. r starts at 0 like the JSON rows, while messages count records from 1.
    for (s.First(); !s.Eof(); s.Next(), ++r) {
        const QJsonArray row = rows[r].toArray();
        for (int i = 0; i < s.VarCount(); ++i) {
            const auto& v = s.Layout().vars[size_t(i)];
            const QJsonValue want = row[i];
            const std::string cell = ctx + " row " + std::to_string(r + 1) + " " + v.name.toStdString();
            switch (v.kind) {
            case vx::kStataFixedString:
            case vx::kStataLongString:
                EXPECT_EQ(s.GetString(i, false), want.toString()) << cell;
                break;
            case vx::kStataDate:
            case vx::kStataDateTime: {
                const double x = s.GetFloat(i, false);
                if (want.isNull()) {
                    // A missing date must read as the exact sentinel number and as an empty text.
                    EXPECT_EQ(x, vx::StataFile::MissingNumber) << cell;
                    EXPECT_EQ(s.GetString(i, false), QString()) << cell;
                } else {
                    // A date is held in days and a date-time in milliseconds, so only the date is
                    // scaled: day 23440 becomes 2025216000000 ms.
                    const double ms = v.kind == vx::kStataDate ? x * 86400000.0 : x;
                    EXPECT_EQ(qint64(ms), qint64(want.toObject().value("ms").toDouble())) << cell;
                }
                break;
            }
            default: {
                const double x = s.GetFloat(i, false);
                if (want.isNull()) {
                    EXPECT_EQ(x, vx::StataFile::MissingNumber) << cell;
                } else {
                    EXPECT_EQ(x, want.toDouble()) << cell;
                }
            }
            }
        }
    }
    // Catches a walk that stops early or runs on although ObsCount was right.
    EXPECT_EQ(r, rows.size()) << ctx;
    const QJsonObject labels = p.value("labels").toObject();
    // Equal counts, and each pandas set found in ours, together prove that both sides hold the
    // same sets.
    EXPECT_EQ(s.Layout().labelSets.size(), size_t(labels.size())) << ctx;
    for (auto it = labels.begin(); it != labels.end(); ++it) {
        const auto set = s.Layout().labelSets.find(it.key());
        // Must be fatal, since the iterator is dereferenced next.
        ASSERT_NE(set, s.Layout().labelSets.end()) << ctx << " set " << it.key().toStdString();
        const QJsonObject want = it.value().toObject();
        // With equal sizes, checking our pairs one way is enough: a value pandas lacks would look
        // up as an empty text.
        EXPECT_EQ(set->second.size(), want.size()) << ctx;
        for (const auto& pair : set->second)
            EXPECT_EQ(pair.label, want.value(QString::number(pair.value)).toString()) << ctx;
    }
}

// Rows are compared as compact text so that a mismatch prints both of them readably.
inline std::string json(const QJsonArray& a)
{
    return QJsonDocument(a).toJson(QJsonDocument::Compact).toStdString();
}

inline bool havePandas()
{
    // The static makes the module check run once per test process, however many tests ask.
    static const bool have = pythonHasModule(QStringLiteral("pandas"));
    return have;
}

} // namespace vxtest
