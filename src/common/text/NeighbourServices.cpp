// Holders of the installed engine and main-window services, and the loud stand-ins used while none is.
#include "common/text/NeighbourServices.h"

#include <QtDebug>

namespace vx
{

namespace
{
    // The [[noreturn]] mark lets the value-returning overrides below consist of this call alone,
    // with no made-up result after it. That holds only while reportServiceMissing does not come
    // back, because returning from a [[noreturn]] function is undefined behaviour.
    [[noreturn]] void missing(const char* method)
    {
        reportServiceMissing(method);
    }

    // Answers while installedEngine is null. The base methods quietly give neutral results, so a
    // virtual method added there needs an override here too, or its call would pass unreported.
    class MissingEngine final : public TextEngineServices
    {
    public:
        int isExpressionExcluded(const QString&, int) override { missing("TextEngineServices::isExpressionExcluded"); }
        QString lemmatize(const QString&) override { missing("TextEngineServices::lemmatize"); }
        bool dictionaryHasDuplicates() const override { missing("TextEngineServices::dictionaryHasDuplicates"); }
        QStringList* lemmaPairList() override { missing("TextEngineServices::lemmaPairList"); }
        bool saveCategorizationModel(const QString&, int) override
        {
            missing("TextEngineServices::saveCategorizationModel");
        }
    };

    class MissingWindow final : public MainWindowServices
    {
    public:
        QStringList exclusionListItems() const override { missing("MainWindowServices::exclusionListItems"); }
        void addExclusionListItem(const QString&) override { missing("MainWindowServices::addExclusionListItem"); }
        int newUndoId() override { missing("MainWindowServices::newUndoId"); }
        void checkIfCanUndo() override { missing("MainWindowServices::checkIfCanUndo"); }
        bool startingUp() const override { missing("MainWindowServices::startingUp"); }
        QString currentModelFile() const override { missing("MainWindowServices::currentModelFile"); }
        Answer askYesNo(const QString&) override { missing("MainWindowServices::askYesNo"); }
        int deepestCategorizationLevel() const override { missing("MainWindowServices::deepestCategorizationLevel"); }
        int includeLevelMaximum() const override { missing("MainWindowServices::includeLevelMaximum"); }
        void setIncludeLevelMaximum(int) override { missing("MainWindowServices::setIncludeLevelMaximum"); }
        int includeLevelValue() const override { missing("MainWindowServices::includeLevelValue"); }
        void setIncludeLevelValue(int) override { missing("MainWindowServices::setIncludeLevelValue"); }
        bool lemmatizationActive() const override { missing("MainWindowServices::lemmatizationActive"); }
        QString validCharsField() const override { missing("MainWindowServices::validCharsField"); }
    };

    MissingEngine missingEngine;
    MissingWindow missingWindow;
    // Both pointers are borrowed, never deleted here; null selects the reporting object above.
    TextEngineServices* installedEngine = nullptr;
    MainWindowServices* installedWindow = nullptr;
} // namespace

// The pointer is tested on every call, so a newly installed engine is seen at once, but a
// reference kept from an earlier call still names the former object.
TextEngineServices& textEngineServices()
{
    return installedEngine ? *installedEngine : missingEngine;
}

// Null brings missingEngine back. Only the address is kept, so the object must outlive its
// installation.
void setTextEngineServices(TextEngineServices* services)
{
    installedEngine = services;
}

MainWindowServices& mainWindowServices()
{
    return installedWindow ? *installedWindow : missingWindow;
}

void setMainWindowServices(MainWindowServices* services)
{
    installedWindow = services;
}

// The initialisers save the installed pointers before the body overwrites them with this object's
// own members.
ScopedNeutralServices::ScopedNeutralServices()
    : previousEngine_(installedEngine)
    , previousWindow_(installedWindow)
{
    installedEngine = &engine_;
    installedWindow = &window_;
}

// Puts back what the constructor found, which may be null. Nested scopes must therefore end in
// reverse order, and anything installed in between is dropped.
ScopedNeutralServices::~ScopedNeutralServices()
{
    installedEngine = previousEngine_;
    installedWindow = previousWindow_;
}

} // namespace vx
