#pragma once
// Mesa's GL drivers are one large library (each driver's file is a hard link
// of the same one, LLVM linked in) that GLX loads while the first GL window
// is made: on a software GL some 13 ms of the window's opening. Loaded in the
// background while SDL opens the display, it is in place by the time the
// window asks for it. Once the window is open the hold on it is let go, so
// a GL that does not use it (another vendor's) unloads it again.
#include <string>

#include "engine/tasks/task.h"

namespace engine {

class GlDriverPreload {
  public:
    // Starts loading `file` (nothing when it is empty or cannot be loaded).
    GlDriverPreload(const Tasks& tasks, std::string file);
    // Waits for the load to end and lets go of the library.
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    // Where Mesa looks for its drivers first (LIBGL_DRIVERS_PATH), else its
    // folder beside the GL library the game is linked with; Mesa's software
    // driver there. Empty where there is no such Mesa (Android, other systems).
    static std::string MesaDriverFile();

  private:
    Task<void*> library_;
};

}  // namespace engine
