/*
 * Keeps the chosen index, the options and the caption in step. Value changes go through set, which
 * clamps, updates the caption and then notifies if asked; clearOptions resets the index directly,
 * without notifying.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace platform {

void Dropdown::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  set(value_, false);
  // Needed even after set, which returns early when the index stays the same although the text at
  // that index may be new.
  refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  refreshShownValue();
}

void Dropdown::clearOptions() {
  options_.clear();
  value_ = 0;
  refreshShownValue();
}

void Dropdown::setCaptionText(Text* text) {
  captionText_ = text;
  refreshShownValue();
}

void Dropdown::refreshShownValue() {
  Text* caption = captionText_.get();
  if (!caption) return;
  caption->setText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]);
}

bool Dropdown::handlesPointerEvent(PointerEventType type) const {
  return type == PointerEventType::PointerClick || Selectable::handlesPointerEvent(type);
}

void Dropdown::onPointerEvent(PointerEventType type, const PointerEventData& data) {
  if (type != PointerEventType::PointerClick) {
    Selectable::onPointerEvent(type, data);
    return;
  }
  if (data.button == PointerButton::Left && isActiveAndEnabled() && isInteractable()) expanded_ = !expanded_;
}

void Dropdown::set(int value, bool notify) {
  // With three options, 7 becomes 2. The empty case is separate because std::clamp requires the
  // upper bound not to be below the lower.
  const int clamped = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  if (clamped == value_) return;
  value_ = clamped;
  // The caption is updated first, so listeners already see the new text.
  refreshShownValue();
  if (notify) onValueChanged_.invokeFrom(*this, value_);
}

}  // namespace platform
