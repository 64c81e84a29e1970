#pragma once
// Weak handles to scene objects and components: they read as null once their target is destroyed,
// so cars, targets and pickups can be held across frames without dangling.

#include "engine/core/Lifetime.h"

#include <memory>

namespace Engine
{

/// A weak handle to T (a SceneObject, a Component or a Transform). Reads as null after destruction.
template <typename T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Takes a handle to a live target (or null).
    Ref(T* target) : ptr(target), life(target ? target->LifetimeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    /// Converts from a handle to a derived type.
    template <typename U> Ref(const Ref<U>& other) : ptr(other.ptr), life(other.life) {}

    /// The target, or null once it is destroyed (or for an empty handle).
    T* Get() const { return life && life->alive ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    /// Two handles are equal when they name the same target (even if it is destroyed).
    template <typename U> bool operator==(const Ref<U>& other) const { return ptr == other.ptr; }
    /// Forgets the target.
    void Reset()
    {
        ptr = nullptr;
        life.reset();
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<const Lifetime> life;
    template <typename U> friend class Ref;
};

} // namespace Engine
