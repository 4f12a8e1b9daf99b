// libFuzzer target: any bytes as a binary glTF model (.glb). The file is
// read whole; when it loads, its clips are sampled across their length and
// it is put into a scene, whose skinned renderers wake and build their joint
// matrices, as a frame would. Whatever the bytes, the outcome is a model or
// one error: a crash, a sanitizer report, an abort or a leak is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/assets/gltf_model.h"
#include "engine/assets/scene_loader.h"
#include "engine/fx/skinned_mesh_renderer.h"
#include "tools/fuzz/json_mutation.h"

namespace {

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string f = "/tmp/vaultline_model_fuzz_" + std::to_string(getpid());
        std::filesystem::create_directories(f);
        std::ofstream(f + "/scene.json") << R"({"nodes": [{"name": "Runner", "model": "m.glb"}]})";
        return f;
    }();
    return folder;
}

const char* const kModelStrings[] = {
    "",     "translation", "rotation", "scale",      "weights",  "LINEAR",
    "STEP", "CUBICSPLINE", "SCALAR",   "VEC2",       "VEC3",     "VEC4",
    "MAT4", "POSITION",    "NORMAL",   "TEXCOORD_0", "JOINTS_0", "WEIGHTS_0"};

uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Put32(std::string& out, uint32_t v) {
    out.append(reinterpret_cast<const char*>(&v), 4);
}

// A .glb's JSON chunk and what follows it, when the header is sound.
bool SplitGlb(const uint8_t* data, size_t size, std::string& json, std::string& rest) {
    if (size < 20 || std::memcmp(data, "glTF", 4) != 0 || std::memcmp(data + 16, "JSON", 4) != 0)
        return false;
    const size_t length = Read32(data + 12);
    if (length > size - 20) return false;
    json.assign(reinterpret_cast<const char*>(data + 20), length);
    rest.assign(reinterpret_cast<const char*>(data + 20 + length), size - 20 - length);
    return true;
}

std::string JoinGlb(std::string json, const std::string& rest) {
    while (json.size() % 4) json += ' ';
    std::string out = "glTF";
    Put32(out, 2);
    Put32(out, static_cast<uint32_t>(20 + json.size() + rest.size()));
    Put32(out, static_cast<uint32_t>(json.size()));
    out += "JSON" + json + rest;
    return out;
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Half the time a structural change of the file's glTF document (its binary
// chunk kept), else libFuzzer's own byte-level one.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::mt19937 rng(seed);
    std::string json, rest;
    if (rng() % 2 && SplitGlb(data, size, json, rest)) {
        fuzz::Json doc = fuzz::Json::parse(json, nullptr, false);
        if (!doc.is_discarded()) {
            for (unsigned n = 1 + rng() % 3; n > 0; --n) fuzz::MutateValue(doc, rng, kModelStrings);
            const std::string out = JoinGlb(doc.dump(), rest);
            if (out.size() <= maxSize) {
                std::memcpy(data, out.data(), out.size());
                return out.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = ScratchFolder() + "/m.glb";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    auto model = engine::LoadGltfModel(file, error);
    if (!model) return 0;  // refused cleanly
    for (const engine::SkeletalClip& clip : model->clips)
        for (const engine::JointChannel& ch : clip.channels)
            for (float t : {-1.0f, 0.0f, clip.length * 0.37f, clip.length, clip.length + 1}) {
                engine::JointPose pose;
                ch.SampleInto(t, pose);
            }

    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    engine.assetRoot = ScratchFolder();
    engine::Scene* scene = nullptr;
    try {
        scene = &engine.LoadSceneFile("scene.json");
    } catch (const engine::SceneError&) {
        return 0;
    }
    engine.Tick(1.0f / 60);
    std::vector<glm::mat4> matrices;
    for (engine::Component* c : scene->components())
        if (auto* r = dynamic_cast<engine::SkinnedMeshRenderer*>(c)) r->JointMatrices(matrices);
    return 0;
}
