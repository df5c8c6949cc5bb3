#pragma once
// Marks where a level places the player rocket; its transform is the spawn location.

#include "platform/scene/Component.h"

class SpawnPoint : public platform::Component {};
