#pragma once
// GridGraph: a square-cell grid over the ground plane (x, z) and the A* search over it, shared
// by the map's path-finding grid (Navigator, cells of 1) and its walkability grid (PassGraph,
// cells of 0.25). The two are twins: the same cells, geometry, neighbours, costs and search; they
// differ in their default cell size, their name in log lines and the colour of their debug
// lines.
//
// Cells run row after row; a cell's id is row x cols + col; byte 0 is blocked, any other byte
// passable. Rows run towards -z (row 0 at the largest z), columns towards +x, and the grid is
// centred on (offsetX, offsetZ):
//   centre of (row, col): x = offsetX + gridSize * (col - (cols - 1) / 2),
//                         z = offsetZ + gridSize * ((rows - 1) / 2 - row);
//   cell of (x, z): col = trunc((x - offsetX) / gridSize + (cols - 1) / 2),
//                   row = trunc((rows - 1) / 2 - (z - offsetZ) / gridSize),
// truncated toward zero, so a cell reaches from its centre one cell towards +col and +row, and
// a point less than one cell before the centre of column 0 (or row 0) still lies in it. All of
// this is single-precision arithmetic, and the grid sources are built without fused
// multiply-adds (src/CMakeLists.txt): a fused multiply-add moves points on a cell's edge into
// the neighbouring cell.
//
// A search runs until it reaches the end or no open cell is left, on both grids. Each round
// closes a cell that was not closed before, so a limit of rows x cols rounds could never end a
// search sooner; a limit of a quarter of that would refuse long paths that exist and report them
// as missing.
//
// FindPath keeps the order in which the plain A* picks its next cell: the open
// cell of the smallest g + h, of equal values the one met first in the open set, whose order
// gives a new entry the place freed most recently by a removal, else the place after all
// others, and starts again from the beginning whenever the set empties. It finds that cell
// through a heap keyed by (g + h, place) instead of scanning the open set each round, holds the
// round's best new entry aside (along a corridor it is the next cell, taken without touching the
// heap), gathers a cell's passable neighbours without a branch, and keeps a 2-byte mark per cell
// (met in this search, pushes, state, the step it was reached by) apart from the 8-byte values
// of the cells met, so that a search over a large grid reads little memory per cell.
//
// Not for the authoring tool's painting or scene view: the game reads the grids, it never
// edits them at run time (Generate and SetValue exist for tools and tests).
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/PairKey.h"
#include "engine/Component.h"
#include "engine/Math.h"

class WireRenderer;

// A grid file: a 20-byte header (offsetX, offsetZ float32; rows, cols int32; gridSize float32;
// all little-endian, no padding), then the rows x cols cell bytes in id order with no length
// before them. Bytes after the cells are ignored.
struct GridFile {
  static constexpr std::size_t kHeaderSize = 20;
  // The most cells one grid may hold (a 4096 x 4096 grid).
  static constexpr std::size_t kMaxCells = 16u * 1024u * 1024u;

  float offsetX = 0;
  float offsetZ = 0;
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  float gridSize = 1;
  std::vector<std::uint8_t> cells;

  // The file's contents, or nothing with the reason in *error (a short file, a cell size that
  // is not positive, an empty or oversized grid, fewer cell bytes than the header promises).
  static std::optional<GridFile> Parse(std::span<const std::uint8_t> bytes,
                                       std::string* error = nullptr);
  std::vector<std::uint8_t> Bytes() const;
};

class GridGraph : public engine::Component {
 public:
  // One node per cell that a search meets.
  struct AStarNode {
    int id = 0;
    int parentId = 0;
    float g = 0;
    float h = 0;
  };

  // Saved with the scene (the edge set is not).
  std::vector<std::uint8_t> mGuideposts;
  float gridSize;
  bool showLine = true;
  bool add = false;
  bool delete_ = false;  // the authoring tool's erase flag
  float offsetX = 0;
  float offsetZ = 0;
  int mRow = 0;
  int mCol = 0;
  // The edges between neighbouring passable cells (smaller id first), for debug drawing only.
  std::unordered_set<PairKey> mSetRelations;

  // Takes a grid file's contents.
  void Assign(const GridFile& file);
  GridFile ToFile() const;

  // The cells from startId to endId, both included, the start first; empty when either id is
  // not a cell or no path exists (logged as "[<Class>.FindPath] can not find path."). Neither
  // end is tested for passability: a blocked start is left through its passable neighbours,
  // a blocked end is never reached.
  std::vector<int> FindPath(int startId, int endId);
  // A passable cell near start, of those the nearest to target; -1 when there is none.
  int GetNearestId(engine::Vector3 start, engine::Vector3 target) const;

