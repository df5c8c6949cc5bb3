#pragma once
// Owns the follow cameras of a scene, the children of the object tagged `CameraTag`, and keeps one
// of them live. A switch is instant, or a timed flight of the transition camera from the old
// camera's pose to the new one's along an easing curve; flights queue up and run one after another.
// Generic over the game's enumeration of camera types; a game derives its own manager.
//
//   Setup       initialize
//   Switching   switchCamera, pushCamera / popCamera
//   Queries     bringCamera, activeCamera, currentCamera, isBusy
//   Message     "ChangeCamera" (payload TCameraType): a linear one-second switch, no callback
//   Frame step  the flight driver, after every late step (CameraFlightDriver)
//
//   CameraManager::instance()->switchCamera(CameraType::Race, 1.0f, platform::Ease::OutCubic,
//                                           [phase = platform::Ref<RacePhase>(this)](auto& camera) {
//                                             if (phase) phase->onCameraReady(camera);
//                                           });
//
// A member name of the type in messages comes from `toLogText(TCameraType)`, found next to the
// type, and is the number otherwise.

#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/cameras/BaseCamera.h"
#include "framework/cameras/CameraFlightDriver.h"
#include "framework/cameras/MotionSettings.h"
#include "framework/core/BaseSingleton.h"
#include "framework/core/ConfigurationError.h"
#include "framework/core/Event.h"
#include "framework/core/EventHandler.h"
#include "framework/core/OrvelExtensions.h"
#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"

namespace Orvel {

namespace detail {

template <typename T, typename = void>
inline constexpr bool hasCameraTypeText = false;
template <typename T>
inline constexpr bool hasCameraTypeText<T, std::void_t<decltype(toLogText(std::declval<const T&>()))>> = true;

template <typename TCameraType>
std::string cameraTypeName(TCameraType type) {
  if constexpr (hasCameraTypeText<TCameraType>) {
    return toLogText(type);
  } else {
    return std::to_string(static_cast<long long>(type));
  }
}

}  // namespace detail

template <typename TCameraType>
class BaseCameraManager : public BaseSingleton<BaseCameraManager<TCameraType>> {
 public:
  using FollowCamera = BaseCamera<TCameraType>;
  /// Receives the new live camera when a switch is complete, which may be frames later: capture a
  /// Ref to anything that can be destroyed meanwhile.
  using Callback = std::function<void(FollowCamera&)>;

  /// One timed switch, owned by the queue.
  struct CustomTransition {
    platform::Ref<FollowCamera> from;
    platform::Ref<FollowCamera> to;
    platform::Ref<FollowCamera> transition;
    /// Seconds; greater than 0.
    float duration = 0.0f;
    /// Normalised progress 0 to 1, not seconds.
    float elapsedTime = 0.0f;
    platform::Ease ease = platform::Ease::Linear;
    Callback onCompleteCallback;

    /// The owner (the manager) is not kept; `elapsedTime` is set when the flight starts.
    void initialize(BaseCameraManager& owner, FollowCamera& transitionCamera, FollowCamera& fromCamera,
                    FollowCamera& toCamera, float flightDuration, platform::Ease flightEase, Callback onComplete) {
      (void)owner;
      transition = transitionCamera;
      from = fromCamera;
      to = toCamera;
      duration = flightDuration;
      ease = flightEase;
      onCompleteCallback = std::move(onComplete);
    }
  };

  /// The tag of the object whose children are the cameras; read when the manager is created.
  static inline std::string CameraTag = "CameraParentTag";
  /// The framework's message for switching cameras by name; nothing in the game sends it.
  static inline const std::string kChangeCameraEvent = "ChangeCamera";

  // Setup --------------------------------------------------------------------------------------

  /// Registers the children of the tagged parent (a later camera of a type replaces an earlier
  /// one; the last transition camera wins) and makes the first child the live camera. Calling it
  /// again registers afresh and drops pending flights without their callbacks.
  virtual void initialize();

  // Switching ----------------------------------------------------------------------------------

