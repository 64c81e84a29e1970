#pragma once
// Keeps an object (a bot's name label) facing the camera: after every frame (LateUpdate) it turns to
// show its face to the reference camera, the main camera unless one is given. The main camera is looked
// up when first asked for, so that a label enabled in a headless match (nothing drawn) never lists the
// scene's objects.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine
{
class Camera;
}

namespace Tarvik::Core
{

/// The billboard component.
class Billboard : public Engine::Component
{
public:
    /// reverseFace turns the object's back to the camera instead (for meshes built facing backwards).
    explicit Billboard(bool reverseFace = false) : reverseFace(reverseFace) {}

    /// The camera it faces (the main camera, looked up once per enable when none is set), or null.
    Engine::Camera* ReferenceCamera() const;
    /// Whether the object turns its back to the camera.
    bool ReverseFace() const { return reverseFace; }

protected:
    /// Looks for the main camera again on the next ask when none is set.
    void OnEnable() override;
    /// Faces the camera.
    void LateUpdate() override;

private:
    mutable Engine::Ref<Engine::Camera> referenceCamera;
    mutable bool lookedForCamera = false; ///< the main camera was looked for since the last enable
    bool reverseFace;
};

} // namespace Tarvik::Core
