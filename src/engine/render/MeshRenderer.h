#pragma once
// Draws a procedural mesh with a material. Headless it only holds what the renderer will draw: the
// mesh description, the shared material and, once asked for, the object's own material instance.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RunningList.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Scene;

/// A procedural mesh: a shape name and its sizes.
struct MeshDesc
{
    std::string shape = "Box"; ///< Box, Sphere, Cylinder, Capsule, Cone, HexagonPrism, Wheel, Plane, Torus
    Vec3 size{1};              ///< full extents for boxes and planes; (diameter, height, diameter) otherwise
    int segments = 16;         ///< round shapes: segments around
};

class MeshRenderer : public Component
{
public:
    /// Every renderer of the scene between its OnEnable and its OnDisable, in the order they joined:
    /// what the renderer draws, without searching the scene.
    static const std::vector<MeshRenderer*>& Running(Scene& scene);
    ~MeshRenderer() override;

    MeshRenderer() = default;
    MeshRenderer(MeshDesc mesh, std::shared_ptr<Material> shared)
        : mesh(std::move(mesh)), shared(std::move(shared))
    {
    }

    const MeshDesc& Mesh() const { return mesh; }
    void SetMesh(MeshDesc value) { mesh = std::move(value); }

    /// The material shared with every renderer made from the same template.
    const std::shared_ptr<Material>& SharedMaterial() const { return shared; }
    /// Gives the renderer a shared material again, dropping its own instance.
    void SetSharedMaterial(std::shared_ptr<Material> material)
    {
        shared = std::move(material);
        // The instance's storage is kept for the next GetMaterial, which copies the shared one over it.
        instanceInUse = false;
    }
    /// The renderer's own material, copied from the shared one on first use.
    Material& GetMaterial()
    {
        if (!instance)
        {
            instance = std::make_shared<Material>(shared ? *shared : Material{});
        }
        else if (!instanceInUse && shared)
        {
            *instance = *shared;
        }
        else if (!instanceInUse)
        {
            *instance = Material{};
        }
        instanceInUse = true;
        return *instance;
    }
    /// Makes the storage of the renderer's own material now, unused: the first GetMaterial then copies
    /// into it instead of allocating, as does each after SetSharedMaterial. What is drawn is unchanged.
    void ReserveMaterialInstance()
    {
        if (!instance)
        {
            instance = std::make_shared<Material>(shared ? *shared : Material{});
        }
    }
    /// True while the renderer has its own instance.
    bool HasMaterialInstance() const { return instanceInUse; }
    /// What the renderer draws with now: the instance when there is one, else the shared material.
    const Material* DrawnMaterial() const { return instanceInUse ? instance.get() : shared.get(); }

    /// Hidden renderers are skipped when drawing.
    bool Visible() const { return visible; }
    void SetVisible(bool value) { visible = value; }
    /// Casts a blob shadow on the ground below.
    bool CastsShadow() const { return castsShadow; }
    void SetCastsShadow(bool value) { castsShadow = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RunningList<MeshRenderer>* runningList = nullptr; ///< the scene's list while this one is in it
    MeshDesc mesh;
    std::shared_ptr<Material> shared;
    std::shared_ptr<Material> instance;
    bool instanceInUse = false; ///< false after SetSharedMaterial, while the instance is kept for reuse
    bool visible = true;
    bool castsShadow = false;
};

} // namespace Engine
