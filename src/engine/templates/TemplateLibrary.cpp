/*
 * Reads object templates from JSON into trees of ObjectSpec and registers builders that turn those
 * trees into scene objects. Loading parses each object together with its components and children,
 * and stores the tree under its root's name with the references it makes. References are checked
 * in a separate step, to be run once all templates are loaded, because a file may name a template
 * that is read later. A builder makes three passes over the tree: objects, then components, then
 * active flags. The last two passes match objects to specs by child index, so they depend on the
 * order in which the first one created the children.
 */
#include "engine/templates/TemplateLibrary.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/DataError.h"
#include "engine/storage/JsonRecord.h"
#include "engine/templates/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace Engine
{

namespace
{
/// Smallest and largest size factor of an object's scale.
constexpr float MIN_SCALE = 0.001f;
constexpr float MAX_SCALE = 1000.0f;

// Gives "layer" at the document's root, and the reader's path, a dot and "layer" for a nested
// object, so errors point at the exact object.
std::string FieldPath(const JsonReader& reader, const std::string& field)
{
    return reader.Path().empty() ? field : reader.Path() + "." + field;
}

// Works depth first: an object's own fields, then its components, then its children by recursion.
// Finish is not called on the reader passed in; that is left to the caller, here LoadFrom for the
// root and the loop over children for the rest. The context is shared by the whole tree, so
// references from all depths end up in one list.
ObjectSpec ParseObject(JsonReader& reader, TemplateParseContext& context)
{
    ObjectSpec spec;
    spec.name = reader.String("name");
    spec.layer = reader.IntOr("layer", 0);
    if (spec.layer < 0 || spec.layer > 31)
    {
        const std::string path = FieldPath(reader, "layer");
        throw DataError(reader.Source(), path, "a layer 0..31",
                        reader.Source() + ": field '" + path + "': expected a layer 0..31, found " +
                            std::to_string(spec.layer));
    }
    spec.active = reader.BoolOr("active", true);
    spec.position = ReadVec3Or(reader, "position", Vec3(0));
    spec.rotation = ReadVec3Or(reader, "rotation", Vec3(0));
    spec.scale = ReadVec3Or(reader, "scale", Vec3(1));
    for (int axis = 0; axis < 3; ++axis)
    {
        // The physics layer cannot build a shape of zero size, and a huge one fills the broadphase; a
        // negative scale mirrors, which the renderer handles and the colliders take by size.
        const float size = std::abs(spec.scale[axis]);
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too. A factor of -2 passes as size 2, while 0 fails.
        if (!(size >= MIN_SCALE && size <= MAX_SCALE))
        {
            const std::string path = FieldPath(reader, "scale");
            throw DataError(reader.Source(), path, "scales from 0.001 to 1000 (either sign)",
                            reader.Source() + ": field '" + path +
                                "': expected scales from 0.001 to 1000 (either sign), found " +
                                FloatText(spec.scale[axis]));
        }
    }
    if (reader.Has("components"))
    {
        for (JsonReader& fields : reader.ObjectArray("components"))
        {
            ObjectSpec::ComponentEntry entry;
            entry.type = fields.String("type");
            // The entry keeps this pointer into the registry for as long as the template lives,
            // and instances are built through it.
            entry.kind = ComponentTypes::Find(entry.type);
            if (!entry.kind)
            {
                const std::string path = FieldPath(fields, "type");
                throw DataError(fields.Source(), path, "a component type",
                                fields.Source() + ": field '" + path +
                                    "': expected a component type, found '" + entry.type + "'");
            }
            entry.spec = entry.kind->parse(fields, context);
            // Must follow the kind's parser, which is what reads the fields; whatever a kind does
            // not know can only be told apart after that.
            fields.Finish();
            spec.components.push_back(std::move(entry));
        }
    }
    if (reader.Has("children"))
    {
        for (JsonReader& child : reader.ObjectArray("children"))
        {
            spec.children.push_back(ParseObject(child, context));
            child.Finish();
        }
    }
    return spec;
}

// First pass: builds the whole tree of objects with layers and poses, but no components yet, so
// that a component's builder can later find any object of the instance by path. The root already
// exists and keeps the name it came with; only descendants take theirs from the spec.
void CreateObjects(Scene& scene, SceneObject& object, const ObjectSpec& spec, bool isRoot)
{
    if (!isRoot)
    {
        object.SetName(spec.name);
    }
    object.SetLayer(spec.layer);
    Transform& t = object.GetTransform();
    t.SetLocalPosition(spec.position);
    // The spec holds degrees as written in the file; the conversion to a rotation happens here,
    // for each instance.
    t.SetLocalRotation(Math::Euler(spec.rotation));
    t.SetLocalScale(spec.scale);
    for (const ObjectSpec& childSpec : spec.children)
    {
        SceneObject& child = scene.CreateObject(childSpec.name, &t);
        CreateObjects(scene, child, childSpec, false);
    }
}

// Second pass: an object's components are created in file order, and before those of its children.
void CreateComponents(SceneObject& object, const ObjectSpec& spec, InstantiateContext& context)
{
    for (const auto& entry : spec.components)
    {
        entry.kind->create(object, entry.spec.get(), context);
    }
    const auto& children = object.GetTransform().Children();
    // Child i of the object belongs to child i of the spec. Children that a builder appends lie
    // beyond the spec's count and are skipped, but a builder must not remove, reorder or insert
    // children before these, or specs would be applied to the wrong objects.
    for (std::size_t i = 0; i < spec.children.size() && i < children.size(); ++i)
    {
        CreateComponents(children[i]->GetSceneObject(), spec.children[i], context);
    }
}

// Last pass, run after all components exist. Children are handled before their parent, so when an
// object's flag is set, the objects below it from the spec already have theirs.
void ApplyActiveFlags(SceneObject& object, const ObjectSpec& spec)
{
    const auto& children = object.GetTransform().Children();
    for (std::size_t i = 0; i < spec.children.size() && i < children.size(); ++i)
    {
        ApplyActiveFlags(children[i]->GetSceneObject(), spec.children[i]);
    }
    object.SetActive(spec.active);
}
} // namespace

void TemplateLibrary::LoadText(const std::string& text, const std::string& source)
{
    JsonReader reader(ParseJsonText(text, source), source);
    LoadFrom(reader, source);
}

void TemplateLibrary::LoadFrom(JsonReader& reader, const std::string& source)
{
    TemplateParseContext context(source);
    auto root = std::make_shared<ObjectSpec>(ParseObject(reader, context));
    reader.Finish();
    // Checked before storing, so the template loaded first stays in place and the error can name
    // both sources.
    if (const auto it = templates.find(root->name); it != templates.end())
    {
        throw DataError(source, "name", "a template name not used before",
                        source + ": field 'name': expected a template name not used before, found '" +
                            root->name + "' (also in " + it->second.source + ")");
    }
    // Copied before root is moved from: in an assignment the right side is evaluated first, so
    // templates[root->name] would go through an emptied pointer.
    const std::string name = root->name;
    templates[name] = Entry{std::move(root), source, context.References()};
}

void TemplateLibrary::LoadFolder(const std::filesystem::path& folder)
{
    if (!std::filesystem::is_directory(folder))
    {
        throw DataError(folder.string(), folder.string() + ": cannot be read (not a folder)");
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder the iterator cannot enter fails the step after its own entry: that entry names it.
    std::filesystem::path where = folder;
    // With an error code the iterator does not throw on a failed step; it becomes the end
    // iterator, so the loop stops and the error is examined after it.
    std::filesystem::recursive_directory_iterator item(folder, error);
    for (; !error && item != std::filesystem::recursive_directory_iterator(); item.increment(error))
    {
        where = item->is_directory() ? item->path() : folder;
        if (item->is_regular_file() && item->path().extension() == ".json")
        {
            files.push_back(item->path());
        }
    }
    if (error)
    {
        throw DataError(where.string(), where.string() + ": cannot be read (" + error.message() + ")");
    }
    // Directory order is unspecified. Sorting makes the load order, and with it which broken or
    // duplicate file is reported first, the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        // The parsed document is read as it is: writing it back to text to parse it again cost a fifth of
        // the loading.
        const std::string source = file.string();
        JsonReader reader(LoadJsonFile(file), source);
        LoadFrom(reader, source);
    }
}

void TemplateLibrary::CheckReferences(const std::function<bool(const std::string&)>& alsoKnown) const
{
    for (const auto& [name, entry] : templates)
    {
        for (const auto& reference : entry.references)
        {
            // An empty alsoKnown counts as knowing nothing, so then only loaded templates satisfy
            // a reference.
            if (templates.count(reference.templateName) == 0 &&
                !(alsoKnown && alsoKnown(reference.templateName)))
            {
                throw DataError(entry.source, reference.fieldPath, "the name of a template",
                                entry.source + ": field '" + reference.fieldPath +
                                    "': expected the name of a template, found '" + reference.templateName +
                                    "'");
            }
        }
    }
}

void TemplateLibrary::Install(TemplateRegistry& registry) const
{
    for (const auto& [name, entry] : templates)
    {
        // The builder holds its own share of the parsed tree, so it keeps working after the
        // library is gone, and all instances read the same spec without copying it.
        const std::shared_ptr<const ObjectSpec> spec = entry.root;
        registry.Register(name,
                          [spec](SceneObject& root)
                          {
                              Scene& scene = root.GetScene();
                              CreateObjects(scene, root, *spec, true);
                              InstantiateContext context(scene, root);
                              CreateComponents(root, *spec, context);
                              ApplyActiveFlags(root, *spec);
                          });
    }
}

const ObjectSpec* TemplateLibrary::Find(std::string_view name) const
{
    const auto it = templates.find(name);
    return it == templates.end() ? nullptr : it->second.root.get();
}

std::vector<std::string> TemplateLibrary::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : templates)
    {
        names.push_back(name);
    }
    return names;
}

} // namespace Engine
