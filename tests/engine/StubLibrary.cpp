// A stand-in engine library for the binding's tests: every entry point answers 0. Built several
// times, each time with one entry point renamed away, to check that the binding refuses it.
#include <cstdint>

#define VX_ENTRY(name, kind, called)                                                                                   \
    extern "C" __attribute__((visibility("default"))) intptr_t name(...)                                               \
    {                                                                                                                  \
        return 0;                                                                                                      \
    }
#include "textengine/EntryPoints.inc"
