// The key table of the program settings and its reader and writer.
#include "mainwindow/ProgramSettings.h"

#include "common/environment/ProgramState.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/Messages.h"
#include "engine/options/TextProcessingOptions.h"
#include "mainwindow/MainState.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vx
{

namespace
{
    SettingsWindowLink windowLink;

    // The style names of the settings dialog's theme list, in its order; item 5 is the default.
    const QStringList kStyleNames { "Office 2003 Blue", "Office 2003 Classic", "Office 2003 Olive",
        "Office 2003 Silver", "Office 2007 Black", "Office 2007 Luna", "Office 2007 Obsidian", "Office 2007 Silver",
        "Office 2010 Black", "Office 2010 Blue", "Office 2010 Silver", "Whidbey", "Windows XP", "Windows 7",
        "Windows 8", "Windows 10" };

    using K = SettingsKey;

    // Keys read as one group, in the reader's order. Text-processing options are saved only in the
    // project block (see SaveProgramSettings).
    const QList<SettingsKey> kTextOptionKeys {
        { "Verbarix", "InBraces", K::Bool, false, "InBraces", K::Project },
        { "Verbarix", "InBracket", K::Bool, false, "InBracket", K::Project },
        { "Verbarix", "Convert Emojis", K::Bool, false, "isConvertEmojis", K::Project },
        { "Verbarix", "Remove duplicated", K::Bool, false, "RemoveDuplicates", K::Project },
        { "Verbarix", "Ignore Brackets", K::Bool, false, "IgnoreBracket", K::Project },
        { "Verbarix", "Nb Records to skip", K::Integer, QVariant(), "SkipSize", K::Project },
        { "Verbarix", "Sample Only", K::Bool, false, "SampleOnly", K::Project },
        { "Verbarix", "Include Missing", K::Bool, false, "NewIncludeMissing", K::Project },
        { "Verbarix", "Minimum frequency", K::Integer, 10, "MinStat", K::Project },
        { "Verbarix", "MinStatF", K::Bool, true, "MinStatF", K::Project, "MinStatR" },
        { "Verbarix", "Add frequent words", K::Bool, QVariant(), "ForceInclude", K::Project },
        { "Verbarix", "MinFreq2", K::Integer, 5, "MinStat2", K::Project },
        { "Verbarix", "MinStat2", K::Bool, false, "MinStatF2", K::Project, "MinStatR2" },
        { "Verbarix", "Remove words", K::Bool, QVariant(), "ForceExclude", K::Project },
        { "Verbarix", "Max Item", K::Bool, true, "MaxItems", K::Project },
        { "Verbarix", "Nb Max Item", K::Integer, 300, "NMaxItem", K::Project },
        { "Verbarix", "Max Item Criteria", K::Integer, 2, "MaxItemCriteria", K::Project },
    };

    const QList<SettingsKey> kDisplayKeys {
        { "Verbarix", "Safe RTF", K::Bool, false, "isSafeRTFMode", K::Always },
        { "Verbarix", "Auto-update", K::Bool, true, "CheckUpdates", K::Always },
        { "Verbarix", "PCT Decimals", K::Integer, 2, "PctDecimals", K::Always },
        { "Verbarix", "Empty norm", K::Bool, false, "NormEmpty2", K::Always, "NormEmpty1" },
        { "Verbarix", "Zero Cells", K::Bool, false, "ZeroCells", K::Always },
        { "Verbarix", "Exclude Category Names", K::Bool, true, "ExcludeCName", K::Project },
        { "Verbarix", "FGridlines", K::Bool, false, "FGrid", K::Always },
        { "Verbarix", "MaxPct", K::Integer, 70, "MaxPct", K::Project },
        { "Verbarix", "Remove frequent words", K::Bool, false, "ForceExclude2", K::Project },
    };

    const QList<SettingsKey> kDropPanelKeys {
        { "Verbarix", "Drop 1", K::Integer, 250, "DropPanelWidth", K::Always },
        { "Verbarix", "Wordlist", K::Integer, 200, "DropWordListHeight", K::Always },
    };

    // The crosstab window's choices. "Probability" is 1 for one tail and 2 for two tails, "RelativeFreq" 1
    // for relative frequencies; a list position read as -1 counts as 0.
    const QList<SettingsKey> kCrosstabKeys {
        { "Verbarix", "CGridlines", K::Bool, false, "CGrid", K::Always },
        { "Verbarix", "Drop 2", K::Integer, 250, "DropPanel2", K::Always },
        { "Verbarix", "Tabulate", K::Integer, QVariant(), "CrossWhat", K::Always },
        { "Verbarix", "Display", K::Integer, QVariant(), "DisplayStat", K::Always },
        { "Verbarix", "Sort by", K::Integer, QVariant(), "SortTableList", K::Always },
        { "Verbarix", "Probability", K::Integer, 1, "CrossProbability", K::Always },
        { "Verbarix", "RelativeFreq", K::Integer, 1, "CrossRelativeFreq", K::Always },
    };

    // The co-occurrence window's options. "Probabilistic" and "Boost Clusters" are written but never read
    // back: both boxes are unchecked after every load.
    const QList<SettingsKey> kDendrogramKeys {
        { "Verbarix", "Dendrogram", K::Integer, QVariant(), "WidthDendrogram", K::Always },
        { "Verbarix", "Dendrogram font", K::Integer, QVariant(), "FontSize", K::Always },
        { "Verbarix", "Dendrogram Coefficient", K::Integer, 5, "Coefficient", K::Always },
        { "Verbarix", "Occurrence", K::Integer, 2, "OccIndicator", K::Always },
        { "Verbarix", "WindowNWord", K::Integer, 5, "WindowWord", K::Always },
        { "Verbarix", "ClusterWord", K::Bool, true, "ClusterWord", K::Always, "ClusterRecords" },
        { "Verbarix", "MDS Tolerance", K::Integer, 6, "ToleranceValue", K::Always },
        { "Verbarix", "MDS Iterations", K::Integer, 500, "MaxIterations", K::Always },
        { "Verbarix", "MDS Animation", K::Bool, false, "Animation", K::Always },
        { "Verbarix", "MDS Metric", K::Bool, true, "Classic", K::Always, "RandomLocation" },
        { "Verbarix", "Clustering order", K::Integer, 0, "ClusterOrder", K::Always },
        { "Verbarix", "Reduced clusters", K::Bool, true, "Reduce", K::Always },
        { "Verbarix", "Full matrix", K::Bool, false, "FullMatrix", K::Always },
        { "Verbarix", "Probabilistic", K::Bool, QVariant(), "isProbabilistic", K::Always },
        { "Verbarix", "Vertical lines", K::Integer, 0, "Leaves", K::Always },
        { "Verbarix", "DendroBar", K::Bool, true, "DendroBar", K::Always },
        { "Verbarix", "Bubble2D", K::Bool, false, "isBubble2D", K::Always },
        { "Verbarix", "Bubble3D", K::Bool, false, "isBubble3D", K::Always },
        { "Verbarix", "Boost Clusters", K::Bool, QVariant(), "BoostOption", K::Always },
        { "Verbarix", "Link2D", K::Bool, false, "LinkBtn", K::Always },
        { "Verbarix", "Link3D", K::Bool, false, "Link3Btn", K::Always },
    };

    const QList<SettingsKey> kListKeys {
        { "Verbarix", "Sort words by", K::Integer, 1, "SortWordList", K::Always },
        { "Verbarix", "Custom Colors", K::Bool, false, "CustomColors", K::Always },
        { "Verbarix", "Show Record", K::Bool, false, "ShowRecord", K::Always },
        { "Verbarix", "Record window", K::Integer, 200, "RecordWindow", K::Always },
        { "Verbarix", "Disable Thesaurus", K::Bool, false, "NoThesaurus", K::Always },
    };

    // Keys of older settings files (LoadLegacyTextOptions). "Overlap" and "ThesaurusNo" are written in
    // the project block.
    const QList<SettingsKey> kLegacyKeys {
        { "Verbarix", "Level", K::Integer, 1, "IncludeLevel", K::Never },
        { "Verbarix", "LevelType", K::Integer, 0, "AsShown", K::Never },
        { "Verbarix", "Stemming", K::Bool, false, "LemmatizationActive", K::Never },
        { "Verbarix", "Preprocessing", K::Bool, false, "PreprocessingActive", K::Never },
        { "Verbarix", "First Stemming", K::Bool, false, "StemmingActive", K::Never },
        { "Verbarix", "Exclusion", K::Bool, true, "ExclusionActive", K::Never },
        { "Verbarix", "Full path", K::Bool, false, "Collapse", K::Never },
        { "Verbarix", "Last Category", K::Bool, true, "CatOnly", K::Never },
        { "Verbarix", "Select", K::Bool, false, "CanSelect", K::Never },
        { "Verbarix", "Case sensitive", K::Bool, false, "CaseSensitive", K::Never },
        { "Verbarix", "Overlap", K::Bool, false, "Overlap", K::Project },
        { "Verbarix", "Characters", K::String, QString(), "ValidChar2", K::Never },
        { "Verbarix", "Embedded", K::String, QString(), "ValidChar3", K::Never },
        { "Verbarix", "Process Numeric", K::Bool, QVariant(), "ProcessNumeric", K::Never },
    };

    void readKey(const IniFile& ini, const SettingsKey& k, OptionStore& store)
    {
        const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
        if (!k.defaultValue.isValid() && !ini.valueExists(section, key))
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
        }
        store.setValue(target, v);
        if (k.partner)
            store.setValue(QLatin1String(k.partner), !v.toBool());
    }

    void readKeys(const IniFile& ini, const QList<SettingsKey>& keys, OptionStore& store)
    {
        for (const SettingsKey& k : keys)
            readKey(ini, k, store);
    }

    void writeKey(IniFile& ini, const SettingsKey& k, const OptionStore& store)
    {
        const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
        const QString target = QLatin1String(k.target);
        switch (k.kind) {
        case K::Bool:
            ini.writeBool(section, key, store.boolValue(target));
            break;
        case K::Integer:
            ini.writeInteger(section, key, store.intValue(target));
            break;
        case K::String:
            ini.writeString(section, key, store.stringValue(target));
            break;
        }
    }

    bool sameFile(const QString& a, const QString& b)
    {
        if (a.isEmpty() || b.isEmpty())
            return false;
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    }

    void readGeometry(const IniFile& ini)
    {
        QWidget* w = windowLink.mainWindow;
        if (!w)
            return;
        const QRect current = w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
        const int width = ini.readInteger("Verbarix", "Width", current.width());
        const int height = ini.readInteger("Verbarix", "Height", current.height());
        const int top = ini.readInteger("Verbarix", "Top", current.y());
        int left = ini.readInteger("Verbarix", "Left", current.x());
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() == 1 && left > screens.first()->geometry().width())
            left = 0;
        w->setGeometry(left, top, width, height);
        if (ini.readBool("Verbarix", "Maximized", false))
            w->setWindowState(w->windowState() | Qt::WindowMaximized);
    }

    void loadModel(const QString& path)
    {
        mainState().CurrentModelFile = path;
        if (windowLink.loadModel)
            windowLink.loadModel(path);
    }

    // "Process name", or the model beside an older "Category List" file.
    void readModel(const IniFile& ini, const QString& fileName)
    {
        const QString processName = ini.readString("Verbarix", "Process name", QString());
        if (!processName.isEmpty() && QFileInfo::exists(processName)) {
            loadModel(processName);
            return;
        }
        mainState().CurrentModelFile.clear();
        QString older = ini.readString("Verbarix", "Category List", QString());
        if (!older.isEmpty() && !QFileInfo::exists(older))
            older = programState().DictionariesFolder + QFileInfo(older).fileName();
        if (!older.isEmpty() && QFileInfo::exists(older)) {
            const QFileInfo fi(older);
            const QString model = fi.absolutePath() + '/' + fi.completeBaseName() + ".wmodel";
            if (QFileInfo::exists(model)) {
                loadModel(model);
                return;
            }
        }
        const bool projectOpen = windowLink.projectOpen && windowLink.projectOpen();
        if (!fileName.toLower().contains(".ini") && mainState().CurrentModelFile.isEmpty() && !projectOpen) {
            LoadLegacyTextOptions(ini);
            ResetDictionaryPage();
            const QString defaultModel = programState().DictionariesFolder + "default.wmodel";
            if (QFileInfo::exists(defaultModel))
                loadModel(defaultModel);
        }
    }

    void readTheme(const IniFile& ini, OptionStore& store)
    {
        int item = 5;
        if (!programState().MakerSettingsFile.isEmpty() && QFileInfo::exists(programState().MakerSettingsFile)) {
            const QString name = ReadIniString("OPTIONS", "Style name", "Office 2007 Luna", true);
            const int found = kStyleNames.indexOf(name);
            item = found >= 0 ? found : 5;
        } else {
            item = ini.readInteger("Verbarix", "Theme", 5);
        }
        store.setValue("MirrorStyleList", item);
        store.setValue("MirrorFlatGrid", ini.readBool("Verbarix", "Flat Grid", true));
    }

    void readCodedSegments(const IniFile& ini, const QString& fileName)
    {
        textReaderOptions().RestrictToCodes = ini.readBool("MRW", "SelectedCodes", false);
        textReaderOptions().CodeFilterIncludes = ini.readInteger("MRW", "Included", 0) == 0;
        QString codes = ini.readString("MRW", "Code list", QString());
        if (fileName.toUpper().contains(".WPJ"))
            mainState().ProjectScreenMode = ini.readInteger("MRW", "Screen", 1);
        codes.remove('[').remove(']');
        if (textReaderOptions().RestrictToCodes && sameFile(fileName, programState().ProgramSettingsFile)) {
            ShowProgramMessage(QStringLiteral("Please note that all content analysis performed on coded documents\r\n")
                + (textReaderOptions().CodeFilterIncludes ? QStringLiteral("will be restricted to segments coded as:")
                                                          : QStringLiteral("will exclude segments coded as:"))
                + QStringLiteral("\r\n\r\n") + codes);
        }
        textReaderOptions().CodeList = ';' + codes + ';';
    }

    // The controls of the text-processing options read and write the options class itself, so that
    // the run, the model file and the settings files see one set of values.
    struct OptionBinding {
        std::function<QVariant(const TextProcessingOptions&)> get;
        std::function<void(TextProcessingOptions&, const QVariant&)> set;
    };
    using TPO = TextProcessingOptions;

    const QHash<QString, OptionBinding>& optionBindings()
    {
        static const QHash<QString, OptionBinding> bindings = [] {
            QHash<QString, OptionBinding> h;
            const auto flag = [&h](const char* name, bool TPO::*field) {
                h.insert(QLatin1String(name),
                    { [field](const TPO& o) { return QVariant(o.*field); },
                        [field](TPO& o, const QVariant& v) { o.*field = v.toBool(); } });
            };
            const auto twin = [&h](const char* name, bool TPO::*field) {
                h.insert(QLatin1String(name),
                    { [field](const TPO& o) { return QVariant(!(o.*field)); },
                        [field](TPO& o, const QVariant& v) { o.*field = !v.toBool(); } });
            };
            const auto number = [&h](const char* name, int TPO::*field) {
                h.insert(QLatin1String(name),
                    { [field](const TPO& o) { return QVariant(o.*field); },
                        [field](TPO& o, const QVariant& v) { o.*field = v.toInt(); } });
            };
            const auto text = [&h](const char* name, QString TPO::*field) {
                h.insert(QLatin1String(name),
                    { [field](const TPO& o) { return QVariant(o.*field); },
                        [field](TPO& o, const QVariant& v) { o.*field = v.toString(); } });
            };
            for (const auto& [name, field] : std::initializer_list<std::pair<const char*, bool TPO::*>> {
                     { "PreprocessingActive", &TPO::PreprocessingActive }, { "StemmingActive", &TPO::StemmingActive },
                     { "LemmatizationActive", &TPO::LemmatizationActive }, { "CaseSensitive", &TPO::CaseSensitive },
                     { "ProcessNumeric", &TPO::ProcessNumeric }, { "InBraces", &TPO::InBraces },
                     { "InBracket", &TPO::InBracket }, { "IgnoreBracket", &TPO::IgnoreBracket },
                     { "RemoveDuplicates", &TPO::RemoveDuplicates },
                     { "isDuplicateDocuments", &TPO::isDuplicateDocuments }, { "isStripping", &TPO::isStripping },
                     { "StripToParagraph", &TPO::StripToParagraph }, { "isConvertEmojis", &TPO::isConvertEmojis },
                     { "NewIncludeMissing", &TPO::NewIncludeMissing }, { "SampleOnly", &TPO::SampleOnly },
                     { "ConfirmAdd", &TPO::ConfirmAdd }, { "IgnoreNumbers", &TPO::IgnoreNumbers },
                     { "IgnoreUppercase", &TPO::IgnoreUppercase }, { "isWorkOnDisk", &TPO::isWorkOnDisk },
                     { "NoThesaurus", &TPO::NoThesaurus }, { "SubstitutionActive", &TPO::SubstitutionActive },
                     { "ExclusionActive", &TPO::ExclusionActive },
                     { "CategorizationActive", &TPO::CategorizationActive }, { "Overlap", &TPO::Overlap },
                     { "isShowWarnings", &TPO::isShowWarnings }, { "CatOnly", &TPO::CatOnly },
                     { "Collapse", &TPO::Collapse }, { "MaxItems", &TPO::MaxItems }, { "MinStatF", &TPO::MinStatF },
                     { "ForceExclude", &TPO::ForceExclude }, { "MinStatF2", &TPO::MinStatF2 },
                     { "ExcludeCName", &TPO::ExcludeCName }, { "ForceExclude2", &TPO::ForceExclude2 },
                     { "LeaveZero", &TPO::LeaveZero }, { "isFromDisk", &TPO::isFromDisk } })
                flag(name, field);
            twin("MinStatR", &TPO::MinStatF);
            twin("MinStatR2", &TPO::MinStatF2);
            twin("IgnoreCase", &TPO::CaseSensitive);
            twin("isDuplicateParagraphs", &TPO::isDuplicateDocuments);
            for (const auto& [name, field] : std::initializer_list<std::pair<const char*, int TPO::*>> {
                     { "StemmingLanguage", &TPO::StemmingLanguage }, { "StripNbWords", &TPO::StripNbWords },
                     { "WeightVarList", &TPO::WeightVarList }, { "SkipSize", &TPO::SkipSize },
                     { "ThesaurusList", &TPO::ThesaurusList }, { "AsShown", &TPO::AsShown },
                     { "IncludeLevel", &TPO::IncludeLevel }, { "NMaxItem", &TPO::NMaxItem },
                     { "MaxItemCriteria", &TPO::MaxItemCriteria }, { "MinStat", &TPO::MinStat },
                     { "MinStat2", &TPO::MinStat2 }, { "MaxPct", &TPO::MaxPct }, { "ShowLst", &TPO::ShowLst },
                     { "SortWordList", &TPO::SortWordList } })
                number(name, field);
            for (const auto& [name, field] : std::initializer_list<std::pair<const char*, QString TPO::*>> {
                     { "PreprocessingList", &TPO::PreprocessingList }, { "LemmatizationList", &TPO::LemmatizationList },
                     { "ValidChar2", &TPO::WordCharacters }, { "ValidChar3", &TPO::EmbeddedCharacters },
                     { "PredictingVar", &TPO::PredictingVar }, { "LangList", &TPO::LangList } })
                text(name, field);
            // Texts of older settings files name the chosen list entries.
            text("LemmatizationListText", &TPO::LemmatizationList);
            text("PreprocessingListText", &TPO::PreprocessingList);
            h.insert(QStringLiteral("StemmingLanguageText"),
                { [](const TPO& o) { return QVariant(o.stemmingLanguageText()); },
                    [](TPO& o, const QVariant& v) { o.setStemmingLanguage(v.toString()); } });
            // "Add words with:" is a three-state box: "ForceInclude" is its checked state, and
            // "ForceIncludeGrayed" its grey one (the run adds words in both).
            h.insert(QStringLiteral("ForceInclude"),
                { [](const TPO& o) { return QVariant(o.ForceInclude == CheckState::Checked); },
                    [](TPO& o, const QVariant& v) {
                        o.ForceInclude = v.toBool() ? CheckState::Checked : CheckState::Unchecked;
                    } });
            h.insert(QStringLiteral("ForceIncludeGrayed"),
                { [](const TPO& o) { return QVariant(o.ForceInclude == CheckState::Greyed); },
                    [](TPO& o, const QVariant& v) {
                        if (v.toBool())
                            o.ForceInclude = CheckState::Greyed;
                        else if (o.ForceInclude == CheckState::Greyed)
                            o.ForceInclude = CheckState::Unchecked;
                    } });
            return h;
        }();
        return bindings;
    }

} // namespace

