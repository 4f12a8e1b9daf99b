/*
 * Draws models whose vertices follow a skeleton, as opaque, faded and shadow-casting geometry, by
 * one of two routes chosen in Init. On the GPU route the joint rows go to a vertex shader as
 * uniforms; on the processor route Stream bends the vertices once a frame and the shared mesh
 * programs draw them. Collect comes first in a frame: it uploads models on first sight, culls, and
 * fills items_ and palette_, which the draw methods then read until the next Collect empties them.
 * Uploaded models and textures stay cached until the destructor.
 */
#include "engine/render/skinned_pass.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/app/log.h"
#include "engine/assets/gltf_model.h"
#include "engine/fx/skinned_mesh_renderer.h"
#include "engine/render/image_io.h"
#include "engine/render/mesh_library.h"
#include "engine/render/model_prefetch.h"
#include "engine/render/scene_walk.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

// A model's vertex as read, with its material's colour.
struct SkinVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    // Bytes are enough because Upload replaces indices of kMaxJoints and above with 0 before
    // narrowing them.
    glm::u8vec4 joints;
    glm::vec4 weights;
    glm::u8vec4 color;
};

namespace {

// Tests a sphere against the six clip planes. It answers false once the sphere lies wholly behind
// one plane, so a sphere just outside a corner of the volume can still pass: the test may keep too
// much but does not drop something visible.
bool Touches(const glm::mat4& viewProjection, glm::vec3 centre, float radius) {
    // glm stores columns; after transposing, t[i] is a row of the matrix, which is what the plane
    // equations are built from.
    glm::mat4 t = glm::transpose(viewProjection);
    for (int i = 0; i < 3; ++i)
        for (float sign : {1.0f, -1.0f}) {
            // With sign 1 and i 0 this is w + x >= 0, the left plane; with sign -1 it is w - x >=
            // 0, the right one. The z pair assumes clip depth from -w to w.
            glm::vec4 p = t[3] + sign * t[i];
            // The plane's normal is not of unit length, so the radius is scaled by that length
            // instead of normalising the plane.
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p)))
                return false;
        }
    return true;
}

}  // namespace

// Primitives of one mesh that can share a draw, gathered by Upload and turned into one Part by
// UploadToGpu or KeepForProcessor.
struct SkinnedPass::Batch {
    GLuint texture;
    glm::vec3 emission;
    glm::vec4 color;  // on the processor, a textured batch's material colour; else 1
    std::vector<SkinVertex> vertices;
    std::vector<uint32_t> indices;
};

SkinnedPass::~SkinnedPass() {
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    for (auto& [key, model] : models_) {
        // A part's texture is not deleted here: it is borrowed from textures_, white_ or the
        // model's swatches.
        for (Part& p : model.parts) {
            if (p.vao) glDeleteVertexArrays(1, &p.vao);
            if (p.vbo) glDeleteBuffers(1, &p.vbo);
            if (p.ibo) glDeleteBuffers(1, &p.ibo);
        }
        if (model.indices) glDeleteBuffers(1, &model.indices);
        if (model.swatches) glDeleteTextures(1, &model.swatches);
    }
    // An image that failed to decode is stored as white_, so that name can come up again here and
    // below; GL ignores names that are no longer textures.
    for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture);
    if (white_) glDeleteTextures(1, &white_);
    if (streamVao_) glDeleteVertexArrays(1, &streamVao_);
    // GL skips zero names, so these need no test when the GPU route never made them.
    GLuint buffers[] = {streamBuffer_, instanceBuffer_};
    glDeleteBuffers(2, buffers);
}

namespace {
// The skinned lit program's own uniforms, in LitProgram::extra order.
enum Extra : size_t { kJoints, kColor, kEmission, kFadeNear };
}  // namespace

