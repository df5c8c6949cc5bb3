/*
 * Folds the rockets, then the boards, then the player record and phase into one running hash. The
 * result depends on the order of the adds as well as on the values, so reordering or inserting one
 * changes every digest.
 */
#include "game/flow/StateDigest.h"

#include "game/flow/DataSO.h"
#include "game/flow/GameData.h"
#include "game/flow/GameStateSO.h"
#include "game/puzzle/PipePanel.h"
#include "game/race/Rocket.h"
#include "platform/core/Hash64.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"

namespace {
void addVector(platform::Hash64& hash, const platform::Vector3& vector) { hash.add(vector.x).add(vector.y).add(vector.z); }
}  // namespace

std::uint64_t StateDigest::compute() {
  platform::Hash64 hash;
  // Objects in hierarchy order, which a replay rebuilds the same; instance ids would not be.
  const std::vector<Rocket*> rockets = platform::findObjectsOfType<Rocket>(true);
  // The count goes in ahead of the entries, so a missing rocket shows even where the values that
  // follow happen to look alike.
  hash.add(static_cast<int>(rockets.size()));
  for (const Rocket* rocket : rockets) {
    addVector(hash, rocket->transform().position());
    addVector(hash, rocket->velocity());
    hash.add(rocket->heat()).add(rocket->hasExploded());
  }
  const std::vector<PipePanel*> boards = platform::findObjectsOfType<PipePanel>(true);
  hash.add(static_cast<int>(boards.size()));
  for (const PipePanel* board : boards) {
    for (const auto& row : board->table5x5()) {
      for (bool taken : row) hash.add(taken);
    }
    hash.add(board->power());
  }
  const GameData* data = platform::Engine::current().module<GameData>();
  // Hashed in both cases: without game data the digest ends on this false instead of skipping the
  // section unmarked.
  hash.add(data != nullptr);
  if (data) {
    const DataSO& record = data->data();
    hash.add(record.money).add(record.level).add(record.speedUpgradeLevel).add(record.coolerUpgradeLevel);
    hash.add(static_cast<int>(data->gameState().gamePhase));
  }
  return hash.value();
}
