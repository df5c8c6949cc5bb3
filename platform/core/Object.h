#pragma once
// Base of every engine object (scene objects, components, scenes, assets): a name, a unique
// instance id and a lifetime that weak handles (`Ref`) observe.

#include <memory>
#include <string>

namespace platform {

namespace detail {
/// Shared between an object and every `Ref` to it; outlives the object.
struct Lifetime {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Components report the name of their scene object.
  virtual const std::string& name() const { return name_; }
  virtual void setName(std::string name) { name_ = std::move(name); }

  /// Unique for the whole run, never reused; also valid as a key after destruction.
  int instanceId() const { return instanceId_; }

  /// False once the object is destroyed: every `Ref` to it reads as null from then on.
  bool isAlive() const { return lifetime_->alive; }

  /// True between a deferred destroy request and the end-of-frame destruction. Lookups by type
  /// skip such objects.
  bool isPendingDestroy() const { return pendingDestroy_; }

  // Destruction -------------------------------------------------------------------------------

  /// Destroys the object at the end of the current frame (or `delaySeconds` of game time later).
  static void destroy(Object& object, float delaySeconds = 0.0f);
  /// Destroys the object now. Prefer `destroy` inside frame callbacks.
  static void destroyImmediate(Object& object);

 protected:
  /// Runs the object's own teardown (lifecycle calls, detaching) and frees it where it is owned.
  /// The base only marks the object dead; owners override it.
  virtual void destroyNow();
  /// An object that must not be destroyed on its own (a transform) says why and returns true.
  virtual bool refusesDestroy() const { return false; }
  /// True from the start of its destruction; a second request is ignored.
  bool isBeingDestroyed() const { return beingDestroyed_; }
  /// Ends the lifetime: from here on every `Ref` reads as null.
  void markDead() { lifetime_->alive = false; }

 private:
  template <typename T>
  friend class Ref;
  friend class Engine;
  friend class Lifecycle;

  std::shared_ptr<detail::Lifetime> lifetime_;
  std::string name_;
  int instanceId_;
  bool pendingDestroy_ = false;
  bool beingDestroyed_ = false;
};

}  // namespace platform
