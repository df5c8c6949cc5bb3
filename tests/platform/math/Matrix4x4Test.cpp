/*
 * Fixes the conventions of the 4x4 matrix: column-major storage, column vectors, +z as forward and
 * clip depth from -1 to 1. Transforms are checked against the same result worked out another way,
 * such as quaternion arithmetic or a product of simpler matrices. kPoses supplies shared sample
 * transforms, so a pose added there is run through the composition and inverse tests. Projections
 * and look-at matrices are tested by mapping points whose destination is known.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/MathAssertions.h"

namespace platform {
namespace {

using math_test::near;

// Input for Matrix4x4::TRS, with the rotation as Euler angles in degrees; each test converts it to
// a quaternion itself.
struct Pose {
  Vector3 position;
  Vector3 eulerDegrees;
  Vector3 scale;
};

// The set runs from identity to a mirrored pose and includes uneven scales and a 90 degree turn
// about x. TransposeSwapsRowsAndColumns picks entry 1 by index, so the order matters.
const Pose kPoses[] = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    {{1.0f, 2.0f, 3.0f}, {30.0f, 45.0f, 60.0f}, {2.0f, 3.0f, 4.0f}},
    {{-5.0f, 0.5f, 10.0f}, {-80.0f, 170.0f, 5.0f}, {0.5f, 0.5f, 0.5f}},
    {{100.0f, -20.0f, 7.0f}, {90.0f, 0.0f, 270.0f}, {1.0f, -1.0f, 2.0f}},  // mirrored
};

TEST(Matrix4x4Test, IsColumnMajorWithRowColumnAccess) {
  Matrix4x4 matrix = Matrix4x4::translate({1.0f, 2.0f, 3.0f});
  EXPECT_EQ(matrix(0, 3), 1.0f);
  EXPECT_EQ(matrix(1, 3), 2.0f);
  EXPECT_EQ(matrix(2, 3), 3.0f);
  // Row 0 of column 3 sits at 3 * 4 + 0 = 12, and row 3 of column 0 at index 3.
  EXPECT_EQ(matrix.m[12], 1.0f) << "element (row, col) lives at m[col * 4 + row]";
  matrix(3, 0) = 9.0f;
  EXPECT_EQ(matrix.m[3], 9.0f);
  EXPECT_EQ(matrix.getPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Matrix4x4Test, DefaultIsIdentity) {
  static_assert(Matrix4x4{} == Matrix4x4::identity());
  EXPECT_EQ(Matrix4x4::identity().multiplyPoint({1.0f, 2.0f, 3.0f}), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Matrix4x4Test, TRSScalesThenRotatesThenTranslates) {
  const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {-2.0f, 3.0f, 0.5f}};
  for (const Pose& pose : kPoses) {
    const Quaternion rotation = Quaternion::euler(pose.eulerDegrees);
    const Matrix4x4 trs = Matrix4x4::TRS(pose.position, rotation, pose.scale);
    for (const Vector3& p : points) {
      const Vector3 expected = pose.position + rotation * Vector3::scale(p, pose.scale);
      // A TRS matrix has (0, 0, 0, 1) as its bottom row, so w stays 1 and both point functions
      // must agree.
      EXPECT_TRUE(near(trs.multiplyPoint3x4(p), expected, 1e-4f));
      EXPECT_TRUE(near(trs.multiplyPoint(p), expected, 1e-4f));
    }
    EXPECT_TRUE(near(trs, Matrix4x4::translate(pose.position) * Matrix4x4::rotate(rotation) *
                              Matrix4x4::scale(pose.scale)));
  }
}

TEST(Matrix4x4Test, MultiplyVectorIgnoresTranslation) {
  const Quaternion rotation = Quaternion::euler(0.0f, 90.0f, 0.0f);
  const Matrix4x4 trs = Matrix4x4::TRS({10.0f, 20.0f, 30.0f}, rotation, {2.0f, 2.0f, 2.0f});
  // The 90 degree turn about y carries forward to right and the scale doubles it; the large
  // translation would be plain to see if it leaked in.
  EXPECT_TRUE(near(trs.multiplyVector(Vector3::forward()), Vector3::right() * 2.0f));
}

TEST(Matrix4x4Test, RotateMatchesTheQuaternion) {
  const Quaternion q = Quaternion::euler(12.0f, -34.0f, 56.0f);
  const Vector3 v{1.0f, 2.0f, 3.0f};
  EXPECT_TRUE(near(Matrix4x4::rotate(q).multiplyVector(v), q * v));
}

TEST(Matrix4x4Test, ProductAppliesTheRightOperandFirst) {
  const Matrix4x4 a = Matrix4x4::TRS({1.0f, 0.0f, 0.0f}, Quaternion::euler(0.0f, 90.0f, 0.0f),
                                     Vector3::one());
  const Matrix4x4 b = Matrix4x4::TRS({0.0f, 5.0f, 0.0f}, Quaternion::euler(45.0f, 0.0f, 0.0f),
                                     {1.0f, 2.0f, 3.0f});
  const Vector3 p{0.5f, -1.0f, 2.0f};
  EXPECT_TRUE(near((a * b).multiplyPoint(p), a.multiplyPoint(b.multiplyPoint(p)), 1e-4f));
}

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
  for (const Pose& pose : kPoses) {
    const Matrix4x4 trs = Matrix4x4::TRS(pose.position, Quaternion::euler(pose.eulerDegrees),
                                         pose.scale);
    EXPECT_TRUE(near(trs.inverse() * trs, Matrix4x4::identity(), 1e-4f));
    EXPECT_TRUE(near(trs * trs.inverse(), Matrix4x4::identity(), 1e-4f));
  }
  // A projection's bottom row is not (0, 0, 0, 1), so this needs a full 4x4 inverse and not one
  // limited to affine transforms.
  const Matrix4x4 projection = Matrix4x4::perspective(60.0f, 16.0f / 9.0f, 0.3f, 100.0f);
  EXPECT_TRUE(near(projection.inverse() * projection, Matrix4x4::identity(), 1e-4f));
}

TEST(Matrix4x4Test, InverseOfASingularMatrixIsZero) {
  const Matrix4x4 flat = Matrix4x4::scale({1.0f, 0.0f, 1.0f});
  EXPECT_EQ(flat.determinant(), 0.0f);
  // Flattening y loses information that no inverse can restore. The zero matrix stands for "no
  // inverse", so callers must be ready for it.
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, DeterminantIsTheVolumeScale) {
  EXPECT_FLOAT_EQ(Matrix4x4::scale({2.0f, 3.0f, 4.0f}).determinant(), 24.0f);
  EXPECT_NEAR(Matrix4x4::rotate(Quaternion::euler(10.0f, 20.0f, 30.0f)).determinant(), 1.0f, 1e-5f);
  // Mirroring one axis flips the sign: a negative determinant means handedness is reversed.
  EXPECT_FLOAT_EQ(Matrix4x4::scale({-1.0f, 1.0f, 1.0f}).determinant(), -1.0f);
  EXPECT_FLOAT_EQ(Matrix4x4::translate({5.0f, 6.0f, 7.0f}).determinant(), 1.0f);
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
  // This pose mixes translation, rotation and uneven scale, so the matrix is not symmetric and a
  // transpose that did nothing would fail.
  const Matrix4x4 trs = Matrix4x4::TRS(kPoses[1].position, Quaternion::euler(kPoses[1].eulerDegrees),
                                       kPoses[1].scale);
  const Matrix4x4 transposed = trs.transpose();
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) EXPECT_EQ(transposed(row, col), trs(col, row));
  }
  EXPECT_EQ(transposed.transpose(), trs);
}

// ---- Projections -------------------------------------------------------------------------------

TEST(Matrix4x4Test, PerspectiveMapsNearAndFarPlanesToMinusOneAndOne) {
  const float nearPlane = 0.3f;
  const float farPlane = 1000.0f;
  const Matrix4x4 projection = Matrix4x4::perspective(60.0f, 1.5f, nearPlane, farPlane);
  EXPECT_NEAR(projection.multiplyPoint({0.0f, 0.0f, nearPlane}).z, -1.0f, 1e-5f);
  // Depth after the divide by w depends on z alone, so points off the axis land on the same plane.
  EXPECT_NEAR(projection.multiplyPoint({0.1f, -0.1f, nearPlane}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(projection.multiplyPoint({0.0f, 0.0f, farPlane}).z, 1.0f, 1e-5f);
  EXPECT_NEAR(projection.multiplyPoint({50.0f, 20.0f, farPlane}).z, 1.0f, 1e-5f);
  const float middle = projection.multiplyPoint({0.0f, 0.0f, 10.0f}).z;
  EXPECT_GT(middle, -1.0f);
  EXPECT_LT(middle, 1.0f);
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumEdgesToTheClipEdges) {
  const float aspect = 2.0f;
  const Matrix4x4 projection = Matrix4x4::perspective(90.0f, aspect, 0.1f, 100.0f);
  // With a 90 degree vertical field of view, the top edge at depth z is at height z.
  EXPECT_TRUE(near(projection.multiplyPoint({0.0f, 5.0f, 5.0f}).xy(), {0.0f, 1.0f}));
  EXPECT_TRUE(near(projection.multiplyPoint({0.0f, -5.0f, 5.0f}).xy(), {0.0f, -1.0f}));
  // At depth 5 the right edge lies at 5 * 2 = 10, since the field of view is vertical and the
  // aspect widens x.
  EXPECT_TRUE(near(projection.multiplyPoint({5.0f * aspect, 0.0f, 5.0f}).xy(), {1.0f, 0.0f}));
  // Camera-space +x (right) stays on the right of the screen: left-handed, no mirror.
  EXPECT_GT(projection.multiplyPoint({1.0f, 0.0f, 5.0f}).x, 0.0f);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxOntoTheClipCube) {
  const Matrix4x4 projection = Matrix4x4::ortho(-4.0f, 4.0f, -3.0f, 3.0f, 0.5f, 50.0f);
  EXPECT_TRUE(near(projection.multiplyPoint({-4.0f, -3.0f, 0.5f}), {-1.0f, -1.0f, -1.0f}));
  EXPECT_TRUE(near(projection.multiplyPoint({4.0f, 3.0f, 50.0f}), {1.0f, 1.0f, 1.0f}));
  // 25.25 is the midpoint of 0.5 and 50; an orthographic projection keeps depth linear, so it maps
  // to 0.
  EXPECT_TRUE(near(projection.multiplyPoint({0.0f, 0.0f, 25.25f}), {0.0f, 0.0f, 0.0f}));
  const Matrix4x4 offCentre = Matrix4x4::ortho(0.0f, 800.0f, 0.0f, 600.0f, -1.0f, 1.0f);
  EXPECT_TRUE(near(offCentre.multiplyPoint({400.0f, 600.0f, 0.0f}), {0.0f, 1.0f, 0.0f}));
}

// ---- Look at -----------------------------------------------------------------------------------

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
  const Vector3 from{1.0f, 2.0f, 3.0f};
  const Vector3 to{4.0f, 2.0f, 7.0f};  // 5 units away
  const Matrix4x4 pose = Matrix4x4::lookAt(from, to);
  EXPECT_TRUE(near(pose.multiplyPoint3x4(Vector3::zero()), from));
  EXPECT_TRUE(near(pose.multiplyPoint3x4(Vector3::forward() * 5.0f), to, 1e-4f));
  // The target is at the same height as the object, so the pose needs no tilt and its up axis
  // stays close to world up.
  EXPECT_GT(pose.multiplyVector(Vector3::up()).y, 0.99f);
}

TEST(Matrix4x4Test, LookAtViewIsTheInverseOfLookAt) {
  const Vector3 eye{-3.0f, 5.0f, -10.0f};
  const Vector3 target{0.0f, 0.0f, 0.0f};
  const Matrix4x4 view = Matrix4x4::lookAtView(eye, target);
  EXPECT_TRUE(near(view * Matrix4x4::lookAt(eye, target), Matrix4x4::identity(), 1e-5f));
  EXPECT_TRUE(near(view.multiplyPoint3x4(eye), Vector3::zero(), 1e-5f));
  // View space looks along +z, so the target appears on that axis at its distance, sqrt(9 + 25 +
  // 100), about 11.58.
  EXPECT_TRUE(near(view.multiplyPoint3x4(target), {0.0f, 0.0f, Vector3::distance(eye, target)},
                   1e-4f));
}

}  // namespace
}  // namespace platform
