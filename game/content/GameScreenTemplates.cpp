#include "game/content/GameScreenTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "framework/haptics/HapticManager.h"
#include "framework/localization/Localization.h"
#include "framework/ui/SafeAreaFitter.h"
#include "game/audio/AudioPlayer.h"
#include "game/ui/CoolerUpgradeButtonUI.h"
#include "game/ui/DataPanelUI.h"
#include "game/ui/HeatBarUI.h"
#include "game/ui/IgnitionGaugeUI.h"
#include "game/ui/LevelResultUI.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/PowerPanelUI.h"
#include "game/ui/PressScaleUI.h"
#include "game/ui/RaceStandingsUI.h"
#include "game/ui/SaveProblemNoticeUI.h"
#include "game/ui/SettingsTogglesUI.h"
#include "game/ui/TextPopUI.h"
#include "game/ui/ToggleIconUI.h"
#include "game/ui/ClimbGaugeUI.h"
#include "game/ui/SpeedMeterUI.h"
#include "game/ui/UILevelGameProgress.h"
#include "game/ui/SpeedUpgradeButtonUI.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "game/ui/UIPlugPartsTutorial.h"
#include "game/ui/UISprites.h"
#include "game/ui/UITapToHoldTutorial.h"
#include "game/ui/UITapToStartTutorial.h"
#include "game/ui/UpgradePanelUI.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using platform::Color;
using platform::RectTransform;
using platform::SceneObject;
using platform::TextAnchor;
using platform::Vector2;

