#pragma once
// The shape of a pipe part; no behaviour depends on it.

#include <cstdint>

enum class PipeType : std::int32_t { Pipe_1 = 0, Pipe_2_Left = 1, Pipe_2_Right = 2, Pipe_2_Vertical = 3, Pipe_2 = 4, Pipe3 = 5 };