// Sets up one route and leaves the other's objects at zero. The mesh programs are kept by pointer
// and must outlive the pass. Returns false when a program of the GPU route cannot be built.
bool SkinnedPass::Init(bool onProcessor, bool softShadows, MeshPrograms& meshPrograms,
                       std::string& error) {
    using namespace shaders;
    onProcessor_ = onProcessor;
    meshPrograms_ = &meshPrograms;
    if (onProcessor_) {
        // One vertex array for every model: its vertex slots are pointed at a
        // model's stretch of the stream and its instance slots at a part's
        // instance, draw by draw; the layout is the mesh library's.
        glGenVertexArrays(1, &streamVao_);
        glGenBuffers(1, &streamBuffer_);
        glGenBuffers(1, &instanceBuffer_);
        glBindVertexArray(streamVao_);
        for (GLuint slot = 0; slot < 3; ++slot) glEnableVertexAttribArray(slot);
        // Seven slots: four columns of the model matrix, then colour, emission and texture
        // transform. The divisor of 1 makes them advance per instance rather than per vertex.
        for (GLuint i = 0; i < 7; ++i) {
            glEnableVertexAttribArray(MeshLibrary::kInstanceAttribute + i);
            glVertexAttribDivisor(MeshLibrary::kInstanceAttribute + i, 1);
        }
        glBindVertexArray(0);
        stream_.reserve(4 * 4096);
        instances_.reserve(16 * 8);
    } else {
        // The order of the sources matters, as kSkinnedVertex calls functions defined in the two
        // before it. The uniform names must stay in the order of the Extra enum, which indexes
        // them.
        lit_.Configure({kLitVertex, kSkinning, kSkinnedVertex},
                       {"uJointRows", "uColor", "uEmission", "uFadeNearPixels"});
        shadowProgram_ =
            BuildProgram({kVersion, kSkinning, kSkinnedShadowVertex}, {kShadowFragment}, error);
        if (!shadowProgram_ || !lit_.Prepare(softShadows, error)) return false;
        shadowJoints_ = glGetUniformLocation(shadowProgram_, "uJointRows");
        shadowViewProjection_ = glGetUniformLocation(shadowProgram_, "uViewProjection");
    }
    const unsigned char white[4] = {255, 255, 255, 255};
    // Besides being a texture, this name marks a part as untextured: batching and the uTextured
    // uniform both compare against it.
    white_ = TextureCache::Create(1, 1, white, false, true);
    // Room for sixteen models with full palettes at three rows a joint; more models just make the
    // vector grow.
    palette_.reserve(kMaxJoints * 3 * 16);
    scratch_.reserve(kMaxJoints);
    items_.reserve(16);
    fadedOrder_.reserve(16);
    return true;
}

// Looks an image up by the address of the asset and the image's index, decoding it on first use.
// The encoded bytes come from images, which may be a temporary copy of the model read for its
// geometry, so the key must use the lasting asset instead.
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
    // A failed decode is cached too, so the error is logged once and not at each later request.
    textures_.emplace(key, id);
    return id;
}

