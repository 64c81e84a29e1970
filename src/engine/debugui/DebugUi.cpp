/*
 * Draws the debug panel's widgets through Dear ImGui and keeps the rectangle of each button and
 * number field under its id. BeginFrame empties that record, so ItemRect answers for the items
 * drawn since then; headings, text and rules leave no entry. Numbers being typed sit in a separate
 * map that BeginFrame leaves alone, because they must last from frame to frame until their field
 * stops being active.
 */
#include "engine/debugui/DebugUi.h"

#include <imgui.h>

#include <string>

namespace Engine
{
namespace
{

const ImVec4 ACCENT{0.99f, 0.64f, 0.07f, 1.0f};     // the game's coin orange
const ImVec4 DIM{0.70f, 0.75f, 0.85f, 1.0f};        // hints, on the navy window
const ImVec4 DANGER{0.78f, 0.20f, 0.18f, 1.0f};     // wipes and resets
const ImVec4 DANGER_HOT{0.90f, 0.28f, 0.24f, 1.0f}; // the same, hovered
const ImVec4 DANGER_ON{0.62f, 0.14f, 0.12f, 1.0f};  // the same, held

} // namespace

void DebugUi::BeginFrame()
{
    items.clear();
    closeRequested = false;
}

// Reads the rectangle of the item ImGui submitted last, so it must run before another item is
// drawn. A repeated id overwrites the earlier box.
void DebugUi::Remember(std::string_view id)
{
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    items[std::string(id)] = ItemBox{{min.x, min.y}, {max.x, max.y}};
}

std::optional<ItemBox> DebugUi::ItemRect(std::string_view id) const
{
    const auto it = items.find(id);
    if (it == items.end())
    {
        return std::nullopt;
    }
    return it->second;
}

void DebugUi::Heading(std::string_view text)
{
    ImGui::PushStyleColor(ImGuiCol_Text, ACCENT);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

void DebugUi::Text(std::string_view text)
{
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
}

void DebugUi::Hint(std::string_view text)
{
    ImGui::PushStyleColor(ImGuiCol_Text, DIM);
    Text(text);
    ImGui::PopStyleColor();
}

void DebugUi::Separator()
{
    ImGui::Separator();
}

void DebugUi::SameLine()
{
    ImGui::SameLine();
}

bool DebugUi::Button(std::string_view id, std::string_view label, ButtonTone tone, bool fullWidth)
{
    const bool destructive = tone == ButtonTone::Destructive;
    if (destructive)
    {
        ImGui::PushStyleColor(ImGuiCol_Button, DANGER);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, DANGER_HOT);
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, DANGER_ON);
    }
    // The label is shown, the id keeps two buttons with the same label apart.
    const std::string text = std::string(label) + "##" + std::string(id);
    // ImGui measures a negative width back from the right edge, so -FLT_MIN fills the line; 0 fits
    // the label.
    const bool clicked = ImGui::Button(text.c_str(), ImVec2(fullWidth ? -FLT_MIN : 0.0f, 0.0f));
    if (destructive)
    {
        ImGui::PopStyleColor(3);
    }
    Remember(id);
    return clicked;
}

bool DebugUi::IntField(std::string_view id, int& value, float width)
{
    const std::string key(id);
    const std::string text = "##" + key;
    // A field nobody types into follows the property; one being typed into keeps the typing.
    auto it = pending.find(key);
    // An idle field has no entry and starts from value again each frame; an active one finds its
    // typing here.
    if (it == pending.end())
    {
        it = pending.emplace(key, value).first;
    }
    ImGui::SetNextItemWidth(width);
    const bool entered =
        ImGui::InputInt(text.c_str(), &it->second, 0, 0, ImGuiInputTextFlags_EnterReturnsTrue);
    const bool active = ImGui::IsItemActive();
    Remember(id);
    // Copied out first, because the erase below invalidates the iterator. With value 5, entering 8
    // stores 8 and returns true; entering 5 returns false.
    const int typed = it->second;
    const bool changed = typed != value;
    if (!active)
    {
        pending.erase(it);
    }
    if (entered && changed)
    {
        value = typed;
        return true;
    }
    return false;
}

} // namespace Engine
