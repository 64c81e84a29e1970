/*
 * Reads configuration files strictly into records. OpenFile wraps a file in a Reader, ReadRecord
 * fills the record from it, and the Apply and CheckCount overloads hold values to their field's
 * rules; a broken rule ends in an Engine::DataError naming file, field and expectation. While
 * reading, the object collects template names with their places, and the file behind each
 * sub-record field. The game and pickup reads move the collected names into their result at the
 * end, so one reader is meant for one read.
 */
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
        // Dots and slashes are not in the set, so "../other" and "CarsConfig.json" are both
        // refused; OpenFile adds the extension itself. Comparing character ranges keeps the answer
        // independent of the locale.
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

// Joins the reader's place in the file and the field with a dot: path "a" and field "b" give
// "a.b". With an empty path the field stands alone, without a leading dot.
std::string ConfigReader::PathOf(const Reader& reader, std::string_view field)
{
    return reader.Path().empty() ? std::string(field) : reader.Path() + "." + std::string(field);
}

// Always throws. Callers rely on that: Placement has no return after its call, and the rule checks
// do not signal failure in any other way.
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
    // The full path becomes the reader's source, which is the file name that errors and template
    // references show.
    const std::filesystem::path file = folder / (name + ".json");
    return Reader(Engine::LoadJsonFile(file), file.string());
}

ConfigReader::Reader ConfigReader::SubRecordFile(Reader& reader, std::string_view field)
{
    const std::string name = reader.String(field);
    // Must come before the name is joined to the folder below, so that no path outside the folder
    // is ever probed or opened.
    if (!IsPlainFileName(name))
    {
        Fail(reader, field, "the name of a configuration file (letters, digits, '_' and '-')",
             "'" + name + "'");
    }
    // With the error code overload a file system error counts as "no such file" instead of
    // throwing. The failure is then reported at the field that holds the name, in the file that
    // refers to it, where the mistake can be corrected.
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / (name + ".json"), error))
    {
        Fail(reader, field, "the name of a configuration file in " + folder.string(), "'" + name + "'");
    }
    Reader file = OpenFile(name);
    // The key is the field's path inside the file that names the sub-record, so a top-level field
    // is stored under its bare name. ReadGameConfigFiles looks up "uiConfig" that way.
    subRecordFiles[PathOf(reader, field)] = file.Source();
    return file;
}

void ConfigReader::NoteTemplates(const Reader& reader, std::string_view field, const std::string& name)
{
    // Only noted here, not checked: the templates may not be loaded yet when the configuration is
    // read.
    references.push_back({reader.Source(), PathOf(reader, field), name});
}

void ConfigReader::NoteTemplates(const Reader& reader, std::string_view field,
                                 const std::vector<std::string>& names)
{
    const std::string path = PathOf(reader, field);
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // The index counts from 0, so the second name of a field "effects" is noted at
        // "effects[1]".
        references.push_back({reader.Source(), path + "[" + std::to_string(i) + "]", names[i]});
    }
}

Engine::AnimationCurve ConfigReader::Curve(Reader& reader, std::string_view field)
{
    const std::string path = PathOf(reader, field);
    // Fetched outside the try block, so an error about the field itself is not reworded as a curve
    // error.
    const auto& raw = reader.Raw(field);
    try
    {
        return Engine::CurveFromJson(raw, path);
    }
    catch (const std::invalid_argument& error)
    {
        // The curve reader names its source first; the file and field are put in front instead.
        std::string detail = error.what();
        // rfind with position 0 matches only at the very start. For path "curve" the text "curve:
        // no keys" loses 7 characters, the path and the two of ": ", and "no keys" remains; a text
        // without that prefix is kept whole.
        if (detail.rfind(path + ": ", 0) == 0)
        {
            detail.erase(0, path.size() + 2);
        }
        throw Engine::DataError(reader.Source(), path, "an animation curve",
                                reader.Source() + ": field '" + path + "': " + detail);
    }
}

AdsSystems::AdsPlacement ConfigReader::Placement(Reader& reader, std::string_view field)
{
    const std::string name = reader.String(field);
    if (const auto placement = AdsSystems::ParseAdsPlacement(name))
    {
        return *placement;
    }
    std::string names;
    // Builds the list of accepted names by counting up until a value has no name. The placements
    // must therefore be numbered from 0 without gaps: a gap would cut the list short in the
    // message.
    for (std::int32_t value = 0;; ++value)
    {
        const std::string_view known =
            AdsSystems::AdsPlacementName(static_cast<AdsSystems::AdsPlacement>(value));
        if (known.empty())
        {
            break;
        }
        names += (names.empty() ? "" : ", ") + std::string(known);
    }
    Fail(reader, field, "one of " + names, "'" + name + "'");
}

void ConfigReader::Apply(const Reader& reader, std::string_view field, int value, const AtLeast& rule)
{
    if (value < rule.min)
    {
        Fail(reader, field, "an integer of at least " + std::to_string(rule.min), std::to_string(value));
    }
}

void ConfigReader::Apply(const Reader& reader, std::string_view field, int value, const InRange& rule)
{
    // Both ends are accepted, so LAYER_NUMBER takes 0 as well as the last layer.
    if (value < rule.min || value > rule.max)
    {
        Fail(reader, field, "an integer from " + std::to_string(rule.min) + " to " + std::to_string(rule.max),
             std::to_string(value));
    }
}

void ConfigReader::Apply(const Reader& reader, std::string_view field, int value, const NoMoreThan& rule)
{
    if (value > rule.max)
    {
        Fail(reader, field, "an integer of at most " + std::to_string(rule.max), std::to_string(value));
    }
}

