/*
 * Starts the referenced audio source whenever the component becomes enabled, so fanfare must be
 * set by then.
 */
#include "game/menu/unlock_fanfare.h"

namespace game {

void UnlockFanfare::OnEnable() {
    fanfare->Play();
}

}  // namespace game
