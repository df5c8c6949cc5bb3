// Sprite animation, aspect fitting, panels and popups.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/ui/DynamicText.h"
#include "framework/ui/GamePanelBase.h"
#include "framework/ui/Popup.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/SafeAreaFitter.h"
#include "framework/ui/UIAnimator.h"
#include "framework/ui/UIAspectRatioFitter.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiFixture.h"

namespace {

using Orvel::UI::Popup;
using Orvel::UI::PopupManager;
using Orvel::UI::UIAnimator;
using Orvel::UI::UIAspectRatioFitter;

// Drives the UI widgets as a scene would, by direct calls, engine frames and scripted taps, and
// checks what a player would see: the sprite shown, the rect's size, the object's active flag, the
// listed popups. Fixtures build on a shared canvas and log capture. Widgets that read their setup
// on activation are added to an inactive object, filled in, and only then switched on; activating
// first would run them on empty fields. Time moves only when a test steps the engine, so a check
// placed right after a call sees the state before any tween has advanced.
std::shared_ptr<platform::Sprite> sprite(int width, int height) {
  return platform::Sprite::create(std::make_shared<platform::Texture>("t", width, height));
}

class WidgetsTest : public ui_test::UiFixture {
 protected:
  // Initialised before the log below, since members are built in declaration order; the capture
  // therefore starts once the canvas exists.
  platform::Canvas& root = canvas("Canvas");
  platform::LogCapture log;
};

// ---- UIAnimator -------------------------------------------------------------------------------

class UIAnimatorTest : public WidgetsTest {
 protected:
  // Builds an animator whose whole pass takes 1 s, so each of n sprites gets 1/n s. A second call
  // in the same test appends to the same `frames` and points `image` at the new object.
  UIAnimator& animator(int sprites, bool loop, bool manual = false) {
    auto& object = place("Anim", root.transform(), {}).sceneObject();
    image = &object.addComponent<platform::Image>();
    // Inactive while the fields are filled in; activation is what puts the first sprite on the
    // image, without a frame step.
    object.setActive(false);
    auto& created = object.addComponent<UIAnimator>();
    created._image = image;
    for (int i = 0; i < sprites; ++i) frames.push_back(sprite(1 + i, 1));
    created._sprites = frames;
    created._animationCompleteTime = 1.0f;
    created._loop = loop;
    created._controlManually = manual;
    object.setActive(true);
    return created;
  }
  // Finds the image's sprite among the frames by pointer, not by size, and gives its index, or -1
  // when the image shows none of them.
  int shown() const {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (image->sprite() == frames[i]) return static_cast<int>(i);
    }
    return -1;
  }
  platform::Image* image = nullptr;
  std::vector<std::shared_ptr<platform::Sprite>> frames;
};

