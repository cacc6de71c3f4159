#include "features/world/GridGraph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "features/world/WireRenderer.h"

namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A truncated cell index as an integer. Far or non-finite values saturate well inside int range,
// so that the ring search's arithmetic stays exact; such a cell lies outside every grid.
int TruncIndex(float v) {
  constexpr float kFar = 1.0e9f;
  if (!(v > -kFar)) return -static_cast<int>(kFar);
  if (!(v < kFar)) return static_cast<int>(kFar);
  return static_cast<int>(std::trunc(v));
}

// The open cells' heap: four children to a node, so that it is half as deep as a binary heap and
// a node's children share a cache line; the smallest key on top. Keys are (g + h, place) packed
// into one integer (GridGraph::HeapEntry), so each step is one comparison without a branch on
// ties.
template <class E>
void HeapPush(std::vector<E>& heap, E e) {
  std::size_t i = heap.size();
  heap.push_back(e);
  while (i > 0) {
    std::size_t parent = (i - 1) / 4;
    if (heap[parent].key <= e.key) break;
    heap[i] = heap[parent];
    i = parent;
  }
  heap[i] = e;
}

// Puts e at the top's place and lets it sink: the heap keeps its order.
template <class E>
void HeapSiftDown(std::vector<E>& heap, E e) {
  const std::size_t n = heap.size();
  std::size_t i = 0;
  for (;;) {
    std::size_t first = 4 * i + 1;
    if (first >= n) break;
    // The smallest child, chosen without a branch (which child wins follows no pattern).
    std::size_t best = first;
    std::uint64_t bestKey = heap[first].key;
    const std::size_t end = std::min(first + 4, n);
    for (std::size_t c = first + 1; c < end; ++c) {
      const std::uint64_t k = heap[c].key;
      const bool smaller = k < bestKey;
      best = smaller ? c : best;
      bestKey = smaller ? k : bestKey;
    }
    if (e.key <= bestKey) break;
    heap[i] = heap[best];
    i = best;
  }
  heap[i] = e;
}

template <class E>
E HeapPop(std::vector<E>& heap) {
  E top = heap.front();
  E last = heap.back();
  heap.pop_back();
  if (!heap.empty()) HeapSiftDown(heap, last);
  return top;
}

// Takes the top out and puts e in, in one sinking.
template <class E>
E HeapReplaceTop(std::vector<E>& heap, E e) {
  E top = heap.front();
  HeapSiftDown(heap, e);
  return top;
}

std::uint64_t HeapKey(float f, std::uint32_t place) {
  return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f)) << 32 | place;
}

constexpr std::uint32_t kNew = 0, kOpen = 1, kClosed = 2;

// The eight neighbours of a cell, (row step, column step), in the neighbour order.
constexpr int kSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

}  // namespace

std::optional<GridFile> GridFile::Parse(std::span<const std::uint8_t> bytes, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<GridFile> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() < kHeaderSize)
    return fail("shorter than the " + std::to_string(kHeaderSize) + "-byte header");
  const std::uint8_t* p = bytes.data();
  GridFile g;
  g.offsetX = std::bit_cast<float>(ReadU32(p));
  g.offsetZ = std::bit_cast<float>(ReadU32(p + 4));
  g.rows = std::bit_cast<std::int32_t>(ReadU32(p + 8));
  g.cols = std::bit_cast<std::int32_t>(ReadU32(p + 12));
  g.gridSize = std::bit_cast<float>(ReadU32(p + 16));
  if (!std::isfinite(g.offsetX) || !std::isfinite(g.offsetZ))
    return fail("the grid's offset is not a number");
  if (!(g.gridSize > 0) || !std::isfinite(g.gridSize)) return fail("the cell size is not positive");
  if (g.rows <= 0 || g.cols <= 0)
    return fail("rows " + std::to_string(g.rows) + " x columns " + std::to_string(g.cols) +
                " is empty");
  std::size_t cells = static_cast<std::size_t>(g.rows) * static_cast<std::size_t>(g.cols);
  if (cells > kMaxCells)
    return fail(std::to_string(cells) + " cells, more than " + std::to_string(kMaxCells));
  if (bytes.size() - kHeaderSize < cells)
    return fail("holds " + std::to_string(bytes.size() - kHeaderSize) + " cell bytes of " +
                std::to_string(cells));
  g.cells.assign(p + kHeaderSize, p + kHeaderSize + cells);
  return g;
}

