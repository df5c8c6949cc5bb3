/*
 * Shows how a level ended. On completion it reads the place and reward from the race and the total
 * from the inventory, then update moves the reward into the money text while coin images fly from
 * one to the other and the box swells at landings. On failure it writes only the reason.
 * `_elapsed` times both the count and the flights, and landCoins is the common way back to rest,
 * used by every event handler and on disable.
 */
#include "game/ui/LevelResultUI.h"

#include <algorithm>
#include <cmath>

#include "framework/cameras/MotionSettings.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/localization/Localization.h"
#include "game/flow/InventoryManager.h"
#include "game/ui/NumberText.h"
#include "game/ui/PlaceText.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"

using Orvel::EventHandler;
using Orvel::OrvelExtensions;

namespace {

void setText(platform::Text* text, const std::string& value) {
  if (text) text->setText(value);
}

/// The middle of a UI object's rectangle, in screen pixels; its position when it is no UI object.
platform::Vector3 middleOf(const platform::Transform& transform) {
  const auto* rect = dynamic_cast<const platform::RectTransform*>(&transform);
  if (rect == nullptr) return transform.position();
  // Corners 0 and 2 lie diagonally opposite, so their mean is the middle.
  const auto corners = rect->worldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

float widthOf(const platform::Transform& transform) {
  const auto* rect = dynamic_cast<const platform::RectTransform*>(&transform);
  if (rect == nullptr) return 0.0f;
  const auto corners = rect->worldCorners();
  return corners[2].x - corners[0].x;
}

/// Where each coin leaves the reward (in coin widths from its middle) and how high its arc rises
/// (as a fraction of the way): a fixed pattern, so that no two coins fly the same path and no
/// random sequence is drawn from.
struct CoinPath {
  float dx, dy, lift;
};
constexpr CoinPath kPaths[] = {{-0.30f, 0.10f, 0.85f}, {0.25f, -0.15f, 0.70f}, {0.00f, 0.30f, 0.95f},
                               {-0.15f, -0.25f, 0.75f}, {0.30f, 0.20f, 0.90f},  {-0.35f, -0.05f, 0.72f},
                               {0.10f, -0.30f, 1.00f},  {0.20f, 0.05f, 0.80f}};

/// A quadratic curve from `from` to `to` through a control point raised above the middle.
platform::Vector3 onArc(platform::Vector3 from, platform::Vector3 to, float lift, float t) {
  const float distance = (to - from).magnitude();
  // The curve reaches only half the control point's height. Over a distance of 200 with a lift of
  // 0.85 the control point sits 170 above the middle, and at t = 0.5 the coin is 85 above it.
  const platform::Vector3 control = (from + to) * 0.5f + platform::Vector3(0.0f, lift * distance, 0.0f);
  const float u = 1.0f - t;
  return from * (u * u) + control * (2.0f * u * t) + to * (t * t);
}

}  // namespace

void LevelResultUI::setCoins(const Coins& coins) {
  _coins.clear();
  for (platform::Image* coin : coins.flying) _coins.emplace_back(coin);
  _box = coins.box;
  _landing = coins.landing;
  // The box must be at its resting size when this runs: each pop is scaled from this value, and
  // landCoins restores it.
  if (coins.box) _boxScale = coins.box->localScale();
}

void LevelResultUI::setTexts(const Texts& texts) {
  _place = texts.place;
  _reward = texts.reward;
  _money = texts.money;
  _reason = texts.reason;
}

void LevelResultUI::onEnable() { listen(true); }

void LevelResultUI::onDisable() {
  listen(false);
  // No update moves the coins while disabled, so any still in flight would hang where they were.
  landCoins();
}

// Adding and removing share one set of bindings, which keeps the two lists in step.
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
  // Searched for on first use and again once the found object is gone; the result may still be
  // null, which the callers check.
  if (!_race) _race.reset(platform::findObjectOfType<IRaceView>());
  return _race.get();
}

void LevelResultUI::onLevelLoaded(platform::Object*, Orvel::Event<Events::Payload::LEVEL_LOADED>&) {
  // With both at 0 the count is finished, so update has nothing left to do.
  _earned = _counted = 0.0f;
  landCoins();
  for (platform::Text* text : {_place.get(), _reward.get(), _money.get(), _reason.get()}) setText(text, "");
}

void LevelResultUI::onLevelCompleted(platform::Object*, Orvel::Event<Events::Payload::LEVEL_COMPLETED>&) {
  const IRaceView* view = race();
  InventoryManager* inventory = InventoryManager::instance();
  // The inventory must already include the reward: showCount subtracts what is still to be counted
  // from this total.
  _moneyNow = inventory ? inventory->money() : 0.0f;
  _earned = view ? view->reward() : 0.0f;
  _counted = 0.0f;
  _elapsed = 0.0f;
  // Must come before `_flying` is set below, because landCoins clears it along with the landing
  // count.
  landCoins();
  setText(_place.get(), view ? PlaceText::atFinish(view->place(), view->rockets()) : "");
  if (Orvel::MotionSettings::isReducedMotion()) {
    // Marks the count as finished, so update leaves the texts alone. Here the full reward stays on
    // show instead of running down to nothing.
    _counted = _earned;
    setText(_reward.get(), _earned > 0.0f ? "+" + NumberText::defaultText(std::round(_earned)) : "");
    setText(_money.get(), NumberText::defaultText(std::round(_moneyNow)));
    return;
  }
  _flying = _earned > 0.0f && !_coins.empty();
  showCount();
}

