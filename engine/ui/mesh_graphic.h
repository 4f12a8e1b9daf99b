#pragma once
// A widget that draws a mesh of its own: quads that a subclass builds in
// OnPopulateMesh, in screen pixels from the widget's pivot point. The
// interface draws them in tree order with the graphic's texture and blend. It
// asks for the mesh in every frame it draws; the mesh is built again only
// after SetVerticesDirty.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

struct UiQuad {
    std::array<glm::vec2, 4> corners{};  // counter-clockwise, from the pivot point
    std::array<glm::vec2, 4> uv{};
    glm::vec4 color{1};
};

enum class UiBlend { Alpha, Additive };

class MeshGraphic : public Widget {
  public:
    std::string texture;  // asset path; empty: plain white
    UiBlend blend = UiBlend::Alpha;

    void SetVerticesDirty() { dirty_ = true; }
    bool verticesDirty() const { return dirty_; }
    // The quads, built again first when marked.
    const std::vector<UiQuad>& Mesh();

  protected:
    // Adds the quads to `mesh`, which is empty when it is called.
    virtual void OnPopulateMesh(std::vector<UiQuad>& mesh) = 0;

  private:
    std::vector<UiQuad> mesh_;
    bool dirty_ = true;
};

}  // namespace engine