TEST_F(UIAnimatorTest, SinglePassShowsEachSpriteAQuarterAndStaysOnTheLast) {
  auto& anim = animator(4, false);
  std::vector<int> seen;
  // 90 frames are 1.5 s, half a second past the end of the pass, so a wrap back to the first
  // sprite would add a fifth entry to `seen`.
  for (int frame = 0; frame < 90; ++frame) {
    // Records changes only: 15 frames on one sprite leave a single entry.
    if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
    step(1.0 / 60.0);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(anim._animate);

  anim.sceneObject().setActive(false);
  anim.sceneObject().setActive(true);
  // A full second, long enough for a replay to leave the last sprite.
  engine.runFrames(60);
  EXPECT_EQ(shown(), 3);  // not replayed
}

TEST_F(UIAnimatorTest, LoopWrapsRound) {
  animator(2, true);
  engine.runFrames(61);  // 1 s: two passes of 0.5 s
  EXPECT_EQ(shown(), 0);
  // Half a second more is one sprite's share when two split a second.
  engine.runFrames(30);
  EXPECT_EQ(shown(), 1);
}

TEST_F(UIAnimatorTest, ManualFrames) {
  auto& anim = animator(3, true, true);
  EXPECT_EQ(shown(), 0);
  // Three steps over three sprites go 0, 1, 2 and back to 0.
  anim.nextFrame();
  anim.nextFrame();
  anim.nextFrame();
  EXPECT_EQ(shown(), 0);
  anim.setFrame(2);
  EXPECT_EQ(shown(), 2);
  // setFrame(2) changed the picture but not the index, which still stands where the three steps
  // left it.
  EXPECT_EQ(anim.frameIndex(), 0);
  try {
    // 3 is the first index past the end of three sprites. The message is compared whole, so
    // rewording it breaks this test.
    anim.setFrame(3);
    FAIL() << "no error";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_STREQ(error.what(), "[UIAnimator::setFrame(int _)] index:3 is out of bounds.");
  }
  EXPECT_THROW(anim.setFrame(-1), Orvel::ConfigurationError);
}

TEST_F(UIAnimatorTest, NoSpritesDoesNothing) {
  auto& anim = animator(0, true);
  anim.nextFrame();
  engine.runFrames(10);
  // Must come before the second animator() call, which points `image` at another object.
  EXPECT_EQ(image->sprite(), nullptr);
  auto& manual = animator(0, true, true);
  manual.nextFrame();
  // With an empty list even index 0 is out of bounds, while nextFrame() quietly does nothing.
  EXPECT_THROW(manual.setFrame(0), Orvel::ConfigurationError);
}

// ---- UIAspectRatioFitter ----------------------------------------------------------------------

struct FitCase {
  const char* name;
  int textureWidth, textureHeight;
  platform::Vector2 rect;
  // The size expected after fitting; the axis that is too long for the sprite's shape shrinks and
  // the other keeps its length.
  platform::Vector2 fittedSize;
  // Fitted size over original size for each axis: 400 wide cut to 200 gives 0.5, and an untouched
  // axis gives 1.
  platform::Vector2 exchangeRate;
};

class FitterTest : public WidgetsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitterTest, ShrinksOneAxisToTheSprite) {
  auto& rect = place("Fitted", root.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, GetParam().rect});
  auto& object = rect.sceneObject();
  // The sprite has to be on the image before the fitter starts, because it takes the shape from
  // there.
  object.setActive(false);
  object.addComponent<platform::Image>().setSprite(sprite(GetParam().textureWidth, GetParam().textureHeight));
  auto& fitter = object.addComponent<UIAspectRatioFitter>();
  object.setActive(true);
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, GetParam().fittedSize.x);
  EXPECT_FLOAT_EQ(rect.sizeDelta().y, GetParam().fittedSize.y);
  EXPECT_FLOAT_EQ(fitter.exchangeRate().x, GetParam().exchangeRate.x);
  EXPECT_FLOAT_EQ(fitter.exchangeRate().y, GetParam().exchangeRate.y);
}

// NarrowTexture: a 2:1 sprite in a 400 x 100 rect needs only 100 * 2 = 200 of the width.
// WideTexture: 4:1 in 200 x 200 needs 200 / 4 = 50 of the height. FlatRect has no height to take a
// ratio from, so it stays as it is with a rate of 1. The names become part of the test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Shapes, FitterTest,
                         ::testing::Values(FitCase{"NarrowTexture", 200, 100, {400, 100}, {200, 100}, {0.5f, 1}},
                                           FitCase{"WideTexture", 400, 100, {200, 200}, {200, 50}, {1, 0.25f}},
                                           FitCase{"SameShape", 300, 150, {200, 100}, {200, 100}, {1, 1}},
                                           FitCase{"FlatRect", 200, 100, {400, 0}, {400, 0}, {1, 1}}),
                         [](const ::testing::TestParamInfo<FitCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(WidgetsTest, FitterWithoutImageWarnsAndLeavesTheRect) {
  auto& rect = place("Bare", root.transform(), {});
  // The object is already active, so the fitter starts while being added and the warning is there
  // without a frame step.
  rect.sceneObject().addComponent<UIAspectRatioFitter>();
  EXPECT_TRUE(log.contains("[UIAspectRatioFitter::Start] image is not active: Bare"));
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, 100.0f);
}

// ---- Panels and popups ------------------------------------------------------------------------

TEST_F(WidgetsTest, GamePanelShowsAndHidesItsObject) {
  auto& panel = platform::SceneObject::create("Panel").addComponent<GamePanelBase>();
  panel.hide();
  EXPECT_FALSE(panel.sceneObject().activeSelf());
  panel.show();
  EXPECT_TRUE(panel.sceneObject().activeSelf());
}

