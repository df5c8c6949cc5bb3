#pragma once
// A loaded scene: an ordered list of root scene objects, which it owns. Scenes are created and
// unloaded by the engine (see Engine); the persistent scene holds objects that survive loads.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class SceneObject;

class Scene final : public Object {
 public:
  explicit Scene(std::string name);
  ~Scene() override;

  bool isLoaded() const { return loaded_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  /// A snapshot of the root objects, in order.
  std::vector<SceneObject*> rootObjects() const;

 protected:
  /// Scenes end through the engine's unload, which takes their objects with them.
  bool refusesDestroy() const override;

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Engine;
  friend class Lifecycle;

  void adoptRoot(std::unique_ptr<SceneObject> object, int index = -1);
  std::unique_ptr<SceneObject> releaseRoot(const SceneObject& object);
  int rootIndex(const SceneObject& object) const;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  bool loaded_ = true;
};

}  // namespace platform
