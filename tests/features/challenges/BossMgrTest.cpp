// The world-boss model on the fake real-time clock: the whole-state report swapping in a new
// state (spots it no longer lists leave the world, a repeated boss keeps the later record),
// an appearance and its notice inside the level window only, a close and a death taking the
// spot out, the day change, the map's entering, the fight request's checks in order and its
// cool-down rounding, the fight replies and what each speaks, the buy-off's checks, the own
// rank, and the state forgotten at a logout. The world and the role are fakes in the hub; the
// cool-down panel is a recording stand-in.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/TableWriter.h"
#include "config/ChallengeTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Log.h"
#include "features/challenges/BossMgr.h"
#include "features/challenges/BossMsg.h"
#include "features/challenges/ChallengesModule.h"
#include "hub/BossCDParam.h"
#include "hub/BossEvent.h"
#include "hub/IChallenges.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace boss_mgr_test {

namespace {

using namespace boss::msg;
using Lines = std::vector<std::string>;
using M = BossMgr;

// Only kMap gets a row in the map table, so only its name can appear in a notice; kOtherMap serves
// as the map id of spot 903.
constexpr int kMap = 20, kOtherMap = 21;
// Boss 3 (levels 10 to 20, buy-off 80 gold) and boss 4; spots 901 and 902 on kMap, 903 on
// kOtherMap, 904 a spot of another type.
constexpr int kBoss = 3, kSpot = 901, kCost = 80;

// One object plays both hub interfaces, so a test sets gold and level and reads the placed spots
// in the same place.
struct World : hub::IWorld, hub::IRole {
  // Additions and removals share one list, which lets a test check their order as well: "+901 -1"
  // is spot 901 placed with id -1, "-901" is its removal.
  std::vector<std::string> spots;
  int gold = 0;
  // The default lies inside the 10 to 20 window of the boss rows, so a test that never sets a
  // level passes the level check.
  int level = 15;
  void AddSpot(int spot, int id) override {
    spots.push_back("+" + std::to_string(spot) + " " + std::to_string(id));
  }
  void RemoveSpot(int spot) override { spots.push_back("-" + std::to_string(spot)); }
  int Gold() override { return gold; }
  int Level() override { return level; }
};

// Records the cool-downs it is shown with.
class BossCDPanel : public ui::View {
 public:
  static constexpr const char* kName = "BossCDPanel";
  std::vector<BossCDParam> shown;

 protected:
  void OnCreated() override {
    View::OnCreated();
    // CoolDowns() looks the panel up in this manager by its type.
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    // The pointer form of any_cast gives null on another type instead of throwing, so a show
    // without a BossCDParam records nothing.
    if (const auto* p = std::any_cast<BossCDParam>(&param)) shown.push_back(*p);
  }
};

cfg::SpotCfg Spot(int id, int type, int map) {
  cfg::SpotCfg r;
  r.id = id;
  r.type = type;
  r.mapCfgId = map;
  return r;
}

cfg::BossCfg BossRow(int id) {
  cfg::BossCfg r;
  r.id = id;
  r.name = "boss" + std::to_string(id);
  r.minLevel = 10;
  r.maxLevel = 20;
  r.killCDCost = kCost;
  return r;
}

// The defaults describe a boss without a spot and without a cool-down. The last argument is the
// seconds left, not an end time: 30 reported at clock 100 is expected to end at 130.
BossInfo Info(int id, int state, int spot = 0, int cd = 0) {
  BossInfo b;
  b.bossCfgId = id;
  b.state = state;
  b.spotCfgId = spot;
  b.leftCDTime = cd;
  return b;
}

void Reported(std::vector<BossInfo> infos) {
  SBoss m;
  m.setBossInfo = std::move(infos);
  // The handler is called directly, so no connection or decoding takes part and the effects can be
  // checked on the next line.
  m.handle();
}

void Fought(int spot, int result, int cd = 0) {
  SFightBoss m;
  m.spotCfgId = spot;
  m.result = result;
  m.leftCDTime = cd;
  m.handle();
}

void Opened(int boss, int spot) {
  SBossOpen m;
  m.bossCfgId = boss;
  m.spotCfgId = spot;
  m.handle();
}

}  // namespace

class BossMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    world = std::make_shared<World>();
    worldProvider.emplace(testsupport::kUse, world);
    role.emplace(testsupport::kUse, world);
    ui::ViewRegistry views;
    views.AddView<BossCDPanel>();
    ui::detail::UseViewClass(ui::ViewTypeOf<BossCDPanel>());
    // After the stand-in's registration: in a program that also registered the real panel,
    // the second class of the name is logged, which is not what these tests look at.
    log.emplace();
    WriteLayout("BossCDPanel", uitest::PanelLayout("BossCDPanel", {}));
    // In the last text {0} takes the boss name and {1} the map name, which gives "boss3 stands in
    // the plain".
    SetStrings({{M::TTS_NOT_IN_SPOT, "no boss here"},
                {M::TTS_NOT_LEVEL, "not your level"},
                {M::TTS_ALREADY_DEAD, "already dead"},
                {M::TTS_IN_TEAM, "not in a team"},
                {M::TTS_NOTICE, "{0} stands in {1}"}});
    cfg::SpotCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpotCfg>{
        Spot(901, cfg::SpotType::Boss, kMap), Spot(902, cfg::SpotType::Boss, kMap),
        Spot(903, cfg::SpotType::Boss, kOtherMap), Spot(904, cfg::SpotType::TaskBoss, kMap)}));
    // Bosses 5, 9 and 55 get no row on purpose: the tests use them as a reported boss without a
    // row, an unreported boss and an unknown id.
    cfg::BossCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::BossCfg>{BossRow(3), BossRow(4)}));
    cfg::MapCfg map;
    map.id = kMap;
    map.name = "the plain";
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{map}));
    ProjectUtils::Init();
    queue = ProjectUtils::GetViewQueue();
    // Every expected cool-down end is counted from this start, unless a test moves the clock.
    Clock().SetReal(100);
    // The manager is a single shared instance, so what an earlier test left in it has to go before
    // the handlers are installed.
    M::Reset();
    challenges::InstallChallenges();
    challenges::BossMgrInit();
    // The handler captures the fixture, so it must not stay registered after the test; TearDown
    // resets the event class for that reason.
    fightToken = BossEvent::OnFightBoss.Add([this](int r) { fights.push_back(r); });
  }

  void TearDown() override {
    BossEvent::Reset();
    M::Reset();
    cfg::SpotCfg::Reset();
    cfg::BossCfg::Reset();
    cfg::MapCfg::Reset();
    // The fakes leave the hub before the base fixture is torn down, in the reverse of the order
    // they were put in.
    role.reset();
    worldProvider.reset();
    log.reset();
    PanelTest::TearDown();
  }

  static M& Mgr() { return M::Instance(); }

  template <class Msg>
  static std::shared_ptr<Msg> Sent() {
    // Gives null both when nothing was sent and when the last message is of another class. The
    // shared pointer keeps the message alive through the reset below, which makes the next call
    // see only newer messages.
    auto sent = std::dynamic_pointer_cast<Msg>(OnlineMgr::Ins().LastSendMsg());
    OnlineMgr::Reset();
    return sent;
  }
  Lines Errors() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    // Reading empties the recorder, so each check covers only the errors logged since the previous
    // one.
    log->Clear();
    return out;
  }
  Lines Spoken() {
    // One frame runs before the speech is read. A bare call to this method throws away what was
    // said so far.
    Pump(1);
    return Said();
  }
  Lines Spots() {
    Lines out;
    // The swap empties the fake's list, so each call returns only the changes since the last one;
    // a bare call discards them.
    out.swap(world->spots);
    return out;
  }
  Lines Notices() {
    Lines out;
    // Unlike Spots(), this leaves the queue as it was, so a test that loops must clear the queue
    // itself.
    for (const auto& c : queue->Contexts())
      if (auto* n = dynamic_cast<NoticeViewContext*>(c.get())) out.push_back(n->text);
    return out;
  }
  std::vector<BossCDParam> CoolDowns() {
    auto* panel = ViewManager::GetInstance().GetView<BossCDPanel>();
    // No panel in the manager counts as no cool-down shown, which is the expected result when the
    // fight is sent.
    if (panel == nullptr) return {};
    std::vector<BossCDParam> out;
    out.swap(panel->shown);
    // The panel is hidden and a frame run, so the next case starts without an open panel from this
    // one.
    panel->Hide();
    Pump(1);
    return out;
  }

  // Optional because the recorder must start partway through SetUp and end before the base fixture
  // is torn down.
  std::optional<engine::LogRecorder> log;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldProvider;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  // A borrowed pointer, fetched anew in each SetUp; the fixture does not free it.
  ViewQueue* queue = nullptr;
  std::vector<int> fights;
  engine::Event<int>::Token fightToken{};
};

