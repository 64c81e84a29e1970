#pragma once
// A base for scene components of which exactly one exists per scene, reached through Instance().

#include "engine/core/Component.h"
#include "game/Common/TypeName.h"

#include <spdlog/spdlog.h>

namespace Tarvik::Common
{

/// A component that registers itself as the one instance of T when it is created. A second one
/// logs "There is another instance of {0} object in the scene." and replaces the first; the
/// registration is cleared when the registered component is destroyed.
template <typename T> class Singleton : public Engine::Component
{
public:
    /// The registered instance, or null.
    static T* Instance() { return static_cast<T*>(instance); }

protected:
    // The base pointer is kept, not a T*: while this constructor runs, the T part does not exist yet.
    Singleton()
    {
        if (instance != nullptr && instance != this)
        {
            spdlog::error("There is another instance of {} object in the scene.", ShortTypeName<T>());
        }
        instance = this;
    }
    ~Singleton() override
    {
        if (instance == this)
        {
            instance = nullptr;
        }
    }

private:
    inline static Singleton* instance = nullptr;
};

} // namespace Tarvik::Common
