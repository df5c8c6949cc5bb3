#pragma once
// Particle effects simulated in the engine core, so that they run and are tested headless; the
// renderer only draws `particles()`. A system advances in its own `lateUpdate`, after the frame's
// gameplay and before drawing, by the frame's game time (or real time with `useUnscaledTime`).
// Randomness comes from the system's own generator, seeded from the engine's at its first play
// (or from `randomSeed`), so a seed gives the same effect on every build.
//
//   Settings     ParticleSettings: timing, start values, emission, shape, over-lifetime keys
//   Playback     play, stop, clear, emit, simulate, isPlaying, isEmitting
//   Particles    particles, particleCount, worldPosition, worldSize, worldVelocity, worldLength
//
// Scale: the transform's world scale scales the effect, as the game expects when it grows an
// object's smoke through its local scale. In local space particles live in the transform's frame,
// so they move, turn and scale with it: a scaled effect is the same effect enlarged, its fall
// under gravity included. In world space a particle takes the pose and scale of its birth (shape,
// speed and size) and then flies free under true gravity.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Keyframes.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace platform {

/// A value drawn uniformly between two ends (both included); one value when they are equal.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  constexpr FloatRange() = default;
  constexpr FloatRange(float value) : min(value), max(value) {}
  constexpr FloatRange(float minValue, float maxValue) : min(minValue), max(maxValue) {}
};

enum class ParticleShapeType {
  /// From the origin along the local +z axis.
  Point,
  /// From inside a ball of `radius`, outwards from its centre.
  Sphere,
  /// From a disc of `radius` in the local xy plane, along +z, spreading to `angle` at the rim.
  Cone,
};

struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  /// World units (before the transform's scale); 0 or more.
  float radius = 1.0f;
  /// Cone only: degrees from the axis at the rim, 0 to less than 90.
  float angle = 25.0f;
};

enum class ParticleSpace { Local, World };

enum class ParticleStopBehavior {
  /// No new particles; the living ones play out.
  StopEmitting,
  /// No new particles, and the living ones vanish.
  StopEmittingAndClear,
};

enum class ParticleRenderMode {
  /// A square facing the camera.
  Billboard,
  /// A streak along the particle's velocity, its width the particle's size, turned about that
  /// axis to face the camera: speed lines, sparks, rain.
  StretchedBillboard,
};

struct ParticleBurst {
  /// Seconds into each cycle, within the duration.
  float time = 0.0f;
  int count = 10;
};

struct ParticleSettings {
  // ---- Timing ----------------------------------------------------------------------------------
  /// Length of one emission cycle in seconds; positive.
  float duration = 5.0f;
  /// Cycles repeat until stopped; otherwise emission ends after one.
  bool looping = true;
  /// Plays whenever the component is enabled on an active object.
  bool playOnAwake = true;
  /// Multiplies the time step; 0 or more.
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;

  // ---- Start values ----------------------------------------------------------------------------
  /// Seconds; positive.
  FloatRange startLifetime{5.0f};
  /// World units per second along the shape's direction.
  FloatRange startSpeed{5.0f};
  /// Diameter in world units.
  FloatRange startSize{1.0f};
  Color startColor = Color::white();
  /// Multiplies world gravity (9.81 units/s² downwards); 0 for none.
  float gravityModifier = 0.0f;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  /// Particles beyond this many are not emitted; 0 or more.
  int maxParticles = 1000;

  // ---- Emission --------------------------------------------------------------------------------
  /// Particles per second while emitting; 0 or more.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;

  // ---- Over lifetime ---------------------------------------------------------------------------
  /// Multiplies the start size; no keys keeps it.
  FloatCurve sizeOverLifetime;
  /// Multiplies the start colour; no keys keeps it.
  Gradient colorOverLifetime;

  // ---- Randomness and drawing ------------------------------------------------------------------
  /// With false, every play from a stopped state restarts the sequence of `randomSeed`.
  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;
  /// What the renderer draws each particle with.
  std::shared_ptr<Material> material;
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  /// Stretched billboards: the streak's length is the size times `lengthScale` plus the speed
  /// (world units per second) times `velocityScale` (seconds), so that faster is longer.
  float lengthScale = 1.0f;
  float velocityScale = 0.0f;
};

/// One particle, in the system's simulation space. Plain data for the renderer.
struct Particle {
  Vector3 position;
  /// Units per second.
  Vector3 velocity;
  /// Seconds since birth; the particle dies when it reaches `lifetime`.
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  /// The current diameter: startSize times the size curve.
  float size = 1.0f;
  Color startColor = Color::white();
  /// The current colour: startColor times the colour gradient.
  Color color = Color::white();
};

class ParticleSystem : public Component {
 public:
  using RegisteredAs = ParticleSystem;  // kept in the engine's registry (ComponentRegistry)
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings initialSettings)
      : settings(std::move(initialSettings)) {}

  /// Read at every step; `play` checks them.
  ParticleSettings settings;

  // ---- Playback --------------------------------------------------------------------------------

  /// Starts emitting from the start of a cycle. Does nothing while already emitting; after a stop
  /// the particles still alive stay. Settings that make no sense are refused with a logged error
  /// naming the first bad one, and nothing starts.
  void play();
  void stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  /// Removes every particle; emission goes on if it was on.
  void clear();
  /// Emits `count` particles at once, playing or not; a system that was not playing then plays
  /// them out without emitting more.
  void emit(int count);
  /// Advances by `seconds` now, as a frame would (the simulation speed applies).
  void simulate(float seconds);

  /// Emitting, or particles still alive after emission ended.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_; }
  /// Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }

  // ---- Particles -------------------------------------------------------------------------------

  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  Vector3 worldPosition(const Particle& particle) const;
  /// The diameter in world units.
  float worldSize(const Particle& particle) const;
  /// World units per second.
  Vector3 worldVelocity(const Particle& particle) const;
  /// A stretched billboard's length in world units (the size for a plain billboard).
  float worldLength(const Particle& particle) const;

 protected:
  void onEnable() override;
  void lateUpdate() override;

 private:
  bool checkSettings() const;
  void seedIfNeeded(bool restart);
  void advance(float seconds);
  void emitOne();
  /// The number of bursts' particles due in [from, to) of the cycle time.
  int burstsBetween(double from, double to) const;

  Random random_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  double time_ = 0.0;
  double rateCarry_ = 0.0;
  std::vector<Particle> particles_;
};

}  // namespace platform
