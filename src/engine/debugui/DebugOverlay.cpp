#include "engine/debugui/DebugOverlay.h"

#include "engine/input/Input.h"

#include <imgui.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace Engine
{
namespace
{

/// Space between the panel and the window's edges, window units.
constexpr float MARGIN = 14;
/// Frame length used when the caller reports none, seconds.
constexpr float FALLBACK_DT = 1.0f / 60.0f;

/// ImGui's navigation keys and the keys of ours that stand for them.
constexpr std::array<std::pair<ImGuiKey, Key>, 10> NAVIGATION_KEYS{{
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Space, Key::Space},
    {ImGuiKey_Enter, Key::Return},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_A, Key::A},
}};

/// The panel's look: the game's navy and orange, sized for a finger.
void ApplyStyle(ImGuiStyle& style)
{
    ImGui::StyleColorsDark(&style);
    style.WindowPadding = ImVec2(16, 14);
    style.FramePadding = ImVec2(14, 10);
    style.ItemSpacing = ImVec2(10, 10);
    style.ItemInnerSpacing = ImVec2(8, 8);
    style.WindowRounding = 14;
    style.FrameRounding = 10;
    style.GrabRounding = 10;
    style.WindowBorderSize = 0;
    style.WindowTitleAlign = ImVec2(0.5f, 0.5f);
    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = ImVec4(0.08f, 0.13f, 0.24f, 1.0f);
    c[ImGuiCol_TitleBg] = ImVec4(0.05f, 0.09f, 0.17f, 1.0f);
    c[ImGuiCol_TitleBgActive] = ImVec4(0.05f, 0.09f, 0.17f, 1.0f);
    c[ImGuiCol_TitleBgCollapsed] = ImVec4(0.05f, 0.09f, 0.17f, 1.0f);
    c[ImGuiCol_FrameBg] = ImVec4(0.16f, 0.23f, 0.38f, 1.0f);
    c[ImGuiCol_FrameBgHovered] = ImVec4(0.20f, 0.28f, 0.45f, 1.0f);
    c[ImGuiCol_FrameBgActive] = ImVec4(0.24f, 0.33f, 0.52f, 1.0f);
    c[ImGuiCol_Button] = ImVec4(0.16f, 0.44f, 0.86f, 1.0f);
    c[ImGuiCol_ButtonHovered] = ImVec4(0.24f, 0.52f, 0.94f, 1.0f);
    c[ImGuiCol_ButtonActive] = ImVec4(0.11f, 0.35f, 0.72f, 1.0f);
    c[ImGuiCol_Separator] = ImVec4(0.30f, 0.38f, 0.55f, 1.0f);
    c[ImGuiCol_Text] = ImVec4(0.96f, 0.97f, 1.0f, 1.0f);
}

} // namespace

struct DebugOverlay::ImGuiState
{
    ImGuiContext* imgui = nullptr;

    ~ImGuiState()
    {
        if (imgui)
        {
            ImGui::DestroyContext(imgui);
        }
    }
};