// Returns the drawable form of one mesh, building it on the first request. A mesh that cannot be
// read or does not exist gives a model without parts, which Collect skips.
const SkinnedPass::GpuModel& SkinnedPass::Upload(const ModelAsset& asset, int mesh) {
    auto key = std::make_pair(&asset, mesh);
    if (auto it = models_.find(key); it != models_.end()) return it->second;
    // The entry is made before anything can fail, so a broken model is not read from disk again
    // each frame. Items keep pointers to these entries while later models are added, so the
    // container must not move its elements.
    GpuModel& out = models_[key];
    if (mesh < 0 || static_cast<size_t>(mesh) >= asset.meshes.size()) return out;
    // The game keeps its models without their geometry: read it for the
    // upload, and let it go once it is on the GPU.
    std::shared_ptr<const ModelAsset> read;
    const ModelAsset* geometry = &asset;
    if (!asset.geometry) {
        std::string error;
        // Geometry prefetched earlier saves reading the file here, in the middle of a frame.
        if (prefetch_) read = prefetch_->Geometry(asset.file);
        if (!read) read = LoadGltfModel(asset.file, error);
        // The file is read anew, so its mesh count is checked again before it is indexed.
        if (!read || static_cast<size_t>(mesh) >= read->meshes.size()) {
            log_.Error(fmt::format("model {}: {}; not drawn", asset.file,
                                   read ? "its meshes changed" : error));
            return out;
        }
        geometry = read.get();
    }
    // Parts that share a texture (most share none) become one batch, each
    // vertex carrying its material's colour. Bent on the processor, a textured
    // part's colour goes with its draw instead, so such parts batch by colour too.
    std::vector<Batch> batches;
    // Inverted bounds, so the first primitive's box replaces them whole.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const ModelPrimitive& p : geometry->meshes[static_cast<size_t>(mesh)].primitives) {
        glm::vec4 color(1);
        glm::vec3 emission(0);
        GLuint texture = white_;
        if (p.material >= 0 && static_cast<size_t>(p.material) < asset.materials.size()) {
            // Materials come from the asset the game holds; vertices and encoded images come from
            // geometry, which may be the fresh copy.
            const ModelMaterial& m = asset.materials[static_cast<size_t>(p.material)];
            color = m.baseColor;
            emission = m.emissive;
            texture = Texture(asset, *geometry, m.baseColorImage);
        }
        // An untextured part keeps 1 here because its colour travels in the vertices, or through
        // the swatches on the processor route. A part whose image failed to decode has white_ and
        // counts as untextured.
        const glm::vec4 partColor = onProcessor_ && texture != white_ ? color : glm::vec4(1);
        // Two untextured parts, one red and one blue, with equal emission therefore share a batch,
        // while a different emission starts a new one.
        auto batch = std::find_if(batches.begin(), batches.end(), [&](const Batch& b) {
            return b.texture == texture && b.emission == emission && b.color == partColor;
        });
        if (batch == batches.end())
            batch = batches.insert(batches.end(), {texture, emission, partColor, {}, {}});
        // Taken before the vertices are added: if the batch already holds 100, this primitive's
        // index 5 becomes 105.
        auto base = static_cast<uint32_t>(batch->vertices.size());
        // Clamping stops bright colours from wrapping in a byte, and the half rounds to nearest:
        // 0.5 gives 127.5 + 0.5 = 128.
        glm::u8vec4 rgba(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
        for (size_t i = 0; i < p.positions.size(); ++i) {
            // Without joints of its own, a vertex follows joint 0 with full weight, which fits the
            // single matrix Collect supplies for a plain mesh. Normals must be as many as
            // positions.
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
    if (onProcessor_)
        KeepForProcessor(batches, out);
    else
        UploadToGpu(batches, out);
    if (!out.parts.empty()) {
        // The sphere encloses the box: from (-1, 0, -1) to (1, 2, 1) the centre is (0, 1, 0) and
        // the radius half the diagonal, about 1.73.
        out.boundsCentre = (lo + hi) * 0.5f;
        out.boundsRadius = glm::length(hi - lo) * 0.5f;
        out.boundsMin = lo;
        out.boundsMax = hi;
    }
    return out;
}

// Gives each batch its own vertex array and buffers, after which the geometry on the processor is
// no longer needed. The slots must match the locations in kSkinning and kSkinnedVertex.
void SkinnedPass::UploadToGpu(const std::vector<Batch>& batches, GpuModel& out) {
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
        // Not normalised: byte 7 must reach the shader as 7.0, where it is multiplied by 3 to find
        // row 21.
        attribute(3, 4, GL_UNSIGNED_BYTE, false, offsetof(SkinVertex, joints));
        attribute(4, 4, GL_FLOAT, false, offsetof(SkinVertex, weights));
        // Normalised, so a byte of 255 reaches the shader as 1.0.
        attribute(5, 4, GL_UNSIGNED_BYTE, true, offsetof(SkinVertex, color));
        // The index buffer's binding is part of the vertex array, so it has to be bound while that
        // array is, and the array released before another index buffer is bound.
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
}

// Joins the batches into one bind pose in memory, which Stream bends each frame, and one index
// buffer on the GPU, since indices do not change with the pose. Each Part is a range of those
// indices.
void SkinnedPass::KeepForProcessor(std::vector<Batch>& batches, GpuModel& out) {
    // The untextured parts' colours become texels of a small texture, and each
    // of their vertices looks up its own: the mesh programs take one colour a
    // draw, and a model has a dozen materials.
    std::vector<glm::u8vec4> colours;
    for (const Batch& b : batches)
        if (b.texture == white_)
            for (const SkinVertex& v : b.vertices)
                if (std::find(colours.begin(), colours.end(), v.color) == colours.end())
                    colours.push_back(v.color);
    // Power-of-two sides, sampled like the asset textures (a software GL then
    // reuses the programs it compiled for them); at texel centres, so the
    // filter reads each colour alone.
    int width = 1, height = 1;
    while (width < static_cast<int>(colours.size()) && width < 256) width *= 2;
    while (width * height < static_cast<int>(colours.size())) height *= 2;
    if (!colours.empty()) {
        // Twelve colours make a texture of 16 by 1, and 300 one of 256 by 2; texels left over stay
        // white.
        std::vector<glm::u8vec4> texels(static_cast<size_t>(width * height), glm::u8vec4(255));
        std::copy(colours.begin(), colours.end(), texels.begin());
        out.swatches = TextureCache::Create(width, height, &texels[0].x, true, true);
    }
    // Finds a colour's texel centre. With 300 colours, number 257 lies in column 1 of row 1, at
    // (1.5 / 256, 1.5 / 2). The colour is sure to be found, as the callers pass those gathered
    // above.
    auto swatch = [&](glm::u8vec4 c) {
        auto i = static_cast<int>(std::find(colours.begin(), colours.end(), c) - colours.begin());
        return glm::vec2((static_cast<float>(i % width) + 0.5f) / static_cast<float>(width),
                         (static_cast<float>(i / width) + 0.5f) / static_cast<float>(height));
    };
    std::vector<uint32_t> indices;
    for (const Batch& b : batches) {
        Part part;
        // Counted in indices, not bytes; DrawStreamed converts it.
        part.firstIndex = static_cast<GLsizei>(indices.size());
        part.indexCount = static_cast<GLsizei>(b.indices.size());
        part.emission = b.emission;
        part.color = b.color;
        // The swatches are not white_, so these parts are drawn as textured and pick up their
        // colours from there.
        part.texture = b.texture == white_ ? out.swatches : b.texture;
        const auto base = static_cast<uint32_t>(out.bindPose.size());
        for (const SkinVertex& v : b.vertices)
            out.bindPose.push_back({v.position, v.normal,
                                    b.texture == white_ ? swatch(v.color) : v.uv, v.joints,
                                    v.weights});
        for (uint32_t i : b.indices) indices.push_back(base + i);
        out.parts.push_back(part);
    }
    glGenBuffers(1, &out.indices);
    // With a vertex array still bound, the next call would replace that array's index buffer.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Builds the frame's list of models to draw. A null light matrix means no shadows, so then nothing
// is marked as a caster.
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
        // The longest axis sets the scale, so the sphere still covers a model stretched in one
        // direction. A radius of 1 at scale 2 becomes 1 * 2 * 1.5 = 3.
        float scale = std::max({glm::length(glm::vec3(root[0])), glm::length(glm::vec3(root[1])),
                                glm::length(glm::vec3(root[2]))});
        float radius = model.boundsRadius * scale * 1.5f;
        bool inView = Touches(view.viewProjection, centre, radius);
        bool casts =
            lightViewProjection && r->castShadows && Touches(*lightViewProjection, centre, radius);
        // A model out of the camera's sight is kept if it casts, as its shadow may fall where the
        // camera looks.
        if (!inView && !casts) return;
        // Joints past the limit are dropped; Upload has already pointed their vertices at joint 0.
        auto count = static_cast<uint32_t>(std::min<size_t>(scratch_.size(), kMaxJoints));
        glm::vec4 tint = r->sharedMaterial().color;
        OcclusionFade::MeshFade fade;
        // A model with a skeleton is a figure: another runner, thinned in front of the focus.
        if (inView && !OcclusionFade::InFocus(&r->node(), view.focus))
            fade = occlusion.Fade(r, WorldBox::From(root, model.boundsMin, model.boundsMax), centre,
                                  radius, r->skin >= 0);
        tint.a *= fade.alpha;
        // The palette's size is read before this model's rows go in, so it is the index of its
        // first row, not of a joint: after one model of 20 joints the next starts at 60.
        items_.push_back({&model, static_cast<uint32_t>(palette_.size()), count, tint,
                          glm::vec3(r->sharedMaterial().emission), inView, casts, fade.nearCamera,
                          glm::distance(centre, view.cameraPosition)});
        // glm indexes column first, so each step gathers one row across the four columns. The
        // fourth row of an affine matrix is 0, 0, 0, 1 and is left out.
        for (uint32_t j = 0; j < count; ++j) {
            const glm::mat4& m = scratch_[j];
            for (int row = 0; row < 3; ++row)
                palette_.emplace_back(m[0][row], m[1][row], m[2][row], m[3][row]);
        }
        visibleCount_ += inView ? 1 : 0;
    });
    // Waits for the end of the walk, when the items and palette are complete.
    if (onProcessor_) Stream();
}

