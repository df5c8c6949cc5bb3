#pragma once
// A loaded scene: an ordered list of root scene objects, which it owns. Scenes are created and
// unloaded by the engine (see Engine); the persistent scene holds objects that survive loads.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/SiblingList.h"

namespace platform {

class SceneObject;

class Scene final : public Object {
 public:
  explicit Scene(std::string name);
  ~Scene() override;

  bool isLoaded() const { return loaded_; }
  /// True while its objects are being destroyed by an unload (or the engine's shutdown): objects
  /// made in it meanwhile are refused.
  bool isUnloading() const { return unloading_; }
  int rootCount() const { return roots_.count(); }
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

  SiblingList roots_;
  bool loaded_ = true;
  bool unloading_ = false;
};

}  // namespace platform
