#pragma once
// Scene templates: a named builder that constructs a fresh hierarchy and wires its references.
// `instantiate` builds the whole hierarchy first and only then runs the creation steps of its
// components, in hierarchy order, so a creation step can find its children.

#include <functional>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class Scene;
class SceneObject;
class Transform;

class Template {
 public:
  /// Fills in `root` (already named after the template): its components and children.
  using Builder = std::function<void(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  bool isValid() const { return static_cast<bool>(build_); }
  /// Runs the builder on `root`; `instantiate` is the way to make a live copy.
  void build(SceneObject& root) const { build_(root); }

 private:
  std::string name_;
  Builder build_;
};

/// Builds the template as a new object, under `parent` or as a root of the active scene. An
/// invalid (empty) template is a programming error and throws std::logic_error.
SceneObject& instantiate(const Template& source, Transform* parent = nullptr);
/// The same, placed at a world pose.
SceneObject& instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
/// The same as a new root of `scene`, which need not be the active one.
SceneObject& instantiate(const Template& source, Scene& scene);

}  // namespace platform
