#pragma once
// The race HUD's power readout. Its text is what the panel last wrote, readable at once; on
// screen the number counts there from the one shown before (ease out, in unscaled time), so a
// part plugging in reads as power flowing into the rocket. A text whose label changes, a hidden
// readout and reduced motion show the new text at once.

#include <string>

#include "game/ui/TextReadoutUI.h"

class PowerPanelUI : public TextReadoutUI {
 public:
  /// Seconds a count takes.
  static constexpr float COUNT_SECONDS = 0.35f;

  std::string text() const override { return _counting ? _target : shownText(); }
  void setText(std::string value) override;

  bool isCounting() const { return _counting; }

 protected:
  void update() override;
  void onDisable() override;

 private:
  void finish();

  std::string _target;
  std::string _label;  // the text before the number, shared by both ends of a count
  double _from = 0.0;
  double _to = 0.0;
  float _elapsed = 0.0f;
  bool _counting = false;
};