bool OptionStore::contains(const QString& name) const
{
    return optionBindings().contains(name) || values_.contains(name);
}

QVariant OptionStore::value(const QString& name) const
{
    const auto it = optionBindings().constFind(name);
    if (it != optionBindings().cend())
        return it->get(MainOptions());
    return values_.value(name);
}

bool OptionStore::isBound(const QString& name)
{
    return optionBindings().contains(name);
}

OptionStore::OptionStore()
{
    reset();
}

void OptionStore::setValue(const QString& name, const QVariant& value)
{
    const auto it = optionBindings().constFind(name);
    if (it != optionBindings().cend())
        it->set(MainOptions(), value);
    else
        values_.insert(name, value);
    if (changed)
        changed(name);
}

void OptionStore::reset()
{
    // The text-processing options start from the options class's defaults; the window keeps its
    // notifications and lists.
    {
        TextProcessingOptions& o = MainOptions();
        TextProcessingOptions fresh;
        fresh.notify = o.notify;
        fresh.StemmingLanguages = o.StemmingLanguages;
        fresh.LemmatizationItems = o.LemmatizationItems;
        fresh.PreprocessingItems = o.PreprocessingItems;
        fresh.ThesaurusItems = o.ThesaurusItems;
        fresh.WeightVarItems = o.WeightVarItems;
        o = fresh;
    }
    // Start values of the other controls as laid out in the windows.
    values_ = {
        { "InBraces", true },
        { "InBracket", false },
        { "isConvertEmojis", false },
        { "RemoveDuplicates", false },
        { "IgnoreBracket", false },
        { "SkipSize", 10 },
        { "SampleOnly", false },
        { "NewIncludeMissing", false },
        { "MinStat", 30 },
        { "MinStatF", true },
        { "MinStatR", false },
        { "ForceInclude", true },
        { "ForceIncludeGrayed", false },
        { "MinStat2", 5 },
        { "MinStatF2", false },
        { "MinStatR2", true },
        { "ForceExclude", false },
        { "ForceExclude2", false },
        { "LeaveZero", false },
        { "MaxItems", true },
        { "NMaxItem", 300 },
        { "MaxItemCriteria", 2 },
        { "ExcludeCName", true },
        { "MaxPct", 70 },
        { "Overlap", false },
        { "ThesaurusList", 1 },
        { "ThesaurusCount", 2 },
        { "ThesaurusName", QStringLiteral("English") },
        { "isSafeRTFMode", false },
        { "CheckUpdates", true },
        { "PctDecimals", 1 },
        { "NormEmpty1", true },
        { "NormEmpty2", false },
        { "ZeroCells", false },
        { "FGrid", false },
        { "DropPanelWidth", 250 },
        { "DropWordListHeight", 200 },
        { "ShowLst", 1 },
        { "SortWordList", 1 },
        { "CustomColors", false },
        { "ShowRecord", false },
        { "RecordWindow", 200 },
        { "NoThesaurus", false },
        { "MirrorStyleList", 5 },
        { "MirrorFlatGrid", true },
        { "PreprocessingActive", false },
        { "StemmingActive", false },
        { "LemmatizationActive", false },
        { "CaseSensitive", false },
        { "IgnoreCase", true },
        { "ProcessNumeric", false },
        { "ValidChar2", QString() },
        { "ValidChar3", QString() },
        { "ExclusionActive", true },
        { "SubstitutionActive", false },
        { "CategorizationActive", false },
        { "IncludeLevel", 1 },
        { "AsShown", 0 },
        { "Collapse", false },
        { "CatOnly", true },
        { "CanSelect", false },
        { "WeightVarList", -1 },
        { "CategorizationList", -1 },
        { "DisableInternet", false },
        { "TempDir", QString() },
        { "isCustomTempDir", false },
        { "isWindowsTempDir", true },
        { "DisplayStartup", true },
        { "CGrid", false },
        { "DropPanel2", 250 },
        { "CrossWhat", 0 },
        { "DisplayStat", 0 },
        { "SortTableList", 1 },
        { "CrossProbability", 1 },
        { "CrossRelativeFreq", 1 },
        // The co-occurrence window's form: keywords, first order, no unit chosen yet, a window of 5 words,
        // "Association Strength (occurrence)", single-word clusters removed, randomized scaling.
        { "WidthDendrogram", 70 },
        { "FontSize", 9 },
        { "Coefficient", 5 },
        { "OccIndicator", -1 },
        { "WindowWord", 5 },
        { "ClusterWord", true },
        { "ClusterRecords", false },
        { "ToleranceValue", 6 },
        { "MaxIterations", 500 },
        { "Animation", false },
        { "Classic", false },
        { "RandomLocation", true },
        { "ClusterOrder", 0 },
        { "Reduce", true },
        { "FullMatrix", false },
        { "isProbabilistic", false },
        { "Leaves", 0 },
        { "DendroBar", true },
        { "isBubble2D", false },
        { "isBubble3D", false },
        { "BoostOption", false },
        { "LinkBtn", false },
        { "Link3Btn", false },
    };
}

