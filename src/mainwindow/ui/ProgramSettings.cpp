// The key table of the program settings and its reader and writer.
#include "mainwindow/ui/ProgramSettings.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/look/ScreenAreas.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/WindowPlacement.h"
#include "common/userio/Messages.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "mainwindow/MainState.h"
#include "mainwindow/WindowSettings.h"
#include "mainwindow/program/ColorSchemes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QWidget>

#include <cmath>
#include <tuple>

namespace vx
{

namespace
{
    // Moves options between settings files and the option store in memory, and keeps option
    // controls in step with that store. Loading goes through the key tables in a fixed order,
    // since later steps override or build on earlier ones, and then copies some results into the
    // main state and the reader options. Saving writes the store back, puts the project-bound keys
    // only into the options file of a project with a model, and marks the project changed when a
    // held option differs. The window's place and the loading of models go through the shared link
    // below; without it the place is left alone and a model is only noted by name.
    SettingsWindowLink windowLink;

    using K = SettingsKey;

    // The value a key's rule makes of what was read.
    QVariant applyRule(const SettingsKey& k, const QVariant& v, const OptionStore& store)
    {
        switch (k.rule) {
        case K::OneOrTwo:
            // Every number but 1 becomes 2, a stored 0 included.
            return v.toInt() == 1 ? 1 : 2;
        case K::OneOrZero:
            // Differs from ZeroOrOne for numbers other than 0 and 1: a stored 7 gives 0 here and 1
            // there.
            return v.toInt() == 1 ? 1 : 0;
        case K::ZeroOrOne:
            return v.toInt() == 0 ? 0 : 1;
        case K::ListPosition:
            // A negative position, such as the -1 of a list without a selection, becomes 2. There
            // is no upper limit here; bindOptionControl ignores a position its combo box does not
            // have.
            return v.toInt() < 0 ? 2 : v.toInt();
        case K::OneToThree:
            // Numbers outside 1 to 3 become 0.
            return v.toInt() >= 1 && v.toInt() <= 3 ? v.toInt() : 0;
        case K::SubstringChecks: {
            // Every listed dictionary whose name occurs anywhere in the stored text is checked (so a name
            // that is part of a longer stored name is checked too); the others keep their state.
            const QStringList before = store.value(QLatin1String(k.target)).toStringList();
            // The names come from the store, so the list must have been filled before the settings
            // are read; with an empty list no name is newly checked.
            const QStringList items = store.value(QStringLiteral("DictionaryListItems")).toStringList();
            const QString stored = v.toString();
            QStringList checked;
            for (const QString& item : items)
                if (before.contains(item) || (!item.isEmpty() && stored.contains(item)))
                    checked << item;
            // Names checked earlier that the list does not hold now are kept behind the others, so
            // reading the settings before the list is filled does not drop them.
            for (const QString& item : before)
                if (!items.contains(item))
                    checked << item;
            return checked;
        }
        // NotRead needs no rule, because readKey returns before it gets here.
        case K::Plain:
        case K::NotRead:
            break;
        }
        return v;
    }

    // Reads one table entry into the store: the value from the file, else the table's default,
    // else what the store holds; then the key's rule is applied and the partner is set.
    void readKey(const IniFile& ini, const SettingsKey& k, OptionStore& store)
    {
        const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
        // A key with a default is handled even when the file lacks it, and the default then
        // replaces the store's value. A key without one leaves the store untouched when it is
        // absent.
        if (k.rule == K::NotRead || (!k.defaultValue.isValid() && !ini.valueExists(section, key)))
            return;
        const QString target = QLatin1String(k.target);
        QVariant v;
        switch (k.kind) {
        case K::Bool:
            v = ini.readBool(
                section, key, k.defaultValue.isValid() ? k.defaultValue.toBool() : store.boolValue(target));
            break;
        case K::Integer:
            v = ini.readInteger(
                section, key, k.defaultValue.isValid() ? k.defaultValue.toInt() : store.intValue(target));
            break;
        case K::String:
            v = ini.readString(
                section, key, k.defaultValue.isValid() ? k.defaultValue.toString() : store.stringValue(target));
            break;
        case K::Float:
            v = ini.readFloat(
                section, key, k.defaultValue.isValid() ? k.defaultValue.toDouble() : store.value(target).toDouble());
            break;
        }
        store.setValue(target, applyRule(k, v, store));
        // The partner gets the opposite of the value as read, before the rule changed it.
        if (k.partner)
            store.setValue(QLatin1String(k.partner), !v.toBool());
    }

    // The keys of the Program Settings dialog among the display keys.
    bool isProgramSettingsDialogKey(const SettingsKey& k)
    {
        // The names are store names (the table's target), not the keys of the file.
        static const QStringList dialog { QStringLiteral("isSafeRTFMode"), QStringLiteral("CheckUpdates"),
            QStringLiteral("PctDecimals"), QStringLiteral("NormEmpty2"), QStringLiteral("ZeroCells") };
        return dialog.contains(QLatin1String(k.target));
    }

