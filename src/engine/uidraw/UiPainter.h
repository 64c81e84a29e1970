#pragma once
// Paints the interface toolkit's canvases and the scene's world labels through Dear ImGui's draw lists,
// and hosts the debug tools' ImGui windows in the same frame. It draws only: pointer input reaches the
// interface through Engine::Input and the toolkit's PointerRouter, never through ImGui.
//
// Frame phase: Draw runs in the render phase, after the 3D scene is drawn and before the buffer swap.

#include "engine/core/Math.h"
#include "engine/uidraw/SceneCover.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

struct SDL_Window;
union SDL_Event;

namespace Engine
{

class Scene;
class DebugOverlay;

/// Whole-pixel sizes: window units or drawable pixels.
using IVec2 = glm::ivec2;

/// The font files the interface uses (TrueType outlines).
struct UiFonts
{
    std::filesystem::path regular; ///< the face for plain text
    std::filesystem::path bold;    ///< the face for bold text and headings
};

/// Draws every active Canvas and world label of a scene with Dear ImGui on an SDL window's GL context.
class UiPainter
{
public:
    /// Sets up Dear ImGui on an SDL window whose GL context is current (glslVersionLine "#version 330
    /// core" or "#version 300 es") and bakes both faces at several pixel sizes times the display's pixel
    /// ratio. Throws std::runtime_error when a font file cannot be loaded or ImGui cannot start.
    UiPainter(SDL_Window* window, void* glContext, const char* glslVersionLine, const UiFonts& fonts);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    /// Draws every active Canvas of the scene (lowest sorting order first) into ImGui's background draw
    /// list, and below them each active WorldBadge and TextMesh at worldToScreen(its position) (window
    /// units, z = view depth in metres; skipped when it returns nothing), sized by its height projected
    /// with the vertical field of view (degrees) within its screen limits. A world item under an interface
    /// image at least half opaque is left out; a label that a nearer label overlaps is faded; labels stay
    /// inside the window. windowSize is in window units, drawableSize in pixels.
    void Draw(Scene& scene, IVec2 windowSize, IVec2 drawableSize,
              const std::function<std::optional<Vec3>(const Vec3&)>& worldToScreen, float verticalFovDegrees);

    /// The part of the window the 3D scene shows in this frame: all but what the scene's canvases cover
    /// with opaque images (see SceneCover; window units, x right, y down). Call it in the render phase
    /// before the scene is drawn; the Draw of the same scene that follows reuses the walk it made.
    WindowBox SceneShownArea(Scene& scene, IVec2 windowSize);

    /// Draws the debug overlay's last open frame on top of everything (nothing while it is closed), at
    /// the pixel density of the last Draw. Call after Draw; the overlay must outlive the painter once
    /// drawn.
    void DrawOverlay(DebugOverlay& overlay);

    /// Hands one SDL event to ImGui, for the debug windows only (the game's interface never needs it).
    void ProcessEvent(const SDL_Event& event);

    /// Lets the debug tools add ImGui windows; called inside Draw, between ImGui's NewFrame and Render.
    std::function<void()> ExtraWindows;

private:
    struct State;
    std::unique_ptr<State> state;
};

/// The bundled font choice, found on this system. Throws std::runtime_error naming the missing file.
UiFonts DefaultUiFonts();

} // namespace Engine
