#include "game/content/PipeTemplates.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "game/content/ColoredMaterial.h"
#include "game/content/PipeModel.h"
#include "game/content/PlugPop.h"
#include "game/flow/Masks.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/ConnectPointIn.h"
#include "game/puzzle/ConnectPointOut.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipeBag.h"
#include "game/puzzle/PipeMarkers.h"
#include "game/puzzle/PipePanel.h"
#include "game/race/InputComponent.h"
#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {

/// Depth of a part's collider, world units.
constexpr float kBodyDepth = 0.3f;
/// Cell bodies are a little smaller than a cell, so neighbours do not touch.
constexpr float kBodySize = PipeModel::kPlateSize;

/// A cell offset (column, row) as a local offset in the board frame: columns run towards -x,
/// rows towards -y.
Vector3 localOffset(Vector2 cell) { return Vector3(-cell.x, -cell.y, 0.0f); }

/// Plus green, Multiply orange, a capped part grey whatever it does.
Color colorOf(OP op, bool capped) {
  if (capped) return Color(0.6f, 0.64f, 0.68f, 1.0f);
  return op == OP::Plus ? Color(0.24f, 0.73f, 0.44f, 1.0f) : Color(0.95f, 0.55f, 0.16f, 1.0f);
}

/// The part as a player sees it: a plate under each covered cell (on the objects that carry the
/// cells' colliders), the plates joined over the gaps, and the pipe over them in a deeper shade.
/// Returns the tube.
SceneObject& addBody(SceneObject& root, const PipeShape& shape, bool capped, int layer, Color color) {
  const auto plate = PipeModel::plate();
  const auto material = plasticMaterial("PipePart", color, 0.0f);  // the pipe carries the shine
  const std::vector<Vector2>& cells = shape.cells;
  int index = 0;
  for (const Vector2& cell : cells) {
    SceneObject& body = SceneObject::create("Cell" + std::to_string(index++), root.transform());
    body.setLayer(layer);
    body.transform().setLocalPosition(localOffset(cell));
    auto& box = body.addComponent<platform::BoxCollider>();
    box.setSize(Vector3(kBodySize, kBodySize, kBodyDepth));
    body.addComponent<platform::MeshRenderer>(plate, material).setCastShadows(true);
  }
  // Neighbouring cells of one part are joined by a plate over the gap, so a long part reads as one
  // piece, and holds a finger there like its cells do (where a label sits on a tall part).
  for (std::size_t a = 0; a < cells.size(); ++a) {
    for (std::size_t b = a + 1; b < cells.size(); ++b) {
      if (std::fabs(cells[a].x - cells[b].x) + std::fabs(cells[a].y - cells[b].y) != 1.0f) continue;
      SceneObject& joint = SceneObject::create("Joint", root.transform());
      joint.setLayer(layer);
      joint.transform().setLocalPosition((localOffset(cells[a]) + localOffset(cells[b])) * 0.5f);
      joint.addComponent<platform::BoxCollider>().setSize(Vector3(kBodySize, kBodySize, kBodyDepth));
      joint.addComponent<platform::MeshRenderer>(plate, material);
    }
  }
  SceneObject& tube = SceneObject::create("Pipe", root.transform());
  tube.setLayer(layer);
  // A deeper shade than the plate, so the pipe stands out on it and the part keeps its hue.
  // A faint highlight only: a white streak down the pipe would wash the part's hue out.
  const Color deep(color.r * 0.8f, color.g * 0.88f, color.b * 0.74f, 1.0f);
  tube.addComponent<platform::MeshRenderer>(PipeModel::pipe(shape, capped), plasticMaterial("PipeTube", deep, 0.1f))
      .setCastShadows(true);
  return tube;
}

// `pointSize` is the full edge, so 0.4 reaches 0.2 to each side of the point. The separate layer
// keeps these cubes out of the way of the rays that pick part bodies.
void addTrigger(SceneObject& point, float pointSize) {
  point.setLayer(PipeTemplates::CONNECT_POINT_LAYER);
  auto& trigger = point.addComponent<platform::BoxCollider>();
  trigger.setIsTrigger(true);
  trigger.setSize(Vector3(pointSize, pointSize, pointSize));
}

