// ViewManager: the one object through which every panel is loaded, shown, hidden and destroyed.
//
// Callers name a panel by its class. The first show loads the panel's layout from its own
// bundle ("res/platform/ui/" + class name + ".ab", asset named after the class) through the
// resource loader; up to five panels stay in a least-recently-used cache, which never evicts a
// shown panel or one on the show chain. The manager remembers which classes are visible, keeps
// the show chain (a panel opened as the child of another hides its parent and gives it back
// when it closes), and records hide, destroy and child-show requests that arrive while a class
// is loading so they take effect, in order, once it has loaded. It raises per-class show and
// hide events, converts touch positions to UI coordinates and finds sprite atlases.
//
// A load that fails (missing bundle, bad layout) is logged; the class leaves the loading set and
// its recorded requests are dropped, so a later show loads it again. DestroyAllExcept keeps the
// excepted panels cached (and visible when they are), so they are not loaded a second time.
//
// Main thread only. Load completions arrive on the main thread, possibly inside the call that
// started the load (when the loader still holds the bundle).
#pragma once

#include <any>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/LRU.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Resets.h"
#include "engine/Routine.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "ui/View.h"
#include "ui/ViewType.h"

class ViewManager {
 public:
  using View = ui::View;
  using ViewType = ui::ViewType;
  // Called with the panel class.
  using TypeDelegate = std::function<void(ViewType)>;

  static constexpr const char* VIEW_PREFAB_PATH = "UI";
  static constexpr const char* VIEW_AB_PATH = "/res/platform/ui/";
  static constexpr const char* ATLAS_PREFAB_PATH = "atlas";
  static constexpr int VIEW_CACHE_CAPACITY = 5;

  struct LoadContext {
    enum class Aim { show = 0, prepare = 1 };
    ViewType parentView = nullptr;
    ViewType childView = nullptr;
    int showLayer = -1;
    ViewType viewType = nullptr;
    std::any param;
    bool modal = false;
    Aim aim = Aim::show;
  };

  struct ViewOperation {
    enum class Operation { Hide = 0, Destroy = 1, Showchild = 2 };
    Operation operation = Operation::Hide;
    ViewType context = nullptr;  // Hide: the child to pass on; Showchild: the parent to hide
  };

  struct LoadUIContext {
    std::string viewName;
    ViewType viewType = nullptr;
    LoadContext loadContext;
  };

  static ViewManager& GetInstance();
  // A fresh manager (tests): nothing cached, loading or visible, no class-wide listener; Init
  // must run again.
  static void Reset();

  void Init(engine::SceneObject* root);
  engine::ui::UICamera* uiCamera() const { return m_uiCamera.Get(); }
  engine::ui::UIRoot* uiRoot() const { return m_uiRoot.Get(); }
  engine::ui::UIPanel* uiPanel() const { return m_uiPanel.Get(); }

  void addView(View* view);

  // --- Showing and hiding -------------------------------------------------------------------
  template <class T>
  void ShowView(int layer = -1, const std::any& param = {}, bool modal = false,
                bool singleton = true) {
    ShowView(ui::ViewTypeOf<T>(), layer, param, modal, singleton);
  }
  void ShowView(ViewType type, int layer = -1, const std::any& param = {}, bool modal = false,
                bool singleton = true);
  void ShowView(const std::string& name, int layer = -1, const std::any& param = {},
                bool modal = false, bool singleton = true);
  template <class T>
  void ShowModalView(int layer = -1, const std::any& param = {}) {
    ShowView(ui::ViewTypeOf<T>(), layer, param, true, true);
  }
  void ShowModalView(const std::string& name, int layer = -1, const std::any& param = {});

  template <class T>
  void ShowChildView(ViewType parentType, int layer = -1, const std::any& param = {},
                     bool modal = false, bool singleton = true) {
    ShowChildView(ui::ViewTypeOf<T>(), parentType, layer, param, modal, singleton);
  }
  void ShowChildView(ViewType selfType, ViewType parentType, int layer = -1,
                     const std::any& param = {}, bool modal = false, bool singleton = true);
  void ShowChildView(const std::string& selfName, const std::string& parentName, int layer = -1,
                     const std::any& param = {}, bool modal = false);

  template <class T>
  void HideView() {
    HideView(ui::ViewTypeOf<T>());
  }
  void HideView(ViewType type, const std::any& parentParam = {});
  void HideAll();
  void HideAllExcept(ViewType except);
  void HideAllExcept(const std::set<ViewType>& except);

  template <class T>
  void Destroy() {
    Destroy(ui::ViewTypeOf<T>());
  }
  void Destroy(ViewType type);
  void Destroy(const std::string& name);
  void DestroyAll();
  void DestroyAllExcept(const std::set<ViewType>& except);

  template <class T>
  bool IsShow() const {
    return IsShow(ui::ViewTypeOf<T>());
  }
  bool IsShow(ViewType type) const;

  template <class T>
  T* GetView() {
    return dynamic_cast<T*>(GetView(ui::ViewTypeOf<T>()));
  }
  View* GetView(ViewType type);

  template <class T>
  void Prepare(const std::any& param = {}) {
    Prepare(ui::ViewTypeOf<T>(), param);
  }
  void Prepare(ViewType type, const std::any& param = {});

