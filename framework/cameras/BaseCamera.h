#pragma once
// A camera component that places its object relative to a target transform, rigidly or smoothly,
// in the engine step the scene author chooses (CameraUpdateMethod). It hands over from one target
// to another over one second, can be paused, and is what the camera manager switches on and off.
//
//   Authoring    setTarget, setType, setUpdateMethod, offsets, follow flags, smoothing times
//   Following    changeTarget, setSmoothFollow, stopFollow / startFollow, changeFollowStates
//   Camera       enableCamera / disableCamera, camera, FOV
//   Frame step   update / fixedUpdate / lateUpdate -> updateLogic
//
// A disabled camera (engine camera and audio listener off) keeps following, so it is already in
// place when it becomes the live one. Its object carries an engine camera (the creation step
// raises ConfigurationError otherwise) and an audio listener.

#include <string>

#include "framework/cameras/CameraUpdateMethod.h"
#include "framework/core/ConfigurationError.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace Orvel {

namespace detail {

/// Critically damped spring towards `goal` without a speed limit (Game Programming Gems 4). The
/// follow keeps its own copy: the engine's smoothDamp rebuilds the goal from the clamped distance,
/// which rounds it, and the follow must land on the goal it was given.
inline platform::Vector3 followSmoothDamp(platform::Vector3 current, platform::Vector3 goal,
                                          platform::Vector3& velocity, float smoothTime, float deltaTime) {
  smoothTime = platform::Mathf::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const platform::Vector3 d = current - goal;
  const platform::Vector3 temp = (velocity + d * omega) * deltaTime;
  velocity = (velocity - temp * omega) * k;
  platform::Vector3 out = goal + (d + temp) * k;
  if (platform::Vector3::dot(goal - current, out - goal) > 0.0f) {
    // The step passed the goal: stop on it.
    out = goal;
    velocity = platform::Vector3::zero();
  }
  return out;
}

}  // namespace detail

template <typename TCameraType>
class BaseCamera : public platform::Component {
 public:
  /// Length of a smooth target hand-over, in seconds.
  static constexpr float kHandOverSeconds = 1.0f;

  // Authoring ----------------------------------------------------------------------------------
  // Set by the scene that holds the camera, before its creation step.

  /// What the camera follows from its creation on; none keeps the camera where it is.
  void setTarget(platform::Transform* target) { _target = target; }
  void setType(TCameraType type) { _type = type; }
  void setUpdateMethod(CameraUpdateMethod method) { _updateMethod = method; }
  /// Camera position relative to the target, in the target's local axes.
  void setPositionOffset(platform::Vector3 offset) { _positionOffset = offset; }
  /// Euler angles in degrees, applied after the target's rotation.
  void setRotationOffset(platform::Vector3 degrees) { _rotationOffset = degrees; }
  void setIsTransitionCamera(bool value) { _isTransitionCamera = value; }
  /// Seconds for the smooth position follow to close most of the distance.
  void setSmoothTime(float seconds) { _smoothTime = seconds; }
  /// Seconds that turn a step's time into the smooth rotation blend (step / rotation time).
  void setRotationTime(float seconds) { _rotationTime = seconds; }

  // Following ----------------------------------------------------------------------------------

  /// Follows `newTarget` at once, or by a one-second hand-over from the current target's pose to
  /// the new target's live pose. An instant change ends a running hand-over; a smooth change
  /// without a current target has no pose to start from and acts as an instant one (logged).
  void changeTarget(platform::Transform* newTarget, bool instant);
  void setSmoothFollow(bool state) { _useSmooth = state; }
  /// Pauses all following; the camera keeps its pose and anything else may move it.
  void stopFollow() { _doNotUpdate = true; }
  void startFollow() { _doNotUpdate = false; }
  /// Per world axis: true follows the target's coordinate, false holds the one it had when the
  /// camera was created.
  void changeFollowStates(bool x, bool y, bool z);

  // Camera -------------------------------------------------------------------------------------

  /// Switches the engine camera and the audio listener on or off together; the object and this
  /// component stay active.
  void enableCamera() { setCameraEnabled(true); }
  void disableCamera() { setCameraEnabled(false); }

  // Queries ------------------------------------------------------------------------------------

