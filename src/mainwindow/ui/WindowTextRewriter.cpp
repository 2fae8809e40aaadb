// Rewrites the texts of the open windows after a switch of the interface language.
#include "mainwindow/ui/WindowTextRewriter.h"

#include "common/ui/StringGrid.h"
#include "common/ui/UprightCaption.h"
#include "mainwindow/Localizer.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>

namespace vx
{

namespace
{

    bool keepsItsTexts(const QObject* o)
    {
        for (; o; o = o->parent())
            if (o->property("untranslated").toBool())
                return true;
        return false;
    }

    // The class names an object is known by, its own first, then its bases and those of its parents:
    // the translation context of a text is the class that set it, or the window around it.
    QStringList contextsAround(const QObject* o)
    {
        QStringList names;
        for (; o; o = o->parent())
            for (const QMetaObject* m = o->metaObject(); m; m = m->superClass()) {
                const QString name = QLatin1String(m->className());
                if (!names.contains(name))
                    names.append(name);
                const QString plain = name.section(QLatin1String("::"), -1);
                if (!names.contains(plain))
                    names.append(plain);
            }
        return names;
    }

    // A text with places for values ("%1 cases"), as a pattern that finds the values in a text shown.
    struct TextPattern {
        QRegularExpression expression;
        QList<int> places; // the place number of each captured value, in the order they stand
        QString anchor; // the longest fixed piece, looked for before the expression is tried
        qsizetype fixed = 0; // how much of the text is fixed: the pattern that fixes most is tried first
        SourceText text;
    };

    QList<TextPattern> patternsOf(const QString& shown, const QList<SourceText>& texts)
    {
        static const QRegularExpression place(QStringLiteral("%(\\d)"));
        QList<TextPattern> patterns;
        if (!shown.contains(QLatin1Char('%')))
            return patterns;
        TextPattern p;
        QString expression = QStringLiteral("^");
        qsizetype at = 0;
        for (auto it = place.globalMatch(shown); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString fixed = shown.mid(at, m.capturedStart() - at);
            if (fixed.size() > p.anchor.size())
                p.anchor = fixed;
            expression += QRegularExpression::escape(fixed) + QStringLiteral("(.*?)");
            p.places.append(m.captured(1).toInt());
            at = m.capturedEnd();
        }
        if (p.places.isEmpty())
            return patterns;
        const QString tail = shown.mid(at);
        if (tail.size() > p.anchor.size())
            p.anchor = tail;
        // A text made of places alone ("%1: %2") would read any text: it is left out.
        if (p.anchor.trimmed().size() < 3)
            return patterns;
        p.expression = QRegularExpression(expression + QRegularExpression::escape(tail) + QStringLiteral("$"),
            QRegularExpression::DotMatchesEverythingOption);
        p.fixed = shown.size() - 2 * p.places.size();
        for (const SourceText& t : texts) {
            p.text = t;
            patterns.append(p);
        }
        return patterns;
    }

    class Rewriter
    {
    public:
        Rewriter(const LanguageTexts& before, const LanguageTexts& now)
            : before_(before)
            , now_(now)
        {
            // The texts with places of the language shown so far: its translations, or the English sources.
            if (!before.isEmpty()) {
                for (auto it = before.translations().cbegin(); it != before.translations().cend(); ++it)
                    patterns_ += patternsOf(it.key(), it.value());
            } else {
                for (auto it = now.sources().cbegin(); it != now.sources().cend(); ++it) {
                    QList<SourceText> texts;
                    for (const QString& context : it.value())
                        texts.append({ context, it.key() });
                    patterns_ += patternsOf(it.key(), texts);
                }
            }
            // A whole sentence before a piece of it ("%1 words" would read any sentence ending in "words").
            std::stable_sort(patterns_.begin(), patterns_.end(),
                [](const TextPattern& a, const TextPattern& b) { return a.fixed > b.fixed; });
        }

        // A text built with values: the values found in it, put in the same text of the new language.
        QString rewriteWithValues(const QString& shown)
        {
            for (const TextPattern& p : patterns_) {
                if (!shown.contains(p.anchor))
                    continue;
                const QRegularExpressionMatch m = p.expression.match(shown);
                if (!m.hasMatch())
                    continue;
                QString text = QCoreApplication::translate(
                    p.text.context.toUtf8().constData(), p.text.source.toUtf8().constData());
                QString out;
                for (qsizetype i = 0; i < text.size(); ++i) {
                    if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1].isDigit()) {
                        const int index = int(p.places.indexOf(text[i + 1].digitValue()));
                        if (index >= 0) {
                            out += m.captured(index + 1);
                            ++i;
                            continue;
                        }
                    }
                    out += text[i];
                }
                return out;
            }
            return {};
        }

