#pragma once
// What the engine-core tests share: a log of lifecycle calls, a component that writes
// "<name>.<hook>" into it (and can act inside any hook), and a fixture that owns both next to the
// engine of EngineFixture.
//
//   auto& a = object.addComponent<Recorder>(calls, "A", Recorder::Actions{{"update", destroyB}});
//   step();
//   EXPECT_EQ(calls.take(), (Calls{"A.start", "A.update", "A.lateUpdate"}));

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace core_test {

using Calls = std::vector<std::string>;

class CallLog {
 public:
  void add(std::string entry) { entries_.push_back(std::move(entry)); }
  /// Everything recorded since the last take; forgets it.
  Calls take() {
    Calls taken;
    taken.swap(entries_);
    return taken;
  }
  /// The same without the per-frame hooks (fixedUpdate, update, lateUpdate).
  Calls takeLifecycle() {
    Calls kept;
    for (std::string& entry : take()) {
      if (!endsWith(entry, ".fixedUpdate") && !endsWith(entry, ".update") && !endsWith(entry, ".lateUpdate")) {
        kept.push_back(std::move(entry));
      }
    }
    return kept;
  }
  const Calls& entries() const { return entries_; }

 private:
  static bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  Calls entries_;
};

/// Records every lifecycle hook as "<label>.<hook>" (the label defaults to the object's name),
/// then runs the action given for that hook, if any.
class Recorder : public platform::Component {
 public:
  using Action = std::function<void(Recorder&)>;
  using Actions = std::map<std::string, Action>;

  explicit Recorder(CallLog& calls, std::string label = {}, Actions actions = {})
      : calls_(calls), label_(std::move(label)), actions_(std::move(actions)) {}

  /// Sets or replaces the action of a hook ("update", "onDestroy", "onApplicationPause", ...).
  void on(const std::string& hook, Action action) { actions_[hook] = std::move(action); }

 protected:
  void awake() override { record("awake"); }
  void onEnable() override { record("onEnable"); }
  void start() override { record("start"); }
  void fixedUpdate() override { record("fixedUpdate"); }
  void update() override { record("update"); }
  void lateUpdate() override { record("lateUpdate"); }
  void onDisable() override { record("onDisable"); }
  void onDestroy() override { record("onDestroy"); }
  void onApplicationQuit() override { record("onApplicationQuit"); }
  void onApplicationPause(bool paused) override {
    record("onApplicationPause", paused ? "(true)" : "(false)");
  }
  void onApplicationFocus(bool focused) override {
    record("onApplicationFocus", focused ? "(true)" : "(false)");
  }

 private:
  void record(const std::string& hook, const std::string& argument = {}) {
    calls_.add((label_.empty() ? name() : label_) + "." + hook + argument);
    // A copy: the action may replace itself or destroy this component.
    auto found = actions_.find(hook);
    if (found == actions_.end()) return;
    const Action action = found->second;
    action(*this);
  }

  CallLog& calls_;
  std::string label_;
  Actions actions_;
};

/// Runs `action` the first time only.
inline Recorder::Action once(Recorder::Action action) {
  auto done = std::make_shared<bool>(false);
  return [action = std::move(action), done](Recorder& self) {
    if (*done) return;
    *done = true;
    action(self);
  };
}

// Base classes are built in order and torn down in reverse: the log, first, outlives the engine,
// whose teardown still records onDisable and onDestroy.
struct CallLogOwner {
  CallLog calls;
};

class CoreTest : public CallLogOwner, public EngineFixture {
 protected:
  /// Frames of exactly one fixed step each, so every frame reads fixedUpdate, update, lateUpdate.
  static constexpr double kFrame = 0.02;
  void tick(int frames = 1) { engine.runFrames(frames, kFrame); }

  /// A new root object of the active scene with a recorder labelled after it.
  Recorder& recorded(const std::string& name, Recorder::Actions actions = {}) {
    return platform::SceneObject::create(name).addComponent<Recorder>(calls, name, std::move(actions));
  }
  /// A new object under `parent` with a recorder labelled after it.
  Recorder& recorded(const std::string& name, platform::SceneObject& parent, Recorder::Actions actions = {}) {
    return platform::SceneObject::create(name, parent.transform())
        .addComponent<Recorder>(calls, name, std::move(actions));
  }
};

}  // namespace core_test
