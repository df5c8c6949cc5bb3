#pragma once
// A HUD readout that owns one text, written by the race data panel: the base of the power and
// speed readouts.

#include <string>
#include <utility>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

class TextReadoutUI : public platform::Component {
 public:
  void setTextWidget(platform::Text& text) { _text = text; }

  /// Empty without a text widget.
  virtual std::string text() const { return shownText(); }
  virtual void setText(std::string value) { show(std::move(value)); }

  /// What the widget shows now; a readout that animates may show a step on the way to `text`.
  std::string shownText() const { return _text ? _text->text() : std::string(); }

 protected:
  void show(std::string value) {
    if (_text) _text->setText(std::move(value));
  }

 private:
  platform::Ref<platform::Text> _text;
};