DebugOverlay::DebugOverlay(DebugOverlaySettings settings)
    : context(std::make_unique<ImGuiState>()), ui(std::make_unique<DebugUi>())
{
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context->imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(context->imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (const auto& [imguiKey, key] : NAVIGATION_KEYS)
    {
        io.KeyMap[imguiKey] = static_cast<int>(key);
    }
    const float ratio = std::max(settings.pixelRatio, 0.25f);
    ImFont* font = nullptr;
    if (!settings.font.empty())
    {
        font = io.Fonts->AddFontFromFileTTF(settings.font.string().c_str(), settings.fontSize * ratio);
        if (!font)
        {
            ImGui::DestroyContext(context->imgui);
            context->imgui = nullptr;
            ImGui::SetCurrentContext(previous);
            throw std::runtime_error("[DebugUi] cannot read the panel's font " + settings.font.string());
        }
    }
    else
    {
        ImFontConfig config;
        config.SizePixels = settings.fontSize * ratio;
        font = io.Fonts->AddFontDefault(&config);
    }
    io.FontDefault = font;
    io.FontGlobalScale = 1.0f / ratio;
    // Built now, so that a frame can start at once; the painter uploads the pixels when it first draws.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ApplyStyle(ImGui::GetStyle());
    ImGui::SetCurrentContext(previous);
}

DebugOverlay::~DebugOverlay() = default;

ImGuiContext* DebugOverlay::Context() const
{
    return context->imgui;
}

ImDrawData* DebugOverlay::DrawData() const
{
    if (!open || !hasDrawData)
    {
        return nullptr;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context->imgui);
    ImDrawData* data = ImGui::GetDrawData();
    ImGui::SetCurrentContext(previous);
    return data;
}

void DebugOverlay::SetOpen(bool value)
{
    if (value != open)
    {
        spdlog::debug("[DebugUi] panel {}", value ? "opened" : "closed");
    }
    open = value;
    hasDrawData = hasDrawData && open;
}

bool DebugOverlay::ToggleRequested(const Input& input)
{
    // Three fingers toggle once when they land (even within one frame), not again while they stay.
    const bool landed = input.MostFingersThisFrame() >= TOGGLE_FINGERS && !fingersWereDown;
    fingersWereDown = input.FingerCount() >= TOGGLE_FINGERS;
    return allowed && (input.GetRawKeyDown(Key::F1) || landed);
}

void DebugOverlay::FeedImGui(const Input& input, Vec2 windowSize, float dt)
{
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(windowSize.x, windowSize.y);
    io.DeltaTime = dt > 0 ? dt : FALLBACK_DT;
    const Vec2 mouse = input.MousePosition();
    io.MousePos = ImVec2(mouse.x, mouse.y);
    const Touch* touch = input.RawTouch();
    const bool held = touch && touch->Phase != TouchPhase::Ended && touch->Phase != TouchPhase::Canceled;
    // A tap that went down and up within one frame still reaches ImGui: down now, up next frame.
    io.MouseDown[0] = held || input.RawPointerWentDown();
    // A key pressed and let go within one frame still reaches ImGui, as the pointer's tap does.
    for (std::size_t k = 0; k < KEY_COUNT; ++k)
    {
        const Key key = static_cast<Key>(k);
        io.KeysDown[k] = input.GetRawKey(key) || input.GetRawKeyDown(key);
    }
    io.KeyCtrl = input.GetRawKey(Key::LeftCtrl) || input.GetRawKey(Key::RightCtrl);
    io.KeyShift = input.GetRawKey(Key::LeftShift) || input.GetRawKey(Key::RightShift);
    io.KeyAlt = input.GetRawKey(Key::LeftAlt) || input.GetRawKey(Key::RightAlt);
    // Number fields only need digits and the minus sign; the keys are read by position.
    for (int d = 0; d <= 9; ++d)
    {
        if (input.GetRawKeyDown(static_cast<Key>(static_cast<int>(Key::Digit0) + d)))
        {
            io.AddInputCharacter(static_cast<unsigned int>('0' + d));
        }
    }
    if (input.GetRawKeyDown(Key::Minus))
    {
        io.AddInputCharacter('-');
    }
}

void DebugOverlay::Frame(Input& input, Vec2 windowSize, float dt)
{
    if (ToggleRequested(input))
    {
        SetOpen(!open);
        // The gesture that opened or closed the panel is not the game's; a press the game already holds
        // stays the game's, so that it sees that press end.
        input.ClaimKeys();
        if (input.RawPointerWentDown())
        {
            input.ClaimPointer();
        }
    }
    if (!open || windowSize.x <= 0 || windowSize.y <= 0)
    {
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context->imgui);
    FeedImGui(input, windowSize, dt);
    ImGui::NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (input.RawPointerWentDown() && io.WantCaptureMouse)
    {
        input.ClaimPointer();
    }
    if (io.WantCaptureKeyboard)
    {
        input.ClaimKeys();
    }

    ui->BeginFrame();
    ImGui::SetNextWindowPos(ImVec2(MARGIN, MARGIN), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(std::max(windowSize.x - 2 * MARGIN, 1.0f), 0), ImGuiCond_Always);
    bool keepOpen = true;
    const std::string title = Title + "##DebugOverlay";
    if (ImGui::Begin(title.c_str(), &keepOpen,
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                         ImGuiWindowFlags_NoSavedSettings))
    {
        if (Content)
        {
            Content(*ui);
        }
    }
    ImGui::End();
    ImGui::Render();
    hasDrawData = true;
    ++openFrames;
    ImGui::SetCurrentContext(previous);
    if (!keepOpen || ui->closeRequested)
    {
        SetOpen(false);
    }
}

} // namespace Engine
