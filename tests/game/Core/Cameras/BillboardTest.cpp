// Labels such as a bot's name turn to show their face to the camera after every frame.

#include "game/Core/Billboard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace Tarvik::Core
{
namespace
{

using Engine::Vec3;

// Steps a hand-built scene frame by frame and compares the label's axes with the camera's by dot
// products of unit vectors, where 1 means the same direction and -1 the opposite one. The camera
// is created before the label because the label's reference is checked as soon as the component is
// added. A second scene without a camera must give a null reference and leave the label's rotation
// alone.
TEST(BillboardTest, FacesTheMainCameraAsTheCameraTurns)
{
    struct Case
    {
        const char* name;
        bool reverseFace;
        float facing; ///< the label's forward along the camera's forward
    };
    for (const Case& c : {Case{"face towards the camera", false, -1.0f}, Case{"reversed", true, 1.0f}})
    {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        Engine::SceneObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.AddComponent<Engine::Camera>();
        Engine::SceneObject& holder = scene.CreateObject("Bot");
        holder.GetTransform().SetPosition(Vec3(3, 1, 5));
        holder.GetTransform().SetRotation(Engine::Math::Euler(Vec3(0, 70, 0)));
        // The parent is turned by 70 degrees, so a label that merely inherited its rotation would
        // miss the camera's direction.
        Engine::SceneObject& label = scene.CreateObject("NameLabel", &holder.GetTransform());
        const Billboard& billboard = label.AddComponent<Billboard>(c.reverseFace);
        EXPECT_EQ(billboard.ReferenceCamera(), cameraObject.GetComponent<Engine::Camera>());

        // The second pose also rolls the camera by 15 degrees: a label that matched the direction
        // but ignored the roll would give an up product of about 0.97 and fail.
        for (const Vec3& euler : {Vec3(30, 45, 0), Vec3(-10, 200, 15)})
        {
            cameraObject.GetTransform().SetRotation(Engine::Math::Euler(euler));
            scene.Frame(0.02f);
            const Engine::Quat q = cameraObject.GetTransform().Rotation();
            const Engine::Transform& t = label.GetTransform();
            EXPECT_NEAR(glm::dot(t.Forward(), q * Vec3(0, 0, 1)), c.facing, 1e-4f);
            EXPECT_NEAR(glm::dot(t.Up(), q * Vec3(0, 1, 0)), 1.0f, 1e-4f) << "upright on the screen";
        }
    }
}

TEST(BillboardTest, WithoutACameraItStaysAsItIs)
{
    Engine::Scene scene;
    Engine::SceneObject& label = scene.CreateObject("NameLabel");
    label.GetTransform().SetRotation(Engine::Math::Euler(Vec3(0, 30, 0)));
    EXPECT_EQ(label.AddComponent<Billboard>().ReferenceCamera(), nullptr);
    scene.Frame(0.02f);
    EXPECT_NEAR(label.GetTransform().EulerAngles().y, 30.0f, 1e-3f);
}

} // namespace
} // namespace Tarvik::Core