// The smoke runs continuously once started, but does not start by itself. At 30 puffs a second
// living at most 1.3 seconds, about 39 are alive at once, which stays under the limit of 64;
// raising the rate or the lifetime means checking that limit again.
platform::ParticleSystem& addSmoke(SceneObject& point) {
  SceneObject& smoke = SceneObject::create("Smoke", point.transform());
  platform::ParticleSettings settings;
  settings.playOnAwake = false;
  settings.looping = true;
  settings.duration = 1.0f;
  settings.rateOverTime = 30.0f;
  settings.startLifetime = platform::FloatRange(0.8f, 1.3f);
  settings.startSpeed = platform::FloatRange(2.0f, 3.5f);
  settings.startSize = platform::FloatRange(0.4f, 0.7f);
  settings.startColor = Color(0.92f, 0.92f, 0.95f, 1.0f);
  settings.shape.radius = 0.1f;
  settings.shape.angle = 15.0f;
  // Puffs stay where they were blown out, so a climbing rocket draws a trail; they swell and fade.
  settings.simulationSpace = platform::ParticleSpace::World;
  settings.sizeOverLifetime = platform::FloatCurve{{0.0f, 0.5f}, {1.0f, 2.0f}};
  settings.colorOverLifetime = platform::Gradient{{0.0f, Color(1.0f, 1.0f, 1.0f, 0.9f)},
                                                  {1.0f, Color(0.85f, 0.85f, 0.9f, 0.0f)}};
  settings.maxParticles = 64;
  // Downwards along the board, the way the exhaust goes.
  smoke.transform().setLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
  smoke.transform().setLocalScale(Vector3(0.5f, 0.5f, 0.5f));
  return smoke.addComponent<platform::ParticleSystem>(settings);
}

// With a rate of zero and no looping, all particles come from the one burst of 16 at time 0, so
// each start gives a single flash.
platform::ParticleSystem& addSpark(SceneObject& point) {
  SceneObject& spark = SceneObject::create("Spark", point.transform());
  platform::ParticleSettings settings;
  settings.playOnAwake = false;
  settings.looping = false;
  settings.duration = 0.3f;
  settings.rateOverTime = 0.0f;
  settings.bursts.push_back(platform::ParticleBurst{0.0f, 16});
  settings.startLifetime = platform::FloatRange(0.2f, 0.4f);
  settings.startSpeed = platform::FloatRange(2.0f, 3.0f);
  settings.startSize = platform::FloatRange(0.05f, 0.1f);
  settings.startColor = Color(1.0f, 0.9f, 0.4f, 1.0f);
  settings.shape.type = platform::ParticleShapeType::Sphere;
  settings.shape.radius = 0.1f;
  return spark.addComponent<platform::ParticleSystem>(settings);
}

/// A flat ring in the xy plane, seen from both sides.
std::shared_ptr<platform::Mesh> ringMesh(float inner, float outer, int segments) {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<std::uint32_t> indices;
  for (int face = 0; face < 2; ++face) {
    const float facing = face == 0 ? 1.0f : -1.0f;
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (int i = 0; i < segments; ++i) {
      const float angle = 6.28318531f * static_cast<float>(i) / static_cast<float>(segments);
      const Vector3 along(std::cos(angle), std::sin(angle), 0.0f);
      positions.push_back(along * inner);
      positions.push_back(along * outer);
      normals.push_back(Vector3(0.0f, 0.0f, facing));
      normals.push_back(Vector3(0.0f, 0.0f, facing));
    }
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(2 * i);
      const std::uint32_t b = first + static_cast<std::uint32_t>(2 * ((i + 1) % segments));
      // Clockwise as seen from the side the face looks to.
      if (facing > 0.0f) {
        indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
      } else {
        indices.insert(indices.end(), {a, b, a + 1, b, b + 1, a + 1});
      }
    }
  }
  return std::make_shared<platform::Mesh>("Ring", std::move(positions), std::move(normals), std::vector<Vector2>{},
                                          std::move(indices));
}

/// The open OUT point's ring, lying on the cell it feeds, just in front of the grid.
SceneObject& addRing(SceneObject& point, const std::shared_ptr<platform::Mesh>& mesh,
                     const std::shared_ptr<platform::Material>& material) {
  SceneObject& ring = SceneObject::create("OpenRing", point.transform());
  ring.transform().setLocalPosition(Vector3(0.0f, 0.0f, -0.2f));
  ring.addComponent<platform::MeshRenderer>(mesh, material);
  ring.setActive(false);
  return ring;
}

