/*
 * Runs the life cycle of a panel and offers static helpers for its widgets. Show, Hide and Destroy
 * pass a request to ViewManager under the type found from the object's name, while DoShow, DoHide
 * and DoDestroy work on the object and call the panel's hooks through Guard, so that a throwing
 * hook is logged and the cycle goes on. Initialisation happens once, at the first tick or the
 * first DoShow, whichever comes earlier, and mInited and mStarted record it.
 */
#include "ui/View.h"

#include <exception>

#include "config/TextTables.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Resources.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "ui/Carriers.h"
#include "ui/UIImage.h"
#include "ui/ViewManager.h"

namespace ui {

using engine::Log;
using engine::SceneObject;
namespace eui = engine::ui;

// Returns true only when f ran to its end; what f changed before throwing stays changed. For a
// panel named Bag the text reads "[view]show view Bag error.", and exceptionFirst merely picks
// which of the two log entries comes first.
template <class F>
bool View::Guard(const char* what, bool exceptionFirst, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    std::string text = std::string(what) + Owner().Name() + " error.";
    if (exceptionFirst) {
      Log::Exception(e);
      Log::Error(text);
    } else {
      Log::Error(text);
      Log::Exception(e);
    }
  } catch (...) {
    std::string text = std::string(what) + Owner().Name() + " error.";
    if (exceptionFirst) {
      Log::Exception("unknown exception");
      Log::Error(text);
    } else {
      Log::Error(text);
      Log::Exception("unknown exception");
    }
  }
  return false;
}

// Moves the whole panel to a new depth while keeping the spacing of nested panels: with the root
// going from 10 to 30, a nested panel at 12 ends at 32. A root without a UIPanel changes its z
// alone.
void View::SetLayer(int value) {
  mLayer = value;
  SceneObject& root = Owner();
  if (auto* p = root.GetComponent<eui::UIPanel>()) {
    int old = p->depth;
    p->depth = value;
    for (eui::UIPanel* other : root.GetComponentsInChildren<eui::UIPanel>(true)) {
      // The search also returns the root's own panel, which already has its new depth and would be
      // shifted a second time.
      if (other == p) continue;
      other->depth = value + (other->depth - old);
    }
  }
  engine::Vector3 pos = root.LocalPosition();
  // Higher layers get a smaller z, so layer 30 sits at -30.
  pos.z = static_cast<float>(-value);
  root.SetLocalPosition(pos);
}

// The type is looked up from the object's name on each call, so renaming the object changes which
// view the manager calls act on.
ViewType View::RealType() const {
  return ViewManager::Name2Type(Owner().Name());
}

bool View::IsShow() const {
  return Owner().ActiveSelf();
}

void View::OnCreated() {
  if (auto* cam = ViewManager::GetInstance().uiCamera()) {
    Owner().SetParent(&cam->Owner(), false);
  }
  // Set after the parenting, so that these values are relative to the camera's object.
  Owner().SetLocalScale({1, 1, 1});
  Owner().SetLocalPosition({0, 0, 0});
}

void View::OnFirstTick() {
  mStarted = true;
  if (!mInited) {
    // Set before the hook runs, so an onInit that throws is not tried again by a later show.
    mInited = true;
    Guard("[view]init view ", false, [&] { onInit(); });
  }
}

void View::DoPrepare(const std::any& param) {
  Guard("[view]prepare view ", false, [&] { onPrepare(param); });
}

namespace {
// The box collider of the object that is not already on its way out, or null.
eui::BoxCollider* LiveCollider(SceneObject& obj) {
  // DoShow may have asked for a box's removal earlier in the same frame. Skipping such a box lets
  // a new modal show add a fresh one instead of relying on one about to vanish.
  for (eui::BoxCollider* b : obj.GetComponents<eui::BoxCollider>())
    if (!b->IsDestroyRequested()) return b;
  return nullptr;
}
}  // namespace

void View::AddModalCollider(SceneObject& obj) {
  // A collider already present is kept with its own size and centre.
  if (LiveCollider(obj)) return;
  auto& box = obj.AddComponent<eui::BoxCollider>();
  // Reaches 5000 units to each side of the centre. The z offset of 5 points away from the
  // direction in which SetLayer moves higher layers.
  box.size = {10000, 10000, 0};
  box.center = {0, 0, 5};
}

