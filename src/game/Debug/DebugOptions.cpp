#include "game/Debug/DebugOptions.h"

namespace Tarvik::Debug
{

DebugOptions& DebugOptions::Current()
{
    static DebugOptions current;
    return current;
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