  TCameraType type() const { return _type; }
  bool isTransitionCamera() const { return _isTransitionCamera; }
  /// The engine camera on this object, taken at creation; null before it.
  platform::Camera* camera() const { return _camera.get(); }
  /// Field of view of the engine camera, in degrees.
  float FOV() const { return _camera->fieldOfView(); }
  void setFOV(float degrees) { _camera->setFieldOfView(degrees); }

  /// What the camera follows now: the transition target during a hand-over.
  platform::Transform* target() const { return _target.get(); }
  /// The target before the last `changeTarget`.
  platform::Transform* previousTarget() const { return _prevTarget.get(); }
  /// The object a hand-over moves between the two targets, a child of the camera.
  platform::Transform* transitionTarget() const { return _transitionTarget.get(); }
  bool isHandingOver() const { return _targetTransitionActive; }
  bool isFollowPaused() const { return _doNotUpdate; }

 protected:
  /// A subclass that overrides it calls the base first.
  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  /// One follow step: the hand-over, then the rigid or smooth move towards the goal pose.
  virtual void updateLogic();

  platform::Ref<platform::Transform> _target;
  platform::Ref<platform::Transform> _cachedTransform;

 private:
  void runIn(CameraUpdateMethod step) {
    if (!_doNotUpdate && _updateMethod == step) updateLogic();
  }
  void setCameraEnabled(bool enabled);
  /// Places the transition target between the old target's frozen pose and the new target's
  /// live pose, `t` of the way, and remembers where.
  void placeHandOverTarget(float t);
  void endHandOver() {
    _targetTransitionActive = false;
    _transitionElapsedTime = 0.0f;
  }

  TCameraType _type{};
  CameraUpdateMethod _updateMethod = CameraUpdateMethod::Default;
  platform::Vector3 _positionOffset;
  platform::Vector3 _rotationOffset;
  bool _followX = true;
  bool _followY = true;
  bool _followZ = true;
  bool _isTransitionCamera = false;
  bool _useSmooth = false;
  float _smoothTime = 0.1f;
  float _rotationTime = 0.5f;
  bool _doNotUpdate = false;
  platform::Vector3 _velocity;
  platform::Vector3 _targetPosition;
  platform::Vector3 _initialTargetPosition;
  platform::Quaternion _targetRotation;
  float _deltaTime = 0.0f;
  platform::Ref<platform::Camera> _camera;
  platform::Ref<platform::AudioListener> _audioListener;
  bool _targetTransitionActive = false;
  float _transitionElapsedTime = 0.0f;
  platform::Vector3 _prevTargetPosition;
  platform::Quaternion _prevTargetRotation;
  platform::Ref<platform::Transform> _prevTarget;
  platform::Ref<platform::Transform> _transitionTarget;
  platform::Ref<platform::Transform> _originalTarget;
  // Where the hand-over last put the transition target. Being the camera's child, the object
  // itself moves on with the camera after each step, so a second change starts from here.
  platform::Vector3 _handOverPosition;
  platform::Quaternion _handOverRotation;
};

// Implementation ---------------------------------------------------------------------------------

template <typename TCameraType>
void BaseCamera<TCameraType>::changeTarget(platform::Transform* newTarget, bool instant) {
  _prevTarget = _target;
  if (!instant && !_target) {
    platform::Log::warning("[BaseCamera::changeTarget] '{0}' has no target to hand over from; changing at once.",
                           sceneObject().name());
    instant = true;
  }
  if (instant) {
    _target = newTarget;
    endHandOver();
    return;
  }
  if (_targetTransitionActive) {
    _prevTargetPosition = _handOverPosition;
    _prevTargetRotation = _handOverRotation;
  } else {
    _prevTargetPosition = _target->position();
    _prevTargetRotation = _target->rotation();
  }
  _handOverPosition = _prevTargetPosition;
  _handOverRotation = _prevTargetRotation;
  _originalTarget = newTarget;
  _transitionElapsedTime = 0.0f;
  _target = _transitionTarget;
  _targetTransitionActive = true;
}

template <typename TCameraType>
void BaseCamera<TCameraType>::changeFollowStates(bool x, bool y, bool z) {
  _followX = x;
  _followY = y;
  _followZ = z;
}

