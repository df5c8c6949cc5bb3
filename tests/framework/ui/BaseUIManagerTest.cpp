/*
 * Exercises the menu manager with small recording menus that append each notice they hear to one
 * shared list, so a test can compare the exact order across menus. The fixture builds a tagged
 * container, then the manager, then menus that register themselves as they are created. Calls on
 * the manager change the stack and send the will-notices at once; did-notices need a later frame,
 * and the end of a transition needs settle(). Tests therefore check twice, right after the call
 * and again after frames have run.
 */
#include "framework/ui/BaseUIManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/ui/UIBaseMenuCanvas.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace ui_manager_test {
namespace {

using platform::CanvasGroup;
using platform::LogCapture;
using platform::Ref;
using platform::RectTransform;
using platform::SceneObject;

// The numbers are visible to the tests: the base manager reports an unknown type by its value, so
// Help appears as '3' in the error text.
enum class Menu : std::int32_t { Home = 0, Shop = 1, Settings = 2, Help = 3, Credits = 4 };

// Gives both the name of the menu's object and the first word of its entries in the call list. The
// result after the switch is reached only by a value outside the enumeration.
const char* nameOf(Menu menu) {
  switch (menu) {
    case Menu::Home:
      return "Home";
    case Menu::Shop:
      return "Shop";
    case Menu::Settings:
      return "Settings";
    case Menu::Help:
      return "Help";
    case Menu::Credits:
      return "Credits";
  }
  return "?";
}

using Calls = std::vector<std::string>;

// Adds nothing of its own; it is the concrete component that the fixture attaches, while
// constants, types and instance() are reached through the base.
class TestUIManager : public Orvel::UI::BaseUIManager<Menu> {};
using Manager = Orvel::UI::BaseUIManager<Menu>;
using Transition = Manager::TransitionType;

/// A menu that writes every notice it hears into the shared call list ("Shop didAppear").
class RecordingCanvas : public Orvel::UI::UIBaseMenuCanvas<Menu> {
 public:
  // The type is set during construction because awake() registers the menu under it.
  RecordingCanvas(Menu type, Calls& calls, bool registerActive) : calls_(calls), registerActive_(registerActive) {
    _type = type;
  }

  void menuWillAppear() override { record("willAppear"); }
  void menuDidAppear() override { record("didAppear"); }
  void menuWillDisappear() override { record("willDisappear"); }
  void menuDidDisappear() override { record("didDisappear"); }

 protected:
  // Registration happens in the creation step, so whatever the manager needs from the object has
  // to be attached earlier. The flag decides whether the menu starts shown or hidden.
  void awake() override { addItselfToManager(registerActive_); }

 private:
  void record(const char* notice) { calls_.push_back(std::string(nameOf(type())) + " " + notice); }

  // A reference to the fixture's list, not a copy, so notices of different menus land in one
  // sequence.
  Calls& calls_;
  bool registerActive_;
};

// Width and height differ so that a test can tell a slide, which starts at x = 400, from a drop,
// which starts at y = 800.
constexpr float kPanelWidth = 400.0f;
constexpr float kPanelHeight = 800.0f;

/// The container, the manager and menus of 400 x 800 with a canvas group on each panel.
class BaseUIManagerTest : public EngineFixture {
 protected:
  BaseUIManagerTest() {
    // The tag marks the object under which registered canvases are placed. It is set before the
    // manager exists, so it is there whenever the container is looked up.
    container.setTag(Manager::UITag);
    manager = &SceneObject::create("UI").addComponent<TestUIManager>();
  }

  // Position and alpha belong to the "Panel" child, while visibility and sorting order belong to
  // the canvas object above it. The helpers below read each from its own object.
  RecordingCanvas& addMenu(Menu type, bool registerActive = false) {
    SceneObject& object = SceneObject::create(std::string(nameOf(type)) + "Canvas");
    object.addComponent<platform::Canvas>();
    SceneObject& panel = SceneObject::create<RectTransform>("Panel", object.transform());
    panel.getComponent<RectTransform>()->setSizeDelta({kPanelWidth, kPanelHeight});
    panel.addComponent<CanvasGroup>();
    // Last: its creation step registers it.
    return object.addComponent<RecordingCanvas>(type, calls, registerActive);
  }

