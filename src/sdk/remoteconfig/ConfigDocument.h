#pragma once
// Reads the document the remote-configuration service answers with: one JSON object whose members are
// the keys, each with a text value, e.g. {"group_name":"B","speed":"1.5"}.

#include "sdk/remoteconfig/ConfigValues.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Sdk::RemoteConfig
{

/// A document that is not what the service must send; the message names the place and what was
/// expected.
class ConfigDocumentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The values of `text`; `source` names the document in errors. Throws ConfigDocumentError for text
/// that is not JSON, not an object, has an empty key or a value that is not text.
ConfigValues ParseConfigDocument(std::string_view text, const std::string& source);

} // namespace Sdk::RemoteConfig
