#pragma once
// The bots: how many, where they start, how they aim and jump, and which boosters they start with.

#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Tarvik::Configuration
{

/// The bots record.
class BotsConfig
{
public:
    /// Most bots a match may have: one distinct name each.
    static constexpr std::int32_t MAX_BOTS_COUNT = 158;

    /// Bots per match up to the level threshold.
    std::int32_t BotsCount() const { return botsCount; }
    /// Bots per match above the level threshold.
    std::int32_t BotsCountAfterIncrease() const { return botsCountAfterIncrease; }
    /// The level threshold: above it BotsCountAfterIncrease() applies.
    std::int32_t BotsCountIncreaseAfterLevel() const { return botsCountIncreaseAfterLevel; }
    /// Radius of the start circle, world units.
    float BotsSpawnRadius() const { return botsSpawnRadius; }
    /// Matches over which bot targets widen from the easier share to the normal share.
    std::int32_t LevelsWithEasierBots() const { return levelsWithEasierBots; }
    /// Seconds per additional passive bot; 0 = never.
    std::int32_t BotKillPeriod() const { return botKillPeriod; }
    /// A target closer than this is reached, world units.
    float TargetReachDistance() const { return targetReachDistance; }
    /// Normal share of the field used for targets, 0..1.
    float TargetSpawnFieldPercent() const { return targetSpawnFieldPercent; }
    /// Below this angle to its target a bot stops turning, degrees.
    float AngleToStopAiming() const { return angleToStopAiming; }
    /// Above this angle an aimed bot turns again, degrees.
    float AngleToStartAiming() const { return angleToStartAiming; }
    /// Time between decisions of the turn side, seconds.
    float ChangeDirectionPeriod() const { return changeDirectionPeriod; }
    /// Height above the field for the jump test, world units.
    float BotJumpTriggerHeight() const { return botJumpTriggerHeight; }
    /// Target share of the field in the first matches, 0..1.
    float EasierBotsTargetSpawnFieldPercent() const { return easierBotsTargetSpawnFieldPercent; }
    /// Chance that a gloves candidate starts with gloves, 0..1.
    float HasGlovesChance() const { return hasGlovesChance; }
    /// Share of the bots that are gloves candidates, 0..1.
    float GlovesBotPercent() const { return glovesBotPercent; }
    /// Chance that a rocket candidate starts with rockets, 0..1.
    float HasRocketChance() const { return hasRocketChance; }
    /// Share of the bots that are rocket candidates, 0..1.
    float RocketBotPercent() const { return rocketBotPercent; }
    /// Name of the gloves pickup template bots start with.
    const std::string& GlovesAvailableForBotsOnStart() const { return glovesForBotsOnStart; }
    /// Name of the rockets pickup template bots start with.
    const std::string& RocketsAvailableForBotsOnStart() const { return rocketsForBotsOnStart; }
    /// TargetReachDistance() squared, world units squared.
    float TargetReachDistanceSqr() const { return targetReachDistance * targetReachDistance; }

private:
    friend class ConfigReader;
    std::int32_t botsCount = 0;
    std::int32_t botsCountAfterIncrease = 0;
    std::int32_t botsCountIncreaseAfterLevel = 0;
    float botsSpawnRadius = 0.0f;
    std::int32_t levelsWithEasierBots = 0;
    std::int32_t botKillPeriod = 0;
    float targetReachDistance = 0.0f;
    float targetSpawnFieldPercent = 0.0f;
    float angleToStopAiming = 0.0f;
    float angleToStartAiming = 0.0f;
    float changeDirectionPeriod = 0.0f;
    float botJumpTriggerHeight = 0.0f;
    float easierBotsTargetSpawnFieldPercent = 0.0f;
    float hasGlovesChance = 0.0f;
    float glovesBotPercent = 0.0f;
    float hasRocketChance = 0.0f;
    float rocketBotPercent = 0.0f;
    std::string glovesForBotsOnStart;
    std::string rocketsForBotsOnStart;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("botsCount", &BotsConfig::botsCount, InRange{0, MAX_BOTS_COUNT}),
        Field("botsCountAfterIncrease", &BotsConfig::botsCountAfterIncrease, InRange{0, MAX_BOTS_COUNT}),
        Field("botsCountIncreaseAfterLevel", &BotsConfig::botsCountIncreaseAfterLevel),
        Field("botsSpawnRadius", &BotsConfig::botsSpawnRadius),
        Field("levelsWithEasierBots", &BotsConfig::levelsWithEasierBots, AtLeast{0}),
        Field("botKillPeriod", &BotsConfig::botKillPeriod, AtLeast{0}),
        Field("targetReachDistance", &BotsConfig::targetReachDistance),
        Field("targetSpawnFieldPercent", &BotsConfig::targetSpawnFieldPercent, UnitInterval{}),
        Field("angleToStopAiming", &BotsConfig::angleToStopAiming),
        Field("angleToStartAiming", &BotsConfig::angleToStartAiming),
        Field("changeDirectionPeriod", &BotsConfig::changeDirectionPeriod),
        Field("botJumpTriggerHeight", &BotsConfig::botJumpTriggerHeight),
        Field("easierBotsTargetSpawnFieldPercent", &BotsConfig::easierBotsTargetSpawnFieldPercent,
              UnitInterval{}),
        Field("hasGlovesChance", &BotsConfig::hasGlovesChance, UnitInterval{}),
        Field("glovesBotPercent", &BotsConfig::glovesBotPercent, UnitInterval{}),
        Field("hasRocketChance", &BotsConfig::hasRocketChance, UnitInterval{}),
        Field("rocketBotPercent", &BotsConfig::rocketBotPercent, UnitInterval{}),
        Field("glovesForBotsOnStart", &BotsConfig::glovesForBotsOnStart, TemplateName{}),
        Field("rocketsForBotsOnStart", &BotsConfig::rocketsForBotsOnStart, TemplateName{}),
    };
};

} // namespace Tarvik::Configuration
