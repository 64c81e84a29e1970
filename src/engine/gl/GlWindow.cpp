#include "engine/gl/GlWindow.h"

#include "engine/gl/Screenshot.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

void SetContextAttributes(bool gles)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

} // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options)
{
    if (options.width <= 0 || options.height <= 0)
    {
        throw std::out_of_range("[Gl] window size must be positive");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        throw std::runtime_error(std::string("[Gl] cannot start SDL video: ") + SDL_GetError());
    }
    std::unique_ptr<GlWindow> result(new GlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::string errors;
    // Desktop OpenGL first; phones and some drivers only offer OpenGL ES.
    for (bool gles : {false, true})
    {
        if (options.gles && !gles)
        {
            continue;
        }
        SetContextAttributes(gles);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!window)
        {
            errors += std::string(gles ? " OpenGL ES 3.0 window: " : " OpenGL 3.3 window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context)
        {
            errors += std::string(gles ? " OpenGL ES 3.0: " : " OpenGL 3.3: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        result->window = window;
        result->context = context;
        result->gles = gles;
        break;
    }
    if (!result->window)
    {
        // The destructor is not run for a half-built window, so give the subsystem back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("[Gl] cannot open a window:" + errors);
    }
    SDL_GL_MakeCurrent(result->window, result->context);
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
    {
        spdlog::warn("[Gl] vsync unavailable: {}", SDL_GetError());
    }
    spdlog::info("[Gl] {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return result;
}

GlWindow::~GlWindow()
{
    if (context)
    {
        if (inFlight)
        {
            glDeleteSync(static_cast<GLsync>(inFlight));
        }
        SDL_GL_DeleteContext(context);
    }
    if (window)
    {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

const char* GlWindow::GlslVersionLine() const
{
    return gles ? "#version 300 es" : "#version 330 core";
}

IVec2 GlWindow::WindowSize() const
{
    IVec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

IVec2 GlWindow::DrawableSize() const
{
    IVec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

void GlWindow::Present()
{
    SDL_GL_SwapWindow(window);
    // At most one frame waits to be drawn behind the one being built: a driver that queues frames
    // (a software rasteriser, a display without vsync) neither runs ahead of what it can draw nor
    // piles up their memory. The browser paces its frames itself, and WebGL cannot wait on a fence.
#ifndef __EMSCRIPTEN__
    if (inFlight)
    {
        glClientWaitSync(static_cast<GLsync>(inFlight), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(static_cast<GLsync>(inFlight));
    }
    inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
}

void GlWindow::SetIcon(const Image& icon)
{
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4)
    {
        throw std::invalid_argument("[Gl] window icon has no pixels or a wrong size");
    }
    // SDL copies the pixels into the window system's own icon, so the surface can go at once.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
    {
        throw std::runtime_error(std::string("[Gl] cannot make the window icon: ") + SDL_GetError());
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace Engine
