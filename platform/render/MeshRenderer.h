#pragma once
// Draws a shared mesh with one material per submesh slot. Materials are shared assets until this
// renderer asks for its own: `material()` / `materials()` copy the shared material of a slot into
// an instance that belongs to this renderer alone, once, and the slot draws with the instance
// from then on (so `sharedMaterial()` returns it too). Assigning a shared material to a slot
// replaces its instance; the next `material()` copies the new one.
//
// Enabled is the component's enabled flag; the layer is its object's.

#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshRenderer : public Component {
 public:
  using RegisteredAs = MeshRenderer;  // kept in the engine's registry (ComponentRegistry)
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

  // ---- Mesh ------------------------------------------------------------------------------------

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  // ---- Shared materials ------------------------------------------------------------------------

  /// The first slot's material; null when there is none.
  std::shared_ptr<Material> sharedMaterial() const;
  /// Sets the first slot (adding it when there are no slots).
  void setSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // ---- Own instances ---------------------------------------------------------------------------

  /// This renderer's own copy of the first slot's material, made on first use. A renderer with no
  /// material gets a new empty one.
  std::shared_ptr<Material> material();
  /// This renderer's own copy of every slot's material (empty slots get a new empty one).
  std::vector<std::shared_ptr<Material>> materials();

  // ---- Shadows ---------------------------------------------------------------------------------

  /// Whether a shadow-casting light throws this renderer's shadow; off by default.
  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool casts) { castShadows_ = casts; }
  /// Whether shadows show on this renderer; off by default. Shadows are planar, so only surfaces
  /// at the ground plane's height (RenderSettings::shadowPlaneHeight) should receive them.
  bool receiveShadows() const { return receiveShadows_; }
  void setReceiveShadows(bool receives) { receiveShadows_ = receives; }

  // ---- Queries ---------------------------------------------------------------------------------

  int layer() const;
  /// The mesh's bounds carried into world space (the box around the transformed corners); empty
  /// at the object's position without a mesh.
  Bounds bounds() const;

 private:
  std::shared_ptr<Material> ownInstance(std::size_t slot);

  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> slots_;
  /// One per slot: whether that slot holds this renderer's own instance.
  std::vector<bool> owned_;
  bool castShadows_ = false;
  bool receiveShadows_ = false;
};

}  // namespace platform
