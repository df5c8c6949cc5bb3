#pragma once
// A choice among named options. The model is the value (the index of the chosen option), the
// options and the caption text that shows the chosen one; a click opens or closes the list, which
// the renderer draws from `isExpanded` and `options`.

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;

class Dropdown : public Selectable {
 public:
  const std::vector<std::string>& options() const { return options_; }
  void setOptions(std::vector<std::string> options);
  void addOptions(const std::vector<std::string>& options);
  void clearOptions();

  /// The index of the chosen option; 0 when there are none.
  int value() const { return value_; }
  /// Clamped to the options; tells the listeners when the value changes.
  void setValue(int value) { set(value, true); }
  void setValueWithoutNotify(int value) { set(value, false); }
  Listeners<int>& onValueChanged() { return onValueChanged_; }

  /// Shows the chosen option's text (empty without options).
  Text* captionText() const { return captionText_.get(); }
  void setCaptionText(Text* text);
  void refreshShownValue();

  bool isExpanded() const { return expanded_; }
  void show() { expanded_ = true; }
  void hide() { expanded_ = false; }

  bool handlesPointerEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, const PointerEventData& data) override;

 private:
  void set(int value, bool notify);

  std::vector<std::string> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  bool expanded_ = false;
  Listeners<int> onValueChanged_;
};

}  // namespace platform
