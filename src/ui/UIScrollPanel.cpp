/*
 * Keeps the shown cells in mAllCells and spare ones in mCellCache. A cell from MakeCell belongs to
 * neither until the owner inserts it; inserting parents and activates it, and its place in the row
 * or column comes with the next ReRange. RemoveCell and Clear can feed the cache again through
 * ToCache, which destroys what exceeds the capacity. Setup finds the panel and the template and is
 * repeated by later calls, since they may not exist yet when the component is created.
 */
#include "ui/UIScrollPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "ui/UIScrollPanel2.h"

namespace ui {

using engine::SceneObject;

// One function object for the whole program, returned by reference so that assigning to it
// installs a copier; while it is empty, Copy falls back to CopyCellObjects.
CellCopier& ScrollCellCopier() {
  static CellCopier copier;
  return copier;
}

// Copies the tree recursively; of the components it carries over labels alone. The active flag is
// copied too, so a caller that wants an active copy must activate the template first, as FillCache
// and MakeCell do.
SceneObject* CopyCellObjects(SceneObject& tmpl, SceneObject* parent) {
  SceneObject* copy = SceneObject::Create(tmpl.Name(), parent);
  copy->SetLocalPosition(tmpl.LocalPosition());
  copy->SetLocalScale(tmpl.LocalScale());
  if (auto* l = tmpl.GetComponent<engine::ui::UILabel>()) {
    auto& c = copy->AddComponent<engine::ui::UILabel>();
    c.SetText(l->text());
    c.SetDimensions(l->width(), l->height());
    c.pivot = l->pivot;
  }
  for (SceneObject* child : tmpl.Children()) {
    SceneObject* c = CopyCellObjects(*child, copy);
    c->SetActive(child->ActiveSelf());
  }
  copy->SetActive(tmpl.ActiveSelf());
  return copy;
}

namespace {
SceneObject* Copy(SceneObject& tmpl, SceneObject* parent) {
  const CellCopier& c = ScrollCellCopier();
  return c ? c(tmpl, parent) : CopyCellObjects(tmpl, parent);
}
}  // namespace

// --- UIScrollPanel ---------------------------------------------------------------------------

void UIScrollPanel::OnCreated() {
  Setup();
}

void UIScrollPanel::Setup() {
  if (mSetUp) return;
  mPanelTransform = Owner().FindChild("panel");
  if (!mPanelTransform) return;  // the layout's children come after its components
  // Set once the panel is found, so that earlier calls leave Setup free to try again; a panel
  // without a cell is then reported a single time.
  mSetUp = true;
  mScrollView = mPanelTransform->GetComponent<engine::ui::UIScrollView>();
  mCell = mPanelTransform->FindChild("cell");
  if (!mCell) mCell = mPanelTransform->FindChild("m_cell");
  if (mCell) mCell->SetActive(false);
  mMomentumAmount = 200;
  if (!mCell) engine::Log::Error("[UIScrollPanel.OnCreated] " + Owner().Path() + " has no cell");
}

bool UIScrollPanel::Horizontal() const {
  return mScrollView && mScrollView->movement == engine::ui::UIScrollView::Movement::Horizontal;
}

void UIScrollPanel::SetCacheCapacity(int capacity) {
  if (capacity < 0 || capacity == mCacheCapcity) return;
  mCacheCapcity = capacity;
  // Lowering the capacity from 20 to 5 with 8 spare cells destroys the last 3.
  while (static_cast<int>(mCellCache.size()) > mCacheCapcity) {
    engine::Destroy(mCellCache.back());
    mCellCache.pop_back();
  }
}

void UIScrollPanel::ClearCache() {
  for (SceneObject* c : mCellCache) engine::Destroy(c);
  mCellCache.clear();
}

void UIScrollPanel::FillCache() {
  Setup();
  if (!mCell) return;
  while (static_cast<int>(mCellCache.size()) < mCacheCapcity) {
    mCell->SetActive(true);
    SceneObject* c = Copy(*mCell, mCell->Parent());
    mCell->SetActive(false);
    mCellCache.push_back(c);
    c->SetActive(false);
  }
}

SceneObject* UIScrollPanel::MakeCell() {
  Setup();
  // Takes the cell cached most recently with its old contents, so the owner has to fill it again.
  // The result is null when the cache is empty and there is no template.
  if (!mCellCache.empty()) {
    SceneObject* c = mCellCache.back();
    mCellCache.pop_back();
    c->SetActive(true);
    return c;
  }
  if (!mCell) return nullptr;
  mCell->SetActive(true);
  SceneObject* c = Copy(*mCell, mCell->Parent());
  mCell->SetActive(false);
  c->SetActive(true);
  return c;
}

void UIScrollPanel::ShowCell(SceneObject* cell) {
  // The scale is read before the parent changes and written back, so that the cell keeps it under
  // the new parent.
  const engine::Vector3 scale = cell->LocalScale();
  cell->SetParent(mPanelTransform, false);
  cell->SetLocalScale(scale);
  cell->SetLocalPosition({0, 0, 0});
  cell->SetActive(true);
}

void UIScrollPanel::AddLast(SceneObject* cell) {
  if (!cell) return;
  Setup();
  mAllCells.push_back(cell);
  ShowCell(cell);
}

void UIScrollPanel::AddFirst(SceneObject* cell) {
  if (!cell) return;
  Setup();
  mAllCells.push_front(cell);
  ShowCell(cell);
}

bool UIScrollPanel::AddBefore(SceneObject* pos, SceneObject* cell) {
  auto it = std::find(mAllCells.begin(), mAllCells.end(), pos);
  // An unlisted pos or a null cell returns false before anything changes, and the cell stays with
  // the caller.
  if (!cell || it == mAllCells.end()) return false;
  mAllCells.insert(it, cell);
  ShowCell(cell);
  return true;
}

bool UIScrollPanel::AddAfter(SceneObject* pos, SceneObject* cell) {
  auto it = std::find(mAllCells.begin(), mAllCells.end(), pos);
  if (!cell || it == mAllCells.end()) return false;
  mAllCells.insert(std::next(it), cell);
  ShowCell(cell);
  return true;
}

void UIScrollPanel::ToCache(SceneObject* cell) {
  if (static_cast<int>(mCellCache.size()) >= mCacheCapcity) {
    engine::Destroy(cell);
    return;
  }
  if (mCell) cell->SetLocalPosition(mCell->LocalPosition());
  mCellCache.push_back(cell);
  cell->SetActive(false);
}

// With destroy set the cell goes to ToCache, which destroys it only when the cache is full;
// otherwise it is left detached and inactive for the caller to keep. A cell that is not listed is
// ignored.
void UIScrollPanel::RemoveCell(SceneObject* cell, bool destroy) {
  auto it = std::find(mAllCells.begin(), mAllCells.end(), cell);
  if (it == mAllCells.end()) return;
  mAllCells.erase(it);
  cell->SetParent(nullptr, false);
  if (destroy)
    ToCache(cell);
  else
    cell->SetActive(false);
}

void UIScrollPanel::Clear() {
  // Runs backwards because MakeCell takes from the back: A, B, C are cached as C, B, A, and A is
  // handed out first again.
  for (auto it = mAllCells.rbegin(); it != mAllCells.rend(); ++it) ToCache(*it);
  mAllCells.clear();
  cell2Size.clear();
}

void UIScrollPanel::MergeSort(std::list<SceneObject*>& list, const CellCMP& cmp) {
  if (list.size() < 2 || !cmp) return;
  std::vector<SceneObject*> a(list.begin(), list.end());
  std::vector<SceneObject*> b(a.size());
  const size_t n = a.size();
  // Each pass merges pairs of runs from a into b and swaps, so that a holds the newest order. Five
  // cells take passes of 3, 2 and 1 merges; the pass with a single merge has ordered everything.
  for (size_t width = 1;; width *= 2) {
    size_t merges = 0;
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      ++merges;  // a lone run at the end counts too, so that it is merged in a later pass
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) b[k++] = cmp(a[i], a[j]) <= 0 ? a[i++] : a[j++];
      while (i < mid) b[k++] = a[i++];
      while (j < hi) b[k++] = a[j++];
    }
    a.swap(b);
    if (merges <= 1) break;
  }
  list.assign(a.begin(), a.end());
}

