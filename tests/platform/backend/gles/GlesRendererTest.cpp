/*
 * Draws small scenes with the GLES renderer into an offscreen window and checks the pixels read
 * back and the counters of the last frame. A test builds cameras, lights and shapes with the
 * fixture's helpers, sets the global RenderSettings, then calls draw(), which steps the engine
 * before it renders. Where a world point should show comes from the camera's worldToScreenPoint,
 * which counts from the lower left like the screenshot. Table-driven tests either rebuild the
 * scene for each case or change one shared scene, removing what would show up in the next case.
 */
#include "platform/backend/gles/GlesRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/backend/RenderFixture.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

using render_test::near;
using render_test::RenderFixture;
using GlesRendererTest = RenderFixture;

// The pixel on the camera's axis, (80, 120). A shape at the origin covers it when the camera looks
// straight at the origin.
constexpr int kCentreX = RenderFixture::kWidth / 2;
constexpr int kCentreY = RenderFixture::kHeight / 2;
// Three different channels, none of them zero, so neither a black frame nor one with swapped
// channels can pass for it.
const Color kBackground{0.1f, 0.2f, 0.4f, 1.0f};

/// Particles the test emits itself, from one point, living past the end of the test.
ParticleSettings emittedByHand(float startSpeed, float startSize) {
  ParticleSettings settings;
  // With looping off and a rate of zero, particles come only from emit(), so a test that emits one
  // can expect exactly one drawn.
  settings.looping = false;
  settings.rateOverTime = 0.0f;
  settings.startSpeed = startSpeed;
  settings.startSize = startSize;
  settings.startLifetime = 100.0f;
  settings.shape.type = ParticleShapeType::Point;
  return settings;
}

// Meshes and lighting -------------------------------------------------------------------------------

TEST_F(GlesRendererTest, LitRedBoxFillsTheMiddleOfTheFrame) {
  camera({0.0f, 0.0f, -5.0f}, kBackground);
  auto& light = SceneObject::create("Sun").addComponent<Light>(LightType::Directional);
  light.transform().setEulerAngles({0.0f, 0.0f, 0.0f});  // shining along +z, onto the box's face
  shape("Box", Mesh::box(), material(Color::red(), "Standard"), Vector3::zero());
  const Screenshot shot = draw();

  // The front face is lit head on: ambient plus the whole light. A wrong winding would cull it and
  // show the unlit inside of the back face instead.
  const Color middle = shot.pixel(kCentreX, kCentreY);
  EXPECT_GT(middle.r, 0.85f);
  EXPECT_LT(middle.g, 0.05f);
  EXPECT_LT(middle.b, 0.05f);
  EXPECT_TRUE(near(shot.pixel(2, 2), kBackground)) << "a corner shows the background";
  EXPECT_TRUE(near(shot.pixel(kWidth - 3, kHeight - 3), kBackground));
}

TEST_F(GlesRendererTest, FaceTurnedFromTheLightShowsOnlyTheAmbientLight) {
  camera({0.0f, 0.0f, -5.0f}, kBackground);
  auto& light = SceneObject::create("Sun").addComponent<Light>(LightType::Directional);
  light.transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // shining at the camera: the face is in shadow
  RenderSettings::setAmbientLight({0.25f, 0.25f, 0.25f, 1.0f});
  shape("Box", Mesh::box(), material(Color::white(), "Standard"), Vector3::zero());
  // The face points straight away from the light, where the cosine is -1. It has to be held at
  // zero, or the sun would take light away from the ambient 0.25.
  EXPECT_TRUE(near(draw().pixel(kCentreX, kCentreY), {0.25f, 0.25f, 0.25f, 1.0f}, 0.04f));
}

TEST_F(GlesRendererTest, EmissionAddsToTheBaseColour) {
  camera();
  auto glowing = material({0.2f, 0.0f, 0.0f, 1.0f});
  // Base and emission use different channels, so the sum (0.2, 0.6, 0) differs both from emission
  // replacing the base, which loses the red, and from a product, which is black.
  glowing->setColor("_EmissionColor", {0.0f, 0.6f, 0.0f, 1.0f});
  shape("Box", Mesh::box(), glowing, Vector3::zero());
  EXPECT_TRUE(near(draw().pixel(kCentreX, kCentreY), {0.2f, 0.6f, 0.0f, 1.0f}));
}

// Light and surface ---------------------------------------------------------------------------------

/// A directional light travelling along `direction`.
Light& sunAlong(Vector3 direction, Color color = Color::white()) {
  auto& sun = SceneObject::create("Sun");
  // The light shines along its +z, so standing back against the direction and looking at the
  // origin aims it: for (1, -1, 0) it stands near (-7.1, 7.1, 0). The distance of 10 does not
  // matter for a directional light. The direction must not be zero, since it has to be normalized.
  sun.transform().setPosition(direction.normalized() * -10.0f);
  sun.transform().lookAt(Vector3::zero());
  auto& light = sun.addComponent<Light>(LightType::Directional);
  light.setColor(color);
  return light;
}

/// Empties the scene between the cases of one test.
void clear(Scene& scene) {
  // RenderSettings are not scene objects and outlast this, so each case has to set again the ones
  // it depends on.
  for (SceneObject* object : scene.rootObjects()) Object::destroyImmediate(*object);
}

/// How much whiter than red a pixel is: 0 on the plain red surface, up to 1 in a white highlight.
float whiteness(Color c) { return std::min(c.g, c.b); }

