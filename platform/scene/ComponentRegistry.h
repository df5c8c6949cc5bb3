#pragma once
// The components of the types a frame looks up often (cameras, canvases, renderers, lights), kept
// as they are attached and destroyed, so that finding them costs no search by type. A type joins
// by naming itself in a member `using RegisteredAs = T;`, which its subclasses inherit, so they
// belong with it. Each engine owns one registry (Engine::registry()).
//
// A walk over a type gives what findObjectsOfType<T>() gives, in the same order: components on
// objects active in the hierarchy, neither they nor their objects waiting for destruction, the
// loaded scenes in load order, then the persistent one, each in hierarchy order. The order is
// worked out again only after the hierarchy changed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Component;
class Scene;

class ComponentRegistry {
 public:
  /// The registry of type T; a small number, the same for the whole run.
  template <typename T>
  static int idOf() {
    static const int id = nextId();
    return id;
  }

  /// Called by the object model: a component of a registered type was attached, or it is gone.
  void add(Component& component);
  void remove(Component& component);

  /// Something that decides the order (a parent, a sibling index, a scene) or what is visible
  /// changed; the next walk sorts again.
  void noteHierarchyChange() { ++hierarchyVersion_; }
  /// Changes with every such change (and with every component that becomes live or not, or is
  /// destroyed): what was worked out from the hierarchy under one version holds while it lasts.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  /// Calls `visit(T&)` for each component of registry T as described above. What `visit` adds
  /// joins at the end of this walk; what it destroys is not visited (another member may then be
  /// passed over).
  template <typename T, typename Visit>
  void forEach(Visit&& visit) {
    const std::vector<Component*>* members = ordered(idOf<T>());
    if (!members) return;
    for (std::size_t i = 0; i < members->size(); ++i) {
      Component& component = *(*members)[i];
      if (isVisible(component)) visit(static_cast<T&>(component));
    }
  }

  /// The same as a list.
  template <typename T>
  std::vector<T*> objectsOfType() {
    std::vector<T*> found;
    forEach<T>([&found](T& component) { found.push_back(&component); });
    return found;
  }

 private:
  struct List {
    std::vector<Component*> members;
    std::uint64_t sortedVersion = 0;
    bool sorted = false;
  };

  static int nextId();
  /// Active in the hierarchy and not doomed: what a lookup by type would find.
  static bool isVisible(const Component& component);
  static std::vector<int> hierarchyKey(const Component& component, const std::vector<const Scene*>& scenes);
  /// The members of registry `id` in order; null when it has none yet.
  const std::vector<Component*>* ordered(int id);

  std::vector<std::unique_ptr<List>> lists_;  // by id; a list stays put while the others grow
  std::uint64_t hierarchyVersion_ = 1;
};

}  // namespace platform
