#pragma once
// The instance of a service that the program's wiring (or a test) installed. A class whose callers
// reach it through static calls keeps those calls, and they read the instance installed here; the
// owner of the instance installs it with a Scope for as long as it lives, and the previous one comes
// back when that Scope ends. Nothing is installed by default: a call that needs an instance when none
// is installed fails with a clear error instead of creating one behind the caller's back.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace Engine
{

/// The installed instance of T, one slot per T.
template <typename T> class Installed
{
public:
    /// The installed instance, or null.
    static T* Get() { return current; }
    /// The installed instance; std::logic_error naming T when none is installed.
    static T& Require()
    {
        if (current == nullptr)
        {
            throw std::logic_error("No " + TypeName() +
                                   " is installed: the program's wiring (or the test) must install one.");
        }
        return *current;
    }

    /// Installs an instance (not owned) for the life of the scope, then brings the previous one back.
    class Scope
    {
    public:
        explicit Scope(T& instance) : previous(current), mine(&instance) { current = &instance; }
        ~Scope()
        {
            // Scopes end in reverse order; one that ends out of order leaves the newer instance alone.
            if (current == mine)
            {
                current = previous;
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* previous;
        T* mine;
    };

private:
    static std::string TypeName()
    {
        int status = 0;
        const std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? name.get() : typeid(T).name();
    }

    inline static T* current = nullptr;
};

/// A static event of a facade that stands for the event member `Member` of the installed Owner: adding,
/// removing, raising and subscribing act on that instance's event.
template <typename Owner, typename EventType, EventType Owner::*Member> class InstalledEvent
{
public:
    /// The event of the installed instance.
    EventType& Get() const { return Installed<Owner>::Require().*Member; }
    /// Lets a Subscription be taken on the installed instance's event.
    operator EventType&() const { return Get(); }

    /// Adds a handler to the installed instance's event.
    template <typename Handler> auto Add(Handler&& handler) const
    {
        return Get().Add(std::forward<Handler>(handler));
    }
    /// Removes a handler from the installed instance's event.
    template <typename Id> void Remove(Id id) const { Get().Remove(id); }
    /// Raises the installed instance's event.
    template <typename... Args> void Raise(Args&&... args) const { Get().Raise(std::forward<Args>(args)...); }
};

} // namespace Engine
