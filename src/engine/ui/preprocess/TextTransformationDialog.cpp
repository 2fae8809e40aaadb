/*
 * Applies one preprocessing routine to a document variable, either in place or into a new
 * variable. execute sets the source variable, fills the routine list and opens the dialog; changes
 * to the destination, the name or the chosen routine go through RefreshButtons, which decides
 * whether OK is enabled. OKBtnClick passes the names to TransformDocuments together with a
 * callback that creates the new variable. The Edit and New buttons work on the routine files
 * through the functions of RoutineCommands while this dialog stays open.
 */
#include "engine/ui/preprocess/TextTransformationDialog.h"

#include "common/files/FileUtils.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "engine/preprocess/DocumentTransformation.h"
#include "engine/run/Session.h"
#include "engine/ui/preprocess/RoutineCommands.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    // Upper-cases what is typed.
    class UpperCaseValidator : public QValidator
    {
    public:
        using QValidator::QValidator;
        // The input comes by reference, so changing it here changes the text in the field: "doc1"
        // becomes "DOC1". Acceptable is the only answer, which means this validator converts but
        // never rejects.
        State validate(QString& input, int&) const override
        {
            input = input.toUpper();
            return Acceptable;
        }
    };

} // namespace

TextTransformationDialog::TextTransformationDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setWindowTitle(tr("Text Transformation"));
    auto* layout = new QVBoxLayout(this);

    auto* destination = new QGroupBox(tr("Destination:"), this);
    auto* d = new QVBoxLayout(destination);
    isOverwrite = new QRadioButton(tr("Overwrite existing variable"), destination);
    isOverwrite->setObjectName(QStringLiteral("isOverwrite"));
    auto* newRow = new QHBoxLayout;
    isNew = new QRadioButton(tr("Store into a new variable named:"), destination);
    isNew->setObjectName(QStringLiteral("isNew"));
    // Storing into a new variable is preselected, so overwriting the source takes a deliberate
    // choice.
    isNew->setChecked(true);
    NewVarName = new QLineEdit(destination);
    NewVarName->setObjectName(QStringLiteral("NewVarName"));
    NewVarName->setMaxLength(10);
    NewVarName->setValidator(new UpperCaseValidator(NewVarName));
    newRow->addWidget(isNew);
    newRow->addSpacing(20);
    newRow->addWidget(NewVarName, 1);
    d->addWidget(isOverwrite);
    d->addLayout(newRow);
    layout->addWidget(destination);

    auto* transformation = new QGroupBox(tr("Transformation:"), this);
    auto* t = new QHBoxLayout(transformation);
    APreprocessingList = new QComboBox(transformation);
    APreprocessingList->setObjectName(QStringLiteral("APreprocessingList"));
    APreprocessingList->setMinimumWidth(200);
    EditPreprocessingBtn = new QPushButton(tr("Edit"), transformation);
    EditPreprocessingBtn->setToolTip(tr("Edit module properties"));
    auto* newBtn = new QPushButton(tr("New"), transformation);
    newBtn->setToolTip(tr("Add a preprocessing module"));
    t->addWidget(APreprocessingList, 1);
    t->addWidget(EditPreprocessingBtn);
    t->addWidget(newBtn);
    layout->addWidget(transformation);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    OKBtn->setText(tr("OK"));
    layout->addWidget(buttons);

    // Connected only now that every widget exists: RefreshButtons reads the list, the name field
    // and both buttons, and a signal sent earlier, such as the one from setChecked above, would
    // reach pointers not yet set.
    connect(isOverwrite, &QRadioButton::toggled, this, &TextTransformationDialog::RefreshButtons);
    connect(isNew, &QRadioButton::toggled, this, &TextTransformationDialog::RefreshButtons);
    connect(NewVarName, &QLineEdit::textChanged, this, &TextTransformationDialog::RefreshButtons);
    connect(APreprocessingList, &QComboBox::currentIndexChanged, this, &TextTransformationDialog::RefreshButtons);
    connect(EditPreprocessingBtn, &QPushButton::clicked, this, [this] {
        // The list shows names without their extension. If no file is found for the name, Edit
        // does nothing.
        const QString file
            = FindProofFile(session_.program(), APreprocessingList->currentText() + QStringLiteral(".exp"));
        if (!file.isEmpty())
            EditPreprocessingRoutine(session_, this, file);
    });
    connect(newBtn, &QPushButton::clicked, this, [this, newBtn] {
        QMenu menu;
        // The macro only marks the captions for the translation tools; the lookup itself happens
        // in translate below, when the menu is built.
        const std::pair<const char*, NewRoutineKind> items[]
            = { { QT_TRANSLATE_NOOP("TextTransformationDialog", "Python function..."), NewRoutineKind::Python },
                  { QT_TRANSLATE_NOOP("TextTransformationDialog", "Program..."), NewRoutineKind::Program },
                  { QT_TRANSLATE_NOOP("TextTransformationDialog", "Library function..."), NewRoutineKind::Library } };
        for (const auto& [caption, kind] : items)
            menu.addAction(QCoreApplication::translate("TextTransformationDialog", caption), this, [this, kind = kind] {
                QString name;
                if (CreatePreprocessingRoutine(session_, this, kind, &name)) {
                    // The list has to be refilled first, because setCurrentText on a combo box
                    // that is not editable can only select an item already there.
                    setRoutines(PreprocessingRoutineNames(session_.program()));
                    APreprocessingList->setCurrentText(name);
                }
            });
        // Opens at the button's upper right corner. exec blocks until the menu closes, which is
        // why the menu can be a local variable.
        menu.exec(newBtn->mapToGlobal(QPoint(newBtn->width(), 0)));
    });
    connect(OKBtn, &QPushButton::clicked, this, &TextTransformationDialog::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // No source variable is set yet, so OK starts disabled.
    RefreshButtons();
}

