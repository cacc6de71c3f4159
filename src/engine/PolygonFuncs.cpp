/*
 * Answers inside, distance and crossing questions about polygons given as point lists. The inside
 * test counts ray crossings edge by edge, the outline distance takes the least squared segment
 * distance and one root at the end, and the crossing tests reduce polygons to pairs of segments.
 * Nothing is stored between calls.
 */
#include "engine/PolygonFuncs.h"

#include <cmath>
#include <cstddef>

namespace engine {

bool PolygonFuncs::IsInPolyGon(Vector2 pt, const std::vector<Vector2>& ptLines) {
  const int n = static_cast<int>(ptLines.size());
  if (n < 3) return false;
  int count = 0;
  for (int i = 0; i < n; ++i)
    if (IsCrossLine(pt, ptLines, i)) ++count;
  return count % 2 == 1;
}

bool PolygonFuncs::IsCrossLine(Vector2 pt, const std::vector<Vector2>& ptLines, int nIndex) {
  const int n = static_cast<int>(ptLines.size());
  if (n == 0 || nIndex < 0 || nIndex >= n) return false;
  const float x1 = ptLines[nIndex].x, y1 = ptLines[nIndex].y;
  const float x2 = ptLines[(nIndex + 1) % n].x, y2 = ptLines[(nIndex + 1) % n].y;
  if (x1 < pt.x && x2 < pt.x) return false;
  if (y1 < pt.y && y2 < pt.y) return false;
  if (y1 > pt.y && y2 > pt.y) return false;
  // Also keeps the slope at the end from dividing by zero.
  if (y1 == y2) return false;
  if (pt.y == y1) {
    // The ray passes through the edge's first point: the nearest earlier point off the ray's
    // height tells whether the outline goes on through it or turns back.
    bool found = false;
    float e = 0;
    // Points level with the ray are stepped over, so a horizontal run before this edge does not
    // hide where the outline came from. With (0,0), (4,2), (0,4) and pt (1,2), the first edge
    // counts at its end; the second starts there with e = 0 and y2 = 4, so it does not, and the
    // total of 1 means inside.
    for (int back = 1; back < n; ++back) {
      const float y = ptLines[(nIndex - back + n) % n].y;
      if (y != pt.y) {
        e = y;
        found = true;
        break;
      }
    }
    if (!found) return false;
    if ((e < pt.y && pt.y < y2) || (y2 < pt.y && pt.y < e)) return false;
  }
  // Strictly greater: a point lying on the edge is not counted as crossing it.
  return x1 + (pt.y - y1) * ((x2 - x1) / (y2 - y1)) > pt.x;
}

float PolygonFuncs::Distance2Polygon(Vector2 pt, const std::vector<Vector2>& ptLines) {
  // A squared distance, like what fix returns; the start value also caps the result at about
  // 31623.
  float best = 1e9f;
  const std::size_t n = ptLines.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float d = fix(pt, ptLines[i], ptLines[(i + 1) % n]);
    if (d < best) best = d;
  }
  return std::sqrt(best);
}

float PolygonFuncs::fix(Vector2 o, Vector2 p, Vector2 q) {
  const float toQ = dis(o, q), toP = dis(o, p);
  const float r = toQ < toP ? toQ : toP;
  // A negative product means the foot of the perpendicular falls beyond that end. For p (0,0), q
  // (4,0), o (6,1) the second is -8, so the result is 5, the squared distance to q.
  if (dot(o, q, p) < 0 || dot(o, p, q) < 0) return r;
  const float length2 = dis(p, q);
  // One point: no perpendicular (the quotient below would not be a number).
  if (!(length2 > 0)) return r;
  // Twice the triangle's area over its base gives the height: for p (0,0), q (4,0), o (1,3) that
  // is 12 / 4 = 3, so 9 is returned.
  const float d = std::fabs(cross(o, p, q)) / std::sqrt(length2);
  const float d2 = d * d;
  return d2 < r ? d2 : r;
}

float PolygonFuncs::dis(Vector2 p, Vector2 q) {
  const float dx = p.x - q.x, dy = p.y - q.y;
  return dx * dx + dy * dy;
}

float PolygonFuncs::dot(Vector2 p, Vector2 q, Vector2 o) {
  return (p.x - o.x) * (q.x - o.x) + (p.y - o.y) * (q.y - o.y);
}

float PolygonFuncs::cross(Vector2 p, Vector2 q, Vector2 o) {
  return (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
}

float PolygonFuncs::dot(Vector2 vec1, Vector2 vec2) {
  return vec1.x * vec2.y - vec1.y * vec2.x;
}

bool PolygonFuncs::IsSegmentCross(Vector2 pt1_s, Vector2 pt1_e, Vector2 pt2_s, Vector2 pt2_e) {
  const Vector2 v{pt1_e.x - pt1_s.x, pt1_e.y - pt1_s.y};
  const Vector2 w{pt2_e.x - pt2_s.x, pt2_e.y - pt2_s.y};
  auto minus = [](Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}; };
  // Each product is negative only when one segment's ends lie strictly on opposite sides of the
  // other's line; both must hold, since one alone would accept a segment that merely points at the
  // other.
  return dot(v, minus(pt2_s, pt1_s)) * dot(v, minus(pt2_e, pt1_s)) < 0 &&
         dot(w, minus(pt1_s, pt2_s)) * dot(w, minus(pt1_e, pt2_s)) < 0;
}

// Looks at the outline only: a segment wholly inside the polygon gives false.
bool PolygonFuncs::IsSegmentCrossPolygon(Vector2 pt_s, Vector2 pt_e,
                                         const std::vector<Vector2>& ptLines) {
  const std::size_t n = ptLines.size();
  for (std::size_t i = 0; i < n; ++i)
    if (IsSegmentCross(pt_s, pt_e, ptLines[i], ptLines[(i + 1) % n])) return true;
  return false;
}

bool PolygonFuncs::IsPolygonCrossPolygon(const std::vector<Vector2>& ptLines1,
                                         const std::vector<Vector2>& ptLines2) {
  const std::size_t n = ptLines1.size();
  for (std::size_t i = 0; i < n; ++i)
    if (IsSegmentCrossPolygon(ptLines1[i], ptLines1[(i + 1) % n], ptLines2)) return true;
  return false;
}

}  // namespace engine