class PopupTest : public WidgetsTest {
 protected:
  PopupTest() {
    auto& holder = platform::SceneObject::create("Popups");
    // The manager must find both popups listed when it wakes, as that is when it hides them.
    holder.setActive(false);
    manager = &holder.addComponent<PopupManager>();
    for (const char* id : {"shop", "quit"}) {
      auto& rect = place(id, root.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
      auto& popup = rect.sceneObject().addComponent<Popup>();
      manager->popupInfos.push_back({id, popup});
    }
    holder.setActive(true);
  }
  // Index 0 is "shop" and 1 is "quit", the order in which the constructor lists them.
  Popup& popup(int index) { return *manager->popupInfos[static_cast<std::size_t>(index)].popup; }

  PopupManager* manager = nullptr;
  platform::ScriptedInput input{engine};
};

TEST_F(PopupTest, PopupsStartHiddenAndOpenOnTop) {
  EXPECT_FALSE(popup(0).sceneObject().activeSelf());
  EXPECT_FALSE(popup(1).sceneObject().activeSelf());
  manager->Show("shop");
  EXPECT_TRUE(popup(0).sceneObject().activeSelf());
  const platform::Transform& parent = *popup(0).transform().parent();
  // The last child is drawn over its siblings, so Show has to move "shop" behind "quit" in the
  // child order.
  EXPECT_EQ(&parent.child(parent.childCount() - 1), &popup(0).transform());
  // Opening starts at a fifth of full size and has reached full size within 30 frames.
  EXPECT_FLOAT_EQ(popup(0).transform().localScale().x, 0.2f);
  engine.runFrames(30);
  EXPECT_FLOAT_EQ(popup(0).transform().localScale().x, 1.0f);
}

TEST_F(PopupTest, UnknownIdIsAnError) {
  // Ids are case-sensitive: "Shop" is not "shop". The mistake is logged, not thrown.
  manager->Show("Shop");
  EXPECT_TRUE(log.contains("[PopupController] Popup with id Shop does not exist"));
  EXPECT_TRUE(manager->activePopups().empty());
}

TEST_F(PopupTest, HideReportsOnceAndClosesAfterItsTween) {
  std::vector<bool> reports;
  manager->Show("quit", {std::any(3)}, [&](bool cancelled, const Orvel::UI::PopupData& out) {
    reports.push_back(cancelled);
    // The 7 comes from Hide; the 3 given to Show is input for the popup and does not come back.
    EXPECT_EQ(std::any_cast<int>(out.at(0)), 7);
  });
  engine.runFrames(30);
  popup(1).Hide(false, {std::any(7)});
  popup(1).Hide(false, {std::any(7)});  // a double tap
  EXPECT_EQ(reports, (std::vector<bool>{false}));
  // The report and the delisting happen at once inside Hide, but the object stays active until the
  // closing tween has run.
  EXPECT_TRUE(manager->activePopups().empty());
  EXPECT_TRUE(popup(1).sceneObject().activeSelf());
  engine.runFrames(30);
  EXPECT_FALSE(popup(1).sceneObject().activeSelf());
}

TEST_F(PopupTest, DoubleTapOnAButtonClosesOnce) {
  auto& button = place("Close", popup(0).transform(), {});
  button.sceneObject().addComponent<platform::Image>();
  int closed = 0;
  manager->Show("shop", {}, [&](bool, const Orvel::UI::PopupData&) { ++closed; });
  button.sceneObject().addComponent<platform::Button>().onClick().addListener([this] { popup(0).Hide(false); });
  engine.runFrames(30);
  // Press and release each get a frame of their own, so the second tap begins two frames after the
  // first. Taps that missed the button would leave `closed` at 0, so the count also proves that
  // they land.
  for (int tap = 0; tap < 2; ++tap) {
    input.press({540.0f, 960.0f});
    step();
    input.release();
    step();
  }
  EXPECT_EQ(closed, 1);
}

TEST_F(PopupTest, BackClosesOnlyAClosableTopPopup) {
  manager->Show("shop");
  manager->Show("quit");
  popup(1).canAndroidBackClose = false;
  // A top popup that refuses the back key also shields the ones below: "shop" stays open too.
  manager->CloseActivePopup();
  EXPECT_EQ(manager->activePopups().size(), 2u);
  popup(1).canAndroidBackClose = true;
  manager->CloseActivePopup();
  EXPECT_EQ(manager->activePopups(), (std::vector<Popup*>{&popup(0)}));
}

TEST_F(PopupTest, SamePopupShownTwiceIsListedTwice) {
  manager->Show("shop");
  manager->Show("quit");
  manager->Show("shop");
  EXPECT_EQ(manager->activePopups().size(), 3u);
  popup(0).Hide(true);
  // Hide takes off the latest listing: shop, quit, shop becomes shop, quit. Dropping the first one
  // would leave quit, shop.
  EXPECT_EQ(manager->activePopups(), (std::vector<Popup*>{&popup(0), &popup(1)}));
}

TEST_F(PopupTest, BackClosesEveryListingInTurn) {
  manager->Show("quit");
  manager->Show("shop");
  manager->Show("shop");
  // Each back takes one listing off, also the second listing of a popup already closing.
  const std::vector<std::vector<Popup*>> afterEachBack = {
      {&popup(1), &popup(0)}, {&popup(1)}, {}, {}};
  // Three listings but four backs: the last one finds nothing listed and must change nothing.
  for (const std::vector<Popup*>& listed : afterEachBack) {
    manager->CloseActivePopup();
    EXPECT_EQ(manager->activePopups(), listed);
  }
  engine.runFrames(30);
  EXPECT_FALSE(popup(0).sceneObject().activeSelf());
  EXPECT_FALSE(popup(1).sceneObject().activeSelf());
}

TEST_F(WidgetsTest, DynamicTextPullsFlagAndTextApart) {
  auto& line = place("Line", root.transform(), {});
  auto& flag = place("Flag", line, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
  auto& textRect = place("Label", line, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60}});
  auto& text = textRect.sceneObject().addComponent<platform::Text>();
  // Set before update(), because the expected gap depends on the width of this text and not on the
  // label's 400 wide rect.
  text.setText("English");
  auto& dynamic = line.sceneObject().addComponent<DynamicText>();
  dynamic.textBox = text;
  dynamic.flag = flag;
  dynamic.update();
  // 0.05 * 1080 / 2 = 27, so the centres end up half the text's width plus 54 apart, with the text
  // on the right.
  const float pull = 0.05f * 1080.0f / 2.0f;
  EXPECT_NEAR(textRect.position().x - flag.position().x, text.preferredWidth() / 2.0f + 2.0f * pull, 1e-3f);
}

