#include "engine/audio/mixer.h"

namespace engine {

namespace {
class NullMixer : public AudioMixer {};
}  // namespace

std::unique_ptr<AudioMixer> MakeNullMixer() { return std::make_unique<NullMixer>(); }

}  // namespace engine