// Applies layer and collider first, then initialises if needed, then activates the object and runs
// the show hooks. The first two steps take effect even when the panel is already visible.
void View::DoShow(ViewType parentView, ViewType childView, int viewLayer, const std::any& param,
                  bool modal) {
  SceneObject& root = Owner();
  // A negative layer means keep the current one.
  if (viewLayer >= 0) SetLayer(viewLayer);
  if (modal) {
    AddModalCollider(root);
  } else if (auto* box = LiveCollider(root)) {
    // Taken off at once, so that the panel no longer catches touches from this moment.
    box->SetEnabled(false);
    engine::Destroy(box);
    if (!engine::Engine::InFrame()) engine::Engine::FlushDestroys();
  }
  // onInit runs before the object is activated here, so the show hooks find the panel initialised.
  if (!mInited) {
    mInited = true;
    Guard("[view]init view ", false, [&] { onInit(); });
    mStarted = true;
  } else if (!mStarted) {
    // Initialised but not started is the state while onInit runs from the branch above, so a
    // nested show of the same panel stops here.
    return;
  }
  // For a panel already active, neither the hooks nor the show event run again, and the new param
  // is not delivered.
  if (root.ActiveSelf()) return;
  root.SetActive(true);
  // mFilledHero is set after FillLabels returns, so a throw there means another attempt at the
  // next show. A failure in this block leaves the object active.
  bool ok = Guard("[view]show view ", true, [&] {
    if (!mFilledHero) {
      FillLabels();
      mFilledHero = true;
    }
    beforeShow();
    onShow(param, parentView, childView);
  });
  // A failed show is not announced as a show.
  if (ok) ViewManager::GetInstance().OnShowEvent(RealType());
}

// Labels without an IDCarrier keep their text; an id with no row in the strings table empties the
// label.
void View::FillLabels() {
  for (eui::UILabel* label : Owner().GetComponentsInChildren<eui::UILabel>(true)) {
    if (auto* carrier = label->Owner().GetComponent<IDCarrier>()) {
      const auto* row = cfg::Strings::Get(carrier->id);
      label->SetText(row ? row->content : std::string());
    }
  }
}

void View::DoHide(ViewType childView) {
  SceneObject& root = Owner();
  // The hooks and the hide event come before deactivation, so they still see an active object. A
  // panel that is not started or already inactive is just switched off.
  if (mStarted && root.ActiveSelf()) {
    Guard("[view]hide view ", false, [&] { onHide(childView); });
    // What the base joined goes even when the panel's own hide failed.
    Guard("[view]hide view ", false, [&] { afterHide(); });
    ViewManager::GetInstance().OnHideEvent(RealType());
  }
  root.SetActive(false);
}

void View::DoDestroy() {
  // Makes a later show fill the labels again.
  mFilledHero = false;
  // A visible panel is hidden through the manager first, so that onDestroy comes after the hide
  // request.
  if (IsShow()) Hide();
  Guard("[view]destroy view ", false, [&] { onDestroy(); });
  SceneObject& root = Owner();
  root.SetActive(false);
  root.Destroy();
  // Outside a frame nothing of the panel's own code is running: it goes at once.
  if (!engine::Engine::InFrame()) engine::Engine::FlushDestroys();
}

void View::Show(int viewLayer, const std::any& param, bool modal) {
  ViewManager::GetInstance().DoShowView(RealType(), nullptr, nullptr, viewLayer, param, modal,
                                        true);
}

void View::ShowChildView(const std::string& childView, int showLayer, const std::any& param,
                         bool modal) {
  ViewManager::GetInstance().ShowChildView(childView, Owner().Name(), showLayer, param, modal);
}

void View::ShowChildViewType(ViewType child, int showLayer, const std::any& param, bool modal) {
  ViewManager::GetInstance().ShowChildView(child, RealType(), showLayer, param, modal, true);
}

void View::Hide(const std::any& parentParam) {
  ViewManager::GetInstance().HideView(RealType(), parentParam);
}

void View::Destroy() {
  ViewManager::GetInstance().Destroy(RealType());
}

// --- Static helpers -----------------------------------------------------------------------------

