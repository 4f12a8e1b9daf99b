#pragma once
// The SDL window with its OpenGL ES 3.0 context (ES on desktop too, so the
// shaders are the phones' ones).
#include <SDL.h>

#include <string>

namespace engine {

struct WindowOptions;

class GlWindow {
  public:
    // The smallest the player can make the window: the menu's and the HUD's
    // texts are still readable.
    static constexpr int kMinimumWidth = 640, kMinimumHeight = 360;
    ~GlWindow();
    // False with `error` set when there is no display or no ES 3 context.
    bool Open(const WindowOptions& options, std::string& error);
    void ToggleFullscreen();
    void DrawableSize(int& width, int& height) const {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }
    void Swap() { SDL_GL_SwapWindow(window_); }
    SDL_Window* window() const { return window_; }

  private:
    void SetIcon(const std::string& file);
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace engine
