// Batches of small meshes are drawn expanded (one plain draw, each instance's data once per vertex),
// a lone instance or a large mesh instanced: both ways give the same pixels.

#include "GlFixture.h"

#include <vector>

namespace Engine::Testing
{
namespace
{

class ExpandedMeshesTest : public GlFixture
{
protected:
    /// Boxes of several sizes, turns and colours in rows of nine, far enough apart that none hides
    /// another from the camera.
    std::vector<SceneObject*> AddBoxes(int first, int count)
    {
        std::vector<SceneObject*> boxes;
        for (int i = first; i < first + count; ++i)
        {
            const float x = static_cast<float>(i % 9 - 4) * 1.4f;
            const float z = static_cast<float>(i / 9) * 2.5f;
            MeshRenderer& box =
                AddMesh("Box" + std::to_string(i), {"Box", Vec3(0.3f + 0.02f * i, 0.5f, 0.4f), 16},
                        {0.9f - 0.02f * i, 0.3f + 0.02f * i, 0.4f}, {x, 0.0f, z});
            box.GetTransform().SetEulerAngles({0, 17.0f * i, 0});
            boxes.push_back(&box.GetSceneObject());
        }
        return boxes;
    }

    static int Differing(const Image& a, const Image& b, bool onlyWhereDrawn)
    {
        int differing = 0;
        for (int y = 0; y < a.height; ++y)
        {
            for (int x = 0; x < a.width; ++x)
            {
                const Color p = PixelAt(a, x, y);
                const Color q = PixelAt(b, x, y);
                if (onlyWhereDrawn && IsSky(q))
                {
                    continue;
                }
                differing += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.01f ? 1 : 0;
            }
        }
        return differing;
    }
};

TEST_F(ExpandedMeshesTest, ABatchDrawnExpandedShowsWhatEachInstanceDrawnAloneShows)
{
    camera->SetFar(100.0f);
    Look({0, 16, -10}, {0, 0, 2.5f});
    // Few boxes first, then many: the repeated mesh grows between the frames.
    AddBoxes(0, 3);
    Draw();
    scene.Frame(0.02f);
    AddBoxes(3, 24);
    const Image all = Draw();
    ASSERT_EQ(renderer->Stats().drawCalls, 1);
    ASSERT_EQ(renderer->Stats().instances, 27);

    std::vector<MeshRenderer*> renderers = MeshRenderer::Running(scene);
    int shownAlone = 0;
    for (MeshRenderer* shown : renderers)
    {
        for (MeshRenderer* other : renderers)
        {
            other->SetEnabled(other == shown);
        }
        scene.Frame(0.0f);
        const Image alone = Draw();
        ASSERT_EQ(renderer->Stats().instances, 1);
        EXPECT_EQ(Differing(all, alone, true), 0) << shown->GetSceneObject().Name();
        ++shownAlone;
    }
    EXPECT_EQ(shownAlone, 27);
}

} // namespace
} // namespace Engine::Testing
