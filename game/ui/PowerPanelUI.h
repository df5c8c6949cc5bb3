#pragma once
// The race HUD's power readout.

#include "game/ui/TextReadoutUI.h"

class PowerPanelUI : public TextReadoutUI {};
