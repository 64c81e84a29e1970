#pragma once
// The part of an address that may go into the log.

#include <string>
#include <string_view>

namespace Engine
{

/// The address without query string, fragment or user name and password; control characters
/// become '_' so that one log line stays one line.
std::string UrlForLog(std::string_view url);

} // namespace Engine
