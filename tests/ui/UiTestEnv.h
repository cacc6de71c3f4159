#pragma once
// The common fixture of the view tests: a fresh engine on a fake clock, a muted and recorded
// log, temporary package and data folders, the shell's loader, a UI root with its camera, and
// every view singleton back at its initial state. Layout bundles are written by the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/LoadMgr.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Gestures.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Zip.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Resources.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewRegistry.h"
#include "ui/MenuCues.h"
#include "ui/ViewManager.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    engine::Device::SetScreenSize(1200, 800);
    log = std::make_unique<engine::LogRecorder>();
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("ui_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "package");
    std::filesystem::create_directories(dir / "data");
    engine::FileSystem::SetPackageDir(dir / "package");
    engine::FileSystem::SetDataDir(dir / "data");
    Utils::Init();
    LoadMgr::Instance().Init();
    ui::ViewRegistry views;
    ui::RegisterViews(views);
    cfg::Consts::TOUCH_MIN_TIME = 200;
    cfg::Consts::TOUCH_LIST_VALID_RATIO = 0.5f;
    cues.clear();
    ui::MenuCues::OnCue.Add([this](int id) { cues.push_back(id); });

    uiRootObj = engine::SceneObject::Create("UI Root");
    uiRootObj->AddComponent<engine::ui::UIRoot>().manualHeight = 640;
    auto* cam = engine::SceneObject::Create("Camera", uiRootObj);
    cam->AddComponent<engine::ui::UICamera>();
    cam->AddComponent<engine::ui::UIPanel>();
    ViewManager::GetInstance().Init(uiRootObj);
  }

  void TearDown() override {
    engine::Resets::ResetAll();
    log.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  engine::FakeClock& Clock() { return *engine::Clock::Fake(); }

  // Writes the bundle of a panel class holding its layout.
  void WriteLayout(const std::string& className, const engine::Json::Value& layout) {
    engine::ZipWriter zip;
    zip.AddText(engine::ui::Layout::AssetName(className), engine::Json::Dump(layout));
    auto file = dir / "package" / engine::ui::Layout::BundlePath(className);
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(zip.WriteTo(file));
  }

  // Frames with the loader's tick, enough for a bundle load to complete.
  void Pump(int frames = 4) {
    for (int i = 0; i < frames; ++i) {
      LoadMgr::Instance().Update();
      engine::Engine::RunFrame();
    }
  }

  bool Logged(const std::string& text) const { return log->Contains(text); }

  std::filesystem::path dir;
  std::unique_ptr<engine::LogRecorder> log;
  engine::SceneObject* uiRootObj = nullptr;
  std::vector<int> cues;
};

namespace uitest {

using engine::Json;

// A list of components or children: the nodes given, also when there is one. A braced list of
// one value, `{MenuNode()}`, is an array of it for g++ but a copy of the value itself for clang;
// either way it is a list here.
inline Json::Value Nodes(Json::Value nodes) {
  return nodes.is_object() ? Json::Value::array({std::move(nodes)}) : nodes;
}

// An object node of a layout.
inline Json::Value Node(const std::string& name, Json::Value components = Json::Value::array(),
                        Json::Value children = Json::Value::array(), bool active = true) {
  Json::Value n = {{"name", name},
                   {"components", Nodes(std::move(components))},
                   {"children", Nodes(std::move(children))}};
  if (!active) n["active"] = false;
  return n;
}

inline Json::Value Label(const std::string& text = "") {
  return {{"type", "UILabel"}, {"text", text}};
}

// One cell or bar: selected and unselected marks and a label.
inline Json::Value Cell(const std::string& name) {
  return Node(name, Json::Value::array(),
              {Node("m_selected"), Node("m_unselected"), Node("txt_name", {Label()})});
}

// A grid menu object named "m_menus" with `cells` cells (the full layout has 12).
inline Json::Value MenuNode(int cells = 12) {
  Json::Value list = Json::Value::array();
  Json::Value paths = Json::Value::array();
  for (int i = 0; i < cells; ++i) {
    list.push_back(Cell("m_menu_" + std::to_string(i)));
    paths.push_back("m_menu_" + std::to_string(i));
  }
  Json::Value listNode =
      Node("m_list", {{{"type", "UISceneObjectList"}, {"objects", paths}}}, list);
  return Node("m_menus", {{{"type", "TouchMenu"}}}, {listNode});
}

// A bar list object named "m_list" with `bars` bars (the full layout has 10).
inline Json::Value ListNode(int bars = 10) {
  Json::Value list = Json::Value::array();
  Json::Value paths = Json::Value::array();
  for (int i = 0; i < bars; ++i) {
    list.push_back(Cell("m_bar_" + std::to_string(i)));
    paths.push_back("m_bar_" + std::to_string(i));
  }
  Json::Value listNode =
      Node("m_list", {{{"type", "UISceneObjectList"}, {"objects", paths}}}, list);
  return Node("m_list", {{{"type", "TouchList"}}}, {listNode});
}

// A panel layout: the root named after the class with a widget panel.
inline Json::Value PanelLayout(const std::string& className,
                               Json::Value children = Json::Value::array()) {
  return Node(className, {{{"type", "UIPanel"}, {"depth", 0}}}, children);
}

}  // namespace uitest
