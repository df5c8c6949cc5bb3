/*
 * Fits a newly built level scene to its LevelSO. Waking up looks up the spawn point and finish
 * line among the children; initialize then moves the finish line, colours the scene and
 * initializes the AI rockets. Later callers ask for the spawn transform, which must exist, and for
 * the rockets still alive.
 */
#include "game/flow/Level.h"

#include "framework/core/ConfigurationError.h"
#include "game/race/RocketAI.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void Level::awake() {
  _spawnPoint = getComponentInChildren<SpawnPoint>(true);
  _finishLine = getComponentInChildren<FinishLine>(true);
}

void Level::initialize(LevelSO& levelSO) {
  _targetDistance = levelSO.targetDistance;
  if (FinishLine* finish = _finishLine.get()) {
    platform::Transform& marker = finish->transform();
    const platform::Vector3 at = marker.position();
    // Height is the y axis: a target of 2000 puts the marker at 1980, while x and z stay as
    // authored.
    marker.setPosition(platform::Vector3(at.x, _targetDistance - FINISH_LINE_BELOW_TARGET, at.z));
  }
  _levelSO = levelSO;
  setSkybox(levelSO);
  setupAI();
}

platform::Transform& Level::spawnLocation() const {
  SpawnPoint* spawn = _spawnPoint.get();
  if (!spawn) throw Orvel::ConfigurationError("[Level::spawnLocation] The level has no spawn point!");
  return spawn->transform();
}

std::vector<RocketAI*> Level::aiVehicles() const {
  std::vector<RocketAI*> alive;
  for (const auto& rocket : _AIVehicles) {
    // References whose rocket is gone are skipped, so the result can be shorter than the list
    // setupAI filled.
    if (rocket) alive.push_back(rocket.get());
  }
  return alive;
}

void Level::setSkybox(const LevelSO& levelSO) {
  if (const auto sky = platform::RenderSettings::skybox()) {
    sky->setColor("_TopColor", levelSO.skyboxTopColor);
    sky->setColor("_BottomColor", levelSO.skyboxBottomColor);
  }
  platform::RenderSettings::setFogColor(levelSO.fogColor);
  // The ambient light comes from the level's own sky above and its hazy ground below, both mostly
  // white and only tinted by the level's colours: under a cyan or indigo sky the red rocket stays red.
  const auto tinted = [](platform::Color colour) { return platform::Color::lerp(platform::Color::white(), colour, 0.35f); };
  // A colour channel at 0 comes out as 0.65 × 0.72 = 0.468 and a full one as 0.72.
  const platform::Color sky = tinted(levelSO.skyboxBottomColor) * 0.72f;
  const platform::Color ground = tinted(levelSO.fogColor) * 0.5f;
  platform::RenderSettings::setAmbientHemisphere(platform::Color(sky.r, sky.g, sky.b, 1.0f),
                                                 platform::Color(ground.r, ground.g, ground.b, 1.0f));
}

void Level::setupAI() {
  // Emptying the list first keeps a second initialize from listing a rocket twice.
  _AIVehicles.clear();
  for (RocketAI* rocket : getComponentsInChildren<RocketAI>(true)) {
    _AIVehicles.emplace_back(rocket);
    rocket->initialize();
  }
}
