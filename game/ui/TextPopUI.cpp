/*
 * Compares the readout's text with the last one seen and, on a difference, restarts a scale tween
 * that ends at the scale recorded in awake().
 */
#include "game/ui/TextPopUI.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "game/ui/TextReadoutUI.h"

void TextPopUI::setReadout(TextReadoutUI& readout) {
  _readout = readout;
  // Counts the current text as already seen, so attaching a readout causes no pop.
  _shown = readout.text();
}

void TextPopUI::awake() { _restScale = transform().localScale(); }

void TextPopUI::onDisable() {
  platform::Tween::kill(transform());
  transform().setLocalScale(_restScale);
}

void TextPopUI::lateUpdate() {
  const TextReadoutUI* readout = _readout.get();
  if (readout == nullptr || readout->text() == _shown) return;
  _shown = readout->text();
  // Two live tweens would both write this scale.
  platform::Tween::kill(transform());
  platform::Transform& own = transform();
  platform::Tween::fromTo([&own] { return own.localScale(); }, [&own](platform::Vector3 s) { own.setLocalScale(s); },
                          _restScale * PEAK_SCALE, _restScale, SECONDS)
      .setEase(platform::Ease::OutBack)
      .setUnscaled()
      .setTarget(own);
}