  // Waits that end when the panel shows (hides), or after kPanelWaitSeconds with a log line,
  // so that a panel whose load fails never holds its caller for good.
  static constexpr double kPanelWaitSeconds = 10.0;
  engine::RoutineHandle WaitShow(ViewType type);
  engine::RoutineHandle WaitHide(ViewType type);

  void ClearShowChains() { ShowChains.clear(); }
  void PushInShowChain(ViewType type) { ShowChains.push_back(type); }

  // The core of every show.
  void DoShowView(ViewType viewType, ViewType parentView, ViewType childView, int layer,
                  const std::any& param, bool modal, bool singleton);
  void DoHideView(ViewType viewType, ViewType childView);

  // --- Events -------------------------------------------------------------------------------
  template <class T>
  int AddOnShowEvent(TypeDelegate listener) {
    return AddClassListener(mDicOnShowEvent, mOnShowEvent, ui::ViewTypeOf<T>(),
                            std::move(listener));
  }
  template <class T>
  int AddOnHideEvent(TypeDelegate listener) {
    return AddClassListener(mDicOnHideEvent, mOnHideEvent, ui::ViewTypeOf<T>(),
                            std::move(listener));
  }
  int AddOnShowEvent(ViewType type, TypeDelegate listener) {
    return AddClassListener(mDicOnShowEvent, mOnShowEvent, type, std::move(listener));
  }
  int AddOnHideEvent(ViewType type, TypeDelegate listener) {
    return AddClassListener(mDicOnHideEvent, mOnHideEvent, type, std::move(listener));
  }
  void RemoveOnShowEvent(ViewType type, int token) {
    RemoveClassListener(mDicOnShowEvent, type, token);
  }
  void RemoveOnHideEvent(ViewType type, int token) {
    RemoveClassListener(mDicOnHideEvent, type, token);
  }
  // The all-panels lists: copied into a class's list when that class's list is started.
  int AddOnShowEvent(TypeDelegate listener);
  int AddOnHideEvent(TypeDelegate listener);
  void RemoveOnShowEvent(int token);
  void RemoveOnHideEvent(int token);
  void OnShowEvent(ViewType type);
  void OnHideEvent(ViewType type);
  // Every panel's show and hide, whatever its class, raised after the lists above: for the
  // layers above the panels that follow all of them (the caption that comes up with the login
  // panels). Class-wide; Reset empties them along with the manager.
  static engine::Event<ViewType> OnViewShown;
  static engine::Event<ViewType> OnViewHidden;

  // --- Lookups ------------------------------------------------------------------------------
  static ViewType Name2Type(const std::string& name) { return ui::FindViewType(name); }
  static const std::string& Type2Name(ViewType type) { return ui::NameOf(type); }
  static std::shared_ptr<engine::ui::UIAtlas> GetAtlas(const std::string& name);
  static engine::Vector3 GetUiPosFromTouchPos(engine::Vector2 touch);

  // --- State (tests read it) ----------------------------------------------------------------
  const std::vector<ViewType>& GetShowChains() const { return ShowChains; }
  const std::vector<ViewType>& Visible() const { return m_visible; }
  bool IsLoading(ViewType type) const { return mSetIsLoading.count(type) != 0; }
  bool AnyLoading() const { return !mSetIsLoading.empty(); }
  int CachedCount() const { return m_views.Count(); }
  bool IsCached(ViewType type) const { return m_views.ContainsKey(type); }
  // The resource address of a class's layout.
  static std::string ResourceAddress(const std::string& className);

 private:
  struct Listener {
    int token;
    TypeDelegate fn;
  };
  using ListenerList = std::vector<Listener>;

  ViewManager();
  void Load(ViewType viewType, LoadContext ctx);
  void OnUILoaded(const std::string& path, const std::any& data, const std::any& context);
  void OnUILoadError(const std::string& path, const std::string& error, const std::any& context);
  bool OnCacheOverflow(ViewType type, const engine::Handle<View>& view, bool force);
  void AddVisible(ViewType type);
  void RemoveVisible(ViewType type);
  bool OnShowChain(ViewType type) const;
  View* Cached(ViewType type);
  int AddClassListener(std::map<ViewType, ListenerList>& dic, const ListenerList& all,
                       ViewType type, TypeDelegate fn);
  void RemoveClassListener(std::map<ViewType, ListenerList>& dic, ViewType type, int token);
  void Raise(std::map<ViewType, ListenerList>& dic, ViewType type);
  void ReleaseUnusedAssets();

  engine::Handle<engine::ui::UIRoot> m_uiRoot;
  engine::Handle<engine::ui::UICamera> m_uiCamera;
  engine::Handle<engine::ui::UIPanel> m_uiPanel;
  LRU<ViewType, engine::Handle<View>> m_views{VIEW_CACHE_CAPACITY};
  std::vector<ViewType> ShowChains;
  std::set<ViewType> m_loading;
  std::vector<ViewType> m_visible;
  std::map<ViewType, ListenerList> mDicOnShowEvent;
  std::map<ViewType, ListenerList> mDicOnHideEvent;
  ListenerList mOnShowEvent;
  ListenerList mOnHideEvent;
  std::map<ViewType, std::list<ViewOperation>> mDicViewType2Operation;
  std::set<ViewType> mSetIsLoading;
  int mNextToken = 1;
};
