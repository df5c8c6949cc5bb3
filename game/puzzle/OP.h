#pragma once
// The operation a pipe part applies to the value that reaches it.

#include <cstdint>

enum class OP : std::int32_t { Plus = 0, Multiply = 1 };
