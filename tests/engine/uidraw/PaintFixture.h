#pragma once
// A hidden SDL window with a GL 3.3 context (offscreen driver, Mesa), one painter for the whole suite,
// a fresh scene with a canvas the size of the window per test, and pixel read-back.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/uidraw/UiPainter.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine::Testing
{

/// One read-back pixel.
using Rgb = std::array<std::uint8_t, 3>;

/// A window-space box for counting pixels: x0 <= x < x1, y0 <= y < y1, y down from the top.
struct PixelBox
{
    int x0, y0, x1, y1;
    int Area() const { return (x1 - x0) * (y1 - y0); }
};

class PaintFixture : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 200;  ///< window units = pixels
    static constexpr int HEIGHT = 160; ///< window units = pixels
    static constexpr Rgb BACKGROUND{16, 32, 48};
    static constexpr PixelBox WHOLE{0, 0, WIDTH, HEIGHT};

    static void SetUpTestSuite();
    void SetUp() override;

    /// Clears to the background, paints the scene and reads the frame back.
    void Paint(const std::function<std::optional<Vec3>(const Vec3&)>& worldToScreen = {});
    /// The pixel at window coordinates (y down).
    Rgb At(int x, int y) const;
    /// Pixels in the box that differ from the background.
    int CountInk(const PixelBox& box) const;
    /// Pixels in the box close to the colour.
    int CountColor(const PixelBox& box, Rgb color) const;

    /// A child of parent (the canvas when null) covering a rectangle given in canvas units (y up).
    SceneObject& AddElement(const char* name, UI::Rect rect, SceneObject* parent = nullptr);
    /// A plain or sprite image on a new element.
    UI::Image& AddImage(UI::Rect rect, Color color, const char* sprite = "", SceneObject* parent = nullptr);
    /// A text label on a new element.
    UI::Text& AddText(UI::Rect rect, const char* content, float fontSize, UI::Alignment alignment);

    /// Canvas rectangle (y up) of a window-space box (y down).
    static UI::Rect CanvasRect(const PixelBox& box)
    {
        return {{static_cast<float>(box.x0), static_cast<float>(HEIGHT - box.y1)},
                {static_cast<float>(box.x1 - box.x0), static_cast<float>(box.y1 - box.y0)}};
    }

    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext context = nullptr;
    static inline std::unique_ptr<UiPainter> painter;

    Scene scene;
    SceneObject* canvasObject = nullptr;
    UI::Canvas* canvas = nullptr;
    std::vector<Rgb> frame;
};

} // namespace Engine::Testing
