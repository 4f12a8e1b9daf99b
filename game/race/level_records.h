#pragma once
// Each level's best finishing time and best medal, kept in the saved-progress
// store under keys of their own beside the progress record: "BestTime N"
// (milliseconds, 64 bits) and "Medal N" (0 none, 1 bronze, 2 silver, 3 gold),
// N being the level number the HUD shows.
#include <cstdint>
#include <string>

#include "game/race/medal_times.h"

namespace engine {
class Store;
}

namespace game {

struct LevelRecord {
    int64_t bestMilliseconds = 0;  // 0: never finished
    Medal medal = Medal::None;
    bool finished() const { return bestMilliseconds > 0; }
};

std::string BestTimeKey(int level);
std::string MedalKey(int level);

// Values a foreign or edited record could hold (negative, a medal past gold) read as none.
LevelRecord LoadLevelRecord(const engine::Store& store, int level);

struct FinishRecorded {
    LevelRecord before;  // what was stored before this finish
    bool newBest = false;
};
// A finish in `milliseconds` with `medal`: a better time becomes the best, a
// better medal the medal; the rest is left as it was.
FinishRecorded RecordFinish(engine::Store& store, int level, int64_t milliseconds, Medal medal);

}  // namespace game
