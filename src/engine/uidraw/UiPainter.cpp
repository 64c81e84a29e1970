#include "engine/uidraw/UiPainter.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/uidraw/FontSet.h"
#include "engine/uidraw/ImagePainter.h"
#include "engine/uidraw/SpriteShapes.h"
#include "engine/uidraw/TextPainter.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

/// World labels thinner than this are not worth drawing.
constexpr float MIN_LABEL_HEIGHT = 2; ///< window units

struct SortedCanvas
{
    int order;
    std::size_t index; ///< discovery order, keeps equal sorting orders stable
    UI::Canvas* canvas;
};

float PixelRatioOf(SDL_Window* window)
{
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    return windowHeight > 0 && drawableHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1.0f;
}

} // namespace

struct UiPainter::State
{
    ImGuiContext* context = nullptr;
    bool platformReady = false;
    bool rendererReady = false;
    std::optional<FontSet> fonts;
    std::optional<TextPainter> text;
    ImagePainter images;
    std::string glslVersionLine;
    ImGuiContext* overlayContext = nullptr; ///< the debug overlay's context once its renderer started
    ImVec2 framebufferScale{1, 1};          ///< drawable pixels per window unit of the last Draw
    // Reused every frame so the walk allocates nothing once they have grown.
    std::vector<SortedCanvas> canvases;
    std::vector<TextMesh*> labels;

    ~State()
    {
        if (!context)
        {
            return;
        }
        if (overlayContext)
        {
            ImGui::SetCurrentContext(overlayContext);
            ImGui_ImplOpenGL3_Shutdown();
        }
        ImGui::SetCurrentContext(context);
        if (rendererReady)
        {
            ImGui_ImplOpenGL3_Shutdown();
        }
        if (platformReady)
        {
            ImGui_ImplSDL2_Shutdown();
        }
        ImGui::DestroyContext(context);
    }

    void Collect(SceneObject& object)
    {
        if (!object.ActiveInHierarchy())
        {
            return;
        }
        for (const auto& component : object.Components())
        {
            if (auto* canvas = dynamic_cast<UI::Canvas*>(component.get()))
            {
                if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
                {
                    canvases.push_back({canvas->SortingOrder(), canvases.size(), canvas});
                }
            }
            else if (auto* label = dynamic_cast<TextMesh*>(component.get()))
            {
                if (label->IsActiveAndEnabled())
                {
                    labels.push_back(label);
                }
            }
        }
        for (const Transform* child : object.GetTransform().Children())
        {
            Collect(child->GetSceneObject());
        }
    }

    void DrawGraphics(ImDrawList& list, const SceneObject& object, const CanvasView& view)
    {
        if (!object.ActiveInHierarchy())
        {
            return;
        }
        for (const auto& component : object.Components())
        {
            if (!component->IsActiveAndEnabled())
            {
                continue;
            }
            if (const auto* image = dynamic_cast<const UI::Image*>(component.get()))
            {
                images.Draw(list, *image, view);
            }
            else if (const auto* label = dynamic_cast<const UI::Text*>(component.get()))
            {
                DrawText(list, *label, view);
            }
        }
        for (const Transform* child : object.GetTransform().Children())
        {
            DrawGraphics(list, child->GetSceneObject(), view);
        }
    }

    void DrawText(ImDrawList& list, const UI::Text& label, const CanvasView& view)
    {
        const Color color = label.DrawColor();
        if (!(color.a > 0) || label.Content().empty())
        {
            return;
        }
        TextStyle style;
        style.height = view.Height(label.FontSize());
        style.bold = label.Bold();
        style.wrap = label.Wrap();
        style.alignment = label.Alignment();
        style.color = PackColor(color);
        text->Draw(list, view.Box(label.WorldRect()), label.Content(), style);
    }

    void DrawLabel(ImDrawList& list, const TextMesh& label, Vec2 windowSize,
                   const std::function<std::optional<Vec3>(const Vec3&)>& worldToScreen, float fovDegrees)
    {
        const Color& color = label.TextColor();
        if (label.Text().empty() || !(color.a > 0))
        {
            return;
        }
        const std::optional<Vec3> screen = worldToScreen(label.GetTransform().Position());
        if (!screen || !(screen->z > 0))
        {
            return;
        }
        // A line Size() metres tall at view depth z covers Size / (2 z tan(fov / 2)) of the window height.
        const float viewHeight = 2.0f * screen->z * std::tan(0.5f * fovDegrees * Math::DEG_TO_RAD);
        TextStyle style;
        style.height = label.Size() / viewHeight * windowSize.y;
        if (!(style.height >= MIN_LABEL_HEIGHT) || !std::isfinite(style.height))
        {
            return;
        }
        style.bold = true;
        const ScreenBox at{{screen->x, screen->y}, {screen->x, screen->y}};
        // A soft shadow keeps the label readable over bright tiles.
        const float offset = std::max(1.0f, style.height * 0.06f);
        style.color = PackColor({0, 0, 0, color.a * 0.6f});
        text->Draw(list, {{at.min.x + offset, at.min.y + offset}, {at.max.x + offset, at.max.y + offset}},
                   label.Text(), style);
        style.color = PackColor(color);
        text->Draw(list, at, label.Text(), style);
    }
};

