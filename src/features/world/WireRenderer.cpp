/*
 * Turns shapes into line segments, files each segment in the cells it crosses and later emits the
 * cells the camera can see. The Draw methods first drop an id that names no batch, then compute
 * their corners and send every edge through AddLine, which checks the points and passes them to
 * the batch. Drawing reads the stored cells without changing them, so lines appear again at each
 * render until their batch is cleared. Cell size, corner layout and cell index must agree, because
 * visibility is judged from the corners alone.
 */
#include "features/world/WireRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/PairKey.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "features/world/SceneMesh.h"

using engine::Color;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A point on a circle of the local ground plane, lifted just above it.
Vector3 CirclePoint(float degrees, float radius) {
  const float r = degrees * Mathf::Deg2Rad;
  return {std::cos(r) * radius, 0.01f, std::sin(r) * radius};
}

}  // namespace

// --- Batch ------------------------------------------------------------------------------------

int WireRenderer::Batch::CellIndex(float v) {
  // Far-away points share the outermost cells instead of overflowing the index.
  constexpr float limit = 1.0e8f;
  // Clamping bounds the quotient to 5 million either way, which fits an int; casting a larger
  // float than int can hold would be undefined.
  const float q = Mathf::Clamp(v, -limit, limit) / BlockSize;
  int index = static_cast<int>(q);  // truncated toward zero
  // Without this step, -5 and 5 would both truncate to cell 0. With it, -5 gives -0.25, then 0,
  // then -1, the cell from -20 to 0. An exact -20 goes to cell -2, whose upper face it lies on.
  if (v < 0) --index;
  return index;
}

TripleKey WireRenderer::Batch::CellKey(Vector3 v) {
  return TripleKey(CellIndex(v.x), CellIndex(v.y), CellIndex(v.z));
}

WireRenderer::Batch::Block& WireRenderer::Batch::GetBlock(const TripleKey& key) {
  // The corners are computed just once, when the first line reaches the cell. Key 1 on an axis
  // gives a span from 20 to 40, and key -1 one from -20 to 0, matching CellIndex.
  auto [it, added] = dic.try_emplace(key);
  if (added) {
    const float a = static_cast<float>(key.key1()) * BlockSize;
    const float b = static_cast<float>(key.key2()) * BlockSize;
    const float c = static_cast<float>(key.key3()) * BlockSize;
    const float s = BlockSize;
    it->second.verties = {Vector3{a, b, c},
                          Vector3{a + s, b, c},
                          Vector3{a + s, b, c + s},
                          Vector3{a, b, c + s},
                          Vector3{a, b + s, c},
                          Vector3{a + s, b + s, c},
                          Vector3{a + s, b + s, c + s},
                          Vector3{a, b + s, c + s}};
  }
  return it->second;
}

void WireRenderer::Batch::AddLine(Vector3 vStart, Vector3 vEnd, Color color) {
  // Appends to all three lists together, since drawing reads them by one shared index. The whole
  // line is stored in each cell, not a clipped piece.
  auto file = [&](Block& block) {
    block.listStartVertex.push_back(vStart);
    block.listEndVertex.push_back(vEnd);
    block.listColor.push_back(color);
  };
  // Every cell the line passes through, so that its middle is drawn where it crosses the view
  // while both its ends lie off screen: the cells of points a quarter cell apart along it (a
  // cell the line only grazes for less than that may be missed; its neighbours draw the line).
  // A line across the whole world is filed in at most kMaxCellsPerLine cells spread along it.
  constexpr int kMaxCellsPerLine = 512;
  const Vector3 d = vEnd - vStart;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  int steps = 1;
  if (std::isfinite(length))
    steps = static_cast<int>(
        std::min<float>(std::ceil(length / (BlockSize / 4)), static_cast<float>(kMaxCellsPerLine)));
  // A line of zero length gives 0 steps; raising that to 1 avoids dividing by zero below, and the
  // line is still filed once.
  steps = std::max(steps, 1);
  std::vector<TripleKey> filed;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    // The last sample takes vEnd itself, so rounding in the interpolation cannot put the end in a
    // neighbouring cell.
    const TripleKey key = i == steps ? CellKey(vEnd) : CellKey(vStart + d * t);
    // Neighbouring samples often share a cell; skipping known keys keeps the line from being
    // stored there twice.
    if (std::find(filed.begin(), filed.end(), key) != filed.end()) continue;
    filed.push_back(key);
    file(GetBlock(key));
  }
}

