#pragma once
// Marks the finish line of a level; the level moves it 20 units below the target height when it is
// built. The race ends at the target height, not at the marker.

#include "platform/scene/Component.h"

class FinishLine : public platform::Component {};
