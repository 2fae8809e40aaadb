// vxpyroutine: runs the Python preprocessing routine of the program in a process of its own, so that a
// routine that never returns, ends its process or crashes the interpreter takes nothing of the program
// with it. The program starts it with one socket as standard input and output and sends one request at
// a time; the routine's own printing goes to the standard error.
//
// Frames, both ways: 1 byte kind, 4 bytes length (little-endian), that many bytes of UTF-8.
//   to the host:   'S' script (compile it: run it in a fresh namespace, keep its preprocessText)
//                  'A' text (call preprocessText on it)
//   to the program: 'D' done (for 'A' the text returned), 'N' the function returned None,
//                  'X' the script defines no callable preprocessText, 'F' the error ("Type: message (line n)")
#pragma push_macro("slots")
#undef slots
#include <Python.h>
#pragma pop_macro("slots")

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{

int g_in = -1;
int g_out = -1;

bool readAll(char* buf, size_t n)
{
    while (n > 0) {
        const ssize_t got = ::read(g_in, buf, n);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buf += got;
        n -= size_t(got);
    }
    return true;
}

bool writeAll(const char* buf, size_t n)
{
    while (n > 0) {
        const ssize_t put = ::write(g_out, buf, n);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        buf += put;
        n -= size_t(put);
    }
    return true;
}

bool reply(char kind, const std::string& payload)
{
    char head[5] = { kind };
    const auto n = uint32_t(payload.size());
    for (int i = 0; i < 4; ++i)
        head[1 + i] = char((n >> (8 * i)) & 0xFF);
    return writeAll(head, 5) && writeAll(payload.data(), payload.size());
}

std::string utf8(PyObject* o)
{
    Py_ssize_t size = 0;
    const char* data = o ? PyUnicode_AsUTF8AndSize(o, &size) : nullptr;
    return data ? std::string(data, size_t(size)) : std::string();
}

// The current Python error as "Type: message (line n)", cleared.
std::string takeError()
{
    PyObject *type = nullptr, *value = nullptr, *trace = nullptr;
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    std::string text;
    if (type)
        if (PyObject* name = PyObject_GetAttrString(type, "__name__")) {
            text = utf8(name);
            Py_DECREF(name);
        }
    if (value)
        if (PyObject* s = PyObject_Str(value)) {
            const std::string message = utf8(s);
            if (!message.empty())
                text += (text.empty() ? "" : ": ") + message;
            Py_DECREF(s);
        }
    if (trace)
        if (PyObject* line = PyObject_GetAttrString(trace, "tb_lineno")) {
            const long n = PyLong_AsLong(line);
            if (n > 0)
                text += " (line " + std::to_string(n) + ")";
            Py_DECREF(line);
        }
    PyErr_Clear();
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(trace);
    return text.empty() ? "Python error" : text;
}

PyObject* g_function = nullptr;

bool compile(const std::string& source)
{
    Py_CLEAR(g_function);
    PyObject* globals = PyDict_New();
    if (PyObject* name = PyUnicode_FromString("__main__")) {
        PyDict_SetItemString(globals, "__name__", name);
        Py_DECREF(name);
    }
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyObject* code = Py_CompileString(source.c_str(), "<routine>", Py_file_input);
    PyObject* done = code ? PyEval_EvalCode(code, globals, globals) : nullptr;
    Py_XDECREF(code);
    if (!done) {
        Py_DECREF(globals);
        return reply('F', takeError());
    }
    Py_DECREF(done);
    PyObject* f = PyDict_GetItemString(globals, "preprocessText"); // borrowed
    if (f && PyCallable_Check(f)) {
        Py_INCREF(f);
        g_function = f;
    }
    Py_DECREF(globals);
    return reply(g_function ? 'D' : 'X', std::string());
}

bool apply(const std::string& text)
{
    if (!g_function)
        return reply('X', std::string());
    PyObject* arg = PyUnicode_DecodeUTF8(text.data(), Py_ssize_t(text.size()), "replace");
    PyObject* result = arg ? PyObject_CallOneArg(g_function, arg) : nullptr;
    Py_XDECREF(arg);
    if (!result)
        return reply('F', takeError());
    if (result == Py_None) {
        Py_DECREF(result);
        return reply('N', std::string());
    }
    PyObject* s = PyObject_Str(result);
    Py_DECREF(result);
    Py_ssize_t size = 0;
    const char* data = s ? PyUnicode_AsUTF8AndSize(s, &size) : nullptr;
    if (!data) {
        Py_XDECREF(s);
        return reply('F', takeError());
    }
    const std::string out(data, size_t(size));
    Py_DECREF(s);
    return reply('D', out);
}

} // namespace

int main()
{
    // The requests and replies keep the socket to themselves: what the routine prints goes to the
    // standard error, and what it reads finds nothing.
    g_in = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
    g_out = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (g_in < 0 || g_out < 0)
        return 2;
    ::dup2(2, 1);
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0)
        ::dup2(null, 0);
    Py_InitializeEx(0);
    for (;;) {
        char head[5];
        if (!readAll(head, 5))
            break;
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n |= uint32_t(uint8_t(head[1 + i])) << (8 * i);
        std::string payload(n, '\0');
        if (n > 0 && !readAll(payload.data(), n))
            break;
        const bool answered = head[0] == 'S' ? compile(payload)
            : head[0] == 'A'                 ? apply(payload)
                                             : reply('F', std::string("unknown request"));
        std::fflush(stderr);
        if (!answered)
            break;
    }
    Py_CLEAR(g_function);
    // The program has gone or closed the socket: nothing waits for a clean interpreter end.
    std::_Exit(0);
}
