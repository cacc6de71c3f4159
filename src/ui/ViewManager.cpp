/*
 * Turns requests for a panel class into calls on its cached View, or into a load when no instance
 * is cached. A show or prepare travels inside the load's context, while hides, destroys and child
 * shows that meet a loading class wait in mDicViewType2Operation until OnUILoaded applies them.
 * m_visible records what is shown by class, and ShowChains the parent and child order that
 * HideView walks back. Panel hooks and load completions can re-enter these methods, so much of the
 * code depends on updating shared state before calling out and on iterating over copies.
 */
#include "ui/ViewManager.h"

#include <algorithm>
#include <cmath>

#include "app/LoadMgr.h"
#include "app/Utils.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/ui/Resources.h"

using engine::Log;
using engine::SceneObject;
using ui::View;
using ui::ViewType;
namespace eui = engine::ui;

namespace {
// A function-local static is built on first use, so the holder exists even if it is reached during
// static initialisation.
std::unique_ptr<ViewManager>& InstancePtr() {
  static std::unique_ptr<ViewManager> p;
  return p;
}
}  // namespace

ViewManager::ViewManager() {
  // The return value decides whether the cache may drop the entry; false keeps the panel.
  m_views.onRemoveEntry = [this](const ViewType& t, const engine::Handle<View>& v, bool force) {
    return OnCacheOverflow(t, v, force);
  };
}

ViewManager& ViewManager::GetInstance() {
  auto& p = InstancePtr();
  // The constructor is private, so std::make_unique could not reach it.
  if (!p) p.reset(new ViewManager());
  return *p;
}

// The two events are static and outlive the instance, so replacing the manager does not empty them
// and they are cleared separately.
void ViewManager::Reset() {
  InstancePtr().reset(new ViewManager());
  OnViewShown.Clear();
  OnViewHidden.Clear();
}

void ViewManager::Init(SceneObject* root) {
  if (!root) {
    Log::Error("[ViewManager.Init] no root object");
    return;
  }
  m_uiRoot = root->GetComponentInChildren<eui::UIRoot>(true);
  m_uiCamera = root->GetComponentInChildren<eui::UICamera>(true);
  m_uiPanel = root->GetComponentInChildren<eui::UIPanel>(true);
  if (auto* r = m_uiRoot.Get()) r->Owner().Root()->SetPersistent(true);
  m_views.onRemoveEntry = [this](const ViewType& t, const engine::Handle<View>& v, bool force) {
    return OnCacheOverflow(t, v, force);
  };
}

// The bundle path stands before the bar and the asset name after it: "GmConsole" gives
// "res/platform/ui/GmConsole.ab|GmConsole".
std::string ViewManager::ResourceAddress(const std::string& className) {
  return std::string("res/platform/ui/") + className + ".ab|" + className;
}

View* ViewManager::Cached(ViewType type) {
  if (!type) return nullptr;
  engine::Handle<View> h;
  if (!m_views.TryGetValue(type, h)) return nullptr;
  View* v = h.Get();
  // A panel whose destruction was requested counts as gone even while its object still exists, so
  // the next show loads a new one instead of reviving it.
  if (!v || v->IsDestroyRequested()) {
    // The panel's object went away behind the manager's back: forget it.
    m_views.Remove(type);
    return nullptr;
  }
  return v;
}

void ViewManager::addView(View* view) {
  if (!view) return;
  // The class is taken from the root object's name, not from the C++ type of the view, so a
  // renamed layout root cannot be registered.
  ViewType t = view->RealType();
  if (!t) {
    Log::Error("[ViewManager.addView] no panel class is named " + view->Owner().Name());
    return;
  }
  m_views.Set(t, engine::Handle<View>(view));
}

void ViewManager::AddVisible(ViewType type) {
  // A class is listed once however often it is shown, and keeps the position of its first show.
  if (std::find(m_visible.begin(), m_visible.end(), type) == m_visible.end())
    m_visible.push_back(type);
}

void ViewManager::RemoveVisible(ViewType type) {
  m_visible.erase(std::remove(m_visible.begin(), m_visible.end(), type), m_visible.end());
}

