#include "game/Model/Player.h"

#include "engine/storage/JsonReader.h"
#include "game/Common/Prefs.h"
#include "game/Configuration/CarsConfig.h"

#include <algorithm>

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
    Common::Prefs::SaveRecord(Common::Prefs::PLAYER_DATA_KEY, ToJson());
    Saved.Raise(*this);
}

nlohmann::ordered_json Player::ToJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["MatchesCount"] = MatchesCount;
    json["GlovesCount"] = GlovesCount;
    json["RocketCount"] = RocketCount;
    json["WinCount"] = WinCount;
    json["LooseCount"] = LooseCount;
    json["CurrentLevel"] = CurrentLevel;
    json["Skin"] = Skin;
    json["Trail"] = Trail;
    json["OpenSkins"] = OpenSkins;
    json["OpenTrails"] = OpenTrails;
    json["InterstitialsWatched"] = InterstitialsWatched;
    json["BattleRewardedVideosWatched"] = BattleRewardedVideosWatched;
    json["ShopRewardedVideosWatched"] = ShopRewardedVideosWatched;
    json["ShopOpenCount"] = ShopOpenCount;
    json["IsRateUsCompleted"] = IsRateUsCompleted;
    json["DeclineRateUsCounter"] = DeclineRateUsCounter;
    json["LastDeclineRateUsTime"] = LastDeclineRateUsTime;
    json["MuteSound"] = MuteSound;
    json["Nick"] = Nick;
    json["SecondsInGame"] = SecondsInGame;
    json["EventWinsCount"] = EventWinsCount;
    json["CarEventIsStarted"] = CarEventIsStarted;
    json["CarEventIsFinished"] = CarEventIsFinished;
    json["softMoney"] = softMoney;
    return json;
}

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
    p.MatchesCount = reader.IntOr("MatchesCount", p.MatchesCount);
    p.GlovesCount = reader.IntOr("GlovesCount", p.GlovesCount);
    p.RocketCount = reader.IntOr("RocketCount", p.RocketCount);
    p.WinCount = reader.IntOr("WinCount", p.WinCount);
    p.LooseCount = reader.IntOr("LooseCount", p.LooseCount);
    p.CurrentLevel = reader.IntOr("CurrentLevel", p.CurrentLevel);
    p.Skin = reader.StringOr("Skin", p.Skin);
    p.Trail = reader.StringOr("Trail", p.Trail);
    strings("OpenSkins", p.OpenSkins);
    strings("OpenTrails", p.OpenTrails);
    p.InterstitialsWatched = reader.IntOr("InterstitialsWatched", p.InterstitialsWatched);
    p.BattleRewardedVideosWatched =
        reader.IntOr("BattleRewardedVideosWatched", p.BattleRewardedVideosWatched);
    p.ShopRewardedVideosWatched = reader.IntOr("ShopRewardedVideosWatched", p.ShopRewardedVideosWatched);
    p.ShopOpenCount = reader.IntOr("ShopOpenCount", p.ShopOpenCount);
    p.IsRateUsCompleted = reader.BoolOr("IsRateUsCompleted", p.IsRateUsCompleted);
    p.DeclineRateUsCounter = reader.IntOr("DeclineRateUsCounter", p.DeclineRateUsCounter);
    p.LastDeclineRateUsTime = reader.StringOr("LastDeclineRateUsTime", p.LastDeclineRateUsTime);
    p.MuteSound = reader.BoolOr("MuteSound", p.MuteSound);
    p.Nick = reader.StringOr("Nick", p.Nick);
    p.SecondsInGame = reader.IntOr("SecondsInGame", p.SecondsInGame);
    p.EventWinsCount = reader.IntOr("EventWinsCount", p.EventWinsCount);
    p.CarEventIsStarted = reader.BoolOr("CarEventIsStarted", p.CarEventIsStarted);
    p.CarEventIsFinished = reader.BoolOr("CarEventIsFinished", p.CarEventIsFinished);
    p.softMoney = reader.IntOr("softMoney", p.softMoney);
    return player;
}

} // namespace Tarvik::Model
