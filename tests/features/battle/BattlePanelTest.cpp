// The battle panel: the trick menu and its entries, the target choice, the guide's first
// rounds, automatic fighting by long tap, the spectator menu and the rows, with scripted
// gestures on the fake clock, the spoken lines in order and what reaches the game server.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattlePanelTestEnv.h"
#include "hub/ITournament.h"
#include "support/FakeProvider.h"

namespace battle_panel_test {

namespace {

using namespace paneltest;

// --- The trick menu -----------------------------------------------------------------------------

struct MenuCase {
  const char* what;
  int battleCfgId;
  int teamState;
  int entries;
};

TEST_F(BattlePanelTest, TheTrickMenuHoldsTheTricksLookUpAndSurrenderWhereTheyApply) {
  const MenuCase cases[] = {
      {"surrender allowed, no team", kBattle, hub::ITeam::NoTeam, 5},
      {"a team leader may surrender", kBattle, hub::ITeam::TeamLeader, 5},
      {"a team member may not", kBattle, hub::ITeam::TeamMember, 4},
      {"the battle does not allow it", kNoSurrender, hub::ITeam::NoTeam, 4},
      // Only the labelled tricks: no look-up, no surrender entry is counted.
      {"the guide battle", kGuideBattle, hub::ITeam::NoTeam, 3},
      {"the gain battle", kGainBattle, hub::ITeam::NoTeam, 3},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.what);
    teamState = c.teamState;
    Battle(c.battleCfgId, 3, {kSlash, kStab, kStorm}, {Monster(7001, 1, kWolf)});
    Show();
    Turn();
    EXPECT_EQ(Panel()->TrickMenuCount(), c.entries);
    ViewManager::GetInstance().HideView<BattlePanel>();
    Pump(1);
  }
}

TEST_F(BattlePanelTest, InTheGainBattleNoIndexPastTheTricksActsAsTheLookUp) {
  Battle(kGainBattle, 2, {kSlash, kStorm}, {Monster(7001, 1, kWolf)});
  Show();
  Turn();
  Said();
  // From the first entry a left step wraps to the last trick, and a right step past it to the
  // first: there is no unlabelled entry in between.
  Swipe(SwipeDirection::Left);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Said(), (std::vector<std::string>{S("storm"), S("slash"), S("storm")}));
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::SelectTarget);
  EXPECT_EQ(Said(), (std::vector<std::string>{S("hits them all")}));
}

TEST_F(BattlePanelTest, SwipesReadTheTricksWithTheirUsesThenLookUpThenSurrender) {
  Battle(kBattle, 3, {kSlash, kHeal}, {Monster(7001, 1, kWolf)});
  Show();
  Said();
  Turn();
  for (int i = 0; i < 4; ++i) Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (std::vector<std::string>{S("pick a trick.slash"),
                                              // no use left of the battle info's list
                                              S("heal,none left"), S("look up"), S("give up"),
                                              S("slash")}));
  Swipe(SwipeDirection::Left);
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::Surrenderring);
  EXPECT_EQ(Said(), (std::vector<std::string>{S("give up"), S("sure?")}));
  // Back to the menu, then confirmed.
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::SelectTrick);
  EXPECT_EQ(Said(), (std::vector<std::string>{S("pick a trick.give up")}));
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::Surrender);
  EXPECT_EQ(Sent(), (std::vector<std::int32_t>{bm::CSurrender::TYPE}));
}

TEST_F(BattlePanelTest, TheLookUpEntryListsBothSidesAndReadsEachFightersHealth) {
  Battle(kBattle, 3, {kSlash}, {Monster(7001, 1, kWolf, 70), Monster(7002, 2, kSilentWolf, 50)});
  Show();
  Turn();
  Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::LookUpHp);
  // Own side first (me, ally), then the enemies; the silent monster's health is not told.
  for (int i = 0; i < 3; ++i) Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (std::vector<std::string>{S("ours " + N(1) + " awake,me " + N(100)),
                                              S("ours " + N(2) + " awake,ally " + N(60)),
                                              S("theirs " + N(1) + " awake,wolf " + N(70)),
                                              S("theirs " + N(2) + " awake,shade unknown")}));
}

