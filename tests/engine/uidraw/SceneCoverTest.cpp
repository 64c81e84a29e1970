// The part of the window the interface leaves to the 3D scene: cut only where opaque images cover it.
// Each case is painted over two different backgrounds: outside the box the scene is left to, not one
// pixel may differ, so leaving the scene out there can never be seen.

#include "PaintFixture.h"
#include "support/CaseName.h"

#include <cmath>
#include <string>
#include <vector>

namespace Engine::Testing
{
namespace
{

struct ImageSpec
{
    PixelBox box;    ///< window pixels, y down
    float alpha = 1; ///< the image colour's alpha
    const char* sprite = "";
    bool filled = false; ///< drawn as a filled image (half of it)
    bool active = true;
};

struct CoverCase
{
    std::string name;
    std::vector<ImageSpec> images;
    bool allCovered;   ///< the whole window is hidden: no scene at all
    PixelBox mustShow; ///< pixels the scene must still be drawn in (empty when allCovered)
    bool narrowed;     ///< the box left to the scene is smaller than the window
};

class SceneCoverTest : public PaintFixture, public ::testing::WithParamInterface<CoverCase>
{
protected:
    static_assert(WIDTH == 200 && HEIGHT == 160);

    std::vector<Rgb> PaintOver(float grey)
    {
        glViewport(0, 0, WIDTH, HEIGHT);
        glClearColor(grey, 1.0f - grey, grey, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter->Draw(scene, {WIDTH, HEIGHT}, {WIDTH, HEIGHT}, {}, 60);
        std::vector<Rgb> pixels(static_cast<std::size_t>(WIDTH * HEIGHT));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

TEST_P(SceneCoverTest, TheSceneIsLeftOutOnlyWhereOpaqueImagesHideIt)
{
    const CoverCase& c = GetParam();
    for (const ImageSpec& spec : c.images)
    {
        UI::Image& image = AddImage(CanvasRect(spec.box), {0.9f, 0.5f, 0.1f, spec.alpha}, spec.sprite);
        if (spec.filled)
        {
            image.SetType(UI::ImageType::Filled);
            image.SetFillAmount(0.5f);
        }
        image.GetSceneObject().SetActive(spec.active);
    }
    const WindowBox shown = painter->SceneShownArea(scene, {WIDTH, HEIGHT});
    EXPECT_EQ(shown.Empty(), c.allCovered);
    if (!c.allCovered)
    {
        EXPECT_LE(shown.min.x, c.mustShow.x0);
        EXPECT_LE(shown.min.y, c.mustShow.y0);
        EXPECT_GE(shown.max.x, c.mustShow.x1);
        EXPECT_GE(shown.max.y, c.mustShow.y1);
        const bool whole =
            shown.min.x <= 0 && shown.min.y <= 0 && shown.max.x >= WIDTH && shown.max.y >= HEIGHT;
        EXPECT_EQ(!whole, c.narrowed);
    }

    const std::vector<Rgb> dark = PaintOver(0.1f);
    const std::vector<Rgb> light = PaintOver(0.9f);
    int seenThrough = 0;
    for (int y = 0; y < HEIGHT; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
        {
            // A pixel even partly inside the box is the scene's.
            const bool scenes = !shown.Empty() && x + 1 > shown.min.x && x < shown.max.x &&
                                y + 1 > shown.min.y && y < shown.max.y;
            const auto i = static_cast<std::size_t>((HEIGHT - 1 - y) * WIDTH + x);
            seenThrough += !scenes && dark[i] != light[i] ? 1 : 0;
        }
    }
    EXPECT_EQ(seenThrough, 0) << "pixels outside the scene's box show what is behind the interface";
}

const PixelBox NONE{0, 0, 0, 0};
/// The fixture's whole window.
const PixelBox ALL{0, 0, 200, 160};

INSTANTIATE_TEST_SUITE_P(
    Interfaces, SceneCoverTest,
    ::testing::Values(
        CoverCase{"a plain backdrop over the window", {{ALL}}, true, NONE, true},
        CoverCase{"a backdrop a shade see-through", {{ALL, 0.98f}}, false, ALL, false},
        // Its rounded lower corners let the scene show at the bottom edge too.
        CoverCase{"a rounded panel on the bottom edge",
                  {{{0, 60, 200, 160}, 1, "RoundedPanel"}},
                  false,
                  ALL,
                  false},
        CoverCase{"a rounded panel reaching below the window",
                  {{{0, 60, 200, 190}, 1, "RoundedPanel"}},
                  false,
                  {0, 0, 200, 60},
                  true},
        CoverCase{"a plain band on top", {{{0, 0, 200, 50}}}, false, {0, 50, 200, 160}, true},
        CoverCase{"a side panel", {{{120, 0, 200, 160}}}, false, {0, 0, 120, 160}, true},
        CoverCase{"a popup in the middle", {{{20, 20, 180, 140}, 1, "RoundedPanel"}}, false, ALL, false},
        CoverCase{"two bands that meet", {{{0, 0, 200, 90}}, {{0, 80, 200, 160}}}, true, NONE, true},
        CoverCase{"a band and a rounded panel",
                  {{{0, 0, 200, 90}}, {{0, 80, 200, 160}, 1, "RoundedButton"}},
                  false,
                  {0, 158, 200, 160},
                  true},
        CoverCase{"a coin over the window", {{ALL, 1, "Coin"}}, false, ALL, false},
        CoverCase{"a half filled backdrop", {{ALL, 1, "", true}}, false, ALL, false},
        CoverCase{"a backdrop on an inactive object", {{ALL, 1, "", false, false}}, false, ALL, false}),
    TestSupport::CaseName{});

} // namespace
} // namespace Engine::Testing
