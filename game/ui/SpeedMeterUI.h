#pragma once
// The race HUD's speed readout.

#include "game/ui/TextReadoutUI.h"

class SpeedMeterUI : public TextReadoutUI {};
