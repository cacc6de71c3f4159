// Scroll lists: cells inside a scrolling, clipping panel (the child "panel" with its scroll
// view; the template cell is the child "cell" of "panel", else "m_cell", kept inactive).
//
// - UIScrollPanel keeps a hand-managed list of cells: the owner asks for a cell (MakeCell:
//   from the cache or a copy of the template), fills it, inserts it, and lays the list out in
//   a row or a column with a gap (ReRange). Sort is a stable bottom-up merge sort; MoveTo
//   scrolls so that a cell sits in the middle of the view. Every cell exists at all times.
// - UIScrollPanel2 and UIScrollPanel3 (virtualised) keep cell objects only for the items that
//   are visible: the owner gives the item count and a fill callback; each re-range works out
//   the visible index range, recycles the cells that left it (first in, first out, through an
//   optional clean callback) and fills the ones that came in; a placeholder widget spans the
//   whole content so that the view scrolls over its full length. UIScrollPanel2 assumes the
//   template's size for every item (or measures the shown cells); UIScrollPanel3 asks a size
//   callback for each item in advance.
//
// What the toolkit does not keep on this host is held here: the clip region of the panel
// ("clip": centre x, y, width, height; plus its clip range and softness for the virtualised
// lists), the last drag amount applied (DragAmount), and the content's bounds, which the
// virtualised lists compute from their placeholder and the scroll offset. Copying a cell is a
// copier (CellCopier): by default the template's objects with their names, positions, scales
// and labels.
//
// Main thread only.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine::ui {
class UIScrollView;
}

namespace ui {

// The clipping panel's final clip region and its settings, in the panel's local units.
struct ScrollClip {
  float centerX = 0, centerY = 0;
  float width = 0, height = 0;
  // The clip range's size and the softness at its edges (virtualised lists' placeholder).
  float rangeWidth = 0, rangeHeight = 0;
  float softnessX = 0, softnessY = 0;
};

// Makes an active copy of a template cell under `parent`.
using CellCopier = std::function<engine::SceneObject*(engine::SceneObject& tmpl,
                                                      engine::SceneObject* parent)>;
CellCopier& ScrollCellCopier();
// The default copy: the objects, their names, active flags, positions, scales and labels.
engine::SceneObject* CopyCellObjects(engine::SceneObject& tmpl, engine::SceneObject* parent);

class UIScrollPanel : public engine::Component {
 public:
  using CellCMP = std::function<int(engine::SceneObject* cell1, engine::SceneObject* cell2)>;

  int mGap = 10;
  engine::Vector2 cellSize{100, 100};
  int mCacheCapcity = 20;
  bool fixedCellSize = true;
  ScrollClip clip;

  const std::list<engine::SceneObject*>& ListCell() const { return mAllCells; }
  engine::SceneObject* Cell() const { return mCell; }
  engine::SceneObject* Panel() const { return mPanelTransform; }
  engine::ui::UIScrollView* ScrollView() const { return mScrollView; }
  int CacheCount() const { return static_cast<int>(mCellCache.size()); }
  // The amounts of the last SetDragAmount (0 = start, 1 = end); reset by ResetPosition.
  engine::Vector2 DragAmount() const { return mDragAmount; }
  float MomentumAmount() const { return mMomentumAmount; }

  void SetGap(int gap) { mGap = gap; }
  void SetCellSize(float w, float h) { cellSize = {w, h}; }
  void SetCellSize(engine::SceneObject* cell, engine::Vector2 size) { cell2Size[cell] = size; }
  void SetCacheCapacity(int capacity);
  void ClearCache();
  void FillCache();
  engine::SceneObject* MakeCell();
  void AddCell(engine::SceneObject* cell) { AddLast(cell); }
  void AddLast(engine::SceneObject* cell);
  void AddFirst(engine::SceneObject* cell);
  bool AddBefore(engine::SceneObject* pos, engine::SceneObject* cell);
  bool AddAfter(engine::SceneObject* pos, engine::SceneObject* cell);
  void RemoveCell(engine::SceneObject* cell, bool destroy);
  void Clear();
  void Sort(const CellCMP& cmp);
  void ReRange();
  void MoveTo(int index);

  // The stable bottom-up merge sort (runs of 1, 2, 4, ... merged pairwise; the left cell is
  // taken while cmp(left, right) <= 0).
  static void MergeSort(std::list<engine::SceneObject*>& list, const CellCMP& cmp);

 protected:
  void OnCreated() override;
  void OnFirstTick() override { Setup(); }

 private:
  void Setup();
  bool Horizontal() const;
  void ShowCell(engine::SceneObject* cell);
  void ToCache(engine::SceneObject* cell);
  float Extent(engine::SceneObject* cell) const;
  void SetDragAmount(float x, float y);

  bool mSetUp = false;
  engine::ui::UIScrollView* mScrollView = nullptr;
  engine::SceneObject* mPanelTransform = nullptr;
  engine::SceneObject* mCell = nullptr;
  std::vector<engine::SceneObject*> mCellCache;
  std::list<engine::SceneObject*> mAllCells;
  std::map<engine::SceneObject*, engine::Vector2> cell2Size;
  engine::Vector2 mDragAmount{0, 0};
  float mMomentumAmount = 0;
};

// Registers the layout component types "UIScrollPanel", "UIScrollPanel2" and "UIScrollPanel3"
// (with "gap", "cellSize", "fixedCellSize", "cacheCapacity" and "clip": [x, y, w, h]).
void RegisterScrollPanelTypes();

}  // namespace ui
