// The player learns once that the progress cannot be saved, and why: the whole game on a disk
// whose every write fails, through the frame loop and the bot's scripted pointer.

#include "game/ui/SaveProblemNoticeUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/PipeCatalog.h"
#include "game/flow/GameSceneFixture.h"
#include "platform/scene/Scene.h"
#include "platform/storage/FileWriter.h"

namespace save_problem_notice_test {

constexpr const char* kFullDisk = "No space left on device";

class SaveProblemNoticeUITest : public GameSceneFixture {
 protected:
  void startOnADisk(bool full) {
    engine.addModule(std::make_unique<platform::FileWriter>(
        platform::FileWriter::Mode::Immediate, [full](const std::string& path, std::string_view bytes) -> platform::Result<void> {
          if (full) return platform::Failure{"cannot write '" + path + "': " + kFullDisk};
          return platform::FileWriter::replaceFile(path, bytes);
        }));
    startGame();
    step();
  }

  platform::SceneObject& banner() const {
    SaveProblemNoticeUI* notice = platform::findObjectOfType<SaveProblemNoticeUI>();
    if (!notice) throw std::logic_error("no save problem notice on the game screen");
    platform::Transform* found = notice->transform().find("Banner");
    if (!found) throw std::logic_error("the notice has no banner");
    return found->sceneObject();
  }
  std::string reasonShown() const {
    const platform::Transform* reason = banner().transform().find("Reason");
    const platform::Text* text = reason ? reason->sceneObject().getComponent<platform::Text>() : nullptr;
    return text ? text->text() : "<no reason>";
  }
};

TEST_F(SaveProblemNoticeUITest, AFailedSaveShowsTheReasonOnceForAFewSeconds) {
  startOnADisk(true);  // the new game's first save fails at once
  ASSERT_TRUE(banner().activeInHierarchy());
  EXPECT_NE(reasonShown().find(kFullDisk), std::string::npos) << reasonShown();
  EXPECT_NE(reasonShown().find("DataSO_0.sdata"), std::string::npos) << reasonShown();

  run(SaveProblemNoticeUI::kShownSeconds - 1.0f);
  EXPECT_TRUE(banner().activeInHierarchy());
  run(2.0);
  EXPECT_FALSE(banner().activeInHierarchy());

  // Later failures (a purchase saves) do not bring it back.
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_TRUE(bot.click("UpgradePanel/SpeedUpgrade", 2.0));
  run(1.0);
  EXPECT_FALSE(banner().activeInHierarchy());
  EXPECT_GE(platform::FileWriter::current().failedWrites(), 2);
}

TEST_F(SaveProblemNoticeUITest, SavesThatWorkShowNothing) {
  startOnADisk(false);
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_TRUE(bot.click("UpgradePanel/SpeedUpgrade", 2.0));
  run(1.0);
  EXPECT_FALSE(banner().activeInHierarchy());
}

}  // namespace save_problem_notice_test
