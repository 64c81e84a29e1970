/*
 * Turns a shape record into a Bullet shape together with the geometry the overlap tests use: core
 * points in double, the margin that surrounds them and, for boxes and hulls, the core's face
 * planes. BuildShape picks a builder by type; each builder checks its input and throws before it
 * creates anything, except that a hull's volume can only be judged once the hull is computed.
 * BuildShape then derives the bound, the optional prism and the contact reach, which need the
 * finished core and shape. Core plus margin describes the full surface, so the two must change
 * together.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btConvexHullComputer.h>

namespace Engine::detail
{
namespace
{

// Bullet's default collision margin; hulls are shrunk by it so the rounded surface keeps the faces
// where the caller put them (boxes do the same inside btBoxShape).
constexpr double HULL_MARGIN = 0.04;
// Never shrink a hull by more than this fraction of its inner radius, so thin hulls keep a core.
constexpr double HULL_SHRINK_CLAMP = 0.25;
// Hulls with up to this many faces get their shrunk corners computed exactly, in double.
constexpr std::size_t MAX_EXACT_FACES = 48;

// The comparison alone already turns NaN away; isfinite is there for infinity.
bool Positive(float x)
{
    return std::isfinite(x) && x > 0.0f;
}

glm::dvec3 ToDouble(const btVector3& v)
{
    return glm::dvec3(v.x(), v.y(), v.z());
}

// The bound is measured from the frame's origin, not from the middle of the core, so a hull placed
// far from its origin gets a large one. A capsule of radius 0.5 and height 2 has core ends at 0.5,
// which gives 1.0.
void FinishBound(TestShape& test)
{
    double reach = 0.0;
    for (const glm::dvec3& p : test.core)
    {
        reach = std::max(reach, glm::length(p));
    }
    test.bound = reach + test.margin;
}

BuiltShape Sphere(const ShapeDesc& desc)
{
    if (!Positive(desc.radius))
    {
        throw std::out_of_range("[Physics] sphere radius must be > 0");
    }
    BuiltShape built;
    built.shape = std::make_unique<btSphereShape>(desc.radius);
    built.test.round = true;
    // The core is a single point, so the sphere's whole size sits in the margin.
    built.test.core = {glm::dvec3(0.0)};
    built.test.margin = desc.radius;
    return built;
}

BuiltShape Capsule(const ShapeDesc& desc)
{
    if (!Positive(desc.radius))
    {
        throw std::out_of_range("[Physics] capsule radius must be > 0");
    }
    if (!std::isfinite(desc.height) || desc.height < 0.0f)
    {
        throw std::out_of_range("[Physics] capsule height must be >= 0");
    }
    if (desc.axis < 0 || desc.axis > 2)
    {
        throw std::out_of_range("[Physics] capsule axis must be 0, 1 or 2");
    }
    // Bullet's capsule height leaves out the caps.
    const float straight = std::max(0.0f, desc.height - 2.0f * desc.radius);
    // Radius 0.5 and height 2 leave a straight part of 1. A height below twice the radius leaves
    // 0, so the result is a ball of the full radius, taller than the height asked for.
    std::unique_ptr<btCapsuleShape> capsule;
    if (desc.axis == 0)
    {
        capsule = std::make_unique<btCapsuleShapeX>(desc.radius, straight);
    }
    else if (desc.axis == 1)
    {
        capsule = std::make_unique<btCapsuleShape>(desc.radius, straight);
    }
    else
    {
        capsule = std::make_unique<btCapsuleShapeZ>(desc.radius, straight);
    }
    glm::dvec3 half(0.0);
    half[desc.axis] = capsule->getHalfHeight();
    BuiltShape built;
    built.test.round = true;
    built.test.core = {-half, half};
    // Read before the move below, which leaves `capsule` empty.
    built.test.margin = capsule->getRadius();
    built.shape = std::move(capsule);
    return built;
}

BuiltShape Box(const ShapeDesc& desc)
{
    const glm::vec3& h = desc.halfExtents;
    if (!Positive(h.x) || !Positive(h.y) || !Positive(h.z))
    {
        throw std::out_of_range("[Physics] box half extents must be > 0");
    }
    auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
    // Bullet keeps the half extents already reduced by the margin, so these are the core's, and
    // adding the margin gives back the caller's faces.
    const glm::dvec3 core = ToDouble(box->getHalfExtentsWithoutMargin());
    BuiltShape built;
    built.test.round = false;
    for (int i = 0; i < 8; ++i)
    {
        // The low three bits of i choose the signs of x, y and z: i = 5 gives (+x, -y, +z).
        built.test.core.emplace_back((i & 1) ? core.x : -core.x, (i & 2) ? core.y : -core.y,
                                     (i & 4) ? core.z : -core.z);
    }
    built.test.margin = box->getMargin();
    for (int axis = 0; axis < 3; ++axis)
    {
        glm::dvec3 normal(0.0);
        normal[axis] = 1.0;
        // The offsets describe the core's faces; the outer surface lies one margin further out.
        built.test.faces.push_back({normal, core[axis]});
        built.test.faces.push_back({-normal, core[axis]});
    }
    built.shape = std::move(box);
    return built;
}

// The hull's face planes, in double, from the exact (unshrunk) hull Bullet computes.
std::vector<FacePlane> FacePlanes(const btConvexHullComputer& hull, const glm::dvec3& centre)
{
    std::vector<FacePlane> planes;
    for (int f = 0; f < hull.faces.size(); ++f)
    {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* edge = first;
        glm::dvec3 normal(0.0);
        glm::dvec3 sum(0.0);
        int count = 0;
        do
        {
            // Newell's method: robust for polygons with many, nearly collinear corners.
            const glm::dvec3 a = ToDouble(hull.vertices[edge->getSourceVertex()]);
            const glm::dvec3 b = ToDouble(hull.vertices[edge->getTargetVertex()]);
            normal +=
                glm::dvec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
            sum += a;
            ++count;
            edge = edge->getNextEdgeOfFace();
        } while (edge != first);
        const double length = glm::length(normal);
        // Faces without area have no usable normal and are dropped, so there can be fewer planes
        // than hull faces. The negated test also catches a NaN length.
        if (count < 3 || !(length > 0.0))
        {
            continue;
        }
        normal /= length;
        const glm::dvec3 onFace = sum / static_cast<double>(count);
        // The centre lies inside the hull, so a normal pointing towards it is flipped; callers
        // rely on outward normals when they subtract the margin from an offset.
        if (glm::dot(normal, onFace - centre) < 0.0)
        {
            normal = -normal;
        }
        planes.push_back({normal, glm::dot(normal, onFace)});
    }
    return planes;
}

// Corners of the polytope bounded by the planes: every triple's meeting point that lies inside
// all of them. Quartic in the face count, so only used for the small hulls games use.
std::vector<glm::dvec3> Corners(const std::vector<FacePlane>& planes, double scale)
{
    const double tolerance = 1e-9 * scale;
    std::vector<glm::dvec3> corners;
    // At the limit of 48 faces this makes 17296 triples, each checked against 48 planes.
    const std::size_t n = planes.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        for (std::size_t j = i + 1; j < n; ++j)
        {
            const glm::dvec3 nij = glm::cross(planes[i].normal, planes[j].normal);
            for (std::size_t k = j + 1; k < n; ++k)
            {
                const double det = glm::dot(nij, planes[k].normal);
                // The determinant nears zero when two of the planes are parallel or all three run
                // along a common direction, and then they have no single meeting point.
                if (std::abs(det) < 1e-9)
                {
                    continue;
                }
                // Cramer's rule for three planes: x = 1, y = 2 and z = 3 have determinant 1 and
                // meet at (1, 2, 3).
                const glm::dvec3 p = (glm::cross(planes[j].normal, planes[k].normal) * planes[i].offset +
                                      glm::cross(planes[k].normal, planes[i].normal) * planes[j].offset +
                                      nij * planes[k].offset) /
                                     det;
                bool inside = true;
                for (const FacePlane& plane : planes)
                {
                    // The point lies on three of these planes itself, so without the tolerance
                    // rounding could reject a real corner.
                    inside = inside && glm::dot(plane.normal, p) <= plane.offset + tolerance;
                }
                // Where more than three faces meet, several triples give the same corner: the tip
                // of a four-sided pyramid turns up four times.
                const bool known =
                    std::any_of(corners.begin(), corners.end(),
                                [&](const glm::dvec3& q) { return glm::length(q - p) <= tolerance * 10.0; });
                if (inside && !known)
                {
                    corners.push_back(p);
                }
            }
        }
    }
    return corners;
}

BuiltShape ConvexHull(const ShapeDesc& desc)
{
    if (desc.points.size() < 4)
    {
        throw std::invalid_argument("[Physics] a convex hull needs at least 4 corners");
    }
    for (const glm::vec3& p : desc.points)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        {
            throw std::invalid_argument("[Physics] convex hull corners must be finite");
        }
    }
    btConvexHullComputer hull;
    hull.compute(&desc.points[0].x, static_cast<int>(sizeof(glm::vec3)), static_cast<int>(desc.points.size()),
                 0, 0);
    glm::dvec3 centre(0.0);
    double scale = 0.0;
    for (int i = 0; i < hull.vertices.size(); ++i)
    {
        centre += ToDouble(hull.vertices[i]);
    }
    // The max avoids dividing by zero when no hull came out; the size check below then rejects it.
    centre /= std::max(1, hull.vertices.size());
    for (int i = 0; i < hull.vertices.size(); ++i)
    {
        scale = std::max(scale, glm::length(ToDouble(hull.vertices[i]) - centre));
    }
    std::vector<FacePlane> planes = FacePlanes(hull, centre);
    // Stays infinite when there are no planes, which the plane count check below catches.
    double innerRadius = std::numeric_limits<double>::infinity();
    for (const FacePlane& plane : planes)
    {
        innerRadius = std::min(innerRadius, plane.offset - glm::dot(plane.normal, centre));
    }
    if (hull.vertices.size() < 4 || planes.size() < 4 || !(innerRadius > 1e-6 * scale))
    {
        throw std::invalid_argument("[Physics] convex hull corners must span a volume");
    }
    // Moving every face in by the margin keeps the rounded surface on the caller's faces.
    const double margin = std::min(HULL_MARGIN, HULL_SHRINK_CLAMP * innerRadius);
    // A cube of side 1 has inner radius 0.5 and keeps the margin of 0.04; a plate 0.1 thick has
    // 0.05 and gets 0.0125.
    std::vector<glm::dvec3> core;
    if (planes.size() <= MAX_EXACT_FACES)
    {
        for (FacePlane& plane : planes)
        {
            plane.offset -= margin;
        }
        core = Corners(planes, scale);
    }
    // After the exact path these planes are already moved in, so they match the core as a box's
    // do.
    std::vector<FacePlane> faces = planes;
    // Reached with too many faces, or when the exact path found too few corners for a solid.
    if (core.size() < 4)
    {
        // Big hulls: Bullet's own shrink, which lands within about 1e-4 of the hull's size.
        btConvexHullComputer shrunk;
        shrunk.compute(&desc.points[0].x, static_cast<int>(sizeof(glm::vec3)),
                       static_cast<int>(desc.points.size()), static_cast<btScalar>(margin),
                       HULL_SHRINK_CLAMP);
        core.clear();
        for (int i = 0; i < shrunk.vertices.size(); ++i)
        {
            core.push_back(ToDouble(shrunk.vertices[i]));
        }
        // The planes must be taken again from this hull, since the earlier ones do not belong to
        // its corners.
        faces = FacePlanes(shrunk, centre);
    }
    auto shape = std::make_unique<btConvexHullShape>();
    for (const glm::dvec3& p : core)
    {
        // Passing false skips updating the bounding box for each point, so recalcLocalAabb has to
        // follow the loop.
        shape->addPoint(
            btVector3(static_cast<btScalar>(p.x), static_cast<btScalar>(p.y), static_cast<btScalar>(p.z)),
            false);
    }
    shape->recalcLocalAabb();
    shape->setMargin(static_cast<btScalar>(margin));
    BuiltShape built;
    built.test.round = false;
    built.test.core = std::move(core);
    built.test.faces = std::move(faces);
    // Read back from the shape so that the tests use the same rounded value as Bullet.
    built.test.margin = shape->getMargin();
    built.shape = std::move(shape);
    return built;
}

} // namespace

BuiltShape BuildShape(const ShapeDesc& desc)
{
    BuiltShape built;
    switch (desc.type)
    {
    case ShapeType::Sphere:
        built = Sphere(desc);
        break;
    case ShapeType::Capsule:
        built = Capsule(desc);
        break;
    case ShapeType::Box:
        built = Box(desc);
        break;
    case ShapeType::ConvexHull:
        built = ConvexHull(desc);
        break;
    default:
        throw std::invalid_argument("[Physics] unknown shape type");
    }
    FinishBound(built.test);
    // A round core is a point or a segment and can never be a prism. For the rest, FindPrism
    // accepts only prisms along y, so a hexagonal column lying on its side gets none.
    if (!built.test.round)
    {
        if (const PrismCore prism = FindPrism(built.test.core); prism.corners > 0)
        {
            built.test.prism = std::make_shared<const PrismCore>(prism);
        }
    }
    // Bullet scales its global factor by the shape's size, so larger shapes get a longer reach.
    // The factor is read here, once per build.
    built.test.contactReach = built.shape->getContactBreakingThreshold(gContactBreakingThreshold);
    return built;
}

} // namespace Engine::detail
