#pragma once
// The player's profile: progression, coins, owned and selected skins and trails, counters and the sound
// switch. One instance per run, shared by reference, stored as one JSON object under "PlayerData".

#include "engine/core/Event.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik::Configuration
{
class CarsConfig;
}

namespace Tarvik::Model
{

/// The persistent profile. The public fields are stored under their own names, in declaration order,
/// followed by "softMoney".
class Player
{
public:
    /// Coins of a new profile.
    static constexpr std::int32_t DEFAULT_SOFT_MONEY = 100;
    /// Highest level a profile reaches: the level after it is the same one, so the level arithmetic of
    /// the flow and the menu (the next levels of a block) stays far from the 32-bit edge.
    static constexpr std::int32_t MAX_LEVEL = 999999; ///< levels

    /// A record with the construction values: level 1, 100 coins, everything else zero, false or empty.
    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    std::int32_t MatchesCount = 0;                ///< matches started (counted when the match really starts)
    std::int32_t GlovesCount = 0;                 ///< gloves boosters received from rewarded videos
    std::int32_t RocketCount = 0;                 ///< rocket boosters received from rewarded videos
    std::int32_t WinCount = 0;                    ///< matches finished in place 1
    std::int32_t LooseCount = 0;                  ///< matches finished in another place
    std::int32_t CurrentLevel = 1;                ///< current level, >= 1
    std::string Skin;                             ///< selected car skin (template name)
    std::string Trail;                            ///< selected trail (template name)
    std::vector<std::string> OpenSkins;           ///< owned skins; only added to
    std::vector<std::string> OpenTrails;          ///< owned trails; only added to
    std::int32_t InterstitialsWatched = 0;        ///< interstitials that started
    std::int32_t BattleRewardedVideosWatched = 0; ///< watched after-match rewarded videos
    std::int32_t ShopRewardedVideosWatched = 0;   ///< watched store rewarded videos
    std::int32_t ShopOpenCount = 0;               ///< times the store was opened
    bool IsRateUsCompleted = false;               ///< the player has rated the game
    std::int32_t DeclineRateUsCounter = 0;        ///< times the rating prompt was declined
    std::string LastDeclineRateUsTime;            ///< moment of the last decline, as text
    bool MuteSound = false;                       ///< sound switched off
    std::string Nick;                             ///< stored, never set or shown
    std::int32_t SecondsInGame = 0;               ///< play time, seconds
    std::int32_t EventWinsCount = 0;              ///< wins counted for the car event
    bool CarEventIsStarted = false;               ///< the car event has started
    bool CarEventIsFinished = false;              ///< the car event's car has been handed out

    /// Raised by SetSoftMoney with the new balance, also when it did not change.
    Engine::Event<std::int32_t> OnSoftMoneyChanged;
    /// Raised after every Save, once the record is stored (the flow refreshes the analytics profile).
    Engine::Event<const Player&> Saved;

    /// Coin balance.
    std::int32_t SoftMoney() const { return softMoney; }
    /// Stores the balance and raises OnSoftMoneyChanged; does not save.
    void SetSoftMoney(std::int32_t value);
    /// WinCount / MatchesCount as a float (not finite while MatchesCount is 0; used for reporting only).
    float WinRate() const;
    /// The owned skins.
    const std::vector<std::string>& OpenCarSkins() const { return OpenSkins; }
    /// Adds a skin to the owned ones unless it is already there.
    void AddCarSkin(const std::string& skin);

    /// The stored profile, or a new default one (the catalogue's default skin and trail, owned and
    /// selected) that is saved at once. `connect` runs on the record before that first save, so that
    /// what it adds to Saved hears every save.
    static std::unique_ptr<Player> Load(const Configuration::CarsConfig& carsConfig,
                                        const std::function<void(Player&)>& connect = nullptr);
    /// The stored profile; null when none is stored, or when the stored text is not a readable profile
    /// (that text is then kept under Prefs::PLAYER_DATA_CORRUPT_KEY and an error logged).
    static std::unique_ptr<Player> LoadStored();
    /// Stores the profile under Prefs::PLAYER_DATA_KEY, then raises Saved.
    void Save();

    /// The stored form: every key in order.
    nlohmann::ordered_json ToJson() const;
    /// Reads a stored form. Missing keys keep the construction values; a number outside its key's range
    /// (a negative count or balance, a level below 1 or above MAX_LEVEL, beyond 32 bits) is clamped to
    /// that range with a warning naming the key; a key of the wrong kind or a value that is not an object
    /// throws Engine::DataError naming source and key.
    static std::unique_ptr<Player> FromJson(const nlohmann::ordered_json& json, const std::string& source);

private:
    /// Sets every key of the stored form in json, in order; keys already holding their value are left.
    void WriteInto(nlohmann::ordered_json& json) const;

    std::int32_t softMoney = DEFAULT_SOFT_MONEY;
    /// The stored form of the last save, written into again by the next one instead of built anew.
    nlohmann::ordered_json saveRecord = nlohmann::ordered_json::object();
};

} // namespace Tarvik::Model
