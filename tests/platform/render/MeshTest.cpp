/*
 * Checks the geometry of generated meshes: sizes, winding, normals, texture coordinates, enclosed
 * volume and the errors for bad arguments. One table of shapes with their expected bounds and
 * volume drives the general tests, which build each mesh afresh and walk its triangles through the
 * small helpers for face normal, centroid and position key. Winding is tied to the screen by
 * projecting the same triangles through a camera. The later tests take the builders one at a time:
 * lathe, extrusion, combination and rounded box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/math/MathAssertions.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using math_test::near;

constexpr double kPi = 3.141592653589793;

// One row of the shape table: how to build the mesh and what the general tests must find in it.
struct MeshCase {
  const char* name;
  // Called inside each test, not while the table is set up, so a shape that throws fails a test
  // and no mesh is shared between tests.
  std::function<std::shared_ptr<Mesh>()> make;
  // Given as centre and full size, or by corners. The tests compare extents, which are half the
  // size.
  Bounds bounds;
  /// Closed shapes enclose a volume; open ones face one way.
  bool closed;
  // Zero in a closed row means there is no exact figure, and the volume is compared with that of a
  // ball instead.
  double volume;   // closed shapes
  // The unit normal that every triangle of an open shape must have, so an open row has to be flat.
  Vector3 facing;  // open shapes
  /// Of the volume, relative: shapes whose curved parts are cut into facets come close only.
  double volumeTolerance = 1e-4;
};

/// Volume of a prism over a regular polygon of n sides inscribed in a circle of radius r.
double polygonArea(int n, double r) { return 0.5 * n * r * r * std::sin(2.0 * kPi / n); }

// Expected volumes are those of the faceted solid, not of the ideal one: the 24-sided cylinder has
// 0.5 * 24 * 0.25 * sin(15°) = 0.776 as its base and 1.553 as its volume, where a true cylinder
// would have 1.571. The rounded boxes use the ideal formula and therefore need a wider tolerance.
// For the unit one the terms are 0.216 + 0.432 + 0.226 + 0.034, about 0.908. Bounds follow the
// facets too: three segments put corners at x = 1, -0.5 and -0.5, so that box is not centred on
// the axis.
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
    {"lathed cylinder",
     [] { return MeshBuilder::lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, 24); },
     Bounds({}, {1.0f, 2.0f, 1.0f}),
     true,
     polygonArea(24, 0.5) * 2.0,
     {}},
    {"lathed ball",
     [] {
       // The profile holds radius in x and height in y, and climbs from the bottom pole (0, -1)
       // through (1, 0) at i = 8 to the top pole (0, 1).
       std::vector<Vector2> halfCircle;
       for (int i = 0; i <= 16; ++i) {
         const double angle = kPi * i / 16;
         halfCircle.emplace_back(static_cast<float>(std::sin(angle)), static_cast<float>(-std::cos(angle)));
       }
       // The sine of kPi comes out as a tiny number rather than 0. Setting both ends to exactly 0
       // puts the poles on the axis.
       halfCircle.front().x = halfCircle.back().x = 0.0f;
       return MeshBuilder::lathe(halfCircle, 24);
     },
     Bounds({}, {2.0f, 2.0f, 2.0f}),
     true,
     0.0,
     {}},
    {"rounded box",
     [] { return MeshBuilder::roundedBox({1.0f, 1.0f, 1.0f}, 0.2f, 4); },
     Bounds({}, {1.0f, 1.0f, 1.0f}),
     true,
     // The inner box, its faces pushed out by the radius, quarter cylinders along the edges and
     // eighth balls at the corners.
     0.216 + 2.0 * 0.2 * 3.0 * 0.36 + kPi * 0.04 * 1.8 + 4.0 / 3.0 * kPi * 0.008,
     {},
     0.01},
    {"flat rounded slab",
     [] { return MeshBuilder::roundedBox({2.0f, 0.4f, 1.0f}, 0.2f, 4); },
     Bounds({}, {2.0f, 0.4f, 1.0f}),
     true,
     // The radius is half the height: no flat sides along y.
     2.0 * 0.2 * (1.6 * 0.6) + kPi * 0.04 * (1.6 + 0.6) + 4.0 / 3.0 * kPi * 0.008,
     {},
     0.02},
    {"quad", [] { return Mesh::quad(2.0f, 4.0f); }, Bounds({}, {2.0f, 4.0f, 0.0f}), false, 0.0,
     Vector3::back()},
    {"plane", [] { return Mesh::plane(10.0f, 6.0f, 4); }, Bounds({}, {10.0f, 0.0f, 6.0f}), false,
     0.0, Vector3::up()},
};

// The cross product of two sides, left unnormalised: it points to the front of the triangle and
// its length is twice the area. For (0,0,0), (0,1,0), (1,1,0) it is (0,0,-1), so a triangle that
// looks clockwise from the -z side has its front there.
Vector3 faceNormal(const Mesh& mesh, int triangle) {
  const auto& p = mesh.positions();
  const auto& i = mesh.indices();
  const Vector3 a = p[i[triangle * 3]], b = p[i[triangle * 3 + 1]], c = p[i[triangle * 3 + 2]];
  return Vector3::cross(b - a, c - a);
}

// The mean of the three corners. It lies in the triangle's plane, so it can stand for the whole
// face when asking which side a point is on.
Vector3 centroid(const Mesh& mesh, int triangle) {
  const auto& p = mesh.positions();
  const auto& i = mesh.indices();
  return (p[i[triangle * 3]] + p[i[triangle * 3 + 1]] + p[i[triangle * 3 + 2]]) / 3.0f;
}

/// A position on a grid fine enough to tell vertices apart, coarse enough to merge copies.
std::tuple<long, long, long> key(Vector3 p) {
  // Rounds to steps of 0.0001, so 0.5 and 0.50001 both give 5000. Negative zero becomes plain 0,
  // which a comparison of raw bits would keep apart.
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// The size and index checks are ASSERTs because the loops below index normals and positions
// without looking; going on after a failure would read out of bounds.
TEST(MeshTest, ProceduralShapesAreWellFormed) {
  for (const MeshCase& c : kMeshes) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> mesh = c.make();
    ASSERT_GT(mesh->triangleCount(), 0);
    ASSERT_EQ(mesh->normals().size(), mesh->positions().size());
    ASSERT_EQ(mesh->uvs().size(), mesh->positions().size());
    ASSERT_EQ(mesh->indices().size() % 3, 0u);
    for (std::uint32_t index : mesh->indices()) ASSERT_LT(index, mesh->positions().size());
    for (const Vector3& normal : mesh->normals()) EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-5f);
    for (const Vector2& uv : mesh->uvs()) {
      EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f);
    }
    EXPECT_TRUE(near(mesh->bounds().center, c.bounds.center, 1e-5f));
    EXPECT_TRUE(near(mesh->bounds().extents, c.bounds.extents, 1e-5f));

    for (int t = 0; t < mesh->triangleCount(); ++t) {
      const Vector3 front = faceNormal(*mesh, t);
      // Has to come before the normalising below, since a triangle without area has no direction.
      // The limit applies to twice the area.
      ASSERT_GT(front.magnitude(), 1e-7f) << "triangle " << t << " has no area";
      // The vertex normals agree with the winding: they lean to the front side.
      for (int corner = 0; corner < 3; ++corner) {
        const Vector3 normal = mesh->normals()[mesh->indices()[t * 3 + corner]];
        // The bound is loose because vertex normals of a round shape differ much from flat facets:
        // on the sphere of 3 segments and 2 rings the dot product is only about 0.45.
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

// Works on positions, not indices: vertices are duplicated at creases and seams, so two
// neighbouring triangles may share an edge without sharing an index.
TEST(MeshTest, ClosedShapesAreWatertightAndEncloseTheirVolume) {
  for (const MeshCase& c : kMeshes) {
    if (!c.closed) continue;
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> mesh = c.make();
    // Every edge, by position, is walked once in each direction: no holes, no flipped triangle.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    // Sums the signed volumes of the tetrahedra between the origin and each triangle. Parts
    // outside the solid cancel out on a closed surface, and the sum is positive when the fronts
    // face outwards.
    double volume = 0.0;
    const auto& p = mesh->positions();
    const auto& index = mesh->indices();
    for (int t = 0; t < mesh->triangleCount(); ++t) {
      const Vector3 a = p[index[t * 3]], b = p[index[t * 3 + 1]], c3 = p[index[t * 3 + 2]];
      // The three edges are entered in winding order. The neighbour across an edge walks it the
      // other way, which is a different key, so each directed edge should be counted once.
      ++edges[{key(a), key(b)}];
      ++edges[{key(b), key(c3)}];
      ++edges[{key(c3), key(a)}];
      volume += Vector3::dot(a, Vector3::cross(b, c3)) / 6.0;
    }
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << "an edge is walked twice the same way";
      // A missing twin means a hole, or a neighbour wound the wrong way round.
      const auto reverse = edges.find({edge.second, edge.first});
      EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "an edge has no twin";
    }
    if (c.volume > 0.0) {
      EXPECT_NEAR(volume, c.volume, c.volumeTolerance * c.volume);
    } else {
      // A sphere's facets lie inside the ball and approach it.
      const double radius = mesh->bounds().extents.y;
      const double ball = 4.0 / 3.0 * kPi * radius * radius * radius;
      EXPECT_GT(volume, 0.0);
      EXPECT_LT(volume, ball);
      // Only a fine sphere comes near its ball. The one with 3 segments and 2 rings is a double
      // pyramid of volume 6.9 in a ball of 33.5, so it gets the upper limit alone.
      if (mesh->triangleCount() > 100) {
        EXPECT_GT(volume, 0.95 * ball);
      }
    }
  }
}

// On a sphere about the origin the unit normal is the position divided by the radius, which also
// holds at the poles and along the seam.
TEST(MeshTest, SphereNormalsPointFromTheCentre) {
  const std::shared_ptr<Mesh> mesh = Mesh::sphere(3.0f, 12, 8);
  for (std::size_t i = 0; i < mesh->positions().size(); ++i) {
    EXPECT_NEAR(mesh->positions()[i].magnitude(), 3.0f, 1e-5f);
    EXPECT_TRUE(near(mesh->normals()[i], mesh->positions()[i] / 3.0f, 1e-5f));
  }
}

using MeshWindingTest = EngineFixture;

// Compares two independent answers for each triangle: whether its front faces the viewpoint in the
// world, and which way round its corners run after projection.
TEST_F(MeshWindingTest, FacesTowardsACameraAppearClockwiseOnScreen) {
  // What the renderer relies on when it culls with glFrontFace(GL_CW).
  SceneObject& eye = SceneObject::create("Eye");
  Camera& camera = eye.addComponent<Camera>();
  // One view straight on, one from above and one from below, so different sides of each shape come
  // into sight.
  const Vector3 viewpoints[] = {{0.0f, 0.0f, -6.0f}, {4.0f, 5.0f, -3.0f}, {-2.0f, -6.0f, 4.0f}};
  for (const MeshCase& c : kMeshes) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> mesh = c.make();
    for (const Vector3& viewpoint : viewpoints) {
      // Position first, then aim: the direction to look in depends on where the eye stands.
      eye.transform().setPosition(viewpoint);
      eye.transform().lookAt(Vector3::zero());
      int seen = 0;
      for (int t = 0; t < mesh->triangleCount(); ++t) {
        const Vector3 front = faceNormal(*mesh, t);
        // The cosine between the front and the direction to the eye. Its sign is the same for any
        // point of the triangle's plane, so the centroid is enough even in perspective.
        const float towards =
            Vector3::dot(front.normalized(), (viewpoint - centroid(*mesh, t)).normalized());
        // Within about 3 degrees of edge-on the projected area is close to zero and rounding could
        // decide its sign.
        if (std::abs(towards) < 0.05f) continue;  // edge-on
        const auto& index = mesh->indices();
        const Vector3 a = camera.worldToScreenPoint(mesh->positions()[index[t * 3]]);
        const Vector3 b = camera.worldToScreenPoint(mesh->positions()[index[t * 3 + 1]]);
        const Vector3 d = camera.worldToScreenPoint(mesh->positions()[index[t * 3 + 2]]);
        // Twice the signed area with y up: negative is clockwise.
        const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
        // With y up, (0,0), (0,1), (1,1) gives 0 * 1 - 1 * 1 = -1: clockwise, as a front must
        // appear.
        if (towards > 0.0f) {
          EXPECT_LT(area, 0.0f) << "triangle " << t << " faces the camera";
          ++seen;
        } else {
          EXPECT_GT(area, 0.0f) << "triangle " << t << " faces away";
        }
      }
      // Open shapes may show no front at all: the plane is edge-on from the first viewpoint and
      // seen from below by the third.
      if (c.closed) {
        EXPECT_GT(seen, 0);
      }
    }
  }
}

// One bad argument per row, the others valid, so the message can only come from the argument it
// names. The NaN radius must be refused like a negative one, although it compares false with
// everything.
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
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::invalid_argument& error) {
      // A substring search, so the error may carry more text around the expected words.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// A mesh built from raw arrays must have normals and uvs that are either absent or one per
// position, and indices in threes that name existing positions.
TEST(MeshTest, InconsistentDataIsRefusedSayingWhy) {
  // Four corners, so valid indices run from 0 to 3, listed clockwise as seen from the -z side.
  const std::vector<Vector3> square = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  struct Case {
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    const char* message;
  };
  // Triangles are counted from 0 in the message: in the last row the bad index 4 is the sixth
  // entry, which belongs to triangle 1.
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
      // The mesh's own name must be in the message too, so that the culprit can be found among
      // many meshes.
      EXPECT_NE(std::string(error.what()).find("'Broken'"), std::string::npos);
    }
  }
  // The counterpart to the refusals: leaving out normals and uvs is allowed, and the bounds come
  // from the positions alone.
  const Mesh bare("Bare", square, {}, {}, {0, 1, 2, 0, 2, 3});
  EXPECT_EQ(bare.triangleCount(), 2);
  EXPECT_EQ(bare.bounds(), Bounds::fromMinMax({0, 0, 0}, {1, 1, 0}));
}

// Builders ------------------------------------------------------------------------------------------

/// How many different normals the vertices at `position` carry: one where the surface is smooth.
int normalsAt(const Mesh& mesh, Vector3 position) {
  // Holds one representative per distinct normal. Seam copies with equal normals thus count once,
  // and a position without any vertex gives 0, which matches no expected count.
  std::vector<Vector3> seen;
  for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
    if ((mesh.positions()[i] - position).magnitude() > 1e-4f) continue;
    const Vector3 normal = mesh.normals()[i];
    bool known = false;
    for (const Vector3& other : seen) known = known || (other - normal).magnitude() < 1e-3f;
    if (!known) seen.push_back(normal);
  }
  return static_cast<int>(seen.size());
}

// The gentle profile turns by about 18 degrees at (0.5, 1) and shares one normal there; the other
// turns by 90 degrees and needs one normal for each side of the crease.
TEST(MeshBuilderTest, LatheIsSmoothAlongAGentleProfileAndCreasedAtASharpCorner) {
  struct Case {
    const char* name;
    std::vector<Vector2> profile;
    int normalsAtTheBend;
  };
  const Case cases[] = {
      {"gentle", {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.4f, 1.3f}}, 1},
      {"right angle", {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> mesh = MeshBuilder::lathe(c.profile, 12);
    // At the bend, on the +x side (u = 0) and a quarter turn round (towards +z).
    EXPECT_EQ(normalsAt(*mesh, {0.5f, 1.0f, 0.0f}), c.normalsAtTheBend);
    // Twelve segments are 30 degrees each, so the third step lands exactly on +z. A segment count
    // not divisible by 4 would leave no vertex here.
    EXPECT_EQ(normalsAt(*mesh, {0.0f, 1.0f, 0.5f}), c.normalsAtTheBend);
    // Along the straight side the normal is level and points out.
    for (std::size_t i = 0; i < mesh->positions().size(); ++i) {
      const Vector3 p = mesh->positions()[i];
      if (p.y > 0.01f && p.y < 0.99f) {
        EXPECT_TRUE(near(mesh->normals()[i], Vector3(p.x, 0.0f, p.z).normalized(), 1e-4f)) << "vertex " << i;
      }
    }
  }
}

// Sweeps a circle of 12 points along several paths and checks the surface, both end rings and the
// texture coordinates.
TEST(MeshBuilderTest, ExtrusionFollowsItsPathWithTheSectionAroundIt) {
  struct Case {
    const char* name;
    std::vector<Vector3> path;
    float cornerRadius;
  };
  // Straight paths have no corner to round, so their radius is 0. In the last row the two curves
  // take 0.5 each from the middle leg of length 1 and meet halfway, the tightest fit.
  const Case cases[] = {
      {"straight along x", {{-1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}, 0.0f},
      {"upright", {{0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, 0.0f},
      {"elbow in the board's plane", {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}}, 0.4f},
      {"two elbows", {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}}, 0.5f},
  };
  constexpr float kRadius = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> mesh = MeshBuilder::extrusion(MeshBuilder::circle(kRadius, 12), c.path, c.cornerRadius);
    ASSERT_GT(mesh->triangleCount(), 0);
    for (const Vector3& normal : mesh->normals()) EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
    for (int t = 0; t < mesh->triangleCount(); ++t) {
      const Vector3 front = faceNormal(*mesh, t).normalized();
      for (int corner = 0; corner < 3; ++corner) {
        EXPECT_GT(Vector3::dot(mesh->normals()[mesh->indices()[t * 3 + corner]], front), 0.5f) << "triangle " << t;
      }
    }
    // Each end is a ring of the radius around the path's end, square to its last leg.
    for (const auto& [end, leg] : {std::pair{c.path.front(), c.path[1] - c.path[0]},
                                   std::pair{c.path.back(), c.path.back() - c.path[c.path.size() - 2]}}) {
      // Counts the vertices of one end ring. For the first end the leg is path[1] - path[0], for
      // the last it is the final point minus the one before.
      int ring = 0;
      for (std::size_t i = 0; i < mesh->positions().size(); ++i) {
        const Vector3 offset = mesh->positions()[i] - end;
        // Keeps vertices in the plane through the end, square to the leg, and near the end itself.
        // The distance limit sits 1% above the radius so that ring vertices are not lost to
        // rounding.
        if (std::abs(Vector3::dot(offset, leg.normalized())) > 1e-4f || offset.magnitude() > kRadius * 1.01f) continue;
        EXPECT_NEAR(offset.magnitude(), kRadius, 1e-4f);
        EXPECT_TRUE(near(mesh->normals()[i], offset.normalized(), 1e-3f)) << "normals point out of the tube";
        ++ring;
      }
      // An exact count also shows that the ends are open: a cap would add vertices of its own
      // here, with normals along the leg.
      EXPECT_EQ(ring, 13) << "twelve points and the seam's copy";
    }
    // v runs from one end to the other, u once around.
    float lowest = 1.0f, highest = 0.0f;
    // The two extremes start swapped, at 1 and 0, so they reach 0 and 1 only if some vertex really
    // has those values.
    for (const Vector2& uv : mesh->uvs()) {
      lowest = std::min(lowest, uv.y);
      highest = std::max(highest, uv.y);
      EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f);
    }
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
  }
}

// Measures each vertex's distance to the nearest point of the path and requires it to stay near
// the tube's radius of 0.1.
TEST(MeshBuilderTest, ElbowKeepsTheTubeRoundThroughTheBend) {
  // Every vertex of a rounded elbow stays the radius away from the corner's curve, never pinched.
  const std::shared_ptr<Mesh> mesh = MeshBuilder::extrusion(MeshBuilder::circle(0.1f, 12),
                                                            {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, 0.5f, 8);
  float nearest = 1.0f, farthest = 0.0f;
  for (const Vector3& p : mesh->positions()) {
    // Distance from the path: the legs, and the curve between (0, 0.5) and (0.5, 0).
    float best = 1e9f;
    // The curve is sampled at 401 points, at most 0.0025 apart, so the error in the distance is
    // far below the 0.02 allowed.
    for (int i = 0; i <= 400; ++i) {
      const float t = static_cast<float>(i) / 400.0f;
      const float u = 1.0f - t;
      // A quadratic Bézier curve from (0, 0.5) to (0.5, 0) whose control point is the corner. The
      // corner is the origin, so its term drops out; halfway, the curve is at (0.125, 0.125).
      const Vector3 onCurve = Vector3(0.0f, 0.5f, 0.0f) * (u * u) + Vector3(0.5f, 0.0f, 0.0f) * (t * t);
      best = std::min(best, (p - onCurve).magnitude());
    }
    // Above 0.5 the path is the straight leg along y, so the distance is simply that from the y
    // axis; the next line does the same for the leg along x.
    if (p.y > 0.5f) best = std::min(best, Vector3(p.x, 0.0f, p.z).magnitude());
    if (p.x > 0.5f) best = std::min(best, Vector3(0.0f, p.y, p.z).magnitude());
    nearest = std::min(nearest, best);
    farthest = std::max(farthest, best);
  }
  EXPECT_GT(nearest, 0.08f);
  EXPECT_LT(farthest, 0.12f);
}

// Places two boxes and one null mesh. The null entry must be skipped, which is why the counts are
// exactly twice those of a single box.
TEST(MeshBuilderTest, CombinedMeshCarriesEachPieceByItsPlacement) {
  const std::shared_ptr<Mesh> box = Mesh::box();
  const std::shared_ptr<Mesh> mesh = MeshBuilder::combined(
      "Pair", {{box, Matrix4x4::translate({-2.0f, 0.0f, 0.0f})},
               {nullptr, Matrix4x4::identity()},
               {box, Matrix4x4::TRS({2.0f, 0.0f, 0.0f}, Quaternion::euler(0.0f, 90.0f, 0.0f), {1.0f, 3.0f, 1.0f})}});
  EXPECT_EQ(mesh->name(), "Pair");
  EXPECT_EQ(mesh->vertexCount(), 2 * box->vertexCount());
  EXPECT_EQ(mesh->triangleCount(), 2 * box->triangleCount());
  EXPECT_TRUE(near(mesh->bounds().center, Vector3::zero(), 1e-5f));
  // The left box reaches x = -2.5 and the right one 2.5; the scale of 3 makes the right one 1.5
  // high on either side of the centre.
  EXPECT_TRUE(near(mesh->bounds().extents, {2.5f, 1.5f, 0.5f}, 1e-5f));
  for (int t = 0; t < mesh->triangleCount(); ++t) {
    const Vector3 front = faceNormal(*mesh, t).normalized();
    // One corner per triangle is enough, because a box has flat faces whose corners share the
    // face's normal.
    const Vector3 normal = mesh->normals()[mesh->indices()[t * 3]];
    EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-5f);
    EXPECT_TRUE(near(normal, front, 1e-4f)) << "triangle " << t << ": normals follow the turned, stretched piece";
  }
  // The second box's indices must be moved past the first one's vertices, yet stay inside the
  // combined list.
  for (std::uint32_t index : mesh->indices()) EXPECT_LT(index, mesh->positions().size());
}

// Same scheme as for the basic shapes: each row breaks one rule and names the words the error must
// contain. Points are counted from 0.
TEST(MeshBuilderTest, BadArgumentsThrowSayingWhy) {
  struct Case {
    std::function<void()> make;
    const char* message;
  };
  // The limit on the rounding radius depends on the smallest side: 0.4 allows 0.2, so 0.25 is
  // refused. Exactly half is valid, as the flat slab in the shape table shows.
  const Case cases[] = {
      {[] { MeshBuilder::lathe({{0.5f, 0.0f}}); }, "lathe: the profile needs two points or more"},
      {[] { MeshBuilder::lathe({{0.5f, 0.0f}, {-0.1f, 1.0f}}); }, "lathe: point 1 has radius -0.1"},
      {[] { MeshBuilder::lathe({{0.5f, 0.0f}, {0.5f, 0.0f}}); }, "lathe: points 0 and 1 are the same"},
      {[] { MeshBuilder::lathe({{0.5f, 0.0f}, {0.5f, 1.0f}}, 2); }, "lathe: the segments must be at least 3"},
      {[] { MeshBuilder::extrusion({{0.0f, 0.0f}, {1.0f, 0.0f}}, {{0, 0, 0}, {1, 0, 0}}); }, "extrusion: the section needs three points"},
      {[] { MeshBuilder::extrusion(MeshBuilder::circle(1.0f), {{0, 0, 0}}); }, "extrusion: the path needs two points"},
      {[] { MeshBuilder::extrusion(MeshBuilder::circle(1.0f), {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}); }, "extrusion: path points 1 and 2 are the same"},
      {[] { MeshBuilder::roundedBox({1.0f, 0.0f, 1.0f}, 0.1f); }, "roundedBox: the sides must be positive"},
      {[] { MeshBuilder::roundedBox({1.0f, 0.4f, 1.0f}, 0.25f); }, "roundedBox: the radius must be above 0 and at most half the smallest side (0.2)"},
      {[] { MeshBuilder::roundedBox({1.0f, 1.0f, 1.0f}, 0.1f, 0); }, "roundedBox: the segments must be at least 1"},
  };
  for (const Case& c : cases) {
    try {
      c.make();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace platform
