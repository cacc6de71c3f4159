#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/PolygonFuncs.h"

namespace polygon_funcs_test {

namespace {

using engine::PolygonFuncs;
using engine::Vector2;
using Polygon = std::vector<Vector2>;

const Polygon kSquare = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};  // side 2 round the origin
// A peak at (0, 2) and a valley at (0, 0) between two shoulders, and a horizontal top edge.
const Polygon kPeak = {{-2, -1}, {2, -1}, {2, 1}, {0, 2}, {-2, 1}};
const Polygon kValley = {{-2, -1}, {2, -1}, {2, 2}, {0, 0}, {-2, 2}};
const Polygon kFlatTop = {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}};

TEST(PolygonFuncsTest, InsideByTheEvenOddRuleWithRaysThroughCornersAndFlatEdges) {
  struct Case {
    const char* name;
    const Polygon& polygon;
    Vector2 point;
    bool inside;
  };
  const Case cases[] = {
      {"centre of the square", kSquare, {0, 0}, true},
      {"right of every edge", kSquare, {5, 0}, false},
      {"left of the square, its ray crosses twice", kSquare, {-5, 0}, false},
      {"below", kSquare, {0, -3}, false},
      // The ray at the height of the peak touches the outline at one point that turns back:
      // counted twice or not at all, the point stays outside.
      {"ray through the peak", kPeak, {-3, 2}, false},
      // At the valley's height the outline turns back upwards: inside stays inside.
      {"ray through the valley from inside", kValley, {-1, 0}, true},
      // A ray through a corner where the outline goes on counts once.
      {"ray through a shoulder", kPeak, {-3, 1}, false},
      {"inside at a shoulder's height", kPeak, {1, 1}, true},
      // On the height of a horizontal edge: that edge never counts, the right side's end on
      // the ray counts once, the left side's start on it not at all (the outline goes on
      // through the corner): the point on the top counts as inside.
      {"at the flat top's height", kFlatTop, {0, 1}, true},
      {"above the flat top", kFlatTop, {0, 1.01f}, false},
      {"just under the flat top", kFlatTop, {0, 0.99f}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PolygonFuncs::IsInPolyGon(c.point, c.polygon), c.inside) << c.name;
  EXPECT_FALSE(PolygonFuncs::IsInPolyGon({0, 0}, {{0, 0}, {1, 1}})) << "fewer than 3 points";
}

TEST(PolygonFuncsTest, TheRayCountsEachEdgeByItsOwnRule) {
  // The horizontal edge (2, 1) -> (-2, 1) of the flat top never counts.
  EXPECT_FALSE(PolygonFuncs::IsCrossLine({0, 1}, kFlatTop, 2));
  // The right edge crosses the ray from the centre; the left one lies behind it.
  EXPECT_TRUE(PolygonFuncs::IsCrossLine({0, 0}, kSquare, 1));
  EXPECT_FALSE(PolygonFuncs::IsCrossLine({0, 0}, kSquare, 3));
  // An edge whose first point sits on the ray while the outline goes straight on through it:
  // the edge before counts it.
  EXPECT_TRUE(PolygonFuncs::IsCrossLine({-3, 1}, kPeak, 3));   // (0, 2) -> (-2, 1) ends on it
  EXPECT_FALSE(PolygonFuncs::IsCrossLine({-3, 1}, kPeak, 4));  // (-2, 1) -> (-2, -1) starts on it
  // Every point on the ray's height: no earlier point off it, no crossing.
  const Polygon line = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_FALSE(PolygonFuncs::IsCrossLine({-1, 0}, line, 0));
}

TEST(PolygonFuncsTest, DistancesToTheOutlineAndToSegments) {
  EXPECT_FLOAT_EQ(PolygonFuncs::Distance2Polygon({3, 0}, kSquare), 2);
  EXPECT_FLOAT_EQ(PolygonFuncs::Distance2Polygon({0, 0}, kSquare), 1);
  EXPECT_FLOAT_EQ(PolygonFuncs::Distance2Polygon({4, 5}, kSquare), 5);  // to the corner (1, 1)
  EXPECT_FLOAT_EQ(PolygonFuncs::Distance2Polygon({0, 0}, {}), std::sqrt(1e9f));
  // One point: every edge is that point, and the distance is the distance to it, a number.
  EXPECT_FLOAT_EQ(PolygonFuncs::Distance2Polygon({3, 4}, {{0, 0}}), 5);
  // fix: squared distances; beyond an end the nearer end, a point segment its point.
  EXPECT_FLOAT_EQ(PolygonFuncs::fix({0, 2}, {-1, 0}, {1, 0}), 4);
  EXPECT_FLOAT_EQ(PolygonFuncs::fix({3, 1}, {-1, 0}, {1, 0}), 5);
  EXPECT_FLOAT_EQ(PolygonFuncs::fix({3, 4}, {0, 0}, {0, 0}), 25);
  EXPECT_FALSE(std::isnan(PolygonFuncs::fix({3, 4}, {0, 0}, {0, 0})));
}

TEST(PolygonFuncsTest, VectorFormsAndProperCrossings) {
  EXPECT_FLOAT_EQ(PolygonFuncs::dis({1, 2}, {4, 6}), 25);
  EXPECT_FLOAT_EQ(PolygonFuncs::dot({2, 0}, {0, 3}, {0, 0}), 0);
  EXPECT_FLOAT_EQ(PolygonFuncs::dot({3, 1}, {2, 4}, {1, 1}), 2 * 1 + 0 * 3);
  EXPECT_FLOAT_EQ(PolygonFuncs::cross({3, 1}, {2, 4}, {1, 1}), 2 * 3 - 1 * 0);
  EXPECT_FLOAT_EQ(PolygonFuncs::dot(Vector2{1, 0}, Vector2{0, 1}), 1);  // the cross product

  struct Case {
    const char* name;
    Vector2 s1, e1, s2, e2;
    bool cross;
  };
  const Case cases[] = {
      {"an X", {-1, -1}, {1, 1}, {-1, 1}, {1, -1}, true},
      {"a T: an end on the other", {-1, 0}, {1, 0}, {0, 0}, {0, 1}, false},
      {"corners touching", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false},
      {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
      {"apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PolygonFuncs::IsSegmentCross(c.s1, c.e1, c.s2, c.e2), c.cross) << c.name;

  EXPECT_TRUE(PolygonFuncs::IsSegmentCrossPolygon({0, 0}, {3, 0}, kSquare));
  EXPECT_FALSE(PolygonFuncs::IsSegmentCrossPolygon({-0.5f, 0}, {0.5f, 0}, kSquare));
  const Polygon shifted = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const Polygon far = {{5, 5}, {6, 5}, {6, 6}};
  EXPECT_TRUE(PolygonFuncs::IsPolygonCrossPolygon(kSquare, shifted));
  EXPECT_FALSE(PolygonFuncs::IsPolygonCrossPolygon(kSquare, far));
}

}  // namespace

}  // namespace polygon_funcs_test
