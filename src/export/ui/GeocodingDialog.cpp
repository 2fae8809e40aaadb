// The geocoding dialogs.
#include "export/ui/GeocodingDialog.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/run/Session.h"
#include "export/Gazetteer.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // The four keys tie applyStoredSettings to storeSettings. A changed spelling on one side would
    // leave the controls at their defaults, because a key that the store lacks is passed over
    // without a message.
    const QString kStoredType = QStringLiteral("GISGeocodingDlg.GeocodingType");
    const QString kStoredLatitude = QStringLiteral("GISGeocodingDlg.LatitudeVarName");
    const QString kStoredLongitude = QStringLiteral("GISGeocodingDlg.LongitudeVarName");
    const QString kStoredOverwrite = QStringLiteral("GISGeocodingDlg.isDoNotOverwrite");

    // Builds the edit for a coordinate field's name: a letter followed by up to nine letters,
    // digits or underscores, ten characters in all as a DBF field name allows. "LAT_1" can be
    // typed, "1LAT" is refused at its first character. The text can still be empty, since a
    // validator counts that as unfinished input, so RefreshButtons tests for it.
    QLineEdit* variableNameEdit(const QString& text, QWidget* parent)
    {
        auto* e = new QLineEdit(text, parent);
        e->setMaxLength(10);
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z][A-Za-z0-9_]{0,9}")), e));
        // textEdited comes from typing and not from setText, so the handler does not call itself.
        // setText moves the cursor to the end; without the saved position, typing inside a name
        // would jump to its end after one letter.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
        return e;
    }

    // Selects the first of the names that the box offers, ignoring case, so the order of the names
    // is their priority. With COUNTRY and PAYS as names and a project that has PAYS alone, COUNTRY
    // finds nothing and PAYS is taken. If no name is present, the box goes to its first item, the
    // blank one that ResetVariables puts there.
    void selectNamed(QComboBox* box, const QStringList& names)
    {
        for (const QString& n : names) {
            const int i = box->findText(n, Qt::MatchFixedString);
            // An empty name would match the blank first item and end the search before the later
            // names were tried.
            if (!n.isEmpty() && i >= 0) {
                box->setCurrentIndex(i);
                return;
            }
        }
        box->setCurrentIndex(0);
    }

    // The stored mapping variable of a key, or the default names in order.
    QStringList storedOr(const Settings& settings, const QString& key, const QStringList& defaults)
    {
        const QString stored = settings.readProjectOption(QStringLiteral("MAPPING"), key);
        if (!stored.isEmpty() && stored != QLatin1String("<none>"))
            return { stored };
        return defaults;
    }
} // namespace

