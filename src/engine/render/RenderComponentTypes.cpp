/*
 * Reads component descriptions from template JSON into plain spec values, and builds components on
 * scene objects from those specs. Each registration ties a type name to two functions: the first
 * reads the fields, fills in defaults and throws DataError on the bad values it checks for; the
 * second adds the component and hands it the spec's values. The creating half does no checks of
 * its own, so a bad value has to be caught while reading.
 */
#include "engine/render/RenderComponentTypes.h"

#include "engine/anim/Gradient.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldBadge.h"
#include "engine/storage/DataError.h"
#include "engine/templates/ComponentTypes.h"
#include "engine/templates/JsonFields.h"

#include <algorithm>

namespace Engine
{

namespace
{
// The two flags have no initial value, so ParseRenderer must set both before it returns the spec.
struct RendererSpec
{
    MeshDesc mesh;
    std::shared_ptr<Material> material; ///< shared by every instance of the template
    bool castsShadow;
    bool visible;
};

RendererSpec ParseRenderer(JsonReader& fields, TemplateParseContext&)
{
    RendererSpec spec;
    JsonReader mesh = fields.Object("mesh");
    spec.mesh.shape = mesh.String("shape");
    static const char* shapes[] = {"Box",          "Sphere", "Cylinder", "Capsule", "Cone",
                                   "HexagonPrism", "Wheel",  "Plane",    "Torus"};
    // The match is exact and case-sensitive: "Box" passes, "box" throws. The error text below
    // spells the names out again, so a new shape has to be added both to the array and to the
    // message.
    if (std::find(std::begin(shapes), std::end(shapes), spec.mesh.shape) == std::end(shapes))
    {
        const std::string path = mesh.Path() + ".shape";
        throw DataError(fields.Source(), path, "a mesh shape",
                        fields.Source() + ": field '" + path +
                            "': expected a mesh shape (Box, Sphere, Cylinder, "
                            "Capsule, Cone, HexagonPrism, Wheel, Plane, Torus), "
                            "found '" +
                            spec.mesh.shape + "'");
    }
    spec.mesh.size = ReadVec3Or(mesh, "size", Vec3(1));
    spec.mesh.segments = mesh.IntOr("segments", 16);
    mesh.Finish();
    // One Material is made per parse and only its pointer goes into the spec, which is how
    // renderers created from that spec come to share it. A renderer that calls GetMaterial gets a
    // copy, so changes made there stay its own.
    auto material = std::make_shared<Material>();
    JsonReader m = fields.Object("material");
    material->name = m.StringOr("name", "");
    material->color = ReadColorOr(m, "color", Color::White());
    material->mainTexture = m.StringOr("texture", "");
    material->mainTextureOffset = ReadVec2Or(m, "offset", Vec2(0));
    material->mainTextureScale = ReadVec2Or(m, "scale", Vec2(1));
    material->emission = ReadColorOr(m, "emission", Color::Black());
    material->smoothness = m.FloatOr("smoothness", 0.3f);
    m.Finish();
    spec.material = material;
    spec.castsShadow = fields.BoolOr("castsShadow", false);
    spec.visible = fields.BoolOr("visible", true);
    return spec;
}

void CreateRenderer(SceneObject& object, const RendererSpec& spec, InstantiateContext&)
{
    // Copies the mesh description but passes on the shared_ptr, so no material is allocated per
    // object here.
    auto& renderer = object.AddComponent<MeshRenderer>(spec.mesh, spec.material);
    renderer.SetCastsShadow(spec.castsShadow);
    renderer.SetVisible(spec.visible);
}

ParticleSettings ParseParticles(JsonReader& fields, TemplateParseContext&)
{
    // The member initialisers of ParticleSettings serve as the fallbacks: without a "rate" field,
    // s.rate is passed in and comes back as 20. A default is therefore changed in that struct, not
    // here.
    ParticleSettings s;
    s.style = fields.StringOr("style", s.style);
    // Without the field the gradient stays as its default constructor left it.
    if (fields.Has("colorOverLifetime"))
    {
        s.colorOverLifetime = GradientFromJson(fields.Raw("colorOverLifetime"), fields.Source());
    }
    s.startSize = fields.FloatOr("startSize", s.startSize);
    s.endSize = fields.FloatOr("endSize", s.endSize);
    s.lifetime = fields.FloatOr("lifetime", s.lifetime);
    s.speed = fields.FloatOr("speed", s.speed);
    s.rate = fields.FloatOr("rate", s.rate);
    s.burst = fields.IntOr("burst", s.burst);
    s.gravity = fields.FloatOr("gravity", s.gravity);
    s.duration = fields.FloatOr("duration", s.duration);
    s.loop = fields.BoolOr("loop", s.loop);
    s.playOnAwake = fields.BoolOr("playOnAwake", s.playOnAwake);
    s.worldSpace = fields.BoolOr("worldSpace", s.worldSpace);
    return s;
}

// Filled by position from the brace list in its parse function, as are TextSpec and BadgeSpec.
// Reordering floats here without reordering them there would still compile and swap, say, near and
// far.
struct CameraSpec
{
    float fov, nearPlane, farPlane;
    Color clear;
    bool interfaceOnly;
};
struct TextSpec
{
    std::string text;
    Color color;
    float size;
    float minScreenHeight;
    float maxScreenHeight;
};
struct BadgeSpec
{
    float size;
    float minScreenSize;
    float maxScreenSize;
};
} // namespace

void RegisterRenderComponentTypes()
{
    ComponentTypes::Register<TextSpec>(
        "TextMesh",
        [](JsonReader& fields, TemplateParseContext&)
        {
            return TextSpec{fields.StringOr("text", ""), ReadColorOr(fields, "color", Color::White()),
                            fields.FloatOr("size", 0.4f), fields.FloatOr("minScreenHeight", 0.0f),
                            fields.FloatOr("maxScreenHeight", 0.0f)};
        },
        [](SceneObject& object, const TextSpec& spec, InstantiateContext&)
        {
            auto& label = object.AddComponent<TextMesh>();
            label.SetText(spec.text);
            label.SetTextColor(spec.color);
            label.SetSize(spec.size);
            label.SetMinScreenHeight(spec.minScreenHeight);
            label.SetMaxScreenHeight(spec.maxScreenHeight);
        });
    ComponentTypes::Register<BadgeSpec>(
        "WorldBadge",
        [](JsonReader& fields, TemplateParseContext&)
        {
            const BadgeSpec spec{fields.FloatOr("size", 0.6f), fields.FloatOr("minScreenSize", 18.0f),
                                 fields.FloatOr("maxScreenSize", 56.0f)};
            // Does not return: it throws with the field's full path, which is just "size" when the
            // reader's own path is empty and otherwise that path, a dot and "size".
            const auto fail = [&fields](const char* field, const std::string& expected)
            {
                const std::string path = fields.Path().empty() ? field : fields.Path() + "." + field;
                throw DataError(fields.Source(), path, expected,
                                fields.Source() + ": field '" + path + "': expected " + expected);
            };
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // sizes, since NaN > 0 is false.
            if (!(spec.size > 0))
            {
                fail("size", "a width in metres above 0");
            }
            // A minimum of 18 with a maximum of 10 fails because 10 >= 18 is false; equal limits
            // pass. Since the maximum must reach a minimum of 0 or more, it needs no sign check of
            // its own.
            if (!(spec.minScreenSize >= 0) || !(spec.maxScreenSize >= spec.minScreenSize))
            {
                fail("maxScreenSize", "a screen width of at least minScreenSize, both 0 or more");
            }
            return spec;
        },
        [](SceneObject& object, const BadgeSpec& spec, InstantiateContext&)
        {
            auto& badge = object.AddComponent<WorldBadge>();
            badge.SetSize(spec.size);
            badge.SetMinScreenSize(spec.minScreenSize);
            badge.SetMaxScreenSize(spec.maxScreenSize);
        });
    ComponentTypes::Register<RendererSpec>("MeshRenderer", ParseRenderer, CreateRenderer);
    ComponentTypes::Register<ParticleSettings>(
        "ParticleEffect", ParseParticles,
        [](SceneObject& object, const ParticleSettings& settings, InstantiateContext&)
        { object.AddComponent<ParticleEffect>(settings); });
    ComponentTypes::Register<CameraSpec>(
        "Camera",
        [](JsonReader& fields, TemplateParseContext&)
        {
            return CameraSpec{fields.FloatOr("fieldOfView", 60.0f), fields.FloatOr("near", 0.3f),
                              fields.FloatOr("far", 500.0f),
                              ReadColorOr(fields, "clearColor", Color(0.55f, 0.8f, 1.0f, 1.0f)),
                              fields.BoolOr("interfaceOnly", false)};
        },
        [](SceneObject& object, const CameraSpec& spec, InstantiateContext&)
        {
            auto& camera = object.AddComponent<Camera>();
            camera.SetFieldOfView(spec.fov);
            camera.SetNear(spec.nearPlane);
            camera.SetFar(spec.farPlane);
            camera.SetClearColor(spec.clear);
            camera.SetInterfaceOnly(spec.interfaceOnly);
        });
}

} // namespace Engine
