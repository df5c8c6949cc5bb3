#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row], the layout OpenGL uploads), acting on column
// vectors: `a * b` applies b first. Projections map a left-handed camera, looking along its own +z
// with y up, to OpenGL clip space (x, y, z all in -1..1 after the divide; near plane at z = -1).
//
//   Construction   identity, zero, translate, rotate, scale, TRS, lookAt, lookAtView
//   Projection     perspective, ortho
//   Access         operator()(row, col), getPosition
//   Operations     operator*, multiplyPoint, multiplyPoint3x4, multiplyVector, inverse, transpose,
//                  determinant

#include <cassert>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Matrix4x4 {
  /// Column-major: element (row, col) is m[col * 4 + row]. Default-constructed is the identity.
  float m[16] = {1.0f, 0.0f, 0.0f, 0.0f,  //
                 0.0f, 1.0f, 0.0f, 0.0f,  //
                 0.0f, 0.0f, 1.0f, 0.0f,  //
                 0.0f, 0.0f, 0.0f, 1.0f};

  // ---- Construction ----------------------------------------------------------------------------

  static constexpr Matrix4x4 identity() { return {}; }
  static constexpr Matrix4x4 zero() {
    Matrix4x4 result;
    for (float& element : result.m) element = 0.0f;
    return result;
  }
  static constexpr Matrix4x4 translate(Vector3 offset) {
    Matrix4x4 result;
    result.m[12] = offset.x;
    result.m[13] = offset.y;
    result.m[14] = offset.z;
    return result;
  }
  static constexpr Matrix4x4 scale(Vector3 factors) {
    Matrix4x4 result;
    result.m[0] = factors.x;
    result.m[5] = factors.y;
    result.m[10] = factors.z;
    return result;
  }
  /// The rotation matrix of a unit quaternion.
  static constexpr Matrix4x4 rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
  /// Scale first, then rotate, then translate: translate(p) * rotate(q) * scale(s).
  static constexpr Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    Matrix4x4 result;
    result.m[0] = (1.0f - 2.0f * (y * y + z * z)) * scale.x;
    result.m[1] = 2.0f * (x * y + w * z) * scale.x;
    result.m[2] = 2.0f * (x * z - w * y) * scale.x;
    result.m[4] = 2.0f * (x * y - w * z) * scale.y;
    result.m[5] = (1.0f - 2.0f * (x * x + z * z)) * scale.y;
    result.m[6] = 2.0f * (y * z + w * x) * scale.y;
    result.m[8] = 2.0f * (x * z + w * y) * scale.z;
    result.m[9] = 2.0f * (y * z - w * x) * scale.z;
    result.m[10] = (1.0f - 2.0f * (x * x + y * y)) * scale.z;
    result.m[12] = position.x;
    result.m[13] = position.y;
    result.m[14] = position.z;
    return result;
  }
  /// The pose of an object at `from` whose forward (+z) looks at `to`, up as near `up` as it can:
  /// object-to-world, as game engines define LookAt. Its inverse is lookAtView.
  static Matrix4x4 lookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up());
  /// The view (world-to-camera) matrix of a camera at `eye` looking at `target`: maps target onto
  /// the camera's +z axis. The inverse of lookAt(eye, target, up).
  static Matrix4x4 lookAtView(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());

  // ---- Projection ------------------------------------------------------------------------------

  /// Perspective projection; fovDegrees is the vertical field of view, aspect is width / height.
  /// A camera-space point at z = near maps to depth -1, at z = far to +1.
  static Matrix4x4 perspective(float fovDegrees, float aspect, float near, float far);
  /// Orthographic projection of the camera-space box [left, right] x [bottom, top] x [near, far]
  /// onto the clip cube; z = near maps to -1, z = far to +1.
  static constexpr Matrix4x4 ortho(float left, float right, float bottom, float top, float near,
                                   float far) {
    Matrix4x4 result;
    result.m[0] = 2.0f / (right - left);
    result.m[5] = 2.0f / (top - bottom);
    result.m[10] = 2.0f / (far - near);
    result.m[12] = -(right + left) / (right - left);
    result.m[13] = -(top + bottom) / (top - bottom);
    result.m[14] = -(far + near) / (far - near);
    return result;
  }

  // ---- Access ----------------------------------------------------------------------------------

  constexpr float& operator()(int row, int col) {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }
  constexpr float operator()(int row, int col) const {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }
  /// The translation part (last column).
  constexpr Vector3 getPosition() const { return {m[12], m[13], m[14]}; }

  // ---- Operations ------------------------------------------------------------------------------

  constexpr Matrix4x4 operator*(const Matrix4x4& other) const {
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * other.m[col * 4 + k];
        result.m[col * 4 + row] = sum;
      }
    }
    return result;
  }
  /// Transforms a point with the full matrix, dividing by w (for projections).
  constexpr Vector3 multiplyPoint(Vector3 p) const {
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    const Vector3 transformed = multiplyPoint3x4(p);
    return transformed / w;
  }
  /// Transforms a point by an affine matrix (no projective row, no divide): faster.
  constexpr Vector3 multiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  /// Transforms a direction: the upper 3x3 only, no translation.
  constexpr Vector3 multiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }
  /// The inverse; the zero matrix when the matrix is singular (determinant 0).
  Matrix4x4 inverse() const;
  constexpr Matrix4x4 transpose() const {
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) result.m[row * 4 + col] = m[col * 4 + row];
    }
    return result;
  }
  float determinant() const;

  /// Exact, element by element.
  constexpr bool operator==(const Matrix4x4& other) const {
    for (int i = 0; i < 16; ++i) {
      if (m[i] != other.m[i]) return false;
    }
    return true;
  }
  constexpr bool operator!=(const Matrix4x4& other) const { return !(*this == other); }
};

/// True when every element of a and b differs by at most `tolerance`.
constexpr bool approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (Mathf::abs(a.m[i] - b.m[i]) > tolerance) return false;
  }
  return true;
}

}  // namespace platform
