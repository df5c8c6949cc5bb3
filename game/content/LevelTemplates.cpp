#include "game/content/LevelTemplates.h"

#include <memory>
#include <vector>

#include "game/content/ColoredMaterial.h"
#include "game/content/RocketTemplates.h"
#include "game/flow/FinishLine.h"
#include "game/flow/Level.h"
#include "game/flow/SpawnPoint.h"
#include "game/race/CloudLayer.h"
#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

using platform::Color;
using platform::SceneObject;
using platform::Vector3;

namespace {

/// Concrete with a little mottling, a hazard ring in yellow and black round its top.
SceneObject& addPad(SceneObject& root, float x) {
  constexpr float kRadius = 2.2f;
  // A disc, not a plinth: the bag's parts hang in front of it, below its top.
  constexpr float kBase = -0.5f;
  SceneObject& pad = SceneObject::create("Pad", root.transform());
  pad.transform().setLocalPosition(Vector3(x, 0.0f, 0.0f));
  auto concrete = plasticMaterial("Pad", Color(0.74f, 0.74f, 0.71f, 1.0f), 0.0f);
  concrete->setFloat("_Pattern", 2.0f);
  concrete->setColor("_PatternColor", Color(0.55f, 0.55f, 0.53f, 1.0f));
  concrete->setFloat("_PatternScale", 14.0f);
  concrete->setFloat("_PatternWidth", 0.6f);
  // The pads' tops are the ground the shadows fall on (RenderSettings' shadow plane).
  pad.addComponent<platform::MeshRenderer>(
         platform::MeshBuilder::lathe({{0.0f, kBase}, {kRadius, kBase}, {kRadius, -0.15f}, {kRadius - 0.1f, -0.02f}, {kRadius - 0.22f, 0.0f}, {0.0f, 0.0f}}, 40),
         concrete)
      .setReceiveShadows(true);
  SceneObject& ring = SceneObject::create("HazardRing", pad.transform());
  auto hazard = plasticMaterial("HazardRing", Color(0.96f, 0.76f, 0.11f, 1.0f), 0.0f);
  hazard->setFloat("_Pattern", 1.0f);
  hazard->setColor("_PatternColor", Color(0.13f, 0.13f, 0.14f, 1.0f));
  hazard->setFloat("_PatternScale", 28.0f);
  hazard->setFloat("_PatternWidth", 0.5f);
  hazard->setFloat("_PatternAxis", 1.0f);
  // Walked inwards, so the ring faces up.
  ring.addComponent<platform::MeshRenderer>(platform::MeshBuilder::lathe({{1.9f, 0.012f}, {1.5f, 0.012f}}, 56), hazard)
      .setReceiveShadows(true);
  return pad;
}

/// A lattice gantry beside the player's pad with two arms reaching to the rocket, one mesh.
void addTower(SceneObject& root) {
  constexpr float kBase = LevelTemplates::GROUND_TOP;
  constexpr float kTop = 10.5f;
  constexpr float kWidth = 1.1f;
  constexpr float kBeam = 0.16f;
  // Beams this thin need no bevel: plain boxes keep the tower (drawn twice, with its shadow) cheap.
  const auto column = platform::Mesh::box(Vector3(kBeam, kTop - kBase, kBeam));
  const auto bar = platform::Mesh::box(Vector3(kWidth + kBeam, kBeam * 0.8f, kBeam * 0.8f));
  const auto arm = platform::MeshBuilder::roundedBox(Vector3(2.2f, 0.22f, 0.5f), 0.08f, 1);
  std::vector<platform::MeshBuilder::Piece> pieces;
  const float half = kWidth * 0.5f;
  for (float cx : {-half, half}) {
    for (float cz : {-half, half}) {
      pieces.push_back({column, platform::Matrix4x4::translate(Vector3(cx, (kTop + kBase) * 0.5f, cz))});
    }
  }
  for (float y = kBase + 0.8f; y < kTop; y += 1.4f) {
    for (float cz : {-half, half}) pieces.push_back({bar, platform::Matrix4x4::translate(Vector3(0.0f, y, cz))});
    const auto across = platform::Matrix4x4::rotate(platform::Quaternion::euler(0.0f, 90.0f, 0.0f));
    for (float cx : {-half, half}) pieces.push_back({bar, platform::Matrix4x4::translate(Vector3(cx, y + 0.7f, 0.0f)) * across});
  }
  for (float y : {4.2f, 7.4f}) pieces.push_back({arm, platform::Matrix4x4::translate(Vector3(-1.4f, y, 0.0f))});
  SceneObject& tower = SceneObject::create("Tower", root.transform());
  tower.transform().setLocalPosition(Vector3(3.6f, 0.0f, 0.6f));
  auto& renderer = tower.addComponent<platform::MeshRenderer>(platform::MeshBuilder::combined("Tower", pieces),
                                                              plasticMaterial("Tower", Color(0.68f, 0.72f, 0.77f, 1.0f), 0.4f));
  renderer.setCastShadows(true);
}

/// A chequered banner across the lanes on two posts, just behind the rockets' line so that they
/// climb past in front of it. Drawn only: nothing here touches the rockets.
void addFinishGate(SceneObject& finish) {
  constexpr int kSquares = 12;
  constexpr float kSquare = 2.5f;
  constexpr float kBehind = 4.0f;
  const auto square = platform::Mesh::box(Vector3(kSquare, kSquare, 0.4f));
  const auto light = coloredMaterial("FinishWhite", Color(1.0f, 1.0f, 1.0f, 1.0f));
  const auto dark = coloredMaterial("FinishBlack", Color(0.08f, 0.08f, 0.1f, 1.0f));
  const float left = -0.5f * kSquare * static_cast<float>(kSquares - 1);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < kSquares; ++column) {
      SceneObject& piece = SceneObject::create("Square", finish.transform());
      piece.transform().setLocalPosition(
          Vector3(left + kSquare * static_cast<float>(column), kSquare * (static_cast<float>(row) - 0.5f), kBehind));
      piece.addComponent<platform::MeshRenderer>(square, (row + column) % 2 == 0 ? light : dark);
    }
  }
  const auto post = platform::Mesh::box(Vector3(0.8f, 40.0f, 0.8f));
  const auto postColor = coloredMaterial("FinishPost", Color(0.9f, 0.2f, 0.2f, 1.0f));
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& stand = SceneObject::create("Post", finish.transform());
    stand.transform().setLocalPosition(Vector3(side * (-left + kSquare), -20.0f + kSquare, kBehind));
    stand.addComponent<platform::MeshRenderer>(post, postColor);
  }
}

