#pragma once
// A camera: the renderer draws the scene from the transform of the main (first enabled) camera.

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

    /// The first enabled camera of the scene, or null.
    static Camera* Main(Scene& scene);

private:
    float fieldOfView = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 500.0f;
    Color clearColor{0.55f, 0.8f, 1.0f, 1.0f};
};

} // namespace Engine
