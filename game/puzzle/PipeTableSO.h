#pragma once
// Authored alongside the pipe tables; carries no data and no behaviour of its own.

#include "platform/scene/Component.h"

class PipeTableSO : public platform::Component {};
