/*
 * Stores a font size only once checked; the negated comparison also rejects NaN.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine::UI
{

void Text::SetFontSize(float value)
{
    if (!(value > 0) || !std::isfinite(value))
    {
        throw std::out_of_range("[UI] font size must be above zero, got " + std::to_string(value));
    }
    fontSize = value;
}

} // namespace Engine::UI
