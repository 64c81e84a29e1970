#pragma once
// Text shown in the 3D scene (a bot's name above its car); the renderer draws it facing the camera
// when a Billboard turns its object.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>

namespace Engine
{

class TextMesh : public Component
{
public:
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    const Color& TextColor() const { return color; }
    void SetTextColor(const Color& value) { color = value; }
    /// Height of a line in metres.
    float Size() const { return size; }
    void SetSize(float value) { size = value; }

private:
    std::string text;
    Color color = Color::White();
    float size = 0.4f;
};

} // namespace Engine
