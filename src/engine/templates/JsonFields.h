#pragma once
// Readers for the vector and colour fields of data files, with the same error shape as JsonReader:
// "<source>: field '<path>': expected <what>, found <what>".

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/storage/JsonReader.h"

#include <string_view>

namespace Engine
{

/// [x, y, z].
Vec3 ReadVec3(JsonReader& reader, std::string_view field);
Vec3 ReadVec3Or(JsonReader& reader, std::string_view field, const Vec3& fallback);
/// [x, y].
Vec2 ReadVec2(JsonReader& reader, std::string_view field);
Vec2 ReadVec2Or(JsonReader& reader, std::string_view field, const Vec2& fallback);
/// [r, g, b], [r, g, b, a] with components 0..1, or "#RRGGBB" / "#RRGGBBAA".
Color ReadColor(JsonReader& reader, std::string_view field);
Color ReadColorOr(JsonReader& reader, std::string_view field, const Color& fallback);
/// Parses "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(std::string_view text, Color& out);

} // namespace Engine
