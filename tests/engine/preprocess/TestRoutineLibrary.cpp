// A library of preprocessing functions used by the tests: the calling contract of user libraries.
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" {

// Upper-cases ASCII letters, staying within the buffer.
__attribute__((visibility("default"))) void VXUpper(const char* in, char* out, int32_t size)
{
    int32_t i = 0;
    for (; in[i] != 0 && i < size; ++i)
        out[i] = (in[i] >= 'a' && in[i] <= 'z') ? char(in[i] - 32) : in[i];
    if (i < size)
        out[i] = 0;
}

// Writes three characters and a null.
__attribute__((visibility("default"))) void VXThree(const char*, char* out, int32_t size)
{
    if (size >= 4)
        std::memcpy(out, "abc", 4);
}

// Writes the buffer size it was given, as decimal text, when it fits.
__attribute__((visibility("default"))) void VXSize(const char*, char* out, int32_t size)
{
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", size);
    if (n < size)
        std::memcpy(out, text, size_t(n) + 1);
}

// Fills the whole buffer, without a null, cutting a two-byte character at the end.
__attribute__((visibility("default"))) void VXFill(const char*, char* out, int32_t size)
{
    for (int32_t i = 0; i < size; ++i)
        out[i] = (i == size - 1) ? char(0xC3) : 'x';
}

// For the list of a library's routine functions: a weak function is offered; data, hidden functions
// and functions of other names are not.
__attribute__((weak, visibility("default"))) void VXWeak(const char*, char* out, int32_t size)
{
    if (size > 0)
        out[0] = 0;
}
__attribute__((visibility("default"))) int VXData = 1;
__attribute__((visibility("hidden"))) void VXHidden(const char*, char* out, int32_t size)
{
    if (size > 0)
        out[0] = 0;
}
__attribute__((visibility("default"))) void OtherFunction(const char* in, char* out, int32_t size)
{
    VXHidden(in, out, size);
}
}