    // Goes in table order, so when two entries share a target, the later one read wins.
    void readKeys(const IniFile& ini, const QList<SettingsKey>& keys, OptionStore& store)
    {
        for (const SettingsKey& k : keys)
            readKey(ini, k, store);
    }

    // Writes the store's value as it stands. The partner is not written, since readKey derives it
    // again from the value read.
    void writeKey(IniFile& ini, const SettingsKey& k, const OptionStore& store)
    {
        const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
        const QString target = QLatin1String(k.target);
        // A control of a window not made yet, whose value nothing has set, is not written: the file
        // keeps what an earlier run wrote.
        if (!store.contains(target))
            return;
        switch (k.kind) {
        case K::Bool:
            ini.writeBool(section, key, store.boolValue(target));
            break;
        case K::Integer:
            ini.writeInteger(section, key, store.intValue(target));
            break;
        case K::String:
            if (k.rule == K::SubstringChecks) {
                // Each name ends with a tab, so two checked names give "A\tB\t". Reading does not
                // split this text; the SubstringChecks rule looks for the listed names inside it.
                QString text;
                for (const QString& item : store.value(target).toStringList())
                    text += item + QLatin1Char('\t');
                ini.writeString(section, key, text);
            } else {
                ini.writeString(section, key, store.stringValue(target));
            }
            break;
        case K::Float:
            ini.writeFloat(section, key, store.value(target).toDouble());
            break;
        }
    }

    // The co-occurrence window's 2D ("MDS2", chart "Chart1") and 3D ("MDS3", "Chart2") maps. Each key
    // sets a chart property, held in the store as "Dendrogram.<chart>.<property>"; the order matters,
    // since some keys set several properties: on the 2D map "Wall size" comes after "Wall transparent",
    // so the back wall keeps the size read; on the 3D map "Wall transparent" is read last, so a
    // transparent back wall ends with size 0.
    struct ChartKeys {
        // Neither pointer is owned. As the store is held by pointer, the const methods can still
        // change it.
        const IniFile* ini;
        OptionStore* store;
        // The prefix ends with its dot, because name() adds the property directly:
        // "Dendrogram.Chart1." and "Color" give "Dendrogram.Chart1.Color".
        QString section, prefix;
        QString name(const char* property) const { return prefix + QLatin1String(property); }
        bool has(const char* key) const { return ini->valueExists(section, QLatin1String(key)); }
        // The property's present value is the fallback, so a key the file lacks changes nothing.
        // flag() and setString() work the same way.
        int integer(const char* key, const char* property) const
        {
            return ini->readInteger(section, QLatin1String(key), store->intValue(name(property)));
        }
        bool flag(const char* key, const char* property) const
        {
            return ini->readBool(section, QLatin1String(key), store->boolValue(name(property)));
        }
        void set(const char* property, const QVariant& v) const { store->setValue(name(property), v); }
        void setInteger(const char* key, const char* property) const { set(property, integer(key, property)); }
        void setFlag(const char* key, const char* property) const { set(property, flag(key, property)); }
        void setString(const char* key, const char* property) const
        {
            set(property, ini->readString(section, QLatin1String(key), store->stringValue(name(property))));
        }
        // Must run before pointerSize(), which falls back on the horizontal size set here. With
        // "Point size" 6 and no "Pointer size" both sizes end as 6; with "Pointer size" 8 they end
        // as 8.
        void pointSize() const
        {
            // Read twice: the pointer's horizontal size, then its vertical size.
            set("PointerHorizSize", ini->readInteger(section, QStringLiteral("Point size"), 4));
            set("PointerVertSize", ini->readInteger(section, QStringLiteral("Point size"), 4));
        }
        void marks() const
        {
            setFlag("Marks transparent", "MarksTransparent");
            setInteger("Marks color", "MarksColor");
            setFlag("Marks frame visible", "MarksFrameVisible");
            // This spelling of the key is the one writeCharts uses; changed on one side only, the
            // stored length would no longer be found.
            setInteger("Marks Arrow lenghth", "MarksArrowLength");
        }
        // One key drives four properties. Only WallVisible serves as the fallback, so the other
        // three follow it even when the key is absent.
        void wallVisible() const
        {
            const bool visible = flag("Wall visible", "WallVisible");
            for (const char* p : { "WallVisible", "BackWallPenVisible", "MarksClip", "ClipPoints" })
                set(p, visible);
        }
        void wallTransparent() const
        {
            // Without the key, a back wall of size 0 counts as transparent. The size is set in
            // either case: a back wall of size 7 and no key gives "not transparent" and therefore
            // size 10.
            const bool transparent = ini->readBool(
                section, QStringLiteral("Wall transparent"), store->intValue(name("BackWallSize")) == 0);
            set("BackWallSize", transparent ? 0 : 10);
            set("BackWallClear", transparent);
        }
        void wallSize() const
        {
            // The left wall's size is the fallback for all three walls, and it is the one
            // writeCharts saves.
            const int size = integer("Wall size", "LeftWallSize");
            for (const char* p : { "LeftWallSize", "BottomWallSize", "BackWallSize" })
                set(p, size);
        }
        void dark3D() const
        {
            const bool dark = flag("Dark 3D", "BackWallDark3D");
            for (const char* p : { "BackWallDark3D", "LeftWallDark3D", "BottomWallDark3D" })
                set(p, dark);
        }
        void pointerSize() const
        {
            const int size = integer("Pointer size", "PointerHorizSize");
            set("PointerHorizSize", size);
            set("PointerVertSize", size);
        }
    };

