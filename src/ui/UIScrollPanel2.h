// The virtualised scroll lists UIScrollPanel2 and UIScrollPanel3 (see UIScrollPanel.h for the
// whole family): cell objects exist only for the visible items.
//
// Content bounds: the placeholder spans the whole content, so the content's top (vertical) or
// left (horizontal) edge is the placeholder's, moved by the scroll view's offset; a drag
// amount a is applied by moving the content to a × (placeholder length − view length).
// The object under the finger when a drag starts comes from PressedObject() (the host's
// touch; none by default).
//
// Main thread only.
#pragma once

#include <functional>
#include <list>
#include <map>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "ui/UIScrollPanel.h"

namespace engine::ui {
class UIScrollView;
class UIWidget;
}

namespace ui {

// The bounds of the widgets under `root` (it included), relative to it; `any` false when there
// is none.
struct ScrollBounds {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any = false;
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
};
ScrollBounds WidgetBounds(const engine::SceneObject& root, bool includeInactive);

class VirtualScrollPanel : public engine::Component {
 public:
  using FillCell = std::function<void(engine::SceneObject* cell, int index)>;
  using CleanCell = std::function<void(engine::SceneObject* cell)>;

  static std::function<engine::SceneObject*()>& PressedObject();

  int mGap = 10;
  bool fixedCellSize = true;
  ScrollClip clip;

  engine::SceneObject* Panel() const { return mPanelTransform; }
  engine::ui::UIScrollView* ScrollView() const { return mScrollView; }
  engine::SceneObject* DefaultCell() const { return mCell; }
  engine::ui::UIWidget* Placeholder() const { return mPlaceholder; }
  void SetGap(int gap) { mGap = gap; }
  int GetGap() const { return mGap; }
  int CellMax() const { return mCellMax; }
  const std::map<int, engine::SceneObject*>& ShownCells() const { return mIndex2Cell; }
  int CacheCount() const { return static_cast<int>(mCellObjCache.size()); }
  int LastIndexBegin() const { return mLastIndexBegin; }
  int LastIndexEnd() const { return mLastIndexEnd; }
  engine::Vector2 DragAmount() const { return mDragAmount; }
  engine::SceneObject* DraggingCell() const { return mDraggingCell; }

  void SetCellNum(int num);
  void UpdateCell(int index, const FillCell& func);
  void UpdateAllCell(const FillCell& func);
  void Clear();
  void MoveTo(int index) { mMoveToIndex = index; }
  void Rerange();

  // Drag notifications of the scroll view (also callable by a host or test).
  void OnDragStart();
  void OnMovingStopped();

 protected:
  void OnCreated() override;
  void OnFirstTick() override { Setup(); }
  void Tick() override;

  bool Horizontal() const;
  // The template length along the axis.
  virtual float TemplateLength() const = 0;
  virtual void VisibleRange(int& begin, int& end) const = 0;
  virtual void RangeCells() = 0;
  // Q of the scroll to mMoveToIndex (n > 0).
  virtual float MoveTarget(int n) const = 0;
  virtual void OnClear() {}

  void Setup();
  void ResetCommon(int cellNum, FillCell fillFunc, CleanCell cleanFunc);
  void DoMoveTo();
  engine::SceneObject* MakeCell();
  void ShowCell(engine::SceneObject* cell);
  void CallFill(engine::SceneObject* cell, int index, const FillCell& f);
  void CallClean(engine::SceneObject* cell);
  // The content's leading edge (top for vertical, left for horizontal) and the view length.
  float ContentEdge() const;
  float ViewLength() const { return Horizontal() ? clip.width : clip.height; }
  float ViewCentre() const { return Horizontal() ? clip.centerX : clip.centerY; }
  float PlaceholderLength() const;
  void SizePlaceholder(float contentLength);
  // The length of a shown cell's active widgets along the axis.
  float Measured(engine::SceneObject* cell) const;
  void SetDragAmount(float amount);

  bool mSetUp = false;
  engine::ui::UIScrollView* mScrollView = nullptr;
  engine::SceneObject* mPanelTransform = nullptr;
  engine::SceneObject* mCell = nullptr;
  engine::ui::UIWidget* mPlaceholder = nullptr;
  FillCell mFillFunc;
  CleanCell mCleanFunc;
  int mCellMax = 0;
  std::map<int, engine::SceneObject*> mIndex2Cell;
  std::list<engine::SceneObject*> mCellObjCache;
  engine::Vector3 mCellSize{0, 0, 0};
  engine::Vector3 mFirstCellOffset{0, 0, 0};
  engine::Vector3 mPlaceHolderPos{0, 0, 0};
  int mMoveToIndex = -1;
  int mLastIndexBegin = -1, mLastIndexEnd = -1;
  bool mIsMoving = false;
  bool mNeedUpdate = false;
  bool mNeedRefill = false;
  engine::SceneObject* mDraggingCell = nullptr;
  engine::Vector2 mDragAmount{0, 0};
};

class UIScrollPanel2 : public VirtualScrollPanel {
 public:
  void Reset(int cellNum, FillCell fillFunc, CleanCell cleanFunc = {});

 protected:
  float TemplateLength() const override;
  void VisibleRange(int& begin, int& end) const override;
  void RangeCells() override;
  float MoveTarget(int n) const override;
};

class UIScrollPanel3 : public VirtualScrollPanel {
 public:
  using CalCellSize = std::function<void(engine::SceneObject* cell, int index, float& size)>;
  void Reset(int cellNum, FillCell fillFunc, CalCellSize calCellSizeFunc,
             CleanCell cleanFunc = {});
  float DefaultCellSize() const { return TemplateLength(); }
  const std::map<int, float>& Sizes() const { return mDicIndex2Size; }

 protected:
  float TemplateLength() const override;
  void VisibleRange(int& begin, int& end) const override;
  void RangeCells() override;
  float MoveTarget(int n) const override;
  void OnClear() override { mDicIndex2Size.clear(); }

 private:
  float SizeOf(int index) const;
  // The sum of (size + gap) over the items before index.
  float Before(int index) const;

  CalCellSize mCalCellSizeFunc;
  std::map<int, float> mDicIndex2Size;
};

}  // namespace ui
