#include "game/Debug/DebugOptions.h"

#include "engine/core/Installed.h"

namespace Tarvik::Debug
{

DebugOptions& DebugOptions::Current()
{
    return Engine::Installed<DebugOptions>::Require();
}

void DebugOptions::Setup(Model::Player& value, const Configuration::GameConfig& configValue,
                         Core::IMeta& metaValue)
{
    player = &value;
    config = &configValue;
    meta = &metaValue;
}

void DebugOptions::Reset()
{
    player = nullptr;
    config = nullptr;
    meta = nullptr;
}

} // namespace Tarvik::Debug
