#include "engine/render/skinned_pass.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/app/log.h"
#include "engine/assets/gltf_model.h"
#include "engine/fx/skinned_mesh_renderer.h"
#include "engine/render/image_io.h"
#include "engine/render/model_prefetch.h"
#include "engine/render/scene_walk.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

namespace {

struct SkinVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::u8vec4 joints;
    glm::vec4 weights;
    glm::u8vec4 color;
};

bool Touches(const glm::mat4& viewProjection, glm::vec3 centre, float radius) {
    glm::mat4 t = glm::transpose(viewProjection);
    for (int i = 0; i < 3; ++i)
        for (float sign : {1.0f, -1.0f}) {
            glm::vec4 p = t[3] + sign * t[i];
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p)))
                return false;
        }
    return true;
}

}  // namespace

SkinnedPass::~SkinnedPass() {
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    for (auto& [key, model] : models_)
        for (Part& p : model.parts) {
            glDeleteVertexArrays(1, &p.vao);
            glDeleteBuffers(1, &p.vbo);
            glDeleteBuffers(1, &p.ibo);
        }
    for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture);
    if (white_) glDeleteTextures(1, &white_);
}

namespace {
// The skinned lit program's own uniforms, in LitProgram::extra order.
enum Extra : size_t { kJoints, kColor, kEmission, kFadeNear };
}  // namespace

bool SkinnedPass::Init(bool softShadows, std::string& error) {
    using namespace shaders;
    lit_.Configure({kLitVertex, kSkinning, kSkinnedVertex},
                   {"uJointRows", "uColor", "uEmission", "uFadeNearPixels"});
    shadowProgram_ =
        BuildProgram({kVersion, kSkinning, kSkinnedShadowVertex}, {kShadowFragment}, error);
    if (!shadowProgram_ || !lit_.Prepare(softShadows, error)) return false;
    shadowJoints_ = glGetUniformLocation(shadowProgram_, "uJointRows");
    shadowViewProjection_ = glGetUniformLocation(shadowProgram_, "uViewProjection");
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = TextureCache::Create(1, 1, white, false, true);
    palette_.reserve(kMaxJoints * 3 * 16);
    scratch_.reserve(kMaxJoints);
    items_.reserve(16);
    fadedOrder_.reserve(16);
    return true;
}

GLuint SkinnedPass::Texture(const ModelAsset& asset, const ModelAsset& images, int image) {
    if (image < 0 || static_cast<size_t>(image) >= images.images.size()) return white_;
    auto key = std::make_pair(&asset, image);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    const ModelImage& src = images.images[static_cast<size_t>(image)];
    ImageRGBA decoded;
    GLuint id = white_;
    if (DecodeImage(src.encoded.data(), src.encoded.size(), decoded))
        id = TextureCache::Create(decoded.width, decoded.height, decoded.pixels.data(), true, true);
    else
        log_.Error("a model's image " + std::to_string(image) + " cannot be decoded; drawn white");
    textures_.emplace(key, id);
    return id;
}

