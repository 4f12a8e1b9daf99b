/*
 * Turns a glTF file into a self-contained ModelAsset. LoadGltfModel lets tinygltf parse the
 * container, then copies nodes, meshes, materials, skins and clips in file order, so the indices
 * they hold into one another stay valid. Numeric data passes through ReadFlat, which converts
 * accessors to floats, and the typed readers regroup it. Bad data found on the way throws, and
 * LoadGltfModel turns that into a null result with an error text, so callers get a whole model or
 * none.
 */
#include "engine/assets/gltf_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

// tinygltf's JSON is nlohmann's, as the scene files'. Images are kept
// encoded (see KeepEncoded), so it needs no image library here.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_INCLUDE_JSON
#include <tiny_gltf.h>

namespace engine {

// Exact, case-sensitive match; of clips sharing a name the first wins. The pointer aims into
// `clips`, so it lasts no longer than the asset does.
const SkeletalClip* ModelAsset::FindClip(std::string_view name) const {
    for (const SkeletalClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

// Thrown by the readers below for data they refuse; LoadGltfModel catches it, and its text becomes
// the caller's error.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The image callback handed to tinygltf: it copies the file's PNG or JPEG bytes untouched, and
// as_is marks them as not being decoded pixels. Returning true lets the load go on without an
// image decoder.
bool KeepEncoded(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// Reads accessor `index` as `count` x N floats (normalised integers scaled
// to 0..1, plain integers converted), whatever its component type.
std::vector<float> ReadFlat(const tinygltf::Model& m, int index, int N) {
    // A missing attribute arrives here as -1, so callers may pass an optional index straight
    // through when they want its absence to be an error.
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size())
        throw Fault(fmt::format("no accessor {}", index));
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (components != N)
        throw Fault(fmt::format("accessor {} has {} components, not {}", index, components, N));
    std::vector<float> out(a.count * static_cast<size_t>(N), 0.0f);
    if (a.bufferView < 0) return out;  // all zeros (no sparse data here)
    // at() throws on a bad index, which ends the load just as a Fault does.
    const tinygltf::BufferView& view = m.bufferViews.at(static_cast<size_t>(a.bufferView));
    const tinygltf::Buffer& buffer = m.buffers.at(static_cast<size_t>(view.buffer));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (size <= 0) throw Fault(fmt::format("accessor {} has an unknown component type", index));
    // A stride of 0 means tightly packed: three floats then lie 12 bytes apart.
    size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size * N);
    size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: 3 positions of 12 bytes at
    // stride 32 need 2 * 32 + 12 = 76 bytes, not 96. The test of count comes first because count -
    // 1 would wrap around at zero.
    if (a.count &&
        start + stride * (a.count - 1) + static_cast<size_t>(size * N) > buffer.data.size())
        throw Fault(fmt::format("accessor {} runs past its buffer", index));
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = buffer.data.data() + start + stride * i;
        for (int c = 0; c < N; ++c) {
            const unsigned char* q = p + c * size;
            float v = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied rather than cast, since the bytes need not be aligned for a float;
                    // the wider integers below do the same.
                    std::memcpy(&v, q, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = *q;
                    if (a.normalized) v /= 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE:
                    v = static_cast<float>(static_cast<int8_t>(*q));
                    // Signed bytes reach -128, and -128 / 127 is about -1.008, so the result is
                    // clamped to keep the range -1 to 1.
                    if (a.normalized) v = std::max(v / 127.0f, -1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t x;
                    std::memcpy(&x, q, 2);
                    v = x;
                    if (a.normalized) v /= 65535.0f;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    int16_t x;
                    std::memcpy(&x, q, 2);
                    v = x;
                    if (a.normalized) v = std::max(v / 32767.0f, -1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t x;
                    std::memcpy(&x, q, 4);
                    v = static_cast<float>(x);
                    break;
                }
                default:
                    throw Fault(fmt::format("accessor {} has an unknown component type", index));
            }
            out[i * static_cast<size_t>(N) + static_cast<size_t>(c)] = v;
        }
    }
    return out;
}

// Regroups the flat floats into vectors: 6 floats with N = 3 make 2 vectors. ReadFlat has already
// refused an accessor whose component count is not N, so nothing is left over.
template <int N>
std::vector<glm::vec<N, float>> ReadFloats(const tinygltf::Model& m, int index) {
    std::vector<float> flat = ReadFlat(m, index, N);
    std::vector<glm::vec<N, float>> out(flat.size() / N);
    for (size_t i = 0; i < out.size(); ++i)
        for (int c = 0; c < N; ++c) out[i][c] = flat[i * N + static_cast<size_t>(c)];
    return out;
}

// Without an index accessor the vertices are used in order, so 0, 1, 2, ... is written out and
// later code handles indexed meshes only. Given indices are checked against vertexCount, so none
// can reach past the vertex arrays.
std::vector<uint32_t> ReadIndices(const tinygltf::Model& m, int index, size_t vertexCount) {
    std::vector<uint32_t> out;
    if (index < 0) {
        out.reserve(vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<uint32_t>(i));
        return out;
    }
    const std::vector<glm::vec1> read = ReadFloats<1>(m, index);
    out.reserve(read.size());
    for (const glm::vec1& v : read) {
        auto i = static_cast<uint32_t>(v.x);
        if (i >= vertexCount)
            throw Fault(fmt::format("index {} past the {} vertices", i, vertexCount));
        out.push_back(i);
    }
    return out;
}

// Reads one triangle list. POSITION is required and sets the vertex count that the other
// attributes must match; normals, uvs and skinning data are optional.
ModelPrimitive ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p) {
    // tinygltf uses -1 for a mode that is not set, which is taken as triangles.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
        throw Fault("only triangle meshes are drawn");
    auto attribute = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    ModelPrimitive out;
    int position = attribute("POSITION");
    if (position < 0) throw Fault("a primitive has no POSITION");
    out.positions = ReadFloats<3>(m, position);
    size_t n = out.positions.size();
    if (int normal = attribute("NORMAL"); normal >= 0) out.normals = ReadFloats<3>(m, normal);
    if (int uv = attribute("TEXCOORD_0"); uv >= 0) out.uvs = ReadFloats<2>(m, uv);
    if (int joints = attribute("JOINTS_0"); joints >= 0) {
        const std::vector<glm::vec4> read = ReadFloats<4>(m, joints);
        // Joint indices come through the float reader and are narrowed to 16 bits here; floats
        // hold whole numbers of that size exactly.
        out.joints.assign(read.begin(), read.end());
        // Joints without weights fail: the lookup gives -1, which ReadFlat refuses.
        out.weights = ReadFloats<4>(m, attribute("WEIGHTS_0"));
    }
    // An empty array means the attribute is absent and passes. Joints and weights are compared
    // with each other first, so both must be there or neither.
    if ((!out.normals.empty() && out.normals.size() != n) ||
        (!out.uvs.empty() && out.uvs.size() != n) || out.joints.size() != out.weights.size() ||
        (!out.joints.empty() && out.joints.size() != n))
        throw Fault("a primitive's attributes differ in length");
    out.indices = ReadIndices(m, p.indices, n);
    if (out.indices.size() % 3) throw Fault("a primitive's indices are not whole triangles");
    // Missing normals are filled with straight up, so a primitive always has one normal per
    // vertex, unlike uvs, which may stay empty.
    if (out.normals.empty()) out.normals.assign(n, glm::vec3(0, 1, 0));
    out.material = p.material;
    if (n) {
        // Starts from the first vertex, not from the zero defaults, which would pull the origin
        // into the box: x values from 5 to 7 would give 0 to 7. With no vertices the box stays at
        // zero.
        out.boundsMin = out.boundsMax = out.positions[0];
        for (const glm::vec3& v : out.positions) {
            out.boundsMin = glm::min(out.boundsMin, v);
            out.boundsMax = glm::max(out.boundsMax, v);
        }
    }
    return out;
}

// A node carries either a matrix or separate translation, rotation and scale. Both end up as the
// separate form, which animation channels can replace part by part; parts the file leaves out keep
// ModelNode's defaults.
ModelNode ReadNode(const tinygltf::Node& n) {
    ModelNode out;
    out.name = n.name;
    out.mesh = n.mesh;
    out.skin = n.skin;
    out.children = n.children;
    if (n.matrix.size() == 16) {
        glm::mat4 mat;
        // glTF stores matrices by column, as glm does: element 13 lands in mat[3][1], the y of the
        // translation.
        for (int i = 0; i < 16; ++i)
            mat[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        out.translation = glm::vec3(mat[3]);
        // Each axis column's length is its scale, and dividing by it leaves the pure rotation: a
        // column (0, 2, 0) gives scale 2 and axis (0, 1, 0).
        out.scale = {glm::length(glm::vec3(mat[0])), glm::length(glm::vec3(mat[1])),
                     glm::length(glm::vec3(mat[2]))};
        out.rotation = glm::quat_cast(glm::mat3(glm::vec3(mat[0]) / out.scale.x,
                                                glm::vec3(mat[1]) / out.scale.y,
                                                glm::vec3(mat[2]) / out.scale.z));
        return out;
    }
    if (n.translation.size() == 3)
        out.translation = {n.translation[0], n.translation[1], n.translation[2]};
    // glTF orders a quaternion x, y, z, w, but this glm constructor takes w first.
    if (n.rotation.size() == 4)
        out.rotation =
            glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
    if (n.scale.size() == 3) out.scale = {n.scale[0], n.scale[1], n.scale[2]};
    return out;
}

// Converts one animation, a JointChannel per animated node property. Channels name their node
// rather than index it, so a clip does not depend on the node order of its file.
SkeletalClip ReadClip(const tinygltf::Model& m, const tinygltf::Animation& a) {
    SkeletalClip clip;
    clip.name = a.name;
    for (const tinygltf::AnimationChannel& ch : a.channels) {
        // A channel without a valid target node is skipped, not treated as an error.
        if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= m.nodes.size()) continue;
        const tinygltf::AnimationSampler& s = a.samplers.at(static_cast<size_t>(ch.sampler));
        JointChannel out;
        out.joint = m.nodes[static_cast<size_t>(ch.target_node)].name;
        if (ch.target_path == "translation")
            out.path = JointChannel::Translation;
        else if (ch.target_path == "rotation")
            out.path = JointChannel::Rotation;
        else if (ch.target_path == "scale")
            out.path = JointChannel::Scale;
        else
            continue;  // morph weights: not used
        const std::vector<glm::vec1> times = ReadFloats<1>(m, s.input);
        out.times.reserve(times.size());
        for (const glm::vec1& t : times) out.times.push_back(t.x);
        if (out.path == JointChannel::Rotation) {
            // Rotations stay in the file's x, y, z, w order, unlike ModelNode's quaternion.
            out.values = ReadFloats<4>(m, s.output);
        } else {
            const std::vector<glm::vec3> values = ReadFloats<3>(m, s.output);
            out.values.reserve(values.size());
            // Translations and scales are padded with w = 0 so that all paths share one vec4
            // array.
            for (const glm::vec3& v : values) out.values.emplace_back(v, 0);
        }
        out.step = s.interpolation == "STEP";
        if (s.interpolation == "CUBICSPLINE") {
            // In-tangent, value, out-tangent per key: keep the values, drawn linearly.
            std::vector<glm::vec4> values;
            values.reserve(out.values.size() / 3);
            // Starting at 1 in steps of 3 picks the middle of each triple: 2 keys bring 6 values,
            // of which 1 and 4 are kept.
            for (size_t i = 1; i < out.values.size(); i += 3) values.push_back(out.values[i]);
            out.values = std::move(values);
        }
        // Must follow the spline thinning, since only then is there one value per key. Refusing
        // empty channels also keeps times.back() below valid.
        if (out.times.size() != out.values.size() || out.times.empty())
            throw Fault(
                fmt::format("animation '{}' has a channel whose keys and values differ", a.name));
        // The clip lasts as long as its longest channel.
        clip.length = std::max(clip.length, out.times.back());
        clip.channels.push_back(std::move(out));
    }
    return clip;
}

}  // namespace

