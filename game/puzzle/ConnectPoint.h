#pragma once
// One end of a pipe part: a small trigger volume on its own scene object. An IN point that touches
// an OUT point of a connected part reports it through its part to the board, which decides
// whether the part plugs in; OUT points ignore their own trigger reports. Open OUT points of
// connected parts smoke; an IN point sparks when it plugs in.

#include "game/puzzle/ConnectPointDelegate.h"
#include "game/puzzle/ConnectPointType.h"
#include "game/race/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {
class BoxCollider;
class Collider;
class ParticleSystem;
}  // namespace platform

class Pipe;

class ConnectPoint : public platform::Component {
 public:
  // Authored -------------------------------------------------------------------------------------

  void setType(ConnectPointType type) { _type = type; }
  void setSparkVFX(platform::ParticleSystem* spark);

  // Operations -----------------------------------------------------------------------------------

  void initialize(ConnectPointDelegate* d) { delegate.reset(d); }
  /// Records the point on the other side; an OUT point stops smoking, an IN point sparks.
  void connect(ConnectPoint& connectedPoint);
  /// An OUT point of a connected part is open again and smokes.
  void disconnect();
  /// Switch the trigger volume on or off.
  void enable();
  void disable();
  /// Plays only while the point is open.
  void playSmokeVFX();
  void stopSmokeVFX();
  /// The smoke's local scale becomes its initial scale plus `scaleFactor` on every axis.
  void setSmokeVFXScale(float scaleFactor);

  // Queries --------------------------------------------------------------------------------------

  ConnectPointType type() const { return _type; }
  Pipe* pipe() const { return _pipe.get(); }
  bool hasConnection() const { return _isConnected; }
  /// The point on the other side; kept after a disconnect.
  ConnectPoint* connectedPoint() const { return _connectedPoint.get(); }
  /// The part on the other side while connected.
  Pipe* connectedPipe() const { return _connectedPipe.get(); }
  platform::BoxCollider* collider() const { return _collider.get(); }
  platform::ParticleSystem* smokeVFX() const { return _smokeVFX.get(); }
  platform::ParticleSystem* sparkVFX() const { return _sparkVFX.get(); }
  platform::Vector3 smokeVFXInitialScale() const { return _smokeVFXInitialScale; }

  /// The owning part.
  InterfaceRef<ConnectPointDelegate> delegate;

 protected:
  /// Finds its part, volume and smoke, and starts switched off.
  void awake() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;

 private:
  /// The OUT point on `other`'s object whose part is connected, or null.
  static ConnectPoint* connectedOUTOn(platform::Collider& other);

  ConnectPointType _type = ConnectPointType::IN;
  platform::Ref<platform::ParticleSystem> _sparkVFX;
  platform::Ref<platform::BoxCollider> _collider;
  platform::Ref<platform::ParticleSystem> _smokeVFX;
  platform::Ref<Pipe> _pipe;
  platform::Ref<Pipe> _connectedPipe;
  platform::Ref<ConnectPoint> _connectedPoint;
  bool _isConnected = false;
  platform::Vector3 _smokeVFXInitialScale = platform::Vector3::one();
};
