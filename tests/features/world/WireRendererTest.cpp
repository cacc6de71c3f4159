#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/world/SceneMesh.h"
#include "features/world/WireRenderer.h"

namespace wire_renderer_test {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {

// A camera looking straight down from y = 100 at the ground rectangle [left, left + width] x
// [bottom, bottom + height], one pixel per unit; depth is the height below the camera.
class TopDownCamera : public WireRenderer::Camera {
 public:
  TopDownCamera(float left, float bottom, float width, float height)
      : left_(left), bottom_(bottom), width_(width), height_(height) {}
  Vector3 WorldToScreenPoint(Vector3 w) const override {
    return {w.x - left_, w.z - bottom_, 100.0f - w.y};
  }
  float PixelWidth() const override { return width_; }
  float PixelHeight() const override { return height_; }
  float NearClipPlane() const override { return 0.3f; }
  float FarClipPlane() const override { return 150.0f; }

 private:
  float left_, bottom_, width_, height_;
};

// Records the draw calls and the segments of one frame.
class RecordedLines : public WireRenderer::Lines {
 public:
  struct Segment {
    engine::Color color;
    Vector3 start, end;
  };
  std::vector<std::string> calls;
  std::vector<Segment> segments;

  void PushMatrix() override { calls.push_back("push"); }
  void SetPass(const WireRenderer::Material& m, int pass) override {
    calls.push_back("pass " + m.shader + " " + std::to_string(pass));
  }
  void BeginLines() override { calls.push_back("begin"); }
  void Color(engine::Color c) override {
    pending_ = c;
    half_ = false;
  }
  void Vertex(Vector3 v) override {
    if (!half_) {
      start_ = v;
      half_ = true;
      return;
    }
    segments.push_back({pending_, start_, v});
    half_ = false;
  }
  void End() override { calls.push_back("end"); }
  void PopMatrix() override { calls.push_back("pop"); }

 private:
  engine::Color pending_{};
  Vector3 start_{};
  bool half_ = false;
};

class WireRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    camera = engine::SceneObject::Create("MapCamera");
    wire = &camera->AddComponent<WireRenderer>();
    token = engine::Log::Subscribe(
        [this](const std::string& m, const std::string&, engine::LogKind) { logs.push_back(m); });
  }
  void TearDown() override { engine::Log::Unsubscribe(token); }

  // Every segment of every batch, as filed (a line in two cells counts twice).
  size_t FiledCount() const {
    size_t n = 0;
    for (const auto& [id, batch] : wire->Batches())
      for (const auto& [key, block] : batch.dic) n += block.listStartVertex.size();
    return n;
  }
  std::vector<RecordedLines::Segment> Filed(int batchId) const {
    std::vector<RecordedLines::Segment> out;
    for (const auto& [key, block] : wire->Batches().at(batchId).dic)
      for (size_t i = 0; i < block.listStartVertex.size(); ++i)
        out.push_back({block.listColor[i], block.listStartVertex[i], block.listEndVertex[i]});
    return out;
  }
  bool HasSegment(int batchId, Vector3 a, Vector3 b) const {
    for (const auto& s : Filed(batchId))
      if ((s.start == a && s.end == b) || (s.start == b && s.end == a)) return true;
    return false;
  }

  engine::SceneObject* camera = nullptr;
  WireRenderer* wire = nullptr;
  std::vector<std::string> logs;
  engine::LogToken token{};
};

TEST(WireRendererCell, IndexTruncatesTowardZeroAndStepsDownForNegatives) {
  struct Case {
    float v;
    int cell;
  };
  for (const Case& c : {Case{0, 0}, Case{5, 0}, Case{19.9f, 0}, Case{20, 1}, Case{41, 2},
                        Case{-5, -1}, Case{-19.9f, -1}, Case{-20, -2}, Case{-25, -2}, Case{-40, -3},
                        Case{1e30f, 5000000}, Case{-1e30f, -5000001}})
    EXPECT_EQ(WireRenderer::Batch::CellIndex(c.v), c.cell) << "v=" << c.v;
}

