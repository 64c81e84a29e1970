// The remote configuration record stored under "RemoteConfig": read, or refused with a DataError.

#include "Quiet.h"
#include "engine/storage/JsonRecord.h"
#include "game/RemoteConfigurations/RemoteConfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// A record that was read is written and read once more, and its group name must survive the trip.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = Fuzz::Quiet();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try
    {
        const auto record = Tarvik::RemoteConfigurations::RemoteConfig::FromJson(
            Engine::ParseJsonText(text, "RemoteConfig"), "RemoteConfig");
        const auto again =
            Tarvik::RemoteConfigurations::RemoteConfig::FromJson(record.ToJson(), "RemoteConfig");
        if (again.GroupName != record.GroupName)
        {
            // The fuzzer reports a crash, not a return value, so aborting is what turns a changed
            // name into a finding with its input kept.
            std::abort();
        }
    }
    catch (const Engine::DataError&)
    {
    }
    return 0;
}
