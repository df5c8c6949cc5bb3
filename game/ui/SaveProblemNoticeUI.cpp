/*
 * Polls the file writer until it reports a first failure, shows the banner with that text, then
 * counts unscaled seconds down and hides it.
 */
#include "game/ui/SaveProblemNoticeUI.h"

#include "platform/storage/FileWriter.h"
#include "platform/time/Time.h"

void SaveProblemNoticeUI::setWidgets(platform::SceneObject& banner, platform::Text& reason) {
  _banner = banner;
  _reason = reason;
  banner.setActive(false);
}

void SaveProblemNoticeUI::update() {
  platform::SceneObject* banner = _banner.get();
  if (!banner) return;
  if (!_shown) {
    if (!_writer) _writer = &platform::FileWriter::current();
    const std::optional<std::string>& failure = _writer->firstFailure();
    if (!failure) return;
    // Never reset here, so a failure the writer still reports cannot bring the banner back after
    // its time is up.
    _shown = true;
    _secondsLeft = kShownSeconds;
    if (platform::Text* reason = _reason.get()) reason->setText(*failure);
    banner->setActive(true);
    return;
  }
  if (!banner->activeSelf()) return;
  _secondsLeft -= platform::Time::unscaledDeltaTime();
  if (_secondsLeft <= 0.0f) banner->setActive(false);
}
