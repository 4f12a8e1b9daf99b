#pragma once
// Draws the particle emitter on its own node inside the interface: one
// additive textured quad per live particle, sized, coloured and turned by the
// particle, showing the texture-sheet frame its age selects when the emitter
// animates a sheet. The emitter itself is then left to the interface (its
// renderer gets the additive interface shader) and scales with the canvas.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/mesh_graphic.h"

namespace game {

class UIParticleSystem : public engine::MeshGraphic {
  public:
    static constexpr const char* kShader = "UI/Particles/Additive";

    std::string particleTexture;  // taken from the emitter's material when it has one
    std::string particleSprite;   // drawn when there is no particle texture

    // Finds the emitter; without one the graphic switches itself off.
    void Awake() override;
    void Update() override { SetVerticesDirty(); }

    engine::ParticleSystem* emitter() const { return emitter_.get(); }
    glm::vec4 textureRect() const { return textureRect_; }  // x, y, width, height
    int sheetFrames() const { return sheetFrames_; }

  protected:
    void OnPopulateMesh(std::vector<engine::UiQuad>& mesh) override;

  private:
    engine::Ref<engine::ParticleSystem> emitter_;
    std::vector<engine::Particle> particles_;
    glm::vec4 textureRect_{0, 0, 1, 1};
    int sheetFrames_ = 1;
    glm::vec2 frameSize_{1};
};

}  // namespace game
