#include "engine/render/mesh_pass.h"

#include <algorithm>

#include "engine/fx/mesh_renderer.h"
#include "engine/render/mesh_library.h"
#include "engine/render/scene_walk.h"
#include "engine/render/stream_upload.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

namespace {

// Sort keys: see-through last, then mesh, then texture slot, then nearest
// first; see-through ones by distance instead, farthest first.
constexpr uint64_t kTransparentBit = 1ull << 63;
constexpr uint64_t kNoShadowBit = 1ull << 15;
constexpr uint32_t kNearestMask = 0x7FFF;

// How near a mesh comes to the camera, in sixteenths of a unit, up to 2048 units.
uint32_t NearBucket(float distance) {
    return static_cast<uint32_t>(std::clamp(distance * 16, 0.0f, static_cast<float>(kNearestMask)));
}

// A mesh that spreads wide all round (the ground or water under a course)
// lies behind nearly everything the camera sees: it goes last, so its pixels
// under the rest are never shaded, however near its nearest point comes.
bool Underlies(const WorldBox& box) {
    constexpr float kWide = 60;
    return box.half[0] > kWide && box.half[2] > kWide && box.half[1] < 1 &&
           std::abs(box.axis[1].y) > 0.99f;
}

uint64_t OpaqueKey(int mesh, uint32_t textureSlot, bool castShadows, uint32_t nearest) {
    return (static_cast<uint64_t>(mesh) << 40) | (static_cast<uint64_t>(textureSlot) << 16) |
           (castShadows ? 0 : kNoShadowBit) | nearest;
}

}  // namespace

MeshPass::~MeshPass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

void MeshPass::Init() {
    white_ = textures_.white();
    glGenBuffers(1, &instanceBuffer_);
    unsorted_.reserve(1024);
    sorted_.reserve(1024);
    items_.reserve(1024);
    batches_.reserve(128);
    shadowBatches_.reserve(128);
    seen_.reserve(1024);
    textureIds_.reserve(64);
}

namespace {

constexpr uint8_t kInView = 1, kInLightBox = 2;

// The six clip planes of a view-projection (normals inward, not normalised).
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = t[3] + t[i];
            planes[2 * i + 1] = t[3] - t[i];
        }
    }
    bool Touches(glm::vec3 centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p)))
                return false;
        return true;
    }
};

}  // namespace

