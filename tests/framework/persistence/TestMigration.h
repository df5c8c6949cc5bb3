#pragma once
// A migration step whose name and rewrite a test chooses, and a template that carries such steps.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/persistence/BaseMigration.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

namespace persistence_test {

class TestMigration : public Orvel::BaseMigration {
 public:
  using Rewrite = std::function<std::string(const std::string& json, const std::string& fileName)>;

  /// Without a rewrite the step keeps the base's migration, which is not implemented.
  explicit TestMigration(std::string className, Rewrite rewrite = nullptr)
      : className_(std::move(className)), rewrite_(std::move(rewrite)) {}

  std::string className() const override { return className_; }
  std::string migration(const std::string& json, const std::string& fileName) override {
    if (!rewrite_) return BaseMigration::migration(json, fileName);
    return rewrite_(json, fileName);
  }

 private:
  std::string className_;
  Rewrite rewrite_;
};

struct StepSpec {
  std::string className;
  TestMigration::Rewrite rewrite;
};

/// A template "Versions" whose root carries the steps, in this order.
inline platform::Template versionsTemplate(std::vector<StepSpec> steps) {
  return platform::Template("Versions", [steps](platform::SceneObject& root) {
    for (const StepSpec& step : steps) root.addComponent<TestMigration>(step.className, step.rewrite);
  });
}

/// A step that appends its own name to a "trail" string member, so the order shows in the text.
inline TestMigration::Rewrite appendToTrail(const std::string& name) {
  return [name](const std::string& json, const std::string&) {
    const std::string marker = "\"trail\":\"";
    std::string text = json;
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) return text;
    text.insert(at + marker.size(), name + ">");
    return text;
  };
}

}  // namespace persistence_test