TEST_F(WireRendererTest, BatchIdsStartAt2016AndAreNeverReused) {
  EXPECT_EQ(wire->CreateBatch(), 2016);
  EXPECT_EQ(wire->CreateBatch(), 2017);
  wire->Clear();
  EXPECT_TRUE(wire->Batches().empty());
  EXPECT_EQ(wire->CreateBatch(), 2018);
  EXPECT_EQ(WireRenderer::Find(), wire);
}

// Found as a search of the scene finds it: on an active object only, not under a hidden root,
// the first in tree order when there are several, and no longer once destroyed.
TEST_F(WireRendererTest, FindFollowsTheRenderersActivityAndPlace) {
  camera->SetActive(false);  // the mist covers the map: the camera is off
  EXPECT_EQ(WireRenderer::Find(), nullptr);
  camera->SetActive(true);
  EXPECT_EQ(WireRenderer::Find(), wire);

  // One made later on an object that starts inactive is found once that object is active.
  auto* later = engine::SceneObject::Create("Later");
  later->SetActive(false);
  WireRenderer& second = later->AddComponent<WireRenderer>();
  camera->SetActive(false);
  EXPECT_EQ(WireRenderer::Find(), nullptr);
  later->SetActive(true);
  EXPECT_EQ(WireRenderer::Find(), &second);
  // Both active: the first in tree order, not the first made.
  auto* front = engine::SceneObject::Create("Front");
  later->SetParent(front);
  camera->SetParent(later);
  camera->SetActive(true);
  EXPECT_EQ(WireRenderer::Find(), &second);
  camera->SetParent(nullptr);
  later->SetParent(camera);
  EXPECT_EQ(WireRenderer::Find(), wire);

  camera->SetHidden(true);
  EXPECT_EQ(WireRenderer::Find(), nullptr) << "both under a hidden root";
  camera->SetHidden(false);
  engine::Destroy(camera);
  engine::Engine::RunFrame();
  EXPECT_EQ(WireRenderer::Find(), nullptr);
  wire = nullptr;
}

TEST_F(WireRendererTest, LineIsFiledInEveryCellItPassesThroughOnce) {
  const int id = wire->CreateBatch();
  wire->AddLine(id, {1, 0, 1}, {19, 0, 19}, Color::Red());
  ASSERT_EQ(wire->Batches().at(id).dic.size(), 1u);
  EXPECT_EQ(FiledCount(), 1u);

  wire->Clear(id);
  wire->AddLine(id, {19, 0, 0}, {21, 0, 0}, Color::Red());
  EXPECT_EQ(wire->Batches().at(id).dic.size(), 2u);
  EXPECT_EQ(FiledCount(), 2u);

  // Through the cells between its ends too, so that its middle is drawn where it crosses the
  // view while both ends lie off screen.
  wire->Clear(id);
  wire->AddLine(id, {-50, 0, 0}, {50, 0, 0}, Color::Red());
  const auto& dic = wire->Batches().at(id).dic;
  EXPECT_EQ(dic.size(), 6u);
  for (int x = -3; x <= 2; ++x) EXPECT_TRUE(dic.contains(TripleKey(x, 0, 0))) << x;
  EXPECT_EQ(FiledCount(), 6u);

  // A line across the whole world is filed in a bounded number of cells.
  wire->Clear(id);
  wire->AddLine(id, {-1e9f, 0, 0}, {1e9f, 0, 0}, Color::Red());
  EXPECT_LE(wire->Batches().at(id).dic.size(), 513u);
}

TEST_F(WireRendererTest, NewCellHasItsCornersInOrder) {
  const int id = wire->CreateBatch();
  wire->AddLine(id, {-5, 3, 25}, {-6, 4, 26}, Color::Green());
  const auto& v = wire->Batches().at(id).dic.at(TripleKey(-1, 0, 1)).verties;
  const Vector3 want[8] = {{-20, 0, 20},  {0, 0, 20},  {0, 0, 40},  {-20, 0, 40},
                           {-20, 20, 20}, {0, 20, 20}, {0, 20, 40}, {-20, 20, 40}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], want[i]) << "corner " << i;
}

