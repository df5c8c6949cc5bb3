#pragma once
// Base of the game screen's widgets that follow the race (IRaceView, the gameplay manager): every
// frame it asks the derived widget whether it shows now and lets it refresh, and shows or hides it
// through its canvas group, which never catches a pointer. Without a race view it stays hidden.

#include "game/race/InterfaceRef.h"
#include "game/ui/IRaceView.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasGroup.h"

class RaceWidgetUI : public platform::Component {
 public:
  void setCanvasGroup(platform::CanvasGroup& group);
  bool isShowing() const { return _showing; }

 protected:
  void update() override;
  virtual bool shows(const IRaceView& race) const = 0;
  virtual void refresh(const IRaceView& race) = 0;

 private:
  platform::Ref<platform::CanvasGroup> _group;
  InterfaceRef<IRaceView> _race;
  bool _showing = false;
};
