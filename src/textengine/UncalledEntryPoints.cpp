// The entry points the program binds but never calls answer with neutral values. They are weak, so
// that one the library does implement (in Exports.cpp) takes the place of its stand-in here.
#include <cstdint>

#define VX_STUB_1(name)
#define VX_STUB_0(name)                                                                                                \
    extern "C" __attribute__((visibility("default"), weak)) intptr_t name(...)                                         \
    {                                                                                                                  \
        return 0;                                                                                                      \
    }
#define VX_ENTRY(name, kind, called) VX_STUB_##called(name)
#include "textengine/EntryPoints.inc"
