/*
 * Looks up the translation of a key and puts it in the label on the same object, once at start and
 * again on request.
 */
#include "framework/localization/TextLocalization.h"

#include "framework/localization/Localization.h"
#include "platform/log/Log.h"

namespace Orvel {

void TextLocalization::start() {
  _text = getComponent<platform::Text>();
  if (!_text) {
    platform::Log::warning("[TextLocalization::Start] {0} has no text to localize.", name());
    return;
  }
  if (_localizationKey.empty()) _localizationKey = _text->text();
  _text->setText(Localization::localized(_localizationKey));
}

void TextLocalization::updateLocalizationKey(const std::string& key) {
  // Has no effect until start has found a label.
  if (_text) _text->setText(Localization::localized(key));
}

}  // namespace Orvel
