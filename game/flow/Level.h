#pragma once
// On the root of every level template: the spawn point, the finish-line marker, the height to
// reach, the sky and fog colours and the AI rockets of the level.

#include <vector>

#include "game/flow/FinishLine.h"
#include "game/flow/LevelSO.h"
#include "game/flow/SpawnPoint.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

class RocketAI;

class Level : public platform::Component {
 public:
  /// Height of the finish-line marker below the target height, world units.
  static constexpr float FINISH_LINE_BELOW_TARGET = 20.0f;

  /// Places the finish line, sets the sky and fog, and initializes the AI rockets.
  void initialize(LevelSO& levelSO);

  platform::Transform& spawnLocation() const;
  float targetDistance() const { return _targetDistance; }
  LevelSO* levelSO() const { return _levelSO.get(); }
  FinishLine* finishLine() const { return _finishLine.get(); }
  std::vector<RocketAI*> aiVehicles() const;

 protected:
  void awake() override;

 private:
  void setSkybox(const LevelSO& levelSO);
  void setupAI();

  platform::Ref<SpawnPoint> _spawnPoint;
  platform::Ref<FinishLine> _finishLine;
  float _targetDistance = 0.0f;
  std::vector<platform::Ref<RocketAI>> _AIVehicles;
  platform::Ref<LevelSO> _levelSO;
};
