/*
 * Works out which box of the window still shows the 3D scene behind the interface. It first walks
 * each root canvas's object tree and gathers the opaque boxes of its images, then trims the window
 * box with them round after round until nothing changes. Doubtful cases lean towards a larger box,
 * since drawing hidden scene costs only time while a box too small would leave holes.
 */
#include "engine/uidraw/SceneCover.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/uidraw/CanvasView.h"
#include "engine/uidraw/SpriteShapes.h"

namespace Engine
{
namespace
{

/// Edges of a cover inside the window give up this much: anti-aliasing softens a shape's outline.
constexpr float SOFT_EDGE = 1.0f; ///< window units
/// Covers may cut the box again after another one has narrowed it; a few rounds settle every layout.
constexpr int CUT_ROUNDS = 3;

// Appends to covers and recurses through the children with the root canvas's view. An inactive
// object ends the walk for its whole subtree, whereas an unsuitable image is passed over and its
// children are still visited.
void CollectCovers(const SceneObject& object, const CanvasView& view, Vec2 window,
                   std::vector<WindowBox>& covers)
{
    if (!object.ActiveInHierarchy())
    {
        return;
    }
    for (const auto& component : object.Components())
    {
        const auto* image = dynamic_cast<const UI::Image*>(component.get());
        // The negated comparison also turns away an alpha that is not a number.
        if (!image || !image->IsActiveAndEnabled() || image->Picture() ||
            image->Type() != UI::ImageType::Simple || !(image->DrawColor().a >= 1.0f))
        {
            continue;
        }
        const ScreenBox band = OpaqueBand(FindSprite(image->Sprite()).shape, view.Box(image->WorldRect()));
        WindowBox cover{{band.min.x, band.min.y}, {band.max.x, band.max.y}};
        // Only edges inside the window move in. Pulling in one that lies on the border would leave
        // a one-unit strip that a full-window image could not cover.
        cover.min.x = cover.min.x > 0 ? cover.min.x + SOFT_EDGE : cover.min.x;
        cover.min.y = cover.min.y > 0 ? cover.min.y + SOFT_EDGE : cover.min.y;
        cover.max.x = cover.max.x < window.x ? cover.max.x - SOFT_EDGE : cover.max.x;
        cover.max.y = cover.max.y < window.y ? cover.max.y - SOFT_EDGE : cover.max.y;
        // Shapes without an opaque band come back with zero size and are dropped here.
        if (!cover.Empty())
        {
            covers.push_back(cover);
        }
    }
    for (const Transform* child : object.GetTransform().Children())
    {
        CollectCovers(child->GetSceneObject(), view, window, covers);
    }
}

/// Narrows the box by a cover that spans it across and reaches over one of its edges.
bool Cut(WindowBox& box, const WindowBox& cover)
{
    // A cover lying wholly inside the box changes nothing, as the rest would not be a box. In a
    // box with y 0..1920, a full-width cover at 0..299 moves the top to 299. If one cover passes
    // both edges, min ends up beyond max, which counts as empty.
    const WindowBox before = box;
    if (cover.min.x <= box.min.x && cover.max.x >= box.max.x)
    {
        if (cover.min.y <= box.min.y && cover.max.y > box.min.y)
        {
            box.min.y = cover.max.y;
        }
        if (cover.max.y >= box.max.y && cover.min.y < box.max.y)
        {
            box.max.y = cover.min.y;
        }
    }
    if (cover.min.y <= box.min.y && cover.max.y >= box.max.y)
    {
        if (cover.min.x <= box.min.x && cover.max.x > box.min.x)
        {
            box.min.x = cover.max.x;
        }
        if (cover.max.x >= box.max.x && cover.min.x < box.max.x)
        {
            box.max.x = cover.min.x;
        }
    }
    return box.min != before.min || box.max != before.max;
}

} // namespace

WindowBox SceneCover::ShownArea(const std::vector<UI::Canvas*>& rootCanvases, Vec2 windowSize)
{
    covers.clear();
    for (const UI::Canvas* canvas : rootCanvases)
    {
        CollectCovers(canvas->GetSceneObject(), CanvasView(*canvas, windowSize), windowSize, covers);
    }
    WindowBox shown{{0, 0}, windowSize};
    for (int round = 0; round < CUT_ROUNDS && !shown.Empty(); ++round)
    {
        bool changed = false;
        for (const WindowBox& cover : covers)
        {
            // Cut comes first so that it runs for every cover; with the operands swapped, the
            // first success would skip the rest of the round.
            changed = Cut(shown, cover) || changed;
            if (shown.Empty())
            {
                // The trimmed box may be inside out here, so a plain zero box is returned instead.
                return {};
            }
        }
        if (!changed)
        {
            break;
        }
    }
    return shown.Empty() ? WindowBox{} : shown;
}

} // namespace Engine
