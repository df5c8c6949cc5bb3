#include "platform/scene/Template.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {
template <typename MakeRoot>
SceneObject& buildFrom(const Template& source, MakeRoot&& makeRoot) {
  if (!source.isValid()) throw std::logic_error("instantiate: the template '" + source.name() + "' has no builder");
  Engine& engine = Engine::current();
  // Made before the build opens: when there is no scene to put it in, no build is left open.
  SceneObject& root = makeRoot();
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
}  // namespace

SceneObject& instantiate(const Template& source, Transform* parent) {
  return buildFrom(source, [&]() -> SceneObject& {
    return parent ? SceneObject::create(source.name(), *parent) : SceneObject::create(source.name());
  });
}

SceneObject& instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
  // The pose is set inside the build, so creation steps already see it.
  const Template placed(source.name(), [&source, position, rotation](SceneObject& root) {
    root.transform().setPositionAndRotation(position, rotation);
    source.build(root);
  });
  return instantiate(placed, parent);
}

SceneObject& instantiate(const Template& source, Scene& scene) {
  return buildFrom(source, [&]() -> SceneObject& { return SceneObject::create(source.name(), scene); });
}

}  // namespace platform