  /// Home and Shop registered, Home shown, its did-notice delivered; the call list is empty.
  void startWithHomeAndShop() {
    // Home has to be registered first, because initalize() shows the first registered menu.
    home = &addMenu(Menu::Home);
    shop = &addMenu(Menu::Shop);
    manager->initalize();
    // Without this frame "Home didAppear" would arrive after the list is cleared and show up in
    // the test's own expectations.
    step();
    calls.clear();
  }

  /// Long enough for every transition of the default 0.35 s.
  void settle() { engine.runFrames(40); }

  // Reads the canvas object's own flag, so the state of its parents plays no part.
  static bool isShown(const Manager::MenuCanvas& canvas) { return canvas.sceneObject().activeSelf(); }
  static RectTransform& panelOf(const RecordingCanvas& canvas) { return *canvas.menu(); }
  static float alphaOf(const RecordingCanvas& canvas) {
    return panelOf(canvas).sceneObject().getComponent<CanvasGroup>()->alpha();
  }
  static int sortingOf(const RecordingCanvas& canvas) {
    return canvas.getComponent<platform::Canvas>()->sortingOrder();
  }

  // Created as a member, so it exists before the constructor body tags it.
  SceneObject& container = SceneObject::create("Menus");
  TestUIManager* manager = nullptr;
  Calls calls;
  RecordingCanvas* home = nullptr;
  RecordingCanvas* shop = nullptr;
};

// Registration and showing -------------------------------------------------------------------------

TEST_F(BaseUIManagerTest, CanvasesRegisterHiddenUnderTheContainerInRegistrationOrder) {
  RecordingCanvas& first = addMenu(Menu::Home);
  RecordingCanvas& second = addMenu(Menu::Shop);

  for (RecordingCanvas* canvas : {&first, &second}) {
    EXPECT_EQ(canvas->transform().parent(), &container.transform());
    EXPECT_FALSE(isShown(*canvas));
  }
  // The sorting order starts as the registration index: 0 for Home, 1 for Shop.
  EXPECT_EQ(sortingOf(first), 0);
  EXPECT_EQ(sortingOf(second), 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(BaseUIManagerTest, InitalizeShowsTheFirstCanvasAndItsDidNoticeComesAtTheNextUpdate) {
  home = &addMenu(Menu::Home);
  shop = &addMenu(Menu::Shop);

  manager->initalize();
  EXPECT_EQ(calls, Calls({"Home willAppear"}));
  EXPECT_TRUE(isShown(*home));
  EXPECT_FALSE(isShown(*shop));
  EXPECT_EQ(manager->currentCanvas(), home);
  EXPECT_EQ(manager->stackDepth(), 1);

  step();
  EXPECT_EQ(calls, Calls({"Home willAppear", "Home didAppear"}));
}

// The menu is visible and hears its notices, yet it is not on the stack, so it does not become the
// current canvas.
TEST_F(BaseUIManagerTest, ACanvasRegisteredActiveIsShownWithoutTouchingTheStack) {
  startWithHomeAndShop();
  RecordingCanvas& help = addMenu(Menu::Help, true);

  EXPECT_TRUE(isShown(help));
  EXPECT_EQ(calls, Calls({"Help willAppear"}));
  EXPECT_EQ(manager->stackDepth(), 1);
  EXPECT_EQ(manager->currentCanvas(), home);
  step();
  EXPECT_EQ(calls, Calls({"Help willAppear", "Help didAppear"}));
}

// Did-notices are delivered in the order of the calls that caused them. Hiding Home does not take
// it off the stack, so the depth stays 1.
TEST_F(BaseUIManagerTest, ShowAndHideSwitchOneMenuAndSendTheDidNoticeLater) {
  startWithHomeAndShop();

  manager->show(Menu::Shop);
  EXPECT_TRUE(isShown(*shop));
  manager->hide(Menu::Home);
  EXPECT_FALSE(isShown(*home));
  EXPECT_EQ(calls, Calls({"Shop willAppear", "Home willDisappear"}));

  step();
  EXPECT_EQ(calls, Calls({"Shop willAppear", "Home willDisappear", "Shop didAppear", "Home didDisappear"}));
  EXPECT_EQ(manager->stackDepth(), 1);
}

TEST_F(BaseUIManagerTest, ShowAndHideOfAnUnregisteredTypeAreConfigurationErrors) {
  startWithHomeAndShop();
  EXPECT_THROW(
      {
        try {
          manager->show(Menu::Help);
        } catch (const Orvel::ConfigurationError& error) {
          // The base names a type by its number; the game's manager names its members.
          EXPECT_STREQ(error.what(), "[UIManager::show] Type: '3' could no be found in dictionary!");
          // Thrown again so that the surrounding check still sees the exception and can verify its
          // type.
          throw;
        }
      },
      Orvel::ConfigurationError);
  EXPECT_THROW(manager->hide(Menu::Help), Orvel::ConfigurationError);
  EXPECT_THROW(manager->push(Menu::Help), Orvel::ConfigurationError);
  EXPECT_THROW(manager->present(Menu::Help), Orvel::ConfigurationError);
  EXPECT_THROW(manager->pop(Menu::Help), Orvel::ConfigurationError);
}

// A destroyed menu is treated differently from one that was never registered: its pending notice
// is dropped and later calls do nothing, where an unregistered type throws.
TEST_F(BaseUIManagerTest, ACanvasDestroyedBeforeItsDidNoticeHearsNothingMore) {
  startWithHomeAndShop();
  manager->show(Menu::Shop);
  platform::Object::destroyImmediate(shop->sceneObject());

  step();
  EXPECT_EQ(calls, Calls({"Shop willAppear"}));
  manager->show(Menu::Shop);  // a destroyed entry is passed over
  manager->push(Menu::Shop);
  EXPECT_EQ(manager->stackDepth(), 1);
}

TEST_F(BaseUIManagerTest, ACanvasWakingBeforeTheManagerStaysRegistered) {
  // A scene whose menu canvas comes before the manager: the canvas's creation step runs first.
  SceneObject& uiObject = manager->sceneObject();
  // The fixture's constructor has already made a manager, which must go before the order of
  // creation can be reversed.
  platform::Object::destroyImmediate(uiObject);
  // Creation steps are held back until endBuild(), so the menu registers while the manager
  // component exists but has not had its own step yet. That step must then keep the registration.
  engine.beginBuild();
  home = &addMenu(Menu::Home);
  manager = &SceneObject::create("UI").addComponent<TestUIManager>();
  engine.endBuild();

  EXPECT_EQ(Manager::instance(), manager);
  EXPECT_EQ(home->transform().parent(), &container.transform());
  manager->initalize();
  EXPECT_EQ(manager->currentCanvas(), home);
  EXPECT_TRUE(isShown(*home));
}

// Push and pop -------------------------------------------------------------------------------------

TEST_F(BaseUIManagerTest, PushSlidesTheMenuInFromTheRightAndHidesTheOneBelowAtTheEnd) {
  startWithHomeAndShop();

  // The incoming menu is told first. Both menus stay visible while the panel travels from x = 400
  // to 0, and Home is hidden only when it arrives; a pop shows Home at its start and hides Shop at
  // its end.
  manager->push(Menu::Shop);
  EXPECT_EQ(calls, Calls({"Shop willAppear", "Home willDisappear"}));
  EXPECT_EQ(manager->currentCanvas(), shop);
  EXPECT_EQ(manager->stackDepth(), 2);
  EXPECT_TRUE(isShown(*shop));
  EXPECT_TRUE(isShown(*home));
  EXPECT_FLOAT_EQ(panelOf(*shop).localPosition().x, kPanelWidth);

  settle();
  EXPECT_FLOAT_EQ(panelOf(*shop).localPosition().x, 0.0f);
  EXPECT_FALSE(isShown(*home));
  EXPECT_EQ(calls, Calls({"Shop willAppear", "Home willDisappear", "Shop didAppear", "Home didDisappear"}));

  manager->pop();
  EXPECT_EQ(manager->currentCanvas(), home);
  EXPECT_TRUE(isShown(*home));
  settle();
  EXPECT_FALSE(isShown(*shop));
  EXPECT_TRUE(isShown(*home));
}

TEST_F(BaseUIManagerTest, PushFollowedAtOnceByPopLeavesTheFormerMenuShown) {
  for (Transition transition : {Transition::Slide, Transition::FadeIn}) {
    SCOPED_TRACE(transition == Transition::Slide ? "slide" : "fade");
    calls.clear();
    // The second pass reuses the menus of the first, so it also relies on the slide having left
    // Home shown and Shop hidden.
    if (!home) startWithHomeAndShop();

    manager->push(Menu::Shop, Manager::kDefaultTransitionTime, transition);
    manager->pop(Manager::kDefaultTransitionTime, transition);
    EXPECT_EQ(manager->stackDepth(), 1);
    EXPECT_EQ(manager->currentCanvas(), home);

    settle();
    // Both transitions ran; the push's end must not hide the menu that is current again.
    EXPECT_TRUE(isShown(*home));
    EXPECT_FALSE(isShown(*shop));
    // The four will-notices come from the two calls themselves. The did-notices follow in the same
    // order, even though the pop has already reversed the push.
    EXPECT_EQ(calls, Calls({"Shop willAppear", "Home willDisappear", "Home willAppear", "Shop willDisappear",
                            "Shop didAppear", "Home didDisappear", "Home didAppear", "Shop didDisappear"}));
  }
}

// Home is visible here without being the current menu. A push that ended by sparing just the
// current menu would hide Home under Settings, so what counts is whether Home has been shown again
// since.
TEST_F(BaseUIManagerTest, AMenuPresentedAfterAPushAndPopStaysOverTheVisibleMenuBelow) {
  startWithHomeAndShop();
  RecordingCanvas& settings = addMenu(Menu::Settings);
  manager->push(Menu::Shop);
  // Two frames keep the push in progress, so its end still lies ahead when the pop and the present
  // arrive.
  engine.runFrames(2);
  manager->pop();
  manager->present(Menu::Settings);
  settle();
  // The push's end would hide the menu it covered; that menu is shown again below the present.
  EXPECT_TRUE(isShown(*home));
  EXPECT_TRUE(isShown(settings));
  EXPECT_FALSE(isShown(*shop));
  EXPECT_EQ(manager->currentCanvas(), &settings);
}

TEST_F(BaseUIManagerTest, PushSortsTheCanvasByTheDepthOfTheStackBeforeThePush) {
  startWithHomeAndShop();
  RecordingCanvas& help = addMenu(Menu::Help);  // registered third: sorting order 2
  ASSERT_EQ(sortingOf(help), 2);

  // Pushing replaces the order given at registration: Help goes from 2 to 1 because one menu was
  // on the stack, and Shop then gets 2 because there were two.
  manager->push(Menu::Help);
  EXPECT_EQ(sortingOf(help), 1);
  manager->push(Menu::Shop);
  EXPECT_EQ(sortingOf(*shop), 2);
}

// The expected notices leave out the did-notices of the menu that appears and the one that leaves,
// since those are sent after the call.
struct PopToTypeCase {
  const char* name;
  Menu target;
  Menu expectedCurrent;
  Calls immediate;  // notices during the call
};

/// Home, Shop, Settings and Help pushed in that order, Credits registered only.
class PopToTypeTest : public BaseUIManagerTest, public ::testing::WithParamInterface<PopToTypeCase> {};

TEST_P(PopToTypeTest, TakesTheMenusInBetweenOffAtOnce) {
  const PopToTypeCase& c = GetParam();
  startWithHomeAndShop();
  addMenu(Menu::Settings);
  addMenu(Menu::Help);
  addMenu(Menu::Credits);
  manager->push(Menu::Shop);
  manager->push(Menu::Settings);
  manager->push(Menu::Help);
  settle();
  // Drops the notices of the three pushes, so the comparison below sees only what pop() sends
  // before it returns.
  calls.clear();

  int completions = 0;
  manager->pop(c.target, Manager::kDefaultTransitionTime, Transition::Slide, [&] { ++completions; });
  EXPECT_EQ(calls, c.immediate);
  ASSERT_NE(manager->currentCanvas(), nullptr);
  EXPECT_EQ(manager->currentCanvas()->type(), c.expectedCurrent);
  // Home is the bottom of the stack, giving depth 1; the other expected menu, Shop, lies directly
  // above it, giving 2.
  EXPECT_EQ(manager->stackDepth(), c.expectedCurrent == Menu::Home ? 1 : 2);

  settle();
  // The callback runs once for the whole pop, however many menus were taken off.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(isShown(*manager->currentCanvas()));
}

// With Home, Shop, Settings and Help stacked, a pop to Shop takes Settings off at once and slides
// only Help away. Credits is registered, so it does not throw, but it is not on the stack and the
// pop goes down to Home. Help is the current menu and the search starts below it, so it is not
// found either and the result is the same.
const PopToTypeCase kPopToTypeCases[] = {
    {"OnTheStack", Menu::Shop, Menu::Shop,
     {"Settings willDisappear", "Settings didDisappear", "Shop willAppear", "Help willDisappear"}},
    {"NotOnTheStackGoesToTheBottom", Menu::Credits, Menu::Home,
     {"Settings willDisappear", "Settings didDisappear", "Shop willDisappear", "Shop didDisappear",
      "Home willAppear", "Help willDisappear"}},
    {"TheCurrentMenusOwnTypeIsLookedForBelowIt", Menu::Help, Menu::Home,
     {"Settings willDisappear", "Settings didDisappear", "Shop willDisappear", "Shop didDisappear",
      "Home willAppear", "Help willDisappear"}},
};

// The framework accepts only letters, digits and underscores in these names, so the case names
// must have no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PopToTypeTest, ::testing::ValuesIn(kPopToTypeCases),
                         [](const ::testing::TestParamInfo<PopToTypeCase>& param) { return std::string(param.param.name); });

TEST_F(BaseUIManagerTest, PopAndDismissOfTheBottomMenuAreLoggedAndChangeNothing) {
  LogCapture log;
  startWithHomeAndShop();
  bool called = false;

  manager->pop();
  manager->pop(Menu::Home);
  manager->dismiss(0.0f, [&] { called = true; });
  EXPECT_EQ(log.countOf("[UIManager::pop] There is no menu below the current one: the bottom menu stays."), 2u);
  EXPECT_EQ(log.countOf("[UIManager::dismiss] There is no menu below the current one: the bottom menu stays."), 1u);
  // A dismiss that is turned down does not run its callback, so a caller cannot count on it to
  // continue.
  EXPECT_FALSE(called);
  EXPECT_EQ(manager->stackDepth(), 1);
  EXPECT_EQ(manager->currentCanvas(), home);
  EXPECT_TRUE(isShown(*home));
  settle();
  EXPECT_TRUE(calls.empty());
}

// Having no menu is reported in the log rather than thrown, and the current canvas stays null.
TEST_F(BaseUIManagerTest, InitalizeWithoutACanvasIsLoggedAndShowsNothing) {
  LogCapture log;
  manager->initalize();
  EXPECT_TRUE(log.contains("[UIManager::initalize] There is no menu canvas to show"));
  EXPECT_EQ(manager->stackDepth(), 0);
  EXPECT_EQ(manager->currentCanvas(), nullptr);
}

// Fades --------------------------------------------------------------------------------------------

TEST_F(BaseUIManagerTest, AFadeLeavesTheHiddenMenuAtAlphaZeroAndALaterSlideDoesNotRestoreIt) {
  startWithHomeAndShop();

  manager->push(Menu::Shop, 0.2f, Transition::FadeIn);
  EXPECT_FLOAT_EQ(alphaOf(*shop), 0.0f);
  EXPECT_FLOAT_EQ(alphaOf(*home), 1.0f);
  settle();
  EXPECT_FLOAT_EQ(alphaOf(*shop), 1.0f);
  EXPECT_FLOAT_EQ(alphaOf(*home), 0.0f);
  EXPECT_FALSE(isShown(*home));

  // A slide moves the panel and leaves alpha alone, so Home becomes active again with the 0 that
  // the fade gave it.
  manager->pop();  // a slide
  settle();
  EXPECT_TRUE(isShown(*home));
  EXPECT_FLOAT_EQ(alphaOf(*home), 0.0f);
}

TEST_F(BaseUIManagerTest, AFadeOfAPanelWithoutACanvasGroupIsAConfigurationError) {
  startWithHomeAndShop();
  // Removes only the group component; the panel itself stays, so the fade is what fails.
  platform::Object::destroyImmediate(*panelOf(*shop).sceneObject().getComponent<CanvasGroup>());
  EXPECT_THROW(manager->push(Menu::Shop, 0.2f, Transition::FadeIn), Orvel::ConfigurationError);
}

// Present and dismiss ------------------------------------------------------------------------------

TEST_F(BaseUIManagerTest, PresentDropsTheMenuInOverTheCurrentOneWithoutNotices) {
  startWithHomeAndShop();

  // The panel starts one height above its place, at y = 800, and drops to 0. The menu below stays
  // active throughout, which is why neither menu gets a notice.
  manager->present(Menu::Shop);
  EXPECT_FLOAT_EQ(panelOf(*shop).anchoredPosition().y, kPanelHeight);
  EXPECT_EQ(manager->currentCanvas(), shop);
  EXPECT_EQ(manager->stackDepth(), 2);
  EXPECT_EQ(sortingOf(*shop), 1);
  settle();
  EXPECT_NEAR(panelOf(*shop).localPosition().y, 0.0f, 1e-3f);
  EXPECT_TRUE(isShown(*home));
  EXPECT_TRUE(isShown(*shop));

  int completions = 0;
  // The stack changes within the call, but hiding the menu and running the callback wait until the
  // panel is back at y = 800.
  manager->dismiss(0.3f, [&] { ++completions; });
  EXPECT_EQ(manager->currentCanvas(), home);
  EXPECT_TRUE(isShown(*shop));
  EXPECT_EQ(completions, 0);
  settle();
  EXPECT_FALSE(isShown(*shop));
  EXPECT_NEAR(panelOf(*shop).localPosition().y, kPanelHeight, 1e-3f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(BaseUIManagerTest, DismissWithoutTimeHidesAndCallsBackAtOnce) {
  startWithHomeAndShop();
  manager->present(Menu::Shop);
  settle();

  int completions = 0;
  // With a duration of 0 no frame is needed: the panel is put at its upper position, the menu
  // hidden and the callback run before the call returns.
  manager->dismiss(0.0f, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(isShown(*shop));
  EXPECT_FLOAT_EQ(panelOf(*shop).anchoredPosition().y, kPanelHeight);
  EXPECT_EQ(manager->currentCanvas(), home);
}

TEST_F(BaseUIManagerTest, PopOfAPresentedMenuDismissesItWhateverTheTransition) {
  startWithHomeAndShop();
  manager->present(Menu::Shop);
  settle();

  int completions = 0;
  // How a menu came onto the stack decides how it leaves. A fade would have set Home's alpha to 0
  // at its start, so the 1 right after the call shows that none was begun.
  manager->pop(0.2f, Transition::FadeIn, [&] { ++completions; });
  EXPECT_FLOAT_EQ(alphaOf(*home), 1.0f);  // no fade started
  EXPECT_EQ(manager->currentCanvas(), home);
  settle();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(isShown(*shop));
  EXPECT_TRUE(isShown(*home));
  EXPECT_TRUE(calls.empty());
}

TEST_F(BaseUIManagerTest, ADismissOvertakenByAPresentOfTheSameMenuLeavesItShown) {
  startWithHomeAndShop();
  manager->present(Menu::Shop);
  settle();

  manager->dismiss(0.3f);
  // No frame runs in between, so the dismiss still has its end ahead of it. That end must not hide
  // the menu, which is current again by then.
  manager->present(Menu::Shop);
  settle();
  EXPECT_EQ(manager->currentCanvas(), shop);
  EXPECT_TRUE(isShown(*shop));
}

}  // namespace
}  // namespace ui_manager_test