void addOUTs(SceneObject& root, Pipe& pipe, PipeMarkers& markers, const std::vector<Vector2>& outs, float pointSize) {
  const std::shared_ptr<platform::Mesh> ring = ringMesh(0.26f, 0.36f, 32);
  auto white = std::make_shared<platform::Material>("OpenOUTRing", "Unlit");
  white->setColor("_BaseColor", Color(1.0f, 1.0f, 1.0f, 1.0f));
  int index = 0;
  for (const Vector2& out : outs) {
    SceneObject& point = SceneObject::create("OUT" + std::to_string(index++), root.transform());
    point.transform().setLocalPosition(localOffset(out));
    addTrigger(point, pointSize);
    addSmoke(point);  // before the point, whose creation step looks for it when built outside a template
    SceneObject& marker = addRing(point, ring, white);
    ConnectPointOut& connectPoint = point.addComponent<ConnectPointOut>();
    pipe.addOUT(connectPoint);
    markers.addRing(connectPoint, marker);
  }
}

/// The plug a connected part shows where its IN point meets the part above: a dark steel band over
/// the gap, a little proud of both bodies, dark enough to stand out from every part's colour for any
/// colour vision.
/// It sleeves the pipe where it comes in, over the entry flange.
SceneObject& addCollar(SceneObject& root) {
  SceneObject& collar = SceneObject::create("Collar", root.transform());
  collar.transform().setLocalPosition(Vector3(0.0f, 0.5f, PipeModel::kTubeDepth));
  collar.addComponent<platform::MeshRenderer>(platform::Mesh::cylinder(PipeModel::kTubeRadius * 1.75f, 0.3f, 16),
                                              coloredMaterial("PipeCollar", Color(0.13f, 0.14f, 0.17f, 1.0f)));
  collar.setActive(false);
  return collar;
}

}  // namespace

void PipeTemplates::buildPipePart(SceneObject& root, const PipeShape& shape, OP op, int value, bool capped,
                                  float pointSize) {
  root.setLayer(PIPE_LAYER);
  auto& pipe = root.addComponent<Pipe>();
  auto& markers = root.addComponent<PipeMarkers>();
  pipe.setType(shape.type);
  pipe.setOP(op);
  pipe.value = value;
  pipe.setAreaCovered(shape.cells);
  SceneObject& tube = addBody(root, shape, capped, PIPE_LAYER, colorOf(op, capped));
  root.addComponent<PlugPop>().setTargets(pipe, tube.transform());

  SceneObject& in = SceneObject::create("IN", root.transform());
  addTrigger(in, pointSize);
  platform::ParticleSystem& spark = addSpark(in);
  auto& inPoint = in.addComponent<ConnectPointIn>();
  inPoint.setSparkVFX(&spark);
  pipe.setIN(&inPoint);

  if (!capped) addOUTs(root, pipe, markers, shape.outs, pointSize);
  markers.setCollar(&addCollar(root));
}

// The arguments are captured by value because the build function may run after this call has
// returned. The template is named after its type alone, so parts differing in operation or value
// share a name.
platform::Template PipeTemplates::pipePart(PipeType type, OP op, int value, bool capped) {
  return platform::Template(PipeCatalog::nameOf(type), [type, op, value, capped](SceneObject& root) {
    const PipeCatalog catalog = PipeCatalog::load();
    buildPipePart(root, catalog.shape(type), op, value, capped, catalog.pointSize());
  });
}

// `name` serves both as the template's name and as the bag's file name; an invalid one is refused
// only when the build function runs.
platform::Template PipeTemplates::pipeBag(const std::string& name) {
  return platform::Template(name, [name](SceneObject& root) {
    // One catalogue serves the whole bag, so its parts share the same shapes and trigger size.
    const PipeCatalog catalog = PipeCatalog::load();
    const PipeBagSpec bag = catalog.bag(name);
    for (const PipePartSpec& spec : bag.parts) {
      SceneObject& part = SceneObject::create(PipeCatalog::nameOf(spec.shape), root.transform());
      part.transform().setLocalPosition(Vector3(spec.home.x, spec.home.y, 0.0f));
      buildPipePart(part, catalog.shape(spec.shape), spec.op, spec.value, spec.capped, catalog.pointSize());
    }
  });
}

