/*
 * Emits, ages and moves particles. One flag tells that new particles are being made, the other
 * that there is anything to advance, so after a stop the system plays on until its last particle
 * dies. Each frame's late update, or a manual simulate, runs one step: age and remove, move, then
 * emit what the rate and the bursts owe. Settings are checked when play starts, and the random
 * sequence is seeded before the first particle is drawn.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

constexpr float kGravity = 9.81f;
/// Absorbs the rounding of summed frame times, so that 10 per second for 60 frames of 1/60 s
/// gives 10 particles, not 9.
constexpr double kRateSlack = 1e-4;

/// Rejection sampling keeps to plain arithmetic, so every build draws the same points.
Vector3 insideUnitSphere(Random& random) {
  while (true) {
    // Separate statements fix the order in which the generator's values go to x, y and z. About
    // half the points of the cube (pi / 6) lie in the sphere, so two tries are usual.
    const float x = random.range(-1.0f, 1.0f);
    const float y = random.range(-1.0f, 1.0f);
    const float z = random.range(-1.0f, 1.0f);
    const Vector3 point{x, y, z};
    if (point.sqrMagnitude() <= 1.0f) return point;
  }
}

Vector3 onUnitSphere(Random& random) {
  while (true) {
    const Vector3 point = insideUnitSphere(random);
    // Points within 0.001 of the centre are drawn again, because normalizing so short a vector is
    // unreliable.
    if (point.sqrMagnitude() > 1e-6f) return point.normalized();
  }
}

Vector2 insideUnitCircle(Random& random) {
  while (true) {
    const float x = random.range(-1.0f, 1.0f);
    const float y = random.range(-1.0f, 1.0f);
    const Vector2 point{x, y};
    if (point.sqrMagnitude() <= 1.0f) return point;
  }
}

float draw(Random& random, FloatRange range) {
  // A fixed range takes no number from the generator, so giving a setting a spread shifts every
  // later draw of the same seed.
  return range.min == range.max ? range.min : random.range(range.min, range.max);
}

/// One number for the transform's world scale: the mean of its axes' magnitudes.
float uniformScale(const Transform& transform) {
  // A scale of (1, -2, 3) gives 2: mirroring does not shrink a particle.
  const Vector3 scale = transform.lossyScale();
  return (Mathf::abs(scale.x) + Mathf::abs(scale.y) + Mathf::abs(scale.z)) / 3.0f;
}

/// Why the settings cannot play, or empty.
std::string problemWith(const ParticleSettings& s) {
  // The tests are written as negated comparisons so that NaN fails them too.
  if (!(s.duration > 0.0f)) return "the duration must be positive";
  if (!(s.simulationSpeed >= 0.0f)) return "the simulation speed must be 0 or more";
  if (!(s.startLifetime.min > 0.0f && s.startLifetime.max > 0.0f)) {
    return "the start lifetime must be positive";
  }
  if (!(s.startSize.min >= 0.0f && s.startSize.max >= 0.0f)) {
    return "the start size must be 0 or more";
  }
  if (s.maxParticles < 0) return "the particle limit must be 0 or more";
  if (!(s.rateOverTime >= 0.0f)) return "the emission rate must be 0 or more";
  for (const ParticleBurst& burst : s.bursts) {
    if (burst.count < 0) return "a burst's count must be 0 or more";
    if (!(burst.time >= 0.0f && burst.time < s.duration)) {
      return "a burst's time must lie within the duration";
    }
  }
  if (!(s.shape.radius >= 0.0f)) return "the shape's radius must be 0 or more";
  if (!(s.lengthScale >= 0.0f && s.velocityScale >= 0.0f)) return "a streak's length and velocity scales must be 0 or more";
  if (s.shape.type == ParticleShapeType::Cone &&
      !(s.shape.angle >= 0.0f && s.shape.angle < 90.0f)) {
    // The tangent used for the spread grows without bound towards 90 degrees.
    return "the cone's angle must be at least 0 and below 90 degrees";
  }
  return {};
}

}  // namespace

// ---- Playback -----------------------------------------------------------------------------------

bool ParticleSystem::checkSettings() const {
  const std::string problem = problemWith(settings);
  if (problem.empty()) return true;
  Log::error("[ParticleSystem::play] '{0}' does not play: {1}", name(), problem);
  return false;
}

// With a fixed seed, a restart begins the same sequence again; with an automatic one, the engine's
// generator is asked only once and later plays continue the sequence.
void ParticleSystem::seedIfNeeded(bool restart) {
  if (!settings.useAutoRandomSeed) {
    if (restart || !seeded_) random_.seed(settings.randomSeed);
  } else if (!seeded_) {
    random_.seed(Engine::current().random().nextUInt());
  }
  seeded_ = true;
}

void ParticleSystem::play() {
  if (emitting_ || !checkSettings()) return;
  // Must read `playing_` before it is set below. While old particles are still alive, play()
  // resumes emission without seeding again.
  seedIfNeeded(!playing_);
  playing_ = true;
  emitting_ = true;
  time_ = 0.0;
  rateCarry_ = 0.0;
}

void ParticleSystem::stop(ParticleStopBehavior behavior) {
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
  // Living particles keep the system playing; advance() clears the flag when the last one is gone.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::clear() {
  particles_.clear();
  if (!emitting_) playing_ = false;
}

// Works without play(): the particles are advanced, but rate and bursts stay off. Those beyond the
// particle limit are dropped.
void ParticleSystem::emit(int count) {
  if (count < 0) {
    Log::error("[ParticleSystem::emit] '{0}': cannot emit {1} particles", name(), count);
    return;
  }
  seedIfNeeded(false);
  for (int i = 0; i < count; ++i) emitOne();
  if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::simulate(float seconds) { advance(seconds); }

void ParticleSystem::onEnable() {
  if (settings.playOnAwake) play();
}

void ParticleSystem::lateUpdate() {
  advance(settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// ---- Simulation ---------------------------------------------------------------------------------

void ParticleSystem::advance(float seconds) {
  if (!playing_) return;
  const float step = seconds * settings.simulationSpeed;
  // Also turns away NaN and negative steps.
  if (!(step > 0.0f)) return;

  Vector3 gravity{0.0f, -kGravity * settings.gravityModifier, 0.0f};
  if (settings.simulationSpace == ParticleSpace::Local) {
    // Down as the local frame sees it, by rotation only: drawn through the transform's scale, a
    // scaled effect is the same effect enlarged, its fall included.
    gravity = transform().inverseTransformDirection(gravity);
  }
  // Ageing happens inside the predicate, which runs once per particle. Survivors have an age below
  // their lifetime, so `t` stays below 1.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [&](Particle& particle) {
                                    particle.age += step;
                                    return !(particle.age < particle.lifetime);
                                  }),
                   particles_.end());
  for (Particle& particle : particles_) {
    particle.velocity += gravity * step;
    // Uses the velocity just updated: from rest, with a gravity modifier of 1, a step of 0.1 s
    // gives -0.981 and moves the particle by -0.0981.
    particle.position += particle.velocity * step;
    const float t = particle.age / particle.lifetime;
    particle.size = particle.startSize * settings.sizeOverLifetime.evaluate(t, 1.0f);
    particle.color = particle.startColor * settings.colorOverLifetime.evaluate(t, Color::white());
  }

  if (emitting_) {
    const double duration = settings.duration > 0.0f ? settings.duration : 1.0;
    const double from = time_;
    double to = time_ + step;
    bool lastCycleEnds = false;
    if (!settings.looping && to >= duration) {
      // Time past the end must not emit: with a duration of 5, a step from 4.9 to 5.2 counts only
      // 0.1 s.
      to = duration;
      lastCycleEnds = true;
    }
    rateCarry_ += Mathf::max(settings.rateOverTime, 0.0f) * (to - from);
    const double fromRate = std::floor(rateCarry_ + kRateSlack);
    // The fraction carries over to later steps, so 10 per second at 1/60 s yields one particle
    // every sixth step. The slack may leave it slightly below 0, which the next steps repay.
    rateCarry_ -= fromRate;
    // Takes `to` before it is wrapped, so bursts beyond the end of a cycle are counted.
    const int due = static_cast<int>(fromRate) + burstsBetween(from, to);
    time_ = settings.looping ? std::fmod(to, duration) : to;
    if (lastCycleEnds) emitting_ = false;
    // Emitting after the move leaves new particles at age 0 and at their starting point for this
    // step.
    for (int i = 0; i < due; ++i) emitOne();
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

int ParticleSystem::burstsBetween(double from, double to) const {
  const double duration = settings.duration;
  int count = 0;
  for (const ParticleBurst& burst : settings.bursts) {
    const double at = burst.time;
    // A duration of 0 skips every burst here, which keeps the divisions below from dividing by 0.
    if (burst.count <= 0 || at < 0.0 || at >= duration) continue;
    // Occurrences at + k * duration (k = 0, 1, ...) inside [from, to); one step may span cycles.
    const double first = std::max(0.0, std::ceil((from - at) / duration));
    // With a duration of 2 and a burst at 0.5, the step from 1.9 to 4.6 gives first 1 and last 2:
    // the occurrences at 2.5 and 4.5. One exactly at `to` is left for the next step.
    const double last = std::ceil((to - at) / duration) - 1.0;
    if (last >= first) count += static_cast<int>(last - first + 1.0) * burst.count;
  }
  return count;
}

void ParticleSystem::emitOne() {
  // A full system drops the particle before any random number is drawn.
  if (particleCount() >= settings.maxParticles) return;
  const ParticleShape& shape = settings.shape;
  Vector3 position;
  Vector3 direction = Vector3::forward();
  switch (shape.type) {
    case ParticleShapeType::Point: break;
    case ParticleShapeType::Sphere: {
      const Vector3 inside = insideUnitSphere(random_);
      position = inside * shape.radius;
      // A point too near the centre has no usable direction, so a separate one is drawn.
      direction = inside.sqrMagnitude() > 1e-6f ? inside.normalized() : onUnitSphere(random_);
      break;
    }
    case ParticleShapeType::Cone: {
      const Vector2 onDisc = insideUnitCircle(random_);
      // The same disc point sets both place and tilt: the centre goes straight along +z, the rim
      // leans by the full angle. At 45 degrees, the point (1, 0) gives the direction (1, 0, 1),
      // normalized.
      const float spread = std::tan(shape.angle * Mathf::Deg2Rad);
      position = Vector3(onDisc.x * shape.radius, onDisc.y * shape.radius, 0.0f);
      direction = Vector3(onDisc.x * spread, onDisc.y * spread, 1.0f).normalized();
      break;
    }
  }
  Particle particle;
  particle.lifetime = draw(random_, settings.startLifetime);
  const float speed = draw(random_, settings.startSpeed);
  particle.startSize = draw(random_, settings.startSize);
  particle.position = position;
  particle.velocity = direction * speed;
  // In world space the pose is applied once, at birth, so later moves of the transform leave the
  // particle alone.
  if (settings.simulationSpace == ParticleSpace::World) {
    const Transform& pose = transform();
    particle.position = pose.transformPoint(position);
    particle.velocity = pose.transformVector(particle.velocity);
    particle.startSize *= uniformScale(pose);
  }
  particle.size = particle.startSize * settings.sizeOverLifetime.evaluate(0.0f, 1.0f);
  particle.startColor = settings.startColor;
  particle.color = particle.startColor * settings.colorOverLifetime.evaluate(0.0f, Color::white());
  particles_.push_back(particle);
}

// ---- Particles ----------------------------------------------------------------------------------

Vector3 ParticleSystem::worldPosition(const Particle& particle) const {
  return settings.simulationSpace == ParticleSpace::Local
             ? transform().transformPoint(particle.position)
             : particle.position;
}

// World-space sizes were scaled at birth; scaling them here would count the transform twice.
float ParticleSystem::worldSize(const Particle& particle) const {
  return settings.simulationSpace == ParticleSpace::Local
             ? particle.size * uniformScale(transform())
             : particle.size;
}

Vector3 ParticleSystem::worldVelocity(const Particle& particle) const {
  return settings.simulationSpace == ParticleSpace::Local ? transform().transformVector(particle.velocity)
                                                          : particle.velocity;
}

float ParticleSystem::worldLength(const Particle& particle) const {
  const float size = worldSize(particle);
  if (settings.renderMode != ParticleRenderMode::StretchedBillboard) return size;
  // A size of 0.5 with length scale 2, and a speed of 4 with velocity scale 0.1, give 1.0 + 0.4 =
  // 1.4.
  return size * settings.lengthScale + worldVelocity(particle).magnitude() * settings.velocityScale;
}

}  // namespace platform
