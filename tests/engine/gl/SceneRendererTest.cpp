#include "GlFixture.h"

#include "engine/render/particles/ParticleQuad.h"

#include <stb_image.h>

#include <filesystem>
#include <vector>

namespace Engine::Testing
{
namespace
{

constexpr float TILE_RADIUS = 1.0f;
constexpr float TILE_WIDTH = 1.7320508f * TILE_RADIUS;

class SceneRendererTest : public GlFixture
{
protected:
    /// A square field of hexagon tiles in offset rows, centred on the origin, top at height 0.
    std::vector<MeshRenderer*> AddField(int size)
    {
        auto material = std::make_shared<Material>();
        material->mainTexture = "TileGradient";
        material->mainTextureOffset = {0, 0.9f};
        std::vector<MeshRenderer*> tiles;
        for (int row = 0; row < size; ++row)
        {
            for (int column = 0; column < size; ++column)
            {
                const float x = (column - size / 2) * TILE_WIDTH + (row % 2 ? TILE_WIDTH / 2 : 0);
                const float z = (row - size / 2) * 1.5f * TILE_RADIUS;
                SceneObject& tile = scene.CreateObject("Hexagon");
                tile.GetTransform().SetPosition({x, -0.4f, z});
                tile.GetTransform().SetEulerAngles({0, 90, 0});
                tiles.push_back(&tile.AddComponent<MeshRenderer>(
                    MeshDesc{"HexagonPrism", {2 * TILE_RADIUS, 0.8f, 2 * TILE_RADIUS}, 6}, material));
            }
        }
        return tiles;
    }

    void LookDownOnField() { Look({0, 14, -9}, {0, 0, 0}); }
};

TEST_F(SceneRendererTest, TilesCoverMostOfTheFrameInTheirColour)
{
    AddField(12);
    LookDownOnField();
    const Image image = Draw();
    int tilePixels = 0;
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            const Color c = PixelAt(image, x, y);
            // The untouched tile colour is a pale, nearly white blue.
            tilePixels += c.b > 0.5f && c.r > 0.45f && !IsSky(c) ? 1 : 0;
        }
    }
    EXPECT_GT(tilePixels, image.width * image.height / 2);
    // The inner tiles' tops in one call, the tiles at the field's edge whole in another.
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    // Every tile is drawn or, lying outside the view, left out; this view does not hold the far corners.
    EXPECT_EQ(renderer->Stats().instances + renderer->Stats().culled, 144);
    EXPECT_GT(renderer->Stats().culled, 0);
}

TEST_F(SceneRendererTest, ATilesTextureOffsetChangesItsColourOnScreen)
{
    const std::vector<MeshRenderer*> tiles = AddField(8);
    LookDownOnField();
    Draw();
    MeshRenderer& touched = *tiles[4 * 8 + 4];
    const std::optional<Vec3> spot =
        renderer->WorldToScreen(touched.GetTransform().Position() + Vec3(0, 0.4f, 0));
    ASSERT_TRUE(spot.has_value());
    const int x = static_cast<int>(spot->x);
    const int y = static_cast<int>(spot->y);
    const Color before = PixelAt(Draw(), x, y);

    touched.GetMaterial().mainTextureOffset.y = 0.1f;
    const Image image = Draw();
    const Color after = PixelAt(image, x, y);
    // Touched tiles turn warm: much more red than blue, while their neighbours keep their colour.
    EXPECT_GT(before.b, before.r - 0.1f);
    EXPECT_GT(after.r, after.b + 0.3f);
    const std::optional<Vec3> neighbour =
        renderer->WorldToScreen(tiles[4 * 8 + 2]->GetTransform().Position());
    ASSERT_TRUE(neighbour.has_value());
    const Color kept = PixelAt(image, static_cast<int>(neighbour->x), static_cast<int>(neighbour->y));
    EXPECT_GT(kept.b, kept.r - 0.1f);
}

