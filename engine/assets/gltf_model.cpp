/*
 * Turns a glTF file into a ModelAsset: tinygltf parses it, then LoadGltfModel copies nodes,
 * meshes, materials, images, skins and clips into the engine's own types. The file is not taken at
 * its word. Accessor data goes through Locate, which bounds it before a byte is read, and links
 * between parts go through Index. A failed check throws Fault, which LoadGltfModel catches and
 * turns into a null result with a one-line error, so a caller gets a whole model or none. Node
 * links are checked late, because they need both the meshes and the skins.
 */
#include "engine/assets/gltf_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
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

// A plain search in file order, so of two clips with one name the first is found. The pointer
// leads into `clips` and lasts no longer than the asset.
const SkeletalClip* ModelAsset::FindClip(std::string_view name) const {
    for (const SkeletalClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// tinygltf calls this for an image in place of a decoder. The bytes are copied because they belong
// to the caller, and `as_is` marks them as still encoded; returning true lets the load go on.
bool KeepEncoded(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// Some index or count in the file, checked against what it indexes.
size_t Index(int index, size_t count, const char* what) {
    // With a count of 3 the indices 0 to 2 pass and 3 does not. A negative number, tinygltf's way
    // of saying a link is absent, fails too, so callers test optional links first.
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw Fault(fmt::format("{} {} is not there ({} in the file)", what, index, count));
    return static_cast<size_t>(index);
}

// An accessor's elements, located and bounded: `count` elements of
// `components` values of `size` bytes each, `stride` bytes apart from
// `first` (null for an accessor without a buffer view, which reads zeros).
struct Elements {
    const unsigned char* first = nullptr;
    size_t count = 0, stride = 0;
    int components = 0, size = 0, componentType = 0;
    bool normalized = false;
};

// An accessor without a buffer view holds zeros; more than this many of them
// is a file built to exhaust memory.
constexpr size_t kMaxZeroElements = size_t{1} << 24;

// Every offset, stride and count of accessor `index` checked against its
// view and buffer, in arithmetic that cannot wrap.
Elements Locate(const tinygltf::Model& m, int index, int components) {
    const tinygltf::Accessor& a = m.accessors[Index(index, m.accessors.size(), "accessor")];
    const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (have != components)
        throw Fault(fmt::format("accessor {} has {} components, not {}", index, have, components));
    Elements e;
    e.count = a.count;
    e.components = components;
    e.componentType = a.componentType;
    e.normalized = a.normalized;
    e.size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (e.size <= 0) throw Fault(fmt::format("accessor {} has an unknown component type", index));
    const size_t element = static_cast<size_t>(e.size * components);
    // No view: `first` stays null, which the readers take as a sign to return their zero-filled
    // output.
    if (a.bufferView < 0) {
        if (e.count > kMaxZeroElements)
            throw Fault(fmt::format("accessor {} holds {} elements and no data", index, e.count));
        return e;
    }
    const tinygltf::BufferView& view =
        m.bufferViews[Index(a.bufferView, m.bufferViews.size(), "buffer view")];
    const tinygltf::Buffer& buffer = m.buffers[Index(view.buffer, m.buffers.size(), "buffer")];
    size_t viewEnd = 0;
    if (__builtin_add_overflow(view.byteOffset, view.byteLength, &viewEnd) ||
        viewEnd > buffer.data.size())
        throw Fault(fmt::format("buffer view {} runs past its buffer", a.bufferView));
    // A stride of 0 means the elements are packed. Positions and normals interleaved as floats
    // have a stride of 24 for elements of 12 bytes; a stride under the element size would make
    // elements overlap.
    e.stride = view.byteStride ? view.byteStride : element;
    if (e.stride < element)
        throw Fault(fmt::format("buffer view {} has a stride of {} for elements of {} bytes",
                                a.bufferView, e.stride, element));
    // The last element's end: byteOffset + stride * (count - 1) + element.
    size_t end = 0;
    // For 3 elements of 12 bytes, 24 apart and starting at byte 12, the end is 24 * 2 + 12 + 12 =
    // 72, so a view of 72 bytes just fits. An empty accessor skips the sum, as count - 1 would
    // wrap.
    if (e.count && (__builtin_mul_overflow(e.stride, e.count - 1, &end) ||
                    __builtin_add_overflow(end, a.byteOffset, &end) ||
                    __builtin_add_overflow(end, element, &end) || end > view.byteLength))
        throw Fault(fmt::format("accessor {} runs past its buffer view", index));
    e.first = buffer.data.data() + view.byteOffset + a.byteOffset;
    return e;
}

// One component as a float: normalised integers scaled to 0..1 (or -1..1),
// plain integers converted.
float ReadComponent(const Elements& e, const unsigned char* q) {
    // The wider values are copied out with memcpy, since a byte offset from the file need not be
    // aligned for the type.
    switch (e.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, q, 4);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return e.normalized ? *q / 255.0f : *q;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            // A signed byte reaches -128, and -128 / 127 is a little under -1, so the result is
            // held at -1.
            float v = static_cast<float>(static_cast<int8_t>(*q));
            return e.normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t x;
            std::memcpy(&x, q, 2);
            return e.normalized ? x / 65535.0f : x;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t x;
            std::memcpy(&x, q, 2);
            return e.normalized ? std::max(x / 32767.0f, -1.0f) : x;
        }
        // A float holds whole numbers exactly only up to 2^24, which is why indices are read by
        // ReadWhole instead.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t x;
            std::memcpy(&x, q, 4);
            return static_cast<float>(x);
        }
    }
    // Reached by types that have a known size but no case above, such as double.
    throw Fault("an accessor has an unknown component type");
}

