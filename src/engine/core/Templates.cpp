/*
 * Stores template builders in a map ordered by name, which serves both lookups and the sorted name
 * list.
 */
#include "engine/core/Templates.h"

#include <stdexcept>

namespace Engine
{

void TemplateRegistry::Register(std::string name, Builder builder)
{
    builders[std::move(name)] = std::move(builder);
}

bool TemplateRegistry::Has(std::string_view name) const
{
    return builders.find(name) != builders.end();
}

const TemplateRegistry::Builder& TemplateRegistry::Get(std::string_view name) const
{
    // The map's std::less<> comparator lets find take the string_view without building a
    // std::string.
    const auto it = builders.find(name);
    if (it == builders.end())
    {
        throw std::invalid_argument("No template named '" + std::string(name) + "'.");
    }
    // Refers into the map, so registering this name again changes the builder behind it.
    return it->second;
}

std::vector<std::string> TemplateRegistry::Names() const
{
    std::vector<std::string> names;
    names.reserve(builders.size());
    for (const auto& [name, builder] : builders)
    {
        names.push_back(name);
    }
    return names;
}

} // namespace Engine
