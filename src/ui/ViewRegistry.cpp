/*
 * Teaches the layout builder to turn named JSON entries into UI components, and gives the loader a
 * function that turns an asset template into a scene object. A factory here adds its component to
 * the object it is handed and fills the fields from the entry, passing a default for a key that
 * may be absent. Links to other objects cannot be followed while the tree is still being built, so
 * ReadObjectList postpones them through the layout context. RegisterViews ties both halves
 * together: types first, then the instantiator whose layouts need them.
 */
#include "ui/ViewRegistry.h"

#include "app/LoadMgr.h"
#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Resources.h"
#include "ui/Carriers.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/UIAnimations.h"
#include "ui/UIContext.h"
#include "ui/UIImage.h"
#include "ui/UISceneObjectList.h"
#include "ui/UIScreenAdapt.h"
#include "ui/UIScrollPanel.h"
#include "ui/UITextFrame.h"
#include "ui/ViewManager.h"
#include "ui/VisibleSyncer.h"

namespace ui {

namespace {

using engine::Json;
using engine::SceneObject;
using engine::ui::Layout;
using engine::ui::LayoutContext;
namespace eui = engine::ui;

// Resolves "objects" paths once the layout exists; a missing one is logged and left out.
void ReadObjectList(SceneObject& o, const Json::Value& e, LayoutContext& ctx,
                    std::vector<SceneObject*>* out, const char* type) {
  // The paths are copied out of the entry because the deferred step runs later and must not depend
  // on the JSON still being there. A missing or non-array "objects" gives an empty list, and items
  // that are not strings are skipped.
  std::vector<std::string> paths;
  if (auto it = e.find("objects"); it != e.end() && it->is_array()) {
    for (const auto& p : *it)
      if (p.is_string()) paths.push_back(p.get<std::string>());
  }
  // A handle, not a reference, goes into the deferred step: if the object is gone by then, Get
  // gives null and nothing is written. Callers pass an out that lives in a component of this same
  // object, so that check has to come before any push.
  engine::Handle<SceneObject> self(&o);
  ctx.Defer([self, paths, out, type] {
    SceneObject* owner = self.Get();
    if (!owner) return;
    for (const auto& p : paths) {
      SceneObject* found = LayoutContext::Resolve(*owner, p);
      if (!found) {
        engine::Log::Error(std::string("[Layout.Instantiate] ") + type + " on " + owner->Path() +
                           ": no object " + p);
        // Skipping keeps the order but closes the gap: for paths a, b, c with b missing, c lands
        // at index 1. Code that pairs entries by index must allow for that.
        continue;
      }
      out->push_back(found);
    }
  });
}

// Shared by the sprite factories. Depth, colour and size default to what the sprite already has,
// so an entry with only "width" 40 on a 100 by 100 sprite makes it 40 by 100. The sprite name has
// no such fallback: without the key it is set to empty.
void ReadSprite(eui::UISprite& s, const Json::Value& e) {
  s.depth = Json::Get<int>(e, "depth", s.depth);
  s.color = Layout::ReadColor(e, "color", s.color);
  s.SetDimensions(Json::Get<int>(e, "width", s.width()), Json::Get<int>(e, "height", s.height()));
  std::string atlas = Json::Get<std::string>(e, "atlas", "");
  // The folder is added here, so a layout writes "common" to load "atlas/common". Without a name
  // the sprite keeps the atlas it has.
  if (!atlas.empty()) s.SetAtlas(eui::Resources::LoadAtlas("atlas/" + atlas));
  s.SetSpriteName(Json::Get<std::string>(e, "sprite", ""));
}

// Builds the object for a loaded template: a widget tree when the entry is a layout, otherwise a
// bare object.
SceneObject* InstantiateTemplate(const AssetTemplate& tmpl) {
  const std::string& entry = tmpl.EntryName();
  // The length test must come first: on a shorter name the unsigned subtraction would wrap and
  // compare would throw. For "BagPanel.json", 13 characters, the comparison starts at 8. It is
  // case-sensitive, so ".JSON" does not count as a layout.
  bool isLayout = entry.size() >= 5 && entry.compare(entry.size() - 5, 5, ".json") == 0;
  SceneObject* go = nullptr;
  if (isLayout) {
    std::string text = tmpl.Text();
    go = Layout::Instantiate(std::string_view(text));
  }
  // Reached both by entries that are not layouts and by layouts that gave no object, so a failed
  // build still yields an object to work with.
  if (!go) go = SceneObject::Create(tmpl.Name());
  // Replaces whatever name the layout gave its root, so the object is found under the template's
  // name.
  go->SetName(tmpl.Name());
  return go;
}

}  // namespace

// The strings are the type names that layouts write, so renaming one here breaks the layouts that
// use it.
void RegisterLayoutTypes() {
  Layout::Register("TouchMenu", [](SceneObject& o, const Json::Value&, LayoutContext&) {
    o.AddComponent<TouchMenu>();
  });
  Layout::Register("TouchList", [](SceneObject& o, const Json::Value&, LayoutContext&) {
    o.AddComponent<TouchList>();
  });
  Layout::Register("UISceneObjectList", [](SceneObject& o, const Json::Value& e, LayoutContext& c) {
    auto& l = o.AddComponent<UISceneObjectList>();
    // The list's address is kept until the deferred step, so objects is still empty when this
    // factory returns.
    ReadObjectList(o, e, c, &l.objects, "UISceneObjectList");
  });
  Layout::Register("UILayerout", [](SceneObject& o, const Json::Value& e, LayoutContext& c) {
    auto& l = o.AddComponent<UILayerout>();
    // Only the exact word "Vertical" selects the vertical style; "vertical" or a misspelling ends
    // up horizontal.
    l.style = Json::Get<std::string>(e, "style", "Horizontal") == "Vertical"
                  ? UILayerout::Style::Vertical
                  : UILayerout::Style::Horizontal;
    ReadObjectList(o, e, c, &l.objects, "UILayerout");
  });
  Layout::Register("IDCarrier", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    o.AddComponent<IDCarrier>().id = Json::Get<int>(e, "id", 0);
  });
  Layout::Register("IntCarrier", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    o.AddComponent<IntCarrier>().integer = Json::Get<int>(e, "integer", 0);
  });
  Layout::Register("TextCarrier", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    o.AddComponent<TextCarrier>().text = Json::Get<std::string>(e, "text", "");
  });
  Layout::Register("PanelName", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    o.AddComponent<PanelName>().panelName = Json::Get<std::string>(e, "panelName", "Panel");
  });
  Layout::Register("GroupName", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    o.AddComponent<GroupName>().groupName = Json::Get<std::string>(e, "groupName", "Group");
  });
  Layout::Register("UIImage", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& i = o.AddComponent<UIImage>();
    i.path = Json::Get<std::string>(e, "path", "");
    i.grey = Json::Get<bool>(e, "grey", false);
    i.SetDimensions(Json::Get<int>(e, "width", i.width()), Json::Get<int>(e, "height", i.height()));
    // Falls back to 0, whereas ReadSprite keeps the widget's current depth.
    i.depth = Json::Get<int>(e, "depth", 0);
  });
  Layout::Register("UIGraySprite", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& s = o.AddComponent<UIGraySprite>();
    ReadSprite(s, e);
    // Gray unless the entry says false, so naming the type is enough.
    s.SetIsGray(Json::Get<bool>(e, "gray", true));
  });
  Layout::Register("UIMaskSprite", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& s = o.AddComponent<UIMaskSprite>();
    ReadSprite(s, e);
    std::string mask = Json::Get<std::string>(e, "mask", "");
    // The mask name is passed on as written, with no folder put in front as there is for an atlas.
    if (!mask.empty()) s.mask = eui::Resources::LoadTexture(mask);
  });
  Layout::Register("UIHoleSprite", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    ReadSprite(o.AddComponent<UIHoleSprite>(), e);
  });
  Layout::Register("UIBorderExtendSprite",
                   [](SceneObject& o, const Json::Value& e, LayoutContext&) {
                     auto& s = o.AddComponent<UIBorderExtendSprite>();
                     ReadSprite(s, e);
                     s.WHOLE_WIDTH = Json::Get<int>(e, "wholeWidth", 1136);
                     s.WHOLE_HEIGHT = Json::Get<int>(e, "wholeHeight", 720);
                   });
  Layout::Register(
      "UITex", [](SceneObject& o, const Json::Value&, LayoutContext&) { o.AddComponent<UITex>(); });
  Layout::Register("UIAtlasGroup", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    o.AddComponent<UIAtlasGroup>().atlasGroup = Json::Get<std::string>(e, "atlasGroup", "");
  });
  Layout::Register("UIZoom", [](SceneObject& o, const Json::Value&, LayoutContext&) {
    o.AddComponent<UIZoom>();
  });
  Layout::Register("UIDock", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    // The index in this table is cast straight to UIDock::Side, so the order must match that enum:
    // "Top" is at index 3 and becomes the side with value 3. An unknown name matches nothing and
    // leaves the component's own side.
    static const char* sides[] = {"BottomLeft", "Left",  "TopLeft",     "Top",
                                  "TopRight",   "Right", "BottomRight", "Bottom"};
    auto& d = o.AddComponent<UIDock>();
    std::string s = Json::Get<std::string>(e, "dockSide", "BottomLeft");
    for (int i = 0; i < 8; ++i)
      if (s == sides[i]) d.dockSide = static_cast<UIDock::Side>(i);
  });
  Layout::Register("UIDepthAdjust", [](SceneObject& o, const Json::Value&, LayoutContext&) {
    o.AddComponent<UIDepthAdjust>();
  });
  Layout::Register("UINumberAni", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    o.AddComponent<UINumberAni>().duration = Json::Get<float>(e, "duration", 1);
  });
  Layout::Register("UIProgressBarAni", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    o.AddComponent<UIProgressBarAni>().duration = Json::Get<float>(e, "duration", 1);
  });
  Layout::Register("UITextSwitchAni", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& a = o.AddComponent<UITextSwitchAni>();
    a.duration = Json::Get<float>(e, "duration", 1);
    a.newText = Json::Get<std::string>(e, "newText", "");
  });
  Layout::Register("UIAlphaAnimation", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& a = o.AddComponent<UIAlphaAnimation>();
    a.duration = Json::Get<float>(e, "duration", 1);
    // With neither key given the alpha goes from 1 to 0, a fade-out; a fade-in has to set both.
    a.from = Json::Get<float>(e, "from", 1);
    a.to = Json::Get<float>(e, "to", 0);
  });
  Layout::Register("UITextFrame", [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& f = o.AddComponent<UITextFrame>();
    f.padding = Layout::ReadVector2(e, "padding", {5, 5});
    std::string s = Json::Get<std::string>(e, "style", "Both");
    // An unknown style falls through to Both, the same as a missing one.
    f.style = s == "Horizontal" ? UITextFrame::Style::Horizontal
              : s == "Vertical" ? UITextFrame::Style::Vertical
                                : UITextFrame::Style::Both;
  });
  Layout::Register("UIContext", [](SceneObject& o, const Json::Value&, LayoutContext&) {
    o.AddComponent<UIContext>();
  });
  Layout::Register("CommonList", [](SceneObject& o, const Json::Value&, LayoutContext&) {
    o.AddComponent<CommonList>();
  });
  // Called from here so that a caller of RegisterLayoutTypes alone gets the scroll panel types
  // too.
  RegisterScrollPanelTypes();
  Layout::Register("VisibleSyncer", [](SceneObject& o, const Json::Value& e, LayoutContext& c) {
    auto& v = o.AddComponent<VisibleSyncer>();
    // Fills the raw list, which VisibleSyncer::Apply later moves into handles; an Apply that runs
    // before the deferred step finds it empty.
    ReadObjectList(o, e, c, &v.fromLayout, "VisibleSyncer");
  });
  Layout::Register("SingleButton", [](SceneObject& o, const Json::Value&, LayoutContext&) {
    o.AddComponent<SingleButton>();
  });
}

void RegisterViews(ViewRegistry&) {
  RegisterLayoutTypes();
  LoadMgr::SetInstantiator(&InstantiateTemplate);
}

}  // namespace ui