void View::SetLabelText(SceneObject* obj, const std::string& text) {
  // As in the helpers below, a null object or a missing component is silently ignored; the getters
  // then answer with empty text or false.
  if (!obj) return;
  if (auto* l = obj->GetComponent<eui::UILabel>()) l->SetText(text);
}
void View::SetLabelText(SceneObject* obj, int text) {
  SetLabelText(obj, std::to_string(text));
}
void View::SetLabelText(SceneObject* obj, const std::string& text, engine::Color color) {
  if (!obj) return;
  if (auto* l = obj->GetComponent<eui::UILabel>()) {
    l->SetText(text);
    l->color = color;
  }
}
void View::SetLabelText(SceneObject* obj, int text, engine::Color color) {
  SetLabelText(obj, std::to_string(text), color);
}
void View::SetLabelText(SceneObject* obj, const std::string& text, engine::Color color,
                        eui::UILabel::Effect effect) {
  if (!obj) return;
  if (auto* l = obj->GetComponent<eui::UILabel>()) {
    l->SetText(text);
    l->color = color;
    l->effectStyle = effect;
  }
}
std::string View::GetLabelText(SceneObject* obj) {
  if (!obj) return {};
  auto* l = obj->GetComponent<eui::UILabel>();
  return l ? l->text() : std::string();
}
void View::SetLabelColor(SceneObject* obj, engine::Color color) {
  if (!obj) return;
  if (auto* l = obj->GetComponent<eui::UILabel>()) l->color = color;
}
void View::SetWidgetColor(SceneObject* obj, engine::Color color) {
  if (!obj) return;
  if (auto* w = obj->GetComponent<eui::UIWidget>()) w->color = color;
}
void View::SetWidgetAlpha(SceneObject* obj, float a) {
  if (!obj) return;
  if (auto* w = obj->GetComponent<eui::UIWidget>()) w->SetAlpha(a);
}
void View::SetProgressBar(SceneObject* obj, float progress) {
  if (!obj) return;
  if (auto* s = obj->GetComponent<eui::UISlider>()) s->SetValue(progress);
}
void View::SetProgressBar(SceneObject* obj, float cur, float max) {
  // A zero max counts as full, which also avoids dividing by zero: 30 of 120 gives 0.25, and 0 of
  // 0 gives 1. The ratio is not clamped here.
  SetProgressBar(obj, max == 0 ? 1.0f : cur / max);
}
void View::SetCheckbox(SceneObject* obj, bool bChecked) {
  if (!obj) return;
  if (auto* t = obj->GetComponent<eui::UIToggle>()) t->SetValue(bChecked);
}
bool View::IsCheckboxChecked(SceneObject* obj) {
  if (!obj) return false;
  auto* t = obj->GetComponent<eui::UIToggle>();
  return t ? t->value() : false;
}
void View::SetToggleGroup(SceneObject* obj, int group) {
  if (!obj) return;
  if (auto* t = obj->GetComponent<eui::UIToggle>()) t->group = group;
}
void View::EnableCheckbox(SceneObject* obj, bool bEnable) {
  if (!obj) return;
  if (auto* b = obj->GetComponent<eui::UIButton>()) b->isEnabled = bEnable;
  if (auto* s = obj->GetComponent<eui::UIButtonScale>()) s->SetEnabled(bEnable);
  if (auto* t = obj->GetComponent<eui::UIToggle>()) t->SetValue(bEnable);
}
bool View::IsCheckboxEnable(SceneObject* obj) {
  if (!obj) return false;
  // The button decides when there is one; the toggle's own state counts only without it, and an
  // object with neither reads as disabled.
  if (auto* b = obj->GetComponent<eui::UIButton>()) return b->isEnabled;
  if (auto* t = obj->GetComponent<eui::UIToggle>()) return t->Enabled();
  return false;
}
void View::EnableButton(SceneObject* obj, bool bEnable) {
  if (!obj) return;
  if (auto* b = obj->GetComponent<eui::UIButton>()) b->isEnabled = bEnable;
}
void View::SetBoxColliderEnable(SceneObject* obj, bool enable) {
  if (!obj) return;
  if (auto* b = obj->GetComponent<eui::BoxCollider>()) b->SetEnabled(enable);
}
void View::SetUIInput(SceneObject* obj, const std::string& value) {
  if (!obj) return;
  if (auto* i = obj->GetComponent<eui::UIInput>()) i->SetValue(value);
}
std::string View::GetUiInputValue(SceneObject* obj) {
  if (!obj) return {};
  auto* i = obj->GetComponent<eui::UIInput>();
  return i ? i->value() : std::string();
}
void View::SetImagePath(SceneObject* obj, const std::string& path, bool grey) {
  if (!obj) return;
  if (auto* img = obj->GetComponent<UIImage>()) img->SetImagePath(path, grey);
}
void View::SetUISpriteName(SceneObject* obj, const std::string& name, bool grey) {
  if (!obj) return;
  // A name with a slash carries its atlas: "common/btn_ok" selects sprite btn_ok in atlas common.
  // Without a slash the atlas stays as it is.
  if (name.find('/') != std::string::npos) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
      size_t slash = name.find('/', start);
      // At the last part slash is npos, and the huge count makes substr take the rest of the name.
      parts.push_back(name.substr(start, slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    // The slash found above guarantees at least two parts; parts after the second are not used.
    SetUISpriteName(obj, parts[0], parts[1], grey);
    return;
  }
  if (auto* g = obj->GetComponent<UIGraySprite>()) g->SetIsGray(grey);
  if (auto* s = obj->GetComponent<eui::UISprite>()) s->SetSpriteName(name);
}
void View::SetUISpriteName(SceneObject* obj, const std::string& atlasName,
                           const std::string& spriteName, bool grey) {
  if (!obj) return;
  if (auto* g = obj->GetComponent<UIGraySprite>()) g->SetIsGray(grey);
  if (auto* s = obj->GetComponent<eui::UISprite>()) {
    s->SetAtlas(ViewManager::GetAtlas(atlasName));
    s->SetSpriteName(spriteName);
  }
}
void View::SetUITextureName(SceneObject* obj, const std::string& path) {
  if (!obj) return;
  if (auto* t = obj->GetComponent<eui::UITexture>())
    t->SetMainTexture(eui::Resources::LoadTexture(path));
}
void View::SetLocalZ(SceneObject* obj, float z) {
  if (!obj) return;
  engine::Vector3 p = obj->LocalPosition();
  p.z = z;
  obj->SetLocalPosition(p);
}
void View::Bind(SceneObject* obj, std::function<void(SceneObject&)> onClick) {
  if (!obj) return;
  // Assigning replaces the handler bound before, so an object has one click handler through this
  // path.
  eui::UIEventListener::Get(*obj).onClick = std::move(onClick);
}
// Finds in obj the counterpart of child in parent, for two trees with the same names. If child
// lies at a/b below parent, the result is obj's own a/b.
SceneObject* View::GetRelativePathSceneObject(SceneObject* obj, SceneObject* parent,
                                              SceneObject* child) {
  if (!obj || !parent || !child) return nullptr;
  if (obj == parent) return child;
  std::string path;
  for (SceneObject* o = child; o && o != parent; o = o->Parent()) {
    // The walk goes upwards, so each name is put in front: "b" first, then "a/b".
    path = path.empty() ? o->Name() : o->Name() + "/" + path;
    if (!o->Parent()) return nullptr;  // child is not below parent
  }
  return obj->Find(path);
}
void View::SetPrefabAllLabelsDefaultFont(SceneObject* obj) {
  if (!obj) return;
  std::string font = GetDefaultFont();
  for (auto* l : obj->GetComponentsInChildren<eui::UILabel>(true)) l->font = font;
}
// OnLockCameraRotate is defined further down and so is constructed after this entry; the lambda
// touches it only when it is run.
const engine::Resets::Entry kViewResetEntry("ui::View", engine::Resets::kUi,
                                            [] { View::OnLockCameraRotate.Clear(); });

void View::LockMainSceneRotate() {
  OnLockCameraRotate.Raise(true);
}
void View::UnlockMainSceneRotate() {
  OnLockCameraRotate.Raise(false);
}
// Reads the font straight from the layout data, without building an alert box. A missing layout,
// step or label gives an empty string.
std::string View::GetDefaultFont() {
  const engine::Json::Value* layout = eui::Resources::LoadLayout("UI/AlertBox");
  if (!layout) return {};
  // Walk "m_alert/txt_alert" in the layout data and read the label's font.
  const engine::Json::Value* node = layout;
  // Each step searches only the direct children of the node reached so far. With several children
  // of the same name the last one is taken, as the loop does not stop at a match.
  for (const char* step : {"m_alert", "txt_alert"}) {
    const engine::Json::Value* next = nullptr;
    if (node->contains("children") && (*node)["children"].is_array()) {
      for (const auto& c : (*node)["children"])
        if (engine::Json::Get<std::string>(c, "name", "") == step) next = &c;
    }
    if (!next) return {};
    node = next;
  }
  if (node->contains("components") && (*node)["components"].is_array()) {
    // Here the first UILabel entry wins; one without a font gives an empty string.
    for (const auto& c : (*node)["components"])
      if (engine::Json::Get<std::string>(c, "type", "") == "UILabel")
        return engine::Json::Get<std::string>(c, "font", "");
  }
  return {};
}

engine::Event<bool> View::OnLockCameraRotate{"View.OnLockCameraRotate"};

}  // namespace ui
