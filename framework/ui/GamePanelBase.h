#pragma once
// A panel that shows and hides its whole object.
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class GamePanelBase : public platform::Component {
 public:
  void show() { sceneObject().setActive(true); }
  void hide() { sceneObject().setActive(false); }
};
