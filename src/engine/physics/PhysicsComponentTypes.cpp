/*
 * Turns JSON fields into RigidBody and Collider components in two stages. A parse function reads
 * and checks the fields into a plain spec, throwing DataError on bad input, and a create function
 * later applies that spec to a scene object. Registration pairs the two under a type name, with
 * the spec type as the link between them, so creation does no checking of its own and relies on
 * what parsing let through.
 */
#include "engine/physics/PhysicsComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/DataError.h"
#include "engine/templates/ComponentTypes.h"
#include "engine/templates/JsonFields.h"

namespace Engine
{

namespace
{
struct BodySpec
{
    float mass;
    bool kinematic;
    bool gravity;
    float drag;
    float angularDrag;
    glm::bvec3 freeze;
};

// The flag and the two floats have no initialisers, so ParseCollider must set them on every path
// that returns.
struct ColliderSpec
{
    ShapeDesc shape;
    Vec3 center;
    bool trigger;
    float friction;
    float restitution;
};

// Always throws, so callers need no return after it and may rely on the checked condition from
// there on. The field name is appended to the reader's path: path a and field mass give a.mass,
// while an empty path gives just mass.
[[noreturn]] void Bad(const JsonReader& fields, const std::string& field, const std::string& expected,
                      const std::string& found)
{
    const std::string path = fields.Path().empty() ? field : fields.Path() + "." + field;
    throw DataError(fields.Source(), path, expected,
                    fields.Source() + ": field '" + path + "': expected " + expected + ", found " + found);
}

float Positive(JsonReader& fields, const char* field)
{
    const float v = fields.Float(field);
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // numbers.
    if (!(v > 0))
    {
        Bad(fields, field, "a number above 0", std::to_string(v));
    }
    return v;
}

BodySpec ParseBody(JsonReader& fields, TemplateParseContext&)
{
    // Values are matched to members by position, so this order must follow the declaration of
    // BodySpec.
    BodySpec spec{fields.FloatOr("mass", 1.0f),         fields.BoolOr("isKinematic", false),
                  fields.BoolOr("useGravity", true),    fields.FloatOr("drag", 0.0f),
                  fields.FloatOr("angularDrag", 0.05f), glm::bvec3(false)};
    if (!(spec.mass > 0))
    {
        Bad(fields, "mass", "a number above 0", std::to_string(spec.mass));
    }
    if (fields.Has("freezeRotation"))
    {
        const auto& raw = fields.Raw("freezeRotation");
        // The array check and the size check come before the indexing, so a wrong type or length
        // is reported instead of read past.
        if (!raw.is_array() || raw.size() != 3 || !raw[0].is_boolean() || !raw[1].is_boolean() ||
            !raw[2].is_boolean())
        {
            Bad(fields, "freezeRotation", "an array of 3 booleans", raw.dump());
        }
        spec.freeze = glm::bvec3(raw[0].get<bool>(), raw[1].get<bool>(), raw[2].get<bool>());
    }
    return spec;
}

void CreateBody(SceneObject& object, const BodySpec& spec, InstantiateContext&)
{
    auto& body = object.AddComponent<RigidBody>();
    body.SetMass(spec.mass);
    body.SetIsKinematic(spec.kinematic);
    body.SetUseGravity(spec.gravity);
    body.SetDrag(spec.drag);
    body.SetAngularDrag(spec.angularDrag);
    body.SetFreezeRotation(spec.freeze);
}

ColliderSpec ParseCollider(JsonReader& fields, TemplateParseContext&)
{
    ColliderSpec spec;
    const std::string shape = fields.String("shape");
    if (shape == "Capsule")
    {
        // Axis 1 is used when the field is absent.
        const int axis = fields.IntOr("axis", 1);
        if (axis < 0 || axis > 2)
        {
            Bad(fields, "axis", "0, 1 or 2", std::to_string(axis));
        }
        spec.shape = ShapeDesc::Capsule(Positive(fields, "radius"), fields.Float("height"), axis);
    }
    else if (shape == "Sphere")
    {
        spec.shape = ShapeDesc::Sphere(Positive(fields, "radius"));
    }
    else if (shape == "Box")
    {
        // The template gives full extents and the shape takes half: a size of (2, 4, 6) becomes
        // (1, 2, 3).
        spec.shape = ShapeDesc::Box(ReadVec3(fields, "size") * 0.5f);
    }
    else if (shape == "HexagonPrism")
    {
        spec.shape = HexagonPrism(Positive(fields, "radius"), Positive(fields, "height"));
    }
    else if (shape == "ConvexHull")
    {
        std::vector<glm::vec3> points;
        const auto& raw = fields.Raw("points");
        // Four is the fewest points that can enclose a volume; whether they lie in one plane is
        // not checked here.
        if (!raw.is_array() || raw.size() < 4)
        {
            Bad(fields, "points", "an array of at least 4 points", raw.dump());
        }
        for (const auto& p : raw)
        {
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
            {
                Bad(fields, "points", "points as [x, y, z]", p.dump());
            }
            points.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        }
        spec.shape = ShapeDesc::ConvexHull(std::move(points));
    }
    else
    {
        // An unknown shape name ends parsing here, so the common fields below are read only once a
        // shape has been built.
        Bad(fields, "shape", "Capsule, Sphere, Box, HexagonPrism or ConvexHull", "'" + shape + "'");
    }
    spec.center = ReadVec3Or(fields, "center", Vec3(0));
    spec.trigger = fields.BoolOr("isTrigger", false);
    spec.friction = fields.FloatOr("friction", 0.5f);
    spec.restitution = fields.FloatOr("restitution", 0.0f);
    return spec;
}

void CreateCollider(SceneObject& object, const ColliderSpec& spec, InstantiateContext&)
{
    // The setters that follow only store values on the component; EnsureCollider copies them into
    // the description when it creates the world's collider.
    auto& collider = object.AddComponent<Collider>(spec.shape, spec.trigger);
    collider.SetCenter(spec.center);
    collider.SetFriction(spec.friction);
    collider.SetRestitution(spec.restitution);
}
} // namespace

void RegisterPhysicsComponentTypes()
{
    ComponentTypes::Register<BodySpec>("RigidBody", ParseBody, CreateBody);
    ComponentTypes::Register<ColliderSpec>("Collider", ParseCollider, CreateCollider);
}

} // namespace Engine
