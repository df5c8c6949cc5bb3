#pragma once
// Marks the holder under which a level's pipe bag is attached; no data, no behaviour.

#include "platform/scene/Component.h"

class PipeBag : public platform::Component {};
