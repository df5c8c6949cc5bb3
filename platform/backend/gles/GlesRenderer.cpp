/*
 * Draws a frame with OpenGL ES 3: the cameras' views in order of depth, then the canvases over
 * them. For each camera, renderers and particle systems become draw items in an opaque and a
 * transparent list, and opaque items that cast shadows are copied to a third. The UI is gathered
 * into one vertex list and drawn in batches by texture. `currentProgram_` and `lightEnabled_`
 * mirror GL state to save uniform calls, so code that binds a program or overwrites its view
 * uniforms must update or reset them. The calls need the GL context current on their thread.
 */
#include "platform/backend/gles/GlesRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/backend/gles/GlObjects.h"
#include "platform/backend/gles/ShaderSources.h"
#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace platform {
namespace {

constexpr int kTransparentAbove = 2500;  // queues above this blend and draw back to front
constexpr int kParticleFloats = 9;       // position, uv, colour
constexpr int kUiFloats = 8;             // position, uv, colour
constexpr int kRadialSteps = 64;         // fan segments of a full radial fill

// Without the gap, shadow and ground would lie in the same plane and the depth test would flicker
// between them.
constexpr float kShadowLift = 0.02f;       // world units between a planar shadow and its ground
constexpr float kShadowReach = 60.0f;      // casters higher above the ground than this cast none

// The version directive has to come first in a GLSL source, and the pattern is defined before the
// fog function and the body so that both can choose code by it when compiled.
std::string fragmentSource(const char* body, int pattern = 0) {
  return "#version 300 es\nprecision highp float;\n#define PATTERN " + std::to_string(pattern) + "\n" +
         shaders::kFogFunction + body;
}

/// The display's colour encoding undone (a gamma of 2, as the lit shader encodes): lighting adds
/// and multiplies light, not encoded values.
Color linear(Color c) { return {c.r * c.r, c.g * c.g, c.b * c.b, c.a}; }

float floatOr(const Material& material, const char* name, float fallback) {
  return material.hasProperty(name) ? material.getFloat(name) : fallback;
}

}  // namespace

/// How a material draws, read once per draw from its named properties.
struct GlesRenderer::Surface {
  Color baseColor = Color::white();
  Color emission = Color::black();
  // Decides the list the item goes to: transparent ones are sorted by distance, drawn without
  // writing depth, and cast no shadow.
  bool transparent = false;
  bool additive = false;
  float specular = 0.0f;
  float shininess = 32.0f;
  Color rimColor = Color::black();
  float rimPower = 3.0f;
  int pattern = 0;  // 0 none, 1 stripes, 2 noise
  Color patternColor = Color::white();
  float patternScale = 1.0f;
  float patternWidth = 0.5f;
  float patternAxis = 0.0f;
};

namespace {

// Reads properties by name; one that is missing keeps the default of `Surface`. `_BaseColor` wins
// over `_Color` when a material has both.
GlesRenderer::Surface surfaceOf(const Material& material) {
  GlesRenderer::Surface surface;
  if (material.hasProperty("_BaseColor")) {
    surface.baseColor = material.getColor("_BaseColor");
  } else if (material.hasProperty("_Color")) {
    surface.baseColor = material.getColor("_Color");
  }
  if (material.hasProperty("_Alpha")) surface.baseColor.a *= Mathf::clamp01(material.getFloat("_Alpha"));
  if (material.hasProperty("_EmissionColor")) surface.emission = material.getColor("_EmissionColor");
  surface.additive = material.shaderName().find("Additive") != std::string::npos;
  // Three ways to be blended: queue 2501 or above, alpha below 1 in any queue, or an additive
  // shader. Queue 2500 with alpha 1 and a plain shader stays opaque.
  surface.transparent = material.renderQueue() > kTransparentAbove || surface.baseColor.a < 1.0f || surface.additive;
  surface.specular = std::max(0.0f, floatOr(material, "_Specular", 0.0f));
  surface.shininess = std::max(1.0f, floatOr(material, "_Shininess", 32.0f));
  if (material.hasProperty("_RimColor")) surface.rimColor = material.getColor("_RimColor");
  surface.rimPower = std::max(0.5f, floatOr(material, "_RimPower", 3.0f));
  const float pattern = floatOr(material, "_Pattern", 0.0f);
  // Rounds the float to a kind: 0.4 gives 0, 1.4 gives 1, and 1.5 or more gives 2. The result must
  // stay within 0..2, because `drawCamera` casts it to a lit `Shading`.
  surface.pattern = pattern >= 1.5f ? 2 : pattern >= 0.5f ? 1 : 0;
  if (material.hasProperty("_PatternColor")) surface.patternColor = material.getColor("_PatternColor");
  surface.patternScale = floatOr(material, "_PatternScale", 1.0f);
  surface.patternWidth = floatOr(material, "_PatternWidth", 0.5f);
  surface.patternAxis = floatOr(material, "_PatternAxis", 0.0f);
  return surface;
}

bool isUnlit(const Material& material) { return material.shaderName().find("Unlit") != std::string::npos; }

void setColor3(GLint location, Color color) { glUniform3f(location, color.r, color.g, color.b); }
void setColor4(GLint location, Color color) { glUniform4f(location, color.r, color.g, color.b, color.a); }

/// Flattens what it carries onto the ground plane y = `height` along the light's direction.
Matrix4x4 flattenOnto(float height, Vector3 light) {
  Matrix4x4 flatten;
  // The sideways travel per unit of height. A point p lands at p.x - x * (p.y - height), and
  // likewise for z: with light (1, -2, 0) and height 0, x is -0.5 and the point (0, 4, 0) lands at
  // (2, 0, 0). `light.y` must not be zero; `drawCamera` asks for a light that points clearly down
  // before it gets here.
  const float x = light.x / light.y;
  const float z = light.z / light.y;
  // The matrix is stored column by column, and the entries not set here must be those of the
  // identity for x and z to pass through.
  flatten.m[4] = -x;  // (row 0, column 1)
  flatten.m[5] = 0.0f;
  flatten.m[6] = -z;  // (row 2, column 1)
  flatten.m[12] = x * height;
  flatten.m[13] = height;
  flatten.m[14] = z * height;
  return flatten;
}

}  // namespace

// One material slot of a mesh renderer, or one particle system, ready to be sorted and drawn. For
// a particle system `renderer`, `mesh` and `material` stay null, so it must go to `drawParticles`
// and not to `drawMeshes`. The pointers are borrowed for the length of one `drawCamera` call.
struct GlesRenderer::DrawItem {
  const MeshRenderer* renderer = nullptr;
  const MeshCache::GpuMesh* mesh = nullptr;
  const Material* material = nullptr;
  /// Whether the light reaches the renderer's layer (lit shaders only).
  bool lightReaches = true;
  /// Whether planar shadows may darken it.
  bool receivesShadows = false;
  const ParticleSystem* particles = nullptr;
  Surface surface;
  int queue = Material::kGeometryQueue;
  Shading shading = Shading::Lit;
  // Depth along the view axis, filled in for transparent items alone; opaque ones are not sorted
  // by it.
  float distance = 0.0f;
};

// A run of UI vertices drawn in one call. Texture 0 stands for the glyph atlas, whose GL name is
// looked up at drawing time, after the glyphs are made. `firstVertex` counts whole vertices, not
// floats.
struct GlesRenderer::UiBatch {
  GLuint texture = 0;
  bool alphaTexture = false;
  GLint firstVertex = 0;
  GLsizei vertexCount = 0;
};

// Construction ------------------------------------------------------------------------------------

