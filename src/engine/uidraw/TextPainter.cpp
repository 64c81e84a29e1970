#include "engine/uidraw/TextPainter.h"

#include "engine/uidraw/FontSet.h"

#include <cfloat>

namespace Engine
{
namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

/// Walks the lines of a text: explicit newlines, plus word wrap when a width is given.
class LineCursor
{
public:
    LineCursor(const ImFont& font, float height, const char* begin, const char* end, float wrapWidth)
        : font(font), scale(height / font.FontSize), next(begin), end(end), wrapWidth(wrapWidth)
    {
    }

    /// The next line as [lineBegin, lineEnd) without trailing blanks; false after the last one.
    bool Next(const char*& lineBegin, const char*& lineEnd)
    {
        if (done)
        {
            return false;
        }
        lineBegin = next;
        const char* newline = lineBegin;
        while (newline < end && *newline != '\n')
        {
            ++newline;
        }
        lineEnd = newline;
        if (wrapWidth > 0 && lineBegin < newline)
        {
            lineEnd = font.CalcWordWrapPositionA(scale, lineBegin, newline, wrapWidth);
            if (lineEnd <= lineBegin)
            {
                // Not even one glyph fits: show one whole character per line rather than none.
                lineEnd = lineBegin + 1;
                while (lineEnd < newline && (static_cast<unsigned char>(*lineEnd) & 0xC0) == 0x80)
                {
                    ++lineEnd;
                }
            }
        }
        next = lineEnd;
        if (next < newline)
        {
            while (next < newline && IsBlank(*next))
            {
                ++next;
            }
            // A wrap that lands on the newline's blanks ends that paragraph line too.
            if (next == newline)
            {
                ++next;
            }
        }
        else if (next < end)
        {
            ++next;
        }
        else
        {
            done = true;
        }
        if (next > end)
        {
            next = end;
            done = true;
        }
        while (lineEnd > lineBegin && IsBlank(lineEnd[-1]))
        {
            --lineEnd;
        }
        return true;
    }

private:
    const ImFont& font;
    float scale;
    const char* next;
    const char* end;
    float wrapWidth;
    bool done = false;
};

} // namespace

void TextPainter::Draw(ImDrawList& list, const ScreenBox& box, std::string_view text,
                       const TextStyle& style) const
{
    if (text.empty() || !(style.height >= 1))
    {
        return;
    }
    ImFont* font = fonts.Pick(style.bold, style.height);
    const char* begin = text.data();
    const char* end = begin + text.size();
    const float wrapWidth = style.wrap ? std::max(box.Width(), 1.0f) : 0.0f;

    int lines = 0;
    const char* lineBegin = nullptr;
    const char* lineEnd = nullptr;
    for (LineCursor cursor(*font, style.height, begin, end, wrapWidth); cursor.Next(lineBegin, lineEnd);)
    {
        ++lines;
    }
    const Vec2 place = UI::AlignmentFractions(style.alignment);
    float y = box.min.y + (box.Height() - static_cast<float>(lines) * style.height) * place.y;
    for (LineCursor cursor(*font, style.height, begin, end, wrapWidth); cursor.Next(lineBegin, lineEnd);)
    {
        if (lineEnd > lineBegin)
        {
            const float width = font->CalcTextSizeA(style.height, FLT_MAX, 0, lineBegin, lineEnd).x;
            const float x = box.min.x + (box.Width() - width) * place.x;
            list.AddText(font, style.height, ImVec2(x, y), style.color, lineBegin, lineEnd);
        }
        y += style.height;
    }
}

} // namespace Engine
