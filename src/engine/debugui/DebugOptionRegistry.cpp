/*
 * Keeps borrowed sheet pointers in joining order, telling sheets apart by address.
 */
#include "engine/debugui/DebugOptionRegistry.h"

#include <algorithm>

namespace Engine
{

void DebugOptionRegistry::Register(IDebugOptionSheet& sheet)
{
    if (std::find(sheets.begin(), sheets.end(), &sheet) == sheets.end())
    {
        sheets.push_back(&sheet);
    }
}

void DebugOptionRegistry::Unregister(IDebugOptionSheet& sheet)
{
    // For an unlisted sheet remove returns end(), so erase gets an empty range.
    sheets.erase(std::remove(sheets.begin(), sheets.end(), &sheet), sheets.end());
}

} // namespace Engine
