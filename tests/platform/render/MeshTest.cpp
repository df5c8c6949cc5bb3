/*
 * Runs one table of procedural shapes through checks of their data, winding, closure, volume and
 * look through a camera, then checks that bad arguments and inconsistent mesh data throw with a
 * telling message. The triangle helpers take the front side from the order of the indices, and the
 * checks build on each other: normals must agree with that order, closed shapes must face
 * outwards, and fronts must appear clockwise on screen. A shape added to the table goes through
 * all the table-driven tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/math/MathAssertions.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using math_test::near;

constexpr double kPi = 3.141592653589793;

// Expected results for one shape. A closed entry gives a volume, where 0 means that it is compared
// with a ball instead; an open entry gives the one direction that its triangles face.
struct MeshCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Bounds bounds;
  /// Closed shapes enclose a volume; open ones face one way.
  bool closed;
  double volume;   // closed shapes
  Vector3 facing;  // open shapes
};

/// Volume of a prism over a regular polygon of n sides inscribed in a circle of radius r.
double polygonArea(int n, double r) { return 0.5 * n * r * r * std::sin(2.0 * kPi / n); }

// Round shapes have corners on a circle, starting on the x axis. With 24 segments the corners also
// hit the z axis, so the bounds are the full diameter. With 3 they sit at 0, 120 and 240 degrees,
// so x runs from cos 120 = -0.5 to 1 and z reaches only sin 120 = 0.866, which leaves the box off
// centre. Expected volumes use the polygon's area, not the circle's: times the height for a
// cylinder, and a third of that for a cone.
const MeshCase kMeshes[] = {
    {"unit box", [] { return Mesh::box(); }, Bounds({}, {1.0f, 1.0f, 1.0f}), true, 1.0, {}},
    {"long box",
     [] {
       return Mesh::box({2.0f, 0.5f, 3.0f});
     },
     Bounds({}, {2.0f, 0.5f, 3.0f}),
     true,
     3.0,
     {}},
    {"cylinder",
     [] { return Mesh::cylinder(0.5f, 2.0f, 24); },
     Bounds({}, {1.0f, 2.0f, 1.0f}),
     true,
     polygonArea(24, 0.5) * 2.0,
     {}},
    {"triangular cylinder",
     [] { return Mesh::cylinder(1.0f, 1.0f, 3); },
     Bounds::fromMinMax({-0.5f, -0.5f, -0.8660254f}, {1.0f, 0.5f, 0.8660254f}),
     true,
     polygonArea(3, 1.0),
     {}},
    {"cone",
     [] { return Mesh::cone(0.5f, 1.0f, 24); },
     Bounds({}, {1.0f, 1.0f, 1.0f}),
     true,
     polygonArea(24, 0.5) / 3.0,
     {}},
    {"sphere",
     [] { return Mesh::sphere(0.5f, 24, 16); },
     Bounds({}, {1.0f, 1.0f, 1.0f}),
     true,
     0.0 /* checked against the ball below */,
     {}},
    {"coarse sphere",
     [] { return Mesh::sphere(2.0f, 3, 2); },
     Bounds::fromMinMax({-1.0f, -2.0f, -1.7320508f}, {2.0f, 2.0f, 1.7320508f}),
     true,
     0.0,
     {}},
    {"quad", [] { return Mesh::quad(2.0f, 4.0f); }, Bounds({}, {2.0f, 4.0f, 0.0f}), false, 0.0,
     Vector3::back()},
    {"plane", [] { return Mesh::plane(10.0f, 6.0f, 4); }, Bounds({}, {10.0f, 0.0f, 6.0f}), false,
     0.0, Vector3::up()},
};

// The cross product of two edges points to the front side and is twice the triangle's area long.
// It is left unnormalised so that callers can detect a triangle without area.
Vector3 faceNormal(const Mesh& mesh, int triangle) {
  const auto& p = mesh.positions();
  const auto& i = mesh.indices();
  const Vector3 a = p[i[triangle * 3]], b = p[i[triangle * 3 + 1]], c = p[i[triangle * 3 + 2]];
  return Vector3::cross(b - a, c - a);
}

Vector3 centroid(const Mesh& mesh, int triangle) {
  const auto& p = mesh.positions();
  const auto& i = mesh.indices();
  return (p[i[triangle * 3]] + p[i[triangle * 3 + 1]] + p[i[triangle * 3 + 2]]) / 3.0f;
}

