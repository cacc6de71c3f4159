// Utils: scene, widget, geometry and device helpers.

#include <cctype>
#include <cmath>

#include "engine/Log.h"
#include "app/Utils.h"
#include "engine/Device.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {
// A length at or below 0.00001 gives the zero vector instead of a division by almost nothing, so
// callers must expect a direction that is zero rather than of unit length.
Vector3 NormalisedOrZero(Vector3 v) {
  float len = v.Magnitude();
  return len <= 0.00001f ? Vector3::Zero() : Vector3(v.x / len, v.y / len, v.z / len);
}
Vector2 NormalisedOrZero(Vector2 v) {
  float len = v.Magnitude();
  return len <= 0.00001f ? Vector2::Zero() : Vector2(v.x / len, v.y / len);
}
}  // namespace

// --- Geometry ------------------------------------------------------------------------------------

float Utils::DistanceFromPointToLine(Vector3 vPoint, Vector3 vLinePoint, Vector3 vLineDir,
                                     Vector3& vVertical) {
  // With a zero direction d is zero, t becomes 0 and vVertical is vLinePoint itself, so the result
  // is then the plain distance between the two points.
  Vector3 d = NormalisedOrZero(vLineDir);
  Vector3 rel(vPoint.x - vLinePoint.x, vPoint.y - vLinePoint.y, vPoint.z - vLinePoint.z);
  // Because d has unit length, the dot product is the signed distance along the line from
  // vLinePoint to the foot of the perpendicular. It may be negative, since the line runs both
  // ways.
  float t = Vector3::Dot(rel, d);
  vVertical = Vector3(vLinePoint.x + d.x * t, vLinePoint.y + d.y * t, vLinePoint.z + d.z * t);
  return Vector3::Distance(vPoint, vVertical);
}

// Planar twin of the overload above, with the same handling of a zero direction. LineIntersect
// needs both results: the distance and the foot written to vVertical.
float Utils::DistanceFromPointToLine(Vector2 vPoint, Vector2 vLinePoint, Vector2 vLineDir,
                                     Vector2& vVertical) {
  Vector2 d = NormalisedOrZero(vLineDir);
  Vector2 rel(vPoint.x - vLinePoint.x, vPoint.y - vLinePoint.y);
  float t = Vector2::Dot(rel, d);
  vVertical = Vector2(vLinePoint.x + d.x * t, vLinePoint.y + d.y * t);
  return Vector2::Distance(vPoint, vVertical);
}

// Drops a perpendicular from vPoint2 to the first line, then walks from vPoint2 along the second
// line until the first is reached. For points (0,0) and (0,2) with directions (1,0) and (1,-1),
// the foot is (0,0), m is 2, the cosine about 0.707 and dist about 2.83, which lands on (2,0).
bool Utils::LineIntersect(Vector2 vPoint1, Vector2 vDir1, Vector2 vPoint2, Vector2 vDir2,
                          Vector2& vIntersect) {
  // Set before any return, so a false result leaves the zero vector here and not the caller's old
  // value.
  vIntersect = Vector2::Zero();
  Vector2 e1 = NormalisedOrZero(vDir1);
  Vector2 e2 = NormalisedOrZero(vDir2);
  Vector2 diff(e1.x - e2.x, e1.y - e2.y);
  if (diff.SqrMagnitude() < 0.0000000001f) return false;
  Vector2 foot;
  float m = DistanceFromPointToLine(vPoint2, vPoint1, e1, foot);
  // vPoint2 already lies on the first line. Leaving here also keeps the division by
  // toFoot.Magnitude() below from dividing by zero.
  if (m == 0) {
    vIntersect = vPoint2;
    return true;
  }
  Vector2 toFoot(foot.x - vPoint2.x, foot.y - vPoint2.y);
  // The second direction may point away from the first line. Turning it towards the foot keeps the
  // cosine from being negative, so dist is a forward step along t.
  Vector2 t = Vector2::Dot(e2, toFoot) >= 0 ? e2 : Vector2(-e2.x, -e2.y);
  float cosPhi = Vector2::Dot(t, toFoot) / toFoot.Magnitude();
  if (cosPhi == 0) return false;  // parallel: the perpendicular never meets the other line
  float dist = m / cosPhi;
  vIntersect = Vector2(vPoint2.x + t.x * dist, vPoint2.y + t.y * dist);
  return true;
}

