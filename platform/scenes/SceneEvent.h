#pragma once
// A list of listeners to one scene notification. Subscribing returns a token that unsubscribes;
// a listener bound to an owner ends with it, so it never calls into a destroyed component.
// Delivery walks a snapshot: a listener subscribed during a delivery hears the next one, a
// listener unsubscribed during it (even by an earlier listener) is not called again.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

/// Identifies one subscription; 0 is never handed out (an empty listener gets it and is not kept).
using ListenerToken = std::uint64_t;

template <typename... Args>
class SceneEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerToken subscribe(Listener listener) { return add(std::move(listener), Ref<Object>(), false); }
  /// The listener is dropped, uncalled, once `owner` is destroyed.
  ListenerToken subscribe(Object& owner, Listener listener) {
    return add(std::move(listener), Ref<Object>(owner), true);
  }
  /// False when the token is not (or no longer) subscribed.
  bool unsubscribe(ListenerToken token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->token == token) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  /// Listeners whose owner is destroyed are no longer counted.
  int listenerCount() const {
    int count = 0;
    for (const Entry& entry : entries_) count += isLive(entry) ? 1 : 0;
    return count;
  }

  void notify(Args... args) {
    std::vector<ListenerToken> tokens;
    tokens.reserve(entries_.size());
    for (const Entry& entry : entries_) tokens.push_back(entry.token);
    for (ListenerToken token : tokens) {
      const Entry* entry = find(token);
      if (!entry) continue;
      if (!isLive(*entry)) {
        unsubscribe(token);
        continue;
      }
      // A copy: the listener may unsubscribe itself while it runs.
      const Listener listener = entry->listener;
      listener(args...);
    }
  }

 private:
  struct Entry {
    ListenerToken token;
    Listener listener;
    Ref<Object> owner;
    bool owned;
  };

  ListenerToken add(Listener listener, Ref<Object> owner, bool owned) {
    if (!listener) return 0;
    entries_.push_back({++lastToken_, std::move(listener), std::move(owner), owned});
    return lastToken_;
  }
  const Entry* find(ListenerToken token) const {
    for (const Entry& entry : entries_) {
      if (entry.token == token) return &entry;
    }
    return nullptr;
  }
  static bool isLive(const Entry& entry) { return !entry.owned || entry.owner; }

  std::vector<Entry> entries_;
  ListenerToken lastToken_ = 0;
};

}  // namespace platform
