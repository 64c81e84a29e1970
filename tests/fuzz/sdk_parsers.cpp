// The SDKs' parsers of outside text: the remote configuration document a server sends and the analytics
// record read back from the store. The first byte picks the parser.

#include "Quiet.h"
#include "engine/storage/DataError.h"
#include "engine/storage/JsonRecord.h"
#include "sdk/analytics/Record.h"
#include "sdk/remoteconfig/ConfigDocument.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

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
        if (data[0] % 2 == 0)
        {
            Sdk::RemoteConfig::ParseConfigDocument(text, "fuzzed document");
        }
        else
        {
            const auto record = Sdk::Analytics::RecordFromJson(Engine::ParseJsonText(text, "record"));
            Sdk::Analytics::ToJson(record);
        }
    }
    catch (const std::runtime_error&)
    {
        // A refusal naming the field (DataError, ConfigDocumentError and the record's errors are all one).
    }
    return 0;
}