bool ViewManager::OnShowChain(ViewType type) const {
  return std::find(ShowChains.begin(), ShowChains.end(), type) != ShowChains.end();
}

// Reads the manager's record, not the object's active flag that View::IsShow reads. A class that
// is still loading is not in the record until OnUILoaded adds it.
bool ViewManager::IsShow(ViewType type) const {
  return std::find(m_visible.begin(), m_visible.end(), type) != m_visible.end();
}

View* ViewManager::GetView(ViewType type) {
  return Cached(type);
}

// --- Showing -------------------------------------------------------------------------------------

void ViewManager::ShowView(ViewType type, int layer, const std::any& param, bool modal,
                           bool singleton) {
  // A null parent and child mark a plain show, which leaves the show chain untouched.
  DoShowView(type, nullptr, nullptr, layer, param, modal, singleton);
}

void ViewManager::ShowView(const std::string& name, int layer, const std::any& param, bool modal,
                           bool singleton) {
  ViewType t = Name2Type(name);
  if (!t) {
    // A panel this client does not have yet: said here, in one place, for every by-name show.
    engine::NotAvailable("ViewManager.ShowView", name);
    return;
  }
  ShowView(t, layer, param, modal, singleton);
}

void ViewManager::ShowModalView(const std::string& name, int layer, const std::any& param) {
  ShowView(name, layer, param, true, true);
}

void ViewManager::DoShowView(ViewType viewType, ViewType parentView, ViewType childView, int layer,
                             const std::any& param, bool modal, bool singleton) {
  if (!viewType) return;
  if (View* v = Cached(viewType)) {
    // A singleton already on screen is left as it is: the new param, layer and modal flag are not
    // passed on. This tests the panel's own flag; the singleton argument matters only for the
    // loading check below.
    if (v->singleton && v->IsShow()) return;
    // Recorded before DoShow because onShow may hide the panel again; adding it afterwards would
    // leave a hidden panel listed as visible.
    AddVisible(viewType);
    v->DoShow(parentView, childView, layer, param, modal);
    return;
  }
  // The first request's context is the one used when the load ends; a repeated singleton show adds
  // nothing to it.
  if (singleton && mSetIsLoading.count(viewType)) return;
  LoadContext ctx;
  ctx.parentView = parentView;
  ctx.childView = childView;
  ctx.showLayer = layer;
  ctx.viewType = viewType;
  ctx.param = param;
  ctx.modal = modal;
  ctx.aim = LoadContext::Aim::show;
  Load(viewType, std::move(ctx));
}

void ViewManager::Load(ViewType viewType, LoadContext ctx) {
  auto uiCtx = std::make_shared<LoadUIContext>();
  uiCtx->viewName = viewType->name;
  uiCtx->viewType = viewType;
  uiCtx->loadContext = std::move(ctx);
  auto task = LoadTask::Make(ResourceAddress(viewType->name), LoadTask::ResType::AssetBundle);
  task->cache = true;
  task->lruType = LoadTask::LRUType::UI;
  // std::any_cast matches the exact type, so the completion handlers must ask for this same
  // shared_ptr<LoadUIContext>.
  task->context = uiCtx;
  task->onLoaded = [this](const std::string& path, const std::any& data, const std::any& c) {
    OnUILoaded(path, data, c);
  };
  task->onError = [this](const std::string& path, const std::string& error, const std::any& c) {
    OnUILoadError(path, error, c);
  };
  // Must come before the Load call, which may complete inside itself. Inserted afterwards, the
  // class would be marked as loading after OnUILoaded had already cleared it, and later singleton
  // shows of an uncached panel would be ignored.
  mSetIsLoading.insert(viewType);
  LoadMgr::Instance().Load(task);
}

void ViewManager::OnUILoadError(const std::string& path, const std::string& error,
                                const std::any& context) {
  auto* c = std::any_cast<std::shared_ptr<LoadUIContext>>(&context);
  if (!c || !*c) return;
  ViewType t = (*c)->viewType;
  Log::Error("[ViewManager.OnUILoaded] load view " + (*c)->viewName + " from " + path +
             " failed: " + error);
  // The class may be asked for again later: it is no longer loading, and the requests that
  // waited for this load have nothing to act on.
  mSetIsLoading.erase(t);
  // Left in place, an old Hide or Destroy would be replayed on the panel of the next successful
  // load.
  mDicViewType2Operation.erase(t);
}

