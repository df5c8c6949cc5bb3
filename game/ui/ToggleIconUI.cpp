/*
 * Polls the toggle and writes to the mark only when both have the same state, which means it is
 * outdated.
 */
#include "game/ui/ToggleIconUI.h"

void ToggleIconUI::setParts(platform::Toggle& toggle, platform::Image& offMark) {
  _toggle = &toggle;
  _offMark = &offMark;
  refresh();
}

void ToggleIconUI::refresh() {
  platform::Toggle* toggle = _toggle.get();
  platform::Image* mark = _offMark.get();
  if (toggle && mark && mark->enabled() == toggle->isOn()) mark->setEnabled(!toggle->isOn());
}
