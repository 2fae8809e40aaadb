// Fuzzes opening a report store received in a package: the input is the whole store file. Every page is
// read and its content decoded by its type; a damaged store must be refused or read, never crash.
#include "FuzzApplication.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/ui/StringGrid.h"
#include "common/ui/TreeControl.h"
#include "data/ui/reports/ReportStores.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdint>

namespace
{

// Writes the input to disk as a report store, opens it through a project link and decodes each
// page it yields. The link answers with fixed values, no variables and no cases, and refuses each
// change, so the store can run without a real project. Scripted dialogs are installed once before
// the first input, while folder, project state, link and stores are built anew for each one. An
// SqliteError ends an input normally; other exceptions reach the fuzzer.
class Link : public vx::ReportProjectLink
{
public:
    QString dataFileName() const override { return QStringLiteral("MRWProj.dbf"); }
    void setReportChanged() override { }
    QString sanitizeVarName(const QString& text) const override { return text; }
    bool hasVariable(const QString&) const override { return false; }
    void beginCaseImport() override { }
    bool dropVariables(const QStringList&) override { return false; }
    bool addVariables(const QList<vx::ImportedColumn>&) override { return false; }
    int caseCount() const override { return 0; }
    vx::ImportStorage importStorage(const QString&) const override { return vx::ImportStorage::Skip; }
    bool writeCaseValues(int, const QList<QPair<QString, QVariant>>&) override { return false; }
    void endCaseImport() override { }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vx::fuzz::startApplication(argc, argv);
    // Static because its address is handed over below and has to stay valid after this function
    // returns.
    static vx::ScriptedDialogs dialogs;
    vx::setUserDialogs(&dialogs);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared first, so it is destroyed last: the folder is removed only after the stores are
    // gone, and no file in it carries over to the next input.
    QTemporaryDir dir;
    vx::ProjectState project;
    project.ProjectOptionsFile = dir.filePath(QStringLiteral("MRWProj.wpj"));
    {
        // Shares its folder and base name with the options file set above. The inner scope closes
        // the file, writing out its buffer, before the stores open.
        QFile f(dir.filePath(QStringLiteral("MRWProj.sup")));
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    Link link;
    vx::ReportStores stores(link, project);
    stores.OpenSupplementStore();
    try {
        for (const vx::ReportPage& page : stores.readPages(false)) {
            switch (page.type) {
            case vx::kGridPage: {
                vx::StringGrid grid;
                vx::LoadGridContent(page.content, grid);
                break;
            }
            case vx::kChartPage: {
                vx::Chart chart;
                vx::LoadChartContent(page.content, chart);
                break;
            }
            case vx::kPicturePage: {
                QImage image;
                vx::LoadPictureContent(page.content, image);
                break;
            }
            case vx::kTreePage: {
                vx::TreeControl tree;
                vx::LoadTreeContent(page.content, tree);
                break;
            }
            // Any other type value, including one that only damage could produce, is decoded as
            // rich text, so no page is skipped.
            default: {
                QTextDocument document;
                vx::LoadRichTextContent(page.content, document);
                break;
            }
            }
        }
        // Reached only when reading and decoding the pages threw nothing.
        stores.ReadMiscData(1);
    } catch (const vx::SqliteError&) {
        // A damaged table is reported to the caller as an error.
    }
    return 0;
}
