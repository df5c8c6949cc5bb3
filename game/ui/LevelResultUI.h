#pragma once
// What the end of a level says besides COMPLETED! or FAILED. A won level shows the place the
// player finished in ("1st", "3rd of 5") and the reward earned counting down into a money box
// that counts up to the money now; a lost one says why ("OVERHEATED", "CRASHED"). The texts sit
// on the game screen's result pictures, which show and hide them.

#include "framework/core/Event.h"
#include "game/flow/Events.h"
#include "game/race/InterfaceRef.h"
#include "game/ui/IRaceView.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

class LevelResultUI : public platform::Component {
 public:
  /// Seconds the reward takes to count into the money box.
  static constexpr float COUNT_SECONDS = 1.2f;

  struct Texts {
    platform::Text* place = nullptr;
    platform::Text* reward = nullptr;
    platform::Text* money = nullptr;
    platform::Text* reason = nullptr;
  };
  void setTexts(const Texts& texts);

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void listen(bool on);
  void showCount();
  void onLevelLoaded(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_LOADED>& event);
  void onLevelCompleted(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_COMPLETED>& event);
  void onLevelFailed(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_FAILED>& event);
  IRaceView* race();

  platform::Ref<platform::Text> _place;
  platform::Ref<platform::Text> _reward;
  platform::Ref<platform::Text> _money;
  platform::Ref<platform::Text> _reason;
  InterfaceRef<IRaceView> _race;
  float _earned = 0.0f;   // the reward being counted
  float _moneyNow = 0.0f; // the money with the reward paid
  float _counted = 0.0f;  // how much of it has reached the box
};
