/*
 * Turns enumeration values into the fixed texts that the reports carry, with one switch for each
 * type and a shared helper that throws when no case matches. The switches have no default, so a
 * compiler that warns about unhandled enumerators can point out one added without a name. The
 * results are string literals, so callers may keep the pointers and never free them.
 */
#include "game/AnalyticsSystems/EnumNames.h"

#include <stdexcept>
#include <string>

namespace Tarvik::AnalyticsSystems
{
namespace
{

// Being noreturn, it lets the NameOf functions end with this call and no return value. A game
// place numbered 9 that matches no case gives "The game place 9 is not supported".
template <typename E> [[noreturn]] void Unsupported(const char* what, E value)
{
    throw std::out_of_range(std::string("The ") + what + " " + std::to_string(static_cast<int>(value)) +
                            " is not supported");
}

} // namespace

const char* NameOf(LevelFinishStep step)
{
    switch (step)
    {
    // These texts end up in the reported data, so changing one splits its values there into an old
    // and a new name.
    case LevelFinishStep::FinishGame:
        return "FinishGame";
    case LevelFinishStep::FinalScreenShow:
        return "FinalScreenShow";
    case LevelFinishStep::InterstitialShow:
        return "InterstitialShow";
    case LevelFinishStep::RewardedVideoStart:
        return "RewardedVideoStart";
    case LevelFinishStep::RewardedVideoEnd:
        return "RewardedVideoEnd";
    case LevelFinishStep::ContinueMenuScreen:
        return "ContinueMenuScreen";
    case LevelFinishStep::NoThanksMenuScreen:
        return "NoThanksMenuScreen";
    }
    Unsupported("level finish step", step);
}

const char* NameOf(GDPRFunnelStep step)
{
    switch (step)
    {
    case GDPRFunnelStep::GDPRPopupShow:
        return "GDPRPopupShow";
    case GDPRFunnelStep::GDPRPopupPolicyClick:
        return "GDPRPopupPolicyClick";
    case GDPRFunnelStep::GDPRPopupClose:
        return "GDPRPopupClose";
    case GDPRFunnelStep::GDPRPopupCloseAfterPolicy:
        return "GDPRPopupCloseAfterPolicy";
    }
    Unsupported("consent funnel step", step);
}

const char* NameOf(RateUsShowReason reason)
{
    switch (reason)
    {
    // With a single case the switch still matters: another number throws instead of passing as
    // this reason.
    case RateUsShowReason::WinGameAfterSomeTime:
        return "WinGameAfterSomeTime";
    }
    Unsupported("rating show reason", reason);
}

const char* NameOf(Model::GamePlace place)
{
    switch (place)
    {
    case Model::GamePlace::Menu:
        return "Menu";
    case Model::GamePlace::Pregame:
        return "Pregame";
    case Model::GamePlace::Game:
        return "Game";
    case Model::GamePlace::FinalScreen:
        return "FinalScreen";
    }
    Unsupported("game place", place);
}

const char* NameOf(Model::RareType rareType)
{
    switch (rareType)
    {
    case Model::RareType::Standard:
        return "Standard";
    case Model::RareType::Legendary:
        return "Legendary";
    }
    Unsupported("rare type", rareType);
}

} // namespace Tarvik::AnalyticsSystems
