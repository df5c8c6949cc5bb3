/*
 * Keeps one playback record per layer and a table of typed parameters, both addressed by name
 * hash. States are added first; play and crossFade then look up the matching layers through one
 * helper and overwrite their records, which update moves forward by the frame's delta time. The
 * parameter setters and getters share one checked lookup, so a wrong id or type is logged and has
 * no further effect. A playing hash of 0 marks a layer without a state.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

// Unsigned arithmetic makes the multiplication wrap in a defined way, and the cast to unsigned
// char keeps bytes above 127 from being sign-extended.
int Animator::stringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char character : name) {
    hash ^= static_cast<unsigned char>(character);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

// The positive length is what lets update divide by it. Adding a name again replaces the stored
// state, but a layer already playing it keeps the old length until the next play or crossFade.
void Animator::addState(const std::string& name, float lengthSeconds, int layer) {
  if (layer < 0 || lengthSeconds <= 0.0f) {
    Log::error("[Animator::addState] State {0} needs a layer of 0 or more and a positive length.", name);
    return;
  }
  // Naming a high layer first creates the ones below it empty: layer 2 on a new animator makes
  // three layers, and 0 and 1 have nothing to play.
  if (static_cast<int>(layers_.size()) <= layer) layers_.resize(static_cast<std::size_t>(layer) + 1);
  Layer& target = layers_[static_cast<std::size_t>(layer)];
  const int hash = stringToHash(name);
  target.states[hash] = {name, lengthSeconds};
  if (target.playing.hash == 0) target.playing = {hash, 0.0f, lengthSeconds, 0.0f};
}

// Adding an existing name replaces the parameter and resets its value to zero or false.
void Animator::addParameter(const std::string& name, AnimatorParameterType type) {
  Parameter added;
  added.name = name;
  added.type = type;
  parameters_[stringToHash(name)] = added;
}

bool Animator::hasState(int stateHash, int layer) const {
  if (layer < 0 || layer >= layerCount()) return false;
  return layers_[static_cast<std::size_t>(layer)].states.count(stateHash) != 0;
}

// The returned pointers lead into layers_, so they must be used before addState can resize it. A
// layer lacking the state is skipped silently unless no layer matches.
std::vector<Animator::Layer*> Animator::targets(int stateHash, int layer, const char* method) {
  std::vector<Layer*> found;
  for (int index = 0; index < layerCount(); ++index) {
    if ((layer == kAllLayers || layer == index) && hasState(stateHash, index)) {
      found.push_back(&layers_[static_cast<std::size_t>(index)]);
    }
  }
  if (found.empty()) Log::warning("[Animator::{0}] {1}: no state with hash {2} on layer {3}.", method, name(), stateHash, layer);
  return found;
}

void Animator::play(int stateHash, int layer, float normalizedTime) {
  for (Layer* target : targets(stateHash, layer, "play")) {
    // The index operator cannot insert an empty state here, because targets returned just the
    // layers that have this hash. The final zero cancels a running fade.
    target->playing = {stateHash, normalizedTime, target->states[stateHash].lengthSeconds, 0.0f};
  }
}

void Animator::crossFade(int stateHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset,
                         float normalizedTransitionTime) {
  for (Layer* target : targets(stateHash, layer, "crossFade")) {
    // The duration is a share of the outgoing state's length, so it must be read before the record
    // is overwritten. With a 2 second state, 0.25 gives a 0.5 second fade, and starting halfway
    // into it leaves 0.25 seconds.
    const float fadeSeconds = std::max(0.0f, normalizedTransitionDuration) * target->playing.lengthSeconds;
    const float remaining = fadeSeconds * (1.0f - std::clamp(normalizedTransitionTime, 0.0f, 1.0f));
    target->playing = {stateHash, normalizedTimeOffset, target->states[stateHash].lengthSeconds, remaining};
  }
}

AnimatorStateInfo Animator::stateInfo(int layer) const {
  // The length of 1 keeps a caller that divides by it away from zero.
  if (layer < 0 || layer >= layerCount()) return {0, 0.0f, 1.0f, 0.0f};
  return layers_[static_cast<std::size_t>(layer)].playing;
}

void Animator::update() {
  const float delta = Time::deltaTime();
  for (Layer& layer : layers_) {
    if (layer.playing.hash == 0) continue;
    // Not wrapped at 1: a 2 second state reads 1.5 after 3 seconds, so the whole part counts
    // finished passes.
    layer.playing.normalizedTime += delta / layer.playing.lengthSeconds;
    layer.playing.transitionSeconds = std::max(0.0f, layer.playing.transitionSeconds - delta);
  }
}

Animator::Parameter* Animator::parameter(int id, std::initializer_list<AnimatorParameterType> types,
                                         const char* method) {
  // Reuses the const lookup; casting const away is valid because this overload runs on a non-const
  // animator.
  return const_cast<Parameter*>(static_cast<const Animator&>(*this).parameter(id, types, method));
}

const Animator::Parameter* Animator::parameter(int id, std::initializer_list<AnimatorParameterType> types,
                                               const char* method) const {
  auto found = parameters_.find(id);
  if (found == parameters_.end() || std::find(types.begin(), types.end(), found->second.type) == types.end()) {
    Log::warning("[Animator::{0}] {1}: no parameter of that type with hash {2}.", method, name(), id);
    return nullptr;
  }
  return &found->second;
}

void Animator::setFloat(int id, float value) {
  if (Parameter* found = parameter(id, {AnimatorParameterType::Float}, "setFloat")) found->floatValue = value;
}

void Animator::setInteger(int id, int value) {
  if (Parameter* found = parameter(id, {AnimatorParameterType::Int}, "setInteger")) found->intValue = value;
}

void Animator::setBool(int id, bool value) {
  if (Parameter* found = parameter(id, {AnimatorParameterType::Bool}, "setBool")) found->boolValue = value;
}

// A trigger shares the bool's storage and stays set until resetTrigger, as update does not clear
// it.
void Animator::setTrigger(int id) {
  if (Parameter* found = parameter(id, {AnimatorParameterType::Trigger}, "setTrigger")) found->boolValue = true;
}

void Animator::resetTrigger(int id) {
  if (Parameter* found = parameter(id, {AnimatorParameterType::Trigger}, "resetTrigger")) found->boolValue = false;
}

float Animator::getFloat(int id) const {
  const Parameter* found = parameter(id, {AnimatorParameterType::Float}, "getFloat");
  return found ? found->floatValue : 0.0f;
}

int Animator::getInteger(int id) const {
  const Parameter* found = parameter(id, {AnimatorParameterType::Int}, "getInteger");
  return found ? found->intValue : 0;
}

// Accepts both types, whereas setBool refuses a trigger and setTrigger refuses a bool.
bool Animator::getBool(int id) const {
  const Parameter* found = parameter(id, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "getBool");
  return found && found->boolValue;
}

}  // namespace platform