OptionStore& mainOptions()
{
    static OptionStore store;
    return store;
}

const QList<SettingsKey>& programSettingsKeys()
{
    static const QList<SettingsKey> all = [] {
        QList<SettingsKey> keys { { "Options", "From Ferrolt", K::Bool, true, "FromFerrolt", K::Never } };
        keys += kTextOptionKeys;
        keys += kDisplayKeys;
        keys += kDropPanelKeys;
        keys += kListKeys;
        keys += kCrosstabKeys;
        keys += kDendrogramKeys;
        keys += kLegacyKeys;
        return keys;
    }();
    return all;
}

void setSettingsWindowLink(const SettingsWindowLink& link)
{
    windowLink = link;
}

void LoadProgramSettings(const QString& fileName, bool withGeometry)
{
    const IniFile ini(fileName);
    OptionStore& store = mainOptions();
    mainState().FromFerrolt = ini.readBool("Options", "From Ferrolt", true);
    if (withGeometry)
        readGeometry(ini);
    readModel(ini, fileName);
    readKeys(ini, kTextOptionKeys, store);
    readKeys(ini, kDisplayKeys, store);
    textReaderOptions().SafeRtfMode = store.boolValue("isSafeRTFMode");
    readTheme(ini, store);
    readKeys(ini, kDropPanelKeys, store);
    if (store.intValue("DropPanelWidth") == 0)
        store.setValue("DropPanelWidth", 100);
    if (store.contains("DropPanelHeight")) {
        const int limit = int(std::lround(0.7 * store.intValue("DropPanelHeight")));
        if (store.intValue("DropWordListHeight") > limit)
            store.setValue("DropWordListHeight", limit);
    }
    store.setValue("ShowLst", 1);
    readKeys(ini, kListKeys, store);
    mainState().CustomColors = store.boolValue("CustomColors");
    mainState().ShowRecord = store.boolValue("ShowRecord");
    mainState().RecordWindow = store.intValue("RecordWindow");
    mainState().ThesaurusDisabled = store.boolValue("NoThesaurus");
    readCodedSegments(ini, fileName);
    readKeys(ini, kCrosstabKeys, store);
    readKeys(ini, kDendrogramKeys, store);
    store.setValue("isProbabilistic", false);
    store.setValue("BoostOption", false);
    for (const char* position : { "CrossWhat", "DisplayStat", "SortTableList" })
        if (store.intValue(QLatin1String(position)) == -1)
            store.setValue(QLatin1String(position), 0);
    // The Included/Leftover choice and the word sort are never left without an item.
    const bool categorize = store.boolValue("CategorizationActive");
    store.setValue("ForceIncludeGrayed", !categorize);
    if (store.intValue("ShowLst") == -1)
        store.setValue("ShowLst", 0);
    if (store.intValue("SortWordList") == -1)
        store.setValue("SortWordList", 1);
}