/// A position on a grid fine enough to tell vertices apart, coarse enough to merge copies.
std::tuple<long, long, long> key(Vector3 p) {
  // Rounding to steps of 0.0001 gives the same key to vertices that share a position but differ in
  // normal or uv, such as those along a seam, and hides small float differences between them.
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(MeshTest, ProceduralShapesAreWellFormed) {
  for (const MeshCase& c : kMeshes) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> mesh = c.make();
    // An empty mesh would pass the loops below without checking anything.
    ASSERT_GT(mesh->triangleCount(), 0);
    ASSERT_EQ(mesh->normals().size(), mesh->positions().size());
    ASSERT_EQ(mesh->uvs().size(), mesh->positions().size());
    ASSERT_EQ(mesh->indices().size() % 3, 0u);
    // These are assertions and not expectations because the code below uses the indices to read
    // positions and normals without a bounds check.
    for (std::uint32_t index : mesh->indices()) ASSERT_LT(index, mesh->positions().size());
    for (const Vector3& normal : mesh->normals()) EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-5f);
    for (const Vector2& uv : mesh->uvs()) {
      EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f);
    }
    EXPECT_TRUE(near(mesh->bounds().center, c.bounds.center, 1e-5f));
    EXPECT_TRUE(near(mesh->bounds().extents, c.bounds.extents, 1e-5f));

    for (int t = 0; t < mesh->triangleCount(); ++t) {
      const Vector3 front = faceNormal(*mesh, t);
      ASSERT_GT(front.magnitude(), 1e-7f) << "triangle " << t << " has no area";
      // The vertex normals agree with the winding: they lean to the front side.
      for (int corner = 0; corner < 3; ++corner) {
        const Vector3 normal = mesh->normals()[mesh->indices()[t * 3 + corner]];
        // Smooth normals tilt away from the flat facet, so equality would be too strict. A dot
        // product above 0.1 accepts a tilt of up to about 84 degrees and still catches a normal on
        // the back side.
        EXPECT_GT(Vector3::dot(normal, front.normalized()), 0.1f) << "triangle " << t;
      }
      if (c.closed) {
        // Convex and centred: every front faces away from the centre.
        EXPECT_GT(Vector3::dot(front, centroid(*mesh, t)), 0.0f) << "triangle " << t;
      } else {
        EXPECT_TRUE(near(front.normalized(), c.facing, 1e-5f)) << "triangle " << t;
      }
    }
  }
}

TEST(MeshTest, ClosedShapesAreWatertightAndEncloseTheirVolume) {
  for (const MeshCase& c : kMeshes) {
    if (!c.closed) continue;
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> mesh = c.make();
    // Every edge, by position, is walked once in each direction: no holes, no flipped triangle.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    double volume = 0.0;
    const auto& p = mesh->positions();
    const auto& index = mesh->indices();
    for (int t = 0; t < mesh->triangleCount(); ++t) {
      const Vector3 a = p[index[t * 3]], b = p[index[t * 3 + 1]], c3 = p[index[t * 3 + 2]];
      // Two neighbours with the same winding walk their common edge in opposite directions, a to b
      // and b to a. A flipped triangle walks it the same way as its neighbour and raises the count
      // to 2, while a hole leaves an edge without its reverse.
      ++edges[{key(a), key(b)}];
      ++edges[{key(b), key(c3)}];
      ++edges[{key(c3), key(a)}];
      // Signed volume of the tetrahedron between the origin and this triangle. Over a closed
      // surface wound outwards the parts add up to the enclosed volume, while inward winding would
      // make the sum negative.
      volume += Vector3::dot(a, Vector3::cross(b, c3)) / 6.0;
    }
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << "an edge is walked twice the same way";
      const auto reverse = edges.find({edge.second, edge.first});
      EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "an edge has no twin";
    }
    if (c.volume > 0.0) {
      EXPECT_NEAR(volume, c.volume, 1e-4 * c.volume);
    } else {
      // A sphere's facets lie inside the ball and approach it.
      const double radius = mesh->bounds().extents.y;
      // The radius is read along y, where the poles lie at full distance. The coarse sphere spans
      // only -1 to 2 in x, which would give 1.5 instead of 2.
      const double ball = 4.0 / 3.0 * kPi * radius * radius * radius;
      EXPECT_GT(volume, 0.0);
      EXPECT_LT(volume, ball);
      // The coarse sphere is two three-sided pyramids base to base, about 6.9 in volume against
      // 33.5 for the ball, so the lower limit applies to fine spheres only.
      if (mesh->triangleCount() > 100) {
        EXPECT_GT(volume, 0.95 * ball);
      }
    }
  }
}

TEST(MeshTest, SphereNormalsPointFromTheCentre) {
  const std::shared_ptr<Mesh> mesh = Mesh::sphere(3.0f, 12, 8);
  for (std::size_t i = 0; i < mesh->positions().size(); ++i) {
    EXPECT_NEAR(mesh->positions()[i].magnitude(), 3.0f, 1e-5f);
    // Centred on the origin with radius 3, a position divided by 3 is the unit vector outwards.
    EXPECT_TRUE(near(mesh->normals()[i], mesh->positions()[i] / 3.0f, 1e-5f));
  }
}