TEST_F(BossMgrTest, AWholeStateReplacesThePreviousOneAndItsSpots) {
  Reported({Info(4, BossInfo::NotDead, 902, 30), Info(kBoss, BossInfo::NotDead, 0),
            Info(5, BossInfo::NotOpen)});
  // Only a standing boss with a spot goes into the world.
  EXPECT_EQ(Spots(), (Lines{"+902 -1"}));
  EXPECT_EQ(Mgr().BossAtSpot(902), 4);
  // Boss 3 was reported with spot 0, yet asking for spot 0 must find nobody: 0 means no spot and
  // is never a key.
  EXPECT_EQ(Mgr().BossAtSpot(0), 0);
  EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(4), 130);
  std::vector<int> ids;
  // The report came as 4, 3, 5, so this order shows the list is sorted by boss id. Boss 5 is in it
  // although it has no config row.
  for (const BossInfo* b : Mgr().GetBossInfos()) ids.push_back(b->bossCfgId);
  EXPECT_EQ(ids, (std::vector<int>{3, 4, 5}));

  // The next state no longer holds boss 4 at 902; boss 3 is reported twice, the later kept.
  Reported({Info(kBoss, BossInfo::NotDead, 903), Info(kBoss, BossInfo::NotDead, kSpot, 5)});
  // The old spot is removed before the new one is placed, and 903 from the dropped record never
  // reaches the world.
  EXPECT_EQ(Spots(), (Lines{"-902", "+901 -1"}));
  EXPECT_EQ(Errors(),
            (Lines{"[BossMgr.OnSBoss]boss is reported twice, the later is kept, bossCfgId=3"}));
  EXPECT_EQ(Mgr().BossAtSpot(903), 0);
  EXPECT_EQ(Mgr().BossAtSpot(kSpot), kBoss);
  EXPECT_EQ(Mgr().GetBossInfo(4), nullptr);
  EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(kBoss), 105);

  // An empty report is a full state too: it removes the last spot and leaves no boss.
  Reported({});
  EXPECT_EQ(Spots(), (Lines{"-901"}));
  EXPECT_TRUE(Mgr().GetBossInfos().empty());
}

