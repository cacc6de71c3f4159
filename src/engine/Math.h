// Small value types for the scene: 2D and 3D vectors, rotations as unit quaternions, colours
// and a 4 x 4 matrix, plus the scalar helpers (clamping, interpolation, angle conversion) that
// the client's geometry and animation code uses.
//
// Conventions: a left-handed world with y up and z forward; angles handed in or out are in
// degrees; Euler angles apply z first, then x, then y (roll, pitch, yaw). Everything is 32-bit
// float, as the content and the client's formulas expect.
//
// Equality of vectors and quaternions is approximate on purpose: two vectors are equal when the
// squared length of their difference is below 1e-10, two rotations when they describe the same
// orientation within about 1e-6 (the client compares positions reached by movement steps that
// way). Use exact member comparison where bit equality matters.
#pragma once

#include <cmath>
#include <limits>
#include <string>

namespace engine {

/// Scalar helpers.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float Epsilon = 1.17549435e-38f;

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  /// a + (b - a) * t with t clamped to [0, 1].
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  /// Where v lies between a and b, clamped to [0, 1]; 0 when a equals b.
  static float InverseLerp(float a, float b, float v);
  /// Moves current toward target by at most maxDelta, never past it.
  static float MoveTowards(float current, float target, float maxDelta);
  /// Equal within a small relative tolerance.
  static bool Approximately(float a, float b);
  /// 1 for zero and positive values, -1 for negative ones.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  /// Wraps t into [0, length).
  static float Repeat(float t, float length);
};

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }

  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  /// Unit vector of the same direction; the zero vector when the length is 1e-5 or less.
  Vector2 Normalized() const;

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  /// Unclamped angle between the two directions, in degrees (0 when either is zero).
  static float Angle(Vector2 from, Vector2 to);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
};

Vector2 operator+(Vector2 a, Vector2 b);
Vector2 operator-(Vector2 a, Vector2 b);
Vector2 operator-(Vector2 a);
Vector2 operator*(Vector2 a, float s);
Vector2 operator*(float s, Vector2 a);
Vector2 operator/(Vector2 a, float s);
Vector2& operator+=(Vector2& a, Vector2 b);
Vector2& operator-=(Vector2& a, Vector2 b);
/// Approximate: squared length of the difference below 1e-10.
bool operator==(Vector2 a, Vector2 b);
bool operator!=(Vector2 a, Vector2 b);

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  /// Unit vector of the same direction; the zero vector when the length is 1e-5 or less.
  Vector3 Normalized() const;
  /// The x and y components.
  Vector2 XY() const { return {x, y}; }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b);
  /// Component-wise product.
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b);
  /// Angle between the two directions, in degrees (0 when either is zero).
  static float Angle(Vector3 from, Vector3 to);
  /// Linear interpolation with t clamped to [0, 1].
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  /// Moves current toward target by at most maxDistance, landing exactly on it when closer.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
  /// Projects v onto the direction of onNormal.
  static Vector3 Project(Vector3 v, Vector3 onNormal);
};

Vector3 operator+(Vector3 a, Vector3 b);
Vector3 operator-(Vector3 a, Vector3 b);
Vector3 operator-(Vector3 a);
Vector3 operator*(Vector3 a, float s);
Vector3 operator*(float s, Vector3 a);
Vector3 operator/(Vector3 a, float s);
Vector3& operator+=(Vector3& a, Vector3 b);
Vector3& operator-=(Vector3& a, Vector3 b);
Vector3& operator*=(Vector3& a, float s);
/// Approximate: squared length of the difference below 1e-10.
bool operator==(Vector3 a, Vector3 b);
bool operator!=(Vector3 a, Vector3 b);

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  /// Rotation by z degrees about z, then x degrees about x, then y degrees about y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  /// Rotation by angle degrees about axis (normalised here; a zero axis gives the identity).
  static Quaternion AngleAxis(float angle, Vector3 axis);
  /// Rotation whose forward (z) is along forward and whose up is as close to up as possible.
  /// A zero forward gives the identity; a forward parallel to up picks a stable right axis.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion Inverse(Quaternion q);
  static float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// Angle between two rotations, in degrees.
  static float Angle(Quaternion a, Quaternion b);
  /// Spherical interpolation with t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);

  Quaternion Normalized() const;
  /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
  Vector3 EulerAngles() const;
};

/// Composition: (a * b) rotates by b first, then by a.
Quaternion operator*(Quaternion a, Quaternion b);
/// Rotates the vector.
Vector3 operator*(Quaternion q, Vector3 v);
/// Approximate: the same orientation within about 1e-6.
bool operator==(Quaternion a, Quaternion b);
bool operator!=(Quaternion a, Quaternion b);

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  /// Component-wise interpolation with t clamped to [0, 1].
  static Color Lerp(Color a, Color b, float t);
};

/// Exact component comparison.
bool operator==(Color a, Color b);
bool operator!=(Color a, Color b);

/// Row-major 4 x 4 matrix; m[row][column].
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  /// Translation, rotation and scale composed as T * R * S.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  /// Applies the matrix to a point (w = 1, no perspective divide).
  Vector3 MultiplyPoint(Vector3 p) const;
  /// Applies the upper 3 x 3 part to a direction.
  Vector3 MultiplyVector(Vector3 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

/// An axis-aligned box given by its centre and half-sizes (extents).
struct Bounds {
  Vector3 center{};
  Vector3 extents{};

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 c, Vector3 size)
      : center(c), extents(size.x / 2, size.y / 2, size.z / 2) {}

  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  /// Inside or on the surface.
  bool Contains(Vector3 p) const;
  /// Grows the box to take in p.
  void Encapsulate(Vector3 p);
  void Encapsulate(const Bounds& other);
};

/// A rectangle in screen pixels: x and y of its minimum corner, width and height.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

/// Text forms for logs and test failure messages, e.g. "(1.00, 2.00, 3.00)".
std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(Quaternion q);
std::string ToString(Color c);

}  // namespace engine