TEST_F(GlesRendererTest, SpecularHighlightSitsWhereTheLightReflectsIntoTheEye) {
  struct Case {
    const char* name;
    Vector3 light;  // where it travels
  };
  const Case cases[] = {
      {"from the upper left", {1.0f, -1.0f, 1.0f}},
      {"from the lower right", {-1.0f, 1.0f, 1.5f}},
      {"from behind the eye", {0.0f, 0.0f, 1.0f}},
  };
  // Camera and ball serve all the cases; only the sun is replaced. Black ambient light leaves the
  // highlight as the one source of green and blue on the red ball.
  Camera& view = camera({0.0f, 0.0f, -6.0f}, Color::black());
  RenderSettings::setAmbientLight(Color::black());
  auto shiny = material(Color::red(), "Standard");
  shiny->setFloat("_Specular", 1.0f);
  shiny->setFloat("_Shininess", 64.0f);
  shape("Ball", Mesh::sphere(1.5f, 96, 64), shiny, Vector3::zero());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Light& sun = sunAlong(c.light);
    const Screenshot shot = draw();
    // Where the normal halves the way to the light and the way to the eye.
    const Vector3 toLight = (c.light * -1.0f).normalized();
    // The first guess treats the eye as infinitely far away along -z. At 6 units from a ball of
    // radius 1.5 that is too rough, so the loop takes the direction from the surface point found
    // so far. With the light from behind the eye the normal stays (0, 0, -1), the middle of the
    // frame.
    Vector3 normal = (toLight + Vector3::back()).normalized();
    for (int i = 0; i < 4; ++i) {  // refine: the eye's direction from the point itself
      const Vector3 point = normal * 1.5f;
      normal = (toLight + (view.transform().position() - point).normalized()).normalized();
    }
    const Vector3 expected = view.worldToScreenPoint(normal * 1.5f);
    int bestX = 0, bestY = 0;
    float best = -1.0f;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const float w = whiteness(shot.pixel(x, y));
        // The comparison is strict, so among equally white pixels the first one scanned wins,
        // which is on the lowest row. In a saturated highlight that is off its middle, and the
        // tolerance of 4 pixels has to cover the difference.
        if (w > best) best = w, bestX = x, bestY = y;
      }
    }
    EXPECT_GT(best, 0.8f) << "a white highlight on the red ball";
    EXPECT_NEAR(bestX, expected.x, 4.0f);
    EXPECT_NEAR(bestY, expected.y, 4.0f);
    // A sun left behind would put a second highlight on the ball in the next case.
    Object::destroyImmediate(sun.sceneObject());
  }

  // Without "_Specular" the same spot stays red.
  sunAlong(cases[0].light);
  shiny->setFloat("_Specular", 0.0f);
  const Screenshot plain = draw();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ASSERT_LT(whiteness(plain.pixel(x, y)), 0.05f) << x << ", " << y;
  }
}

TEST_F(GlesRendererTest, HigherShininessGivesASmallerHighlight) {
  camera({0.0f, 0.0f, -6.0f}, Color::black());
  RenderSettings::setAmbientLight(Color::black());
  sunAlong({0.0f, 0.0f, 1.0f});
  auto shiny = material(Color::red(), "Standard");
  shiny->setFloat("_Specular", 1.0f);
  shape("Ball", Mesh::sphere(1.5f, 96, 64), shiny, Vector3::zero());
  // Redraws the same scene with another exponent and counts the pixels that are more than half
  // white. The material is changed in place, so the renderer must pick up new values on every
  // draw.
  const auto highlightArea = [&](float shininess) {
    shiny->setFloat("_Shininess", shininess);
    const Screenshot shot = draw();
    int area = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) area += whiteness(shot.pixel(x, y)) > 0.5f ? 1 : 0;
    }
    return area;
  };
  const int soft = highlightArea(8.0f);
  const int tight = highlightArea(128.0f);
  // Without this, a highlight that vanished altogether would satisfy the ratio below with an area
  // of zero.
  EXPECT_GT(tight, 0);
  EXPECT_GT(soft, tight * 4);
}