std::vector<std::uint8_t> GridFile::Bytes() const {
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderSize + cells.size());
  PutU32(out, std::bit_cast<std::uint32_t>(offsetX));
  PutU32(out, std::bit_cast<std::uint32_t>(offsetZ));
  PutU32(out, std::bit_cast<std::uint32_t>(rows));
  PutU32(out, std::bit_cast<std::uint32_t>(cols));
  PutU32(out, std::bit_cast<std::uint32_t>(gridSize));
  out.insert(out.end(), cells.begin(), cells.end());
  return out;
}

void GridGraph::Assign(const GridFile& file) {
  offsetX = file.offsetX;
  offsetZ = file.offsetZ;
  mRow = file.rows;
  mCol = file.cols;
  gridSize = file.gridSize;
  mGuideposts = file.cells;
  mGuideposts.resize(static_cast<std::size_t>(std::max(mRow, 0)) *
                     static_cast<std::size_t>(std::max(mCol, 0)));
  mSetRelations.clear();
  nodes_.clear();
}

GridFile GridGraph::ToFile() const {
  return {offsetX, offsetZ, mRow, mCol, gridSize, mGuideposts};
}

bool GridGraph::IsPassable(int row, int col) const {
  if (row < 0 || col < 0 || row >= mRow || col >= mCol) return false;
  std::size_t id = static_cast<std::size_t>(row) * static_cast<std::size_t>(mCol) +
                   static_cast<std::size_t>(col);
  return id < mGuideposts.size() && mGuideposts[id] != 0;
}

std::uint8_t GridGraph::GetValue(int row, int col) const {
  if (row < 0 || col < 0 || row >= mRow || col >= mCol) return 0;
  std::size_t id = static_cast<std::size_t>(row) * static_cast<std::size_t>(mCol) +
                   static_cast<std::size_t>(col);
  return id < mGuideposts.size() ? mGuideposts[id] : 0;
}

void GridGraph::SetValue(int row, int col, std::uint8_t value) {
  std::size_t id = static_cast<std::size_t>(row) * static_cast<std::size_t>(mCol) +
                   static_cast<std::size_t>(col);
  if (row < 0 || col < 0 || row >= mRow || col >= mCol || id >= mGuideposts.size()) {
    engine::Log::Error(std::string("[") + className_ + ".SetValue] no cell at row " +
                       std::to_string(row) + ", column " + std::to_string(col));
    return;
  }
  mGuideposts[id] = value;
}

void GridGraph::SetValue(int id, std::uint8_t value) {
  if (id < 0 || mCol <= 0) {
    engine::Log::Error(std::string("[") + className_ + ".SetValue] no cell " + std::to_string(id));
    return;
  }
  SetValue(getRow(id), getCol(id), value);
}

engine::Vector3 GridGraph::GetPos(int row, int col) const {
  float x = offsetX + gridSize * (static_cast<float>(col) - static_cast<float>(mCol - 1) / 2);
  float z = offsetZ + gridSize * (static_cast<float>(mRow - 1) / 2 - static_cast<float>(row));
  return {x, 0, z};
}

engine::Vector3 GridGraph::GetPos(int id) const {
  return GetPos(getRow(id), getCol(id));
}

bool GridGraph::CellAt(float x, float z, int& row, int& col) const {
  int c = TruncIndex((x - offsetX) / gridSize + static_cast<float>(mCol - 1) / 2);
  int r = TruncIndex(static_cast<float>(mRow - 1) / 2 - (z - offsetZ) / gridSize);
  if (c < 0 || r < 0 || c >= mCol || r >= mRow) return false;
  row = r;
  col = c;
  return true;
}

std::vector<int> GridGraph::getNeighbors(int row, int col) const {
  std::vector<int> out;
  for (const auto& s : kSteps)
    if (IsPassable(row + s[0], col + s[1])) out.push_back(GetId(row + s[0], col + s[1]));
  return out;
}

std::vector<int> GridGraph::getNeighbors(int id) const {
  return getNeighbors(getRow(id), getCol(id));
}

