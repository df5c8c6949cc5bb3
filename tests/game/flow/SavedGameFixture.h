#pragma once
// The world the economy runs in: the authored game data, the event bus, and the game's save
// database writing real save files into a temporary data directory. The database has just
// started on an empty directory, so the record holds a fresh game (1000 money, both upgrade
// levels 1) and its file exists.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/Dispatcher.h"
#include "framework/persistence/BaseDatabase.h"
#include "game/flow/Database.h"
#include "game/flow/DataSO.h"
#include "game/flow/GameData.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/storage/TextAssets.h"
#include "support/EngineFixture.h"

class SavedGameFixture : public EngineFixture {
 protected:
  SavedGameFixture() {
    auto& data = engine.addModule(std::make_unique<platform::DataDirectory>(directory.path()));
    engine.addModule(std::make_unique<platform::Preferences>(data));  // the settings switches
    gameData = &engine.addModule(GameData::load(platform::TextAssets(PIPEROCKET_SOURCE_DIR "/assets")));
    platform::SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
    platform::SceneObject& holder = platform::SceneObject::create("Database");
    holder.setActive(false);
    database = &holder.addComponent<Database>();
    database->setSaveData(gameData->saveData());
    holder.setActive(true);
  }

  /// The player record as its save file holds it now.
  std::unique_ptr<DataSO> savedRecord() const {
    const platform::Result<std::string> text = Orvel::BaseDatabase::readSaveFile(database->saveFilePath(0));
    auto saved = std::make_unique<DataSO>();
    if (!text || !saved->overwriteFromJson(*text)) ADD_FAILURE() << "the save file cannot be read: " << text.error();
    return saved;
  }

  DataSO& record() const { return gameData->data(); }

  TemporaryDirectory directory;
  GameData* gameData = nullptr;
  Database* database = nullptr;
};