    void readCharts(const IniFile& ini, OptionStore& store)
    {
        const ChartKeys mds2 { &ini, &store, QStringLiteral("MDS2"), QStringLiteral("Dendrogram.Chart1.") };
        mds2.setInteger("Color", "Color");
        mds2.setString("Mark font", "MarkFont");
        mds2.setString("Title font", "TitleFont");
        mds2.pointSize();
        mds2.marks();
        mds2.wallVisible();
        mds2.wallTransparent();
        mds2.wallSize();
        mds2.dark3D();
        mds2.setFlag("Pointer visible", "PointerVisible");
        mds2.setInteger("Pointer style", "PointerStyle");
        mds2.pointerSize();

        const ChartKeys mds3 { &ini, &store, QStringLiteral("MDS3"), QStringLiteral("Dendrogram.Chart2.") };
        mds3.setInteger("Color", "Color");
        mds3.setString("Mark font", "MarkFont");
        mds3.setString("Title font", "TitleFont");
        mds3.pointSize();
        mds3.marks();
        mds3.wallVisible();
        mds3.wallSize();
        mds3.dark3D();
        mds3.setFlag("Pointer visible", "PointerVisible");
        mds3.setFlag("Pointer dark", "PointerDark3D");
        mds3.setInteger("Pointer style", "PointerStyle");
        mds3.pointerSize();
        // The depth is six tenths of the pointer's width, rounded: 4 gives 2.4 and so 2, 8 gives
        // 4.8 and so 5. It has to follow pointerSize(), or it would be computed from "Point size".
        mds3.set("Depth", int(std::lround(0.6 * store.intValue(mds3.name("PointerHorizSize")))));
        mds3.wallTransparent();
    }

    // The counterpart of readCharts. Where one key sets several properties on reading, one of them
    // stands for the group here, such as the left wall for the size and the back wall for the dark
    // 3D look.
    void writeCharts(IniFile& ini, const OptionStore& store)
    {
        for (const auto& [section, prefix, is3D] :
            { std::tuple { "MDS2", "Dendrogram.Chart1.", false }, std::tuple { "MDS3", "Dendrogram.Chart2.", true } }) {
            const QString s = QLatin1String(section);
            const auto v
                = [&](const char* property) { return store.value(QLatin1String(prefix) + QLatin1String(property)); };
            ini.writeInteger(s, "Color", v("Color").toInt());
            ini.writeString(s, "Mark font", v("MarkFont").toString());
            ini.writeString(s, "Title font", v("TitleFont").toString());
            // Both "Point size" and "Pointer size" get the horizontal size, so the two keys agree
            // at the next reading.
            ini.writeInteger(s, "Point size", v("PointerHorizSize").toInt());
            ini.writeBool(s, "Marks transparent", v("MarksTransparent").toBool());
            ini.writeInteger(s, "Marks color", v("MarksColor").toInt());
            ini.writeBool(s, "Marks frame visible", v("MarksFrameVisible").toBool());
            ini.writeInteger(s, "Marks Arrow lenghth", v("MarksArrowLength").toInt());
            ini.writeBool(s, "Wall visible", v("WallVisible").toBool());
            // Transparency is not stored as a property of its own in this key's sense; it is
            // derived from size 0, which wallTransparent() sets for a transparent back wall.
            ini.writeBool(s, "Wall transparent", v("BackWallSize").toInt() == 0);
            ini.writeInteger(s, "Wall size", v("LeftWallSize").toInt());
            ini.writeBool(s, "Dark 3D", v("BackWallDark3D").toBool());
            ini.writeBool(s, "Pointer visible", v("PointerVisible").toBool());
            if (is3D)
                ini.writeBool(s, "Pointer dark", v("PointerDark3D").toBool());
            ini.writeInteger(s, "Pointer style", v("PointerStyle").toInt());
            ini.writeInteger(s, "Pointer size", v("PointerHorizSize").toInt());
        }
    }

    bool sameFile(const QString& a, const QString& b)
    {
        // An empty name matches nothing, so without an open project no file passes for its options
        // file.
        if (a.isEmpty() || b.isEmpty())
            return false;
        // Compares the absolute paths as text: relative names are resolved against the working
        // folder, but symbolic links are not followed.
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    }