  engine::Vector3 GetPos(int id) const;
  engine::Vector3 GetPos(int row, int col) const;
  int GetRow() const { return mRow; }
  int GetCol() const { return mCol; }
  int GetId(int row, int col) const { return row * mCol + col; }
  int getRow(int id) const { return mCol > 0 ? id / mCol : 0; }
  int getCol(int id) const { return mCol > 0 ? id % mCol : 0; }
  // The cell's byte; 0 outside the grid.
  std::uint8_t GetValue(int row, int col) const;
  // Authoring: stores a cell's byte (a cell outside the grid is logged and ignored).
  void SetValue(int row, int col, std::uint8_t value);
  void SetValue(int id, std::uint8_t value);

  // The passable neighbours in the fixed order: up-left, up, up-right, left, right, down-left,
  // down, down-right (up is row - 1). A diagonal needs only itself to be passable.
  std::vector<int> getNeighbors(int row, int col) const;
  std::vector<int> getNeighbors(int id) const;
  // The passable neighbours up-right, right, down and down-right: every edge once over all
  // cells.
  std::vector<int> getRightBottomNeighbors(int row, int col) const;
  // 1.414 x min(dr, dc) + max(dr, dc) - min(dr, dc), in that order.
  float getCost(int id1, int id2) const;
  // sqrt(dr^2 + dc^2), the squares summed as integers.
  float getH(int id1, int id2) const;

  // The cell under a world position, each index truncated toward zero; false outside the grid.
  bool CellAt(float x, float z, int& row, int& col) const;

  // Authoring: a new grid covering width x length, every cell passable.
  void Generate(float width, float length, float offsetX, float offsetZ);
  // Called by the map manager when the map's scene is ready. The debug edges are drawn by the
  // authoring tool only, so the game does nothing here.
  void Init() {}

  void calRelations();
  void calRelation(int row, int col, bool around);
  void UpdateAfterDataChanged(const std::vector<int>& ids, bool add);
  // The authoring view's lines: one per edge between the two cell centres (each end at a height
  // of at least 0.01), built first when the edge set is empty.
  void DrawEdges(WireRenderer& renderer, int batchId);

  // The class name in log lines ("Navigator", "PassGraph").
  const char* ClassName() const { return className_; }

 protected:
  GridGraph(const char* className, float defaultGridSize, engine::Color lineColor)
      : gridSize(defaultGridSize), className_(className), lineColor_(lineColor) {}

 private:
  bool IsPassable(int row, int col) const;

  const char* className_;
  engine::Color lineColor_;

  // The search's scratch, kept between searches. Each cell has a 2-byte mark read for every
  // neighbour met: the search's stamp (a cell whose stamp is not the current search's has not
  // been met), how often its entry was pushed again (an improved g), its state and the step it
  // was reached by (its parent is one step back). The test for a met cell, the test of a heap
  // entry against its cell and the walk back along the path read these 2 bytes only. An open
  // cell is pushed once when met and again at most once for each of its 7 other neighbours
  // closed after that, so 3 bits count its pushes. The values of a met cell sit apart, read
  // only for cells still open.
  using Mark = std::uint16_t;
  static constexpr std::uint32_t kStampShift = 8;
  static constexpr std::uint32_t kMaxStamp = (1u << (16 - kStampShift)) - 1;
  struct Slot {
    float g;
    std::uint32_t place;
  };
  // key: g + h's bits above the place; for the non-negative values of a search the bits order
  // as the values do, so one integer comparison orders by (g + h, place). cell: the cell's id
  // with, in its top 3 bits, the cell's push count when the entry was made (a later push makes
  // it stale). g: the cell's g then, so that the chosen cell's g is not read again.
  struct HeapEntry {
    std::uint64_t key;
    std::uint32_t cell;
    float g;
  };
  static constexpr std::uint32_t kPushShift = 29;
  static constexpr std::uint32_t kIdMask = (1u << kPushShift) - 1;
  // The passable neighbours of every cell as one bit each in the neighbour order, built from the
  // cells as they were (aroundOf_) and built again when they differ: one byte read per cell
  // searched instead of its eight neighbours.
  void BuildAround();
  std::vector<std::uint8_t> around_;
  std::vector<std::uint8_t> aroundOf_;
  int aroundRow_ = -1;
  int aroundCol_ = -1;
  std::vector<Mark> marks_;
  std::vector<Slot> nodes_;
  std::vector<HeapEntry> heap_;
  std::vector<std::uint32_t> freePlaces_;
  std::uint32_t stamp_ = 0;
};
