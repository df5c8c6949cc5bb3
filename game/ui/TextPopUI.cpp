#include "game/ui/TextPopUI.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

void TextPopUI::setText(platform::Text& text) {
  _text = &text;
  _shown = text.text();
}

void TextPopUI::awake() { _restScale = transform().localScale(); }

void TextPopUI::onDisable() {
  platform::Tween::kill(transform());
  transform().setLocalScale(_restScale);
}

void TextPopUI::lateUpdate() {
  const platform::Text* text = _text.get();
  if (text == nullptr || text->text() == _shown) return;
  _shown = text->text();
  platform::Tween::kill(transform());
  platform::Transform& own = transform();
  platform::Tween::fromTo([&own] { return own.localScale(); }, [&own](platform::Vector3 s) { own.setLocalScale(s); },
                          _restScale * PEAK_SCALE, _restScale, SECONDS)
      .setEase(platform::Ease::OutBack)
      .setUnscaled()
      .setTarget(own);
}
