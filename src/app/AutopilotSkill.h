#pragma once
// How well the headless player plays: the skill the command line's --autopilot names.

#include <optional>
#include <string_view>

namespace App
{

/// Who drives the player's car in a headless or demo run.
enum class AutopilotSkill
{
    Expert, ///< reads the field ten times a second and steers precisely
    Novice, ///< reacts late and coarsely, about three times a second, sometimes the wrong way
    None,   ///< presses the screens' buttons only; the car drives on untouched
};

/// The skill named by text ("expert", "novice", "none"), or nothing for any other text.
std::optional<AutopilotSkill> ParseAutopilotSkill(std::string_view text);

} // namespace App
