/*
 * Turns key points, appended one at a time, into sampled cubic polylines and plays timed walks
 * along them. Adding a point first derives control points near the end of the curve, then
 * resamples the segments that use them, so the order of the two steps matters. A walker copies key
 * data and polyline points into a flat list of entries and gives each entry a time. Its updates
 * look up the pair of entries around the elapsed time and blend between them. Because the walker
 * works on copies, a later change to the curve reaches it only through UpdateBezier or a new bind.
 */
#include "engine/Bezier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using engine::Vector3;

constexpr float kClosedDistance = 0.01f;
// The smallest positive float, so comparisons against it are in effect tests for exact zero, not a
// tolerance.
constexpr float kSmallest = std::numeric_limits<float>::denorm_min();

bool IsZero(Vector3 v) {
  return v.SqrMagnitude() <= kSmallest;
}

}  // namespace

// The lowest bit of idx picks the control, so no index leaves the array. With the point at x = 1
// and a control at x = 3, the inline mirror lands at x = -1.
void Bezier::Point::SetControlPos(Vector3 vPos, int idx, bool bInline) {
  m_vControlPos[idx & 1] = vPos;
  if (bInline) m_vControlPos[(idx + 1) & 1] = 2.0f * pos_ - vPos;
}

bool Bezier::Segment::Create(bool bStraight, Vector3 vStart, Vector3 vEnd, Vector3 vControlHead,
                             Vector3 vControlTail) {
  m_vStart = vStart;
  m_vEnd = vEnd;
  m_vControlHead = vControlHead;
  m_vControlTail = vControlTail;
  m_listPoint.clear();
  m_listPoint.push_back(vStart);
  if (!bStraight) {
    // The sample count grows with the chord and with the angle between the two control points
    // (taken as directions from the origin).
    float chord = (vStart - vEnd).Magnitude();
    float cosine = Vector3::Dot(vControlHead.Normalized(), vControlTail.Normalized());
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    float theta = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    float count = std::floor(chord * (std::fabs(std::sin(theta)) + 1) * 2 + 0.5f);
    // A chord of 10 gives 20 steps for parallel controls and 40 for perpendicular ones. NaN is
    // replaced before the cast because clamp lets it through and converting it to int is
    // undefined.
    int m = static_cast<int>(std::clamp(std::isnan(count) ? 10.0f : count, 10.0f, 48.0f));
    Vector3 candidate = GetValue(1.0f / static_cast<float>(m));
    for (int k = 1; k <= m - 2; ++k) {
      Vector3 next = GetValue(static_cast<float>(k + 1) / static_cast<float>(m));
      // Measured from the last kept point, not the previous sample, so a slow bend adds up until
      // it is large enough to keep a point.
      Vector3 a = (candidate - m_listPoint.back()).Normalized();
      Vector3 b = (next - candidate).Normalized();
      // Coinciding points have no direction to compare, so sampling ends here; the end point is
      // still appended below.
      if (IsZero(a) || IsZero(b)) break;
      // Kept only where the direction turns by more than about 8 degrees.
      if (std::fabs(Vector3::Dot(a, b)) < 0.99f) m_listPoint.push_back(candidate);
      candidate = next;
    }
  }
  m_listPoint.push_back(vEnd);
  return true;
}

Vector3 Bezier::Segment::GetValue(float t) const {
  float u = 1 - t;
  return u * u * u * m_vStart + 3 * t * u * u * m_vControlHead + 3 * t * t * u * m_vControlTail +
         t * t * t * m_vEnd;
}

float Bezier::Segment::GetLength() const {
  float length = 0;
  for (std::size_t i = 1; i < m_listPoint.size(); ++i)
    length += (m_listPoint[i] - m_listPoint[i - 1]).Magnitude();
  return length;
}

// The returned reference points into a vector and may dangle after the next AddPoint. If the point
// closes the curve, its position has already been moved onto the first point.
Bezier::Point& Bezier::AddPoint(Vector3 vPos) {
  m_listBezierPoint.emplace_back(vPos);
  m_bChanged = true;
  genControlPoints();
  genSegments();
  return m_listBezierPoint.back();
}

void Bezier::Clear() {
  m_listBezierPoint.clear();
  m_listSegment.clear();
  m_listAllPoints.clear();
  m_bChanged = true;
}

