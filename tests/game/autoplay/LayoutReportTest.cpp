// The layout report's rules on hand-made layouts, and what it lists of a small screen built the
// way the game screen is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/autoplay/LayoutReport.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace layout_report_test {

using Element = LayoutReport::Element;
using platform::Rect;

// The safe area, in points, that the hand-made elements share: x runs from 0 to 390 and y from 47
// to 810. The cases below are placed against these edges, so moving them changes which cases break
// a rule.
const Rect kPhone(0.0f, 47.0f, 390.0f, 763.0f);

// Fills the aggregate in member order, ending with the safe area and the cut-off flag. Elements
// share the phase "puzzle" unless a case says otherwise, so two of them in one layout are compared
// with each other.
Element element(const char* kind, const char* name, Rect rect, const char* phase = "puzzle") {
  return Element{phase, kind, name, rect, kPhone, false};
}

struct RuleCase {
  // Becomes the suffix of the generated test's name, so it must be unique within the suite and
  // hold no spaces.
  const char* name;
  std::vector<Element> layout;
  /// A piece of the one problem expected; empty when the layout keeps every rule.
  std::string problem;
};

class LayoutRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LayoutRulesTest, FindsEachBrokenRuleAndNothingElse) {
  const std::vector<std::string> problems = LayoutReport::problems(GetParam().layout);
  // An empty string is found in every text, so a layout that keeps the rules is checked here and
  // returns before the search below.
  if (GetParam().problem.empty()) {
    EXPECT_TRUE(problems.empty()) << problems.front();
    return;
  }
  // Stops on a count other than one, since front() below needs an element. A layout that broke two
  // rules would fail as well, so a new case must break just one.
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems.front());
  EXPECT_NE(problems.front().find(GetParam().problem), std::string::npos) << problems.front();
}

// Takes the element by value, so the flag is set on a copy that can be built inline in the case
// list.
Element cutOff(Element text) {
  text.textCutOff = true;
  return text;
}