// Parses the file, then builds the asset step by step inside one try block. The asset is returned
// only at the end, so a failure at any step releases the partly built one.
std::shared_ptr<const ModelAsset> LoadGltfModel(const std::string& file, std::string& error,
                                                GltfRead read) {
    const bool geometry = read == GltfRead::Everything;
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(KeepEncoded, nullptr);
    tinygltf::Model m;
    std::string warn;
    // The file name's ending picks the binary or the text reader.
    bool binary = file.size() >= 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
    bool ok = binary ? reader.LoadBinaryFromFile(&m, &error, &warn, file)
                     : reader.LoadASCIIFromFile(&m, &error, &warn, file);
    if (!ok) {
        // Makes sure a failed read leaves a message even when tinygltf gives none.
        if (error.empty()) error = "cannot read the file";
        return nullptr;
    }
    try {
        auto out = std::make_shared<ModelAsset>();
        out->file = file;
        out->geometry = geometry;
        out->nodes.reserve(m.nodes.size());
        for (const tinygltf::Node& n : m.nodes) out->nodes.push_back(ReadNode(n));
        // Runs once all nodes are read, because a node may name a child that comes later in the
        // list.
        for (const ModelNode& n : out->nodes)
            for (int c : n.children)
                if (c < 0 || static_cast<size_t>(c) >= out->nodes.size())
                    throw Fault("a node names a child that is not there");
        // Without a default scene the first one is used; a file with no scenes leaves roots empty.
        int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
        if (!m.scenes.empty()) out->roots = m.scenes.at(static_cast<size_t>(scene)).nodes;
        for (const tinygltf::Mesh& mesh : m.meshes) {
            ModelMesh mm;
            mm.name = mesh.name;
            mm.primitives.reserve(mesh.primitives.size());
            for (const tinygltf::Primitive& p : mesh.primitives) {
                ModelPrimitive primitive = ReadPrimitive(m, p);  // checked either way
                if (!geometry) {
                    // Moving a fresh primitive over the full one frees its vertex arrays at once,
                    // keeping just the material and bounds. The bounds need the positions, so the
                    // read has to come first.
                    ModelPrimitive kept;
                    kept.material = primitive.material;
                    kept.boundsMin = primitive.boundsMin;
                    kept.boundsMax = primitive.boundsMax;
                    primitive = std::move(kept);
                }
                mm.primitives.push_back(std::move(primitive));
            }
            out->meshes.push_back(std::move(mm));
        }
        for (const tinygltf::Material& mat : m.materials) {
            ModelMaterial mm;
            mm.name = mat.name;
            const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) mm.baseColor = glm::vec4(f[0], f[1], f[2], f[3]);
            if (mat.emissiveFactor.size() == 3)
                mm.emissive =
                    glm::vec3(mat.emissiveFactor[0], mat.emissiveFactor[1], mat.emissiveFactor[2]);
            int texture = mat.pbrMetallicRoughness.baseColorTexture.index;
            // A material names a texture and the texture names its image, so one more lookup gives
            // the index into images. Without a valid texture it stays -1.
            if (texture >= 0 && static_cast<size_t>(texture) < m.textures.size())
                mm.baseColorImage = m.textures[static_cast<size_t>(texture)].source;
            out->materials.push_back(std::move(mm));
        }
        // The bytes are moved out of tinygltf's model, which is discarded on return, sparing a
        // second copy.
        if (geometry)
            for (tinygltf::Image& img : m.images)
                out->images.push_back({img.mimeType, std::move(img.image)});
        for (const tinygltf::Skin& s : m.skins) {
            ModelSkin ms;
            ms.joints = s.joints;
            if (s.inverseBindMatrices >= 0) {
                std::vector<float> flat = ReadFlat(m, s.inverseBindMatrices, 16);
                // Each matrix is 16 floats in column order, the layout make_mat4 reads.
                for (size_t i = 0; i + 16 <= flat.size(); i += 16)
                    ms.inverseBindMatrices.push_back(glm::make_mat4(&flat[i]));
            } else {
                // With no matrices in the file, glTF takes each as the identity, so one per joint
                // is filled in.
                ms.inverseBindMatrices.assign(s.joints.size(), glm::mat4(1));
            }
            // Matrix i belongs to joint i, so the two lists must be equally long.
            if (ms.inverseBindMatrices.size() != ms.joints.size())
                throw Fault("a skin's matrices and joints differ in number");
            out->skins.push_back(std::move(ms));
        }
        for (const tinygltf::Animation& a : m.animations) out->clips.push_back(ReadClip(m, a));
        return out;
    } catch (const std::exception& e) {
        // Catches Fault as well as the out_of_range that at() throws, so neither escapes to the
        // caller.
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
