// The template library: any text is a template or a DataError naming the file and the field.

#include "Quiet.h"
#include "engine/storage/DataError.h"
#include "engine/templates/TemplateLibrary.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = Fuzz::Quiet();
    (void)quiet;
    Engine::TemplateLibrary library;
    try
    {
        library.LoadText(std::string(reinterpret_cast<const char*>(data), size), "Fuzzed.json");
        library.CheckReferences();
    }
    catch (const Engine::DataError&)
    {
    }
    return 0;
}
