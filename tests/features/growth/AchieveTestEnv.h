#pragma once
// The fixture of the achievement tests: the panel fixture of the login tests (fake clocks, the
// real speech controller on the headless speech engine, every spoken line recorded) with the
// achievement family in the message list and a connection to the scripted game server, a small
// achievement table, the strings the panel speaks as "t<id>" (so lines name their text ids),
// the hint controller and the pop-up queue, and one stand-in for the guide, the role, the
// skills and the bag.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "engine/Gestures.h"
#include "features/growth/AchieveMgr.h"
#include "features/growth/AchieveMsg.h"
#include "features/growth/GrowthModule.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "login/AuthMgr.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "shell/HintController.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"

namespace achievetest {

using achieve::msg::AchieveInfo;
using Lines = std::vector<std::string>;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The guide, the role, the skills and the bag as the achievements ask them.
struct World : hub::IGuide, hub::IRole, hub::ISkills, hub::IBag {
  std::set<int> closed;  // functions not open
  bool teamOpen = true;
  int continues = 0;
  int menPai = cfg::MenPai::DaoKe;
  bool controllable = false;
  std::set<int> unlocked;
  int worn = 0;
  bool IsFunctionOpen(int f) override { return closed.count(f) == 0; }
  bool IsAreaOpen(Area a) override { return a != Area::ActivityTeam || teamOpen; }
  bool IsGuiding() override { return false; }
  void Continue() override { ++continues; }
  int MenPai() override { return menPai; }
  int Level() override { return 10; }
  bool IsRoleControllable() override { return controllable; }
  void EnableRoleController(bool) override {}
  bool IsSkillUnlocked(int id) override { return unlocked.count(id) != 0; }
  int EquipedEquipmentNum() override { return worn; }
};

inline cfg::AchieveCfg Row(int id, int type, const std::string& name, std::int64_t total = 10,
                           std::vector<std::int64_t> params = {},
                           const std::string& status = "{0}/{1}") {
  cfg::AchieveCfg r;
  r.id = id;
  r.type = type;
  r.name = name;
  r.namePinyin = name;
  r.desc = name + " desc";
  r.descPinyin = r.desc;
  r.status = status;
  r.statusPinyin = status;
  r.totalProgress = total;
  r.listParam = std::move(params);
  return r;
}

inline AchieveInfo Info(int id, bool finished = false, bool rewarded = false,
                        std::int64_t progress = 0) {
  AchieveInfo a;
  a.achieveCfgId = id;
  a.finished = finished;
  a.rewarded = rewarded;
  a.progress = progress;
  return a;
}

class AchieveTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    std::vector<std::pair<int, std::string>> texts;
    for (int id = 5003; id <= 5016; ++id)
      texts.push_back({id, "t" + std::to_string(id) + (id == 5008 ? " {0}" : "")});
    texts.push_back({ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"});
    texts.push_back({ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"});
    texts.push_back({ProjectUtils::TTS_PAGE_TIPS, "pages {0} at {1}"});
    texts.push_back({ProjectUtils::TTS_PAGE, "page {0}"});
    SetStrings(texts);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    world = std::make_shared<World>();
    guide.emplace(testsupport::kUse, world);
    role.emplace(testsupport::kUse, world);
    skills.emplace(testsupport::kUse, world);
    bag.emplace(testsupport::kUse, world);
    hints = &engine::SceneObject::CreateHiddenPersistent("Hints")->AddComponent<HintController>();
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
    Mgr().Reset();
    Mgr().Init();
    online::AllMsgs::AddFamily(&growth::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
  }

  void TearDown() override {
    Mgr().Reset();
    cfg::AchieveCfg::Reset();
    cfg::EquipmentCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    guide.reset();
    role.reset();
    skills.reset();
    bag.reset();
    PanelTest::TearDown();
  }

  void Connect() {
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }

  static void LoadRows(const std::vector<cfg::AchieveCfg>& rows) {
    cfg::AchieveCfg::Load(tools::TableWriter::Write(rows));
  }

  static growth::AchieveMgr& Mgr() { return growth::AchieveMgr::Instance(); }

  // The whole list as the login sends it.
  static void Send(const std::vector<AchieveInfo>& infos) {
    achieve::msg::SAchieves m;
    m.setAchieveInfo = infos;
    Mgr().OnSAchieves(m);
  }

  // The ids of the manager's list in display order.
  static std::vector<int> Ids() { return Ids(Mgr().List()); }
  static std::vector<int> Ids(const std::vector<growth::AchieveInfoPtr>& list) {
    std::vector<int> out;
    for (const auto& a : list) out.push_back(a->achieveCfgId);
    return out;
  }

  // The achievements of the finished pop-ups waiting in the queue (the one showing included).
  std::vector<std::int64_t> Popups() const {
    std::vector<std::int64_t> out;
    for (const auto& c : queue->Contexts())
      if (c->GetType() == ViewContext::Type::AchieveFinished) out.push_back(c->Key());
    return out;
  }

  bool HintPending() const {
    return hints->HasSpecificHintRaw(HintController::HintType::Achievement);
  }

  static std::string N(std::int64_t v) { return Utils::GetNumberTTSText(v); }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  testsupport::ScriptedGameServer server;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::ISkills, World>> skills;
  std::optional<testsupport::FakeProvider<hub::IBag, World>> bag;
  HintController* hints = nullptr;
  ViewQueue* queue = nullptr;
};

}  // namespace achievetest
