#include "game/Core/Field/HexagonGrid.h"

#include "game/Core/Field/Hexagon.h"

#include <stdexcept>
#include <string>

namespace Tarvik::Core
{

namespace
{
constexpr std::int32_t MAX_PLACE_SEARCH_STEPS = 10;

bool IsStatic(const Hexagon* hexagon)
{
    return hexagon && hexagon->State() == HexagonState::Static;
}
} // namespace

HexagonGrid::HexagonGrid(std::int32_t rows, std::int32_t columns)
    : rows(rows < 0 ? 0 : rows), columns(columns < 0 ? 0 : columns),
      cells(static_cast<std::size_t>(this->rows) * static_cast<std::size_t>(this->columns), nullptr)
{
}

Hexagon* HexagonGrid::At(std::int32_t row, std::int32_t column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
    {
        throw std::out_of_range("No tile at row " + std::to_string(row) + ", column " +
                                std::to_string(column) + " of a " + std::to_string(rows) + " x " +
                                std::to_string(columns) + " field");
    }
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)];
}

void HexagonGrid::Set(std::int32_t row, std::int32_t column, Hexagon* hexagon)
{
    At(row, column);
    cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
          static_cast<std::size_t>(column)] = hexagon;
}

HexagonGrid::Place HexagonGrid::FindNewPlace(std::int32_t row, std::int32_t column,
                                             std::int32_t maxSteps) const
{
    Place place{row, column};
    for (std::int32_t step = 0; step < maxSteps; ++step)
    {
        // Near the last row or column the diagonal search would leave the grid; it stops at the edge
        // and keeps the tile reached so far, even if that one is still Static.
        if (place.row + 1 >= rows || place.column + 1 >= columns)
        {
            break;
        }
        ++place.row;
        ++place.column;
        if (!IsStatic(At(place.row, place.column)))
        {
            break;
        }
    }
    return place;
}

std::vector<Hexagon*> HexagonGrid::ChoosePickUpHexagons(std::int32_t subdivision) const
{
    std::vector<Hexagon*> chosen;
    if (subdivision <= 0 || rows == 0 || columns == 0)
    {
        return chosen;
    }
    const std::int32_t step = rows / subdivision;
    const std::int32_t offset = step / 2;
    for (std::int32_t j = 0; j < subdivision; ++j)
    {
        std::int32_t row = offset + j * step;
        for (std::int32_t k = 0; k < subdivision; ++k)
        {
            const std::int32_t column = offset + k * step;
            Hexagon* hexagon = At(row, column);
            if (IsStatic(hexagon))
            {
                // The shifted row stays in use for the rest of this row of squares; the columns go on
                // from the unshifted sequence.
                const Place place = FindNewPlace(row, column, MAX_PLACE_SEARCH_STEPS);
                row = place.row;
                hexagon = At(place.row, place.column);
            }
            chosen.push_back(hexagon);
        }
    }
    return chosen;
}

} // namespace Tarvik::Core
