#include "game/Configuration/ConfigReader.h"

#include "engine/storage/DataError.h"
#include "engine/storage/JsonRecord.h"

#include <stdexcept>
#include <utility>

namespace Tarvik::Configuration
{
namespace
{

constexpr std::string_view ROOT_FILE = "GameConfig";

// A sub-record names a file of the same folder; anything that could step out of it is refused.
bool IsPlainFileName(std::string_view name)
{
    if (name.empty())
    {
        return false;
    }
    for (const char c : name)
    {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed)
        {
            return false;
        }
    }
    return true;
}

} // namespace

ConfigReader::ConfigReader(std::filesystem::path folder) : folder(std::move(folder)) {}

std::string ConfigReader::PathOf(const Reader& reader, std::string_view field)
{
    return reader.Path().empty() ? std::string(field) : reader.Path() + "." + std::string(field);
}

void ConfigReader::Fail(const Reader& reader, std::string_view field, const std::string& expected,
                        const std::string& found)
{
    const std::string path = PathOf(reader, field);
    throw Engine::DataError(reader.Source(), path, expected,
                            reader.Source() + ": field '" + path + "': expected " + expected + ", found " +
                                found);
}

ConfigReader::Reader ConfigReader::OpenFile(const std::string& name) const
{
    const std::filesystem::path file = folder / (name + ".json");
    return Reader(Engine::LoadJsonFile(file), file.string());
}

ConfigReader::Reader ConfigReader::SubRecordFile(Reader& reader, std::string_view field) const
{
    const std::string name = reader.String(field);
    if (!IsPlainFileName(name))
    {
        Fail(reader, field, "the name of a configuration file (letters, digits, '_' and '-')",
             "'" + name + "'");
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / (name + ".json"), error))
    {
        Fail(reader, field, "the name of a configuration file in " + folder.string(), "'" + name + "'");
    }
    return OpenFile(name);
}

std::string ConfigReader::Template(Reader& reader, std::string_view field)
{
    std::string name = reader.String(field);
    references.push_back({reader.Source(), PathOf(reader, field), name});
    return name;
}

std::vector<std::string> ConfigReader::TemplateList(Reader& reader, std::string_view field)
{
    std::vector<std::string> names = reader.StringArray(field);
    const std::string path = PathOf(reader, field);
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        references.push_back({reader.Source(), path + "[" + std::to_string(i) + "]", names[i]});
    }
    return names;
}

Engine::AnimationCurve ConfigReader::Curve(Reader& reader, std::string_view field)
{
    const std::string path = PathOf(reader, field);
    const auto& raw = reader.Raw(field);
    try
    {
        return Engine::CurveFromJson(raw, path);
    }
    catch (const std::invalid_argument& error)
    {
        // The curve reader names its source first; the file and field are put in front instead.
        std::string detail = error.what();
        if (detail.rfind(path + ": ", 0) == 0)
        {
            detail.erase(0, path.size() + 2);
        }
        throw Engine::DataError(reader.Source(), path, "an animation curve",
                                reader.Source() + ": field '" + path + "': " + detail);
    }
}

Common::Attributes::LayerNumber ConfigReader::Layer(Reader& reader, std::string_view field)
{
    return IntInRange(reader, field, 0, Common::Attributes::LAYER_COUNT - 1);
}

int ConfigReader::IntAtLeast(Reader& reader, std::string_view field, int min)
{
    const int value = reader.Int(field);
    if (value < min)
    {
        Fail(reader, field, "an integer of at least " + std::to_string(min), std::to_string(value));
    }
    return value;
}

int ConfigReader::IntInRange(Reader& reader, std::string_view field, int min, int max)
{
    const int value = reader.Int(field);
    if (value < min || value > max)
    {
        Fail(reader, field, "an integer from " + std::to_string(min) + " to " + std::to_string(max),
             std::to_string(value));
    }
    return value;
}

