#pragma once
// Builds the level scene from its template and destroys the previous one (at the end of the
// frame, so both exist until then); restores the sky colours it changes when it goes.

#include "framework/core/BaseSingleton.h"
#include "game/flow/Level.h"
#include "game/flow/LevelSO.h"
#include "game/flow/TemplateLibrary.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class LevelGenerator : public Orvel::BaseSingleton<LevelGenerator> {
 public:
  void setTemplates(TemplateLibrary::Lookup levels) { _levelTemplates = std::move(levels); }

  void initialize() {}
  /// Throws the ConfigurationError of `loadLevel` (from `origin`) when `levelSO`'s template is unknown.
  void checkTemplate(const LevelSO& levelSO, const char* origin) const;
  /// The new level, placed at the origin and initialized.
  Level& loadLevel(LevelSO& levelSO);
  Level* generatedLevel() const { return _generatedLevel.get(); }
  LevelSO* levelSO() const { return _levelSO.get(); }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void destroyLevel();

  TemplateLibrary::Lookup _levelTemplates;
  platform::Ref<LevelSO> _levelSO;
  platform::Ref<Level> _generatedLevel;
  platform::Color _originalTopColor;
  platform::Color _originalBottomColor;
};