void TextTransformationDialog::setRoutines(const QStringList& routines)
{
    // Read before clear, which would lose it.
    const QString chosen = APreprocessingList->currentText();
    APreprocessingList->clear();
    APreprocessingList->addItems(routines);
    const int i = APreprocessingList->findText(chosen);
    // With "B" chosen, a new list of A, B, C selects index 1; if B is gone the first routine is
    // selected, and an empty list gives -1, which disables Edit and OK.
    APreprocessingList->setCurrentIndex(i >= 0 ? i : (routines.isEmpty() ? -1 : 0));
    RefreshButtons();
}

void TextTransformationDialog::RefreshButtons()
{
    const bool routine = APreprocessingList->currentIndex() >= 0;
    EditPreprocessingBtn->setEnabled(routine);
    // OK needs a routine and a source in both modes. For a new variable with source "TEXT", an
    // empty name or "TEXT" keeps it disabled, while "TEXT2" enables it.
    OKBtn->setEnabled(routine && !source_.isEmpty()
        && (isOverwrite->isChecked() || (!NewVarName->text().isEmpty() && NewVarName->text() != source_)));
}

void TextTransformationDialog::OKBtnClick()
{
    // The method is public and can be called without a click, so the button's conditions are
    // checked here too.
    if (!OKBtn->isEnabled())
        return;
    QString target = source_;
    // Stays empty when overwriting, where no variable has to be made. The lambda stored below
    // refers to local variables of this method, so it must not be called after the method returns.
    std::function<bool()> makeTarget;
    bool keepOpen = false;
    if (isNew->isChecked()) {
        target = NewVarName->text();
        // Runs after the routine is prepared, so an unusable routine creates no variable.
        makeTarget = [this, &target, &keepOpen] {
            const int made
                = session_.data().CreateVariable(session_.project(), source_, target, QStringLiteral("MEMO"));
            // Only 0 counts as success. 1 and 2 return false and keep the dialog open; any other
            // value also returns false, but the dialog then closes.
            keepOpen = made == 1 || made == 2; // refused: the name is told, the dialog stays
            return made == 0;
        };
    }
    ProgramReporter reporter(session_.progress());
    TransformDocuments(session_.data(), session_.readerOptions(), session_.progress(), reporter,
        session_.preprocessing(), APreprocessingList->currentText(), source_, target, makeTarget);
    if (keepOpen) {
        NewVarName->setFocus();
        return;
    }
    accept();
}

// The tag and the caption are not used. A name typed in an earlier run is not cleared and shows
// again.
void TextTransformationDialog::execute(const QString& variable, int, const QString&)
{
    setSourceVariable(variable);
    setRoutines(PreprocessingRoutineNames(session_.program()));
    exec();
}

} // namespace vx