// --- The guide battle ----------------------------------------------------------------------------

TEST_F(BattlePanelTest, InTheGuidesFirstRoundAnotherTrickOnlySpeaksTheHint) {
  Battle(kGuideBattle, 1, {kSlash, kStab}, {Monster(7001, 1, kWolf)});
  Show();
  Said();
  Turn();
  EXPECT_EQ(Said(), (std::vector<std::string>{S("pick a trick.guide one.slash")}));
  // Input waits for the guide's speech.
  EXPECT_TRUE(Panel()->Guiding());
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::SelectTrick);
  FinishSpeech();
  EXPECT_FALSE(Panel()->Guiding());
  Swipe(SwipeDirection::Right);
  DoubleTap();
  EXPECT_EQ(Said(), (std::vector<std::string>{S("stab"), S("take the first trick")}));
  EXPECT_EQ(Panel()->CurrentStage(), Stage::SelectTrick);
  ExpectNothingMore();
  // The first trick, its target, and the cast after the guide's line.
  Swipe(SwipeDirection::Left);
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::SelectTarget);
  DoubleTap();
  EXPECT_EQ(Said(), (std::vector<std::string>{S("slash"), S("pick a target.wolf,health " + N(80)),
                                              S("now watch")}));
  ExpectNothingMore();
  FinishSpeech();
  auto cast = Expect<bm::CCastTrick>();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->trickCfgId, kSlash);
  EXPECT_EQ(cast->targetSeat, 1);
  EXPECT_FALSE(cast->hasGain);
  // The guide's swipe up does nothing in its first round; the long tap switches nothing.
  LongTap();
  ExpectNothingMore();
}

// --- Targets ------------------------------------------------------------------------------------

TEST_F(BattlePanelTest, ATrickOnEveryEnemyShowsTheLivingSeatsArrowsAndCastsAtSeatZero) {
  FighterInfo dead = Monster(7002, 2, kWolf);
  dead.dead = true;
  Battle(kBattle, 3, {kStorm}, {Monster(7001, 1, kWolf), dead, Monster(7003, 3, kWolf)});
  Show();
  Turn();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (std::vector<std::string>{S("hits them all")}));
  EXPECT_FALSE(Panel()->m_menus->ActiveSelf());
  std::vector<bool> arrows;
  for (int i = 0; i < 4; ++i) arrows.push_back(Panel()->Arrow(i)->ActiveSelf());
  EXPECT_EQ(arrows, (std::vector<bool>{true, false, true, false}));
  DoubleTap();
  auto cast = Expect<bm::CCastTrick>();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->trickCfgId, kStorm);
  EXPECT_EQ(cast->targetSeat, 0);
  ExpectNothingMore();
}

TEST_F(BattlePanelTest, TheTargetIsReadWithItsSeatOnlyWhenThereIsAChoice) {
  FighterInfo rival = Fighter(7002, 1, 2, "rival", 40);
  rival.menpai = 2;
  Battle(kBattle, 3, {kSlash}, {Monster(7001, 1, kSilentWolf), rival});
  Show();
  Turn();
  Said();
  DoubleTap();
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(),
            (std::vector<std::string>{S("pick a target." + N(1) + " seat shade,health unknown"),
                                      S(N(2) + " seat sword school rival,health " + N(40))}));
  DoubleTap();
  auto cast = Expect<bm::CCastTrick>();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->targetSeat, 2);
  // Next turn: the last target is chosen again; once it is the last enemy, no seat is said.
  BattleEvent::OnSelectTrickFinished.Raise();
  battle::FighterRoster::Instance().GetEnemyFighterInfo(1)->dead = true;
  Turn();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(),
            (std::vector<std::string>{S("pick a target.sword school rival,health " + N(40))}));
}

TEST_F(BattlePanelTest, ATargetThatDiedWhileChosenFallsBackToTheFirstLivingSeat) {
  Battle(kBattle, 3, {kSlash}, {Monster(7001, 1, kWolf), Monster(7002, 2, kWolf)});
  Show();
  Turn();
  DoubleTap();
  Swipe(SwipeDirection::Right);
  battle::FighterRoster::Instance().GetEnemyFighterInfo(1)->dead = true;
  DoubleTap();
  // Index 1 no longer fits the one living seat: seat 2 (index 0) is taken.
  auto cast = Expect<bm::CCastTrick>();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->targetSeat, 2);
}

