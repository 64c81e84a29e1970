#include "engine/storage/JsonTextWriter.h"

namespace Engine
{

// The serializer is kept with its output bound to text: a serializer made per text (as dump makes one)
// allocates its output adapter each time.
JsonTextWriter::JsonTextWriter() : serializer(nlohmann::detail::output_adapter<char, std::string>(text), ' ')
{
}

std::string_view JsonTextWriter::Write(const nlohmann::ordered_json& value)
{
    // clear keeps the string's room; the adapter appends, as dump's does into its fresh string.
    text.clear();
    serializer.dump(value, false, false, 0);
    return text;
}

} // namespace Engine
