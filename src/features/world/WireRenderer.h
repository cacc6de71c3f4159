#pragma once
// WireRenderer: the coloured lines that the map camera shows of a world that is heard rather
// than seen (trigger circles of NPCs, trigger shapes of spots, zone outlines, trails, the grids
// while they are edited). Callers file lines in numbered batches; after the camera has rendered,
// the renderer draws every batch in world space.
//
// To keep the per-frame cost low every line is filed in the 20-unit cubic cells it passes
// through (its start's, its end's and those between); a cell is drawn only when one of its 8
// corners is on screen, so a long line whose ends lie off screen is still drawn where its
// middle crosses the view.
//
// Batch ids start at 2016 and only grow, so they are never reused and never 0 (callers take 0
// to mean that they hold no batch). Clear(batchId) empties a batch and keeps its id; only
// Clear() removes batches. A shape drawn into an id that names no batch is ignored.
//
// The camera's projection and the immediate line list are the platform's; they reach the
// renderer through the two small interfaces below, so the headless host and the tests can
// record what would be drawn. Not for picking or collision: lines are only drawn.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/TripleKey.h"
#include "engine/Component.h"
#include "engine/Math.h"

class WireRenderer : public engine::Component {
 public:
  // The camera that is rendering: its screen and the projection of a world point to it (x and
  // y in pixels from the bottom left, z the depth in world units in front of the camera).
  class Camera {
   public:
    virtual ~Camera() = default;
    virtual engine::Vector3 WorldToScreenPoint(engine::Vector3 world) const = 0;
    virtual float PixelWidth() const = 0;
    virtual float PixelHeight() const = 0;
    virtual float NearClipPlane() const = 0;
    virtual float FarClipPlane() const = 0;
  };

  // The line material: the unlit vertex-colour shader, neither shown nor saved with the scene.
  struct Material {
    std::string shader = "Unlit/VertexColor";
    bool hideAndDontSave = true;
  };

  // An immediate list of line segments in world coordinates, as the platform draws it.
  class Lines {
   public:
    virtual ~Lines() = default;
    virtual void PushMatrix() = 0;
    virtual void SetPass(const Material& material, int pass) = 0;
    virtual void BeginLines() = 0;
    virtual void Color(engine::Color color) = 0;
    virtual void Vertex(engine::Vector3 vertex) = 0;
    virtual void End() = 0;
    virtual void PopMatrix() = 0;
  };

  // A mesh as the renderer reads it: vertices and a list of triangles by vertex index.
  struct Mesh {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
  };

  class Batch {
   public:
    // One cell of space and the lines filed in it.
    struct Block {
      std::array<engine::Vector3, 8> verties{};
      std::vector<engine::Vector3> listStartVertex;
      std::vector<engine::Vector3> listEndVertex;
      std::vector<engine::Color> listColor;
    };
    static constexpr float BlockSize = 20.0f;

    std::unordered_map<TripleKey, Block> dic;

    // Files one line in every cell it passes through, each once.
    void AddLine(engine::Vector3 vStart, engine::Vector3 vEnd, engine::Color color);
    void Clear() { dic.clear(); }
    // The cell index of one coordinate: truncated toward zero, one less when negative.
    static int CellIndex(float v);
    static TripleKey CellKey(engine::Vector3 v);

   private:
    Block& GetBlock(const TripleKey& key);
  };

  // The single renderer of the scene (on an active object, not under a hidden root), or null
  // when there is none (then callers draw nothing). Renderers keep a list of themselves, so
  // that asking each frame costs nothing beside the scene's size.
  static WireRenderer* Find();

  WireRenderer();
  ~WireRenderer() override;

  int CreateBatch();
  void Clear();
  void Clear(int batchId);
  // The id must come from CreateBatch; another one is a caller error and is logged.
  void AddLine(int batchId, engine::Vector3 vStart, engine::Vector3 vEnd, engine::Color color);
  void DrawLine(int batchId, engine::Vector3 vStart, engine::Vector3 vEnd, engine::Color color);
  void DrawCircle(int batchId, engine::Vector3 center, float radius, engine::Color color,
                  engine::Quaternion rotation, int num);
  void DrawSphere(int batchId, engine::Vector3 center, float radius, engine::Color color);
  // extents: the box's full size along each axis.
  void DrawCube(int batchId, engine::Vector3 center, engine::Vector3 extents,
                engine::Quaternion rotation, engine::Color color);
  void DrawRect(int batchId, engine::Vector3 center, float length, float width,
                engine::Quaternion rotation, engine::Color color);
  void DrawPentagram(int batchId, engine::Vector3 center, float radius, engine::Color color,
                     engine::Quaternion rotation);
  // The object's mesh (its SceneMesh component) at its world position and rotation, scaled by
  // its local scale.
  void DrawMesh(int batchId, const engine::SceneObject* obj, engine::Color color);
  void DrawMesh(int batchId, engine::Vector3 center, engine::Vector3 scale, const Mesh& mesh,
                engine::Color color, engine::Quaternion rotation);

  // Called by the camera that carries this component after it has rendered the scene.
  void OnAfterRender(const Camera& camera, Lines& lines);

  // A point is visible when it projects inside the screen between the near and far planes.
  static bool IsVisible(const Camera& camera, engine::Vector3 world);

  const std::map<int, Batch>& Batches() const { return mDicBatches; }
  // Null until the first drawing made it.
  const Material* Mat() const { return mMatMade ? &mat : nullptr; }

 private:
  bool IsBlockVisible(const Camera& camera, const Batch::Block& block) const;

  Material mat;
  bool mMatMade = false;
  std::map<int, Batch> mDicBatches;
  std::int32_t mGenBatchId = 2016;
};