// --- Automatic fighting and the away mark
// ---------------------------------------------------------

TEST_F(BattlePanelTest, ALongTapHeldOverTwoEventsSwitchesOnceUntilTheFingerLifts) {
  Battle(kBattle, 3, {kSlash}, {Monster(7001, 1, kWolf)});
  Show();
  LongTap();
  LongTap();
  auto first = Expect<bm::CSetBattleAuto>();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->autoFight);
  ExpectNothingMore();
  TouchUp();
  LongTap();
  EXPECT_EQ(Sent(), (std::vector<std::int32_t>{bm::CSetBattleAuto::TYPE}));
  // Not while choosing.
  TouchUp();
  Turn();
  LongTap();
  ExpectNothingMore();
}

// Every key of a fighter answers. Between the choosing turns, with no menu to act on, a swipe, a
// double tap, a tap or a two-finger swipe hears the fighting mode; at the trick menu the keys
// that do nothing here say so, then the trick chosen (a tap on no other trick says the chosen
// one), and none of them picks it or switches the fighting mode.
TEST_F(BattlePanelTest, KeysThatDoNothingInTheBattleSaySoAndWhereThePlayerStands) {
  Battle(kBattle, 3, {kSlash, kStab}, {Monster(7001, 1, kWolf)});
  Show();
  Said();
  auto& gestures = engine::Gestures::Instance();
  Swipe(SwipeDirection::Right);
  DoubleTap();
  Swipe(SwipeDirection::Down);
  gestures.SimpleTap(600, 400);
  Pump(1);
  gestures.Swipe(SwipeDirection::Up, 0.05f, 2);
  Pump(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{S("manual"), S("manual"), S("no leaving，manual"),
                                              S("manual"), S("manual")}));

  Turn();
  Said();
  // A tap selects the trick under it, and on none of the others the chosen one again.
  auto tap = [this, &gestures](float x) {
    return [this, &gestures, x] {
      gestures.SimpleTap(x, 400);
      Clock().Advance(0.31);
    };
  };
  struct Case {
    const char* key;
    std::function<void()> press;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"swipe up", [this] { Swipe(SwipeDirection::Up); }, S("no leaving，slash")},
      {"swipe down", [this] { Swipe(SwipeDirection::Down); }, S("no leaving，slash")},
      {"two-finger double tap", [&gestures] { gestures.DoubleTap(600, 400, 2); },
       S("no shortcuts，slash")},
      {"long tap", [&gestures] { gestures.LongTap(600, 400); }, S("no switch now，slash")},
      {"two-finger long tap", [&gestures] { gestures.LongTap(600, 400, 2); }, S("fighting，slash")},
      {"two-finger swipe up", [&gestures] { gestures.Swipe(SwipeDirection::Up, 0.05f, 2); },
       S("no two up，slash")},
      {"two-finger swipe down", [&gestures] { gestures.Swipe(SwipeDirection::Down, 0.05f, 2); },
       S("no two down，slash")},
      {"next page", [&gestures] { gestures.Swipe(SwipeDirection::Left, 0.05f, 2); },
       S("last page，slash")},
      {"previous page", [&gestures] { gestures.Swipe(SwipeDirection::Right, 0.05f, 2); },
       S("first page，slash")},
      {"tap", tap(600), S("slash")},
      {"left half", tap(300), S("slash")},
      {"right half", tap(900), S("slash")},
  };
  for (const Case& c : cases) {
    c.press();
    Pump(1);
    EXPECT_EQ(Said(), (std::vector<std::string>{c.said})) << c.key;
    EXPECT_EQ(Panel()->CurrentStage(), Stage::SelectTrick) << c.key;
    TouchUp();
  }
  ExpectNothingMore();
}

// A menu the player opened: it holds the role while it shows.
class HeldMenu : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "HeldMenu";

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onShow(const std::any&, ui::ViewType, ui::ViewType) override { HoldRoleControl(); }
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
};

