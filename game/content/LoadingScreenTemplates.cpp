/*
 * Builds the loading screen as one canvas: a full-screen cover, a progress bar lying on its
 * background, and a text above the bar. The widgets are made first and then handed to the
 * transition agent on the root, which works them from there. The template itself is created once
 * and shared by all callers.
 */
#include "game/content/LoadingScreenTemplates.h"

#include "framework/scenes/TransitionAgent.h"
#include "game/content/GameScreenTemplates.h"
#include "game/ui/UISprites.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using platform::Color;
using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;

// Equal anchors give a widget of fixed size; anchors in opposite corners stretch it with the
// parent, and size is then added to the parent's.
SceneObject& widgetObject(const char* name, platform::Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 position, Vector2 size) {
  SceneObject& object = SceneObject::create<RectTransform>(name, parent);
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.setAnchors(anchorMin, anchorMax);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return object;
}

platform::Image& image(SceneObject& object, Color color, bool catchesPointer = false) {
  auto& widget = object.addComponent<platform::Image>();
  widget.setColor(color);
  widget.setRaycastTarget(catchesPointer);
  return widget;
}

void buildLoadingScreen(SceneObject& root) {
  root.addComponent<RectTransform>();
  auto& canvas = root.addComponent<platform::Canvas>();
  canvas.setSortingOrder(LoadingScreenTemplates::kSortingOrder);
  auto& scaler = root.addComponent<platform::CanvasScaler>();
  scaler.setUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution(GameScreenTemplates::kReferenceResolution);
  scaler.setMatchWidthOrHeight(0.5f);
  platform::Transform& parent = root.transform();

  // Corner anchors with zero size and offset fill the canvas on a screen of any shape. It is
  // created first so that the bar and the text are drawn over it.
  platform::Image& cover = image(widgetObject("Cover", parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}),
                                 Color{0.09f, 0.11f, 0.2f, 1.0f}, true);  // swallows taps while a scene changes

  const Vector2 barSize{760.0f, 56.0f};
  const Vector2 barAnchor{0.5f, 0.5f};
  platform::Image& background =
      image(widgetObject("LoadingBarBG", parent, barAnchor, barAnchor, {0.0f, -240.0f}, barSize), Color{1, 1, 1, 0.2f});
  background.setSprite(UISprites::roundedRectangle(barSize, barSize.y * 0.5f));
  // Same anchor, position and size as the background, so the full bar covers it exactly.
  platform::Image& bar =
      image(widgetObject("LoadingBar", parent, barAnchor, barAnchor, {0.0f, -240.0f}, barSize), Color{0.3f, 0.85f, 0.4f, 1});
  bar.setSprite(UISprites::roundedRectangle(barSize, barSize.y * 0.5f));
  // Progress uncovers the bar instead of stretching it, which keeps the rounded ends intact; at
  // zero nothing of it shows.
  bar.setType(platform::Image::Type::Filled);
  bar.setFillMethod(platform::Image::FillMethod::Horizontal);
  bar.setFillAmount(0.0f);

  auto& text = widgetObject("ProgressText", parent, barAnchor, barAnchor, {0.0f, -160.0f}, {760.0f, 90.0f})
                   .addComponent<platform::Text>();
  text.setFontSize(60);
  text.setColor(Color::white());
  text.setRaycastTarget(false);

  auto& agent = root.addComponent<Orvel::TransitionAgent>();
  // The agent gets plain pointers to widgets below its own object.
  agent.setTransitionImage(&cover);
  agent.setLoadingBar(&bar);
  agent.setLoadingBarBG(&background);
  agent.setProgressText(&text);
}

}  // namespace

const platform::Template& LoadingScreenTemplates::loadingScreen() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold on to it.
  static const platform::Template screen("LoadingScreen", buildLoadingScreen);
  return screen;
}
