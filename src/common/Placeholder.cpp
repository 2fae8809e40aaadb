// Keeps the library non-empty until its first routines land.
namespace vx {
int commonLibraryVersion() { return 1; }
}