void ViewManager::OnUILoaded(const std::string& path, const std::any& data,
                             const std::any& context) {
  auto* c = std::any_cast<std::shared_ptr<LoadUIContext>>(&context);
  if (!c || !*c) return;
  std::shared_ptr<LoadUIContext> uiCtx = *c;
  ViewType type = uiCtx->viewType;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
  // payload ends in the same cleanup as a failed load.
  auto* objp = std::any_cast<SceneObject*>(&data);
  if (!objp || !*objp) {
    OnUILoadError(path, "the bundle gave no layout instance", context);
    return;
  }
  SceneObject* obj = *objp;
  // 1. The panel's widget panel and the panel component (whose creation registers it).
  if (!obj->GetComponent<eui::UIPanel>()) obj->AddComponent<eui::UIPanel>();
  View* view = nullptr;
  // The layout may already carry its panel component; one is added only when none of the right
  // class is found.
  for (View* v : obj->GetComponents<View>()) {
    if (type->isInstance(*v)) view = v;
  }
  if (!view) view = &type->addTo(*obj);
  // The steps below run panel hooks, which may destroy this panel; the handle is what tells
  // whether it still exists.
  engine::Handle<View> handle(view);
  // 2.
  mSetIsLoading.erase(type);
  // 3. Parents of child shows recorded during the load are hidden before the child shows.
  std::list<ViewOperation> ops;
  // Works on a copy, since the hooks called below can change or erase this class's entry in the
  // map.
  if (auto it = mDicViewType2Operation.find(type); it != mDicViewType2Operation.end())
    ops = it->second;
  for (const auto& op : ops) {
    if (op.operation == ViewOperation::Operation::Showchild) DoHideView(op.context, type);
  }
  // Hiding a parent runs that parent's hooks, and these may have destroyed the new panel.
  if (!handle) return;
  // 4.
  addView(view);
  obj->SetActive(false);
  // 5.
  const LoadContext& lc = uiCtx->loadContext;
  if (lc.aim == LoadContext::Aim::show) {
    // The show that started the load is applied first and the recorded requests after it, so a
    // show followed by a hide during the load ends hidden.
    AddVisible(type);
    view->DoShow(lc.parentView, lc.childView, lc.showLayer, lc.param, lc.modal);
  } else {
    view->DoPrepare(lc.param);
  }
  // 6. Replay what was asked while loading, in order.
  for (const auto& op : ops) {
    if (!handle) break;
    // A Destroy ends the replay, and requests recorded after it are dropped. Showchild entries
    // match neither branch, because their parents were already hidden above.
    if (op.operation == ViewOperation::Operation::Destroy) {
      // This branch returns early and never reaches the erase at the end of the method.
      mDicViewType2Operation.erase(type);
      // Destroyed while still cached, so that its hide runs first with the chain handling.
      handle->DoDestroy();
      m_views.Remove(type);
      RemoveVisible(type);
      ReleaseUnusedAssets();
      return;
    }
    if (op.operation == ViewOperation::Operation::Hide) {
      RemoveVisible(type);
      handle->DoHide(op.context);
    }
  }
  mDicViewType2Operation.erase(type);
}

// Puts the child on the show chain above its parent and hides the parent. With panels A, B and C,
// A opening B gives [A, B]; B opening C finds B already last and gives [A, B, C].
void ViewManager::ShowChildView(ViewType selfType, ViewType parentType, int layer,
                                const std::any& param, bool modal, bool /*singleton*/) {
  if (!selfType || parentType == selfType || IsShow(selfType)) return;
  bool cached = Cached(selfType) != nullptr;
  // A cached child appears at once, so its parent is hidden now. Otherwise the parent stays up
  // during the load and OnUILoaded hides it just before the child shows.
  if (cached) DoHideView(parentType, selfType);
  // The chain is extended before the show because OnCacheOverflow refuses to evict panels on it,
  // and the load may register a new panel in the cache.
  if (ShowChains.empty() || ShowChains.back() != parentType) ShowChains.push_back(parentType);
  ShowChains.push_back(selfType);
  if (!cached) {
    // Recorded before DoShowView, since the load it starts may finish inside that call and would
    // otherwise find no parent to hide.
    mDicViewType2Operation[selfType].push_back(
        ViewOperation{ViewOperation::Operation::Showchild, parentType});
  }
  DoShowView(selfType, parentType, nullptr, layer, param, modal, true);
}

