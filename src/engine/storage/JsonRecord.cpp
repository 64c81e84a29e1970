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

// nlohmann's message reads "[json.exception.out_of_range.406] number overflow parsing '1e400'"; the
// part after the tag is kept.
std::string ExceptionDetail(const nlohmann::ordered_json::exception& error)
{
    const std::string message = error.what();
    const std::size_t tag = message.find("] ");
    return tag == std::string::npos ? message : message.substr(tag + 2);
}

TextPosition PositionOf(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    TextPosition position;
    position.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    position.column = lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
    return position;
}

} // namespace

std::optional<TextPosition> FindTooDeep(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
            {
                ++i;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        switch (c)
        {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth)
            {
                return PositionOf(text, i);
            }
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

nlohmann::ordered_json ParseJsonText(std::string_view text, std::string_view sourceName)
{
    const std::string source(sourceName);
    // The parser itself keeps its own stack, but copying, comparing and reading a document recurse once per
    // level: a hostile text must be refused before it becomes a document.
    if (const auto deep = FindTooDeep(text, MAX_JSON_DEPTH))
    {
        throw DataError(source, source + ": invalid JSON at line " + std::to_string(deep->line) +
                                    ", column " + std::to_string(deep->column) +
                                    ": arrays and objects nested deeper than " +
                                    std::to_string(MAX_JSON_DEPTH) + " levels");
    }
    try
    {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    }
    catch (const nlohmann::ordered_json::out_of_range& error)
    {
        throw DataError(source, source + ": invalid JSON: " + ExceptionDetail(error) +
                                    " (expected a number within the range of a double)");
    }
    catch (const nlohmann::ordered_json::parse_error& error)
    {
        // byte is the 1-based offset of the character that failed, one past the end when the text ran out.
        const std::size_t failed = std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, text.size());
        const TextPosition at = PositionOf(text, failed);
        throw DataError(source, source + ": invalid JSON at line " + std::to_string(at.line) + ", column " +
                                    std::to_string(at.column) + ": " + ParseErrorDetail(error));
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
    return ParseJsonText(text.str(), source);
}

std::string WriteJson(const nlohmann::ordered_json& value, int indent)
{
    return value.dump(indent);
}

} // namespace Engine
