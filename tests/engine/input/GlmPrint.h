#pragma once
// Readable glm vectors in test failure messages.

#include <glm/vec2.hpp>

#include <ostream>

namespace glm
{

inline void PrintTo(const vec2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}

} // namespace glm