template <typename TCameraType>
void BaseCamera<TCameraType>::awake() {
  // A fresh object at the world origin, kept there as it moves under the camera.
  platform::SceneObject& handOver =
      platform::SceneObject::create("__TransitionTarget_" + sceneObject().name(), transform());
  handOver.transform().setPositionAndRotation(platform::Vector3::zero(), platform::Quaternion::identity());
  _transitionTarget = handOver.transform();

  _camera = getComponent<platform::Camera>();
  if (!_camera) {
    throw ConfigurationError("[BaseCamera::Awake] '" + sceneObject().name() + "' carries no camera component!");
  }
  _audioListener = getComponent<platform::AudioListener>();
  _cachedTransform = transform();

  if (platform::Transform* target = _target.get()) {
    const platform::Quaternion rotation = target->rotation();
    transform().setPositionAndRotation(target->position() + rotation * _positionOffset,
                                       rotation * platform::Quaternion::euler(_rotationOffset));
    _initialTargetPosition = target->position();
  }
}

template <typename TCameraType>
void BaseCamera<TCameraType>::update() {
  runIn(CameraUpdateMethod::Default);
}

template <typename TCameraType>
void BaseCamera<TCameraType>::fixedUpdate() {
  runIn(CameraUpdateMethod::Fixed);
}

template <typename TCameraType>
void BaseCamera<TCameraType>::lateUpdate() {
  runIn(CameraUpdateMethod::Late);
}

template <typename TCameraType>
void BaseCamera<TCameraType>::updateLogic() {
  if (!_target) return;

  if (_targetTransitionActive) {
    if (!_originalTarget) {
      // The new target was destroyed during the hand-over: nothing is left to follow.
      endHandOver();
      _target.reset();
      return;
    }
    const float t = _transitionElapsedTime;
    placeHandOverTarget(t);
    if (t >= kHandOverSeconds) {
      endHandOver();
      _target = _originalTarget;
    }
    _transitionElapsedTime += platform::Time::deltaTime();
  }

  platform::Transform& target = *_target;
  platform::Vector3 followed = target.position();
  if (!_followX) followed.x = _initialTargetPosition.x;
  if (!_followY) followed.y = _initialTargetPosition.y;
  if (!_followZ) followed.z = _initialTargetPosition.z;
  const platform::Quaternion targetRotation = target.rotation();
  const platform::Vector3 goalPosition = followed + targetRotation * _positionOffset;
  const platform::Quaternion goalRotation = targetRotation * platform::Quaternion::euler(_rotationOffset);

  platform::Transform& self = *_cachedTransform;
  if (!_useSmooth) {
    self.setPositionAndRotation(goalPosition, goalRotation);
    return;
  }
  _targetPosition = goalPosition;
  _targetRotation = goalRotation;
  _deltaTime = _updateMethod == CameraUpdateMethod::Fixed ? platform::Time::fixedDeltaTime()
                                                           : platform::Time::deltaTime();
  // A rotation time of 0 turns at once (and a paused game's 0 / 0 would otherwise be NaN).
  const float blend = _rotationTime > 0.0f ? _deltaTime / _rotationTime : 1.0f;
  self.setRotation(platform::Quaternion::slerp(self.rotation(), _targetRotation, blend));
  self.setPosition(detail::followSmoothDamp(self.position(), _targetPosition, _velocity, _smoothTime,
                                            platform::Time::deltaTime()));
}

template <typename TCameraType>
void BaseCamera<TCameraType>::setCameraEnabled(bool enabled) {
  if (platform::Camera* engineCamera = _camera.get()) engineCamera->setEnabled(enabled);
  if (platform::AudioListener* listener = _audioListener.get()) listener->setEnabled(enabled);
}

template <typename TCameraType>
void BaseCamera<TCameraType>::placeHandOverTarget(float t) {
  const float progress = platform::Mathf::clamp01(t / kHandOverSeconds);
  _handOverPosition = platform::Vector3::lerp(_prevTargetPosition, _originalTarget->position(), progress);
  _handOverRotation = platform::Quaternion::slerp(_prevTargetRotation, _originalTarget->rotation(), progress);
  _target->setPositionAndRotation(_handOverPosition, _handOverRotation);
}

}  // namespace Orvel
