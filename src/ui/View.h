// View: the base of every panel.
//
// A panel is a layout of the widget toolkit whose root scene object carries the panel's View
// subclass and is named exactly like that class. View runs the panel's life (initialise once,
// prepare, show, hide, destroy), guards every hook a subclass overrides so that a failing panel
// never breaks its caller, places the panel in depth by its layer, makes it modal on request,
// fills the labels that carry a strings-table id, and offers static helpers that set labels,
// sprites, textures, toggles and sliders on the child objects of a layout.
//
// It does not speak, play sounds or handle gestures: subclasses do that in their hooks,
// usually through TouchMenu and TouchList. Every show, hide and destroy goes through
// ViewManager, which calls DoShow, DoHide, DoPrepare and DoDestroy; the instance methods Show,
// Hide and Destroy only forward to it.
//
// A subclass declares `static constexpr const char* kName = "<ClassName>";`, overrides onInit
// and onDestroy, and overrides OnCreated to call View::OnCreated(), attach its layout bindings
// (AddComponentIfNotExist on named children) and register with ViewManager::addView.
//
// Main thread only.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ui/UILabel.h"
#include "ui/ViewType.h"

namespace ui {

class View : public engine::Component {
 public:
  static constexpr int LAYER_BACKGROUND = 0;
  static constexpr int LAYER_DEFAULT = 50;
  static constexpr int LAYER_MIST = 100;
  static constexpr int LAYER_TOP_MAIN = 150;
  static constexpr int LAYER_DIALOG = 200;
  static constexpr int LAYER_UP_DIALOG = 250;
  static constexpr int LAYER_TOP_DIALOG = 300;
  static constexpr int LAYER_GUIDE = 301;
  static constexpr int LAYER_WAITTING = 350;
  static constexpr int LAYER_ALERT = 400;
  static constexpr int LAYER_TOPPEST = 450;
  static constexpr int LAYER_SPLASH = 550;

  // A line of rich text with its expression objects (kept for layouts; nothing reads it).
  struct RichTextLine {
    std::string text;
    int width = 0;
    std::vector<engine::SceneObject*> listExpression;
    std::vector<engine::Vector3> listExpressionPos;
    int heightOffset = 0;
  };

  int mLayer = LAYER_DEFAULT;
  bool mStarted = false;
  bool mInited = false;
  bool mFilledHero = false;
  bool mHideSceneOnShow = true;
  bool singleton = true;

  int layer() const { return mLayer; }
  void SetLayer(int value);
  // The class registered under the root object's name; null when none is.
  ViewType RealType() const;
  // The root object's own active flag.
  bool IsShow() const;

  // --- Entry points of ViewManager ----------------------------------------------------------
  void DoPrepare(const std::any& param = {});
  void DoShow(ViewType parentView, ViewType childView, int viewLayer = -1,
              const std::any& param = {}, bool modal = false);
  void DoHide(ViewType childView);
  void DoDestroy();

  // --- Forwarding to ViewManager ------------------------------------------------------------
  void Show(int viewLayer = -1, const std::any& param = {}, bool modal = false);
  void ShowModal(int viewLayer = -1, const std::any& param = {}) { Show(viewLayer, param, true); }
  void ShowChildView(const std::string& childView, int showLayer = -1, const std::any& param = {},
                     bool modal = false);
  template <class T>
  void ShowChildView(int showLayer = -1, const std::any& param = {}, bool modal = false) {
    ShowChildViewType(ViewTypeOf<T>(), showLayer, param, modal);
  }
  template <class T>
  void ShowModalChildView(int showLayer = -1, const std::any& param = {}) {
    ShowChildView<T>(showLayer, param, true);
  }
  void ShowChildViewType(ViewType child, int showLayer, const std::any& param, bool modal);
  void Hide(const std::any& parentParam = {});
  void Destroy();

