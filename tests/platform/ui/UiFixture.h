#pragma once
// A running engine with a portrait screen and helpers that build UI the way content builders do:
// canvases with a scaler, rect transforms placed by anchors, widgets on them.

#include <gtest/gtest.h>

#include <string>

#include "platform/math/Vector2.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace ui_test {

struct Placement {
  platform::Vector2 anchorMin{0.5f, 0.5f};
  platform::Vector2 anchorMax{0.5f, 0.5f};
  platform::Vector2 pivot{0.5f, 0.5f};
  platform::Vector2 anchoredPosition;
  platform::Vector2 sizeDelta{100.0f, 100.0f};
};

class UiFixture : public EngineFixture {
 protected:
  UiFixture() { platform::Screen::setSize(1080, 1920); }

  /// A root canvas scaled for a 1080 x 1920 reference; `match` 0 follows the width, 1 the height.
  platform::Canvas& canvas(const std::string& name, int sortingOrder = 0, float match = 0.5f) {
    auto& object = platform::SceneObject::create<platform::RectTransform>(name);
    auto& scaler = object.addComponent<platform::CanvasScaler>();
    scaler.setUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({1080.0f, 1920.0f});
    scaler.setMatchWidthOrHeight(match);
    auto& created = object.addComponent<platform::Canvas>();
    created.setSortingOrder(sortingOrder);
    return created;
  }

  static platform::RectTransform& place(const std::string& name, platform::Transform& parent, const Placement& at) {
    auto& object = platform::SceneObject::create<platform::RectTransform>(name, parent);
    auto& rect = *object.getComponent<platform::RectTransform>();
    rect.setAnchors(at.anchorMin, at.anchorMax);
    rect.setPivot(at.pivot);
    rect.setAnchoredPosition(at.anchoredPosition);
    rect.setSizeDelta(at.sizeDelta);
    return rect;
  }

  /// A point-anchored rectangle of `size` whose centre is `centre` units from the parent's centre.
  static platform::RectTransform& box(const std::string& name, platform::Transform& parent, platform::Vector2 centre,
                                      platform::Vector2 size) {
    return place(name, parent, Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size});
  }
};

}  // namespace ui_test
