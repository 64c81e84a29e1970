#pragma once
// A camera: the renderer draws the scene from the transform of the main camera, the first enabled one
// that draws the scene. An interface camera draws only the interface: while its object is active the
// interface it belongs to shows, and it is never the main camera.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Engine
{

class Camera : public Component
{
public:
    float FieldOfView() const { return fieldOfView; } ///< vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    float Near() const { return nearPlane; } ///< metres
    void SetNear(float value) { nearPlane = value; }
    float Far() const { return farPlane; } ///< metres
    void SetFar(float value) { farPlane = value; }
    const Color& ClearColor() const { return clearColor; }
    void SetClearColor(const Color& value) { clearColor = value; }
    /// True for a camera that draws only the interface (never the main camera).
    bool InterfaceOnly() const { return interfaceOnly; }
    void SetInterfaceOnly(bool value) { interfaceOnly = value; }

    /// The first enabled camera of the scene that is not an interface camera, or null.
    static Camera* Main(Scene& scene);

private:
    float fieldOfView = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 500.0f;
    Color clearColor{0.55f, 0.8f, 1.0f, 1.0f};
    bool interfaceOnly = false;
};

} // namespace Engine
