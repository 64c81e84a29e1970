// Opaque instances are drawn nearest first and the large background ones last, so that the depth test
// turns away the hidden ones before they are shaded: the fragments that pass it (an occlusion query
// counts them) stay close to the pixels the frame shows, however the scene lists its objects.

#include "GlFixture.h"
#include "support/CaseName.h"

#include <epoxy/gl.h>

#include <string>

namespace Engine::Testing
{
namespace
{

struct OrderCase
{
    std::string name;
    int walls;     ///< walls across the view, one behind the other, listed farthest first
    bool twoKinds; ///< every other wall a flattened sphere instead of a box
    bool ground;   ///< a large ground under everything, listed first
    bool sea;      ///< a large sea just above the ground, listed after it
};

class DrawOrderTest : public GlFixture, public ::testing::WithParamInterface<OrderCase>
{
protected:
    /// Draws a frame and counts the fragments that passed the depth test.
    GLuint DrawCounted()
    {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        renderer->Render(scene, 1.0f / 60.0f);
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint passed = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
        glDeleteQueries(1, &query);
        return passed;
    }
};

TEST_P(DrawOrderTest, EachShownPixelIsShadedAboutOnce)
{
    const OrderCase& c = GetParam();
    camera->SetFar(400.0f);
    Look({0, 1, 0}, {0, 1, 10});
    if (c.ground)
    {
        AddMesh("Ground", {"Box", {200, 1, 200}, 16}, {0.2f, 0.2f, 0.25f}, {0, -1.5f, 40});
    }
    if (c.sea)
    {
        AddMesh("Sea", {"Plane", {180, 1, 180}, 16}, {0.1f, 0.4f, 0.6f}, {0, -0.9f, 40});
    }
    for (int i = c.walls - 1; i >= 0; --i)
    {
        const bool sphere = c.twoKinds && i % 2 == 1;
        const Vec3 size(5.0f + 0.5f * i, 2.5f, sphere ? 0.3f : 0.2f);
        AddMesh("Wall" + std::to_string(i), {sphere ? "Sphere" : "Box", size, 24},
                {0.3f + 0.05f * i, 0.6f, 0.4f}, {0, 1, 4.0f + 1.5f * i});
    }
    const GLuint passed = DrawCounted();
    const Image image = ReadFramebuffer(window->DrawableSize());
    int shown = 0;
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            shown += IsSky(PixelAt(image, x, y)) ? 0 : 1;
        }
    }
    ASSERT_GT(shown, WIDTH * HEIGHT / 4);
    EXPECT_LE(static_cast<double>(passed), 1.15 * shown) << passed << " fragments for " << shown << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrawOrderTest,
                         ::testing::Values(OrderCase{"walls of one kind", 10, false, false, false},
                                           OrderCase{"walls of two kinds", 10, true, false, false},
                                           OrderCase{"walls over a large ground", 10, false, true, false},
                                           OrderCase{"a large ground alone", 0, false, true, false},
                                           OrderCase{"a sea over a wider ground", 0, false, true, true},
                                           OrderCase{"walls over a sea and a ground", 10, false, true, true}),
                         TestSupport::CaseName{});

} // namespace
} // namespace Engine::Testing
