/*
 * Checks that a Ref follows the lifetime of its object without owning it: it reads as null once
 * the object is destroyed, and dropping the handle leaves the object alone. The tests create scene
 * objects through the shared fixture, take handles of several types, then destroy the object
 * either at once or at the end of a frame. Comparison, casting and dereferencing are then tried on
 * both live and dead handles.
 */
#include "platform/core/Ref.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/CoreFixture.h"
#include "platform/scene/Transform.h"

namespace core_test {
namespace {

using platform::Component;
using platform::Object;
using platform::Ref;
using platform::SceneObject;
using platform::Transform;

using RefTest = CoreTest;

TEST_F(RefTest, ReadsAsNullOnceTheObjectIsDestroyed) {
  struct Case {
    const char* name;
    bool immediate;
  };
  // Each pass creates its own object, so the handles start out live in both cases.
  for (const Case& c : {Case{"deferred", false}, Case{"immediate", true}}) {
    SCOPED_TRACE(c.name);
    SceneObject& object = SceneObject::create("A");
    const Ref<SceneObject> handle = object;
    const Ref<Recorder> component = object.addComponent<Recorder>(calls);
    const Ref<Transform> transform = object.transform();
    EXPECT_EQ(handle.get(), &object);

    if (c.immediate) {
      Object::destroyImmediate(object);
    } else {
      Object::destroy(object);
      EXPECT_TRUE(handle) << "still there until the frame ends";
      EXPECT_TRUE(component);
      // destroy() only takes effect when the frame is run, so the handles must be checked before
      // this call as well as after it.
      tick();
    }
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_FALSE(component) << "a component of a destroyed object is destroyed";
    EXPECT_FALSE(transform);
  }
}

TEST_F(RefTest, ComparesWithNullAndWithOtherHandles) {
  const Ref<SceneObject> none;
  const Ref<SceneObject> alsoNone = nullptr;
  EXPECT_TRUE(none == nullptr);
  EXPECT_TRUE(nullptr == alsoNone);
  EXPECT_TRUE(none == alsoNone);

  SceneObject& a = SceneObject::create("A");
  SceneObject& b = SceneObject::create("B");
  const Ref<SceneObject> first = a;
  EXPECT_TRUE(first != nullptr);
  EXPECT_TRUE(first == &a);
  EXPECT_TRUE(first == Ref<SceneObject>(a));
  EXPECT_TRUE(first != Ref<SceneObject>(b));
  EXPECT_TRUE(first == Ref<Object>(a)) << "across types, by object";

  const Ref<SceneObject> destroyed = b;
  Object::destroyImmediate(b);
  EXPECT_TRUE(destroyed == nullptr);
  EXPECT_TRUE(destroyed == none) << "a destroyed object reads like no object";
}

TEST_F(RefTest, AsViewsTheSameObjectAsAnotherTypeOrNull) {
  SceneObject& object = SceneObject::create("A");
  Recorder& recorder = object.addComponent<Recorder>(calls);
  const Ref<Component> component = recorder;

  EXPECT_EQ(component.as<Recorder>().get(), &recorder);
  EXPECT_FALSE(component.as<Transform>());
  EXPECT_FALSE(Ref<Component>().as<Recorder>());

  const Ref<Object> widened = component;
  // Widening to Object loses nothing: as() goes by the real type of the object, so the Recorder is
  // found again.
  EXPECT_EQ(widened.as<Recorder>().get(), &recorder);

  Object::destroyImmediate(object);
  EXPECT_FALSE(component.as<Recorder>());
}

TEST_F(RefTest, DereferencingANullHandleThrows) {
  SceneObject& object = SceneObject::create("A");
  const Ref<SceneObject> destroyed = object;
  Object::destroyImmediate(object);
  // A handle that never had an object and one that outlived its object must fail alike, through
  // both -> and *.
  for (const Ref<SceneObject>& handle : {Ref<SceneObject>(), destroyed}) {
    EXPECT_THROW((void)handle->name(), std::logic_error);
    EXPECT_THROW((void)*handle, std::logic_error);
  }
}

TEST_F(RefTest, StaysNullWhenANewObjectTakesTheOldPlace) {
  // A handle knows its object's lifetime, not just an address that may be reused.
  Ref<SceneObject> old = SceneObject::create("Old");
  // Destroying just before creating gives the allocator a good chance to hand out the same address
  // again, and repeating it raises that chance. The last assignment makes the fresh object the one
  // destroyed in the next pass, so old is live whenever it is dereferenced.
  for (int i = 0; i < 16; ++i) {
    Object::destroyImmediate(*old);
    const Ref<SceneObject> fresh = SceneObject::create("Fresh");
    EXPECT_FALSE(old);
    EXPECT_TRUE(old != fresh);
    old = fresh;
  }
}

TEST_F(RefTest, ResetForgetsTheObject) {
  Ref<SceneObject> handle = SceneObject::create("A");
  handle.reset();
  EXPECT_FALSE(handle);
  EXPECT_EQ(mainScene.rootCount(), 1) << "the object itself lives on";
}

}  // namespace
}  // namespace core_test