// Bends each item's vertices into one shared stream and writes one instance per part. The shadow
// and lit draws then read the same result, so the skinning is paid for once a frame.
void SkinnedPass::Stream() {
    stream_.clear();
    instances_.clear();
    for (Item& item : items_) {
        const GpuModel& model = *item.model;
        // Offsets are stored, not pointers, because the vectors may move as they grow.
        item.firstVertex = static_cast<uint32_t>(stream_.size());
        item.firstInstance = static_cast<uint32_t>(instances_.size());
        stream_.resize(stream_.size() + model.bindPose.size());
        SkinVertices(model.bindPose.data(), model.bindPose.size(),
                     palette_.data() + item.firstJoint, item.jointCount,
                     stream_.data() + item.firstVertex);
        // The vertices are in the world already: each part's instance only
        // carries its colour and emission.
        for (const Part& p : model.parts) {
            InstanceData& d = instances_.emplace_back();
            d.model[0] = {1, 0, 0, 0};
            d.model[1] = {0, 1, 0, 0};
            d.model[2] = {0, 0, 1, 0};
            d.model[3] = {0, 0, 0, 1};
            // For untextured parts p.color is 1 and the swatch supplies the material's colour; for
            // textured ones it is the material's colour itself.
            d.color = item.tint * p.color;
            // The mesh vertex shader reads w as the switch for the near fade.
            d.emission = glm::vec4(p.emission + item.emission, item.nearCamera ? 1 : 0);
            // No offset and a scale of 1, so the texture coordinates pass through unchanged.
            d.uv = {0, 0, 1, 1};
        }
    }
    // Sub-data into stores that only grow: a software GL reads the vertices
    // as it draws, so nothing waits on last frame's.
    auto upload = [](GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        if (bytes > capacity) {
            // Twice the need, so a slowly growing scene seldom reallocates: 100 KB asks for 200,
            // which lasts until a frame exceeds that.
            capacity = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr,
                         GL_STREAM_DRAW);
        }
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    };
    upload(streamBuffer_, streamBytes_, stream_.data(), stream_.size() * sizeof(Vertex));
    upload(instanceBuffer_, instanceBytes_, instances_.data(),
           instances_.size() * sizeof(InstanceData));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Sends one item's rows to the program in use, which must be the one the location belongs to. The