void ConfigReader::Apply(const Reader& reader, std::string_view field, float value, const Above& rule)
{
    // The negated comparison also refuses NaN, for which every ordering test is false. The bound
    // itself is refused, so Above{0.0f} keeps out a zero that would later be divided by.
    if (!(value > rule.bound))
    {
        Fail(reader, field, "a number above " + Engine::FloatText(rule.bound), Engine::FloatText(value));
    }
}

void ConfigReader::Apply(const Reader& reader, std::string_view field, float value, const Between& rule)
{
    // Both ends pass and NaN fails. IMPULSE, for example, takes 0 and 30 but refuses 30.5. A field
    // that must not be 0 needs Above beside this rule, as the cars' force has.
    if (!(value >= rule.min && value <= rule.max))
    {
        Fail(reader, field,
             "a number from " + Engine::FloatText(rule.min) + " to " + Engine::FloatText(rule.max),
             Engine::FloatText(value));
    }
}

void ConfigReader::Apply(const Reader& reader, std::string_view field, const std::string& value,
                         const WebAddressOrNone&)
{
    if (value.empty())
    {
        return;
    }
    for (const std::string_view scheme : {"http://", "https://"})
    {
        if (value.size() > scheme.size() && value.compare(0, scheme.size(), scheme) == 0 &&
            value[scheme.size()] != '/')
        {
            return;
        }
    }
    // Dumping the value as JSON puts it in quotes and escapes control characters, so the message
    // stays on one line.
    Fail(reader, field, "an http:// or https:// address, or an empty text", nlohmann::json(value).dump());
}

void ConfigReader::Apply(const Reader& reader, std::string_view field, const std::vector<std::string>& value,
                         const WebAddressOrNone& rule)
{
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        const std::string entry = std::string(field) + "[" + std::to_string(i) + "]";
        // Tested here because the single-text rule accepts an empty text, which in a list would be
        // an entry without an address. An empty list passes.
        if (value[i].empty())
        {
            Fail(reader, entry, "an http:// or https:// address", "an empty text");
        }
        Apply(reader, entry, value[i], rule);
    }
}

void ConfigReader::Apply(const Reader& reader, std::string_view field, float value, const UnitInterval&)
{
    if (!(value >= 0.0f && value <= 1.0f))
    {
        Fail(reader, field, "a number from 0 to 1", Engine::FloatText(value));
    }
}

void ConfigReader::Apply(const Reader& reader, std::string_view field, const Engine::AnimationCurve& value,
                         const EndsAfterStart&)
{
    // A curve with its only key at time 0 is refused, as it has no length to divide by.
    if (!(value.LastKeyTime() > 0.0f))
    {
        Fail(reader, field, "a curve whose last key is after time 0",
             "a last key at " + nlohmann::json(value.LastKeyTime()).dump());
    }
}

// Takes the count instead of the list, so one check serves lists of any entry type. Exactly max
// entries still pass.
void ConfigReader::CheckCount(const Reader& reader, std::string_view field, std::size_t count,
                              const AtMost& rule)
{
    if (count > rule.max)
    {
        Fail(reader, field, "at most " + std::to_string(rule.max) + " entries", std::to_string(count));
    }
}

// Compares lists from two different sub-records, which no rule of a single field can do, so it
// runs once the whole configuration is read. With 3 prizes, 2 texts throw, while 3 or more pass.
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
    // Held as non-const until the references are stored below; callers receive it as const.
    auto config = std::make_shared<GameConfig>(ReadRecord<GameConfig>(reader));
    // Has to follow ReadRecord, because reading is what fills subRecordFiles and at() throws
    // std::out_of_range for a missing key.
    CheckCongratsCoverPrizes(*config, subRecordFiles.at("uiConfig"));
    config->templateReferences = std::move(references);
    return config;
}

std::shared_ptr<const PickUpConfigs> ConfigReader::ReadPickUpConfigFiles()
{
    auto configs = std::make_shared<PickUpConfigs>();
    Reader gloves = OpenFile(std::string(PickUpConfigs::GLOVES_CONFIG));
    configs->gloves = std::make_shared<const GlovesConfig>(ReadRecord<GlovesConfig>(gloves));
    Reader rocketLauncher = OpenFile(std::string(PickUpConfigs::ROCKET_LAUNCHER_CONFIG));
    configs->rocketLauncher =
        std::make_shared<const RocketLauncherConfig>(ReadRecord<RocketLauncherConfig>(rocketLauncher));
    // Both files add to the same list, so it is moved only after the second read; moving it
    // earlier would lose the rocket launcher's names.
    configs->templateReferences = std::move(references);
    return configs;
}

std::shared_ptr<const AnalyticsConfig> ConfigReader::ReadAnalyticsConfigFile()
{
    Reader file = OpenFile(AnalyticsConfig::FILE_NAME);
    // Can be const from the start, since nothing is added to the record after reading, unlike in
    // the two reads above.
    return std::make_shared<const AnalyticsConfig>(ReadRecord<AnalyticsConfig>(file));
}

std::shared_ptr<const NetworkConfig> ConfigReader::ReadNetworkConfigFile()
{
    Reader file = OpenFile(NetworkConfig::FILE_NAME);
    return std::make_shared<const NetworkConfig>(ReadRecord<NetworkConfig>(file));
}

ServiceAddresses ConfigReader::ReadServiceAddressesFile()
{
    Reader file = OpenFile(ServiceAddresses::FILE_NAME);
    return ReadRecord<ServiceAddresses>(file);
}

} // namespace Tarvik::Configuration