TEST_F(GlesRendererTest, LightIsAddedInLinearLightAndTheAmbientComesFromSkyAndGround) {
  // White surfaces; what each pixel shows is encoded for the display (a gamma of 2), the light adds
  // linearly.
  struct Case {
    const char* name;
    Vector3 light;          // where the sun travels; zero for no sun
    Color sky, ground;      // the hemisphere ambient
    Vector3 seen;           // the point on the unit ball looked at
    Color expected;
  };
  const float half = std::sqrt(0.5f);  // half the light, encoded: about 0.71, not 0.5
  const Color skyBlue{0.3f, 0.5f, 0.9f, 1.0f};
  const Color earth{0.5f, 0.35f, 0.2f, 1.0f};
  // The first sun direction has length 2, so against the normal (0, 0, -1) the cosine is 1 / 2,
  // which shows as sqrt(0.5). The ambient colours must come back exactly as they were set, so they
  // are decoded before lighting and encoded again after it.
  const Case cases[] = {
      {"a face turned 60 degrees from the sun", {0.0f, -std::sqrt(3.0f), 1.0f}, Color::black(), Color::black(),
       {0.0f, 0.0f, -1.0f}, {half, half, half, 1.0f}},
      {"the top under the sky", {}, skyBlue, earth, {0.0f, 1.0f, -0.02f}, skyBlue},
      {"the bottom over the ground", {}, skyBlue, earth, {0.0f, -1.0f, -0.02f}, earth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From far away through a narrow lens the lines of sight are almost parallel, so the top and
    // bottom of the ball are still visible close to its outline.
    Camera& view = camera({0.0f, 0.0f, -20.0f}, Color::black());
    view.setFieldOfView(8.0f);
    RenderSettings::setAmbientHemisphere(c.sky, c.ground);
    // The cases lit by ambient light alone have a zero vector here, which has no direction to aim
    // a sun along.
    if (c.light.sqrMagnitude() > 0.0f) sunAlong(c.light);
    shape("Ball", Mesh::sphere(1.0f, 64, 48), material(Color::white(), "Standard"), Vector3::zero());
    // Drawn in by 3 percent, so the pixel lies on the ball and not on its edge against the black
    // background.
    const Vector3 at = view.worldToScreenPoint(c.seen.normalized() * 0.97f);
    EXPECT_TRUE(near(draw().pixel(static_cast<int>(at.x), static_cast<int>(at.y)), c.expected, 0.05f));
    clear(mainScene);
  }
}

/// A camera high over the origin looking straight down on a ground that may receive shadows, and
/// a sun travelling down and towards +x at 45 degrees: the shadow of a box floating at height h
/// lies h along x from it.
class ShadowTest : public RenderFixture {
 protected:
  static constexpr Color kGrass{0.4f, 0.8f, 0.3f, 1.0f};

  void stage(float strength, bool groundReceives = true) {
    auto& eye = SceneObject::create("Camera");
    eye.transform().setPosition({0.0f, 12.0f, 0.0f});
    eye.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    view_ = &eye.addComponent<Camera>();
    view_->setClearFlags(CameraClearFlags::SolidColor);
    Light& sun = sunAlong({1.0f, -1.0f, 0.0f});
    sun.setCastsShadows(true);
    sun.setShadowStrength(strength);
    RenderSettings::setShadowPlaneHeight(0.0f);
    // The ground is unlit, so the sun's angle does not change its colour, and any drop below
    // kGrass comes from the shadow alone.
    shape("Ground", Mesh::plane(40.0f, 40.0f, 1), material(kGrass), Vector3::zero()).setReceiveShadows(groundReceives);
  }
  /// A unit box centred at (x, 1.5, 0): its shadow lies on x + 0.5 .. x + 2.5.
  MeshRenderer& box(float x) { return shape("Box", Mesh::box(), material(Color::red(), "Standard"), {x, 1.5f, 0.0f}); }
  /// Where the ground at world (x, 0, 0) shows.
  Vector3 onScreen(float x) const { return view_->worldToScreenPoint({x, 0.0f, 0.0f}); }
  /// How much a pixel of the ground is darkened: 0 in the sun, the strength in full shadow.
  static float darkening(const Screenshot& shot, int x, int y) { return 1.0f - shot.pixel(x, y).g / kGrass.g; }
  // Takes a world x on the ground, where the static overload takes pixels. Both need stage() to
  // have made the camera first.
  float darkening(const Screenshot& shot, float x) const {
    return darkening(shot, static_cast<int>(onScreen(x).x), static_cast<int>(onScreen(x).y));
  }

  // Belongs to the scene and is set by stage(). clear() destroys the camera, so stage() has to run
  // again before the next onScreen().
  Camera* view_ = nullptr;
};

TEST_F(ShadowTest, FallsOnTheGroundAlongTheLightAndDarkensEachPixelOnce) {
  struct Case {
    const char* name;
    bool casts;
    bool groundReceives;
    bool secondBox;  // a second caster whose shadow covers the same spot
    float strength;
    float expectedDarkening;  // of the ground under the shadow
  };
  // Two overlapping shadows drawn one over the other would darken by 1 - 0.65 x 0.65 = 0.58, so
  // the expected 0.35 shows that a pixel is darkened once.
  const Case cases[] = {
      {"a caster at LOOK's strength", true, true, false, 0.35f, 0.35f},
      {"a darker shadow", true, true, false, 0.6f, 0.6f},
      {"two casters' shadows overlapping", true, true, true, 0.35f, 0.35f},
      {"a renderer that casts none", false, true, false, 0.35f, 0.0f},
      {"a ground that receives none", true, false, false, 0.35f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage(c.strength, c.groundReceives);
    box(0.0f).setCastShadows(c.casts);
    if (c.secondBox) box(0.6f).setCastShadows(true);  // its shadow on x 1.1..3.1
    const Screenshot shot = draw();
    EXPECT_NEAR(darkening(shot, -2.5f), 0.0f, 0.03f) << "in the sun";
    // x = 1.6 lies in both shadows and in plain view: seen from 12 units up, the second box's top
    // edge at x = 1.1, y = 2 hides the ground only as far as 1.1 x 12 / 10 = 1.32.
    EXPECT_NEAR(darkening(shot, 1.6f), c.expectedDarkening, 0.03f)
        << "the boxes' tops, sides and bottoms all land there, yet darken it once";
    clear(mainScene);
  }
}

TEST_F(ShadowTest, ShadowsLostInTheFogCostNoDraw) {
  stage(0.35f);
  RenderSettings::setFog(true);
  RenderSettings::setFogDensity(0.5f);  // nothing 12 units away shows through
  MeshRenderer& caster = box(0.0f);
  caster.setCastShadows(false);
  draw();
  // The baseline: ground and box are drawn in both frames, so any difference in the count
  // afterwards is the shadow's.
  const int without = renderer.lastFrame().drawCalls;
  caster.setCastShadows(true);
  draw();
  EXPECT_EQ(renderer.lastFrame().drawCalls, without);
  RenderSettings::setFogDensity(0.01f);
  draw();
  EXPECT_GT(renderer.lastFrame().drawCalls, without) << "in clear air the same shadow draws";
}

TEST_F(ShadowTest, EdgeFadesOutOverAFewPixels) {
  constexpr float kStrength = 0.35f;
  stage(kStrength);
  box(0.0f).setCastShadows(true);
  const Screenshot shot = draw();
  // Along the ground across the shadow's far edge (x = 2.5), pixel by pixel.
  const int from = static_cast<int>(onScreen(1.7f).x);
  const int to = static_cast<int>(onScreen(3.3f).x);
  const int y = static_cast<int>(onScreen(0.0f).y);
  // The walk goes from the core outwards, whichever way world +x runs on the screen.
  const int step = to > from ? 1 : -1;
  EXPECT_NEAR(darkening(shot, from, y), kStrength, 0.03f) << "the core at full strength";
  float previous = 1.0f;
  int between = 0;  // pixels neither in the core nor in the sun
  for (int x = from; x != to; x += step) {
    const float here = darkening(shot, x, y);
    EXPECT_LE(here, previous + 0.02f) << "the shadow fades steadily outwards, at pixel " << x;
    previous = here;
    // Counts darkening between 0.035 and 0.315, a tenth and nine tenths of the strength, so
    // rounding in the core or in the sun does not pass for a soft edge.
    if (here > 0.1f * kStrength && here < 0.9f * kStrength) ++between;
  }
  EXPECT_NEAR(previous, 0.0f, 0.03f) << "the sun beyond the edge";
  EXPECT_GE(between, 2) << "a soft edge, not a step";
  EXPECT_LE(between, 10) << "an edge, not a smudge";
}

TEST_F(GlesRendererTest, AdditiveParticlesBrightenTheSkyBehindThem) {
  struct Case {
    const char* shader;
    bool additive;
  };
  const Case cases[] = {{"Particles/Additive", true}, {"Particles/Standard", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shader);
    Camera& view = camera();
    view.setClearFlags(CameraClearFlags::Skybox);
    auto sky = std::make_shared<Material>("Sky", "Skybox/Gradient");
    // Used for top and bottom alike, so the gradient is flat and the colour behind the particle is
    // known exactly.
    const Color skyColor{0.2f, 0.3f, 0.7f, 1.0f};
    sky->setColor("_TopColor", skyColor);
    sky->setColor("_BottomColor", skyColor);
    RenderSettings::setSkybox(sky);
    ParticleSettings settings = emittedByHand(0.0f, 2.0f);
    settings.startColor = {0.7f, 0.4f, 0.1f, 1.0f};
    settings.material = std::make_shared<Material>("Flame", c.shader);
    auto& system = SceneObject::create("Flame").addComponent<ParticleSystem>(settings);
    system.emit(1);
    const Color middle = draw().pixel(kCentreX, kCentreY);
    // Additive sums the displayed values: 0.2 + 0.7, 0.3 + 0.4 and 0.7 + 0.1. The standard shader
    // covers the sky instead, as the middle of the particle is opaque.
    const Color expected = c.additive ? Color(0.9f, 0.7f, 0.8f, 1.0f) : settings.startColor;
    EXPECT_TRUE(near(middle, expected, 0.06f));
    clear(mainScene);
  }
}

TEST_F(GlesRendererTest, ProceduralStripesAndNoiseTextureTheMesh) {
  Camera& view = camera({0.0f, 0.0f, -5.0f}, Color::black());
  sunAlong({0.0f, 0.0f, 1.0f});
  auto textured = material(Color::red(), "Standard");
  shape("Sign", Mesh::quad(3.0f, 3.0f), textured, Vector3::zero());
  textured->setColor("_PatternColor", Color::white());
  // Four stripes per uv unit, each a quarter of its period: across v (rows), then across u.
  textured->setFloat("_Pattern", 1.0f);
  textured->setFloat("_PatternScale", 4.0f);
  textured->setFloat("_PatternWidth", 0.25f);
  for (const float axis : {0.0f, 1.0f}) {
    SCOPED_TRACE(axis);
    textured->setFloat("_PatternAxis", axis);
    const Screenshot shot = draw();
    for (int i = 0; i < 16; ++i) {
      // The middle of each quarter period, from the quad's lower left corner (uv 0, 0) on.
      const float along = -1.5f + (static_cast<float>(i) + 0.5f) / 16.0f * 3.0f;
      const Vector3 at = view.worldToScreenPoint(axis == 0.0f ? Vector3(0.0f, along, 0.0f) : Vector3(along, 0.0f, 0.0f));
      // Sixteen samples over four stripes make four per period, and a width of 0.25 colours the
      // first of them. Samples 0, 4, 8 and 12 are white; sample 4, for instance, sits at -1.5 +
      // 4.5 / 16 x 3 = -0.66.
      const Color expected = i % 4 == 0 ? Color::white() : Color::red();
      EXPECT_TRUE(near(shot.pixel(static_cast<int>(at.x), static_cast<int>(at.y)), expected, 0.08f)) << "sample " << i;
    }
  }

  // Noise: the same surface mottled with white, the same picture every frame.
  textured->setFloat("_Pattern", 2.0f);
  textured->setFloat("_PatternScale", 6.0f);
  textured->setFloat("_PatternWidth", 1.0f);
  const Screenshot first = draw();
  const Screenshot second = draw();
  // Green is 0 on plain red and rises with the white mixed in, so its spread over a 60 by 60 pixel
  // square tells mottling from an even tint. The noise must not depend on time, or the two frames
  // would differ.
  float lowest = 1.0f, highest = 0.0f;
  for (int y = kCentreY - 30; y < kCentreY + 30; y += 3) {
    for (int x = kCentreX - 30; x < kCentreX + 30; x += 3) {
      const float g = first.pixel(x, y).g;
      lowest = std::min(lowest, g);
      highest = std::max(highest, g);
      EXPECT_TRUE(near(second.pixel(x, y), first.pixel(x, y), 0.01f));
      EXPECT_GT(first.pixel(x, y).r, 0.95f) << "white mixed into red keeps red whole";
    }
  }
  EXPECT_GT(highest - lowest, 0.3f);
}

// Cameras ---------------------------------------------------------------------------------------------

TEST_F(GlesRendererTest, CamerasDrawByDepthAndKeepToTheirLayers) {
  Camera& back = camera({0.0f, 0.0f, -5.0f}, Color::red());
  back.setDepth(0.0f);
  Camera& front = camera({0.0f, 0.0f, -5.0f}, Color::green());
  front.setDepth(1.0f);
  // Clearing colour here would wipe the back camera's picture and leave this camera's green
  // background.
  front.setClearFlags(CameraClearFlags::DepthOnly);
  front.setCullingMask(1 << 8);
  MeshRenderer& onDefault = shape("Default layer", Mesh::box(), material(Color::blue()), {-1.0f, 0.0f, 0.0f});
  MeshRenderer& onEight = shape("Layer 8", Mesh::box(), material(Color::white()), {1.0f, 0.0f, 0.0f});
  onEight.sceneObject().setLayer(8);
  back.setCullingMask(1 << onDefault.sceneObject().layer());

  // The front camera, drawn last, keeps the back one's picture (depth only) and adds layer 8.
  const Screenshot shot = draw();
  // z = -0.5 is the front face of a unit box, the surface that is seen at that pixel.
  const Vector3 left = back.worldToScreenPoint({-1.0f, 0.0f, -0.5f});
  const Vector3 right = back.worldToScreenPoint({1.0f, 0.0f, -0.5f});
  EXPECT_TRUE(near(shot.pixel(static_cast<int>(left.x), static_cast<int>(left.y)), Color::blue()));
  EXPECT_TRUE(near(shot.pixel(static_cast<int>(right.x), static_cast<int>(right.y)), Color::white()));
  EXPECT_TRUE(near(shot.pixel(kCentreX, kHeight - 3), Color::red())) << "the back camera's clear colour";
  EXPECT_EQ(renderer.lastFrame().cameras, 2);
  // If the culling masks were ignored, both cameras would draw both boxes and the count would be
  // 4.
  EXPECT_EQ(renderer.lastFrame().meshesDrawn, 2) << "each box by the one camera that sees its layer";
}

TEST_F(GlesRendererTest, OrthographicCameraShowsItsHalfHeight) {
  Camera& view = camera({0.0f, 0.0f, -5.0f}, kBackground);
  view.setOrthographic(true);
  // 240 pixels over 4 units make 60 a unit, so the bar, 2 units high, ends at rows 60 and 180. The
  // checks sit 3 pixels to either side of those ends, clear of the edge pixels.
  view.setOrthographicSize(2.0f);  // 4 units from the bottom of the frame to the top
  shape("Bar", Mesh::box({0.2f, 2.0f, 0.2f}), material(Color::white()), Vector3::zero());
  const Screenshot shot = draw();
  // The bar covers the middle half of the height, whatever the distance.
  EXPECT_TRUE(near(shot.pixel(kCentreX, kHeight / 4 + 3), Color::white()));
  EXPECT_TRUE(near(shot.pixel(kCentreX, kHeight * 3 / 4 - 3), Color::white()));
  EXPECT_TRUE(near(shot.pixel(kCentreX, kHeight / 4 - 3), kBackground));
  EXPECT_TRUE(near(shot.pixel(kCentreX, kHeight * 3 / 4 + 3), kBackground));
}

// Sky and fog --------------------------------------------------------------------------------------

TEST_F(GlesRendererTest, SkyIsItsBottomColourAtTheHorizonItsTopColourOverheadAndDeepensWithTheClimb) {
  Camera& view = camera();
  view.setClearFlags(CameraClearFlags::Skybox);
  auto sky = std::make_shared<Material>("Sky", "Skybox/Gradient");
  const Color top{0.1f, 0.2f, 0.9f, 1.0f};
  const Color bottom{0.9f, 0.6f, 0.2f, 1.0f};
  const Color haze{0.5f, 0.9f, 0.5f, 1.0f};
  sky->setColor("_TopColor", top);
  sky->setColor("_BottomColor", bottom);
  RenderSettings::setSkybox(sky);
  // Set while fog is still off: the first look below the horizon must not show it, the second
  // must.
  RenderSettings::setFogColor(haze);
  // A negative pitch looks up and a positive one down, so -90 is the zenith. Each call runs and
  // draws a whole frame.
  const auto looking = [&](float pitch) {
    view.transform().setRotation(Quaternion::euler(pitch, 0.0f, 0.0f));
    return draw().pixel(kCentreX, kCentreY);
  };

  EXPECT_TRUE(near(looking(0.0f), bottom, 0.03f)) << "the horizon";
  EXPECT_TRUE(near(looking(-90.0f), top, 0.03f)) << "overhead";
  EXPECT_TRUE(near(looking(60.0f), bottom, 0.03f)) << "below the horizon, without fog";
  RenderSettings::setFog(true);
  EXPECT_TRUE(near(looking(60.0f), haze, 0.03f)) << "below the horizon, the fog's haze";

  // Having climbed all the way, the top colour reaches down to the horizon and the zenith darkens.
  sky->setFloat("_Distance", 2000.0f);
  // The climb is the ratio of the two distances, here 1. The horizon then moves from the bottom
  // colour towards the top one, gaining blue and losing red.
  sky->setFloat("_CurrentDistance", 2000.0f);
  const Color horizon = looking(0.0f);
  EXPECT_GT(horizon.b, bottom.b + 0.2f);
  EXPECT_LT(horizon.r, bottom.r - 0.2f);
  // With no "_HighColor" set, the zenith is the top colour dimmed to 0.35, about (0.04, 0.07,
  // 0.32).
  EXPECT_TRUE(near(looking(-90.0f), top * 0.35f, 0.03f));
}

TEST_F(GlesRendererTest, SkyDeepensToItsHighColourAndShowsStarsWhereverItIsDark) {
  struct Case {
    const char* name;
    Color top;
    float climb;
    Color overhead;  // expected straight up, between the stars
    bool stars;
  };
  const Color day{0.3f, 0.5f, 0.9f, 1.0f};
  const Color high{0.12f, 0.13f, 0.38f, 1.0f};
  // The last case has the dark colour without any climb, which shows that stars depend on how dark
  // the sky is and not on the distance climbed.
  const Case cases[] = {
      {"a day sky on the ground", day, 0.0f, day, false},
      {"the same sky at the top of the climb", day, 1.0f, high, true},
      {"a night sky on the ground", high, 0.0f, high, true},
  };
  Camera& view = camera();
  view.setClearFlags(CameraClearFlags::Skybox);
  view.transform().setRotation(Quaternion::euler(-90.0f, 0.0f, 0.0f));
  auto sky = std::make_shared<Material>("Sky", "Skybox/Gradient");
  sky->setColor("_BottomColor", {0.9f, 0.6f, 0.7f, 1.0f});
  sky->setColor("_HighColor", high);
  sky->setFloat("_Distance", 2000.0f);
  RenderSettings::setSkybox(sky);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sky->setColor("_TopColor", c.top);
    sky->setFloat("_CurrentDistance", 2000.0f * c.climb);
    const Screenshot shot = draw();
    std::vector<float> blue;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) blue.push_back(shot.pixel(x, y).b);
    }
    // Stars cover too few pixels to shift the median, so it gives the plain sky between them,
    // where a mean would be pulled up. The reordering does no harm, as the count below ignores
    // position.
    std::nth_element(blue.begin(), blue.begin() + blue.size() / 2, blue.end());
    const float median = blue[blue.size() / 2];
    EXPECT_NEAR(median, c.overhead.b, 0.04f) << "overhead";
    const auto bright = std::count_if(blue.begin(), blue.end(), [&](float b) { return b > median + 0.2f; });
    if (c.stars) {
      EXPECT_GE(bright, 3) << "a few stars";
      // A fiftieth of the 160 x 240 pixels is 768.
      EXPECT_LT(bright, static_cast<long>(blue.size() / 50)) << "only a few";
    } else {
      EXPECT_EQ(bright, 0) << "no stars by day";
    }
  }
}

