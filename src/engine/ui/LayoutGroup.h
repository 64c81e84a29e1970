#pragma once
// Arranges the active children of an element in a row or a column.

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"

#include <vector>

namespace Engine::UI
{

class RectTransform;

/// Space kept free inside the element's edges, canvas units.
struct Padding
{
    float left = 0;   ///< canvas units
    float right = 0;  ///< canvas units
    float top = 0;    ///< canvas units
    float bottom = 0; ///< canvas units
};

/// Places the active children that have a RectTransform one after another along an axis, inside the
/// padded rectangle. A child's own size is its current size; "control" makes the group set it, and
/// "force expand" shares the free space out among the children (their slots grow; with control the
/// children grow too). Children get anchors and pivot-relative positions at the group's top-left corner.
/// Runs every frame in LateUpdate (after Update and the routines moved things) while the scene is viewed,
/// or at once by Rebuild(). In a scene nobody views, LateUpdate only marks the group stale, and the
/// stale groups are rebuilt when someone next reads a rectangle (RectTransform::Rect, WorldRect: pointer
/// routing, a test, a widget measuring itself); a frame nobody reads in rebuilds none.
class LayoutGroup : public Component
{
public:
    /// Space kept free inside the edges.
    const UI::Padding& Padding() const { return padding; }
    void SetPadding(const UI::Padding& value) { padding = value; }
    /// Gap between neighbouring children, canvas units.
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    /// Where the children sit in the free space.
    UI::Alignment ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(UI::Alignment value) { childAlignment = value; }
    /// The group sets the children's widths.
    bool ChildControlWidth() const { return childControl[0]; }
    void SetChildControlWidth(bool value) { childControl[0] = value; }
    /// The group sets the children's heights.
    bool ChildControlHeight() const { return childControl[1]; }
    void SetChildControlHeight(bool value) { childControl[1] = value; }
    /// Children take the whole free width.
    bool ChildForceExpandWidth() const { return childForceExpand[0]; }
    void SetChildForceExpandWidth(bool value) { childForceExpand[0] = value; }
    /// Children take the whole free height.
    bool ChildForceExpandHeight() const { return childForceExpand[1]; }
    void SetChildForceExpandHeight(bool value) { childForceExpand[1] = value; }

    /// Arranges the children now.
    void Rebuild();
    /// True while the group waits for a read to be rebuilt (unviewed scenes only).
    bool Stale() const { return stale; }

    /// Rebuilds every stale group (of every scene), in the order LateUpdate marked them, which is the
    /// order LateUpdate rebuilds them in when viewed. Costs one comparison when none is stale; a
    /// rebuild's own reads of rectangles do not start another.
    static void RebuildStale();

    ~LayoutGroup() override;

protected:
    /// Lays out along x (0, left to right) or y (1, top to bottom).
    explicit LayoutGroup(int axis) : axis(axis) {}
    /// Rebuilds while the scene is viewed; otherwise marks the group stale.
    void LateUpdate() override;
    /// No longer stale: a disabled group places nothing.
    void OnDisable() override;

private:
    void SetStale(bool value);

    int axis;
    bool stale = false;
    UI::Padding padding;
    float spacing = 0;
    UI::Alignment childAlignment = UI::Alignment::UpperLeft;
    bool childControl[2] = {false, false};
    bool childForceExpand[2] = {true, true};
    // The arranged children of the last Rebuild and their sizes, kept to reuse their storage.
    std::vector<RectTransform*> children;
    std::vector<Vec2> sizes;
};

} // namespace Engine::UI
