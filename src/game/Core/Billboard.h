#pragma once
// Keeps an object (a bot's name label) facing the camera: after every frame (LateUpdate) it turns to
// show its face to the reference camera, the main camera unless one is given.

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

    /// The camera it faces, or null.
    Engine::Camera* ReferenceCamera() const { return referenceCamera.Get(); }
    /// Whether the object turns its back to the camera.
    bool ReverseFace() const { return reverseFace; }

protected:
    /// Takes the main camera when none is set.
    void OnEnable() override;
    /// Faces the camera.
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> referenceCamera;
    bool reverseFace;
};

} // namespace Tarvik::Core
