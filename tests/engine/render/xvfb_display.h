#pragma once
// A private X display for rendering tests: Xvfb on a display number it picks
// itself (-displayfd), stopped when the suite ends. Tests that need it fail
// (never skip) when it cannot start.
#include <sys/types.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::render::testing {

class XvfbDisplay {
  public:
    // Starts Xvfb; on failure returns false with `error` saying why.
    bool Start(std::string& error);
    void Stop();
    ~XvfbDisplay() { Stop(); }
    const std::string& display() const { return display_; }  // ":N"

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs the game binary on `display` with Mesa's software renderer and no
// sound device; returns its exit status and fills `output` with what it printed.
int RunGame(const std::string& display, const std::string& arguments, std::string& output);

// A PNG read back: width, height and RGBA rows top down.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    glm::u8vec3 at(int x, int y) const;
};
bool LoadPicture(const std::string& file, Picture& out);

}  // namespace engine::render::testing