using MeshWindingTest = EngineFixture;

TEST_F(MeshWindingTest, FacesTowardsACameraAppearClockwiseOnScreen) {
  // What the renderer relies on when it culls with glFrontFace(GL_CW).
  SceneObject& eye = SceneObject::create("Eye");
  Camera& camera = eye.addComponent<Camera>();
  // The views are from the front, from above and from below behind. The quad is thus seen from
  // both sides, and so is the plane, which the first view meets edge-on and skips.
  const Vector3 viewpoints[] = {{0.0f, 0.0f, -6.0f}, {4.0f, 5.0f, -3.0f}, {-2.0f, -6.0f, 4.0f}};
  for (const MeshCase& c : kMeshes) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> mesh = c.make();
    for (const Vector3& viewpoint : viewpoints) {
      eye.transform().setPosition(viewpoint);
      // The direction depends on where the eye stands, so the position has to be set first.
      eye.transform().lookAt(Vector3::zero());
      int seen = 0;
      for (int t = 0; t < mesh->triangleCount(); ++t) {
        const Vector3 front = faceNormal(*mesh, t);
        // Cosine of the angle between the front and the direction to the eye: positive means the
        // eye sees the front.
        const float towards =
            Vector3::dot(front.normalized(), (viewpoint - centroid(*mesh, t)).normalized());
        // Within about 3 degrees of edge-on the area on screen is so small that rounding could
        // flip its sign.
        if (std::abs(towards) < 0.05f) continue;  // edge-on
        const auto& index = mesh->indices();
        const Vector3 a = camera.worldToScreenPoint(mesh->positions()[index[t * 3]]);
        const Vector3 b = camera.worldToScreenPoint(mesh->positions()[index[t * 3 + 1]]);
        const Vector3 d = camera.worldToScreenPoint(mesh->positions()[index[t * 3 + 2]]);
        // Twice the signed area with y up: negative is clockwise.
        const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
        if (towards > 0.0f) {
          EXPECT_LT(area, 0.0f) << "triangle " << t << " faces the camera";
          ++seen;
        } else {
          EXPECT_GT(area, 0.0f) << "triangle " << t << " faces away";
        }
      }
      // Some front of a closed shape must face an eye outside it. An open shape may rightly show
      // none when seen from behind.
      if (c.closed) {
        EXPECT_GT(seen, 0);
      }
    }
  }
}

// Covers zero, a negative size, NaN, which counts as not positive, and counts one below their
// minimum.
TEST(MeshTest, BadShapeArgumentsThrowSayingWhy) {
  struct Case {
    std::function<void()> make;
    const char* message;
  };
  const Case cases[] = {
      {[] {
         Mesh::box({1.0f, 0.0f, 1.0f});
       },
       "box: the height must be positive"},
      {[] { Mesh::quad(-1.0f, 1.0f); }, "quad: the width must be positive"},
      {[] { Mesh::plane(1.0f, 1.0f, 0); }, "plane: the subdivisions must be at least 1"},
      {[] { Mesh::cylinder(0.5f, 1.0f, 2); }, "cylinder: the segments must be at least 3"},
      {[] { Mesh::cone(std::nanf(""), 1.0f, 8); }, "cone: the radius must be positive"},
      {[] { Mesh::sphere(1.0f, 8, 1); }, "sphere: the rings must be at least 2"},
  };
  for (const Case& c : cases) {
    try {
      c.make();
      // Records a failure without throwing, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(MeshTest, InconsistentDataIsRefusedSayingWhy) {
  const std::vector<Vector3> square = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  struct Case {
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    const char* message;
  };
  // Normals and uvs may be left out, as the bare mesh below shows, but if given they must match
  // the four positions. In the last case the valid indices are 0 to 3, and the 4 sits in the
  // second triple, which is triangle 1 counting from 0.
  const Case cases[] = {
      {{Vector3::back()}, {}, {0, 1, 2}, "1 normals for 4 positions"},
      {{}, {{0, 0}, {1, 1}}, {0, 1, 2}, "2 uvs for 4 positions"},
      {{}, {}, {0, 1, 2, 3}, "4 indices do not make whole triangles"},
      {{}, {}, {0, 1, 2, 0, 2, 4}, "index 4 of triangle 1 names no position"},
  };
  for (const Case& c : cases) {
    try {
      Mesh("Broken", square, c.normals, c.uvs, c.indices);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("'Broken'"), std::string::npos);
    }
  }
  const Mesh bare("Bare", square, {}, {}, {0, 1, 2, 0, 2, 3});
  EXPECT_EQ(bare.triangleCount(), 2);
  EXPECT_EQ(bare.bounds(), Bounds::fromMinMax({0, 0, 0}, {1, 1, 0}));
}

}  // namespace
}  // namespace platform