  /// Makes the camera of `type` live: at once when `duration` is 0 or less, or not a finite number
  /// (logged), which first drops the running and queued flights without their callbacks; else by
  /// a flight of `duration` seconds along `easeType`, queued behind the flights already asked
  /// for. `onCallback` gets the new camera at once, or when its flight ends. The current camera
  /// is the target of the last switch asked for, also while flights run.
  void switchCamera(TCameraType type, float duration, platform::Ease easeType, Callback onCallback = nullptr);
  /// Covers the current camera (its whole object is deactivated) with the camera of `type`,
  /// activated and switched on. Does nothing when the current camera is already covered once.
  void pushCamera(TCameraType type);
  /// Uncovers the camera covered last; logged and ignored when none is covered. A covered camera
  /// that was destroyed is dropped with a warning, and the current camera stays live.
  void popCamera();

  // Queries ------------------------------------------------------------------------------------

  /// The camera registered for `type`; raises ConfigurationError when there is none or it was
  /// destroyed.
  FollowCamera& bringCamera(TCameraType type);
  /// The engine camera of the current camera; null before `initialize`.
  platform::Camera* activeCamera() const {
    FollowCamera* current = _currentCamera.get();
    return current ? current->camera() : nullptr;
  }
  FollowCamera* currentCamera() const { return _currentCamera.get(); }
  FollowCamera* transitionCamera() const { return _transitionCamera.get(); }
  /// True while a flight runs.
  bool isBusy() const { return _busy; }
  /// Flights running and queued.
  std::size_t pendingTransitions() const { return _customTransitionOperations.size(); }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  std::vector<platform::Ref<FollowCamera>> getCamerasFromParent();
  /// Queues a flight from `from` to `to`; `to` is the current camera from now on.
  void dynamicTransition(FollowCamera& from, FollowCamera& to, float duration, platform::Ease ease,
                         Callback onCallback);
  void disableCameras();
  /// Forgets the registered cameras; the cameras themselves stay as they are.
  void destroyCameras();
  void onChangeCamera(platform::Object* sender, Event<TCameraType>& e);
  /// One frame of the running flight, starting the next queued one when none runs.
  void updateTransitions();

  platform::Ref<FollowCamera> _transitionCamera;
  std::vector<platform::Ref<FollowCamera>> _selectedCameras;
  platform::Ref<FollowCamera> _currentCamera;
  std::map<TCameraType, platform::Ref<FollowCamera>> _cachedDict;
  std::vector<platform::Ref<FollowCamera>> _cameraStack;
  platform::Ref<platform::Transform> _PARENT;
  /// Pending and running flights, first in first out; the running one is at index 0.
  std::vector<CustomTransition> _customTransitionOperations;
  bool _busy = false;
  CustomTransition _transition;

