// "Numeric transformation".
#include "data/ui/transform/NumericTransformDialog.h"

#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/DbfLayout.h"
#include "data/transform/Formula.h"
#include "data/transform/NumericTransform.h"
#include "data/variables/VariableInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace vx
{

namespace
{
    // The decimals of a floating-point field the dialog makes.
    constexpr int kFloatDecimals = 2;

    // The settings section that holds the three formula histories; prepare reads them from it and
    // OKBtnClick writes them back.
    const char* const kSection = "Verbarix";

    // The item text is both the list entry and what a click inserts, so the part in parentheses is
    // a placeholder that InsertBuilderText selects for typing over. An empty hint leaves the
    // window title plain.
    struct FunctionItem {
        const char* item;
        const char* hint;
    };
    // The formula functions of the builder, sorted, with the hint the caption shows.
    const FunctionItem kFunctionItems[] = { { "ABS (numeric)",
                                                QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Absolute value") },
        { "ACOS (numeric)",
            QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Arc cosine is the inverse of the cosine value") },
        { "ASIN (numeric)",
            QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Arc sine is the inverse of the sine value") },
        { "COS (numeric)", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Cosine") },
        { "COUNT (varlist)",
            QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "The number of non-missing values for a case") },
        { "CSC (numeric)", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Consecant") },
        { "DAY (date)", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Returns the day of a julian date") },
        { "EXP (numeric)", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Exponential") },
        { "FACT (numeric)", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Factorial") },
        { "LAG (variable)", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Lag - value in the prior case") },
        { "LN (numeric)", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Natural logarithm") },
        { "LOG (numeric)", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Base-10 logarithm") },
        { "MAX (varlist)",
            QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Maximum value of a list of variables for a case") },
        { "MEAN (varlist)",
            QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Mean value of a list of variables for the case") },
        { "MIN (varlist)",
            QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Minimum value of a list of variables for the case") },
        { "MISSING", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Value is missing") },
        { "MOD10 (numeric)", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Modulus") },
        { "MONTH (date)", QT_TRANSLATE_NOOP("vx::NumericTransformDialog", "Returns the month of a julian date") },
        { "NORMAL (numeric)",
            QT_TRANSLATE_NOOP("vx::NumericTransformDialog",
                "Return a pseudo-random number with a mean of 0 and standard deviation of x") },
        { "RND (numeric)", "" }, { "SEC (numeric)", "" }, { "SIN (numeric)", "" }, { "SQRT (numeric)", "" },
        { "STDEV (numeric)", "" }, { "SUM (varlist)", "" }, { "SYSMIS", "" }, { "TAN (numeric)", "" }, { "TODAY", "" },
        { "TRUNC (numeric)", "" }, { "UNIFORM (number)", "" }, { "VAR (varlist)", "" }, { "VCOUNT (variable)", "" },
        { "VMAX (variable)", "" }, { "VMEAN (variable)", "" }, { "VMIN (variable)", "" }, { "VSTDEV (variable)", "" },
        { "VSUM (variable)", "" }, { "VVAR (variable)", "" }, { "WEEKDAY (date)", "" }, { "YEAR (date)", "" },
        { "YRMODA (yy,mm,dd)", "YRMODA (yy,mm,dd)" }, { "ZSCORE (variable)", "ZSCORE (variable)" } };

    // Offered in place of the functions above while the builder writes into the "If:" edit;
    // ResetQButtons makes the switch.
    const char* const kXbaseItems[] = { "ALLTRIM(string)", "AT(searchstring,targetstring)", "CTOD(string)", "DATE()",
        "DAY(date)", "DELETED()", "DESCEND(string)", "DTOC(date)", "DTOS(date)", "EMPTY(field)",
        "IIF(logical,trueresult,falseresult)", "LEFT(string,length)", "LEN(expression)", "MISSING(field)",
        "MONTH(datefield)", "RECNO()", "RIGHT(string,length)", "SPACE(length)", "STR(number,length,decimals)",
        "SUBSTR(string,start,length)", "TIME()", "YEAR(date)" };

    QStringList comboItems(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // Replaces the history without losing what is typed. Filling an empty combo box selects its
    // first entry and copies it into the edit, so the text is saved first, the selection cleared,
    // and the text written back last.
    void setComboItems(QComboBox* box, const QStringList& items)
    {
        const QString text = box->currentText();
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
} // namespace

// Works out the edit for one builder piece: the selection is replaced, or wrapped when the piece
// is the parentheses marker, and the result says what to select next. No widget is touched;
// insertText applies the outcome. The piece starts with a space in front, which is taken away
// again where it is not wanted.
BuilderEdit InsertBuilderText(
    const QString& text, int selectionStart, int selectionLength, const QString& piece, bool digit, bool storeIn)
{
    const QString selected = text.mid(selectionStart, selectionLength);
    QString insert;
    if (piece == QLatin1String(kBuilderParentheses))
        insert = selected.isEmpty() ? QStringLiteral(" ( )") : QStringLiteral(" (") + selected + QLatin1Char(')');
    else
        insert = QLatin1Char(' ') + piece;
    // The character in front decides whether the space stays. It goes at the start of the text,
    // after a space or an opening parenthesis, and in the name to store in.
    const QChar before = selectionStart > 0 ? text.at(selectionStart - 1) : QChar();
    // Digits join a number already begun: after "1" a "2" gives "12", and after "1." a "5" gives
    // "1.5", while after "+" the space stays and gives "+ 5". The name to store in is left to the
    // next branch, which drops the space for it.
    if (digit && !storeIn && (before.isDigit() || before == QLatin1Char('.')))
        insert.remove(0, 1);
    else if (insert.startsWith(QLatin1Char(' '))
        && (storeIn || selectionStart == 0 || before == QLatin1Char(' ') || before == QLatin1Char('(')))
        insert.remove(0, 1);
    BuilderEdit out;
    out.text = text.left(selectionStart) + insert + text.mid(selectionStart + selectionLength);
    // Selects the placeholder between the first parentheses. "MEAN (varlist)" put after "X +" goes
    // in at 3 as " MEAN (varlist)", with "(" at 6 and ")" at 14, so 7 characters from 10 are
    // selected. "DATE()" gives length 0, the cursor between the parentheses. Without a pair the
    // cursor goes behind the piece; the same holds for "(A+B)" put at the start, since the search
    // begins at 1.
    const qsizetype open = insert.indexOf(QLatin1Char('('), 1);
    const qsizetype close = insert.indexOf(QLatin1Char(')'));
    if (open > 0 && close > open) {
        out.selectionStart = selectionStart + int(open) + 1;
        out.selectionLength = int(close - open - 1);
    } else {
        out.selectionStart = selectionStart + int(insert.size());
        out.selectionLength = 0;
    }
    return out;
}

NumericTransformDialog::NumericTransformDialog(const ProjectContext& project, FormulaRandom& random, QWidget* parent)
    : QDialog(parent)
    , project_(project)
    , random_(random)
{
    setObjectName(QStringLiteral("NumericTransformDlg"));
    setWindowTitle(tr("Numeric transformation"));
    setMinimumSize(570, 407);
    auto* top = new QVBoxLayout(this);
    top->addWidget(buildTransformation());
    // The builder: the variables, the functions and the pad of operators and digits.
    QGridLayout* builder = buildLists();
    builder->addLayout(buildPad(), 0, 2, 2, 1);
    top->addLayout(builder, 1);
    auto* buttons
        = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr(" Cancel"));
    top->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (OKBtnClick())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Comes last, because it connects and watches widgets that the build methods create.
    connectControls();
}

// "Store in:", the conditional transformation's three edits and the type of the result.
QGroupBox* NumericTransformDialog::buildTransformation()
{
    auto* group = new QGroupBox(tr("Transformation"), this);
    auto* g = new QGridLayout(group);
    NewVar = new QLineEdit(group);
    NewVar->setObjectName(QStringLiteral("NewVar"));
    // The limit holds for the builder's buttons too: they write with setText, which cuts the text
    // at the same length.
    NewVar->setMaxLength(10);
    auto* storeLabel = new QLabel(tr("&Store in:"), group);
    storeLabel->setBuddy(NewVar);
    Conditional = new QCheckBox(tr("&Conditional transformation"), group);
    Conditional->setObjectName(QStringLiteral("Conditional"));
    auto makeBox = [group](const char* name) {
        auto* box = new QComboBox(group);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        // Pressing Enter in the edit does not add to the list; a typed formula joins the history
        // in OKBtnClick, once the formulas have been checked.
        box->setInsertPolicy(QComboBox::NoInsert);
        // A formula is what is typed: completed from the history, "VMEAN(YEAR)" became a longer formula
        // of the list and OK computed that one.
        box->setCompleter(nullptr);
        box->setMaxVisibleItems(10);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return box;
    };
    IfStr = makeBox("IfStr");
    ThenStr = makeBox("ThenStr");
    ElseStr = makeBox("ElseStr");
    IfLabel = new QLabel(tr("&If:"), group);
    ThenLabel = new QLabel(tr("&Then:"), group);
    ElseLabel = new QLabel(tr("&Else:"), group);
    IfLabel->setBuddy(IfStr);
    ThenLabel->setBuddy(ThenStr);
    ElseLabel->setBuddy(ElseStr);
    isInteger = new QRadioButton(tr("Integer"), group);
    IsFloatingPoint = new QRadioButton(tr("Floating point"), group);
    isInteger->setObjectName(QStringLiteral("isInteger"));
    IsFloatingPoint->setObjectName(QStringLiteral("IsFloatingPoint"));
    IsFloatingPoint->setChecked(true);
    g->addWidget(storeLabel, 0, 0);
    g->addWidget(NewVar, 0, 1);
    g->addWidget(Conditional, 0, 2);
    g->addWidget(IfLabel, 1, 0);
    g->addWidget(IfStr, 1, 1, 1, 3);
    g->addWidget(ThenLabel, 2, 0);
    g->addWidget(ThenStr, 2, 1, 1, 3);
    g->addWidget(ElseLabel, 3, 0);
    g->addWidget(ElseStr, 3, 1, 1, 3);
    auto* types = new QHBoxLayout;
    types->addWidget(isInteger);
    types->addWidget(IsFloatingPoint);
    types->addStretch(1);
    g->addLayout(types, 4, 1, 1, 3);
    return group;
}

// The variables by type and the function lists.
QGridLayout* NumericTransformDialog::buildLists()
{
    auto* builder = new QGridLayout;
    VarType = new QComboBox(this);
    VarType->setObjectName(QStringLiteral("VarType"));
    // The order counts: ResetVarList tells the types by these positions, 1 to 3, and takes 0 for
    // no restriction.
    VarType->addItems({ tr("All"), tr("Numeric"), tr("Date"), tr("String") });
    FieldList = new QListWidget(this);
    FieldList->setObjectName(QStringLiteral("FieldList"));
    FieldList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FunctionList = new QListWidget(this);
    FunctionList->setObjectName(QStringLiteral("FunctionList"));
    // Without mouse tracking itemEntered would fire only while a mouse button is held, and the
    // hints in the title would not follow the pointer.
    FunctionList->setMouseTracking(true);
    for (const FunctionItem& f : kFunctionItems) {
        auto* item = new QListWidgetItem(QLatin1String(f.item), FunctionList);
        item->setData(Qt::UserRole, *f.hint ? tr(f.hint) : QString());
    }
    xBaseList = new QListWidget(this);
    xBaseList->setObjectName(QStringLiteral("xBaseList"));
    xBaseList->setToolTip(tr("Functions"));
    for (const char* f : kXbaseItems)
        xBaseList->addItem(QLatin1String(f));
    // Both function lists lie in the same grid cell. This one starts hidden and ResetQButtons
    // swaps them, so that one of the two shows at a time.
    xBaseList->hide();
    builder->addWidget(VarType, 0, 0);
    builder->addWidget(FieldList, 1, 0);
    builder->addWidget(FunctionList, 0, 1, 2, 1);
    builder->addWidget(xBaseList, 0, 1, 2, 1);
    return builder;
}

// The relations, joins, operators and digits.
QGridLayout* NumericTransformDialog::buildPad()
{
    auto* pad = new QGridLayout;
    // Makes one pad button and places it. The caller decides whether it also goes into
    // relationButtons or operatorButtons, the lists that ResetQButtons enables by target.
    auto button = [this, pad](const QString& caption, const QString& tip, int row, int col, auto handler) {
        auto* b = new QPushButton(caption, this);
        b->setToolTip(tip);
        // Push buttons in a dialog are auto-default: one that has the focus would take Enter in
        // place of OK.
        b->setAutoDefault(false);
        b->setFixedWidth(44);
        pad->addWidget(b, row, col);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    const char* const relations[][2] = { { "=", "equal to" }, { "<>", "not equal to" }, { ">", "greater than" },
        { "<", "less than" }, { "<=", "less or equal to" }, { ">=", "greater or equal to" } };
    for (int i = 0; i < 6; ++i) {
        const QString r = QLatin1String(relations[i][0]);
        relationButtons << button(r, QLatin1String(relations[i][1]), i, 0, [this, r] { insertText(r); });
    }
    const char* const joins[][2] = { { "AND", "both expressions are true" }, { "OR", "either expression is true" },
        { "NOT", "expression is not true" } };
    for (int i = 0; i < 3; ++i) {
        const QString j = QLatin1String(joins[i][0]);
        relationButtons << button(j, QLatin1String(joins[i][1]), i, 1, [this, j] { insertText(j); });
    }
    // The caption is not what gets inserted; the marker tells InsertBuilderText to wrap the
    // selected text.
    operatorButtons << button(
        QStringLiteral("(...)"), QString(), 3, 1, [this] { insertText(QLatin1String(kBuilderParentheses)); });
    operatorButtons << button(QStringLiteral("\"\""), QString(), 4, 1, [this] { insertText(QStringLiteral("\"\"")); });
    const char* const ops[] = { "+", "-", "*", "/" };
    for (int i = 0; i < 4; ++i) {
        const QString o = QLatin1String(ops[i]);
        operatorButtons << button(o, QString(), i, 5, [this, o] { insertText(o); });
    }
    // Laid out like a numeric keypad: 7 falls in row 0, column 2, then 5 in row 1, column 3, and 1
    // in row 2, column 2. The digits are kept in neither list, so they stay enabled for "Store
    // in:" as well.
    for (int d = 1; d <= 9; ++d) {
        const QString digit = QString::number(d);
        button(digit, QString(), (9 - d) / 3, 2 + (d - 1) % 3, [this, digit] { insertText(digit, true); });
    }
    button(QStringLiteral("0"), QString(), 3, 2, [this] { insertText(QStringLiteral("0"), true); });
    // The separator button shows the system's decimal separator; formulas accept "." and ",".
    operatorButtons << button(
        QLocale().decimalPoint(), QString(), 3, 3, [this] { insertText(QStringLiteral("."), true); });
    return pad;
}

void NumericTransformDialog::connectControls()
{
    // The clicked signal is not emitted by setChecked, so prepare, which sets the box by code,
    // calls ResetButtons itself.
    connect(Conditional, &QCheckBox::clicked, this, [this] { ResetButtons(); });
    connect(VarType, &QComboBox::currentIndexChanged, this, [this] { ResetVarList(); });
    connect(FieldList, &QListWidget::itemClicked, this, [this] { FieldListClick(); });
    connect(FunctionList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        insertText(item->text());
        FunctionList->clearSelection();
    });
    connect(FunctionList, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        const QString hint = item->data(Qt::UserRole).toString();
        setWindowTitle(hint.isEmpty() ? tr("Numeric transformation") : tr("Numeric transformation - %1").arg(hint));
    });
    connect(xBaseList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        insertText(item->text());
        xBaseList->clearSelection();
    });
    // Turns typed text into capitals, digits and underscores: "net-pay" becomes "NET_PAY". The
    // signal does not fire for setText, so the correction does not call itself. As setText moves
    // the cursor to the end, the old position is put back.
    connect(NewVar, &QLineEdit::textEdited, this, [this](const QString& text) {
        QString clean = text.toUpper();
        for (QChar& c : clean)
            if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
                c = QLatin1Char('_');
        if (clean != text) {
            const int at = NewVar->cursorPosition();
            NewVar->setText(clean);
            NewVar->setCursorPosition(at);
        }
    });
    // The edit that last had the focus receives the builder's text.
    for (QWidget* w : { static_cast<QWidget*>(NewVar), static_cast<QWidget*>(IfStr->lineEdit()),
             static_cast<QWidget*>(ThenStr->lineEdit()), static_cast<QWidget*>(ElseStr->lineEdit()) })
        w->installEventFilter(this);
    // Picking a history entry gives its edit the focus, and the focus event makes that edit the
    // builder's target.
    for (QComboBox* box : { IfStr, ThenStr, ElseStr })
        connect(box, &QComboBox::activated, this, [box] { box->lineEdit()->setFocus(); });
    // Opening the "Then:" history first offers the formula stored with the "Store in:" variable.
    ThenStr->view()->installEventFilter(this);
}

// Follows which edit the builder writes to. A click on the pad or on a list does not change the
// target, as those widgets are not watched here, so the last edit stays chosen. Events are looked
// at and handed on to the base class, not swallowed.
bool NumericTransformDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        if (watched == NewVar)
            setBuilderTarget(StoreTarget);
        else if (watched == IfStr->lineEdit())
            setBuilderTarget(IfTarget);
        else if (watched == ThenStr->lineEdit())
            setBuilderTarget(ThenTarget);
        else if (watched == ElseStr->lineEdit())
            setBuilderTarget(ElseTarget);
    }
    // The stored formula goes in front of the history unless it is at the top already, so opening
    // the list twice in a row does not add it twice.
    if (watched == ThenStr->view() && event->type() == QEvent::Show) {
        const VariableInfo* v = FindVariableInfo(project_.data.variables(), NewVar->text().trimmed());
        if (v && !v->formula.isEmpty() && ThenStr->itemText(0) != v->formula)
            ThenStr->insertItem(0, v->formula);
    }
    return QDialog::eventFilter(watched, event);
}

// Sets the dialog up for a new use: the histories from the settings, the fields from the table as
// it is now. The edits are cleared after the lists are filled, because setComboItems keeps the
// text of the last use.
void NumericTransformDialog::prepare()
{
    const Settings settings = project_.settings();
    setComboItems(
        IfStr, SplitFormulaHistory(settings.readString(QLatin1String(kSection), QStringLiteral("IfStr"), QString())));
    setComboItems(ThenStr,
        SplitFormulaHistory(settings.readString(QLatin1String(kSection), QStringLiteral("ThenStr"), QString())));
    setComboItems(ElseStr,
        SplitFormulaHistory(settings.readString(QLatin1String(kSection), QStringLiteral("ElseStr"), QString())));
    NewVar->clear();
    for (QComboBox* box : { IfStr, ThenStr, ElseStr })
        box->setEditText(QString());
    // The dialog is kept between uses, but each use starts as a new one: a floating-point result without
    // condition (an integer kept from the last use rounded the next variable's values unseen).
    IsFloatingPoint->setChecked(true);
    Conditional->setChecked(false);
    setWindowTitle(tr("Numeric transformation"));
    // Written directly, as setBuilderTarget returns at once when the target is unchanged and the
    // pad would not be brought up to date. ResetButtons reads it, so it is set before that call.
    BuilderTarget = StoreTarget;
    ResetButtons();
    ResetQButtons();
    ResetVarList();
    NewVar->setFocus();
}

// Without a condition the "Then:" edit serves as the single formula and is labelled so.
void NumericTransformDialog::ResetButtons()
{
    const bool on = Conditional->isChecked();
    for (QWidget* w : { static_cast<QWidget*>(IfStr), static_cast<QWidget*>(ElseStr), static_cast<QWidget*>(IfLabel),
             static_cast<QWidget*>(ElseLabel) })
        w->setVisible(on);
    ThenLabel->setText(on ? tr("&Then:") : tr("&Formula:"));
    // If the builder was writing to an edit that has just been hidden, it moves to "Then:"; its
    // pieces would otherwise go where the user cannot see them.
    if (!on && (BuilderTarget == IfTarget || BuilderTarget == ElseTarget))
        setBuilderTarget(ThenTarget);
}

void NumericTransformDialog::setBuilderTarget(int target)
{
    if (BuilderTarget == target)
        return;
    BuilderTarget = target;
    ResetQButtons();
}

// Fits the builder to its target. "Store in:" leaves the digits and the field list; "If:" adds the
// relations, joins, operators and the xBase list; "Then:" and "Else:" have the operators and the
// formula functions, but no relations.
void NumericTransformDialog::ResetQButtons()
{
    for (QPushButton* b : relationButtons)
        b->setEnabled(BuilderTarget == IfTarget);
    for (QPushButton* b : operatorButtons)
        b->setEnabled(BuilderTarget != StoreTarget);
    FunctionList->setEnabled(BuilderTarget == ThenTarget || BuilderTarget == ElseTarget);
    xBaseList->setVisible(BuilderTarget == IfTarget);
    FunctionList->setVisible(BuilderTarget != IfTarget);
}

void NumericTransformDialog::ResetVarList()
{
    FieldList->clear();
    DataModule& dm = project_.data;
    const int count = dm.fields().DataFieldCount();
    for (int i = 1; i < count; ++i) {
        const int t = dm.fields().GetFieldType(i);
        bool keep = true;
        switch (VarType->currentIndex()) {
        case 1:
            keep = t == int(FieldKind::Integer) || t == int(FieldKind::Float);
            break;
        case 2:
            keep = t == int(FieldKind::Date) || t == int(FieldKind::DateTime);
            break;
        case 3:
            keep = t == int(FieldKind::String);
            break;
        default:
            break;
        }
        if (keep)
            FieldList->addItem(dm.fields().GetFieldName(i));
    }
}

// The "Store in:" edit is also the answer for a target that is none of the three formulas, so
// callers need no test for null.
QLineEdit* NumericTransformDialog::targetEdit() const
{
    switch (BuilderTarget) {
    case IfTarget:
        return IfStr->lineEdit();
    case ThenTarget:
        return ThenStr->lineEdit();
    case ElseTarget:
        return ElseStr->lineEdit();
    default:
        return NewVar;
    }
}

void NumericTransformDialog::insertText(const QString& piece, bool digit)
{
    QLineEdit* edit = targetEdit();
    // Without a selection selectionStart gives -1, so the cursor position with length 0 stands in,
    // which makes it a plain insertion.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    const BuilderEdit out = InsertBuilderText(edit->text(), start, length, piece, digit, BuilderTarget == StoreTarget);
    // Replacing the text drops the selection and moves the cursor to the end, so the place worked
    // out by InsertBuilderText is set afterwards.
    edit->setText(out.text);
    edit->setFocus();
    if (out.selectionLength > 0)
        edit->setSelection(out.selectionStart, out.selectionLength);
    else
        edit->setCursorPosition(out.selectionStart);
}

// One selected field gives its name, a block gives a range. With rows 2 to 4 selected the last row
// is 2 + 3 - 1 = 4, and the piece is the name in row 2, "..", and the name in row 4.
void NumericTransformDialog::FieldListClick()
{
    QList<int> rows;
    for (int i = 0; i < FieldList->count(); ++i)
        if (FieldList->item(i)->isSelected())
            rows << i;
    if (rows.isEmpty())
        return;
    QString piece = FieldList->item(rows.front())->text();
    if (rows.size() > 1) {
        const int last = std::min(FieldList->count() - 1, rows.front() + int(rows.size()) - 1);
        piece += QStringLiteral("..") + FieldList->item(last)->text();
    }
    insertText(piece);
    FieldList->clearSelection();
}

// The position counts from 1 and the edit from 0: an error at 5 puts the cursor at 4, before the
// fifth character. Position 0 stays at 0.
void NumericTransformDialog::focusError(QComboBox* box, int position)
{
    box->lineEdit()->setFocus();
    box->lineEdit()->setCursorPosition(std::max(0, position - 1));
}

// A floating-point variable made (or remade) here shows and exports the decimals its field keeps: left at
// none, its values reached the delimited exports rounded to whole numbers.
void NumericTransformDialog::showFieldDecimals(const QString& name)
{
    VariableInfo* info = FindVariableInfo(project_.data.variables(), name);
    if (!info)
        return;
    // The same constant goes into the field definition in prepareTarget, so the shown decimals and
    // the stored ones agree.
    info->decimals = kFloatDecimals;
    SaveVariableStructure(project_.data.variables(), project_.project);
}

// Sees to it that the target exists with the chosen type before RunNumericTransform writes to it.
// False means that the variable could not be made or that the user declined to overwrite; a failed
// restructuring comes out as an exception, after the table has been reopened.
bool NumericTransformDialog::prepareTarget(const QString& name)
{
    DataModule& dm = project_.data;
    const QString definition = isInteger->isChecked() ? QStringLiteral("Integer,4,NULL")
                                                      : QStringLiteral("Double,8,%1,NULL").arg(kFloatDecimals);
    const int index = dm.fields().GetFieldIndex(name);
    if (index < 0) {
        if (dm.CreateVariable(project_.project, QString(), name, definition) != 0)
            return false;
        if (!isInteger->isChecked())
            showFieldDecimals(name);
        return true;
    }
    if (!AskYesNo(tr("Do you want to overwrite %1?").arg(name)))
        return false;
    // An existing variable keeps its values (an empty "Else:" leaves the other cases as they were); one of
    // another type is changed into the chosen one.
    const int type = dm.fields().GetFieldType(index);
    // A field that already has the chosen type skips the restructuring. It then keeps its shown
    // decimals too, since showFieldDecimals is not reached.
    const bool fits = isInteger->isChecked() ? type == int(FieldKind::Integer) : type == int(FieldKind::Float);
    if (fits)
        return true;
    dm.controls().disableControlsDirect();
    // The table is closed while its structure changes, and both exits reopen it and enable the
    // controls again. The request names the field twice, so a floating-point PAY gives
    // "PAY,PAY,Double,8,2,NULL" and keeps its name.
    dm.CloseTable();
    try {
        dm.RestructureTable(QString(), QString(), name + QLatin1Char(',') + name + QLatin1Char(',') + definition);
    } catch (...) {
        ReopenDatafile(dm, project_.project);
        dm.controls().EnableDataControls();
        throw;
    }
    ReopenDatafile(dm, project_.project);
    dm.controls().EnableDataControls();
    if (!isInteger->isChecked())
        showFieldDecimals(name);
    return true;
}

// The formulas are checked first, then the name, and the table is changed after both, so a mistake
// in a formula leaves no empty variable behind. The histories are saved before the run and are
// therefore kept even when it fails.
bool NumericTransformDialog::OKBtnClick()
{
    // Trimmed before the check, so that the error position it returns fits the text shown in the
    // edit.
    for (QComboBox* box : { ThenStr, ElseStr })
        box->setEditText(box->currentText().trimmed());
    QString name = NewVar->text().trimmed();
    if (IsFieldInCaseFilter(project_.project, name)) {
        ShowProgramMessage(tr("Cannot perform transformation on a variable used for filtering."));
        return false;
    }
    NumericTransformPlan plan;
    plan.integer = isInteger->isChecked();
    plan.conditional = Conditional->isChecked();
    plan.thenFormula = ThenStr->currentText();
    plan.elseFormula = ElseStr->currentText();
    // Without a condition the plan's own condition is left unset, so a text remaining in the
    // hidden "If:" edit does not enter the plan.
    if (plan.conditional) {
        plan.condition = RewriteMissingTests(
            IfStr->currentText(), [this](const QString& n) { return project_.data.fields().GetFieldTypeByName(n); },
            [](const QString& message) { ShowProgramMessage(message); });
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The plan has no target yet: the check is about the formulas, and a failing one comes back
    // with its part, a message and a position.
    const NumericTransformCheck check = CheckNumericTransform(project_.data, random_, plan);
    QApplication::restoreOverrideCursor();
    if (check.part != NumericTransformCheck::None) {
        ShowProgramMessage(check.message);
        focusError(check.part == NumericTransformCheck::Then ? ThenStr
                : check.part == NumericTransformCheck::Else  ? ElseStr
                                                             : IfStr,
            check.position);
        return false;
    }
    // The first character must be a capital letter. The edit itself lets digits and underscores
    // stand anywhere, so a name such as "2PAY" is stopped here at the latest, with the focus back
    // on the name.
    if (!MakeVariableName(name) || name.isEmpty() || !name.at(0).isUpper()) {
        NewVar->setFocus();
        return false;
    }
    NewVar->setText(name);
    if (!prepareTarget(name))
        return false;
    plan.target = name;
    QStringList histories[3] = { comboItems(IfStr), comboItems(ThenStr), comboItems(ElseStr) };
    const QString texts[3] = { IfStr->currentText(), ThenStr->currentText(), ElseStr->currentText() };
    const char* const keys[3] = { "IfStr", "ThenStr", "ElseStr" };
    QComboBox* boxes[3] = { IfStr, ThenStr, ElseStr };
    Settings settings = project_.settings();
    for (int i = 0; i < 3; ++i) {
        AddToFormulaHistory(histories[i], texts[i]);
        setComboItems(boxes[i], histories[i]);
        settings.writeString(QLatin1String(kSection), QLatin1String(keys[i]), JoinFormulaHistory(histories[i]));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The flag belongs to the project's progress and outlives a run, so a stop asked for
        // during an earlier one is cleared before this one starts.
        project_.progress.StopRequested = false;
        ProgramReporter reporter(project_.progress);
        RunNumericTransform(project_.data, reporter, random_, plan);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    QApplication::restoreOverrideCursor();
    project_.project.ProjectModified = true;
    project_.project.SettingsChanged = true;
    return true;
}

void NumericTransformDialog::execute(const QString&, int, const QString&)
{
    // Storing the result can add a field or change its type, so data that cannot be restructured
    // is refused before the dialog opens.
    if (!project_.data.Records().offers().canRestructure) {
        ShowProgramMessage(tr("This command works on a project table, not on a Stata data file."));
        return;
    }
    prepare();
    exec();
}

} // namespace vx