float ConfigReader::FloatAbove(Reader& reader, std::string_view field, float bound)
{
    const float value = reader.Float(field);
    if (!(value > bound))
    {
        Fail(reader, field, "a number above " + nlohmann::json(bound).dump(), nlohmann::json(value).dump());
    }
    return value;
}

float ConfigReader::Unit(Reader& reader, std::string_view field)
{
    const float value = reader.Float(field);
    if (!(value >= 0.0f && value <= 1.0f))
    {
        Fail(reader, field, "a number from 0 to 1", nlohmann::json(value).dump());
    }
    return value;
}

void ConfigReader::CheckCongratsCoverPrizes(const GameConfig& config, const std::string& uiConfigFile)
{
    // The final screen picks a text by the place clamped to the number of prizes.
    const std::size_t texts = config.UIConfig().CongratsForPlace().size();
    const std::size_t prizes = config.AdsConfig().MoneyPrizes().size();
    if (texts < prizes)
    {
        throw Engine::DataError(uiConfigFile, "congratsForPlace", "",
                                uiConfigFile + ": field 'congratsForPlace': expected at least " +
                                    std::to_string(prizes) + " entries (one per coin prize), found " +
                                    std::to_string(texts));
    }
}

std::shared_ptr<const GameConfig> ConfigReader::ReadGameConfigFiles()
{
    Reader reader = OpenFile(std::string(ROOT_FILE));
    auto config = std::make_shared<GameConfig>();
    config->shopConfig = SubRecord(reader, "shopConfig", &ConfigReader::ReadShopConfig);
    config->adConfig = SubRecord(reader, "adConfig", &ConfigReader::ReadAdConfig);
    config->bonusesConfig = SubRecord(reader, "bonusesConfig", &ConfigReader::ReadBonusesConfig);
    config->gameFieldConfig = SubRecord(reader, "gameFieldConfig", &ConfigReader::ReadGameFieldConfig);
    config->botsConfig = SubRecord(reader, "botsConfig", &ConfigReader::ReadBotsConfig);
    config->cameraConfig = SubRecord(reader, "cameraConfig", &ConfigReader::ReadCameraConfig);
    Reader uiConfigFile = SubRecordFile(reader, "uiConfig");
    config->uiConfig = std::make_shared<const UIConfig>(ReadUIConfig(uiConfigFile));
    config->adsConfig = SubRecord(reader, "adsConfig", &ConfigReader::ReadAdsConfig);
    config->carsConfig = SubRecord(reader, "carsConfig", &ConfigReader::ReadCarsConfig);
    config->hitsViewConfig = SubRecord(reader, "hitsViewConfig", &ConfigReader::ReadHitsViewConfig);
    config->layersConfig = SubRecord(reader, "layersConfig", &ConfigReader::ReadLayersConfig);
    config->featuresConfig = SubRecord(reader, "featuresConfig", &ConfigReader::ReadFeaturesConfig);
    config->rewardBonusesConfig =
        SubRecord(reader, "rewardBonusesConfig", &ConfigReader::ReadRewardBonusesConfig);
    config->updateInGameTimerPeriod = IntAtLeast(reader, "updateInGameTimerPeriod", 1);
    config->maxLoadingTimeSec = reader.Float("maxLoadingTimeSec");
    reader.Finish();
    CheckCongratsCoverPrizes(*config, uiConfigFile.Source());
    config->templateReferences = std::move(references);
    return config;
}

std::shared_ptr<const PickUpConfigs> ConfigReader::ReadPickUpConfigFiles()
{
    auto configs = std::make_shared<PickUpConfigs>();
    Reader gloves = OpenFile(std::string(PickUpConfigs::GLOVES_CONFIG));
    configs->gloves = std::make_shared<const GlovesConfig>(ReadGlovesConfig(gloves));
    Reader rocketLauncher = OpenFile(std::string(PickUpConfigs::ROCKET_LAUNCHER_CONFIG));
    configs->rocketLauncher =
        std::make_shared<const RocketLauncherConfig>(ReadRocketLauncherConfig(rocketLauncher));
    configs->templateReferences = std::move(references);
    return configs;
}

} // namespace Tarvik::Configuration
