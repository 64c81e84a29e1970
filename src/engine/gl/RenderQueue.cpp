#include "engine/gl/RenderQueue.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gl/MeshCache.h"
#include "engine/gl/MeshData.h"
#include "engine/gl/MeshLayout.h"
#include "engine/gl/TextureLibrary.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_access.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

namespace Engine
{
namespace
{

static_assert(sizeof(InstanceData) == 112, "instance attributes are read as 7 tightly packed vec4s");
static_assert(sizeof(InstanceData) % 16 == 0, "instances stay 16-byte aligned in the buffer");
static_assert(sizeof(ShadowInstance) == 32, "shadow attributes are read as 2 tightly packed vec4s");

const Material DEFAULT_MATERIAL{};

// Shadows lie on the field: an object reaching further below it than this is not over the field.
constexpr float SHADOW_BELOW_TOLERANCE = 0.25f; ///< metres
constexpr float SHADOW_LIFT = 0.02f;            ///< metres above the plane, to stay in front of it
constexpr float SHADOW_DARKNESS = 0.55f;        ///< darkness right on the ground, 0..1
constexpr float SHADOW_FADE_HEIGHT = 5.0f;      ///< metres above the ground where it is gone
constexpr float SHADOW_SPREAD = 1.6f;           ///< disc size relative to the footprint
/// Every unit mesh fits a 1 m cube about the origin: half its diagonal bounds it at no stretch.
constexpr float UNIT_MESH_RADIUS = 0.8661f; ///< unit-mesh units
/// Opaque batches are put in order by their nearest instances' depth in steps this long, so that
/// batches as near as each other keep a steady order from frame to frame.
constexpr float BATCH_DEPTH_STEP = 0.5f; ///< metres

// A surface giving off at least its own colour looks the same lit or not.
bool NeedsLight(const Material& m)
{
    return !(m.emission.r >= m.color.r && m.emission.g >= m.color.g && m.emission.b >= m.color.b);
}

} // namespace

std::size_t RenderQueue::BatchKeyHash::operator()(const BatchKey& key) const
{
    return std::hash<const void*>()(key.mesh) ^ (static_cast<std::size_t>(key.texture) << 3) ^
           (key.transparent ? 1u : 0u) ^ (key.background ? 2u : 0u);
}

void RenderQueue::Collect(Scene& scene, const Vec3& position, const Vec3& forward, const Frustum& view,
                          float shadowPlaneHeight)
{
    cameraPosition = position;
    cameraForward = forward;
    frustum = view;
    shadowPlane = shadowPlaneHeight;
    culled = 0;
    for (Batch& batch : batches)
    {
        batch.instances.clear();
        batch.depths.clear();
        batch.nearest = 0;
        batch.farthest = 0;
    }
    shadows.clear();
    prisms.clear();
    prismTops.clear();
    // The running renderers are exactly the enabled ones on objects active in the hierarchy.
    for (MeshRenderer* renderer : MeshRenderer::Running(scene))
    {
        if (renderer->Visible())
        {
            Add(*renderer, renderer->GetTransform().LocalToWorldMatrix());
        }
    }
    PlacePrisms();
    ordered.clear();
    for (Batch& batch : batches)
    {
        if (!batch.instances.empty())
        {
            SortByDepth(batch, batch.transparent);
            ordered.push_back(&batch);
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Batch* a, const Batch* b)
                     {
                         if (a->transparent != b->transparent)
                         {
                             return !a->transparent;
                         }
                         if (a->transparent)
                         {
                             return a->farthest > b->farthest;
                         }
                         if (a->background != b->background)
                         {
                             return b->background;
                         }
                         return std::floor(a->nearest / BATCH_DEPTH_STEP) <
                                std::floor(b->nearest / BATCH_DEPTH_STEP);
                     });
}

void RenderQueue::Add(MeshRenderer& renderer, const Mat4& world)
{
    const MeshDesc& desc = renderer.Mesh();
    if (desc.shape != lastShape || desc.size != lastSize || desc.segments != lastSegments)
    {
        lastShape = desc.shape;
        lastSize = desc.size;
        lastSegments = desc.segments;
        lastMesh = nullptr;
        try
        {
            const MeshLayout layout = LayoutFor(desc);
            lastMesh = &meshes.Get(layout);
            lastLayout = layout.transform;
            lastStretch = layout.stretch;
            // Stretched vertices move at most one unit-mesh unit per unit of stretch.
            lastRadius = UNIT_MESH_RADIUS + std::abs(layout.stretch);
        }
        catch (const std::exception& e)
        {
            if (reported.insert(e.what()).second)
            {
                spdlog::error("{}; it is not drawn", e.what());
            }
        }
    }
    if (!lastMesh)
    {
        return;
    }
    const Material* drawn = renderer.DrawnMaterial();
    const Material& material = drawn ? *drawn : DEFAULT_MATERIAL;
    if (!hasLastTexture || material.mainTexture != lastTextureName)
    {
        lastTextureName = material.mainTexture;
        lastTexture = textures.Get(material.mainTexture);
        hasLastTexture = true;
    }
    if (renderer.CastsShadow())
    {
        AddShadow(desc, world);
    }
    const Mat4 model = world * lastLayout;
    const Vec3 centre(model[3]);
    const float scale =
        std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float radius = lastRadius * scale;
    const bool transparent = material.color.a < 1.0f;
    const bool prism =
        !transparent && lastMesh->shape == UnitShape::HexagonPrism && radius <= BACKGROUND_RADIUS;
    const Vec3 up(model[1]);
    const float height = glm::length(up);
    // Upright: the axis stands vertical to a part in a thousand.
    const bool upright = prism && std::abs(up.x) + std::abs(up.z) < 1e-3f * height;
    if (upright)
    {
        // A neighbour hides a side whether or not it is in view itself: whatever lies in front of a shown
        // side is in view too.
        prismTops.insert(TopKey(centre + 0.5f * up, height));
    }
    if (!frustum.MayShow(centre, radius))
    {
        ++culled;
        return;
    }
    const Color& c = material.color;
    const Color& e = material.emission;
    Vec4 color(c.r, c.g, c.b, c.a);
    unsigned texture = lastTexture;
    if (textures.IsTileRamp(texture) &&
        (lastMesh->shape == UnitShape::HexagonPrism || lastMesh->shape == UnitShape::HexagonTop))
    {
        // A tile whose whole v span reads one end of the ramp shows that colour all over: it is drawn
        // plain with the colour folded in, which the tile program would multiply in per pixel; both
        // read TILE_RAMP, which keeps them the same.
        const float vLow = material.mainTextureOffset.y;
        const float vHigh = vLow + HEXAGON_V_SPAN * material.mainTextureScale.y;
        if (const std::optional<Color> steady = SteadyTileRampColor(vLow, vHigh))
        {
            color *= Vec4(steady->r, steady->g, steady->b, 1.0f);
            texture = 0;
        }
    }
    const InstanceData instance{{glm::row(model, 0), glm::row(model, 1), glm::row(model, 2)},
                                color,
                                Vec4(material.mainTextureOffset, material.mainTextureScale),
                                Vec4(e.r, e.g, e.b, material.smoothness),
                                Vec4(lastStretch, NeedsLight(material) ? 1.0f : 0.0f, 0, 0)};
    const bool background = !transparent && radius > BACKGROUND_RADIUS;
    // A background's centre says little of what lies in front (a sea over a wider ground share one):
    // they go in the order of their nearest points, so that the one on top is drawn first.
    const float depth =
        background ? NearestDistance(model) : glm::dot(Vec3(world[3]) - cameraPosition, cameraForward);
    if (prism)
    {
        // The unit prism's sides face (cos a, 0, sin a) for a = 30 + 60 k degrees, half its width across
        // corners times cos 30 degrees from its axis: the next prism's centre is twice that away.
        constexpr float ACROSS = 2.0f * 0.5f * 0.8660254f;
        const auto across = [&](float degrees)
        {
            const float a = glm::radians(degrees);
            return Vec3(model * Vec4(ACROSS * std::cos(a), 0, ACROSS * std::sin(a), 0));
        };
        prisms.push_back(
            {instance, depth, texture, centre + 0.5f * up, across(30.0f), across(90.0f), height, upright});
        return;
    }
    AddInstance(BatchFor({lastMesh, texture, transparent, background}), instance, depth);
}

float RenderQueue::NearestDistance(const Mat4& model) const
{
    // The unit mesh's box in its own axes: the nearest point is the camera's position held inside it.
    // Only a non-degenerate map can be inverted; a flattened one is measured at its centre.
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f)
    {
        return glm::length(Vec3(model[3]) - cameraPosition);
    }
    const Vec3 local(glm::inverse(model) * Vec4(cameraPosition, 1.0f));
    const Vec3 nearest(model * Vec4(glm::clamp(local, Vec3(-0.5f), Vec3(0.5f)), 1.0f));
    return glm::length(nearest - cameraPosition);
}