GlesRenderer::GlesRenderer() {
  // The order follows the values of `Shading`, since the index is cast to it below.
  static constexpr const char* kNames[kShadings] = {"Lit", "Lit stripes", "Lit noise", "Unlit"};
  for (int kind = 0; kind < kShadings; ++kind) {
    SceneProgram* program = &programs_[kind];
    const bool lit = static_cast<Shading>(kind) != Shading::Unlit;
    // For the lit kinds the index doubles as the pattern number compiled in: 0 plain, 1 stripes, 2
    // noise. That is why a surface's pattern can later pick its program directly.
    program->program = std::make_unique<ShaderProgram>(
        kNames[kind], shaders::kMeshVertex,
        fragmentSource(lit ? shaders::kLitFragment : shaders::kUnlitFragment, lit ? kind : 0));
    ShaderProgram& p = *program->program;
    // Locations are looked up once here, so that drawing needs no search by name. GL ignores a
    // uniform call on location -1, its answer for a name the program does not use.
    program->viewProjection = p.uniform("uViewProjection");
    program->baseColor = p.uniform("uBaseColor");
    program->emission = p.uniform("uEmission");
    program->lightDirection = p.uniform("uLightDirection");
    program->lightColor = p.uniform("uLightColor");
    program->ambientSky = p.uniform("uAmbientSky");
    program->ambientGround = p.uniform("uAmbientGround");
    program->specular = p.uniform("uSpecular");
    program->rim = p.uniform("uRim");
    program->patternColor = p.uniform("uPatternColor");
    program->pattern = p.uniform("uPattern");
    program->cameraPosition = p.uniform("uCameraPosition");
    program->fogMode = p.uniform("uFogMode");
    program->fogParams = p.uniform("uFogParams");
    program->fogColor = p.uniform("uFogColor");
  }
  sky_ = std::make_unique<ShaderProgram>("Sky", shaders::kSkyVertex, shaders::kSkyFragment);
  ui_ = std::make_unique<ShaderProgram>("UI", shaders::kUiVertex, shaders::kUiFragment);
  // Every program of the first frames is made: the driver may drop what its compiler keeps (Mesa
  // frees some 6 MB of built-in functions) and build it again for a program made later.
  glReleaseShaderCompiler();

  // One triangle larger than the screen: its long side runs through (1, 1), so it covers the whole
  // square from -1 to 1 without the diagonal seam two triangles would have.
  const float triangle[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
  gl::makePositions2D(triangle, sizeof(triangle), skyArray_, skyBuffer_);

  // Position, uv and colour, interleaved: the layout of particles and of the UI.
  auto interleaved = [](GLint positionSize, GLsizei floats) {
    // For particles, 9 floats make a stride of 36 bytes, with the uv at byte 12 and the colour at
    // 20; for the UI the stride is 32, with offsets 8 and 16. The attribute pointers take the
    // array buffer bound at this moment, so the caller binds the vertex array and its buffer
    // first.
    const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::size_t>(positionSize) * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::size_t>(positionSize + 2) * sizeof(float)));
  };
  glGenVertexArrays(1, &particleArray_);
  glBindVertexArray(particleArray_);
  glGenBuffers(1, &particleBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  interleaved(3, kParticleFloats);
  glGenBuffers(1, &particleIndices_);
  // The index buffer's binding belongs to the bound vertex array, so `drawParticles` gets it back
  // by binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);

  // Shared by all meshes: the mesh cache is handed its name, and `drawMeshes` refills it before
  // each draw.
  glGenBuffers(1, &instanceBuffer_);

  glGenVertexArrays(1, &uiArray_);
  glBindVertexArray(uiArray_);
  glGenBuffers(1, &uiBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  interleaved(2, kUiFloats);
  // Unbinds the array, so that a later index buffer binding cannot change the UI's.
  glBindVertexArray(0);
}

// Deleting GL names needs the context they were made in, so the renderer must go before its
// context does.
GlesRenderer::~GlesRenderer() {
  glDeleteVertexArrays(1, &skyArray_);
  glDeleteBuffers(1, &skyBuffer_);
  glDeleteVertexArrays(1, &particleArray_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteBuffers(1, &particleIndices_);
  glDeleteVertexArrays(1, &uiArray_);
  glDeleteBuffers(1, &uiBuffer_);
  glDeleteBuffers(1, &instanceBuffer_);
}

int GlesRenderer::largestFrameSide() {
  GLint viewport[2] = {0, 0};
  GLint renderbuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  // A frame has to fit each of the limits: a viewport of 8192 by 8192 with renderbuffers up to
  // 4096 gives 4096. A query that fails leaves its zero, and the result is then 0.
  return std::min({viewport[0], viewport[1], renderbuffer});
}

// Frame ---------------------------------------------------------------------------------------------

void GlesRenderer::render(int width, int height) {
  stats_ = {};
  frameWidth_ = width;
  frameHeight_ = height;
  // Nothing is assumed about the program bound since the last frame, so the first draw binds its
  // own.
  currentProgram_ = nullptr;
  atlas_.beginFrame();
  meshes_.releaseUnused();
  textures_.releaseUnused();

  glViewport(0, 0, width, height);
  // Clearing obeys the scissor rectangle and the write masks, so they are opened before anything
  // is cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  std::vector<Camera*> cameras = Camera::allCameras();
  // Cameras of greater depth draw later, over the others; the stable sort keeps cameras of equal
  // depth in the order they were listed.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  if (cameras.empty()) {
    // Nothing looks at the scene: a plain background under the canvases.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // The lists are gathered once and shared by the cameras; each camera leaves out the layers it
    // does not draw.
    ComponentRegistry& registry = Engine::current().registry();
    std::vector<MeshRenderer*> renderers;
    for (MeshRenderer* renderer : registry.objectsOfType<MeshRenderer>()) {
      if (renderer->enabled() && renderer->mesh() && renderer->mesh()->triangleCount() > 0) renderers.push_back(renderer);
    }
    std::vector<ParticleSystem*> systems;
    for (ParticleSystem* system : registry.objectsOfType<ParticleSystem>()) {
      if (system->enabled() && system->particleCount() > 0) systems.push_back(system);
    }
    const Light* light = nullptr;
    // One directional light serves the frame, the most intense. The strict comparison keeps the
    // first found on a tie: of intensities 1, 2 and 2, the second light wins.
    for (const Light* candidate : registry.objectsOfType<Light>()) {
      if (candidate->enabled() && candidate->type() == LightType::Directional &&
          (light == nullptr || candidate->intensity() > light->intensity())) {
        light = candidate;
      }
    }
    for (Camera* camera : cameras) drawCamera(*camera, renderers, systems, light);
  }
  // Comes after the last camera, so no camera's clear can wipe the canvases.
  drawUi(width, height);
  glBindVertexArray(0);
}

// Scene ---------------------------------------------------------------------------------------------

void GlesRenderer::clear(Camera& camera) {
  const Color background = camera.backgroundColor();
  // A depth clear does nothing while depth writes are off.
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags()) {
    // With a sky material the colour needs no clear, since the sky paints the whole viewport;
    // without one this case falls back to the background colour.
    case CameraClearFlags::Skybox:
      if (std::shared_ptr<Material> sky = RenderSettings::skybox()) {
        glClear(GL_DEPTH_BUFFER_BIT);
        drawSky(*sky, camera);
        return;
      }
      [[fallthrough]];
    case CameraClearFlags::SolidColor:
      glClearColor(background.r, background.g, background.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;
    // Keeps the picture of earlier cameras but forgets their depth, so this camera's objects draw
    // over it however far away they are.
    case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); return;
    case CameraClearFlags::Nothing: return;
  }
}

