#pragma once
// The tiles of a freshly generated field, row by row, and the choice of the tiles that carry pickups.
// Kept only while the field is generated.

#include <cstdint>
#include <vector>

namespace Tarvik::Core
{

class Hexagon;

/// A row-by-row grid of tiles.
class HexagonGrid
{
public:
    /// A row and a column of the grid.
    struct Place
    {
        std::int32_t row = 0;    ///< 0 .. Rows() - 1
        std::int32_t column = 0; ///< 0 .. Columns() - 1
    };

    /// A grid of rows x columns empty cells.
    HexagonGrid(std::int32_t rows, std::int32_t columns);

    /// Number of rows.
    std::int32_t Rows() const { return rows; }
    /// Tiles per row.
    std::int32_t Columns() const { return columns; }
    /// The tile at a place, or null; std::out_of_range outside the grid.
    Hexagon* At(std::int32_t row, std::int32_t column) const;
    /// Puts a tile at a place; std::out_of_range outside the grid.
    void Set(std::int32_t row, std::int32_t column, Hexagon* hexagon);

    /// From a Static tile, steps diagonally (row + 1, column + 1) while the tile reached is Static, at most
    /// maxSteps steps; the tile reached is taken even if it is still Static. Stops at the edge of the grid.
    Place FindNewPlace(std::int32_t row, std::int32_t column, std::int32_t maxSteps) const;
    /// The middle tiles of the subdivision x subdivision squares the grid is cut into, row by row, a Static
    /// one replaced by FindNewPlace(.., 10); none when subdivision <= 0.
    std::vector<Hexagon*> ChoosePickUpHexagons(std::int32_t subdivision) const;

private:
    std::int32_t rows;
    std::int32_t columns;
    std::vector<Hexagon*> cells;
};

} // namespace Tarvik::Core