TEST_F(BossMgrTest, AnAppearanceAlwaysPlacesTheSpotAndIsAnnouncedOnlyInsideTheLevelWindow) {
  // The boss has to be known before it can appear; an appearance does not create a record, as boss
  // 9 shows at the end.
  Reported({Info(kBoss, BossInfo::NotOpen)});
  struct Case {
    int level;
    bool notice;
  };
  // Both ends of the window are inside it.
  const Case cases[] = {{9, false}, {10, true}, {20, true}, {21, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    world->level = c.level;
    queue->Clear();
    Opened(kBoss, kSpot);
    // From the second case on the boss already stands at 901, and the spot is still placed again,
    // with no removal before it.
    EXPECT_EQ(Spots(), (Lines{"+901 -1"}));
    EXPECT_EQ(Mgr().GetBossInfo(kBoss)->state, BossInfo::NotDead);
    EXPECT_EQ(Mgr().BossAtSpot(kSpot), kBoss);
    EXPECT_EQ(Notices(), c.notice ? Lines{"boss3 stands in the plain"} : Lines{});
  }
  queue->Clear();
  Opened(9, kSpot);
  EXPECT_EQ(Errors(), (Lines{"[BossMgr.OnSBossOpen]boss is not exist, bossCfgId=9"}));
  EXPECT_TRUE(Spots().empty());
}

TEST_F(BossMgrTest, ACloseOrADeathTakesTheSpotOutAndKeepsTheFinalRanking) {
  BossRoleInfo fighter;
  fighter.roleId = 7;
  fighter.harm = 300;
  fighter.name = "Ann";
  Reported({Info(kBoss, BossInfo::NotDead, kSpot), Info(4, BossInfo::NotDead, 902)});
  // Drops the two placements, so the next check sees only the removals.
  Spots();
  SBossClose close;
  close.bossCfgId = kBoss;
  close.listBossRoleInfo = {fighter};
  close.handle();
  SBossDie die;
  die.bossCfgId = 4;
  die.handle();
  EXPECT_EQ(Spots(), (Lines{"-901", "-902"}));
  const BossInfo* closed = Mgr().GetBossInfo(kBoss);
  EXPECT_EQ(closed->state, BossInfo::Finished);
  // The record stays after a close, but its spot goes back to 0, so the boss can no longer be
  // found by a spot.
  EXPECT_EQ(closed->spotCfgId, 0);
  ASSERT_EQ(closed->listBossRoleInfo.size(), 1u);
  EXPECT_EQ(closed->listBossRoleInfo[0].name, "Ann");
  EXPECT_EQ(Mgr().GetBossInfo(4)->state, BossInfo::Dead);
  EXPECT_EQ(Mgr().BossAtSpot(kSpot), 0);
  // Nothing stands there any more: a map entered puts nothing back.
  MapEvent::OnEnterMapFinished.Raise(kMap);
  EXPECT_TRUE(Spots().empty());
  // The same messages are handled again for an unreported boss: both handlers log an error and
  // change no spot.
  close.bossCfgId = 9;
  close.handle();
  die.bossCfgId = 9;
  die.handle();
  EXPECT_EQ(Errors(), (Lines{"[BossMgr.OnSBossClose]boss is not exist, bossCfgId=9",
                             "[BossMgr.OnSBossDie]boss is not exist, bossCfgId=9"}));
}

TEST_F(BossMgrTest, ANewDayResetsTheStatesButAStandingBossKeepsItsSpot) {
  Reported({Info(kBoss, BossInfo::NotDead, kSpot), Info(4, BossInfo::Dead),
            Info(5, BossInfo::NotDead, 903)});
  Spots();
  SBossDayChanged day;
  day.handle();
  // Standing and dead bosses alike go back to NotOpen.
  for (const BossInfo* b : Mgr().GetBossInfos()) EXPECT_EQ(b->state, BossInfo::NotOpen);
  EXPECT_EQ(Mgr().BossAtSpot(kSpot), kBoss);
  // An entered map puts back its own mapped spots only.
  MapEvent::OnEnterMapFinished.Raise(kMap);
  // Boss 3 is NotOpen by now and still placed, so entering a map follows the spot mapping and not
  // the state. Spot 903 belongs to the other map and waits for that one.
  EXPECT_EQ(Spots(), (Lines{"+901 -1"}));
  MapEvent::OnEnterMapFinished.Raise(kOtherMap);
  EXPECT_EQ(Spots(), (Lines{"+903 -1"}));
}

TEST_F(BossMgrTest, AFightIsCheckedInOrder) {
  Reported({Info(kBoss, BossInfo::NotDead, kSpot)});
  Spoken();
  struct Case {
    int spot, level;
    std::string line, spoken;  // both "" when sent
  };
  // Each row passes the checks of the rows before it: 999 has no row, 904 has one of the wrong
  // type, 902 is a boss spot where nobody stands, and 901 fails only on level. Levels 10 and 20
  // pass, as both bounds are inclusive.
  const std::vector<Case> cases = {
      {999, 15, "[BossMgr.FightBoss]spot is not exist, spotCfgId=999", ""},
      {904, 15, "[BossMgr.FightBoss]spot type is not Boss, spotCfgId=904", ""},
      {902, 15, "", "no boss here"},
      {kSpot, 9, "", "not your level"},
      {kSpot, 21, "", "not your level"},
      {kSpot, 10, "", ""},
      {kSpot, 20, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spot * 100 + c.level);
    world->level = c.level;
    const bool sent = Mgr().FightBoss(c.spot);
    EXPECT_EQ(Errors(), c.line.empty() ? Lines{} : Lines{c.line});
    const Lines said = Spoken();
    ASSERT_EQ(said.size(), c.spoken.empty() ? 0u : 1u);
    if (!said.empty()) {
      EXPECT_NE(said[0].find(c.spoken), std::string::npos) << said[0];
    }
    auto req = Sent<CFightBoss>();
    EXPECT_EQ(sent, req != nullptr);
    // Bad spots are only logged and refusals a player can cause are only spoken; a request goes
    // out when neither happened.
    EXPECT_EQ(sent, c.line.empty() && c.spoken.empty());
    if (req) {
      EXPECT_EQ(req->spotCfgId, kSpot);
    }
  }
  // Through the hub, as a spot asks.
  EXPECT_TRUE(hub::Challenges().FightBoss(kSpot));
  EXPECT_NE(Sent<CFightBoss>(), nullptr);
}

TEST_F(BossMgrTest, TheCoolDownIsJudgedByTheWholeSecondsLeft) {
  struct Case {
    double ahead;   // the cool-down's end after now, seconds
    int panelWith;  // 0: the fight is sent
  };
  // The seconds left are rounded to the nearest whole, with a half going up: 0.4 becomes 0 and the
  // fight is sent, while 0.5 becomes 1 and opens the panel. An end already past counts as no
  // cool-down.
  const Case cases[] = {{0.4, 0}, {0.6, 1}, {0.5, 1}, {1.6, 2}, {-3, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    // The clock goes back first because the end is worked out from the time of the report: 100 +
    // 10 = 110.
    Clock().SetReal(100);
    Reported({Info(kBoss, BossInfo::NotDead, kSpot, 10)});
    // For 1.6 the clock stands at 108.4, so 1.6 seconds are left and the panel must show 2.
    Clock().SetReal(110 - c.ahead);
    const bool sent = Mgr().FightBoss(kSpot);
    EXPECT_EQ(sent, c.panelWith == 0);
    EXPECT_EQ(Sent<CFightBoss>() != nullptr, sent);
    // The panel needs frames to open before CoolDowns() looks for it.
    Pump();
    const auto shown = CoolDowns();
    if (c.panelWith == 0) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].bossType, BossCDParam::Boss);
      EXPECT_EQ(shown[0].bossCfgID, kBoss);
      EXPECT_EQ(shown[0].leftTime, c.panelWith);
    }
  }
}

