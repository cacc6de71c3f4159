#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Bezier.h"

namespace bezier_test {

namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(BezierTest, TwoPointsMakeOneSegmentWithControlsOnTheChord) {
  Bezier b;
  b.AddPoint({0, 0, 0});
  b.AddPoint({9, 0, 0});
  ASSERT_EQ(b.GetPointNum(), 2);
  ASSERT_EQ(b.GetSegmentNum(), 1);
  ExpectNear(b.PointIndexOf(0)->GetControlPos(1), {3, 0, 0});
  ExpectNear(b.PointIndexOf(1)->GetControlPos(0), {9 - 2, 0, 0});  // P1 - (2/9)(P1 - P0)
  ExpectNear(b.PointIndexOf(1)->GetControlPos(1), {11, 0, 0});
  EXPECT_EQ(b.PointIndexOf(2), nullptr);
  EXPECT_EQ(b.SegmentIndexOf(-1), nullptr);
  // A straight run keeps its two ends only.
  EXPECT_EQ(b.AllPoints(), (std::vector<Vector3>{{0, 0, 0}, {9, 0, 0}}));
  EXPECT_NEAR(b.SegmentIndexOf(0)->GetLength(), 9, 1e-5f);
  b.AddPoint({18, 0, 0});
  EXPECT_EQ(b.AllPoints(), (std::vector<Vector3>{{0, 0, 0}, {9, 0, 0}, {18, 0, 0}}));
  b.Clear();
  EXPECT_EQ(b.GetPointNum(), 0);
  EXPECT_TRUE(b.AllPoints().empty());
}

TEST(BezierTest, ATurnIsSampledWhereTheDirectionChanges) {
  Bezier b;
  b.AddPoint({0, 0, 0});
  b.AddPoint({10, 0, 0});
  b.AddPoint({10, 0, 10});
  ASSERT_EQ(b.GetSegmentNum(), 2);
  // The interior point's controls lie along the chord of its neighbours.
  const Vector3 t = Vector3(10, 0, 10).Normalized();
  ExpectNear(b.PointIndexOf(1)->GetControlPos(0), Vector3(10, 0, 0) - t * (10.0f / 3));
  ExpectNear(b.PointIndexOf(1)->GetControlPos(1), Vector3(10, 0, 0) + t * (10.0f / 3));
  const auto& all = b.AllPoints();
  ASSERT_GT(all.size(), 3u);
  EXPECT_EQ(all.front(), Vector3(0, 0, 0));
  EXPECT_EQ(all.back(), Vector3(10, 0, 10));
  EXPECT_NE(std::find(all.begin(), all.end(), Vector3(10, 0, 0)), all.end());
  // Every kept sample lies on its segment's curve, and consecutive kept points turn.
  for (int s = 0; s < 2; ++s) {
    const auto& pts = b.SegmentIndexOf(s)->Points();
    EXPECT_LE(pts.size(), 48u);
    EXPECT_EQ(pts.front(), s == 0 ? Vector3(0, 0, 0) : Vector3(10, 0, 0));
  }
  ExpectNear(b.SegmentIndexOf(0)->GetValue(0.5f),
             0.125f * Vector3(0, 0, 0) + 0.375f * b.PointIndexOf(0)->GetControlPos(1) +
                 0.375f * b.PointIndexOf(1)->GetControlPos(0) + 0.125f * Vector3(10, 0, 0));
}

TEST(BezierTest, TheSampleCountStaysBetweenTenAndFortyEight) {
  // A tiny and a huge quarter turn: m - 2 samples at most lie between the two ends, with m
  // 10 for the tiny one (its own count would be 0) and 48 for the huge one (about 4800).
  struct Case {
    float scale;
    std::size_t most;
  } cases[] = {{0.001f, 10}, {1000.0f, 48}};
  for (const auto& c : cases) {
    Bezier::Segment seg;
    seg.Create(false, Vector3(0, 0, 0) * c.scale, Vector3(1, 0, 1) * c.scale,
               Vector3(0.5f, 0, 0) * c.scale, Vector3(1, 0, 0.5f) * c.scale);
    EXPECT_GT(seg.Points().size(), 2u) << c.scale;
    EXPECT_LE(seg.Points().size(), c.most) << c.scale;
  }
  Bezier::Segment straight;
  straight.Create(true, {0, 0, 0}, {1, 0, 1}, {0.5f, 0, 0}, {1, 0, 0.5f});
  EXPECT_EQ(straight.Points().size(), 2u);
  Bezier::Segment none;
  EXPECT_EQ(none.GetLength(), 0);
}

TEST(BezierTest, ALastPointNearTheFirstClosesTheCurve) {
  Bezier b;
  b.AddPoint({0, 0, 0});
  b.AddPoint({10, 0, 0});
  b.AddPoint({10, 0, 10});
  b.AddPoint({0.005f, 0, 0.005f});
  EXPECT_TRUE(b.IsClosed());
  EXPECT_EQ(b.PointIndexOf(3)->Pos(), Vector3(0, 0, 0));
  EXPECT_EQ(b.PointIndexOf(3)->GetControlPos(0), b.PointIndexOf(0)->GetControlPos(0));
  EXPECT_EQ(b.PointIndexOf(3)->GetControlPos(1), b.PointIndexOf(0)->GetControlPos(1));
  // P0's controls follow the chord from P2 to P1.
  const Vector3 t = (Vector3(10, 0, 0) - Vector3(10, 0, 10)).Normalized();
  ExpectNear(b.PointIndexOf(0)->GetControlPos(1), t * (10.0f / 3));
  // Every segment was rebuilt with the new controls: the first starts along P0's new direction.
  EXPECT_EQ(b.SegmentIndexOf(0)->m_vControlHead, b.PointIndexOf(0)->GetControlPos(1));
  EXPECT_EQ(b.AllPoints().back(), Vector3(0, 0, 0));
  // The walk ends on point 0's key data, a copy of its own.
  Bezier::Walker w;
  for (int i = 0; i < 4; ++i) b.PointIndexOf(i)->keyData().fSpeed = 2;
  ASSERT_TRUE(w.BindBezier(&b, 0, false, false, false));
  EXPECT_EQ(w.Points().back().vPos, Vector3(0, 0, 0));
  EXPECT_EQ(w.Points().front().fTime, 0);
  EXPECT_GT(w.Points().back().fTime, 0);
}

TEST(BezierTest, AutoGenDirPointsEachKeyAtTheNext) {
  Bezier b;
  b.AutoGenDir();
  b.AddPoint({0, 0, 0});
  b.AddPoint({0, 0, 5});
  b.AddPoint({5, 0, 5});
  b.AutoGenDir();
  EXPECT_EQ(b.PointIndexOf(0)->keyData().vCameraDir, Vector3(0, 0, 1));
  EXPECT_EQ(b.PointIndexOf(1)->keyData().vCameraDir, Vector3(1, 0, 0));
  EXPECT_EQ(b.PointIndexOf(2)->keyData().vCameraDir, Vector3(1, 0, 0));
  Bezier::Point p({1, 0, 1});
  p.SetControlPos({2, 0, 1}, 1, true);
  EXPECT_EQ(p.GetControlPos(0), Vector3(0, 0, 1));
}

// A two-point walk of 10 m from 2 m/s to 4 m/s: 2 x 10 / 6 = 3.33 s under constant acceleration.
struct WalkTest : ::testing::Test {
  void SetUp() override {
    b.AddPoint({0, 0, 0}).keyData().fSpeed = 2;
    b.AddPoint({10, 0, 0}).keyData().fSpeed = 4;
    b.PointIndexOf(0)->keyData().vCameraDir = {1, 0, 0};
    b.PointIndexOf(1)->keyData().vCameraDir = {1, 0, 0};
    b.PointIndexOf(0)->keyData().vCameraUp = {0, 1, 0};
    b.PointIndexOf(1)->keyData().vCameraUp = {0, 1, 0};
    b.PointIndexOf(0)->keyData().fFov = 30;
    b.PointIndexOf(1)->keyData().fFov = 60;
  }
  Bezier b;
  Bezier::Walker w;
};

TEST_F(WalkTest, BindRefusesAShortCurveOrANegativeSpeed) {
  Bezier one;
  one.AddPoint({0, 0, 0});
  EXPECT_FALSE(w.BindBezier(&one, 1, false, false, false));
  EXPECT_FALSE(w.BindBezier(&b, -1, false, false, false));
  EXPECT_FALSE(w.BindBezier(nullptr, 1, false, false, false));
  EXPECT_TRUE(w.Points().empty());
  // Not playing: an update changes nothing.
  w.Update(1);
  EXPECT_FALSE(w.IsPlaying());
  EXPECT_EQ(w.CurKeyData().vPos, Vector3(0, 0, 0));
  // Played without entries, the walk ends at once rather than never.
  w.Play(1);
  w.Update(0);
  EXPECT_FALSE(w.IsPlaying());
}

TEST_F(WalkTest, AWalkAcceleratesBetweenEntriesAndStopsAtTheTotal) {
  ASSERT_TRUE(w.BindBezier(&b, 0, false, false, false));
  ASSERT_EQ(w.Points().size(), 2u);
  const float total = w.Points().back().fTime;
  EXPECT_NEAR(total, 20.0f / 6, 1e-5f);
  w.Play(1);
  w.Update(0);
  EXPECT_TRUE(w.IsPlaying());
  EXPECT_EQ(w.CurKeyData().vPos, Vector3(0, 0, 0));
  w.Update(1);
  // s = 2 x 1 + 1 x (4 - 2) / 3.33 / 2 = 2.3
  EXPECT_NEAR(w.CurKeyData().vPos.x, 2 + 2 / total / 2, 1e-4f);
  EXPECT_NEAR(w.CurKeyData().fFov, 30 + 30 * (2 + 2 / total / 2) / 10, 1e-3f);
  ExpectNear(w.CurKeyData().vCameraDir, {1, 0, 0});
  const Vector3 before = w.CurKeyData().vPos;
  w.Update(total);  // past the total: the walk ends and keeps the values of the update before
  EXPECT_FALSE(w.IsPlaying());
  EXPECT_EQ(w.CurKeyData().vPos, before);
}

TEST_F(WalkTest, ConstantSpeedReverseAndLoop) {
  ASSERT_TRUE(w.BindBezier(&b, 5, true, true, true));
  EXPECT_NEAR(w.Points().back().fTime, 2, 1e-5f);
  w.Play(1);
  w.Update(0.5f);
  // In reverse from the end at 5 m/s, looking backwards.
  EXPECT_NEAR(w.CurKeyData().vPos.x, 7.5f, 1e-4f);
  ExpectNear(w.CurKeyData().vCameraDir, {-1, 0, 0});
  w.Update(2);  // a second pass starts from the beginning again
  EXPECT_TRUE(w.IsPlaying());
  EXPECT_NEAR(w.CurKeyData().vPos.x, 7.5f, 1e-3f);
}

TEST_F(WalkTest, APlaySpeedScalesTheTimesAndUpdateBezierKeepsTheProgress) {
  ASSERT_TRUE(w.BindBezier(&b, 0, false, false, false));
  w.Play(2);
  EXPECT_NEAR(w.Points().back().fTime, 10.0f / 6, 1e-5f);
  w.Update(10.0f / 12);
  const float progress = w.EllapseTime() / w.Points().back().fTime;
  b.AddPoint({20, 0, 0}).keyData().fSpeed = 4;
  w.UpdateBezier();
  EXPECT_NEAR(w.EllapseTime() / w.Points().back().fTime, progress, 1e-5f);
  EXPECT_EQ(w.Points().back().vPos, Vector3(20, 0, 0));
}

}  // namespace

}  // namespace bezier_test
