/*
 * Swaps one level scene for another: the old one is destroyed, then the named template is
 * instantiated, moved to the origin and initialized. The sky's colours are read on waking, before
 * a level overwrites them, and written back on destruction.
 */
#include "game/flow/LevelGenerator.h"

#include "framework/core/ConfigurationError.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void LevelGenerator::awake() {
  if (!awakeSingleton()) return;
  if (const auto sky = platform::RenderSettings::skybox()) {
    _originalTopColor = sky->getColor("_TopColor");
    _originalBottomColor = sky->getColor("_BottomColor");
  }
}

void LevelGenerator::onDestroy() {
  if (const auto sky = platform::RenderSettings::skybox()) {
    sky->setColor("_TopColor", _originalTopColor);
    sky->setColor("_BottomColor", _originalBottomColor);
  }
}

void LevelGenerator::checkTemplate(const LevelSO& levelSO, const char* origin) const {
  // Only the lookup's throw matters here; the template is dropped. Since loadLevel destroys the
  // current level before its own lookup, checking first finds an unknown name while that level
  // still stands.
  TemplateLibrary::find(_levelTemplates, levelSO.levelTemplate, origin);
}

Level& LevelGenerator::loadLevel(LevelSO& levelSO) {
  _levelSO = levelSO;
  destroyLevel();
  const platform::Template source =
      TemplateLibrary::find(_levelTemplates, levelSO.levelTemplate, "LevelGenerator::loadLevel");
  platform::SceneObject& root = platform::instantiate(source, sceneObject().scene());
  root.transform().setPosition(platform::Vector3::zero());
  Level* level = root.getComponent<Level>();
  if (!level) {
    // The instance is already in the scene, so it is destroyed before the throw rather than left
    // there.
    platform::Object::destroy(root);
    throw Orvel::ConfigurationError("[LevelGenerator::loadLevel] Template '" + levelSO.levelTemplate + "' has no Level!");
  }
  _generatedLevel = level;
  level->initialize(levelSO);
  return *level;
}

void LevelGenerator::destroyLevel() {
  if (Level* level = _generatedLevel.get()) platform::Object::destroy(level->sceneObject());
  _generatedLevel.reset();
}
