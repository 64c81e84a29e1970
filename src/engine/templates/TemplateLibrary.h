#pragma once
// Object templates read from JSON files (data/templates). One file holds one template:
//   { "name": "Hexagon", "layer": 8, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],   (Euler degrees; all optional)
//     "components": [ { "type": "Collider", ...fields of that kind... } ],
//     "children": [ { "name": "ViewRoot", ...the same fields... } ] }
// Each scale factor lies within 0.001..1000 (either sign), and a file nests at most Engine::MAX_JSON_DEPTH
// levels of arrays and objects (a child object takes two). Files are parsed once at load; a broken file,
// an unknown component type or field, a value out of its range or a reference to a missing template is a
// DataError naming the file and the field. Instances are built from the parsed
// form: objects first (names, poses, layers, active flags), then components in tree order, so that a
// component can refer to any object of its instance by path.

#include "engine/core/Math.h"
#include "engine/templates/ComponentTypes.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class TemplateRegistry;

/// The parsed form of one object of a template.
struct ObjectSpec
{
    std::string name;
    int layer = 0;
    bool active = true;
    Vec3 position{0};
    Vec3 rotation{0}; ///< Euler degrees
    Vec3 scale{1};
    struct ComponentEntry
    {
        std::string type;
        const ComponentKind* kind = nullptr;
        std::shared_ptr<const void> spec;
    };
    std::vector<ComponentEntry> components;
    std::vector<ObjectSpec> children;

    /// The parsed fields of the first component of that type on this object, or null.
    template <typename Spec> const Spec* FindComponent(std::string_view type) const
    {
        for (const auto& c : components)
        {
            if (c.type == type)
            {
                return static_cast<const Spec*>(c.spec.get());
            }
        }
        return nullptr;
    }
};

class TemplateLibrary
{
public:
    /// Reads every .json file under folder (sorted by path). DataError on the first broken file or a
    /// template name used twice.
    void LoadFolder(const std::filesystem::path& folder);
    /// Reads one template from text; source names it in errors.
    void LoadText(const std::string& text, const std::string& source);
    /// Checks every template reference against the loaded templates and `alsoKnown` (templates made
    /// in code); DataError "<file>: field '<path>': expected the name of a template, found '<name>'".
    void CheckReferences(const std::function<bool(const std::string&)>& alsoKnown = nullptr) const;
    /// Registers a builder for every template in the scene's registry.
    void Install(TemplateRegistry& registry) const;

    /// The parsed template, or null.
    const ObjectSpec* Find(std::string_view name) const;
    /// Every template name, sorted.
    std::vector<std::string> Names() const;
    std::size_t Count() const { return templates.size(); }

private:
    /// Reads one template from a parsed document; source names it in errors.
    void LoadFrom(JsonReader& reader, const std::string& source);

    struct Entry
    {
        std::shared_ptr<const ObjectSpec> root;
        std::string source;
        std::vector<TemplateParseContext::Reference> references;
    };
    std::map<std::string, Entry, std::less<>> templates;
};

} // namespace Engine
