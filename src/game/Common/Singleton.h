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
    static T* Instance() { return instance; }

protected:
    Singleton()
    {
        T* self = static_cast<T*>(this);
        if (instance != nullptr && instance != self)
        {
            spdlog::error("There is another instance of {} object in the scene.", ShortTypeName<T>());
        }
        instance = self;
    }
    ~Singleton() override
    {
        if (instance == static_cast<T*>(this))
        {
            instance = nullptr;
        }
    }

private:
    inline static T* instance = nullptr;
};

} // namespace Tarvik::Common