Quaternion Utils::LookRotation(Vector3 forward, Quaternion defaultRotation) {
  // The limit is on the squared length, so a forward vector shorter than about 0.032 counts as
  // having no direction and yields the caller's default.
  if (forward.SqrMagnitude() > 0.001f) return Quaternion::LookRotation(forward, Vector3::Up());
  return defaultRotation;
}

engine::Matrix4x4 Utils::GetRotateYMatrix4X4(float degree) {
  // The argument is in degrees while cos and sin take radians. For 90 degrees c is about 0 and s
  // is 1, so m[0][2] becomes -1 and m[2][0] becomes 1.
  float rad = degree * 3.1415927f / 180.0f;
  float c = std::cos(rad), s = std::sin(rad);
  engine::Matrix4x4 m;
  m.m[0][0] = c, m.m[0][1] = 0, m.m[0][2] = -s, m.m[0][3] = 0;
  m.m[1][0] = 0, m.m[1][1] = 1, m.m[1][2] = 0, m.m[1][3] = 0;
  m.m[2][0] = s, m.m[2][1] = 0, m.m[2][2] = c, m.m[2][3] = 0;
  m.m[3][0] = 0, m.m[3][1] = 0, m.m[3][2] = 0, m.m[3][3] = 1;
  return m;
}

// --- Widgets and scene objects
// --------------------------------------------------------------------

void Utils::SwapWidgetDepth(SceneObject* go1, SceneObject* go2) {
  if (!go1 || !go2) return;
  auto* w1 = go1->GetComponent<engine::ui::UIWidget>();
  auto* w2 = go2->GetComponent<engine::ui::UIWidget>();
  // Both objects need a UIWidget; with one missing, neither depth is touched.
  if (!w1 || !w2) return;
  std::swap(w1->depth, w2->depth);
}

// Exchanges the two depths when top does not already have the larger one: 3 and 7 become 7 and 3.
// No new depth value is introduced, so the order against other widgets keeps using the same two
// numbers.
void Utils::SortWidget(SceneObject* top, SceneObject* bottom) {
  if (!top || !bottom) return;
  auto* t = top->GetComponent<engine::ui::UIWidget>();
  auto* b = bottom->GetComponent<engine::ui::UIWidget>();
  if (!t || !b || t->depth > b->depth) return;
  std::swap(t->depth, b->depth);
}

// Sets the sign of each axis instead of toggling it, so repeating a call changes nothing. An x
// scale of -2 becomes 2 with keepXPositive true and stays -2 with it false.
void Utils::Flip(SceneObject* go, bool keepXPositive, bool keepYPositive, bool keepZPositive) {
  if (!go) return;
  Vector3 s = go->LocalScale();
  auto sign = [](float v, bool positive) { return positive ? std::fabs(v) : -std::fabs(v); };
  go->SetLocalScale(
      Vector3(sign(s.x, keepXPositive), sign(s.y, keepYPositive), sign(s.z, keepZPositive)));
}

void Utils::NormalizeInWorld(SceneObject* go) {
  if (!go) return;
  go->SetPosition(Vector3::Zero());
  go->SetRotation(Quaternion::Identity());
  // Scale goes through the local setter, unlike the position and rotation above.
  go->SetLocalScale(Vector3::One());
}

void Utils::NormalizeInLocal(SceneObject* go) {
  if (!go) return;
  go->SetLocalPosition(Vector3::Zero());
  go->SetLocalRotation(Quaternion::Identity());
  go->SetLocalScale(Vector3::One());
}

void Utils::DestroyChildren(SceneObject* go) {
  if (!go) return;
  // The loops run over a copy, because detaching a child can change go's own list while it is
  // being walked.
  std::vector<SceneObject*> children = go->Children();
  // All children are detached before the first is destroyed, so go has already let go of them when
  // Destroy runs.
  for (SceneObject* c : children) c->SetParent(nullptr);
  for (SceneObject* c : children) c->Destroy();
}

// Applies the layer to go itself as well as to the whole tree below it, depth first.
void Utils::SetAllChildrenLayer(SceneObject* go, int layer) {
  if (!go) return;
  go->SetLayer(layer);
  for (SceneObject* c : go->Children()) SetAllChildrenLayer(c, layer);
}

