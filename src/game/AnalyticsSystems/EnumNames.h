#pragma once
// The names the analytics reports send for the game's enumerations: each value's own name.

#include "game/AnalyticsSystems/GDPRFunnelStep.h"
#include "game/AnalyticsSystems/LevelFinishStep.h"
#include "game/AnalyticsSystems/RateUsShowReason.h"
#include "game/Model/GamePlace.h"
#include "game/Model/RareType.h"

namespace Tarvik::AnalyticsSystems
{

/// "FinishGame", "FinalScreenShow", ...; std::out_of_range for a value outside the enumeration.
const char* NameOf(LevelFinishStep step);
/// "GDPRPopupShow", ...; std::out_of_range for a value outside the enumeration.
const char* NameOf(GDPRFunnelStep step);
/// "WinGameAfterSomeTime"; std::out_of_range for a value outside the enumeration.
const char* NameOf(RateUsShowReason reason);
/// "Menu", "Pregame", "Game", "FinalScreen"; std::out_of_range for a value outside the enumeration.
const char* NameOf(Model::GamePlace place);
/// "Standard" or "Legendary"; std::out_of_range for a value outside the enumeration.
const char* NameOf(Model::RareType rareType);

} // namespace Tarvik::AnalyticsSystems