GeocodingDialog::GeocodingDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("GISGeocodingDlg"));
    setWindowTitle(tr("Geocoding"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    GeocodingType = new QComboBox(this);
    GeocodingType->setObjectName(QStringLiteral("GeocodingType"));
    // The item index is cast to LocationKind throughout this dialog, so the items must stand in
    // the order of that enumeration.
    GeocodingType->addItems(locationKindItems());
    // Set before the signals are connected, so labels, rows and variables are worked out once, by
    // the ResetTheList call that ends the constructor.
    GeocodingType->setCurrentIndex(int(LocationKind::Country));
    form->addRow(tr("From:"), GeocodingType);
    Var1 = new QComboBox(this);
    Var1->setObjectName(QStringLiteral("Var1"));
    var1Label_ = new QLabel(this);
    form->addRow(var1Label_, Var1);
    auto* row2 = new QHBoxLayout;
    Var2 = new QComboBox(this);
    Var2->setObjectName(QStringLiteral("Var2"));
    Default2 = new QLineEdit(this);
    Default2->setObjectName(QStringLiteral("Default2"));
    Default2->setPlaceholderText(tr("Default"));
    row2->addWidget(Var2, 1);
    row2->addWidget(Default2, 1);
    var2Label_ = new QLabel(this);
    form->addRow(var2Label_, row2);
    auto* row3 = new QHBoxLayout;
    Var3 = new QComboBox(this);
    Var3->setObjectName(QStringLiteral("Var3"));
    Default3 = new QLineEdit(this);
    Default3->setObjectName(QStringLiteral("Default3"));
    Default3->setPlaceholderText(tr("Default"));
    row3->addWidget(Var3, 1);
    row3->addWidget(Default3, 1);
    var3Label_ = new QLabel(tr("Countries:"), this);
    form->addRow(var3Label_, row3);
    LatitudeVarName = variableNameEdit(QStringLiteral("LATITUDE"), this);
    LatitudeVarName->setObjectName(QStringLiteral("LatitudeVarName"));
    form->addRow(tr("Latitude:"), LatitudeVarName);
    LongitudeVarName = variableNameEdit(QStringLiteral("LONGITUDE"), this);
    LongitudeVarName->setObjectName(QStringLiteral("LongitudeVarName"));
    form->addRow(tr("Longitude:"), LongitudeVarName);
    layout->addLayout(form);
    isDoNotOverwrite = new QCheckBox(tr("Do not overwrite existing values (if exists)"), this);
    isDoNotOverwrite->setObjectName(QStringLiteral("isDoNotOverwrite"));
    layout->addWidget(isDoNotOverwrite);
    auto* credit
        = new QLabel(tr("Places: GeoNames (geonames.org), CC-BY 4.0. IP addresses: GeoIP country database."), this);
    credit->setWordWrap(true);
    layout->addWidget(credit);
    auto* buttons = new QDialogButtonBox(this);
    OkBtn = buttons->addButton(QDialogButtonBox::Ok);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(OkBtn, &QPushButton::clicked, this, &GeocodingDialog::OkBtnClick);
    // A change of kind rearranges the rows and preselects variables, while a change of variable,
    // default or coordinate name just rechecks the buttons. Both paths end in RefreshButtons.
    connect(GeocodingType, &QComboBox::currentIndexChanged, this, &GeocodingDialog::ResetTheList);
    for (QComboBox* b : { Var1, Var2, Var3 })
        connect(b, &QComboBox::currentIndexChanged, this, &GeocodingDialog::RefreshButtons);
    for (QLineEdit* e : { Default2, Default3, LatitudeVarName, LongitudeVarName })
        connect(e, &QLineEdit::textChanged, this, &GeocodingDialog::RefreshButtons);
    // The service is made when OK is pressed, so the program folder is read at that moment and not
    // when the dialog is built. This function and showResults are public members that a caller can
    // replace before a run.
    serviceFactory
        = [this] { return std::make_unique<GazetteerService>(ProgramGazetteerFile(session_.program().ProgramFolder)); };
    showResults = [this](const GeocodeReport& r, const GeocodeSettings& s) {
        GeocodingResultsDialog results(session_, r, s, this);
        results.exec();
    };
    // The variable lists are still empty here and are filled at the first show. This call sets the
    // labels, hides the rows that the country kind does not use and leaves OK disabled.
    ResetTheList();
}

GeocodingDialog::~GeocodingDialog() = default;

// The same dialog object is shown again and again, so each show brings it up to date: the lists if
// the project or data file differs, then the stored choices, then the buttons. Edits left from a
// cancelled use give way to the stored values where there are any.
void GeocodingDialog::showEvent(QShowEvent* event)
{
    // listsFor_ starts empty while the compared text holds at least the bar, so the first show
    // fills the lists even when no project is open.
    if (listsFor_ != session_.project().ProjectFileName + QLatin1Char('|') + session_.project().DataFileName)
        ResetVariables();
    applyStoredSettings();
    // The coordinates may have been made since the window was last shown (by its own last run).
    RefreshButtons();
    QDialog::showEvent(event);
}

// The kind, the two variable names and "do not overwrite" live in the program settings ("Geocoding").
void GeocodingDialog::applyStoredSettings()
{
    const OptionStore& o = session_.optionStore();
    if (o.contains(kStoredType)) {
        // The index is later cast to LocationKind, so a stored number outside the list is ignored
        // and the current kind stays. An index that differs from the current one runs ResetTheList
        // through the signal, which preselects the variables of that kind.
        const int i = o.intValue(kStoredType);
        if (i >= 0 && i < GeocodingType->count())
            GeocodingType->setCurrentIndex(i);
    }
    // An empty stored name is passed over, since it would replace the default name and keep OK
    // disabled.
    if (o.contains(kStoredLatitude) && !o.stringValue(kStoredLatitude).isEmpty())
        LatitudeVarName->setText(o.stringValue(kStoredLatitude));
    if (o.contains(kStoredLongitude) && !o.stringValue(kStoredLongitude).isEmpty())
        LongitudeVarName->setText(o.stringValue(kStoredLongitude));
    if (o.contains(kStoredOverwrite))
        isDoNotOverwrite->setChecked(o.boolValue(kStoredOverwrite));
}

// Called by OK ahead of the run, so the choices are kept even if the run then reports an error.
// The "do not overwrite" tick is stored as it stands, also while its box is disabled; settings()
// is the place that leaves a disabled tick out of a run.
void GeocodingDialog::storeSettings() const
{
    OptionStore& o = session_.optionStore();
    o.setValue(kStoredType, GeocodingType->currentIndex());
    o.setValue(kStoredLatitude, LatitudeVarName->text());
    o.setValue(kStoredLongitude, LongitudeVarName->text());
    o.setValue(kStoredOverwrite, isDoNotOverwrite->isChecked());
}

// Collects the fields that can name a place: text fields, and integer fields with value labels of
// their own. The three boxes get the same list, headed by a blank entry for "no variable", and
// ResetTheList then preselects what fits the current kind.
void GeocodingDialog::ResetVariables()
{
    listsFor_ = session_.project().ProjectFileName + QLatin1Char('|') + session_.project().DataFileName;
    QStringList names { QString() };
    DataModule& dm = session_.data();
    QStringList fields;
    try {
        dm.fields().GetFieldNames(fields);
    } catch (const std::exception&) {
        // Without an open table there is no field to offer: the list stays empty, as the user sees.
        fields.clear();
    }
    for (const QString& f : fields) {
        if (f.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
            continue;
        const int kind = dm.fields().GetFieldTypeByName(f);
        if (kind == int(FieldKind::String)
            || (kind == int(FieldKind::Integer) && HasOwnValueLabels(session_.data().variables(), f)))
            names << f;
    }
    for (QComboBox* b : { Var1, Var2, Var3 }) {
        // Filling an empty box makes its first item current and sends currentIndexChanged. Without
        // the block, RefreshButtons would run while the boxes still to come hold the former
        // project's names.
        const QSignalBlocker block(b);
        b->clear();
        b->addItems(names);
    }
    ResetTheList();
}

// Fits the rows to the kind. A postal code or region takes its country from the second row; a city
// takes its state from the second and its country from the third; a country or an IP address uses
// the first row alone. The preselection replaces variables the user had picked under the former
// kind.
void GeocodingDialog::ResetTheList()
{
    const auto kind = LocationKind(GeocodingType->currentIndex());
    const bool second = kind == LocationKind::PostalCode || kind == LocationKind::City || kind == LocationKind::Region;
    const bool third = kind == LocationKind::City;
    var1Label_->setText(
        QCoreApplication::translate("Geocoding", locationKindInfo(kind).firstLabel.toUtf8().constData()));
    var2Label_->setText(kind == LocationKind::City ? tr("States/Provinces:") : tr("Countries:"));
    for (QWidget* w : std::initializer_list<QWidget*> { Var2, Default2, var2Label_ })
        w->setVisible(second);
    for (QWidget* w : std::initializer_list<QWidget*> { Var3, Default3, var3Label_ })
        w->setVisible(third);
    const QStringList country = storedOr(
        session_.settings(), QStringLiteral("COUNTRY"), { QStringLiteral("COUNTRY"), QStringLiteral("PAYS") });
    const QStringList state = storedOr(session_.settings(), QStringLiteral("STATE"),
        { QStringLiteral("STATE"), QStringLiteral("PROVINCE"), QStringLiteral("ETAT") });
    {
        // The selections below count as one change. Unblocked, the first of them would start
        // RefreshButtons, which would compare the new first variable with a second one left from
        // the former kind. The call after this block checks the final choice once.
        const QSignalBlocker b1(Var1), b2(Var2), b3(Var3);
        switch (kind) {
        case LocationKind::PostalCode:
            selectNamed(Var1,
                storedOr(session_.settings(), QStringLiteral("ZIPCODE"),
                    { QStringLiteral("ZIPCODE"), QStringLiteral("POSTALCODE"), QStringLiteral("CODEPOSTAL") }));
            selectNamed(Var2, country);
            break;
        case LocationKind::City:
            selectNamed(Var1,
                storedOr(session_.settings(), QStringLiteral("CITY"),
                    { QStringLiteral("CITY"), QStringLiteral("TOWN"), QStringLiteral("VILLE") }));
            selectNamed(Var2, state);
            selectNamed(Var3, country);
            break;
        case LocationKind::Region:
            selectNamed(Var1, state);
            selectNamed(Var2, country);
            break;
        case LocationKind::Country:
            selectNamed(Var1, country);
            break;
        case LocationKind::IPAddress:
            selectNamed(Var1,
                storedOr(
                    session_.settings(), QStringLiteral("IP"), { QStringLiteral("IP"), QStringLiteral("IPADDRESS") }));
            break;
        }
    }
    RefreshButtons();
}

void GeocodingDialog::RefreshButtons()
{
    // A second or third variable equal to an earlier one is cleared.
    if (!Var2->currentText().isEmpty() && Var2->currentText() == Var1->currentText()) {
        // Blocked because the change would otherwise call this method again from within itself.
        const QSignalBlocker b(Var2);
        Var2->setCurrentIndex(0);
    }
    // The second box is settled before this test, so a value just cleared there no longer counts.
    // With COUNTRY in all three boxes, the second is cleared first, then the third for equalling
    // the first.
    if (!Var3->currentText().isEmpty()
        && (Var3->currentText() == Var1->currentText() || Var3->currentText() == Var2->currentText())) {
        const QSignalBlocker b(Var3);
        Var3->setCurrentIndex(0);
    }
    const auto kind = LocationKind(GeocodingType->currentIndex());
    // Both coordinate names and the first variable are needed for every kind. A postal code or
    // region also needs a country from the second row, a city one from the third, as a variable or
    // as a default text. A city's state may stay blank.
    bool ok
        = !LatitudeVarName->text().isEmpty() && !LongitudeVarName->text().isEmpty() && !Var1->currentText().isEmpty();
    if (kind == LocationKind::PostalCode || kind == LocationKind::Region)
        ok = ok && (!Var2->currentText().isEmpty() || !Default2->text().trimmed().isEmpty());
    if (kind == LocationKind::City)
        ok = ok && (!Var3->currentText().isEmpty() || !Default3->text().trimmed().isEmpty());
    OkBtn->setEnabled(ok);
    DataModule& dm = session_.data();
    bool both = false;
    try {
        both = dm.fields().FieldExists(LatitudeVarName->text()) && dm.fields().FieldExists(LongitudeVarName->text());
    } catch (const std::exception&) {
        // Without an open table neither coordinate exists, so there is nothing to keep from being overwritten.
    }
    // The box can be used when both coordinate fields exist already, which is tested again as a
    // name is typed. Disabling it does not remove the tick.
    isDoNotOverwrite->setEnabled(both);
}

// Reads the controls without changing them. A hidden row can still hold a name from another kind,
// so the second and third values are copied for the kinds that use them and stay empty for the
// others.
GeocodeSettings GeocodingDialog::settings() const
{
    GeocodeSettings s;
    s.kind = LocationKind(GeocodingType->currentIndex());
    s.var1 = Var1->currentText();
    if (Var2->isVisibleTo(this) || s.kind == LocationKind::PostalCode || s.kind == LocationKind::City
        || s.kind == LocationKind::Region) {
        s.var2 = Var2->currentText();
        s.default2 = Default2->text().trimmed();
    }
    if (s.kind == LocationKind::City) {
        s.var3 = Var3->currentText();
        s.default3 = Default3->text().trimmed();
    }
    s.latitudeVar = LatitudeVarName->text();
    s.longitudeVar = LongitudeVarName->text();
    // isEnabled is also false while the whole dialog is disabled, so the settings must be read
    // before OkBtnClick disables it. Read later, a ticked box would count as unticked and existing
    // coordinates would lose their protection.
    s.doNotOverwrite = isDoNotOverwrite->isEnabled() && isDoNotOverwrite->isChecked();
    return s;
}

void GeocodingDialog::OkBtnClick()
{
    storeSettings();
    const GeocodeSettings s = settings();
    std::unique_ptr<GeocodingService> service = serviceFactory();
    // The progress callback below processes events, so an enabled dialog would let the user change
    // controls or press OK again in the middle of the run.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    report_ = GeocodeProject(
        *service, session_.data(), session_.project(), s,
        [](int added, int replaced) {
            // Override cursors form a stack. The wait cursor is taken off while the question is
            // shown and put back afterwards, so that the restore after the run again finds one to
            // remove.
            QApplication::restoreOverrideCursor();
            const bool yes = AskYesNo(tr("Add %1 and replace %2 variables?").arg(added).arg(replaced));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return yes;
        },
        qEnvironmentVariable("USER"),
        [](const QString& text, double percent) {
            ShowProgress(text, false, percent);
            QApplication::processEvents();
        });
    ShowProgress(QString(), false, 0);
    QApplication::restoreOverrideCursor();
    if (!report_.error.isEmpty())
        ShowErrorMessage(report_.error);
    // The error and the ran flag are tested apart: a run that reports an error but did take place
    // still refreshes the data window, which may have new columns, and still shows its counts.
    if (report_.ran) {
        if (DataWindow* data = dataWindow()) {
            data->FillStructureGrid();
            data->FixAllColumnGrid(true);
        }
        if (showResults)
            showResults(report_, s);
    }
    setEnabled(true);
}

// The report and settings are copied into members, so the failure list can be built later without
// the caller's objects.
GeocodingResultsDialog::GeocodingResultsDialog(
    Session& session, const GeocodeReport& report, const GeocodeSettings& settings, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , report_(report)
    , settings_(settings)
{
    setObjectName(QStringLiteral("GeocodingResultsDlg"));
    setWindowTitle(tr("Geocoding completed!"));
    auto* layout = new QVBoxLayout(this);
    Grid = new StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    const bool notSent = report.locationsNotSent > 0 || report.casesNotSent > 0;
    Grid->setColCount(3);
    Grid->setRowCount(notSent ? 5 : 4);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->setCell(
        1, 0, QCoreApplication::translate("Geocoding", locationKindInfo(settings.kind).heading.toUtf8().constData()));
    Grid->setCell(2, 0, tr("Cases"));
    const QStringList rows { tr("Found:"), tr("Not found:"), tr("Invalid:"), tr("Not sent:") };
    const int locations[]
        = { report.locationsFound, report.locationsNotFound, report.locationsInvalid, report.locationsNotSent };
    const int cases[] = { report.casesFound, report.casesNotFound, report.casesInvalid, report.casesNotSent };
    // The loop follows the grid's row count and not the arrays' length. With nothing left unsent
    // the grid has 4 rows and rows 1 to 3 are filled; with 5 rows the fourth entry, "Not sent:",
    // is filled too.
    for (int r = 0; r < Grid->rowCount() - 1; ++r) {
        Grid->setCell(0, r + 1, rows[r]);
        Grid->setCell(1, r + 1, QString::number(locations[r]));
        Grid->setCell(2, r + 1, QString::number(cases[r]));
    }
    Grid->autoSizeColumns(16);
    layout->addWidget(Grid);
    auto* buttons = new QHBoxLayout;
    ViewBtn = new QPushButton(tr("View"), this);
    ViewBtn->setObjectName(QStringLiteral("ViewBtn"));
    // View needs both a location that was not resolved and a recorded failure to list. Counts of
    // cases alone do not enable it.
    ViewBtn->setEnabled(
        report.locationsNotFound + report.locationsInvalid + report.locationsNotSent > 0 && !report.failures.isEmpty());
    auto* ok = new QPushButton(tr("OK"), this);
    buttons->addStretch(1);
    buttons->addWidget(ViewBtn);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ViewBtn, &QPushButton::clicked, this, &GeocodingResultsDialog::ViewBtnClick);
    resize(420, 220);
}

// Builds one row per failure from the header's layout. The state column is asked for when the kind
// is a city and a state variable was chosen, so the header must be made first: the number of key
// columns is derived from it.
QList<QStringList> GeocodingResultsDialog::failureRows() const
{
    const bool withState = settings_.kind == LocationKind::City && !settings_.var2.isEmpty();
    const QStringList header = GeocodingFailureHeader(settings_.kind, withState);
    // The key's parts come first, then the error (and the closest match where the kind has one).
    const bool closest = settings_.kind != LocationKind::IPAddress && settings_.kind != LocationKind::Country;
    // A header of five columns, for example, leaves three key parts when the error and the closest
    // match follow, and four when the error stands alone.
    const int keyParts = int(header.size()) - (closest ? 2 : 1);
    QList<QStringList> rows;
    for (const GeocodeFailure& f : report_.failures) {
        const QStringList row = GeocodingFailureRow(settings_.kind, f, keyParts);
        if (!row.isEmpty())
            rows << row;
    }
    // Sorted by the first column as text, before the header is added, so that the header cannot
    // end up among the failures. Rows with an equal first column have no fixed order between them.
    std::sort(
        rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) { return a.value(0) < b.value(0); });
    rows.prepend(header);
    return rows;
}

