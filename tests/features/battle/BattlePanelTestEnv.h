/*
 * Puts a battle panel in front of a test with its tables, texts, role and server all under the
 * test's control. SetUp fills the tables and connects the client; a test then calls Battle to
 * place the fighters and mark a battle as running, Show to open the panel, and Turn or a gesture
 * helper to move it on. The effect is read from the frames the client sent or from the spoken
 * lines. Roster, battle manager and tables are process-wide and not members of the fixture, so
 * what one test stores there outlives its fixture object unless it is cleared.
 */
#pragma once
// The battle panel's fixture: the panel's sample layout on the login tests' panel fixture, a
// small battle world of tables written by the table writer (battles with and without
// surrender, the guide and the gain battle, tricks, monsters), the connection to the scripted
// game server, and gestures and reads of what was spoken and sent.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "engine/ui/UIControls.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleModule.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattlePanel.h"
#include "features/battle/BattleResultPanel.h"
#include "features/battle/FighterRoster.h"
#include "hub/BattleEvent.h"
#include "hub/HubFakes.h"
#include "login/AuthMgr.h"
#include "login/PanelTestEnv.h"
#include "net/OnlineMsg.h"
#include "shell/ProjectUtils.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "ui/GFeatureBindings.h"

namespace paneltest {

using battle::BattleMgr;
using battle::BattlePanel;
using battle::msg::FighterInfo;
using engine::SwipeDirection;
using Stage = BattlePanel::Stage;
namespace bm = battle::msg;

// Starts from this header's own path: three levels up from tests/features/battle is the project
// root, then data/sample/layouts. The working directory plays no part as long as the compiler was
// given an absolute source path.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The same id goes into the role answer, the player's own fighter and the roster's Store call;
// they have to agree for the player to be found among the fighters.
constexpr std::int64_t kRoleId = 5001;
constexpr int kBattle = 70;        // allows surrender
constexpr int kNoSurrender = 71;   // does not
constexpr int kGuideBattle = 900;  // cfg::Consts BATTLE_CFG_ID_GUIDE
constexpr int kGainBattle = 901;   // cfg::Consts BATTLE_CFG_ID_GAIN
// Tricks: 11 and 12 are the guide's tricks; 13 hits every enemy; 14 has two uses.
constexpr int kSlash = 11, kStab = 12, kStorm = 13, kHeal = 14;
constexpr int kWolf = 300, kSilentWolf = 301;

// Only hp varies while initHp stays 100, so an hp of 60 is a fighter at 60 of 100. The initial and
// current attack and defence start equal. Side 0 is the player's, side 1 the enemies'.
inline FighterInfo Fighter(std::int64_t id, int side, int seat, std::string name, int hp = 100) {
  FighterInfo f;
  f.fighterId = id;
  f.side = side;
  f.seat = seat;
  f.type = FighterInfo::Player;
  f.name = std::move(name);
  f.initHp = 100;
  f.hp = hp;
  f.initAtkP = f.atkP = 30;
  f.initAtkM = f.atkM = 0;
  f.initDefP = f.defP = 20;
  f.initDefM = f.defM = 10;
  f.online = true;
  return f;
}

// Stands on side 1 with an empty name, so its cfgId is the only link to a name, through the
// monster table. The default is 80 of 100 health.
inline FighterInfo Monster(std::int64_t id, int seat, int cfgId, int hp = 80) {
  FighterInfo f = Fighter(id, 1, seat, "", hp);
  f.type = FighterInfo::Monster;
  f.cfgId = cfgId;
  return f;
}

inline cfg::TrickCfg Trick(int id, std::string name, bool target, int uses = 0) {
  cfg::TrickCfg t;
  t.id = id;
  t.name = std::move(name);
  t.ifSelectTarget = target;
  t.canUseTimes = uses;
  return t;
}

// The test framework makes a new fixture object for each test, so server, answers and teamState
// start fresh, while the tables and the roster are filled in SetUp and emptied in TearDown.
class BattlePanelTest : public PanelTest {
 protected:
  // The base fixture goes first because dir, used below, comes from it. A failed ASSERT leaves
  // SetUp at once; the test body is then skipped, but TearDown still runs.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    battle::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "BattlePanel.json", dir / "package",
                                           &className, &error))
        << error;
    // The result panel gets a bare generated layout, while the battle panel above is built from
    // the real sample.
    WriteLayout("BattleResultPanel", uitest::PanelLayout("BattleResultPanel"));
    // These are plain static variables, and the ids must match rows of the tables loaded below:
    // 900 and 901 among the battles, 11 and 12 among the tricks.
    cfg::Consts::BATTLE_CFG_ID_GUIDE = kGuideBattle;
    cfg::Consts::BATTLE_CFG_ID_GAIN = kGainBattle;
    cfg::Consts::TRICK_CFG_ID_GUIDE_1 = kSlash;
    cfg::Consts::TRICK_CFG_ID_GUIDE_2 = kStab;
    // Each id has a text of its own, so an expected line shows which string was spoken. Marks such
    // as {0} are filled in when the line is built.
    SetStrings({{BattlePanel::TTS_ROUND, "round {0}"},
                {BattlePanel::TTS_SELECT_TRICK, "pick a trick."},
                {BattlePanel::TTS_SELECT_TARGET, "pick a target."},
                {BattlePanel::TTS_ALL_TARGETS, "hits them all"},
                {BattlePanel::TTS_GUIDE_SELECT_TRICK_1, "guide one."},
                {BattlePanel::TTS_GUIDE_TRICK_TIPS_1, "take the first trick"},
                {BattlePanel::TTS_GUIDE_PLAY, "now watch"},
                {BattlePanel::TTS_FIGHTER_HP, "health {0}"},
                {BattlePanel::TTS_UNKNOWN_HP, "health unknown"},
                {BattlePanel::TTS_LEFT_TRICK_TIMES, "{0} left"},
                {BattlePanel::TTS_NO_LEFT_TRICK_TIMES, "none left"},
                {BattlePanel::TTS_SURRENDER, "give up"},
                {BattlePanel::TTS_BATTLE_POS, " seat "},
                {BattlePanel::TTS_LOOKUP_HP, "look up"},
                {BattlePanel::TTS_SURRENDER_TIPS, "sure?"},
                {BattlePanel::TTS_RED_ROLE, "white {0} {1} {2} {3}"},
                {BattlePanel::TTS_BLUE_ROLE, "black {0} {1} {2} {3}"},
                {BattlePanel::TTS_RETURN_GUARD, "leave"},
                {BattlePanel::TTS_START_GUARD, "watching"},
                {BattlePanel::TTS_GUARD_PANEL, "fighters:"},
                {BattlePanel::TTS_LOOKUP_SELF_HP_TIPS, "ours {0} {1} {2}"},
                {BattlePanel::TTS_LOOKUP_ENEMY_HP_TIPS, "theirs {0} {1} {2}"},
                {BattlePanel::TTS_UNKNOWN, "unknown"},
                {BattlePanel::TTS_ROLETYPE_AWAKENING, "awake"},
                {BattlePanel::TTS_GAIN_ADD, "{0} louder"},
                {BattlePanel::TTS_GAIN_SUB, "{0} softer"},
                {BattlePanel::TTS_GUIDE_GAIN_BEGIN, "shout guide."},
                {BattlePanel::TTS_GUIDE_GAIN_TIPS, "shout now"},
                {BattlePanel::TTS_LOUDER, "louder!"},
                {BattlePanel::TTS_GUIDE_GAIN_ADD, "well shouted, {0} up."},
                {BattlePanel::TTS_GUIDE_GAIN_SUB, "weak, {0} down."},
                {BattlePanel::TTS_GUIDE_GAIN_CANCEL_AUTO, "no auto"},
                {BattlePanel::TTS_NO_LEAVING, "no leaving"},
                {BattlePanel::TTS_NO_SHORTCUTS, "no shortcuts"},
                {BattlePanel::TTS_NO_AUTO_WHILE_CHOOSING, "no switch now"},
                {BattlePanel::TTS_IN_BATTLE, "fighting"},
                {BattlePanel::TTS_AUTO_ON, "auto"},
                {BattlePanel::TTS_AUTO_OFF, "manual"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closing."},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {shell::SpokenPanel::TTS_NO_TWO_FINGER_UP, "no two up"},
                {shell::SpokenPanel::TTS_NO_TWO_FINGER_DOWN, "no two down"}});
    // The closed battle leaves canSurrender at its default. The guide and gain battles allow
    // surrender, so a refusal there cannot come from this flag.
    cfg::BattleCfg open, closed, guide, gain;
    open.id = kBattle;
    open.canSurrender = true;
    closed.id = kNoSurrender;
    guide.id = kGuideBattle;
    guide.canSurrender = true;
    gain.id = kGainBattle;
    gain.canSurrender = true;
    cfg::BattleCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::BattleCfg>{open, closed, guide, gain}));
    cfg::TrickCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::TrickCfg>{Trick(kSlash, "slash", true), Trick(kStab, "stab", true),
                                   Trick(kStorm, "storm", false), Trick(kHeal, "heal", true, 2)}));
    // Only the wolf sets tellHP; the shade keeps the default, which gives tests one monster of
    // each sort.
    cfg::MonsterCfg wolf, silent;
    wolf.id = kWolf;
    wolf.name = "wolf";
    wolf.tellHP = true;
    silent.id = kSilentWolf;
    silent.name = "shade";
    cfg::MonsterCfg::Load(tools::TableWriter::Write(std::vector<cfg::MonsterCfg>{wolf, silent}));

    // The answers are filled in before the fakes are built from them. The team state is read
    // through this on each call, so a test can change teamState after SetUp.
    answers.role = [] { return hubtest::Answers::RoleRecord{"me", kRoleId}; };
    answers.teamState = [this] { return teamState; };
    answers.getMenPai = [](int m, bool) { return m == 2 ? std::string("sword school ") : ""; };
    fakes.emplace(answers);
    // An ASSERT inside Connect returns from Connect only, so it stands last here: no later step
    // could run on a failed connection.
    Connect();
  }

  // Undoes SetUp roughly backwards: the fakes go first, then the shared state, and the base
  // fixture last.
  void TearDown() override {
    fakes.reset();
    battle::FighterRoster::Instance().Release();
    cfg::BattleCfg::Reset();
    cfg::TrickCfg::Reset();
    cfg::MonsterCfg::Reset();
    cfg::Consts::BATTLE_CFG_ID_GUIDE = cfg::Consts::BATTLE_CFG_ID_GAIN = 0;
    cfg::Consts::TRICK_CFG_ID_GUIDE_1 = cfg::Consts::TRICK_CFG_ID_GUIDE_2 = 0;
    PanelTest::TearDown();
  }

  // The connection to the scripted server, up to the login the client sends on connecting.
  void Connect() {
    // The credentials are set before connecting because the client logs in as soon as the
    // connection stands.
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }

  // The battle: the player (seat 1 white, tricks given) with a buddy at seat 2, and enemies.
  void Battle(int cfgId, int round, std::vector<int> tricks, std::vector<FighterInfo> enemies,
              int type = bm::BattleType::Task) {
    // Enemies are added just as given, so the caller must put them on side 1. With one
    // Monster(7001, 1, kWolf) the roster holds 5001 at seat 1, 6001 at seat 2 with 60 of 100
    // health, and 7001 opposite.
    std::vector<FighterInfo> all;
    FighterInfo me = Fighter(kRoleId, 0, 1, "me");
    me.listTrickCfgId = std::move(tricks);
    all.push_back(me);
    all.push_back(Fighter(6001, 0, 2, "ally", 60));
    for (auto& e : enemies) all.push_back(e);
    battle::FighterRoster::Instance().Store(all, kRoleId);
    BattleMgr& mgr = BattleMgr::Instance();
    // The battle is put in place directly, with no start message from the server.
    mgr.SetBattleForTest(1, cfgId, type, round);
    mgr.InBattle = true;
    mgr.AutoOpened = true;
  }

  void Show() {
    ViewManager::GetInstance().ShowView<BattlePanel>();
    Pump();
  }
  BattlePanel* Panel() { return ViewManager::GetInstance().GetView<BattlePanel>(); }

  // The choosing turn opens.
  void Turn() {
    // Raises the event itself, so no server message is needed to open the turn.
    BattleEvent::OnSelectTrickStart.Raise();
    Pump(1);
  }
  void Swipe(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void LongTap() {
    engine::Gestures::Instance().LongTap(600, 400);
    Pump(1);
  }
  void TouchUp() {
    engine::Gestures::Instance().TouchUp(600, 400, 1.0f);
    Pump(1);
  }

  // Reads what the client sent since the last check, up to a fence message sent now: the
  // frames' type ids in order (the fence not included).
  std::vector<std::int32_t> Sent() {
    // The connection keeps its order, so once the fence arrives everything sent before it has
    // arrived too, and no waiting time is needed. The fence is known by its type alone.
    BattleMgr::Instance().IntroFinished();
    return testsupport::TypesOf(server.ReadUpToFence(bm::CIntroFinished::TYPE));
  }
  template <class M>
  std::shared_ptr<M> Expect() {
    return server.Expect<M>();
  }
  // Sends a fence as well, and uses up the frames it reads.
  void ExpectNothingMore() { EXPECT_EQ(Sent(), std::vector<std::int32_t>{}); }

  // Uses the program's own conversion, so expected lines carry the spoken form of a number and not
  // its digits.
  static std::string N(int v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  // Adds the mark the speech log puts before a spoken line: S("auto") gives "[speech] auto".
  static std::string S(const std::string& s) { return "[speech] " + s; }

  testsupport::ScriptedGameServer server;
  hubtest::Answers answers;
  // Optional so that the fakes exist only between SetUp and TearDown, after the answers they are
  // built from.
  std::optional<hubtest::Fakes> fakes;
  int teamState = hub::ITeam::NoTeam;
};

}  // namespace paneltest
