#include "game/content/MainScene.h"

#include <gtest/gtest.h>

#include "game/flow/GameSceneFixture.h"
#include "framework/localization/Localization.h"
#include "framework/scenes/ApplicationInitializer.h"
#include "framework/scenes/DeviceManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TransitionAgent.h"
#include "game/content/LoadingScreenTemplates.h"
#include "platform/device/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {

using MainSceneFlowTest = GameSceneFixture;

TEST_F(MainSceneFlowTest, TheSceneFlowSingletonsLiveThroughTheRunWithTheLoadingScreenHidden) {
  startGame();
  auto* scenes = Orvel::SceneManager::instance();
  auto* agent = Orvel::TransitionAgent::instance();
  auto* initializer = Orvel::ApplicationInitializer::instance();
  ASSERT_NE(scenes, nullptr);
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(initializer, nullptr);
  for (const platform::Component* singleton : {static_cast<const platform::Component*>(scenes),
                                               static_cast<const platform::Component*>(agent),
                                               static_cast<const platform::Component*>(initializer)}) {
    EXPECT_TRUE(singleton->sceneObject().isPersistent()) << singleton->sceneObject().name();
  }
  // The launch adapted to the device once the initializer had started.
  EXPECT_NE(initializer->getComponent<Orvel::DeviceManager>(), nullptr);

  // The loading screen draws above the game and shows nothing until a scene change covers it.
  const auto* canvas = agent->getComponent<platform::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), LoadingScreenTemplates::kSortingOrder);
  for (const char* widget : {"Cover", "LoadingBarBG", "LoadingBar"}) {
    platform::Transform* found = agent->transform().find(widget);
    ASSERT_NE(found, nullptr) << widget;
    const auto* image = found->sceneObject().getComponent<platform::Image>();
    ASSERT_NE(image, nullptr) << widget;
    EXPECT_FALSE(image->enabled()) << widget;
  }
}

TEST_F(MainSceneFlowTest, TheFirstSceneReadsTheTablesInTheDeviceLanguage) {
  auto& device = platform::Device::current();
  device.setPlatform(platform::DevicePlatform::Desktop);
  device.setLanguage(platform::SystemLanguage::fromLocaleName("fr-FR").value());
  startGame();
  EXPECT_EQ(Orvel::Localization::localized("RETRY"), "REJOUER");
}

}  // namespace
