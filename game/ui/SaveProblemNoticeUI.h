#pragma once
// Tells the player, once in a run, that their progress cannot be saved, and why: when the first
// save fails (a full or read-only disk, a data directory that is a file), a banner with a headline
// and the failure's reason shows over the game screen for a few seconds. It catches no pointers,
// so the game plays on under it.

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/FileWriter.h"
#include "platform/ui/Text.h"

class SaveProblemNoticeUI : public platform::Component {
 public:
  /// Real seconds the banner stays.
  static constexpr float kShownSeconds = 8.0f;

  /// The banner (inactive until a save fails) and the text that takes the reason.
  void setWidgets(platform::SceneObject& banner, platform::Text& reason);

  bool hasShown() const { return _shown; }

 protected:
  void update() override;

 private:
  platform::Ref<platform::SceneObject> _banner;
  platform::Ref<platform::Text> _reason;
  /// The engine's writer, which outlives every scene.
  platform::FileWriter* _writer = nullptr;
  bool _shown = false;
  float _secondsLeft = 0.0f;
};
