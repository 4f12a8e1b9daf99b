// What the game costs over a bare window, measured in one run on the same
// display and GL: the peak resident memory of a whole autopilot race against
// that of an SDL window with an OpenGL ES 3 context that only clears, and the
// time from starting the process to its first presented frame (the game's
// menu against the bare window). Two more runs tell the two shares apart: the
// bare window drawing one triangle (what waking the GL's shader compiler
// costs) and the same race headless (what the game holds without a GL). Each
// side runs as a child process, several times; medians are printed. The
// game's windowed runs each start from a fresh progress file of their own, so
// what the player saved (a picture quality, a character) neither changes the
// figures nor is changed by them.
//
//   window_footprint [--size WxH] [--runs N]
//
// Needs a display (DISPLAY); under Xvfb set LIBGL_ALWAYS_SOFTWARE=1 as for the game.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/gl_window.h"
#include "engine/platform/run_window.h"

namespace {

constexpr const char* kFirstFrameLine = "first frame presented";

// One full-screen triangle from the simplest shaders there are: what it
// costs a software GL to draw anything at all (its shader compiler wakes).
GLuint TriangleProgram() {
    const char* vs =
        "#version 300 es\n"
        "void main() {\n"
        "  vec2 p = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;\n"
        "  gl_Position = vec4(p, 0.0, 1.0);\n"
        "}\n";
    const char* fs =
        "#version 300 es\n"
        "precision mediump float;\n"
        "out vec4 colour;\n"
        "void main() { colour = vec4(0.4, 0.6, 0.8, 1.0); }\n";
    GLuint program = glCreateProgram();
    for (auto [kind, source] :
         {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

// The bare side: the game's own window and context, cleared and shown (and,
// with `triangle`, one triangle drawn).
int BareWindow(int width, int height, int frames, bool triangle) {
    engine::WindowOptions o;
    o.width = width;
    o.height = height;
    o.vsync = false;
    engine::GlWindow window;
    std::string error;
    if (!window.Open(o, error)) {
        std::fprintf(stderr, "window_footprint: %s\n", error.c_str());
        return 1;
    }
    GLuint program = triangle ? TriangleProgram() : 0;
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    for (int i = 0; i < frames; ++i) {
        glClearColor(0.5f, 0.6f, 0.7f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (program) {
            glUseProgram(program);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        window.Swap();
        if (i == 0) {
            std::printf("%s\n", kFirstFrameLine);
            std::fflush(stdout);
        }
        SDL_PumpEvents();
    }
    return 0;
}

struct ChildRun {
    double peakMb = 0;
    double firstFrameSeconds = -1;  // -1: the line never came
    int status = -1;
    bool timedOut = false;
    std::string output;  // the end of what it printed
};

// A run that has not ended by then is stopped and counts as failed (a race
// that never finishes would otherwise hold the tool for ever).
constexpr double kRunTimeoutSeconds = 240;

// Runs a program, watching its output for the first-frame line (and, when
// `stopLine` is given, ending it `stopDelay` seconds after that line, as the
// window's close button would); the peak resident memory comes from the
// kernel's account of the finished child.
ChildRun Spawn(const std::vector<std::string>& args, const std::string& stopLine = {},
               double stopDelay = 0) {
    int out[2];
    if (pipe(out) != 0) return {};
    auto start = std::chrono::steady_clock::now();
    auto since = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    ChildRun r;
    std::string seen;
    double stopAt = -1;
    bool stopped = false;
    char buf[4096];
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            seen.append(buf, static_cast<size_t>(n));
            if (r.firstFrameSeconds < 0 && seen.find(kFirstFrameLine) != std::string::npos)
                r.firstFrameSeconds = since();
            if (stopAt < 0 && !stopLine.empty() && seen.find(stopLine) != std::string::npos)
                stopAt = since() + stopDelay;
            if (seen.size() > 1 << 16) seen.erase(0, seen.size() - 256);
        }
        if (stopAt >= 0 && !stopped && since() >= stopAt) {
            kill(pid, SIGTERM);
            stopped = true;
        }
        if (!r.timedOut && since() >= kRunTimeoutSeconds) {
            kill(pid, SIGKILL);
            r.timedOut = true;
        }
    }
    close(out[0]);
    rusage usage{};
    wait4(pid, &r.status, 0, &usage);
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    r.output = seen;
    return r;
}

// A folder under the system's temporary one, gone with the object.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "window_footprint.XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool Succeeded(const ChildRun& r, const char* what) {
    if (!r.timedOut && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) return true;
    if (r.timedOut)
        std::fprintf(stderr, "window_footprint: the %s run had not ended after %.0f s\n", what,
                     kRunTimeoutSeconds);
    std::fprintf(stderr, "window_footprint: the %s run failed (status %d):\n%s\n", what, r.status,
                 r.output.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1920, height = 1080, runs = 5, bareFrames = 120;
    std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::string game = (std::filesystem::path(self).parent_path() / "vaultline").string();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--bare" || a == "--bare-triangle")
            return BareWindow(width, height, bareFrames, a == "--bare-triangle");
        if (a == "--size") {
            std::string v = next();
            if (std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2) return 2;
        } else if (a == "--runs") {
            runs = std::max(1, std::atoi(next().c_str()));
        } else {
            std::fprintf(stderr, "usage: window_footprint [--size WxH] [--runs N]\n");
            return 2;
        }
    }
    const std::string size = fmt::format("{}x{}", width, height);
    ScratchFolder saves;
    if (saves.path.empty()) {
        std::fprintf(stderr, "window_footprint: cannot make a folder for the progress files\n");
        return 1;
    }
    auto freshSave = [&saves, n = 0]() mutable {
        return (std::filesystem::path(saves.path) / fmt::format("progress-{}.db", n++)).string();
    };

    std::vector<double> barePeak, bareFirst, trianglePeak, racePeak, headlessPeak, menuFirst;
    for (int i = 0; i < runs; ++i) {
        ChildRun bare = Spawn({self, "--size", size, "--bare"});
        if (!Succeeded(bare, "bare window")) return 1;
        barePeak.push_back(bare.peakMb);
        bareFirst.push_back(bare.firstFrameSeconds);
        ChildRun triangle = Spawn({self, "--size", size, "--bare-triangle"});
        if (!Succeeded(triangle, "bare triangle")) return 1;
        trianglePeak.push_back(triangle.peakMb);

        // The whole race, played by the autopilot, closed two seconds after the finish.
        ChildRun race = Spawn({game, "--scene", "1", "--autopilot", "--seed", "3", "--size", size,
                               "--save", freshSave()},
                              "race finished", 2.0);
        if (!Succeeded(race, "race")) return 1;
        racePeak.push_back(race.peakMb);
        ChildRun headless =
            Spawn({game, "--scene", "1", "--autopilot", "--seed", "3", "--headless"});
        if (!Succeeded(headless, "headless race")) return 1;
        headlessPeak.push_back(headless.peakMb);

        // The menu, from the start of the process to its first frame on screen.
        ChildRun menu = Spawn({game, "--scene", "0", "--size", size, "--frames", "3", "--stats",
                               "--save", freshSave()});
        if (!Succeeded(menu, "menu")) return 1;
        menuFirst.push_back(menu.firstFrameSeconds);
    }

    const double bareMb = Median(barePeak), raceMb = Median(racePeak);
    const double bareS = Median(bareFirst), menuS = Median(menuFirst);
    std::printf("window %s, medians of %d runs\n", size.c_str(), runs);
    std::printf("bare window with a GL ES 3 context: peak %.1f MB, first frame %.3f s\n", bareMb,
                bareS);
    const double triangleMb = Median(trianglePeak);
    std::printf("the same drawing one triangle: peak %.1f MB\n", triangleMb);
    std::printf(
        "autopilot race: peak %.1f MB (%.1f MB over the bare window, %.1f MB over the triangle)\n",
        raceMb, raceMb - bareMb, raceMb - triangleMb);
    std::printf("the same race headless: peak %.1f MB\n", Median(headlessPeak));
    std::printf("menu: first frame %.3f s (%.2f x the bare window)\n", menuS,
                bareS > 0 ? menuS / bareS : 0);
    return 0;
}
