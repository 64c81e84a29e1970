/*
 * Logs the environment name and finishes without awaiting anything, so start-up is never held.
 */
#include "game/Core/ServicesInitializer.h"

#include <spdlog/spdlog.h>

namespace Tarvik::Core
{

Engine::Task<void> ServicesInitializer::Init()
{
    spdlog::info("[Services] No online-services platform in this build (environment {}).", ENVIRONMENT);
    co_return;
}

} // namespace Tarvik::Core
