#pragma once
// Localizes the text of the label on its object when it starts; with no key set, the label's own
// text is the key.
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Orvel {

class TextLocalization : public platform::Component {
 public:
  /// Editor-set; may be empty.
  std::string _localizationKey;

  /// Shows the translation of `key`; the stored key stays as it is.
  void updateLocalizationKey(const std::string& key);

 protected:
  void start() override;

 private:
  platform::Ref<platform::Text> _text;
};

}  // namespace Orvel
