#pragma once
// The configuration loader's reader: one object per load, holding the folder and the template names found
// so far. Its record readers are spread over the ConfigReader*.cpp files by record family.

#include "engine/anim/AnimationCurve.h"
#include "engine/storage/JsonReader.h"
#include "game/Common/Attributes/LayerAttribute.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/PickUpConfigs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik::Configuration
{

/// Reads configuration files strictly; every reader of a record reads each field once and calls Finish().
class ConfigReader
{
public:
    /// A reader of the files in this folder.
    explicit ConfigReader(std::filesystem::path folder);

    /// Reads GameConfig.json and the sub-record files it names.
    std::shared_ptr<const GameConfig> ReadGameConfigFiles();
    /// Reads the pickup configuration files.
    std::shared_ptr<const PickUpConfigs> ReadPickUpConfigFiles();

private:
    using Reader = Engine::JsonReader;

    // Files.
    Reader OpenFile(const std::string& name) const;
    // The file a sub-record field names (its name without extension, in the same folder).
    Reader SubRecordFile(Reader& reader, std::string_view field) const;
    template <typename Record>
    std::shared_ptr<const Record> SubRecord(Reader& reader, std::string_view field,
                                            Record (ConfigReader::*read)(Reader&))
    {
        Reader file = SubRecordFile(reader, field);
        return std::make_shared<const Record>((this->*read)(file));
    }

    // Fields with more rules than their JSON kind.
    std::string Template(Reader& reader, std::string_view field);
    std::vector<std::string> TemplateList(Reader& reader, std::string_view field);
    static Engine::AnimationCurve Curve(Reader& reader, std::string_view field);
    static Common::Attributes::LayerNumber Layer(Reader& reader, std::string_view field);
    static int IntAtLeast(Reader& reader, std::string_view field, int min);
    static int IntInRange(Reader& reader, std::string_view field, int min, int max);
    static float FloatAbove(Reader& reader, std::string_view field, float bound);
    static float Unit(Reader& reader, std::string_view field);
    static std::string PathOf(const Reader& reader, std::string_view field);
    // DataError "<source>: field '<path>': expected <expected>, found <found>", as JsonReader words it.
    [[noreturn]] static void Fail(const Reader& reader, std::string_view field, const std::string& expected,
                                  const std::string& found);

    // Root and cross-record rules.
    static void CheckCongratsCoverPrizes(const GameConfig& config, const std::string& uiConfigFile);

    // Field, pickups and boosters (ConfigReaderField.cpp).
    GameFieldConfig ReadGameFieldConfig(Reader& reader);
    LevelInfo ReadLevelInfo(Reader& reader);
    TrampolinesConfig ReadTrampolinesConfig(Reader& reader);
    static TrampolinePosition ReadTrampolinePosition(Reader& reader, std::uint8_t id);
    BonusesConfig ReadBonusesConfig(Reader& reader);
    FeaturesConfig ReadFeaturesConfig(Reader& reader);
    RewardBonusesConfig ReadRewardBonusesConfig(Reader& reader);
    RewardPickUpData ReadRewardPickUpData(Reader& reader);
    GlovesConfig ReadGlovesConfig(Reader& reader);
    RocketLauncherConfig ReadRocketLauncherConfig(Reader& reader);

    // Cars and bots (ConfigReaderCars.cpp).
    CarsConfig ReadCarsConfig(Reader& reader);
    CarSkinsConfig ReadCarSkinsConfig(Reader& reader);
    CarSkinConfigObject ReadCarSkinConfigObject(Reader& reader);
    TrailConfigObject ReadTrailConfigObject(Reader& reader);
    PremiumCarInfo ReadPremiumCarInfo(Reader& reader);
    static ModelPreviewTransformInfo ReadModelPreviewTransformInfo(Reader& reader);
    BotsConfig ReadBotsConfig(Reader& reader);
    HitsViewConfig ReadHitsViewConfig(Reader& reader);
    LayersConfig ReadLayersConfig(Reader& reader);

    // Interface, prizes and cameras (ConfigReaderInterface.cpp).
    UIConfig ReadUIConfig(Reader& reader);
    ShopConfig ReadShopConfig(Reader& reader);
    AdsConfig ReadAdsConfig(Reader& reader);
    AdConfig ReadAdConfig(Reader& reader);
    CameraConfig ReadCameraConfig(Reader& reader);

    std::filesystem::path folder;
    std::vector<TemplateReference> references;
};

} // namespace Tarvik::Configuration