// shader's array holds 96 rows, or 32 joints.
void SkinnedPass::SetJoints(GLint location, const Item& item) {
    glUniform4fv(location, static_cast<GLsizei>(item.jointCount * 3),
                 glm::value_ptr(palette_[item.firstJoint]));
}

// Draws one item with the lit program, which the caller must have put in use.
void SkinnedPass::Draw(const Item& item) {
    if (onProcessor_) {
        DrawStreamed(item, true);
        return;
    }
    // Joints and near fade are the same for the whole model, so they are set once, before its
    // parts.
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

// Draws one item from the stream. With lit false the textures are skipped, since the shadow pass
// writes depth alone.
void SkinnedPass::DrawStreamed(const Item& item, bool lit) {
    glBindVertexArray(streamVao_);
    // Each attribute pointer remembers the buffer bound when it is set, so this has to come before
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    // A model's indices count from its own first vertex, so the pointers are moved to where its
    // vertices start in the stream.
    const uintptr_t base = uintptr_t{item.firstVertex} * sizeof(Vertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, item.model->indices);
    const LitProgram& program = meshPrograms_->lit();
    uint32_t instance = item.firstInstance;
    for (const Part& p : item.model->parts) {
        // Stream wrote the instances in the order of the parts, so counting up keeps the two in
        // step.
        MeshPrograms::PointInstances(instanceBuffer_, instance++);
        if (lit) {
            glBindTexture(GL_TEXTURE_2D, p.texture);
            glUniform1i(program.textured(), p.texture != white_);
        }
        // The offset is in bytes: a first index of 300 becomes 1200.
        glDrawElementsInstanced(
            GL_TRIANGLES, p.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(p.firstIndex) * sizeof(uint32_t)), 1);
        ++drawCalls_;
    }
}

