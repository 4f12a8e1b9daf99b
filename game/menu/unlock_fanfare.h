#pragma once
// The fanfare of a new character: sits on the unlocked pop-up and sounds each
// time the pop-up shows. Its source stands outside the pop-up, so the pop-up
// closing after two seconds does not cut the fanfare short.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class UnlockFanfare : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> fanfare;

    void OnEnable() override;
};

}  // namespace game
