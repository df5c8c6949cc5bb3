#pragma once
// The callbacks of a widget event (a button's click, a toggle's new value, an event trigger
// entry). A listener added with an owner is skipped, and forgotten, once that owner is destroyed,
// so a widget never calls into a component that is gone.
//
//   handle = button.onClick().addListener([this] { onRaceAction(); }, this);
//   button.onClick().removeListener(handle);
//
// `invoke` walks a snapshot: a listener added meanwhile runs from the next invoke on, one removed
// meanwhile is not called, and a listener that destroys the widget (`invokeFrom`) ends the walk.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

/// Names one added listener; 0 is no listener.
struct ListenerHandle {
  int id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const ListenerHandle&) const = default;
};

template <typename... Args>
class Listeners {
 public:
  using Callback = std::function<void(Args...)>;

  Listeners() = default;
  // A copy has listeners of its own.
  Listeners(const Listeners& other)
      : entries_(other.entries_ ? std::make_shared<std::vector<Entry>>(*other.entries_) : nullptr),
        lastId_(other.lastId_) {}
  Listeners& operator=(const Listeners& other) {
    if (this != &other) {
      *state() = other.entries_ ? *other.entries_ : std::vector<Entry>();
      lastId_ = other.lastId_;
    }
    return *this;
  }
  Listeners(Listeners&&) noexcept = default;
  Listeners& operator=(Listeners&&) noexcept = default;
  // An invoke that is still walking sees an empty list from here on.
  ~Listeners() {
    if (entries_) entries_->clear();
  }

  /// An empty callback is ignored and gives an invalid handle.
  ListenerHandle addListener(Callback callback, const Object* owner = nullptr) {
    if (!callback) return {};
    const int id = ++lastId_;
    state()->push_back(Entry{id, std::move(callback), Ref<const Object>(owner), owner != nullptr});
    return ListenerHandle{id};
  }
  /// False when the handle names no listener of this event.
  bool removeListener(ListenerHandle handle) {
    if (!entries_) return false;
    auto found = std::find_if(entries_->begin(), entries_->end(), [&](const Entry& entry) { return entry.id == handle.id; });
    if (found == entries_->end()) return false;
    entries_->erase(found);
    return true;
  }
  void removeAllListeners() {
    if (entries_) entries_->clear();
  }
  /// Listeners whose owner (if they have one) is alive.
  int listenerCount() const {
    if (!entries_) return 0;
    return static_cast<int>(std::count_if(entries_->begin(), entries_->end(), [](const Entry& entry) { return entry.live(); }));
  }

  void invoke(Args... args) { walk(nullptr, args...); }
  /// The same for the event of a widget: once `host` is destroyed no further listener is called.
  void invokeFrom(const Object& host, Args... args) { walk(&host, args...); }

 private:
  void walk(const Object* host, Args... args) {
    if (!entries_) return;
    const std::shared_ptr<std::vector<Entry>> entries = entries_;  // outlives this object if a listener frees it
    const Ref<const Object> hostHandle(host);
    std::vector<int> ids;
    for (const Entry& entry : *entries) ids.push_back(entry.id);
    for (int id : ids) {
      if (host && !hostHandle) return;
      auto found = std::find_if(entries->begin(), entries->end(), [&](const Entry& entry) { return entry.id == id; });
      if (found == entries->end()) continue;
      if (!found->live()) {
        entries->erase(found);
        continue;
      }
      const Callback callback = found->callback;  // the listener may remove itself
      callback(args...);
    }
  }

  struct Entry {
    int id;
    Callback callback;
    Ref<const Object> owner;
    bool owned;
    bool live() const { return !owned || owner.get() != nullptr; }
  };

  const std::shared_ptr<std::vector<Entry>>& state() {
    if (!entries_) entries_ = std::make_shared<std::vector<Entry>>();
    return entries_;
  }

  std::shared_ptr<std::vector<Entry>> entries_;
  int lastId_ = 0;
};

}  // namespace platform
