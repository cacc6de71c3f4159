#pragma once
// PolygonFuncs: points and polygons of the ground plane (x and y of a point; callers pass a
// world position's x and z). A polygon is its points in order: each edge joins a point to the
// next, the last one back to the first. The box zones of the audio use the inside test and the
// distance to the outline; the rest are the small vector and segment functions that go with
// them. All arithmetic is single precision.

#include <vector>

#include "engine/Math.h"

namespace engine {

struct PolygonFuncs {
  // Inside by the even-odd rule: the ray from the point towards +x crosses the outline an odd
  // number of times. False for fewer than 3 points.
  static bool IsInPolyGon(Vector2 pt, const std::vector<Vector2>& ptLines);
  // Whether the ray from pt towards +x crosses edge nIndex (point nIndex to the next). A
  // horizontal edge never counts; a ray through an edge's first point counts there only when
  // the outline turns back at that point (a peak or a valley, counted by both its edges), else
  // the edge before it counts the crossing.
  static bool IsCrossLine(Vector2 pt, const std::vector<Vector2>& ptLines, int nIndex);
  // The distance from the point to the nearest edge; sqrt(1e9) for a polygon without points.
  static float Distance2Polygon(Vector2 pt, const std::vector<Vector2>& ptLines);
  // The squared distance from o to the segment p-q (to the nearer end when the foot of the
  // perpendicular lies outside it, or when p and q are one point).
  static float fix(Vector2 o, Vector2 p, Vector2 q);
  // The squared distance between two points.
  static float dis(Vector2 p, Vector2 q);
  // (p - o).(q - o).
  static float dot(Vector2 p, Vector2 q, Vector2 o);
  // (p.x - o.x)(q.y - o.y) - (q.x - o.x)(p.y - o.y).
  static float cross(Vector2 p, Vector2 q, Vector2 o);
  // The two-vector form is the cross product vec1.x * vec2.y - vec1.y * vec2.x.
  static float dot(Vector2 vec1, Vector2 vec2);
  // The two segments cross properly: touching, an end on the other segment and collinear
  // overlaps do not count.
  static bool IsSegmentCross(Vector2 pt1_s, Vector2 pt1_e, Vector2 pt2_s, Vector2 pt2_e);
  static bool IsSegmentCrossPolygon(Vector2 pt_s, Vector2 pt_e,
                                    const std::vector<Vector2>& ptLines);
  static bool IsPolygonCrossPolygon(const std::vector<Vector2>& ptLines1,
                                    const std::vector<Vector2>& ptLines2);
};

}  // namespace engine
