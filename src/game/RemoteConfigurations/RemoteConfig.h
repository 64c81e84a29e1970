#pragma once
// The stored record of what the remote configuration told us: the player's A/B test group.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Tarvik::RemoteConfigurations
{

/// Stored as {"GroupName":"..."} under "RemoteConfig".
struct RemoteConfig
{
    /// Group of a player the remote configuration has not placed yet.
    static constexpr const char* DEFAULT_GROUP_NAME = "none";

    std::string GroupName; ///< the A/B test group

    /// The one loaded record of the installed LoadedRemoteConfig: read from the store on first use;
    /// when nothing is stored, a record with GroupName "none" is created and stored at once.
    static RemoteConfig& Instance();
    /// Writes the record to the store.
    void Save() const;

    /// The stored form.
    nlohmann::ordered_json ToJson() const;
    /// Reads the stored form; a missing GroupName is "none". Throws Engine::DataError for a value of
    /// the wrong kind.
    static RemoteConfig FromJson(const nlohmann::ordered_json& json, const std::string& source);
};

/// The run's remote configuration record, owned by the app's wiring and read through
/// RemoteConfig::Instance().
class LoadedRemoteConfig
{
public:
    /// The record: read from the store on first use, or created with GroupName "none" and stored.
    RemoteConfig& Get();

private:
    std::optional<RemoteConfig> record;
};

} // namespace Tarvik::RemoteConfigurations
