/*
 * Holds a tree of groups as a flat list with parent pointers, the master group first, plus a list
 * of named parameters that each point at one group's volume. Groups are added under an existing
 * parent, then exposed by name, after which setFloat and getFloat reach them through that name.
 * Setup mistakes throw, while lookups at run time report failure through their return value.
 */
#include "platform/audio/AudioMixer.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/log/Log.h"

namespace platform {
namespace {

/// The names of a '/'-separated path; empty segments ("a//b", a trailing '/') are dropped.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    // Without a further slash the length is npos, so this takes the whole remainder. The views
    // point into the caller's text and must not outlive it.
    const std::string_view name = path.substr(0, slash);
    if (!name.empty()) names.push_back(name);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return names;
}

}  // namespace

AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {
  // Groups are held by pointer so that their addresses survive the list growing; child groups and
  // exposed parameters refer to them by address.
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, nullptr, kMasterGroupName)));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup& AudioMixer::addGroup(std::string name, AudioMixerGroup& parent) {
  if (!owns(parent)) {
    throw std::invalid_argument(
        fmt::format("AudioMixer '{}': the parent '{}' belongs to another mixer", this->name(), parent.path()));
  }
  if (name.empty() || name.find('/') != std::string::npos) {
    throw std::invalid_argument(
        fmt::format("AudioMixer '{}': a group name must be non-empty and without '/': '{}'", this->name(), name));
  }
  // Names need to be unique just among siblings, so "Music/Loud" and "Effects/Loud" can coexist.
  // This lets a path identify a single group.
  for (const auto& group : groups_) {
    if (group->parent() == &parent && group->name() == name) {
      throw std::invalid_argument(
          fmt::format("AudioMixer '{}': '{}' already has a group '{}'", this->name(), parent.path(), name));
    }
  }
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, &parent, std::move(name))));
  return *groups_.back();
}

// Parameter names are unique across the mixer, but one group may be exposed under several names.
void AudioMixer::exposeVolume(std::string parameter, AudioMixerGroup& group) {
  if (!owns(group)) {
    throw std::invalid_argument(
        fmt::format("AudioMixer '{}': the group '{}' belongs to another mixer", name(), group.path()));
  }
  if (parameter.empty()) throw std::invalid_argument(fmt::format("AudioMixer '{}': a parameter needs a name", name()));
  if (findParameter(parameter)) {
    throw std::invalid_argument(
        fmt::format("AudioMixer '{}': the parameter '{}' is already exposed", name(), parameter));
  }
  exposed_.push_back({std::move(parameter), &group});
}

std::vector<AudioMixerGroup*> AudioMixer::findMatchingGroups(std::string_view subPath) const {
  std::vector<std::string_view> names = splitPath(subPath);
  // A leading master name is optional: "Master/Music" and "Music" find the same group. An empty
  // path matches the master and so returns every group.
  if (!names.empty() && names.front() == kMasterGroupName) names.erase(names.begin());

  AudioMixerGroup* match = &masterGroup();
  for (std::string_view name : names) {
    AudioMixerGroup* child = nullptr;
    for (const auto& group : groups_) {
      if (group->parent() == match && group->name() == name) {
        child = group.get();
        break;
      }
    }
    // One unknown name anywhere in the path gives an empty result, not the part that did match.
    if (!child) return {};
    match = child;
  }
  std::vector<AudioMixerGroup*> found;
  collectSubtree(*match, found);
  return found;
}

// Lists a group before its descendants, with siblings in the order they were added. The recursion
// ends because a parent must exist before its child, so no cycle can form.
void AudioMixer::collectSubtree(AudioMixerGroup& group, std::vector<AudioMixerGroup*>& found) const {
  found.push_back(&group);
  for (const auto& child : groups_) {
    if (child->parent() == &group) collectSubtree(*child, found);
  }
}

bool AudioMixer::setFloat(std::string_view parameter, float value) {
  const ExposedVolume* exposed = findParameter(parameter);
  if (!exposed) return false;
  // NaN is refused and the old volume kept; infinities are passed on to the group.
  if (std::isnan(value)) {
    Log::warning("[AudioMixer::setFloat] '{0}' of '{1}' must be a number", parameter, name());
    return false;
  }
  exposed->group->setVolumeDecibels(value);
  return true;
}

// On false the caller's value is left as it was.
bool AudioMixer::getFloat(std::string_view parameter, float& value) const {
  const ExposedVolume* exposed = findParameter(parameter);
  if (!exposed) return false;
  value = exposed->group->volumeDecibels();
  return true;
}

// The pointer leads into the list of exposed parameters, so it is valid until exposeVolume adds
// another.
const AudioMixer::ExposedVolume* AudioMixer::findParameter(std::string_view parameter) const {
  for (const ExposedVolume& exposed : exposed_) {
    if (exposed.parameter == parameter) return &exposed;
  }
  return nullptr;
}

}  // namespace platform