void UIScrollPanel::Sort(const CellCMP& cmp) {
  if (cmp) MergeSort(mAllCells, cmp);
  ReRange();
}

float UIScrollPanel::Extent(SceneObject* cell) const {
  engine::Vector2 s = cellSize;
  if (!fixedCellSize) {
    // A cell without a size from SetCellSize counts as 0, so the next cell follows after the gap
    // alone.
    auto it = cell2Size.find(cell);
    s = it != cell2Size.end() ? it->second : engine::Vector2{0, 0};
  }
  return Horizontal() ? s.x : s.y;
}

void UIScrollPanel::ReRange() {
  Setup();
  engine::Vector3 p = mCell ? mCell->LocalPosition() : engine::Vector3{0, 0, 0};
  const bool h = Horizontal();
  for (SceneObject* cell : mAllCells) {
    cell->SetLocalPosition(p);
    // The step loses its fraction: a gap of 10 and a size of 100.5 move on by 110. Columns grow
    // downwards, hence the minus for y.
    const float step = std::trunc(static_cast<float>(mGap) + Extent(cell));
    if (h)
      p.x += step;
    else
      p.y -= step;
  }
  if (mScrollView) mScrollView->ResetPosition();
  mDragAmount = {0, 0};
}

void UIScrollPanel::SetDragAmount(float x, float y) {
  mDragAmount = {x, y};
}