TEST_F(SceneRendererTest, DrawCallsDoNotGrowWithTheNumberOfTilesOrTheSizesOfShapes)
{
    // High enough above the field that the view holds all of the bigger field: nothing is culled.
    camera->SetFar(400.0f);
    Look({0, 150, -1}, {0, 0, 0});
    // Cars of twenty different sizes, each with wheels and a dome of its own size.
    for (int i = 0; i < 20; ++i)
    {
        const float grow = 1.0f + 0.05f * i;
        const Vec3 at(i - 10.0f, 0.5f, 0);
        AddMesh("Car", {"Box", Vec3(0.84f, 0.34f, 1.65f) * grow, 16}, {0.2f, 0.4f, 1.0f}, at)
            .SetCastsShadow(true);
        AddMesh("Wheel", {"Wheel", Vec3(0.36f, 0.16f, 0.36f) * grow, 12}, {0.1f, 0.1f, 0.1f}, at);
        AddMesh("Dome", {"Sphere", Vec3(0.6f, 0.3f + 0.01f * i, 0.7f) * grow, 12}, {0.5f, 0.8f, 1.0f}, at);
    }
    std::vector<MeshRenderer*> tiles = AddField(30);
    tiles[10]->GetMaterial().mainTextureOffset.y = 0.5f;
    Draw();
    const int small = renderer->Stats().drawCalls;
    const int smallInstances = renderer->Stats().instances;

    for (MeshRenderer* tile : tiles)
    {
        scene.Destroy(tile->GetSceneObject());
    }
    scene.Frame(0.02f);
    tiles = AddField(50);
    tiles[10]->GetMaterial().mainTextureOffset.y = 0.5f;
    Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, small);
    EXPECT_EQ(renderer->Stats().culled, 0);
    EXPECT_EQ(renderer->Stats().instances - smallInstances, 50 * 50 - 30 * 30);
    // Inner tiles' tops, edge tiles in one colour, the edge tile the colour sweep crosses, car bodies,
    // wheels, domes, shadows.
    EXPECT_EQ(small, 7);
}

// A turned box inside a squashed parent is sheared: its faces lean less than its turn. Each face is
// lit by the direction it really faces, like a plane turned to face the same way.
TEST_F(SceneRendererTest, ASquashedTurnedBoxIsLitLikeAPlaneFacingItsWay)
{
    Look({0, 10, -0.01f}, {0, 0, 0});
    SceneObject& squash = scene.CreateObject("Squash");
    squash.GetTransform().SetPosition({-1.5f, 0, 0});
    squash.GetTransform().SetLocalScale({1, 0.25f, 1});
    SceneObject& box = scene.CreateObject("Box", &squash.GetTransform());
    box.GetTransform().SetLocalEulerAngles({0, 0, 45});
    auto matte = std::make_shared<Material>();
    matte->color = {0.8f, 0.8f, 0.8f};
    matte->smoothness = 0; // only the direction of the surface counts, not where it is seen from
    box.AddComponent<MeshRenderer>(MeshDesc{"Box", {1, 1, 1}, 16}, matte);

    // The box's +x face, from the world directions of its edges.
    const Transform& t = box.GetTransform();
    const auto world = [&](const Vec3& direction)
    { return Vec3(t.LocalToWorldMatrix() * Vec4(direction, 0)); };
    const Vec3 outwards = world({1, 0, 0});
    Vec3 facing = glm::normalize(glm::cross(world({0, 1, 0}), world({0, 0, 1})));
    facing *= glm::dot(facing, outwards) < 0 ? -1.0f : 1.0f;
    SceneObject& plane = scene.CreateObject("Plane");
    plane.GetTransform().SetPosition({1.5f, 0, 0});
    plane.GetTransform().SetRotation(Math::FromToRotation({0, 1, 0}, facing));
    plane.AddComponent<MeshRenderer>(MeshDesc{"Plane", {1, 0, 1}, 16}, matte);

    Draw();
    const std::optional<Vec3> face = renderer->WorldToScreen(t.TransformPoint({0.5f, 0, 0}));
    const std::optional<Vec3> flat = renderer->WorldToScreen({1.5f, 0, 0});
    ASSERT_TRUE(face && flat);
    const Image image = Draw();
    const Color a = PixelAt(image, static_cast<int>(face->x), static_cast<int>(face->y));
    const Color b = PixelAt(image, static_cast<int>(flat->x), static_cast<int>(flat->y));
    EXPECT_FALSE(IsSky(a));
    EXPECT_NEAR(a.r, b.r, 0.02f);
    EXPECT_NEAR(a.b, b.b, 0.02f);
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
}

TEST_F(SceneRendererTest, ABoxInFrontIsDrawnAndOneBehindIsNot)
{
    Look({0, 0, 0}, {0, 0, 10});
    MeshRenderer& box = AddMesh("Box", {"Box", {2, 2, 2}, 16}, {1, 0, 0}, {0, 0, 6});
    Image image = Draw();
    EXPECT_FALSE(IsSky(PixelAt(image, WIDTH / 2, HEIGHT / 2)));
    EXPECT_GT(PixelAt(image, WIDTH / 2, HEIGHT / 2).r, 0.3f);
    const std::optional<Vec3> front = renderer->WorldToScreen(box.GetTransform().Position());
    ASSERT_TRUE(front.has_value());
    EXPECT_NEAR(front->x, WIDTH / 2.0f, 1.0f);
    EXPECT_NEAR(front->y, HEIGHT / 2.0f, 1.0f);
    EXPECT_NEAR(front->z, 6.0f, 1e-3f);

    box.GetTransform().SetPosition({0, 0, -6});
    image = Draw();
    for (int y = 0; y < image.height; y += 8)
    {
        for (int x = 0; x < image.width; x += 8)
        {
            ASSERT_TRUE(IsSky(PixelAt(image, x, y))) << x << "," << y;
        }
    }
    EXPECT_FALSE(renderer->WorldToScreen(box.GetTransform().Position()).has_value());
}