    void readGeometry(const IniFile& ini)
    {
        QWidget* w = windowLink.mainWindow;
        // A maximised window stays so (a project's options file, new ones too, may hold another state
        // or none): a new size would take it out of that state on the screen while it still counted
        // as maximised. The stored place is its normal one, which the next start brings back.
        if (!w || w->isMaximized())
            return;
        const QList<QRect> screens = availableScreenAreas();
        const QRect current = w->geometry();
        // A stored size and place, kept inside the screens; without one the window keeps its own.
        w->setGeometry(ini.valueExists("Verbarix", "Width") && ini.valueExists("Verbarix", "Height")
                ? placeMainWindow(ini, screens)
                : keepInsideArea(current, areaHolding(current, screens)));
        // Comes after setGeometry, so that the place just set becomes the normal one the window
        // returns to. The flag is added to the present state, which keeps the window's other state
        // bits.
        if (ini.readBool("Verbarix", "Maximized", false))
            w->setWindowState(w->windowState() | Qt::WindowMaximized);
    }

    void loadModel(MainState& main, const QString& path)
    {
        // Set before the callback, so code running inside it already sees the new model's path.
        main.CurrentModelFile = path;
        if (windowLink.loadModel)
            windowLink.loadModel(path);
    }

    // "Process name", or the model beside an older "Category List" file.
    void readModel(const SettingsTarget& t, const IniFile& ini, const QString& fileName)
    {
        const QString processName = ini.readString("Verbarix", "Process name", QString());
        // A name whose file is gone is treated like no name, and the search goes on with the older
        // key.
        if (!processName.isEmpty() && QFileInfo::exists(processName)) {
            loadModel(t.main, processName);
            return;
        }
        // Cleared before the search, so when nothing is found the model of the settings loaded
        // earlier does not stay behind.
        t.main.CurrentModelFile.clear();
        QString older = ini.readString("Verbarix", "Category List", QString());
        // A list that is no longer at its stored place is looked for by name in the dictionaries
        // folder. The name is appended without a separator, so DictionariesFolder has to end with
        // one.
        if (!older.isEmpty() && !QFileInfo::exists(older))
            older = t.program.DictionariesFolder + QFileInfo(older).fileName();
        if (!older.isEmpty() && QFileInfo::exists(older)) {
            const QFileInfo fi(older);
            // Only the last extension is replaced: "Food.v2.cat" leads to "Food.v2.wmodel" in the
            // same folder.
            const QString model = fi.absolutePath() + '/' + fi.completeBaseName() + ".wmodel";
            if (QFileInfo::exists(model)) {
                loadModel(t.main, model);
                return;
            }
        }
        // Without a callback the project counts as not open.
        const bool projectOpen = windowLink.projectOpen && windowLink.projectOpen();
        if (!fileName.toLower().contains(".ini") && t.main.CurrentModelFile.isEmpty() && !projectOpen) {
            // The order matters: the reset overrides the older values of the options it covers and
            // leaves others, such as the exclusion list's file, as read. It also clears the
            // current model, so the default model can only be loaded after it.
            LoadLegacyTextOptions(t, ini);
            ResetDictionaryPage(t);
            const QString defaultModel = t.program.DictionariesFolder + "default.wmodel";
            if (QFileInfo::exists(defaultModel))
                loadModel(t.main, defaultModel);
        }
    }

    void readTheme(const IniFile& ini, const SettingsTarget& target, OptionStore& store)
    {
        int item = 5;
        const ProgramState& program = target.program;
        // When the maker's settings file exists, its style name decides and the "Theme" number of
        // the settings file is not looked at.
        if (!program.MakerSettingsFile.isEmpty() && QFileInfo::exists(program.MakerSettingsFile)) {
            const QString name
                = Settings(program, target.project).readString("OPTIONS", "Style name", "Office 2007 Luna", true);
            const int found = int(colorSchemeNames().indexOf(name));
            // indexOf gives -1 for a name that is not among the schemes, and 5 is used then;
            // position 0 is a valid find.
            item = found >= 0 ? found : 5;
        } else {
            item = ini.readInteger("Verbarix", "Theme", 5);
        }
        store.setValue("MirrorStyleList", item);
        store.setValue("MirrorFlatGrid", ini.readBool("Verbarix", "Flat Grid", true));
    }

