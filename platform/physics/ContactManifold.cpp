/*
 * Finds where two boxes, two spheres or a sphere and a box touch, and writes one normal and up to
 * four points to the caller's manifold. Box pairs are tested for a separating axis; the axis of
 * least penetration then leads to a clipped face, cut down to four points, or to one point between
 * two edges. Touching counts as contact. Without contact the manifold stays as it was, so read it
 * only after a true result.
 */
#include "platform/physics/ContactManifold.h"

namespace platform {

namespace {

// Box against box chooses the axis of least penetration; near-ties go to a face of the first box,
// then to a face of the second, then to an edge pair, so a resting box keeps a steady manifold
// instead of flipping between axes from one step to the next.
constexpr float kFaceTolerance = 0.001f;
// Separations are zero or negative when this is used. Against a face at -0.1, an edge pair must
// exceed 0.95 * -0.1 + 0.005 = -0.09 to win.
constexpr float kEdgeRelativeTolerance = 0.95f;
constexpr float kEdgeAbsoluteTolerance = 0.005f;

struct Polygon {
  static constexpr int kCapacity = 8;  // a quad clipped by four planes
  Vector3 points[kCapacity];
  int count = 0;

  void add(Vector3 point) {
    if (count < kCapacity) points[count++] = point;
  }
};

/// The part of `polygon` where dot(p, normal) <= offset (Sutherland-Hodgman).
Polygon clip(const Polygon& polygon, Vector3 normal, float offset) {
  Polygon kept;
  if (polygon.count == 0) return kept;
  Vector3 previous = polygon.points[polygon.count - 1];
  float previousDistance = Vector3::dot(previous, normal) - offset;
  for (int i = 0; i < polygon.count; ++i) {
    const Vector3 current = polygon.points[i];
    const float distance = Vector3::dot(current, normal) - offset;
    if ((previousDistance <= 0.0f) != (distance <= 0.0f)) {
      // Distances of -1 and 3 give t = -1 / -4 = 0.25. Exactly one of the two is above zero, so
      // the divisor cannot be zero.
      const float t = previousDistance / (previousDistance - distance);
      kept.add(previous + (current - previous) * t);
    }
    if (distance <= 0.0f) kept.add(current);
    previous = current;
    previousDistance = distance;
  }
  return kept;
}

// Callers reset the count first and add at most kMaxPoints points, which is all the arrays hold.
void addPoint(ContactManifold& manifold, Vector3 point, float depth) {
  manifold.points[manifold.pointCount] = point;
  manifold.depths[manifold.pointCount] = depth;
  ++manifold.pointCount;
}

/// Keeps at most four of the candidates: the deepest, the one farthest from it, and the two that
/// span the largest area on either side of the line between those.
void keepFour(const Vector3* points, const float* depths, int count, Vector3 normal, ContactManifold& manifold) {
  manifold.pointCount = 0;
  if (count <= ContactManifold::kMaxPoints) {
    for (int i = 0; i < count; ++i) addPoint(manifold, points[i], depths[i]);
    return;
  }
  int deepest = 0;
  for (int i = 1; i < count; ++i) {
    if (depths[i] > depths[deepest]) deepest = i;
  }
  // Starting from another index keeps the two points distinct even when all candidates coincide.
  int farthest = deepest == 0 ? 1 : 0;
  float farthestDistance = (points[farthest] - points[deepest]).sqrMagnitude();
  for (int i = 0; i < count; ++i) {
    const float distance = (points[i] - points[deepest]).sqrMagnitude();
    if (distance > farthestDistance) {
      farthest = i;
      farthestDistance = distance;
    }
  }
  const Vector3 line = points[farthest] - points[deepest];
  int left = -1;
  int right = -1;
  float leftArea = 0.0f;
  float rightArea = 0.0f;
  for (int i = 0; i < count; ++i) {
    // The sign tells the side of the line. The deepest and farthest points give zero, so the
    // strict comparisons do not pick them again; candidates on one line leave just two points.
    const float area = Vector3::dot(Vector3::cross(line, points[i] - points[deepest]), normal);
    if (area > leftArea) {
      leftArea = area;
      left = i;
    }
    if (area < rightArea) {
      rightArea = area;
      right = i;
    }
  }
  addPoint(manifold, points[deepest], depths[deepest]);
  addPoint(manifold, points[farthest], depths[farthest]);
  if (left >= 0) addPoint(manifold, points[left], depths[left]);
  if (right >= 0) addPoint(manifold, points[right], depths[right]);
}

/// Contact of the `incident` box against face `axis` of `reference`, whose outward normal
/// `normal` faces the incident box. Returns false when no point of the incident face lies below
/// the reference face.
bool faceContact(const OrientedBox& reference, int axis, Vector3 normal, const OrientedBox& incident,
                 ContactManifold& manifold) {
  // The incident face is the one that faces the reference face most directly.
  int incidentAxis = 0;
  float incidentDot = Vector3::dot(incident.axes[0], normal);
  for (int k = 1; k < 3; ++k) {
    const float along = Vector3::dot(incident.axes[k], normal);
    if (Mathf::abs(along) > Mathf::abs(incidentDot)) {
      incidentAxis = k;
      incidentDot = along;
    }
  }
  // Flipped when the axis runs along the reference normal, so the chosen face looks back at the
  // reference box.
  const Vector3 incidentNormal = incident.axes[incidentAxis] * (incidentDot > 0.0f ? -1.0f : 1.0f);
  const Vector3 incidentCenter = incident.center + incidentNormal * incident.halfExtents[incidentAxis];
  const int k1 = (incidentAxis + 1) % 3;
  const int k2 = (incidentAxis + 2) % 3;
  const Vector3 u = incident.axes[k1] * incident.halfExtents[k1];
  const Vector3 v = incident.axes[k2] * incident.halfExtents[k2];
  Polygon polygon;
  polygon.add(incidentCenter + u + v);
  polygon.add(incidentCenter - u + v);
  polygon.add(incidentCenter - u - v);
  polygon.add(incidentCenter + u - v);

  for (int side = 0; side < 3; ++side) {
    if (side == axis) continue;
    const Vector3 sideAxis = reference.axes[side];
    const float middle = Vector3::dot(reference.center, sideAxis);
    polygon = clip(polygon, sideAxis, middle + reference.halfExtents[side]);
    // The lower bound written as an upper one: with middle 5 and half extent 2, the limits 7 and
    // -3 keep 3 to 7.
    polygon = clip(polygon, -sideAxis, reference.halfExtents[side] - middle);
  }

  const float facePlane = Vector3::dot(reference.center, normal) + reference.halfExtents[axis];
  Vector3 points[Polygon::kCapacity];
  float depths[Polygon::kCapacity];
  int count = 0;
  for (int i = 0; i < polygon.count; ++i) {
    const float depth = facePlane - Vector3::dot(polygon.points[i], normal);
    if (depth < 0.0f) continue;
    // Raised by half its depth, the point lies midway between the two faces: one 0.2 deep moves
    // 0.1.
    points[count] = polygon.points[i] + normal * (depth * 0.5f);
    depths[count] = depth;
    ++count;
  }
  if (count == 0) return false;
  keepFour(points, depths, count, normal, manifold);
  return true;
}

/// The closest points of edge `a` (centre, unit direction, half length) and edge `b`.
void closestPointsOfEdges(Vector3 centerA, Vector3 directionA, float halfA, Vector3 centerB, Vector3 directionB,
                          float halfB, Vector3& onA, Vector3& onB) {
  const Vector3 between = centerA - centerB;
  const float cosine = Vector3::dot(directionA, directionB);
  const float alongA = Vector3::dot(directionA, between);
  const float alongB = Vector3::dot(directionB, between);
  const float denominator = 1.0f - cosine * cosine;
  // Closest approach of the two endless lines, measured along a from its centre. Nearly parallel
  // lines would divide by almost zero, so they start from the middle of a.
  float s = denominator > 1e-6f ? (cosine * alongB - alongA) / denominator : 0.0f;
  s = Mathf::clamp(s, -halfA, halfA);
  const float t = Mathf::clamp(cosine * s + alongB, -halfB, halfB);
  // Clamping t may have moved the point on b, so s is found again to match it.
  s = Mathf::clamp(cosine * t - alongA, -halfA, halfA);
  onA = centerA + directionA * s;
  onB = centerB + directionB * t;
}

// Each early return has found a gap along some axis, which proves the boxes apart. Past the loops
// they overlap or touch, and the largest separation marks the least penetration.
bool collideBoxes(const OrientedBox& a, const OrientedBox& b, ContactManifold& manifold) {
  const Vector3 offset = b.center - a.center;
  float faceASeparation = Mathf::NegativeInfinity;
  int faceAAxis = 0;
  for (int i = 0; i < 3; ++i) {
    // Centres 1.9 apart along the axis, with a half width of 1 each, give -0.1: an overlap of 0.1.
    const float separation =
        Mathf::abs(Vector3::dot(offset, a.axes[i])) - a.halfExtents[i] - b.projectedRadius(a.axes[i]);
    if (separation > 0.0f) return false;
    if (separation > faceASeparation) {
      faceASeparation = separation;
      faceAAxis = i;
    }
  }
  float faceBSeparation = Mathf::NegativeInfinity;
  int faceBAxis = 0;
  for (int j = 0; j < 3; ++j) {
    const float separation =
        Mathf::abs(Vector3::dot(offset, b.axes[j])) - b.halfExtents[j] - a.projectedRadius(b.axes[j]);
    if (separation > 0.0f) return false;
    if (separation > faceBSeparation) {
      faceBSeparation = separation;
      faceBAxis = j;
    }
  }
  float edgeSeparation = Mathf::NegativeInfinity;
  int edgeA = -1;
  int edgeB = -1;
  Vector3 edgeAxis;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      Vector3 axis = Vector3::cross(a.axes[i], b.axes[j]);
      const float sqrLength = axis.sqrMagnitude();
      if (sqrLength < 1e-6f) continue;  // nearly parallel edges: the face axes decide
      // Unit length is needed to compare this separation with those of the face axes.
      axis = axis / Mathf::sqrt(sqrLength);
      const float separation =
          Mathf::abs(Vector3::dot(offset, axis)) - a.projectedRadius(axis) - b.projectedRadius(axis);
      if (separation > 0.0f) return false;
      if (separation > edgeSeparation) {
        edgeSeparation = separation;
        edgeA = i;
        edgeB = j;
        edgeAxis = axis;
      }
    }
  }

