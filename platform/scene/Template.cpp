#include "platform/scene/Template.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"

namespace platform {

SceneObject& instantiate(const Template& source, Transform* parent) {
  if (!source.isValid()) throw std::logic_error("instantiate: the template '" + source.name() + "' has no builder");
  Engine& engine = Engine::current();
  // Made before the build opens: when there is no scene to put it in, no build is left open.
  SceneObject& root = parent ? SceneObject::create(source.name(), *parent) : SceneObject::create(source.name());
  engine.beginBuild();
  try {
    source.build(root);
  } catch (...) {
    engine.abortBuild(root);
    throw;
  }
  engine.endBuild(root);
  return root;
}

SceneObject& instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
  // The pose is set inside the build, so creation steps already see it.
  const Template placed(source.name(), [&source, position, rotation](SceneObject& root) {
    root.transform().setPositionAndRotation(position, rotation);
    source.build(root);
  });
  return instantiate(placed, parent);
}

}  // namespace platform
