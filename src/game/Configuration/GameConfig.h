#pragma once
// The root configuration record: every sub-record of the game, shared read-only by the parts that use it.

#include "game/Configuration/AdConfig.h"
#include "game/Configuration/AdsConfig.h"
#include "game/Configuration/BonusesConfig.h"
#include "game/Configuration/BotsConfig.h"
#include "game/Configuration/CameraConfig.h"
#include "game/Configuration/CarsConfig.h"
#include "game/Configuration/ConfigField.h"
#include "game/Configuration/FeaturesConfig.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Configuration/HitsViewConfig.h"
#include "game/Configuration/LayersConfig.h"
#include "game/Configuration/RewardBonusesConfig.h"
#include "game/Configuration/ShopConfig.h"
#include "game/Configuration/TemplateReference.h"
#include "game/Configuration/UIConfig.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The root record. Sub-records are held once and handed out by reference, so every part that keeps one
/// keeps the same instance.
class GameConfig
{
public:
    /// The store record.
    const Configuration::ShopConfig& ShopConfig() const { return *shopConfig; }
    /// The ad frequency record.
    const Configuration::AdConfig& AdConfig() const { return *adConfig; }
    /// The field pickups record.
    const Configuration::BonusesConfig& BonusesConfig() const { return *bonusesConfig; }
    /// The field record.
    const Configuration::GameFieldConfig& GameFieldConfig() const { return *gameFieldConfig; }
    /// The bots record.
    const Configuration::BotsConfig& BotsConfig() const { return *botsConfig; }
    /// The cameras record.
    const Configuration::CameraConfig& CameraConfig() const { return *cameraConfig; }
    /// The interface record.
    const Configuration::UIConfig& UIConfig() const { return *uiConfig; }
    /// The prizes record.
    const Configuration::AdsConfig& AdsConfig() const { return *adsConfig; }
    /// The cars catalogue.
    const Configuration::CarsConfig& CarsConfig() const { return *carsConfig; }
    /// The pickup hints record.
    const Configuration::HitsViewConfig& HitsViewConfig() const { return *hitsViewConfig; }
    /// The physics layers record.
    const Configuration::LayersConfig& LayersConfig() const { return *layersConfig; }
    /// The features record.
    const Configuration::FeaturesConfig& FeaturesConfig() const { return *featuresConfig; }
    /// The rewarded boosters record.
    const Configuration::RewardBonusesConfig& RewardBonusesConfig() const { return *rewardBonusesConfig; }
    /// Period of the play-time counter, whole seconds.
    std::int32_t UpdateInGameTimerPeriod() const { return updateInGameTimerPeriod; }
    /// Longest time the loading screen waits for the first ad, seconds.
    float MaxLoadingTimeSec() const { return maxLoadingTimeSec; }

    /// Every template name the loaded records hold, with its file and field path, in reading order.
    const std::vector<TemplateReference>& TemplateReferences() const { return templateReferences; }

private:
    friend class ConfigReader;
    template <typename T> using Shared = std::shared_ptr<const T>;
    template <typename T> static Shared<T> Empty() { return std::make_shared<const T>(); }

    Shared<Configuration::ShopConfig> shopConfig = Empty<Configuration::ShopConfig>();
    Shared<Configuration::AdConfig> adConfig = Empty<Configuration::AdConfig>();
    Shared<Configuration::BonusesConfig> bonusesConfig = Empty<Configuration::BonusesConfig>();
    Shared<Configuration::GameFieldConfig> gameFieldConfig = Empty<Configuration::GameFieldConfig>();
    Shared<Configuration::BotsConfig> botsConfig = Empty<Configuration::BotsConfig>();
    Shared<Configuration::CameraConfig> cameraConfig = Empty<Configuration::CameraConfig>();
    Shared<Configuration::UIConfig> uiConfig = Empty<Configuration::UIConfig>();
    Shared<Configuration::AdsConfig> adsConfig = Empty<Configuration::AdsConfig>();
    Shared<Configuration::CarsConfig> carsConfig = Empty<Configuration::CarsConfig>();
    Shared<Configuration::HitsViewConfig> hitsViewConfig = Empty<Configuration::HitsViewConfig>();
    Shared<Configuration::LayersConfig> layersConfig = Empty<Configuration::LayersConfig>();
    Shared<Configuration::FeaturesConfig> featuresConfig = Empty<Configuration::FeaturesConfig>();
    Shared<Configuration::RewardBonusesConfig> rewardBonusesConfig =
        Empty<Configuration::RewardBonusesConfig>();
    std::int32_t updateInGameTimerPeriod = 0;
    float maxLoadingTimeSec = 0.0f;
    std::vector<TemplateReference> templateReferences;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("shopConfig", &GameConfig::shopConfig),
        Field("adConfig", &GameConfig::adConfig),
        Field("bonusesConfig", &GameConfig::bonusesConfig),
        Field("gameFieldConfig", &GameConfig::gameFieldConfig),
        Field("botsConfig", &GameConfig::botsConfig),
        Field("cameraConfig", &GameConfig::cameraConfig),
        Field("uiConfig", &GameConfig::uiConfig),
        Field("adsConfig", &GameConfig::adsConfig),
        Field("carsConfig", &GameConfig::carsConfig),
        Field("hitsViewConfig", &GameConfig::hitsViewConfig),
        Field("layersConfig", &GameConfig::layersConfig),
        Field("featuresConfig", &GameConfig::featuresConfig),
        Field("rewardBonusesConfig", &GameConfig::rewardBonusesConfig),
        Field("updateInGameTimerPeriod", &GameConfig::updateInGameTimerPeriod, AtLeast{1}),
        Field("maxLoadingTimeSec", &GameConfig::maxLoadingTimeSec),
    };
};

} // namespace Tarvik::Configuration
