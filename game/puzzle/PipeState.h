#pragma once
// Whether a pipe part is plugged into the network (the root always is).

#include <cstdint>

enum class PipeState : std::int32_t { Idle = 0, Connected = 1 };