void LevelResultUI::onLevelFailed(platform::Object*, Orvel::Event<Events::Payload::LEVEL_FAILED>&) {
  const IRaceView* view = race();
  const IRaceView::Ending ending = view ? view->ending() : IRaceView::Ending::None;
  std::string reason;
  if (ending == IRaceView::Ending::Overheated) reason = Orvel::Localization::localized("OVERHEATED");
  if (ending == IRaceView::Ending::Crashed) reason = Orvel::Localization::localized("CRASHED");
  setText(_reason.get(), reason);
  landCoins();
}

// In unscaled time: the count and the coins run the same however the game's clock is slowed.
void LevelResultUI::update() {
  // Read before flyCoins, so a box at rest that pops in this frame is shown at full swell once and
  // begins to settle in the next.
  const bool popping = _popAge < BOX_POP_SECONDS;
  if (_counted >= _earned && !_flying && !popping) return;
  const float step = platform::Time::unscaledDeltaTime();
  _elapsed += step;
  if (_counted < _earned) {
    // With coins the box counts from the first landing to the last.
    const float start = _coins.empty() ? 0.0f : FLIGHT_SECONDS;
    // Stays 0 until the first landing and reaches 1 at COUNT_SECONDS, which must be longer than
    // FLIGHT_SECONDS. If a flight took 1 s and the count 3 s, the fraction at 2 s would be (2 - 1)
    // / (3 - 1) = 0.5.
    const float fraction = platform::Mathf::clamp01((_elapsed - start) / (COUNT_SECONDS - start));
    _counted = std::max(_counted, _earned * fraction);
    showCount();
  }
  if (_flying) flyCoins();
  if (popping) {
    _popAge += step;
    const float settled = platform::evaluateEase(platform::Ease::OutQuad, _popAge / BOX_POP_SECONDS);
    if (platform::RectTransform* box = _box.get()) {
      box->setLocalScale(_boxScale * platform::Mathf::lerp(BOX_POP_SCALE, 1.0f, settled));
    }
  }
}

// Coin i leaves at i × stagger, so that the last lands as the count ends.
void LevelResultUI::flyCoins() {
  const platform::Text* reward = _reward.get();
  const platform::RectTransform* landing = _landing.get();
  const std::size_t count = _coins.size();
  // If a flight took 1 s and the count 3 s, five coins would leave 0.5 s apart and the last,
  // leaving at 2 s, would land at 3 s. A single coin has no gap to divide by and leaves at once.
  const float stagger = count > 1 ? (COUNT_SECONDS - FLIGHT_SECONDS) / static_cast<float>(count - 1) : 0.0f;
  // Both ends are measured anew each frame, so the coins follow texts and boxes that move or
  // resize.
  const platform::Vector3 from = reward ? middleOf(reward->transform()) : platform::Vector3();
  const platform::Vector3 to = landing ? middleOf(*landing) : from;
  const float coinWidth = landing ? widthOf(*landing) : 0.0f;
  int landed = 0;
  bool onTheWay = false;
  for (std::size_t i = 0; i < count; ++i) {
    platform::Image* coin = _coins[i].get();
    // Below 0 the coin is still waiting, from 0 up to 1 it flies, and from 1 on it has landed.
    const float t = (_elapsed - static_cast<float>(i) * stagger) / FLIGHT_SECONDS;
    if (t >= 1.0f) ++landed;
    // Waiting coins count as on the way too; otherwise the flight would end in a gap between two
    // coins. A coin whose image is gone is still timed here, so the landings keep their rhythm.
    onTheWay = onTheWay || t < 1.0f;
    if (coin == nullptr) continue;
    const bool inFlight = t >= 0.0f && t < 1.0f;
    if (coin->sceneObject().activeSelf() != inFlight) coin->sceneObject().setActive(inFlight);
    if (!inFlight) continue;
    // The paths repeat after eight coins: the ninth, i = 8, takes path 0 again but leaves later
    // than the first.
    const CoinPath& path = kPaths[i % (sizeof(kPaths) / sizeof(kPaths[0]))];
    // The offsets are in widths of the landing image: at 40 pixels, a dx of -0.30 starts the coin
    // 12 pixels left of the middle.
    const platform::Vector3 start = from + platform::Vector3(path.dx, path.dy, 0.0f) * coinWidth;
    const float along = platform::evaluateEase(platform::Ease::InOutQuad, t);
    coin->transform().setPosition(onArc(start, to, path.lift, along));
    // Swells on the way, to be seen over the texts, and shrinks into the box.
    coin->transform().setLocalScale(platform::Vector3::one() * (0.9f + 0.7f * std::sin(platform::Mathf::PI * t)));
  }
  // Several coins landing in one frame make one pop.
  if (landed > _landed) {
    _landed = landed;
    popBox();
  }
  _flying = onTheWay;
}

void LevelResultUI::popBox() {
  if (!_box) return;
  _popAge = 0.0f;
  // Scaled from the resting size and not the current one, so pops in quick succession do not add
  // up.
  _box->setLocalScale(_boxScale * BOX_POP_SCALE);
}

void LevelResultUI::landCoins() {
  for (const platform::Ref<platform::Image>& coin : _coins) {
    if (coin) coin->sceneObject().setActive(false);
  }
  if (platform::RectTransform* box = _box.get()) box->setLocalScale(_boxScale);
  _flying = false;
  _landed = 0;
  // An age of BOX_POP_SECONDS means the pop is over. The count itself is untouched, so update goes
  // on with any money still uncounted.
  _popAge = BOX_POP_SECONDS;
}

void LevelResultUI::showCount() {
  // Rounded once and used in both texts, so they move by the same amount. With 100 earned, 40
  // counted and a total of 350, the reward reads from 60 and the money from 290; at the end the
  // reward is blank and the money is 350.
  const float left = std::round(_earned - _counted);
  setText(_reward.get(), left > 0.0f ? "+" + NumberText::defaultText(left) : "");
  setText(_money.get(), NumberText::defaultText(std::round(_moneyNow - left)));
}
