// The parsers of outside text around the services: the remote configuration document a server sends, the
// analytics record read back from the store, and the game's conversions of remote values. The first byte
// picks the parser.

#include "Quiet.h"
#include "engine/storage/DataError.h"
#include "engine/storage/JsonRecord.h"
#include "game/RemoteConfigurations/Parser.h"
#include "sdk/analytics/Record.h"
#include "sdk/remoteconfig/ConfigDocument.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace
{

/// Every conversion of a remote value; each either converts or throws its ParseError.
void Values(std::string_view text)
{
    using Tarvik::RemoteConfigurations::Parser;
    const auto each = [](const auto& convert)
    {
        try
        {
            convert();
        }
        catch (const Tarvik::RemoteConfigurations::ParseError&)
        {
        }
    };
    each([&] { Parser::ParseToVec3(text); });
    each([&] { Parser::ParseToColor(text); });
    each([&] { Parser::ParseToFloat(text); });
    each([&] { Parser::ParseToInt(text); });
    each([&] { Parser::ParseToBool(text); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = Fuzz::Quiet();
    (void)quiet;
    if (size == 0)
    {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try
    {
        switch (data[0] % 3)
        {
        case 0:
            Sdk::RemoteConfig::ParseConfigDocument(text, "fuzzed document");
            break;
        case 1:
            Sdk::Analytics::ToJson(Sdk::Analytics::RecordFromJson(Engine::ParseJsonText(text, "record")));
            break;
        default:
            Values(text);
            break;
        }
    }
    catch (const std::runtime_error&)
    {
        // A refusal naming the field (DataError, ConfigDocumentError and the record's errors are all one).
    }
    return 0;
}
