#pragma once
// Reads the frame's pointer from Input as the events a canvas understands.

#include "engine/input/Input.h"
#include "engine/ui/PointerEvent.h"

#include <vector>

namespace Engine::UI
{

/// The pointer events of the current frame of input, in order: a touch that began gives Down, a move
/// gives Move, a lift gives Up (Down then Up for a tap begun and ended within one frame), a cancel gives
/// Cancel. Positions stay in window units, y down.
std::vector<PointerEvent> PointerEventsFromInput(const Input& input);
/// The same events written into `events` (emptied first), so that a caller reading the pointer every
/// frame keeps one list's storage.
void PointerEventsFromInput(const Input& input, std::vector<PointerEvent>& events);

} // namespace Engine::UI
