#pragma once
// The race manager's calls into the sound manager and the results window,
// kept in one place.
namespace engine {
class Scene;
}

namespace game::race_calls {

void PlayRaceMusic(engine::Scene& scene);
void PlayEndSound(engine::Scene& scene);
void EnableEndWindow(engine::Scene& scene);

}  // namespace game::race_calls