TEST_F(SceneRendererTest, HiddenRenderersAndInactiveObjectsAreSkipped)
{
    Look({0, 0, 0}, {0, 0, 10});
    MeshRenderer& hidden = AddMesh("Hidden", {"Box", {2, 2, 2}, 16}, {1, 0, 0}, {-1.5f, 0, 6});
    MeshRenderer& inactive = AddMesh("Inactive", {"Sphere", {2, 2, 2}, 16}, {0, 1, 0}, {1.5f, 0, 6});
    hidden.SetVisible(false);
    inactive.GetSceneObject().SetActive(false);
    Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 0);
}

TEST_F(SceneRendererTest, AShadowDarkensTheGroundBelowACar)
{
    Look({0, 6, -6}, {0, 0, 0});
    AddMesh("Ground", {"Plane", {20, 0, 20}, 16}, {0.8f, 0.8f, 0.8f}, {0, 0, 0});
    Draw();
    // Just in front of the plate, where the camera still sees the ground.
    const std::optional<Vec3> spot = renderer->WorldToScreen({0, 0, -0.12f});
    ASSERT_TRUE(spot.has_value());
    const int x = static_cast<int>(spot->x);
    const int y = static_cast<int>(spot->y);
    const Color bare = PixelAt(Draw(), x, y);

    AddMesh("Car", {"Box", {0.3f, 0.05f, 0.3f}, 16}, {1, 1, 1}, {0, 0.3f, 0}).SetCastsShadow(true);
    renderer->SetShadowPlaneHeight(0);
    const Color shaded = PixelAt(Draw(), x, y);
    EXPECT_LT(shaded.r, bare.r - 0.15f);
    EXPECT_EQ(renderer->Stats().drawCalls, 2); // the ground and the car are both boxes; the shadows
}

TEST_F(SceneRendererTest, ATransparentMaterialBlendsWithWhatIsBehind)
{
    Look({0, 0, 0}, {0, 0, 10});
    // Created first, drawn last: transparent surfaces wait until everything opaque is drawn.
    AddMesh("Glass", {"Box", {2, 2, 0.1f}, 16}, {1, 0, 0, 0.5f}, {0, 0, 4}).GetMaterial().emission = {1, 0,
                                                                                                      0};
    AddMesh("Wall", {"Box", {6, 6, 0.1f}, 16}, {0, 1, 0}, {0, 0, 8}).GetMaterial().emission = {0, 1, 0};
    const Color mixed = PixelAt(Draw(), WIDTH / 2, HEIGHT / 2);
    EXPECT_GT(mixed.r, 0.3f);
    EXPECT_GT(mixed.g, 0.3f);
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
}

class Sparks : public IParticleSource
{
public:
    const std::vector<ParticleQuad>& Quads() const override { return quads; }
    std::vector<ParticleQuad> quads;
};

TEST_F(SceneRendererTest, ParticlesAreDrawnInOneCallFacingTheCamera)
{
    Look({0, 0, 0}, {3, 2, 10});
    Sparks sparks;
    for (int i = 0; i < 300; ++i)
    {
        sparks.quads.push_back(
            {Vec3(3, 2, 10) + Vec3(i % 10 - 5, i / 30 - 5, 0) * 0.05f, 1.5f, {1, 1, 0, 1}, i * 7.0f});
    }
    renderer->SetParticleSource(&sparks);
    const Image image = Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_EQ(renderer->Stats().instances, 300);
    const Color centre = PixelAt(image, WIDTH / 2, HEIGHT / 2);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.b, 0.2f);
}

TEST_F(SceneRendererTest, AScreenshotIsAPngThatReadsBack)
{
    Look({0, 0, 0}, {0, 0, 10});
    AddMesh("Box", {"Box", {2, 2, 2}, 16}, {1, 0, 0}, {0, 0, 6});
    const Image image = Draw();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gl-test-" + std::to_string(::getpid()) + ".png");
    WritePng(file, image);
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, image.width);
    EXPECT_EQ(h, image.height);
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), pixels));
    stbi_image_free(pixels);
    std::filesystem::remove(file);

    EXPECT_THROW(WritePng(file.parent_path() / "no-such-folder" / "x.png", image), std::runtime_error);
}

} // namespace
} // namespace Engine::Testing
