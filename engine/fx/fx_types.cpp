/*
 * Fills the type registry with the effect and view components, so that code holding only a name
 * can make, copy, read, write and operate them. Each chain starts with Register, which stores the
 * factory and the copier, and then adds one entry per field whose closures cast the Component back
 * to its concrete type. Fields keep the order of the calls, and their strings are the lookup keys,
 * so renaming one changes what data must say.
 */
#include "engine/app/engine_types.h"
#include "engine/core/type_registry.h"
#include "engine/fx/backdrop.h"
#include "engine/fx/fx_codecs.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/skinned_mesh_renderer.h"
#include "engine/fx/trail_renderer.h"

namespace engine {

// Chaining is safe while the registry grows: each builder refers to a TypeInfo held by unique_ptr,
// which stays put when other entries are added.
void RegisterFxTypes(TypeRegistry& r) {
    using PS = ParticleSystem;
    // Nested settings go through fieldAt because a member pointer cannot reach p.main.duration;
    // the accessors must return references, since reading writes through them. InRange is stored
    // as a requirement and does not clamp on reading. Copies use the copy constructor, so a new
    // setting outside main must be added there too or copies get its default. Play, Stop and Clear
    // are wrapped in lambdas because their default arguments fit no member-pointer overload of op;
    // called this way they include children, and Stop lets live particles finish.
    r.Register<PS>("ParticleSystem")
        .fieldAt("duration", [](PS& p) -> float& { return p.main.duration; })
        .fieldAt("loop", [](PS& p) -> bool& { return p.main.loop; })
        .fieldAt("startLifetime", [](PS& p) -> float& { return p.main.startLifetime; })
        .fieldAt("startSpeed", [](PS& p) -> float& { return p.main.startSpeed; })
        .fieldAt("startSize", [](PS& p) -> float& { return p.main.startSize; })
        .fieldAt("startColor", [](PS& p) -> glm::vec4& { return p.main.startColor; })
        .fieldAt("gravityModifier", [](PS& p) -> float& { return p.main.gravityModifier; })
        .fieldAt("simulationSpeed", [](PS& p) -> float& { return p.main.simulationSpeed; })
        .fieldAt(
            "maxParticles", [](PS& p) -> int& { return p.main.maxParticles; },
            InRange{0, ParticleSystem::kMostParticles})
        .fieldAt("worldSpace", [](PS& p) -> bool& { return p.main.worldSpace; })
        .fieldAt("playOnAwake", [](PS& p) -> bool& { return p.main.playOnAwake; })
        .fieldAt("scalingMode", [](PS& p) -> ScalingMode& { return p.main.scalingMode; })
        .field("rateOverTime", &PS::rateOverTime)
        .field("bursts", &PS::bursts)
        .field("shapeRadius", &PS::shapeRadius)
        .field("spread", &PS::spread)
        .field("drag", &PS::drag)
        .field("speedVariation", &PS::speedVariation)
        .field("startRotation", &PS::startRotation)
        .field("rotationSpeed", &PS::rotationSpeed)
        .field("textureSheetAnimation", &PS::textureSheetAnimation)
        .fieldAt("texture", [](PS& p) -> std::string& { return p.renderer.material.texture; })
        .op("Play", [](PS& p) { p.Play(); })
        .op("Stop", [](PS& p) { p.Stop(); })
        .op("Clear", [](PS& p) { p.Clear(); });

    r.Register<TrailRenderer>("TrailRenderer")
        // A trail keeps a point a frame for `time` seconds.
        .field("time", &TrailRenderer::time, InRange{0, TrailRenderer::kLongestTime})
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("color", &TrailRenderer::color)
        .field("emitting", &TrailRenderer::emitting)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance);

    // Reading sets the component's own public members, not its private material_.
    r.Register<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("textureScale", &MeshRenderer::textureScale)
        .field("emission", &MeshRenderer::emission)
        .field("castShadows", &MeshRenderer::castShadows);

    // The last three are inherited members, which field accepts because the owner is a base of the
    // registered type. The inherited mesh, texture and textureScale get no entry here.
    r.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .field("model", &SkinnedMeshRenderer::model)
        .field("meshIndex", &SkinnedMeshRenderer::meshIndex)
        .field("skin", &SkinnedMeshRenderer::skin)
        .field("color", &MeshRenderer::color)
        .field("emission", &MeshRenderer::emission)
        .field("castShadows", &MeshRenderer::castShadows);

    // The type member is a plain int: 0 is directional, 1 is point.
    r.Register<Light>("Light")
        .field("lightType", &Light::type)  // "type" names the component in a scene file
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("range", &Light::range);

    // As a Ref<Node>, focus also relies on its entry's remap, which can repoint it when a tree is
    // copied.
    r.Register<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("skyColor", &Camera::skyColor)
        .field("horizonColor", &Camera::horizonColor)
        .field("ambientColor", &Camera::ambientColor)
        .field("fogStart", &Camera::fogStart)
        .field("fogEnd", &Camera::fogEnd)
        .field("focus", &Camera::focus);

    // The outlines are flat float lists read in twos: 0, 5, 90, 12 means 5 degrees high at azimuth
    // 0 and 12 degrees high at azimuth 90.
    r.Register<Backdrop>("Backdrop")
        .field("farColor", &Backdrop::farColor)
        .field("farOutline", &Backdrop::farOutline)
        .field("nearColor", &Backdrop::nearColor)
        .field("nearOutline", &Backdrop::nearOutline)
        .field("haze", &Backdrop::haze);
}

}  // namespace engine
