#pragma once
// Component kinds that templates can name. Each kind parses its fields from a template file once,
// when the templates are loaded (so a broken file stops start-up with the file and field named), and
// later builds the component from the parsed fields for every instance.

#include "engine/storage/JsonReader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Scene;
class SceneObject;

/// What a component's parser may record while it reads a template.
class TemplateParseContext
{
public:
    explicit TemplateParseContext(std::string source) : source(std::move(source)) {}
    /// Notes that the field names another template; all such names are checked once every template is
    /// loaded.
    void ReferTemplate(const std::string& templateName, const std::string& fieldPath);
    /// The file being read.
    const std::string& Source() const { return source; }

    struct Reference
    {
        std::string templateName;
        std::string fieldPath;
    };
    const std::vector<Reference>& References() const { return references; }

private:
    std::string source;
    std::vector<Reference> references;
};

/// What a component's builder may ask while an instance is built.
class InstantiateContext
{
public:
    InstantiateContext(Scene& scene, SceneObject& root) : scene(scene), root(root) {}
    Scene& GetScene() const { return scene; }
    /// The instance's root object.
    SceneObject& Root() const { return root; }
    /// An object of this instance by path from the root ("" or "." is the root, "ViewRoot/Wheel" a
    /// descendant); std::invalid_argument when the instance has none.
    SceneObject& Object(std::string_view path) const;

private:
    Scene& scene;
    SceneObject& root;
};

/// One registered kind: parse once, create per instance.
struct ComponentKind
{
    std::function<std::shared_ptr<const void>(JsonReader& fields, TemplateParseContext& context)> parse;
    std::function<void(SceneObject& object, const void* spec, InstantiateContext& context)> create;
};

/// The registry of component kinds by the name templates use ("Collider", "Hexagon", ...).
class ComponentTypes
{
public:
    /// Adds or replaces a kind.
    static void Register(const std::string& name, ComponentKind kind);
    /// Registers a kind from a typed parser and builder.
    template <typename Spec>
    static void Register(const std::string& name,
                         std::function<Spec(JsonReader&, TemplateParseContext&)> parse,
                         std::function<void(SceneObject&, const Spec&, InstantiateContext&)> create)
    {
        Register(name,
                 ComponentKind{[parse](JsonReader& fields, TemplateParseContext& context) {
                                   return std::shared_ptr<const void>(
                                       std::make_shared<const Spec>(parse(fields, context)));
                               },
                               [create](SceneObject& object, const void* spec, InstantiateContext& context)
                               { create(object, *static_cast<const Spec*>(spec), context); }});
    }
    /// The kind of that name, or null.
    static const ComponentKind* Find(std::string_view name);
    /// Every registered name, sorted.
    static std::vector<std::string> Names();

private:
    static std::map<std::string, ComponentKind, std::less<>>& Kinds();
};

} // namespace Engine
