#pragma once
// Named object templates. A template's name is its identity and the name of every instance made
// from it; a template builds the object's components and children onto a fresh root object.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class SceneObject;

/// The registry of templates of one scene.
class TemplateRegistry
{
public:
    /// Fills a fresh root object (already named after the template) with components and children.
    using Builder = std::function<void(SceneObject& root)>;

    /// Adds or replaces a template.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    /// The builder of a template; std::invalid_argument "No template named '<name>'." when unknown.
    const Builder& Get(std::string_view name) const;
    /// Every template name, sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Builder, std::less<>> builders;
};

} // namespace Engine