  // With b at -0.0995 and a at -0.1 the lead is within the tolerance, so a stays the reference.
  const bool referenceIsB = faceBSeparation > faceASeparation + kFaceTolerance;
  const float faceSeparation = referenceIsB ? faceBSeparation : faceASeparation;
  if (edgeA >= 0 && edgeSeparation > kEdgeRelativeTolerance * faceSeparation + kEdgeAbsoluteTolerance) {
    // The cross product may point either way, but the manifold normal must run from a to b.
    if (Vector3::dot(offset, edgeAxis) < 0.0f) edgeAxis = -edgeAxis;
    Vector3 edgeCenterA = a.center;
    Vector3 edgeCenterB = b.center;
    for (int k = 0; k < 3; ++k) {
      if (k != edgeA) {
        // Moves from the centre to the edge of a that lies farthest towards b; the signs for b are
        // reversed. The edge's own axis is skipped because closestPointsOfEdges finds the place
        // along it.
        edgeCenterA += a.axes[k] * (Vector3::dot(a.axes[k], edgeAxis) > 0.0f ? a.halfExtents[k] : -a.halfExtents[k]);
      }
      if (k != edgeB) {
        edgeCenterB += b.axes[k] * (Vector3::dot(b.axes[k], edgeAxis) > 0.0f ? -b.halfExtents[k] : b.halfExtents[k]);
      }
    }
    Vector3 onA;
    Vector3 onB;
    closestPointsOfEdges(edgeCenterA, a.axes[edgeA], a.halfExtents[edgeA], edgeCenterB, b.axes[edgeB],
                         b.halfExtents[edgeB], onA, onB);
    manifold.normal = edgeAxis;
    manifold.pointCount = 0;
    addPoint(manifold, (onA + onB) * 0.5f, -edgeSeparation);
    return true;
  }