std::vector<int> GridGraph::getRightBottomNeighbors(int row, int col) const {
  std::vector<int> out;
  static constexpr int kRightBottom[4][2] = {{-1, 1}, {0, 1}, {1, 0}, {1, 1}};
  for (const auto& s : kRightBottom)
    if (IsPassable(row + s[0], col + s[1])) out.push_back(GetId(row + s[0], col + s[1]));
  return out;
}

float GridGraph::getCost(int id1, int id2) const {
  int dr = std::abs(getRow(id1) - getRow(id2));
  int dc = std::abs(getCol(id1) - getCol(id2));
  float mn = static_cast<float>(std::min(dr, dc));
  float mx = static_cast<float>(std::max(dr, dc));
  return 1.414f * mn + mx - mn;
}

float GridGraph::getH(int id1, int id2) const {
  long long dr = getRow(id1) - getRow(id2);
  long long dc = getCol(id1) - getCol(id2);
  return std::sqrt(static_cast<float>(dr * dr + dc * dc));
}

void GridGraph::BuildAround() {
  aroundOf_ = mGuideposts;
  aroundRow_ = mRow;
  aroundCol_ = mCol;
  around_.assign(mGuideposts.size(), 0);
  int offsets[8];
  for (int k = 0; k < 8; ++k) offsets[k] = kSteps[k][0] * mCol + kSteps[k][1];
  const std::uint8_t* cells = mGuideposts.data();
  for (int r = 0; r < mRow; ++r) {
    for (int c = 0; c < mCol; ++c) {
      const int id = r * mCol + c;
      std::uint32_t bits = 0;
      if (r > 0 && c > 0 && r < mRow - 1 && c < mCol - 1) {
        for (std::uint32_t k = 0; k < 8; ++k)
          bits |= static_cast<std::uint32_t>(cells[id + offsets[k]] != 0) << k;
      } else {
        for (std::uint32_t k = 0; k < 8; ++k)
          if (IsPassable(r + kSteps[k][0], c + kSteps[k][1])) bits |= 1u << k;
      }
      around_[static_cast<std::size_t>(id)] = static_cast<std::uint8_t>(bits);
    }
  }
}