        // The text in the new language, or a null string when `shown` is no text of the interface.
        QString rewrite(const QString& shown, const QObject* where)
        {
            if (shown.trimmed().isEmpty())
                return {};
            QList<SourceText> candidates = before_.sourcesOf(shown);
            // A text shown in English: in English before, or one the translation left as it is.
            for (const QString& context : now_.contextsOf(shown))
                candidates.append({ context, shown });
            if (candidates.isEmpty()) {
                const QString text = rewriteWithValues(shown);
                if (text.isNull() || text == shown)
                    return {};
                ++count;
                return text;
            }
            const SourceText* chosen = &candidates.front();
            if (candidates.size() > 1) {
                const QStringList around = contextsAround(where);
                int best = int(around.size());
                for (const SourceText& c : candidates) {
                    const int at = int(around.indexOf(c.context));
                    if (at >= 0 && at < best) {
                        best = at;
                        chosen = &c;
                    }
                }
            }
            const QString text = QCoreApplication::translate(
                chosen->context.toUtf8().constData(), chosen->source.toUtf8().constData());
            if (text == shown)
                return {};
            ++count;
            return text;
        }

        template <typename Get, typename Set> void apply(const QObject* where, Get get, Set set)
        {
            const QString text = rewrite(get(), where);
            if (!text.isNull())
                set(text);
        }

        void rewriteAction(QAction* a)
        {
            if (!a || seenActions_.contains(a) || keepsItsTexts(a))
                return;
            seenActions_.insert(a);
            if (a->isSeparator())
                return;
            // The tooltip Qt derives from the text follows it: only one set apart is rewritten.
            const bool ownTip = a->toolTip() != QString(a->text()).remove(QLatin1Char('&'));
            apply(
                a, [&] { return a->text(); }, [&](const QString& t) { a->setText(t); });
            if (ownTip)
                apply(
                    a, [&] { return a->toolTip(); }, [&](const QString& t) { a->setToolTip(t); });
            apply(
                a, [&] { return a->statusTip(); }, [&](const QString& t) { a->setStatusTip(t); });
        }