void buildLevel(SceneObject& root, int opponents) {
  root.addComponent<Level>();

  addPad(root, 0.0f);
  addTower(root);
  SceneObject& spawn = SceneObject::create("SpawnPoint", root.transform());
  spawn.addComponent<SpawnPoint>();

  SceneObject& finish = SceneObject::create("FinishLine", root.transform());
  finish.addComponent<FinishLine>();
  addFinishGate(finish);

  SceneObject& ground = SceneObject::create("Ground", root.transform());
  ground.transform().setLocalPosition(Vector3(0.0f, LevelTemplates::GROUND_TOP - 1.0f, 0.0f));
  auto& area = ground.addComponent<platform::BoxCollider>();
  area.setSize(Vector3(400.0f, 2.0f, 400.0f));
  area.setIsTrigger(true);
  // Drawn far wider than its trigger, so that from high up it fades into the fog instead of
  // ending at an edge.
  // Meadow mottled in patches about ten units across (the box's top spans 0..1 in uv).
  auto meadow = plasticMaterial("Ground", Color(0.36f, 0.55f, 0.32f, 1.0f), 0.0f);
  meadow->setFloat("_Pattern", 2.0f);
  meadow->setColor("_PatternColor", Color(0.5f, 0.66f, 0.36f, 1.0f));
  meadow->setFloat("_PatternScale", 800.0f);
  meadow->setFloat("_PatternWidth", 1.0f);
  ground.addComponent<platform::MeshRenderer>(platform::Mesh::box(Vector3(8000.0f, 2.0f, 8000.0f)), meadow);

  SceneObject::create("Clouds", root.transform()).addComponent<CloudLayer>();

  // Opponents alternate right and left of the player's pad, farther out each time.
  for (int i = 0; i < opponents; ++i) {
    const float side = (i % 2 == 0) ? 1.0f : -1.0f;
    const float x = side * LevelTemplates::PAD_SPACING * static_cast<float>(i / 2 + 1);
    addPad(root, x);
    SceneObject& ai = platform::instantiate(RocketTemplates::aiRocket(i), &root.transform());
    ai.transform().setLocalPosition(Vector3(x, 0.0f, 0.0f));
  }
}

}  // namespace

int LevelTemplates::aiRocketCount(const std::string& name) {
  if (name == "Level1") return 1;
  if (name == "Level2") return 2;
  if (name == "Level3") return 3;
  if (name == "Level4") return 4;
  if (name == "Level5") return 5;
  return -1;
}

platform::Template LevelTemplates::level(const std::string& name) {
  const int opponents = aiRocketCount(name);
  if (opponents < 0) return {};
  return platform::Template(name, [opponents](SceneObject& root) { buildLevel(root, opponents); });
}
