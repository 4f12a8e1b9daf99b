#pragma once
// The GLSL ES 300 programs, the same on desktop and on phones. Fragment
// stages start after FragmentHeader() (shader.h): the version line and the
// default float precision that suits the GL.

namespace engine::render::shaders {

// Instanced meshes: per-instance model matrix, colour, emission and texture
// transform. Light is worked out per vertex (the primitives are finely enough
// divided) so that a software rasteriser spends little per pixel; the
// shadow and the fog are per pixel.
// What every lit vertex shader shares: the light, shadow and fog inputs and
// the per-vertex lighting, given the vertex's world position and normal.
inline constexpr const char* kVersion = "#version 300 es\n";

inline constexpr const char* kLitVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSky;
uniform vec4 uViewDepth;  // the camera's forward axis and offset: view depth = dot + w
uniform float uShadowNormalOffset;  // world units: looking up the map off the surface avoids acne
uniform int uPointCount;
uniform vec4 uPointPosition[4];  // xyz, range
uniform vec3 uPointColor[4];
out vec2 vUV;
out vec4 vColor;
out vec3 vAmbient;
out vec3 vSun;
out vec3 vEmission;
out vec3 vShadow;
out float vDepth;
flat out float vNearFade;  // 1: pixels near the camera fade out
void Light(vec4 world, vec3 n) {
    float up = n.y * 0.5 + 0.5;
    vec3 ambient = uAmbient * mix(0.45, 0.8, up) + uSky * up;
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosition[i].xyz - world.xyz;
        float fall = max(1.0 - length(d) / uPointPosition[i].w, 0.0);
        ambient += uPointColor[i] * max(dot(n, normalize(d)), 0.0) * fall * fall;
    }
    vAmbient = ambient;
    vSun = uLightColor * max(dot(n, uToLight), 0.0);
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
    vDepth = dot(uViewDepth.xyz, world.xyz) + uViewDepth.w;
    vNearFade = 0.0;
    gl_Position = uViewProjection * world;
}
)";

// Instanced meshes: per-instance model matrix, colour, emission and texture
// transform. Light is worked out per vertex (the primitives are finely enough
// divided) so that a software rasteriser spends little per pixel; the
// shadow and the fog are per pixel.
// (After kVersion and kLitVertex.)
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUV;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    // Dividing by the squared axis scales turns the model matrix into its
    // inverse transpose for rotation-and-scale transforms.
    vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                       dot(iModel2.xyz, iModel2.xyz));
    Light(model * vec4(aPosition, 1.0), normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8)))));
    vUV = aUV * iUV.zw + iUV.xy;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vNearFade = iEmission.w;  // the mesh pass marks meshes close to the camera here
}
)";

// Skinned meshes: each vertex follows up to four joints of the skeleton,
// blended by its weights (joint world transform x inverse bind matrix); the
// materials' colours ride on the vertices, so a model is one draw per texture.
inline constexpr const char* kSkinning = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
// Three rows of each joint's affine matrix: a quarter fewer look-ups than a
// mat4 per joint, which a software rasteriser pays per vertex.
uniform vec4 uJointRows[96];
vec4 r0, r1, r2;
void Add(float joint, float weight) {
    int i = int(joint) * 3;
    r0 += uJointRows[i] * weight;
    r1 += uJointRows[i + 1] * weight;
    r2 += uJointRows[i + 2] * weight;
}
// Blends the vertex's joints; most vertices follow one or two of them.
void Skin() {
    r0 = vec4(0.0);
    r1 = vec4(0.0);
    r2 = vec4(0.0);
    Add(aJoints.x, aWeights.x);
    if (aWeights.y > 0.0) Add(aJoints.y, aWeights.y);
    if (aWeights.z > 0.0) Add(aJoints.z, aWeights.z);
    if (aWeights.w > 0.0) Add(aJoints.w, aWeights.w);
}
vec4 SkinnedPosition() {
    vec4 p = vec4(aPosition, 1.0);
    return vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
}
vec3 SkinnedNormal() {
    return vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));
}
)";

// (After kVersion, kLitVertex and kSkinning.)
inline constexpr const char* kSkinnedVertex = R"(
layout(location = 5) in vec4 aColor;  // the material's colour
uniform vec4 uColor;  // the renderer's tint
uniform vec3 uEmission;
uniform float uFadeNearPixels;  // 1: the model is close to the camera
void main() {
    Skin();
    // Joints rotate and scale evenly, so the skin matrix turns normals too.
    Light(SkinnedPosition(), normalize(SkinnedNormal()));
    vUV = aUV;
    vColor = aColor * uColor;
    vEmission = uEmission;
    vNearFade = uFadeNearPixels;
}
)";

// (After kVersion and kSkinning.)
inline constexpr const char* kSkinnedShadowVertex = R"(
uniform mat4 uViewProjection;
void main() {
    Skin();
    gl_Position = uViewProjection * SkinnedPosition();
}
)";