void RenderQueue::AddInstance(Batch& batch, const InstanceData& instance, float depth)
{
    batch.instances.push_back(instance);
    batch.nearest = batch.depths.empty() ? depth : std::min(batch.nearest, depth);
    batch.farthest = batch.depths.empty() ? depth : std::max(batch.farthest, depth);
    batch.depths.push_back(depth);
}

std::uint64_t RenderQueue::TopKey(const Vec3& topCentre, float height)
{
    // Centimetres in 16 bits each: a field up to 327 m from the origin, prisms up to 655 m high. A
    // position near a rounding edge may miss its neighbour: that prism is then drawn whole, as before.
    const auto part = [](float metres, int shift)
    { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(std::lround(metres * 100.0f))) << shift; };
    return part(topCentre.x, 0) | part(topCentre.y, 16) | part(topCentre.z, 32) | part(height, 48);
}

void RenderQueue::PlacePrisms()
{
    if (prisms.empty())
    {
        return;
    }
    if (!prismTopMesh)
    {
        prismTopMesh = &meshes.Get({UnitShape::HexagonTop, 0, Mat4(1), 0});
    }
    const GlMesh* whole = &meshes.Get({UnitShape::HexagonPrism, 0, Mat4(1), 0});
    for (const PendingPrism& p : prisms)
    {
        // The bottom faces away from a camera above it, and each side is hidden by the prism of the same
        // size and height standing against it; the six sides' neighbours lie at +-a, +-b and +-(b - a).
        bool hidden = p.upright && cameraPosition.y > p.topCentre.y - p.height;
        const Vec3 a = p.toNeighbour0;
        const Vec3 b = p.toNeighbour1;
        for (const Vec3& offset : {a, b, b - a, -a, -b, a - b})
        {
            hidden = hidden && prismTops.contains(TopKey(p.topCentre + offset, p.height));
        }
        AddInstance(BatchFor({hidden ? prismTopMesh : whole, p.texture, false, false}), p.instance, p.depth);
    }
}