// Reads accessor `index` as `count` x N floats, whatever its component type.
std::vector<float> ReadFlat(const tinygltf::Model& m, int index, int N) {
    // Values lie element after element: with N = 3, component 1 of element 2 is at 2 * 3 + 1 = 7.
    const Elements e = Locate(m, index, N);
    std::vector<float> out(e.count * static_cast<size_t>(N), 0.0f);  // bounded by Locate
    if (!e.first) return out;
    for (size_t i = 0; i < e.count; ++i)
        for (int c = 0; c < N; ++c)
            out[i * static_cast<size_t>(N) + static_cast<size_t>(c)] =
                ReadComponent(e, e.first + e.stride * i + static_cast<size_t>(c * e.size));
    return out;
}

template <int N>
std::vector<glm::vec<N, float>> ReadFloats(const tinygltf::Model& m, int index) {
    std::vector<float> flat = ReadFlat(m, index, N);
    std::vector<glm::vec<N, float>> out(flat.size() / N);
    for (size_t i = 0; i < out.size(); ++i)
        for (int c = 0; c < N; ++c) out[i][c] = flat[i * N + static_cast<size_t>(c)];
    return out;
}

// Reads accessor `index` as whole numbers (indices, joints), each below
// `limit`: unsigned integer components only, so no value is rounded.
std::vector<uint32_t> ReadWhole(const tinygltf::Model& m, int index, int N, uint64_t limit,
                                const char* what) {
    const Elements e = Locate(m, index, N);
    if (e.normalized || (e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                         e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                         e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
        throw Fault(fmt::format("accessor {} of {} is not of whole numbers", index, what));
    std::vector<uint32_t> out(e.count * static_cast<size_t>(N), 0);
    if (!e.first) return out;
    for (size_t i = 0; i < e.count; ++i)
        for (int c = 0; c < N; ++c) {
            const unsigned char* q = e.first + e.stride * i + static_cast<size_t>(c * e.size);
            uint32_t v = *q;
            if (e.size == 2) {
                uint16_t x;
                std::memcpy(&x, q, 2);
                v = x;
            } else if (e.size == 4) {
                std::memcpy(&v, q, 4);
            }
            if (v >= limit) throw Fault(fmt::format("{} {} past the {} there are", what, v, limit));
            out[i * static_cast<size_t>(N) + static_cast<size_t>(c)] = v;
        }
    return out;
}

// A primitive without an index accessor uses its vertices in order: 6 vertices give 0 to 5, two
// triangles.
std::vector<uint32_t> ReadIndices(const tinygltf::Model& m, int index, size_t vertexCount) {
    if (index >= 0) return ReadWhole(m, index, 1, vertexCount, "vertex index");
    std::vector<uint32_t> out;
    out.reserve(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<uint32_t>(i));
    return out;
}

ModelPrimitive ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p) {
    // -1 is tinygltf's value for a mode that was not set, and glTF's default is triangles.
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
    // The limit of 65536 makes the values fit the 16-bit joint vectors they are narrowed to.
    if (int joints = attribute("JOINTS_0"); joints >= 0) {
        // Checked against the skin that draws the mesh once the nodes are read.
        const std::vector<uint32_t> read = ReadWhole(m, joints, 4, 65536, "joint");
        out.joints.resize(read.size() / 4);
        for (size_t i = 0; i < out.joints.size(); ++i)
            out.joints[i] =
                glm::u16vec4(read[4 * i], read[4 * i + 1], read[4 * i + 2], read[4 * i + 3]);
        const int weights = attribute("WEIGHTS_0");
        if (weights < 0) throw Fault("a primitive has JOINTS_0 but no WEIGHTS_0");
        out.weights = ReadFloats<4>(m, weights);
    }
    // An empty list stands for an attribute the file leaves out, so normals, texture coordinates
    // and joints may be missing, but a list that is there has one entry per vertex. A vertex
    // number then stays within it.
    if ((!out.normals.empty() && out.normals.size() != n) ||
        (!out.uvs.empty() && out.uvs.size() != n) || out.joints.size() != out.weights.size() ||
        (!out.joints.empty() && out.joints.size() != n))
        throw Fault("a primitive's attributes differ in length");
    out.indices = ReadIndices(m, p.indices, n);
    if (out.indices.size() % 3) throw Fault("a primitive's indices are not whole triangles");
    // Upward normals stand in for missing ones, so `normals` has n entries from here on. `uvs`
    // gets no such filling and may stay empty.
    if (out.normals.empty()) out.normals.assign(n, glm::vec3(0, 1, 0));
    out.material = p.material;
    // The box starts from the first vertex, not from zero, which would pull the origin into the
    // bounds of a mesh that lies away from it. Without vertices the bounds keep their defaults.
    if (n) {
        out.boundsMin = out.boundsMax = out.positions[0];
        for (const glm::vec3& v : out.positions) {
            out.boundsMin = glm::min(out.boundsMin, v);
            out.boundsMax = glm::max(out.boundsMax, v);
        }
    }
    return out;
}

// The parser's messages can run over several lines; the log takes one.
std::string OneLine(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    // The end is trimmed beforehand so that a closing line break adds no separator: the two lines
    // "bad buffer" and "bad view" become "bad buffer; bad view".
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "; ";
        else if (c != '\r')
            out += c;
    }
    return out;
}