TEST_F(BossMgrTest, EveryFightReplyIsRaisedAndTheRefusalsAreSpoken) {
  Reported({Info(kBoss, BossInfo::NotDead, kSpot)});
  Spoken();
  struct Case {
    int result;
    std::string spoken;
  };
  const std::vector<Case> cases = {
      {SFightBoss::Success, ""},
      {SFightBoss::AlreadyDead, "already dead"},
      {SFightBoss::AlreadyFinished, "no boss here"},
      {SFightBoss::InTeam, "not in a team"},
      {99, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    fights.clear();
    // Every reply carries 30 seconds, to show that these results ignore them: the end stays at
    // 100, as the report set it.
    Fought(kSpot, c.result, 30);
    const Lines said = Spoken();
    ASSERT_EQ(said.size(), c.spoken.empty() ? 0u : 1u);
    if (!said.empty()) {
      EXPECT_NE(said[0].find(c.spoken), std::string::npos) << said[0];
    }
    // The event is raised even for the unknown result 99, which is neither spoken nor dropped.
    EXPECT_EQ(fights, (std::vector<int>{c.result}));
    // Only HaveCD gives the seconds a meaning.
    EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(kBoss), 100);
  }
}

TEST_F(BossMgrTest, AHaveCDReplyRenewsTheCoolDownSoTheNextTryOpensThePanel) {
  Reported({Info(kBoss, BossInfo::NotDead, kSpot)});
  Fought(kSpot, SFightBoss::HaveCD, 45);
  // This reply is logged at error level and not spoken, so the log has to be read here.
  EXPECT_EQ(Errors(), (Lines{"left cd 45"}));
  EXPECT_TRUE(Spoken().empty());
  EXPECT_EQ(fights, (std::vector<int>{SFightBoss::HaveCD}));
  // 100 + 45 = 145; the next line checks that the hub gives the same value.
  EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(kBoss), 145);
  EXPECT_DOUBLE_EQ(hub::Challenges().BossCdTime(kBoss), 145);
  EXPECT_FALSE(Mgr().FightBoss(kSpot));
  Pump();
  const auto shown = CoolDowns();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].leftTime, 45);
  // A reply for a spot that holds no boss changes nothing and is still raised.
  Fought(902, SFightBoss::HaveCD, 10);
  EXPECT_EQ(fights.size(), 2u);
  // The server's own push renews it too.
  SBossLeftCDTime push;
  push.bossCfgId = kBoss;
  push.leftCDTime = 7;
  push.handle();
  // 100 + 7 = 107 replaces the later end of 145, so a push can shorten a cool-down as well as
  // extend it.
  EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(kBoss), 107);
}

