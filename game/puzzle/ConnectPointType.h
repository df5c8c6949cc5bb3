#pragma once
// Which end of a pipe part a connection point is.

#include <cstdint>

enum class ConnectPointType : std::int32_t { IN = 0, OUT = 1 };