void ViewManager::ShowChildView(const std::string& selfName, const std::string& parentName,
                                int layer, const std::any& param, bool modal) {
  ViewType self = Name2Type(selfName);
  if (!self) {
    engine::NotAvailable("ViewManager.ShowChildView", selfName);
    return;
  }
  ShowChildView(self, Name2Type(parentName), layer, param, modal, true);
}

// --- Hiding --------------------------------------------------------------------------------------

void ViewManager::DoHideView(ViewType viewType, ViewType childView) {
  if (!viewType) return;
  RemoveVisible(viewType);
  if (View* v = Cached(viewType)) {
    v->DoHide(childView);
  } else if (mSetIsLoading.count(viewType)) {
    mDicViewType2Operation[viewType].push_back(
        ViewOperation{ViewOperation::Operation::Hide, childView});
  }
}

// Only the panel at the end of the chain gives its parent back; hiding one further down leaves the
// chain as it is.
void ViewManager::HideView(ViewType type, const std::any& parentParam) {
  if (!type) return;
  DoHideView(type, nullptr);
  if (!ShowChains.empty() && ShowChains.back() == type) {
    ShowChains.pop_back();
    if (!ShowChains.empty()) {
      ViewType top = ShowChains.back();
      // Hiding C in [A, B, C] leaves [A, B]: B is shown again with A as its parent, C as the child
      // it returns from, and parentParam as its param.
      ViewType below = ShowChains.size() >= 2 ? ShowChains[ShowChains.size() - 2] : nullptr;
      DoShowView(top, below, type, -1, parentParam, false, true);
    }
  }
}

void ViewManager::HideAll() {
  // Emptied first, so that no HideView below finds a parent to bring back.
  ShowChains.clear();
  if (m_visible.empty()) return;
  // HideView removes entries from m_visible, which would invalidate a loop over the list itself.
  std::vector<ViewType> copy = m_visible;
  for (ViewType t : copy) HideView(t);
}

void ViewManager::HideAllExcept(ViewType except) {
  HideAllExcept(std::set<ViewType>{except});
}

void ViewManager::HideAllExcept(const std::set<ViewType>& except) {
  ShowChains.clear();
  if (m_visible.empty()) return;
  // The GmConsole panel stays up whatever the caller excepts; the lookup is null when no such
  // class is registered, hence the check in the loop.
  ViewType gm = Name2Type("GmConsole");
  std::vector<ViewType> copy = m_visible;
  for (ViewType t : copy) {
    if (except.count(t) || (gm && t == gm)) continue;
    HideView(t);
  }
}

// --- Destroying ----------------------------------------------------------------------------------

void ViewManager::ReleaseUnusedAssets() {
  engine::Device::CollectGarbage();
}

void ViewManager::Destroy(ViewType type) {
  if (!type) return;
  if (View* v = Cached(type)) {
    // Destroyed before it leaves the cache, because the hide that goes with it finds the panel
    // through Cached.
    v->DoDestroy();
    m_views.Remove(type);
  } else if (mSetIsLoading.count(type)) {
    // There is no instance to destroy yet; OnUILoaded shows or prepares the panel first and then
    // destroys it.
    mDicViewType2Operation[type].push_back(
        ViewOperation{ViewOperation::Operation::Destroy, nullptr});
  }
  RemoveVisible(type);
  ReleaseUnusedAssets();
}

// An unknown name is ignored without a log line, unlike in ShowView.
void ViewManager::Destroy(const std::string& name) {
  ViewType t = Name2Type(name);
  if (t) Destroy(t);
}