void GeocodingResultsDialog::ViewBtnClick()
{
    const QList<QStringList> rows = failureRows();
    // The window lives on the stack. exec returns when it is closed, so the references that the
    // button handlers hold stay valid as long as a button can be pressed.
    QDialog errors(this);
    errors.setObjectName(QStringLiteral("GeocodingErrorDlg"));
    errors.setWindowTitle(tr("Geocoding Failure"));
    auto* layout = new QVBoxLayout(&errors);
    auto* grid = new StringGrid(&errors);
    grid->setObjectName(QStringLiteral("EGrid"));
    // The column count comes from the header, which failureRows puts first even if no failure
    // yields a row, so first() has a row to read.
    grid->setColCount(int(rows.first().size()));
    grid->setRowCount(int(rows.size()));
    grid->setFixedRows(1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setCell(c, r, rows[r][c]);
    grid->autoSizeColumns(16);
    layout->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(tr("Print"), &errors);
    print->setObjectName(QStringLiteral("PrintBtn"));
    auto* save = new QPushButton(tr("Save"), &errors);
    save->setObjectName(QStringLiteral("SaveBtn"));
    auto* keep = new QPushButton(tr("Keep"), &errors);
    keep->setObjectName(QStringLiteral("KeepBtn"));
    keep->setToolTip(tr("Append table to report"));
    auto* close = new QPushButton(tr("Close"), &errors);
    buttons->addStretch(1);
    for (QPushButton* b : { print, save, keep, close })
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, &errors, [&errors, grid] { PrintTheGrid(errors.windowTitle(), grid); });
    connect(save, &QPushButton::clicked, &errors, [this, &errors, grid] {
        SaveTableToDisk(
            session_.settings(), session_.project(), session_.progress(), true, errors.windowTitle(), false, *grid);
    });
    connect(keep, &QPushButton::clicked, &errors, [this, &errors, grid] {
        // Qt does not support exceptions that leave a slot, so a failure to append becomes a
        // message and the list stays open.
        try {
            session_.data().Reports().AddGridPage(errors.windowTitle(), QString(), false, *grid);
        } catch (const std::exception& e) {
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
    });
    if (failureListShown)
        failureListShown(errors);
    connect(close, &QPushButton::clicked, &errors, &QDialog::accept);
    errors.resize(700, 400);
    errors.exec();
}

void registerGeocodingWindows()
{
    registerWindow(WindowKey::GisGeocoding, [](MainWindowPort& main, Session& session) -> QObject* {
        // One dialog is made, parented to the main window and hidden until the command runs it. It
        // thus outlives a change of project, which is why its lists are checked at each show.
        auto* dialog = new GeocodingDialog(session, main.widget());
        dialog->hide();
        // The main window's menu refuses the command while Internet access is disabled.
        main.installCommand(FeatureCommand::Geocoding, [dialog](QWidget*) { dialog->exec(); });
        return dialog;
    });
}

} // namespace vx
