// libFuzzer target: any bytes as a scene file. The file is loaded with the
// game's own types and assets and, when it loads, played for half a second
// headless. Whatever the bytes, the outcome is a scene or one SceneError:
// a crash, a sanitizer report, an abort or a leak is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"

namespace {

const std::string& ScratchFile() {
    static const std::string file = "/tmp/vaultline_fuzz_" + std::to_string(getpid()) + ".json";
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    try {
        engine.LoadSceneFile(ScratchFile());
    } catch (const engine::SceneError&) {
        return 0;  // refused cleanly
    }
    for (int frame = 0; frame < 30; ++frame) engine.Tick(1.0f / 60);
    return 0;
}
