/*
 * Checks the widgets' own rules: how images cut and fit what they draw, which sprites are refused,
 * and how toggles, groups and dropdowns keep their values and tell their listeners. Most tests set
 * values directly and read them back; where a click matters, tapAt() sends a press and a release
 * through the event system, a frame each. Widgets sit on one root canvas whose units are screen
 * pixels, so an offset of {0, 0} is tapped at (540, 960). The last test uses the listener list by
 * itself, without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiFixture.h"

namespace platform {
namespace {

using ui_test::UiFixture;

class WidgetTest : public UiFixture {
 protected:
  /// On an image of its own, as widgets are built: only graphics catch pointers.
  template <typename Widget>
  Widget& widget(const std::string& name, Vector2 centre = {0, 0}, Vector2 size = {100, 100}) {
    SceneObject& object = box(name, root.transform(), centre, size).sceneObject();
    // A widget that is itself a Graphic can already be hit, so it gets no extra image.
    if constexpr (!std::is_base_of_v<Graphic, Widget>) object.addComponent<Image>();
    return object.addComponent<Widget>();
  }

  void tapAt(Vector2 point) {
    input.press(point);
    step();
    input.release();
    step();
  }

  // Built after the base class has set the screen size and before the input, since members are
  // initialised in the order they are declared.
  Canvas& root = canvas("Canvas");
  ScriptedInput input{engine};
};

// Images -------------------------------------------------------------------------------------------

TEST_F(WidgetTest, FillAmountIsClampedAndCutsFilledImagesFromTheirOrigin) {
  Image& bar = widget<Image>("Bar", {0, 0}, {200, 40});  // rect (-100, -20) to (100, 20)
  bar.setFillAmount(1.7f);
  EXPECT_EQ(bar.fillAmount(), 1.0f);
  bar.setFillAmount(-0.2f);
  EXPECT_EQ(bar.fillAmount(), 0.0f);
  {
    LogCapture log;
    // NaN compares false with both bounds, so clamping alone could let it through. It is refused
    // with an error, and the 0 set before it stays.
    bar.setFillAmount(std::nanf(""));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(bar.fillAmount(), 0.0f);
  }
  bar.setFillAmount(0.25f);
  EXPECT_EQ(bar.drawnRect(), Rect(-100, -20, 200, 40)) << "a simple image ignores the fill";
  bar.setType(Image::Type::Filled);
  bar.setFillMethod(Image::FillMethod::Horizontal);
  // A quarter of the 200 width is 50, kept at the left edge. With origin 1 the same 50 ends at the
  // right edge, so it starts at 100 - 50 = 50.
  EXPECT_EQ(bar.drawnRect(), Rect(-100, -20, 50, 40));
  bar.setFillOrigin(1);
  EXPECT_EQ(bar.drawnRect(), Rect(50, -20, 50, 40)) << "from the right";
  bar.setFillMethod(Image::FillMethod::Vertical);
  bar.setFillOrigin(0);
  // Vertically the quarter is taken from the height, 40 * 0.25 = 10, starting at y = -20, and the
  // full width stays.
  EXPECT_EQ(bar.drawnRect(), Rect(-100, -20, 200, 10));
  bar.setFillMethod(Image::FillMethod::Radial360);
  EXPECT_EQ(bar.drawnRect(), Rect(-100, -20, 200, 40)) << "the renderer cuts radial fills";
}

TEST_F(WidgetTest, SpritesSizeAndLetterboxTheirImage) {
  auto texture = std::make_shared<Texture>("hand", 200, 100);
  auto sprite = Sprite::create(texture);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 200, 100));
  EXPECT_EQ(sprite->size(), Vector2(2.0f, 1.0f)) << "100 pixels per unit";

  Image& image = widget<Image>("Hand", {0, 0}, {100, 100});
  image.setSprite(sprite);
  image.setPreserveAspect(true);
  // The 200 x 100 picture is halved to fit the width of 100. The 50 units of height are centred,
  // which puts the lower edge at -25.
  EXPECT_EQ(image.drawnRect(), Rect(-50, -25, 100, 50)) << "a wide picture in a square";
  image.setNativeSize();
  // The native size is 200 x 100, the texture's pixels, and not the 2 x 1 units that size() gives.
  EXPECT_EQ(image.rectTransform().sizeDelta(), Vector2(200.0f, 100.0f));
}

TEST_F(WidgetTest, SpritesAreCheckedAgainstTheirTexture) {
  auto texture = std::make_shared<Texture>("atlas", 64, 32);
  LogCapture log;
  // The rectangle would end at 32 + 64 = 96, and the texture is 64 wide.
  EXPECT_FALSE(Sprite::create(texture, Rect(32, 0, 64, 32))) << "past the right edge";
  EXPECT_FALSE(Sprite::create(texture, Rect(0, 0, 0, 32))) << "no width";
  EXPECT_FALSE(Sprite::create(texture, Rect(0, 0, 16, 16), {0, 0}, 0.0f)) << "no pixels per unit";
  EXPECT_FALSE(Sprite::create(nullptr));
  // One error for each refused sprite, so none fails silently.
  EXPECT_EQ(log.count(LogLevel::Error), 4u);
  auto part = Sprite::create(texture, Rect(16, 0, 16, 32), {0, 0}, 32.0f);
  ASSERT_TRUE(part);
  // 16 / 32 = 0.5 and 32 / 32 = 1: the size comes from the part's rectangle, not from the whole
  // texture.
  EXPECT_EQ(part->size(), Vector2(0.5f, 1.0f));
}

TEST_F(WidgetTest, ASlicedSpritesBorderMustFitItsTexture) {
  auto texture = std::make_shared<Texture>("corners", 9, 5);
  LogCapture log;
  // The first and third numbers share the width, 5 + 4.5 = 9.5 against 9; the second and fourth
  // share the height, 3 + 3 = 6 against 5.
  EXPECT_FALSE(Sprite::sliced(texture, {5.0f, 0.0f, 4.5f, 0.0f})) << "wider than the texture";
  EXPECT_FALSE(Sprite::sliced(texture, {0.0f, 3.0f, 0.0f, 3.0f})) << "taller than the texture";
  // The two sides add up to 0, which would fit, so the sum alone does not catch this: each side
  // has to be checked.
  EXPECT_FALSE(Sprite::sliced(texture, {-1.0f, 0.0f, 1.0f, 0.0f})) << "negative";
  EXPECT_FALSE(Sprite::sliced(texture, {std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 0.0f})) << "not a number";
  EXPECT_FALSE(Sprite::sliced(nullptr, {}));
  EXPECT_EQ(log.count(LogLevel::Error), 5u);
  // 4.5 + 4.5 is exactly the width of 9, so a border may use up the whole texture and leave no
  // middle.
  const auto sliced = Sprite::sliced(texture, {4.5f, 0.0f, 4.5f, 2.5f});
  ASSERT_TRUE(sliced);
  EXPECT_TRUE(sliced->isSliced());
  EXPECT_EQ(sliced->border(), (Sprite::Border{4.5f, 0.0f, 4.5f, 2.5f}));
  EXPECT_FALSE(Sprite::create(texture)->isSliced());
}

// Toggles ------------------------------------------------------------------------------------------

TEST_F(WidgetTest, AClickFlipsAToggleAndShowsItsCheckmark) {
  Toggle& toggle = widget<Toggle>("Toggle");
  Image& check = box("Check", toggle.transform(), {0, 0}, {50, 50}).sceneObject().addComponent<Image>();
  toggle.setGraphic(&check);
  std::vector<bool> heard;
  toggle.onValueChanged().addListener([&](bool on) { heard.push_back(on); });
  ASSERT_TRUE(toggle.isOn());

  tapAt({540, 960});  // on the checkmark: the click goes up to the toggle
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled());
  // Beside the checkmark, which covers (515, 935) to (565, 985), but still on the toggle, which
  // starts at (490, 910).
  tapAt({510, 930});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(check.enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  // Turns the toggle off silently, so the setIsOn(false) that follows changes nothing and is not
  // announced either.
  toggle.setIsOnWithoutNotify(false);
  toggle.setIsOn(false);
  EXPECT_EQ(heard.size(), 2u) << "no change, or no notice";
  toggle.setInteractable(false);
  tapAt({540, 960});
  EXPECT_FALSE(toggle.isOn());
}

TEST_F(WidgetTest, AGroupKeepsOneToggleOn) {
  auto& group = root.sceneObject().addComponent<ToggleGroup>();
  Toggle& first = widget<Toggle>("First", {-200, 0});
  Toggle& second = widget<Toggle>("Second", {0, 0});
  Toggle& third = widget<Toggle>("Third", {200, 0});
  // The toggles start switched on, so each one that joins turns off the one before it, and the
  // last to join remains.
  for (Toggle* toggle : {&first, &second, &third}) toggle->setGroup(&group);
  EXPECT_EQ(group.activeToggles(), (std::vector<Toggle*>{&third})) << "each that joined on switched the others off";

  std::vector<std::string> heard;
  first.onValueChanged().addListener([&](bool on) { heard.push_back(std::string("first ") + (on ? "on" : "off")); });
  third.onValueChanged().addListener([&](bool on) { heard.push_back(std::string("third ") + (on ? "on" : "off")); });
  tapAt({340, 960});
  EXPECT_EQ(group.activeToggles(), (std::vector<Toggle*>{&first}));
  // The toggle that gives way is heard before the one that takes over, so a listener does not see
  // two on at once.
  EXPECT_EQ(heard, (std::vector<std::string>{"third off", "first on"}));

  tapAt({340, 960});
  EXPECT_TRUE(first.isOn()) << "the last one on stays on";
  group.setAllowSwitchOff(true);
  tapAt({340, 960});
  EXPECT_FALSE(group.anyTogglesOn());

  // Destroys a member while the group still exists. The next tap makes the group go through its
  // toggles again, and it must no longer count this one.
  Object::destroyImmediate(second.sceneObject());
  tapAt({740, 960});
  EXPECT_EQ(group.activeToggles(), (std::vector<Toggle*>{&third}));
}

// Dropdowns ----------------------------------------------------------------------------------------

TEST_F(WidgetTest, ADropdownKeepsItsValueAmongItsOptionsAndShowsIt) {
  Dropdown& dropdown = widget<Dropdown>("Language");
  Text& caption = box("Label", dropdown.transform(), {0, 0}, {80, 30}).sceneObject().addComponent<Text>();
  dropdown.setCaptionText(&caption);
  std::vector<int> heard;
  dropdown.onValueChanged().addListener([&](int value) { heard.push_back(value); });
  EXPECT_EQ(caption.text(), "") << "no options";

  dropdown.addOptions({"English", "Türkçe", "Deutsch"});
  EXPECT_EQ(caption.text(), "English");
  dropdown.setValue(2);
  EXPECT_EQ(caption.text(), "Deutsch");
  dropdown.setValue(9);
  EXPECT_EQ(dropdown.value(), 2) << "clamped to the last option";
  dropdown.setValue(-1);
  EXPECT_EQ(dropdown.value(), 0);
  dropdown.setValueWithoutNotify(1);
  EXPECT_EQ(caption.text(), "Türkçe");
  // Two notices from three calls to setValue: 9 is clamped to 2, which is already the value, so
  // nothing changed. Adding options and setting without notice are silent too.
  EXPECT_EQ(heard, (std::vector<int>{2, 0}));

  // The value was 1, which a single option does not allow, so it has to come back to 0.
  dropdown.setOptions({"Only"});
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(caption.text(), "Only");
  dropdown.clearOptions();
  EXPECT_EQ(caption.text(), "");

  // The options were cleared above, so the list opens even with nothing in it.
  tapAt({540, 960});
  EXPECT_TRUE(dropdown.isExpanded()) << "a click opens the list";
  tapAt({540, 960});
  EXPECT_FALSE(dropdown.isExpanded());
}

// Listeners ----------------------------------------------------------------------------------------

TEST(ListenersTest, AnInvokeWalksTheListenersThereWereWithoutTheOnesRemovedMeanwhile) {
  Listeners<int> event;
  std::vector<std::string> calls;
  // Declared before the first listener, which captures it by reference, and filled in only when
  // the third is added. By the time of the invoke it names that listener.
  ListenerHandle third;
  event.addListener([&](int value) {
    calls.push_back("first " + std::to_string(value));
    event.removeListener(third);
    event.addListener([&](int) { calls.push_back("added"); });
  });
  event.addListener([&](int) { calls.push_back("second"); });
  third = event.addListener([&](int) { calls.push_back("third"); });
  event.invoke(1);
  // The third is skipped although it was there when the invoke began, and the one added during the
  // invoke waits for a later one.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second"}));
  EXPECT_FALSE(event.addListener(nullptr).valid()) << "an empty callback is not added";
  // Three were added, one was removed and one was added during the invoke; the empty callback does
  // not count.
  EXPECT_EQ(event.listenerCount(), 3);

  Listeners<int> copy = event;
  copy.removeAllListeners();
  EXPECT_EQ(event.listenerCount(), 3) << "a copy has listeners of its own";
}

}  // namespace
}  // namespace platform
