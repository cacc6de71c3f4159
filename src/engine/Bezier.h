#pragma once
// Bezier: a smooth curve through key points, made of cubic Bezier segments whose control points
// are generated as points are added; each segment is sampled into a short polyline that keeps
// only the points where the direction turns by more than about 8 degrees. Bezier::Walker moves
// along such a curve over time, with a speed per key point and a constant acceleration between
// two entries, and interpolates the values the key points carry (position, viewing direction and
// up vector, field of view, ratio, visual range).
//
// Users: the smooth patrol routes of NPCs take the sampled points; the cruise between two poses
// and the audio plots walk a curve with a walker. Plain objects, not components; positions in
// metres, single-precision arithmetic (built without fused multiply-adds, as the grids are).
//
// A curve is closed when it has at least three points and its last point lies less than 0.01
// from its first; the last point is then moved onto the first.
//
// Not for editing curves by hand: control points follow from the key points alone.
//
// Main thread only.

#include <array>
#include <vector>

#include "engine/Math.h"

class Bezier {
 public:
  // The values carried by a key point and interpolated along a walk.
  struct KeyData {
    engine::Vector3 vPos;
    engine::Vector3 vCameraDir;
    engine::Vector3 vCameraUp;
    float fSpeed = 0;  // metres per second
    float fFov = 0;
    float fRatio = 0;
    float fTime = 0;  // seconds from the start of the walk, filled by the walker
    float fVisualRange = 0;
    bool bFixed = false;
    float fStayTime = 0;  // carried only
  };

  class Point {
   public:
    explicit Point(engine::Vector3 pos) : pos_(pos) { m_KeyData.vPos = pos; }
    engine::Vector3 Pos() const { return pos_; }
    void SetPos(engine::Vector3 pos) { pos_ = pos; }
    // Control 0 is the incoming one, 1 the outgoing one. With bInline the other becomes the
    // mirror image through the point.
    void SetControlPos(engine::Vector3 vPos, int idx, bool bInline);
    engine::Vector3 GetControlPos(int idx) const { return m_vControlPos[idx & 1]; }
    KeyData& keyData() { return m_KeyData; }
    const KeyData& keyData() const { return m_KeyData; }

    std::array<engine::Vector3, 2> m_vControlPos{};
    KeyData m_KeyData;

   private:
    engine::Vector3 pos_;
  };

  class Segment {
   public:
    // Stores the four vectors and rebuilds the polyline: the start, the kept samples (none when
    // straight), the end. Always true.
    bool Create(bool bStraight, engine::Vector3 vStart, engine::Vector3 vEnd,
                engine::Vector3 vControlHead, engine::Vector3 vControlTail);
    // The cubic Bezier value at t in [0, 1].
    engine::Vector3 GetValue(float t) const;
    // The length of the polyline; 0 with fewer than 2 points.
    float GetLength() const;
    const std::vector<engine::Vector3>& Points() const { return m_listPoint; }

    engine::Vector3 m_vStart, m_vEnd, m_vControlHead, m_vControlTail;
    std::vector<engine::Vector3> m_listPoint;
  };

  // Moves along a bound curve. The curve is held by pointer: it must outlive the walker's use.
  class Walker {
   public:
    // False, changing nothing, for a negative speed or a curve of fewer than 2 points.
    bool BindBezier(Bezier* bezier, float fSpeed, bool bConstantSpeed, bool bLoop, bool bReverse);
    void Play(float fPlaySpeed);
    void Stop() { m_bIsPlaying = false; }
    // Advances the walk while playing. A walk without entries ends at its first update, so that
    // nothing waits on it for ever.
    void Update(float fDeltaTime);
    // After the bound curve changed: rebuilds the entries and keeps the walk's fraction of
    // progress.
    void UpdateBezier();

    bool IsPlaying() const { return m_bIsPlaying; }
    const std::vector<KeyData>& Points() const { return m_listKeyPoints; }
    const KeyData& CurKeyData() const { return m_CurKeyData; }
    float PlaySpeed() const { return m_fPlaySpeed; }
    float EllapseTime() const { return m_fEllapseTime; }

   private:
    void buildEntries();
    void computeTimes();

    std::vector<KeyData> m_listKeyPoints;
    Bezier* m_Bezier = nullptr;
    bool m_bIsPlaying = false;
    float m_fEllapseTime = 0;
    float m_fSpeed = 0;
    bool m_bLoop = false, m_bReverse = false, m_bConstantSpeed = false;
    float m_fPlaySpeed = 1;
    KeyData m_CurKeyData;
  };

  // Appends a key point, regenerates the control points and segments near the end (all of them
  // when the point closes the curve) and returns the point.
  Point& AddPoint(engine::Vector3 vPos);
  void Clear();
  int GetPointNum() const { return static_cast<int>(m_listBezierPoint.size()); }
  int GetSegmentNum() const { return static_cast<int>(m_listSegment.size()); }
  // Null when out of range.
  Point* PointIndexOf(int idx);
  Segment* SegmentIndexOf(int idx);
  // Every sampled point of the curve: segment 0's first, then each segment's points but its
  // first. Empty without segments.
  const std::vector<engine::Vector3>& AllPoints();
  // Each point's viewing direction towards the next point; the last takes its predecessor's.
  void AutoGenDir();
  bool IsClosed() const;

 private:
  void genControlPoints();
  void genSegments();

  std::vector<Point> m_listBezierPoint;
  std::vector<Segment> m_listSegment;
  std::vector<engine::Vector3> m_listAllPoints;
  bool m_bChanged = true;
};