Bezier::Point* Bezier::PointIndexOf(int idx) {
  if (idx < 0 || idx >= GetPointNum()) return nullptr;
  return &m_listBezierPoint[static_cast<std::size_t>(idx)];
}

Bezier::Segment* Bezier::SegmentIndexOf(int idx) {
  if (idx < 0 || idx >= GetSegmentNum()) return nullptr;
  return &m_listSegment[static_cast<std::size_t>(idx)];
}

bool Bezier::IsClosed() const {
  return m_listBezierPoint.size() >= 3 &&
         (m_listBezierPoint.back().Pos() - m_listBezierPoint.front().Pos()).Magnitude() <
             kClosedDistance;
}

void Bezier::genControlPoints() {
  const std::size_t n = m_listBezierPoint.size();
  if (n < 2) return;
  auto& p = m_listBezierPoint;
  // An interior point: controls along the chord of its neighbours, a third of each side's length.
  auto interior = [](Point& at, const Point& prev, const Point& next) {
    float d1 = (at.Pos() - prev.Pos()).Magnitude();
    float d2 = (next.Pos() - at.Pos()).Magnitude();
    // With neighbours at x = 0 and 9 and the point at 3, the sides are 3 and 6 long, so the
    // controls land at 2 and 5.
    Vector3 t = (next.Pos() - prev.Pos()).Normalized();
    at.m_vControlPos[0] = at.Pos() - t * d1 / 3;
    at.m_vControlPos[1] = at.Pos() + t * d2 / 3;
  };
  // The new point turns its predecessor into an interior point; earlier points keep their
  // neighbours and need no update.
  if (n >= 3) interior(p[n - 2], p[n - 3], p[n - 1]);
  if (IsClosed()) {
    interior(p[0], p[n - 2], p[1]);
    p[n - 1].SetPos(p[0].Pos());
    // The walker takes positions from the key data, so that copy has to move together with the
    // point.
    p[n - 1].m_KeyData.vPos = p[0].Pos();
    p[n - 1].m_vControlPos = p[0].m_vControlPos;
    return;
  }
  // The first point depends only on the second one, whose controls no longer change after the
  // third point unless the curve closes.
  if (n <= 3) {
    Vector3 target = n == 2 ? p[1].Pos() : p[1].m_vControlPos[0];
    float d = (target - p[0].Pos()).Magnitude();
    Vector3 t = (target - p[0].Pos()).Normalized();
    p[0].m_vControlPos[0] = p[0].Pos() - t * d / 3;
    p[0].m_vControlPos[1] = p[0].Pos() + t * d / 3;
  }
  // With two points this is the outgoing control set just above. For points at x = 0 and 9 it is
  // 3, so the last point gets controls at 7 and 11.
  Vector3 source = p[n - 2].m_vControlPos[1];
  float d = (p[n - 1].Pos() - source).Magnitude();
  Vector3 t = (p[n - 1].Pos() - source).Normalized();
  p[n - 1].m_vControlPos[0] = p[n - 1].Pos() - t * d / 3;
  p[n - 1].m_vControlPos[1] = p[n - 1].Pos() + t * d / 3;
}

void Bezier::genSegments() {
  const std::size_t n = m_listBezierPoint.size();
  if (n < 2) return;
  while (m_listSegment.size() < n - 1) m_listSegment.emplace_back();
  const int count = GetSegmentNum();
  // The newest segment and the one before it, whose end control has just changed. With five points
  // there are four segments, and 2 and 3 are rebuilt.
  int first = std::clamp(count - 2, 0, count - 1);
  // Closing also changes the first point's controls, which segment 0 uses.
  if (IsClosed()) first = 0;
  for (int i = first; i < count; ++i) {
    const Point& a = m_listBezierPoint[static_cast<std::size_t>(i)];
    const Point& b = m_listBezierPoint[static_cast<std::size_t>(i) + 1];
    m_listSegment[static_cast<std::size_t>(i)].Create(false, a.Pos(), b.Pos(), a.m_vControlPos[1],
                                                      b.m_vControlPos[0]);
  }
}