void RenderQueue::AddShadow(const MeshDesc& desc, const Mat4& world)
{
    const bool wheel = desc.shape == "Wheel";
    const float halfX = 0.5f * (wheel ? desc.size.y : desc.size.x);
    const float halfY = 0.5f * (wheel ? desc.size.x : desc.size.y);
    const float halfZ = 0.5f * desc.size.z;
    const Vec3 centre(world[3]);
    const float bottom = centre.y - halfY * glm::length(Vec3(world[1]));
    const float height = bottom - shadowPlane;
    if (height < -SHADOW_BELOW_TOLERANCE || height > SHADOW_FADE_HEIGHT)
    {
        return;
    }
    const float darkness = SHADOW_DARKNESS * (1.0f - std::max(height, 0.0f) / SHADOW_FADE_HEIGHT);
    const Vec3 a = Vec3(world[0]) * (halfX * SHADOW_SPREAD);
    const Vec3 b = Vec3(world[2]) * (halfZ * SHADOW_SPREAD);
    shadows.push_back(
        {Vec4(centre.x, shadowPlane + SHADOW_LIFT, centre.z, darkness), Vec4(a.x, a.z, b.x, b.z)});
}

Batch& RenderQueue::BatchFor(const BatchKey& key)
{
    const auto it = batchIndex.find(key);
    if (it != batchIndex.end())
    {
        return batches[it->second];
    }
    Batch& batch = batches.emplace_back();
    batch.mesh = key.mesh;
    batch.texture = key.texture;
    batch.transparent = key.transparent;
    batch.background = key.background;
    batchIndex.emplace(key, batches.size() - 1);
    return batch;
}

void RenderQueue::SortByDepth(Batch& batch, bool backToFront)
{
    sortOrder.resize(batch.instances.size());
    std::iota(sortOrder.begin(), sortOrder.end(), std::size_t{0});
    std::sort(sortOrder.begin(), sortOrder.end(),
              [&](std::size_t x, std::size_t y)
              {
                  const float a = batch.depths[x];
                  const float b = batch.depths[y];
                  // Equal depths keep the scene's order, so overlapping equals do not swap between frames.
                  return a != b ? (backToFront ? a > b : a < b) : x < y;
              });
    sortScratch.clear();
    for (std::size_t i : sortOrder)
    {
        sortScratch.push_back(batch.instances[i]);
    }
    batch.instances.swap(sortScratch);
}

} // namespace Engine