const SkinnedPass::GpuModel& SkinnedPass::Upload(const ModelAsset& asset, int mesh) {
    auto key = std::make_pair(&asset, mesh);
    if (auto it = models_.find(key); it != models_.end()) return it->second;
    GpuModel& out = models_[key];
    if (mesh < 0 || static_cast<size_t>(mesh) >= asset.meshes.size()) return out;
    // The game keeps its models without their geometry: read it for the
    // upload, and let it go once it is on the GPU.
    std::shared_ptr<const ModelAsset> read;
    const ModelAsset* geometry = &asset;
    if (!asset.geometry) {
        std::string error;
        if (prefetch_) read = prefetch_->Geometry(asset.file);
        if (!read) read = LoadGltfModel(asset.file, error);
        if (!read || static_cast<size_t>(mesh) >= read->meshes.size()) {
            log_.Error(fmt::format("model {}: {}; not drawn", asset.file,
                                   read ? "its meshes changed" : error));
            return out;
        }
        geometry = read.get();
    }
    // Parts that share a texture (most share none) become one buffer, each
    // vertex carrying its material's colour.
    struct Batch {
        GLuint texture;
        glm::vec3 emission;
        std::vector<SkinVertex> vertices;
        std::vector<uint32_t> indices;
    };
    std::vector<Batch> batches;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const ModelPrimitive& p : geometry->meshes[static_cast<size_t>(mesh)].primitives) {
        glm::vec4 color(1);
        glm::vec3 emission(0);
        GLuint texture = white_;
        if (p.material >= 0 && static_cast<size_t>(p.material) < asset.materials.size()) {
            const ModelMaterial& m = asset.materials[static_cast<size_t>(p.material)];
            color = m.baseColor;
            emission = m.emissive;
            texture = Texture(asset, *geometry, m.baseColorImage);
        }
        auto batch = std::find_if(batches.begin(), batches.end(), [&](const Batch& b) {
            return b.texture == texture && b.emission == emission;
        });
        if (batch == batches.end())
            batch = batches.insert(batches.end(), {texture, emission, {}, {}});
        auto base = static_cast<uint32_t>(batch->vertices.size());
        glm::u8vec4 rgba(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
        for (size_t i = 0; i < p.positions.size(); ++i) {
            SkinVertex v{
                p.positions[i], p.normals[i],          p.uvs.empty() ? glm::vec2(0) : p.uvs[i],
                glm::u8vec4(0), glm::vec4(1, 0, 0, 0), rgba};
            if (!p.joints.empty()) {
                // Joints past the shader's palette fall back to the first.
                glm::u16vec4 j = p.joints[i];
                for (int c = 0; c < 4; ++c)
                    v.joints[c] = static_cast<uint8_t>(j[c] < kMaxJoints ? j[c] : 0);
                v.weights = p.weights[i];
            }
            batch->vertices.push_back(v);
        }
        for (uint32_t i : p.indices) batch->indices.push_back(base + i);
        lo = glm::min(lo, p.boundsMin);
        hi = glm::max(hi, p.boundsMax);
    }
    for (const Batch& b : batches) {
        Part part;
        glGenVertexArrays(1, &part.vao);
        glGenBuffers(1, &part.vbo);
        glGenBuffers(1, &part.ibo);
        glBindVertexArray(part.vao);
        glBindBuffer(GL_ARRAY_BUFFER, part.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(b.vertices.size() * sizeof(SkinVertex)),
                     b.vertices.data(), GL_STATIC_DRAW);
        auto attribute = [](GLuint slot, GLint n, GLenum type, bool normalized, size_t offset) {
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, n, type, normalized ? GL_TRUE : GL_FALSE,
                                  sizeof(SkinVertex), reinterpret_cast<void*>(offset));
        };
        attribute(0, 3, GL_FLOAT, false, offsetof(SkinVertex, position));
        attribute(1, 3, GL_FLOAT, false, offsetof(SkinVertex, normal));
        attribute(2, 2, GL_FLOAT, false, offsetof(SkinVertex, uv));
        attribute(3, 4, GL_UNSIGNED_BYTE, false, offsetof(SkinVertex, joints));
        attribute(4, 4, GL_FLOAT, false, offsetof(SkinVertex, weights));
        attribute(5, 4, GL_UNSIGNED_BYTE, true, offsetof(SkinVertex, color));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(b.indices.size() * sizeof(uint32_t)), b.indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        part.indexCount = static_cast<GLsizei>(b.indices.size());
        part.emission = b.emission;
        part.texture = b.texture;
        out.parts.push_back(part);
    }
    if (!out.parts.empty()) {
        out.boundsCentre = (lo + hi) * 0.5f;
        out.boundsRadius = glm::length(hi - lo) * 0.5f;
        out.boundsMin = lo;
        out.boundsMax = hi;
    }
    return out;
}

