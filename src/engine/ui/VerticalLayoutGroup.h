#pragma once
// A column of children.

#include "engine/ui/LayoutGroup.h"

namespace Engine::UI
{

/// Children in a column, top to bottom (see LayoutGroup).
class VerticalLayoutGroup : public LayoutGroup
{
public:
    /// A column with no padding or spacing.
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

} // namespace Engine::UI