void MeshPass::Collect(Engine& engine, const FrameView& view, const glm::mat4* lightViewProjection,
                       OcclusionFade& occlusion) {
    unsorted_.clear();
    items_.clear();
    seen_.clear();
    const Frustum camera(view.viewProjection);
    const Frustum light(lightViewProjection ? *lightViewProjection : glm::mat4(1));
    ForEachLiveComponent(engine, [&](Component& c) {
        auto* r = dynamic_cast<MeshRenderer*>(&c);
        if (!r || r->skinned()) return;
        const Material& m = r->sharedMaterial();
        int mesh = meshes_.Find(r->mesh);
        GLuint texture = textures_.Find(m.texture);
        auto slot = static_cast<uint32_t>(
            std::find(textureIds_.begin(), textureIds_.end(), texture) - textureIds_.begin());
        if (slot == textureIds_.size()) textureIds_.push_back(texture);

        glm::mat4 model = r->node().localToWorld();
        // A sphere around the scaled mesh decides what the camera and the light can see.
        const GpuMesh& gpu = meshes_.mesh(mesh);
        glm::vec3 centre(model * glm::vec4(gpu.boundsCentre, 1));
        float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
        float radius = gpu.boundsRadius * scale;
        uint8_t seen = camera.Touches(centre, radius) ? kInView : 0;
        // A faded mesh still casts its shadow.
        if (lightViewProjection && r->castShadows && m.color.a >= 0.999f &&
            light.Touches(centre, radius))
            seen |= kInLightBox;
        if (!seen) return;
        const WorldBox box = WorldBox::From(model, gpu.boundsMin, gpu.boundsMax);
        // Wholly past the fog's end a mesh would be the horizon colour: the
        // sky and the far land behind it show instead, and it costs nothing.
        if ((seen & kInView) &&
            box.NearestAlong(view.cameraPosition, view.cameraForward) >= view.fogEnd)
            seen &= static_cast<uint8_t>(~kInView);
        if (!seen) return;
        float alpha = m.color.a;
        bool nearCamera = false;
        if ((seen & kInView) && !OcclusionFade::InFocus(&r->node(), view.focus)) {
            OcclusionFade::MeshFade fade = occlusion.Fade(r, box, centre, radius);
            alpha *= fade.alpha;
            nearCamera = fade.nearCamera;
        }
        bool transparent = alpha < 0.999f || nearCamera;

        InstanceData inst;
        for (int i = 0; i < 4; ++i) inst.model[i] = model[i];
        inst.color = glm::vec4(glm::vec3(m.color), alpha);
        // Emission's fourth channel tells the shader to fade the pixels near the camera.
        inst.emission = glm::vec4(glm::vec3(m.emission), nearCamera ? 1 : 0);
        inst.uv = glm::vec4(m.GetTextureOffset("_BaseMap"), m.textureScale);
        auto index = static_cast<uint32_t>(unsorted_.size());
        unsorted_.push_back(inst);
        seen_.push_back(seen);

        uint64_t key = OpaqueKey(
            mesh, slot, r->castShadows,
            Underlies(box) ? kNearestMask : NearBucket(box.DistanceTo(view.cameraPosition)));
        if (transparent) {
            float d = glm::distance(centre, view.cameraPosition);
            auto far =
                static_cast<uint64_t>(0xFFFFFu - std::min(static_cast<uint32_t>(d * 64), 0xFFFFFu));
            key = kTransparentBit | (far << 40) | (static_cast<uint64_t>(mesh) << 24) |
                  (static_cast<uint64_t>(slot) << 4);
        }
        items_.push_back({key, index});
    });
    std::sort(items_.begin(), items_.end());

    // The camera's instances first, then the light's, in one buffer.
    sorted_.clear();
    batches_.clear();
    shadowBatches_.clear();
    for (const Item& it : items_)
        if (seen_[it.instance] & kInView) AddToBatches(batches_, it, false);
    // Opaque batches go out nearest first (each batch's first instance is its
    // nearest): a software GL then skips the shading of most hidden pixels by
    // their depth, where drawing the far ones first shades them all.
    const auto opaqueEnd = std::find_if(batches_.begin(), batches_.end(),
                                        [](const Batch& b) { return b.transparent; });
    std::stable_sort(batches_.begin(), opaqueEnd,
                     [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    visibleCount_ = static_cast<int>(sorted_.size());
    for (const Item& it : items_)
        if (seen_[it.instance] & kInLightBox) AddToBatches(shadowBatches_, it, true);
    culledCount_ = 0;
    for (uint8_t s : seen_) culledCount_ += (s & kInView) ? 0 : 1;

    StreamUpload(instanceBuffer_, instanceCapacity_, size_t{64} * sizeof(InstanceData),
                 sorted_.data(), sorted_.size() * sizeof(InstanceData));
    drawCalls_ = 0;
}

void MeshPass::AddToBatches(std::vector<Batch>& batches, const Item& it, bool forShadows) {
    bool transparent = (it.key & kTransparentBit) != 0;
    int mesh = static_cast<int>(transparent ? (it.key >> 24) & 0xFFFF : (it.key >> 40) & 0xFFFF);
    GLuint texture = textureIds_[transparent ? (it.key >> 4) & 0xFFFFF : (it.key >> 16) & 0xFFFFFF];
    bool casts = !transparent && !(it.key & kNoShadowBit);
    // Depth from the light does not care about textures: casters batch by mesh alone.
    if (forShadows) texture = 0;
    if (batches.empty() || batches.back().mesh != mesh || batches.back().texture != texture ||
        batches.back().castShadows != casts || batches.back().transparent != transparent)
        batches.push_back({mesh, texture, casts, transparent,
                           static_cast<uint32_t>(it.key & kNearestMask),
                           static_cast<uint32_t>(sorted_.size()), 0});
    ++batches.back().count;
    sorted_.push_back(unsorted_[it.instance]);
}

void MeshPass::DrawShadowCasters(const glm::mat4& lightViewProjection) {
    programs_.UseShadow(lightViewProjection);
    // The map keeps the far sides of the casters: a lit surface then never
    // meets its own depth (no acne), even where it has moved a little since.
    glCullFace(GL_FRONT);
    for (const Batch& b : shadowBatches_) {
        const GpuMesh& mesh = meshes_.mesh(b.mesh);
        glBindVertexArray(mesh.vao);
        MeshPrograms::PointInstances(instanceBuffer_, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glCullFace(GL_BACK);
}

void MeshPass::DrawBatches(bool transparent) {
    for (const Batch& b : batches_) {
        if (b.transparent != transparent) continue;
        const GpuMesh& mesh = meshes_.mesh(b.mesh);
        glBindVertexArray(mesh.vao);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1i(programs_.lit().textured(), b.texture != white_);
        MeshPrograms::PointInstances(instanceBuffer_, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

void MeshPass::DrawOpaque(const FrameView& view, const LightingUniforms& lighting) {
    if (programs_.lit().Use(view, lighting)) DrawBatches(false);
}

void MeshPass::DrawTransparent(const FrameView& view, const LightingUniforms& lighting) {
    if (!programs_.lit().Use(view, lighting)) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine::render
