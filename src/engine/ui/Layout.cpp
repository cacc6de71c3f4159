/*
 * Turns a JSON widget tree into scene objects in two passes: Build makes objects and components
 * from the top down, then the functions that factories deferred run, to link objects that did not
 * exist earlier. Instantiate validates the whole tree first, so Build can rely on its shape, and
 * holds the root inactive until both passes are done. Components come from factories looked up by
 * type name in one shared registry, so a type must be registered before a layout that uses it is
 * instantiated.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ResourceBundle.h"
#include "engine/Text.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Resources.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"

namespace engine::ui {

namespace {

using Registry = std::map<std::string, Layout::Factory, std::less<>>;

// The match is exact and case-sensitive; an absent or unknown name gives the fallback.
Pivot ReadPivot(const Json::Value& e, Pivot fallback) {
  static const std::pair<const char*, Pivot> names[] = {
      {"TopLeft", Pivot::TopLeft},        {"Top", Pivot::Top},
      {"TopRight", Pivot::TopRight},      {"Left", Pivot::Left},
      {"Center", Pivot::Center},          {"Right", Pivot::Right},
      {"BottomLeft", Pivot::BottomLeft},  {"Bottom", Pivot::Bottom},
      {"BottomRight", Pivot::BottomRight}};
  std::string p = Json::Get<std::string>(e, "pivot", "");
  for (const auto& [n, v] : names)
    if (p == n) return v;
  return fallback;
}

// Reads the fields shared by label, sprite and texture. The widget's current values serve as
// fallbacks, so a field left out keeps the component's own default.
void ReadWidget(UIWidget& w, const Json::Value& e) {
  w.depth = Json::Get<int>(e, "depth", w.depth);
  w.color = Layout::ReadColor(e, "color", w.color);
  // Comes after the colour so that "alpha" wins over the colour's fourth number: "color" [1, 0, 0,
  // 0.5] with "alpha" 0.2 ends at 0.2.
  if (e.contains("alpha")) w.color.a = Json::Get<float>(e, "alpha", w.color.a);
  w.pivot = ReadPivot(e, w.pivot);
  w.SetDimensions(Json::Get<int>(e, "width", w.width()), Json::Get<int>(e, "height", w.height()));
  if (e.contains("enabled")) w.SetEnabled(Json::Get<bool>(e, "enabled", true));
}

void ReadEnabled(Component& c, const Json::Value& e) {
  if (e.contains("enabled")) c.SetEnabled(Json::Get<bool>(e, "enabled", true));
}

UITweener::Style ReadStyle(const Json::Value& e) {
  std::string s = Json::Get<std::string>(e, "style", "Once");
  if (s == "Loop") return UITweener::Style::Loop;
  if (s == "PingPong") return UITweener::Style::PingPong;
  return UITweener::Style::Once;
}

void ReadTweener(UITweener& t, const Json::Value& e) {
  t.duration = Json::Get<float>(e, "duration", t.duration);
  t.delay = Json::Get<float>(e, "delay", t.delay);
  t.style = ReadStyle(e);
  // A tween in a layout waits to be played unless it says otherwise.
  t.SetEnabled(Json::Get<bool>(e, "enabled", false));
}

// Each factory adds its component to the object and fills it from the entry. None of these uses
// the context, as their fields refer to no other object of the layout.
Registry BuiltinRegistry() {
  Registry r;
  r["UIPanel"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& p = o.AddComponent<UIPanel>();
    p.depth = Json::Get<int>(e, "depth", 0);
    p.alpha = Json::Get<float>(e, "alpha", 1.0f);
  };
  r["UIRoot"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    o.AddComponent<UIRoot>().manualHeight = Json::Get<int>(e, "manualHeight", 640);
  };
  r["UICamera"] = [](SceneObject& o, const Json::Value&, LayoutContext&) {
    o.AddComponent<UICamera>();
  };
  r["UILabel"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& l = o.AddComponent<UILabel>();
    ReadWidget(l, e);
    l.SetText(Json::Get<std::string>(e, "text", ""));
    l.font = Json::Get<std::string>(e, "font", "");
    l.fontSize = Json::Get<int>(e, "fontSize", l.fontSize);
  };
  r["UISprite"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& s = o.AddComponent<UISprite>();
    ReadWidget(s, e);
    std::string atlas = Json::Get<std::string>(e, "atlas", "");
    // The entry gives the name without its folder: "common" loads "atlas/common". The atlas must
    // be registered by now, because a path not found yields null here and is not looked up again.
    if (!atlas.empty()) s.SetAtlas(Resources::LoadAtlas("atlas/" + atlas));
    s.SetSpriteName(Json::Get<std::string>(e, "sprite", ""));
    if (Json::Get<std::string>(e, "spriteType", "") == "Sliced") s.type = UISprite::Type::Sliced;
  };
  r["UITexture"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& t = o.AddComponent<UITexture>();
    ReadWidget(t, e);
    std::string tex = Json::Get<std::string>(e, "texture", "");
    // Unlike an atlas name, the texture path is used as it stands, with no prefix.
    if (!tex.empty()) t.SetMainTexture(Resources::LoadTexture(tex));
  };
  r["UISlider"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& s = o.AddComponent<UISlider>();
    s.SetValue(Json::Get<float>(e, "value", 0));
    ReadEnabled(s, e);
  };
  r["UIToggle"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& t = o.AddComponent<UIToggle>();
    // The group must be set before the value, since SetValue uses it to turn off the others. If
    // two toggles of one group both have "value" true, the one built later stays on.
    t.group = Json::Get<int>(e, "group", 0);
    t.SetValue(Json::Get<bool>(e, "value", false));
    ReadEnabled(t, e);
  };
  r["UIButton"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    o.AddComponent<UIButton>().isEnabled = Json::Get<bool>(e, "isEnabled", true);
  };
  r["UIButtonScale"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    ReadEnabled(o.AddComponent<UIButtonScale>(), e);
  };
  r["UIInput"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& i = o.AddComponent<UIInput>();
    i.characterLimit = Json::Get<int>(e, "characterLimit", 0);
    i.SetValue(Json::Get<std::string>(e, "value", ""));
  };
  r["UIScrollView"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& s = o.AddComponent<UIScrollView>();
    std::string m = Json::Get<std::string>(e, "movement", "Vertical");
    // Any other word, including a misspelt one, means Vertical.
    s.movement = m == "Horizontal"     ? UIScrollView::Movement::Horizontal
                 : m == "Unrestricted" ? UIScrollView::Movement::Unrestricted
                                       : UIScrollView::Movement::Vertical;
  };
  r["BoxCollider"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& b = o.AddComponent<BoxCollider>();
    b.center = Layout::ReadVector3(e, "center", {});
    b.size = Layout::ReadVector3(e, "size", {});
    ReadEnabled(b, e);
  };
  r["UIEventListener"] = [](SceneObject& o, const Json::Value&, LayoutContext&) {
    o.AddComponent<UIEventListener>();
  };
  r["TweenAlpha"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& t = o.AddComponent<TweenAlpha>();
    // With neither end given the tween runs from 1 to 1 and changes nothing; TweenScale does the
    // same with its unit scale.
    t.from = Json::Get<float>(e, "from", 1);
    t.to = Json::Get<float>(e, "to", 1);
    ReadTweener(t, e);
  };
  r["TweenScale"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& t = o.AddComponent<TweenScale>();
    t.from = Layout::ReadVector3(e, "from", {1, 1, 1});
    t.to = Layout::ReadVector3(e, "to", {1, 1, 1});
    ReadTweener(t, e);
  };
  r["TweenPosition"] = [](SceneObject& o, const Json::Value& e, LayoutContext&) {
    auto& t = o.AddComponent<TweenPosition>();
    t.from = Layout::ReadVector3(e, "from", {});
    t.to = Layout::ReadVector3(e, "to", {});
    ReadTweener(t, e);
  };
  return r;
}

// Built on first use, so Register also works from another file's static initialiser, and the
// built-in types are in place before the first addition.
Registry& Reg() {
  static Registry r = BuiltinRegistry();
  return r;
}

// Checks depth first and stops at the first problem. `where` is the path of the parent node: if A
// has a child B whose own child lacks a name, the message begins "A/B: ". Whether a component type
// is registered is not checked; Build handles that.
bool ValidateNode(const Json::Value& n, const std::string& where, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = where + ": " + what;
    return false;
  };
  if (!n.is_object()) return fail("a node must be an object");
  auto name = n.find("name");
  if (name == n.end() || !name->is_string() || name->get<std::string>().empty())
    return fail("a node needs a non-empty \"name\"");
  std::string here =
      where.empty() ? name->get<std::string>() : where + "/" + name->get<std::string>();
  if (auto c = n.find("components"); c != n.end()) {
    if (!c->is_array()) return fail("\"components\" must be an array");
    for (const auto& e : *c) {
      // The order of the tests matters: "type" is indexed only in an object known to contain it.
      if (!e.is_object() || !e.contains("type") || !e["type"].is_string())
        return fail(here + ": a component needs a \"type\"");
    }
  }
  if (auto c = n.find("children"); c != n.end()) {
    if (!c->is_array()) return fail("\"children\" must be an array");
    for (const auto& child : *c)
      if (!ValidateNode(child, here, error)) return false;
  }
  return true;
}

// Expects a validated node and an object already created with its name. Components are made before
// the children, so a factory can see ancestors and earlier siblings but not the objects below its
// own; paths to those must be resolved through LayoutContext::Defer.
void Build(const Json::Value& n, SceneObject& obj, LayoutContext& ctx) {
  obj.SetLocalPosition(Layout::ReadVector3(n, "position", {}));
  obj.SetLocalScale(Layout::ReadVector3(n, "scale", {1, 1, 1}));
  if (n.contains("rotation")) obj.SetLocalEulerAngles(Layout::ReadVector3(n, "rotation", {}));
  if (auto c = n.find("components"); c != n.end()) {
    for (const auto& e : *c) {
      std::string type = Json::Get<std::string>(e, "type", "");
      auto it = Reg().find(type);
      if (it == Reg().end()) {
        Log::Error("[Layout.Instantiate] unknown component type " + type + " on " + obj.Path());
        // Only this component is dropped; the object's other components and its children are still
        // built.
        continue;
      }
      try {
        // The factory runs in place in its registry entry, so it must not replace that entry or
        // reset the registry while it runs. If it throws after adding its component, the component
        // stays on the object with the fields set so far.
        it->second(obj, e, ctx);
      } catch (const std::exception& ex) {
        Log::Error("[Layout.Instantiate] component " + type + " on " + obj.Path() +
                   " failed: " + ex.what());
      }
    }
  }
  if (auto c = n.find("children"); c != n.end()) {
    for (const auto& child : *c) {
      SceneObject* co = SceneObject::Create(Json::Get<std::string>(child, "name", ""), &obj);
      // This sets only the child's own flag. The root is still inactive, so nothing below it
      // becomes active in the scene yet.
      co->SetActive(Json::Get<bool>(child, "active", true));
      Build(child, *co, ctx);
    }
  }
}

}  // namespace

// Walks one part at a time: "../a/b" goes to the parent, then to its child a, then to b. The walk
// ends with null at the first part that leads nowhere.
SceneObject* LayoutContext::Resolve(SceneObject& from, std::string_view path) {
  SceneObject* cur = &from;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b", "/a/b" and "a/b/" all mean "a/b"; a leading slash does
    // not start from the root.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->Parent();
    } else {
      cur = cur->FindChild(part);
    }
    if (!cur) return nullptr;
  }
  return cur;
}

// Affects layouts instantiated from now on; components already built stay as they are.
void Layout::Register(std::string type, Factory factory) {
  Reg()[std::move(type)] = std::move(factory);
}

bool Layout::IsRegistered(std::string_view type) {
  return Reg().find(type) != Reg().end();
}

// The names come in the map's sorted order, not in order of registration.
std::vector<std::string> Layout::RegisteredTypes() {
  std::vector<std::string> out;
  for (const auto& [k, v] : Reg()) out.push_back(k);
  return out;
}

void Layout::ResetRegistry() {
  Reg() = BuiltinRegistry();
}

bool Layout::Validate(const Json::Value& node, std::string* error) {
  return ValidateNode(node, "", error);
}

SceneObject* Layout::Instantiate(const Json::Value& node, SceneObject* parent) {
  std::string error;
  // Checked before anything is created, so an invalid layout leaves no half-built tree under the
  // parent.
  if (!Validate(node, &error)) {
    Log::Error("[Layout.Instantiate] invalid layout: " + error);
    return nullptr;
  }
  SceneObject* root = SceneObject::Create(node["name"].get<std::string>(), parent);
  root->SetActive(false);
  // Lives only for this call: a factory may use the context until the deferred functions have run,
  // but must not keep a reference to it.
  LayoutContext ctx;
  Build(node, *root, ctx);
  // Runs in the order of deferral, while the root is inactive. Each function has its own try, so
  // one failed reference does not stop the rest. A deferred function must not call Defer itself,
  // as growing the vector would invalidate this loop.
  for (auto& fn : ctx.deferred_) {
    try {
      fn();
    } catch (const std::exception& ex) {
      Log::Error(std::string("[Layout.Instantiate] reference failed: ") + ex.what());
    }
  }
  root->SetActive(Json::Get<bool>(node, "active", true));
  return root;
}

SceneObject* Layout::Instantiate(std::string_view text, SceneObject* parent) {
  std::string error;
  auto v = Json::Parse(text, &error);
  if (!v) {
    Log::Error("[Layout.Instantiate] malformed layout: " + error);
    return nullptr;
  }
  return Instantiate(*v, parent);
}

// For "TestPanel" this gives "res/platform/ui/testpanel.ab", while AssetName keeps the case and
// gives "TestPanel.json".
std::string Layout::BundlePath(std::string_view className) {
  return "res/platform/ui/" + text::ToLower(className) + ".ab";
}

std::string Layout::AssetName(std::string_view className) {
  return std::string(className) + ".json";
}

// Only the JSON syntax is checked here; the shape of the tree is left to Instantiate.
std::optional<Json::Value> Layout::ReadFromBundle(const std::string& bundleFile,
                                                  std::string_view assetName) {
  std::string error;
  auto bundle = ResourceBundle::Open(bundleFile, &error);
  if (!bundle) return std::nullopt;
  auto text = bundle->ReadAssetText(assetName, &error);
  if (!text) {
    Log::Error("[Layout.ReadFromBundle] " + bundleFile + " has no layout " +
               std::string(assetName) + ": " + error);
    return std::nullopt;
  }
  auto v = Json::Parse(*text, &error);
  if (!v) {
    Log::Error("[Layout.ReadFromBundle] malformed layout " + std::string(assetName) + " in " +
               bundleFile + ": " + error);
    return std::nullopt;
  }
  return v;
}

// Takes two or more numbers; a missing or non-numeric element falls back by itself. With fallback
// (1, 1, 1), [5, 7] gives (5, 7, 1), but [5] is too short and gives the whole fallback.
Vector3 Layout::ReadVector3(const Json::Value& e, std::string_view key, Vector3 fb) {
  if (!e.is_object()) return fb;
  auto it = e.find(key);
  if (it == e.end() || !it->is_array() || it->size() < 2) return fb;
  auto num = [&](size_t i, float d) {
    return i < it->size() && (*it)[i].is_number() ? (*it)[i].get<float>() : d;
  };
  return {num(0, fb.x), num(1, fb.y), num(2, fb.z)};
}

Vector2 Layout::ReadVector2(const Json::Value& e, std::string_view key, Vector2 fb) {
  Vector3 v = ReadVector3(e, key, {fb.x, fb.y, 0});
  return {v.x, v.y};
}

// Needs at least three elements. A missing fourth means an alpha of 1, not the fallback's alpha:
// [1, 0, 0] is opaque even if the fallback is half transparent. The fallback's alpha counts only
// when the whole colour is absent or malformed.
Color Layout::ReadColor(const Json::Value& e, std::string_view key, Color fb) {
  if (!e.is_object()) return fb;
  auto it = e.find(key);
  if (it == e.end() || !it->is_array() || it->size() < 3) return fb;
  auto num = [&](size_t i, float d) {
    return i < it->size() && (*it)[i].is_number() ? (*it)[i].get<float>() : d;
  };
  return {num(0, fb.r), num(1, fb.g), num(2, fb.b), num(3, 1.0f)};
}

}  // namespace engine::ui