// --- WireRenderer -----------------------------------------------------------------------------

namespace {

// Every renderer that exists, in the order made.
std::vector<WireRenderer*>& Made() {
  // Created at the first call, so the list exists before the first renderer adds itself.
  static std::vector<WireRenderer*> made;
  return made;
}

}  // namespace

WireRenderer::WireRenderer() {
  Made().push_back(this);
}

// Leaving the list here keeps Find from following a pointer to a renderer that is gone.
WireRenderer::~WireRenderer() {
  auto& made = Made();
  made.erase(std::remove(made.begin(), made.end(), this), made.end());
}

WireRenderer* WireRenderer::Find() {
  WireRenderer* found = nullptr;
  for (WireRenderer* r : Made()) {
    if (r->IsDestroyed() || !r->Owner().ActiveInHierarchy() || r->Owner().Root()->IsHidden())
      continue;
    // More than one: the first in the scene's tree order, as a search of the scene finds it.
    if (found != nullptr) return engine::Engine::FindComponent<WireRenderer>();
    found = r;
  }
  return found;
}

// The counter is a member that Clear() does not reset, so an id held from before a full clear can
// never name a later batch.
int WireRenderer::CreateBatch() {
  const int id = mGenBatchId++;
  mDicBatches.try_emplace(id);
  return id;
}

void WireRenderer::Clear() {
  mDicBatches.clear();
}

void WireRenderer::Clear(int batchId) {
  auto it = mDicBatches.find(batchId);
  if (it != mDicBatches.end()) it->second.Clear();
}

void WireRenderer::AddLine(int batchId, Vector3 vStart, Vector3 vEnd, Color color) {
  auto it = mDicBatches.find(batchId);
  if (it == mDicBatches.end()) {
    engine::Log::Error("[WireRenderer.AddLine] no batch of id " + std::to_string(batchId));
    return;
  }
  // Must come before filing: a NaN coordinate has no cell, and converting it to an int index is
  // undefined.
  if (!IsFinite(vStart) || !IsFinite(vEnd)) {
    engine::Log::Error("[WireRenderer.AddLine] a point is not finite: " + engine::ToString(vStart) +
                       " " + engine::ToString(vEnd));
    return;
  }
  it->second.AddLine(vStart, vEnd, color);
}

void WireRenderer::DrawLine(int batchId, Vector3 vStart, Vector3 vEnd, Color color) {
  // Ends quietly for an unknown id, where AddLine would log an error; the other Draw methods begin
  // with the same test.
  if (!mDicBatches.contains(batchId)) return;
  AddLine(batchId, vStart, vEnd, color);
}

void WireRenderer::DrawCircle(int batchId, Vector3 center, float radius, Color color,
                              Quaternion rotation, int num) {
  if (!mDicBatches.contains(batchId)) return;
  if (num <= 0) {
    engine::Log::Error("[WireRenderer.DrawCircle] segment count must be positive: " +
                       std::to_string(num));
    return;
  }
  const float a = 360.0f / static_cast<float>(num);
  // The lift and the ring are built around the origin, then rotated, then moved, so the small lift
  // follows the circle's own up axis.
  const Vector3 first = rotation * CirclePoint(a, radius) + center;
  Vector3 prev = first;
  // Starts at 2 because point 1 is already in prev. With num 4 the points lie at 90, 180, 270 and
  // 360 degrees; the loop draws three sides and the call after it closes the ring.
  for (int k = 2; k <= num; ++k) {
    const Vector3 p = rotation * CirclePoint(static_cast<float>(k) * a, radius) + center;
    AddLine(batchId, prev, p, color);
    prev = p;
  }
  AddLine(batchId, prev, first, color);
}

