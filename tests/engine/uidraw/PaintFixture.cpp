/*
 * Sets up the shared window and painter, builds each test's canvas, and turns painted frames into
 * pixel counts. The window, context and painter are static and made once; the scene and frame
 * belong to the single test. Paint must run before At or the counting methods, since they read the
 * frame it stores.
 */
#include "PaintFixture.h"

#include <cstdlib>

namespace Engine::Testing
{

void PaintFixture::SetUpTestSuite()
{
    // One window, context and painter for the whole process, never torn down: Mesa does not free all of
    // its driver state when a context and the video subsystem close, which the leak checker reports.
    static const bool ready = []
    {
        // A failure at any step leaves painter null, and the static result means no later suite
        // tries again.
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
        {
            return false;
        }
        // SDL applies these attributes when the window and context are created, so they have to
        // come first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("uidraw test", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        // A failed window yields a null context, so the test short-circuits before making it
        // current.
        if (!context || SDL_GL_MakeCurrent(window, context) != 0)
        {
            return false;
        }
        painter = std::make_unique<UiPainter>(window, context, "#version 330 core", DefaultUiFonts());
        return true;
    }();
    (void)ready;
}

void PaintFixture::SetUp()
{
    if (!painter)
    {
        // The skip returns from this function only, so a derived SetUp must test painter itself
        // before using the canvas.
        GTEST_SKIP() << "no GL 3.3 context on this machine: " << SDL_GetError();
    }
    canvasObject = &scene.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<UI::Canvas>();
    // Equal reference and screen sizes make one canvas unit one pixel.
    canvas->SetReferenceResolution({WIDTH, HEIGHT});
    canvas->SetScreenSize(WIDTH, HEIGHT);
}

void PaintFixture::Paint(const std::function<std::optional<Vec3>(const Vec3&)>& worldToScreen)
{
    glViewport(0, 0, WIDTH, HEIGHT);
    glClearColor(BACKGROUND[0] / 255.0f, BACKGROUND[1] / 255.0f, BACKGROUND[2] / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    painter->Draw(scene, {WIDTH, HEIGHT}, {WIDTH, HEIGHT}, worldToScreen, 60);
    frame.assign(static_cast<std::size_t>(WIDTH * HEIGHT), Rgb{});
    // Rows must be packed without padding to match the frame's layout of three bytes per pixel.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    // A failed assertion leaves Paint, but the calling test carries on.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// There is no bounds check. At(0, 0) reads index 159 * 200 = 31800, the start of the last stored
// row.
Rgb PaintFixture::At(int x, int y) const
{
    // GL rows run bottom-up.
    return frame[static_cast<std::size_t>((HEIGHT - 1 - y) * WIDTH + x)];
}

int PaintFixture::CountColor(const PixelBox& box, Rgb color) const
{
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
    {
        for (int x = box.x0; x < box.x1; ++x)
        {
            const Rgb pixel = At(x, y);
            bool close = true;
            for (int c = 0; c < 3; ++c)
            {
                // Each channel may be off by up to 8, so 247 still matches 255 but 246 does not.
                close = close && std::abs(pixel[c] - color[c]) <= 8;
            }
            count += close ? 1 : 0;
        }
    }
    return count;
}

int PaintFixture::CountInk(const PixelBox& box) const
{
    // Faint ink within that tolerance of the background is not counted.
    return box.Area() - CountColor(box, BACKGROUND);
}

SceneObject& PaintFixture::AddElement(const char* name, UI::Rect rect, SceneObject* parent)
{
    SceneObject& object = scene.CreateObject(name, &(parent ? parent : canvasObject)->GetTransform());
    auto& transform = object.AddComponent<UI::RectTransform>();
    // With anchors and pivot at zero, rect.min is the offset from the parent's bottom-left corner.
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0, 0});
    transform.SetAnchoredPosition(rect.min);
    transform.SetSizeDelta(rect.size);
    return object;
}

UI::Image& PaintFixture::AddImage(UI::Rect rect, Color color, const char* sprite, SceneObject* parent)
{
    auto& image = AddElement("Image", rect, parent).AddComponent<UI::Image>();
    image.SetColor(color);
    image.SetSprite(sprite);
    return image;
}

UI::Text& PaintFixture::AddText(UI::Rect rect, const char* content, float fontSize, UI::Alignment alignment)
{
    auto& text = AddElement("Text", rect).AddComponent<UI::Text>();
    text.SetContent(content);
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    return text;
}

} // namespace Engine::Testing
