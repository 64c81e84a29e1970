#pragma once
// The window and its OpenGL context: an SDL window with an OpenGL 3.3 core context, or OpenGL ES 3.0
// where desktop OpenGL is not available. The window owns SDL's video subsystem while it is open.

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine
{

struct Image;

/// Integer pair for sizes in window units or pixels.
using IVec2 = glm::ivec2;

/// How the window opens.
struct WindowOptions
{
    std::string title = "Sinkhole Derby"; ///< caption
    int width = 540;                      ///< window units
    int height = 960;                     ///< window units
    bool resizable = true;                ///< the user may resize it
    bool highDpi = true;                  ///< drawable in device pixels on high-density screens
    bool hidden = false;                  ///< never shown (screenshots, tests)
    bool vsync = true;                    ///< wait for the display refresh on Present
    bool gles = false;                    ///< OpenGL ES 3.0 only, as on phones (else desktop first)
};

class GlWindow
{
public:
    /// Opens the window and makes its context current; throws std::runtime_error naming SDL's error.
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// The SDL window (for input, the interface backends).
    SDL_Window* Sdl() const { return window; }
    /// The SDL_GLContext of the window.
    void* GlContext() const { return context; }
    /// True when the context is OpenGL ES 3.0 rather than desktop OpenGL 3.3.
    bool IsGles() const { return gles; }
    /// The first line every shader of this context starts with: "#version 330 core" or "#version 300 es".
    const char* GlslVersionLine() const;
    /// Size in window units (input and interface coordinates).
    IVec2 WindowSize() const;
    /// Size of the drawable in pixels (viewport and screenshots).
    IVec2 DrawableSize() const;
    /// Shows the frame drawn since the last call.
    void Present();
    /// The picture of the window in the task bar and the title bar (RGBA, top row first).
    void SetIcon(const Image& icon);

private:
    GlWindow() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool gles = false;
    void* inFlight = nullptr; ///< GLsync fence of the last presented frame
};

} // namespace Engine