  // --- Static helpers on layout children ----------------------------------------------------
  static void SetLabelText(engine::SceneObject* obj, const std::string& text);
  static void SetLabelText(engine::SceneObject* obj, int text);
  static void SetLabelText(engine::SceneObject* obj, const std::string& text, engine::Color color);
  static void SetLabelText(engine::SceneObject* obj, int text, engine::Color color);
  static void SetLabelText(engine::SceneObject* obj, const std::string& text, engine::Color color,
                           engine::ui::UILabel::Effect effect);
  static std::string GetLabelText(engine::SceneObject* obj);
  static void SetLabelColor(engine::SceneObject* obj, engine::Color color);
  static void SetWidgetColor(engine::SceneObject* obj, engine::Color color);
  static void SetWidgetAlpha(engine::SceneObject* obj, float a);
  static void SetProgressBar(engine::SceneObject* obj, float progress);
  static void SetProgressBar(engine::SceneObject* obj, float cur, float max);
  static void SetCheckbox(engine::SceneObject* obj, bool bChecked);
  static bool IsCheckboxChecked(engine::SceneObject* obj);
  static void SetToggleGroup(engine::SceneObject* obj, int group);
  static void EnableCheckbox(engine::SceneObject* obj, bool bEnable);
  static bool IsCheckboxEnable(engine::SceneObject* obj);
  static void EnableButton(engine::SceneObject* obj, bool bEnable);
  static void SetBoxColliderEnable(engine::SceneObject* obj, bool enable);
  static void SetUIInput(engine::SceneObject* obj, const std::string& value);
  static std::string GetUiInputValue(engine::SceneObject* obj);
  static void SetImagePath(engine::SceneObject* obj, const std::string& path, bool grey = false);
  static void SetUISpriteName(engine::SceneObject* obj, const std::string& name, bool grey = false);
  static void SetUISpriteName(engine::SceneObject* obj, const std::string& atlasName,
                              const std::string& spriteName, bool grey = false);
  static void SetUITextureName(engine::SceneObject* obj, const std::string& path);
  static void SetLocalZ(engine::SceneObject* obj, float z);
  static void Bind(engine::SceneObject* obj, std::function<void(engine::SceneObject&)> onClick);
  // `child` when obj is `parent`; otherwise the object below obj at the path of `child` below
  // `parent`. Null when any is missing.
  static engine::SceneObject* GetRelativePathSceneObject(engine::SceneObject* obj,
                                                         engine::SceneObject* parent,
                                                         engine::SceneObject* child);
  template <class T>
  static T* AddComponentIfNotExist(engine::SceneObject* obj) {
    return obj ? &obj->GetOrAddComponent<T>() : nullptr;
  }
  static void SetPrefabAllLabelsDefaultFont(engine::SceneObject* obj);
  // Lock or unlock the scene camera's rotation (the world joins it).
  static engine::Event<bool> OnLockCameraRotate;
  static void LockMainSceneRotate();
  static void UnlockMainSceneRotate();
  // The font of the label "m_alert/txt_alert" of the built-in layout "UI/AlertBox"; empty when
  // there is none.
  static std::string GetDefaultFont();

  // Adds the modal collider (10000 x 10000 x 0 centred 5 units behind) when the object has no
  // box collider.
  static void AddModalCollider(engine::SceneObject& obj);

 protected:
  virtual void onInit() = 0;
  virtual void onDestroy() = 0;
  virtual void onPrepare(const std::any& param) { (void)param; }
  virtual void onShow(const std::any& param, ViewType parentView, ViewType childView) {
    (void)param;
    (void)parentView;
    (void)childView;
  }
  virtual void onHide(ViewType childView) { (void)childView; }
  // Around the subclass's own hooks, for a base between View and the panels (SpokenPanel):
  // beforeShow runs just before onShow (under its guard), afterHide just after onHide (under a
  // guard of its own, so that it runs even when onHide failed).
  virtual void beforeShow() {}
  virtual void afterHide() {}

  // Parents the panel under the UI camera with scale 1 and position 0.
  void OnCreated() override;
  void OnFirstTick() override;

 private:
  void FillLabels();
  // Runs a hook under its guard; false when it threw.
  template <class F>
  bool Guard(const char* what, bool exceptionFirst, F&& f);
};

}  // namespace ui
