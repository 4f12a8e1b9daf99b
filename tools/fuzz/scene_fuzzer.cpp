// libFuzzer target: any bytes as a scene file. The file is loaded with the
// game's own types and assets and, when it loads, played for half a second
// headless. Whatever the bytes, the outcome is a scene or one SceneError:
// a crash, a sanitizer report, an abort or a leak is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "tools/fuzz/json_mutation.h"

namespace {

const std::string& ScratchFile() {
    static const std::string file = "/tmp/vaultline_fuzz_" + std::to_string(getpid()) + ".json";
    return file;
}

const char* const kSceneStrings[] = {"",
                                     ".",
                                     "./",
                                     "..",
                                     "Player",
                                     "Enemy",
                                     "Runners",
                                     "Ground",
                                     "Wall",
                                     "True",
                                     "./Nope",
                                     "A/B/C/D",
                                     "prefabs/runner.json"};

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Half the time a structural change of the parsed file, else libFuzzer's own
// byte-level one (which also finds the parser's faults).
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::mt19937 rng(seed);
    if (rng() % 2) {
        fuzz::Json doc = fuzz::Json::parse(data, data + size, nullptr, false);
        if (!doc.is_discarded()) {
            for (unsigned n = 1 + rng() % 3; n > 0; --n) fuzz::MutateValue(doc, rng, kSceneStrings);
            const std::string out = doc.dump();
            if (out.size() <= maxSize) {
                std::memcpy(data, out.data(), out.size());
                return out.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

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
