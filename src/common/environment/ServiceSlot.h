// The place where the program installs one implementation of a seam (a window, the data module, the
// analysis run) for the code that needs it. Reaching a seam before anything was installed fails loudly
// (ServiceNotInstalled, after a critical log line): a silent neutral answer would let the program run on
// with wrong results. Tests install a neutral class explicitly, for their lifetime (ScopedService).
#pragma once

#include <stdexcept>
#include <utility>

namespace vx
{

// A seam was used while nothing was installed behind it; what() names the seam or the method.
class ServiceNotInstalled : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Logs "<what> was used before the program installed its implementation" and throws it.
[[noreturn]] void reportServiceMissing(const char* what);

template <class Service>
class ServiceSlot
{
public:
    // `accessor` names the seam in the message, e.g. "programWindows()".
    explicit constexpr ServiceSlot(const char* accessor)
        : m_accessor(accessor)
    {
    }
    Service& get() const
    {
        if (!m_service)
            reportServiceMissing(m_accessor);
        return *m_service;
    }
    // Installs `service` (not owned; nullptr uninstalls) and returns what was installed before.
    Service* install(Service* service) { return std::exchange(m_service, service); }
    bool installed() const { return m_service != nullptr; }

private:
    const char* m_accessor;
    Service* m_service = nullptr;
};

// Takes `service` out through the seam's setter when it is the one installed; another stays installed.
template <class Service>
void uninstallService(Service* (*set)(Service*), Service* service)
{
    Service* previous = set(nullptr);
    if (previous != service)
        set(previous);
}

// Installs an object of its own (by default the seam's neutral base class) for its lifetime, then puts
// back what was installed before: `ScopedService<ProgramWindows> windows(setProgramWindows);`.
template <class Service, class Implementation = Service>
class ScopedService
{
public:
    using Setter = Service* (*)(Service*);
    template <class... Args>
    explicit ScopedService(Setter set, Args&&... args)
        : m_object(std::forward<Args>(args)...)
        , m_set(set)
        , m_previous(set(&m_object))
    {
    }
    ~ScopedService() { m_set(m_previous); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;
    Implementation& get() { return m_object; }
    Implementation* operator->() { return &m_object; }

private:
    Implementation m_object;
    Setter m_set;
    Service* m_previous;
};

} // namespace vx