// A battle that starts closes what the player had open, and says so; with nothing open it says
// nothing of it.
TEST_F(BattlePanelTest, ABattleThatStartsOverAnOpenMenuSaysItClosesIt) {
  ui::ViewRegistry views;
  views.AddView<HeldMenu>();
  WriteLayout(HeldMenu::kName, uitest::PanelLayout(HeldMenu::kName));
  for (bool open : {false, true}) {
    if (open) ViewManager::GetInstance().ShowView<HeldMenu>();
    Pump();
    ASSERT_EQ(ViewManager::GetInstance().IsShow<HeldMenu>(), open);
    Said();
    bm::SBattleInfo info;
    info.battleId = 900;
    info.battleCfgId = kBattle;
    info.battleType = bm::BattleType::Task;
    BattleMgr::Instance().OnSBattleInfo(info);
    Pump(1);
    const std::vector<std::string> said = Said();
    EXPECT_EQ(!said.empty() && said.front() == S("closing."), open)
        << open << ": " << (said.empty() ? std::string() : said.front());
    ViewManager::GetInstance().HideAll();
    Pump(1);
  }
}

TEST_F(BattlePanelTest, EveryGestureOfAnAwayFighterTellsTheServerItIsBack) {
  Battle(kBattle, 3, {kSlash}, {Monster(7001, 1, kWolf)});
  BattleMgr::Instance().AFK = true;
  Show();
  engine::Gestures::Instance().SimpleTap(600, 400);
  Pump(1);
  Swipe(SwipeDirection::Down);
  DoubleTap();
  EXPECT_EQ(Sent(), (std::vector<std::int32_t>{bm::CResetBattleAFK::TYPE, bm::CResetBattleAFK::TYPE,
                                               bm::CResetBattleAFK::TYPE}));
  EXPECT_TRUE(Panel()->m_afk->ActiveSelf());
  BattleMgr::Instance().AFK = false;
  BattleEvent::OnAFKChanged.Raise();
  EXPECT_FALSE(Panel()->m_state->ActiveSelf());
}

// --- The spectator -------------------------------------------------------------------------------

// The tournament told of each leave of a watched battle.
struct Tournament : hub::ITournament {
  int quits = 0;
  void QuitGuard() override { ++quits; }
};

TEST_F(BattlePanelTest, ASpectatorsMenuReadsWhiteThenBlackThenLeavesForTheResult) {
  testsupport::FakeProvider<hub::ITournament, Tournament> tournament;
  FighterInfo a = Fighter(8001, 0, 1, "ann", 90);
  a.menpai = 2;
  a.zhenfaname = "crane";
  FighterInfo b = Fighter(8002, 0, 3, "bo", 70);
  FighterInfo c = Fighter(8003, 1, 2, "cy", 50);
  battle::FighterRoster::Instance().Store({c, b, a}, kRoleId);
  BattleMgr::Instance().SetBattleForTest(1, kBattle, bm::BattleType::AllServerFight, 2);
  BattleMgr::Instance().InBattle = true;
  // The role's control as the result panel gives it back, and whether the close of every panel
  // was still under way then.
  std::vector<std::string> role;
  answers.enableRoleController = [&](bool on) {
    role.push_back(std::string(on ? "on" : "off") +
                   (ProjectUtils::IsClosingAllPanel() ? " while closing" : ""));
  };
  Show();
  EXPECT_FALSE(Panel()->IsFighter());
  EXPECT_EQ(Said(), (std::vector<std::string>{S("watching")}));
  LongTap();
  EXPECT_TRUE(BattleMgr::Instance().InGuardPanel);
  for (int i = 0; i < 3; ++i) Swipe(SwipeDirection::Right);
  // (The printed lines collapse the blanks of empty school and formation names.)
  EXPECT_EQ(Said(),
            (std::vector<std::string>{S("fighters:white ann sword school " + N(90) + " crane"),
                                      S("white bo " + N(70)), S("black cy " + N(50)), S("leave")}));
  EXPECT_EQ(Panel()->CurrentStage(), Stage::GuardReurn);
  // The spectator's gestures send nothing; the choosing turn is not theirs.
  Turn();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::GuardReurn);
  EXPECT_EQ(role, std::vector<std::string>{});
  EXPECT_EQ(tournament->quits, 0);
  DoubleTap();
  Pump();
  EXPECT_EQ(tournament->quits, 1);
  EXPECT_FALSE(BattleMgr::Instance().InBattle);
  EXPECT_EQ(Said(), (std::vector<std::string>{S("closing.")}));
  // Every panel closes at once, the close's notice answering the key.
  EXPECT_EQ(role, std::vector<std::string>{"on"});
  FinishSpeech();
  Pump();
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<BattlePanel>());
  // Once every panel is closed the result panel is shown; without a result it hides at once and
  // hands the player back to the map.
  EXPECT_NE(ViewManager::GetInstance().GetView<battle::BattleResultPanel>(), nullptr);
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<battle::BattleResultPanel>());
  EXPECT_EQ(role, std::vector<std::string>{"on"});
  ExpectNothingMore();
}