namespace
{
    QList<std::function<void(const QString&)>>& settingsWriters()
    {
        static QList<std::function<void(const QString&)>> writers;
        return writers;
    }
} // namespace

void addSettingsWriter(std::function<void(const QString& fileName)> writer)
{
    settingsWriters().append(std::move(writer));
}

void SaveProgramSettings(const QString& fileName)
{
    IniFile ini(fileName);
    const OptionStore& store = mainOptions();
    QWidget* w = windowLink.mainWindow;
    const bool maximized = w && w->isMaximized();
    ini.writeBool("Verbarix", "Maximized", maximized);
    if (w && !maximized) {
        const QRect g = w->geometry();
        ini.writeInteger("Verbarix", "Width", g.width());
        ini.writeInteger("Verbarix", "Height", g.height());
        ini.writeInteger("Verbarix", "Top", g.y());
        ini.writeInteger("Verbarix", "Left", g.x());
    }
    ini.writeString("Verbarix", "Process name", mainState().CurrentModelFile);
    // The text-processing options belong to the project and its model: they are kept only in the
    // options file of a project that has a model.
    if (!mainState().CurrentModelFile.isEmpty() && sameFile(fileName, projectState().ProjectOptionsFile)) {
        for (const SettingsKey& k : programSettingsKeys())
            if (k.saved == K::Project)
                writeKey(ini, k, store);
        ini.writeInteger("Verbarix", "ThesaurusNo", store.intValue("ThesaurusList"));
        ini.writeString("Verbarix", "ThesaurusName", store.stringValue("ThesaurusName"));
    }
    ini.writeInteger("Verbarix", "Show words", 1);
    for (const SettingsKey& k : programSettingsKeys())
        if (k.saved == K::Always)
            writeKey(ini, k, store);
    ini.writeBool("Verbarix", "Flat Grid", store.boolValue("MirrorFlatGrid"));
    ini.save();
    for (const auto& writer : settingsWriters())
        writer(fileName);
}

