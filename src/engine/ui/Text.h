#pragma once
// A label: UTF-8 text in the element's rectangle, drawn in the Graphic colour.

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace Engine::UI
{

/// Text drawn inside the element's rectangle.
class Text : public Graphic
{
public:
    /// Default font size, canvas units.
    static constexpr float DEFAULT_FONT_SIZE = 40;

    /// The text, UTF-8. Setting copies into the storage the text already has, so a label set every frame
    /// (a countdown, a score) allocates only when it outgrows it.
    const std::string& Content() const { return content; }
    void SetContent(std::string_view value)
    {
        if (content != value)
        {
            content.assign(value);
        }
    }
    /// Height of a line of text, canvas units (above zero and finite, else std::out_of_range).
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    /// Where the text block sits in the rectangle.
    UI::Alignment Alignment() const { return alignment; }
    void SetAlignment(UI::Alignment value) { alignment = value; }
    /// Bold face.
    bool Bold() const { return bold; }
    void SetBold(bool value) { bold = value; }
    /// Break lines at the rectangle's width (else one line per newline, overflowing).
    bool Wrap() const { return wrap; }
    void SetWrap(bool value) { wrap = value; }
    /// Draw at a smaller size (down to about a third of FontSize) when the text overflows the rectangle.
    bool ShrinkToFit() const { return shrinkToFit; }
    void SetShrinkToFit(bool value) { shrinkToFit = value; }

private:
    std::string content;
    float fontSize = DEFAULT_FONT_SIZE;
    UI::Alignment alignment = UI::Alignment::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool shrinkToFit = false;
};

} // namespace Engine::UI