const platform::Template& PipeTemplates::pipeBoard() {
  static const platform::Template board("PipeBoard", [](SceneObject& root) {
    const PipeCatalog catalog = PipeCatalog::load();
    auto& panel = root.addComponent<PipePanel>();
    root.addComponent<InputComponent>();

    // The panel holds the board's model, the backing plate and the grid, which the race hides
    // so that only the connected parts ride on the rocket (the board's face looks along +z).
    SceneObject& panelObject = SceneObject::create("Panel", root.transform());
    SceneObject& model = SceneObject::create("Model", panelObject.transform());
    model.transform().setLocalPosition(Vector3(0.0f, -2.0f, -0.3f));
    SceneObject& plate = SceneObject::create("Plate", model.transform());
    plate.transform().setLocalPosition(Vector3(0.0f, 0.0f, -0.1f));
    plate.addComponent<platform::MeshRenderer>(platform::MeshBuilder::roundedBox(Vector3(5.6f, 5.6f, 0.14f), 0.06f, 1),
                                               plasticMaterial("PipePanel", Color(0.17f, 0.17f, 0.26f, 1.0f), 0.0f))
        .setCastShadows(true);
    // A raised frame round the cells.
    const auto side = platform::MeshBuilder::roundedBox(Vector3(5.9f, 0.3f, 0.34f), 0.1f, 2);
    const auto upright = platform::Matrix4x4::rotate(platform::Quaternion::euler(0.0f, 0.0f, 90.0f));
    SceneObject& frame = SceneObject::create("Frame", model.transform());
    frame.transform().setLocalPosition(Vector3(0.0f, 0.0f, -0.05f));
    frame.addComponent<platform::MeshRenderer>(
        platform::MeshBuilder::combined("Frame", {{side, platform::Matrix4x4::translate(Vector3(0.0f, 2.8f, 0.0f))},
                                                  {side, platform::Matrix4x4::translate(Vector3(0.0f, -2.8f, 0.0f))},
                                                  {side, platform::Matrix4x4::translate(Vector3(2.8f, 0.0f, 0.0f)) * upright},
                                                  {side, platform::Matrix4x4::translate(Vector3(-2.8f, 0.0f, 0.0f)) * upright}}),
        plasticMaterial("PipeFrame", Color(0.52f, 0.56f, 0.66f, 1.0f), 0.5f));
    const auto tileMesh = platform::MeshBuilder::roundedBox(Vector3(0.94f, 0.94f, 0.08f), 0.04f, 1);
    const auto tileMaterial = plasticMaterial("PipeTile", Color(0.3f, 0.32f, 0.42f, 1.0f), 0.0f);
    for (int row = 0; row < PipePanel::TABLE_SIZE; ++row) {
      for (int column = 0; column < PipePanel::TABLE_SIZE; ++column) {
        SceneObject& tile = SceneObject::create("Tile", model.transform());
        const Vector3 local = PipePanel::originalPosition(Vector3(static_cast<float>(column), static_cast<float>(row), 0.0f));
        tile.transform().setLocalPosition(Vector3(local.x, local.y + 2.0f, 0.0f));
        tile.addComponent<platform::MeshRenderer>(tileMesh, tileMaterial);
      }
    }

    // The root: a one-cell part at column 2, row 0, not pickable.
    SceneObject& rootPart = SceneObject::create("RootPipe", root.transform());
    rootPart.transform().setLocalPosition(PipePanel::originalPosition(Vector3(2.0f, 0.0f, 0.0f)));
    auto& rootPipe = rootPart.addComponent<Pipe>();
    const PipeShape& rootShape = catalog.shape(PipeType::Pipe_1);
    rootPipe.setType(PipeType::Pipe_1);
    rootPipe.setOP(OP::Plus);
    rootPipe.setAreaCovered(rootShape.cells);
    addBody(rootPart, rootShape, false, 0, Color(0.66f, 0.7f, 0.76f, 1.0f));  // steel
    addOUTs(rootPart, rootPipe, rootPart.addComponent<PipeMarkers>(), rootShape.outs, catalog.pointSize());

    SceneObject& area = SceneObject::create("PipeBagArea", root.transform());
    area.transform().setLocalPosition(Vector3(0.0f, BAG_AREA_Y, BAG_AREA_Z));
    SceneObject& holder = SceneObject::create("PipeBagHolder", area.transform());
    auto& bag = holder.addComponent<PipeBag>();

    panel.setPanel(&panelObject);
    panel.setPanelModel(&model.transform());
    panel.setRootPipe(&rootPipe);
    panel.setPipeBag(&bag);
    panel.setTargetLayerMask(Masks::PIPE);
  });
  return board;
}
