/*
 * Owns the tweens and steps them. The creation methods check the functions they are given, build a
 * matching TweenRecord and pass it to add, which keeps the strong reference and returns a weak
 * handle. During an update each record in the snapshot advances itself, calling back into
 * readStart once when its delay is over and then into apply with the eased progress. Ended records
 * stay in the list until an outermost update removes them, so queries and kills test isActive and
 * do not rely on presence in the list.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenRecord.h"

namespace platform {

namespace {

// Cannot clash with a binding, since isBoundTo matches positive ids only.
constexpr int kEveryRecord = 0;

// Exact at both ends: a completed tween lands on its end value, whatever the rounding of b - a.
float interpolate(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vector2 interpolate(Vector2 a, Vector2 b, float t) { return t == 1.0f ? b : Vector2::lerpUnclamped(a, b, t); }
Vector3 interpolate(Vector3 a, Vector3 b, float t) { return t == 1.0f ? b : Vector3::lerpUnclamped(a, b, t); }
Color interpolate(Color a, Color b, float t) { return t == 1.0f ? b : Color::lerpUnclamped(a, b, t); }

/// A value through a setter, from its start (read by the getter when the tween starts, unless
/// given) to its end. Everything a step needs is in the record itself.
template <typename T>
class ValueTween final : public TweenRecord {
 public:
  // With a given start the getter is not stored, and its absence is what tells readStart to leave
  // from_ alone. Without one, from_ holds a placeholder until the tween starts.
  ValueTween(float duration, std::function<T()> getter, std::function<void(T)> setter, std::optional<T> start,
             T end)
      : TweenRecord(duration),
        setter_(std::move(setter)),
        from_(start ? *start : T{}),
        end_(end),
        getter_(start ? nullptr : std::move(getter)) {}

 protected:
  void readStart() override {
    if (getter_) from_ = getter_();
  }
  // Computed from the fixed start and end each time, so rounding does not build up over the steps:
  // from 2 to 6, a progress of 0.25 gives 3.
  void apply(float progress) override { setter_(interpolate(from_, end_, progress)); }

 private:
  std::function<void(T)> setter_;
  T from_;
  T end_;
  std::function<T()> getter_;
};

/// The alpha of a colour; the other channels are read anew at every step.
class AlphaTween final : public TweenRecord {
 public:
  AlphaTween(float duration, std::function<Color()> getter, std::function<void(Color)> setter, float end)
      : TweenRecord(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 protected:
  // Calls the getter without a test; TweenManager::alpha refuses to build the tween without one.
  void readStart() override { from_ = getter_().a; }
  void apply(float progress) override {
    Color color = getter_();
    // Starts from the alpha stored at the beginning, not the one just read, which already holds
    // the previous step. Fading 1 to 0, a progress of 0.5 must give 0.5; from a current alpha of
    // 0.75 it would give 0.375.
    color.a = interpolate(from_, end_, progress);
    setter_(color);
  }

 private:
  std::function<Color()> getter_;
  std::function<void(Color)> setter_;
  float from_ = 0.0f;
  float end_;
};

/// Any function of progress, with a function that reads its start.
class FunctionTween final : public TweenRecord {
 public:
  FunctionTween(float duration, std::function<void(float)> apply, std::function<void()> begin)
      : TweenRecord(duration), apply_(std::move(apply)), begin_(std::move(begin)) {}

 protected:
  // Only the begin function may be empty here, as animate has already refused an empty apply
  // function.
  void readStart() override {
    if (begin_) begin_();
  }
  void apply(float progress) override { apply_(progress); }

 private:
  std::function<void(float)> apply_;
  std::function<void()> begin_;
};

// Shared by the to and fromTo overloads; an empty start means that the getter supplies it. Nothing
// is added to the manager when a check fails.
template <typename T>
TweenHandle valueTween(TweenManager& manager, std::function<T()> getter, std::function<void(T)> setter,
                       std::optional<T> start, T end, float duration) {
  // Checked at creation because calling an empty std::function throws, which would otherwise
  // happen later, in the middle of an update.
  if (!setter) {
    Log::error("Tween: a value tween needs a setter; none was given");
    return {};
  }
  // Without this check the tween would silently start from a default-constructed value.
  if (!getter && !start) {
    Log::error("Tween: a value tween needs a getter unless its start value is given");
    return {};
  }
  return manager.add(std::make_shared<ValueTween<T>>(duration, std::move(getter), std::move(setter), start, end));
}

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  // Moved out first: whatever the callbacks captured is destroyed while this manager is empty.
  std::vector<std::shared_ptr<TweenRecord>> dropped = std::move(records_);
  // Makes the emptiness explicit instead of relying on the state a move leaves behind.
  records_.clear();
  // Releases the records without running their callbacks. Destructors of captured objects may
  // still run here, and if they query this manager they find no tweens.
  dropped.clear();
}

// Creation -----------------------------------------------------------------------------------------

TweenHandle TweenManager::to(std::function<float()> getter, std::function<void(float)> setter, float end,
                             float duration) {
  // The type is spelled out because it cannot be deduced from std::nullopt, nor from the plain
  // start value that fromTo passes.
  return valueTween<float>(*this, std::move(getter), std::move(setter), std::nullopt, end, duration);
}

TweenHandle TweenManager::to(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                             Vector2 end, float duration) {
  return valueTween<Vector2>(*this, std::move(getter), std::move(setter), std::nullopt, end, duration);
}

TweenHandle TweenManager::to(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             Vector3 end, float duration) {
  return valueTween<Vector3>(*this, std::move(getter), std::move(setter), std::nullopt, end, duration);
}

TweenHandle TweenManager::to(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                             float duration) {
  return valueTween<Color>(*this, std::move(getter), std::move(setter), std::nullopt, end, duration);
}

TweenHandle TweenManager::fromTo(std::function<float()> getter, std::function<void(float)> setter,
                                 float start, float end, float duration) {
  return valueTween<float>(*this, std::move(getter), std::move(setter), start, end, duration);
}

TweenHandle TweenManager::fromTo(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                                 Vector2 start, Vector2 end, float duration) {
  return valueTween<Vector2>(*this, std::move(getter), std::move(setter), start, end, duration);
}

TweenHandle TweenManager::fromTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                 Vector3 start, Vector3 end, float duration) {
  return valueTween<Vector3>(*this, std::move(getter), std::move(setter), start, end, duration);
}

TweenHandle TweenManager::fromTo(std::function<Color()> getter, std::function<void(Color)> setter,
                                 Color start, Color end, float duration) {
  return valueTween<Color>(*this, std::move(getter), std::move(setter), start, end, duration);
}

TweenHandle TweenManager::alpha(std::function<Color()> getter, std::function<void(Color)> setter,
                                float endAlpha, float duration) {
  // Both are needed because each step reads the whole colour, changes its alpha and writes the
  // whole colour back.
  if (!getter || !setter) {
    Log::error("Tween: an alpha tween needs a getter and a setter of the colour");
    return {};
  }
  return add(std::make_shared<AlphaTween>(duration, std::move(getter), std::move(setter), endAlpha));
}

TweenHandle TweenManager::animate(float duration, std::function<void(float)> apply,
                                  std::function<void()> begin) {
  if (!apply) {
    Log::error("Tween: a tween needs a function to apply its progress; none was given");
    return {};
  }
  return add(std::make_shared<FunctionTween>(duration, std::move(apply), std::move(begin)));
}

// The call is stored as the record's playEnd, which runs after each finished play: a delay of 2
// with three loops calls at 2, 4 and 6 seconds. Killing with complete makes the call once, at
// once; a plain kill skips it.
TweenHandle TweenManager::delayedCall(float delay, std::function<void()> call, bool ignoreTimeScale) {
  if (!call) {
    Log::error("Tween: a delayed call needs a function to call; none was given");
    return {};
  }
  // A timer is a tween that lasts the delay and calls at its end, so loops repeat the call.
  TweenHandle handle =
      add(std::make_shared<TweenRecord>(std::max(0.0f, delay), std::move(call)));
  handle.setEase(Ease::Linear).setUnscaled(ignoreTimeScale);
  return handle;
}

// The list entry keeps the tween alive, so callers may discard the handle. Adding during an update
// is allowed, and the new record lies beyond the count that update has fixed.
TweenHandle TweenManager::add(std::shared_ptr<TweenRecord> record) {
  records_.push_back(record);
  return TweenHandle(record);
}

// Control ------------------------------------------------------------------------------------------

int TweenManager::killTarget(const Object& target, bool complete) {
  return killRecords(activeRecords(target.instanceId()), complete);
}

int TweenManager::killAll(bool complete) { return killRecords(activeRecords(kEveryRecord), complete); }

bool TweenManager::isTweening(const Object& target) const {
  // Only the id is compared; the activity test is needed because a killed tween may still be in
  // the list.
  const int id = target.instanceId();
  return std::any_of(records_.begin(), records_.end(),
                     [id](const auto& record) { return record->isActive() && record->isBoundTo(id); });
}

int TweenManager::activeCount() const {
  return static_cast<int>(
      std::count_if(records_.begin(), records_.end(), [](const auto& record) { return record->isActive(); }));
}

// Copies strong references into a separate list, because callbacks run by a kill may add tweens or
// call update, which changes records_. Tweens those callbacks create are not in the copy and
// survive the kill.
std::vector<std::shared_ptr<TweenRecord>> TweenManager::activeRecords(int instanceId) const {
  std::vector<std::shared_ptr<TweenRecord>> found;
  for (const auto& record : records_) {
    if (record->isActive() && (instanceId == kEveryRecord || record->isBoundTo(instanceId)))
      found.push_back(record);
  }
  return found;
}

// Counts only the records killed by this loop: if the first of three ends the third from its
// onKill, the result is 2.
int TweenManager::killRecords(const std::vector<std::shared_ptr<TweenRecord>>& records, bool complete) {
  int killed = 0;
  for (const auto& record : records) {
    // An earlier kill's callbacks may have ended this one already.
    if (!record->isActive()) continue;
    record->kill(complete);
    ++killed;
  }
  return killed;
}

// Frame step ---------------------------------------------------------------------------------------

void TweenManager::update(float deltaTime, float unscaledDeltaTime) {
  // Indices, not iterators: callbacks may add tweens, which wait for the next update.
  const std::size_t count = records_.size();
  // References are safe here: only the outermost update drops records, after its walk.
  struct Walk {
    bool& updating;
    // Initialised from the flag before the function sets it, so it is true only when no other
    // update is in progress.
    const bool outermost = !updating;
    ~Walk() {
      // Runs on every way out, including an exception from a callback. A nested update must leave
      // the flag set, or another nested one would take itself for the outermost and erase records
      // that the outer walk still indexes.
      if (outermost) updating = false;
    }
  } walk{updating_};
  updating_ = true;
  bool anyEnded = false;
  for (std::size_t i = 0; i < count; ++i) {
    // Refers to the record itself, not to its slot in the vector, so it stays valid when a
    // callback adds a tween and the vector reallocates.
    TweenRecord& record = *records_[i];
    record.advance(deltaTime, unscaledDeltaTime);
    // Looks at each record right after its own turn. One killed later in the walk by another's
    // callback may therefore stay in the list until the next update, inactive meanwhile.
    anyEnded |= record.hasEnded();
  }
  // Most frames end no tween: the list is only walked again when one did.
  if (!walk.outermost || !anyEnded) return;
  // The remaining records keep their relative order, which preserves creation order for the next
  // walk.
  records_.erase(std::remove_if(records_.begin(), records_.end(),
                                [](const auto& record) { return !record->isActive(); }),
                 records_.end());
}

}  // namespace platform