        void rewriteWidget(QWidget* w)
        {
            if (keepsItsTexts(w))
                return;
            apply(
                w, [&] { return w->windowTitle(); }, [&](const QString& t) { w->setWindowTitle(t); });
            apply(
                w, [&] { return w->toolTip(); }, [&](const QString& t) { w->setToolTip(t); });
            apply(
                w, [&] { return w->statusTip(); }, [&](const QString& t) { w->setStatusTip(t); });
            apply(
                w, [&] { return w->whatsThis(); }, [&](const QString& t) { w->setWhatsThis(t); });
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                apply(
                    w, [&] { return b->text(); }, [&](const QString& t) { b->setText(t); });
            if (auto* l = qobject_cast<QLabel*>(w))
                apply(
                    w, [&] { return l->text(); }, [&](const QString& t) { l->setText(t); });
            if (auto* c = qobject_cast<UprightCaption*>(w))
                apply(
                    w, [&] { return c->text(); }, [&](const QString& t) { c->setText(t); });
            if (auto* g = qobject_cast<QGroupBox*>(w))
                apply(
                    w, [&] { return g->title(); }, [&](const QString& t) { g->setTitle(t); });
            if (auto* m = qobject_cast<QMenu*>(w))
                apply(
                    w, [&] { return m->title(); }, [&](const QString& t) { m->setTitle(t); });
            if (auto* e = qobject_cast<QLineEdit*>(w))
                apply(
                    w, [&] { return e->placeholderText(); }, [&](const QString& t) { e->setPlaceholderText(t); });
            if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
                apply(
                    w, [&] { return s->specialValueText(); }, [&](const QString& t) { s->setSpecialValueText(t); });
            if (auto* s = qobject_cast<QSpinBox*>(w)) {
                apply(
                    w, [&] { return s->prefix(); }, [&](const QString& t) { s->setPrefix(t); });
                apply(
                    w, [&] { return s->suffix(); }, [&](const QString& t) { s->setSuffix(t); });
            }
            if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) {
                apply(
                    w, [&] { return s->prefix(); }, [&](const QString& t) { s->setPrefix(t); });
                apply(
                    w, [&] { return s->suffix(); }, [&](const QString& t) { s->setSuffix(t); });
            }
            if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i) {
                    apply(
                        w, [&] { return tabs->tabText(i); }, [&](const QString& t) { tabs->setTabText(i, t); });
                    apply(
                        w, [&] { return tabs->tabToolTip(i); }, [&](const QString& t) { tabs->setTabToolTip(i, t); });
                }
            if (auto* box = qobject_cast<QToolBox*>(w))
                for (int i = 0; i < box->count(); ++i)
                    apply(
                        w, [&] { return box->itemText(i); }, [&](const QString& t) { box->setItemText(i, t); });
            // The choices of a list the user cannot type into; an editable one holds what was typed.
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
                for (int i = 0; i < combo->count(); ++i)
                    apply(
                        w, [&] { return combo->itemText(i); }, [&](const QString& t) { combo->setItemText(i, t); });
            // The headings of grids whose headings are items; their cells hold data and stay.
            if (auto* tree = qobject_cast<QTreeWidget*>(w); tree && tree->headerItem())
                for (int c = 0; c < tree->columnCount(); ++c) {
                    QTreeWidgetItem* h = tree->headerItem();
                    apply(
                        w, [&] { return h->text(c); }, [&](const QString& t) { h->setText(c, t); });
                }
            if (auto* table = qobject_cast<QTableWidget*>(w))
                for (int c = 0; c < table->columnCount(); ++c)
                    if (QTableWidgetItem* h = table->horizontalHeaderItem(c))
                        apply(
                            w, [&] { return h->text(); }, [&](const QString& t) { h->setText(t); });
            if (auto* grid = qobject_cast<StringGrid*>(w))
                rewriteGridHeadings(grid);
            else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
                QAbstractItemModel* model = view->model();
                if (auto* items = qobject_cast<QStandardItemModel*>(model)) {
                    for (int c = 0; c < items->columnCount(); ++c)
                        if (QStandardItem* h = items->horizontalHeaderItem(c))
                            apply(
                                w, [&] { return h->text(); }, [&](const QString& t) { h->setText(t); });
                } else if (!seenModels_.contains(model) && model->columnCount() > 0) {
                    // Models that give their headings when asked give them in the new language now.
                    seenModels_.insert(model);
                    emit model->headerDataChanged(Qt::Horizontal, 0, model->columnCount() - 1);
                }
                // So do cells that show a caption of the interface in place of a value ("[DOCUMENT]").
                if (!qobject_cast<QStandardItemModel*>(model))
                    view->viewport()->update();
            }
            // A chart's title and axis titles; its series and categories are the project's own words.
            if (auto* view = qobject_cast<QChartView*>(w); view && view->chart()) {
                QChart* chart = view->chart();
                apply(
                    w, [&] { return chart->title(); }, [&](const QString& t) { chart->setTitle(t); });
                for (QAbstractAxis* axis : chart->axes())
                    apply(
                        w, [&] { return axis->titleText(); }, [&](const QString& t) { axis->setTitleText(t); });
            }
            for (QAction* a : w->actions()) {
                rewriteAction(a);
                if (a->menu())
                    rewriteWidget(a->menu());
            }
        }

        // The fixed rows of a string grid are its headings. A heading keeps the blanks around it (turned
        // headings start with one); a column the old heading fitted is widened when the new one does not.
        void rewriteGridHeadings(StringGrid* grid)
        {
            const GridLook& look = grid->look();
            bool changed = false;
            for (int row = 0; row < grid->fixedRows(); ++row)
                for (int col = 0; col < grid->colCount(); ++col) {
                    const QString shown = grid->cell(col, row);
                    const QString core = shown.trimmed();
                    const QString text = rewrite(core, grid);
                    if (text.isNull())
                        continue;
                    const qsizetype lead = shown.indexOf(core);
                    grid->setCell(col, row, shown.left(lead) + text + shown.mid(lead + core.size()));
                    changed = true;
                    const bool turned = look.rotated && row == grid->fixedRows() - 1 && col >= grid->fixedCols()
                        && (look.rotatedLast < 0 || col <= look.rotatedLast);
                    const int width = grid->colWidth(col);
                    if (turned || grid->isColumnHidden(col) || width <= 0 || grid->gridModel()->mergeAt(col, row))
                        continue;
                    const int margin = 8; // the cell's text stands 3 pixels in from each side
                    if (grid->textWidth(core) + margin <= width && grid->textWidth(text) + margin > width)
                        grid->setColWidth(col, grid->textWidth(text) + margin);
                }
            if (changed)
                grid->horizontalHeader()->viewport()->update();
        }

        int count = 0;

    private:
        const LanguageTexts& before_;
        const LanguageTexts& now_;
        QList<TextPattern> patterns_;
        QSet<const QAction*> seenActions_;
        QSet<const QAbstractItemModel*> seenModels_;
    };

} // namespace

int rewriteWindowTexts(const QList<QObject*>& roots, const LanguageTexts& before, const LanguageTexts& now)
{
    Rewriter r(before, now);
    QSet<QWidget*> seen;
    for (QObject* root : roots) {
        if (!root)
            continue;
        QList<QObject*> objects { root };
        objects += root->findChildren<QObject*>();
        for (QObject* o : objects) {
            if (auto* w = qobject_cast<QWidget*>(o)) {
                if (!seen.contains(w)) {
                    seen.insert(w);
                    r.rewriteWidget(w);
                }
            } else if (auto* a = qobject_cast<QAction*>(o)) {
                r.rewriteAction(a);
            }
        }
    }
    return r.count;
}

QStringList rewriteTexts(const QStringList& shown, const LanguageTexts& before, const LanguageTexts& now)
{
    Rewriter r(before, now);
    QStringList out;
    for (const QString& text : shown) {
        const QString rewritten = r.rewrite(text, nullptr);
        out << (rewritten.isNull() ? text : rewritten);
    }
    return out;
}

int rewriteWindowTexts(const LanguageTexts& before, const LanguageTexts& now)
{
    QList<QObject*> roots;
    for (QWidget* w : QApplication::topLevelWidgets())
        roots.append(w);
    return rewriteWindowTexts(roots, before, now);
}

} // namespace vx
