#include "game/Debug/DebugPanel.h"

#include "engine/debugui/DebugUi.h"

#include <limits>

namespace Tarvik::Debug
{
namespace
{

/// The step's label as its button shows it: "+100", "-1".
std::string StepLabel(int step)
{
    return (step >= 0 ? "+" : "") + std::to_string(step);
}

/// value + step, held inside the integer range (a setter applies its own rules after that).
int Stepped(int value, int step)
{
    const long long sum = static_cast<long long>(value) + step;
    const long long low = std::numeric_limits<int>::min();
    const long long high = std::numeric_limits<int>::max();
    return static_cast<int>(sum < low ? low : (sum > high ? high : sum));
}

} // namespace

std::string DebugPanel::StepId(const std::string& entry, int step)
{
    return entry + "/" + StepLabel(step);
}

void DebugPanel::Draw(Engine::DebugUi& ui)
{
    if (registry.Sheets().empty())
    {
        ui.Hint("No option sheet is listed.");
    }
    for (Engine::IDebugOptionSheet* sheet : registry.Sheets())
    {
        ui.Heading(sheet->Title());
        const std::vector<Engine::DebugOption> options = sheet->Options();
        if (options.empty())
        {
            ui.Hint("Available once the game has loaded the profile.");
        }
        for (const Engine::DebugOption& option : options)
        {
            DrawOption(ui, option);
        }
        ui.Separator();
    }
    if (!status.empty())
    {
        ui.Text(status);
    }
    if (ui.Button(CLOSE_ID, "Close (F1)", Engine::ButtonTone::Normal, true))
    {
        ui.RequestClose();
    }
}

void DebugPanel::Wrote(const Engine::DebugOption& option)
{
    // Read back from the sheet: its rules may have turned the value down or changed it.
    status = option.kind == Engine::DebugOptionKind::Integer
                 ? option.label + ": " + std::to_string(option.get())
                 : option.label + ": done";
}

void DebugPanel::DrawOption(Engine::DebugUi& ui, const Engine::DebugOption& option)
{
    if (option.kind == Engine::DebugOptionKind::Integer)
    {
        ui.Text(option.label);
        int value = option.get();
        if (ui.IntField(option.name, value, FIELD_WIDTH))
        {
            option.set(value);
            Wrote(option);
        }
        for (const int step : option.steps)
        {
            ui.SameLine();
            if (ui.Button(StepId(option.name, step), StepLabel(step)))
            {
                // Read again: an edit earlier in this frame may have changed it.
                option.set(Stepped(option.get(), step));
                Wrote(option);
            }
        }
    }
    else
    {
        const auto tone = option.tone == Engine::DebugOptionTone::Destructive
                              ? Engine::ButtonTone::Destructive
                              : Engine::ButtonTone::Normal;
        if (ui.Button(option.name, option.label, tone, true))
        {
            option.invoke();
            Wrote(option);
        }
    }
    if (!option.hint.empty())
    {
        ui.Hint(option.hint);
    }
}

} // namespace Tarvik::Debug
