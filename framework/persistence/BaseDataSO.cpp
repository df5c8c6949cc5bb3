/*
 * Names the framework's saved fields for the JSON text and puts them back to fresh-game values.
 */
#include "framework/persistence/BaseDataSO.h"

#include "platform/log/Log.h"

namespace Orvel {

const platform::FieldTable<BaseDataSO>& BaseDataSO::fields() {
  // These strings are the member names in existing saves; after a rename, the old member no longer
  // reaches its field.
  static const platform::FieldTable<BaseDataSO> table{
      platform::field("level", &BaseDataSO::level),
      platform::field("version", &BaseDataSO::version),
      platform::field("firstLaunchTime", &BaseDataSO::firstLaunchTime),
      platform::field("initialPlayTime", &BaseDataSO::initialPlayTime),
      platform::field("disableAds", &BaseDataSO::disableAds),
      platform::field("disableHaptic", &BaseDataSO::disableHaptic),
      platform::field("sound", &BaseDataSO::sound),
  };
  return table;
}

void BaseDataSO::reset() {
  level = 1;
  // BaseDatabase::reset stamps the expected version over this zero before it saves.
  version = 0;
  firstLaunchTime = 0;
  initialPlayTime = 0;
  disableAds = false;
  disableHaptic = false;
  sound = true;
  platform::Log::info("[BaseDataSO::reset]");
}

}  // namespace Orvel
