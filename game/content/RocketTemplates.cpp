#include "game/content/RocketTemplates.h"

#include <memory>

#include "framework/core/CollisionListener.h"
#include "game/content/ColoredMaterial.h"
#include "game/content/GameScreenTemplates.h"
#include "game/content/PipeTemplates.h"
#include "game/flow/GameData.h"
#include "game/race/DefaultRocket.h"
#include "game/race/ExplodeScript.h"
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
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

using platform::Color;
using platform::SceneObject;
using platform::Vector3;

namespace {

std::shared_ptr<platform::Material> tinted(const char* name, Color color) {
  auto material = coloredMaterial(name, color);
  material->setColor("_EmissionColor", Color(0.0f, 0.0f, 0.0f, 1.0f));
  return material;
}

platform::ParticleSystem& addEffect(SceneObject& parent, const char* name, Vector3 at, float rate, float lifetime,
                                    float speed, Color color, bool looping = true) {
  SceneObject& object = SceneObject::create(name, parent.transform());
  object.transform().setLocalPosition(at);
  platform::ParticleSettings settings;
  settings.playOnAwake = false;
  settings.looping = looping;
  settings.duration = looping ? 1.0f : 0.5f;
  settings.rateOverTime = rate;
  settings.startLifetime = platform::FloatRange(lifetime);
  settings.startSpeed = platform::FloatRange(speed);
  settings.startSize = platform::FloatRange(0.4f, 0.8f);
  settings.startColor = color;
  settings.maxParticles = 32;
  return object.addComponent<platform::ParticleSystem>(settings);
}

/// The visible model: a hull, a nose cone and two fins, one renderer carrying the tinted material.
platform::MeshRenderer& addModel(SceneObject& root, Color color, SceneObject*& modelOut) {
  SceneObject& model = SceneObject::create("Model", root.transform());
  auto& hull = model.addComponent<platform::MeshRenderer>(platform::Mesh::cylinder(0.8f, 4.0f), tinted("RocketHull", color));
  model.transform().setLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
  SceneObject& nose = SceneObject::create("Nose", model.transform());
  nose.transform().setLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
  nose.addComponent<platform::MeshRenderer>(platform::Mesh::cone(0.8f, 1.6f), tinted("RocketNose", Color(0.9f, 0.9f, 0.95f, 1.0f)));
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& fin = SceneObject::create("Fin", model.transform());
    fin.transform().setLocalPosition(Vector3(side * 0.9f, -1.6f, 0.0f));
    fin.addComponent<platform::MeshRenderer>(platform::Mesh::box(Vector3(0.6f, 1.2f, 0.15f)), tinted("RocketFin", color));
  }
  modelOut = &model;
  return hull;
}

/// Pieces that stand where the model stood, thrown apart by the explosion.
ExplodeScript& addRagdoll(SceneObject& root, Color color) {
  SceneObject& ragdoll = SceneObject::create("Ragdoll", root.transform());
  ragdoll.transform().setLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
  auto& script = ragdoll.addComponent<ExplodeScript>();
  const Vector3 pieces[] = {{0.0f, -1.5f, 0.0f}, {0.0f, -0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 1.5f, 0.0f}};
  for (const Vector3& at : pieces) {
    SceneObject& piece = SceneObject::create("Piece", ragdoll.transform());
    piece.setLayer(RocketTemplates::DEBRIS_LAYER);
    piece.transform().setLocalPosition(at);
    piece.addComponent<platform::MeshRenderer>(platform::Mesh::box(Vector3(1.2f, 0.9f, 1.2f)), tinted("RocketPiece", color));
    piece.addComponent<platform::BoxCollider>().setSize(Vector3(1.2f, 0.9f, 1.2f));
    piece.addComponent<platform::Rigidbody>();
  }
  ragdoll.setActive(false);
  return script;
}

Color colorOf(const std::string& name) {
  if (name == "Rocket2") return Color(0.2f, 0.45f, 0.9f, 1.0f);
  if (name == "Rocket3") return Color(0.25f, 0.7f, 0.35f, 1.0f);
  return Color(0.85f, 0.25f, 0.2f, 1.0f);
}

void buildPlayerRocket(SceneObject& root, const std::string& name) {
  root.addComponent<InputComponent>();
  auto& rocket = root.addComponent<DefaultRocket>();
  rocket.setRocketSO(GameData::current().rocket(name));

  SceneObject* model = nullptr;
  rocket.setRocketRenderer(addModel(root, colorOf(name), model));
  rocket.setOriginalRocket(model->transform());

  SceneObject& glow = SceneObject::create("Glow", root.transform());
  glow.transform().setLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
  auto glowMaterial = std::make_shared<platform::Material>("RocketGlow", "Glow");
  glowMaterial->setFloat("_Alpha", 0.0f);
  rocket.setRocketHeatFX(glow.addComponent<platform::MeshRenderer>(platform::Mesh::sphere(1.6f, 12, 8), glowMaterial));

  rocket.addEngineVFX(addEffect(root, "EngineFlame", Vector3(0.0f, -0.3f, 0.0f), 40.0f, 0.4f, -8.0f, Color(1.0f, 0.6f, 0.1f, 1.0f)));
  rocket.setWarpSpeedVFX(addEffect(root, "SpeedLines", Vector3(0.0f, 12.0f, 0.0f), 20.0f, 0.6f, -40.0f, Color(1.0f, 1.0f, 1.0f, 0.6f)));
  rocket.setExplosionVFX(addEffect(root, "Explosion", Vector3(0.0f, 2.0f, 0.0f), 60.0f, 0.8f, 6.0f, Color(1.0f, 0.4f, 0.1f, 1.0f), false));
  rocket.setRagdoll(addRagdoll(root, colorOf(name)));

  SceneObject& anchor = SceneObject::create("HeatBarAnchor", root.transform());
  anchor.transform().setLocalPosition(Vector3(1.6f, 2.0f, 0.0f));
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
  if (name != "Rocket1" && name != "Rocket2" && name != "Rocket3") return {};
  return platform::Template(name, [name](SceneObject& root) { buildPlayerRocket(root, name); });
}

const platform::Template& RocketTemplates::aiRocket() {
  static const platform::Template rocket("RocketAI", [](SceneObject& root) {
    root.addComponent<InputComponentAI>();
    auto& ai = root.addComponent<RocketAI>();
    ai.setRocketSO(GameData::current().rocket("RocketAI"));
    ai.setInputAISO(GameData::current().inputAI());
    SceneObject* model = nullptr;
    addModel(root, Color(0.6f, 0.6f, 0.65f, 1.0f), model);
    ai.addEngineVFX(addEffect(root, "EngineFlame", Vector3(0.0f, -0.3f, 0.0f), 30.0f, 0.4f, -8.0f, Color(1.0f, 0.6f, 0.1f, 1.0f)));
  });
  return rocket;
}

void RocketTemplates::configureLayers() {
  platform::Physics::ignoreLayerCollision(ROCKET_LAYER, ROCKET_LAYER);
  platform::Physics::ignoreLayerCollision(ROCKET_LAYER, DEBRIS_LAYER);
  platform::Physics::ignoreLayerCollision(ROCKET_LAYER, PipeTemplates::PIPE_LAYER);
  platform::Physics::ignoreLayerCollision(ROCKET_LAYER, PipeTemplates::CONNECT_POINT_LAYER);
}
