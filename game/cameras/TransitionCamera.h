#pragma once
// The camera the camera manager flies between two cameras during a timed switch; mark it with
// `setIsTransitionCamera(true)`.

#include "framework/cameras/BaseCamera.h"
#include "game/flow/CameraType.h"

class TransitionCamera : public Orvel::BaseCamera<CameraType> {};
