#include "engine/uidraw/UiPainter.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/gl/PassProbe.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldBadge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/uidraw/DrawListRenderer.h"
#include "engine/uidraw/FontSet.h"
#include "engine/uidraw/FontTexture.h"
#include "engine/uidraw/ImagePainter.h"
#include "engine/uidraw/SpriteShapes.h"
#include "engine/uidraw/TextPainter.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
namespace
{

/// World labels thinner than this are not worth drawing.
constexpr float MIN_LABEL_HEIGHT = 2; ///< window units
/// An interface image at least this opaque covers the world labels and badges under it (a screen's
/// backdrop, a popup's dimmed surround, a HUD panel).
constexpr float COVERING_ALPHA = 0.5f;
/// A world label that a nearer one overlaps keeps this share of its opacity.
constexpr float OVERLAPPED_LABEL_ALPHA = 0.3f;
/// World labels stay this far inside the window's edges.
constexpr float LABEL_MARGIN = 4; ///< window units

/// The channels of the draw list: the world's labels and badges below the interface.
constexpr int WORLD_CHANNEL = 0;
constexpr int INTERFACE_CHANNEL = 1;

bool Overlap(const ScreenBox& a, const ScreenBox& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// The box moved (not resized) to lie inside the window, as far as it fits.
ScreenBox KeptInside(ScreenBox box, Vec2 window)
{
    const float dx =
        std::max(LABEL_MARGIN - box.min.x, 0.0f) - std::max(box.max.x - (window.x - LABEL_MARGIN), 0.0f);
    const float dy =
        std::max(LABEL_MARGIN - box.min.y, 0.0f) - std::max(box.max.y - (window.y - LABEL_MARGIN), 0.0f);
    return {{box.min.x + dx, box.min.y + dy}, {box.max.x + dx, box.max.y + dy}};
}

/// One world label laid out for this frame.
struct PlacedLabel
{
    const TextMesh* label;
    ScreenBox box; ///< window units
    float height;  ///< line height, window units
    float depth;   ///< view depth, metres
};

struct SortedCanvas
{
    int order;
    std::size_t index; ///< the order canvases started in, keeps equal sorting orders stable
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
    std::optional<DrawListRenderer> drawer; ///< draws the interface's frames (the overlay keeps ImGui's)
    std::string glslVersionLine;
    ImGuiContext* overlayContext = nullptr; ///< the debug overlay's context once its renderer started
    unsigned fontTexture = 0;               ///< the one-channel atlas texture, when this build uses one
    ImVec2 framebufferScale{1, 1};          ///< drawable pixels per window unit of the last Draw
    // Reused every frame so the walk allocates nothing once they have grown.
    std::vector<SortedCanvas> canvases;
    std::vector<TextMesh*> labels;
    std::vector<WorldBadge*> badges;
    std::vector<ScreenBox> covers; ///< interface images that hide the world items under them
    std::vector<PlacedLabel> placed;
    std::vector<UI::Canvas*> rootCanvases; ///< the sorted canvases, for the cover
    SceneCover cover;
    const Scene* collected = nullptr; ///< the scene the lists were gathered from for the coming Draw

    ~State()
    {
        drawer.reset();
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
        if (fontTexture != 0)
        {
            glDeleteTextures(1, &fontTexture);
        }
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

    /// Gathers the frame's canvases (sorted), world labels and badges.
    void CollectFrame(Scene& scene)
    {
        canvases.clear();
        // The running lists hold exactly the enabled components on objects active in the hierarchy.
        for (UI::Canvas* canvas : UI::Canvas::Running(scene))
        {
            if (canvas->IsRootCanvas())
            {
                canvases.push_back({canvas->SortingOrder(), canvases.size(), canvas});
            }
        }
        labels.assign(TextMesh::Running(scene).begin(), TextMesh::Running(scene).end());
        badges.assign(WorldBadge::Running(scene).begin(), WorldBadge::Running(scene).end());
        std::sort(canvases.begin(), canvases.end(),
                  [](const SortedCanvas& a, const SortedCanvas& b)
                  { return a.order != b.order ? a.order < b.order : a.index < b.index; });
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
                if (image->DrawColor().a >= COVERING_ALPHA)
                {
                    covers.push_back(view.Box(image->WorldRect()));
                }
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
        style.shrinkToFit = label.ShrinkToFit();
        style.alignment = label.Alignment();
        style.color = PackColor(color);
        text->Draw(list, view.Box(label.WorldRect()), label.Content(), style);
    }

    bool Covered(const ScreenBox& box) const
    {
        return std::any_of(covers.begin(), covers.end(),
                           [&box](const ScreenBox& c) { return Overlap(box, c); });
    }

    /// Lays the world labels out for this frame: sized by distance between their screen heights, kept
    /// inside the window, nearest first.
    void PlaceLabels(Vec2 window, const std::function<std::optional<Vec3>(const Vec3&)>& worldToScreen,
                     float fovDegrees)
    {
        placed.clear();
        const float tanHalfFov = std::tan(0.5f * fovDegrees * Math::DEG_TO_RAD);
        for (const TextMesh* label : labels)
        {
            if (label->Text().empty() || !(label->TextColor().a > 0))
            {
                continue;
            }
            const std::optional<Vec3> screen = worldToScreen(label->GetTransform().Position());
            if (!screen || !(screen->z > 0))
            {
                continue;
            }
            // A line Size() metres tall at view depth z covers Size / (2 z tan(fov / 2)) of the window
            // height.
            float height = label->Size() / (2.0f * screen->z * tanHalfFov) * window.y;
            if (label->MinScreenHeight() > 0)
            {
                height = std::max(height, label->MinScreenHeight());
            }
            if (label->MaxScreenHeight() > 0)
            {
                height = std::min(height, label->MaxScreenHeight());
            }
            if (!(height >= MIN_LABEL_HEIGHT) || !std::isfinite(height))
            {
                continue;
            }
            const float halfWidth = 0.5f * text->Width(label->Text(), height, true);
            const ScreenBox box{{screen->x - halfWidth, screen->y - 0.5f * height},
                                {screen->x + halfWidth, screen->y + 0.5f * height}};
            placed.push_back({label, KeptInside(box, window), height, screen->z});
        }
        std::sort(placed.begin(), placed.end(),
                  [](const PlacedLabel& a, const PlacedLabel& b) { return a.depth < b.depth; });
    }

    /// Draws the placed labels, the farthest first so that nearer ones lie on top: one that a nearer
    /// label overlaps fades, one under the interface is left out.
    void DrawLabels(ImDrawList& list)
    {
        for (std::size_t i = placed.size(); i-- > 0;)
        {
            const PlacedLabel& item = placed[i];
            if (Covered(item.box))
            {
                continue;
            }
            const auto nearer = placed.begin() + static_cast<std::ptrdiff_t>(i);
            const bool overlapped =
                std::any_of(placed.begin(), nearer,
                            [this, &item](const PlacedLabel& other)
                            { return Overlap(item.box, other.box) && !Covered(other.box); });
            const Color& color = item.label->TextColor();
            const float alpha = color.a * (overlapped ? OVERLAPPED_LABEL_ALPHA : 1.0f);
            TextStyle style;
            style.height = item.height;
            style.bold = true;
            // A soft shadow keeps the label readable over bright tiles.
            const float offset = std::max(1.0f, style.height * 0.06f);
            style.color = PackColor({0, 0, 0, alpha * 0.6f});
            text->Draw(list,
                       {{item.box.min.x + offset, item.box.min.y + offset},
                        {item.box.max.x + offset, item.box.max.y + offset}},
                       item.label->Text(), style);
            style.color = PackColor({color.r, color.g, color.b, alpha});
            text->Draw(list, item.box, item.label->Text(), style);
        }
    }

    /// Draws the world badges: their own and their children's images in a square over the object.
    void DrawBadges(ImDrawList& list, Vec2 window,
                    const std::function<std::optional<Vec3>(const Vec3&)>& worldToScreen, float fovDegrees)
    {
        const float tanHalfFov = std::tan(0.5f * fovDegrees * Math::DEG_TO_RAD);
        for (const WorldBadge* badge : badges)
        {
            const std::optional<Vec3> screen = worldToScreen(badge->GetTransform().Position());
            if (!screen || !(screen->z > 0))
            {
                continue;
            }
            const float width =
                std::clamp(badge->Size() / (2.0f * screen->z * tanHalfFov) * window.y, badge->MinScreenSize(),
                           std::max(badge->MinScreenSize(), badge->MaxScreenSize()));
            if (!std::isfinite(width) || !(width >= MIN_LABEL_HEIGHT))
            {
                continue;
            }
            const ScreenBox box{{screen->x - 0.5f * width, screen->y - 0.5f * width},
                                {screen->x + 0.5f * width, screen->y + 0.5f * width}};
            if (Covered(box))
            {
                continue;
            }
            const SceneObject& object = badge->GetSceneObject();
            DrawBadgeImages(list, object, box);
            for (const Transform* child : object.GetTransform().Children())
            {
                const SceneObject& part = child->GetSceneObject();
                if (!part.ActiveInHierarchy())
                {
                    continue;
                }
                const float half = 0.5f * width * std::max(0.0f, child->LocalScale().x);
                const ImVec2 c = box.Center();
                DrawBadgeImages(list, part, {{c.x - half, c.y - half}, {c.x + half, c.y + half}});
            }
        }
    }

    void DrawBadgeImages(ImDrawList& list, const SceneObject& object, const ScreenBox& box)
    {
        for (const auto& component : object.Components())
        {
            if (const auto* image = dynamic_cast<const UI::Image*>(component.get()))
            {
                if (image->IsActiveAndEnabled())
                {
                    images.DrawIn(list, *image, box);
                }
            }
        }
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
    bool uploaded = false;
    if (OneChannelFontAtlas())
    {
        // The backend uploads whatever atlas io.Fonts names, in RGBA; it is handed a small stand-in whose
        // texture goes at once, and the interface's atlas is uploaded in one channel instead.
        ImFontAtlas standIn;
        ImFontAtlas* const atlas = io.Fonts;
        io.Fonts = &standIn;
        uploaded = ImGui_ImplOpenGL3_CreateDeviceObjects();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        io.Fonts = atlas;
        state->fontTexture = uploaded ? UploadFontAtlas(*atlas) : 0;
    }
    else
    {
        uploaded = ImGui_ImplOpenGL3_CreateDeviceObjects();
    }
    // The atlas lives on in the GL texture; the CPU copies of its pixels (some 20 MB for every baked size)
    // are not needed once it is uploaded.
    if (uploaded)
    {
        io.Fonts->ClearTexData();
    }
    state->drawer.emplace(state->glslVersionLine.empty() ? "#version 330 core"
                                                         : state->glslVersionLine.c_str());
    spdlog::info("[UiDraw] interface painter ready: fonts {} and {}, pixel ratio {}", fonts.regular.string(),
                 fonts.bold.string(), pixelRatio);
}

UiPainter::~UiPainter() = default;

WindowBox UiPainter::SceneShownArea(Scene& scene, IVec2 windowSize)
{
    state->CollectFrame(scene);
    state->collected = &scene;
    state->rootCanvases.clear();
    for (const SortedCanvas& sorted : state->canvases)
    {
        state->rootCanvases.push_back(sorted.canvas);
    }
    return state->cover.ShownArea(state->rootCanvases, Vec2(windowSize));
}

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
    const Scene* const prepared = std::exchange(state->collected, nullptr);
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

    // Nothing changes the scene between SceneShownArea and this Draw in the render phase.
    if (prepared != &scene)
    {
        state->CollectFrame(scene);
    }
    state->covers.clear();
    // The interface is drawn first, into the upper channel, so that the world items below it know
    // which of them a screen or a popup covers.
    list.ChannelsSplit(2);
    list.ChannelsSetCurrent(INTERFACE_CHANNEL);
    for (const SortedCanvas& sorted : state->canvases)
    {
        state->DrawGraphics(list, sorted.canvas->GetSceneObject(), CanvasView(*sorted.canvas, window));
    }
    list.ChannelsSetCurrent(WORLD_CHANNEL);
    if (worldToScreen)
    {
        state->DrawBadges(list, window, worldToScreen, verticalFovDegrees);
        state->PlaceLabels(window, worldToScreen, verticalFovDegrees);
        state->DrawLabels(list);
    }
    list.ChannelsMerge();
    if (ExtraWindows)
    {
        ExtraWindows();
    }
    ImGui::Render();
    PassProbe::Mark(FramePass::Interface);
    state->drawer->Render(*ImGui::GetDrawData(), io.Fonts->TexUvWhitePixel);
}

} // namespace Engine