TEST_F(WireRendererTest, ClearedBatchTakesLinesAgainButARemovedOneIsACallerError) {
  const int id = wire->CreateBatch();
  wire->AddLine(id, {1, 0, 1}, {2, 0, 2}, Color::Red());
  wire->Clear(id);
  EXPECT_EQ(FiledCount(), 0u);
  wire->AddLine(id, {1, 0, 1}, {2, 0, 2}, Color::Red());
  EXPECT_EQ(FiledCount(), 1u);
  EXPECT_TRUE(logs.empty());

  wire->Clear(4242);  // names no batch: ignored
  wire->Clear();
  wire->AddLine(id, {1, 0, 1}, {2, 0, 2}, Color::Red());
  EXPECT_TRUE(wire->Batches().empty());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "[WireRenderer.AddLine] no batch of id 2016");
}

TEST_F(WireRendererTest, ShapesIntoAnUnknownBatchAreIgnoredQuietly) {
  wire->CreateBatch();
  const int none = 0;
  wire->DrawLine(none, {0, 0, 0}, {1, 0, 0}, Color::Red());
  wire->DrawCircle(none, {}, 1, Color::Red(), Quaternion::Identity(), 16);
  wire->DrawSphere(none, {}, 1, Color::Red());
  wire->DrawCube(none, {}, {1, 1, 1}, Quaternion::Identity(), Color::Red());
  wire->DrawRect(none, {}, 1, 1, Quaternion::Identity(), Color::Red());
  wire->DrawPentagram(none, {}, 1, Color::Red(), Quaternion::Identity());
  wire->DrawMesh(none, {}, {1, 1, 1}, WireRenderer::Mesh{{{0, 0, 0}}, {0, 0, 0}}, Color::Red(),
                 Quaternion::Identity());
  wire->DrawMesh(none, camera, Color::Red());
  EXPECT_EQ(FiledCount(), 0u);
  EXPECT_TRUE(logs.empty());
}

TEST_F(WireRendererTest, EachShapeFilesItsSegments) {
  struct Case {
    const char* name;
    void (*draw)(WireRenderer&, int);
    size_t segments;
  };
  const Case cases[] = {
      {"circle of 16",
       [](WireRenderer& w, int id) {
         w.DrawCircle(id, {5, 0, 5}, 2, Color::Blue(), Quaternion::Identity(), 16);
       },
       16},
      {"sphere",
       [](WireRenderer& w, int id) {
         w.DrawSphere(id, {5, 5, 5}, 2, Color::Blue());
       },
       64},
      {"cube",
       [](WireRenderer& w, int id) {
         w.DrawCube(id, {5, 5, 5}, {2, 2, 2}, Quaternion::Identity(), Color::Blue());
       },
       12},
      {"rect",
       [](WireRenderer& w, int id) {
         w.DrawRect(id, {5, 0, 5}, 4, 2, Quaternion::Identity(), Color::Blue());
       },
       4},
      {"pentagram",
       [](WireRenderer& w, int id) {
         w.DrawPentagram(id, {5, 0, 5}, 2, Color::Blue(), Quaternion::Identity());
       },
       5},
  };
  for (const Case& c : cases) {
    const int id = wire->CreateBatch();
    c.draw(*wire, id);
    EXPECT_EQ(Filed(id).size(), c.segments) << c.name;
  }
  EXPECT_TRUE(logs.empty());
}

TEST_F(WireRendererTest, CircleOfFourIsASquareStartingAtNinetyDegrees) {
  const int id = wire->CreateBatch();
  wire->DrawCircle(id, {5, 0, 5}, 2, Color::Blue(), Quaternion::Identity(), 4);
  const auto segs = Filed(id);
  ASSERT_EQ(segs.size(), 4u);
  // Filing order within one cell: the first segment starts at k = 1, i.e. 90 degrees.
  EXPECT_EQ(segs[0].start, (Vector3{5, 0.01f, 7}));
  EXPECT_EQ(segs[0].end, (Vector3{3, 0.01f, 5}));
  EXPECT_EQ(segs[3].start, (Vector3{7, 0.01f, 5}));
  EXPECT_EQ(segs[3].end, (Vector3{5, 0.01f, 7}));

  wire->DrawCircle(id, {5, 0, 5}, 2, Color::Blue(), Quaternion::Identity(), 0);
  EXPECT_EQ(Filed(id).size(), 4u);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "[WireRenderer.DrawCircle] segment count must be positive: 0");
}

