/*
 * Keeps the last heat and passes it unclamped to the inner bar's fill; unset references are
 * skipped.
 */
#include "game/ui/HeatBarUI.h"

void HeatBarUI::initialize() {
  _heatValue = 0.0f;
  if (_heatInnerBar) _heatInnerBar->setFillAmount(0.0f);
}

void HeatBarUI::update(float heat) {
  _heatValue = heat;
  if (_heatInnerBar) _heatInnerBar->setFillAmount(heat);
}

void HeatBarUI::setPoint(platform::Vector3 position) {
  if (_cachedTransform) _cachedTransform->setPosition(position);
}
