/*
 * Drives the UI event system through whole frames and checks what it finds under a point, which
 * handlers it calls and in what order. A test builds canvases and images, queues touches or mouse
 * events, and calls step() to let a frame consume them; only then does it look at click counts,
 * button states or recorded events. The fixtures build on one another: the common one supplies
 * input and ray-cast helpers, and the others add an overlapping scene, a button that counts its
 * clicks, or an area that records what it hears. The screen matches the canvas reference size, so
 * one canvas unit is one pixel and (540, 960) is the centre.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace platform {
namespace {

using ui_test::UiFixture;

class EventSystemTest : public UiFixture {
 protected:
  // Adds an Image to the plain rectangle because a ray cast only finds graphics. `centre` is an
  // offset from the parent's centre, so {0, 0} under a root canvas lands on (540, 960).
  Image& image(const std::string& name, Transform& parent, Vector2 centre, Vector2 size) {
    return box(name, parent, centre, size).sceneObject().addComponent<Image>();
  }

  // Reduces hits to object names in the order given, so one comparison checks both which elements
  // were hit and how they were sorted.
  static std::vector<std::string> names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> found;
    for (const RaycastResult& hit : hits) found.push_back(hit.sceneObject->name());
    return found;
  }

  EventSystem& events() { return *engine.module<EventSystem>(); }

  /// A press at `down` and a release at `up`, a frame each.
  void tap(Vector2 down, Vector2 up) {
    // The move gets a frame of its own before the release because release() takes no position: the
    // pointer comes up wherever it last was. Across the three frames the event system therefore
    // sees a press, a move and a release separately, and a long enough move starts a drag.
    input.press(down);
    step();
    input.moveTo(up);
    step();
    input.release();
    step();
  }

  // The engine belongs to a base class, so it already exists when this member is initialised from
  // it.
  ScriptedInput input{engine};
};

// Ray casts ----------------------------------------------------------------------------------------
// Two canvases over the screen centre (540, 960): "Front" on the higher one (created first, so
// scene order alone would put it below), and on the lower one a panel with two overlapping children,
// the later of which is on the default layer.

class UiRaycastTest : public EventSystemTest {
 public:
  UiRaycastTest() { build(); }

  // Horizontally, Front covers 490 to 590, First 390 to 690, Second 440 to 740 and Panel 240 to
  // 840. All four contain the centre, while the strip from 390 to 440 holds First without Second.
  // The expected lists below depend on these spans.
  void build() {
    high = &canvas("High", 1);
    low = &canvas("Low", 0);
    front = &image("Front", high->transform(), {0, 0}, {100, 100});
    panel = &image("Panel", low->transform(), {0, 0}, {600, 600});
    first = &image("First", panel->transform(), {0, 0}, {300, 300});
    second = &image("Second", panel->transform(), {50, 0}, {300, 300});
    second->sceneObject().setLayer(0);
  }
  // Destroys both canvases at once rather than at the end of a frame, so that the next ray cast
  // cannot meet elements of the old scene beside those of the new one. The pointers below are then
  // set afresh by build().
  void rebuild() {
    Object::destroyImmediate(high->sceneObject());
    Object::destroyImmediate(low->sceneObject());
    build();
  }

  // Public, unlike the members of the other fixtures here: the lambdas in the case table reach
  // them through a UiRaycastTest reference, and C++ does not let a test class derived from it use
  // protected members that way.
  Canvas* high = nullptr;
  Canvas* low = nullptr;
  Image* front = nullptr;
  Image* panel = nullptr;
  Image* first = nullptr;
  Image* second = nullptr;
};

TEST_F(UiRaycastTest, EveryElementUnderThePointIsListedTopmostFirstWithItsLayer) {
  const std::vector<RaycastResult> hits = events().raycastAll({540.0f, 960.0f});
  // An assertion that ends the test, since the lines after it index into the list and need all
  // four hits.
  ASSERT_EQ(names(hits), (std::vector<std::string>{"Front", "Second", "First", "Panel"}));
  EXPECT_EQ(hits[0].layer, RectTransform::kUILayer);
  EXPECT_EQ(hits[1].layer, 0);
  EXPECT_EQ(hits[0].sortingOrder, 1);
  EXPECT_EQ(hits[3].sortingOrder, 0);
  // Depth falls strictly along the list, across the step from the higher canvas to the lower one
  // as well as within the lower one.
  EXPECT_GT(hits[0].depth, hits[1].depth);
  EXPECT_GT(hits[1].depth, hits[2].depth);
  EXPECT_GT(hits[2].depth, hits[3].depth);
  EXPECT_EQ(hits[2].graphic.get(), first);
  EXPECT_EQ(hits[2].screenPosition, Vector2(540.0f, 960.0f));

  // At x = 400 the point is inside First, which starts at 390, but short of Second, which starts
  // at 440, and of Front, which starts at 490.
  EXPECT_EQ(names(events().raycastAll({400.0f, 960.0f})), (std::vector<std::string>{"First", "Panel"}))
      << "left of Second";
  EXPECT_TRUE(events().raycastAll({50.0f, 50.0f}).empty());
}

// Each case makes one change to a fresh scene and casts at the centre, where the unchanged scene
// gives Front, Second, First, Panel. A group on Panel covers its children too, so turning off its
// blocking leaves only Front, while Front, on the other canvas, is never touched by it.
TEST_F(UiRaycastTest, WhatTheRayCastPassesOver) {
  struct Case {
    const char* name;
    std::function<void(UiRaycastTest&)> change;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"not a raycast target", [](UiRaycastTest& t) { t.first->setRaycastTarget(false); },
       {"Front", "Second", "Panel"}},
      {"a group that lets rays through", [](UiRaycastTest& t) {
         t.panel->sceneObject().addComponent<CanvasGroup>().setBlocksRaycasts(false);
       },
       {"Front"}},
      {"a transparent group still blocks", [](UiRaycastTest& t) {
         t.panel->sceneObject().addComponent<CanvasGroup>().setAlpha(0.0f);
       },
       {"Front", "Second", "First", "Panel"}},
      {"a child group that ignores its parents", [](UiRaycastTest& t) {
         // Second escapes the panel's group through a group of its own. First has none, so it
         // stays hidden along with Panel.
         t.panel->sceneObject().addComponent<CanvasGroup>().setBlocksRaycasts(false);
         t.second->sceneObject().addComponent<CanvasGroup>().setIgnoreParentGroups(true);
       },
       {"Front", "Second"}},
      {"a disabled graphic", [](UiRaycastTest& t) { t.front->setEnabled(false); }, {"Second", "First", "Panel"}},
      {"an inactive parent", [](UiRaycastTest& t) { t.panel->sceneObject().setActive(false); }, {"Front"}},
      {"a disabled canvas", [](UiRaycastTest& t) { t.high->setEnabled(false); }, {"Second", "First", "Panel"}},
      {"a canvas sorted below", [](UiRaycastTest& t) { t.high->setSortingOrder(-1); },
       {"Second", "First", "Panel", "Front"}},
      {"a sibling moved to the front", [](UiRaycastTest& t) { t.first->transform().setAsLastSibling(); },
       {"Front", "First", "Second", "Panel"}},
  };
  for (const Case& rayCase : cases) {
    // Changes such as an added group or a new sorting order would carry over into the next case
    // without this.
    rebuild();
    rayCase.change(*this);
    EXPECT_EQ(names(events().raycastAll({540.0f, 960.0f})), rayCase.expected) << rayCase.name;
  }
}

TEST_F(UiRaycastTest, ThePointerIsOverTheUiOnlyWhereAnElementOnTheUiLayerIsHit) {
  // With these two out of the way, x = 680 is inside Second, which ends at 740, but beyond Front,
  // which ends at 590. The only hit there is on layer 0, so it does not count as UI.
  first->setRaycastTarget(false);
  panel->setRaycastTarget(false);
  EXPECT_FALSE(events().isPointerOverUI({680.0f, 960.0f})) << "only Second, on the default layer";
  EXPECT_TRUE(events().isPointerOverUI({540.0f, 960.0f})) << "Front is on the UI layer";

  input.press({540.0f, 960.0f});
  step();
  // Without an argument the answer comes from the pointer itself, so it needs a frame to take in
  // the press, and another to take in the move.
  EXPECT_TRUE(events().isPointerOverUI());
  input.moveTo({10.0f, 10.0f});
  step();
  EXPECT_FALSE(events().isPointerOverUI());
}

// Clicks -------------------------------------------------------------------------------------------

class ButtonClickTest : public EventSystemTest {
 protected:
  ButtonClickTest() {
    root = &canvas("Canvas");
    auto& object = image("Button", root->transform(), {0, 0}, {200, 100}).sceneObject();  // (440, 910) to (640, 1010)
    button = &object.addComponent<Button>();
    // Registered before any listener a test adds, so it counts a click before those run.
    button->onClick().addListener([this] { ++clicks; });
  }

  Canvas* root = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonClickTest, APressAndAReleaseInsideClickIt) {
  struct Case {
    const char* name;
    Vector2 down;
    Vector2 up;
    int expected;
  };
  // The button ends at x = 640, so 700 is outside it. The second case goes from near one corner to
  // near the opposite one: a click needs both ends inside the button, not a still finger.
  const std::vector<Case> cases{
      {"inside, still", {540, 960}, {540, 960}, 1},
      {"inside, moved within", {450, 920}, {630, 1000}, 1},
      {"released outside", {540, 960}, {700, 960}, 0},
      {"pressed outside, released inside", {700, 960}, {540, 960}, 0},
      {"both outside", {10, 10}, {20, 20}, 0},
  };
  for (const Case& click : cases) {
    // The same button serves every case, so the count starts over each time.
    clicks = 0;
    tap(click.down, click.up);
    EXPECT_EQ(clicks, click.expected) << click.name;
  }
}

TEST_F(ButtonClickTest, ATapWithinOneFrameClicks) {
  // Both events wait in the queue for the same frame. The press must be handled before the release
  // and neither may be lost, or the click would not be counted.
  input.press({540.0f, 960.0f});
  input.release();
  step();
  EXPECT_EQ(clicks, 1);
}

// Who owns the primary pointer's press, frame by frame: decided where the press landed, kept
// through its moves and its release frame, whatever the button does at its click.
TEST_F(ButtonClickTest, APressThatLandsOnTheUiIsTheUisUntilItsReleaseFrameEnds) {
  enum Action { Press, PressOff, MoveOff, MoveOn, Release, Wait };
  struct Case {
    const char* name;
    std::vector<std::vector<Action>> frames;  // the actions queued before each frame
    std::vector<bool> owned;                  // primaryPressOnUI after each frame
  };
  // In the last case the release ends a press that was not the UI's and the new press, in the same
  // frame, is: the answer goes from false to true without a frame in between. `owned` needs one
  // entry for each frame, since it is indexed by the frame number.
  const std::vector<Case> cases{
      {"a tap within one frame", {{Press, Release}, {Wait}}, {true, false}},
      {"pressed, released the next frame", {{Press}, {Release}, {Wait}}, {true, true, false}},
      {"pressed on it, dragged off, released off", {{Press}, {MoveOff}, {Release}, {Wait}}, {true, true, true, false}},
      {"pressed beside it, dragged on, released on", {{PressOff}, {MoveOn}, {Release}}, {false, false, false}},
      {"released beside it and pressed on it in one frame", {{PressOff}, {Release, Press}, {Release}, {Wait}},
       {false, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      for (Action action : c.frames[i]) {
        switch (action) {
          case Press: input.press({540.0f, 960.0f}); break;
          case PressOff: input.press({100.0f, 100.0f}); break;
          case MoveOff: input.moveTo({100.0f, 100.0f}); break;
          case MoveOn: input.moveTo({540.0f, 960.0f}); break;
          case Release: input.release(); break;
          case Wait: break;
        }
      }
      step();
      // Read after the frame has run, so a release frame still reports the press that ended in it;
      // the Wait frame that follows shows it let go.
      EXPECT_EQ(EventSystem::primaryPressOnUI(), c.owned[i]) << "after frame " << i + 1;
    }
  }
  // A button that goes away at its own click still owns the tap that clicked it.
  button->onClick().addListener([this] { button->sceneObject().setActive(false); });
  input.press({540.0f, 960.0f});
  input.release();
  step();
  EXPECT_FALSE(button->sceneObject().activeSelf());
  EXPECT_TRUE(EventSystem::primaryPressOnUI());
}

TEST_F(ButtonClickTest, TheMouseClicksToo) {
  engine.input().pushMouseButton(0, true, {540.0f, 960.0f});
  step();
  // Five pixels off on each axis is still inside the button, so the slight movement does not cost
  // the click.
  engine.input().pushMouseButton(0, false, {545.0f, 965.0f});
  step();
  EXPECT_EQ(clicks, 1);
  engine.input().pushMouseButton(1, true, {540.0f, 960.0f});
  engine.input().pushMouseButton(1, false, {540.0f, 960.0f});
  step();
  EXPECT_EQ(clicks, 1) << "a button clicks for the left button only";
}

TEST_F(ButtonClickTest, NothingClicksWhatIsNotInteractable) {
  button->setInteractable(false);
  tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 0) << "the button itself";
  // Switched back on so that the next zero can only come from the group.
  button->setInteractable(true);

  root->sceneObject().addComponent<CanvasGroup>().setInteractable(false);
  tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 0) << "a group above it";
}

TEST_F(ButtonClickTest, AClickOnALabelReachesTheButtonButACoverTakesIt) {
  // The label covers (465, 935) to (615, 985), so both the centre and x = 600 hit it before the
  // button behind it.
  auto& label = box("Label", button->transform(), {0, 0}, {150, 50}).sceneObject().addComponent<Text>();
  tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1) << "the label has no handler: the click goes up to the button";

  // A later sibling of the button, so it lies in front, and its parent is the canvas: a press on
  // it goes up past the button rather than through it. It covers x from 515 to 565, which leaves
  // 600 to the label and, through it, to the button.
  image("Cover", root->transform(), {0, 0}, {50, 50});
  tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1) << "the topmost element takes the press, though it does nothing with it";
  tap({600, 960}, {600, 960});
  EXPECT_EQ(clicks, 2) << "beside the cover";
  (void)label;
}

TEST_F(ButtonClickTest, ThePressedButtonIsTintedUntilReleased) {
  // The button shows its state through the graphic's tint and leaves the colour alone, so a colour
  // chosen by the content survives every change of state.
  Graphic& graphic = *button->targetGraphic();
  EXPECT_EQ(button->currentState(), Selectable::State::Normal);
  input.press({540.0f, 960.0f});
  step();
  EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
  EXPECT_EQ(graphic.tint(), button->colors().pressed);
  EXPECT_EQ(graphic.color(), Color::white()) << "the colour content set stays";
  input.release();
  step();
  EXPECT_EQ(graphic.tint(), button->colors().normal);

  root->sceneObject().addComponent<CanvasGroup>().setInteractable(false);
  // The group does not need any pointer event to reach the button: running one frame is enough for
  // the new state to show.
  step();
  EXPECT_EQ(graphic.tint(), button->colors().disabled) << "a group's change shows by the next frame";
}

TEST_F(ButtonClickTest, AListenerThatDestroysTheButtonEndsTheClickSafely) {
  int later = 0;
  // The second of three listeners, counting the fixture's own. The first has counted the click by
  // then, and the third must not run once the button is gone.
  button->onClick().addListener([this] { Object::destroyImmediate(button->sceneObject()); });
  button->onClick().addListener([&] { ++later; });
  // The plain pointer would dangle after the tap; the Ref turns false when its object is
  // destroyed, so it can be asked.
  const Ref<Button> handle(button);
  tap({540, 960}, {540, 960});
  EXPECT_FALSE(handle);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 0);
  // Taps the same spot again, where nothing is left to press, to see that the event system goes on
  // working after the button it last pressed was destroyed.
  tap({540, 960}, {540, 960});
}

TEST_F(ButtonClickTest, ListenersAreRemovedByHandleAndDieWithTheirOwner) {
  auto& owner = SceneObject::create("Owner");
  int owned = 0;
  // The second argument ties the listener to `owner`. Destroying the owner drops the listener, so
  // the count returns to the fixture's one and the handle no longer finds anything to remove.
  const ListenerHandle counting = button->onClick().addListener([&] { ++owned; }, &owner);
  tap({540, 960}, {540, 960});
  EXPECT_EQ(owned, 1);
  Object::destroyImmediate(owner);
  tap({540, 960}, {540, 960});
  EXPECT_EQ(owned, 1) << "the owner is gone";
  EXPECT_EQ(button->onClick().listenerCount(), 1);
  EXPECT_FALSE(button->onClick().removeListener(counting)) << "already forgotten";
  EXPECT_EQ(clicks, 2);
}

// Pointer events and drags -------------------------------------------------------------------------

class PointerEventTest : public EventSystemTest {
 protected:
  // One call to a handler, copied out of the event data so that it can be compared after later
  // frames.
  struct Seen {
    std::string event;
    int pointerId;
    Vector2 position;
    Vector2 delta;
  };

  PointerEventTest() {
    root = &canvas("Canvas");
    area = &image("Area", root->transform(), {0, 0}, {600, 600}).sceneObject();  // (240, 660) to (840, 1260)
  }

  // Listens only to the given types. That choice is part of the test setup: an event the object
  // has no listener for goes up to its parents. The listeners refer to the fixture and to
  // `object`, so both must still exist when an event arrives.
  EventTrigger& record(SceneObject& object, const std::vector<PointerEventType>& types) {
    auto& trigger = object.addComponent<EventTrigger>();
    for (PointerEventType type : types) {
      trigger.addListener(type, [this, type, &object](const PointerEventData& data) {
        seen.push_back({object.name() + "." + label(type), data.pointerId, data.position, data.delta});
      });
    }
    return trigger;
  }

  // The switch has no default, so a compiler can warn when an event type is added without a name
  // here. The final return serves values outside the enumeration.
  static std::string label(PointerEventType type) {
    switch (type) {
      case PointerEventType::PointerEnter: return "enter";
      case PointerEventType::PointerExit: return "exit";
      case PointerEventType::PointerDown: return "down";
      case PointerEventType::PointerUp: return "up";
      case PointerEventType::PointerClick: return "click";
      case PointerEventType::BeginDrag: return "beginDrag";
      case PointerEventType::Drag: return "drag";
      case PointerEventType::EndDrag: return "endDrag";
    }
    return "?";
  }

  // Hides the base class's events(), which returns the event system. A test on this fixture that
  // needs the system itself has to ask the engine for it.
  std::vector<std::string> events() const {
    std::vector<std::string> names;
    for (const Seen& event : seen) names.push_back(event.event);
    return names;
  }

  Canvas* root = nullptr;
  SceneObject* area = nullptr;
  std::vector<Seen> seen;
};

const std::vector<PointerEventType> kAllTypes{PointerEventType::PointerEnter, PointerEventType::PointerExit,
                                              PointerEventType::PointerDown,  PointerEventType::PointerUp,
                                              PointerEventType::PointerClick, PointerEventType::BeginDrag,
                                              PointerEventType::Drag,         PointerEventType::EndDrag};

TEST_F(PointerEventTest, ADragDeliversPositionsAndDeltasOnceItPassesTheThreshold) {
  // Of the moves, 300 to 305 is too short to start a drag. At 330 the pointer is 30 pixels from
  // the press, so beginDrag and the first drag arrive in the same frame.
  record(*area, {PointerEventType::PointerDown, PointerEventType::PointerUp, PointerEventType::BeginDrag,
                 PointerEventType::Drag, PointerEventType::EndDrag});
  input.press({300.0f, 700.0f});
  step();
  input.moveTo({305.0f, 700.0f});  // under the 10-pixel threshold
  step();
  input.moveTo({330.0f, 700.0f});
  step();
  step();  // no movement, no drag event
  input.moveTo({330.0f, 740.0f});
  step();
  input.release();
  step();

  ASSERT_EQ(events(), (std::vector<std::string>{"Area.down", "Area.beginDrag", "Area.drag", "Area.drag", "Area.up",
                                                "Area.endDrag"}));
  EXPECT_EQ(seen[0].position, Vector2(300.0f, 700.0f));
  EXPECT_EQ(seen[1].position, Vector2(330.0f, 700.0f));
  EXPECT_EQ(seen[2].position, Vector2(330.0f, 700.0f));
  // 330 - 305 = 25. The short move that started no drag still counts as the previous position, so
  // the delta is not the 30 pixels since the press.
  EXPECT_EQ(seen[2].delta, Vector2(25.0f, 0.0f)) << "from the previous frame's position";
  EXPECT_EQ(seen[3].position, Vector2(330.0f, 740.0f));
  EXPECT_EQ(seen[3].delta, Vector2(0.0f, 40.0f));
  EXPECT_EQ(seen[5].position, Vector2(330.0f, 740.0f));
}

TEST_F(PointerEventTest, TheWholeSequenceOfATapAndOfADragOnOneObject) {
  record(*area, kAllTypes);
  events();
  tap({300, 700}, {300, 700});
  // The exit follows the click although the finger never left the area: a lifted finger is no
  // longer over anything.
  EXPECT_EQ(events(), (std::vector<std::string>{"Area.enter", "Area.down", "Area.up", "Area.click", "Area.exit"}));

  seen.clear();
  // A move of 100 pixels within the area makes this tap a drag as well. Its click comes between
  // the up and the endDrag.
  tap({300, 700}, {400, 700});
  EXPECT_EQ(events(), (std::vector<std::string>{"Area.enter", "Area.down", "Area.beginDrag", "Area.drag", "Area.up",
                                                "Area.click", "Area.endDrag", "Area.exit"}))
      << "dragging the object that took the press still clicks it on a release over it";
}

TEST_F(PointerEventTest, EventsBubbleToTheFirstParentThatHandlesThem) {
  auto& inner = image("Inner", area->transform(), {0, 0}, {100, 100}).sceneObject();
  // Area hears down and drag, Inner only up, so no event type has a handler on both objects. Inner
  // covers x from 490 to 590: the press lands on it and the release, at 600, beside it. Area took
  // the press, so the up is meant for Area, which does not listen for it, and nothing is recorded.
  record(*area, {PointerEventType::PointerDown, PointerEventType::Drag});
  record(inner, {PointerEventType::PointerUp});
  tap({540, 960}, {600, 960});
  EXPECT_EQ(events(), (std::vector<std::string>{"Area.down", "Area.drag"}))
      << "the inner object takes neither: the area gets them; the release went to the press's taker";
}

TEST_F(PointerEventTest, DraggingAParentOfAButtonLiftsThePressWithoutAClick) {
  record(*area, {PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag});
  auto& object = image("Button", area->transform(), {0, 0}, {200, 200}).sceneObject();
  int clicks = 0;
  auto& button = object.addComponent<Button>();
  button.onClick().addListener([&] { ++clicks; });
  input.press({540.0f, 960.0f});
  step();
  EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
  // 40 pixels is enough to start the area's drag but stays inside the button, which reaches x =
  // 640. The missing click is therefore the drag's doing and not that of a release outside.
  input.moveTo({580.0f, 960.0f});
  step();
  EXPECT_NE(button.currentState(), Selectable::State::Pressed) << "the drag lifted the press";
  input.release();
  step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events(), (std::vector<std::string>{"Area.beginDrag", "Area.drag", "Area.endDrag"}));
}

TEST_F(PointerEventTest, EachFingerIsAPointerOfItsOwn) {
  record(*area, {PointerEventType::PointerDown, PointerEventType::Drag, PointerEventType::PointerUp});
  events();
  input.press({300.0f, 700.0f}, 0);
  input.press({700.0f, 700.0f}, 1);
  step();
  // Only finger 1 moves, so there is one drag event, with a delta of 100 measured from that
  // finger's own press. It is also lifted first, which is why the ids of the two ups are 1 and
  // then 0.
  input.moveTo({700.0f, 800.0f}, 1);
  step();
  input.release(1);
  step();
  input.release(0);
  step();
  ASSERT_EQ(events(), (std::vector<std::string>{"Area.down", "Area.down", "Area.drag", "Area.up", "Area.up"}));
  EXPECT_EQ(seen[0].pointerId, 0);
  EXPECT_EQ(seen[1].pointerId, 1);
  EXPECT_EQ(seen[2].pointerId, 1);
  EXPECT_EQ(seen[2].delta, Vector2(0.0f, 100.0f));
  EXPECT_EQ(seen[3].pointerId, 1);
  EXPECT_EQ(seen[4].pointerId, 0);
}

TEST_F(PointerEventTest, AZeroThresholdDragsOnTheFirstMove) {
  events();
  EventSystem& system = *engine.module<EventSystem>();
  {
    LogCapture log;
    // A negative threshold is reported as one error. The capture lives only in this block, so it
    // counts nothing from the drag below.
    system.setDragThreshold(-1.0f);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
  }
  system.setDragThreshold(0.0f);
  record(*area, {PointerEventType::BeginDrag, PointerEventType::Drag});
  input.press({300.0f, 700.0f});
  step();
  // One pixel, which the 10-pixel threshold would have ignored.
  input.moveTo({301.0f, 700.0f});
  step();
  EXPECT_EQ(events(), (std::vector<std::string>{"Area.beginDrag", "Area.drag"}));
}

TEST_F(PointerEventTest, TheMouseHoversWithoutAPress) {
  auto& inner = image("Inner", area->transform(), {0, 0}, {100, 100}).sceneObject();
  record(*area, {PointerEventType::PointerEnter, PointerEventType::PointerExit});
  record(inner, {PointerEventType::PointerEnter, PointerEventType::PointerExit});
  // The mouse goes from the area alone, to Inner inside it, to empty screen. Leaving both at once
  // reports the child before its parent, the reverse of the order in which they were entered.
  engine.input().pushMouseMove({300.0f, 700.0f});
  step();
  engine.input().pushMouseMove({540.0f, 960.0f});
  step();
  engine.input().pushMouseMove({10.0f, 10.0f});
  step();
  EXPECT_EQ(events(), (std::vector<std::string>{"Area.enter", "Inner.enter", "Inner.exit", "Area.exit"}))
      << "the area is not left while the pointer is over its child";
}

}  // namespace
}  // namespace platform
