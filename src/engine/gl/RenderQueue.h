#pragma once
// What one frame draws, gathered from the scene: mesh instances grouped into batches that share a
// unit mesh, a texture and a blend mode, and the blob shadows. Sizes, light and stretch travel with
// each instance, so the number of batches depends on the kinds of shapes drawn, not on their sizes.
// Containers keep their capacity from frame to frame, so a steady scene gathers without allocating.
// Instances whose bounding sphere lies outside the camera's view are left out; opaque instances come
// out nearest first, so that the depth test spares the pixels they hide from shading. A hexagon prism
// standing among six like it (a tile inside a resting field) is drawn with its top alone: its
// neighbours hide its sides, and a camera above its bottom never sees that.

#include "engine/core/Math.h"
#include "engine/gl/Frustum.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine
{

class Scene;
class SceneObject;
class MeshRenderer;
class MeshCache;
class TextureLibrary;
struct GlMesh;
struct MeshDesc;

/// One mesh instance as the shaders read it (attributes 4..10).
struct InstanceData
{
    Vec4 modelRows[3]; ///< unit mesh to world: the top three rows of an affine matrix
    Vec4 color;        ///< material colour
    Vec4 uvTransform;  ///< texture offset (x, y) and scale (z, w)
    Vec4 emission;     ///< emitted light (rgb) and smoothness (w)
    Vec4 shape;        ///< the unit mesh's stretch (x); 1 when lit, 0 when shown as it is (y)
};

/// One blob shadow (shadow attributes 1 and 2).
struct ShadowInstance
{
    Vec4 centre; ///< world centre (xyz) and darkness 0..1 (w)
    Vec4 axes;   ///< the ellipse's two half axes on the ground: (x, z) and (x, z)
};

/// Instances drawn with one call.
struct Batch
{
    const GlMesh* mesh = nullptr;
    unsigned texture = 0; ///< 0: plain colour, nothing is sampled
    bool transparent = false;
    bool background = false; ///< opaque instances larger than BACKGROUND_RADIUS: drawn after the rest
    std::vector<InstanceData> instances;
    std::vector<float>
        depths;         ///< view depth of each instance's centre (a background's nearest point), metres
    float nearest = 0;  ///< smallest depth, metres
    float farthest = 0; ///< largest depth, metres
};

class RenderQueue
{
public:
    RenderQueue(MeshCache& meshes, TextureLibrary& textures) : meshes(meshes), textures(textures) {}

    /// Gathers every visible renderer of active objects that the view may show; transparent batches
    /// come out sorted back to front, their instances too; opaque instances nearest first. Blob
    /// shadows are kept for objects outside the view too (a shadow can lie in view under an object that
    /// is not).
    void Collect(Scene& scene, const Vec3& cameraPosition, const Vec3& cameraForward, const Frustum& view,
                 float shadowPlaneHeight);

    /// Opaque instances with a bounding radius above this (the ground, a sea) mostly lie behind the rest:
    /// they go into batches of their own, drawn after every other opaque one.
    static constexpr float BACKGROUND_RADIUS = 30.0f; ///< metres

    /// The non-empty batches: opaque ones first, nearest first and the background ones last, then
    /// transparent ones back to front.
    const std::vector<Batch*>& Ordered() const { return ordered; }
    const std::vector<ShadowInstance>& Shadows() const { return shadows; }
    /// The textures the batches name.
    const TextureLibrary& Textures() const { return textures; }
    /// Instances the last Collect left out because they lay outside the view.
    int Culled() const { return culled; }

private:
    struct BatchKey
    {
        const GlMesh* mesh;
        unsigned texture;
        bool transparent;
        bool background;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash
    {
        std::size_t operator()(const BatchKey& key) const;
    };

    /// An opaque hexagon prism in view, waiting for its neighbours to be known.
    struct PendingPrism
    {
        InstanceData instance;
        float depth;
        unsigned texture;
        Vec3 topCentre;    ///< world centre of its top face, metres
        Vec3 toNeighbour0; ///< world offset to the centre of the prism across its first side, metres
        Vec3 toNeighbour1; ///< the same across the next side, metres
        float height;      ///< world height of the prism, metres
        bool upright;      ///< its axis is vertical, so neighbours of its size line up with its sides
    };

    void Add(MeshRenderer& renderer, const Mat4& world);
    void AddInstance(Batch& batch, const InstanceData& instance, float depth);
    /// Distance from the camera to the nearest point of a unit mesh's box placed by model, metres.
    float NearestDistance(const Mat4& model) const;
    /// Where a prism's top lies in the table of prism tops: its top centre and height, to a centimetre.
    static std::uint64_t TopKey(const Vec3& topCentre, float height);
    /// Puts every pending prism into the batch of the whole prism or of the top alone.
    void PlacePrisms();
    void AddShadow(const MeshDesc& desc, const Mat4& world);
    Batch& BatchFor(const BatchKey& key);
    /// Orders a batch's instances by depth: farthest first when backToFront, nearest first otherwise.
    void SortByDepth(Batch& batch, bool backToFront);

    MeshCache& meshes;
    TextureLibrary& textures;
    std::vector<Batch> batches;
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> batchIndex;
    std::vector<Batch*> ordered;
    std::vector<ShadowInstance> shadows;
    std::vector<PendingPrism> prisms;
    std::unordered_set<std::uint64_t> prismTops; ///< TopKey of every opaque upright prism drawn this frame
    const GlMesh* prismTopMesh = nullptr;
    std::vector<std::size_t> sortOrder;
    std::vector<InstanceData> sortScratch;
    Vec3 cameraPosition{0};
    Vec3 cameraForward{0, 0, 1};
    float shadowPlane = 0;
    Frustum frustum;
    int culled = 0;
    // Neighbouring renderers mostly share a mesh description and a texture (tiles, car parts).
    std::string lastShape;
    Vec3 lastSize{0};
    int lastSegments = -1;
    const GlMesh* lastMesh = nullptr;
    Mat4 lastLayout{1};
    float lastStretch = 0;
    float lastRadius = 0; ///< bounding radius of the unit mesh at its stretch, unit-mesh units
    std::unordered_set<std::string> reported;
    std::string lastTextureName;
    unsigned lastTexture = 0;
    bool hasLastTexture = false;
};

} // namespace Engine