TEST_F(BattlePanelTest, ASpectatorsSwipeDownClosesTheMenu) {
  battle::FighterRoster::Instance().Store({Fighter(8001, 0, 1, "ann"), Fighter(8003, 1, 1, "cy")},
                                          kRoleId);
  BattleMgr::Instance().SetBattleForTest(1, kBattle, bm::BattleType::AllServerFight, 2);
  Show();
  LongTap();
  EXPECT_EQ(Panel()->CurrentStage(), Stage::Guard);
  Swipe(SwipeDirection::Down);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::None);
  EXPECT_FALSE(BattleMgr::Instance().InGuardPanel);
  EXPECT_TRUE(Panel()->m_info->ActiveSelf());
}

// --- Rows ---------------------------------------------------------------------------------------

float Bar(engine::SceneObject* obj) {
  auto* s = obj ? obj->GetComponent<engine::ui::UISlider>() : nullptr;
  return s ? s->value() : -1;
}

TEST_F(BattlePanelTest, RowsShowThePlacedFightersFiguresAndFollowTheirChanges) {
  Battle(kBattle, 2, {kSlash}, {Monster(7001, 3, kWolf, 40)});
  Show();
  BattlePanel* p = Panel();
  ui::GFighter* me = p->SelfRow(0);
  ASSERT_TRUE(me);
  EXPECT_EQ(ui::View::GetLabelText(me->txt_name), "me");
  EXPECT_EQ(ui::View::GetLabelText(me->txt_hp), "100/100");
  // An initial value of 0 is an empty bar, never a division by zero.
  EXPECT_EQ(ui::View::GetLabelText(me->txt_matk), "0/0");
  EXPECT_EQ(Bar(me->pgsb_matk), 0.0f);
  std::vector<bool> own, enemy;
  for (int i = 0; i < 4; ++i) {
    own.push_back(p->SelfRow(i)->Owner().ActiveSelf());
    enemy.push_back(p->EnemyRow(i)->Owner().ActiveSelf());
  }
  EXPECT_EQ(own, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(enemy, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(ui::View::GetLabelText(p->txt_round), "round 2");

  battle::FighterRoster::Instance().GetFighterInfo(7001)->hp = 20;
  BattleEvent::OnHpChanged.Raise(7001, 20, -20, 1);
  EXPECT_EQ(ui::View::GetLabelText(p->EnemyRow(2)->txt_hp), "20/100");
  EXPECT_FLOAT_EQ(Bar(p->EnemyRow(2)->pgsb_hp), 0.2f);
  BattleEvent::OnDie.Raise(7001);
  BattleEvent::OnFighterLogoff.Raise(6001);
  EXPECT_TRUE(p->EnemyRow(2)->m_dead->ActiveSelf());
  EXPECT_TRUE(p->SelfRow(1)->m_offline->ActiveSelf());
  BattleEvent::OnFighterLogin.Raise(6001);
  EXPECT_FALSE(p->SelfRow(1)->m_offline->ActiveSelf());
  BattleMgr::Instance().Round = 3;
  BattleEvent::OnRoundChanged.Raise();
  EXPECT_EQ(ui::View::GetLabelText(p->txt_round), "round 3");
}

}  // namespace

}  // namespace battle_panel_test