TEST_F(WireRendererTest, CubeRectAndPentagramCornersFollowTheirRotation) {
  const int cube = wire->CreateBatch();
  wire->DrawCube(cube, {10, 10, 10}, {2, 4, 6}, Quaternion::Identity(), Color::Blue());
  EXPECT_TRUE(HasSegment(cube, {9, 12, 13}, {11, 12, 13}));  // top edge 0-1
  EXPECT_TRUE(HasSegment(cube, {9, 8, 13}, {11, 8, 13}));    // bottom edge 4-5
  EXPECT_TRUE(HasSegment(cube, {9, 12, 7}, {9, 8, 7}));      // upright at corner 3

  // A quarter turn about y maps local x to world -z and local z to world x.
  const int rect = wire->CreateBatch();
  wire->DrawRect(rect, {10, 0, 10}, 4, 2, Quaternion::Euler(0, 90, 0), Color::Blue());
  EXPECT_TRUE(HasSegment(rect, {9, 0, 12}, {9, 0, 8}));
  EXPECT_TRUE(HasSegment(rect, {11, 0, 8}, {11, 0, 12}));

  const int star = wire->CreateBatch();
  wire->DrawPentagram(star, {10, 0, 10}, 2, Color::Blue(), Quaternion::Identity());
  // The fifth point (k = 5, 360 degrees) is straight ahead; it joins the second point.
  const float r144 = 144.0f * engine::Mathf::Deg2Rad;
  EXPECT_TRUE(
      HasSegment(star, {10, 0.01f, 12}, {10 + std::sin(r144) * 2, 0.01f, 10 + std::cos(r144) * 2}));
}

TEST_F(WireRendererTest, MeshEdgesAreDrawnOncePlacedAsTheObject) {
  // Two triangles sharing the edge 1-2: five segments.
  WireRenderer::Mesh quad{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2, 2, 1, 3}};
  const int id = wire->CreateBatch();
  wire->DrawMesh(id, {10, 0, 10}, {2, 1, 3}, quad, Color::White(), Quaternion::Identity());
  EXPECT_EQ(Filed(id).size(), 5u);
  EXPECT_TRUE(HasSegment(id, {12, 0, 10}, {10, 0, 13}));  // the shared edge, scaled and moved

  auto* obj = engine::SceneObject::Create("Pool");
  obj->SetPosition({10, 0, 10});
  obj->SetLocalScale({2, 1, 3});
  auto& sm = obj->AddComponent<SceneMesh>();
  sm.vertices = quad.vertices;
  sm.triangles = quad.triangles;
  const int fromObj = wire->CreateBatch();
  wire->DrawMesh(fromObj, obj, Color::White());
  EXPECT_EQ(Filed(fromObj).size(), 5u);
  EXPECT_TRUE(HasSegment(fromObj, {12, 0, 10}, {10, 0, 13}));
  EXPECT_TRUE(logs.empty());
}

TEST_F(WireRendererTest, BadMeshInputIsLoggedAndLeftOut) {
  const int id = wire->CreateBatch();
  WireRenderer::Mesh bad{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7, 0, 1, 2, 1}};
  wire->DrawMesh(id, {}, {1, 1, 1}, bad, Color::White(), Quaternion::Identity());
  EXPECT_EQ(Filed(id).size(), 3u);  // only the good triangle
  wire->DrawMesh(id, engine::SceneObject::Create("Bare"), Color::White());
  wire->AddLine(id, {std::nanf(""), 0, 0}, {1, 0, 0}, Color::White());
  EXPECT_EQ(Filed(id).size(), 3u);
  const std::vector<std::string> want = {
      "[WireRenderer.DrawMesh] index count is not a multiple of 3: 7",
      "[WireRenderer.DrawMesh] triangle 0 names a vertex out of range, left out",
      "[WireRenderer.DrawMesh] no mesh on Bare",
      "[WireRenderer.AddLine] a point is not finite: (nan, 0.00, 0.00) (1.00, 0.00, 0.00)"};
  EXPECT_EQ(logs, want);
}

