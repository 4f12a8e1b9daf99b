/*
 * Writes a small JSON scene to a temporary file, loads it into an engine and checks that the
 * values in the file reached the live components. A simulated tap then runs from pointer input
 * through the button to two actions on a component defined here. At the end the registry's type
 * description is used in the other direction, to turn a component's field back into JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/widget.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Hud : Component {
    // Both actions add to this one sum, so it shows that each ran once and that the argument
    // arrived: 1 + 10 = 11.
    int pauses = 0;
    void Pause() { ++pauses; }
    void Skip(int n) { pauses += n; }
};

// The engine's types read from a scene file, fields by their registered names.
TEST(EngineTypesInScenes, FieldsAndActionsComeFromTheFile) {
    Engine engine;
    engine.log.echo = false;
    // Same size as the canvas's referenceResolution, so canvas units and screen pixels match one
    // to one in the numbers below.
    engine.screen = {1920, 1080};
    // Must precede the load, because the scene names this type and both of its operations.
    engine.registry.Register<Hud>("Hud").op("Pause", &Hud::Pause).op("Skip", &Hud::Skip);
    fs::path file = fs::temp_directory_path() / "vaultline_engine_types_scene.json";
    // The unnamed stream closes at the end of this statement, so the text is fully written before
    // the load reads it.
    std::ofstream(file) << R"({"nodes": [
      {"name": "Hud", "components": [{"type": "Hud"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}], "children": [
        {"name": "Pause", "position": [-860, 440, 0], "components": [
          {"type": "Button", "size": [120, 120], "onClick": [{"target": "Hud", "operation": "Hud.Pause"},
                                                     {"target": "Hud", "operation": "Hud.Skip", "argument": 10}]}]},
        {"name": "Joystick", "components": [
          {"type": "FloatingJoystick", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "size": [0, 0],
           "handleRange": 0.5, "deadZone": 0.2, "snapX": true}]}]},
      {"name": "Coins", "components": [
        {"type": "ParticleSystem", "startLifetime": 3, "maxParticles": 40, "simulationSpeed": 2,
         "loop": false, "playOnAwake": false, "rateOverTime": 0, "bursts": [{"time": 0, "count": 25}]},
        {"type": "AudioSource", "clip": "sounds/coin.wav", "volume": 0.4, "loop": true},
        {"type": "Animator", "controller": "", "speed": 1.2}]}
    ]})";
    engine.LoadSceneFile(file.string());
    fs::remove(file);
    Scene& s = *engine.activeScene();

    auto* coins = s.Find("Coins")->GetComponent<ParticleSystem>();
    EXPECT_EQ(coins->main.startLifetime, 3);
    EXPECT_EQ(coins->main.maxParticles, 40);
    EXPECT_EQ(coins->main.simulationSpeed, 2);
    EXPECT_FALSE(coins->main.loop);
    // Stops the test here on a wrong size, since the next line indexes the first burst.
    ASSERT_EQ(coins->bursts.size(), 1u);
    EXPECT_EQ(coins->bursts[0].count, 25);
    EXPECT_FALSE(coins->isPlaying());
    EXPECT_FLOAT_EQ(s.Find("Coins")->GetComponent<AudioSource>()->volume, 0.4f);
    EXPECT_FLOAT_EQ(s.Find("Coins")->GetComponent<Animator>()->speed, 1.2f);
    auto* stick = s.Find("Canvas/Joystick")->GetComponent<FloatingJoystick>();
    EXPECT_TRUE(stick->snapX);
    // The top anchor is half the screen height and the size adds nothing: 0.5 * 1080 = 540.
    EXPECT_EQ(stick->ScreenRect().max.y, 540);

    // The pause button sits in the top-left corner; a tap there calls Hud.Pause.
    engine.input.PressPointer(0, {100, 980});
    // The press hits the button's centre, measured from mid-screen with y up: 960 - 860 = 100, 540
    // + 440 = 980. Press and release get a frame each, so the tap is seen going down and then up.
    engine.Tick(1.0f / 60);
    engine.input.ReleasePointer(0);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(s.Find("Hud")->GetComponent<Hud>()->pauses, 11) << "Pause, then Skip with its 10";

    // Fields are listed in declaration order, nested settings first.
    const TypeInfo* ps = engine.registry.Find("ParticleSystem");
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->fields.front().name, "duration");
    EXPECT_EQ(ps->fields.back().name, "texture");
    EXPECT_EQ(ps->field("bursts")->write(*coins),
              nlohmann::json::parse(R"([{"time": 0.0, "count": 25}])"));
}

}  // namespace
