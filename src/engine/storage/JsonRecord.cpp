#include "engine/storage/JsonRecord.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace Engine
{
namespace
{

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 1, column 5: <what>";
// only <what> is kept, the position is counted from the byte offset with 1-based columns.
std::string ParseErrorDetail(const nlohmann::ordered_json::parse_error& error)
{
    const std::string message = error.what();
    const std::size_t column = message.find(", column ");
    const std::size_t colon = message.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

} // namespace

nlohmann::ordered_json ParseJsonText(std::string_view text, std::string_view sourceName)
{
    try
    {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    }
    catch (const nlohmann::ordered_json::parse_error& error)
    {
        // byte is the 1-based offset of the character that failed, one past the end when the text ran out.
        const std::size_t failed = std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, text.size());
        const std::string_view before = text.substr(0, failed);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t column = lineStart == std::string_view::npos ? failed + 1 : failed - lineStart;
        const std::string source(sourceName);
        throw DataError(source, source + ": invalid JSON at line " + std::to_string(line) + ", column " +
                                    std::to_string(column) + ": " + ParseErrorDetail(error));
    }
}

nlohmann::ordered_json LoadJsonFile(const std::filesystem::path& file)
{
    const std::string source = file.string();
    std::error_code ignored;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, ignored))
    {
        throw DataError(source, source + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
    {
        throw DataError(source, source + ": cannot be read");
    }
    return ParseJsonText(text.view(), source);
}

std::string WriteJson(const nlohmann::ordered_json& value, int indent)
{
    return value.dump(indent);
}

} // namespace Engine
