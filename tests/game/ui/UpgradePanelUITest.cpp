/*
 * Plays the upgrade panel through the game screen: tests tap the speed and cooler buttons and
 * compare the labels with the money, the live record and the saved record. The fixture starts in
 * InitialPhase, where the panel prices its buttons. Entering that phase again is how a test has
 * them priced anew after taking money away directly. Labels are looked up by a path made of the
 * button's name and the child's name.
 */
#include "game/ui/UpgradePanelUI.h"

#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "game/ui/CoolerUpgradeButtonUI.h"
#include "game/ui/NumberText.h"
#include "game/ui/SpeedUpgradeButtonUI.h"
#include "game/ui/UpgradeButtonUI.h"
#include "platform/ui/Button.h"

namespace game_screen_test {
namespace {

class UpgradePanelUITest : public GameScreenFixture {
 protected:
  // Each test therefore begins with 1000 in money and both upgrades priced at 100.
  UpgradePanelUITest() { enterPhase(GamePhase::InitialPhase); }

  std::string value(const std::string& button) const { return textOf(button + "/Value"); }
  std::string cost(const std::string& button) const { return textOf(button + "/Price"); }
  bool interactable(const std::string& button) const {
    return object(button).getComponent<platform::Button>()->interactable();
  }
  UpgradeButtonUI& buttonUI(const std::string& button) const { return *object(button).getComponent<UpgradeButtonUI>(); }

