// "Variable Definition" and its value editor.
#include "data/ui/variables/VariableDefinitionDialog.h"

#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/variables/VariableInfo.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // The entries of the type list, in order.
    const char* const kTypeEntries[]
        = { "Nominal/Ordinal", "Numeric", "Date", "Date & Time", "Boolean", "Short String", "Document" };

    // The labels of a project variable, hidden ones left out.
    QStringList visibleLabels(const VariableInfo& v)
    {
        // Each entry is split at the first " = '": for 1 = 'Male' it is found at position 1, the
        // text from position 5 is Male' and dropping the closing quote leaves Male. Entries
        // without that separator are skipped.
        QStringList out;
        for (const QString& e : v.valueLabels) {
            const int q = int(e.indexOf(QLatin1String(" = '")));
            if (q < 0)
                continue;
            QString label = e.mid(q + 4);
            if (label.endsWith(QLatin1Char('\'')))
                label.chop(1);
            // A label starting with "*" is a hidden one. The test comes after the text before the
            // label has been cut off, so a "*" there has no effect.
            if (!label.startsWith(QLatin1Char('*')))
                out << label.left(255);
        }
        return out;
    }
} // namespace

ValueEditorDialog::ValueEditorDialog(const ProjectVariables& variables, const QStringList& lines, const QString& link,
    const QList<PendingVariable>& pending, QWidget* parent)
    : QDialog(parent)
    , variables_(variables)
    , ownLines_(lines)
    , pending_(pending)
{
    setObjectName(QStringLiteral("ValueEditForm"));
    setWindowTitle(tr("Value editor"));
    auto* l = new QVBoxLayout(this);
    LabelsEdit = new QPlainTextEdit(lines.join(QLatin1Char('\n')), this);
    LinkTo = new QComboBox(this);
    LinkTo->addItem(tr("<none>"));
    for (const VariableInfo& v : variables_.VariableList)
        if (!visibleLabels(v).isEmpty() || !v.valueLabels.isEmpty())
            LinkTo->addItem(v.name);
    for (const PendingVariable& p : pending)
        if (p.kind == NewVariableKind::Nominal && !p.parameter.startsWith(kLabelLinkMarker))
            LinkTo->addItem(p.name);
    LinkTo->setCurrentIndex(std::max(0, LinkTo->findText(link)));
    connect(LinkTo, &QComboBox::currentIndexChanged, this, [this] { linkChanged(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(new QLabel(tr("Values (one per line):"), this));
    l->addWidget(LabelsEdit);
    l->addWidget(new QLabel(tr("Link to values in:"), this));
    l->addWidget(LinkTo);
    l->addWidget(buttons);
    // The link was selected before the signal was connected, so the box has to be brought into
    // line with it once by hand.
    linkChanged();
}

void ValueEditorDialog::linkChanged()
{
    // A linked variable's labels are shown, read-only.
    const QString name = linkedVariable();
    LabelsEdit->setReadOnly(!name.isEmpty());
    LabelsEdit->setBackgroundVisible(false);
    QPalette p = LabelsEdit->palette();
    // The button colour as background shows that the text cannot be edited while a link is chosen.
    p.setColor(QPalette::Base, name.isEmpty() ? QColor(Qt::white) : palette().color(QPalette::Button));
    LabelsEdit->setPalette(p);
    if (name.isEmpty()) {
        LabelsEdit->setPlainText(ownLines_.join(QLatin1Char('\n')));
        return;
    }
    // Pending variables are searched before the project's own. Their parameter holds the lines
    // joined with CR LF, which is turned into plain line feeds for the text box.
    for (const PendingVariable& v : pending_)
        if (v.name == name) {
            LabelsEdit->setPlainText(QString(v.parameter).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            return;
        }
    // A name found in neither place leaves the text in the box as it was.
    if (const VariableInfo* v = FindVariableInfo(variables_, name))
        LabelsEdit->setPlainText(visibleLabels(*v).join(QLatin1Char('\n')));
}

QStringList ValueEditorDialog::values() const
{
    // The lines come from the box, so for a linked variable these are the labels of the variable
    // it links to.
    return CleanValueLines(LabelsEdit->toPlainText());
}

QString ValueEditorDialog::linkedVariable() const
{
    return LinkTo->currentIndex() <= 0 ? QString() : LinkTo->currentText();
}

// Builds up a list of new variables and creates them together. Each Add turns the input fields
// into one entry of pending_, and the grid is redrawn from that list, so pending_ is the data and
// the grid its picture. The project is not changed until Create passes the list on. Any change to
// the input, the list or the current grid row ends in varNameChange(), which decides which buttons
// can be used.
VariableDefinitionDialog::VariableDefinitionDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("NewFileForm"));
    setWindowTitle(tr("Variable Definition"));
    setSizeGripEnabled(true);
    auto* l = new QVBoxLayout(this);
    auto* ident = new QGroupBox(tr("Identification:"), this);
    auto* form = new QFormLayout(ident);
    varName = new QLineEdit(ident);
    varName->setObjectName(QStringLiteral("varName"));
    varName->setMaxLength(10);
    varName->installEventFilter(this);
    varDesc = new QLineEdit(ident);
    varDesc->setObjectName(QStringLiteral("varDesc"));
    DataType = new QComboBox(ident);
    DataType->setObjectName(QStringLiteral("DataType"));
    // chosenKind() and DataTypeChange() work with the position in this list, so adding or
    // reordering entries means changing the numbers there too.
    for (const char* e : kTypeEntries)
        DataType->addItem(QLatin1String(e));
    // No type is chosen at first, which keeps Add disabled until the user picks one.
    DataType->setCurrentIndex(-1);
    form->addRow(tr("Name:"), varName);
    form->addRow(tr("Description:"), varDesc);
    form->addRow(tr("Data type:"), DataType);
    auto* numeric = new QWidget(ident);
    auto* nl = new QHBoxLayout(numeric);
    nl->setContentsMargins(0, 0, 0, 0);
    IntegerBtn = new QRadioButton(tr("Integer"), numeric);
    FloatBtn = new QRadioButton(tr("Floating point"), numeric);
    IntegerBtn->setChecked(true);
    nl->addWidget(IntegerBtn);
    nl->addWidget(FloatBtn);
    form->addRow(QString(), numeric);
    numericControls_ << numeric;
    auto* decLabel = new QLabel(tr("Number of decimals:"), ident);
    VarNbDec = new QSpinBox(ident);
    VarNbDec->setRange(0, 15);
    form->addRow(decLabel, VarNbDec);
    // Label and field go into the same group, so that DataTypeChange() shows and hides them
    // together.
    floatControls_ << decLabel << VarNbDec;
    auto* lenLabel = new QLabel(tr("Length:"), ident);
    StringLen = new QSpinBox(ident);
    StringLen->setRange(1, 254);
    StringLen->setValue(10);
    form->addRow(lenLabel, StringLen);
    stringControls_ << lenLabel << StringLen;
    auto* valLabel = new QLabel(tr("Values:"), ident);
    auto* values = new QWidget(ident);
    auto* vl = new QHBoxLayout(values);
    vl->setContentsMargins(0, 0, 0, 0);
    ValueList = new QListWidget(values);
    ValueList->setMaximumHeight(80);
    EditBtn = new QPushButton(tr("Edit..."), values);
    vl->addWidget(ValueList, 1);
    vl->addWidget(EditBtn, 0, Qt::AlignTop);
    form->addRow(valLabel, values);
    nominalControls_ << valLabel << values;
    l->addWidget(ident);

    auto* row = new QHBoxLayout;
    AddBtn = new QPushButton(tr("Add"), this);
    RemoveBtn = new QPushButton(tr("Remove"), this);
    UpBtn = new QPushButton(tr("Up"), this);
    DownBtn = new QPushButton(tr("Down"), this);
    for (QPushButton* b : { AddBtn, RemoveBtn, UpBtn, DownBtn })
        row->addWidget(b);
    row->addStretch(1);
    l->addLayout(row);
    VarGrid = new StringGrid(this);
    VarGrid->setObjectName(QStringLiteral("VarGrid"));
    VarGrid->setColCount(4);
    VarGrid->setFixedCols(0);
    VarGrid->setFixedRows(1);
    // Row 0 is the heading; one more row is kept even when there is nothing to show.
    VarGrid->setRowCount(2);
    VarGrid->setCell(0, 0, QStringLiteral(" VARIABLE NAME"));
    VarGrid->setCell(1, 0, QStringLiteral(" DATA TYPE"));
    VarGrid->setCell(2, 0, QStringLiteral(" DESCRIPTION"));
    VarGrid->setColWidth(0, 120);
    VarGrid->setColWidth(1, 120);
    VarGrid->setColWidth(2, 260);
    // The last column has no width: it holds the parameter text of each variable without showing
    // it.
    VarGrid->setColWidth(3, 0);
    l->addWidget(VarGrid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    CreateBtn = new QPushButton(tr("Create"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    bottom->addWidget(CreateBtn);
    bottom->addWidget(cancel);
    l->addLayout(bottom);
    resize(620, 520);

    connect(varName, &QLineEdit::textChanged, this, [this] { varNameChange(); });
    connect(DataType, &QComboBox::currentIndexChanged, this, [this] { DataTypeChange(); });
    // The two number buttons exclude each other, so following this one is enough to show or hide
    // the decimals.
    connect(IntegerBtn, &QRadioButton::toggled, this, [this] { DataTypeChange(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddVarBtnClick(); });
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtnClick(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(CreateBtn, &QPushButton::clicked, this, [this] { CreateBtnClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The pending variables are dropped before closing, and the result 2 sets Cancel apart
        // from Create, which ends with 1.
        ClearData();
        done(2);
    });
    connect(VarGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { varNameChange(); });
    DataTypeChange();
}

void VariableDefinitionDialog::execute(const QString&, int, const QString&)
{
    // Starts from an empty list even if an earlier run was closed without passing through Create
    // or Cancel.
    ClearData();
    exec();
}

bool VariableDefinitionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The name box: capitals; a letter or "_" first, then letters, digits and "_".
    if (watched == varName && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString text = k->text();
        // Keys without a single printable character, such as Backspace or the arrows, go on to the
        // normal handling.
        if (text.size() == 1 && text[0].isPrint()) {
            // The cursor position is passed along because the first character has a stricter rule
            // than the rest. Returning true swallows the key, so a refused character does not
            // reach the box.
            if (!AcceptNameCharacter(text[0], varName->cursorPosition()))
                return true;
            if (text[0].isLower()) {
                // insert() replaces a selection and respects the length limit just as typing does.
                // The key must then be reported as handled, or the small letter would be entered
                // as well.
                varName->insert(text.toUpper());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

NewVariableKind VariableDefinitionDialog::chosenKind() const
{
    // The numbers are positions in kTypeEntries. The default branch covers Document at 6 and also
    // -1, no choice; Add is disabled in the latter case.
    switch (DataType->currentIndex()) {
    case 0:
        return NewVariableKind::Nominal;
    case 1:
        return FloatBtn->isChecked() ? NewVariableKind::Float : NewVariableKind::Integer;
    case 2:
        return NewVariableKind::Date;
    case 3:
        return NewVariableKind::DateTime;
    case 4:
        return NewVariableKind::Boolean;
    case 5:
        return NewVariableKind::String;
    default:
        return NewVariableKind::Document;
    }
}

void VariableDefinitionDialog::DataTypeChange()
{
    // The positions follow kTypeEntries: 0 shows the values, 1 the number buttons and, for
    // floating point, the decimals, and 5 the length. With -1 all of these groups are hidden.
    const int t = DataType->currentIndex();
    for (QWidget* w : numericControls_)
        w->setVisible(t == 1);
    for (QWidget* w : floatControls_)
        w->setVisible(t == 1 && FloatBtn->isChecked());
    for (QWidget* w : nominalControls_)
        w->setVisible(t == 0);
    for (QWidget* w : stringControls_)
        w->setVisible(t == 5);
    varNameChange();
}

void VariableDefinitionDialog::varNameChange()
{
    const int t = DataType->currentIndex();
    // Add needs a name and a type, and for a nominal variable at least one value as well.
    AddBtn->setEnabled(!varName->text().isEmpty() && t >= 0 && (t != 0 || ValueList->count() > 0));
    // Grid row n shows pending_[n - 1], as row 0 is the heading. With three pending variables, Up
    // works on rows 2 and 3 and Down on rows 1 and 2.
    const int row = VarGrid->currentGridRow();
    RemoveBtn->setEnabled(!pending_.isEmpty() && row >= 1);
    UpBtn->setEnabled(row >= 2);
    DownBtn->setEnabled(row >= 1 && row < int(pending_.size()));
    CreateBtn->setEnabled(!pending_.isEmpty());
}

void VariableDefinitionDialog::setValues(const QStringList& values, const QString& link)
{
    ValueList->clear();
    ValueList->addItems(values);
    if (ValueList->count() > 0)
        ValueList->setCurrentRow(0);
    // The link is stored beside the values: the list shows the linked labels, but AddVarBtnClick()
    // gives the link precedence over them.
    linkToVar_ = link;
    DataTypeChange();
}

void VariableDefinitionDialog::EditBtnClick()
{
    QStringList lines;
    for (int i = 0; i < ValueList->count(); ++i)
        lines << ValueList->item(i)->text();
    // The editor receives copies of the current lines and the link; if it is cancelled, both
    // remain unchanged here.
    ValueEditorDialog editor(project_.data.variables(), lines, linkToVar_, pending_, this);
    if (editor.exec() == QDialog::Accepted)
        setValues(editor.values(), editor.linkedVariable());
    DataTypeChange();
}

bool VariableDefinitionDialog::AddVarBtnClick()
{
    // Pasted text does not pass through the key filter character by character, so the name is put
    // into capitals here as well.
    const QString name = varName->text().toUpper();
    QStringList fields;
    try {
        project_.data.fields().GetFieldNames(fields);
    } catch (const std::exception&) {
        // Without an open table the name is checked against the pending variables only.
    }
    const QString refusal = RefuseNewVariableName(name, pending_, fields);
    // An empty text means the name is acceptable. Otherwise the input fields and pending_ are left
    // untouched, so the user can correct the name and try again.
    if (!refusal.isEmpty()) {
        ShowProgramMessage(refusal);
        return false;
    }
    PendingVariable v;
    v.name = name;
    v.kind = chosenKind();
    v.description = varDesc->text();
    if (v.kind == NewVariableKind::Nominal) {
        if (!linkToVar_.trimmed().isEmpty()) {
            // For a link, the marker and the other variable's name are stored in place of the
            // labels; the marker is what the value editor looks for when it leaves linked
            // variables out of its choice.
            v.parameter = kLabelLinkMarker + linkToVar_.trimmed();
        } else {
            QStringList lines;
            for (int i = 0; i < ValueList->count(); ++i)
                lines << ValueList->item(i)->text();
            // All values go into one text: Low and High become Low, CR LF, High.
            // ValueEditorDialog::linkChanged() relies on this separator when it shows them again.
            v.parameter = lines.join(QStringLiteral("\r\n"));
        }
    } else if (v.kind == NewVariableKind::Float) {
        // The meaning of the parameter depends on the kind: decimals from 0 to 15 here, a length
        // from 1 to 254 for strings. The kinds not handled in these branches get none.
        v.parameter = QString::number(VarNbDec->value());
    } else if (v.kind == NewVariableKind::String) {
        v.parameter = QString::number(StringLen->value());
    }
    pending_.append(v);
    fillGrid();
    // The input is emptied for the next variable, link included; a link left behind would be taken
    // over by the next nominal variable.
    varName->clear();
    varDesc->clear();
    linkToVar_.clear();
    ValueList->clear();
    DataType->setCurrentIndex(-1);
    varName->setFocus();
    DataTypeChange();
    return true;
}

void VariableDefinitionDialog::fillGrid()
{
    // One row per variable plus the heading, but at least two: no variables give 2 rows, three
    // give 4.
    VarGrid->setRowCount(std::max(2, int(pending_.size()) + 1));
    // Row 1 remains when the list is empty, so it is blanked first; otherwise the last removed
    // variable would still be shown there.
    for (int c = 0; c < 4; ++c)
        VarGrid->setCell(c, 1, QString());
    for (int i = 0; i < pending_.size(); ++i) {
        const PendingVariable& v = pending_[i];
        VarGrid->setCell(0, i + 1, v.name);
        VarGrid->setCell(1, i + 1, NewVariableTypeText(v.kind, v.parameter));
        VarGrid->setCell(2, i + 1, v.description);
        VarGrid->setCell(3, i + 1, v.parameter);
    }
    // The number of variables may have changed, so the buttons are judged again.
    varNameChange();
}

void VariableDefinitionDialog::RemoveBtnClick()
{
    const int row = VarGrid->currentGridRow();
    // The blank row of an empty list can be the current one; row 1 is then greater than the size 0
    // and nothing is removed.
    if (row < 1 || row > pending_.size())
        return;
    pending_.removeAt(row - 1);
    fillGrid();
}

void VariableDefinitionDialog::moveSelected(int by)
{
    const int row = VarGrid->currentGridRow();
    const int to = row + by;
    // Both the row and its target must hold a variable. Moving row 1 up gives target 0, the
    // heading, and moving row 3 of three down gives 4; both are ignored.
    if (row < 1 || to < 1 || row > pending_.size() || to > pending_.size())
        return;
    pending_.swapItemsAt(row - 1, to - 1);
    fillGrid();
    // The selection follows the moved variable, so pressing Up or Down again moves the same one
    // further.
    VarGrid->selectGridRow(to);
    varNameChange();
}

void VariableDefinitionDialog::CreateBtnClick()
{
    try {
        CreatePendingVariables(project_.data, project_.project, pending_);
    } catch (const std::exception& e) {
        // After a failure the dialog stays open and pending_ keeps its entries, so the definitions
        // do not have to be typed again.
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return;
    }
    ClearData();
    done(1);
}

void VariableDefinitionDialog::ClearData()
{
    pending_.clear();
    // This must come after pending_ is emptied, because the grid is drawn from it.
    fillGrid();
    varName->clear();
    varDesc->clear();
    ValueList->clear();
    linkToVar_.clear();
    DataType->setCurrentIndex(-1);
    // Called directly as well, because resetting the type sends no signal when none was chosen,
    // and the controls and buttons still have to match the emptied fields.
    DataTypeChange();
}

} // namespace vx
