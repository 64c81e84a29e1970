#include "game/Model/Player.h"

#include "engine/storage/JsonInPlace.h"
#include "engine/storage/JsonReader.h"
#include "game/Common/Prefs.h"
#include "game/Configuration/CarsConfig.h"

#include "game/Common/Counters.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvik::Model
{

void Player::SetSoftMoney(std::int32_t value)
{
    softMoney = value;
    OnSoftMoneyChanged.Raise(value);
}

float Player::WinRate() const
{
    return static_cast<float>(WinCount) / static_cast<float>(MatchesCount);
}

void Player::AddCarSkin(const std::string& skin)
{
    if (std::find(OpenSkins.begin(), OpenSkins.end(), skin) == OpenSkins.end())
    {
        OpenSkins.push_back(skin);
    }
}

std::unique_ptr<Player> Player::Load(const Configuration::CarsConfig& carsConfig,
                                     const std::function<void(Player&)>& connect)
{
    if (auto stored = LoadStored())
    {
        if (connect)
        {
            connect(*stored);
        }
        return stored;
    }
    auto player = std::make_unique<Player>();
    if (connect)
    {
        connect(*player);
    }
    player->Skin = carsConfig.DefaultPlayerSkin();
    player->Trail = carsConfig.DefaultTrail().Trail();
    player->OpenSkins = {player->Skin};
    player->OpenTrails = {player->Trail};
    player->Save();
    return player;
}

std::unique_ptr<Player> Player::LoadStored()
{
    std::unique_ptr<Player> stored;
    Common::Prefs::LoadRecord(Common::Prefs::PLAYER_DATA_KEY, Common::Prefs::PLAYER_DATA_CORRUPT_KEY,
                              [&stored](const nlohmann::ordered_json& json)
                              { stored = FromJson(json, Common::Prefs::PLAYER_DATA_KEY); });
    return stored;
}

void Player::Save()
{
    WriteInto(saveRecord);
    Common::Prefs::SaveRecord(Common::Prefs::PLAYER_DATA_KEY, saveRecord);
    Saved.Raise(*this);
}

nlohmann::ordered_json Player::ToJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    WriteInto(json);
    return json;
}

void Player::WriteInto(nlohmann::ordered_json& json) const
{
    // The keys are only ever these, always set in this order, so a record written into again keeps the
    // order a fresh one has and its text is the same.
    Engine::PutJson(json, "MatchesCount", MatchesCount);
    Engine::PutJson(json, "GlovesCount", GlovesCount);
    Engine::PutJson(json, "RocketCount", RocketCount);
    Engine::PutJson(json, "WinCount", WinCount);
    Engine::PutJson(json, "LooseCount", LooseCount);
    Engine::PutJson(json, "CurrentLevel", CurrentLevel);
    Engine::PutJson(json, "Skin", Skin);
    Engine::PutJson(json, "Trail", Trail);
    Engine::PutJson(json, "OpenSkins", OpenSkins);
    Engine::PutJson(json, "OpenTrails", OpenTrails);
    Engine::PutJson(json, "InterstitialsWatched", InterstitialsWatched);
    Engine::PutJson(json, "BattleRewardedVideosWatched", BattleRewardedVideosWatched);
    Engine::PutJson(json, "ShopRewardedVideosWatched", ShopRewardedVideosWatched);
    Engine::PutJson(json, "ShopOpenCount", ShopOpenCount);
    Engine::PutJson(json, "IsRateUsCompleted", IsRateUsCompleted);
    Engine::PutJson(json, "DeclineRateUsCounter", DeclineRateUsCounter);
    Engine::PutJson(json, "LastDeclineRateUsTime", LastDeclineRateUsTime);
    Engine::PutJson(json, "MuteSound", MuteSound);
    Engine::PutJson(json, "Nick", Nick);
    Engine::PutJson(json, "SecondsInGame", SecondsInGame);
    Engine::PutJson(json, "EventWinsCount", EventWinsCount);
    Engine::PutJson(json, "CarEventIsStarted", CarEventIsStarted);
    Engine::PutJson(json, "CarEventIsFinished", CarEventIsFinished);
    Engine::PutJson(json, "softMoney", softMoney);
}

