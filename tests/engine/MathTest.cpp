/*
 * Checks the engine's scalar helpers, vectors, quaternions, matrices, colours and bounds against
 * results worked out by hand. The tests share no state. Rotated and transformed vectors go through
 * ExpectNear with an absolute tolerance, while EXPECT_EQ on vectors relies on their own
 * approximate operator==. The expected values fix the conventions: y is up, z is forward, and
 * angles are in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Math.h"

namespace math_test {

namespace {

using engine::Color;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Compares component by component with non-fatal checks, so one call can report x, y and z
// together. The default tolerance is wider than that of Vector3's operator==, which leaves room
// for rounding in trigonometric results.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathfTest, ScalarHelpers) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 2.0f), 4.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  // Equal ends give 0, where the plain formula (3 - 2) / (2 - 2) would divide by zero.
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  // The distance left is 1, so the step of 3 lands on the target and does not overshoot to 12.
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_EQ(Mathf::Sign(0), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2), -1.0f);
  EXPECT_NEAR(Mathf::Repeat(370, 360), 10, 1e-4);
  // Negative input wraps into the range: -10 + 360 = 350, where std::fmod would keep the sign and
  // give -10.
  EXPECT_NEAR(Mathf::Repeat(-10, 360), 350, 1e-4);
  EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

TEST(VectorTest, Arithmetic) {
  Vector3 a{1, 2, 3}, b{4, 5, 6};
  EXPECT_EQ(a + b, Vector3(5, 7, 9));
  EXPECT_EQ(b - a, Vector3(3, 3, 3));
  EXPECT_EQ(a * 2, Vector3(2, 4, 6));
  EXPECT_EQ(2 * a, Vector3(2, 4, 6));
  EXPECT_EQ(b / 2, Vector3(2, 2.5f, 3));
  EXPECT_EQ(-a, Vector3(-1, -2, -3));
  EXPECT_EQ(Vector3::Dot(a, b), 32.0f);
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, 10, 18));
  EXPECT_EQ(Vector3::Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(2.5f, 3.5f, 4.5f));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), Vector3(4, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 4), Vector3(10, 0, 0));
  EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3::Up()), 90, 1e-4);
  // The length of the second vector cancels out: dot 6 divided by squared length 4 is 1.5, and 1.5
  // * (2, 0, 0) is (3, 0, 0).
  EXPECT_EQ(Vector3::Project({3, 4, 0}, {2, 0, 0}), Vector3(3, 0, 0));
  Vector2 p{3, 4};
  EXPECT_EQ(p.Magnitude(), 5.0f);
  EXPECT_EQ(Vector2::Distance(p, {0, 0}), 5.0f);
  EXPECT_EQ(Vector3(p), Vector3(3, 4, 0));
}

TEST(VectorTest, NormalizingTinyVectorsGivesZero) {
  EXPECT_EQ(Vector3(0.000001f, 0, 0).Normalized(), Vector3::Zero());
  EXPECT_EQ(Vector2(0, 0.00001f).Normalized(), Vector2::Zero());
  EXPECT_EQ(Vector3(0, 0, 5).Normalized(), Vector3::Forward());
}

TEST(VectorTest, EqualityIsApproximate) {
  // The squared difference must be below 1e-10.
  EXPECT_TRUE(Vector3(1, 1, 1) == Vector3(1.000005f, 1, 1));
  // A difference of 0.0001 squares to 1e-8, above the limit, while the 0.000005 of the line before
  // squares to 2.5e-11.
  EXPECT_FALSE(Vector3(1, 1, 1) == Vector3(1.0001f, 1, 1));
  EXPECT_TRUE(Vector2(1, 1) != Vector2(1, 1.001f));
}

TEST(QuaternionTest, EulerRotatesVectors) {
  struct Case {
    Vector3 euler, in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw: forward to right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch: forward to down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll: right to up
      {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}},
      // z first, then x, then y: right -> up (z) -> forward (x) -> right (y).
      {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
  };
  for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  const Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {0, 0, 0}};
  for (Vector3 a : angles) {
    Quaternion q = Quaternion::Euler(a);
    // Quaternions are compared rather than angles because several angle triples can describe one
    // rotation.
    EXPECT_EQ(Quaternion::Euler(q.EulerAngles()), q) << engine::ToString(a);
  }
  ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
  // A negative angle comes back as its positive equivalent, so -90 is reported as 270.
  ExpectNear(Quaternion::Euler(0, -90, 0).EulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST(QuaternionTest, LookRotationAndComposition) {
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Forward(), {1, 0, 0});
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Up(), {0, 1, 0});
  Vector3 dir = Vector3(1, 1, 1).Normalized();
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::Forward(), dir);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  // Straight up: still a valid rotation looking up.
  ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());

  Quaternion a = Quaternion::Euler(0, 90, 0), b = Quaternion::Euler(90, 0, 0);
  // In a product the right-hand rotation acts first: b turns forward to down, and a, a yaw, leaves
  // down alone. The other order would end at right, so a swapped product fails here.
  ExpectNear((a * b) * Vector3::Forward(), a * (b * Vector3::Forward()));
  EXPECT_EQ(Quaternion::Inverse(a) * a, Quaternion::Identity());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), a), 90, 1e-3);
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Up()), a);
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity());
  EXPECT_EQ(Quaternion::Slerp(Quaternion::Identity(), a, 0.5f), Quaternion::Euler(0, 45, 0));
  // q and -q are the same orientation.
  EXPECT_EQ(a, Quaternion(-a.x, -a.y, -a.z, -a.w));
}

TEST(MatrixTest, TrsAppliesScaleRotationThenTranslation) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by (1, 2, 3) to (3,
  // 2, 3). MultiplyVector below skips the move.
  ExpectNear(m.MultiplyPoint({0, 0, 1}), {3, 2, 3});
  ExpectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
  Matrix4x4 id = Matrix4x4::Identity();
  ExpectNear((m * id).MultiplyPoint({1, 1, 1}), m.MultiplyPoint({1, 1, 1}));
}

TEST(ColorTest, LerpAndEquality) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_NE(Color::Red(), Color::Green());
  EXPECT_EQ(Color(), Color(0, 0, 0, 1));
  EXPECT_EQ(engine::ToString(Color::White()), "RGBA(1.000, 1.000, 1.000, 1.000)");
}

}  // namespace

namespace {

TEST(BoundsTest, CornersContainsAndEncapsulate) {
  engine::Bounds b({0, 0, 0}, {2, 4, 6});
  EXPECT_EQ(b.Min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.Max(), Vector3(1, 2, 3));
  EXPECT_TRUE(b.Contains({1, 2, 3}));  // the surface counts
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  // Just the maximum x has to move, from 1 to 5; the size in x grows from 2 to 6 and the box is no
  // longer centred on the origin.
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_EQ(b.Min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.Max(), Vector3(5, 2, 3));
  EXPECT_EQ(b.Size(), Vector3(6, 4, 6));
}

}  // namespace

}  // namespace math_test