TEST_F(WireRendererTest, WithoutBatchesNothingIsDrawnButTheMaterialIsMade) {
  TopDownCamera cam(-10, -10, 40, 40);
  RecordedLines lines;
  EXPECT_EQ(wire->Mat(), nullptr);
  wire->OnAfterRender(cam, lines);
  EXPECT_TRUE(lines.calls.empty());
  ASSERT_NE(wire->Mat(), nullptr);
  EXPECT_TRUE(wire->Mat()->hideAndDontSave);
}

TEST_F(WireRendererTest, DrawsOnlyCellsWithACornerOnScreen) {
  const int id = wire->CreateBatch();
  wire->AddLine(id, {1, 0, 1}, {19, 0, 19}, Color::Red());    // one cell
  wire->AddLine(id, {19, 0, 0}, {21, 0, 0}, Color::Green());  // two cells
  wire->AddLine(id, {-50, 0, 0}, {50, 0, 0}, Color::Blue());  // both ends far off screen
  wire->AddLine(id, {1, 0, 1}, {2, 0, 2}, Color::White());    // same cell, second in order

  // Sees x and z in [-1, 39]: corners of the cells -1, 0 and 1 along x, none of the end cells
  // at x = -50 or 50 of the long line, whose middle crosses the view and is drawn there (once
  // for each visible cell it is filed in, as a two-cell line is).
  TopDownCamera cam(-1, -1, 40, 40);
  RecordedLines lines;
  wire->OnAfterRender(cam, lines);
  const std::vector<std::string> frame = {"push", "pass Unlit/VertexColor 0", "begin", "end",
                                          "pop"};
  EXPECT_EQ(lines.calls, frame);
  size_t red = 0, green = 0, blue = 0;
  int redAt = -1, whiteAt = -1;
  for (size_t i = 0; i < lines.segments.size(); ++i) {
    const auto& s = lines.segments[i];
    if (s.color == Color::Red()) red++, redAt = static_cast<int>(i);
    if (s.color == Color::Green()) green++;
    if (s.color == Color::Blue()) blue++;
    if (s.color == Color::White()) whiteAt = static_cast<int>(i);
  }
  EXPECT_EQ(red, 1u);
  EXPECT_EQ(green, 2u);
  EXPECT_EQ(blue, 3u);
  EXPECT_LT(redAt, whiteAt);  // filing order within a cell

  // Sees x in [35, 45]: the corners at x = 40 of the cells 1 and 2: the two-cell line's end
  // cell, and two cells of the long line; none of the cell 0.
  TopDownCamera right(35, -1, 10, 5);
  RecordedLines rightLines;
  wire->OnAfterRender(right, rightLines);
  ASSERT_EQ(rightLines.segments.size(), 3u);
  size_t rightBlue = 0;
  for (const auto& seg : rightLines.segments) rightBlue += seg.color == Color::Blue();
  EXPECT_EQ(rightBlue, 2u);
}

TEST_F(WireRendererTest, VisibilityNeedsTheScreenAndTheDepthRange) {
  TopDownCamera cam(0, 0, 10, 10);
  struct Case {
    Vector3 p;
    bool visible;
  };
  for (const Case& c : {Case{{0, 0, 0}, true}, Case{{10, 0, 10}, true}, Case{{5, 0, 5}, true},
                        Case{{-0.1f, 0, 5}, false}, Case{{5, 0, 10.1f}, false},
                        Case{{5, 99.8f, 5}, false}, Case{{5, -60, 5}, false}})
    EXPECT_EQ(WireRenderer::IsVisible(cam, c.p), c.visible) << engine::ToString(c.p);

  // A cell entirely behind the camera is skipped even though it lies within the screen.
  const int id = wire->CreateBatch();
  wire->AddLine(id, {5, 105, 5}, {6, 105, 6}, Color::Red());
  RecordedLines lines;
  wire->OnAfterRender(cam, lines);
  EXPECT_TRUE(lines.segments.empty());
}

}  // namespace

}  // namespace wire_renderer_test
