#pragma once
// Which scene a stored "LevelProgression" plays. The stored value is the build
// index of the race to play and keeps growing with every win. The authored
// races are the build list's scenes after the menu; past the last of them the
// index names a level the game generates from its number (the engine asks the
// game's scene source for it), so the levels never run out and never repeat.
// A value below 1 plays the first race. The stored value itself is never
// changed here.
namespace game {

// `buildCount` is the length of the build list (scene 0 is the menu).
int RaceSceneFor(long long levelProgression, int buildCount);
// The race scene a stored "LevelProgression" plays by number, whatever the
// build list holds: a value below 1 plays the first race.
int PlayedLevelProgression(int levelProgression);
// The level number the player sees: that race scene less the menu in front
// of the races (the first race, the tutorial, is level 0).
int ShownLevel(int levelProgression);

// A race at `buildIndex` of a level before the one the player is on (raced
// again from the level list): its win never moves "LevelProgression". Scenes
// without a build index (files, tests) are never replays.
bool IsReplay(int buildIndex, long long levelProgression, int buildCount);

}  // namespace game
