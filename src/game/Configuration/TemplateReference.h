#pragma once
// One object template name held by a configuration record, with where it was read from.

#include <string>

namespace Tarvik::Configuration
{

/// A template name found in a configuration file; start-up checks every one against the loaded templates.
struct TemplateReference
{
    std::string file;         ///< the configuration file that names the template
    std::string fieldPath;    ///< dotted field path inside that file ("trails[2].trail")
    std::string templateName; ///< the name of the template
};

} // namespace Tarvik::Configuration