std::vector<int> GridGraph::FindPath(int startId, int endId) {
  const long long count = static_cast<long long>(mRow) * mCol;
  if (mRow <= 0 || mCol <= 0 || startId < 0 || endId < 0 || startId >= count || endId >= count ||
      static_cast<std::size_t>(count) > mGuideposts.size() || count > kIdMask)
    return {};
  if (nodes_.size() != static_cast<std::size_t>(count)) {
    nodes_.assign(static_cast<std::size_t>(count), Slot{});
    marks_.assign(static_cast<std::size_t>(count), 0);
    stamp_ = 0;
  }
  if (++stamp_ > kMaxStamp) {
    // The stamp wrapped: forget every old mark.
    std::fill(marks_.begin(), marks_.end(), Mark{0});
    stamp_ = 1;
  }
  // A mark: stamp, pushes (3 bits), state (2 bits), step (3 bits: the index in the neighbour
  // order).
  const std::uint32_t stamp = stamp_;
  auto stateOf = [stamp](std::uint32_t mark) -> std::uint32_t {
    return (mark >> kStampShift) == stamp ? (mark >> 3) & 3 : kNew;
  };
  auto pushesOf = [](std::uint32_t mark) -> std::uint32_t { return (mark >> 5) & 7; };
  auto markOf = [stamp](std::uint32_t state, std::uint32_t step, std::uint32_t pushes = 0) {
    return static_cast<Mark>(stamp << kStampShift | pushes << 5 | state << 3 | step);
  };
  if (aroundRow_ != mRow || aroundCol_ != mCol || aroundOf_ != mGuideposts) BuildAround();
  const std::uint8_t* around = around_.data();
  Mark* marks = marks_.data();
  Slot* nodes = nodes_.data();
  heap_.clear();
  freePlaces_.clear();
  std::uint32_t nextPlace = 0;
  std::size_t openCount = 0;

  // The two step costs as getCost computes them, and the steps in the neighbour order.
  const float straight = 1.414f * 0.0f + 1.0f - 0.0f;
  const float diagonal = 1.414f * 1.0f + 1.0f - 1.0f;
  int offsets[8];
  for (int k = 0; k < 8; ++k) offsets[k] = kSteps[k][0] * mCol + kSteps[k][1];
  const int endRow = getRow(endId), endCol = getCol(endId);
  // The heuristic, the straight distance to the end in cells; computed again where needed
  // rather than kept, so that a cell's values stay 8 bytes.
  auto hOf = [endRow, endCol](int r, int c) {
    const long long hr = r - endRow, hc = c - endCol;
    return std::sqrt(static_cast<float>(hr * hr + hc * hc));
  };

  // The smallest entry of the round is held aside rather than pushed: along a corridor it is
  // usually the next current cell, taken then without a push and a pop. The next cell is the
  // smaller of it and the heap's top (keys of valid entries are unique), so the order of the
  // search is that of the heap alone.
  HeapEntry held{};
  bool holding = false;
  auto offer = [&](const HeapEntry& e) {
    if (!holding) {
      held = e;
      holding = true;
    } else if (e.key < held.key) {
      HeapPush(heap_, held);
      held = e;
    } else {
      HeapPush(heap_, e);
    }
  };

  int current = startId;
  float curG = 0;
  nodes[startId].g = 0;
  while (current != endId) {
    marks[current] = markOf(kClosed, marks[current] & 7);
    const int row = getRow(current), col = current - row * mCol;
    // The passable neighbours, one byte of the cell's own (its neighbours' cells are not read).
    std::uint32_t passable = around[current];
    for (; passable != 0; passable &= passable - 1) {
      const std::uint32_t k = static_cast<std::uint32_t>(std::countr_zero(passable));
      const int r = row + kSteps[k][0], c = col + kSteps[k][1];
      const int id = current + offsets[k];
      const std::uint32_t state = stateOf(marks[id]);
      if (state == kClosed) continue;
      Slot& n = nodes[id];
      const float g = curG + (kSteps[k][0] != 0 && kSteps[k][1] != 0 ? diagonal : straight);
      if (state == kOpen) {
        if (g < n.g) {
          n.g = g;
          const std::uint32_t pushes = pushesOf(marks[id]) + 1;
          marks[id] = markOf(kOpen, k, pushes);
          offer(HeapEntry{HeapKey(g + hOf(r, c), n.place),
                          static_cast<std::uint32_t>(id) | pushes << kPushShift, g});
        }
        continue;
      }
      n.g = g;
      marks[id] = markOf(kOpen, k);
      if (!freePlaces_.empty()) {
        n.place = freePlaces_.back();
        freePlaces_.pop_back();
      } else {
        n.place = nextPlace++;
      }
      ++openCount;
      offer(HeapEntry{HeapKey(g + hOf(r, c), n.place), static_cast<std::uint32_t>(id), g});
    }
    // The next current cell: the best valid entry (stale entries of improved or closed cells are
    // dropped on the way).
    int next = -1;
    std::uint32_t nextPlace32 = 0;
    float nextG = 0;
    for (;;) {
      HeapEntry e;
      if (holding && (heap_.empty() || held.key < heap_.front().key)) {
        e = held;
      } else if (!heap_.empty()) {
        e = holding ? HeapReplaceTop(heap_, held) : HeapPop(heap_);
      } else {
        break;
      }
      holding = false;
      const int id = static_cast<int>(e.cell & kIdMask);
      const std::uint32_t mark = marks[id];
      if (stateOf(mark) == kOpen && pushesOf(mark) == e.cell >> kPushShift) {
        next = id;
        nextPlace32 = static_cast<std::uint32_t>(e.key);  // the key's low half is the place
        nextG = e.g;
        break;
      }
    }
    if (next < 0) {
      engine::Log::Error(std::string("[") + className_ + ".FindPath] can not find path.");
      return {};
    }
    // Closed for good at the start of its round.
    marks[next] = markOf(kClosed, marks[next] & 7);
    if (--openCount == 0) {
      // An empty set starts its order again from the beginning.
      freePlaces_.clear();
      nextPlace = 0;
      heap_.clear();
      holding = false;
    } else {
      freePlaces_.push_back(nextPlace32);
    }
    current = next;
    curG = nextG;
  }

  std::vector<int> path;
  for (int id = endId; id != startId; id -= offsets[marks[id] & 7]) {
    path.push_back(id);
    if (static_cast<long long>(path.size()) > count) return {};  // cannot happen: steps lead back
  }
  path.push_back(startId);
  std::reverse(path.begin(), path.end());
  return path;
}

