/*
 * Builds a level's object tree from a level name. The name is turned into an opponent count, and a
 * template carries that count until it is instantiated; only then are the pads, spawn point,
 * finish gate, ground, clouds and AI rockets created under the given root. Positions are local to
 * their parents, so the layout follows the root, and the gate follows the finish line.
 */
#include "game/content/LevelTemplates.h"

#include <memory>

#include "game/content/ColoredMaterial.h"
#include "game/content/RocketTemplates.h"
#include "game/flow/FinishLine.h"
#include "game/flow/Level.h"
#include "game/flow/SpawnPoint.h"
#include "game/race/CloudLayer.h"
#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

using platform::Color;
using platform::SceneObject;
using platform::Vector3;

namespace {

// The pad is 0.5 tall and centred at -0.25, which puts its top at local height 0, the height at
// which the AI rockets are placed.
SceneObject& addPad(SceneObject& root, float x) {
  SceneObject& pad = SceneObject::create("Pad", root.transform());
  pad.transform().setLocalPosition(Vector3(x, -0.25f, 0.0f));
  pad.addComponent<platform::MeshRenderer>(platform::Mesh::cylinder(2.0f, 0.5f), coloredMaterial("Pad", Color(0.35f, 0.35f, 0.4f, 1.0f)));
  return pad;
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
  // Centre of the leftmost square, chosen so the row is centred on the finish line: -0.5 * 2.5 *
  // 11 = -13.75, with the last square at +13.75.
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
    // Each post stands one square beyond the outermost square's centre, at 16.25 either side. Half
    // its height of 40 is taken off and 2.5 added back, so its top is level with the banner's top
    // edge.
    stand.transform().setLocalPosition(Vector3(side * (-left + kSquare), -20.0f + kSquare, kBehind));
    stand.addComponent<platform::MeshRenderer>(post, postColor);
  }
}

void buildLevel(SceneObject& root, int opponents) {
  root.addComponent<Level>();

  addPad(root, 0.0f);
  SceneObject& spawn = SceneObject::create("SpawnPoint", root.transform());
  spawn.addComponent<SpawnPoint>();

  SceneObject& finish = SceneObject::create("FinishLine", root.transform());
  finish.addComponent<FinishLine>();
  addFinishGate(finish);

  SceneObject& ground = SceneObject::create("Ground", root.transform());
  // The box is 2 high, so its centre lies 1 below GROUND_TOP.
  ground.transform().setLocalPosition(Vector3(0.0f, LevelTemplates::GROUND_TOP - 1.0f, 0.0f));
  auto& area = ground.addComponent<platform::BoxCollider>();
  area.setSize(Vector3(400.0f, 2.0f, 400.0f));
  area.setIsTrigger(true);
  // Drawn far wider than its trigger, so that from high up it fades into the fog instead of
  // ending at an edge.
  ground.addComponent<platform::MeshRenderer>(platform::Mesh::box(Vector3(8000.0f, 2.0f, 8000.0f)),
                                              coloredMaterial("Ground", Color(0.3f, 0.45f, 0.3f, 1.0f)));

  SceneObject::create("Clouds", root.transform()).addComponent<CloudLayer>();

  // Opponents alternate right and left of the player's pad, farther out each time.
  for (int i = 0; i < opponents; ++i) {
    // Integer division pairs the opponents by distance: for i = 0 to 4, x is 12, -12, 24, -24 and
    // 36.
    const float side = (i % 2 == 0) ? 1.0f : -1.0f;
    const float x = side * LevelTemplates::PAD_SPACING * static_cast<float>(i / 2 + 1);
    addPad(root, x);
    SceneObject& ai = platform::instantiate(RocketTemplates::aiRocket(), &root.transform());
    ai.transform().setLocalPosition(Vector3(x, 0.0f, 0.0f));
  }
}

}  // namespace

// Names must match exactly. The -1 marks an unknown name, which level() relies on, so a new level
// needs its own branch here.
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
  // The count is captured by value because the builder runs after this function has returned.
  return platform::Template(name, [opponents](SceneObject& root) { buildLevel(root, opponents); });
}
