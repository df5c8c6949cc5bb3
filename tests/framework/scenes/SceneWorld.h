#pragma once
// A running application for the scene-flow tests: an engine on a manual clock with the scene
// loading module and three scenes. "Main" holds the event bus, the scene manager and the loading
// screen (a canvas with the transition agent, its cover, bar, bar background and text); "Level2"
// and "Shop" hold one object each ("Track", "Counter"). "Main" is loaded and started.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Dispatcher.h"
#include "framework/core/EventHandler.h"
#include "framework/scenes/SceneEvents.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TransitionAgent.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scene_flow_test {

/// The widgets of the loading screen, found after "Main" is loaded.
struct LoadingScreen {
  Orvel::TransitionAgent* agent = nullptr;
  platform::Image* cover = nullptr;
  platform::Image* bar = nullptr;
  platform::Image* background = nullptr;
  platform::Text* text = nullptr;
};

/// A canvas "LoadingScreen" carrying the agent, with its four widgets as children.
inline void buildLoadingScreen(platform::Scene& scene) {
  using platform::SceneObject;
  SceneObject& root = SceneObject::create("LoadingScreen", scene);
  root.addComponent<platform::Canvas>();
  auto widget = [&root](const char* name) -> SceneObject& {
    return SceneObject::create<platform::RectTransform>(name, root.transform());
  };
  auto& cover = widget("Cover").addComponent<platform::Image>();
  cover.setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
  auto& background = widget("BarBG").addComponent<platform::Image>();
  auto& bar = widget("Bar").addComponent<platform::Image>();
  bar.setType(platform::Image::Type::Filled);
  bar.setFillMethod(platform::Image::FillMethod::Horizontal);
  auto& text = widget("Text").addComponent<platform::Text>();
  text.setText("Loading...");

  auto& agent = root.addComponent<Orvel::TransitionAgent>();
  agent.setTransitionImage(&cover);
  agent.setLoadingBar(&bar);
  agent.setLoadingBarBG(&background);
  agent.setProgressText(&text);
}

class SceneWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  /// Real seconds a load takes before it can activate.
  static constexpr double kLoadSeconds = 0.3;

  SceneWorld()
      : scenes(engine.addModule(std::make_unique<platform::SceneLoading>(
            platform::SceneCatalog{}, platform::SceneLoadingOptions{kLoadSeconds}))) {
    scenes.catalog().add("Main", [](platform::Scene& scene) {
      platform::SceneObject::create("Dispatcher", scene).addComponent<Orvel::Dispatcher>();
      platform::SceneObject::create("SceneManager", scene).addComponent<Orvel::SceneManager>();
      buildLoadingScreen(scene);
    });
    scenes.catalog().add("Level2", [](platform::Scene& scene) { platform::SceneObject::create("Track", scene); });
    scenes.catalog().add("Shop", [](platform::Scene& scene) { platform::SceneObject::create("Counter", scene); });
  }

  /// Loads "Main" and runs its first frame.
  void startMain() {
    scenes.loadScene("Main");
    step();
    manager = Orvel::SceneManager::instance();
    screen.agent = Orvel::TransitionAgent::instance();
    platform::Transform& root = screen.agent->transform();
    screen.cover = root.find("Cover")->sceneObject().getComponent<platform::Image>();
    screen.bar = root.find("Bar")->sceneObject().getComponent<platform::Image>();
    screen.background = root.find("BarBG")->sceneObject().getComponent<platform::Image>();
    screen.text = root.find("Text")->sceneObject().getComponent<platform::Text>();
  }

  void step(int count = 1) { engine.runFrames(count, kFrame); }

  /// Runs frames until the scene manager is idle again; false when it is not after `seconds`.
  bool runUntilIdle(double seconds = 3.0) {
    for (double run = 0.0; run < seconds; run += kFrame) {
      if (!manager->isReplacing()) return true;
      step();
    }
    return !manager->isReplacing();
  }

  /// Records every "SceneLoadingProgress" broadcast as a global listener (after the agent, so it
  /// reads the payload as the agent left it).
  void recordProgress() {
    Orvel::Dispatcher::instance()->add(Orvel::SceneEvents::SceneLoadingProgress,
                                       Orvel::EventHandler<float>([this](platform::Object* sender,
                                                                        Orvel::Event<float>& e) {
                                         progress.push_back({platform::Time::realtimeSinceStartup(), e.data});
                                         senders.push_back(sender);
                                       }));
  }

  bool isLoaded(const std::string& name) const { return scenes.getSceneByName(name) != nullptr; }
  int loadedCount(const std::string& name) const {
    int count = 0;
    for (int i = 0; i < scenes.sceneCount(); ++i) count += scenes.getSceneAt(i)->name() == name ? 1 : 0;
    return count;
  }
  std::string activeSceneName() const { return scenes.activeScene() ? scenes.activeScene()->name() : ""; }

  struct Broadcast {
    float realTime;
    float value;
  };

  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  platform::SceneLoading& scenes;
  Orvel::SceneManager* manager = nullptr;
  LoadingScreen screen;
  std::vector<Broadcast> progress;
  std::vector<platform::Object*> senders;
};

}  // namespace scene_flow_test
