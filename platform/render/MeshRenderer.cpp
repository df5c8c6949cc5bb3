/*
 * Keeps a list of material slots and, beside it, a flag per slot telling whether its material is
 * this renderer's own copy. Setters put shared materials in and lower the flags; the getters for
 * own materials go through one helper that swaps a shared material for a copy the first time and
 * raises the flag. The two lists must stay the same length.
 */
#include "platform/render/MeshRenderer.h"

#include <utility>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
  if (material) setSharedMaterial(std::move(material));
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
  return slots_.empty() ? nullptr : slots_.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  if (slots_.empty()) {
    slots_.push_back(std::move(material));
    owned_.push_back(false);
    return;
  }
  slots_.front() = std::move(material);
  owned_.front() = false;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  slots_ = std::move(materials);
  owned_.assign(slots_.size(), false);
}

// Needs a valid `slot`, as neither list is range-checked here. The raised flag makes later calls
// return the same copy.
std::shared_ptr<Material> MeshRenderer::ownInstance(std::size_t slot) {
  if (!owned_[slot]) {
    const std::shared_ptr<Material>& shared = slots_[slot];
    slots_[slot] = shared ? std::make_shared<Material>(Material::instanceOf(*shared))
                          : std::make_shared<Material>("Default (Instance)");
    owned_[slot] = true;
  }
  return slots_[slot];
}

std::shared_ptr<Material> MeshRenderer::material() {
  if (slots_.empty()) {
    slots_.push_back(nullptr);
    owned_.push_back(false);
  }
  return ownInstance(0);
}

// Without slots this returns an empty list and adds none, unlike material().
std::vector<std::shared_ptr<Material>> MeshRenderer::materials() {
  std::vector<std::shared_ptr<Material>> instances;
  instances.reserve(slots_.size());
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) instances.push_back(ownInstance(slot));
  return instances;
}

int MeshRenderer::layer() const { return sceneObject().layer(); }

Bounds MeshRenderer::bounds() const {
  const Transform& pose = transform();
  if (!mesh_) return Bounds(pose.position(), Vector3::zero());
  const Bounds local = mesh_->bounds();
  const Matrix4x4 toWorld = pose.localToWorldMatrix();
  // Starting from the transformed centre keeps the world origin out of the box.
  Bounds world(toWorld.multiplyPoint3x4(local.center), Vector3::zero());
  for (int corner = 0; corner < 8; ++corner) world.encapsulate(toWorld.multiplyPoint3x4(local.corner(corner)));
  return world;
}

}  // namespace platform
