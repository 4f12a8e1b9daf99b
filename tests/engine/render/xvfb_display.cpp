/*
 * Runs the game binary on a private X server and reads back the pictures it saves. Start launches
 * Xvfb and learns the display number through a pipe; RunGame takes a display name, runs the game
 * through the shell and collects its output, and LoadPicture decodes a saved file into pixels that
 * can be sampled. Stop ends the server and does nothing when called again.
 */
#include "xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

extern char** environ;

namespace engine::render::testing {

bool XvfbDisplay::Start(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                          "1920x1080x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, otherwise the pipe would not report its end if
    // Xvfb died, and the loop below would sit out its timeout.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        // A failed spawn leaves the pid unspecified; -1 makes Stop do nothing.
        pid_ = -1;
        error = "cannot run Xvfb (is the xvfb package installed? ./setup installs it)";
        return false;
    }
    // Xvfb writes the display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        Stop();
        error = "Xvfb started but never reported a display";
        return false;
    }
    display_ = ":" + number;
    return true;
}

void XvfbDisplay::Stop() {
    // kill with 0 or -1 would signal a whole set of processes instead of one server.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int RunGame(const std::string& display, const std::string& arguments, std::string& output) {
    std::string command =
        "DISPLAY=" + display +
        // The GL and D-Bus libraries keep allocations to the end of the
        // process; a sanitizer build must not count those as the game's leaks.
        " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0"
        " timeout 120 '" VAULTLINE_BINARY "' " +
        arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer;
    output.clear();
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pclose(pipe);
    // -1 means the shell did not exit normally; a game stopped by the 120-second limit shows up as
    // timeout's own exit code, 124.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

glm::u8vec3 Picture::at(int x, int y) const {
    // Rows follow one another at four bytes a pixel: in a picture 640 wide, (2, 1) starts at byte
    // 2568.
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
}

bool LoadPicture(const std::string& file, Picture& out) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &out.width, &out.height, &channels, 4);
    if (!data) return false;
    out.rgba.assign(data, data + static_cast<size_t>(out.width) * out.height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine::render::testing
