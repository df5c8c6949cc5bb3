#pragma once
// The renderer's GLSL ES 3.00 programs. Mesh vertices are position (location 0), normal (1) and
// uv (2); particle and UI vertices are position, uv and colour. Fog uses the formulas of
// RenderSettings::fogVisibility on the distance from the camera.

namespace platform::shaders {

inline constexpr const char* kFogFunction = R"(
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;   // start, end, density
uniform vec3 uFogColor;
float fogVisibility(float d) {
  if (uFogMode == 1) return clamp((uFogParams.y - d) / (uFogParams.y - uFogParams.x), 0.0, 1.0);
  if (uFogMode == 2) return exp(-uFogParams.z * d);
  if (uFogMode == 3) { float f = uFogParams.z * d; return exp(-f * f); }
  return 1.0;
}
)";

/// One draw places many copies of a mesh: each instance brings its model matrix (locations 3-6).
/// The material's highlight (Blinn-Phong, of its shininess) and rim light are worked out here,
/// per vertex, and added by the lit fragment shader: far cheaper on a software renderer than per
/// pixel, and the soft plastic highlights hardly change on meshes as finely cut as ours. Programs
/// that set no highlight and no rim (unlit ones) get none.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // where the light travels
uniform vec3 uLightColor;
uniform vec2 uSpecular;        // strength, shininess
uniform vec4 uRim;             // colour, power (0 for no rim)
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vHighlight;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  // The inverse transpose carries normals under any scale.
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv;
  vHighlight = vec3(0.0);
  if (uSpecular.x > 0.0 || uRim.w > 0.0) {
    vec3 normal = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    vec3 toLight = -uLightDirection;
    if (uSpecular.x > 0.0 && dot(normal, toLight) > 0.0) {
      vHighlight += uLightColor * (uSpecular.x * pow(max(dot(normal, normalize(toLight + toEye)), 0.0), uSpecular.y));
    }
    if (uRim.w > 0.0) vHighlight += uRim.rgb * pow(1.0 - max(dot(normal, toEye), 0.0), uRim.w);
  }
  gl_Position = uViewProjection * world;
}
)";

/// The surface lit in linear light (a gamma of 2, near the display's 2.2 and far cheaper to undo
/// on a software renderer), then encoded for the display: a hemisphere ambient (the sky's colour
/// on what faces up, the ground's on what faces down), one directional light, the highlight and
/// rim of the vertex shader, and emission. Colour uniforms arrive linear. PATTERN picks a
/// procedural texture on the mesh's uvs: 1 stripes (uPattern: stripes per uv unit, the stripe's
/// share of a period, 0 across v / 1 across u), 2 noise (uPattern: cells per uv unit, strength);
/// the pattern colour's alpha
/// says how much of it shows.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vHighlight;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;  // where the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec4 uPatternColor;
uniform vec3 uPattern;
out vec4 fragColor;
#if PATTERN == 2
// Arithmetic only (no sine): cheap on a software renderer, the same on every GPU.
float hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float valueNoise(vec2 p) {
  vec2 cell = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(cell), hash(cell + vec2(1.0, 0.0)), f.x),
             mix(hash(cell + vec2(0.0, 1.0)), hash(cell + vec2(1.0, 1.0)), f.x), f.y);
}
#endif
void main() {
  vec3 normal = normalize(vNormal);
  vec3 albedo = uBaseColor.rgb;
#if PATTERN == 1
  float coordinate = (uPattern.z > 0.5 ? vUv.x : vUv.y) * uPattern.x;
  float f = fract(coordinate);
  float edge = max(fwidth(coordinate), 1e-4);
  float stripe = smoothstep(0.0, edge, f) * (1.0 - smoothstep(uPattern.y - edge, uPattern.y, f));
  albedo = mix(albedo, uPatternColor.rgb, stripe * uPatternColor.a);
#elif PATTERN == 2
  float noise = valueNoise(vUv * uPattern.x);
  albedo = mix(albedo, uPatternColor.rgb, noise * uPattern.y * uPatternColor.a);
#endif
  vec3 toLight = -uLightDirection;
  float diffuse = max(dot(normal, toLight), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
  vec3 color = albedo * (ambient + uLightColor * diffuse) + uEmission + vHighlight;
  // Encoded for the display with a gamma of 2 (the colour uniforms arrive squared).
  color = sqrt(color);
  color = mix(uFogColor, color, fogVisibility(length(vWorldPosition - uCameraPosition)));
  fragColor = vec4(color, uBaseColor.a);
}
)";

