/*
 * Checks how a transform turns a local pose into a world pose and back, and how moves in the
 * hierarchy affect order, activation and scene. The pose tests build small chains with node, set
 * local values and compare the results with numbers worked out by hand: a point is scaled, then
 * rotated, then moved by each parent in turn, from the nearest one up. The hierarchy tests reorder
 * or re-parent nodes and read back names, links, hooks or scenes.
 */
#include "platform/scene/Transform.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CoreFixture.h"
#include "platform/log/Log.h"
#include "platform/math/MathAssertions.h"
#include "platform/scene/Scene.h"

namespace core_test {
namespace {

using math_test::near;
using math_test::sameRotation;
using platform::Quaternion;
using platform::SceneObject;
using platform::Transform;
using platform::Vector3;

using TransformTest = CoreTest;

// Without a parent the node becomes a root of the main scene; with one it is appended as the last
// child, so creation order is sibling order.
Transform& node(const std::string& name, Transform* parent = nullptr) {
  return parent ? SceneObject::create(name, *parent).transform() : SceneObject::create(name).transform();
}

std::vector<std::string> childNames(const Transform& parent) {
  std::vector<std::string> names;
  for (int i = 0; i < parent.childCount(); ++i) names.push_back(parent.child(i).name());
  return names;
}

// Y 90 degrees turns forward onto right and right onto back (left-handed, see the math tests).
const Quaternion kQuarterTurnY = Quaternion::euler(0.0f, 90.0f, 0.0f);

// Poses ------------------------------------------------------------------------------------------

TEST_F(TransformTest, WorldPoseComposesTheParentsPose) {
  // The last case fixes the order of the steps: (0, 0, 1) scaled by 2 is (0, 0, 2), the quarter
  // turn makes it (2, 0, 0), and the parent's position gives (12, 0, 0).
  struct Case {
    const char* name;
    Vector3 parentPosition;
    Quaternion parentRotation;
    Vector3 parentScale;
    Vector3 childLocal;
    Vector3 expectedWorld;
  };
  const Case cases[] = {
      {"translation", {1, 2, 3}, Quaternion::identity(), Vector3::one(), {1, 0, 0}, {2, 2, 3}},
      {"rotation", Vector3::zero(), kQuarterTurnY, Vector3::one(), {1, 0, 0}, {0, 0, -1}},
      {"scale", Vector3::zero(), Quaternion::identity(), {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
      {"all three: scale, then rotate, then move", {10, 0, 0}, kQuarterTurnY, {2, 2, 2}, {0, 0, 1}, {12, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& parent = node("Parent");
    parent.setLocalPosition(c.parentPosition);
    parent.setLocalRotation(c.parentRotation);
    parent.setLocalScale(c.parentScale);
    Transform& child = node("Child", &parent);
    child.setLocalPosition(c.childLocal);

    // One expected point is reached through the child's position, the parent's conversion and its
    // inverse, and the child's matrix, so these cannot drift apart unnoticed.
    EXPECT_TRUE(near(child.position(), c.expectedWorld));
    EXPECT_TRUE(near(parent.transformPoint(c.childLocal), c.expectedWorld));
    EXPECT_TRUE(near(parent.inverseTransformPoint(c.expectedWorld), c.childLocal));
    EXPECT_TRUE(near(child.localToWorldMatrix().multiplyPoint3x4(Vector3::zero()), c.expectedWorld));
  }
}

TEST_F(TransformTest, RotationAndScaleChainDownTheHierarchy) {
  Transform& top = node("Top");
  top.setLocalPosition({0, 5, 0});
  top.setLocalRotation(kQuarterTurnY);
  top.setLocalScale({2, 2, 2});
  Transform& middle = node("Middle", &top);
  middle.setLocalPosition({0, 0, 1});
  middle.setLocalRotation(kQuarterTurnY);
  middle.setLocalScale({3, 1, 1});
  Transform& leaf = node("Leaf", &middle);
  leaf.setLocalPosition({0, 0, 1});

  // Two quarter turns add up to 180 degrees, so the leaf faces back. The scales multiply per axis:
  // 2 * 3, 2 * 1, 2 * 1. Middle itself lands at (2, 5, 0): (0, 0, 1) doubled, turned to (2, 0, 0)
  // and raised by 5.
  EXPECT_TRUE(sameRotation(leaf.rotation(), Quaternion::euler(0, 180, 0)));
  EXPECT_TRUE(near(leaf.forward(), Vector3::back()));
  EXPECT_TRUE(near(leaf.lossyScale(), {6, 2, 2}));
  // Middle's matrix takes the leaf's (0, 0, 1) to (1, 0, 1); top's takes that to (2, 5, -2).
  EXPECT_TRUE(near(middle.position(), {2, 5, 0}));
  EXPECT_TRUE(near(leaf.position(), {2, 5, -2}));
}

TEST_F(TransformTest, SettingTheWorldPoseUnderAParentSolvesTheLocalPose) {
  Transform& parent = node("Parent");
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalRotation(kQuarterTurnY);
  parent.setLocalScale({2, 2, 2});
  Transform& child = node("Child", &parent);

  // Undoes the parent's steps in reverse: (12, 0, 0) less (10, 0, 0) is (2, 0, 0), turned back it
  // is (0, 0, 2), and halved (0, 0, 1).
  child.setPosition({12, 0, 0});
  EXPECT_TRUE(near(child.localPosition(), {0, 0, 1}));
  // An identity world rotation needs a local one that cancels the parent's 90 degrees, hence -90.
  child.setRotation(Quaternion::identity());
  EXPECT_TRUE(sameRotation(child.localRotation(), Quaternion::euler(0, -90, 0)));
  EXPECT_TRUE(sameRotation(child.rotation(), Quaternion::identity()));

  child.setPositionAndRotation({10, 4, 0}, kQuarterTurnY);
  EXPECT_TRUE(near(child.position(), {10, 4, 0}));
  EXPECT_TRUE(sameRotation(child.rotation(), kQuarterTurnY));
}

TEST_F(TransformTest, SetParentKeepsTheWorldOrTheLocalPose) {
  // When the world pose stays, (1, 2, 3) less (10, 0, 0) is (-9, 2, 3), turned back (-3, 2, -9)
  // and halved (-1.5, 1, -4.5); the local scale becomes 1 / 2. When the local pose stays, (1, 2,
  // 3) doubles to (2, 4, 6), turns to (6, 4, -2) and moves to (16, 4, -2).
  struct Case {
    bool worldPositionStays;
    Vector3 expectedLocal;
    Vector3 expectedWorld;
    Vector3 expectedLocalScale;
  };
  const Case cases[] = {
      {true, {-1.5f, 1, -4.5f}, {1, 2, 3}, {0.5f, 0.5f, 0.5f}},
      {false, {1, 2, 3}, {16, 4, -2}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worldPositionStays ? "world pose stays" : "local pose stays");
    Transform& parent = node("Parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(kQuarterTurnY);
    parent.setLocalScale({2, 2, 2});
    Transform& child = node("Child");
    child.setLocalPosition({1, 2, 3});

    child.setParent(&parent, c.worldPositionStays);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_TRUE(near(child.localPosition(), c.expectedLocal));
    EXPECT_TRUE(near(child.position(), c.expectedWorld));
    EXPECT_TRUE(near(child.localScale(), c.expectedLocalScale));
    EXPECT_TRUE(sameRotation(child.rotation(), c.worldPositionStays ? Quaternion::identity() : kQuarterTurnY));

    // Detaching passes no flag and keeps the world pose in both cases, which pins down the default
    // of setParent.
    const Vector3 world = child.position();
    child.setParent(nullptr);
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_TRUE(near(child.position(), world));
  }
}

// Hierarchy --------------------------------------------------------------------------------------

TEST_F(TransformTest, ChildrenKeepTheirSiblingOrder) {
  Transform& parent = node("Parent");
  Transform& a = node("a", &parent);
  Transform& b = node("b", &parent);
  Transform& c = node("c", &parent);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(b.siblingIndex(), 1);

  c.setAsFirstSibling();
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"c", "a", "b"}));
  // The index is the place after the move: taking a out of c, a, b leaves c, b, and inserting it
  // at 2 puts it last.
  a.setSiblingIndex(2);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(a.siblingIndex(), 2);
  // An index past the end is clamped to the last place instead of being refused.
  c.setSiblingIndex(99);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "a", "c"}));
  b.setAsLastSibling();
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"a", "c", "b"}));

  Transform& other = node("Other");
  a.setParent(&other);
  b.setParent(&other);
  EXPECT_EQ(childNames(other), (std::vector<std::string>{"a", "b"})) << "a new child comes last";
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"c"}));
}

