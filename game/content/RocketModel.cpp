/*
 * Builds a rocket as a stack of child objects, one mesh and one material each, under an object the
 * caller supplies. The mesh helpers turn radius and height profiles on a lathe or combine slabs,
 * and build places the results by the shared heights bottom and top, so that each part starts
 * where the one below ends. Those heights come from the same functions that callers use to measure
 * the model, which keeps the two in step.
 */
#include "game/content/RocketModel.h"

#include <cmath>
#include <memory>
#include <vector>

#include "game/content/ColoredMaterial.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/scene/Transform.h"

using platform::Color;
using platform::MeshBuilder;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr int kSegments = 20;
constexpr float kPi = 3.14159265f;

/// A cool light on the silhouette, so the rocket stands out against a warm sky.
std::shared_ptr<platform::Material> rocketMaterial(const char* name, Color color, float specular) {
  auto material = plasticMaterial(name, color, specular);
  material->setColor("_RimColor", Color(0.55f, 0.75f, 1.0f, 1.0f) * 0.45f);
  material->setFloat("_RimPower", 3.0f);
  // Starts black, so a part gives off no light of its own until this property is set again.
  material->setColor("_EmissionColor", Color(0.0f, 0.0f, 0.0f, 1.0f));
  return material;
}

platform::MeshRenderer& addPart(SceneObject& model, const char* name, std::shared_ptr<platform::Mesh> mesh,
                                std::shared_ptr<platform::Material> material) {
  SceneObject& part = SceneObject::create(name, model.transform());
  auto& renderer = part.addComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
  renderer.setCastShadows(true);
  return renderer;
}

/// The bell: in from the rim down its inside, round the lip, up its outside to the body.
std::shared_ptr<platform::Mesh> nozzleMesh(float radius, float height) {
  // Points are radius and height. The lip at height 0 is the model's lowest ring, and the last
  // ring, at 0.52 of the radius, is slightly wider than the body's first at 0.5, which covers the
  // joint.
  return MeshBuilder::lathe({{0.22f * radius, 0.75f * height},
                             {0.62f * radius, 0.05f * height},
                             {0.72f * radius, 0.0f},
                             {0.68f * radius, 0.12f * height},
                             {0.46f * radius, 0.78f * height},
                             {0.52f * radius, height}},
                            kSegments);
}

std::shared_ptr<platform::Mesh> bodyMesh(float radius, float bottom, float top) {
  // Widens from half the radius to the full one within 0.4 radius, then runs straight. The top
  // must lie above that; a body of at least one diameter, or two radii, ensures it.
  return MeshBuilder::lathe({{0.5f * radius, bottom},
                             {0.82f * radius, bottom + 0.05f * radius},
                             {0.97f * radius, bottom + 0.2f * radius},
                             {radius, bottom + 0.4f * radius},
                             {radius, top}},
                            kSegments);
}

/// An ogive from the body's rim to the tip.
std::shared_ptr<platform::Mesh> noseMesh(float radius, float bottom, float length) {
  std::vector<Vector2> profile;
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    // Starts at the full radius to meet the body and is about 0.77 of it halfway up. The tip is
    // set to 0 by hand, because the cosine of half of kPi in float falls just below zero and pow
    // would return NaN.
    const float r = i == kSteps ? 0.0f : radius * std::pow(std::cos(t * kPi * 0.5f), 0.75f);
    profile.emplace_back(r, bottom + t * length);
  }
  return MeshBuilder::lathe(profile, kSegments);
}

