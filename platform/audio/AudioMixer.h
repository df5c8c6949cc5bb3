#pragma once
// An asset that routes sources through a tree of groups (buses) under a master group, and offers
// named float parameters that code can set at run time, such as a group's volume in decibels.
// Mixers are shared through std::shared_ptr and, like every asset, live for the run.
//
//   auto mixer = std::make_shared<AudioMixer>("GameMixer");
//   AudioMixerGroup& sfx = mixer->addGroup("SFX");
//   mixer->exposeVolume("MasterVolume", mixer->masterGroup());
//   mixer->setFloat("MasterVolume", -6.0f);
//
//   Building     addGroup, exposeVolume
//   Groups       masterGroup, findMatchingGroups
//   Parameters   setFloat, getFloat

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Object.h"

namespace platform {

class AudioMixer final : public Object {
 public:
  static constexpr const char* kMasterGroupName = "Master";

  /// A mixer with its master group and nothing else.
  explicit AudioMixer(std::string name);
  ~AudioMixer() override;

  // Building: mistakes here are programming errors and throw std::invalid_argument ------------

  /// A new group under `parent` (a group of this mixer). Names are non-empty, have no '/' and
  /// are unique among their siblings.
  AudioMixerGroup& addGroup(std::string name, AudioMixerGroup& parent);
  /// A new group under the master group.
  AudioMixerGroup& addGroup(std::string name) { return addGroup(std::move(name), masterGroup()); }
  /// Exposes `group`'s volume, in decibels, as the float parameter `parameter`.
  void exposeVolume(std::string parameter, AudioMixerGroup& group);

  // Groups ---------------------------------------------------------------------------------------

  AudioMixerGroup& masterGroup() const { return *groups_.front(); }
  /// The group at `subPath` and every group below it, the named group first, then depth-first in
  /// the order they were added. `subPath` is a path of names separated by '/'; it may leave out
  /// the master group ("SFX" is "Master/SFX"). Empty when nothing matches; every group for "".
  std::vector<AudioMixerGroup*> findMatchingGroups(std::string_view subPath) const;
  int groupCount() const { return static_cast<int>(groups_.size()); }

  // Exposed parameters -----------------------------------------------------------------------

  /// Sets an exposed parameter (a volume is clamped to the group's range). False, with nothing
  /// changed, when no parameter has this name or the value is not a number.
  bool setFloat(std::string_view parameter, float value);
  /// False, leaving `value` as it was, when no parameter has this name.
  bool getFloat(std::string_view parameter, float& value) const;

 private:
  struct ExposedVolume {
    std::string parameter;
    AudioMixerGroup* group;
  };

  bool owns(const AudioMixerGroup& group) const { return &group.mixer() == this; }
  const ExposedVolume* findParameter(std::string_view parameter) const;
  void collectSubtree(AudioMixerGroup& group, std::vector<AudioMixerGroup*>& found) const;

  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // master first, then in the order added
  std::vector<ExposedVolume> exposed_;
};

}  // namespace platform
