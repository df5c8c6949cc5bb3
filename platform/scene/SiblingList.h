#pragma once
// The ordered, owning list of a scene's roots or of a transform's children. Taking an object out
// costs constant time: it leaves an empty slot, and the slots are closed up once they are half of
// the list or when an index is asked for, so destroying N siblings costs N, not N squared.
// Each object knows its slot (SceneObject::siblingSlot_).

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class SceneObject;

class SiblingList {
 public:
  SiblingList();
  SiblingList(SiblingList&& other) noexcept;
  SiblingList& operator=(SiblingList&& other) noexcept;
  ~SiblingList();

  int count() const { return static_cast<int>(slots_.size() - holes_); }
  bool empty() const { return count() == 0; }
  /// The object at `index` in sibling order; throws std::out_of_range past the end.
  SceneObject& at(int index) const;
  /// Sibling index of `object`, or -1 when it is not in this list.
  int indexOf(const SceneObject& object) const;

  /// Adds `object` at `index` (at the end when out of range).
  void insert(std::unique_ptr<SceneObject> object, int index = -1);
  /// Takes `object` out; null when it is not in this list.
  std::unique_ptr<SceneObject> release(const SceneObject& object);
  /// Takes every object out, in order.
  std::vector<std::unique_ptr<SceneObject>> releaseAll();

  /// The slots in sibling order; empty ones read null. For walks that must not close them up.
  const std::vector<std::unique_ptr<SceneObject>>& slots() const { return slots_; }

 private:
  void compact() const;

  mutable std::vector<std::unique_ptr<SceneObject>> slots_;
  mutable std::size_t holes_ = 0;
};

}  // namespace platform