void SkinnedPass::Collect(Engine& engine, const FrameView& view,
                          const glm::mat4* lightViewProjection, OcclusionFade& occlusion) {
    items_.clear();
    palette_.clear();
    visibleCount_ = 0;
    drawCalls_ = 0;
    ForEachLiveComponent(engine, [&](Component& c) {
        auto* r = dynamic_cast<SkinnedMeshRenderer*>(&c);
        if (!r || !r->asset()) return;
        if (r->skin >= 0) {
            if (!r->JointMatrices(scratch_)) return;
        } else {
            scratch_.assign(1, r->node().localToWorld());  // a plain mesh: one joint, its node
        }
        const GpuModel& model = Upload(*r->asset(), r->meshIndex);
        if (model.parts.empty()) return;
        // The bind pose's bounds carried by the first joint, widened for limbs
        // that reach out of them.
        const glm::mat4& root = scratch_[0];
        glm::vec3 centre(root * glm::vec4(model.boundsCentre, 1));
        float scale = std::max({glm::length(glm::vec3(root[0])), glm::length(glm::vec3(root[1])),
                                glm::length(glm::vec3(root[2]))});
        float radius = model.boundsRadius * scale * 1.5f;
        bool inView = Touches(view.viewProjection, centre, radius);
        bool casts =
            lightViewProjection && r->castShadows && Touches(*lightViewProjection, centre, radius);
        if (!inView && !casts) return;
        auto count = static_cast<uint32_t>(std::min<size_t>(scratch_.size(), kMaxJoints));
        glm::vec4 tint = r->sharedMaterial().color;
        OcclusionFade::MeshFade fade;
        if (inView && !OcclusionFade::InFocus(&r->node(), view.focus))
            fade = occlusion.Fade(r, WorldBox::From(root, model.boundsMin, model.boundsMax), centre,
                                  radius);
        tint.a *= fade.alpha;
        items_.push_back({&model, static_cast<uint32_t>(palette_.size()), count, tint,
                          glm::vec3(r->sharedMaterial().emission), inView, casts, fade.nearCamera,
                          glm::distance(centre, view.cameraPosition)});
        for (uint32_t j = 0; j < count; ++j) {
            const glm::mat4& m = scratch_[j];
            for (int row = 0; row < 3; ++row)
                palette_.emplace_back(m[0][row], m[1][row], m[2][row], m[3][row]);
        }
        visibleCount_ += inView ? 1 : 0;
    });
}

void SkinnedPass::SetJoints(GLint location, const Item& item) {
    glUniform4fv(location, static_cast<GLsizei>(item.jointCount * 3),
                 glm::value_ptr(palette_[item.firstJoint]));
}

void SkinnedPass::Draw(const Item& item) {
    SetJoints(lit_.extra(kJoints), item);
    glUniform1f(lit_.extra(kFadeNear), item.nearCamera ? 1.0f : 0.0f);
    for (const Part& p : item.model->parts) {
        glUniform4fv(lit_.extra(kColor), 1, glm::value_ptr(item.tint));
        glm::vec3 emission = p.emission + item.emission;
        glUniform3fv(lit_.extra(kEmission), 1, glm::value_ptr(emission));
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glUniform1i(lit_.textured(), p.texture != white_);
        glBindVertexArray(p.vao);
        glDrawElements(GL_TRIANGLES, p.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
}

void SkinnedPass::DrawOpaque(const FrameView& view, const LightingUniforms& lighting) {
    if (items_.empty() || !lit_.Use(view, lighting)) return;
    for (const Item& item : items_)
        if (item.inView && !item.faded()) Draw(item);
    glBindVertexArray(0);
}

void SkinnedPass::DrawTransparent(const FrameView& view, const LightingUniforms& lighting) {
    fadedOrder_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i)
        if (items_[i].inView && items_[i].faded()) fadedOrder_.push_back(i);
    if (fadedOrder_.empty()) return;
    std::sort(fadedOrder_.begin(), fadedOrder_.end(),
              [&](uint32_t a, uint32_t b) { return items_[a].distance > items_[b].distance; });
    if (!lit_.Use(view, lighting)) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (uint32_t i : fadedOrder_) Draw(items_[i]);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void SkinnedPass::DrawShadowCasters(const glm::mat4& lightViewProjection) {
    if (items_.empty()) return;
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glCullFace(GL_FRONT);
    for (const Item& item : items_) {
        if (!item.casts) continue;
        SetJoints(shadowJoints_, item);
        for (const Part& p : item.model->parts) {
            glBindVertexArray(p.vao);
            glDrawElements(GL_TRIANGLES, p.indexCount, GL_UNSIGNED_INT, nullptr);
            ++drawCalls_;
        }
    }
    glBindVertexArray(0);
    glCullFace(GL_BACK);
}

}  // namespace engine::render