TEST_F(GlesRendererTest, SkyboxCameraWithoutASkyClearsToItsBackground) {
  Camera& view = camera({0.0f, 0.0f, -5.0f}, kBackground);
  view.setClearFlags(CameraClearFlags::Skybox);
  EXPECT_TRUE(near(draw().pixel(kCentreX, kCentreY), kBackground));
}

TEST_F(GlesRendererTest, FogThickensTowardsTheFarPlane) {
  // Standing at the origin makes a wall's z its distance along the view.
  camera({0.0f, 0.0f, 0.0f}, Color::black());
  RenderSettings::setFog(true);
  RenderSettings::setFogMode(FogMode::Linear);
  RenderSettings::setFogDistances(0.0f, 40.0f);
  const Color fog{0.2f, 0.8f, 0.3f, 1.0f};
  RenderSettings::setFogColor(fog);
  // Two white walls side by side: one near, one at the end of the fog.
  shape("Near", Mesh::box({10.0f, 40.0f, 0.1f}), material(Color::white()), {-5.0f, 0.0f, 4.0f});
  // The near wall spans x -10 to 0 and the far one 0 to 100, so they meet in the middle of the
  // frame and each fills its own half.
  shape("Far", Mesh::box({100.0f, 400.0f, 0.1f}), material(Color::white()), {50.0f, 0.0f, 39.9f});
  const Screenshot shot = draw();
  const Color nearWall = shot.pixel(kWidth / 4, kCentreY);
  const Color farWall = shot.pixel(kWidth * 3 / 4, kCentreY);
  // Visibility is (end - distance) / (end - start): 0.9 at 4 units, none at 40.
  EXPECT_TRUE(near(nearWall, Color::white() * 0.9f + fog * 0.1f, 0.05f));
  EXPECT_TRUE(near(farWall, fog, 0.05f));
}