void ViewManager::DestroyAll() {
  DestroyAllExcept({});
}

void ViewManager::DestroyAllExcept(const std::set<ViewType>& except) {
  ShowChains.clear();
  std::vector<std::pair<ViewType, engine::Handle<View>>> entries;
  // The entries are copied out first because DoDestroy runs panel hooks that may change the cache.
  for (auto* n = m_views.Head(); n; n = n->Next()) entries.emplace_back(n->Key(), n->Value());
  // Oldest first, so that the kept panels go back into the cache in their order of use.
  std::reverse(entries.begin(), entries.end());
  std::vector<std::pair<ViewType, engine::Handle<View>>> kept;
  for (auto& [t, h] : entries) {
    if (except.count(t)) {
      kept.emplace_back(t, h);
      continue;
    }
    mDicViewType2Operation.erase(t);
    if (View* v = h.Get()) v->DoDestroy();
  }
  // With the rule detached, clearing and refilling the cache cannot reach OnCacheOverflow, which
  // would refuse active panels or destroy hidden ones.
  auto rule = std::move(m_views.onRemoveEntry);
  m_views.onRemoveEntry = nullptr;
  m_views.Clear(false);
  // The kept panels stay known: forgetting them would make the next show load a second
  // instance while the first is still on screen.
  for (auto& [t, h] : kept)
    if (h) m_views.Set(t, h);
  // A class stays visible only if it is both excepted and back in the cache.
  std::erase_if(m_visible, [&](ViewType t) { return !except.count(t) || !m_views.ContainsKey(t); });
  m_loading.clear();
  // Per-class listeners go for every class, the excepted ones included; the all-panels lists and
  // the static events remain.
  mDicOnShowEvent.clear();
  mDicOnHideEvent.clear();
  ReleaseUnusedAssets();
  m_views.onRemoveEntry = std::move(rule);
}

bool ViewManager::OnCacheOverflow(ViewType type, const engine::Handle<View>& handle, bool) {
  View* v = handle.Get();
  if (!v) return true;  // already gone
  // A hidden parent on the chain must survive, since HideView shows it again when its child
  // closes. Other inactive panels are destroyed here, before their entry goes.
  if (v->Owner().ActiveSelf() || OnShowChain(type)) return false;
  RemoveVisible(type);
  v->DoDestroy();
  return true;
}

// --- Prepare and waits ---------------------------------------------------------------------------

void ViewManager::Prepare(ViewType type, const std::any& param) {
  if (!type) return;
  if (View* v = Cached(type)) {
    v->DoPrepare(param);
    return;
  }
  LoadContext ctx;
  ctx.viewType = type;
  ctx.param = param;
  ctx.aim = LoadContext::Aim::prepare;
  Load(type, std::move(ctx));
}

engine::RoutineHandle ViewManager::WaitShow(ViewType type) {
  // The class is passed as a parameter, not captured: the lambda is a temporary that is gone once
  // this statement ends, while a coroutine's parameters are copied into its own frame and live as
  // long as it does.
  return Utils::StartConroutine([](ViewType t) -> engine::Routine {
    if (!co_await engine::UntilOr([t] { return ViewManager::GetInstance().IsShow(t); },
                                  kPanelWaitSeconds))
      Log::Warning("[ViewManager.WaitShow] " + NameOf(t) + " did not show in time");
  }(type));
}

engine::RoutineHandle ViewManager::WaitHide(ViewType type) {
  return Utils::StartConroutine([](ViewType t) -> engine::Routine {
    // The condition already holds for a class that was never shown or is still loading.
    if (!co_await engine::UntilOr([t] { return !ViewManager::GetInstance().IsShow(t); },
                                  kPanelWaitSeconds))
      Log::Warning("[ViewManager.WaitHide] " + NameOf(t) + " did not hide in time");
  }(type));
}

// --- Events --------------------------------------------------------------------------------------

