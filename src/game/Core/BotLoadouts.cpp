/*
 * Decides what bots start with through random draws made in two stages: first sets of indices for
 * a whole group of bots, then single chances for one bot at a time. BeginBots must come before
 * NextBot, and BeginRockets before StartsWithRockets, because the later calls look the bot's index
 * up in the sets drawn earlier. The draws share one random source, so adding, dropping or
 * reordering one changes what a seeded run gives afterwards.
 */
#include "game/Core/BotLoadouts.h"

#include "engine/core/Random.h"
#include "game/Common/ListExtensions.h"
#include "game/Configuration/Constants/BotNames.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/GamePlay/PickUpCatalogue.h"
#include "game/Model/Player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tarvik::Core
{

namespace
{
/// The integer nearest to share x count; a half goes to the even integer.
std::int32_t ShareOf(float share, std::int32_t count)
{
    return static_cast<std::int32_t>(std::nearbyint(share * static_cast<float>(count)));
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

BotLoadouts::BotLoadouts(const Configuration::GameConfig& config, IGame& match, IMeta& flow)
    : gameConfig(config), botsConfig(config.BotsConfig()), game(match), meta(flow)
{
}

void BotLoadouts::BeginBots(std::int32_t botsCount)
{
    const auto namesCount = static_cast<std::int32_t>(Configuration::Constants::BotNames::Values.size());
    // Checked before anything is drawn or stored, so a failed call leaves the previous set of bots
    // as it was.
    if (botsCount > namesCount)
    {
        throw std::out_of_range("There are names for " + std::to_string(namesCount) + " bots, not " +
                                std::to_string(botsCount));
    }
    const std::int32_t n = std::max(botsCount, 0);
    names = Common::ListExtensions::GetRandomElements(namesCount, n);
    glovesCandidates =
        Common::ListExtensions::GetRandomElements(n, ShareOf(botsConfig.GlovesBotPercent(), n));
    trailsGiven = 0;
}

BotLoadout BotLoadouts::NextBot(std::int32_t index)
{
    auto& random = Engine::Random::Shared();
    const auto n = static_cast<std::int32_t>(names.size());
    BotLoadout loadout;
    loadout.name =
        std::string(Configuration::Constants::BotNames::Values[static_cast<std::size_t>(names.at(index))]);
    // Drawn before the cap is tested, so a bot uses up this draw even when no more trails are
    // given. With 5 bots half is 2: the chance is 3/5, and up to 3 trails go out because the count
    // is tested before it grows.
    const float r = random.Value();
    const std::int32_t half = n / 2;
    if (trailsGiven <= half && r <= static_cast<float>(half + 1) / static_cast<float>(n))
    {
        loadout.trail = game.CarsViewManager().SelectTrail();
        ++trailsGiven;
    }
    loadout.skin = gameConfig.CarsConfig().GetRandomCarSkin();
    if (Contains(glovesCandidates, index))
    {
        const float chance = random.Value();
        if (chance < botsConfig.HasGlovesChance())
        {
            loadout.pickUp = Bonuses::PickUpCatalogue::Find(botsConfig.GlovesAvailableForBotsOnStart());
        }
    }
    return loadout;
}

void BotLoadouts::BeginRockets(std::int32_t botsCount)
{
    rocketsCandidates = Common::ListExtensions::GetRandomElements(
        botsCount, ShareOf(botsConfig.RocketBotPercent(), botsCount));
}

bool BotLoadouts::StartsWithRockets(std::int32_t index)
{
    const std::int32_t matches = meta.Player().MatchesCount;
    const std::int32_t firstMatch = gameConfig.RewardBonusesConfig().RocketBonusStartWithMatch();
    bool eligible = false;
    // Before the match ahead of the first rockets match no chance is drawn at all.
    if (matches >= firstMatch - 1)
    {
        // The draw is used up even for a bot that is no candidate, or when the match count alone
        // decides. With a first match of 3, a count of 1 gives no rockets, 2 makes every candidate
        // eligible, and from 3 on the chance decides.
        const float chance = Engine::Random::Shared().Value();
        eligible = chance < botsConfig.HasRocketChance() || matches == firstMatch - 1;
    }
    return eligible && Contains(rocketsCandidates, index);
}

const Bonuses::PickUpInfo* BotLoadouts::StartingRockets() const
{
    return Bonuses::PickUpCatalogue::Find(botsConfig.RocketsAvailableForBotsOnStart());
}

} // namespace Tarvik::Core
