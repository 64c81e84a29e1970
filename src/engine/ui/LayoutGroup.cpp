#include "engine/ui/LayoutGroup.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine::UI
{
namespace
{

/// The stale groups of every scene on this thread, in the order their LateUpdate marked them (the
/// order in which LateUpdate rebuilds them in a viewed scene). Empty lets a read of a rectangle return
/// at once.
thread_local std::vector<LayoutGroup*> staleGroups;
/// The list RebuildStale works through, kept for its storage.
thread_local std::vector<LayoutGroup*> rebuildingGroups;
/// Set while RebuildStale runs, whose rebuilds read rectangles themselves.
thread_local bool rebuilding = false;

// Positions are measured from the group's top-left corner: x to the right, y downwards.
void Place(RectTransform& rect, Vec2 fromTopLeft, Vec2 size)
{
    const Vec2 pivot = rect.Pivot();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({fromTopLeft.x + size.x * pivot.x, -(fromTopLeft.y + size.y * (1 - pivot.y))});
}

} // namespace

LayoutGroup::~LayoutGroup()
{
    SetStale(false);
}

void LayoutGroup::LateUpdate()
{
    if (GetScene().Viewed())
    {
        Rebuild();
        return;
    }
    // Nobody draws this scene: the children are placed when someone reads a rectangle.
    SetStale(true);
}

void LayoutGroup::OnDisable()
{
    SetStale(false);
}

void LayoutGroup::SetStale(bool value)
{
    if (stale == value)
    {
        return;
    }
    stale = value;
    if (value)
    {
        staleGroups.push_back(this);
        return;
    }
    const auto at = std::find(staleGroups.begin(), staleGroups.end(), this);
    if (at != staleGroups.end())
    {
        staleGroups.erase(at);
    }
}

void LayoutGroup::RebuildStale()
{
    if (staleGroups.empty() || rebuilding)
    {
        return;
    }
    rebuilding = true;
    // Taken out first, so that each Rebuild's own unmarking finds nothing left to erase.
    rebuildingGroups.swap(staleGroups);
    for (LayoutGroup* group : rebuildingGroups)
    {
        if (group->stale)
        {
            group->Rebuild();
        }
    }
    rebuildingGroups.clear();
    rebuilding = false;
}

void LayoutGroup::Rebuild()
{
    SetStale(false);
    const auto* self = GetSceneObject().GetComponent<RectTransform>();
    if (!self)
    {
        return;
    }
    // The group is the parent rectangle of every child, so its size is measured once for all of them.
    const Vec2 groupSize = self->Size();
    // The lists are members, emptied and refilled: a layout that runs every frame allocates nothing once
    // they have grown to the number of children.
    children.clear();
    sizes.clear();
    for (const Transform* child : GetTransform().Children())
    {
        const SceneObject& object = child->GetSceneObject();
        if (!object.ActiveSelf())
        {
            continue;
        }
        if (auto* rect = object.GetComponent<RectTransform>())
        {
            children.push_back(rect);
            sizes.push_back(rect->SizeInParentOf(groupSize));
        }
    }
    if (children.empty())
    {
        return;
    }
    const int main = axis;
    const int cross = 1 - axis;
    const Vec2 start{padding.left, padding.top};
    const Vec2 content = groupSize - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    const Vec2 align = AlignmentFractions(childAlignment);

    float free = content[main] - spacing * static_cast<float>(children.size() - 1);
    for (const Vec2& size : sizes)
    {
        free -= size[main];
    }
    float slotExtra = 0;
    if (childForceExpand[main] && free > 0)
    {
        slotExtra = free / static_cast<float>(children.size());
        free = 0;
    }

    float cursor = start[main] + free * align[main];
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        Vec2 size = sizes[i];
        const float slot = sizes[i][main] + slotExtra;
        if (childControl[main])
        {
            size[main] = slot;
        }
        if (childControl[cross] && childForceExpand[cross])
        {
            size[cross] = content[cross];
        }
        Vec2 at;
        at[main] = cursor + (slot - size[main]) * align[main];
        at[cross] = start[cross] + (content[cross] - size[cross]) * align[cross];
        Place(*children[i], at, size);
        cursor += slot + spacing;
    }
}

} // namespace Engine::UI