// ---- SafeAreaFitter ---------------------------------------------------------------------------

TEST_F(WidgetsTest, SafeAreaFitterFollowsTheSafeAreaAndTheScreen) {
  struct Case {
    int width, height;
    platform::SafeAreaInsets insets;
  };
  // A notched phone, the same held sideways, a tablet with nothing taken.
  const Case cases[] = {{1170, 2532, {47, 0, 34, 0}}, {2532, 1170, {0, 47, 21, 47}}, {2304, 3072, {}}};
  // One object lives through all the cases, so the later ones show that it follows a change and
  // not just its first screen.
  auto& fitted = place("Safe", root.transform(), {});
  fitted.sceneObject().addComponent<Orvel::UI::SafeAreaFitter>();
  for (const Case& c : cases) {
    platform::Screen::setSize(c.width, c.height);
    platform::Screen::setSafeAreaInsets(c.insets);
    step();  // it follows in its frame step
    const platform::Rect safe = platform::Screen::safeArea();
    // Corners 0 and 2 are opposite, so together they fix the whole rect. The width printed on
    // failure tells which case it was.
    const auto corners = fitted.worldCorners();
    EXPECT_NEAR(corners[0].x, safe.xMin(), 0.01f) << c.width;
    EXPECT_NEAR(corners[0].y, safe.yMin(), 0.01f) << c.width;
    EXPECT_NEAR(corners[2].x, safe.xMax(), 0.01f) << c.width;
    EXPECT_NEAR(corners[2].y, safe.yMax(), 0.01f) << c.width;
  }
}

}  // namespace
