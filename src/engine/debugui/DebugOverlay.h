#pragma once
// A Dear ImGui frame of its own over the game, for the testers' debug panel. It reads Engine::Input
// before the game does and claims what it takes: a press that starts on the panel, and the keys while a
// field of the panel is being typed into. F1 or three fingers on the screen open and close it when it is
// allowed. Closed, a frame only looks for those two gestures. It draws nothing itself: the screen's
// painter renders DrawData(); a headless run builds the draw lists and nothing more.
//
// Frame phase: Frame runs in the input phase, after the frame's events reached the Input and before the
// scene's frame (so the game never sees what the panel took).

#include "engine/core/Math.h"
#include "engine/debugui/DebugUi.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct ImGuiContext;
struct ImDrawData;

namespace Engine
{

class Input;

/// How the overlay's text is set.
struct DebugOverlaySettings
{
    std::filesystem::path font; ///< a TrueType face; empty: ImGui's built-in face
    float fontSize = 22;        ///< window units
    float pixelRatio = 1;       ///< drawable pixels per window unit (the face is baked at that density)
};

class DebugOverlay
{
public:
    /// Fingers on the screen at once that open or close the panel.
    static constexpr int TOGGLE_FINGERS = 3;

    /// An overlay with its own ImGui context and font atlas. Throws std::runtime_error when the font
    /// file cannot be read.
    explicit DebugOverlay(DebugOverlaySettings settings = {});
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    /// Whether F1 and the three-finger touch open and close it (debug builds, or runs with cheats).
    void SetAllowed(bool value) { allowed = value; }
    /// See SetAllowed.
    bool Allowed() const { return allowed; }
    /// True while the panel is shown.
    bool IsOpen() const { return open; }
    /// Shows or hides the panel (whether or not the gestures are allowed).
    void SetOpen(bool value);

    /// What the panel shows: called once per open frame inside the overlay's window.
    std::function<void(DebugUi&)> Content;
    /// The panel window's title.
    std::string Title = "Debug options";

    /// One frame: the toggle gestures, then while open an ImGui frame over a window of windowSize
    /// (window units) lasting dt seconds, with the pointer and keys claimed as described above.
    void Frame(Input& input, Vec2 windowSize, float dt);

    /// The draw lists of the last open frame, or null while closed.
    ImDrawData* DrawData() const;
    /// The overlay's ImGui context (for the painter that renders it).
    ImGuiContext* Context() const;
    /// Where the item with this id was drawn in the last open frame, window units; nothing when it was
    /// not drawn.
    std::optional<ItemBox> ItemRect(std::string_view id) const { return ui->ItemRect(id); }
    /// Frames drawn since the overlay was made (closed frames not counted).
    long long OpenFrames() const { return openFrames; }

private:
    void FeedImGui(const Input& input, Vec2 windowSize, float dt);
    bool ToggleRequested(const Input& input);

    struct ImGuiState;
    std::unique_ptr<ImGuiState> context;
    std::unique_ptr<DebugUi> ui;
    bool allowed = false;
    bool open = false;
    bool fingersWereDown = false;
    bool hasDrawData = false;
    long long openFrames = 0;
};

} // namespace Engine