    void readCodedSegments(const SettingsTarget& t, const IniFile& ini, const QString& fileName)
    {
        TextReaderOptions& reader = t.reader;
        reader.RestrictToCodes = ini.readBool("MRW", "SelectedCodes", false);
        // Only 0, also the value of an absent key, means that the listed codes are included; any
        // other number excludes them.
        reader.CodeFilterIncludes = ini.readInteger("MRW", "Included", 0) == 0;
        QString codes = ini.readString("MRW", "Code list", QString());
        // The test looks for the extension anywhere in the path and in any case. For other files
        // the screen mode keeps its value.
        if (fileName.toUpper().contains(".WPJ"))
            t.main.ProjectScreenMode = ini.readInteger("MRW", "Screen", 1);
        codes.remove('[').remove(']');
        // The message appears only when the program's own settings file is read, so loading a
        // project's options file does not bring it up.
        if (reader.RestrictToCodes && sameFile(fileName, t.program.ProgramSettingsFile)) {
            ShowProgramMessage(
                (reader.CodeFilterIncludes ? QCoreApplication::translate("ProgramSettings",
                     "Please note that all content analysis performed on coded documents\r\n"
                     "will be restricted to segments coded as:\r\n\r\n%1")
                                           : QCoreApplication::translate("ProgramSettings",
                                               "Please note that all content analysis performed on coded documents\r\n"
                                               "will exclude segments coded as:\r\n\r\n%1"))
                    .arg(codes));
        }
        // The added semicolons put a delimiter at both ends, so the first and last codes are
        // enclosed too: "[Cost]" becomes ";Cost;", and an empty list becomes ";;".
        reader.CodeList = ';' + codes + ';';
    }

} // namespace

// Ties a control and a store value together in both directions. Buttons, combo boxes, both kinds
// of spin box and line edits are handled; for another widget nothing is transferred. The store is
// captured by reference and must outlive the control, whose destruction still calls it.
void bindOptionControl(OptionStore& store, QWidget* control, const QString& name)
{
    // The store's subscription is not bound to the control's life by Qt, so the callback checks
    // this pointer before it touches the control.
    QPointer<QWidget> guard(control);
    // Store -> control. Setting a control to the value it shows emits nothing, so the two directions
    // do not chase each other.
    const auto show = [&store, guard, name](const QString& changed) {
        if (!guard || changed != name)
            return;
        const QVariant v = store.value(name);
        if (!v.isValid())
            return;
        if (auto* b = qobject_cast<QAbstractButton*>(guard.data()))
            b->setChecked(v.toBool());
        else if (auto* c = qobject_cast<QComboBox*>(guard.data())) {
            // A position past the end is ignored, for instance while the combo box is not filled
            // yet. -1 passes the test and clears the selection.
            if (v.toInt() < c->count())
                c->setCurrentIndex(v.toInt());
        } else if (auto* sp = qobject_cast<QSpinBox*>(guard.data()))
            sp->setValue(v.toInt());
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(guard.data()))
            d->setValue(v.toDouble());
        else if (auto* e = qobject_cast<QLineEdit*>(guard.data()))
            e->setText(v.toString());
    };
    // A value already in the store wins and is shown at once. Otherwise the control's present
    // state becomes the store's first value, so the store has an entry from here on and writeKey
    // will save it.
    if (store.contains(name))
        show(name);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        store.setValue(name, b->isChecked());
    else if (auto* c = qobject_cast<QComboBox*>(control))
        store.setValue(name, c->currentIndex());
    else if (auto* sp = qobject_cast<QSpinBox*>(control))
        store.setValue(name, sp->value());
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(control))
        store.setValue(name, d->value());
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        store.setValue(name, e->text());
    // Subscribed only after the first value is settled, so seeding the store does not call back
    // into this same control.
    const int id = store.subscribe(show);
    QObject::connect(control, &QObject::destroyed, [&store, id] { store.unsubscribe(id); });
    // Control -> store.
    const auto put = [&store, name](const QVariant& v) {
        // Writing only real differences ends the round trip: a change coming from the store sets
        // the control, whose signal arrives here and finds the value already equal.
        if (store.value(name) != v)
            store.setValue(name, v);
    };
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        QObject::connect(b, &QAbstractButton::toggled, control, [put](bool on) { put(on); });
    else if (auto* c = qobject_cast<QComboBox*>(control))
        QObject::connect(c, &QComboBox::currentIndexChanged, control, [put](int i) { put(i); });
    else if (auto* sp = qobject_cast<QSpinBox*>(control))
        QObject::connect(sp, &QSpinBox::valueChanged, control, [put](int i) { put(i); });
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(control))
        QObject::connect(d, &QDoubleSpinBox::valueChanged, control, [put](double x) { put(x); });
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        QObject::connect(e, &QLineEdit::textChanged, control, [put](const QString& t) { put(t); });
}

SettingsTarget settingsTarget(Session& session, MainState& main)
{
    // Filled in by position, so the order has to match SettingsTarget. The target refers to
    // objects of the session and the main state and must not outlive them.
    return { session.optionStore(), session.options(), main, session.program(), session.project(),
        session.readerOptions() };
}

void setSettingsWindowLink(const SettingsWindowLink& link)
{
    windowLink = link;
}

