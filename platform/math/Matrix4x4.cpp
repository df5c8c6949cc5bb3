/*
 * Builds camera and pose matrices and inverts general ones. The look-at functions turn a direction
 * into a rotation through the quaternion code, one giving the object's pose and the other its
 * inverse for viewing. Inverse and determinant both start from the adjugate, from which the
 * determinant follows with four more products. All index arithmetic relies on the column-major
 * layout, where element (row, col) is m[col * 4 + row].
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace platform {
namespace {

/// The cofactor matrix transposed (the adjugate), column-major like the input; inverse = adjugate
/// / determinant, and determinant = the first column of the input dotted with the first row of it.
Matrix4x4 adjugate(const float* a) {
  // Each element is the signed determinant of the 3x3 block left after removing one row and one
  // column. Output (row, col) drops input row col and column row, which is the transposition:
  // o[1], at row 1, column 0, uses nothing from input row 0 or column 1, and is negated because 1
  // + 0 is odd. The result is a separate matrix, so the input stays intact while it is read.
  Matrix4x4 r;
  float* o = r.m;
  o[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
         a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  o[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
         a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  o[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
         a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  o[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
          a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  o[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
         a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  o[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
         a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  o[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
         a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  o[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
          a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  o[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
         a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  o[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
         a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  o[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
          a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  o[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
          a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  o[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
         a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  o[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
         a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  o[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
          a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  o[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
          a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  return r;
}

float determinantWith(const float* a, const Matrix4x4& adj) {
  // For a diagonal input 2, 3, 4, 1, adj.m[0] is 3 * 4 * 1 = 12 and the determinant 2 * 12 = 24;
  // inverse() then gets 12 / 24 = 0.5 for the first element.
  return a[0] * adj.m[0] + a[1] * adj.m[4] + a[2] * adj.m[8] + a[3] * adj.m[12];
}

}  // namespace

Matrix4x4 Matrix4x4::lookAt(Vector3 from, Vector3 to, Vector3 up) {
  return TRS(from, Quaternion::lookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::lookAtView(Vector3 eye, Vector3 target, Vector3 up) {
  // The inverse of a rotation-and-translation pose: transposed rotation, rotated negated offset.
  const Matrix4x4 rotation = rotate(Quaternion::lookRotation(target - eye, up)).transpose();
  // The translation acts first, moving the eye to the origin before the axes turn. With the eye at
  // (0, 0, -10) looking at the origin, the target lands at (0, 0, 10). Transposing inverts the
  // rotation only because it carries no scale.
  return rotation * translate(-eye);
}

Matrix4x4 Matrix4x4::perspective(float fovDegrees, float aspect, float near, float far) {
  // Half the angle, since the view spreads equally above and below the axis: 90 degrees gives tan
  // 45 = 1 and focal 1, so a point with y = z lies on the top edge.
  const float focal = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  // Starts from zero, not identity, because a 1 left in m[15] would be added to w.
  Matrix4x4 result = zero();
  result.m[0] = focal / aspect;
  result.m[5] = focal;
  // With near 1 and far 3 this is 2 and m[14] is -3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 / 3 =
  // 1. near and far must differ, and near = 0 would give every point depth 1.
  result.m[10] = (far + near) / (far - near);
  result.m[11] = 1.0f;  // w = camera-space z: the camera looks along +z
  result.m[14] = -2.0f * far * near / (far - near);
  return result;
}

Matrix4x4 Matrix4x4::inverse() const {
  Matrix4x4 result = adjugate(m);
  const float det = determinantWith(m, result);
  // Only an exact 0 counts as singular; a tiny determinant still goes through and yields very
  // large elements.
  if (det == 0.0f) return zero();
  const float inverseDet = 1.0f / det;
  for (float& element : result.m) element *= inverseDet;
  return result;
}

// Computes the whole adjugate and discards it, so calling this beside inverse() does that work
// twice.
float Matrix4x4::determinant() const { return determinantWith(m, adjugate(m)); }

}  // namespace platform