inline constexpr const char* kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec2 vUV;
in vec4 vColor;
in vec3 vAmbient;
in vec3 vSun;
in vec3 vEmission;
in vec3 vShadow;
in float vDepth;
flat in float vNearFade;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
// How far the four shadow taps lie from the point, in map texture
// coordinates, up to a texel for soft shadows (the picture quality sets it).
// Hard shadows are a program of their own with one tap (SHADOW_TAPS 1, defined
// before this source): a software GL pays for every branch it could take.
uniform float uShadowSpread;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start)
uniform vec2 uNearFade;  // view depths where the near fade is whole and where it ends
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uTextured) base *= texture(uTexture, vUV);
    // Close to the camera a mesh fades out rather than being cut open by the near plane.
    if (vNearFade > 0.5) base.a *= smoothstep(uNearFade.x, uNearFade.y, vDepth);
    float lit = 1.0;
    vec2 fromCentre = abs(vShadow.xy - 0.5);
    if (uShadowStrength > 0.0 && all(lessThan(fromCentre, vec2(0.5)))) {
#if SHADOW_TAPS == 1
        // Hard shadows: one filtered tap (four texels compared and blended).
        float seen = 4.0 * texture(uShadowMap, vShadow);
#else
        // Four filtered taps soften the map's stair steps.
        float o = uShadowSpread;
        float seen = texture(uShadowMap, vShadow + vec3(-o, -o, 0.0)) +
                     texture(uShadowMap, vShadow + vec3(o, -o, 0.0)) +
                     texture(uShadowMap, vShadow + vec3(-o, o, 0.0)) +
                     texture(uShadowMap, vShadow + vec3(o, o, 0.0));
#endif
        // Shadows thin out towards the map's border, so its edge never shows
        // as a line that moves with the camera.
        float edge = 1.0 - smoothstep(0.42, 0.5, max(fromCentre.x, fromCentre.y));
        lit = 1.0 - uShadowStrength * edge * (1.0 - 0.25 * seen);
    }
    vec3 color = base.rgb * (vAmbient + vSun * lit) + vEmission;
    float fog = clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// Depth only, from the light.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// Particles: camera-facing round quads, one instance each.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre;  // xyz, size
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 p = iCentre.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * iCentre.w);
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// Triangles coloured per vertex through one matrix (ColouredProgram): the
// trails' ribbons in the world, the sky's bands already on the screen.
inline constexpr const char* kColouredVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uTransform;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kColouredFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The interface: screen-pixel quads with a texture (sprite, glyphs or white)
// and rounded corners cut by a distance to the rectangle.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;  // half size, corner radius, ring width
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
    vUV = aUV;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
uniform sampler2D uTexture;
// 1 while the texture is a coverage one (the glyph atlas): its red channel is
// the alpha of white. Read here, since WebGL 2 has no texture swizzle.
uniform float uCoverage;
out vec4 fragColor;
void main() {
    // The atlas's mip levels are box-filtered: half a level sharper keeps the
    // strokes of mid-sized text crisp, and small text still whole.
    vec4 t = texture(uTexture, vUV, -0.5 * uCoverage);
    vec4 c = vColor * mix(t, vec4(1.0, 1.0, 1.0, t.r), uCoverage);
    if (vShape.z > 0.0 || vShape.w > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
        // A ring keeps only the band of its width inside the edge.
        if (vShape.w > 0.0) c.a *= clamp(d + vShape.w + 0.5, 0.0, 1.0);
    }
    fragColor = c;
}
)";

// The post filter that smooths edges where multisampling is not used: a
// full-window triangle that reads each pixel and its four neighbours (plain
// fetches, no filtering, no branches: a software GL runs every side of one)
// and, across an edge, blends the pixel with the two neighbours on either
// side of it, by how strong the edge is.
inline constexpr const char* kEdgeFilterVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The edge filter reads the picture through Neighbours(): the pixel under this
// window pixel and the four around it, from one of the two parts below, each
// after kEdgeFilterPicture.
inline constexpr const char* kEdgeFilterPicture = R"(
uniform sampler2D uScene;
uniform ivec2 uLast;  // the picture's last column and row
// The picture's own pixels above, below, right and left of p, clamped to it.
void FourAround(ivec2 p, out vec3 n, out vec3 s, out vec3 e, out vec3 w) {
    n = texelFetch(uScene, min(p + ivec2(0, 1), uLast), 0).rgb;
    s = texelFetch(uScene, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    e = texelFetch(uScene, min(p + ivec2(1, 0), uLast), 0).rgb;
    w = texelFetch(uScene, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
}
)";

inline constexpr const char* kEdgeFilterWholePicture = R"(
void Neighbours(out vec3 m, out vec3 n, out vec3 s, out vec3 e, out vec3 w) {
    ivec2 p = ivec2(gl_FragCoord.xy);
    m = texelFetch(uScene, p, 0).rgb;
    FourAround(p, n, s, e, w);
}
)";

// A picture smaller than the window: the pixel under this one is sampled with
// the linear filter, which scales the picture up smoothly; its neighbours, which
// only tell where an edge runs, are the picture's own pixels around it (read
// without filtering, at a third of the cost on a software GL).
inline constexpr const char* kEdgeFilterScaledPicture = R"(
uniform vec2 uWindowToPicture;  // a window pixel's position to the picture's coordinates
void Neighbours(out vec3 m, out vec3 n, out vec3 s, out vec3 e, out vec3 w) {
    vec2 uv = gl_FragCoord.xy * uWindowToPicture;
    m = texture(uScene, uv).rgb;
    FourAround(ivec2(uv * vec2(uLast + 1)), n, s, e, w);
}
)";

inline constexpr const char* kEdgeFilterFragment = R"(
out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
void main() {
    vec3 m, n, s, e, w;
    Neighbours(m, n, s, e, w);
    vec3 ns = n + s, ew = e + w;  // luma is linear: the pairs' sums weigh in once
    float lm2 = 2.0 * dot(m, kLuma);
    float across = abs(dot(ns, kLuma) - lm2);  // an edge along x
    float along = abs(dot(ew, kLuma) - lm2);   // an edge along y
    vec3 sides = mix(ew, ns, step(along, across)) * 0.5;
    float strength = smoothstep(0.04, 0.3, max(across, along));
    fragColor = vec4(mix(m, sides, 0.5 * strength), 1.0);
}
)";

}  // namespace engine::render::shaders