namespace
{

constexpr std::int32_t MAX_COUNT = std::numeric_limits<std::int32_t>::max();

/// The whole number under key, held within [low, high]; fallback when the key is missing. Any number is
/// taken (a profile written by another build or by hand may hold a decimal or a value beyond 32 bits):
/// one outside the range or not whole is read as the nearest whole value inside it, with a warning.
/// Anything else throws DataError through the reader, naming the key.
std::int32_t Clamped(Engine::JsonReader& reader, std::string_view key, std::int32_t fallback,
                     std::int32_t low, std::int32_t high)
{
    if (!reader.Has(key))
    {
        return fallback;
    }
    const nlohmann::ordered_json& raw = reader.Raw(key);
    if (!raw.is_number())
    {
        return reader.Int(key);
    }
    std::int64_t whole = 0;
    if (raw.is_number_unsigned())
    {
        const auto value = raw.get<std::uint64_t>();
        whole = value > static_cast<std::uint64_t>(high) ? std::int64_t{high} + 1
                                                         : static_cast<std::int64_t>(value);
    }
    else if (raw.is_number_integer())
    {
        whole = raw.get<std::int64_t>();
    }
    else
    {
        // A double holds every value of the range exactly; beyond it only the side matters.
        const double value = std::trunc(raw.get<double>());
        whole = value < low ? std::int64_t{low} - 1
                            : (value > high ? std::int64_t{high} + 1 : std::int64_t(value));
    }
    const std::int32_t held = static_cast<std::int32_t>(std::clamp<std::int64_t>(whole, low, high));
    if (held != whole || raw.is_number_float())
    {
        spdlog::warn(
            "[Player] The stored \"{}\" is {}, expected a whole number from {} to {}; it is read as {}.", key,
            raw.dump(), low, high, held);
    }
    return held;
}

} // namespace

std::unique_ptr<Player> Player::FromJson(const nlohmann::ordered_json& json, const std::string& source)
{
    // A key missing from an older or hand-edited profile takes the value a fresh record is built with
    // (level 1, 100 coins, the rest zero, false or empty), so adding a key never breaks a stored
    // profile. Unknown keys are ignored for the same reason; the next save drops them.
    Engine::JsonReader reader(json, source);
    auto player = std::make_unique<Player>();
    Player& p = *player;
    const auto strings = [&reader](std::string_view key, std::vector<std::string>& field)
    {
        if (reader.Has(key))
        {
            field = reader.StringArray(key);
        }
    };
    p.MatchesCount = Clamped(reader, "MatchesCount", p.MatchesCount, 0, MAX_COUNT);
    p.GlovesCount = Clamped(reader, "GlovesCount", p.GlovesCount, 0, MAX_COUNT);
    p.RocketCount = Clamped(reader, "RocketCount", p.RocketCount, 0, MAX_COUNT);
    p.WinCount = Clamped(reader, "WinCount", p.WinCount, 0, MAX_COUNT);
    p.LooseCount = Clamped(reader, "LooseCount", p.LooseCount, 0, MAX_COUNT);
    p.CurrentLevel = Clamped(reader, "CurrentLevel", p.CurrentLevel, 1, MAX_LEVEL);
    p.Skin = reader.StringOr("Skin", p.Skin);
    p.Trail = reader.StringOr("Trail", p.Trail);
    strings("OpenSkins", p.OpenSkins);
    strings("OpenTrails", p.OpenTrails);
    p.InterstitialsWatched = Clamped(reader, "InterstitialsWatched", p.InterstitialsWatched, 0, MAX_COUNT);
    p.BattleRewardedVideosWatched =
        Clamped(reader, "BattleRewardedVideosWatched", p.BattleRewardedVideosWatched, 0, MAX_COUNT);
    p.ShopRewardedVideosWatched =
        Clamped(reader, "ShopRewardedVideosWatched", p.ShopRewardedVideosWatched, 0, MAX_COUNT);
    p.ShopOpenCount = Clamped(reader, "ShopOpenCount", p.ShopOpenCount, 0, MAX_COUNT);
    p.IsRateUsCompleted = reader.BoolOr("IsRateUsCompleted", p.IsRateUsCompleted);
    p.DeclineRateUsCounter = Clamped(reader, "DeclineRateUsCounter", p.DeclineRateUsCounter, 0, MAX_COUNT);
    p.LastDeclineRateUsTime = reader.StringOr("LastDeclineRateUsTime", p.LastDeclineRateUsTime);
    p.MuteSound = reader.BoolOr("MuteSound", p.MuteSound);
    p.Nick = reader.StringOr("Nick", p.Nick);
    p.SecondsInGame = Clamped(reader, "SecondsInGame", p.SecondsInGame, 0, MAX_COUNT);
    p.EventWinsCount = Clamped(reader, "EventWinsCount", p.EventWinsCount, 0, MAX_COUNT);
    p.CarEventIsStarted = reader.BoolOr("CarEventIsStarted", p.CarEventIsStarted);
    p.CarEventIsFinished = reader.BoolOr("CarEventIsFinished", p.CarEventIsFinished);
    p.softMoney = Clamped(reader, "softMoney", p.softMoney, 0, MAX_COUNT);
    return player;
}

} // namespace Tarvik::Model
