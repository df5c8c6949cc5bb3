/*
 * Serves the framework's save version calls from the player record, which is looked up again at
 * each access.
 */
#include "game/flow/Database.h"

#include "framework/core/ConfigurationError.h"

Orvel::BaseDataObject& Database::getDatabaseSO() { return dataSO(); }

int Database::getDBVersion() { return dataSO().version; }

void Database::setDBVersion(int version) { dataSO().version = version; }

int Database::getPreviousVersionNumber() {
  DataSO fresh;  // construction values, so version 0 unless the file says otherwise
  return readPreviousVersion(fresh, saveFileName(fresh.typeName(), 0));
}

DataSO& Database::dataSO() {
  // An empty list, a null entry and an entry of another type all give null, hence the same error.
  DataSO* record = saveData().empty() ? nullptr : dynamic_cast<DataSO*>(saveData()[0].get());
  if (!record) throw Orvel::ConfigurationError("[Database::getDatabaseSO] DataSO could not be found!");
  return *record;
}