void GlesRenderer::drawSky(const Material& sky, const Camera& camera) {
  // With the depth test off GL writes no depth either, so the sky leaves the cleared depth as it
  // is and whatever is drawn later covers it.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(sky_->id());
  currentProgram_ = sky_.get();
  // How far up the race has come, and what the climb does to the sky: the top colour spreads
  // down towards the horizon, the sky overhead deepens to the colour high up (the horizon some
  // way after it) and the horizon sinks, so the height shows wherever the camera looks. Worked
  // out once here rather than for every pixel.
  const float target = sky.getFloat("_Distance");
  // 250 of a target of 1000 gives 0.25. A target of zero or less counts as no climb, which also
  // avoids the division.
  const float climb = target > 0.0f ? Mathf::clamp01(sky.getFloat("_CurrentDistance") / target) : 0.0f;
  const Color top = sky.getColor("_TopColor");
  const Color bottom = sky.getColor("_BottomColor");
  const Color high = sky.hasProperty("_HighColor") ? sky.getColor("_HighColor") : top * 0.35f;
  // Begins once a tenth of the climb is done and eases in and out: at climb 0.55 it is half way.
  const float deepening = Mathf::smoothStep(0.0f, 1.0f, Mathf::inverseLerp(0.1f, 1.0f, climb));
  const Color zenith = Color::lerp(top, high, deepening);
  // The square makes the horizon lag behind: at deepening 0.5 the zenith has gone 0.5 of the way
  // to the high colour, the horizon 0.3 * 0.25 = 0.075.
  const Color horizon = Color::lerp(Color::lerp(bottom, top, 0.45f * climb), high, 0.3f * deepening * deepening);
  setColor3(sky_->uniform("uZenith"), zenith);
  setColor3(sky_->uniform("uHorizon"), horizon);
  glUniform1f(sky_->uniform("uSink"), 0.3f * climb);
  // Stars wherever the sky overhead is dark: near the top of the climb, or all along in a night sky.
  const float brightness = 0.2126f * zenith.r + 0.7152f * zenith.g + 0.0722f * zenith.b;
  // Stars are full at a brightness of 0.16 or less and gone from 0.3 on; 0.23 shows them at half.
  glUniform1f(sky_->uniform("uStars"), 1.0f - Mathf::smoothStep(0.0f, 1.0f, Mathf::inverseLerp(0.16f, 0.3f, brightness)));
  // The view's corner rays; an orthographic view looks along its axis everywhere.
  const Transform& view = camera.transform();
  // Half the view's height at distance 1: a field of 60 degrees gives about 0.577, and an aspect
  // of 2 makes the half width 1.155. Zero for an orthographic view shrinks the right and up
  // vectors to nothing, leaving the forward ray.
  const float tanY = camera.orthographic() ? 0.0f : std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
  const float tanX = tanY * camera.aspect();
  const Vector3 forward = view.forward();
  const Vector3 right = view.right() * tanX;
  const Vector3 up = view.up() * tanY;
  glUniform3f(sky_->uniform("uForward"), forward.x, forward.y, forward.z);
  glUniform3f(sky_->uniform("uRight"), right.x, right.y, right.z);
  glUniform3f(sky_->uniform("uUp"), up.x, up.y, up.z);
  // Follows the fog colour while there is fog, so that distant objects fade into the colour the
  // sky is given for its haze.
  const Color haze = RenderSettings::fog() ? RenderSettings::fogColor() : bottom;
  setColor3(sky_->uniform("uHaze"), haze);
  glBindVertexArray(skyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

// Draws one camera's view in a fixed order: the shadow mask, the clear, opaque items that also
// mark the shadow receivers, the shadows on those marks, then the blended items. It leaves depth
// writes on and plain alpha blending set for the next camera.
void GlesRenderer::drawCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers,
                              const std::vector<ParticleSystem*>& systems, const Light* light) {
  ++stats_.cameras;
  // Kept in a member because the scene programs, the shadow outline and the shadow drawing all
  // read it, so it must be set before any of them runs.
  viewProjection_ = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Vector3 eye = camera.transform().position();
  const Vector3 forward = camera.transform().forward();
  // Sorting distance: along the view axis, so that what is further in the picture is drawn first.
  auto depthOf = [&](Vector3 point) { return Vector3::dot(point - eye, forward); };

  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  std::vector<DrawItem> casters;
  // Planar shadows: what casts is flattened onto the ground along a light that comes from above.
  const float shadowHeight = RenderSettings::shadowPlaneHeight();
  // A light close to level would stretch shadows without end and make the flattening divide by
  // almost zero. The limit of 0.05 asks for a direction about 3 degrees or more below level.
  const bool shadows = light != nullptr && light->castsShadows() && light->shadowStrength() > 0.0f &&
                       light->transform().forward().y < -0.05f;
  // Stands in for empty material slots. Being static, it has one address for every camera and
  // frame, so such items still merge into batches.
  static const Material kDefaultMaterial("Default");
  for (MeshRenderer* renderer : renderers) {
    if (!camera.drawsLayer(renderer->layer())) continue;
    // The items keep this mesh's address, so the cache must not move or free its entries while
    // later renderers are looked up.
    const MeshCache::GpuMesh& mesh = meshes_.get(renderer->mesh(), instanceBuffer_);
    // A light leaves out the layers its culling mask does not hold.
    const bool lightReaches = light != nullptr && (light->cullingMask() & (1 << renderer->layer())) != 0;
    const auto& slots = renderer->sharedMaterials();
    // At least one pass, so a renderer without materials is still drawn with the default one. Each
    // slot draws the whole mesh: two materials mean two draws over each other.
    const std::size_t slotCount = std::max<std::size_t>(slots.size(), 1);
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
      const Material* material = slot < slots.size() && slots[slot] ? slots[slot].get() : &kDefaultMaterial;
      DrawItem item;
      item.renderer = renderer;
      item.mesh = &mesh;
      item.material = material;
      item.surface = surfaceOf(*material);
      item.queue = material->renderQueue();
      // Unlit wins over a pattern; otherwise pattern 0, 1 or 2 is the lit program of the same
      // number.
      item.shading = isUnlit(*material) ? Shading::Unlit : static_cast<Shading>(item.surface.pattern);
      item.lightReaches = lightReaches;
      item.receivesShadows = renderer->receiveShadows();
      if (item.surface.transparent) {
        if (item.surface.baseColor.a <= 0.0f) continue;  // faded out (a glow at "_Alpha" 0): nothing to blend
        // The whole object is sorted by the centre of its bounds, so objects that reach through
        // each other blend in one order throughout.
        item.distance = depthOf(renderer->bounds().center);
        transparent.push_back(item);
      } else {
        opaque.push_back(item);
        // Judged by the caster's lowest point: with the ground at 0, a bottom at 59 casts and one
        // at 60 does not.
        if (shadows && renderer->castShadows() && renderer->bounds().min().y < shadowHeight + kShadowReach) {
          casters.push_back(item);
        }
      }
    }
  }
  for (const ParticleSystem* system : systems) {
    if (!camera.drawsLayer(system->sceneObject().layer())) continue;
    DrawItem item;
    item.particles = system;
    if (system->settings.material) item.surface = surfaceOf(*system->settings.material);
    // Lifted to the transparent queue at least, so that particles whose material has a lower queue
    // do not sort ahead of the other blended items.
    item.queue = system->settings.material ? std::max(system->settings.material->renderQueue(), Material::kTransparentQueue)
                                           : Material::kTransparentQueue;
    item.distance = depthOf(system->transform().position());
    transparent.push_back(item);
  }

  // Below the queue, the keys are those the batch loop compares, so items that can share a draw
  // call end up side by side. Which material or mesh comes first has no meaning; the depth test
  // settles what is seen.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.shading != b.shading) return a.shading < b.shading;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.receivesShadows != b.receivesShadows) return a.receivesShadows < b.receivesShadows;
    return a.lightReaches < b.lightReaches;
  });
  // Far items come first within a queue. The stable sort matters for a renderer with several
  // blended slots: their distances are equal, so they keep the order of the slots.
  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.distance > b.distance;
  });

  // The shadows' mask before the picture, which is then drawn in one go (a software renderer
  // would otherwise store and load the half-drawn frame around the mask's passes).
  const ShadowMask::Area shadowArea = casters.empty() ? ShadowMask::Area{} : drawShadowMask(casters, camera, *light);
  // Comes after the mask, which is drawn with passes of its own.
  clear(camera);

  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so a second material slot can draw over the same mesh; a strict comparison
  // would reject it.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Clockwise triangles face the viewer here. GL's own default is the opposite, and with it
  // culling would remove the fronts and leave the backs.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // With shadows, the stencil ends the opaque pass holding 1 where a receiver is what shows.
  const bool marking = !shadowArea.empty();
  if (marking) {
    // The stencil clear obeys this mask, and `drawShadows` sets it to zero, so it is opened first.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    // Writes where the depth test passes, so the nearest surface has the last word: an object that
    // takes no shadows, standing before the ground, puts 0 back over the ground's 1.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  }
  const Material* lastMaterial = nullptr;
  // Takes the longest run of items that differ in nothing but their transform and draws it as
  // instances: ten crates sharing mesh and material on one layer cost one call.
  for (std::size_t first = 0; first < opaque.size();) {
    const DrawItem& item = opaque[first];
    std::size_t count = 1;
    while (first + count < opaque.size() && opaque[first + count].shading == item.shading &&
           opaque[first + count].material == item.material && opaque[first + count].mesh == item.mesh &&
           opaque[first + count].lightReaches == item.lightReaches &&
           opaque[first + count].receivesShadows == item.receivesShadows) {
      ++count;
    }
    if (marking) glStencilFunc(GL_ALWAYS, item.receivesShadows ? 1 : 0, 0xFF);
    SceneProgram& program = programs_[static_cast<int>(item.shading)];
    if (currentProgram_ != program.program.get()) {
      useSceneProgram(program, camera, light);
      // Surface uniforms belong to a program, so after a switch the material has to be set again
      // even if it is the same one.
      lastMaterial = nullptr;
    }
    if (item.material != lastMaterial) {
      setSurface(program, item.surface);
      lastMaterial = item.material;
    }
    drawMeshes(&item, count, light);
    first += count;
  }

  if (marking) glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended items are tested against the opaque depth but leave none of their own, so a near one
  // does not cut out what is drawn behind it.
  glDepthMask(GL_FALSE);
  // Before the transparent items, so that glass or smoke blends over a shadowed ground.
  if (marking) drawShadows(shadowArea, camera, *light);
  for (const DrawItem& item : transparent) {
    // Additive items add their light and keep what is behind in full; the others cover it by their
    // alpha. Set for each item, as the two kinds mix in the sorted order.
    glBlendFunc(GL_SRC_ALPHA, item.surface.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (item.particles != nullptr) {
      drawParticles(*item.particles, camera, viewProjection_);
      // `drawParticles` has left its own program current, so the next mesh binds a scene program
      // again.
      continue;
    }
    SceneProgram& program = programs_[static_cast<int>(item.shading)];
    if (currentProgram_ != program.program.get()) useSceneProgram(program, camera, light);
    setSurface(program, item.surface);
    // One at a time: merging equal meshes could break the order from back to front.
    drawMeshes(&item, 1, light);
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  currentProgram_ = nullptr;  // the next camera sets its own view
}

// Binds the program and sets what depends on view, fog and light. `setSurface` must follow before
// a draw, since the material's uniforms still hold whatever the program last drew.
void GlesRenderer::useSceneProgram(SceneProgram& program, const Camera& camera, const Light* light) {
  glUseProgram(program.program->id());
  currentProgram_ = program.program.get();
  glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection_.m);
  const Vector3 eye = camera.transform().position();
  glUniform3f(program.cameraPosition, eye.x, eye.y, eye.z);
  const ShadowMask::Fog fog = currentFog();
  glUniform1i(program.fogMode, fog.mode);
  glUniform3f(program.fogParams, fog.params.x, fog.params.y, fog.params.z);
  setColor3(program.fogColor, fog.color);
  setColor3(program.ambientSky, linear(RenderSettings::ambientLight()));
  setColor3(program.ambientGround, linear(RenderSettings::ambientGroundColor()));
  // Without a light the direction has no effect that counts, since the light colour is then black.
  const Vector3 direction = light != nullptr ? light->transform().forward() : Vector3::forward();
  glUniform3f(program.lightDirection, direction.x, direction.y, direction.z);
  setColor3(program.lightColor, lightColorOf(light));
  // The light colour was just set as for a lit layer, and the flag records that for `drawMeshes`.
  lightEnabled_ = true;
}

// Gathers the fog settings for both the scene programs and the shadow composite, so that shadows
// fade by the same numbers as the ground they lie on.
ShadowMask::Fog GlesRenderer::currentFog() {
  ShadowMask::Fog fog;
  if (RenderSettings::fog()) {
    const FogMode mode = RenderSettings::fogMode();
    fog.mode = mode == FogMode::Linear ? 1 : mode == FogMode::Exponential ? 2 : 3;
  }
  fog.params = {RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance(), RenderSettings::fogDensity()};
  fog.color = RenderSettings::fogColor();
  return fog;
}

Color GlesRenderer::lightColorOf(const Light* light) {
  // The intensity scales the light after decoding: a channel of 0.5 at intensity 2 gives 0.25 * 2
  // = 0.5.
  return light != nullptr ? linear(light->color()) * light->intensity() : Color::black();
}

void GlesRenderer::setSurface(SceneProgram& program, const Surface& surface) {
  // The unlit program takes the colours as they are. The lit ones need them decoded, so a channel
  // of 0.5 is sent as 0.25.
  if (&program == &programs_[static_cast<int>(Shading::Unlit)]) {
    setColor4(program.baseColor, surface.baseColor);
    setColor3(program.emission, surface.emission);
    return;
  }
  setColor4(program.baseColor, linear(surface.baseColor));
  setColor3(program.emission, linear(surface.emission));
  glUniform2f(program.specular, surface.specular, surface.shininess);
  const Color rim = linear(surface.rimColor);
  const bool hasRim = rim.r > 0.0f || rim.g > 0.0f || rim.b > 0.0f;
  // A power of 0 tells that there is no rim; `surfaceOf` never yields a power below 0.5, so the
  // two cannot be confused.
  glUniform4f(program.rim, rim.r, rim.g, rim.b, hasRim ? surface.rimPower : 0.0f);
  setColor4(program.patternColor, linear(surface.patternColor));
  glUniform3f(program.pattern, surface.patternScale, surface.patternWidth, surface.patternAxis);
}

// Finds the pixels the shadows can reach, so that the later passes can be kept to them. The result
// is empty when fog hides the shadows, and the whole frame when some corner has no usable place on
// screen.
ShadowMask::Area GlesRenderer::shadowArea(const std::vector<DrawItem>& casters, const Matrix4x4& flatten,
                                          Vector3 eye) const {
  // The corners of each caster's bounds, flattened and seen: the flattened caster lies within them.
  const ShadowMask::Area whole{0, 0, frameWidth_, frameHeight_};
  const float* m = viewProjection_.m;
  // The limits start crossed at the frame's edges. If all casters lie off the right side, `left`
  // stays at 1 and what remains is a strip at that edge as wide as the blur's reach.
  float left = 1.0f, right = -1.0f, bottom = 1.0f, top = -1.0f;
  Vector3 low = Vector3::one() * Mathf::Infinity, high = Vector3::one() * -Mathf::Infinity;
  bool behindTheEye = false;
  for (const DrawItem& caster : casters) {
    const Bounds bounds = caster.renderer->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 p = flatten.multiplyPoint3x4(bounds.corner(corner));
      low = Vector3::min(low, p);
      high = Vector3::max(high, p);
      // The clip-space w of the point, from the fourth row of the matrix. Dividing by a w of zero
      // or below would throw the point to infinity or mirror it to the wrong side of the screen.
      const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
      if (w < 1e-4f) {  // no safe outline on screen for what reaches behind the eye
        behindTheEye = true;
        continue;
      }
      const float x = (m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / w;
      const float y = (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / w;
      left = std::min(left, x), right = std::max(right, x);
      bottom = std::min(bottom, y), top = std::max(top, y);
    }
  }
  // Shadows lost in the fog (the pads seen from high in the race) cost nothing.
  const Vector3 nearest = Vector3::min(Vector3::max(eye, low), high);
  // Tested at the point of the shadows' box nearest the eye, so the rest is fogged at least as
  // much. Below 1/255 the darkening is less than one step of an 8-bit channel. This comes before
  // the whole-frame case, so hidden shadows cost nothing there either.
  if (RenderSettings::fogVisibility(Vector3::distance(eye, nearest)) < 1.0f / 255.0f) return {};
  if (behindTheEye) return whole;
  // Into pixels, grown by the blur's reach and kept on the frame.
  const int reach = shadowMask_.reach();
  // Maps -1..1 to 0..size: on a frame 800 wide, 0.5 becomes pixel 600.
  const auto pixel = [](float ndc, int size) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
  // Low edges round down and high edges round up, so a pixel that is partly covered stays inside.
  const int x0 = std::max(0, static_cast<int>(std::floor(pixel(left, frameWidth_))) - reach);
  const int y0 = std::max(0, static_cast<int>(std::floor(pixel(bottom, frameHeight_))) - reach);
  const int x1 = std::min(frameWidth_, static_cast<int>(std::ceil(pixel(right, frameWidth_))) + reach);
  const int y1 = std::min(frameHeight_, static_cast<int>(std::ceil(pixel(top, frameHeight_))) + reach);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Draws the casters' shapes into the shadow mask and returns the area `drawShadows` has to cover.
// An empty area means the mask was not touched and must not be composited.
ShadowMask::Area GlesRenderer::drawShadowMask(std::vector<DrawItem>& casters, const Camera& camera, const Light& light) {
  const Matrix4x4 flatten = flattenOnto(RenderSettings::shadowPlaneHeight() + kShadowLift, light.transform().forward());
  const ShadowMask::Area area = shadowArea(casters, flatten, camera.transform().position());
  if (area.empty()) return area;
  // Flattening sits between the model transform and the view, so the usual instance matrices can
  // be used unchanged.
  const Matrix4x4 flattened = viewProjection_ * flatten;

  // The mask: the casters flattened, in white; overlaps are no matter there.
  std::sort(casters.begin(), casters.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // A flattened mesh may show either side to the eye, so neither may be culled.
  glDisable(GL_CULL_FACE);
  shadowMask_.begin(frameWidth_, frameHeight_);
  SceneProgram& program = programs_[static_cast<int>(Shading::Unlit)];
  useSceneProgram(program, camera, &light);
  // These replace values `useSceneProgram` has just set, so they must come after it: no fog in the
  // mask, and the flattening matrix in place of the plain view.
  glUniform1i(program.fogMode, 0);
  glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, flattened.m);
  setColor4(program.baseColor, Color::white());
  setColor3(program.emission, Color::black());
  for (std::size_t first = 0; first < casters.size();) {
    std::size_t count = 1;
    while (first + count < casters.size() && casters[first + count].mesh == casters[first].mesh) ++count;
    // No light is passed because the unlit program is bound whatever the item's own shading. Given
    // a light, `drawMeshes` could set the light colour at a location that belongs to another
    // program.
    drawMeshes(&casters[first], count, nullptr);
    first += count;
  }
  shadowMask_.end();
  currentProgram_ = nullptr;  // the scene programs set their uniforms again
  return area;
}

void GlesRenderer::drawShadows(ShadowMask::Area area, const Camera& camera, const Light& light) {
  // Laid on the ground: only on receivers (stencil 1, marked by the opaque pass), behind what
  // stands nearer (the depth test), one square so each pixel darkens once.
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_STENCIL_TEST);
  // The marks are read but not changed while the shadows are drawn.
  glStencilMask(0x00);
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glEnable(GL_SCISSOR_TEST);
  // Outside this area the mask holds no shadow, so those pixels are not shaded at all.
  glScissor(area.x, area.y, area.width, area.height);
  const Vector3 eye = camera.transform().position();
  // The height must be the one `drawShadowMask` flattened onto; with another, the shadows would
  // slide away from their casters as the camera moves.
  shadowMask_.composite(viewProjection_, eye, eye.x, eye.z, std::max(camera.farClipPlane(), 1.0f),
                        RenderSettings::shadowPlaneHeight() + kShadowLift,
                        Mathf::clamp01(light.shadowStrength()), currentFog());
  ++stats_.drawCalls;
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  // Opened again because the mask also limits later stencil clears.
  glStencilMask(0xFF);
  glEnable(GL_CULL_FACE);
  currentProgram_ = nullptr;  // the scene programs set their uniforms again
}

// Draws a run of `count` items that share mesh, shading and light as instances of one mesh. The
// caller has already bound the program and set the surface; from the second item on, only the
// transforms are read.
void GlesRenderer::drawMeshes(const DrawItem* first, std::size_t count, const Light* light) {
  const DrawItem& item = *first;
  SceneProgram& program = programs_[static_cast<int>(item.shading)];
  // The light colour changes only when the run differs from what the program holds: after a lit
  // layer, the first run on a layer the light leaves out sets black, and the next lit run sets the
  // colour back.
  if (item.shading != Shading::Unlit && light != nullptr && item.lightReaches != lightEnabled_) {
    setColor3(program.lightColor, item.lightReaches ? lightColorOf(light) : Color::black());
    lightEnabled_ = item.lightReaches;
  }
  instanceMatrices_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const Matrix4x4 model = first[i].renderer->transform().localToWorldMatrix();
    // Each instance takes 16 floats, so three items upload 48 floats, or 192 bytes.
    instanceMatrices_.insert(instanceMatrices_.end(), model.m, model.m + 16);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Giving the buffer new storage for each draw lets the driver keep the old contents for draws
  // still under way, instead of waiting for them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceMatrices_.size() * sizeof(float)),
               instanceMatrices_.data(), GL_STREAM_DRAW);
  glBindVertexArray(item.mesh->vertexArray);
  glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.meshesDrawn += static_cast<int>(count);
}

// Builds a quad of four vertices for each particle on the CPU, facing the camera or stretched
// along its motion, and draws the system in one call. The particles keep the system's order; they
// are not sorted by depth.
void GlesRenderer::drawParticles(const ParticleSystem& system, const Camera& camera, const Matrix4x4& viewProjection) {
  const std::vector<Particle>& particles = system.particles();
  const Vector3 right = camera.transform().right();
  const Vector3 up = camera.transform().up();
  particleVertices_.clear();
  particleVertices_.reserve(particles.size() * 4 * kParticleFloats);
  const Vector3 eye = camera.transform().position();
  const Vector3 forward = camera.transform().forward();
  const bool stretched = system.settings.renderMode == ParticleRenderMode::StretchedBillboard;
  // Lower-left, upper-left, upper-right, lower-right. The same numbers, halved and shifted by 0.5,
  // give the uv.
  static constexpr float kCorners[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
  for (const Particle& particle : particles) {
    const Vector3 centre = system.worldPosition(particle);
    const float half = system.worldSize(particle) * 0.5f;
    Vector3 across = right * half;
    Vector3 along = up * half;
    if (stretched) {
      // Along the velocity, turned about it to face the eye; one moving at the eye stays square.
      const Vector3 velocity = system.worldVelocity(particle);
      const Vector3 toEye = camera.orthographic() ? -forward : eye - centre;
      const Vector3 side = Vector3::cross(velocity, toEye);
      // The squared cross product against both squared lengths compares the sine of the angle with
      // 0.0001, whatever the speed or distance. Below it the sideways direction would be noise,
      // and a particle at rest has none, so both keep the square facing the camera.
      if (side.sqrMagnitude() > 1e-8f * velocity.sqrMagnitude() * toEye.sqrMagnitude() && velocity.sqrMagnitude() > 0.0f) {
        across = side.normalized() * half;
        along = velocity.normalized() * (system.worldLength(particle) * 0.5f);
      }
    }
    const Color c = particle.color;
    for (const auto& corner : kCorners) {
      const Vector3 p = centre + across * corner[0] + along * corner[1];
      particleVertices_.insert(particleVertices_.end(), {p.x, p.y, p.z, corner[0] * 0.5f + 0.5f,
                                                         corner[1] * 0.5f + 0.5f, c.r, c.g, c.b, c.a});
    }
  }
  // Must be bound before the index upload, which goes to the index buffer belonging to this array.
  glBindVertexArray(particleArray_);
  if (particles.size() > particleIndexCapacity_) {
    // At least doubles, so a slowly growing system does not rebuild the indices each frame: from
    // room for 100, 150 particles make room for 200, and 300 make room for 300.
    particleIndexCapacity_ = std::max(particles.size(), particleIndexCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(particleIndexCapacity_ * 6);
    for (std::uint32_t quad = 0; quad < particleIndexCapacity_; ++quad) {
      const std::uint32_t base = quad * 4;
      // Two triangles per quad, along the same diagonal: quad 2 starts at vertex 8 and gives 8, 9,
      // 10 and 8, 10, 11. The pattern does not depend on the particles, so all systems share it.
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
               particleVertices_.data(), GL_STREAM_DRAW);
  // Made on first use: the first screens show no particles, and start-up need not wait for them.
  if (!particles_) {
    particles_ = std::make_unique<ShaderProgram>("Particles", shaders::kParticleVertex, shaders::kParticleFragment);
    glReleaseShaderCompiler();
  }
  glUseProgram(particles_->id());
  currentProgram_ = particles_.get();
  glUniformMatrix4fv(particles_->uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
  // Without a material the default surface gives a white tint, which leaves the particles' own
  // colours.
  const Surface tint = system.settings.material ? surfaceOf(*system.settings.material) : Surface{};
  setColor4(particles_->uniform("uTint"), tint.baseColor);
  // Stretched quads can turn their back to the eye. Culling is switched on again after the draw
  // for the meshes that may follow.
  glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT, nullptr);
  glEnable(GL_CULL_FACE);
  ++stats_.drawCalls;
  stats_.particlesDrawn += static_cast<int>(particles.size());
}

// UI ------------------------------------------------------------------------------------------------

void GlesRenderer::drawUi(int width, int height) {
  // Works in two steps: the graphics first add their triangles to `uiVertices_` in drawing order,
  // then one upload serves all batches.
  uiVertices_.clear();
  uiBatches_.clear();
  for (const Canvas::DrawnGraphic& drawn : Canvas::drawOrder()) {
    if (const auto* image = dynamic_cast<const Image*>(drawn.graphic)) {
      addImage(*image);
    } else if (const auto* text = dynamic_cast<const Text*>(drawn.graphic)) {
      addText(*text);
    }
    // Counts each graphic in the order, including those that add no triangles.
    ++stats_.uiGraphics;
  }
  if (uiVertices_.empty()) return;
  const GLuint atlasTexture = atlas_.texture();  // uploads the glyphs made above
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(ui_->id());
  currentProgram_ = ui_.get();
  glUniform2f(ui_->uniform("uScreenSize"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(ui_->uniform("uTexture"), 0);
  const GLint alphaTexture = ui_->uniform("uAlphaTexture");
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiArray_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(float)), uiVertices_.data(),
               GL_STREAM_DRAW);
  for (const UiBatch& batch : uiBatches_) {
    // Batches with texture 0 draw from the atlas, both for glyphs and for images without a
    // picture.
    glBindTexture(GL_TEXTURE_2D, batch.texture != 0 ? batch.texture : atlasTexture);
    glUniform1i(alphaTexture, batch.alphaTexture ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
    ++stats_.drawCalls;
  }
}

// Goes on with the last batch when it matches, and looks no further back, since a later graphic
// must be painted over the earlier ones: picture, text, picture makes three batches even if both
// pictures share a texture.
void GlesRenderer::beginBatch(GLuint texture, bool alphaTexture) {
  if (!uiBatches_.empty() && uiBatches_.back().texture == texture && uiBatches_.back().alphaTexture == alphaTexture) return;
  UiBatch batch;
  batch.texture = texture;
  batch.alphaTexture = alphaTexture;
  batch.firstVertex = static_cast<GLint>(uiVertices_.size() / kUiFloats);
  uiBatches_.push_back(batch);
}

void GlesRenderer::addTriangle(GLuint texture, bool alphaTexture, const Vector3 points[3], const Vector2 uvs[3],
                               Color color) {
  // Comes before the vertices are added, because a new batch takes its first vertex from the
  // list's present length.
  beginBatch(texture, alphaTexture);
  for (int i = 0; i < 3; ++i) {
    // The points are on screen already; their z is dropped.
    uiVertices_.insert(uiVertices_.end(),
                       {points[i].x, points[i].y, uvs[i].x, uvs[i].y, color.r, color.g, color.b, color.a});
  }
  uiBatches_.back().vertexCount += 3;
}

// Written out as six vertices, since the UI is drawn without an index buffer.
void GlesRenderer::addQuad(GLuint texture, bool alphaTexture, const Vector3 corners[4], Vector2 uvMin, Vector2 uvMax,
                           Color color) {
  // corners: lower-left, upper-left, upper-right, lower-right
  const Vector2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
  const Vector3 first[3] = {corners[0], corners[1], corners[2]};
  const Vector2 firstUvs[3] = {uvs[0], uvs[1], uvs[2]};
  const Vector3 second[3] = {corners[0], corners[2], corners[3]};
  const Vector2 secondUvs[3] = {uvs[0], uvs[2], uvs[3]};
  addTriangle(texture, alphaTexture, first, firstUvs, color);
  addTriangle(texture, alphaTexture, second, secondUvs, color);
}

// Adds an image by one of three ways: a fan for a partial radial fill, a single quad for a plain
// picture, or up to nine slices for a sprite with borders. The last two draw the shadow first when
// there is one; the fan returns early and has none.
void GlesRenderer::addImage(const Image& image) {
  const Color color = image.renderColor();
  if (color.a <= 0.0f) return;
  if (image.type() == Image::Type::Filled && image.fillAmount() <= 0.0f) return;
  const Matrix4x4 toScreen = image.rectTransform().localToWorldMatrix();
  const Rect area = image.drawnRect();

  // The picture: a sprite's rectangle of its texture, or the atlas's solid texels.
  GLuint texture = 0;
  bool alphaTexture = true;
  // Both corners are the same spot of solid texels, so an image without a picture is filled evenly
  // with its colour.
  Vector2 uvMin = atlas_.solidUv();
  Vector2 uvMax = atlas_.solidUv();
  const std::shared_ptr<Sprite>& sprite = image.sprite();
  const bool pictured = sprite && sprite->texture() && sprite->texture()->hasPixels();
  if (pictured) {
    texture = textures_.get(sprite->texture(), alphaTexture);
    const float w = static_cast<float>(sprite->texture()->width());
    const float h = static_cast<float>(sprite->texture()->height());
    // Pixels to texture coordinates: a sprite from pixel 32 to 64 in a texture 128 wide spans 0.25
    // to 0.5.
    uvMin = {sprite->rect().xMin() / w, sprite->rect().yMin() / h};
    uvMax = {sprite->rect().xMax() / w, sprite->rect().yMax() / h};
  }

  const bool filled = image.type() == Image::Type::Filled;
  // A full radial fill is the whole rectangle, so it takes the simpler way below.
  if (filled && image.fillMethod() == Image::FillMethod::Radial360 && image.fillAmount() < 1.0f) {
    // A fan from the centre, sweeping from the origin's side; each point on the rectangle's edge.
    static constexpr float kOriginAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // The double remainder brings negative origins into range: -1 becomes 3. The angles start at
    // the bottom, right, top and left, in that order.
    const float start = kOriginAngles[((image.fillOrigin() % 4) + 4) % 4] * Mathf::Deg2Rad;
    // Angles grow anticlockwise with y up, so a clockwise fill sweeps through negative ones.
    const float sweep = image.fillAmount() * 2.0f * Mathf::PI * (image.fillClockwise() ? -1.0f : 1.0f);
    // Segments in proportion to the fill: a quarter takes 16 of the 64, and the smallest sliver
    // still gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(kRadialSteps * image.fillAmount())));
    const Vector2 centre = area.center();
    const float halfWidth = area.width * 0.5f;
    const float halfHeight = area.height * 0.5f;
    auto uvAt = [&](Vector2 local) {
      const float u = area.width > 0.0f ? (local.x - area.x) / area.width : 0.0f;
      const float v = area.height > 0.0f ? (local.y - area.y) / area.height : 0.0f;
      return Vector2{uvMin.x + (uvMax.x - uvMin.x) * u, uvMin.y + (uvMax.y - uvMin.y) * v};
    };
    auto edgePoint = [&](float angle) {
      const float dx = std::cos(angle);
      const float dy = std::sin(angle);
      // How far the ray goes until it meets the left or right edge, and next the top or bottom;
      // the nearer one counts. For a rectangle 100 by 50 at 45 degrees these are 70.7 and 35.4, so
      // the point lies 25 right of and 25 above the centre. A ray parallel to a pair of edges
      // never meets it, hence the huge value.
      const float tx = std::fabs(dx) > 1e-6f ? halfWidth / std::fabs(dx) : 1e30f;
      const float ty = std::fabs(dy) > 1e-6f ? halfHeight / std::fabs(dy) : 1e30f;
      const float t = std::min(tx, ty);
      return Vector2{centre.x + dx * t, centre.y + dy * t};
    };
    // The sweep in even steps, plus the rectangle's corners inside it, so no corner is cut off.
    std::vector<float> angles;
    for (int i = 0; i <= steps; ++i) angles.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
    for (float cornerX : {-halfWidth, halfWidth}) {
      for (float cornerY : {-halfHeight, halfHeight}) {
        float offset = std::atan2(cornerY, cornerX) - start;
        // Into the sweep's direction, within one turn.
        while (sweep < 0.0f ? offset > 0.0f : offset < 0.0f) offset += sweep < 0.0f ? -2.0f * Mathf::PI : 2.0f * Mathf::PI;
        // For a clockwise quarter fill of a square from the bottom, the lower-left corner lies 45
        // degrees into the sweep of 90 and is added; the other three lie beyond it.
        if (std::fabs(offset) < std::fabs(sweep)) angles.push_back(offset);
      }
    }
    // The offsets all have the sign of the sweep, so sorting by size puts them in sweeping order
    // for both directions.
    std::sort(angles.begin(), angles.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    const Vector3 centreScreen = toScreen.multiplyPoint3x4({centre.x, centre.y, 0.0f});
    Vector2 previous = edgePoint(start);
    // The smallest angle is the start itself, already held in `previous`, so the fan begins with
    // the next one.
    for (std::size_t i = 1; i < angles.size(); ++i) {
      const Vector2 next = edgePoint(start + angles[i]);
      const Vector3 points[3] = {centreScreen, toScreen.multiplyPoint3x4({previous.x, previous.y, 0.0f}),
                                 toScreen.multiplyPoint3x4({next.x, next.y, 0.0f})};
      const Vector2 uvs[3] = {uvAt(centre), uvAt(previous), uvAt(next)};
      addTriangle(texture, alphaTexture, points, uvs, color);
      previous = next;
    }
    return;
  }

  // Kept before a fill cuts the range, because the slices need the borders measured on the whole
  // picture.
  const Vector2 wholeUvMin = uvMin, wholeUvMax = uvMax;
  if (filled && image.fillMethod() != Image::FillMethod::Radial360) {
    // The fill shows the matching part of the picture, not all of it squeezed.
    const float f = image.fillAmount();
    if (image.fillMethod() == Image::FillMethod::Horizontal) {
      // Origin 1 keeps the far end: at a fill of 0.25, a range of 0..1 becomes 0.75..1, while the
      // other origin keeps 0..0.25.
      if (image.fillOrigin() == 1) uvMin.x = uvMax.x - (uvMax.x - uvMin.x) * f;
      else uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * f;
    } else {
      if (image.fillOrigin() == 1) uvMin.y = uvMax.y - (uvMax.y - uvMin.y) * f;
      else uvMax.y = uvMin.y + (uvMax.y - uvMin.y) * f;
    }
  }
  // Corners in the order `addQuad` expects. Each is transformed by itself, so turned or scaled
  // images come out right.
  const auto quadOf = [&](Rect r) {
    return std::array<Vector3, 4>{toScreen.multiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}),
                                  toScreen.multiplyPoint3x4({r.xMin(), r.yMax(), 0.0f}),
                                  toScreen.multiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}),
                                  toScreen.multiplyPoint3x4({r.xMax(), r.yMin(), 0.0f})};
  };
  const bool sliced = pictured && sprite->isSliced();
  // The slices are laid out over the whole picture and later cut to `area`, so a partial fill does
  // not squeeze the borders.
  const Rect picture = sliced ? image.pictureRect() : area;
  // The picture's edges in local units and in the texture: a plain sprite is all middle.
  Slices slices{{picture.xMin(), picture.xMin(), picture.xMax(), picture.xMax()},
                {picture.yMin(), picture.yMin(), picture.yMax(), picture.yMax()},
                {wholeUvMin.x, wholeUvMin.x, wholeUvMax.x, wholeUvMax.x},
                {wholeUvMin.y, wholeUvMin.y, wholeUvMax.y, wholeUvMax.y}};
  Vector2 borderMin, borderMax;  // in local units
  if (sliced) {
    const Sprite::Border border = sprite->border();
    const float texelWidth = static_cast<float>(sprite->texture()->width());
    const float texelHeight = static_cast<float>(sprite->texture()->height());
    // A border of 8 pixels in a texture 64 wide moves the inner edge by 0.125.
    slices.u[1] = wholeUvMin.x + border.left / texelWidth;
    slices.u[2] = wholeUvMax.x - border.right / texelWidth;
    slices.v[1] = wholeUvMin.y + border.bottom / texelHeight;
    slices.v[2] = wholeUvMax.y - border.top / texelHeight;
    // A pixel is a unit at the default density; borders wider than the picture shrink to fit it.
    const float unitsPerPixel = Sprite::kDefaultPixelsPerUnit / sprite->pixelsPerUnit();
    borderMin = Vector2(border.left, border.bottom) * unitsPerPixel;
    borderMax = Vector2(border.right, border.top) * unitsPerPixel;
    const float across = borderMin.x + borderMax.x, up = borderMin.y + borderMax.y;
    // Borders of 30 and 30 on a picture 40 wide are scaled by 2/3 to 20 and 20, so the middle has
    // no width instead of a negative one.
    const float fitX = across > picture.width ? picture.width / across : 1.0f;
    const float fitY = up > picture.height ? picture.height / up : 1.0f;
    borderMin = {borderMin.x * fitX, borderMin.y * fitY};
    borderMax = {borderMax.x * fitX, borderMax.y * fitY};
  }
  // The slices over `r`, borders grown with it as the whole picture would be, cut to `shown`.
  const auto addPicture = [&](Rect r, Rect shown, Color tint) {
    if (!sliced) {
      addQuad(texture, alphaTexture, quadOf(r).data(), uvMin, uvMax, tint);
      return;
    }
    // A layer 110 wide for a picture 100 wide scales the side borders by 1.1, so a grown shadow
    // keeps the picture's proportions.
    const float growX = picture.width > 0.0f ? r.width / picture.width : 1.0f;
    const float growY = picture.height > 0.0f ? r.height / picture.height : 1.0f;
    Slices placed = slices;
    placed.x[0] = r.xMin(), placed.x[1] = r.xMin() + borderMin.x * growX;
    placed.x[2] = r.xMax() - borderMax.x * growX, placed.x[3] = r.xMax();
    placed.y[0] = r.yMin(), placed.y[1] = r.yMin() + borderMin.y * growY;
    placed.y[2] = r.yMax() - borderMax.y * growY, placed.y[3] = r.yMax();
    addSlices(placed, shown, texture, alphaTexture, quadOf, tint);
  };
  const Color shadow = image.shadowColor();
  if (shadow.a > 0.0f && !filled) {
    // Soft: a wide faint layer round a narrower darker one, both the picture's shape.
    const float alpha = shadow.a * color.a;
    const Vector2 offset = image.shadowOffset();
    // Half the offset's length: an offset of (3, -4) widens the outer layer by 2.5 on each side.
    const float rim = 0.5f * offset.magnitude();
    // The wide layer comes first. Where both overlap, a full alpha adds up to 1 - 0.55 * 0.45,
    // about 0.75, while the rim alone has 0.45.
    for (const auto& [grow, share] : {std::pair{rim, 0.45f}, std::pair{0.0f, 0.55f}}) {
      const Rect layer(area.x + offset.x - grow, area.y + offset.y - grow, area.width + 2.0f * grow, area.height + 2.0f * grow);
      addPicture(layer, layer, {shadow.r, shadow.g, shadow.b, alpha * share});
    }
  }
  addPicture(picture, area, color);
}

// Walks the three rows and three columns between the four edges each way, cuts every cell to
// `shown` and moves its texture coordinates by the same share.
template <typename QuadOf>
void GlesRenderer::addSlices(const Slices& slices, Rect shown, GLuint texture, bool alphaTexture, const QuadOf& quadOf,
                             Color color) {
  // Where `at` falls between edges i and i + 1, carried over to the texture.
  const auto texel = [](const float* edges, const float* uvs, int i, float at) {
    const float span = edges[i + 1] - edges[i];
    // A cell spanning 0 to 10 with uv 0 to 0.1, cut at 5, reads 0.05 there. A cell without width
    // takes its first edge, which avoids dividing by zero.
    return span > 0.0f ? uvs[i] + (uvs[i + 1] - uvs[i]) * (at - edges[i]) / span : uvs[i];
  };
  for (int row = 0; row < 3; ++row) {
    const float bottom = std::max(slices.y[row], shown.yMin());
    const float top = std::min(slices.y[row + 1], shown.yMax());
    // Skips rows that are empty, such as those of a zero border, or lie outside `shown`; written
    // so that a value that is not a number is skipped too.
    if (!(top > bottom)) continue;
    for (int column = 0; column < 3; ++column) {
      const float left = std::max(slices.x[column], shown.xMin());
      const float right = std::min(slices.x[column + 1], shown.xMax());
      if (!(right > left)) continue;
      const Vector2 uvLow{texel(slices.x, slices.u, column, left), texel(slices.y, slices.v, row, bottom)};
      const Vector2 uvHigh{texel(slices.x, slices.u, column, right), texel(slices.y, slices.v, row, top)};
      addQuad(texture, alphaTexture, quadOf(Rect::minMaxRect(left, bottom, right, top)).data(), uvLow, uvHigh, color);
    }
  }
}

// Adds a text in layers, each a full pass over its glyphs: the shadow, eight shifted copies for
// the outline, then the text itself on top. The glyphs come from the atlas, so neighbouring texts
// share a batch.
void GlesRenderer::addText(const Text& text) {
  const Color color = text.renderColor();
  if (color.a <= 0.0f || text.text().empty()) return;
  const std::shared_ptr<const Font> font = text.font();
  const TextLayout layout = text.layout();
  const Matrix4x4 toScreen = text.rectTransform().localToWorldMatrix();
  // Glyphs are made at the size they cover on screen, so they stay sharp under the canvas scale.
  const float scale = std::max(std::fabs(text.rectTransform().lossyScale().x), 1e-3f);
  const float size = static_cast<float>(layout.fontSize());
  // Size 24 under a scale of 1.5 makes glyphs of 36 pixels, each pixel 24 / 36 of a unit. The next
  // line divides by the rounded size, so the rounding does not change how large the text appears.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
  const float unitsPerPixel = size / static_cast<float>(pixelSize);
  // A bold text's second stroke: a little of the size across, at least a pixel on screen.
  const float stroke = text.bold() ? std::max(size * 0.045f, unitsPerPixel) : 0.0f;
  // Lays the glyphs out once, moved by `offset` in the text's own units and in one colour; its
  // alpha is expected to include the text's own.
  const auto drawGlyphs = [&](Vector2 offset, Color tint) {
    for (const TextLine& line : layout.lines()) {
      const std::u32string codepoints = TextLayout::decode(line.text);
      float pen = line.baselineStart.x + offset.x;
      for (std::size_t i = 0; i < codepoints.size(); ++i) {
        // The same advances and kerning the core measured the line with.
        if (i > 0) pen += font->kerning(codepoints[i - 1], codepoints[i], size);
        // A glyph that is missing or empty, such as a space, draws nothing, but the pen still
        // moves on by its advance below.
        const GlyphAtlas::Glyph* glyph = atlas_.glyph(*font, codepoints[i], pixelSize);
        if (glyph != nullptr && !glyph->empty) {
          const float bottom = line.baselineStart.y + offset.y + glyph->bottom * unitsPerPixel;
          const float top = line.baselineStart.y + offset.y + glyph->top * unitsPerPixel;
          for (const float shift : {0.0f, stroke}) {
            const float left = pen + glyph->left * unitsPerPixel + shift;
            const float right = pen + glyph->right * unitsPerPixel + shift;
            const Vector3 corners[4] = {toScreen.multiplyPoint3x4({left, bottom, 0.0f}),
                                        toScreen.multiplyPoint3x4({left, top, 0.0f}),
                                        toScreen.multiplyPoint3x4({right, top, 0.0f}),
                                        toScreen.multiplyPoint3x4({right, bottom, 0.0f})};
            addQuad(0, true, corners, glyph->uvMin, glyph->uvMax, tint);
            // Text that is not bold has a stroke of exactly 0 and stops after the first copy,
            // which a second would otherwise cover at the same place.
            if (stroke == 0.0f) break;
          }
        }
        // The advance leaves out the bold stroke, so bold text keeps the line width the layout
        // measured.
        pen += font->advance(codepoints[i], size);
      }
    }
  };
  const Color shadow = text.shadowColor();
  // The text's alpha scales the shadow's, so both fade out together; the outline does the same.
  if (shadow.a > 0.0f) drawGlyphs(text.shadowOffset(), {shadow.r, shadow.g, shadow.b, shadow.a * color.a});
  const Color outline = text.outlineColor();
  if (outline.a > 0.0f) {
    // The glyphs in the outline's colour, shifted round a circle: eight copies close it.
    const float width = std::max(text.outlineWidth(), 2.5f * unitsPerPixel);
    for (int step = 0; step < 8; ++step) {
      // An eighth of a turn, 45 degrees in radians, for each step.
      const float angle = static_cast<float>(step) * 0.7853982f;
      drawGlyphs({width * std::cos(angle), width * std::sin(angle)}, {outline.r, outline.g, outline.b, outline.a * color.a});
    }
  }
  drawGlyphs({}, color);
}

}  // namespace platform
