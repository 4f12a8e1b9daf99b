/*
 * Reads an OBJ text file line by line into an indexed triangle mesh. LoadObj gathers positions,
 * normals and texture coordinates in lists of their own, and ParseCorner turns a face corner into
 * indices into them; corners spelled alike share one vertex. The lists are measured at each face
 * line, so a corner can refer just to data above it. Missing normals and the bounds are worked out
 * after the last line, and lines of other kinds are skipped.
 */
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/render/mesh_data.h"

namespace engine::render {

namespace {

// One "v/vt/vn" corner; indices are 1-based, negative counts from the end.
bool ParseCorner(const std::string& token, int counts[3], int out[3]) {
    // Zero stands for a part that is not given: "7//3" yields 7, 0, 3.
    out[0] = out[1] = out[2] = 0;
    int slot = 0;
    size_t start = 0;
    // Running one past the last character lets the end of the token close a part just as a slash
    // does.
    for (size_t i = 0; i <= token.size() && slot < 3; ++i) {
        if (i == token.size() || token[i] == '/') {
            if (i > start) {
                int v = std::atoi(token.c_str() + start);
                // With 8 entries, -1 becomes 8 and -8 becomes 1, while -9 becomes 0 and is refused
                // below.
                if (v < 0) v = counts[slot] + v + 1;
                if (v <= 0 || v > counts[slot]) return false;
                out[slot] = v;
            }
            ++slot;
            start = i + 1;
        }
    }
    // The position is required; texture coordinate and normal may be left out.
    return out[0] > 0;
}

}  // namespace

bool LoadObj(const std::string& path, MeshData& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::unordered_map<std::string, uint32_t> corners;
    // Cleared once the file is open, so a failed open leaves the caller's mesh alone, but a later
    // error can leave it partly filled.
    out = {};
    bool needNormals = false;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string kind;
        ls >> kind;
        if (kind == "v") {
            glm::vec3 p;
            ls >> p.x >> p.y >> p.z;
            positions.push_back(p);
        } else if (kind == "vn") {
            glm::vec3 n;
            ls >> n.x >> n.y >> n.z;
            normals.push_back(n);
        } else if (kind == "vt") {
            glm::vec2 t;
            ls >> t.x >> t.y;
            uvs.push_back(t);
        } else if (kind == "f") {
            int counts[3] = {static_cast<int>(positions.size()), static_cast<int>(uvs.size()),
                             static_cast<int>(normals.size())};
            std::vector<uint32_t> face;
            std::string token;
            while (ls >> token) {
                auto it = corners.find(token);
                if (it == corners.end()) {
                    int idx[3];
                    if (!ParseCorner(token, counts, idx)) {
                        error = path + ":" + std::to_string(lineNo) + ": bad face corner " + token;
                        return false;
                    }
                    Vertex v{positions[idx[0] - 1], idx[2] ? normals[idx[2] - 1] : glm::vec3(0),
                             idx[1] ? uvs[idx[1] - 1] : glm::vec2(0)};
                    needNormals |= idx[2] == 0;
                    it = corners.emplace(token, static_cast<uint32_t>(out.vertices.size())).first;
                    out.vertices.push_back(v);
                }
                face.push_back(it->second);
            }
            // A fan around the first corner: four corners give 0 1 2 and 0 2 3, and fewer than
            // three give nothing.
            for (size_t i = 2; i < face.size(); ++i)
                out.indices.insert(out.indices.end(), {face[0], face[i - 1], face[i]});
        }
    }
    if (out.indices.empty()) {
        error = path + ": no faces";
        return false;
    }
    // One corner without a normal is enough to replace the normals of the whole mesh, those read
    // from the file included.
    if (needNormals) {
        // Files without normals get smooth ones from the faces around each corner.
        for (Vertex& v : out.vertices) v.normal = glm::vec3(0);
        for (size_t i = 0; i + 2 < out.indices.size(); i += 3) {
            Vertex& a = out.vertices[out.indices[i]];
            Vertex& b = out.vertices[out.indices[i + 1]];
            Vertex& c = out.vertices[out.indices[i + 2]];
            // Left unnormalised on purpose of weight: its length is twice the triangle's area, so
            // big faces pull the shared normal more.
            glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            a.normal += n;
            b.normal += n;
            c.normal += n;
        }
        // Where the sum is zero, as with triangles of no area, the normal points up, since
        // normalising it would divide by zero.
        for (Vertex& v : out.vertices)
            v.normal = glm::length(v.normal) > 0 ? glm::normalize(v.normal) : glm::vec3(0, 1, 0);
    }
    out.ComputeBounds();
    return true;
}

}  // namespace engine::render
