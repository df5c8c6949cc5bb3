/*
 * Selects the migration steps that apply to a given data version and feeds a file's text through
 * them one after another. initialize fills two pieces of shared state, the instantiated template
 * copy and a sorted list of references to steps living on that copy; migrate only reads the list.
 * release empties both, so migrate returns its input unchanged before initialize and after
 * release.
 */
#include "framework/persistence/DBMigrationManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {
namespace {

constexpr std::size_t kPaddedDigits = 6;
constexpr std::size_t kMajorDigits = 3;

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void DBMigrationManager::initialize(int currentDBVersion) {
  const int major = bringThreeDigitsVersion(currentDBVersion);
  // The list is emptied before the copy is destroyed, because its references point at components
  // of that copy.
  _versionMigrationList.clear();
  destroyCopy();  // of an initialize that was never released
  // Without a template the chain stays empty and migrate passes the text through.
  if (!_versionTemplate.isValid()) return;

  platform::SceneObject& copy = platform::instantiate(_versionTemplate, sceneObject().scene());
  _runtimeGeneratedVersionTemplate = &copy.transform();

  struct Chosen {
    platform::Ref<BaseMigration> step;
    int order;
  };
  std::vector<Chosen> chosen;
  for (BaseMigration* step : copy.getComponents<BaseMigration>()) {
    const std::string name = step->className();
    // The upper-cased name is used only for this test, so "v101" counts as 101 here and reaches
    // the stricter check below, where it is logged.
    const platform::Result<int> number = BaseMigration::versionNumberOf(upperCase(name));
    if (!number) {
      platform::Log::error("[DBMigrationManager::initialize] The step '{0}' is left out: {1}", name, number.error());
      continue;
    }
    // The comparison is strict: for data of version 100005 the major is 100, so "V100" is skipped
    // and "V101" is kept. Steps that are too old are skipped without a log entry.
    if (!(major < *number)) continue;
    // The order compares the names as written, so a lower-case "v" would leave the step without a
    // place in the chain; it is left out rather than breaking the whole migration.
    const std::optional<int> order = step->orderNumber();
    if (!order) {
      platform::Log::error("[DBMigrationManager::initialize] The step '{0}' is left out: {1}", name,
                           BaseMigration::versionNumberOf(name).error());
      continue;
    }
    chosen.push_back({step, *order});
  }
  // Steps with equal numbers, such as "V101" and "VV101", keep the order in which getComponents
  // returned them.
  std::stable_sort(chosen.begin(), chosen.end(), [](const Chosen& a, const Chosen& b) { return a.order < b.order; });
  for (const Chosen& each : chosen) _versionMigrationList.push_back(each.step);
}

std::string DBMigrationManager::migrate(const std::string& json, const std::string& fileName) {
  platform::Log::info("[DBMigrationManager::migrate] Original Data: '{0}'", json);
  std::string text = json;
  for (const platform::Ref<BaseMigration>& step : _versionMigrationList) {
    if (!step) continue;  // destroyed since initialize
    // Each step receives the previous step's output, so a step can rely on the format the one
    // before it produced. An exception leaves the loop at once and no partly migrated text is
    // returned.
    text = step->migration(text, fileName);
    platform::Log::info("[DBMigrationManager::migrate] Migrated to Version: '{0}' Filename: '{1}' Json: {2}",
                        step->className(), fileName, text);
  }
  return text;
}

void DBMigrationManager::release() {
  platform::Log::info("[DBMigrationManager::release] Released.");
  _versionMigrationList.clear();
  destroyCopy();
}

void DBMigrationManager::destroyCopy() {
  // At once, so that nothing of it is left in the scene when the start-up goes on.
  if (platform::Transform* copy = _runtimeGeneratedVersionTemplate.get()) {
    platform::Object::destroyImmediate(copy->sceneObject());
  }
  // Resetting even when the copy is already gone makes a repeated call harmless.
  _runtimeGeneratedVersionTemplate.reset();
}

std::vector<BaseMigration*> DBMigrationManager::versionMigrationList() const {
  std::vector<BaseMigration*> steps;
  for (const platform::Ref<BaseMigration>& step : _versionMigrationList) {
    // Leaves out steps destroyed since initialize, as migrate does, so the returned pointers are
    // non-null. They are borrowed and stop being valid once the copy is destroyed.
    if (BaseMigration* live = step.get()) steps.push_back(live);
  }
  return steps;
}

int DBMigrationManager::bringThreeDigitsVersion(int version) {
  std::string digits = std::to_string(version);
  // Pads on the right, so a short number is read as leading digits: 1012 becomes "101200" and
  // gives 101.
  if (digits.size() <= kPaddedDigits - 1) digits.append(kPaddedDigits - digits.size(), '0');
  const platform::Result<int> major = BaseMigration::versionNumberOf(digits.substr(0, kMajorDigits));
  return major ? *major : 0;
}

}  // namespace Orvel