TEST_F(BossMgrTest, ABuyOffIsCheckedAndExactlyTheCostIsEnough) {
  Reported({Info(kBoss, BossInfo::NotDead, kSpot, 30), Info(4, BossInfo::NotDead, 902, 0)});
  struct Case {
    int boss, gold;
    std::string line;  // "" when sent
  };
  // The order of the checks is row, running cool-down, then gold: boss 55 has no row, boss 4 has
  // no seconds left, and boss 3 costs 80, so 79 is refused and 80 is enough.
  const std::vector<Case> cases = {
      {55, 100, "[BossMgr.BossKillCDTime]boss cfg is not exist, bossCfgId=55"},
      {4, 100, "[BossMgr.BossKillCDTime]cd time is up, bossCfgId=4"},
      {kBoss, kCost - 1, "[BossMgr.BossKillCDTime]do not have enough gold, bossCfgId=3"},
      {kBoss, kCost, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boss);
    world->gold = c.gold;
    const bool sent = hub::Challenges().BossKillCDTime(c.boss);
    EXPECT_EQ(Errors(), c.line.empty() ? Lines{} : Lines{c.line});
    auto req = Sent<CBossKillCDTime>();
    EXPECT_EQ(sent, c.line.empty());
    EXPECT_EQ(req != nullptr, sent);
    if (req) {
      EXPECT_EQ(req->bossCfgId, kBoss);
    }
  }
  // A row without a reported boss.
  Reported({});
  // Boss 4 has a row but is no longer reported, which gives a different error from the missing row
  // of boss 55.
  EXPECT_FALSE(Mgr().BossKillCDTime(4));
  EXPECT_EQ(Errors(), (Lines{"[BossMgr.BossKillCDTime]boss is not exist, bossCfgId=4"}));

  // The reply ends the cool-down whatever its result and is handed on.
  Reported({Info(kBoss, BossInfo::NotDead, kSpot, 30)});
  std::vector<std::pair<int, int>> heard;
  BossEvent::OnKillTime.Add([&](int boss, int result) { heard.emplace_back(boss, result); });
  SBossKillCDTime reply;
  reply.bossCfgId = kBoss;
  reply.result = SBossKillCDTime::TimeIsUp;
  reply.handle();
  // The end becomes 0 and not the current time, even though the result is not a success.
  EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(kBoss), 0);
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{kBoss, SBossKillCDTime::TimeIsUp}}));
  EXPECT_TRUE(Mgr().FightBoss(kSpot));
}

TEST_F(BossMgrTest, TheOwnRankIsAskedForAKnownBossAndItsReplyHandedOn) {
  EXPECT_FALSE(Mgr().BossMyRank(55));
  EXPECT_FALSE(Mgr().BossMyRank(kBoss));
  EXPECT_EQ(Errors(), (Lines{"[BossMgr.BossMyRank]boss cfg is not exist, bossCfgId=55",
                             "[BossMgr.BossMyRank]boss is not exist, bossCfgId=3"}));
  // A reported boss is enough to ask for the rank; it need not have appeared yet.
  Reported({Info(kBoss, BossInfo::NotOpen)});
  EXPECT_TRUE(Mgr().BossMyRank(kBoss));
  auto req = Sent<CBossMyRank>();
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->bossCfgId, kBoss);
  std::vector<std::tuple<int, int, int>> heard;
  BossEvent::OnMyRank.Add([&](int b, int r, int h) { heard.emplace_back(b, r, h); });
  SBossMyRank reply;
  reply.bossCfgId = kBoss;
  reply.rank = 2;
  reply.harm = 500;
  reply.handle();
  EXPECT_EQ(heard, (std::vector<std::tuple<int, int, int>>{{kBoss, 2, 500}}));
}

TEST_F(BossMgrTest, ALogoutForgetsTheBossesAndTheirCoolDowns) {
  Reported({Info(kBoss, BossInfo::NotDead, kSpot, 30)});
  Spots();
  challenges::ClearBossState();
  EXPECT_TRUE(Mgr().GetBossInfos().empty());
  // A boss the manager does not know answers 0, the same as a cool-down that was bought off.
  EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(kBoss), 0);
  EXPECT_EQ(Mgr().BossAtSpot(kSpot), 0);
  // Entering the map shows that the spot mapping was cleared along with the records.
  MapEvent::OnEnterMapFinished.Raise(kMap);
  EXPECT_TRUE(Spots().empty());
  // The handlers stay.
  Reported({Info(kBoss, BossInfo::NotDead, kSpot)});
  EXPECT_EQ(Mgr().BossAtSpot(kSpot), kBoss);
}

}  // namespace boss_mgr_test