/// Every fin as one mesh: a bevelled slab whose outer edge is swept down (a shear keeps its root
/// upright along the body), turned to its place round the body.
std::shared_ptr<platform::Mesh> finsMesh(const RocketShape& shape, float radius, float bottom) {
  const float span = 0.55f * shape.diameter;
  const float height = 1.15f * shape.diameter;
  const float thickness = 0.1f * shape.diameter;
  const auto slab = MeshBuilder::roundedBox(Vector3(span, height, thickness), thickness * 0.45f, 1);
  platform::Matrix4x4 sweep;
  // The shear acts about the slab's centre: with a span of 0.66 and 28 degrees, the outer edge
  // drops by 0.33 * 0.53, about 0.175, and the root rises as much.
  sweep.m[1] = -std::tan(shape.finSweepDegrees * kPi / 180.0f);  // y' = y - x tan(sweep)
  std::vector<MeshBuilder::Piece> pieces;
  for (int i = 0; i < shape.fins; ++i) {
    // Diagonal to the cameras in front and behind, so every fin shows.
    const float yaw = 45.0f + 360.0f * static_cast<float>(i) / static_cast<float>(shape.fins);
    // Applied from right to left: sweep the slab, move it out to the hull, then turn it about the
    // body's axis. Turning before moving would leave the fins on the same side. The 0.05 radius
    // sinks the root into the hull so that no gap shows.
    const platform::Matrix4x4 place =
        platform::Matrix4x4::rotate(platform::Quaternion::euler(0.0f, yaw, 0.0f)) *
        platform::Matrix4x4::translate(Vector3(radius + span * 0.5f - 0.05f * radius, bottom + height * 0.5f, 0.0f)) *
        sweep;
    pieces.push_back({slab, place});
  }
  return MeshBuilder::combined("Fins", pieces);
}

}  // namespace

// With the default shape this is 0.55 + 4 * 1.2 = 5.35, and the tip below comes to 5.35 + 1.44 =
// 6.79.
float RocketModel::bodyTop(const RocketShape& shape) { return shape.nozzleHeight + shape.bodyDiameters * shape.diameter; }

float RocketModel::height(const RocketShape& shape) { return bodyTop(shape) + shape.noseDiameters * shape.diameter; }

platform::MeshRenderer& RocketModel::build(SceneObject& model, const RocketShape& shape, const RocketLivery& livery) {
  const float radius = shape.diameter * 0.5f;
  const float bottom = shape.nozzleHeight;
  const float top = bodyTop(shape);

  addPart(model, "Nozzle", nozzleMesh(radius, shape.nozzleHeight),
          rocketMaterial("RocketNozzle", Color(0.23f, 0.25f, 0.28f, 1.0f), 0.9f));

  auto hull = rocketMaterial("RocketHull", livery.body, 0.5f);
  // Without stripes the pattern properties are left alone, so a scale of 0 is not passed on.
  if (shape.stripes > 0) {
    hull->setFloat("_Pattern", 1.0f);
    hull->setColor("_PatternColor", livery.stripe);
    hull->setFloat("_PatternScale", static_cast<float>(shape.stripes));
    hull->setFloat("_PatternWidth", shape.stripeWidth);
  }
  platform::MeshRenderer& body = addPart(model, "Hull", bodyMesh(radius, bottom, top), hull);

  addPart(model, "Nose", noseMesh(radius, top, shape.noseDiameters * shape.diameter),
          rocketMaterial("RocketNose", livery.nose, 0.6f));
  addPart(model, "Fins", finsMesh(shape, radius, bottom), rocketMaterial("RocketFin", livery.fin, 0.5f));

  // The window: a glass dome in a white frame, on the side the race camera sees.
  const float windowHeight = top - 0.9f * shape.diameter;
  SceneObject& frame = addPart(model, "WindowFrame", platform::Mesh::cylinder(0.26f * shape.diameter, 0.06f, kSegments),
                               rocketMaterial("RocketWindowFrame", Color(0.95f, 0.95f, 0.97f, 1.0f), 0.5f))
                           .sceneObject();
  frame.transform().setLocalPosition(Vector3(0.0f, windowHeight, -radius + 0.01f));
  // Lays the upright cylinder on its side, so that its flat end faces out along z.
  frame.transform().setLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
  SceneObject& glass = addPart(model, "Window", platform::Mesh::sphere(0.5f, 12, 8),
                               rocketMaterial("RocketWindow", livery.window, 1.0f))
                           .sceneObject();
  glass.transform().setLocalPosition(Vector3(0.0f, windowHeight, -radius - 0.02f));
  // The sphere is one unit across, so the scale is its size: 0.48 wide and 0.12 deep at a diameter
  // of 1.2. Centred 0.02 outside the hull, it bulges out by 0.08.
  glass.transform().setLocalScale(Vector3(0.4f * shape.diameter, 0.4f * shape.diameter, 0.12f));
  return body;
}
