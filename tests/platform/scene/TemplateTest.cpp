/*
 * Checks that instantiate runs a template's builder to its end before any component wakes, and
 * that a build which fails leaves nothing behind. Recorder hooks and hand-written entries such as
 * "built" go into the fixture's one call log, so a single list shows both build and wake order.
 * take() drains that log, so an expected list holds just what happened since the previous take.
 * Two of the failure tests end by creating an ordinary object and expect it to wake at once, which
 * it could not do while a build was still open.
 */
#include "platform/scene/Template.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/CoreFixture.h"
#include "platform/core/Ref.h"
#include "platform/math/MathAssertions.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace core_test {
namespace {

using math_test::near;
using math_test::sameRotation;
using platform::findObject;
using platform::instantiate;
using platform::Quaternion;
using platform::Ref;
using platform::SceneObject;
using platform::Template;
using platform::Vector3;

// Carries no data and no hooks: its type alone lets an awake hook ask whether a certain child has
// been built.
struct Marker : platform::Component {};

class TemplateTest : public CoreTest {
 protected:
  /// A root with recorder `name`; `more` adds the rest.
  Template recordedTemplate(const std::string& name, std::function<void(SceneObject&)> more = {}) {
    // The builder runs later, at each instantiate, so name and more are captured by value. It
    // reaches the call log through this, so the template must not be used after the fixture is
    // gone.
    return Template(name, [this, name, more](SceneObject& root) {
      root.addComponent<Recorder>(calls, name);
      if (more) more(root);
    });
  }
};

TEST_F(TemplateTest, BuildsTheWholeHierarchyBeforeAnyAwakeThenAwakesInHierarchyOrder) {
  const Template rocket("Rocket", [this](SceneObject& root) {
    // The action runs after the recorder has logged its own awake. It finds the Marker only if the
    // flame, created further down in this builder, exists by then, so its line proves that waking
    // waited.
    root.addComponent<Recorder>(calls, "Rocket", Recorder::Actions{{"awake", [this](Recorder& self) {
                                  if (self.getComponentInChildren<Marker>()) calls.add("Rocket sees the flame");
                                }}});
    SceneObject& flame = SceneObject::create("Flame", root.transform());
    flame.addComponent<Recorder>(calls, "Flame");
    flame.addComponent<Marker>();
    root.addComponent<Recorder>(calls, "Engine");  // added last, but on the root
    calls.add("built");
  });

  SceneObject& made = instantiate(rocket);
  // Engine is added after the flame but wakes before it: an object's own components go first, in
  // the order added, then its children. A component gets both awake and onEnable before the next
  // one gets awake.
  EXPECT_EQ(calls.take(), (Calls{"built", "Rocket.awake", "Rocket sees the flame", "Rocket.onEnable", "Engine.awake",
                                 "Engine.onEnable", "Flame.awake", "Flame.onEnable"}));
  EXPECT_EQ(made.name(), "Rocket");
  EXPECT_EQ(&made.scene(), &mainScene);
  EXPECT_EQ(made.transform().childCount(), 1);

  SceneObject& again = instantiate(rocket);
  EXPECT_NE(&again, &made) << "every instantiation is a fresh copy";
  EXPECT_EQ(mainScene.rootCount(), 2);
}

TEST_F(TemplateTest, NestedTemplatesWakeWithTheOuterOneInHierarchyOrder) {
  const Template nozzle = recordedTemplate("Nozzle");
  struct Case {
    const char* name;
    bool underTheRoot;
  };
  // Under the root, the nozzle is child 0 and Body child 1, so Nozzle wakes first. As a second
  // root it comes after the whole Rocket tree, so Body wakes first, although the nozzle is
  // instantiated earlier in both cases.
  for (const Case& c : {Case{"nested under the root", true}, Case{"nested as another root", false}}) {
    SCOPED_TRACE(c.name);
    const Template rocket = recordedTemplate("Rocket", [&](SceneObject& root) {
      instantiate(nozzle, c.underTheRoot ? &root.transform() : nullptr);
      SceneObject& body = SceneObject::create("Body", root.transform());
      body.addComponent<Recorder>(calls, "Body");
      calls.add("built");
    });
    instantiate(rocket);
    const Calls expected =
        c.underTheRoot ? Calls{"built", "Rocket.awake", "Rocket.onEnable", "Nozzle.awake", "Nozzle.onEnable",
                               "Body.awake", "Body.onEnable"}
                       : Calls{"built", "Rocket.awake", "Rocket.onEnable", "Body.awake", "Body.onEnable",
                               "Nozzle.awake", "Nozzle.onEnable"};
    EXPECT_EQ(calls.take(), expected);
    EXPECT_EQ(mainScene.rootCount(), c.underTheRoot ? 1 : 2);
    // The next case counts roots again, so this one's must go; the take that follows drops the
    // hooks their destruction logs.
    for (SceneObject* root : mainScene.rootObjects()) platform::Object::destroyImmediate(*root);
    calls.take();
  }
}

TEST_F(TemplateTest, ObjectsABuilderMakesBesideItsRootWakeAfterTheBuild) {
  SceneObject& existing = SceneObject::create("Existing");
  // Covers three things outside the new root: another root, a child of an older object, and a
  // component on that older object. They wake after the spawner in the order made, so Adopted
  // comes before the component on its own parent.
  const Template spawner = recordedTemplate("Spawner", [&](SceneObject&) {
    SceneObject::create("Loose").addComponent<Recorder>(calls, "Loose");
    SceneObject::create("Adopted", existing.transform()).addComponent<Recorder>(calls, "Adopted");
    existing.addComponent<Recorder>(calls, "Existing");
    calls.add("built");
  });
  instantiate(spawner);
  EXPECT_EQ(calls.take(), (Calls{"built", "Spawner.awake", "Spawner.onEnable", "Loose.awake", "Loose.onEnable",
                                 "Adopted.awake", "Adopted.onEnable", "Existing.awake", "Existing.onEnable"}));
}

TEST_F(TemplateTest, ABuilderThatThrowsLeavesNothingBehind) {
  const Template part = recordedTemplate("Part");
  const Template broken = recordedTemplate("Broken", [&](SceneObject& root) {
    SceneObject::create("Child", root.transform()).addComponent<Recorder>(calls, "Child");
    instantiate(part, &root.transform());
    instantiate(part);
    SceneObject::create("Loose").addComponent<Recorder>(calls, "Loose");
    // Looked up when the builder runs, so Bystander may be created after the template but must
    // exist before instantiate.
    SceneObject::create("Adopted", findObject("Bystander")->transform()).addComponent<Recorder>(calls, "Adopted");
    throw std::runtime_error("the builder broke");
  });
  SceneObject& bystander = SceneObject::create("Bystander");

  try {
    instantiate(broken);
    ADD_FAILURE() << "the builder's exception should reach the caller";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the builder broke");
  }
  EXPECT_EQ(calls.take(), Calls{}) << "nothing awoke, so nothing is told of its end";
  ASSERT_EQ(mainScene.rootCount(), 1);
  EXPECT_EQ(mainScene.rootObjects()[0], &bystander);
  EXPECT_EQ(bystander.transform().childCount(), 0);

  recorded("After");
  EXPECT_EQ(calls.take(), (Calls{"After.awake", "After.onEnable"})) << "no build is left open";
}

TEST_F(TemplateTest, ACreationStepThatThrowsDestroysWhatTheBuildMade) {
  // Here the builder succeeds and the first awake throws. Root has logged awake but never reached
  // onEnable, so it gets onDestroy without onDisable; Child and Loose never woke and go silently.
  // The tick at the end would expose a wake still queued.
  const Template broken("Broken", [this](SceneObject& root) {
    root.addComponent<Recorder>(calls, "Root", Recorder::Actions{{"awake", [](Recorder&) {
                                                                   throw std::runtime_error("awake failed");
                                                                 }}});
    SceneObject::create("Child", root.transform()).addComponent<Recorder>(calls, "Child");
    SceneObject::create("Loose").addComponent<Recorder>(calls, "Loose");
  });
  SceneObject& bystander = SceneObject::create("Bystander");

  EXPECT_THROW(instantiate(broken), std::runtime_error);
  EXPECT_EQ(calls.take(), (Calls{"Root.awake", "Root.onDestroy"})) << "only what awoke is told of its end";
  ASSERT_EQ(mainScene.rootCount(), 1);
  EXPECT_EQ(mainScene.rootObjects()[0], &bystander);
  EXPECT_EQ(findObject("Child"), nullptr);
  EXPECT_EQ(findObject("Loose"), nullptr);
  tick();
  EXPECT_EQ(calls.take(), Calls{});
}

TEST_F(TemplateTest, AnOuterBuilderMayCatchAFailedNestedOne) {
  const Template broken("Broken", [](SceneObject&) { throw std::runtime_error("broken"); });
  const Template sturdy = recordedTemplate("Sturdy", [&](SceneObject& root) {
    // The failed inner build takes only its own root with it; the outer one goes on and wakes as
    // usual, without a child.
    EXPECT_THROW(instantiate(broken, &root.transform()), std::runtime_error);
  });
  SceneObject& made = instantiate(sturdy);
  EXPECT_EQ(made.transform().childCount(), 0);
  EXPECT_EQ(calls.take(), (Calls{"Sturdy.awake", "Sturdy.onEnable"}));
}

TEST_F(TemplateTest, BadRequestsThrowAndLeaveNoBuildOpen) {
  EXPECT_THROW(instantiate(Template()), std::logic_error);
  EXPECT_EQ(mainScene.rootCount(), 0);

  // mainScene is not to be touched from here on, and the last object needs a scene, so the test
  // creates a new one before it.
  engine.unloadScene(mainScene);
  EXPECT_THROW(instantiate(recordedTemplate("Nowhere")), std::logic_error) << "no scene to put it in";
  engine.createScene("Next");
  recorded("After");
  EXPECT_EQ(calls.take(), (Calls{"After.awake", "After.onEnable"}));
}

TEST_F(TemplateTest, InstantiatesAtAWorldPoseThatAwakeAlreadySees) {
  SceneObject& holder = SceneObject::create("Holder");
  // A moved and turned parent makes local and world pose differ: world (1, 2, 3) is local (-3, 2,
  // -9) under it, so a pose applied as local would fail the checks.
  holder.transform().setPosition({10, 0, 0});
  holder.transform().setRotation(Quaternion::euler(0, 90, 0));
  const Vector3 position(1, 2, 3);
  const Quaternion rotation = Quaternion::euler(0, 0, 45);

  for (platform::Transform* parent : {static_cast<platform::Transform*>(nullptr), &holder.transform()}) {
    SCOPED_TRACE(parent ? "under a parent" : "as a root");
    Vector3 seen;
    const Template placed("Placed", [&](SceneObject& root) {
      root.addComponent<Recorder>(calls, "Placed", Recorder::Actions{{"awake", [&](Recorder& self) {
                                    seen = self.transform().position();
                                  }}});
    });
    SceneObject& made = instantiate(placed, position, rotation, parent);
    EXPECT_EQ(made.transform().parent(), parent);
    EXPECT_TRUE(near(made.transform().position(), position));
    EXPECT_TRUE(sameRotation(made.transform().rotation(), rotation));
    EXPECT_TRUE(near(seen, position));
  }
}

TEST_F(TemplateTest, UnderAnInactiveParentAwakesOnActivation) {
  SceneObject& holder = SceneObject::create("Holder");
  // Inactive before the instantiation, so the build ends without a wake; activating the holder
  // delivers the awake that was held back.
  holder.setActive(false);
  instantiate(recordedTemplate("Part"), &holder.transform());
  EXPECT_EQ(calls.take(), Calls{});
  holder.setActive(true);
  EXPECT_EQ(calls.take(), (Calls{"Part.awake", "Part.onEnable"}));
}

}  // namespace
}  // namespace core_test
