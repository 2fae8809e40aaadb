// The data layer's registrations: a peer's TERMINATE reaches the normal close of the project with its
// save question; and the shared routines': start-up messages reach the program's message box.
#include "common/settings/Settings.h"
#include "project/ProjectTestEnv.h"

#include "ProgramProject.h"
#include "common/environment/Startup.h"
#include "common/messenger/AppMessenger.h"
#include "data/ui/DataServices.h"

#include <QCoreApplication>

using namespace vx;

namespace
{

using DataServices = ProjectTestEnv;

TEST_F(DataServices, PeerTerminateClosesTheProjectWithItsSaveQuestion)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    // The data services' messenger lives as long as the application: so must its runtime folder,
    // which goes once the application (and the messenger's socket) is gone.
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    // A change the package does not hold yet: the close asks about it.
    ASSERT_TRUE(WriteProjectOption(
        session.project(), QStringLiteral("OPTIONS"), QStringLiteral("Description"), QStringLiteral("{NAME} changed")));
    ASSERT_TRUE(session.project().ProjectModified);

    // A program that must run alone under the data module's Id tells the newcomer to end.
    AppMessenger single;
    single.setId(6677);
    single.setListen(true);
    single.setSingleton(true);
    single.Start();
    dialogs.answer(mrNo);
    registerDataServices(vxtest::programProject(session));

    ASSERT_TRUE(vxtest::waitUntil([this] { return session.project().ProjectFileName.isEmpty(); }, 5000))
        << "the project was closed";
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shown().first().text.startsWith(QStringLiteral("Do you want to save changes")));
    EXPECT_EQ(dialogs.unanswered(), 0);
}

} // namespace
