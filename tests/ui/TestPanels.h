#pragma once
// Panels for the view tests: each records its hooks as "<Panel>.<hook>" lines (onShow with its
// parent and child classes) and can be told to throw in any hook.

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/GBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/View.h"
#include "ui/ViewManager.h"

namespace uitest {

struct Hooks {
  static inline std::vector<std::string> events;
  static inline std::set<std::string> throwIn;  // "<Panel>.<hook>"
  static void Reset() {
    events.clear();
    throwIn.clear();
  }
};

class RecordingView : public ui::View {
 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override { Rec("init"); }
  void onDestroy() override { Rec("destroy"); }
  void onPrepare(const std::any&) override { Rec("prepare"); }
  void onShow(const std::any& param, ui::ViewType parent, ui::ViewType child) override {
    std::string p;
    if (auto* s = std::any_cast<std::string>(&param)) p = *s;
    Rec("show(" + ui::NameOf(parent) + "," + ui::NameOf(child) + (p.empty() ? "" : "," + p) + ")");
  }
  void onHide(ui::ViewType child) override { Rec("hide(" + ui::NameOf(child) + ")"); }

  void Rec(const std::string& what) {
    std::string hook = what.substr(0, what.find('('));
    Hooks::events.push_back(Owner().Name() + "." + what);
    if (Hooks::throwIn.count(Owner().Name() + "." + hook)) throw std::runtime_error("boom");
  }
};

class PanelA : public RecordingView {
 public:
  static constexpr const char* kName = "PanelA";
};
class PanelB : public RecordingView {
 public:
  static constexpr const char* kName = "PanelB";
};
class PanelC : public RecordingView {
 public:
  static constexpr const char* kName = "PanelC";
};
class PanelD : public RecordingView {
 public:
  static constexpr const char* kName = "PanelD";
};
class PanelE : public RecordingView {
 public:
  static constexpr const char* kName = "PanelE";
};
class PanelF : public RecordingView {
 public:
  static constexpr const char* kName = "PanelF";
};
class GmConsole : public RecordingView {
 public:
  static constexpr const char* kName = "GmConsole";
};
class MissingPanel : public RecordingView {
 public:
  static constexpr const char* kName = "MissingPanel";
};

// A panel with a grid menu on "m_menus" and a bar list on "m_list".
class MenuPanel : public ui::View {
 public:
  static constexpr const char* kName = "MenuPanel";
  ui::TouchMenu* menu = nullptr;
  ui::TouchList* list = nullptr;

 protected:
  void OnCreated() override {
    View::OnCreated();
    AddComponentIfNotExist<ui::GTouchMenu>(Owner().Find("m_menus"));
    AddComponentIfNotExist<ui::GTouchList>(Owner().Find("m_list"));
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {
    if (auto* o = Owner().Find("m_menus")) menu = o->GetComponent<ui::TouchMenu>();
    if (auto* o = Owner().Find("m_list")) list = o->GetComponent<ui::TouchList>();
    if (menu) menu->OnInit();
    if (list) list->OnInit();
  }
  void onDestroy() override {}
};

// A panel of that name that does nothing but show and hide: the stand-in for a panel that
// another subsystem builds, opened by name (declare the name as `constexpr char k[] = "..."`).
template <const char* Name>
class NamedPanel : public ui::View {
 public:
  static constexpr const char* kName = Name;

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
};

}  // namespace uitest