// Transparency --------------------------------------------------------------------------------------

TEST_F(GlesRendererTest, TransparentQuadBlendsOverWhatIsBehindIt) {
  camera({0.0f, 0.0f, -5.0f}, Color::black());
  shape("Wall", Mesh::box({4.0f, 4.0f, 0.1f}), material(Color::red()), {0.0f, 0.0f, 1.0f});
  auto glass = material({1.0f, 1.0f, 1.0f, 1.0f});
  // The base colour is opaque and no render queue is set here, so "_Alpha" by itself has to make
  // the surface blend. Half white over red gives (1, 0.5, 0.5).
  glass->setFloat("_Alpha", 0.5f);
  shape("Glass", Mesh::quad(2.0f, 2.0f), glass, Vector3::zero());
  EXPECT_TRUE(near(draw().pixel(kCentreX, kCentreY), {1.0f, 0.5f, 0.5f, 1.0f}));
}

TEST_F(GlesRendererTest, FadedOutSurfaceCostsNoDrawCall) {
  camera({0.0f, 0.0f, -5.0f}, Color::black());
  auto glow = material(Color::white());
  glow->setFloat("_Alpha", 0.0f);
  shape("Glow", Mesh::quad(2.0f, 2.0f), glow, Vector3::zero());
  EXPECT_TRUE(near(draw().pixel(kCentreX, kCentreY), Color::black()));
  // Clearing to the background does not count as a draw call, so a frame with nothing visible
  // counts zero.
  EXPECT_EQ(renderer.lastFrame().drawCalls, 0);
}

TEST_F(GlesRendererTest, TransparentSurfacesDrawBackToFront) {
  camera({0.0f, 0.0f, -5.0f}, Color::black());
  auto blue = material({0.0f, 0.0f, 1.0f, 0.5f});
  auto green = material({0.0f, 1.0f, 0.0f, 0.5f});
  // In the wrong order green would lie over blue and the pixel would be (0, 0.5, 0.25), with the
  // two channels exchanged.
  blue->setRenderQueue(Material::kTransparentQueue);
  green->setRenderQueue(Material::kTransparentQueue);
  // Made nearest first, so an unsorted walk would draw them in the wrong order.
  shape("Near", Mesh::quad(2.0f, 2.0f), blue, {0.0f, 0.0f, 0.0f});
  shape("Far", Mesh::quad(2.0f, 2.0f), green, {0.0f, 0.0f, 1.0f});
  // Far green over black, then near blue over that.
  EXPECT_TRUE(near(draw().pixel(kCentreX, kCentreY), {0.0f, 0.25f, 0.5f, 1.0f}));
}

// Particles -------------------------------------------------------------------------------------------

TEST_F(GlesRendererTest, ParticlesFaceTheCameraFromAnySide) {
  Camera& view = camera({0.0f, 0.0f, -5.0f}, Color::black());
  ParticleSettings settings = emittedByHand(0.0f, 2.0f);
  settings.startColor = {1.0f, 0.9f, 0.2f, 1.0f};
  auto& system = SceneObject::create("Smoke").addComponent<ParticleSystem>(settings);
  system.emit(1);
  Screenshot shot = draw();
  EXPECT_TRUE(near(shot.pixel(kCentreX, kCentreY), settings.startColor, 0.08f)) << "the spot's solid middle";
  EXPECT_TRUE(near(shot.pixel(kCentreX + 40, kCentreY), Color::black())) << "outside the spot";
  EXPECT_EQ(renderer.lastFrame().particlesDrawn, 1);

  // From the side the quad still faces the camera.
  view.transform().setPosition({-5.0f, 0.0f, 0.0f});
  // The camera now looks along +x, from where a quad fixed in the xy plane would be seen edge on.
  view.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  shot = draw();
  EXPECT_TRUE(near(shot.pixel(kCentreX, kCentreY), settings.startColor, 0.08f));
}

/// How many pixels from (x, y) along the direction (dx, dy) stay lit: the extent of a shape seen
/// from its middle.
int litRun(const Screenshot& shot, float x, float y, float dx, float dy) {
  // Counts the starting pixel, and is 0 if that one is dark. Adding two opposite runs therefore
  // counts the middle twice. The direction should have length 1, so that a step is about one
  // pixel.
  int run = 0;
  for (; run < 200; ++run) {
    const int px = static_cast<int>(std::lround(x + dx * static_cast<float>(run)));
    const int py = static_cast<int>(std::lround(y + dy * static_cast<float>(run)));
    // The bounds come first so that pixel() is never asked for a point outside the picture.
    if (px < 0 || py < 0 || px >= shot.width() || py >= shot.height() || shot.pixel(px, py).r < 0.25f) break;
  }
  return run;
}

TEST_F(GlesRendererTest, AStretchedParticleIsAStreakAlongItsVelocity) {
  struct Case {
    const char* name;
    Vector3 euler;  // turns the particle's velocity (the system's +z) to its direction
    bool streak;
  };
  const Case cases[] = {{"sideways", {0.0f, 90.0f, 0.0f}, true},
                        {"upwards", {-90.0f, 0.0f, 0.0f}, true},
                        {"on a slant", {-30.0f, 60.0f, 0.0f}, true},
                        {"away from the eye", {0.0f, 0.0f, 0.0f}, false}};
  Camera& view = camera({0.0f, 0.0f, -5.0f}, Color::black());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings settings = emittedByHand(10.0f, 0.3f);
    settings.simulationSpeed = 0.0f;  // held where it was born, so that each frame shows the same
    settings.renderMode = ParticleRenderMode::StretchedBillboard;
    settings.velocityScale = 0.2f;  // 0.3 + 10 x 0.2: 2.3 units long
    auto& system = SceneObject::create("Streak").addComponent<ParticleSystem>(settings);
    system.transform().setEulerAngles(c.euler);
    system.emit(1);
    const Screenshot shot = draw();
    const Particle& particle = system.particles().front();
    const Vector3 middle = view.worldToScreenPoint(system.worldPosition(particle));
    // A straight line in the world stays straight on the screen, so projecting a second point
    // further along the velocity gives the direction the streak should take.
    const Vector3 ahead = view.worldToScreenPoint(system.worldPosition(particle) + system.worldVelocity(particle));
    Vector2 along(ahead.x - middle.x, ahead.y - middle.y);
    // Flying along the view, both points fall on the same pixel and there is no direction to
    // normalize. Any axis will do then, because the particle should look round.
    if (along.magnitude() < 1e-3f) along = Vector2(1.0f, 0.0f);
    along = along.normalized();
    // Screen points and screenshot pixels both count from the lower-left corner.
    const int length = litRun(shot, middle.x, middle.y, along.x, along.y) + litRun(shot, middle.x, middle.y, -along.x, -along.y);
    const int width = litRun(shot, middle.x, middle.y, -along.y, along.x) + litRun(shot, middle.x, middle.y, along.y, -along.x);
    EXPECT_GT(width, 2) << "it is drawn";
    if (c.streak) {
      // 2.3 by 0.3 units is a ratio of about 7.7 seen square on; asking for 4 leaves room for the
      // slanted case, which is foreshortened.
      EXPECT_GT(length, 4 * width) << length << " pixels along its velocity, " << width << " across";
    } else {
      EXPECT_NEAR(length, width, 2) << "a particle flying along the view stays round";
    }
    // The camera is kept for the next case, but a streak left here would spoil the lengths
    // measured there.
    Object::destroy(system.sceneObject());
  }
}

// GPU resources -----------------------------------------------------------------------------------------

TEST_F(GlesRendererTest, MeshUploadsOnceAndIsReleasedWithItsLastRenderer) {
  camera();
  auto mesh = Mesh::box();
  MeshRenderer& first = shape("A", mesh, material(Color::white()), {-1.0f, 0.0f, 0.0f});
  shape("B", mesh, material(Color::white()), {1.0f, 0.0f, 0.0f});
  for (int i = 0; i < 3; ++i) draw();
  EXPECT_EQ(renderer.meshCache().uploads(), 1) << "one mesh, shared, drawn three frames";
  EXPECT_EQ(renderer.meshCache().size(), 1u);

  Object::destroy(first.sceneObject());
  // The test's own pointer would keep the mesh alive as well; without it only the renderer of "B"
  // holds it.
  mesh.reset();
  draw();
  EXPECT_EQ(renderer.meshCache().size(), 1u) << "the other renderer still holds the mesh";
  Object::destroy(*findObject("B"));
  draw();
  // Two frames are allowed for the release; the test does not ask for it within the first.
  draw();
  EXPECT_EQ(renderer.meshCache().size(), 0u) << "released once its last holder is gone";
}

TEST_F(GlesRendererTest, BoxesSharingMeshAndMaterialAreOneDrawCall) {
  Camera& view = camera({0.0f, 0.0f, -5.0f}, Color::black());
  auto shared = material(Color::white());
  auto mesh = Mesh::box({0.1f, 0.1f, 0.1f});
  for (int i = 0; i < 50; ++i) {
    // Ten columns by five rows, 0.2 apart: x runs from -0.9 to 0.9 and y from -0.4 to 0.4. Boxes
    // 0.1 wide leave gaps of the same width, which show whether each copy got its own position.
    shape("Box", mesh, shared, {static_cast<float>(i % 10) * 0.2f - 0.9f, static_cast<float>(i / 10) * 0.2f - 0.4f, 0.0f});
  }
  // Shares the mesh but not the material, so it cannot join the draw call of the others.
  shape("Other material", mesh, material(Color::red()), {0.0f, 1.0f, 0.0f});
  const Screenshot shot = draw();
  EXPECT_EQ(renderer.lastFrame().drawCalls, 2) << "one for the fifty white boxes, one for the red one";
  EXPECT_EQ(renderer.lastFrame().meshesDrawn, 51);
  // Every copy in its own place.
  for (Vector3 at : {Vector3{-0.9f, -0.4f, -0.05f}, Vector3{0.9f, 0.4f, -0.05f}, Vector3{0.1f, 0.0f, -0.05f}}) {
    const Vector3 pixel = view.worldToScreenPoint(at);
    EXPECT_TRUE(near(shot.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)), Color::white()))
        << at.x << ", " << at.y;
  }
  // Midway between the columns at x = -0.1 and 0.1, in the row at y = 0: the boxes end at -0.05
  // and 0.05, so the background must show through.
  const Vector3 between = view.worldToScreenPoint({0.0f, 0.0f, -0.05f});
  EXPECT_TRUE(near(shot.pixel(static_cast<int>(between.x), static_cast<int>(between.y)), Color::black()));
}

TEST_F(GlesRendererTest, InactiveAndDisabledRenderersAreNotDrawn) {
  camera({0.0f, 0.0f, -5.0f}, Color::black());
  MeshRenderer& hidden = shape("Hidden", Mesh::box(), material(Color::white()), Vector3::zero());
  // The component is switched off here and the whole object below. Either box would cover the
  // middle pixel if its switch were ignored.
  hidden.setEnabled(false);
  shape("Inactive", Mesh::box(), material(Color::white()), Vector3::zero()).sceneObject().setActive(false);
  EXPECT_TRUE(near(draw().pixel(kCentreX, kCentreY), Color::black()));
  EXPECT_EQ(renderer.lastFrame().meshesDrawn, 0);
}

}  // namespace
}  // namespace platform