void LoadProgramSettings(const SettingsTarget& target, const QString& fileName, bool withGeometry)
{
    const IniFile ini(fileName);
    OptionStore& store = target.options;
    MainState& main = target.main;
    // The Program Settings dialog's options are the user's, for every project: a project's options
    // file (which holds them too, as every settings file does) never brings its own values back.
    const bool projectFile = sameFile(fileName, target.project.ProjectOptionsFile)
        && !sameFile(fileName, target.program.ProgramSettingsFile);
    main.FromFerrolt = ini.readBool("Options", "From Ferrolt", true);
    if (withGeometry)
        readGeometry(ini);
    // Before the key tables, because finding no model can reset the dictionary page; the values
    // this file holds for the same options are then read on top of the reset.
    readModel(target, ini, fileName);
    readKeys(ini, settingsKeyTable().textOptions, store);
    if (projectFile) {
        // The project's block holds these two with the options above, and a project brings them back
        // as well (in older settings files the older-keys reader reads them).
        if (ini.valueExists("Verbarix", "Overlap"))
            store.setValue("Overlap", ini.readBool("Verbarix", "Overlap", false));
        // An absent key gives -1, which fails the range test below and leaves the selection alone.
        const int thesaurus = ini.readInteger("Verbarix", "ThesaurusNo", -1);
        const QStringList& thesaurusItems = target.textOptions.ThesaurusItems;
        // The number of thesauri comes from the loaded items, or from the store's count when there
        // are none. With 3 of them the positions 0 to 2 are accepted.
        const int thesauri = thesaurusItems.isEmpty() ? store.intValue("ThesaurusCount") : int(thesaurusItems.size());
        if (thesaurus >= 0 && thesaurus < thesauri)
            store.setValue("ThesaurusList", thesaurus);
    }
    for (const SettingsKey& k : settingsKeyTable().display)
        if (!(projectFile && isProgramSettingsDialogKey(k)))
            readKey(ini, k, store);
    // Taken from the store rather than the file, so for a project's file the user's own setting
    // applies.
    target.reader.SafeRtfMode = store.boolValue("isSafeRTFMode");
    if (!projectFile)
        readTheme(ini, target, store);
    readKeys(ini, settingsKeyTable().dropPanel, store);
    if (store.intValue("DropPanelWidth") == 0)
        store.setValue("DropPanelWidth", 100);
    if (store.contains("DropPanelHeight")) {
        // The word list may take at most seven tenths of the panel: at a panel height of 400 the
        // limit is 280, and a stored 350 is cut to that.
        const int limit = int(std::lround(0.7 * store.intValue("DropPanelHeight")));
        if (store.intValue("DropWordListHeight") > limit)
            store.setValue("DropWordListHeight", limit);
    }
    store.setValue("ShowLst", wordListChoicePosition(WordListChoice::Included));
    readKeys(ini, settingsKeyTable().lists, store);
    // These copies are made after the tables above have been read; made earlier they would hold
    // the values from before this load.
    main.CustomColors = store.boolValue("CustomColors");
    main.ShowRecord = store.boolValue("ShowRecord");
    main.RecordWindow = store.intValue("RecordWindow");
    main.ThesaurusDisabled = store.boolValue("NoThesaurus");
    readCodedSegments(target, ini, fileName);
    readKeys(ini, settingsKeyTable().resultWindows, store);
    store.setValue("KwicWindowWords", store.value("KWICwindow.NbWords"));
    store.setValue("KwicWithinSentence", store.value("KWICwindow.WithinSentence"));
    readKeys(ini, settingsKeyTable().crosstab, store);
    readKeys(ini, settingsKeyTable().dendrogram, store);
    // Switched off at every load, after the tables above, so nothing read by them stays in force
    // for these two.
    store.setValue("isProbabilistic", false);
    store.setValue("BoostOption", false);
    readCharts(ini, store);
    readKeys(ini, settingsKeyTable().otherSections, store);
    // -1 means a list without a selected item; these lists go to their first item instead. Other
    // numbers are left as read.
    for (const char* position : { "CrossWhat", "DisplayStat", "SortTableList", "KwicDlg.KWICList", "KwicDlg.KWICSort",
             "SaveInfoDlg.TypeOfData", "Leaves" })
        if (store.intValue(QLatin1String(position)) == -1)
            store.setValue(QLatin1String(position), 0);
    // This list falls back on its second item, position 1, not on the first.
    if (store.intValue("KwicDlg.ContextDelimitor") == -1)
        store.setValue("KwicDlg.ContextDelimitor", 1);
    // The word sort is never left without an item (the word-list choice reads a missing item as All).
    const bool categorize = store.boolValue("CategorizationActive");
    store.setValue("ForceIncludeGrayed", !categorize);
    if (store.intValue("SortWordList") == -1)
        store.setValue("SortWordList", 1);
}

namespace
{
    QList<std::function<void(const QString&)>>& settingsWriters()
    {
        // A static inside the function is created at its first use, so writers can be added before
        // main() without depending on the order in which source files are initialised.
        static QList<std::function<void(const QString&)>> writers;
        return writers;
    }
} // namespace

