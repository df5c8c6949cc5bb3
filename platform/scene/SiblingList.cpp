/*
 * Keeps siblings in order in a vector of owning slots that may contain gaps. Removing an object
 * from the middle usually leaves a gap, while work that needs a true sibling index closes the gaps
 * first and rewrites the slot numbers stored in the objects. Such a number finds an object without
 * a search, but counts only once the slot is seen to hold that very object.
 */
#include "platform/scene/SiblingList.h"

#include <stdexcept>

#include "platform/scene/SceneObject.h"

namespace platform {

SiblingList::SiblingList() = default;
SiblingList::SiblingList(SiblingList&& other) noexcept = default;
SiblingList& SiblingList::operator=(SiblingList&& other) noexcept = default;
SiblingList::~SiblingList() = default;

SceneObject& SiblingList::at(int index) const {
  compact();
  if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) throw std::out_of_range("SiblingList::at");
  return *slots_[static_cast<std::size_t>(index)];
}

int SiblingList::indexOf(const SceneObject& object) const {
  const auto slot = static_cast<std::size_t>(object.siblingSlot_);
  if (slot >= slots_.size() || slots_[slot].get() != &object) return -1;
  compact();
  // Read again after the gaps are closed, which may have lowered it: with slots A, gap, B, the
  // answer for B is 1, not 2.
  return object.siblingSlot_;
}

void SiblingList::insert(std::unique_ptr<SceneObject> object, int index) {
  if (index < 0 || index >= count()) {
    object->siblingSlot_ = static_cast<int>(slots_.size());
    slots_.push_back(std::move(object));
    return;
  }
  compact();
  slots_.insert(slots_.begin() + index, std::move(object));
  for (std::size_t i = static_cast<std::size_t>(index); i < slots_.size(); ++i) slots_[i]->siblingSlot_ = static_cast<int>(i);
}

std::unique_ptr<SceneObject> SiblingList::release(const SceneObject& object) {
  const auto slot = static_cast<std::size_t>(object.siblingSlot_);
  if (slot >= slots_.size() || slots_[slot].get() != &object) return nullptr;
  std::unique_ptr<SceneObject> released = std::move(slots_[slot]);
  if (slot + 1 == slots_.size()) {
    slots_.pop_back();
  } else {
    ++holes_;
    // With 4 slots, two gaps may stay; a third closes them, since 3 * 2 > 4.
    if (holes_ * 2 > slots_.size()) compact();
  }
  return released;
}

std::vector<std::unique_ptr<SceneObject>> SiblingList::releaseAll() {
  compact();
  std::vector<std::unique_ptr<SceneObject>> all;
  all.swap(slots_);
  return all;
}

void SiblingList::compact() const {
  if (holes_ == 0) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) continue;
    if (kept != i) slots_[kept] = std::move(slots_[i]);
    slots_[kept]->siblingSlot_ = static_cast<int>(kept);
    ++kept;
  }
  slots_.resize(kept);
  holes_ = 0;
}

}  // namespace platform
