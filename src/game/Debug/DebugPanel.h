#pragma once
// What the testers' debug panel shows: every option sheet of a registry under its heading, each integer
// property as a field with its quick buttons and each action as a button. Every edit goes through the
// sheet's own setter or action; the panel keeps no value of its own. Item ids are "<entry>" for the
// field or action button and "<entry>/<step>" for a quick button (for example "SoftMoney/+100"), and
// "Close" for the button that closes the panel.

#include "engine/debugui/DebugOptionRegistry.h"

#include <string>

namespace Engine
{
class DebugUi;
}

namespace Tarvik::Debug
{

class DebugPanel
{
public:
    /// Width of an integer field, window units.
    static constexpr float FIELD_WIDTH = 150;
    /// Id of the button that closes the panel.
    static constexpr const char* CLOSE_ID = "Close";

    /// A panel over the sheets of this registry (not owned; it must outlive the panel).
    explicit DebugPanel(const Engine::DebugOptionRegistry& registry) : registry(registry) {}

    /// Draws the panel's content for one frame and applies what was pressed or typed.
    void Draw(Engine::DebugUi& ui);
    /// The line at the panel's foot telling what the last edit or action did ("Coins: 1100"), or empty.
    const std::string& Status() const { return status; }

    /// The id of the quick button that adds step to the entry (for example "SoftMoney/+100").
    static std::string StepId(const std::string& entry, int step);

private:
    void DrawOption(Engine::DebugUi& ui, const Engine::DebugOption& option);
    void Wrote(const Engine::DebugOption& option);

    const Engine::DebugOptionRegistry& registry;
    std::string status;
};

} // namespace Tarvik::Debug
