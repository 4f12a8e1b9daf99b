// The GL driver loaded ahead of the window: held only while the window opens,
// so a GL that loads it keeps it and one that does not drops it again. Each
// case in a fresh child process, where nothing else has loaded the driver.
#include "engine/platform/gl_driver_preload.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace engine {
namespace {

bool Loaded(const std::string& file) {
    void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

// The child's exit code: 0 when `check` holds.
int InChild(const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) _exit(check() ? 0 : 1);
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlatformGlDriverPreload, TheDriverStaysOnlyWhenTheGlLoadedItToo) {
    const std::string file = GlDriverPreload::MesaDriverFile();
    // The tests draw with Mesa's software GL: without it the machine is broken.
    ASSERT_FALSE(file.empty()) << "no Mesa driver beside the GL library";
    ASSERT_FALSE(Loaded(file)) << "the test process has loaded the driver already";

    EXPECT_EQ(InChild([&] {
                  { GlDriverPreload unused(Tasks{}, file); }
                  return !Loaded(file);
              }),
              0)
        << "a driver the GL did not take stays loaded";
    EXPECT_EQ(InChild([&] {
                  void* gl = nullptr;
                  {
                      GlDriverPreload preload(Tasks{}, file);
                      gl = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);  // as Mesa's loader does
                  }
                  return gl && Loaded(file);
              }),
              0)
        << "the preload's hold let go of the GL's driver";
    EXPECT_EQ(InChild([] {
                  {
                      GlDriverPreload nothing(Tasks{}, ""),
                          missing(Tasks{}, "/nonexistent/swrast_dri.so");
                  }
                  return true;
              }),
              0);
}

}  // namespace
}  // namespace engine
