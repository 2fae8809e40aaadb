// The option store: its bound names read and write the options object it was given, its other names
// stay its own, and a reset takes the options back to their defaults with their lists kept.
#include "engine/options/OptionStore.h"

#include "engine/options/TextProcessingOptions.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(OptionStore, TwoStoresKeepToTheirOwnOptions)
{
    TextProcessingOptions firstOptions;
    TextProcessingOptions secondOptions;
    OptionStore first(firstOptions);
    OptionStore second(secondOptions);

    // Bound names: the field of the store's own options, the twin as its opposite.
    struct Case {
        const char* name;
        QVariant value;
        std::function<QVariant(const TextProcessingOptions&)> field;
    };
    const Case cases[] = {
        { "CaseSensitive", true, [](const TextProcessingOptions& o) { return QVariant(o.CaseSensitive); } },
        { "IgnoreCase", false, [](const TextProcessingOptions& o) { return QVariant(!o.CaseSensitive); } },
        { "MinStat", 17, [](const TextProcessingOptions& o) { return QVariant(o.MinStat); } },
        { "ValidChar2", QStringLiteral("#@"),
            [](const TextProcessingOptions& o) { return QVariant(o.WordCharacters); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(OptionStore::isBound(QLatin1String(c.name)));
        const QVariant before = c.field(secondOptions);
        first.setValue(QLatin1String(c.name), c.value);
        EXPECT_EQ(c.field(firstOptions), c.value);
        EXPECT_EQ(first.value(QLatin1String(c.name)), c.value);
        EXPECT_EQ(c.field(secondOptions), before) << "the other store's options are left alone";
    }

    // A name of a control alone is held by its store.
    first.setValue(QStringLiteral("PctDecimals"), 3);
    EXPECT_EQ(first.intValue(QStringLiteral("PctDecimals")), 3);
    EXPECT_EQ(second.intValue(QStringLiteral("PctDecimals")), 1) << "the start value of the layout";

    // Listeners hear their own store's changes only.
    QStringList heard;
    const int id = second.subscribe([&heard](const QString& name) { heard << name; });
    first.setValue(QStringLiteral("ZeroCells"), true);
    second.setValue(QStringLiteral("ZeroCells"), true);
    second.unsubscribe(id);
    second.setValue(QStringLiteral("FGrid"), true);
    EXPECT_EQ(heard, QStringList { QStringLiteral("ZeroCells") });
}

TEST(OptionStore, AStoreMadeOverSetOptionsKeepsThemAndAResetTakesThemBack)
{
    TextProcessingOptions options;
    options.CaseSensitive = true;
    options.MinStat = 12;
    options.ThesaurusItems = QStringList { QStringLiteral("English"), QStringLiteral("French") };
    OptionStore store(options);
    EXPECT_TRUE(store.boolValue(QStringLiteral("CaseSensitive")));
    EXPECT_EQ(store.intValue(QStringLiteral("MinStat")), 12);

    store.setValue(QStringLiteral("PctDecimals"), 4);
    store.reset();
    const TextProcessingOptions defaults;
    EXPECT_EQ(options.CaseSensitive, defaults.CaseSensitive);
    EXPECT_EQ(options.MinStat, defaults.MinStat);
    EXPECT_EQ(options.ThesaurusItems, (QStringList { QStringLiteral("English"), QStringLiteral("French") }))
        << "the lists stay";
    EXPECT_EQ(store.intValue(QStringLiteral("PctDecimals")), 1);
}
