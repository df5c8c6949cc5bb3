/*
 * Exercises a debug panel in two ways: scripted fingers open and close it, and direct calls change
 * the game record. The gesture counts 60 frames down while exactly three fingers rest on the upper
 * half of the screen, and toggles the panel at the end. The tests keep two views of the data
 * apart: record() is the live one, savedRecord() the one written to the save. A change may reach
 * the first before the second.
 */
#include "game/ui/ControlPanelController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/flow/SavedGameFixture.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// The middle is at 960, so this height counts for the gesture and 500 does not.
constexpr float kUpper = 1500.0f;  // of 1920 pixels
constexpr float kLower = 500.0f;

class ControlPanelControllerTest : public SavedGameFixture {
 protected:
  ControlPanelControllerTest() {
    auto& object = platform::SceneObject::create("ControlPanel");
    // Inactive until the fields are filled and the level is 4, so the first text the panel shows
    // comes from that record.
    object.setActive(false);
    controller = &object.addComponent<ControlPanelController>();
    controller->data = &record();
    controller->gestureEnabled = true;
    panel = &platform::SceneObject::create("Panel", object.transform());
    levelText = &platform::SceneObject::create("Level", panel->transform()).addComponent<platform::Text>();
    toggle = &platform::SceneObject::create("SkipAds", panel->transform()).addComponent<platform::Toggle>();
    controller->panel = panel;
    controller->levelText = levelText;
    controller->skipAdstoggle = toggle;
    record().level = 4;
    object.setActive(true);
    step();
  }

  /// Fingers down at these heights (pixels from the bottom), spread across the screen.
  void press(const std::vector<float>& heights) {
    for (std::size_t i = 0; i < heights.size(); ++i) {
      // The index serves as finger id, and releaseAll counts through the same ids from zero. It
      // therefore has to be given the number of fingers pressed.
      input.press({100.0f + 300.0f * static_cast<float>(i), heights[i]}, static_cast<int>(i));
    }
  }
  void releaseAll(int fingers) {
    for (int finger = 0; finger < fingers; ++finger) input.release(finger);
  }

  platform::ScriptedInput input{engine};
  ControlPanelController* controller = nullptr;
  platform::SceneObject* panel = nullptr;
  platform::Text* levelText = nullptr;
  platform::Toggle* toggle = nullptr;
};

TEST_F(ControlPanelControllerTest, StartsHiddenShowingTheSavedLevel) {
  EXPECT_FALSE(controller->isPanelShown());
  EXPECT_EQ(levelText->text(), "Level: 4");
  EXPECT_EQ(controller->check3FingerCounter(), 60);
}

TEST_F(ControlPanelControllerTest, ThreeFingerHoldOpensThenCloses) {
  press({kUpper, kUpper, kUpper});
  // One frame short of the count; the next frame opens the panel. The count then starts over with
  // the fingers still down, so 60 more frames close it.
  engine.runFrames(59);
  EXPECT_FALSE(controller->isPanelShown());
  step();
  EXPECT_TRUE(controller->isPanelShown());
  engine.runFrames(60);
  EXPECT_FALSE(controller->isPanelShown());
}

struct GestureCase {
  const char* name;
  std::vector<float> heights;
  int counterAfter40Frames;
};

class BrokenGestureTest : public ControlPanelControllerTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(BrokenGestureTest, RestartsTheCount) {
  // 40 frames, a single frame without fingers, then 40 more. Had the count gone on across the gap,
  // the panel would have opened at 60.
  press({kUpper, kUpper, kUpper});
  engine.runFrames(40);
  releaseAll(3);
  step();
  press(GetParam().heights);
  engine.runFrames(40);
  EXPECT_FALSE(controller->isPanelShown());
  EXPECT_EQ(controller->check3FingerCounter(), GetParam().counterAfter40Frames);
}

// The first three rows are not the gesture at all, so the counter stays at 60. The last is the
// right gesture begun anew: 60 - 40 = 20 frames are left.
INSTANTIATE_TEST_SUITE_P(Touches, BrokenGestureTest,
                         ::testing::Values(GestureCase{"TwoFingers", {kUpper, kUpper}, 60},
                                           GestureCase{"OneInTheLowerHalf", {kUpper, kLower, kUpper}, 60},
                                           GestureCase{"FourFingers", {kUpper, kUpper, kUpper, kUpper}, 60},
                                           GestureCase{"LiftedAndBackDown", {kUpper, kUpper, kUpper}, 20}),
                         [](const ::testing::TestParamInfo<GestureCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

TEST_F(ControlPanelControllerTest, GestureIsOffUnlessEnabled) {
  controller->gestureEnabled = false;
  press({kUpper, kUpper, kUpper});
  // Twice the full count, enough to open the panel and close it again; the counter alone keeps it
  // shut here.
  engine.runFrames(120);
  EXPECT_FALSE(controller->isPanelShown());
}

TEST_F(ControlPanelControllerTest, IncreaseLevelShowsAndSaves) {
  controller->increaseLevel(1);
  EXPECT_EQ(levelText->text(), "Level: 5");
  EXPECT_EQ(savedRecord()->level, 5);
}

TEST_F(ControlPanelControllerTest, NegativeStepsStopAtLevelOne) {
  // 4 - 10 would be -6; the level is held at 1 in the record, the text and the save alike.
  controller->increaseLevel(-10);
  EXPECT_EQ(record().level, 1);
  EXPECT_EQ(levelText->text(), "Level: 1");
  EXPECT_EQ(savedRecord()->level, 1);
}

TEST_F(ControlPanelControllerTest, SkipAdsReachesTheSaveAtTheNextRefresh) {
  controller->setSkipAds(true);
  EXPECT_TRUE(record().disableAds);
  EXPECT_FALSE(savedRecord()->disableAds);
  // Adding gold refreshes the panel and writes the whole record, which carries the earlier
  // skip-ads change into the save.
  controller->increaseGold(100);
  EXPECT_TRUE(savedRecord()->disableAds);
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(ControlPanelControllerTest, ResetSaveWipesAndReloadsTheScene) {
  auto& loading = engine.addModule(std::make_unique<platform::SceneLoading>(platform::SceneCatalog{}));
  // The scene loaded in place of the old one holds a single bare object, so finding no controller
  // in it proves that the old objects went.
  loading.catalog().add("Main", [](platform::Scene& scene) { platform::SceneObject::create("Rebuilt", scene); });
  // A level other than 1, so the value read back below cannot be left over from this record.
  record().level = 9;
  // Taken before the reset reloads the scene. The file is read later through a static function,
  // which needs no database object.
  const std::string savePath = database->saveFilePath(0);
  controller->resetSave();
  // Gives the reload, which spans frames, time to finish.
  engine.runFrames(120);

  DataSO saved;
  ASSERT_TRUE(saved.overwriteFromJson(*Orvel::BaseDatabase::readSaveFile(savePath)));
  EXPECT_EQ(saved.level, 1);
  EXPECT_EQ(platform::findObjectOfType<ControlPanelController>(), nullptr);  // the scene was rebuilt
  // The old text is compared by address and not dereferenced, as it was destroyed with its scene.
  EXPECT_NE(platform::findObjectOfType<platform::Text>(), levelText);
}

}  // namespace
