/*
 * Shows a long list with few cell objects by recycling them between mIndex2Cell, which maps item
 * indexes to cells, and the queue mCellObjCache. Reset, SetCellNum and a drag leave flags that
 * Tick acts on through Rerange, which asks the subclass for the visible range, swaps cells in and
 * out, and lets RangeCells place them and size the placeholder. ContentEdge, from which the next
 * visible range is worked out, rests on that placeholder. A requested move runs between two
 * Rerange calls, because it needs current lengths before and new cells after.
 */
#include "ui/UIScrollPanel2.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Log.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

namespace ui {

using engine::SceneObject;
using engine::ui::UIScrollView;
using engine::ui::UIWidget;

namespace {

// Adds up local positions from the root, whose own position is left out, so the bounds are in the
// root's space. An inactive child hides its whole subtree unless includeInactive is set; the root
// is measured whatever its flag.
void Collect(const SceneObject& obj, engine::Vector3 at, bool includeInactive, bool top,
             ScrollBounds& b) {
  if (!top && !includeInactive && !obj.ActiveSelf()) return;
  if (auto* w = obj.GetComponent<UIWidget>()) {
    if (includeInactive || w->Enabled()) {
      engine::ui::Rect4 r = w->drawingDimensions();
      const float l = at.x + r.x0, bt = at.y + r.y0, rt = at.x + r.x1, tp = at.y + r.y1;
      if (!b.any) {
        b = {l, bt, rt, tp, true};
      } else {
        b.left = std::min(b.left, l);
        b.bottom = std::min(b.bottom, bt);
        b.right = std::max(b.right, rt);
        b.top = std::max(b.top, tp);
      }
    }
  }
  for (SceneObject* c : obj.Children()) Collect(*c, at + c->LocalPosition(), includeInactive, false, b);
}

void LogCallback(const char* what, const std::exception& e) {
  engine::Log::Exception(e, std::string("[UIScrollPanel2.") + what + "]");
}

}  // namespace

ScrollBounds WidgetBounds(const SceneObject& root, bool includeInactive) {
  ScrollBounds b;
  Collect(root, {0, 0, 0}, includeInactive, true, b);
  return b;
}

// Hook for the object under the press; while it is unset, OnDragStart finds no cell to hold on to.
std::function<SceneObject*()>& VirtualScrollPanel::PressedObject() {
  static std::function<SceneObject*()> pressed;
  return pressed;
}

// --- Set-up ----------------------------------------------------------------------------------

void VirtualScrollPanel::OnCreated() {
  Setup();
}

bool VirtualScrollPanel::Horizontal() const {
  return mScrollView && mScrollView->movement == UIScrollView::Movement::Horizontal;
}

void VirtualScrollPanel::Setup() {
  if (mSetUp) return;
  mPanelTransform = Owner().FindChild("panel");
  if (!mPanelTransform) return;  // the layout's children come after its components
  mSetUp = true;
  mScrollView = mPanelTransform->GetComponent<UIScrollView>();
  if (mScrollView) {
    mScrollView->onDragStarted = [this] { OnDragStart(); };
    mScrollView->onStoppedMoving = [this] { OnMovingStopped(); };
  }
  mCell = mPanelTransform->FindChild("cell");
  if (!mCell) mCell = mPanelTransform->FindChild("m_cell");
  if (!mCell) {
    engine::Log::Error("[UIScrollPanel2.OnCreated] " + Owner().Path() + " has no cell");
    return;
  }
  mCell->SetActive(false);
  // The template itself is the first spare cell and can end up showing an item, so later code may
  // not assume that it is inactive.
  mCellObjCache.push_back(mCell);
  const ScrollBounds b = WidgetBounds(*mCell, true);
  mCellSize = {b.Width(), b.Height(), 0};
  SceneObject* ph = SceneObject::Create("__placeholder__", mPanelTransform);
  ph->SetLayer(mCell->Layer());
  mPlaceholder = &ph->AddComponent<UIWidget>();
  if (Horizontal()) {
    mPlaceholder->pivot = engine::ui::Pivot::Left;
    // Shifts a cell so that its edge, not its origin, meets the placeholder's start: bounds from
    // -50 to 50 need an offset of 50.
    mFirstCellOffset = {-b.left, 0, 0};
  } else {
    mPlaceholder->pivot = engine::ui::Pivot::Top;
    mFirstCellOffset = {0, -b.top, 0};
  }
  ShowCell(ph);
  // ShowCell has put the placeholder at the origin, so its position is set afterwards. The
  // template's position is kept now because RangeCells later moves the template like other cells.
  mPlaceHolderPos = mCell->LocalPosition();
  ph->SetLocalPosition(mPlaceHolderPos);
  if (mScrollView) mScrollView->ResetPosition();
}

void VirtualScrollPanel::ShowCell(SceneObject* cell) {
  const engine::Vector3 scale = cell->LocalScale();
  cell->SetParent(mPanelTransform, false);
  cell->SetLocalScale(scale);
  cell->SetLocalPosition({0, 0, 0});
  cell->SetActive(true);
}

SceneObject* VirtualScrollPanel::MakeCell() {
  if (!mCellObjCache.empty()) {
    SceneObject* c = mCellObjCache.front();
    mCellObjCache.pop_front();
    return c;
  }
  if (!mCell) return nullptr;
  // The template may be on show as a cell, so its flag is restored rather than cleared; it is
  // active during the copy because CopyCellObjects copies the flag.
  const bool was = mCell->ActiveSelf();
  mCell->SetActive(true);
  const CellCopier& copier = ScrollCellCopier();
  SceneObject* c = copier ? copier(*mCell, mPanelTransform) : CopyCellObjects(*mCell, mPanelTransform);
  mCell->SetActive(was);
  return c;
}

void VirtualScrollPanel::CallFill(SceneObject* cell, int index, const FillCell& f) {
  if (!f) return;
  // A failing callback is logged and the other cells are still handled; exceptions not derived
  // from std::exception pass through.
  try {
    f(cell, index);
  } catch (const std::exception& e) {
    LogCallback("FillCell", e);
  }
}

void VirtualScrollPanel::CallClean(SceneObject* cell) {
  if (!mCleanFunc) return;
  try {
    mCleanFunc(cell);
  } catch (const std::exception& e) {
    LogCallback("CleanCell", e);
  }
}

// --- Count and callbacks ---------------------------------------------------------------------

void VirtualScrollPanel::ResetCommon(int cellNum, FillCell fillFunc, CleanCell cleanFunc) {
  Setup();
  if (cellNum != mCellMax) {
    mCellMax = std::max(cellNum, 0);
    // Clears before the callbacks are replaced, so that the shown cells still go through the
    // previous clean callback.
    if (cellNum < 1) Clear();
  }
  mFillFunc = std::move(fillFunc);
  mCleanFunc = std::move(cleanFunc);
}

void UIScrollPanel2::Reset(int cellNum, FillCell fillFunc, CleanCell cleanFunc) {
  ResetCommon(cellNum, std::move(fillFunc), std::move(cleanFunc));
  if (mScrollView) mScrollView->ResetPosition();
  mDragAmount = {0, 0};
  mDraggingCell = nullptr;
  mLastIndexBegin = mLastIndexEnd = -1;
  // Nothing is filled here: the next Tick does it, and mNeedRefill makes it refill cells even
  // where the range is unchanged.
  mNeedUpdate = mNeedRefill = true;
}

void UIScrollPanel3::Reset(int cellNum, FillCell fillFunc, CalCellSize calCellSizeFunc,
                           CleanCell cleanFunc) {
  ResetCommon(cellNum, std::move(fillFunc), std::move(cleanFunc));
  mCalCellSizeFunc = std::move(calCellSizeFunc);
  // A size asked before is kept; an exception from the size callback is the caller's.
  for (int i = 0; i < cellNum; ++i) {
    // Sizes must be known before the next Rerange, since SizeOf counts an unknown index as 0.
    if (mDicIndex2Size.count(i) || !mCalCellSizeFunc) continue;
    float size = 0;
    mCalCellSizeFunc(mCell, i, size);
    mDicIndex2Size[i] = size;
  }
  if (mScrollView) mScrollView->ResetPosition();
  mDragAmount = {0, 0};
  mDraggingCell = nullptr;
  mLastIndexBegin = mLastIndexEnd = -1;
  mNeedUpdate = mNeedRefill = true;
}

void VirtualScrollPanel::SetCellNum(int num) {
  if (num == mCellMax) return;
  mCellMax = std::max(num, 0);
  if (num < 1) {
    Clear();
  } else {
    mNeedUpdate = mNeedRefill = true;
  }
}

void VirtualScrollPanel::UpdateCell(int index, const FillCell& func) {
  // An item that is not shown is skipped; it gets its contents from mFillFunc when it scrolls in.
  auto it = mIndex2Cell.find(index);
  if (it != mIndex2Cell.end()) CallFill(it->second, index, func);
}

void VirtualScrollPanel::UpdateAllCell(const FillCell& func) {
  for (const auto& [index, cell] : mIndex2Cell) CallFill(cell, index, func);
}

void VirtualScrollPanel::Clear() {
  mCellMax = 0;
  for (const auto& [index, cell] : mIndex2Cell) {
    mCellObjCache.push_back(cell);
    CallClean(cell);
    cell->SetActive(false);
  }
  mIndex2Cell.clear();
  OnClear();
}

// --- Frame and drags -------------------------------------------------------------------------

void VirtualScrollPanel::Tick() {
  if (mMoveToIndex < 0 && !mIsMoving && !mNeedUpdate && !mNeedRefill) return;
  // The first pass brings the placeholder length and the last range up to date for DoMoveTo; the
  // second shows the cells at the new position.
  Rerange();
  if (mMoveToIndex >= 0) {
    DoMoveTo();
    Rerange();
  }
}

void VirtualScrollPanel::OnDragStart() {
  mIsMoving = true;
  mDraggingCell = nullptr;
  const auto& pressed = PressedObject();
  // Climbs from the pressed object to the direct child of the panel that contains it; a press
  // elsewhere leaves no held cell.
  for (SceneObject* o = pressed ? pressed() : nullptr; o; o = o->Parent()) {
    if (o->Parent() == mPanelTransform) {
      mDraggingCell = o;
      break;
    }
  }
}

void VirtualScrollPanel::OnMovingStopped() {
  Rerange();
  mIsMoving = false;
  mDraggingCell = nullptr;
}

void VirtualScrollPanel::Rerange() {
  Setup();
  if (mCellMax < 1) return;
  int begin = 0, end = 0;
  VisibleRange(begin, end);
  if (!mNeedRefill && begin == mLastIndexBegin && end == mLastIndexEnd) {
    mNeedUpdate = false;
    return;
  }
  mLastIndexBegin = begin;
  mLastIndexEnd = end;
  const bool dragging = mScrollView && mScrollView->isDragging();
  for (auto it = mIndex2Cell.begin(); it != mIndex2Cell.end();) {
    if (it->first >= begin && it->first <= end) {
      ++it;
      continue;
    }
    SceneObject* cell = it->second;
    // The cell under the drag stays active and mapped outside the range, so that the pressed
    // object does not vanish or get another item's contents.
    if (dragging && cell == mDraggingCell) {
      ++it;
      continue;
    }
    // Cells that left are queued before new ones are requested: going from 0..3 to 1..4 frees cell
    // 0, and item 4 can be served without a copy.
    mCellObjCache.push_back(cell);
    it = mIndex2Cell.erase(it);
    CallClean(cell);
    cell->SetActive(false);
  }
  for (int i = begin; i <= end; ++i) {
    auto it = mIndex2Cell.find(i);
    if (it == mIndex2Cell.end()) {
      SceneObject* cell = MakeCell();
      if (!cell) return;
      ShowCell(cell);
      CallFill(cell, i, mFillFunc);
      mIndex2Cell[i] = cell;
    } else if (mNeedRefill) {
      CallClean(it->second);
      CallFill(it->second, i, mFillFunc);
    }
  }
  // Placed last, because measured sizes depend on what the fill callback put into the cells.
  RangeCells();
  mNeedRefill = false;
  mNeedUpdate = false;
}

// --- Geometry --------------------------------------------------------------------------------

float VirtualScrollPanel::ContentEdge() const {
  // The placeholder's pivot lies on its left or top edge, so its position plus the scroll offset
  // is where the content starts.
  const engine::Vector2 off = mScrollView ? mScrollView->offset() : engine::Vector2{0, 0};
  const engine::Vector3 p = mPlaceholder ? mPlaceholder->Owner().LocalPosition() : mPlaceHolderPos;
  return Horizontal() ? p.x + off.x : p.y + off.y;
}

float VirtualScrollPanel::PlaceholderLength() const {
  if (!mPlaceholder) return 0;
  return static_cast<float>(Horizontal() ? mPlaceholder->width() : mPlaceholder->height());
}

void VirtualScrollPanel::SizePlaceholder(float contentLength) {
  if (!mPlaceholder) return;
  const bool h = Horizontal();
  // The least length is the clip range without its soft edges: a range of 400 with softness 10
  // gives 380 even for a content of 250.
  const float range = h ? clip.rangeWidth - 2 * clip.softnessX
                        : clip.rangeHeight - 2 * clip.softnessY;
  const int len = static_cast<int>(std::ceil(std::max(contentLength, range)));
  const int other = static_cast<int>(std::ceil(h ? mCellSize.y : mCellSize.x));
  if (h)
    mPlaceholder->SetDimensions(len, other);
  else
    mPlaceholder->SetDimensions(other, len);
}

float VirtualScrollPanel::Measured(SceneObject* cell) const {
  // Hidden children do not count, so a fill that switches parts off can make the cell shorter.
  const ScrollBounds b = WidgetBounds(*cell, false);
  return Horizontal() ? b.Width() : b.Height();
}

void VirtualScrollPanel::SetDragAmount(float amount) {
  mDragAmount = {amount, amount};
  if (!mScrollView) return;
  // The content moves so that the amount of its scrollable length lies before the view.
  const float travel = amount * (PlaceholderLength() - ViewLength());
  // MoveRelative takes a difference, so the present offset is subtracted from the target. Length
  // 1090, view 300 and amount 0.5 give a target of 395, to the left for rows and upwards for
  // columns.
  const engine::Vector2 off = mScrollView->offset();
  if (Horizontal())
    mScrollView->MoveRelative({-travel - off.x, 0});
  else
    mScrollView->MoveRelative({0, travel - off.y});
}

void VirtualScrollPanel::DoMoveTo() {
  if (mMoveToIndex < 0) return;
  const int n = std::min(mMoveToIndex, mCellMax - 1);
  // Covers item 0 and, as mCellMax - 1 is then -1, the empty list.
  if (n <= 0) {
    if (mScrollView) mScrollView->ResetPosition();
    mDragAmount = {0, 0};
    mNeedUpdate = true;
    mMoveToIndex = -1;
    return;
  }
  const float V = ViewLength();
  const float Q = MoveTarget(n);
  const float H = PlaceholderLength();
  SetDragAmount(Q > V ? (Q - V) / (H - V) : 0);
  mMoveToIndex = -1;
}

// --- UIScrollPanel2 ----------------------------------------------------------------------------

float UIScrollPanel2::TemplateLength() const {
  return Horizontal() ? mCellSize.x : mCellSize.y;
}

void UIScrollPanel2::VisibleRange(int& begin, int& end) const {
  const float c = ViewCentre(), V = ViewLength(), edge = ContentEdge();
  float bd = 0, ed = 0;
  if (Horizontal()) {
    // Distances from the content's start to both view edges. The 1 taken off keeps out an item
    // that begins exactly at the far edge: with a step of 110 and a view of 330 at the start, 329
    // / 110 gives 2, not 3.
    bd = (c - V / 2) - edge - 1;
    ed = (c + V / 2) - edge - 1;
  } else {
    bd = edge - (c + V / 2) - 1;
    ed = edge - (c - V / 2) - 1;
  }
  // At least 1, since a template without widgets and a gap of 0 would divide by zero.
  const int step = std::max(1, static_cast<int>(TemplateLength()) + mGap);
  begin = static_cast<int>(std::trunc(bd)) / step;
  end = static_cast<int>(std::trunc(ed)) / step;
  // Relies on mCellMax being at least 1, which Rerange checks first.
  begin = std::min(std::max(begin, 0), mCellMax - 1);
  end = std::max(std::min(end, mCellMax - 1), 0);
}

void UIScrollPanel2::RangeCells() {
  const bool h = Horizontal();
  const float s = TemplateLength(), G = static_cast<float>(mGap);
  const engine::Vector3 P = mPlaceHolderPos, O = mFirstCellOffset;
  auto fixedAt = [&](int n) -> engine::Vector3 {
    if (h) return {std::trunc(P.x + O.x + (s + G) * n), P.y, P.z};
    return {P.x, std::trunc(P.y + O.y - (s + G) * n), P.z};
  };
  float content = 0;
  if (fixedCellSize) {
    for (const auto& [n, cell] : mIndex2Cell) cell->SetLocalPosition(fixedAt(n));
    content = (s + G) * mCellMax - G;
  } else {
    float measuredSum = 0;
    engine::Vector3 at;
    SceneObject* prev = nullptr;
    // Needs ascending indexes: the first shown cell gets its template-based place and each later
    // one follows the measured length of the one before.
    for (const auto& [n, cell] : mIndex2Cell) {
      if (!prev) {
        at = fixedAt(n);
      } else {
        const float step = Measured(prev) + G;
        if (h)
          at.x += step;
        else
          at.y -= step;
      }
      cell->SetLocalPosition(at);
      measuredSum += Measured(cell);
      prev = cell;
    }
    const int shown = static_cast<int>(mIndex2Cell.size());
    // Ten items of 100 with gap 10, three of them shown at 100, 150 and 120, give 700 + 90 + 370 =
    // 1160.
    content = s * (mCellMax - shown) + G * (mCellMax - 1) + measuredSum;
  }
  SizePlaceholder(content);
}

float UIScrollPanel2::MoveTarget(int n) const {
  const float s = TemplateLength(), G = static_cast<float>(mGap), V = ViewLength();
  const float fixedQ = s / 2 + (s + G) * n + V / 2;
  if (fixedCellSize) return fixedQ;
  // The range is from the Rerange that Tick runs just before DoMoveTo. Up to its first item no
  // shown cell lies in front, so the template's size serves.
  const int b = mLastIndexBegin, e = mLastIndexEnd;
  if (n <= b) return fixedQ;
  if (n < e) {
    float measured = 0;
    for (const auto& [i, cell] : mIndex2Cell)
      if (i < n) measured += Measured(cell);
    return V / 2 + s / 2 + (s + G) * b + measured;
  }
  return V / 2 + s / 2 + PlaceholderLength() - (s + G) * (mCellMax - 1 - n);
}

// --- UIScrollPanel3 ----------------------------------------------------------------------------

float UIScrollPanel3::TemplateLength() const {
  return Horizontal() ? mCellSize.x : mCellSize.y;
}

float UIScrollPanel3::SizeOf(int index) const {
  auto it = mDicIndex2Size.find(index);
  return it != mDicIndex2Size.end() ? it->second : 0;
}

// Length in front of an item, gaps included: sizes 50 and 80 with gap 10 give Before(2) = 150. It
// walks from the first item on each call, so its cost grows with the index.
float UIScrollPanel3::Before(int index) const {
  float sum = 0;
  for (int i = 0; i < index; ++i) sum += SizeOf(i) + mGap;
  return sum;
}

void UIScrollPanel3::VisibleRange(int& begin, int& end) const {
  const float c = ViewCentre(), V = ViewLength(), edge = ContentEdge();
  float lead = 0, trail = 0;
  if (Horizontal()) {
    lead = (c - V / 2) - edge - 1;
    trail = (c + V / 2) - edge - 1;
  } else {
    lead = edge - (c + V / 2) + 1;
    trail = edge - (c - V / 2) + 1;
  }
  begin = 0;
  end = 0;
  bool haveBegin = lead < 0, haveEnd = false;
  float start = 0;
  int k = 0;
  for (; k < mCellMax && !(haveBegin && haveEnd); ++k) {
    // An item's span includes the gap after it. Sizes 50, 80, 100, 100 with gap 10 stop at 60,
    // 150, 260 and 370, so lead 121 and trail 321 give items 1 to 3.
    const float stop = start + SizeOf(k) + mGap;
    if (!haveBegin && lead >= start && lead <= stop) {
      begin = k;
      haveBegin = true;
    }
    if (!haveEnd && trail >= start && trail <= stop) {
      end = k;
      haveEnd = true;
    }
    start = stop;
  }
  if (!haveEnd) end = mCellMax - 1;
  begin = std::min(std::max(begin, 0), mCellMax - 1);
  end = std::max(std::min(end, mCellMax - 1), 0);
}

void UIScrollPanel3::RangeCells() {
  const bool h = Horizontal();
  const float G = static_cast<float>(mGap);
  const engine::Vector3 P = mPlaceHolderPos, O = mFirstCellOffset;
  auto at = [&](int n) -> engine::Vector3 {
    const float d = Before(n);
    if (h) return {std::trunc(P.x + O.x + d), P.y, P.z};
    return {P.x, std::trunc(P.y + O.y - d), P.z};
  };
  float content = 0;
  if (fixedCellSize) {
    for (const auto& [n, cell] : mIndex2Cell) cell->SetLocalPosition(at(n));
    // Before counts a gap after the last item too, which is taken off again.
    content = Before(mCellMax) - G;
  } else {
    float measuredSum = 0, notShown = 0;
    engine::Vector3 pos;
    SceneObject* prev = nullptr;
    for (const auto& [n, cell] : mIndex2Cell) {
      if (!prev) {
        pos = at(n);
      } else {
        const float step = Measured(prev) + G;
        if (h)
          pos.x += step;
        else
          pos.y -= step;
      }
      cell->SetLocalPosition(pos);
      measuredSum += Measured(cell);
      prev = cell;
    }
    for (int i = 0; i < mCellMax; ++i)
      if (!mIndex2Cell.count(i)) notShown += SizeOf(i);
    content = G * (mCellMax - 1) + notShown + measuredSum;
  }
  SizePlaceholder(content);
}

float UIScrollPanel3::MoveTarget(int n) const {
  const float V = ViewLength(), G = static_cast<float>(mGap);
  // Sizes 50, 80, 100, 100 with gap 10 and a view of 200 give 100 + 150 + 50 = 300 for item 2.
  // DoMoveTo turns it into (300 - 200) / (360 - 200) = 0.625, which leaves the item's centre in
  // mid-view.
  const float fixedQ = V / 2 + Before(n) + SizeOf(n) / 2;
  if (fixedCellSize) return fixedQ;
  const int b = mLastIndexBegin, e = mLastIndexEnd;
  if (n <= b) return fixedQ;
  if (n < e) {
    float measured = 0;
    for (const auto& [i, cell] : mIndex2Cell)
      if (i < n) measured += Measured(cell);
    return V / 2 + Before(b) + SizeOf(b) / 2 + measured;
  }
  float after = 0;
  for (int i = n + 1; i < mCellMax; ++i) after += SizeOf(i) + G;
  return V / 2 + PlaceholderLength() - after + SizeOf(n) / 2;
}

}  // namespace ui
