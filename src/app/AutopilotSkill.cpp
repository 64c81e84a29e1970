/*
 * Matches the text exactly and case-sensitively, so "Expert" or a word with a trailing space names
 * no skill.
 */
#include "app/AutopilotSkill.h"

namespace App
{

std::optional<AutopilotSkill> ParseAutopilotSkill(std::string_view text)
{
    if (text == "expert")
    {
        return AutopilotSkill::Expert;
    }
    if (text == "novice")
    {
        return AutopilotSkill::Novice;
    }
    if (text == "none")
    {
        return AutopilotSkill::None;
    }
    return std::nullopt;
}

} // namespace App