// The list is cached, and only AddPoint and Clear mark it stale. The returned reference shows the
// new contents after a later rebuild.
const std::vector<Vector3>& Bezier::AllPoints() {
  if (!m_bChanged) return m_listAllPoints;
  m_listAllPoints.clear();
  if (!m_listSegment.empty() && !m_listSegment[0].Points().empty())
    m_listAllPoints.push_back(m_listSegment[0].Points().front());
  // Each segment starts where the previous one ended, so its first point is skipped to avoid
  // duplicates.
  for (const Segment& s : m_listSegment)
    for (std::size_t i = 1; i < s.Points().size(); ++i) m_listAllPoints.push_back(s.Points()[i]);
  m_bChanged = false;
  return m_listAllPoints;
}

void Bezier::AutoGenDir() {
  const std::size_t n = m_listBezierPoint.size();
  if (n < 2) return;
  for (std::size_t i = 0; i + 1 < n; ++i)
    m_listBezierPoint[i].m_KeyData.vCameraDir =
        (m_listBezierPoint[i + 1].Pos() - m_listBezierPoint[i].Pos()).Normalized();
  m_listBezierPoint[n - 1].m_KeyData.vCameraDir = m_listBezierPoint[n - 2].m_KeyData.vCameraDir;
}

// --- Walker --------------------------------------------------------------------------------

bool Bezier::Walker::BindBezier(Bezier* bezier, float fSpeed, bool bConstantSpeed, bool bLoop,
                                bool bReverse) {
  if (fSpeed < 0 || bezier == nullptr || bezier->GetPointNum() < 2) return false;
  m_Bezier = bezier;
  m_fSpeed = fSpeed;
  m_bConstantSpeed = bConstantSpeed;
  m_bLoop = bLoop;
  m_bReverse = bReverse;
  buildEntries();
  computeTimes();
  return true;
}

void Bezier::Walker::buildEntries() {
  m_listKeyPoints.clear();
  if (m_Bezier == nullptr || m_Bezier->GetSegmentNum() == 0) return;
  Bezier& bz = *m_Bezier;
  const int segments = bz.GetSegmentNum();
  // The walker tests the distance alone: two points that close count as closed here.
  const bool closed =
      (bz.m_listBezierPoint.back().Pos() - bz.m_listBezierPoint.front().Pos()).Magnitude() <
      kClosedDistance;
  const KeyData* to = nullptr;
  for (int i = 0; i < segments; ++i) {
    const KeyData& from = bz.m_listBezierPoint[static_cast<std::size_t>(i)].m_KeyData;
    const bool last = i == segments - 1;
    // On a closed curve the last stretch blends towards the first key point's values, so the last
    // key point's own values go unused.
    to = &bz.m_listBezierPoint[last && closed ? 0 : static_cast<std::size_t>(i) + 1].m_KeyData;
    m_listKeyPoints.push_back(from);
    const Segment& seg = bz.m_listSegment[static_cast<std::size_t>(i)];
    const auto& pts = seg.Points();
    const float length = seg.GetLength();
    float s = 0;
    // Inner points only: the segment's start was pushed from its key point, and its end comes with
    // the next segment or the final push.
    for (std::size_t j = 1; j + 1 < pts.size(); ++j) {
      s += (pts[j] - pts[j - 1]).Magnitude();
      // The blend follows distance along the polyline. At 4 of 10 metres between speeds 2 and 7,
      // the entry gets 2 * 0.6 + 7 * 0.4 = 4.
      const float f = s / length;
      KeyData k;
      k.vPos = pts[j];
      k.vCameraDir = from.vCameraDir * (1 - f) + to->vCameraDir * f;
      k.vCameraUp = from.vCameraUp * (1 - f) + to->vCameraUp * f;
      k.fSpeed = from.fSpeed * (1 - f) + to->fSpeed * f;
      k.fFov = from.fFov * (1 - f) + to->fFov * f;
      k.fRatio = from.fRatio * (1 - f) + to->fRatio * f;
      k.fVisualRange = from.fVisualRange * (1 - f) + to->fVisualRange * f;
      k.bFixed = from.bFixed;
      m_listKeyPoints.push_back(k);
    }
  }
  // A separate copy even for a closed curve, so that the first entry keeps its own time.
  m_listKeyPoints.push_back(*to);
}

