#pragma once
// The per-frame hooks of a component, as bits of a mask: the frame loop visits a component only in
// the walks of the hooks its type overrides (see FrameHookProbe in Component.h).

#include <cstdint>

namespace platform {

enum FrameHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kEveryFrameHook = 7 };

}  // namespace platform
