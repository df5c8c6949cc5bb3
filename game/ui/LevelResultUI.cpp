#include "game/ui/LevelResultUI.h"

#include <algorithm>
#include <cmath>

#include "framework/core/OrvelExtensions.h"
#include "framework/localization/Localization.h"
#include "game/flow/InventoryManager.h"
#include "game/ui/NumberText.h"
#include "game/ui/PlaceText.h"
#include "platform/scene/Find.h"
#include "platform/time/Time.h"

using Orvel::EventHandler;
using Orvel::OrvelExtensions;

namespace {

void setText(platform::Text* text, const std::string& value) {
  if (text) text->setText(value);
}

}  // namespace

void LevelResultUI::setTexts(const Texts& texts) {
  _place = texts.place;
  _reward = texts.reward;
  _money = texts.money;
  _reason = texts.reason;
}

void LevelResultUI::onEnable() { listen(true); }

void LevelResultUI::onDisable() { listen(false); }

void LevelResultUI::listen(bool on) {
  const auto loaded = EventHandler<Events::Payload::LEVEL_LOADED>::bind(this, &LevelResultUI::onLevelLoaded);
  const auto completed = EventHandler<Events::Payload::LEVEL_COMPLETED>::bind(this, &LevelResultUI::onLevelCompleted);
  const auto failed = EventHandler<Events::Payload::LEVEL_FAILED>::bind(this, &LevelResultUI::onLevelFailed);
  if (on) {
    OrvelExtensions::addListener(*this, Events::LEVEL_LOADED, loaded);
    OrvelExtensions::addListener(*this, Events::LEVEL_COMPLETED, completed);
    OrvelExtensions::addListener(*this, Events::LEVEL_FAILED, failed);
  } else {
    OrvelExtensions::removeListener(*this, Events::LEVEL_LOADED, loaded);
    OrvelExtensions::removeListener(*this, Events::LEVEL_COMPLETED, completed);
    OrvelExtensions::removeListener(*this, Events::LEVEL_FAILED, failed);
  }
}

IRaceView* LevelResultUI::race() {
  if (!_race) _race.reset(platform::findObjectOfType<IRaceView>());
  return _race.get();
}

void LevelResultUI::onLevelLoaded(platform::Object*, Orvel::Event<Events::Payload::LEVEL_LOADED>&) {
  _earned = _counted = 0.0f;
  for (platform::Text* text : {_place.get(), _reward.get(), _money.get(), _reason.get()}) setText(text, "");
}

void LevelResultUI::onLevelCompleted(platform::Object*, Orvel::Event<Events::Payload::LEVEL_COMPLETED>&) {
  const IRaceView* view = race();
  InventoryManager* inventory = InventoryManager::instance();
  _moneyNow = inventory ? inventory->money() : 0.0f;
  _earned = view ? view->reward() : 0.0f;
  _counted = 0.0f;
  setText(_place.get(), view ? PlaceText::atFinish(view->place(), view->rockets()) : "");
  showCount();
}

void LevelResultUI::onLevelFailed(platform::Object*, Orvel::Event<Events::Payload::LEVEL_FAILED>&) {
  const IRaceView* view = race();
  const IRaceView::Ending ending = view ? view->ending() : IRaceView::Ending::None;
  std::string reason;
  if (ending == IRaceView::Ending::Overheated) reason = Orvel::Localization::localized("OVERHEATED");
  if (ending == IRaceView::Ending::Crashed) reason = Orvel::Localization::localized("CRASHED");
  setText(_reason.get(), reason);
}

// In unscaled time: the count runs the same however the game's clock is slowed.
void LevelResultUI::update() {
  if (_counted >= _earned) return;
  const float step = _earned * platform::Time::unscaledDeltaTime() / COUNT_SECONDS;
  _counted = std::min(_earned, _counted + step);
  showCount();
}

void LevelResultUI::showCount() {
  const float left = std::round(_earned - _counted);
  setText(_reward.get(), left > 0.0f ? "+" + NumberText::defaultText(left) : "");
  setText(_money.get(), NumberText::defaultText(std::round(_moneyNow - left)));
}
