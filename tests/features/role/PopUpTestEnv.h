#pragma once
// The fixture of the role's spoken pop-ups (school choice, school rank, level-up): the panel
// fixture (fake clock, the real speech controller on the headless speech engine, every spoken
// line recorded) with the role's views on layouts of their own, each text written as its id
// ("t1075", "t1077 {0}"), a pop-up queue whose gates the hub fakes open, and fakes of the
// neighbouring managers: the role's controller (every hold and release recorded, the queue's
// gate following it), the tasks (the join-school task's state) and the buddies (the owned
// buddies' levels and their quality order).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "engine/Gestures.h"
#include "features/role/LevelUpPanel.h"
#include "features/role/RoleMgr.h"
#include "features/role/RoleModule.h"
#include "features/role/SchoolPanels.h"
#include "hub/HubFakes.h"
#include "hub/IBuddies.h"
#include "hub/RoleEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "ui/ViewRegistry.h"

namespace popuptest {

using Lines = std::vector<std::string>;

struct FakeTasks : hub::ITasks {
  std::optional<int> joinTask = RoleMgr::kTaskInProgress;
  std::optional<int> GetTaskState(int id) override {
    return id == cfg::Consts::TASK_CFG_ID_JOIN_MENPAI ? joinTask : std::nullopt;
  }
};

struct FakeBuddies : hub::IBuddies {
  std::map<int, int> levels;  // owned buddy -> level
  std::map<int, int> quality;
  std::optional<BuddyInfo> GetBuddyInfo(int id) override {
    auto it = levels.find(id);
    if (it == levels.end()) return std::nullopt;
    BuddyInfo b;
    b.buddyCfgId = id;
    b.level = it->second;
    return b;
  }
  bool BuddyBefore(int a, int b) override {
    const int qa = quality.count(a) ? quality[a] : 0, qb = quality.count(b) ? quality[b] : 0;
    return qa != qb ? qa > qb : a < b;
  }
};

struct FakeWorld : hub::IWorld {
  bool IsReady() override { return true; }
};

class PopUpTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    cfg::Consts::TOUCH_MIN_TIME = 300;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    cfg::Consts::TASK_CFG_ID_JOIN_MENPAI = 77;
    WriteLayout(SelectMenpaiPanel::kName,
                uitest::PanelLayout(SelectMenpaiPanel::kName, {uitest::MenuNode(12)}));
    WriteLayout(MenPaiLevelPanel::kName,
                uitest::PanelLayout(MenPaiLevelPanel::kName,
                                    {uitest::Node("txt_content", {uitest::Label()})}));
    WriteLayout(
        LevelUpPanel::kName,
        uitest::PanelLayout(LevelUpPanel::kName,
                            {uitest::Node("m_menu", engine::Json::Value::array(),
                                          {uitest::Node("txt_Label", {uitest::Label()})})}));
    ui::ViewRegistry views;
    role::RegisterViews(views);
    answers.controllable = [this] { return free; };
    answers.enableRoleController = [this](bool on) {
      free = on;
      holds.push_back(on ? "release" : "hold");
    };
    fakes.emplace(answers);
    tasks.emplace();
    buddies.emplace();
    world.emplace();
    RoleMgr::Reset();
    RoleEvent::Reset();
    Texts({{SelectMenpaiPanel::TTS_SELECT_MENPAI, 0},
           {SelectMenpaiPanel::TTS_JOIN_MENPAI, 0},
           {SelectMenpaiPanel::TTS_JOINED_MENPAI, 1},
           {MenPaiLevelPanel::TTS_MENPAI_LEVEL, 0},
           {MenPaiLevelPanel::TTS_MENPAI_LEVEL_CONTENT, 1},
           {LevelUpPanel::TTS_TIP_CONGRATULATION, 1},
           {LevelUpPanel::TTS_BUDDY_NAME, 1},
           {LevelUpPanel::TTS_BUDDY_LEVEL, 1},
           {RoleMgr::TTS_COMBAT_INCREASE, 1},
           {60, 0},
           {61, 0}});
    Schools(4);
    Pump(1);
    Said();
  }
  void TearDown() override {
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::MenPaiCfg::Reset();
    cfg::MenPaiLevelCfg::Reset();
    cfg::BuddyCfg::Reset();
    world.reset();
    buddies.reset();
    tasks.reset();
    fakes.reset();
    PanelTest::TearDown();
    RoleMgr::Reset();
    RoleEvent::Reset();
  }

  // Each id's text is "t<id>" then " {0}" .. " {args-1}".
  void Texts(const std::vector<std::pair<int, int>>& idsWithArgs) {
    std::vector<std::pair<int, std::string>> texts;
    for (const auto& [id, args] : idsWithArgs) {
      std::string t = "t" + std::to_string(id);
      for (int i = 0; i < args; ++i) t += " {" + std::to_string(i) + "}";
      texts.emplace_back(id, t);
    }
    SetStrings(texts);
  }
  // Schools 1..n named "s<key>" with the description "d<key>".
  static void Schools(int n) {
    std::vector<cfg::MenPaiCfg> rows;
    for (int i = 1; i <= n; ++i) {
      cfg::MenPaiCfg r;
      r.menPai = i;
      r.name = "s" + std::to_string(i);
      r.desc = "d" + std::to_string(i);
      rows.push_back(r);
    }
    cfg::MenPaiCfg::Load(tools::TableWriter::Write(rows));
  }
  // The prompt of school `key`, with the introduction when `first`.
  static std::string Prompt(int key, bool first) {
    return std::string("[speech] ") + (first ? "t1075" : "") + "s" + std::to_string(key) + ":d" +
           std::to_string(key) + ".t1076";
  }

  ViewQueue& Queue() {
    if (!queue) queue = &engine::SceneObject::Create("queue")->AddComponent<ViewQueue>();
    return *queue;
  }
  template <class P>
  P* Panel() {
    return ViewManager::GetInstance().GetView<P>();
  }
  template <class P>
  bool Shown() {
    return Panel<P>() != nullptr && Panel<P>()->IsShow();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void Swipe(engine::SwipeDirection d, float seconds = 0.05f, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  // Holds the voice with a more urgent line, so that the next Normal speech is refused.
  void HoldVoice() {
    TTSController::Instance()->Synthesis("urgent", engine::SpeechPriority::Most);
    Pump(1);
    Said();
  }
  // Lets `seconds` pass on both clocks, a frame at a time.
  void Wait(double seconds) {
    for (double t = 0; t < seconds; t += 0.25) {
      Clock().Advance(0.25);
      Pump(1);
    }
  }

  hubtest::Answers answers;
  std::optional<hubtest::Fakes> fakes;
  // Put in after the answers' fakes, which they stand before.
  std::optional<testsupport::FakeProvider<hub::ITasks, FakeTasks>> tasks;
  std::optional<testsupport::FakeProvider<hub::IBuddies, FakeBuddies>> buddies;
  std::optional<testsupport::FakeProvider<hub::IWorld, FakeWorld>> world;
  bool free = true;
  std::vector<std::string> holds;
  ViewQueue* queue = nullptr;
};

}  // namespace popuptest
