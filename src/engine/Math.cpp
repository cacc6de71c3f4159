/*
 * Does the arithmetic behind the scene's vectors, rotations, colours, matrices and boxes as
 * functions on values, with no shared mutable state. Vector lengths, dot products and cross
 * products feed the rotation builders, which yield quaternions; TRS then uses a quaternion to
 * rotate the scaled axes into matrix columns. Angles are turned into radians just before the
 * trigonometry and back into degrees on the way out. Several functions return a fixed result for
 * degenerate input, such as a zero vector or the identity, so callers must not read that result as
 * a real direction or turn.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
// Compared with squared lengths, so it stands for a distance of 1e-5: points 0.000005 apart give
// 2.5e-11 and count as equal. Such equality is not transitive, so it does not suit hashing or
// ordered keys.
constexpr float kEqualSqr = 1e-10f;
}  // namespace

// --- Mathf -----------------------------------------------------------------------------------

float Mathf::InverseLerp(float a, float b, float v) {
  // Equal ends would make the division 0 / 0. Reversed ends work: a = 10, b = 0, v = 7 gives -3 /
  // -10 = 0.3.
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
  float scale = std::max(std::fabs(a), std::fabs(b));
  // The tolerance grows with the larger operand: near 1000 it is about 0.001. The tiny floor keeps
  // it above zero when both values are 0, since the strict comparison would otherwise fail.
  return std::fabs(b - a) < std::max(1e-6f * scale, Epsilon * 8.0f);
}

float Mathf::Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // floor rounds toward negative infinity, so negative input wraps upward: t = -30 with length 360
  // gives -30 + 360 = 330. Truncation would leave it at -30.
  float r = t - std::floor(t / length) * length;
  return Clamp(r, 0.0f, length);
}

// --- Vector2 ---------------------------------------------------------------------------------

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  if (m > kNormalizeEpsilon) return {x / m, y / m};
  return Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
  return (a - b).Magnitude();
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float d = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (d < 1e-15f) return 0.0f;
  // Rounding can push the cosine of nearly parallel vectors just past 1, where acos returns NaN.
  float c = Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
  Vector2 d = target - current;
  float m = d.Magnitude();
  // The zero test matters when maxDistance is negative: the first test then fails even for
  // coinciding points, and d / m would be 0 / 0.
  if (m <= maxDistance || m == 0.0f) return target;
  return current + d / m * maxDistance;
}

Vector2 operator+(Vector2 a, Vector2 b) {
  return {a.x + b.x, a.y + b.y};
}
Vector2 operator-(Vector2 a, Vector2 b) {
  return {a.x - b.x, a.y - b.y};
}
Vector2 operator-(Vector2 a) {
  return {-a.x, -a.y};
}
Vector2 operator*(Vector2 a, float s) {
  return {a.x * s, a.y * s};
}
Vector2 operator*(float s, Vector2 a) {
  return {a.x * s, a.y * s};
}
Vector2 operator/(Vector2 a, float s) {
  return {a.x / s, a.y / s};
}
Vector2& operator+=(Vector2& a, Vector2 b) {
  return a = a + b;
}
Vector2& operator-=(Vector2& a, Vector2 b) {
  return a = a - b;
}
bool operator==(Vector2 a, Vector2 b) {
  return (a - b).SqrMagnitude() < kEqualSqr;
}
bool operator!=(Vector2 a, Vector2 b) {
  return !(a == b);
}

// --- Vector3 ---------------------------------------------------------------------------------

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  if (m > kNormalizeEpsilon) return {x / m, y / m, z / m};
  return Zero();
}

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(Vector3 a, Vector3 b) {
  return (a - b).Magnitude();
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float d = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (d < 1e-15f) return 0.0f;
  float c = Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  Vector3 d = target - current;
  float m = d.Magnitude();
  if (m <= maxDistance || m == 0.0f) return target;
  return current + d / m * maxDistance;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sq = onNormal.SqrMagnitude();
  if (sq < Mathf::Epsilon) return Zero();
  // Dividing by the squared length lets onNormal have any usable length: v = (3, 4, 0) on (2, 0,
  // 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 operator+(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 operator-(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 operator-(Vector3 a) {
  return {-a.x, -a.y, -a.z};
}
Vector3 operator*(Vector3 a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}
Vector3 operator*(float s, Vector3 a) {
  return {a.x * s, a.y * s, a.z * s};
}
Vector3 operator/(Vector3 a, float s) {
  return {a.x / s, a.y / s, a.z / s};
}
Vector3& operator+=(Vector3& a, Vector3 b) {
  return a = a + b;
}
Vector3& operator-=(Vector3& a, Vector3 b) {
  return a = a - b;
}
Vector3& operator*=(Vector3& a, float s) {
  return a = a * s;
}
bool operator==(Vector3 a, Vector3 b) {
  return (a - b).SqrMagnitude() < kEqualSqr;
}
bool operator!=(Vector3 a, Vector3 b) {
  return !(a == b);
}

// --- Quaternion ------------------------------------------------------------------------------

Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expects a unit quaternion, as nothing here divides by its length. For 90 degrees about y, q is
// about (0, 0.707, 0, 0.707); forward (0, 0, 1) gives t = (1.414, 0, 0), and the sum comes to (1,
// 0, 0), which is right.
Vector3 operator*(Quaternion q, Vector3 v) {
  // v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part.
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

bool operator==(Quaternion a, Quaternion b) {
  // q and -q describe the same orientation, hence the absolute value. The threshold applies to the
  // cosine of half the angle, so unit rotations up to about 0.16 degrees apart compare equal.
  // Inputs are not normalised here.
  return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
bool operator!=(Quaternion a, Quaternion b) {
  return !(a == b);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // An exact comparison is enough because Normalized returns exact zeros for an axis too short to
  // use.
  if (n.SqrMagnitude() == 0.0f) return Identity();
  float half = angle * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// EulerAngles takes apart this same product, so a change of order here needs the matching change
// there.
Quaternion Quaternion::Euler(float x, float y, float z) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) *
         AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  // Also taken when up is zero or very short, because the cross product is then just as small.
  if (r.SqrMagnitude() < 1e-12f) {
    // forward parallel to up: pick any axis perpendicular to forward.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f);
    // The first product gives some perpendicular to f and this one turns it a quarter turn about
    // f. For f = (0, 1, 0) they give (0, 0, 1) and then (1, 0, 0). The 0.9 test above avoids a
    // helper axis nearly parallel to f.
    r = Vector3::Cross(f, r);
  }
  // Must come before u is computed: u is a unit vector only because f and r are both unit length
  // and perpendicular.
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix columns: r (x), u (y), f (z).
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  Quaternion q;
  float trace = m00 + m11 + m22;
  // For a rotation matrix trace + 1 equals 4w², so s is 4w. The other branches do the same with x,
  // y or z, so that the divisor stays well away from zero. Facing (0, 0, -1) gives diagonal -1, 1,
  // -1 and trace -1, where w is 0; the y branch gets s = 4 and the result (0, 1, 0, 0).
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q.w = 0.25f * s;
    q.x = (m21 - m12) / s;
    q.y = (m02 - m20) / s;
    q.z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q.w = (m21 - m12) / s;
    q.x = 0.25f * s;
    q.y = (m01 + m10) / s;
    q.z = (m02 + m20) / s;
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q.w = (m02 - m20) / s;
    q.x = (m01 + m10) / s;
    q.y = 0.25f * s;
    q.z = (m12 + m21) / s;
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q.w = (m10 - m01) / s;
    q.x = (m02 + m20) / s;
    q.y = (m12 + m21) / s;
    q.z = 0.25f * s;
  }
  return q.Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n == 0.0f) return Identity();
  // Dividing by the squared length makes this a true inverse for non-unit input too; for a unit
  // quaternion it is just the conjugate.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The dot product is the cosine of half the angle. Its absolute value selects the shorter way
  // round, so results lie between 0 and 180 degrees.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.0f) {
    // Negating b keeps its orientation but makes the blend follow the shorter arc.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches zero and the weights below become unstable,
  // so a normalised linear blend is used. This also keeps a dot product rounded above 1 away from
  // acos.
  if (d > 0.9995f) {
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  // For rotations 90 degrees apart theta is 45 degrees, and t = 0.5 gives both weights 0.383 /
  // 0.707, about 0.541.
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::Normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < Mathf::Epsilon) return Identity();
  return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::EulerAngles() const {
  // q = qy * qx * qz; rotation matrix R = Ry Rx Rz. R[1][2] = -sin(x).
  Quaternion q = Normalized();
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  ex = std::asin(sx);
  // The terms read in this branch all carry the factor cos(x), which cancels inside atan2 but
  // vanishes as x nears 90 degrees either way. Since asin yields x within 90 degrees of zero, the
  // angles may differ from those given to Euler: (100, 0, 0) comes back as about (80, 180, 180),
  // the same rotation.
  if (std::fabs(sx) < 0.99999f) {
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: put the whole turn about y.
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // Here y and z turn about the same line, so only their combination can be recovered: Euler(90,
    // 30, 10) comes back as about (90, 20, 0).
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = Mathf::Repeat(d, 360.0f);
    // A tiny negative angle plus 360 can round to exactly 360, which is folded to 0 to keep the
    // result below 360.
    return d >= 360.0f ? 0.0f : d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// --- Color -----------------------------------------------------------------------------------

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

bool operator==(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool operator!=(Color a, Color b) {
  return !(a == b);
}

// --- Matrix4x4 -------------------------------------------------------------------------------

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  // Each column is the image of one local axis, scaled before it is rotated. Swapping those steps
  // would scale along the parent's axes instead.
  Vector3 cx = q * Vector3{s.x, 0, 0};
  Vector3 cy = q * Vector3{0, s.y, 0};
  Vector3 cz = q * Vector3{0, 0, s.z};
  Matrix4x4 m;
  m.m[0][0] = cx.x, m.m[0][1] = cy.x, m.m[0][2] = cz.x, m.m[0][3] = p.x;
  m.m[1][0] = cx.y, m.m[1][1] = cy.y, m.m[1][2] = cz.y, m.m[1][3] = p.y;
  m.m[2][0] = cx.z, m.m[2][1] = cy.z, m.m[2][2] = cz.z, m.m[2][3] = p.z;
  m.m[3][0] = 0, m.m[3][1] = 0, m.m[3][2] = 0, m.m[3][3] = 1;
  return m;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Column 3 is left out, so translation has no effect, but scale still changes the length of the
// result.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      // With column vectors the product applies b first and then a, so a parent's matrix belongs
      // on the left of its child's.
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  }
  return r;
}

// --- Bounds --------------------------------------------------------------------------------

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(Vector3 p) {
  // Both corners are read before center and extents are written, since each corner depends on both
  // fields. A box at the origin with extents 1 that takes in (3, 0, 0) spans -1 to 3 in x, giving
  // center.x = 1 and extents.x = 2. A default box is a point at the origin, so growing one keeps
  // the origin inside.
  Vector3 lo = Min(), hi = Max();
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners are enough, because they hold the extreme values on each axis.
  Encapsulate(other.Min());
  Encapsulate(other.Max());
}

// --- Text ------------------------------------------------------------------------------------

namespace {
std::string Format(const char* fmt, float a, float b, float c = 0, float d = 0) {
  char buf[96];
  // snprintf cuts text that exceeds the buffer and still terminates it, so very large components
  // give a shortened string. Arguments the format does not use are ignored, which lets the two-
  // and three-component callers rely on the defaults.
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
  return buf;
}
}  // namespace

std::string ToString(Vector2 v) {
  return Format("(%.2f, %.2f)", v.x, v.y);
}
std::string ToString(Vector3 v) {
  return Format("(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
}
std::string ToString(Quaternion q) {
  return Format("(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
}
std::string ToString(Color c) {
  return Format("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
}

}  // namespace engine
