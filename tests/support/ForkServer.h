// A test program started as "<program> --vx-fork-server <name>" serves forks of itself: loaded and
// initialised once, it forks a child for every test the launcher (tests/support/TestLaunch.c) asks
// for, so that a test pays neither the loading of Qt and the other libraries nor the program's
// static initialisation. The child goes on as if started with the launcher's arguments,
// environment, working folder and standard streams.
#pragma once

namespace vxtest
{

// Returns at once unless argv asks for the server. The server itself never returns: it ends when
// it has had nothing to do for a while. In each forked child it returns with argc and argv replaced
// by the test's own.
void serveForksWhenAsked(int& argc, char**& argv);

} // namespace vxtest
