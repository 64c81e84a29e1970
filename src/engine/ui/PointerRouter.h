#pragma once
// Feeds the player's pointer to every canvas of the scene, top canvas first.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

#include <vector>

namespace Engine
{
class Input;
class Scene;
} // namespace Engine

namespace Engine::UI
{

/// Delivers one pointer event to the active canvases of the scene: a Down goes to the canvases from
/// the highest SortingOrder down (among equals, the later in hierarchy order first) until one takes it;
/// Move, Up and Cancel go to every canvas, and only the one holding the press reacts.
void RoutePointer(Scene& scene, const PointerEvent& event);

/// Each frame in Update, reads the pointer from an Input (the one given, else the scene's Input
/// service) and routes it with RoutePointer; widget handlers therefore run in the Update phase. One
/// per scene is enough.
class PointerRouter : public Component
{
public:
    /// Reads the given input; null reads the scene's Input service.
    explicit PointerRouter(const Input* input = nullptr) : input(input) {}

protected:
    void Update() override;

private:
    const Input* input;
    std::vector<PointerEvent> events; ///< the frame's events, kept for its storage
};

} // namespace Engine::UI