void UIScrollPanel::MoveTo(int index) {
  const int count = static_cast<int>(mAllCells.size());
  if (count == 0) return;
  index = std::clamp(index, 0, count - 1);
  const bool h = Horizontal();
  const float V = h ? clip.width : clip.height;
  const float G = static_cast<float>(mGap);
  // P is the cell's centre plus half the view, so P - V is the length that must lie before the
  // view. With V 300, size 100, gap 10, ten cells and index 5, P is 750 and T 1090, which gives
  // 450 / 790, about 0.57.
  float P = 0, T = 0;
  if (fixedCellSize) {
    const float s = h ? cellSize.x : cellSize.y;
    P = V / 2 + s / 2 + index * (s + G);
    T = count * (s + G) - G;
  } else {
    float before = 0, total = 0, half = 0;
    int n = 0;
    for (SceneObject* cell : mAllCells) {
      const float e = Extent(cell);
      if (n < index) before += e;
      if (n == index) half = e / 2;
      total += e;
      ++n;
    }
    P = V / 2 + index * G + before + half;
    T = total + (count - 1) * G;
  }
  const float amount = P > V ? (P - V) / (T - V) : 0;
  SetDragAmount(amount, amount);
}

// --- Layout types ----------------------------------------------------------------------------

namespace {

ScrollClip ReadClip(const engine::Json::Value& e) {
  ScrollClip c;
  const auto it = e.is_object() ? e.find("clip") : e.end();
  if (it != e.end() && it->is_array() && it->size() == 4 &&
      std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); })) {
    c.centerX = (*it)[0].get<float>();
    c.centerY = (*it)[1].get<float>();
    c.width = (*it)[2].get<float>();
    c.height = (*it)[3].get<float>();
  } else if (it != e.end()) {
    engine::Log::Error("[UIScrollPanel.ReadClip] \"clip\" is not [x, y, width, height]");
  }
  // Read after the clip so that a missing range falls back to the clip's size; the clip itself
  // stays 0 x 0 when it is absent or malformed.
  c.rangeWidth = engine::Json::Get<float>(e, "rangeWidth", c.width);
  c.rangeHeight = engine::Json::Get<float>(e, "rangeHeight", c.height);
  c.softnessX = engine::Json::Get<float>(e, "softnessX", 0);
  c.softnessY = engine::Json::Get<float>(e, "softnessY", 0);
  return c;
}

}  // namespace

void RegisterScrollPanelTypes() {
  using engine::ui::Layout;
  using engine::ui::LayoutContext;
  Layout::Register("UIScrollPanel",
                   [](SceneObject& o, const engine::Json::Value& e, LayoutContext&) {
                     auto& p = o.AddComponent<UIScrollPanel>();
                     p.mGap = engine::Json::Get<int>(e, "gap", p.mGap);
                     p.cellSize = Layout::ReadVector2(e, "cellSize", p.cellSize);
                     p.fixedCellSize = engine::Json::Get<bool>(e, "fixedCellSize", true);
                     p.mCacheCapcity = engine::Json::Get<int>(e, "cacheCapacity", 20);
                     p.clip = ReadClip(e);
                   });
  Layout::Register("UIScrollPanel2",
                   [](SceneObject& o, const engine::Json::Value& e, LayoutContext&) {
                     // No cellSize is read here: the virtualised lists measure the template in
                     // Setup.
                     auto& p = o.AddComponent<UIScrollPanel2>();
                     p.mGap = engine::Json::Get<int>(e, "gap", p.mGap);
                     p.fixedCellSize = engine::Json::Get<bool>(e, "fixedCellSize", true);
                     p.clip = ReadClip(e);
                   });
  Layout::Register("UIScrollPanel3",
                   [](SceneObject& o, const engine::Json::Value& e, LayoutContext&) {
                     auto& p = o.AddComponent<UIScrollPanel3>();
                     p.mGap = engine::Json::Get<int>(e, "gap", p.mGap);
                     p.fixedCellSize = engine::Json::Get<bool>(e, "fixedCellSize", true);
                     p.clip = ReadClip(e);
                   });
}

}  // namespace ui