TEST_F(TransformTest, RootsKeepTheirOrderInTheScene) {
  node("a");
  Transform& b = node("b");
  Transform& c = node("c");
  // Roots take the same sibling calls, with the scene as their list: a, b, c becomes c, a, b and
  // then b, c, a.
  c.setAsFirstSibling();
  b.setSiblingIndex(0);
  std::vector<std::string> names;
  for (SceneObject* root : mainScene.rootObjects()) names.push_back(root->name());
  EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(c.siblingIndex(), 1);
}

TEST_F(TransformTest, FindFollowsAPathOfChildNames) {
  Transform& root = node("Root");
  Transform& a = node("a", &root);
  Transform& b = node("b", &a);
  Transform& c = node("c", &b);
  node("a2", &root);
  struct Case {
    const char* path;
    const Transform* expected;
  };
  // Each part between slashes must equal the name of a direct child. So "b" is not found from the
  // root although it exists deeper, the root's own name does not count, and an empty part, as in
  // an empty path or after a trailing slash, matches nothing.
  const Case cases[] = {
      {"a", &a}, {"a/b", &b}, {"a/b/c", &c}, {"b", nullptr}, {"a/x", nullptr},
      {"x/b", nullptr}, {"", nullptr}, {"a/", nullptr}, {"Root", nullptr},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(root.find(test.path), test.expected) << '"' << test.path << '"';
  }
}

