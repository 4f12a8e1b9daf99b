#pragma once
// Which scene of the build list plays a stored "LevelProgression". The stored
// value is the build index of the race to play and keeps growing with every
// win; past the last race scene the race scenes come round again in order, so
// the game never runs out of races, and a value below 1 plays the first race.
// The stored value itself is never changed here.
namespace game {

// `buildCount` is the length of the build list (scene 0 is the menu).
int RaceSceneFor(long long levelProgression, int buildCount);

}  // namespace game
