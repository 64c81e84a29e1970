// The stored profile: any text under "PlayerData" is read into a profile or refused with a DataError, and a
// profile that was read writes back a text that reads as the same profile.

#include "Quiet.h"
#include "engine/storage/JsonRecord.h"
#include "game/Model/Player.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = Fuzz::Quiet();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try
    {
        const auto player =
            Tarvik::Model::Player::FromJson(Engine::ParseJsonText(text, "PlayerData"), "PlayerData");
        const auto written = player->ToJson();
        const auto again = Tarvik::Model::Player::FromJson(written, "PlayerData");
        if (again->ToJson() != written || player->SoftMoney() < 0 || player->CurrentLevel < 1)
        {
            std::abort();
        }
    }
    catch (const Engine::DataError&)
    {
    }
    return 0;
}