void SaveProgramSettingsToDefault()
{
    SaveProgramSettings(programState().ProgramSettingsFile);
}

void LoadProjectSettings(bool fromProgramFile, bool withGeometry, const QString& dataFile)
{
    if (!dataFile.isEmpty()) {
        const QFileInfo fi(dataFile);
        mainState().OptionsExtension = QFileInfo::exists(fi.absolutePath() + '/' + fi.completeBaseName() + ".WPJ")
            ? QStringLiteral(".WPJ")
            : QStringLiteral(".opt");
    }
    LoadProgramSettings(
        fromProgramFile ? programState().ProgramSettingsFile : projectState().ProjectOptionsFile, withGeometry);
}

void LoadThemeSettings()
{
    const IniFile ini(programState().ProgramSettingsFile);
    mainOptions().setValue("MirrorStyleList", ini.readInteger("Verbarix", "Theme", 5));
    mainOptions().setValue("MirrorFlatGrid", ini.readBool("Verbarix", "Flat Grid", true));
}

void ResetDictionaryPage()
{
    OptionStore& s = mainOptions();
    s.setValue("CategorizationList", -1);
    mainState().CurrentModelFile.clear();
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

void LoadLegacyTextOptions(const IniFile& ini)
{
    OptionStore& s = mainOptions();
    readKeys(ini, kLegacyKeys, s);
    for (const auto& [key, target] : { std::pair { "Stemming type", "LemmatizationListText" },
             std::pair { "First Stemming type", "StemmingLanguageText" },
             std::pair { "Preprocessing type", "PreprocessingListText" } }) {
        const QString v = ini.readString("Verbarix", QLatin1String(key), QString());
        if (!v.isEmpty())
            s.setValue(QLatin1String(target), v);
    }
    QString exclusion = ini.readString("Verbarix", "Exclusion List", programState().DictionariesFolder + "English.exc");
    if (!QFileInfo::exists(exclusion))
        exclusion = programState().DictionariesFolder + QFileInfo(exclusion).fileName();
    if (QFileInfo::exists(exclusion))
        s.setValue("ExclusionListFile", exclusion);
    const int thesaurus = ini.readInteger("Verbarix", "ThesaurusNo", 1);
    if (thesaurus < s.intValue("ThesaurusCount"))
        s.setValue("ThesaurusList", thesaurus);
    s.setValue("IgnoreCase", !s.boolValue("CaseSensitive"));
}

} // namespace vx
