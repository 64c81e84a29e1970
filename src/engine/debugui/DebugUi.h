#pragma once
// The widgets a debug panel's content draws with, valid only inside DebugOverlay::Content. Every item
// has an id (unique in the frame) under which the overlay remembers where it was drawn, so tests and
// tools can press it by pointer events. Clicks and edits are read in the same call that draws them.

#include "engine/core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

/// An item's rectangle, window units, min the top-left corner.
struct ItemBox
{
    Vec2 min{0, 0}; ///< top-left corner, window units
    Vec2 max{0, 0}; ///< bottom-right corner, window units
    /// The middle point, window units.
    Vec2 Center() const { return (min + max) * 0.5f; }
};

/// How a button looks.
enum class ButtonTone
{
    Normal,     ///< an ordinary command
    Destructive ///< throws something away (red)
};

class DebugUi
{
public:
    /// A heading line in the accent colour.
    void Heading(std::string_view text);
    /// A line of plain text, wrapped at the window's edge.
    void Text(std::string_view text);
    /// A line of dimmed text, wrapped at the window's edge.
    void Hint(std::string_view text);
    /// A horizontal rule.
    void Separator();
    /// The next item goes on the same line as the last one.
    void SameLine();
    /// A button; true on the frame it is clicked. fullWidth stretches it over the window.
    bool Button(std::string_view id, std::string_view label, ButtonTone tone = ButtonTone::Normal,
                bool fullWidth = false);
    /// A whole-number field showing value; true on the frame a typed number different from value is
    /// entered (Enter), with that number in value. While it is edited the field keeps what is typed,
    /// whatever value says; leaving it without Enter drops the typing.
    bool IntField(std::string_view id, int& value, float width);
    /// Asks the overlay to close after this frame.
    void RequestClose() { closeRequested = true; }

    /// Where the item with this id was drawn in the last frame, or nothing.
    std::optional<ItemBox> ItemRect(std::string_view id) const;

private:
    friend class DebugOverlay;
    void BeginFrame();
    void Remember(std::string_view id);

    std::map<std::string, ItemBox, std::less<>> items;
    std::map<std::string, int, std::less<>> pending; ///< what each field being edited holds
    bool closeRequested = false;
};

} // namespace Engine