// The child's own name is included and the parent's is not: for A/B/C with parent A the result is
// "B/C". If parent is null or not among the ancestors, the walk ends at the root and gives the
// full path.
std::string Utils::GetRelativePath(const SceneObject* parent, const SceneObject* child) {
  if (!child) return {};
  std::string path = child->Name();
  for (const SceneObject* cur = child->Parent(); cur && cur != parent; cur = cur->Parent())
    path = cur->Name() + "/" + path;
  return path;
}

// Null slots are skipped but still count as positions. An index outside the list, such as -1,
// switches everything off.
void Utils::ToggleOn(const std::vector<SceneObject*>& goes, int index) {
  for (size_t i = 0; i < goes.size(); ++i)
    if (goes[i]) goes[i]->SetActive(static_cast<int>(i) == index);
}

// Mirror of ToggleOn: an index outside the list switches everything on.
void Utils::ToggleOff(const std::vector<SceneObject*>& goes, int index) {
  for (size_t i = 0; i < goes.size(); ++i)
    if (goes[i]) goes[i]->SetActive(static_cast<int>(i) != index);
}

// Switches on the first n slots and switches off the rest; n of zero or less switches all of them
// off.
void Utils::ActiveN(const std::vector<SceneObject*>& goes, int n) {
  for (size_t i = 0; i < goes.size(); ++i)
    if (goes[i]) goes[i]->SetActive(static_cast<int>(i) < n);
}

void Utils::AddModalCollider(SceneObject* go) {
  // An object that already has a BoxCollider keeps it with its present size and centre, so
  // repeated calls do not stack colliders.
  if (!go || go->GetComponent<engine::ui::BoxCollider>()) return;
  auto& box = go->AddComponent<engine::ui::BoxCollider>();
  box.size = Vector3(10000, 10000, 0);
  box.center = Vector3(0, 0, 5);
}

void Utils::SetLabelText(SceneObject* go, const std::string& text) {
  if (!go) return;
  if (auto* label = go->GetComponent<engine::ui::UILabel>()) label->SetText(text);
}

// --- Colour and device
// ------------------------------------------------------------------------------

engine::Color Utils::GetColor(std::string_view strColor) {
  const engine::Color white(1, 1, 1, 1);
  // Accepts six hex digits, or eight with alpha last, and no leading sign. "FF8000" gives red 1,
  // green 128/255 (about 0.5), blue 0 and alpha 1; malformed input gives white. The length test
  // also keeps the loop within v.
  if (strColor.size() != 6 && strColor.size() != 8) return white;
  int v[8] = {0};
  for (size_t i = 0; i < strColor.size(); ++i) {
    // The cast to unsigned char matters because toupper is undefined for negative char values,
    // which bytes above 127 can be.
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(strColor[i])));
    if (c >= '0' && c <= '9')
      v[i] = c - '0';
    else if (c >= 'A' && c <= 'F')
      v[i] = c - 'A' + 10;
    else
      return white;
  }
  auto pair = [&](int i) { return static_cast<float>(v[i] * 16 + v[i + 1]) / 255.0f; };
  return engine::Color(pair(0), pair(2), pair(4), strColor.size() == 8 ? pair(6) : 1.0f);
}

bool Utils::IsLowEndProduct() {
  // The bound is exclusive: a device reporting exactly 2048 does not count as low end.
  return engine::Device::SystemMemorySize() < 2048;
}

void Utils::PrintSystemInfo() {
  // These lines are written at error level although they report no failure, so they appear among
  // the errors in the log.
  engine::Log::Error("OperatingSystem:" + engine::Device::OperatingSystem());
  engine::Log::Error("SystemMemorySize:" + std::to_string(engine::Device::SystemMemorySize()));
  engine::Log::Error("ProcessorCount:" + std::to_string(engine::Device::ProcessorCount()));
  engine::Log::Error("ProcessorType:" + engine::Device::ProcessorType());
}

std::string Utils::GetAndroidId() {
  // Callers must treat an empty result as having no id.
  if (!engine::Device::IsAndroid()) {
    engine::Log::Error("[Utils.GetAndroidId] no Android runtime on this platform");
    return {};
  }
  // The desktop host stands in for the Android runtime: its device identifier is the id.
  return engine::Device::UniqueIdentifier();
}
