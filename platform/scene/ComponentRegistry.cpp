/*
 * Keeps one list of components per registered type and puts it in hierarchy order only when a walk
 * asks for it. Each member stores its own slot, so add can append and remove can fill the gap with
 * the last member, neither searching the list. Both may leave the list out of order; ordered then
 * sorts it by hierarchyKey and rewrites the slots, unless it is still sorted under the current
 * hierarchy version.
 */
#include "platform/scene/ComponentRegistry.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

int ComponentRegistry::nextId() {
  static int next = 0;
  return next++;
}

void ComponentRegistry::add(Component& component) {
  if (component.registry_ < 0 || component.registrySlot_ >= 0) return;
  const auto id = static_cast<std::size_t>(component.registry_);
  // Ids follow the first use of each type, so a list may be needed before those of lower ids;
  // their entries stay null until a member comes.
  if (lists_.size() <= id) lists_.resize(id + 1);
  if (!lists_[id]) lists_[id] = std::make_unique<List>();
  List& list = *lists_[id];
  component.registrySlot_ = static_cast<int>(list.members.size());
  list.members.push_back(&component);
  list.sorted = false;
}

void ComponentRegistry::remove(Component& component) {
  if (component.registrySlot_ < 0) return;
  List& list = *lists_[static_cast<std::size_t>(component.registry_)];
  const auto slot = static_cast<std::size_t>(component.registrySlot_);
  // Cleared first, so a second remove, such as the one in ~Component, does nothing.
  component.registrySlot_ = -1;
  // With A, B, C, removing A moves C into slot 0 and the order is lost; removing C leaves A, B
  // still sorted.
  if (slot + 1 != list.members.size()) {
    list.members[slot] = list.members.back();
    list.members[slot]->registrySlot_ = static_cast<int>(slot);
    list.sorted = false;
  }
  list.members.pop_back();
}

bool ComponentRegistry::isVisible(const Component& component) {
  return component.isAlive() && component.owner_->activeInHierarchy() && !Lifecycle::isDoomed(component);
}

// Where a component stands in the walk of Find.h, as a key that compares in that order: the
// scene, the sibling slots from the root down, then the component's place on its object, which
// sorts before the object's children.
std::vector<int> ComponentRegistry::hierarchyKey(const Component& component, const std::vector<const Scene*>& scenes) {
  std::vector<int> key;
  const SceneObject& owner = component.sceneObject();
  int index = 0;
  while (index < owner.componentCount() && &owner.componentAt(index) != &component) ++index;
  // For example, component 1 of the root in slot 2 of scene 0 gets {0, 2, INT_MIN + 1} and
  // component 0 of its child in slot 0 gets {0, 2, 0, INT_MIN}: the third number puts the parent's
  // first.
  key.push_back(INT_MIN + index);
  const SceneObject* object = &owner;
  const SceneObject* root = object;
  for (; object; object = object->parentObject()) {
    key.push_back(object->siblingSlot_);
    root = object;
  }
  const auto scene = std::find(scenes.begin(), scenes.end(), root->scene_);
  // A scene that is not in the list gets the index past the last one and sorts behind the others.
  key.push_back(static_cast<int>(scene - scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

const std::vector<Component*>* ComponentRegistry::ordered(int id) {
  if (static_cast<std::size_t>(id) >= lists_.size() || !lists_[static_cast<std::size_t>(id)]) return nullptr;
  List& list = *lists_[static_cast<std::size_t>(id)];
  if (list.sorted && list.sortedVersion == hierarchyVersion_) return &list.members;
  list.sorted = true;
  list.sortedVersion = hierarchyVersion_;
  if (list.members.size() < 2) return &list.members;
  std::vector<const Scene*> scenes;
  if (const Engine* engine = Engine::currentOrNull()) {
    for (const Scene* scene : engine->loadedScenes()) scenes.push_back(scene);
    scenes.push_back(&engine->persistentScene());
  }
  std::vector<std::pair<std::vector<int>, Component*>> keyed;
  keyed.reserve(list.members.size());
  // Each key is built once per member here, since building one climbs the parents and would be
  // costly inside the comparison.
  for (Component* member : list.members) keyed.emplace_back(hierarchyKey(*member, scenes), member);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    list.members[i] = keyed[i].second;
    // The slots must follow the new order, or remove would take out the wrong member.
    list.members[i]->registrySlot_ = static_cast<int>(i);
  }
  return &list.members;
}

}  // namespace platform
