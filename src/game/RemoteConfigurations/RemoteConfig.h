#pragma once
// The stored record of what the remote configuration told us: the player's A/B test group.

#include <nlohmann/json.hpp>

#include <string>

namespace Tarvik::RemoteConfigurations
{

/// Stored as {"GroupName":"..."} under "RemoteConfig".
struct RemoteConfig
{
    /// Group of a player the remote configuration has not placed yet.
    static constexpr const char* DEFAULT_GROUP_NAME = "none";

    std::string GroupName; ///< the A/B test group

    /// The one loaded record: read from the store on first use; when nothing is stored, a record with
    /// GroupName "none" is created and stored at once.
    static RemoteConfig& Instance();
    /// Drops the loaded record, so that the next Instance() reads the store again (after the app
    /// switches to another settings store).
    static void Forget();
    /// Writes the record to the store.
    void Save() const;

    /// The stored form.
    nlohmann::ordered_json ToJson() const;
    /// Reads the stored form; a missing GroupName is "none". Throws Engine::DataError for a value of
    /// the wrong kind.
    static RemoteConfig FromJson(const nlohmann::ordered_json& json, const std::string& source);
};

} // namespace Tarvik::RemoteConfigurations
