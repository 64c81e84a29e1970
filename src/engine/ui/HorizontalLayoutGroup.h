#pragma once
// A row of children.

#include "engine/ui/LayoutGroup.h"

namespace Engine::UI
{

/// Children in a row, left to right (see LayoutGroup).
class HorizontalLayoutGroup : public LayoutGroup
{
public:
    /// A row with no padding or spacing.
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

} // namespace Engine::UI
