#pragma once
// Runs the chain of migration steps over the JSON text of every save file when the saved data is
// older than the application. The steps are BaseMigration components on the root of an authored
// template; `initialize` makes a copy of it, picks the steps newer than the saved data and orders
// them by version, `migrate` passes one file's text through them, `release` destroys the copy.
// The save database calls initialize once, migrate once per file and release once.

#include <string>
#include <vector>

#include "framework/core/BaseSingleton.h"
#include "framework/persistence/BaseMigration.h"
#include "platform/core/Ref.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace Orvel {

class DBMigrationManager : public BaseSingleton<DBMigrationManager> {
 public:
  /// Not read by the run-time flow.
  static constexpr const char* TEST_JSON_VERSION_NUMBER = "V100";
  static constexpr const char* MIGRATION_CLASSES_PATH = "/Temp/Versions/";

  // Authoring ----------------------------------------------------------------------------------

  /// The template whose root carries the steps. An invalid (empty) template counts as one
  /// without steps.
  void setVersionTemplate(platform::Template versionTemplate) { _versionTemplate = std::move(versionTemplate); }
  const platform::Template& versionTemplate() const { return _versionTemplate; }

  // The chain ----------------------------------------------------------------------------------

  /// Prepares the chain for saved data of version `currentDBVersion`: the steps whose version
  /// number is above its three-digit major, in ascending order. A step whose name gives no
  /// version number is logged and left out.
  void initialize(int currentDBVersion);
  /// `json` passed through every step of the chain in order; a failing step's exception goes on.
  std::string migrate(const std::string& json, const std::string& fileName);
  /// Drops the chain and destroys the template copy.
  void release();

  /// The chain between initialize and release, in application order.
  std::vector<BaseMigration*> versionMigrationList() const;
  /// The copy of the template made by initialize; null outside initialize and release.
  platform::Transform* runtimeGeneratedVersionTemplate() const { return _runtimeGeneratedVersionTemplate.get(); }

  /// The first three digits of the version, written in decimal and padded on the right with
  /// zeros to six digits when it has at most five: 1 -> 100, 12 -> 120, 10203 -> 102,
  /// 100005 -> 100, 1234567 -> 123.
  static int bringThreeDigitsVersion(int version);

 private:
  void destroyCopy();

  platform::Template _versionTemplate;
  std::vector<platform::Ref<BaseMigration>> _versionMigrationList;
  platform::Ref<platform::Transform> _runtimeGeneratedVersionTemplate;
};

}  // namespace Orvel