int GridGraph::GetNearestId(engine::Vector3 start, engine::Vector3 target) const {
  if (mRow <= 0 || mCol <= 0) return -1;
  const long long row0 =
      TruncIndex(static_cast<float>(mRow - 1) / 2 - (start.z - offsetZ) / gridSize);
  const long long col0 =
      TruncIndex((start.x - offsetX) / gridSize + static_cast<float>(mCol - 1) / 2);
  int best = -1;
  float bestDist = 0;
  auto consider = [&](long long r, long long c) {
    if (!IsPassable(static_cast<int>(r), static_cast<int>(c))) return;
    engine::Vector3 p = GetPos(static_cast<int>(r), static_cast<int>(c));
    float dx = p.x - target.x, dz = p.z - target.z;
    float d = dx * dx + dz * dz;
    if (best < 0 || d < bestDist) {
      best = GetId(static_cast<int>(r), static_cast<int>(c));
      bestDist = d;
    }
  };
  for (long long r = 1;; ++r) {
    // Ring r: the cells whose row and column differ from the centre's by at most r, less those
    // of the rings before (ring 1 holds the centre too), scanned row by row, left to right.
    const long long top = std::max(row0 - r, 0LL), bottom = std::min(row0 + r, mRow - 1LL);
    const long long left = col0 - r, right = col0 + r;
    for (long long rr = top; rr <= bottom; ++rr) {
      const bool edgeRow = rr == row0 - r || rr == row0 + r || r == 1;
      if (edgeRow) {
        for (long long cc = std::max(left, 0LL); cc <= std::min(right, mCol - 1LL); ++cc)
          consider(rr, cc);
      } else {
        if (left >= 0 && left < mCol) consider(rr, left);
        if (right >= 0 && right < mCol) consider(rr, right);
      }
    }
    if (best >= 0) break;
    if (r + 1 >= mRow && r + 1 >= mCol) break;
  }
  return best;
}

void GridGraph::Generate(float width, float length, float offX, float offZ) {
  offsetX = offX;
  offsetZ = offZ;
  double rows = std::ceil(static_cast<double>(length / gridSize)) + 1;
  double cols = std::ceil(static_cast<double>(width / gridSize)) + 1;
  if (!(rows >= 1) || !(cols >= 1) || rows * cols > static_cast<double>(GridFile::kMaxCells)) {
    engine::Log::Error(std::string("[") + className_ + ".Generate] a grid of " +
                       std::to_string(width) + " x " + std::to_string(length) +
                       " is empty or too large");
    return;
  }
  mRow = static_cast<int>(rows);
  mCol = static_cast<int>(cols);
  mGuideposts.assign(static_cast<std::size_t>(mRow) * static_cast<std::size_t>(mCol), 1);
  mSetRelations.clear();
  nodes_.clear();
}

void GridGraph::calRelations() {
  mSetRelations.clear();
  for (int r = 0; r < mRow; ++r)
    for (int c = 0; c < mCol; ++c)
      if (IsPassable(r, c)) calRelation(r, c, false);
}

void GridGraph::calRelation(int row, int col, bool around) {
  const int self = GetId(row, col);
  for (int n : around ? getNeighbors(row, col) : getRightBottomNeighbors(row, col))
    mSetRelations.insert(PairKey(std::min(self, n), std::max(self, n)));
}

void GridGraph::UpdateAfterDataChanged(const std::vector<int>& ids, bool addCells) {
  if (mSetRelations.empty()) return;
  if (addCells) {
    for (int id : ids) calRelation(getRow(id), getCol(id), true);
    return;
  }
  std::unordered_set<int> gone(ids.begin(), ids.end());
  std::erase_if(mSetRelations, [&](const PairKey& k) {
    return gone.count(k.key1()) != 0 || gone.count(k.key2()) != 0;
  });
}

void GridGraph::DrawEdges(WireRenderer& renderer, int batchId) {
  if (mSetRelations.empty()) calRelations();
  for (const PairKey& k : mSetRelations) {
    engine::Vector3 a = GetPos(k.key1()), b = GetPos(k.key2());
    a.y = std::max(a.y, 0.01f);
    b.y = std::max(b.y, 0.01f);
    renderer.AddLine(batchId, a, b, lineColor_);
  }
}
