#pragma once
// A plain record naming one pipe part; nothing reads it.

#include "platform/core/Ref.h"

class Pipe;

struct PipeData {
  platform::Ref<Pipe> pipe;
};