  /// The text of a child of the button: "SpeedUpgrade/Value".
  std::string textOf(const std::string& path) const {
    // Splits at the first slash: the left part names the button's object, the right part one of
    // its direct children.
    const std::size_t slash = path.find('/');
    platform::SceneObject& button = object(path.substr(0, slash));
    const std::string child = path.substr(slash + 1);
    for (int i = 0; i < button.transform().childCount(); ++i) {
      platform::SceneObject& part = button.transform().child(i).sceneObject();
      // Names are compared on direct children only, but the Text may sit on the matching child or
      // further below it.
      if (part.name() == child) return part.getComponentInChildren<platform::Text>(true)->text();
    }
    // A path without a matching child yields this marker, so the failed comparison prints which
    // path was wrong.
    return "<no " + path + ">";
  }
};

TEST_F(UpgradePanelUITest, TheInitialPhasePricesBothUpgrades) {
  EXPECT_TRUE(shown("SpeedUpgrade"));
  EXPECT_TRUE(shown("CoolerUpgrade"));
  EXPECT_EQ(cost("SpeedUpgrade"), "$ 100");
  EXPECT_EQ(cost("CoolerUpgrade"), "$ 100");
  EXPECT_EQ(value("CoolerUpgrade"), "10 kw");
  // The expected speed is built from the upgrades' own value and the same formatter, so the test
  // holds whatever that value is.
  EXPECT_EQ(value("SpeedUpgrade"), NumberText::defaultText(upgrades->speedValue()) + " mph");
  EXPECT_TRUE(interactable("SpeedUpgrade"));
  EXPECT_TRUE(interactable("CoolerUpgrade"));
}

TEST_F(UpgradePanelUITest, TappingAnUpgradeSpendsTheMoneySavesAndPricesTheNextLevel) {
  tap("SpeedUpgrade");
  EXPECT_EQ(inventory->money(), 900.0f);
  EXPECT_EQ(record().speedUpgradeLevel, 2.0f);
  EXPECT_EQ(savedRecord()->money, 900.0f);
  EXPECT_EQ(savedRecord()->speedUpgradeLevel, 2.0f);
  EXPECT_EQ(cost("SpeedUpgrade"), "$ 250");

  tap("CoolerUpgrade");
  tap("CoolerUpgrade");
  // The two cooler levels cost 100 and 250, so 900 - 350 = 550. The earlier speed purchase did not
  // raise the cooler's price.
  EXPECT_EQ(inventory->money(), 550.0f);
  EXPECT_EQ(record().coolerUpgradeLevel, 3.0f);
  EXPECT_EQ(cost("CoolerUpgrade"), "$ 460");
  EXPECT_EQ(value("CoolerUpgrade"), "30 kw");
  EXPECT_EQ(savedRecord()->coolerUpgradeLevel, 3.0f);
}

TEST_F(UpgradePanelUITest, MoneyExactlyThePriceBuysAndLeavesNothing) {
  // 1000 - 900 leaves exactly the price of 100, the boundary at which the purchase must still be
  // accepted.
  inventory->decreaseMoney(900.0f);
  enterPhase(GamePhase::InitialPhase);
  ASSERT_TRUE(interactable("SpeedUpgrade"));
  tap("SpeedUpgrade");
  EXPECT_EQ(inventory->money(), 0.0f);
  EXPECT_FALSE(interactable("SpeedUpgrade"));
  EXPECT_FALSE(interactable("CoolerUpgrade")) << "both are tested again after a purchase";
}

TEST_F(UpgradePanelUITest, AButtonThePlayerCannotPayIsGreyedAndTappingItBuysNothing) {
  inventory->decreaseMoney(850.0f);  // 150: the speed upgrade, then nothing
  enterPhase(GamePhase::InitialPhase);
  tap("SpeedUpgrade");
  EXPECT_EQ(inventory->money(), 50.0f);
  EXPECT_FALSE(interactable("CoolerUpgrade")) << "greyed out at once";
  const UpgradeButtonUI& cooler = buttonUI("CoolerUpgrade");
  EXPECT_EQ(cooler.valueText()->color(), cooler.valueTextDisabledColor());
  EXPECT_EQ(cooler.costText()->color(), (platform::Color{0.5f, 0.5f, 0.5f, 0.5f}));

  tap("CoolerUpgrade");
  EXPECT_EQ(inventory->money(), 50.0f);
  EXPECT_EQ(record().coolerUpgradeLevel, 1.0f);
}

TEST_F(UpgradePanelUITest, MoneyGoneSinceThePricingBuysNothingAndGreysTheButton) {
  inventory->decreaseMoney(950.0f);  // elsewhere: the buttons are not refreshed
  ASSERT_TRUE(interactable("CoolerUpgrade"));
  // The button still looks payable because no phase was entered since the money went, so the
  // purchase has to compare money and price itself at the tap.
  tap("CoolerUpgrade");
  EXPECT_EQ(inventory->money(), 50.0f);
  EXPECT_EQ(record().coolerUpgradeLevel, 1.0f);
  EXPECT_FALSE(interactable("CoolerUpgrade"));
  // A refused purchase updates the tapped button alone; the other keeps the state of the last
  // pricing, although 50 would not pay for it either.
  EXPECT_TRUE(interactable("SpeedUpgrade"));
}

TEST_F(UpgradePanelUITest, GreyingKeepsTheGreyLevelOfTheValueColour) {
  struct Case {
    platform::Color color;
    float grey;
  };
  // White comes out as 1, so the channel weights add up to 1: 0.3 for red, 0.59 for green and the
  // remaining 0.11 for blue.
  for (const Case& c : {Case{platform::Color::red(), 0.3f}, Case{platform::Color::green(), 0.59f},
                        Case{platform::Color::white(), 1.0f}, Case{{0.5f, 0.5f, 0.5f, 0.2f}, 0.5f}}) {
    const platform::Color grey = UpgradeButtonUI::greyedOut(c.color);
    // The level goes into all four channels, alpha included: in the last case the input alpha of
    // 0.2 is replaced by 0.5.
    for (float channel : {grey.r, grey.g, grey.b, grey.a}) EXPECT_NEAR(channel, c.grey, 1e-6f);
  }
}

TEST_F(UpgradePanelUITest, ThePanelHidesForThePuzzleAndStaysHiddenUntilTheNextLevel) {
  send<Events::Payload::HIDE_UPGRADE_PANEL>(Events::HIDE_UPGRADE_PANEL, nullptr);
  for (GamePhase phase : {GamePhase::PuzzlePhase, GamePhase::RacePhase, GamePhase::EndPhase}) {
    enterPhase(phase);
    EXPECT_FALSE(shown("SpeedUpgrade"));
    EXPECT_FALSE(shown("CoolerUpgrade"));
  }
  tapAt({290.0f, 350.0f});  // where the speed button was
  // Unchanged money shows that the hidden button takes no taps.
  EXPECT_EQ(inventory->money(), 1000.0f);
  // Leaves 50, less than the price, so a button still carrying its earlier state would be
  // interactable and fail the last check.
  inventory->decreaseMoney(950.0f);
  enterPhase(GamePhase::InitialPhase);
  EXPECT_TRUE(shown("SpeedUpgrade"));
  EXPECT_FALSE(interactable("SpeedUpgrade")) << "priced again for the new level";
}

}  // namespace
}  // namespace game_screen_test