void Bezier::Walker::computeTimes() {
  for (std::size_t i = 0; i < m_listKeyPoints.size(); ++i) {
    KeyData& k = m_listKeyPoints[i];
    // Overwrites the walker's copy only; the curve's key points keep their speeds.
    if (m_bConstantSpeed) k.fSpeed = m_fSpeed;
    if (i == 0) {
      k.fTime = 0;
      continue;
    }
    const KeyData& prev = m_listKeyPoints[i - 1];
    // The time of a constant acceleration from the one speed to the other.
    const float distance = (k.vPos - prev.vPos).Magnitude();
    // Distance over mean speed: 6 metres from speed 1 to 2 take 4 seconds, or 2 at play speed 2.
    k.fTime = prev.fTime + 2 * distance / (prev.fSpeed + k.fSpeed) / m_fPlaySpeed;
  }
}

void Bezier::Walker::Play(float fPlaySpeed) {
  m_fEllapseTime = 0;
  m_fPlaySpeed = fPlaySpeed;
  m_bIsPlaying = true;
  if (std::fabs(m_fPlaySpeed - 1) > kSmallest) computeTimes();
}

void Bezier::Walker::Update(float fDeltaTime) {
  if (!m_bIsPlaying) return;
  if (m_listKeyPoints.size() < 2) {
    m_bIsPlaying = false;
    return;
  }
  m_fEllapseTime += fDeltaTime;
  const float total = m_listKeyPoints.back().fTime;
  const float k = std::floor(m_fEllapseTime / total);
  if (!m_bLoop && k >= 1) {
    m_bIsPlaying = false;
    // The current key data keeps the values of the last update before the end.
    return;
  }
  const bool reverse = m_bReverse;
  // The time within the current pass: 9 seconds into a 4 second loop gives 1.
  const float t = m_fEllapseTime - k * total;
  const std::size_t n = m_listKeyPoints.size();
  const KeyData* from = nullptr;
  const KeyData* to = nullptr;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const KeyData& a = m_listKeyPoints[reverse ? n - 1 - i : i];
    const KeyData& b = m_listKeyPoints[reverse ? n - 2 - i : i + 1];
    // Entry times count from the front, so a reverse walk subtracts them from the total. With
    // times 0, 4 and 10, the first reverse pair is passed at 6.
    const float passing = reverse ? total - b.fTime : b.fTime;
    if (t <= passing) {
      from = &a;
      to = &b;
      break;
    }
  }
  if (from == nullptr) return;
  const float tau = reverse ? t - (total - from->fTime) : t - from->fTime;
  const float u0 = from->fSpeed, u1 = to->fSpeed, p = m_fPlaySpeed;
  const float delta = std::fabs(to->fTime - from->fTime);
  // Distance covered under constant acceleration. For 6 metres from speed 1 to 2 in 4 seconds, it
  // is 2.5 after 2 seconds and exactly 6 at the end.
  const float s = tau * u0 * p + tau * tau * p * (u1 - u0) / delta / 2;
  const float r = s / (to->vPos - from->vPos).Magnitude();
  // Speed, time and stay time are not written here, so callers cannot read them from the current
  // key data.
  KeyData& cur = m_CurKeyData;
  cur.vPos = from->vPos + s * (to->vPos - from->vPos).Normalized();
  Vector3 dir = (to->vCameraDir * r + from->vCameraDir * (1 - r)).Normalized();
  cur.vCameraDir = reverse ? -dir : dir;
  cur.vCameraUp = (to->vCameraUp * r + from->vCameraUp * (1 - r)).Normalized();
  cur.fFov = from->fFov * (1 - r) + to->fFov * r;
  cur.fRatio = from->fRatio * (1 - r) + to->fRatio * r;
  cur.fVisualRange = from->fVisualRange * (1 - r) + to->fVisualRange * r;
  cur.bFixed = from->bFixed;
}

void Bezier::Walker::UpdateBezier() {
  if (m_listKeyPoints.empty()) return;
  // Read before buildEntries, which clears the entries that hold it.
  const float oldTotal = m_listKeyPoints.back().fTime;
  buildEntries();
  computeTimes();
  if (m_listKeyPoints.empty()) return;
  const float newTotal = m_listKeyPoints.back().fTime;
  m_fPlaySpeed *= oldTotal / newTotal;
  computeTimes();
  // Uses the total of the last computeTimes, so 3 seconds of an old 10 become 12 of a new 40.
  m_fEllapseTime *= m_listKeyPoints.back().fTime / oldTotal;
}