UiPainter::UiPainter(SDL_Window* window, void* glContext, const char* glslVersionLine, const UiFonts& fonts)
    : state(std::make_unique<State>())
{
    if (!window || !glContext)
    {
        throw std::invalid_argument("[UiDraw] the painter needs a window and its GL context");
    }
    IMGUI_CHECKVERSION();
    state->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(state->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The game owns the mouse cursor; ImGui would otherwise reset it every frame.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    const float pixelRatio = PixelRatioOf(window);
    state->fonts.emplace(*io.Fonts, fonts, pixelRatio);
    state->text.emplace(*state->fonts);
    io.FontDefault = state->fonts->Default();
    // The debug windows' font is baked for the pixel ratio; this brings it back to window units.
    io.FontGlobalScale = 1.0f / std::max(pixelRatio, 0.25f);
    ImGui::StyleColorsDark();
    state->platformReady = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    if (!state->platformReady)
    {
        throw std::runtime_error("[UiDraw] ImGui's SDL2 backend did not start");
    }
    state->glslVersionLine = glslVersionLine ? glslVersionLine : "";
    state->rendererReady = ImGui_ImplOpenGL3_Init(glslVersionLine);
    if (!state->rendererReady)
    {
        throw std::runtime_error(std::string("[UiDraw] ImGui's OpenGL3 backend did not start with ") +
                                 (glslVersionLine ? glslVersionLine : "the default GLSL version"));
    }
    // The atlas lives on in the GL texture; the CPU copies of its pixels (some 20 MB for every baked size)
    // are not needed once it is uploaded.
    if (ImGui_ImplOpenGL3_CreateDeviceObjects())
    {
        io.Fonts->ClearTexData();
    }
    spdlog::info("[UiDraw] interface painter ready: fonts {} and {}, pixel ratio {}", fonts.regular.string(),
                 fonts.bold.string(), pixelRatio);
}

UiPainter::~UiPainter() = default;

void UiPainter::DrawOverlay(DebugOverlay& overlay)
{
    ImDrawData* data = overlay.DrawData();
    if (!data)
    {
        return;
    }
    // The overlay keeps a context of its own (it runs before the scene, the interface after it); its
    // renderer is started in that context the first time it is drawn, and its font texture with it.
    ImGui::SetCurrentContext(overlay.Context());
    if (state->overlayContext != overlay.Context())
    {
        if (state->overlayContext || !ImGui_ImplOpenGL3_Init(state->glslVersionLine.c_str()))
        {
            ImGui::SetCurrentContext(state->context);
            spdlog::error("[UiDraw] the debug overlay cannot be drawn: its renderer did not start");
            return;
        }
        state->overlayContext = overlay.Context();
    }
    // The overlay lays out in window units; the drawable may hold more pixels than that.
    data->FramebufferScale = state->framebufferScale;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplOpenGL3_RenderDrawData(data);
    ImGui::SetCurrentContext(state->context);
}

void UiPainter::ProcessEvent(const SDL_Event& event)
{
    ImGui::SetCurrentContext(state->context);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void UiPainter::Draw(Scene& scene, IVec2 windowSize, IVec2 drawableSize,
                     const std::function<std::optional<Vec3>(const Vec3&)>& worldToScreen,
                     float verticalFovDegrees)
{
    if (windowSize.x <= 0 || windowSize.y <= 0 || drawableSize.x <= 0 || drawableSize.y <= 0)
    {
        return; // minimised: nothing to draw into
    }
    ImGui::SetCurrentContext(state->context);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The caller's sizes win over what the backend read from SDL, so the frame matches its viewport.
    ImGuiIO& io = ImGui::GetIO();
    const Vec2 window(windowSize);
    io.DisplaySize = ImVec2(window.x, window.y);
    io.DisplayFramebufferScale = ImVec2(drawableSize.x / window.x, drawableSize.y / window.y);
    state->framebufferScale = io.DisplayFramebufferScale;
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();

    state->canvases.clear();
    state->labels.clear();
    for (SceneObject* root : scene.RootObjects())
    {
        state->Collect(*root);
    }
    // World labels belong to the 3D scene, so the interface covers them.
    if (worldToScreen)
    {
        for (const TextMesh* label : state->labels)
        {
            state->DrawLabel(list, *label, window, worldToScreen, verticalFovDegrees);
        }
    }
    std::sort(state->canvases.begin(), state->canvases.end(),
              [](const SortedCanvas& a, const SortedCanvas& b)
              { return a.order != b.order ? a.order < b.order : a.index < b.index; });
    for (const SortedCanvas& sorted : state->canvases)
    {
        state->DrawGraphics(list, sorted.canvas->GetSceneObject(), CanvasView(*sorted.canvas, window));
    }
    if (ExtraWindows)
    {
        ExtraWindows();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace Engine
