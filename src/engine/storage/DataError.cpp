#include "engine/storage/DataError.h"

#include <utility>

namespace Engine
{

DataError::DataError(std::string source, const std::string& message)
    : std::runtime_error(message), source(std::move(source))
{
}

DataError::DataError(std::string source, std::string field, std::string expected, const std::string& message)
    : std::runtime_error(message), source(std::move(source)), field(std::move(field)),
      expected(std::move(expected))
{
}

} // namespace Engine
