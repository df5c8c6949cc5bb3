#pragma once
// A state-based animation controller: named states on layers, each with a length, of which one
// per layer plays (its normalized time advances with game time while the controller is enabled),
// and named parameters (float, integer, bool, trigger) that authored content reads. It keeps the
// playback state only; what a state moves is content, evaluated by whoever reads `stateInfo`.
//
//   auto& animator = object.addComponent<Animator>();
//   animator.addState("Idle", 1.0f);
//   animator.addParameter("speedMultiplier", AnimatorParameterType::Float);
//   animator.play(Animator::stringToHash("Idle"));
//
// Names are known by their hash (`stringToHash`). An unknown state or parameter is logged and
// changes nothing.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorStateInfo {
  int hash = 0;
  /// Passes through the state so far: 0 at its start, 1 at its end (past 1 while it loops).
  float normalizedTime = 0.0f;
  float lengthSeconds = 1.0f;
  /// Seconds of cross-fade left; 0 when not fading.
  float transitionSeconds = 0.0f;
};

class Animator : public Component {
 public:
  /// Every layer that has the state.
  static constexpr int kAllLayers = -1;

  /// 32-bit FNV-1a of the name, as a signed integer.
  static int stringToHash(std::string_view name);

  // ---- Content ----------------------------------------------------------------------------------
  /// Adds a state to `layer` (layers are made as needed); the first state of a layer plays first.
  void addState(const std::string& name, float lengthSeconds, int layer = 0);
  void addParameter(const std::string& name, AnimatorParameterType type);
  int layerCount() const { return static_cast<int>(layers_.size()); }
  bool hasState(int stateHash, int layer) const;

  // ---- Playback -------------------------------------------------------------------------------
  /// Plays the state from `normalizedTime` on `layer` (or on every layer that has it).
  void play(int stateHash, int layer = kAllLayers, float normalizedTime = 0.0f);
  /// Cross-fades to the state over `normalizedTransitionDuration` of the current state's length;
  /// the new state starts at `normalizedTimeOffset`. `normalizedTransitionTime` says how far into
  /// the fade to begin (0 from its start).
  void crossFade(int stateHash, float normalizedTransitionDuration, int layer = kAllLayers,
                 float normalizedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
  /// The playing state of `layer`; a hash of 0 when the layer has none.
  AnimatorStateInfo stateInfo(int layer = 0) const;

  // ---- Parameters -----------------------------------------------------------------------------
  void setFloat(int id, float value);
  void setInteger(int id, int value);
  void setBool(int id, bool value);
  void setTrigger(int id);
  void resetTrigger(int id);
  float getFloat(int id) const;
  int getInteger(int id) const;
  /// A bool's value, or whether a trigger is set.
  bool getBool(int id) const;

 protected:
  void update() override;

 private:
  struct State {
    std::string name;
    float lengthSeconds = 1.0f;
  };
  struct Layer {
    std::map<int, State> states;
    AnimatorStateInfo playing;
  };
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;
  };

  /// The parameter `id` of one of `types`; logged and null otherwise.
  Parameter* parameter(int id, std::initializer_list<AnimatorParameterType> types, const char* method);
  const Parameter* parameter(int id, std::initializer_list<AnimatorParameterType> types, const char* method) const;
  /// The layers `play` and `crossFade` act on; logged when none has the state.
  std::vector<Layer*> targets(int stateHash, int layer, const char* method);

  std::vector<Layer> layers_;
  std::map<int, Parameter> parameters_;
};

}  // namespace platform
