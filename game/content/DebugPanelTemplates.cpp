/*
 * Builds the test panel in code and wires its widgets to one `ControlPanelController`. Small
 * helpers place the rectangles, captions and buttons; `buildDebugPanel` lays them out under a
 * canvas on the root, fills in the controller's references, then connects the button and toggle
 * events to it. The panel object is switched off last, while the root with the controller stays as
 * it is.
 */
#include "game/content/DebugPanelTemplates.h"

#include <string>

#include "game/content/GameScreenTemplates.h"
#include "game/flow/GameData.h"
#include "game/ui/ControlPanelController.h"
#include "game/ui/UISprites.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using platform::Color;
using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;

const Color kBackdrop{0.05f, 0.05f, 0.08f, 0.85f};
const Color kButton{0.25f, 0.45f, 0.85f, 1.0f};
const Color kDanger{0.8f, 0.25f, 0.25f, 1.0f};

// Both anchors sit at the parent's centre, so `position` is the offset from there and `size` is
// the actual size in canvas units.
SceneObject& place(const std::string& name, platform::Transform& parent, Vector2 position, Vector2 size) {
  SceneObject& object = SceneObject::create<RectTransform>(name, parent);
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return object;
}

platform::Text& caption(SceneObject& parent, const std::string& text, int fontSize) {
  SceneObject& object = SceneObject::create<RectTransform>("Label", parent.transform());
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors at opposite corners, a zero size delta makes the label fill its parent
  // exactly.
  rect.setSizeDelta({0.0f, 0.0f});
  auto& label = object.addComponent<platform::Text>();
  label.setText(text);
  label.setFontSize(fontSize);
  label.setColor(Color::white());
  // The label covers its whole parent, so it must not take the taps meant for the button or toggle
  // beneath.
  label.setRaycastTarget(false);
  return label;
}

// Returns the button without an action; the caller adds the listener.
platform::Button& button(platform::Transform& parent, const std::string& name, const std::string& text, Vector2 position,
                         Color color) {
  const Vector2 size{420.0f, 140.0f};
  SceneObject& object = place(name, parent, position, size);
  auto& image = object.addComponent<platform::Image>();
  // The sprite is made for the same size as the rectangle, so the corners are not stretched.
  image.setSprite(UISprites::roundedRectangle(size, 30.0f));
  image.setColor(color);
  auto& widget = object.addComponent<platform::Button>();
  caption(object, text, 56);
  return widget;
}

void buildDebugPanel(SceneObject& root) {
  root.addComponent<RectTransform>();
  auto& canvas = root.addComponent<platform::Canvas>();
  canvas.setSortingOrder(DebugPanelTemplates::kSortingOrder);
  auto& scaler = root.addComponent<platform::CanvasScaler>();
  scaler.setUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution(GameScreenTemplates::kReferenceResolution);
  // Halfway between matching the width and matching the height of the reference resolution.
  scaler.setMatchWidthOrHeight(0.5f);

  const Vector2 panelSize{960.0f, 1200.0f};
  SceneObject& panel = place("Panel", root.transform(), {0.0f, 0.0f}, panelSize);
  auto& backdrop = panel.addComponent<platform::Image>();
  backdrop.setSprite(UISprites::roundedRectangle(panelSize, 40.0f));
  backdrop.setColor(kBackdrop);  // catches taps, so the game below does not see them
  platform::Transform& parent = panel.transform();

  platform::Text& levelText = caption(place("LevelText", parent, {0.0f, 480.0f}, {900.0f, 120.0f}), "", 72);
  // Buttons are 420 wide, so centres at -230 and 230 leave a gap of 40 between them and 40 to each
  // panel edge. Rows 180 apart leave the same 40 between buttons 140 high.
  platform::Button& previous = button(parent, "LevelDown", "Level -1", {-230.0f, 300.0f}, kButton);
  platform::Button& next = button(parent, "LevelUp", "Level +1", {230.0f, 300.0f}, kButton);
  platform::Button& reload = button(parent, "Reload", "Reload", {-230.0f, 120.0f}, kButton);
  platform::Button& reset = button(parent, "ResetSave", "Reset save", {230.0f, 120.0f}, kDanger);

  // Within this row the box spans -415 to -305 and the text -230 to 410, both inside the row's
  // half width of 440.
  SceneObject& toggleObject = place("SkipAds", parent, {0.0f, -80.0f}, {880.0f, 140.0f});
  auto& box = place("Box", toggleObject.transform(), {-360.0f, 0.0f}, {110.0f, 110.0f}).addComponent<platform::Image>();
  box.setSprite(UISprites::roundedRectangle({110.0f, 110.0f}, 20.0f));
  auto& mark = place("Checkmark", box.transform(), {0.0f, 0.0f}, {70.0f, 70.0f}).addComponent<platform::Image>();
  mark.setSprite(UISprites::circle(70.0f));
  mark.setColor(kButton);
  mark.setRaycastTarget(false);
  caption(place("Text", toggleObject.transform(), {90.0f, 0.0f}, {640.0f, 140.0f}), "Skip ads", 56);
  auto& toggle = toggleObject.addComponent<platform::Toggle>();
  // The row object has no image of its own: the box serves as the toggle's target graphic, and the
  // checkmark is the graphic that shows its on state.
  toggle.setTargetGraphic(&box);
  toggle.setGraphic(&mark);

  // Sits on the root, not on the panel, so that hiding the panel does not deactivate the
  // controller too.
  auto& controller = root.addComponent<ControlPanelController>();
  // A pointer to the current game's record, not a copy, so the record must outlive the controller.
  controller.data = &GameData::current().data();
  controller.levelText = levelText;
  controller.skipAdstoggle = toggle;
  controller.panel = panel;

  // The handlers capture the controller by reference, so they must not run after it is destroyed;
  // it shares the root with the widgets that call them.
  previous.onClick().addListener([&controller] { controller.increaseLevel(-1); }, &controller);
  next.onClick().addListener([&controller] { controller.increaseLevel(1); }, &controller);
  reload.onClick().addListener([&controller] { controller.hidePanel(); }, &controller);
  reset.onClick().addListener([&controller] { controller.resetSave(); }, &controller);
  toggle.onValueChanged().addListener([&controller](bool on) { controller.setSkipAds(on); }, &controller);
  // Hidden from the first frame on: its backdrop would take the game's taps.
  panel.setActive(false);
}

}  // namespace

// Made on the first call; later calls return the same template, so the reference stays valid.
const platform::Template& DebugPanelTemplates::debugPanel() {
  static const platform::Template panel("DebugPanel", buildDebugPanel);
  return panel;
}