namespace {

// Palette ------------------------------------------------------------------------------------

constexpr Color kPanelBack{0.18f, 0.137f, 0.25f, 0.85f};  // deep plum
constexpr Color kTextOutline{0.10f, 0.06f, 0.16f, 0.9f};
constexpr Color kRaceGreen{0.20f, 0.78f, 0.35f, 1.0f};
constexpr Color kSpeedBlue{0.18f, 0.49f, 0.88f, 1.0f};
constexpr Color kCoolerTeal{0.10f, 0.70f, 0.78f, 1.0f};
constexpr Color kPriceYellow{1.0f, 0.82f, 0.35f, 1.0f};  // money gold
constexpr Color kWarningOrange{1.0f, 0.42f, 0.08f, 1.0f};
constexpr Color kSuccessGreen{0.22f, 0.70f, 0.30f, 0.92f};
constexpr Color kFailureRed{0.86f, 0.20f, 0.18f, 0.92f};
constexpr Color kHeatFrame{0.10f, 0.10f, 0.12f, 0.85f};
constexpr Color kHeatFill{1.0f, 0.30f, 0.08f, 1.0f};
constexpr Color kInk{0.08f, 0.08f, 0.10f, 1.0f};
constexpr Color kHand{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Color kClimbYellow{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kIgnitionFill{1.0f, 0.62f, 0.12f, 1.0f};
constexpr Color kPlayerMarker{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kRivalMarker{0.85f, 0.88f, 0.95f, 0.9f};

// Layout, in reference units from the safe area's edges. The top row holds the switches, the
// level's number and the money; the second the power readout with the RACE button, or the speed
// readout with the climb gauge; then the board. A touch target is at least 132 units on a side:
// 44 points where a unit is fewest points (9:16, 1080 units on 360 points).
constexpr float kEdge = 24.0f;
constexpr float kTopRowHeight = 144.0f;
constexpr float kReadoutTop = kEdge + kTopRowHeight + 8.0f;
constexpr float kReadoutHeight = 132.0f;
/// The top of what comes under the readouts: the puzzle's instruction, just above the board.
constexpr float kUnderReadout = kReadoutTop + kReadoutHeight + 12.0f;
/// The coins a won level's reward flies into the money box as.
constexpr int kFlyingCoins = 8;

/// A label text in the player's language.
std::string localized(std::string_view text) { return Orvel::Localization::localized(text); }

// Building blocks ----------------------------------------------------------------------------

struct Place {
  // Anchor and pivot are fractions, (0, 0) at the bottom left and (1, 1) at the top right: the
  // anchor within the parent, the pivot within the object. Position is the offset from the one to
  // the other.
  Vector2 anchor{0.5f, 0.5f};
  Vector2 position{};
  Vector2 size{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};
};

// Both anchors are the same point, so the size is the object's own and does not follow the parent.
// For the money box, anchor and pivot (1, 1) with position (-40, -60) put its right edge 40 from
// the parent's right and its top 60 below the parent's top. The cast holds because the object is
// created with a RectTransform.
SceneObject& uiObject(const std::string& name, platform::Transform& parent, const Place& place) {
  SceneObject& object = SceneObject::create<RectTransform>(name, parent);
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.setAnchors(place.anchor, place.anchor);
  rect.setPivot(place.pivot);
  rect.setSizeDelta(place.size);
  rect.setAnchoredPosition(place.position);
  return object;
}

/// Fills its parent, inset by `inset` pixels on every side.
SceneObject& stretched(const std::string& name, platform::Transform& parent, float inset = 0.0f) {
  SceneObject& object = SceneObject::create<RectTransform>(name, parent);
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors in opposite corners the size is a difference from the parent's. An inset of 5
  // in a 520 x 24 track gives -10 on both axes, so a 510 x 14 child.
  rect.setSizeDelta({-2.0f * inset, -2.0f * inset});
  rect.setAnchoredPosition({0.0f, 0.0f});
  return object;
}

// The sprite is drawn for the given size, so it must match the size the object is laid out at, or
// the corners are distorted. For a stretched object the caller has to work that size out from the
// parent and the inset.
platform::Image& roundedImage(SceneObject& object, Vector2 size, float radius, Color color, bool catchesPointer) {
  auto& image = object.addComponent<platform::Image>();
  image.setSprite(UISprites::roundedRectangle(size, radius));
  image.setColor(color);
  image.setRaycastTarget(catchesPointer);
  return image;
}

/// Panels and buttons stand off the scene on a soft shadow four points below them (on the
/// 1080-unit-wide reference, twelve units).
constexpr Color kShadow{0.06f, 0.03f, 0.1f, 0.4f};
constexpr Vector2 kShadowOffset{0.0f, -12.0f};

platform::Image& shadedPanel(SceneObject& object, Vector2 size, float radius, Color color) {
  platform::Image& image = roundedImage(object, size, radius, color, false);
  image.setShadow(kShadow, kShadowOffset);
  return image;
}

/// What text over the 3D scene wears so it reads on any sky: a dark shadow close under it.
platform::Text& overScene(platform::Text& text) {
  text.setShadow(Color(0.12f, 0.06f, 0.18f, 0.75f), Vector2(0.0f, -5.0f));
  return text;
}

/// The climb towards the finish, under the speed readout that the race shows: a plain fill on a
/// rounded track (a plain rectangle keeps its shape as the gauge pulls its right edge in).
void buildClimbGauge(SceneObject& speedObject) {
  // Anchored to the bottom of the speed box with the pivot at its own top, so the track starts 24
  // below the box and moves with it.
  const Place place{{0.5f, 0.0f}, {0.0f, -24.0f}, {520.0f, 24.0f}, {0.5f, 1.0f}};
  SceneObject& track = uiObject("ClimbGauge", speedObject.transform(), place);
  // A radius of half the height, 12 here, makes the ends full half circles.
  platform::Image& background = roundedImage(track, place.size, place.size.y * 0.5f, kPanelBack, false);
  SceneObject& fill = stretched("Fill", track.transform(), 5.0f);
  auto& bar = fill.addComponent<platform::Image>();
  bar.setColor(kClimbYellow);
  bar.setRaycastTarget(false);
  auto& progress = track.addComponent<UILevelGameProgress>();
  // Both arguments are images: the track comes first, the moving bar second.
  progress.setImages(background, bar);
  progress.setProgressAnimateSpeed(2.0f);  // keeps up with the climb rather than trailing it
  track.addComponent<ClimbGaugeUI>().setProgress(progress);
}

/// A text of `fontSize` that shrinks, down to half, where it would not fit its box: a longer
/// translation, a long number ("999.9B"), a four-digit level.
platform::Text& label(SceneObject& object, const std::string& text, int fontSize, Color color,
                      TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto& widget = object.addComponent<platform::Text>();
  widget.setText(text);
  widget.setFontSize(fontSize);
  widget.setBestFit(true);
  widget.setBestFitSizes(std::max(1, fontSize / 2), fontSize);
  widget.setColor(color);
  widget.setAlignment(alignment);
  widget.setRaycastTarget(false);
  // A dark edge round every letter: the text reads at 4.5:1 or better on any button and any sky.
  widget.setOutline(kTextOutline, static_cast<float>(fontSize) * 0.07f);
  return widget;
}

/// A text filling `parent`, inset a little.
platform::Text& labelIn(platform::Transform& parent, const std::string& name, const std::string& text, int fontSize,
                        Color color = Color::white()) {
  return label(stretched(name, parent, 8.0f), text, fontSize, color);
}

/// A pressable button: rounded on a shadow, pressing in under the finger.
platform::Button& button(SceneObject& object, Vector2 size, Color color) {
  roundedImage(object, size, size.y * 0.3f, color, true).setShadow(kShadow, kShadowOffset);
  object.addComponent<PressScaleUI>();
  auto& widget = object.addComponent<platform::Button>();
  widget.onClick().addListener([] {
    AudioPlayer::PlaySFX(AudioFX::UIClick);
    Orvel::HapticManager::Feedback(Orvel::HapticFeedbackType::FeedbackSelection);
  }, &widget);
  return widget;
}

/// A money box's inside: a coin at the left, the amount beside it.
platform::Text& coinAndAmount(SceneObject& box, Vector2 boxSize, int fontSize) {
  const float side = boxSize.y * 0.56f;
  const float margin = (boxSize.y - side) / 2.0f;
  const Place coinPlace{{0.0f, 0.5f}, {margin * 0.6f, 0.0f}, {side, side}, {0.0f, 0.5f}};
  auto& coin = uiObject("Coin", box.transform(), coinPlace).addComponent<platform::Image>();
  coin.setSprite(UISprites::coin(side));
  coin.setColor(kPriceYellow);
  coin.setRaycastTarget(false);
  const float left = margin * 0.6f + side + 10.0f;
  const Place amountPlace{{0.0f, 0.0f}, {left, 12.0f}, {boxSize.x - left - 14.0f, boxSize.y - 24.0f}, {0.0f, 0.0f}};
  return label(uiObject("MoneyText", box.transform(), amountPlace), "0", fontSize, kPriceYellow);
}

// The race HUD -------------------------------------------------------------------------------

DataPanelUI& buildDataPanel(platform::Transform& panel) {
  SceneObject& root = stretched("DataPanel", panel);

  // Top right, beside the settings switches.
  const Place moneyPlace{{1.0f, 1.0f}, {-kEdge, -kEdge}, {332.0f, kTopRowHeight}, {1.0f, 1.0f}};
  SceneObject& moneyObject = uiObject("Money", root.transform(), moneyPlace);
  shadedPanel(moneyObject, moneyPlace.size, 40.0f, kPanelBack);
  auto& money = moneyObject.addComponent<MoneyUI>();
  money.setMoneyText(coinAndAmount(moneyObject, moneyPlace.size, 56));

  // The power on the left, the RACE button beside it on the right: the bag's parts wait below the
  // board, where a button would cover them.
  const Place powerPlace{{0.0f, 1.0f}, {kEdge, -kReadoutTop}, {528.0f, kReadoutHeight}, {0.0f, 1.0f}};
  SceneObject& powerObject = uiObject("PowerPanel", root.transform(), powerPlace);
  shadedPanel(powerObject, powerPlace.size, 50.0f, kPanelBack);
  auto& power = powerObject.addComponent<PowerPanelUI>();
  platform::Text& powerText = labelIn(powerObject.transform(), "PowerText", localized("POWER:") + " 0", 60);
  power.setTextWidget(powerText);
  powerObject.addComponent<TextPopUI>().setReadout(power);

  const Place speedPlace{{0.5f, 1.0f}, {0.0f, -kReadoutTop}, {560.0f, kReadoutHeight}, {0.5f, 1.0f}};
  SceneObject& speedObject = uiObject("SpeedMeter", root.transform(), speedPlace);
  shadedPanel(speedObject, speedPlace.size, 50.0f, kPanelBack);
  auto& speed = speedObject.addComponent<SpeedMeterUI>();
  speed.setTextWidget(labelIn(speedObject.transform(), "SpeedText", "0 mph", 64));
  buildClimbGauge(speedObject);

  const Place racePlace{{1.0f, 1.0f}, {-kEdge, -kReadoutTop}, {480.0f, kReadoutHeight}, {1.0f, 1.0f}};
  SceneObject& raceObject = uiObject("RaceButton", root.transform(), racePlace);
  platform::Button& race = button(raceObject, racePlace.size, kRaceGreen);
  labelIn(raceObject.transform(), "Label", localized("RACE"), 76).setBold(true);

  const Place warningPlace{{0.5f, 0.5f}, {0.0f, 420.0f}, {240.0f, 210.0f}};
  SceneObject& warningObject = uiObject("Warning", root.transform(), warningPlace);
  auto& sign = warningObject.addComponent<platform::Image>();
  sign.setSprite(UISprites::triangle(warningPlace.size));
  sign.setColor(kWarningOrange);
  sign.setRaycastTarget(false);
  auto& warningGroup = warningObject.addComponent<platform::CanvasGroup>();
  warningGroup.setAlpha(0.0f);
  warningGroup.setBlocksRaycasts(false);
  SceneObject& mark = uiObject("Mark", warningObject.transform(), {{0.5f, 0.0f}, {0.0f, 20.0f}, {120.0f, 150.0f}, {0.5f, 0.0f}});
  // A line of this size is taller than the box: let it overflow rather than be cut away.
  label(mark, "!", 130, kInk).setVerticalOverflow(platform::Text::VerticalOverflow::Overflow);

  auto& dataPanel = root.addComponent<DataPanelUI>();
  dataPanel.setWidgets({&race, &power, &speed, &money, &static_cast<RectTransform&>(warningObject.transform())});
  race.onClick().addListener([&dataPanel] { dataPanel.onRaceAction(); }, &dataPanel);
  return dataPanel;
}

// The upgrade panel --------------------------------------------------------------------------

template <typename ButtonUI>
ButtonUI& buildUpgradeButton(platform::Transform& parent, const std::string& name, const std::string& title, float x,
                             Color color) {
  const Place place{{0.5f, 0.0f}, {x, 200.0f}, {440.0f, 300.0f}, {0.5f, 0.0f}};
  SceneObject& object = uiObject(name, parent, place);
  button(object, place.size, color);
  label(uiObject("Title", object.transform(), {{0.5f, 1.0f}, {0.0f, -20.0f}, {400.0f, 70.0f}, {0.5f, 1.0f}}), title, 48,
        Color::white())
      .setBold(true);
  platform::Text& value = label(uiObject("Value", object.transform(), {{0.5f, 0.5f}, {0.0f, 10.0f}, {400.0f, 90.0f}}),
                                "", 64, Color::white());
  SceneObject& price = uiObject("Price", object.transform(), {{0.5f, 0.0f}, {0.0f, 24.0f}, {340.0f, 80.0f}, {0.5f, 0.0f}});
  roundedImage(price, {340.0f, 80.0f}, 40.0f, kPanelBack, false);
  platform::Text& cost = labelIn(price.transform(), "Cost", "", 50, kPriceYellow);
  auto& buttonUI = object.addComponent<ButtonUI>();
  buttonUI.setTexts(value, cost);
  return buttonUI;
}

void buildUpgradePanel(platform::Transform& panel) {
  SceneObject& root = stretched("UpgradePanel", panel);
  auto& speed = buildUpgradeButton<SpeedUpgradeButtonUI>(root.transform(), "SpeedUpgrade", localized("SPEED"), -250.0f, kSpeedBlue);
  auto& cooler = buildUpgradeButton<CoolerUpgradeButtonUI>(root.transform(), "CoolerUpgrade", localized("COOLER"), 250.0f, kCoolerTeal);
  auto& upgrades = root.addComponent<UpgradePanelUI>();
  upgrades.setButtons(speed, cooler);
  // The lookup result is used without a null check. It relies on buildUpgradeButton having put a
  // platform button on the component's own object.
  speed.sceneObject().getComponent<platform::Button>()->onClick().addListener(
      [&upgrades] { upgrades.onSpeedUpgradeButtonAction(); }, &upgrades);
  cooler.sceneObject().getComponent<platform::Button>()->onClick().addListener(
      [&upgrades] { upgrades.onCoolerUpgradeButtonAction(); }, &upgrades);
}

// Tutorial overlays --------------------------------------------------------------------------

template <typename Tutorial>
Tutorial& buildTutorial(platform::Transform& panel, const std::string& name, const std::string& instruction,
                        const Place& place, int fontSize = 72) {
  SceneObject& root = uiObject(name, panel, place);
  auto& group = root.addComponent<platform::CanvasGroup>();
  // The overlay only shows the way: taps go through to the game below.
  group.setBlocksRaycasts(false);
  group.setInteractable(false);
  const Place textPlace{{0.5f, 1.0f}, {0.0f, 0.0f}, {900.0f, static_cast<float>(fontSize) * 1.5f}, {0.5f, 1.0f}};
  platform::Text& text = label(uiObject("Text", root.transform(), textPlace), instruction, fontSize, Color::white());
  overScene(text).setBold(true);
  const Place arrowPlace{{0.5f, 0.5f}, {0.0f, 60.0f}, {110.0f, 140.0f}};
  SceneObject& arrow = uiObject("Arrow", root.transform(), arrowPlace);
  auto& arrowImage = arrow.addComponent<platform::Image>();
  arrowImage.setSprite(UISprites::arrowDown(arrowPlace.size));
  arrowImage.setRaycastTarget(false);
  const Place handPlace{{0.5f, 0.0f}, {0.0f, 60.0f}, {150.0f, 150.0f}, {0.5f, 0.0f}};
  SceneObject& hand = uiObject("Hand", root.transform(), handPlace);
  auto& handImage = hand.addComponent<platform::Image>();
  handImage.setSprite(UISprites::circle(handPlace.size.x));
  handImage.setColor(kHand);
  handImage.setRaycastTarget(false);

  auto& tutorial = root.addComponent<Tutorial>();
  tutorial.setParts({&group, &text, &static_cast<RectTransform&>(arrow.transform()),
                     &static_cast<RectTransform&>(hand.transform())});
  tutorial.setDuration(0.5f);
  tutorial.setSpeed(1.2f);  // the pulse grows the hand by a fifth
  return tutorial;
}

// Result views -------------------------------------------------------------------------------

// In the upper half, so that the rocket standing below stays in sight: the caption on top, a line
// below it (the place, or why the level was lost), and for a win the reward beside the money box
// it counts into.
platform::Image& buildResultPicture(platform::Transform& panel, const std::string& name, const std::string& caption,
                                    Color color, float height) {
  const Place place{{0.5f, 0.5f}, {0.0f, 250.0f}, {780.0f, height}, {0.5f, 0.0f}};
  SceneObject& object = uiObject(name, panel, place);
  platform::Image& picture = shadedPanel(object, place.size, 90.0f, color);
  label(uiObject("Caption", object.transform(), {{0.5f, 1.0f}, {0.0f, -24.0f}, {740.0f, 120.0f}, {0.5f, 1.0f}}), caption, 92,
        Color::white())
      .setBold(true);
  return picture;
}

platform::Text& resultLine(platform::Image& picture, const std::string& name, float y) {
  return label(uiObject(name, picture.transform(), {{0.5f, 1.0f}, {0.0f, y}, {740.0f, 90.0f}, {0.5f, 1.0f}}), "", 64,
               Color::white());
}

void buildResultTexts(SceneObject& root, platform::Image& success, platform::Image& failure) {
  platform::Text& place = resultLine(success, "Place", -150.0f);
  const Place rewardPlace{{0.5f, 0.0f}, {-170.0f, 36.0f}, {300.0f, 100.0f}, {0.5f, 0.0f}};
  platform::Text& reward = label(uiObject("Reward", success.transform(), rewardPlace), "", 60, kPriceYellow);
  const Place boxPlace{{0.5f, 0.0f}, {170.0f, 36.0f}, {320.0f, 100.0f}, {0.5f, 0.0f}};
  SceneObject& box = uiObject("MoneyBox", success.transform(), boxPlace);
  roundedImage(box, boxPlace.size, 40.0f, kPanelBack, false);
  platform::Text& money = coinAndAmount(box, boxPlace.size, 52);
  platform::Text& reason = resultLine(failure, "Reason", -150.0f);
  auto& result = root.addComponent<LevelResultUI>();
  result.setTexts({&place, &reward, &money, &reason});

  // The coins that fly from the reward into the box: the box's coin again, drawn over both.
  auto& landing = static_cast<RectTransform&>(*box.transform().find("Coin"));
  const platform::Image& boxCoin = *landing.sceneObject().getComponent<platform::Image>();
  LevelResultUI::Coins coins{{}, &static_cast<RectTransform&>(box.transform()), &landing};
  for (int i = 0; i < kFlyingCoins; ++i) {
    SceneObject& object = uiObject("FlyingCoin", success.transform(), {{0.5f, 0.5f}, {}, landing.sizeDelta()});
    auto& coin = object.addComponent<platform::Image>();
    coin.setSprite(boxCoin.sprite());
    coin.setColor(boxCoin.color());
    coin.setRaycastTarget(false);
    object.setActive(false);
    coins.flying.push_back(&coin);
  }
  result.setCoins(coins);
}

// The race's own readouts ----------------------------------------------------------------------

/// Above the rocket standing on its pad, clear of the instruction below it: the start sequence
/// filling a bar, with its name on it.
void buildIgnitionGauge(platform::Transform& panel) {
  const Place place{{0.5f, 0.5f}, {0.0f, 330.0f}, {560.0f, 70.0f}};
  SceneObject& object = uiObject("IgnitionGauge", panel, place);
  roundedImage(object, place.size, 35.0f, kPanelBack, false);
  SceneObject& fillObject = stretched("Fill", object.transform(), 8.0f);
  platform::Image& fill = roundedImage(fillObject, {544.0f, 54.0f}, 27.0f, kIgnitionFill, false);
  fill.setType(platform::Image::Type::Filled);
  fill.setFillMethod(platform::Image::FillMethod::Horizontal);
  fill.setFillOrigin(0);
  fill.setFillAmount(0.0f);
  labelIn(object.transform(), "Label", localized("IGNITION"), 44, Color::white());
  auto& gauge = object.addComponent<IgnitionGaugeUI>();
  gauge.setFill(fill);
  gauge.setCanvasGroup(object.addComponent<platform::CanvasGroup>());
}

/// Along the left edge, below the settings switches: the place over a track of markers.
void buildRaceStandings(platform::Transform& panel) {
  const Place place{{0.0f, 0.5f}, {40.0f, -60.0f}, {120.0f, 860.0f}, {0.0f, 0.5f}};
  SceneObject& object = uiObject("RaceStandings", panel, place);
  SceneObject& placeBox = uiObject("Place", object.transform(), {{0.5f, 1.0f}, {0.0f, 0.0f}, {120.0f, 90.0f}, {0.5f, 1.0f}});
  roundedImage(placeBox, {120.0f, 90.0f}, 30.0f, kPanelBack, false);
  platform::Text& placeText = labelIn(placeBox.transform(), "PlaceText", "", 52, kPriceYellow);
  const Place trackPlace{{0.5f, 0.0f}, {0.0f, 30.0f}, {24.0f, 700.0f}, {0.5f, 0.0f}};
  SceneObject& track = uiObject("Track", object.transform(), trackPlace);
  roundedImage(track, trackPlace.size, 12.0f, kPanelBack, false);
  auto& standings = object.addComponent<RaceStandingsUI>();
  standings.setParts(placeText, static_cast<RectTransform&>(track.transform()));
  standings.setMarkerColors(kPlayerMarker, kRivalMarker);
  standings.setCanvasGroup(object.addComponent<platform::CanvasGroup>());
}

platform::Button& buildResultButton(platform::Transform& panel, const std::string& name, const std::string& caption,
                                    Color color) {
  const Place place{{0.5f, 0.5f}, {0.0f, 80.0f}, {540.0f, 180.0f}};
  SceneObject& object = uiObject(name, panel, place);
  platform::Button& widget = button(object, place.size, color);
  labelIn(object.transform(), "Label", caption, 80).setBold(true);
  return widget;
}

// The settings switches ----------------------------------------------------------------------

/// A rounded switch showing its icon: `waves` while on, the icon slashed while off. The switches
/// stand side by side in the top-left corner, clear of the money box in the top-right one.
platform::Toggle& buildToggle(platform::Transform& parent, const std::string& name, float x,
                              std::shared_ptr<platform::Sprite> (*body)(float), std::shared_ptr<platform::Sprite> (*waves)(float)) {
  const Place place{{0.0f, 1.0f}, {x, -kEdge}, {kTopRowHeight, kTopRowHeight}, {0.0f, 1.0f}};
  SceneObject& object = uiObject(name, parent, place);
  roundedImage(object, place.size, 34.0f, kPanelBack, true);
  const auto glyph = [&object](const char* part, std::shared_ptr<platform::Sprite> sprite) -> platform::Image& {
    auto& image = stretched(part, object.transform(), 12.0f).addComponent<platform::Image>();
    image.setSprite(std::move(sprite));
    image.setColor(Color::white());
    image.setRaycastTarget(false);
    return image;
  };
  const float side = kTopRowHeight - 24.0f;
  glyph("Icon", body(side));
  platform::Image& on = glyph("Waves", waves(side));
  platform::Image& off = glyph("Slash", UISprites::slash(side));
  auto& toggle = object.addComponent<platform::Toggle>();
  toggle.setGraphic(&on);
  toggle.setIsOnWithoutNotify(true);
  object.addComponent<ToggleIconUI>().setParts(toggle, off);
  return toggle;
}

/// The reduced-motion switch: a box that fills while it is on, with its caption beside it, on a
/// bar under the upgrades. A child of the upgrade panel, it shows on the start screen only.
platform::Toggle& buildMotionToggle(platform::Transform& upgrades) {
  const Place place{{0.5f, 0.0f}, {0.0f, 40.0f}, {720.0f, kTopRowHeight}, {0.5f, 0.0f}};
  SceneObject& object = uiObject("MotionToggle", upgrades, place);
  roundedImage(object, place.size, 40.0f, kPanelBack, true);
  const Place boxPlace{{0.0f, 0.5f}, {28.0f, 0.0f}, {96.0f, 96.0f}, {0.0f, 0.5f}};
  SceneObject& box = uiObject("Box", object.transform(), boxPlace);
  roundedImage(box, boxPlace.size, 20.0f, Color(1.0f, 1.0f, 1.0f, 0.25f), false);
  platform::Image& check = roundedImage(stretched("Check", box.transform(), 14.0f), {68.0f, 68.0f}, 14.0f, kRaceGreen, false);
  const Place captionPlace{{0.0f, 0.5f}, {148.0f, 0.0f}, {548.0f, 100.0f}, {0.0f, 0.5f}};
  label(uiObject("Label", object.transform(), captionPlace), localized("REDUCE MOTION"), 48, Color::white(),
        TextAnchor::MiddleLeft);
  auto& toggle = object.addComponent<platform::Toggle>();
  toggle.setGraphic(&check);
  toggle.setIsOnWithoutNotify(false);
  return toggle;
}

void buildSettingsToggles(SceneObject& root, platform::Transform& parent) {
  platform::Toggle& sound = buildToggle(parent, "SoundToggle", kEdge, UISprites::speaker, UISprites::soundWaves);
  platform::Toggle& vibration =
      buildToggle(parent, "VibrationToggle", kEdge + kTopRowHeight + 24.0f, UISprites::phone, UISprites::vibrationWaves);
  auto& settings = root.addComponent<SettingsTogglesUI>();
  settings.setToggles(sound, vibration);
  if (platform::Transform* upgrades = parent.find("UpgradePanel")) settings.setMotionToggle(buildMotionToggle(*upgrades));
}

/// Over everything else on the screen, below the top row (level, money, switches) and above the
/// tutorial's words: shown once if the progress cannot be saved.
void buildSaveProblemNotice(SceneObject& root) {
  SceneObject& holder = stretched("SaveProblemNotice", root.transform());
  const Place place{{0.5f, 1.0f}, {0.0f, -400.0f}, {900.0f, 280.0f}, {0.5f, 1.0f}};
  SceneObject& banner = uiObject("Banner", holder.transform(), place);
  roundedImage(banner, place.size, 36.0f, kFailureRed, false);
  label(uiObject("Headline", banner.transform(), {{0.5f, 1.0f}, {0.0f, -18.0f}, {850.0f, 80.0f}, {0.5f, 1.0f}}),
        localized("PROGRESS CANNOT BE SAVED"), 52, Color::white());
  platform::Text& reason =
      label(uiObject("Reason", banner.transform(), {{0.5f, 0.0f}, {0.0f, 18.0f}, {850.0f, 170.0f}, {0.5f, 0.0f}}), "",
            34, Color::white());
  reason.setHorizontalOverflow(platform::Text::HorizontalOverflow::Wrap);
  reason.setBestFit(true);
  reason.setBestFitSizes(20, 34);
  holder.addComponent<SaveProblemNoticeUI>().setWidgets(banner, reason);
}

void buildGameScreen(SceneObject& root) {
  root.addComponent<RectTransform>();
  root.addComponent<platform::Canvas>();
  auto& scaler = root.addComponent<platform::CanvasScaler>();
  scaler.setUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution(GameScreenTemplates::kReferenceResolution);
  // The whole reference screen fits every shape: a taller phone adds room above and below, a
  // tablet at the sides, and nothing grows past the width.
  scaler.setScreenMatchMode(platform::CanvasScaler::ScreenMatchMode::Expand);

  // The first child is the menu's panel, which the menu manager's transitions move and fade. It
  // covers the safe area, so no notch or home bar hides what it holds.
  SceneObject& panel = stretched("Panel", root.transform());
  panel.addComponent<platform::CanvasGroup>();
  panel.addComponent<Orvel::UI::SafeAreaFitter>();
  platform::Transform& parent = panel.transform();

  // In the top row between the switches and the money.
  const Place levelPlace{{0.5f, 1.0f}, {0.0f, -kEdge}, {360.0f, kTopRowHeight}, {0.5f, 1.0f}};
  platform::Text& levelText = label(uiObject("LevelText", parent, levelPlace), localized("Level") + " 1", 60, Color::white());
  overScene(levelText).setBold(true);

  buildDataPanel(parent);
  buildUpgradePanel(parent);

  platform::Image& success = buildResultPicture(parent, "LevelSuccess", localized("COMPLETED!"), kSuccessGreen, 420.0f);
  platform::Image& failure = buildResultPicture(parent, "LevelFailure", localized("FAILED"), kFailureRed, 270.0f);
  buildResultTexts(root, success, failure);
  platform::Button& next = buildResultButton(parent, "NextButton", localized("NEXT"), kRaceGreen);
  platform::Button& retry = buildResultButton(parent, "RetryButton", localized("RETRY"), kSpeedBlue);
  for (SceneObject* view : {&success.sceneObject(), &failure.sceneObject(), &next.sceneObject(), &retry.sceneObject()}) {
    view->setActive(false);
  }

  const Vector2 tutorialSize{900.0f, 520.0f};
  auto& tapToStart = buildTutorial<UITapToStartTutorial>(parent, "TapToStartTutorial", localized("TAP TO START"),
                                                         {{0.5f, 0.5f}, {0.0f, 0.0f}, tutorialSize});
  // Right under the power readout, in the band above the board, a little smaller to fit it.
  auto& plugParts = buildTutorial<UIPlugPartsTutorial>(parent, "PlugPartsTutorial", localized("PLUG THE PARTS"),
                                                       {{0.5f, 1.0f}, {0.0f, -kUnderReadout}, tutorialSize, {0.5f, 1.0f}}, 56);
  auto& tapToHold = buildTutorial<UITapToHoldTutorial>(parent, "TapToHoldTutorial", localized("HOLD TO FLY"),
                                                       {{0.5f, 0.5f}, {0.0f, -450.0f}, tutorialSize});
  plugParts.sceneObject().setActive(false);
  tapToHold.sceneObject().setActive(false);
  buildIgnitionGauge(parent);
  buildRaceStandings(parent);

  buildSettingsToggles(root, parent);

  auto& screen = root.addComponent<UIGameMenuCanvas>();
  screen.setWidgets({&levelText, &failure, &success, &retry, &next, &tapToStart, &tapToHold, &plugParts});
  next.onClick().addListener([&screen] { screen.onNextAction(); }, &screen);
  retry.onClick().addListener([&screen] { screen.onRetryAction(); }, &screen);
  buildSaveProblemNotice(root);
}

void buildHeatBar(SceneObject& root) {
  auto& rect = root.addComponent<RectTransform>();
  // The sprites below are drawn for this size: 44 x 220 for the frame and, with an inset of 7, 30
  // x 206 for the fill. Change all three together.
  rect.setSizeDelta({44.0f, 220.0f});
  SceneObject& outer = stretched("Frame", root.transform());
  platform::Image& frame = roundedImage(outer, {44.0f, 220.0f}, 22.0f, kHeatFrame, false);
  SceneObject& innerObject = stretched("Fill", root.transform(), 7.0f);
  platform::Image& fill = roundedImage(innerObject, {30.0f, 206.0f}, 15.0f, kHeatFill, false);
  // A filled image is cut off at the fill amount instead of being squeezed, so the rounded ends
  // keep their shape as the heat changes.
  fill.setType(platform::Image::Type::Filled);
  fill.setFillMethod(platform::Image::FillMethod::Vertical);
  fill.setFillOrigin(0);  // the heat rises from the bottom
  fill.setFillAmount(0.0f);
  // Two images again, told apart by position: the fill first, then the frame.
  root.addComponent<HeatBarUI>().setBars(fill, frame);
}

}  // namespace

platform::Template GameScreenTemplates::gameScreen() { return platform::Template("GameScreen", buildGameScreen); }

platform::Template GameScreenTemplates::heatBar() { return platform::Template("HeatBar", buildHeatBar); }