TEST_F(TransformTest, IsChildOfMeansSelfOrADescendant) {
  Transform& root = node("Root");
  Transform& child = node("Child", &root);
  Transform& grandchild = node("Grandchild", &child);
  Transform& other = node("Other");
  EXPECT_TRUE(child.isChildOf(root));
  EXPECT_TRUE(grandchild.isChildOf(root));
  EXPECT_TRUE(root.isChildOf(root));
  EXPECT_FALSE(root.isChildOf(child));
  EXPECT_FALSE(grandchild.isChildOf(other));
  EXPECT_EQ(&grandchild.root(), &root);
}

TEST_F(TransformTest, RefusesToMoveUnderItselfOrItsDescendant) {
  Transform& root = node("Root");
  Transform& child = node("Child", &root);
  Transform& grandchild = node("Grandchild", &child);
  // Both targets would close a loop in the hierarchy. The refusal logs one error and leaves the
  // links as they were; a new capture per round keeps the count at one.
  for (Transform* target : {&root, &grandchild}) {
    platform::LogCapture log;
    root.setParent(target);
    EXPECT_EQ(log.count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("cannot become a child of itself or of its own descendant"));
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(grandchild.parent(), &child);
    EXPECT_EQ(mainScene.rootCount(), 1);
  }
}

TEST_F(TransformTest, ActivationFollowsTheNewParent) {
  Transform& asleep = node("Asleep");
  asleep.sceneObject().setActive(false);
  Transform& awake = node("Awake");

  // A has woken before the move, so changing parents only brings onDisable and onEnable; awake is
  // not repeated.
  Recorder& a = recorded("A");
  calls.take();
  a.transform().setParent(&asleep);
  EXPECT_FALSE(a.sceneObject().activeInHierarchy());
  EXPECT_EQ(calls.take(), Calls{"A.onDisable"});
  a.transform().setParent(&awake);
  EXPECT_EQ(calls.take(), Calls{"A.onEnable"});

  // An object made under an inactive parent first awakes when a move activates it.
  Recorder& b = recorded("B", asleep.sceneObject());
  EXPECT_EQ(calls.take(), Calls{});
  b.transform().setParent(nullptr);
  EXPECT_EQ(calls.take(), (Calls{"B.awake", "B.onEnable"}));
  EXPECT_TRUE(b.sceneObject().activeInHierarchy());
}

TEST_F(TransformTest, AnObjectBelongsToTheSceneOfItsRoot) {
  Transform& kept = node("Kept");
  kept.sceneObject().markPersistent();
  Transform& child = node("Child");
  EXPECT_EQ(&child.sceneObject().scene(), &mainScene);
  // Joining a persistent parent carries the child into that scene. Detaching does not carry it
  // back, so the persistent scene ends with two roots, Kept and Child, and mainScene with none.
  child.setParent(&kept);
  EXPECT_EQ(&child.sceneObject().scene(), &engine.persistentScene());
  child.setParent(nullptr);
  EXPECT_EQ(&child.sceneObject().scene(), &engine.persistentScene()) << "a root stays in the scene it was in";
  EXPECT_EQ(engine.persistentScene().rootCount(), 2);
  EXPECT_EQ(mainScene.rootCount(), 0);
}

}  // namespace
}  // namespace core_test
