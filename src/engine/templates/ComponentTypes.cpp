/*
 * Holds the table from a component's type name to its parse and create functions, gathers the
 * template names that a file's fields refer to, and resolves paths inside an instance. Template
 * loading looks kinds up here by name, so a kind has to be registered before a file that uses it
 * is read.
 */
#include "engine/templates/ComponentTypes.h"

#include "engine/core/SceneObject.h"

#include <stdexcept>

namespace Engine
{

void TemplateParseContext::ReferTemplate(const std::string& templateName, const std::string& fieldPath)
{
    references.push_back({templateName, fieldPath});
}

SceneObject& InstantiateContext::Object(std::string_view path) const
{
    if (path.empty() || path == ".")
    {
        return root;
    }
    Transform* found = root.GetTransform().Find(path);
    if (!found)
    {
        throw std::invalid_argument("Template '" + root.Name() + "' has no object '" + std::string(path) +
                                    "'.");
    }
    return found->GetSceneObject();
}

std::map<std::string, ComponentKind, std::less<>>& ComponentTypes::Kinds()
{
    // Built on first use, so static initialisers in other source files can register kinds in
    // whatever order they run.
    static std::map<std::string, ComponentKind, std::less<>> kinds;
    return kinds;
}

void ComponentTypes::Register(const std::string& name, ComponentKind kind)
{
    // Assigning to an existing entry keeps pointers handed out by Find valid; they then see the
    // new kind.
    Kinds()[name] = std::move(kind);
}

const ComponentKind* ComponentTypes::Find(std::string_view name)
{
    const auto& kinds = Kinds();
    const auto it = kinds.find(name);
    return it == kinds.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentTypes::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, kind] : Kinds())
    {
        names.push_back(name);
    }
    return names;
}

} // namespace Engine
