#include "engine/uidraw/TextPainter.h"

#include "engine/uidraw/FontSet.h"

#include <algorithm>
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

struct BlockSize
{
    float width = 0;  ///< the widest line, window units
    float height = 0; ///< all lines, window units
    int lines = 0;
};

/// The size of a text block laid out at a line height.
BlockSize Measure(const ImFont& font, float height, const char* begin, const char* end, float wrapWidth)
{
    BlockSize block;
    const char* lineBegin = nullptr;
    const char* lineEnd = nullptr;
    for (LineCursor cursor(font, height, begin, end, wrapWidth); cursor.Next(lineBegin, lineEnd);)
    {
        ++block.lines;
        if (lineEnd > lineBegin)
        {
            block.width = std::max(block.width, font.CalcTextSizeA(height, FLT_MAX, 0, lineBegin, lineEnd).x);
        }
    }
    block.height = static_cast<float>(block.lines) * height;
    return block;
}

/// A shrinking text keeps at least this share of its line height.
constexpr float MIN_SHRINK = 0.35f;
/// Each step of a shrinking text takes at most this share of the height before.
constexpr float SHRINK_STEP = 0.97f;
constexpr int MAX_SHRINK_STEPS = 12;

} // namespace

void TextPainter::Draw(ImDrawList& list, const ScreenBox& box, std::string_view text,
                       const TextStyle& style) const
{
    if (text.empty() || !(style.height >= 1))
    {
        return;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    const float wrapWidth = style.wrap ? std::max(box.Width(), 1.0f) : 0.0f;
    const float height = FittedHeight(box, text, style);
    ImFont* font = fonts.Pick(style.bold, height);
    const BlockSize block = Measure(*font, height, begin, end, wrapWidth);
    const Vec2 place = UI::AlignmentFractions(style.alignment);
    float y = box.min.y + (box.Height() - block.height) * place.y;
    const char* lineBegin = nullptr;
    const char* lineEnd = nullptr;
    for (LineCursor cursor(*font, height, begin, end, wrapWidth); cursor.Next(lineBegin, lineEnd);)
    {
        if (lineEnd > lineBegin)
        {
            const float width = font->CalcTextSizeA(height, FLT_MAX, 0, lineBegin, lineEnd).x;
            const float x = box.min.x + (box.Width() - width) * place.x;
            list.AddText(font, height, ImVec2(x, y), style.color, lineBegin, lineEnd);
        }
        y += height;
    }
}

float TextPainter::Width(std::string_view text, float height, bool bold) const
{
    if (text.empty() || !(height > 0))
    {
        return 0;
    }
    return Measure(*fonts.Pick(bold, height), height, text.data(), text.data() + text.size(), 0).width;
}

float TextPainter::FittedHeight(const ScreenBox& box, std::string_view text, const TextStyle& style) const
{
    if (text.empty() || !(style.height >= 1) || !style.shrinkToFit)
    {
        return style.height;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    const float wrapWidth = style.wrap ? std::max(box.Width(), 1.0f) : 0.0f;
    float height = style.height;
    const float smallest = height * MIN_SHRINK;
    // Glyphs scale with the height, so an unwrapped block fits after one step; a wrapped one may break
    // into more lines as it narrows, hence the few further steps.
    BlockSize block = Measure(*fonts.Pick(style.bold, height), height, begin, end, wrapWidth);
    for (int step = 0; step < MAX_SHRINK_STEPS && height > smallest; ++step)
    {
        const float fit =
            std::min(box.Width() / std::max(block.width, 1.0f), box.Height() / std::max(block.height, 1.0f));
        if (fit >= 1.0f)
        {
            break;
        }
        height = std::max(smallest, height * std::min(fit, SHRINK_STEP));
        block = Measure(*fonts.Pick(style.bold, height), height, begin, end, wrapWidth);
    }
    return height;
}

} // namespace Engine
