#pragma once
// On the root of a rocket's ragdoll: when the ragdoll first becomes active it collects its pieces,
// and `explode` blows them apart from where the ragdoll stood.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

class ExplodeScript : public platform::Component {
 public:
  /// World units.
  float _radius = 5.0f;
  /// Impulse at the centre.
  float _power = 10.0f;

  void initialize();
  void explode();
  std::size_t pieceCount() const { return _rbList.size(); }

 protected:
  void start() override { initialize(); }

 private:
  std::vector<platform::Ref<platform::Rigidbody>> _rbList;
  platform::Vector3 _explosionPosition;
  bool _initialized = false;
};
