#pragma once
// The configuration loader's reader: one object per load, holding the folder and the template names found
// so far. Every record is read by walking its field table (ConfigField.h); the member's type decides which
// JSON value a field holds, and the field's rules add ranges, template names and list checks.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/storage/JsonReader.h"
#include "engine/templates/JsonFields.h"
#include "game/Configuration/AdsPlacement.h"
#include "game/Configuration/AnalyticsConfig.h"
#include "game/Configuration/ConfigField.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/NetworkConfig.h"
#include "game/Configuration/PickUpConfigs.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tarvik::Configuration
{

/// Reads configuration files strictly: each field of a record's table once, then Finish() refuses any
/// field the table does not hold.
class ConfigReader
{
public:
    /// A reader of the files in this folder.
    explicit ConfigReader(std::filesystem::path folder);

    /// Reads GameConfig.json and the sub-record files it names.
    std::shared_ptr<const GameConfig> ReadGameConfigFiles();
    /// Reads the pickup configuration files.
    std::shared_ptr<const PickUpConfigs> ReadPickUpConfigFiles();
    /// Reads the analytics record's file.
    std::shared_ptr<const AnalyticsConfig> ReadAnalyticsConfigFile();
    /// Reads the network record's file.
    std::shared_ptr<const NetworkConfig> ReadNetworkConfigFile();
    /// Reads the service addresses override of a data folder.
    ServiceAddresses ReadServiceAddressesFile();

private:
    using Reader = Engine::JsonReader;

    template <typename T> struct SharedRecordOf
    {
    };
    template <typename T> struct SharedRecordOf<std::shared_ptr<const T>>
    {
        using Type = T;
    };
    template <typename T> static constexpr bool IS_SHARED_RECORD = requires
    {
        typename SharedRecordOf<T>::Type;
    };
    template <typename T> struct EntryOf
    {
    };
    template <typename T> struct EntryOf<std::vector<T>>
    {
        using Type = T;
    };
    template <typename T> static constexpr bool IS_LIST = requires { typename EntryOf<T>::Type; };

    // A whole record by its table.
    template <typename Record> Record ReadRecord(Reader& reader)
    {
        Record record;
        std::apply([&](const auto&... field) { (ReadField(reader, record, field), ...); }, Record::FIELDS);
        reader.Finish();
        return record;
    }

    template <typename Record, typename Value, typename... Rules>
    void ReadField(Reader& reader, Record& record, const ConfigField<Record, Value, Rules...>& field)
    {
        if constexpr ((std::is_same_v<Rules, Optional> || ...))
        {
            if (!reader.Has(field.name))
            {
                return;
            }
        }
        Value value = ReadValue<Value>(reader, field.name);
        std::apply([&](const auto&... rule) { (Apply(reader, field.name, value, rule), ...); }, field.rules);
        record.*field.member = std::move(value);
    }

    // The JSON value the member's type stands for.
    template <typename Value> Value ReadValue(Reader& reader, std::string_view field)
    {
        if constexpr (std::is_same_v<Value, int>)
        {
            return reader.Int(field);
        }
        else if constexpr (std::is_same_v<Value, float>)
        {
            return reader.Float(field);
        }
        else if constexpr (std::is_same_v<Value, bool>)
        {
            return reader.Bool(field);
        }
        else if constexpr (std::is_same_v<Value, std::string>)
        {
            return reader.String(field);
        }
        else if constexpr (std::is_same_v<Value, std::vector<std::string>>)
        {
            return reader.StringArray(field);
        }
        else if constexpr (std::is_same_v<Value, std::vector<int>>)
        {
            return reader.IntArray(field);
        }
        else if constexpr (std::is_same_v<Value, Engine::Vec3>)
        {
            return Engine::ReadVec3(reader, field);
        }
        else if constexpr (std::is_same_v<Value, Engine::Vec2>)
        {
            return Engine::ReadVec2(reader, field);
        }
        else if constexpr (std::is_same_v<Value, Engine::Color>)
        {
            return Engine::ReadColor(reader, field);
        }
        else if constexpr (std::is_same_v<Value, Engine::AnimationCurve>)
        {
            return Curve(reader, field);
        }
        else if constexpr (std::is_same_v<Value, AdsSystems::AdsPlacement>)
        {
            return Placement(reader, field);
        }
        else if constexpr (IS_SHARED_RECORD<Value>)
        {
            // A sub-record lives in a file of its own, named by the field.
            using Record = typename SharedRecordOf<Value>::Type;
            Reader file = SubRecordFile(reader, field);
            return std::make_shared<const Record>(ReadRecord<Record>(file));
        }
        else if constexpr (IS_LIST<Value>)
        {
            using Entry = typename EntryOf<Value>::Type;
            Value list;
            for (Reader& entry : reader.ObjectArray(field))
            {
                list.push_back(ReadRecord<Entry>(entry));
            }
            return list;
        }
        else
        {
            Reader object = reader.Object(field);
            return ReadRecord<Value>(object);
        }
    }

    // The rules, each applied to a value just read.
    template <typename Value> static void Apply(Reader&, std::string_view, Value&, const Optional&) {}
    template <typename Value>
    void Apply(const Reader& reader, std::string_view field, const Value& value, const TemplateName&)
    {
        static_assert(std::is_same_v<Value, std::string> || std::is_same_v<Value, std::vector<std::string>>,
                      "a template name is a string or a list of strings");
        NoteTemplates(reader, field, value);
    }
    template <typename Value>
    static void Apply(const Reader& reader, std::string_view field, const Value& value, const NotEmpty& rule)
    {
        if (value.empty())
        {
            Fail(reader, field, std::string(rule.expected), "an empty array");
        }
    }
    template <typename Value>
    static void Apply(const Reader& reader, std::string_view field, const Value& value, const AtMost& rule)
    {
        CheckCount(reader, field, value.size(), rule);
    }
    template <typename Entry, typename Index>
    static void Apply(const Reader&, std::string_view, std::vector<Entry>& list,
                      const NumberedBy<Entry, Index>& rule)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            list[i].*rule.member = static_cast<Index>(i);
        }
    }
    template <typename Entry, typename Value>
    static void Apply(const Reader& reader, std::string_view field, const std::vector<Entry>& list,
                      const UniqueBy<Entry, Value>& rule)
    {
        // Entries are looked up by this value, so a second entry holding it is a mistake.
        std::set<Value, std::less<>> listed;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const Value& value = (list[i].*rule.value)();
            if (!listed.insert(value).second)
            {
                Fail(reader, std::string(field) + "[" + std::to_string(i) + "]." + std::string(rule.field),
                     std::string(rule.expected), "'" + value + "'");
            }
        }
    }
    static void Apply(const Reader& reader, std::string_view field, int value, const AtLeast& rule);
    static void Apply(const Reader& reader, std::string_view field, int value, const InRange& rule);
    static void Apply(const Reader& reader, std::string_view field, int value, const NoMoreThan& rule);
    static void Apply(const Reader& reader, std::string_view field, float value, const Above& rule);
    static void Apply(const Reader& reader, std::string_view field, float value, const UnitInterval&);
    static void Apply(const Reader& reader, std::string_view field, float value, const Between& rule);
    static void Apply(const Reader& reader, std::string_view field, const std::string& value,
                      const WebAddressOrNone&);
    // Every entry of a list of addresses is one (an empty entry is refused).
    static void Apply(const Reader& reader, std::string_view field, const std::vector<std::string>& value,
                      const WebAddressOrNone&);
    static void Apply(const Reader& reader, std::string_view field, const Engine::AnimationCurve& value,
                      const EndsAfterStart&);
    static void CheckCount(const Reader& reader, std::string_view field, std::size_t count,
                           const AtMost& rule);

    // Files.
    Reader OpenFile(const std::string& name) const;
    // The file a sub-record field names (its name without extension, in the same folder).
    Reader SubRecordFile(Reader& reader, std::string_view field);

    // Values with more to them than their JSON kind.
    void NoteTemplates(const Reader& reader, std::string_view field, const std::string& name);
    void NoteTemplates(const Reader& reader, std::string_view field, const std::vector<std::string>& names);
    static Engine::AnimationCurve Curve(Reader& reader, std::string_view field);
    static AdsSystems::AdsPlacement Placement(Reader& reader, std::string_view field);
    static std::string PathOf(const Reader& reader, std::string_view field);
    // DataError "<source>: field '<path>': expected <expected>, found <found>", as JsonReader words it.
    [[noreturn]] static void Fail(const Reader& reader, std::string_view field, const std::string& expected,
                                  const std::string& found);

    // Rules across records.
    static void CheckCongratsCoverPrizes(const GameConfig& config, const std::string& uiConfigFile);

    std::filesystem::path folder;
    std::vector<TemplateReference> references;
    // The file each sub-record field named, by field path, for the rules across records.
    std::map<std::string, std::string, std::less<>> subRecordFiles;
};

} // namespace Tarvik::Configuration