int ViewManager::AddClassListener(std::map<ViewType, ListenerList>& dic, const ListenerList& all,
                                  ViewType type, TypeDelegate fn) {
  auto it = dic.find(type);
  // A class's first listener starts its list as a copy of the all-panels list. With all-panels
  // tokens 1 and 2, the next class listener gets 3 and the list holds 1, 2, 3. Listeners added for
  // all panels later do not join a list already started.
  if (it == dic.end()) it = dic.emplace(type, all).first;
  int token = mNextToken++;
  it->second.push_back(Listener{token, std::move(fn)});
  return token;
}

void ViewManager::RemoveClassListener(std::map<ViewType, ListenerList>& dic, ViewType type,
                                      int token) {
  auto it = dic.find(type);
  if (it == dic.end()) return;
  auto& l = it->second;
  l.erase(std::remove_if(l.begin(), l.end(), [&](const Listener& x) { return x.token == token; }),
          l.end());
}

int ViewManager::AddOnShowEvent(TypeDelegate listener) {
  int token = mNextToken++;
  mOnShowEvent.push_back(Listener{token, std::move(listener)});
  return token;
}
int ViewManager::AddOnHideEvent(TypeDelegate listener) {
  int token = mNextToken++;
  mOnHideEvent.push_back(Listener{token, std::move(listener)});
  return token;
}
// Takes the listener out of the all-panels list only. Copies in class lists keep the same token
// and are removed with the overload that takes a class.
void ViewManager::RemoveOnShowEvent(int token) {
  std::erase_if(mOnShowEvent, [&](const Listener& x) { return x.token == token; });
}
void ViewManager::RemoveOnHideEvent(int token) {
  std::erase_if(mOnHideEvent, [&](const Listener& x) { return x.token == token; });
}

void ViewManager::Raise(std::map<ViewType, ListenerList>& dic, ViewType type) {
  auto it = dic.find(type);
  if (it == dic.end() || it->second.empty()) return;
  // A listener may add or remove listeners while it runs, which would invalidate the loop over the
  // stored list. One removed during the raise is therefore still called this time.
  ListenerList copy = it->second;
  for (auto& l : copy) {
    // Guarded one by one, so a listener that throws a std::exception does not keep the rest from
    // being called.
    try {
      if (l.fn) l.fn(type);
    } catch (const std::exception& e) {
      Log::Exception(e, "[ViewManager.OnShowEvent]");
    }
  }
}

void ViewManager::OnShowEvent(ViewType type) {
  Raise(mDicOnShowEvent, type);
  OnViewShown.Raise(type);
}
void ViewManager::OnHideEvent(ViewType type) {
  Raise(mDicOnHideEvent, type);
  OnViewHidden.Raise(type);
}

// --- Lookups -------------------------------------------------------------------------------------

std::shared_ptr<eui::UIAtlas> ViewManager::GetAtlas(const std::string& name) {
  return eui::Resources::LoadAtlas(std::string(ATLAS_PREFAB_PATH) + "/" + name);
}

// Scales screen pixels to UI units and moves the origin to the screen centre. With an active
// height of 640 on a 1920 x 1280 screen the scale is 0.5 and the UI area 960 x 640, so touch (960,
// 640) gives (0, 0) and touch (0, 0) gives (-480, -320).
engine::Vector3 ViewManager::GetUiPosFromTouchPos(engine::Vector2 touch) {
  auto* root = GetInstance().uiRoot();
  // Without a UI root, as before Init, a height of 640 is assumed.
  float activeHeight = root ? static_cast<float>(root->activeHeight()) : 640.0f;
  float sw = static_cast<float>(engine::Device::ScreenWidth());
  float sh = static_cast<float>(engine::Device::ScreenHeight());
  // Keeps the division below from a zero height.
  if (sh <= 0) return {};
  float s = activeHeight / sh;
  float W = std::ceil(s * sw), H = std::ceil(s * sh);
  return {touch.x * s - W * 0.5f, touch.y * s - H * 0.5f, 0};
}

engine::Event<ViewType> ViewManager::OnViewShown{"ViewManager.OnViewShown"};
engine::Event<ViewType> ViewManager::OnViewHidden{"ViewManager.OnViewHidden"};

const engine::Resets::Entry kViewManagerResetEntry{"ViewManager", engine::Resets::kUi,
                                                   &ViewManager::Reset};