void WireRenderer::DrawSphere(int batchId, Vector3 center, float radius, Color color) {
  if (!mDicBatches.contains(batchId)) return;
  // One flat ring and three upright rings 60 degrees apart.
  DrawCircle(batchId, center, radius, color, Quaternion::Identity(), 16);
  DrawCircle(batchId, center, radius, color, Quaternion::Euler(90, 0, 0), 16);
  DrawCircle(batchId, center, radius, color, Quaternion::Euler(90, 60, 0), 16);
  DrawCircle(batchId, center, radius, color, Quaternion::Euler(90, 120, 0), 16);
}

void WireRenderer::DrawCube(int batchId, Vector3 center, Vector3 extents, Quaternion rotation,
                            Color color) {
  if (!mDicBatches.contains(batchId)) return;
  // A size of 2 by 4 by 6 gives halves 1, 2 and 3, so the box reaches from -2 to 2 in y around its
  // centre.
  const float hx = extents.x / 2, hy = extents.y / 2, hz = extents.z / 2;
  const std::array<Vector3, 4> top = {Vector3{-hx, hy, hz}, Vector3{hx, hy, hz},
                                      Vector3{hx, hy, -hz}, Vector3{-hx, hy, -hz}};
  std::array<Vector3, 8> c{};
  // Corners 0 to 3 go round the top and corner i + 4 lies straight below corner i; the edge loop
  // depends on this pairing.
  for (int i = 0; i < 4; ++i) {
    c[i] = rotation * top[i] + center;
    c[i + 4] = rotation * Vector3{top[i].x, -hy, top[i].z} + center;
  }
  // Each pass draws one top edge, the bottom edge under it and one upright, 12 edges in total.
  for (int i = 0; i < 4; ++i) {
    const int n = (i + 1) % 4;
    AddLine(batchId, c[i], c[n], color);
    AddLine(batchId, c[i + 4], c[n + 4], color);
    AddLine(batchId, c[i], c[i + 4], color);
  }
}

void WireRenderer::DrawRect(int batchId, Vector3 center, float length, float width,
                            Quaternion rotation, Color color) {
  if (!mDicBatches.contains(batchId)) return;
  // Length runs along the local x axis and width along the local z axis, so an unrotated rectangle
  // lies flat.
  const float hl = length / 2, hw = width / 2;
  const std::array<Vector3, 4> c = {
      rotation * Vector3{-hl, 0, -hw} + center, rotation * Vector3{hl, 0, -hw} + center,
      rotation * Vector3{hl, 0, hw} + center, rotation * Vector3{-hl, 0, hw} + center};
  for (int i = 0; i < 4; ++i) AddLine(batchId, c[i], c[(i + 1) % 4], color);
}

void WireRenderer::DrawPentagram(int batchId, Vector3 center, float radius, Color color,
                                 Quaternion rotation) {
  if (!mDicBatches.contains(batchId)) return;
  std::array<Vector3, 5> p{};
  for (int k = 1; k <= 5; ++k) {
    const float r = 72.0f * static_cast<float>(k) * Mathf::Deg2Rad;
    p[k - 1] = rotation * Vector3{std::sin(r) * radius, 0.01f, std::cos(r) * radius} + center;
  }
  // Joining every second point makes the star: 0-2, 1-3, 2-4, 3-0, 4-1. A step of 1 would draw a
  // plain pentagon.
  for (int j = 0; j < 5; ++j) AddLine(batchId, p[j], p[(j + 2) % 5], color);
}

void WireRenderer::DrawMesh(int batchId, const engine::SceneObject* obj, Color color) {
  if (!mDicBatches.contains(batchId)) return;
  if (obj == nullptr) {
    engine::Log::Error("[WireRenderer.DrawMesh] no object");
    return;
  }
  const SceneMesh* source = obj->GetComponent<SceneMesh>();
  if (source == nullptr) {
    engine::Log::Error("[WireRenderer.DrawMesh] no mesh on " + obj->Name());
    return;
  }
  Mesh mesh{source->vertices, source->triangles};
  DrawMesh(batchId, obj->Position(), obj->LocalScale(), mesh, color, obj->Rotation());
}

