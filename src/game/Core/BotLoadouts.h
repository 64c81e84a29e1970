#pragma once
// What the bots of a match start with, drawn from the run's random source: a distinct name each, a trail for
// about half of them, a random skin, and starting gloves or rockets for a share of them. The draws come in a
// fixed order (names and gloves candidates, then each bot's trail, skin and gloves as it is built, then the
// rockets candidates and each bot's rockets chance), so a seeded run repeats. A plain object of the roster.

#include <cstdint>
#include <string>
#include <vector>

namespace Tarvik::Configuration
{
class BotsConfig;
class GameConfig;
class TrailConfigObject;
} // namespace Tarvik::Configuration

namespace Tarvik::Core::Bonuses
{
struct PickUpInfo;
}

namespace Tarvik::Core
{

class IGame;
class IMeta;

/// One bot's start.
struct BotLoadout
{
    std::string name;                                        ///< display name, distinct within the match
    std::string skin;                                        ///< skin template
    const Configuration::TrailConfigObject* trail = nullptr; ///< the trail, or none
    const Bonuses::PickUpInfo* pickUp = nullptr;             ///< starting gloves, or none
};

/// The bots' loadout picker.
class BotLoadouts
{
public:
    /// Reads the bot settings of config; trails come from game's views manager, the match count from meta's
    /// profile.
    BotLoadouts(const Configuration::GameConfig& config, IGame& game, IMeta& meta);

    /// A new set of botsCount bots: draws their names and which of them may start with gloves.
    /// std::out_of_range when there are fewer names than bots.
    void BeginBots(std::int32_t botsCount);
    /// The start of bot index (0 .. botsCount - 1, each once and in order, as the bot is built).
    BotLoadout NextBot(std::int32_t index);

    /// Draws which of botsCount bots may start with rockets.
    void BeginRockets(std::int32_t botsCount);
    /// Whether bot index starts with rockets (0 .. botsCount - 1, each once and in order): it is a rockets
    /// candidate and, from the match before the first rockets match on, wins its chance (always in that
    /// match before).
    bool StartsWithRockets(std::int32_t index);
    /// The rockets pickup bots start with, or null when the catalogue lacks it.
    const Bonuses::PickUpInfo* StartingRockets() const;

private:
    const Configuration::GameConfig& gameConfig;
    const Configuration::BotsConfig& botsConfig;
    IGame& game;
    IMeta& meta;
    std::vector<std::int32_t> names;
    std::vector<std::int32_t> glovesCandidates;
    std::vector<std::int32_t> rocketsCandidates;
    std::int32_t trailsGiven = 0;
};

} // namespace Tarvik::Core
