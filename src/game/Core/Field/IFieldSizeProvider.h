#pragma once
// What bot driving asks the field: its size in tiles.

#include <cstdint>

namespace Tarvik::Core
{

/// Gives the size of the current field; it never changes during a match.
class IFieldSizeProvider
{
public:
    virtual ~IFieldSizeProvider() = default;

    /// Tiles per row and number of rows.
    virtual std::int32_t CurrentFieldSize() const = 0;
};

} // namespace Tarvik::Core
