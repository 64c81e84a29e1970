#pragma once
// Starts the online-services platform at start-up; nothing waits for it.

#include "engine/core/Task.h"

namespace Tarvik::Core
{

class ServicesInitializer
{
public:
    /// Environment name handed to the platform.
    static constexpr const char* ENVIRONMENT = "production";

    /// Initialises the platform (none is linked into this build, so it completes at once); an error
    /// is logged and the task still completes normally.
    static Engine::Task<void> Init();
};

} // namespace Tarvik::Core
