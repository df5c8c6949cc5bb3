#include "platform/math/Quaternion.h"

#include <cmath>

namespace platform {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798;

Quaternion scaled(Quaternion q, float factor) {
  return {q.x * factor, q.y * factor, q.z * factor, q.w * factor};
}

Quaternion sum(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

/// b, or -b when that is nearer to a: the same rotation, reached the short way.
Quaternion nearestSign(Quaternion a, Quaternion b) {
  return Quaternion::dot(a, b) < 0.0f ? scaled(b, -1.0f) : b;
}

/// Degrees into [0, 360), also after rounding to float.
float wrapDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  const float wrapped = static_cast<float>(degrees) + 0.0f;  // + 0 turns -0 into 0
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

// ---- Construction ------------------------------------------------------------------------------

Quaternion Quaternion::euler(float xDegrees, float yDegrees, float zDegrees) {
  const float halfX = xDegrees * Mathf::Deg2Rad * 0.5f;
  const float halfY = yDegrees * Mathf::Deg2Rad * 0.5f;
  const float halfZ = zDegrees * Mathf::Deg2Rad * 0.5f;
  const Quaternion aboutX{std::sin(halfX), 0.0f, 0.0f, std::cos(halfX)};
  const Quaternion aboutY{0.0f, std::sin(halfY), 0.0f, std::cos(halfY)};
  const Quaternion aboutZ{0.0f, 0.0f, std::sin(halfZ), std::cos(halfZ)};
  return aboutY * aboutX * aboutZ;
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  const float length = axis.magnitude();
  if (length < 1e-12f) return identity();
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const Vector3 scaledAxis = axis * (std::sin(half) / length);
  return {scaledAxis.x, scaledAxis.y, scaledAxis.z, std::cos(half)};
}

Quaternion Quaternion::fromAxes(Vector3 right, Vector3 up, Vector3 forward) {
  // Shepperd's method: divide by the largest of the four candidates for numerical stability.
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  const Vector3 r = Vector3::cross(up, f).normalized();
  if (r == Vector3::zero()) return fromToRotation(Vector3::forward(), f);
  return fromAxes(r, Vector3::cross(f, r), f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  const Vector3 f = from.normalized();
  const Vector3 t = to.normalized();
  if (f == Vector3::zero() || t == Vector3::zero()) return identity();
  const float cosine = Vector3::dot(f, t);
  if (cosine >= 1.0f - 1e-6f) return identity();
  if (cosine <= -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any axis perpendicular to from.
    Vector3 axis = Vector3::cross(Vector3::right(), f);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), f);
    return angleAxis(180.0f, axis);
  }
  // For the angle a between them, (cross, 1 + cos) = 2 cos(a/2) (sin(a/2) n, cos(a/2)): a positive
  // multiple of the rotation by a about n, without any trigonometry.
  const Vector3 c = Vector3::cross(f, t);
  return Quaternion{c.x, c.y, c.z, 1.0f + cosine}.normalized();
}

// ---- Queries -----------------------------------------------------------------------------------

Vector3 Quaternion::eulerAngles() const {
  // In double, so that angles near gimbal lock survive; the rotation matrix of a ZXY rotation is
  //   [ cy cz + sy sx sz   -cy sz + sy sx cz   sy cx ]
  //   [ cx sz              cx cz               -sx   ]
  //   [ -sy cz + cy sx sz  sy sz + cy sx cz    cy cx ]
  const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                                  static_cast<double>(z) * z + static_cast<double>(w) * w);
  if (length == 0.0) return Vector3::zero();
  const double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  const double cosX = std::hypot(m10, m11);
  const double angleX = std::atan2(-m12, cosX);
  double angleY = 0.0;
  double angleZ = 0.0;
  if (cosX > 1e-6) {
    angleY = std::atan2(m02, m22);
    angleZ = std::atan2(m10, m11);
  } else {
    // Gimbal lock: y and z turn about the same axis; give all of it to y.
    angleY = std::atan2(-m20, m00);
  }
  return {wrapDegrees(angleX * kDegreesPerRadian), wrapDegrees(angleY * kDegreesPerRadian),
          wrapDegrees(angleZ * kDegreesPerRadian)};
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
  const Quaternion q = normalized();
  const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  degrees = 2.0f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg;
  axis = sinHalf > 1e-7f ? Vector3{q.x, q.y, q.z} / sinHalf : Vector3::right();
}

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(dot(*this, *this));
  if (length < Mathf::Epsilon) return identity();
  return scaled(*this, 1.0f / length);
}

Quaternion Quaternion::inverse() const {
  const float sqrLength = dot(*this, *this);
  if (sqrLength == 0.0f) return *this;
  return scaled({-x, -y, -z, w}, 1.0f / sqrLength);
}

// ---- Static operations -------------------------------------------------------------------------

float Quaternion::angle(Quaternion a, Quaternion b) {
  // 2 atan2(|v|, |w|) of the relative rotation is accurate for small angles, unlike acos(dot).
  const Quaternion relative = a.inverse() * b;
  const float sinHalf =
      std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
  return 2.0f * std::atan2(sinHalf, Mathf::abs(relative.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
  b = nearestSign(a, b);
  const float cosine = Mathf::min(dot(a, b), 1.0f);
  if (cosine > 0.9995f) return lerpUnclamped(a, b, t);  // sin(theta) ~ 0: lerp is as good
  const float theta = std::acos(cosine);
  const float sinTheta = std::sin(theta);
  const float weightA = std::sin((1.0f - t) * theta) / sinTheta;
  const float weightB = std::sin(t * theta) / sinTheta;
  return sum(scaled(a, weightA), scaled(b, weightB)).normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
  return lerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::lerpUnclamped(Quaternion a, Quaternion b, float t) {
  b = nearestSign(a, b);
  return sum(scaled(a, 1.0f - t), scaled(b, t)).normalized();
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float total = angle(from, to);
  if (total == 0.0f) return to;
  return slerpUnclamped(from, to, Mathf::min(1.0f, maxDegreesDelta / total));
}

bool approximately(Quaternion a, Quaternion b, float toleranceDegrees) {
  return Quaternion::angle(a, b) <= toleranceDegrees;
}

}  // namespace platform