template <int N>
bool Finite(const glm::vec<N, float>& v) {
    for (int i = 0; i < N; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

bool Finite(const ModelNode& n) {
    return Finite(n.translation) && Finite(n.scale) &&
           Finite(glm::vec4(n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w));
}

ModelNode ReadNode(const tinygltf::Node& n) {
    ModelNode out;
    out.name = n.name;
    out.mesh = n.mesh;
    out.skin = n.skin;
    out.children = n.children;
    // A matrix, when given, wins over separate translation, rotation and scale, and is taken apart
    // into those three.
    if (n.matrix.size() == 16) {
        glm::mat4 mat;
        // glTF and glm both store matrices by column, so entry 13 goes to column 3, row 1: the y
        // of the translation.
        for (int i = 0; i < 16; ++i)
            mat[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        out.translation = glm::vec3(mat[3]);
        out.scale = {glm::length(glm::vec3(mat[0])), glm::length(glm::vec3(mat[1])),
                     glm::length(glm::vec3(mat[2]))};
        // The column lengths are the scale, and dividing by them leaves unit columns for
        // quat_cast. A column of length 0 gives NaN here, which the Finite check in LoadGltfModel
        // then refuses.
        out.rotation = glm::quat_cast(glm::mat3(glm::vec3(mat[0]) / out.scale.x,
                                                glm::vec3(mat[1]) / out.scale.y,
                                                glm::vec3(mat[2]) / out.scale.z));
        return out;
    }
    // An absent part has an empty array and keeps ModelNode's default.
    if (n.translation.size() == 3)
        out.translation = {n.translation[0], n.translation[1], n.translation[2]};
    // The file lists x, y, z, w, while glm's constructor takes w first.
    if (n.rotation.size() == 4)
        out.rotation =
            glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
    if (n.scale.size() == 3) out.scale = {n.scale[0], n.scale[1], n.scale[2]};
    return out;
}

// A clip's keys must be finite and in time order: sampling searches them.
void CheckKeys(const JointChannel& ch, const std::string& clip) {
    // ReadClip takes times.back() soon after this check, so an empty channel must stop here.
    if (ch.times.empty() || ch.times.size() != ch.values.size())
        throw Fault(fmt::format("animation '{}' has a channel whose keys and values differ", clip));
    for (size_t i = 0; i < ch.times.size(); ++i) {
        // Equal times are allowed, such as for a sudden jump: 0, 0.5, 0.5, 1 passes and 0, 0.5,
        // 0.4 does not.
        if (!std::isfinite(ch.times[i]) || (i && ch.times[i] < ch.times[i - 1]))
            throw Fault(
                fmt::format("animation '{}' has key times that are not finite and in order", clip));
        if (!Finite(ch.values[i]))
            throw Fault(fmt::format("animation '{}' has a key value that is not finite", clip));
    }
}

SkeletalClip ReadClip(const tinygltf::Model& m, const tinygltf::Animation& a) {
    SkeletalClip clip;
    clip.name = a.name;
    for (const tinygltf::AnimationChannel& ch : a.channels) {
        // Checked before the path is looked at, so a bad node number refuses the file even on a
        // channel that is then skipped.
        const size_t target = Index(ch.target_node, m.nodes.size(), "animated node");
        const tinygltf::AnimationSampler& s =
            a.samplers[Index(ch.sampler, a.samplers.size(), "animation sampler")];
        JointChannel out;
        out.joint = m.nodes[target].name;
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
        // Both kinds end up as vec4: a quaternion fills it as x, y, z, w, and a translation or
        // scale leaves w at 0.
        if (out.path == JointChannel::Rotation) {
            out.values = ReadFloats<4>(m, s.output);
        } else {
            const std::vector<glm::vec3> values = ReadFloats<3>(m, s.output);
            out.values.reserve(values.size());
            for (const glm::vec3& v : values) out.values.emplace_back(v, 0);
        }
        out.step = s.interpolation == "STEP";
        if (s.interpolation == "CUBICSPLINE") {
            // In-tangent, value, out-tangent per key: keep the values, drawn linearly.
            std::vector<glm::vec4> values;
            values.reserve(out.values.size() / 3);
            // Two keys come as six values, and those at 1 and 4 are kept. This brings the list
            // back to one value per time, which CheckKeys asks for.
            for (size_t i = 1; i < out.values.size(); i += 3) values.push_back(out.values[i]);
            out.values = std::move(values);
        }
        CheckKeys(out, a.name);
        // Times are in order by now, so the last is the largest; channels ending at 1.0 and 1.5
        // give a clip length of 1.5.
        clip.length = std::max(clip.length, out.times.back());
        clip.channels.push_back(std::move(out));
    }
    return clip;
}

// The node tree is a forest: every child index is a node, no node has two
// parents and no node is its own ancestor (a loop, or a node shared by two
// parents, would make the import run forever or grow without bound).
void CheckTree(const std::vector<ModelNode>& nodes, const std::vector<int>& roots) {
    std::vector<int> parent(nodes.size(), -1);
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int c : nodes[i].children) {
            const size_t child = Index(c, nodes.size(), "child node");
            if (parent[child] >= 0 || child == i)
                throw Fault(fmt::format("node {} has more than one parent", child));
            parent[child] = static_cast<int>(i);
        }
    // Walking up from each node must reach a root within nodes.size() steps.
    for (size_t i = 0; i < nodes.size(); ++i) {
        int at = static_cast<int>(i);
        // One parent per node does not rule out a loop: if 1 holds 2 and 2 holds 1, both pass the
        // test above but the climb never reaches -1. A chain without a loop takes at most
        // nodes.size() hops, so going over that proves one.
        for (size_t steps = 0; at >= 0; ++steps) {
            if (steps > nodes.size()) throw Fault(fmt::format("node {} is its own ancestor", i));
            at = parent[static_cast<size_t>(at)];
        }
    }
    // A scene node that is also a child would be reached twice, once as a root and once through
    // its parent.
    for (int r : roots)
        if (parent[Index(r, nodes.size(), "scene node")] >= 0)
            throw Fault(fmt::format("scene node {} is also a child", r));
}

ModelSkin ReadSkin(const tinygltf::Model& m, const tinygltf::Skin& s) {
    ModelSkin out;
    std::vector<bool> seen(m.nodes.size(), false);
    for (int j : s.joints) {
        const size_t node = Index(j, m.nodes.size(), "joint node");
        if (seen[node]) throw Fault(fmt::format("a skin names node {} twice", node));
        seen[node] = true;
    }
    out.joints = s.joints;
    if (s.inverseBindMatrices >= 0) {
        std::vector<float> flat = ReadFlat(m, s.inverseBindMatrices, 16);
        for (size_t i = 0; i + 16 <= flat.size(); i += 16)
            out.inverseBindMatrices.push_back(glm::make_mat4(&flat[i]));
    } else {
        // A skin without matrices gets identities, as glTF lays down.
        out.inverseBindMatrices.assign(s.joints.size(), glm::mat4(1));
    }
    if (out.inverseBindMatrices.size() != out.joints.size())
        throw Fault("a skin's matrices and joints differ in number");
    return out;
}

// Each node's mesh and skin are there, and a skinned mesh names only the
// skin's joints. `jointsUsed` is one past the highest joint each mesh names.
void CheckNodeLinks(const ModelAsset& model, const std::vector<uint32_t>& jointsUsed) {
    for (const ModelNode& n : model.nodes) {
        if (n.mesh >= 0) Index(n.mesh, model.meshes.size(), "mesh");
        if (n.skin < 0) continue;
        const ModelSkin& skin = model.skins[Index(n.skin, model.skins.size(), "skin")];
        // `n.mesh` was checked above, so it can index jointsUsed, which has one entry per mesh. A
        // mesh whose highest joint is 19 has 20 there and needs a skin of at least 20 joints.
        if (n.mesh >= 0 && jointsUsed[static_cast<size_t>(n.mesh)] > skin.joints.size())
            throw Fault(fmt::format("mesh {} names joint {} of a skin of {}", n.mesh,
                                    jointsUsed[static_cast<size_t>(n.mesh)] - 1,
                                    skin.joints.size()));
    }
}

}  // namespace

// `read` decides what is kept, not what is checked: without GltfRead::Everything the geometry is
// still read and tested, then dropped, so a file is accepted or refused alike either way.
std::shared_ptr<const ModelAsset> LoadGltfModel(const std::string& file, std::string& error,
                                                GltfRead read) {
    const bool geometry = read == GltfRead::Everything;
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(KeepEncoded, nullptr);
    tinygltf::Model m;
    std::string warn;
    // The size test comes first because size() - 4 would wrap for a shorter name. The match is
    // case-sensitive; any other ending is read as JSON text.
    bool binary = file.size() >= 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
    bool ok = false;
    try {
        ok = binary ? reader.LoadBinaryFromFile(&m, &error, &warn, file)
                    : reader.LoadASCIIFromFile(&m, &error, &warn, file);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!ok) {
        error = OneLine(error.empty() ? "cannot read the file" : error);
        return nullptr;
    }
    try {
        auto out = std::make_shared<ModelAsset>();
        out->file = file;
        out->geometry = geometry;
        out->nodes.reserve(m.nodes.size());
        for (const tinygltf::Node& n : m.nodes) {
            out->nodes.push_back(ReadNode(n));
            if (!Finite(out->nodes.back()))
                throw Fault(fmt::format("node {} has a transform that is not finite",
                                        out->nodes.size() - 1));
        }
        if (!m.scenes.empty()) {
            // With no default scene named, the first is used. A file without scenes leaves `roots`
            // empty.
            const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
            out->roots = m.scenes[Index(scene, m.scenes.size(), "scene")].nodes;
        }
        CheckTree(out->nodes, out->roots);
        std::vector<uint32_t> jointsUsed;
        for (const tinygltf::Mesh& mesh : m.meshes) {
            ModelMesh mm;
            mm.name = mesh.name;
            mm.primitives.reserve(mesh.primitives.size());
            uint32_t used = 0;
            for (const tinygltf::Primitive& p : mesh.primitives) {
                ModelPrimitive primitive = ReadPrimitive(m, p);  // checked either way
                // The 1 added leaves 0 free to mean a mesh without joints; a vertex on joints 0,
                // 3, 7 and 2 raises `used` to at least 8. Slots count whatever their weight.
                for (const glm::u16vec4& j : primitive.joints)
                    used = std::max({used, j.x + 1u, j.y + 1u, j.z + 1u, j.w + 1u});
                if (primitive.material >= 0)
                    Index(primitive.material, m.materials.size(), "material");
                if (!geometry) {
                    ModelPrimitive kept;
                    kept.material = primitive.material;
                    kept.boundsMin = primitive.boundsMin;
                    kept.boundsMax = primitive.boundsMax;
                    primitive = std::move(kept);
                }
                mm.primitives.push_back(std::move(primitive));
            }
            jointsUsed.push_back(used);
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
            // A texture only points to an image, so the link is followed in two steps. A texture
            // without a source leaves baseColorImage as it was.
            int texture = mat.pbrMetallicRoughness.baseColorTexture.index;
            if (texture >= 0) {
                const int source = m.textures[Index(texture, m.textures.size(), "texture")].source;
                if (source >= 0)
                    mm.baseColorImage = static_cast<int>(Index(source, m.images.size(), "image"));
            }
            out->materials.push_back(std::move(mm));
        }
        // Moved, not copied, since the tinygltf model is thrown away on return. Without geometry
        // the list stays empty although baseColorImage may hold an index, so test `geometry`
        // before using that index.
        if (geometry)
            for (tinygltf::Image& img : m.images)
                out->images.push_back({img.mimeType, std::move(img.image)});
        for (const tinygltf::Skin& s : m.skins) out->skins.push_back(ReadSkin(m, s));
        CheckNodeLinks(*out, jointsUsed);
        for (const tinygltf::Animation& a : m.animations) out->clips.push_back(ReadClip(m, a));
        return out;
    } catch (const std::exception& e) {
        error = OneLine(e.what());
        return nullptr;
    }
}

}  // namespace engine
