#pragma once
// The smaller start-up component: it only sets the target frame rate (60) when it starts.

#include "platform/scene/Component.h"

namespace Orvel {

class ApplicationManager : public platform::Component {
 protected:
  void start() override;
};

}  // namespace Orvel