void addSettingsWriter(std::function<void(const QString& fileName)> writer)
{
    // Writers are called in the order they were added and stay in the list, so whatever a writer
    // refers to must live as long as settings are saved.
    settingsWriters().append(std::move(writer));
}

namespace
{
    // Whether a value the project's options file held before changed: the windows' options (a KWIC sort,
    // a crosstab display) are the project's, or its next opening brings back the ones of its last save.
    // The window's place and the panels' sizes are no change of the project, nor a key the file lacked
    // (the program's own value stands in for it).
    bool heldOptionChanged(const IniFile& before, const IniFile& after)
    {
        static const QStringList layout { QStringLiteral("Maximized"), QStringLiteral("Width"),
            QStringLiteral("Height"), QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Drop 1"),
            QStringLiteral("Drop 2"), QStringLiteral("Drop 3"), QStringLiteral("Wordlist"),
            QStringLiteral("Dendrogram") };
        for (const QString& section : before.sections())
            for (const QString& key : before.keys(section)) {
                // The names are exempt only in the "Verbarix" section; a "Width" in another
                // section counts like any other option.
                if (section.compare(QLatin1String("Verbarix"), Qt::CaseInsensitive) == 0
                    && layout.contains(key, Qt::CaseInsensitive))
                    continue;
                // Compared as text, so the same number in another notation, "1.0" against "1",
                // counts as a change.
                if (after.readString(section, key, QString()) != before.readString(section, key, QString()))
                    return true;
            }
        return false;
    }
} // namespace

void SaveProgramSettings(const SettingsTarget& target, const QString& fileName)
{
    IniFile ini(fileName);
    // A copy of the file's content before anything is written to it. It must be taken before the
    // first write below, or heldOptionChanged would compare the new values with themselves.
    const IniFile held(QString(), ini.toText().toUtf8());
    const OptionStore& store = target.options;
    QWidget* w = windowLink.mainWindow;
    const bool maximized = w && w->isMaximized();
    ini.writeBool("Verbarix", "Maximized", maximized);
    if (w) {
        // A maximised window keeps the size and place it returns to, for the next start.
        const QRect normal = windowLink.normalPlace ? windowLink.normalPlace() : w->normalGeometry();
        const QRect g = maximized && normal.isValid() ? normal : w->geometry();
        ini.writeInteger("Verbarix", "Width", g.width());
        ini.writeInteger("Verbarix", "Height", g.height());
        ini.writeInteger("Verbarix", "Top", g.y());
        ini.writeInteger("Verbarix", "Left", g.x());
    }
    // The model chosen is the project's: another one chosen is a change of the project, kept with it.
    const bool projectOptions = sameFile(fileName, target.project.ProjectOptionsFile);
    // Compared before the next statement overwrites the old name.
    bool projectOptionsChanged = projectOptions
        && ini.readString(QStringLiteral("Verbarix"), QStringLiteral("Process name"), QString())
            != target.main.CurrentModelFile;
    ini.writeString("Verbarix", "Process name", target.main.CurrentModelFile);
    // The text-processing options belong to the project and its model: they are kept only in the
    // options file of a project that has a model.
    if (!target.main.CurrentModelFile.isEmpty() && projectOptions) {
        for (const SettingsKey& k : programSettingsKeys())
            if (k.saved == K::Project) {
                const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
                const bool had = ini.valueExists(section, key);
                // The old text is taken before writeKey replaces it. A key the file did not hold
                // counts as a change here, unlike in heldOptionChanged.
                const QString before = ini.readString(section, key, QString());
                writeKey(ini, k, store);
                projectOptionsChanged
                    = projectOptionsChanged || !had || ini.readString(section, key, QString()) != before;
            }
        ini.writeInteger("Verbarix", "ThesaurusNo", store.intValue("ThesaurusList"));
        ini.writeString("Verbarix", "ThesaurusName", store.stringValue("ThesaurusName"));
    }
    ini.writeInteger("Verbarix", "Show words", 1);
    for (const SettingsKey& k : programSettingsKeys())
        if (k.saved == K::Always)
            writeKey(ini, k, store);
    ini.writeBool("Verbarix", "Flat Grid", store.boolValue("MirrorFlatGrid"));
    writeCharts(ini, store);
    projectOptionsChanged = projectOptionsChanged || (projectOptions && heldOptionChanged(held, ini));
    // All changes so far are in memory and reach the disk here. If this throws, the project is not
    // marked as changed and the additional writers do not run.
    ini.save();
    // The project's own options changed: its options file is to go into the package.
    if (projectOptionsChanged)
        target.project.ProjectFilesChanged = true;
    // After the save, so that what a writer puts into the file cannot be overwritten by the copy
    // held in ini.
    for (const auto& writer : settingsWriters())
        writer(fileName);
}

void SaveProgramSettingsToDefault(const SettingsTarget& target)
{
    // A write error is not caught here and reaches the caller, in contrast to
    // SaveProgramSettingsToProject.
    SaveProgramSettings(target, target.program.ProgramSettingsFile);
}

