/*
 * Stores nine floats by value and returns a fresh matrix from every operation, leaving the
 * operands unchanged. The builders fill entries directly or go through one another, as rotation()
 * does with fromColumns(). Products apply the right-hand matrix first, so R * D * R.transpose()
 * carries a tensor D from a body's axes into world axes when R is its rotation.
 */
#pragma once
// A 3x3 matrix acting on column vectors: inertia tensors and their inverses. Only + - * / on
// floats, so results are the same on every build.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Matrix3 {
  /// Row-major: m[row][col]. Default-constructed is the identity.
  float m[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

  // Needed because a default-constructed matrix is the identity, so sums and diagonals must start
  // from here.
  static constexpr Matrix3 zero() {
    Matrix3 result;
    for (auto& row : result.m) {
      for (float& element : row) element = 0.0f;
    }
    return result;
  }
  static constexpr Matrix3 diagonal(Vector3 values) {
    Matrix3 result = zero();
    result.m[0][0] = values.x;
    result.m[1][1] = values.y;
    result.m[2][2] = values.z;
    return result;
  }
  /// The matrix whose columns are the given vectors.
  static constexpr Matrix3 fromColumns(Vector3 a, Vector3 b, Vector3 c) {
    Matrix3 result;
    for (int row = 0; row < 3; ++row) {
      result.m[row][0] = a[row];
      result.m[row][1] = b[row];
      result.m[row][2] = c[row];
    }
    return result;
  }
  // Each column is one basis axis after the turn, so for a unit q the transpose is also the
  // inverse.
  static constexpr Matrix3 rotation(Quaternion q) {
    return fromColumns(q * Vector3::right(), q * Vector3::up(), q * Vector3::forward());
  }
  /// a a^T.
  static constexpr Matrix3 outer(Vector3 a) {
    Matrix3 result;
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) result.m[row][col] = a[row] * a[col];
    }
    return result;
  }

  constexpr Vector3 operator*(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  constexpr Matrix3 operator*(const Matrix3& other) const {
    Matrix3 result = zero();
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        result.m[row][col] = m[row][0] * other.m[0][col] + m[row][1] * other.m[1][col] + m[row][2] * other.m[2][col];
      }
    }
    return result;
  }
  constexpr Matrix3 operator*(float scalar) const {
    Matrix3 result = *this;
    for (auto& row : result.m) {
      for (float& element : row) element *= scalar;
    }
    return result;
  }
  constexpr Matrix3 operator+(const Matrix3& other) const {
    Matrix3 result = *this;
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) result.m[row][col] += other.m[row][col];
    }
    return result;
  }
  constexpr Matrix3 operator-(const Matrix3& other) const { return *this + other * -1.0f; }
  constexpr Matrix3 transpose() const {
    Matrix3 result;
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) result.m[row][col] = m[col][row];
    }
    return result;
  }
  /// The inverse; zero when the matrix is singular.
  constexpr Matrix3 inverse() const {
    // Transposed cofactors, divided by the determinant at the end. For diagonal(2, 4, 5) the
    // diagonal cofactors are 20, 10 and 8 and the determinant is 40, which gives 0.5, 0.25 and
    // 0.2.
    Matrix3 result;
    result.m[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    result.m[0][1] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
    result.m[0][2] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    result.m[1][0] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    result.m[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    result.m[1][2] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    result.m[2][0] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    result.m[2][1] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
    result.m[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // Expands along the first row, reusing the cofactors already held in the result's first
    // column.
    const float determinant = m[0][0] * result.m[0][0] + m[0][1] * result.m[1][0] + m[0][2] * result.m[2][0];
    // The test is exact: a tiny nonzero determinant is still divided by and gives large entries.
    // As an inverse inertia, zero means that torque causes no spin.
    if (determinant == 0.0f) return zero();
    return result * (1.0f / determinant);
  }
};

}  // namespace platform
