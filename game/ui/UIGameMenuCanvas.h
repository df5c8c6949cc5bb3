#pragma once
// The game screen: the one menu over the 3D scene during a level. It shows the level number, the
// success or failure picture with its next or retry button at the end of a level, and the tutorial
// overlay of the phase of play. The race HUD sits on it, and the player rocket puts its heat bar
// under its first child.

#include "framework/core/Event.h"
#include "framework/ui/UIBaseMenuCanvas.h"
#include "game/flow/Events.h"
#include "game/flow/UIMenuType.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class UIPlugPartsTutorial;
class UITapToHoldTutorial;
class UITapToStartTutorial;

class UIGameMenuCanvas : public Orvel::UI::UIBaseMenuCanvas<UIMenuType> {
 public:
  struct Widgets {
    platform::Text* levelText = nullptr;
    platform::Image* levelFailure = nullptr;
    platform::Image* levelSuccess = nullptr;
    platform::Button* retryButton = nullptr;
    platform::Button* nextButton = nullptr;
    UITapToStartTutorial* tapToStartTutorial = nullptr;
    UITapToHoldTutorial* tapToHoldTutorial = nullptr;
    UIPlugPartsTutorial* plugPartsTutorial = nullptr;
  };

  UIGameMenuCanvas() { _type = UIMenuType::Game; }

  void setWidgets(const Widgets& widgets);

  /// "Level " and the level manager's level; the result views hidden.
  void refresh();
  void hideImages();
  void showFailure();
  void showSuccess();
  /// Bound to the next and retry buttons: the game manager loads the next or the same level.
  void onNextAction();
  void onRetryAction();

  void menuWillAppear() override {}
  void menuDidAppear() override {}
  void menuWillDisappear() override {}
  void menuDidDisappear() override {}

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  void initialize();
  void showTutorials(bool tapToStart, bool plugParts, bool tapToHold);

  void onLevelLoaded(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_LOADED>& event);
  void onLevelCompleted(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_COMPLETED>& event);
  void onLevelFailed(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_FAILED>& event);
  void onGameStateChange(platform::Object* sender, Orvel::Event<Events::Payload::GAME_STATE_CHANGED>& event);

  platform::Ref<platform::Text> _levelText;
  platform::Ref<platform::Image> _levelFailure;
  platform::Ref<platform::Image> _levelSuccess;
  platform::Ref<platform::Button> _retryBtn;
  platform::Ref<platform::Button> _nextBtn;
  platform::Ref<UITapToStartTutorial> _tapToStartTutorial;
  platform::Ref<UITapToHoldTutorial> _tapToHoldTutorial;
  platform::Ref<UIPlugPartsTutorial> _plugPartsTutorial;
};