 private:
  /// Drops the running and queued flights without calling back; the cameras they switched are
  /// switched off again (covered ones aside), for the caller to switch one on.
  void cancelTransitions();
  /// Ends the running flight: the target takes over and is called back.
  void finishTransition();
  bool isCovered(const FollowCamera& camera) const;
};

// Implementation ---------------------------------------------------------------------------------

template <typename TCameraType>
void BaseCameraManager<TCameraType>::awake() {
  if (!this->awakeSingleton()) return;
  _selectedCameras.clear();
  _cachedDict.clear();
  _cameraStack.clear();
  if (platform::SceneObject* parent = platform::findWithTag(CameraTag)) _PARENT = parent->transform();
  _customTransitionOperations.clear();
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::onEnable() {
  OrvelExtensions::addListener(*this, kChangeCameraEvent,
                               EventHandler<TCameraType>::bind(this, &BaseCameraManager::onChangeCamera));
  CameraFlightDriver::installed().add(*this, [this] { updateTransitions(); });
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::onDisable() {
  OrvelExtensions::removeListener(*this, kChangeCameraEvent,
                                  EventHandler<TCameraType>::bind(this, &BaseCameraManager::onChangeCamera));
  if (platform::Engine* engine = platform::Engine::currentOrNull()) {
    if (CameraFlightDriver* driver = engine->module<CameraFlightDriver>()) driver->remove(*this);
  }
  this->stopAllRoutines();
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::initialize() {
  if (!_PARENT) {
    throw ConfigurationError("[CameraManager::initialize] No object tagged '" + CameraTag +
                             "' was found when the manager was created!");
  }
  cancelTransitions();
  destroyCameras();
  _selectedCameras = getCamerasFromParent();
  if (_selectedCameras.empty()) {
    throw ConfigurationError("[CameraManager::initialize] '" + _PARENT->sceneObject().name() + "' has no cameras!");
  }
  for (const platform::Ref<FollowCamera>& camera : _selectedCameras) {
    camera->transform().setParent(_PARENT.get(), true);
    _cachedDict[camera->type()] = camera;
    if (camera->isTransitionCamera()) _transitionCamera = camera;
  }
  disableCameras();
  _currentCamera = _selectedCameras.front();
  _currentCamera->enableCamera();
}

template <typename TCameraType>
std::vector<platform::Ref<BaseCamera<TCameraType>>> BaseCameraManager<TCameraType>::getCamerasFromParent() {
  std::vector<platform::Ref<FollowCamera>> cameras;
  platform::Transform& parent = *_PARENT;
  for (int i = 0; i < parent.childCount(); ++i) {
    platform::SceneObject& child = parent.child(i).sceneObject();
    FollowCamera* camera = child.getComponent<FollowCamera>();
    if (!camera) {
      throw ConfigurationError("[CameraManager::getCamerasFromParent] '" + child.name() +
                               "' carries no follow camera!");
    }
    platform::Log::info("Camera: {0} added list.", child.name());
    cameras.emplace_back(camera);
  }
  return cameras;
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::disableCameras() {
  for (const platform::Ref<FollowCamera>& camera : _selectedCameras) {
    if (camera) camera->disableCamera();
  }
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::destroyCameras() {
  _cachedDict.clear();
  _selectedCameras.clear();
  _transitionCamera.reset();
}

template <typename TCameraType>
BaseCamera<TCameraType>& BaseCameraManager<TCameraType>::bringCamera(TCameraType type) {
  const auto found = _cachedDict.find(type);
  if (found == _cachedDict.end() || !found->second) {
    throw ConfigurationError("[CameraManager::bringCamera] '" + detail::cameraTypeName(type) +
                             "' camera cannot be found!");
  }
  return *found->second;
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::switchCamera(TCameraType type, float duration, platform::Ease easeType,
                                                  Callback onCallback) {
  FollowCamera* from = _currentCamera.get();
  FollowCamera& to = bringCamera(type);
  // A flight of no number or of endless seconds would never end, and every later switch would
  // wait behind it.
  const bool endless = !std::isfinite(duration);
  if (endless) {
    platform::Log::warning("[CameraManager::switchCamera] A duration of {0} seconds never ends; '{1}' is switched to at once.",
                           duration, detail::cameraTypeName(type));
  }
  const bool instant = endless || !(duration > 0.0f);
  if (!from) {
    cancelTransitions();
    to.enableCamera();
  } else if (instant) {
    cancelTransitions();
    from->disableCamera();
    to.enableCamera();
  } else if (from != &to) {
    dynamicTransition(*from, to, duration, easeType, std::move(onCallback));
    return;
  }
  _currentCamera = to;
  if (onCallback) onCallback(to);
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::dynamicTransition(FollowCamera& from, FollowCamera& to, float duration,
                                                       platform::Ease ease, Callback onCallback) {
  FollowCamera* transition = _transitionCamera.get();
  if (!transition) {
    throw ConfigurationError("[CameraManager::dynamicTransition] No transition camera is registered for a timed switch!");
  }
  from.disableCamera();
  to.disableCamera();
  _currentCamera = to;
  transition->enableCamera();
  transition->camera()->setCullingMask(to.camera()->cullingMask());
  CustomTransition record;
  record.initialize(*this, *transition, from, to, duration, MotionSettings::flightEase(ease), std::move(onCallback));
  _customTransitionOperations.push_back(std::move(record));
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::updateTransitions() {
  const bool starting = !_busy;
  if (starting) {
    if (_customTransitionOperations.empty()) return;
    _transition = _customTransitionOperations.front();
  }
  FollowCamera* transition = _transition.transition.get();
  FollowCamera* from = _transition.from.get();
  FollowCamera* to = _transition.to.get();
  if (!transition || !from || !to) {
    platform::Log::warning(
        "[CameraManager::updateTransitions] A camera of the running switch was destroyed; the switch ends "
        "without its callback.");
    _busy = false;
    if (transition) transition->disableCamera();
    if (to) to->enableCamera();
    _customTransitionOperations.erase(_customTransitionOperations.begin());
    return;
  }
  if (starting) {
    transition->transform().setPositionAndRotation(from->transform().position(), from->transform().rotation());
    from->disableCamera();
    transition->enableCamera();
    _transition.elapsedTime = 0.0f;
    _busy = true;
  }

  _transition.elapsedTime =
      platform::Mathf::clamp01(_transition.elapsedTime + platform::Time::deltaTime() / _transition.duration);
  // Sums of rounded frame times fall just short: a one-second flight at 60 frames per second
  // must end on the 60th frame, not the 61st.
  if (platform::FrameTime::isDue(_transition.duration, _transition.elapsedTime * _transition.duration)) {
    _transition.elapsedTime = 1.0f;
  }
  // Overshooting curves leave [0, 1]; the pose never does, and the flight ends at the first 1.
  const float eased = platform::evaluateEase(_transition.ease, _transition.elapsedTime);
  const float progress = platform::Mathf::clamp01(eased);
  const platform::Transform& start = from->transform();
  const platform::Transform& goal = to->transform();
  transition->transform().setPositionAndRotation(platform::Vector3::lerp(start.position(), goal.position(), progress),
                                                 platform::Quaternion::lerp(start.rotation(), goal.rotation(), progress));
  transition->setFOV(platform::Mathf::lerp(from->FOV(), to->FOV(), progress));
  if (eased >= 1.0f || _transition.elapsedTime >= 1.0f) finishTransition();
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::finishTransition() {
  _busy = false;
  FollowCamera& to = *_transition.to;
  _transition.transition->disableCamera();
  to.enableCamera();
  _customTransitionOperations.erase(_customTransitionOperations.begin());
  // A copy: the callback may start another switch, which replaces or clears the record.
  const Callback callback = _transition.onCompleteCallback;
  if (callback) callback(to);
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::pushCamera(TCameraType type) {
  FollowCamera* current = _currentCamera.get();
  if (current && isCovered(*current)) return;
  FollowCamera& camera = bringCamera(type);
  if (current) {
    _cameraStack.emplace_back(current);
    current->sceneObject().setActive(false);
  }
  camera.sceneObject().setActive(true);
  // Cameras other than the live one are switched off: activating the object alone shows nothing.
  camera.enableCamera();
  _currentCamera = camera;
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::popCamera() {
  if (_cameraStack.empty()) {
    platform::Log::warning("[CameraManager::popCamera] No camera was pushed; there is nothing to pop.");
    return;
  }
  const platform::Ref<FollowCamera> covered = _cameraStack.back();
  _cameraStack.pop_back();
  if (!covered) {
    platform::Log::warning("[CameraManager::popCamera] The covered camera was destroyed; the current camera stays live.");
    return;
  }
  if (FollowCamera* current = _currentCamera.get()) current->sceneObject().setActive(false);
  covered->sceneObject().setActive(true);
  _currentCamera = covered;
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::onChangeCamera(platform::Object* sender, Event<TCameraType>& e) {
  (void)sender;
  switchCamera(e.data, 1.0f, platform::Ease::Linear, nullptr);
}

template <typename TCameraType>
void BaseCameraManager<TCameraType>::cancelTransitions() {
  if (!_busy && _customTransitionOperations.empty()) return;
  // Every camera is off but the transition camera, or the target of a flight that ended while
  // another waits: switch them all off, but for the covered ones, which a pop brings back as
  // they were.
  for (const platform::Ref<FollowCamera>& camera : _selectedCameras) {
    if (camera && !isCovered(*camera)) camera->disableCamera();
  }
  if (FollowCamera* transition = _transitionCamera.get()) transition->disableCamera();
  _customTransitionOperations.clear();
  _busy = false;
  _transition = CustomTransition{};
}

template <typename TCameraType>
bool BaseCameraManager<TCameraType>::isCovered(const FollowCamera& camera) const {
  for (const platform::Ref<FollowCamera>& covered : _cameraStack) {
    if (covered.get() == &camera) return true;
  }
  return false;
}

}  // namespace Orvel
