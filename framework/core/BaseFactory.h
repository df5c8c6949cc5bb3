#pragma once
// Base of factories that build scene objects from authored templates by key. A scene singleton
// registered as TFactoryClass; TTemplate carries `prefab` (a platform::Template) and `type` (the
// key), like FactoryOutcome<TType>.
//
//   class RocketFactory
//       : public Orvel::BaseFactory<RocketFactory, RocketType, Orvel::FactoryOutcome<RocketType>> {
//    public:
//     platform::SceneObject& getEntity(RocketType type) override {
//       return platform::instantiate(getFromDictionary(type));
//     }
//     ...
//   };
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/BaseSingleton.h"
#include "framework/core/ConfigurationError.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/text/NumberFormat.h"

namespace Orvel {

template <typename TFactoryClass, typename TType, typename TTemplate>
class BaseFactory : public BaseSingleton<TFactoryClass> {
 public:
  /// Authored list; a later entry with the same key replaces an earlier one.
  std::vector<TTemplate> templates;
  std::map<TType, platform::Template> templateDictionary;

  virtual platform::SceneObject& getEntity(TType type) = 0;
  virtual void releaseEntity(platform::SceneObject& entity) = 0;
  virtual std::int32_t getCategory() = 0;

  /// The template for `type`. A key without a template is a configuration error.
  const platform::Template& getFromDictionary(TType type) const {
    auto found = templateDictionary.find(type);
    if (found == templateDictionary.end()) {
      throw ConfigurationError("Factory does not have prefab coupled with enum: " + keyName(type));
    }
    return found->second;
  }

 protected:
  /// The name of a key in messages: `toLogText(key)` where the key's type has one (found next to
  /// the type), else its number.
  virtual std::string keyName(TType type) const {
    if constexpr (platform::detail::hasToLogText<TType>) {
      return toLogText(type);
    } else if constexpr (std::is_enum_v<TType>) {
      return platform::NumberFormat::format(static_cast<std::underlying_type_t<TType>>(type));
    } else {
      return platform::NumberFormat::format(type);
    }
  }

  /// Builds the dictionary instead of registering: the instance is found on first access.
  void awake() override {
    templateDictionary.clear();
    for (const TTemplate& entry : templates) templateDictionary.insert_or_assign(entry.type, entry.prefab);
  }
};

}  // namespace Orvel
