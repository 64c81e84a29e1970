// The phones' API: the same shader bodies compile as "#version 300 es" and draw the same scene.

#include "GlFixture.h"

#include "engine/render/ParticleEffect.h"

namespace Engine::Testing
{
namespace
{

class GlesRendererTest : public GlFixture
{
protected:
    // gtest runs SetUp after the constructor, and SetUp copies this flag into the window options,
    // so setting it any later would open a desktop context.
    GlesRendererTest() { gles = true; }
};

TEST_F(GlesRendererTest, TheShadersCompileAsEsAndDrawLitShapesAndTextures)
{
    ASSERT_TRUE(window->IsGles());
    EXPECT_STREQ(window->GlslVersionLine(), "#version 300 es");
    AddMesh("Red box", {"Box", {2, 2, 2}, 16}, Color{0.9f, 0.1f, 0.1f, 1}, {0, 0, 6});
    auto material = std::make_shared<Material>();
    material->mainTexture = "TileGradient";
    material->mainTextureOffset = {0, 0.1f};
    SceneObject& tile = scene.CreateObject("Tile");
    tile.GetTransform().SetPosition({0, -2.5f, 6});
    tile.AddComponent<MeshRenderer>(MeshDesc{"HexagonPrism", {6, 0.8f, 6}, 6}, material);
    // The box sits on the view axis and covers the middle pixel (90, 160). The tile's top lies at
    // -2.5 + 0.4 = -2.1, so it shows further down, at row 288 of 320.
    Look({0, 0, 0}, {0, 0, 6});

    const Image image = Draw();
    const Color centre = PixelAt(image, WIDTH / 2, HEIGHT / 2);
    // The bounds are loose because lighting changes the material's 0.9 red; only a clearly red
    // pixel is asked for.
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.g, 0.3f);
    const Color below = PixelAt(image, WIDTH / 2, HEIGHT * 9 / 10);
    EXPECT_FALSE(IsSky(below)) << "the textured tile below the box is drawn";
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
}

} // namespace
} // namespace Engine::Testing
