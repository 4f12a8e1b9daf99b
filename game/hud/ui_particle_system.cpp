/*
 * Turns the particles of an emitter into quads of an interface mesh. Awake() takes over the
 * emitter on the same node: it keeps its texture, replaces its material and works out the sheet's
 * tile size. Update(), in the header, marks the mesh dirty, and OnPopulateMesh() adds a quad per
 * live particle from the values Awake() stored.
 */
#include "game/hud/ui_particle_system.h"

#include <algorithm>
#include <cmath>

namespace game {

void UIParticleSystem::Awake() {
    auto* ps = node().GetComponent<engine::ParticleSystem>();
    if (!ps) {
        SetEnabled(false);
        return;
    }
    emitter_ = engine::Ref<engine::ParticleSystem>(ps);
    // The texture name has to be read before the material is replaced below, or it would be lost.
    if (const std::string* t = ps->renderer.material.GetTexture("_MainTex")) particleTexture = *t;
    engine::Material additive;
    additive.shader = kShader;
    ps->renderer.material = additive;
    ps->main.scalingMode = engine::ScalingMode::Hierarchy;
    particles_.resize(static_cast<size_t>(std::max(ps->main.maxParticles, 0)));

    // Sprites here are whole textures, so both cases draw the whole image.
    textureRect_ = {0, 0, 1, 1};
    texture = particleTexture.empty() ? particleSprite : particleTexture;
    blend = engine::UiBlend::Additive;
    const engine::TextureSheetAnimation& sheet = ps->textureSheetAnimation;
    if (sheet.enabled) {
        sheetFrames_ = sheet.frameCount();
        // At least one tile each way is assumed, so a count of 0 doesn't divide by zero. A 4 by 2
        // sheet gives tiles of 0.25 by 0.5.
        frameSize_ = {1.0f / static_cast<float>(std::max(sheet.tilesX, 1)),
                      1.0f / static_cast<float>(std::max(sheet.tilesY, 1))};
    }
}

void UIParticleSystem::OnPopulateMesh(std::vector<engine::UiQuad>& mesh) {
    if (!emitter_ || !node().activeInHierarchy()) return;
    const engine::ParticleSystem& ps = *emitter_;
    const int live = ps.GetParticles(particles_);
    const glm::vec2 pivot = ScreenPosition();
    const engine::Canvas* root = canvas();
    const float canvasScale = root ? root->scaleFactor() : 1.0f;
    const engine::TextureSheetAnimation& sheet = ps.textureSheetAnimation;
    const int tilesX = std::max(sheet.tilesX, 1);

    for (int i = 0; i < live; ++i) {
        const engine::Particle& p = particles_[static_cast<size_t>(i)];
        glm::vec2 centre(p.position);
        if (ps.main.worldSpace) centre -= pivot;  // into this graphic's own space
        if (ps.main.scalingMode == engine::ScalingMode::Shape) centre /= canvasScale;

        // The part of the texture this particle shows.
        glm::vec2 uvMin(textureRect_.x, textureRect_.y);
        glm::vec2 uvSize(textureRect_.z, textureRect_.w);
        if (sheet.enabled && sheetFrames_ > 1) {
            const float age =
                p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 0.0f;
            const int frame = sheet.FrameAt(age);
            // Frames run row by row from the top; texture rows start at the bottom.
            const glm::vec2 tile(static_cast<float>(frame % tilesX),
                                 static_cast<float>(frame / tilesX));
            // Row 0 is the top one, so its lower edge is at 1 minus one tile height. On a 4 by 2
            // sheet frame 5 is tile (1, 1), whose lower corner is at (0.25, 0). uvMin must move
            // before uvSize shrinks, as it needs the full size.
            uvMin += uvSize * glm::vec2(tile.x * frameSize_.x, 1 - (tile.y + 1) * frameSize_.y);
            uvSize *= frameSize_;
        }

        const float half = p.size * 0.5f;
        const float a = glm::radians(p.rotation);
        const glm::vec2 across(std::cos(a) * half, std::sin(a) * half);
        // A quarter turn of `across`: at size 10 and rotation 0 the two are (5, 0) and (0, 5), so
        // the quad is 10 wide and 10 high.
        const glm::vec2 up(-across.y, across.x);
        engine::UiQuad q;
        q.corners = {centre - across - up, centre + across - up, centre + across + up,
                     centre - across + up};
        // Listed in the same order as the corners, so that the image isn't twisted.
        q.uv = {uvMin, uvMin + glm::vec2(uvSize.x, 0), uvMin + uvSize,
                uvMin + glm::vec2(0, uvSize.y)};
        q.color = p.color;
        mesh.push_back(q);
    }
}

}  // namespace game
