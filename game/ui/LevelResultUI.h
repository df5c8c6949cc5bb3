#pragma once
// What the end of a level says besides COMPLETED! or FAILED. A won level shows the place the
// player finished in ("1st", "3rd of 5") and the reward earned flying as coins, one after the
// other along arcs, into a money box that counts up to the money now, each coin's landing
// popping the box; a lost one says why ("OVERHEATED", "CRASHED"). The texts and coins sit on the
// game screen's result pictures, which show and hide them. With reduced motion no coin flies:
// the box shows the money now at once, beside the reward.

#include <vector>

#include "framework/core/Event.h"
#include "game/flow/Events.h"
#include "game/race/InterfaceRef.h"
#include "game/ui/IRaceView.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class LevelResultUI : public platform::Component {
 public:
  /// Seconds the reward takes to count into the money box: from the first coin leaving to the
  /// last one landing.
  static constexpr float COUNT_SECONDS = 1.2f;
  /// Seconds each coin flies.
  static constexpr float FLIGHT_SECONDS = 0.6f;
  /// The box's size at the top of its pop, and the seconds it takes to settle.
  static constexpr float BOX_POP_SCALE = 1.1f;
  static constexpr float BOX_POP_SECONDS = 0.15f;

  struct Texts {
    platform::Text* place = nullptr;
    platform::Text* reward = nullptr;
    platform::Text* money = nullptr;
    platform::Text* reason = nullptr;
  };
  void setTexts(const Texts& texts);

  /// The coins that fly: inactive images above the reward and the box, which this shows while
  /// they fly; they land on the box's own coin (`landing`) and pop the box.
  struct Coins {
    std::vector<platform::Image*> flying;
    platform::RectTransform* box = nullptr;
    platform::RectTransform* landing = nullptr;
  };
  void setCoins(const Coins& coins);

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void listen(bool on);
  void showCount();
  void flyCoins();
  void landCoins();
  void popBox();
  void onLevelLoaded(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_LOADED>& event);
  void onLevelCompleted(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_COMPLETED>& event);
  void onLevelFailed(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_FAILED>& event);
  IRaceView* race();

  platform::Ref<platform::Text> _place;
  platform::Ref<platform::Text> _reward;
  platform::Ref<platform::Text> _money;
  platform::Ref<platform::Text> _reason;
  InterfaceRef<IRaceView> _race;
  std::vector<platform::Ref<platform::Image>> _coins;
  platform::Ref<platform::RectTransform> _box;
  platform::Ref<platform::RectTransform> _landing;
  platform::Vector3 _boxScale = platform::Vector3::one();
  bool _flying = false;
  float _elapsed = 0.0f;  // unscaled seconds since the level was won
  int _landed = 0;        // coins in the box
  float _popAge = BOX_POP_SECONDS;  // seconds into the box's pop; settled at BOX_POP_SECONDS
  float _earned = 0.0f;   // the reward being counted
  float _moneyNow = 0.0f; // the money with the reward paid
  float _counted = 0.0f;  // how much of it has reached the box
};