  bool found = false;
  if (referenceIsB) {
    // Points from b towards a, as faceContact needs with b as reference, and is negated afterwards
    // to run from a to b.
    const Vector3 normal = b.axes[faceBAxis] * (Vector3::dot(offset, b.axes[faceBAxis]) > 0.0f ? -1.0f : 1.0f);
    found = faceContact(b, faceBAxis, normal, a, manifold);
    manifold.normal = -normal;
  } else {
    const Vector3 normal = a.axes[faceAAxis] * (Vector3::dot(offset, a.axes[faceAAxis]) < 0.0f ? -1.0f : 1.0f);
    found = faceContact(a, faceAAxis, normal, b, manifold);
    manifold.normal = normal;
  }
  if (!found) {
    // The boxes overlap by the test above but no face point lies inside: meet halfway.
    manifold.pointCount = 0;
    addPoint(manifold, (a.closestPoint(b.center) + b.closestPoint(a.center)) * 0.5f, -faceSeparation);
  }
  return true;
}

/// Normal from the box towards the sphere.
bool collideSphereWithBox(const Shape& sphere, const OrientedBox& box, Vector3& normal, Vector3& point,
                          float& depth) {
  const Vector3 center = sphere.center();
  const Vector3 nearest = box.closestPoint(center);
  const Vector3 outward = center - nearest;
  const float sqrDistance = outward.sqrMagnitude();
  if (sqrDistance > sphere.radius * sphere.radius) return false;
  if (sqrDistance > 1e-12f) {
    const float distance = Mathf::sqrt(sqrDistance);
    normal = outward / distance;
    depth = sphere.radius - distance;
    // Radius 1 at distance 0.8 gives depth 0.2 and a point 0.1 inside the box, midway between the
    // surfaces.
    point = nearest - normal * (depth * 0.5f);
    return true;
  }
  // The centre is inside the box: push out through the nearest face.
  const Vector3 local = center - box.center;
  int axis = 0;
  float room = Mathf::Infinity;
  float side = 1.0f;
  for (int k = 0; k < 3; ++k) {
    const float along = Vector3::dot(local, box.axes[k]);
    const float toFace = box.halfExtents[k] - Mathf::abs(along);
    if (toFace < room) {
      room = toFace;
      axis = k;
      side = along < 0.0f ? -1.0f : 1.0f;
    }
  }
  normal = box.axes[axis] * side;
  // The centre has to reach the face and then clear it by the radius: room 0.2 and radius 0.5 give
  // 0.7.
  depth = sphere.radius + room;
  point = center + normal * room;
  return true;
}

