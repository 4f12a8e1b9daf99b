/*
 * Keeps a canvas on its scene's pointer router while enabled, and asks for routing each Update.
 */
#include "engine/ui/pointer_router.h"
#include "engine/ui/widget.h"

namespace engine {

void Canvas::OnEnable() {
    scene().System<PointerRouter>().Add(this);
}
void Canvas::OnDisable() {
    scene().System<PointerRouter>().Remove(this);
}
void Canvas::Update() {
    scene().System<PointerRouter>().Route();
}

}  // namespace engine