inline constexpr const char* kUnlitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
  vec3 color = uBaseColor.rgb + uEmission;
  color = mix(uFogColor, color, fogVisibility(length(vWorldPosition - uCameraPosition)));
  fragColor = vec4(color, uBaseColor.a);
}
)";

/// A full-screen triangle behind everything, coloured by where each pixel looks: the horizon
/// colour level with the eye, the zenith colour overhead, the haze (the fog colour while fog is
/// on) below the horizon, where far ground fades into it, the horizon lowered by uSink. The
/// renderer works out these colours from the sky's colours and the climb once a frame (GlesRenderer::
/// drawSky); a few stars show, as bright as uStars says, above the horizon.
inline constexpr const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform vec3 uForward;  // the camera's view axis
uniform vec3 uRight;    // its right axis times the tangent of half the horizontal view
uniform vec3 uUp;       // its up axis times the tangent of half the vertical view
out vec3 vDirection;
void main() {
  vDirection = uForward + aPosition.x * uRight + aPosition.y * uUp;
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uHaze;
uniform float uSink;
uniform float uStars;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  float elevation = d.y + uSink;
  vec3 color = elevation >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.8, elevation))
                                : mix(uHorizon, uHaze, smoothstep(0.0, 0.15, -elevation));
  // The stars are fixed in the sky: a round dot in a rare cell of a grid.
  float night = uStars * smoothstep(0.05, 0.3, elevation);
  if (night > 0.0) {
    vec2 grid = d.xz / max(d.y, 0.2) * 24.0;
    vec2 cell = floor(grid);
    float lit = step(0.975, fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453));
    color += vec3(0.85) * lit * night * (1.0 - smoothstep(0.04, 0.12, length(fract(grid) - 0.5)));
  }
  fragColor = vec4(color, 1.0);
}
)";

/// The soft shadows' square on the ground: a unit square (corners at -1 and 1) scaled and laid at
/// the shadow plane's height.
inline constexpr const char* kShadowPlaneVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec4 uPlane;  // centre x, centre z, half the side, height
out vec3 vWorldPosition;
void main() {
  vWorldPosition = vec3(uPlane.xy + aCorner * uPlane.z, uPlane.w).xzy;
  gl_Position = uViewProjection * vec4(vWorldPosition, 1.0);
}
)";

/// Blended over the picture: black at the blurred mask's share of the shadow strength, fogged as
/// the ground is (the shadowed ground is what the fog then covers). The blur: 2 x 2 bilinear
/// look-ups 0.95 texels out each way, each weighing two texels, spread like a 3 x 3 binomial.
inline constexpr const char* kShadowPlaneFragment = R"(
in vec3 vWorldPosition;
uniform sampler2D uMask;
uniform vec2 uFrameSize;
uniform float uStrength;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
  vec2 uv = gl_FragCoord.xy / uFrameSize;
  // Four look-ups, not nine: a software renderer pays for each one on every shadowed pixel.
  vec2 texel = 0.95 / vec2(textureSize(uMask, 0));
  float mask = 0.25 * (texture(uMask, uv + vec2(-texel.x, -texel.y)).r + texture(uMask, uv + vec2(texel.x, -texel.y)).r +
                       texture(uMask, uv + vec2(-texel.x, texel.y)).r + texture(uMask, uv + vec2(texel.x, texel.y)).r);
  fragColor = vec4(uFogColor * (1.0 - fogVisibility(length(vWorldPosition - uCameraPosition))), mask * uStrength);
}
)";

/// Camera-facing quads built on the CPU; a soft round spot in each.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  float spot = 1.0 - smoothstep(0.6, 1.0, r);
  fragColor = vec4(vColor.rgb * uTint.rgb, vColor.a * uTint.a * spot);
}
)";

/// Canvas geometry in screen pixels. With uAlphaTexture the texture's red channel is coverage
/// (the glyph atlas, whose first texels are solid for plain rectangles); otherwise it is RGBA.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uAlphaTexture;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = uAlphaTexture ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";

}  // namespace platform::shaders
