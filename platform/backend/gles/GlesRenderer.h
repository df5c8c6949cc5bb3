#pragma once
// Draws the running engine's render data with OpenGL ES 3.0: every enabled camera by depth (clear,
// sky, opaque meshes sorted by shader, material and mesh, then transparent meshes and particles
// back to front), then the canvases over them. Opaque renderers that share mesh and material are
// one instanced draw. It reads only the core's components and assets
// and keeps nothing of them but GPU copies, which it frees once their meshes and textures are gone.
//
// Shaders by material: a shader name containing "Unlit" draws base colour and emission as they
// are; every other name is lit, in linear light, by the hemisphere ambient of RenderSettings and
// the brightest directional light. A name containing "Additive" adds its colour to what is behind
// it (flames, glows; particles too). The sky material of RenderSettings is drawn with the sky
// gradient whatever its shader name. Material properties read: "_BaseColor" (or "_Color"),
// "_EmissionColor", "_Alpha"; lit ones also "_Specular" (highlight strength, default 0),
// "_Shininess" (default 32), "_RimColor" and "_RimPower" (default 3), and a procedural texture on
// the mesh's uvs: "_Pattern" (1 stripes, 2 noise), "_PatternColor", "_PatternScale" (stripes or
// noise cells per uv unit), "_PatternWidth" (a stripe's share of its period, or the noise's
// strength), "_PatternAxis" (stripes across v at 0, across u at 1). The sky's "_TopColor",
// "_BottomColor", "_Distance", "_CurrentDistance" and "_HighColor" (overhead at the top of the
// climb; a third of the top colour without it). A material is transparent in the transparent
// queues (above 2500), when additive or when its alpha is below 1; one faded out to alpha 0 is not
// drawn.
//
// Shadows are planar and soft: when the brightest directional light casts shadows, the opaque
// renderers that cast them are flattened along it onto the ground plane of RenderSettings into a
// blurred mask (ShadowMask), which darkens, by the light's shadow strength in its core and less
// towards its edge, the pixels where a renderer that receives shadows shows (the stencil buffer),
// each pixel once. Casters more than 60 units above the ground cast none.
//
// Needs a current GLES 3 context for its whole life.

#include <cstdint>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/backend/gles/GlyphAtlas.h"
#include "platform/backend/gles/MeshCache.h"
#include "platform/backend/gles/ShaderProgram.h"
#include "platform/backend/gles/ShadowMask.h"
#include "platform/backend/gles/TextureCache.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"

namespace platform {

class Camera;
class Image;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class Text;

class GlesRenderer {
 public:
  struct Surface;

  /// What the last frame took.
  struct FrameStats {
    int drawCalls = 0;
    int cameras = 0;
    int meshesDrawn = 0;
    int particlesDrawn = 0;
    int uiGraphics = 0;
  };

  /// Compiles the programs; throws std::runtime_error when the driver refuses one.
  GlesRenderer();
  ~GlesRenderer();

  /// The widest and tallest frame the current context's driver can draw (its largest viewport and
  /// render buffer).
  static int largestFrameSide();
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  /// Draws a frame into the bound framebuffer, `width` x `height` pixels.
  void render(int width, int height);

  const FrameStats& lastFrame() const { return stats_; }
  const MeshCache& meshCache() const { return meshes_; }
  const GlyphAtlas& glyphAtlas() const { return atlas_; }

 private:
  /// The mesh programs; the lit ones differ in their procedural texture.
  enum class Shading { Lit, LitStripes, LitNoise, Unlit };
  static constexpr int kShadings = 4;
  struct SceneProgram {
    std::unique_ptr<ShaderProgram> program;
    GLint viewProjection = -1, baseColor = -1, emission = -1;
    GLint lightDirection = -1, lightColor = -1, ambientSky = -1, ambientGround = -1, cameraPosition = -1;
    GLint specular = -1, rim = -1, patternColor = -1, pattern = -1;
    GLint fogMode = -1, fogParams = -1, fogColor = -1;
  };
  struct DrawItem;
  struct UiBatch;

  // Scene
  void drawCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers,
                  const std::vector<ParticleSystem*>& systems, const Light* light);
  void clear(Camera& camera);
  void drawSky(const Material& sky, const Camera& camera);
  void useSceneProgram(SceneProgram& program, const Camera& camera, const Light* light);
  void setSurface(SceneProgram& program, const Surface& surface);
  static Color lightColorOf(const Light* light);
  /// The soft mask of the planar shadows of `casters` (opaque items); the frame's area it covers.
  ShadowMask::Area drawShadowMask(std::vector<DrawItem>& casters, const Camera& camera, const Light& light);
  /// The shadows of the mask, within `area`, over the opaque picture.
  void drawShadows(ShadowMask::Area area, const Camera& camera, const Light& light);
  /// The frame's pixels that the shadows of `casters`, flattened by `flatten`, can darken, seen from
  /// `eye`: none when all of them lie beyond the fog.
  ShadowMask::Area shadowArea(const std::vector<DrawItem>& casters, const Matrix4x4& flatten, Vector3 eye) const;
  /// RenderSettings' fog in the shaders' terms.
  static ShadowMask::Fog currentFog();
  /// Draws `count` items from `first` on, which share program, material, mesh and lighting, as
  /// one instanced draw.
  void drawMeshes(const DrawItem* first, std::size_t count, const Light* light);
  void drawParticles(const ParticleSystem& system, const Camera& camera, const Matrix4x4& viewProjection);

  // UI
  void drawUi(int width, int height);
  void addImage(const Image& image);
  /// Edges of a sliced picture: x and y in local units, u and v in the texture, left to right and
  /// bottom to top; three slices each way.
  struct Slices {
    float x[4], y[4], u[4], v[4];
  };
  /// The slices' nine quads, each cut to `shown`.
  template <typename QuadOf>
  void addSlices(const Slices& slices, Rect shown, GLuint texture, bool alphaTexture, const QuadOf& quadOf, Color color);
  void addText(const Text& text);
  void addQuad(GLuint texture, bool alphaTexture, const Vector3 corners[4], Vector2 uvMin, Vector2 uvMax, Color color);
  void addTriangle(GLuint texture, bool alphaTexture, const Vector3 points[3], const Vector2 uvs[3], Color color);
  void beginBatch(GLuint texture, bool alphaTexture);

  SceneProgram programs_[kShadings];
  std::unique_ptr<ShaderProgram> sky_;
  std::unique_ptr<ShaderProgram> particles_;
  std::unique_ptr<ShaderProgram> ui_;
  GLuint skyArray_ = 0, skyBuffer_ = 0;
  GLuint particleArray_ = 0, particleBuffer_ = 0, particleIndices_ = 0;
  std::size_t particleIndexCapacity_ = 0;  // quads the index buffer covers
  GLuint uiArray_ = 0, uiBuffer_ = 0;
  GLuint instanceBuffer_ = 0;  // model matrices of the mesh draw being made

  MeshCache meshes_;
  TextureCache textures_;
  GlyphAtlas atlas_;
  ShadowMask shadowMask_;
  FrameStats stats_;

  // Per frame, kept to reuse their memory.
  std::vector<float> instanceMatrices_;
  std::vector<float> particleVertices_;
  std::vector<float> uiVertices_;
  std::vector<UiBatch> uiBatches_;
  Matrix4x4 viewProjection_;
  int frameWidth_ = 0, frameHeight_ = 0;
  const ShaderProgram* currentProgram_ = nullptr;
  bool lightEnabled_ = true;  // what the lit program's light uniform holds now
};

}  // namespace platform
