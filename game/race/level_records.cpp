/*
 * Builds each level's store keys, reads its record back within bounds, and writes a finish only
 * where it improves on the stored one.
 */
#include "game/race/level_records.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/store/store.h"

namespace game {

std::string BestTimeKey(int level) {
    return fmt::format("BestTime {}", level);
}

std::string MedalKey(int level) {
    return fmt::format("Medal {}", level);
}

LevelRecord LoadLevelRecord(const engine::Store& store, int level) {
    LevelRecord r;
    r.bestMilliseconds = std::max<int64_t>(0, store.GetInt64(BestTimeKey(level), 0));
    const int64_t medal = store.GetInt64(MedalKey(level), 0);
    // The range is checked before the cast, so a stored 7 leaves the medal at None.
    if (medal >= 0 && medal <= static_cast<int>(Medal::Gold)) r.medal = static_cast<Medal>(medal);
    return r;
}

FinishRecorded RecordFinish(engine::Store& store, int level, int64_t milliseconds, Medal medal) {
    FinishRecorded out;
    out.before = LoadLevelRecord(store, level);
    // Nothing is stored for such a time, not even the medal, since 0 means never finished.
    if (milliseconds <= 0) return out;
    // An equal time is no new best. The medal is judged separately, so either can improve alone.
    out.newBest = !out.before.finished() || milliseconds < out.before.bestMilliseconds;
    if (out.newBest) store.SetInt64(BestTimeKey(level), milliseconds);
    if (medal > out.before.medal) store.SetInt(MedalKey(level), static_cast<int>(medal));
    return out;
}

}  // namespace game
