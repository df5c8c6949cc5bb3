#pragma once
// The moments of an application at which time-based jobs are considered.
#include <string>

namespace Orvel {

enum class JobScene { MENU, INGAME, ENDGAME };

/// "MENU", "INGAME", "ENDGAME".
std::string toLogText(JobScene scene);

}  // namespace Orvel
