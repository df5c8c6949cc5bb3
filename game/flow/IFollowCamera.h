#pragma once
// A camera that follows a target in one of the framings of FollowCameraType.

#include "game/flow/FollowCameraType.h"

class IFollowCamera {
 public:
  virtual ~IFollowCamera() = default;
  virtual FollowCameraType followCameraType() const = 0;
};