void WireRenderer::DrawMesh(int batchId, Vector3 center, Vector3 scale, const Mesh& mesh,
                            Color color, Quaternion rotation) {
  if (!mDicBatches.contains(batchId)) return;
  const int count = static_cast<int>(mesh.vertices.size());
  if (mesh.triangles.size() % 3 != 0) {
    engine::Log::Error("[WireRenderer.DrawMesh] index count is not a multiple of 3: " +
                       std::to_string(mesh.triangles.size()));
  }
  // Each edge once, however many triangles share it, in the order first met.
  std::unordered_set<PairKey> seen;
  std::vector<PairKey> edges;
  // Adding 2 to t, rather than subtracting from the unsigned size, keeps a list shorter than 3
  // from wrapping round. With 7 indices two triangles are read and the last index is ignored.
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const int i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
    if (i0 < 0 || i0 >= count || i1 < 0 || i1 >= count || i2 < 0 || i2 >= count) {
      engine::Log::Error("[WireRenderer.DrawMesh] triangle " + std::to_string(t / 3) +
                         " names a vertex out of range, left out");
      continue;
    }
    for (auto [a, b] : {std::pair{i0, i1}, std::pair{i1, i2}, std::pair{i2, i0}}) {
      // Ordering the pair makes 0-2 and 2-0 the same key. Triangles 0,1,2 and 0,2,3 have six sides
      // but yield five lines.
      PairKey key(std::min(a, b), std::max(a, b));
      if (seen.insert(key).second) edges.push_back(key);
    }
  }
  // Scaling comes first, along the mesh's own axes, then rotation, then the move to the centre;
  // another order would distort or displace the shape.
  auto place = [&](int i) {
    const Vector3 v = mesh.vertices[static_cast<size_t>(i)];
    return rotation * Vector3{v.x * scale.x, v.y * scale.y, v.z * scale.z} + center;
  };
  for (const PairKey& e : edges) AddLine(batchId, place(e.key1()), place(e.key2()), color);
}

bool WireRenderer::IsVisible(const Camera& camera, Vector3 world) {
  // The depth test matters as much as the screen bounds, since a point behind the camera can still
  // project to pixels inside the screen. Points exactly on a border count as visible.
  const Vector3 s = camera.WorldToScreenPoint(world);
  return s.x >= 0 && s.x <= camera.PixelWidth() && s.y >= 0 && s.y <= camera.PixelHeight() &&
         s.z >= camera.NearClipPlane() && s.z <= camera.FarClipPlane();
}

bool WireRenderer::IsBlockVisible(const Camera& camera, const Batch::Block& block) const {
  for (const Vector3& corner : block.verties) {
    if (IsVisible(camera, corner)) return true;
  }
  return false;
}

void WireRenderer::OnAfterRender(const Camera& camera, Lines& lines) {
  // Set before the empty check, so Mat() stops being null after the first render even when there
  // was nothing to draw.
  mMatMade = true;
  if (mDicBatches.empty()) return;
  lines.PushMatrix();
  lines.SetPass(mat, 0);
  lines.BeginLines();
  for (const auto& [id, batch] : mDicBatches) {
    for (const auto& [key, block] : batch.dic) {
      // Visibility is decided per cell, so a line filed in three visible cells is emitted three
      // times at the same place.
      if (!IsBlockVisible(camera, block)) continue;
      for (size_t i = 0; i < block.listStartVertex.size(); ++i) {
        // The colour is set before the two vertices it applies to, and each pair of vertices forms
        // one segment.
        lines.Color(block.listColor[i]);
        lines.Vertex(block.listStartVertex[i]);
        lines.Vertex(block.listEndVertex[i]);
      }
    }
  }
  lines.End();
  lines.PopMatrix();
}
