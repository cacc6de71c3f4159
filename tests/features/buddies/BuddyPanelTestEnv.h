#pragma once
// The buddy panel's fixture: the client connected to the scripted game server (fake clock,
// fake speech, every spoken line recorded), the buddy family on the connection and the buddy
// manager started; the role, bag, team, guide, skills and the buddies' defend names faked in
// the hub; a small buddy world in the tables (buddies, qualities, star and wish rows, levels,
// tokens, a buddy skill with one trick); every panel text laid out as "t<id> {0} ..."; and the
// gesture injector's second finger.
//
// The buddies: 1 "A" (quality 5), 2 "B" (quality 4), 3 "C" (quality 3) and, for paging, more of
// quality 1 named "X<id>" (Extra). Qualities need 10, 20, 30 tokens for stars 1 to 3.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/buddies/BuddiesModule.h"
#include "features/buddies/BuddyMgr.h"
#include "features/buddies/BuddyMsg.h"
#include "features/buddies/BuddyPanel.h"
#include "hub/BuddyEvent.h"
#include "hub/IBag.h"
#include "hub/IBuddies.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/ITeam.h"
#include "login/ServerPanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace buddypaneltest {

using Lines = std::vector<std::string>;
using P = buddies::BuddyPanel;
using Stage = buddies::BuddyPanel::Menu;
using D = engine::SwipeDirection;
using buddy::msg::BuddyInfo;

constexpr int kSkill = 7001, kUpgradeRow = 7101, kTrick = 7201;
constexpr int kWishItem = 800;
constexpr int kTokenBase = 500;  // buddy b's token is item 500 + b

struct Fakes : hub::IRole, hub::IBag, hub::ITeam, hub::IGuide, hub::ISkills, hub::IBuddies {
  std::map<int, std::int64_t> items;
  int teamState = hub::ITeam::NoTeam;
  std::set<int> closed;  // functions not open
  bool guiding = false;
  int continued = 0;
  std::string combatChange;
  std::vector<bool> control;
  std::int64_t GetItemNum(int id) override { return items.count(id) ? items[id] : 0; }
  int GetTeamState() override { return teamState; }
  bool IsFunctionOpen(int f) override { return !closed.count(f); }
  bool IsGuiding() override { return guiding; }
  void Continue() override { ++continued; }
  std::string GetIntro(int type) override { return "intro" + std::to_string(type); }
  int GetUpgradeCfgId(int skill, int level) override {
    return skill == kSkill && level == 1 ? kUpgradeRow : 0;
  }
  std::string DefendTypeName(int kind, bool tts) override {
    return (tts ? "sd" : "d") + std::to_string(kind);
  }
  void EnableRoleController(bool on) override { control.push_back(on); }
  // The change is told once the role has counted its combat anew.
  int combatUpdates = 0;
  void UpdateCombat() override { ++combatUpdates; }
  std::string GetCombatChangeTTSText() override {
    return combatUpdates > 0 ? combatChange : std::string();
  }
};

class BuddyPanelTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
    log.emplace();
    fakes = std::make_shared<Fakes>();
    role.emplace(testsupport::kUse, fakes);
    bag.emplace(testsupport::kUse, fakes);
    team.emplace(testsupport::kUse, fakes);
    guide.emplace(testsupport::kUse, fakes);
    skills.emplace(testsupport::kUse, fakes);
    buddiesHub.emplace(testsupport::kUse, fakes);
    buddies::BuddyMgr::Instance().Reset();
    BuddyEvent::Reset();
    online::AllMsgs::AddFamily(&buddies::RegisterBuddyMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MAX_BUDDY_STAR = 3;
    cfg::Consts::MAX_FIGHT_BUDDY_NUM = 2;
    cfg::Consts::BUDDY_WISH_MAXLEVEL = 5;
    cfg::Consts::BUDDY_WISH_NEED_ITEMCFGID = kWishItem;
    Tables(3);
    buddies::BuddyMgr::Instance().Init();
    ui::ViewRegistry views;
    buddies::RegisterBuddyViews(views);
    BuildLayout(P::kName);
    std::vector<std::pair<int, int>> texts;
    for (int id = 901; id <= 1000; ++id) texts.emplace_back(id, ArgsOf(id));
    for (int id = 4426; id <= 4466; ++id) texts.emplace_back(id, ArgsOf(id));
    texts.emplace_back(ProjectUtils::TTS_ALREADY_FIRST_PAGE, 0);
    texts.emplace_back(ProjectUtils::TTS_ALREADY_LAST_PAGE, 0);
    texts.emplace_back(ProjectUtils::TTS_CLOSE_PANEL, 0);
    texts.emplace_back(ProjectUtils::TTS_PAGE, 1);
    texts.emplace_back(ProjectUtils::TTS_PAGE_TIPS, 2);
    texts.emplace_back(shell::kTextFunctionNotOpen, 0);
    Texts(texts);
  }

  void TearDown() override {
    buddies::BuddyMgr::Instance().Reset();
    BuddyEvent::Reset();
    for (auto reset :
         {&cfg::BuddyCfg::Reset, &cfg::BuddyQualityCfg::Reset, &cfg::BuddyStarCfg::Reset,
          &cfg::BuddyWishCfg::Reset, &cfg::RoleUpgradeCfg::Reset, &cfg::ItemCfg::Reset,
          &cfg::SkillUpgradeCfg::Reset, &cfg::TrickCfg::Reset})
      reset();
    for (int* c : {&cfg::Consts::TOUCH_MIN_TIME, &cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG,
                   &cfg::Consts::MAX_BUDDY_STAR, &cfg::Consts::MAX_FIGHT_BUDDY_NUM,
                   &cfg::Consts::BUDDY_WISH_MAXLEVEL, &cfg::Consts::BUDDY_WISH_NEED_ITEMCFGID})
      *c = 0;
    buddiesHub.reset();
    skills.reset();
    guide.reset();
    team.reset();
    bag.reset();
    role.reset();
    log.reset();
    ServerPanelTest::TearDown();
  }

  // How many arguments each panel text takes.
  static int ArgsOf(int id) {
    static const std::map<int, int> args = {
        {909, 2},  {910, 2},  {922, 2},  {937, 2},  {950, 1},  {951, 1},  {952, 1},  {953, 1},
        {954, 1},  {955, 1},  {956, 1},  {959, 4},  {964, 1},  {965, 1},  {972, 1},  {993, 1},
        {994, 1},  {997, 1},  {998, 1},  {999, 1},  {4426, 1}, {4435, 2}, {4437, 2}, {4439, 1},
        {4454, 1}, {4456, 1}, {4457, 1}, {4458, 1}, {4460, 1}, {4463, 1}, {4465, 1}};
    auto it = args.find(id);
    return it == args.end() ? 0 : it->second;
  }

  static std::string Name(int id) {
    switch (id) {
      case 1:
        return "A";
      case 2:
        return "B";
      case 3:
        return "C";
      default:
        return "X" + std::to_string(id);
    }
  }
  static int Quality(int id) { return id <= 3 ? 6 - id : 1; }

  // Buddies 1 .. n with their rows: star rows 0 to 3 (health 100 x (star + 1) + level, the
  // living skill "L" at level star + 1 up to star 2, then kept), wish rows 0 to 5 (need 100,
  // limits level 20 and star 2, health + 5).
  static void Tables(int n) {
    std::vector<cfg::BuddyCfg> buddies;
    std::vector<cfg::BuddyStarCfg> stars;
    std::vector<cfg::BuddyWishCfg> wishes;
    for (int b = 1; b <= n; ++b) {
      cfg::BuddyCfg r;
      r.id = b;
      r.name = Name(b);
      r.intro = "i" + Name(b);
      r.tokenItemCfgId = kTokenBase + b;
      r.quality = Quality(b);
      r.skillCfgIdLevel = {kSkill, 1};
      r.correctAudioCfgId = 60 + b;
      r.homeDefendType = b % 3;
      r.canbuddywish = true;
      buddies.push_back(r);
      for (int s = 0; s <= 3; ++s) {
        cfg::BuddyStarCfg sr;
        sr.id = b * 10 + s;
        sr.buddyCfgId = b;
        sr.star = s;
        sr.listLivingCfgIdLevel = {{1, std::min(s, 2) + 1, "L", "", "Ld", ""}};
        sr.healthCoef = {0, 1, static_cast<float>(100 * (s + 1))};
        sr.physicalAttackCoef = {0, 0, 10};
        sr.magicAttackCoef = {0, 0, 11};
        sr.physicalDefenceCoef = {0, 0, 12};
        sr.magicDefenceCoef = {0, 0, 13};
        stars.push_back(sr);
      }
      for (int w = 0; w <= 5; ++w) {
        cfg::BuddyWishCfg wr;
        wr.id = 1000 + b * 10 + w;
        wr.buddycfgid = b;
        wr.level = w;
        wr.needexp = 100;
        wr.limitbuddylevel = 20;
        wr.limitbuddystar = 2;
        wr.healthCoef = {0, 0, 5};
        wishes.push_back(wr);
      }
    }
    cfg::BuddyCfg::Load(tools::TableWriter::Write(buddies));
    cfg::BuddyStarCfg::Load(tools::TableWriter::Write(stars));
    cfg::BuddyWishCfg::Load(tools::TableWriter::Write(wishes));
    std::vector<cfg::BuddyQualityCfg> qualities;
    for (int q = 1; q <= 5; ++q) {
      cfg::BuddyQualityCfg r;
      r.id = q;
      r.name = "q" + std::to_string(q);
      r.listStarItemNum = {10, 20, 30};
      qualities.push_back(r);
    }
    cfg::BuddyQualityCfg::Load(tools::TableWriter::Write(qualities));
    std::vector<cfg::RoleUpgradeCfg> levels;
    for (int l = 1; l <= 30; ++l) {
      cfg::RoleUpgradeCfg r;
      r.level = l;
      r.buddyNeedExp = 100 * l;
      levels.push_back(r);
    }
    cfg::RoleUpgradeCfg::Load(tools::TableWriter::Write(levels));
    std::vector<cfg::ItemCfg> items;
    for (int b = 1; b <= n; ++b) {
      cfg::ItemCfg r;
      r.id = kTokenBase + b;
      r.name = "token" + std::to_string(b);
      r.desc = "get token" + std::to_string(b);
      items.push_back(r);
    }
    cfg::ItemCfg wishItem;
    wishItem.id = kWishItem;
    wishItem.name = "wishstone";
    items.push_back(wishItem);
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    cfg::SkillUpgradeCfg up;
    up.id = kUpgradeRow;
    up.skillCfgId = kSkill;
    up.level = 1;
    up.listTrickCfgIdLevels = {{kTrick, 2}};
    cfg::SkillUpgradeCfg::Load(tools::TableWriter::Write(std::vector<cfg::SkillUpgradeCfg>{up}));
    cfg::TrickCfg trick;
    trick.id = kTrick;
    trick.name = "palm";
    trick.desc = "palmd";
    cfg::TrickCfg::Load(tools::TableWriter::Write(std::vector<cfg::TrickCfg>{trick}));
  }

  // The tables of n buddies, and the manager started anew on them (it reads them at its start).
  static void World(int n) {
    Tables(n);
    buddies::BuddyMgr::Instance().Reset();
    buddies::BuddyMgr::Instance().Init();
  }

  static BuddyInfo Buddy(int id, int star = 0, int level = 1, int step = 0, int exp = 0,
                         int wishexp = 0) {
    return BuddyInfo{id, star, level, exp, step, wishexp};
  }
  // The role owns these buddies; `fight` is the line-up.
  void Own(const std::vector<BuddyInfo>& owned, const std::vector<int>& fight = {}) {
    buddy::msg::SBuddies m;
    m.buddies = owned;
    m.listFightBuddyCfgId = fight;
    Deliver(m);
  }
  void Wishes(int free, int cost) {
    buddy::msg::SStepLevelTimesChanged m;
    m.freetimes = free;
    m.costtimes = cost;
    Deliver(m);
  }
  void Plays(int times) {
    buddy::msg::SAcupointTimesChanged m;
    m.times = times;
    Deliver(m);
  }

  // Shows the panel afresh (hidden first when it shows).
  void Show(const std::any& param = {}) {
    if (Shown()) ViewManager::GetInstance().HideView<P>();
    ViewManager::GetInstance().ShowView(P::kName, -1, param);
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // A one-finger swipe made by the second finger on the screen.
  void SecondFinger(D d) {
    engine::Gestures::Instance().Raise(
        engine::Gesture{engine::GestureKind::SwipeEnd, 1, 1, 0, 0, 0.05f, d});
    Pump(1);
  }
  void Steps(int n, D d = D::Right) {
    for (int i = 0; i < n; ++i) Swipe(d);
  }
  // Opens main-menu cell `cell` with a double tap, forgetting what was said on the way.
  void Open(int cell) {
    Show();
    Steps(cell);
    Said();
    DoubleTap();
  }
  // The frames the client sent since the last check.
  std::vector<std::int32_t> Requests() { return Sent<buddy::msg::SBuddies>(); }
  Lines Errors() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    log->Clear();
    return out;
  }
  static std::string T(int id, const std::vector<std::string>& args = {}) {
    std::string s = "t" + std::to_string(id);
    for (const auto& a : args) s += " " + a;
    return s;
  }

  std::optional<engine::LogRecorder> log;
  std::shared_ptr<Fakes> fakes;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role;
  std::optional<testsupport::FakeProvider<hub::IBag, Fakes>> bag;
  std::optional<testsupport::FakeProvider<hub::ITeam, Fakes>> team;
  std::optional<testsupport::FakeProvider<hub::IGuide, Fakes>> guide;
  std::optional<testsupport::FakeProvider<hub::ISkills, Fakes>> skills;
  std::optional<testsupport::FakeProvider<hub::IBuddies, Fakes>> buddiesHub;
};

}  // namespace buddypaneltest