void SaveProgramSettingsToProject(const SettingsTarget& target, const QString& optionsFile)
{
    if (optionsFile.isEmpty())
        return;
    try {
        SaveProgramSettings(target, optionsFile);
    } catch (const SettingsWriteError& e) {
        // The project keeps the settings its options file already holds; the user is told.
        ShowProgramMessage(QCoreApplication::translate("ProgramSettings", "The settings could not be written to %1: %2")
                               .arg(optionsFile, QString::fromUtf8(e.what())));
    }
}

void LoadProjectSettings(const SettingsTarget& target, bool fromProgramFile, bool withGeometry, const QString& dataFile)
{
    // Without a data file the extension chosen earlier stays.
    if (!dataFile.isEmpty()) {
        const QFileInfo fi(dataFile);
        // For "Survey.dbf" a "Survey.WPJ" in the same folder gives ".WPJ"; without that file it is
        // ".opt".
        target.main.OptionsExtension = QFileInfo::exists(fi.absolutePath() + '/' + fi.completeBaseName() + ".WPJ")
            ? QStringLiteral(".WPJ")
            : QStringLiteral(".opt");
    }
    LoadProgramSettings(
        target, fromProgramFile ? target.program.ProgramSettingsFile : target.project.ProjectOptionsFile, withGeometry);
}

void LoadThemeSettings(const SettingsTarget& target)
{
    // Reads just these two values from the program's own settings and leaves all other options as
    // they are. Unlike readTheme, it does not consult the maker's settings file.
    const IniFile ini(target.program.ProgramSettingsFile);
    target.options.setValue("MirrorStyleList", ini.readInteger("Verbarix", "Theme", 5));
    target.options.setValue("MirrorFlatGrid", ini.readBool("Verbarix", "Flat Grid", true));
}

void ResetDictionaryPage(const SettingsTarget& target)
{
    OptionStore& s = target.options;
    // -1 stands for no selected entry.
    s.setValue("CategorizationList", -1);
    // Only the name is cleared, without calling the window link. A caller that wants a model has
    // to load it after the reset, as readModel does.
    target.main.CurrentModelFile.clear();
    s.setValue("MinStat", 30);
    s.setValue("MinStatF", true);
    s.setValue("MinStatR", false);
    s.setValue("ForceInclude", true);
    for (const char* off :
        { "ForceExclude", "ForceExclude2", "LeaveZero", "PreprocessingActive", "StemmingActive", "LemmatizationActive",
            "CaseSensitive", "ProcessNumeric", "InBraces", "InBracket", "IgnoreBracket", "isConvertEmojis",
            "RemoveDuplicates", "isStripping", "SampleOnly", "NewIncludeMissing", "SubstitutionActive" })
        s.setValue(QLatin1String(off), false);
    s.setValue("MaxItems", true);
    s.setValue("NMaxItem", 300);
    s.setValue("MaxItemCriteria", 2);
    s.setValue("ValidChar2", QString());
    s.setValue("ValidChar3", QString());
    s.setValue("WeightVarList", -1);
    s.setValue("ExclusionActive", true);
}

void LoadLegacyTextOptions(const SettingsTarget& target, const IniFile& ini)
{
    OptionStore& s = target.options;
    const QString& dictionaries = target.program.DictionariesFolder;
    readKeys(ini, settingsKeyTable().legacy, s);
    // Inside this loop "target" is the name of a store value and hides the parameter, so the
    // settings target cannot be reached here.
    for (const auto& [key, target] : { std::pair { "Stemming type", "LemmatizationListText" },
             std::pair { "First Stemming type", "StemmingLanguageText" },
             std::pair { "Preprocessing type", "PreprocessingListText" } }) {
        const QString v = ini.readString("Verbarix", QLatin1String(key), QString());
        // An absent or empty entry keeps the text the store already has.
        if (!v.isEmpty())
            s.setValue(QLatin1String(target), v);
    }
    QString exclusion = ini.readString("Verbarix", "Exclusion List", dictionaries + "English.exc");
    // A list missing from its stored place is looked for by name in the dictionaries folder. If it
    // is not there either, the store keeps its present exclusion list.
    if (!QFileInfo::exists(exclusion))
        exclusion = dictionaries + QFileInfo(exclusion).fileName();
    if (QFileInfo::exists(exclusion))
        s.setValue("ExclusionListFile", exclusion);
    const int thesaurus = ini.readInteger("Verbarix", "ThesaurusNo", 1);
    // An absent key counts as 1. With only one thesaurus that is past the end, so the selection
    // stays as it was.
    if (thesaurus < s.intValue("ThesaurusCount"))
        s.setValue("ThesaurusList", thesaurus);
    // Derived only now, after the older keys have been read, so it matches the case option they
    // may have set.
    s.setValue("IgnoreCase", !s.boolValue("CaseSensitive"));
}

} // namespace vx
