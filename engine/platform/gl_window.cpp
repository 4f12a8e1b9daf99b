#include "engine/platform/gl_window.h"

#include <algorithm>
#include <cstdlib>

#include "engine/platform/display_check.h"
#include "engine/platform/run_window.h"
#include "engine/render/image_io.h"

namespace engine {

GlWindow::~GlWindow() {
    // Open may have stopped between the window and the context, so each is tested. The context
    // goes first because it was made for the window.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool GlWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError();
        return false;
    }
    if (UnseenVideoDriver(SDL_GetCurrentVideoDriver())) {
        const char* display = std::getenv("DISPLAY");
        error = std::string("cannot open the display") +
                (display ? std::string(" ") + display : "") +
                "; run with --headless to play without a window";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Vaultline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
#ifndef __EMSCRIPTEN__
    // Smaller than this nothing can be read; a window asked smaller (a
    // thumbnail screenshot) keeps its own size as the limit. In the browser
    // the page gives the size (a phone's is smaller): a limit there would
    // draw a larger picture than the page shows, squeezed into it.
    SDL_SetWindowMinimumSize(window_, std::min(kMinimumWidth, options.width),
                             std::min(kMinimumHeight, options.height));
#endif
    SetIcon(options.icon);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
#ifndef __EMSCRIPTEN__  // the browser paces the frames itself
    // Screenshots run as fast as they can; play waits for the display.
    bool vsync = options.vsync && options.screenshot.empty();
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) SDL_GL_SetSwapInterval(0);
#endif
    return true;
}

void GlWindow::SetIcon(const std::string& file) {
    render::ImageRGBA image;
    // A missing or unreadable icon is no error; the window keeps its default one.
    if (file.empty() || !render::LoadImageFile(file, image)) return;
    // The surface borrows the pixels of `image` instead of copying them, so `image` must outlive
    // it. The pitch is in bytes: a row of 64 pixels takes 256.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
}

void GlWindow::ToggleFullscreen() {
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so this test is true for
    // either mode.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine
