#include "game/content/RocketTemplates.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/core/CollisionListener.h"
#include "game/content/ColoredMaterial.h"
#include "game/content/EffectGroup.h"
#include "game/content/GameScreenTemplates.h"
#include "game/content/PipeTemplates.h"
#include "game/content/RocketLooks.h"
#include "game/content/RocketModel.h"
#include "game/flow/GameData.h"
#include "game/race/DefaultRocket.h"
#include "game/race/ExplodeScript.h"
#include "game/race/FlameFlicker.h"
#include "game/race/InputComponent.h"
#include "game/race/InputComponentAI.h"
#include "game/race/RocketAI.h"
#include "game/ui/HeatBarUI.h"
#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

using platform::Color;
using platform::SceneObject;
using platform::Vector3;

namespace {

/// How much larger the visible models are than the unit rocket the sensor and ragdoll measure.
constexpr float kModelScale = 1.3f;
/// The speed lines' depth as a share of their width (the disc they are born on, seen from the side).
constexpr float kSpeedLinesDepth = 0.3f;

// Emission starts at opaque black, so the material adds no light of its own until something raises
// "_EmissionColor".
std::shared_ptr<platform::Material> tinted(const char* name, Color color) {
  auto material = coloredMaterial(name, color);
  material->setColor("_EmissionColor", Color(0.0f, 0.0f, 0.0f, 1.0f));
  return material;
}

/// Light for particles: their colours add to what is behind them.
std::shared_ptr<platform::Material> additiveMaterial(const char* name) {
  auto material = std::make_shared<platform::Material>(name, "Particles/Additive");
  material->setColor("_BaseColor", Color(1.0f, 1.0f, 1.0f, 1.0f));
  return material;
}

// `settings` is taken by value because it is changed here: with `playOnAwake` off the effect stays
// silent until it is played through the returned reference. The new object belongs to the scene
// under `parent`; callers just keep the reference.
platform::ParticleSystem& addEffect(SceneObject& parent, const char* name, Vector3 at, platform::ParticleSettings settings) {
  SceneObject& object = SceneObject::create(name, parent.transform());
  object.transform().setLocalPosition(at);
  settings.playOnAwake = false;
  return object.addComponent<platform::ParticleSystem>(settings);
}

/// Exhaust and speed lines point their cone down the rocket (pitch 90 takes forward to down).
platform::ParticleSystem& addDownwards(SceneObject& parent, const char* name, float y, platform::ParticleSettings settings) {
  platform::ParticleSystem& system = addEffect(parent, name, Vector3(0.0f, y, 0.0f), std::move(settings));
  system.transform().setLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
  return system;
}

/// The flame at the nozzle: short-lived, bright at the nozzle, turning red and thin as it dies.
/// It lives in the rocket's frame, so it stays on the nozzle however fast the rocket climbs.
platform::ParticleSettings flameSettings(float rate) {
  platform::ParticleSettings settings;
  settings.looping = true;
  settings.duration = 1.0f;
  settings.rateOverTime = rate;
  settings.startLifetime = platform::FloatRange(0.22f, 0.35f);
  settings.startSpeed = platform::FloatRange(10.0f, 14.0f);
  settings.startSize = platform::FloatRange(1.1f, 1.5f);
  settings.startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
  settings.shape.radius = 0.3f;
  settings.shape.angle = 7.0f;
  settings.sizeOverLifetime = platform::FloatCurve{{0.0f, 0.7f}, {0.25f, 1.0f}, {1.0f, 0.3f}};
  // Added to the sky: a white-yellow core through orange to a red that fades out.
  settings.colorOverLifetime = platform::Gradient{{0.0f, Color(0.7f, 0.6f, 0.35f, 0.7f)},
                                                  {0.25f, Color(0.75f, 0.3f, 0.04f, 0.6f)},
                                                  {1.0f, Color(0.5f, 0.04f, 0.0f, 0.0f)}};
  settings.maxParticles = 64;
  settings.material = additiveMaterial("Flame");
  return settings;
}

/// The smoke the climb leaves behind: it stays where it was puffed out (world space), so the
/// trail stretches as the rocket speeds up. A fixed seed keeps it off the engine's random
/// sequence, which gameplay draws from.
platform::ParticleSettings trailSettings(float rate, std::uint32_t seed) {
  platform::ParticleSettings settings;
  settings.looping = true;
  settings.duration = 1.0f;
  settings.rateOverTime = rate;
  settings.startLifetime = platform::FloatRange(1.2f, 1.8f);
  settings.startSpeed = platform::FloatRange(3.0f, 6.0f);
  settings.startSize = platform::FloatRange(1.2f, 1.8f);
  settings.startColor = Color(0.95f, 0.95f, 0.97f, 1.0f);
  // In world space a puff keeps its place after it is emitted; in the rocket's frame the whole
  // trail would move along with the rocket.
  settings.simulationSpace = platform::ParticleSpace::World;
  settings.shape.radius = 0.4f;
  settings.shape.angle = 20.0f;
  settings.sizeOverLifetime = platform::FloatCurve{{0.0f, 0.8f}, {1.0f, 3.0f}};
  // A puff starts transparent and reaches its full 0.85 alpha after 8% of its life, at most 0.08 *
  // 1.8 = 0.144 seconds, so puffs don't pop into view at the nozzle.
  settings.colorOverLifetime = platform::Gradient{{0.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)},
                                                  {0.08f, Color(1.0f, 1.0f, 1.0f, 0.85f)},
                                                  {1.0f, Color(0.8f, 0.8f, 0.85f, 0.0f)}};
  // At the player's rate of 90 up to 90 * 1.8 = 162 puffs are alive at once, so a higher rate or a
  // longer lifetime soon needs a larger cap.
  settings.maxParticles = 200;
  // The automatic seed has to be off for the fixed `randomSeed` below to count.
  settings.useAutoRandomSeed = false;
  settings.randomSeed = seed;
  return settings;
}

/// Air rushing past at top speed: thin faint white streaks that fall through the rocket's frame
/// from above it, stretched along their fall. These are the numbers at the top speed; the rocket
/// thins and shortens them just past the speed they start at. They fade in below where they are
/// born, clear of the readouts at the top of the screen.
platform::ParticleSettings speedLineSettings() {
  // Seen through the effect's flattened scale (kSpeedLinesDepth), which thins them by a quarter.
  platform::ParticleSettings settings;
  settings.looping = true;
  settings.duration = 1.0f;
  settings.rateOverTime = 110.0f;
  settings.startLifetime = platform::FloatRange(0.4f, 0.6f);
  settings.startSpeed = platform::FloatRange(55.0f, 70.0f);
  settings.startSize = platform::FloatRange(0.3f, 0.44f);
  settings.startColor = Color(1.0f, 1.0f, 1.0f, 0.6f);
  settings.colorOverLifetime = platform::Gradient{{0.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)},
                                                  {0.3f, Color(1.0f, 1.0f, 1.0f, 1.0f)},
                                                  {0.7f, Color(1.0f, 1.0f, 1.0f, 1.0f)},
                                                  {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}};
  settings.shape.radius = 9.0f;
  settings.shape.angle = 0.0f;
  settings.maxParticles = 80;
  settings.renderMode = platform::ParticleRenderMode::StretchedBillboard;
  settings.velocityScale = 0.15f;  // 8 to 10 units long at their speed
  return settings;
}

/// An effect of its own generator: explosions and smoke must not draw from the engine's random
/// sequence, which gameplay draws from.
platform::ParticleSettings burst(int count, std::uint32_t seed) {
  platform::ParticleSettings settings;
  settings.looping = false;
  settings.duration = 0.5f;
  settings.rateOverTime = 0.0f;
  settings.bursts.push_back(platform::ParticleBurst{0.0f, count});
  settings.shape.type = platform::ParticleShapeType::Sphere;
  settings.maxParticles = count;
  settings.useAutoRandomSeed = false;
  settings.randomSeed = seed;
  return settings;
}

/// The explosion's lead: a column of smoke rising from the wreck, the longest-lived part.
platform::ParticleSettings smokeColumnSettings() {
  platform::ParticleSettings settings = burst(12, 0x5A0Cu);
  settings.duration = 1.2f;
  settings.rateOverTime = 30.0f;
  settings.maxParticles = 64;
  settings.shape.type = platform::ParticleShapeType::Cone;
  settings.shape.radius = 0.8f;
  settings.shape.angle = 12.0f;
  settings.startLifetime = platform::FloatRange(2.2f, 3.0f);
  settings.startSpeed = platform::FloatRange(2.5f, 4.5f);
  settings.startSize = platform::FloatRange(1.6f, 2.6f);
  settings.simulationSpace = platform::ParticleSpace::World;
  settings.sizeOverLifetime = platform::FloatCurve{{0.0f, 0.6f}, {1.0f, 3.0f}};
  settings.colorOverLifetime = platform::Gradient{{0.0f, Color(0.35f, 0.33f, 0.33f, 0.0f)},
                                                  {0.1f, Color(0.42f, 0.4f, 0.4f, 0.75f)},
                                                  {1.0f, Color(0.78f, 0.78f, 0.8f, 0.0f)}};
  return settings;
}

/// A short flash at the rocket (a few rocket lengths across, never the screen) and the fireball.
platform::ParticleSettings flashSettings() {
  platform::ParticleSettings settings = burst(1, 0xF1A5u);
  settings.shape.radius = 0.0f;
  settings.startLifetime = 0.15f;
  settings.startSpeed = 0.0f;
  settings.startSize = 10.0f;
  settings.sizeOverLifetime = platform::FloatCurve{{0.0f, 0.6f}, {1.0f, 1.2f}};
  settings.colorOverLifetime =
      platform::Gradient{{0.0f, Color(1.0f, 0.95f, 0.85f, 0.6f)}, {1.0f, Color(1.0f, 0.7f, 0.4f, 0.0f)}};
  settings.material = additiveMaterial("ExplosionFlash");
  return settings;
}

platform::ParticleSettings fireballSettings() {
  platform::ParticleSettings settings = burst(30, 0xF1EEu);
  settings.shape.radius = 0.8f;
  settings.startLifetime = platform::FloatRange(0.45f, 0.8f);
  settings.startSpeed = platform::FloatRange(3.0f, 8.0f);
  settings.startSize = platform::FloatRange(2.2f, 3.6f);
  settings.sizeOverLifetime = platform::FloatCurve{{0.0f, 0.6f}, {0.3f, 1.3f}, {1.0f, 1.8f}};
  // Blended, not added, so it stays orange against a bright sky; the flash brings the white.
  settings.colorOverLifetime = platform::Gradient{{0.0f, Color(1.0f, 0.85f, 0.45f, 0.95f)},
                                                  {0.3f, Color(0.98f, 0.45f, 0.1f, 0.9f)},
                                                  {1.0f, Color(0.45f, 0.2f, 0.12f, 0.0f)}};
  return settings;
}

/// Bits of the rocket in its colours, thrown out and falling.
platform::ParticleSettings debrisSettings(Color color, std::uint32_t seed) {
  platform::ParticleSettings settings = burst(24, seed);
  settings.shape.radius = 0.5f;
  settings.startLifetime = platform::FloatRange(1.0f, 1.6f);
  settings.startSpeed = platform::FloatRange(8.0f, 16.0f);
  settings.startSize = platform::FloatRange(0.3f, 0.5f);
  settings.startColor = color;
  settings.gravityModifier = 1.2f;
  settings.simulationSpace = platform::ParticleSpace::World;
  settings.colorOverLifetime = platform::Gradient{{0.0f, Color::white()}, {0.8f, Color::white()}, {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}};
  return settings;
}

/// The explosion: smoke leads (what the rocket plays), flash, fireball and debris follow it.
platform::ParticleSystem& addExplosion(SceneObject& root, const RocketLivery& livery) {
  platform::ParticleSystem& smoke = addEffect(root, "Explosion", Vector3(0.0f, 2.0f, 0.0f), smokeColumnSettings());
  smoke.transform().setLocalEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));  // the cone rises
  smoke.sceneObject().addComponent<EffectGroup>();
  SceneObject& explosion = smoke.sceneObject();
  addEffect(explosion, "Flash", Vector3::zero(), flashSettings());
  addEffect(explosion, "Fireball", Vector3::zero(), fireballSettings());
  addEffect(explosion, "Debris", Vector3::zero(), debrisSettings(livery.body, 0xDEB1u));
  addEffect(explosion, "DebrisTrim", Vector3::zero(), debrisSettings(livery.stripe, 0xDEB2u));
  return smoke;
}

/// Makes the flame flicker and stretch with the rocket's heat.
platform::ParticleSystem& flickering(platform::ParticleSystem& flame, Rocket& rocket) {
  flame.sceneObject().addComponent<FlameFlicker>().setRocket(&rocket);
  return flame;
}

/// The visible model in the rocket's livery, drawn larger than the contact sensor so that it reads
/// from the race camera; its foot stays on the pad.
platform::MeshRenderer& addModel(SceneObject& root, const RocketShape& shape, const RocketLivery& livery,
                                 SceneObject*& modelOut) {
  SceneObject& model = SceneObject::create("Model", root.transform());
  model.transform().setLocalScale(Vector3(kModelScale, kModelScale, kModelScale));
  modelOut = &model;
  return RocketModel::build(model, shape, livery);
}

/// Pieces that stand where the model stood, in its colours, thrown apart by the explosion.
ExplodeScript& addRagdoll(SceneObject& root, const RocketLivery& livery) {
  SceneObject& ragdoll = SceneObject::create("Ragdoll", root.transform());
  ragdoll.transform().setLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
  auto& script = ragdoll.addComponent<ExplodeScript>();
  const Vector3 pieces[] = {{0.0f, -1.5f, 0.0f}, {0.0f, -0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 1.5f, 0.0f}};
  const Color colors[] = {livery.fin, livery.body, livery.stripe, livery.nose};
  const auto mesh = platform::MeshBuilder::roundedBox(Vector3(1.2f, 0.9f, 1.2f), 0.15f, 2);
  int index = 0;
  for (const Vector3& at : pieces) {
    SceneObject& piece = SceneObject::create("Piece", ragdoll.transform());
    piece.setLayer(RocketTemplates::DEBRIS_LAYER);
    piece.transform().setLocalPosition(at);
    piece.addComponent<platform::MeshRenderer>(mesh, tinted("RocketPiece", colors[index++]));
    piece.addComponent<platform::BoxCollider>().setSize(Vector3(1.2f, 0.9f, 1.2f));
    piece.addComponent<platform::Rigidbody>();
  }
  ragdoll.setActive(false);
  return script;
}

void buildPlayerRocket(SceneObject& root, const std::string& name) {
  root.addComponent<InputComponent>();
  auto& rocket = root.addComponent<DefaultRocket>();
  rocket.setRocketSO(GameData::current().rocket(name));

  const RocketLooks looks = RocketLooks::load();
  const RocketLivery& livery = looks.livery(name);
  SceneObject* model = nullptr;
  rocket.setRocketRenderer(addModel(root, looks.shape(), livery, model));
  rocket.setOriginalRocket(model->transform());

  const float height = RocketModel::height(looks.shape()) * kModelScale;
  SceneObject& glow = SceneObject::create("Glow", root.transform());
  glow.transform().setLocalPosition(Vector3(0.0f, 0.5f * height, 0.0f));
  glow.transform().setLocalScale(Vector3(kModelScale, 0.36f * height, kModelScale));  // along the hull
  // A warm aura at top speed ("_Alpha" 1 scales its own alpha), added to what is behind it: the
  // rocket stays visible inside it. Unlit, so it glows the same on the shaded side.
  auto glowMaterial = std::make_shared<platform::Material>("RocketGlow", "UnlitAdditive");
  glowMaterial->setColor("_BaseColor", Color(1.0f, 0.62f, 0.25f, 0.45f));
  glowMaterial->setFloat("_Alpha", 0.0f);
  rocket.setRocketHeatFX(glow.addComponent<platform::MeshRenderer>(platform::Mesh::sphere(1.6f, 16, 10), glowMaterial));

  rocket.addEngineVFX(flickering(addDownwards(root, "EngineFlame", -0.2f, flameSettings(90.0f)), rocket));
  rocket.addEngineVFX(addDownwards(root, "ExhaustTrail", -1.0f, trailSettings(90.0f, 0x51AB5u)));
  // In a slab about the rocket, flattened along the view: none comes near enough the camera to
  // loom over the readouts.
  platform::ParticleSystem& speedLines = addDownwards(root, "SpeedLines", 10.0f, speedLineSettings());
  speedLines.transform().setLocalScale(Vector3(1.0f, kSpeedLinesDepth, 1.0f));
  rocket.setWarpSpeedVFX(speedLines);
  rocket.setExplosionVFX(addExplosion(root, livery));
  rocket.setRagdoll(addRagdoll(root, livery));

  SceneObject& anchor = SceneObject::create("HeatBarAnchor", root.transform());
  anchor.transform().setLocalPosition(Vector3(looks.shape().diameter * kModelScale + 0.6f, 0.4f * height, 0.0f));
  rocket.setHeatBarUILocation(&anchor.transform());
  rocket.setHeatBarUI(*platform::instantiate(GameScreenTemplates::heatBar(), &root.transform()).getComponent<HeatBarUI>());

  SceneObject& board = platform::instantiate(PipeTemplates::pipeBoard(), &root.transform());
  board.transform().setLocalPosition(Vector3(0.0f, RocketTemplates::BOARD_HEIGHT, RocketTemplates::BOARD_DEPTH));

  SceneObject& sensor = SceneObject::create("Sensor", root.transform());
  sensor.setLayer(RocketTemplates::ROCKET_LAYER);
  sensor.transform().setLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
  auto& box = sensor.addComponent<platform::BoxCollider>();
  box.setSize(Vector3(1.6f, 4.0f, 1.6f));
  box.setIsTrigger(true);
  auto& body = sensor.addComponent<platform::Rigidbody>();
  body.setIsKinematic(true);
  body.setUseGravity(false);
  sensor.addComponent<Orvel::CollisionListener>();
}

}  // namespace

platform::Template RocketTemplates::playerRocket(const std::string& name) {
  // The empty template is the caller's sign that the name is unknown.
  if (name != "Rocket1" && name != "Rocket2" && name != "Rocket3") return {};
  // The builder keeps its own copy of the name because it can run long after the argument is gone.
  return platform::Template(name, [name](SceneObject& root) { buildPlayerRocket(root, name); });
}

platform::Template RocketTemplates::aiRocket(int livery) {
  return platform::Template("RocketAI", [livery](SceneObject& root) {
    root.addComponent<InputComponentAI>();
    auto& ai = root.addComponent<RocketAI>();
    ai.setRocketSO(GameData::current().rocket("RocketAI"));
    ai.setInputAISO(GameData::current().inputAI());
    const RocketLooks looks = RocketLooks::load();
    SceneObject* model = nullptr;
    addModel(root, looks.shape(), looks.opponent(livery), model);
    ai.addEngineVFX(flickering(addDownwards(root, "EngineFlame", -0.2f, flameSettings(70.0f)), ai));
    ai.addEngineVFX(addDownwards(root, "ExhaustTrail", -1.0f, trailSettings(60.0f, 0xA1u)));
  });
}

// These are settings of the whole physics world, not of one rocket, so they need to be in place
// before contacts matter. The debris pair is essential: the ragdoll's pieces fill y 0.05 to 3.95,
// entirely inside the sensor's box, and would be reported the moment they appear.
void RocketTemplates::configureLayers() {
  platform::Physics::ignoreLayerCollision(ROCKET_LAYER, ROCKET_LAYER);
  platform::Physics::ignoreLayerCollision(ROCKET_LAYER, DEBRIS_LAYER);
  platform::Physics::ignoreLayerCollision(ROCKET_LAYER, PipeTemplates::PIPE_LAYER);
  platform::Physics::ignoreLayerCollision(ROCKET_LAYER, PipeTemplates::CONNECT_POINT_LAYER);
}
