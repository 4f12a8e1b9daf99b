#pragma once
// The windowed game: an SDL2 window with an OpenGL ES 3 context, input,
// the real mixer, and the frame loop until the player closes the window.
#include <functional>
#include <string>

namespace engine {

class Engine;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // A PNG shown by the window manager as the window's icon (none when empty
    // or unreadable).
    std::string icon;
    bool vsync = true;
    // A depth buffer of the window's own (RunWindowed asks for one only when
    // the picture quality draws the 3D picture straight into the window).
    bool depthBuffer = true;
    // --screenshot FILE --after SECONDS: render that long of game time, write a PNG, quit.
    std::string screenshot;
    float screenshotAfter = 0;
    // Loads the first scene, on a thread of its own while the window and the
    // GL context open (nothing else touches the engine meanwhile), with the
    // audio device already open so that the scene's sounds take its channels.
    // False ends the run with exit code 1 before any frame (it says why);
    // what it throws is thrown again here. Unset, the caller has loaded it.
    std::function<bool(Engine&)> loadFirstScene;
    // Called before every frame (the autopilot and the script hook in here).
    std::function<void(Engine&)> beforeFrame;
    // --stats: print the average frame rate and the time per frame spent in
    // the simulation, in drawing and in presenting, at exit.
    bool printStats = false;
    // --pass-times: wait for the GL after each drawing pass and print, at exit,
    // the time each pass took a frame (slows every frame).
    bool timePasses = false;
    // When the window loses focus or the app goes to the background. Unset,
    // the game gets one Escape press (the race pauses as on Escape).
    std::function<void(Engine&)> onFocusLost;
};

// Opens the window and runs until quit; returns the process exit code.
int RunWindowed(Engine& engine, const WindowOptions& options);

// The user's data folder for saved progress (ends with a slash). When none
// can be made it is the current folder, and `problem` (if given) says why.
std::string UserDataFolder(std::string* problem = nullptr);

}  // namespace engine