LitProgram& SkinnedPass::Program() {
    return onProcessor_ ? meshPrograms_->lit() : lit_;
}

// Draws the visible items that are not faded. The faded ones are left to DrawTransparent, which
// has to come later so that they blend over what is behind them.
void SkinnedPass::DrawOpaque(const FrameView& view, const LightingUniforms& lighting) {
    if (items_.empty() || !Program().Use(view, lighting)) return;
    for (const Item& item : items_)
        if (item.inView && !item.faded()) Draw(item);
    glBindVertexArray(0);
}

void SkinnedPass::DrawTransparent(const FrameView& view, const LightingUniforms& lighting) {
    fadedOrder_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i)
        if (items_[i].inView && items_[i].faded()) fadedOrder_.push_back(i);
    if (fadedOrder_.empty()) return;
    // Farthest first, because blending needs what lies behind to be drawn already. Indices are
    // sorted, so the items stay where they are.
    std::sort(fadedOrder_.begin(), fadedOrder_.end(),
              [&](uint32_t a, uint32_t b) { return items_[a].distance > items_[b].distance; });
    if (!Program().Use(view, lighting)) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes, a faded model does not hide another one drawn after it.
    glDepthMask(GL_FALSE);
    for (uint32_t i : fadedOrder_) Draw(items_[i]);
    // Restored for later passes; a depth clear obeys this mask as well.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws the casters into the framebuffer bound by the caller, between ShadowMap's Begin and End.
// The matrix should be the one given to Collect, which chose the casters by it.
void SkinnedPass::DrawShadowCasters(const glm::mat4& lightViewProjection) {
    if (items_.empty()) return;
    if (onProcessor_) {
        meshPrograms_->UseShadow(lightViewProjection);
    } else {
        glUseProgram(shadowProgram_);
        glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    }
    // Drawing the back faces puts the stored depth behind the lit surface, so that surface is less
    // prone to shadowing itself. It relies on the culling that ShadowMap::Begin turns on.
    glCullFace(GL_FRONT);
    for (const Item& item : items_) {
        if (!item.casts) continue;
        if (onProcessor_) {
            DrawStreamed(item, false);
            continue;
        }
        // Uniforms belong to a program, so the joints are sent here as well as for the lit draw.
        SetJoints(shadowJoints_, item);
        for (const Part& p : item.model->parts) {
            glBindVertexArray(p.vao);
            glDrawElements(GL_TRIANGLES, p.indexCount, GL_UNSIGNED_INT, nullptr);
            ++drawCalls_;
        }
    }
    glBindVertexArray(0);
    // Back to GL's default, which later passes would otherwise find reversed.
    glCullFace(GL_BACK);
}

}  // namespace engine::render
