#include "engine/ui/mesh_graphic.h"

namespace engine {

const std::vector<UiQuad>& MeshGraphic::Mesh() {
    if (dirty_) {
        dirty_ = false;
        mesh_.clear();  // keeps its capacity: a warm rebuild allocates nothing
        OnPopulateMesh(mesh_);
    }
    return mesh_;
}

}  // namespace engine