bool collideSpheres(const Shape& a, const Shape& b, ContactManifold& manifold) {
  const Vector3 offset = b.center() - a.center();
  const float reach = a.radius + b.radius;
  const float sqrDistance = offset.sqrMagnitude();
  if (sqrDistance > reach * reach) return false;
  const float distance = Mathf::sqrt(sqrDistance);
  // Coincident centres have no direction between them, so up is used instead of dividing by zero.
  manifold.normal = distance > 1e-6f ? offset / distance : Vector3::up();
  manifold.pointCount = 0;
  const float depth = reach - distance;
  // Radii of 1 with centres 1.8 apart overlap by 0.2, which puts the point 0.9 from each centre.
  addPoint(manifold, a.center() + manifold.normal * (a.radius - depth * 0.5f), depth);
  return true;
}

}  // namespace

bool ContactManifold::collide(const Shape& first, const Shape& second, ContactManifold& manifold) {
  if (first.kind == Shape::Kind::Box && second.kind == Shape::Kind::Box) {
    return collideBoxes(first.box, second.box, manifold);
  }
  if (first.kind == Shape::Kind::Sphere && second.kind == Shape::Kind::Sphere) {
    return collideSpheres(first, second, manifold);
  }
  // Whatever is neither two boxes nor two spheres is taken as one of each, so a further shape kind
  // would need its own branch before this.
  const bool sphereFirst = first.kind == Shape::Kind::Sphere;
  Vector3 normal;
  Vector3 point;
  float depth = 0.0f;
  if (!collideSphereWithBox(sphereFirst ? first : second, sphereFirst ? second.box : first.box, normal, point, depth)) {
    return false;
  }
  // The helper's normal runs from box to sphere, which is second to first when the sphere comes
  // first.
  manifold.normal = sphereFirst ? -normal : normal;
  manifold.pointCount = 0;
  addPoint(manifold, point, depth);
  return true;
}

}  // namespace platform