// The numbers sit close to the limits. Pipe_1 ends at 348 + 59 = 407, past 390; Next ends at 780 +
// 60 = 840, past 810; the small switch is 40 wide against 44, while a text may be smaller. Two
// parts may overlap (100 to 160 and 150 to 210), but a text on a part may not. Sound ends at 8 +
// 48 = 56, just where Vibration starts, and touching edges are no overlap.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutRulesTest,
    ::testing::Values(
        RuleCase{"Clean",
                 {element("toggle", "Sound", {8, 55, 48, 48}), element("text", "Level", {120, 60, 150, 30}),
                  element("button", "Race", {100, 700, 190, 60})},
                 ""},
        RuleCase{"UnderTheNotch", {element("toggle", "Sound", {8, 20, 48, 48})}, "toggle 'Sound' (8.0, 20.0, 48.0 x 48.0) is not inside"},
        RuleCase{"HalfOffTheSide", {element("part", "Pipe_1", {348, 600, 59, 59})}, "is not inside the safe area"},
        RuleCase{"BehindTheHomeBar", {element("button", "Next", {100, 780, 190, 60})}, "is not inside the safe area"},
        RuleCase{"SmallSwitch", {element("toggle", "Sound", {8, 55, 40, 48})}, "smaller than a 44 x 44 point touch target"},
        RuleCase{"SmallTextIsFine", {element("text", "Caption", {8, 55, 30, 12})}, ""},
        RuleCase{"BoxOverSwitch",
                 {element("toggle", "Vibration", {16, 88, 48, 48}), element("text", "Power", {20, 100, 250, 40})},
                 "toggle 'Vibration' (16.0, 88.0, 48.0 x 48.0) overlaps text 'Power'"},
        RuleCase{"TextOnAPart",
                 {element("text", "Plug", {80, 300, 230, 35}), element("part", "Pipe_2", {100, 320, 60, 60})},
                 "overlaps part 'Pipe_2'"},
        RuleCase{"PartsSideBySide",
                 {element("part", "Pipe_1", {100, 600, 60, 60}), element("part", "Pipe_2", {150, 600, 60, 60})},
                 ""},
        RuleCase{"EdgeToEdge",
                 {element("toggle", "Sound", {8, 55, 48, 48}), element("toggle", "Vibration", {56, 55, 48, 48})},
                 ""},
        RuleCase{"OtherPhasesDoNotMeet",
                 {element("button", "Race", {100, 700, 190, 60}, "puzzle"),
                  element("button", "Next", {100, 700, 190, 60}, "end")},
                 ""},
        RuleCase{"CutOffText", {cutOff(element("text", "Money", {250, 55, 130, 40}))}, "has a text that does not fit its box"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

class LayoutCollectTest : public ui_test::UiFixture {};

TEST_F(LayoutCollectTest, AButtonTakesItsTextsAndAPanelTakesItsTextsAndBoxes) {
  // At 3 pixels per point this is a screen of 390 x 844 points. With the insets below, the safe
  // height is 844 - 47 - 34 = 763, the rectangle expected at the end.
  platform::Screen::setSize(1170, 2532);
  platform::Screen::setPixelsPerPoint(3.0f);
  platform::Screen::setSafeAreaInsets({47.0f, 0.0f, 34.0f, 0.0f});
  platform::Canvas& root = canvas("Screen");
  auto& button = box("Race", root.transform(), {0.0f, -600.0f}, {540.0f, 180.0f});
  button.sceneObject().addComponent<platform::Image>();
  button.sceneObject().addComponent<platform::Button>();
  box("Label", button, {0.0f, 0.0f}, {500.0f, 160.0f}).sceneObject().addComponent<platform::Text>().setText("RACE");
  auto& panel = box("Money", root.transform(), {300.0f, 800.0f}, {200.0f, 100.0f});
  panel.sceneObject().addComponent<platform::Image>();
  auto& money = box("MoneyText", panel, {0.0f, 0.0f}, {180.0f, 90.0f}).sceneObject().addComponent<platform::Text>();
  money.setFontSize(52);
  money.setText("9.999E+11");  // wider than its box
  // A box on the panel, with a text of its own, is the panel's too.
  auto& inner = box("Reward", panel, {0.0f, -30.0f}, {120.0f, 30.0f});
  inner.sceneObject().addComponent<platform::Image>();
  box("RewardText", inner, {0.0f, 0.0f}, {110.0f, 28.0f}).sceneObject().addComponent<platform::Text>().setText("+1");
  box("Empty", root.transform(), {0.0f, 0.0f}, {300.0f, 100.0f}).sceneObject().addComponent<platform::Text>();
  step();

  const std::vector<Element> found = LayoutReport::collect("end");
  // The elements are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(found.size(), 2u) << "the button with its label, the money panel with its box; the empty text shows nothing";
  EXPECT_EQ(found[0].kind, "button");
  EXPECT_EQ(found[0].name, "Race");
  EXPECT_FALSE(found[0].textCutOff);
  EXPECT_EQ(found[1].kind, "text");
  EXPECT_EQ(found[1].name, "Money");
  // The text that overflows is the child MoneyText, but the flag is expected on the panel's entry,
  // which stands for its contents.
  EXPECT_TRUE(found[1].textCutOff);
  // 1170 pixels across hold 1080 reference units at the width's scale; a point is 3 pixels.
  const float scale = root.scaleFactor() / 3.0f;
  EXPECT_NEAR(found[0].rect.width, 540.0f * scale, 0.05f);
  // The button's centre lies 600 units below the middle of the screen and its top edge half its
  // height, 90, above that. With a scale of 1170 / 1080 / 3, about 0.361, the top is at 422 + 510
  // * 0.361, about 606 points.
  EXPECT_NEAR(found[0].rect.y, 844.0f / 2.0f + (600.0f - 90.0f) * scale, 0.05f) << "from the top";
  EXPECT_EQ(found[1].safe, Rect(0.0f, 47.0f, 390.0f, 763.0f));
}

}  // namespace layout_report_test
