#pragma once
// The mark a settings switch shows while it is off (a slash across its icon): the switch itself
// shows its graphic (the waves) only while on, and this shows the mark in the other state, however
// the switch was set (by a tap or from the stored settings without telling anyone).
//
//   toggleObject.addComponent<ToggleIconUI>().setParts(toggle, slashImage);

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

class ToggleIconUI : public platform::Component {
 public:
  void setParts(platform::Toggle& toggle, platform::Image& offMark);

 protected:
  void onEnable() override { refresh(); }
  void lateUpdate() override { refresh(); }

 private:
  void refresh();

  platform::Ref<platform::Toggle> _toggle;
  platform::Ref<platform::Image> _offMark;
};
