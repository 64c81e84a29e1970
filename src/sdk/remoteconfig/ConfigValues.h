#pragma once
// The values of a remote-configuration document: text by key.

#include <map>
#include <string>

namespace Sdk::RemoteConfig
{

/// Text values by key, ordered by key.
using ConfigValues = std::map<std::string, std::string>;

} // namespace Sdk::RemoteConfig
