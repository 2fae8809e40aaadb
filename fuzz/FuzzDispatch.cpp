// The entry points of a fuzz program holding several targets: the name it was started as
// (fuzz_<name>, a link to the program) chooses the target, as libFuzzer hands argv to the set-up.
#include "FuzzDispatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

const vx::fuzz::Target* chosen = nullptr;

const char* baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

// The font system keeps caches for the whole process that it never frees; they are not ours (the
// targets that draw with the toolkit, fuzz/FuzzApplication.h).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libharfbuzz.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const char* started = *argc > 0 ? baseName((*argv)[0]) : "";
    const char* name = std::strncmp(started, "fuzz_", 5) == 0 ? started + 5 : started;
    for (const vx::fuzz::Target* t = vx::fuzz::targets; t->name; ++t) {
        if (std::strcmp(t->name, name) == 0) {
            chosen = t;
            break;
        }
    }
    if (!chosen) {
        // Started by its own name (or a wrong link): nothing to fuzz, so say what it could be.
        std::fprintf(stderr, "%s: start this program as one of its fuzz targets:", started);
        for (const vx::fuzz::Target* t = vx::fuzz::targets; t->name; ++t)
            std::fprintf(stderr, " fuzz_%s", t->name);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    return chosen->initialize ? chosen->initialize(argc, argv) : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return chosen->testOneInput(data, size);
}
