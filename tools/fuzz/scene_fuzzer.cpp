// libFuzzer target: any bytes as a scene file. The file is loaded with the
// game's own types and assets and, when it loads, played for half a second
// headless. Whatever the bytes, the outcome is a scene or one SceneError:
// a crash, a sanitizer report, an abort or a leak is a fault.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"

namespace {

const std::string& ScratchFile() {
    static const std::string file = "/tmp/vaultline_fuzz_" + std::to_string(getpid()) + ".json";
    return file;
}

using Json = nlohmann::json;

void Collect(Json& j, std::vector<Json*>& out) {
    out.push_back(&j);
    if (j.is_structured())
        for (auto& child : j) Collect(child, out);
}

// Changes one value of a parsed file the way a careless edit or a hostile
// file would: odd numbers, swapped names, dropped or repeated entries, moved
// subtrees.
void MutateValue(Json& doc, std::mt19937& rng) {
    std::vector<Json*> all;
    Collect(doc, all);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    Json& v = *all[pick(all.size())];
    static const double kNumbers[] = {0,   -1,     1,      0.5,         1e6,          -1e6,
                                      1e7, 3e38,   -3e38,  1e-30,       2147483648.0, -2147483649.0,
                                      17,  100000, 100001, 4294967307.0};
    static const char* kStrings[] = {"",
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
    switch (pick(7)) {
        case 0:
            v = kNumbers[pick(std::size(kNumbers))];
            if (pick(2) && std::fabs(v.get<double>()) < 9e18)
                v = static_cast<long long>(v.get<double>());
            break;
        case 1: {  // a string seen elsewhere in the file, or a telling one
            std::vector<const Json*> strings;
            for (Json* x : all)
                if (x->is_string()) strings.push_back(x);
            if (!strings.empty() && pick(2))
                v = *strings[pick(strings.size())];
            else
                v = kStrings[pick(std::size(kStrings))];
            break;
        }
        case 2:  // drop an entry
            if (v.is_object() && !v.empty()) {
                auto it = v.begin();
                std::advance(it, static_cast<long>(pick(v.size())));
                v.erase(it);
            } else if (v.is_array() && !v.empty()) {
                v.erase(pick(v.size()));
            }
            break;
        case 3:  // repeat an entry
            if (v.is_array() && !v.empty()) v.push_back(Json(v[pick(v.size())]));
            break;
        case 4: {  // another subtree copied here
            Json copy = *all[pick(all.size())];
            v = std::move(copy);
            break;
        }
        case 5:
            v = pick(3) == 0 ? Json() : pick(2) ? Json::array() : Json::object();
            break;
        default:
            if (v.is_boolean())
                v = !v.get<bool>();
            else if (v.is_number())
                v = v.get<double>() * -10;
            break;
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Half the time a structural change of the parsed file, else libFuzzer's own
// byte-level one (which also finds the parser's faults).
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::mt19937 rng(seed);
    if (rng() % 2) {
        Json doc = Json::parse(data, data + size, nullptr, false);
        if (!doc.is_discarded()) {
            for (unsigned n = 1 + rng() % 3; n > 0; --n) MutateValue(doc, rng);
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
