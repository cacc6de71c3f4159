// The battle result panel: the outcome, its sound and speech, the advice menu, the watcher's
// speech, the gestures and the way back to the map, on the fake speech engine, the recording
// audio backend and the fake clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/PvpTables.h"
#include "engine/ui/UILabel.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleResultPanel.h"
#include "features/battle/FighterRoster.h"
#include "hub/DreamEvent.h"
#include "hub/IChallenges.h"
#include "hub/IPvp.h"
#include "shell/ShellTestEnv.h"

namespace battle_result_panel_test {

namespace {

using battle::BattleMgr;
using battle::BattleResultPanel;
using battle::msg::BattleType;
using battle::msg::FighterInfo;
using battle::msg::SBattleResult;
using engine::SwipeDirection;
using shelltest::Calls;

constexpr std::int64_t kRoleId = 5001;
// The map id the fake role reports; each "map.load(3)" expected below is the panel taking the
// player back to it.
constexpr int kMap = 3;
// Ids of the one-second result sounds. The audio backend records them as "cue(501)" and
// "cue(502)", and the watcher test also puts 501 between # marks in a fighter's name.
constexpr int kWinSound = 501, kLoseSound = 502;
// Battles: plain, with advice, with an all-blank advice row, doomed, the guide battle.
constexpr int kPlain = 10, kAdvice = 11, kBlankAdvice = 12, kDoomed = 91, kGuide = 95;
// Seconds without a selection after which the advice menu closes; the menu test runs just under
// and just over it.
constexpr int kAutoClose = 10;

// Writes the controller switches into the same list as the speech, sounds and map loads. It keeps
// a reference, so the list must outlive it.
class FakeRole : public hub::IRole {
 public:
  explicit FakeRole(Calls& c) : calls(c) {}
  std::int64_t RoleId() override { return kRoleId; }
  int MapCfgId() override { return kMap; }
  void EnableRoleController(bool on) override { calls.push_back(on ? "role(on)" : "role(off)"); }
  Calls& calls;
};

// A plain copyable struct, so a table case can hold a whole state and assign it over the provided
// object before the panel is shown.
struct FakePvp : hub::IPvp {
  bool death = false, surrender = false, over = false;
  // -1 means no siege points to tell, while 0 is a real value that is spoken ("points down 0"
  // after a loss). The panel writes -1 back through SetAttackBattlePoint once it has told them.
  int diffPoint = -1;
  int diffExp = 0, diffRank = 0, rank = 0, left = 0, wins = 0, joins = 0;
  bool AttackDeath() override { return death; }
  bool AttackTeamSurrender() override { return surrender; }
  bool AttackIsOver() override { return over; }
  int AttackBattleDiffPoint() override { return diffPoint; }
  void SetAttackBattlePoint(int p) override { diffPoint = p; }
  int BloodyDiffRankexp() override { return diffExp; }
  int BloodyDiffCurRank() override { return diffRank; }
  int BloodyCurRank() override { return rank; }
  // Rank 4 alone has a name here. The two forms differ so that a test can see which was asked for:
  // the arena cases expect "Gold", the form for tts false, in the spoken text.
  std::string BloodyDuanWeiName(int r, bool tts) override {
    return r == 4 ? (tts ? "jin" : "Gold") : "";
  }
  int BloodyLeftRewardTimes() override { return left; }
  int ContestWinTimes() override { return wins; }
  int ContestJoinTimes() override { return joins; }
};

struct FakeChallenges : hub::IChallenges {
  bool skillLevel = false;
  // The two wordings tell the uses apart: "ate two" must reach the speech and "two eaten" the
  // label.
  std::string CannibalBattleResult(bool tts) override { return tts ? "ate two" : "two eaten"; }
  bool DreamIsSkillLevel() override { return skillLevel; }
};

// The id decides the type: kRoleId makes the player, any other id a PlayerBot. Names are given
// here directly, so no name table is needed.
FighterInfo Fighter(std::int64_t id, int side, int seat, const std::string& name,
                    bool dead = false) {
  FighterInfo f;
  f.fighterId = id;
  f.side = side;
  f.seat = seat;
  f.type = id == kRoleId ? FighterInfo::Player : FighterInfo::PlayerBot;
  f.name = name;
  f.dead = dead;
  return f;
}

class BattleResultPanelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    Clock().SetFrameStep(0);  // time moves only when the test moves it
    Clock().SetReal(100);
    ui::ViewRegistry views;
    views.AddView<BattleResultPanel>();
    using namespace uitest;
    // The node names must match what the panel looks up. Info() later reads the label at
    // "m_result/txt_info", so that nesting matters as well.
    WriteLayout("BattleResultPanel",
                PanelLayout("BattleResultPanel",
                            {MenuNode(12),
                             Node("m_result", Json::Value::array(),
                                  {Node("m_win"), Node("m_lose"), Node("txt_info", {Label()})})}));
    // Built once the base set-up has run, not with the fixture; each test then reaches the fakes
    // through these optionals.
    role.emplace(calls);
    pvp.emplace();
    challenges.emplace();

    using C = cfg::Consts;
    // Two of the special battle ids are taken by kDoomed and kGuide. The values 90, 92 and 93
    // match no battle row loaded below, so those ids stay out of play.
    C::BATTLE_CFG_ID_MAFOO = 90;
    C::BATTLE_CFG_ID_ROBOT = kDoomed;
    C::BATTLE_CFG_ID_VILLAGE_HEAD = 92;
    C::BATTLE_CFG_ID_ACES = 93;
    C::BATTLE_CFG_ID_GUIDE = kGuide;
    C::BATTLE_RESULT_AUTO_CLOSE_TIME = kAutoClose;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Must equal the id of the contest row loaded below, whose reward steps the contest cases
    // count towards.
    C::CONTEST_CFG_ID = 1;
    C::DROP_AUDIO_EFFECT_COPPER = "";

    // A loseRow of 0 means a battle without advice, and a combat of 0 one without a
    // recommendation, so neither is spoken after a loss.
    auto battleRow = [](int id, int loseRow, int combat) {
      cfg::BattleCfg b;
      b.id = id;
      b.winAudioCfgId = kWinSound;
      b.loseAudioCfgId = kLoseSound;
      b.loseBattleCfgId = loseRow;
      b.recommendCombat = combat;
      return b;
    };
    // kDoomed carries advice row 7 and a recommendation of 5000, so its test would hear both if
    // the panel did not hold them back.
    cfg::BattleCfg::Load(tools::TableWriter::Write(std::vector<cfg::BattleCfg>{
        battleRow(kPlain, 0, 0), battleRow(kAdvice, 7, 3000), battleRow(kBlankAdvice, 8, 0),
        battleRow(kDoomed, 7, 5000), battleRow(kGuide, 0, 0)}));
    // Row 7 mixes usable, padded and blank texts: the panel's list becomes "train more" and "wear
    // better", trimmed, with the blank skill text dropped. Row 8 holds just a space and a tab, so
    // it yields an empty list.
    cfg::LoseBattleCfg advice, blank;
    advice.id = 7;
    advice.getExp = "train more";
    advice.getEquipment = " wear better ";
    advice.getSkill = "  ";
    blank.id = 8;
    blank.getExp = " ";
    blank.getBuddy = "\t";
    cfg::LoseBattleCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::LoseBattleCfg>{advice, blank}));
    // Reward steps at 1, 3 and 6 wins and at 2 and 5 battles. The panel tells the distance to the
    // next step: with 1 win the next is 3, so 2 are still to go.
    cfg::ContestCfg contest;
    contest.id = 1;
    contest.listWinTimesReward = {{1, 0}, {3, 0}, {6, 0}};
    contest.listJoinTimesReward = {{2, 0}, {5, 0}};
    cfg::ContestCfg::Load(tools::TableWriter::Write(std::vector<cfg::ContestCfg>{contest}));
    cfg::AudioCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::AudioCfg>{shelltest::CueRow(kWinSound), shelltest::CueRow(kLoseSound)}));

    // Each text is distinct, so comparing one whole utterance checks both the pieces and their
    // order. Texts without closing punctuation, such as "exp up {0}", show where the panel adds
    // its own commas.
    std::vector<cfg::Strings> texts;
    for (auto [id, text] : std::vector<std::pair<int, std::string>>{
             {BattleResultPanel::TTS_WIN, "won."},
             {BattleResultPanel::TTS_LOSE, "lost."},
             {BattleResultPanel::TTS_FORCE_CLOSE_WIN, "won, closed."},
             {BattleResultPanel::TTS_FORCE_CLOSE_LOSE, "lost, closed."},
             {BattleResultPanel::TTS_GUIDE_DROP, "guide drop."},
             {BattleResultPanel::TTS_GUIDE_FINISHED, "guide done."},
             {BattleResultPanel::TTS_LOSE_MENU, "advice follows."},
             {BattleResultPanel::TTS_RECOMMEND_COMBAT, "aim {0}."},
             {BattleResultPanel::TTS_CONTEST_WIN, "wins {0} of {1}."},
             {BattleResultPanel::TTS_CONTEST_JOIN, "battles {0} of {1}."},
             {BattleResultPanel::TTS_BLOODY_LEFT_REWARD_TIMES, "rewards left {0}."},
             {BattleResultPanel::TTS_BLOODY_RANKEXP_INCREASE, "exp up {0}"},
             {BattleResultPanel::TTS_BLOODY_RANKEXP_DECREASE, "exp down {0}"},
             {BattleResultPanel::TTS_BLOODY_CURRANK_INCREASE, "tier up {0}"},
             {BattleResultPanel::TTS_BLOODY_CURRANK_DECREASE, "tier down {0}"},
             {BattleResultPanel::TTS_GUARD_END, "battle over"},
             {BattleResultPanel::TTS_GUARD_WIN, "winners "},
             {BattleResultPanel::TTS_DOWN_RETURN, "swipe down."},
             {BattleResultPanel::TTS_DEATH, "you died."},
             {BattleResultPanel::TTS_ADD_ATTACKPOINT, "points up {0}."},
             {BattleResultPanel::TTS_REDUCE_ATTACKPOINT, "points down {0}."},
             {ProjectUtils::TTS_CLOSE_PANEL, "closing."},
             {Utils::TTS_DROP_HUODE, "got"},
             {Utils::TTS_DROP_COPPER, "copper"}}) {
      cfg::Strings s;
      s.id = id;
      s.content = text;
      texts.push_back(s);
    }
    cfg::Strings::Load(tools::TableWriter::Write(texts));
    // Each map entry ends at once (the load fails), so the next one never waits for it.
    world->failed = true;
    // One frame lets the set-up settle, then its recorded calls are dropped; the tests compare
    // complete lists and would otherwise see them.
    Frame();
    calls.clear();
  }

  // Ends the utterance the speech engine is saying and lets the panel see it.
  void EndSpeech() {
    FinishSpeech();
    Frame();
  }

  // A battle of that row and type in which the player fights on `side` (a watcher with -1).
  void Battle(int battleCfgId, int type = BattleType::Task, int side = 0) {
    BattleMgr::Instance().SetBattleForTest(1, battleCfgId, type, 3);
    // The wolf holds seat 1 of side 1. The player takes seat 2, so even when both fight on side 1
    // their seats do not clash.
    std::vector<FighterInfo> fighters{Fighter(900001, 1, 1, "wolf")};
    if (side >= 0) fighters.push_back(Fighter(kRoleId, side, 2, "me"));
    BattleMgr::Instance().Roster().Store(fighters, kRoleId);
  }

  // Copper is stored only when positive. With 0 the drop map stays empty, because even indexing it
  // would create an entry and so a drop record.
  static SBattleResult Result(int winnerSide, int copper = 0, bool forceClose = false) {
    SBattleResult r;
    r.winnerSide = winnerSide;
    r.forceClose = forceClose;
    if (copper > 0) r.dropInfo.mapDropInfo[1].copper = copper;
    return r;
  }

  // An empty param stands for "no result". The four frames let the panel open, or open and hide
  // again, and since the frame step is 0 no time passes meanwhile.
  void Show(const std::any& param) {
    ViewManager::GetInstance().ShowView("BattleResultPanel", -1, param);
    Frame(4);
  }
  // Still usable after the panel has hidden: the doomed battle test reads Stage() once
  // PanelShown() is false.
  BattleResultPanel* Panel() { return ViewManager::GetInstance().GetView<BattleResultPanel>(); }
  bool PanelShown() { return Shown("BattleResultPanel"); }
  // A missing node gives "?", so it cannot pass for the empty label text that several tests
  // expect.
  std::string Info() {
    engine::SceneObject* go = Panel()->Owner().Find("m_result/txt_info");
    return go ? go->GetComponent<engine::ui::UILabel>()->text() : "?";
  }

  // Lets real and frame time pass in steps of 0.1 s.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest step. 1.2 - 0.8 is slightly below 0.4 in floating point, so
    // times 10 it would be cut to 3 steps; with the 0.5 it gives 4.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      // A frame follows every step, so the panel checks its timers each 0.1 s and not once after
      // one big jump.
      Clock().Advance(0.1);
      Frame();
    }
  }
  // The default of 0.05 s is short enough to count as a swipe; 0.1 s is accepted too, while 0.3 s
  // is ignored.
  void Swipe(SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Frame();
  }

  // The recorded lines of one kind ("[speech]", "cue(", "map.", "role("), the spoken ones
  // without the note of what each cut off.
  std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    // Taken by copy, since the interruption note is cut from it below and the recorded list must
    // stay as it was.
    for (std::string c : calls) {
      // rfind from position 0 can match just at the start, so this is a prefix test. Order and
      // repeats are kept, which lets a test prove that something happened exactly once.
      if (c.rfind(prefix, 0) != 0) continue;
      if (auto cut = c.find(" (interrupts: "); cut != std::string::npos) c.erase(cut);
      out.push_back(c);
    }
    return out;
  }
  // Expected numbers go through the same conversion as the panel's, so the tests do not depend on
  // how a number is worded.
  static std::string N(std::int64_t n) { return Utils::GetNumberTTSText(n); }
  static std::string Spoken(const std::string& text) { return "[speech] " + text; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IPvp, FakePvp>> pvp;
  std::optional<testsupport::FakeProvider<hub::IChallenges, FakeChallenges>> challenges;
};

// A won battle hides once the sound and the speech have ended; with a reward, or in the
// arena, no earlier than half a second after the speech.
TEST_F(BattleResultPanelTest, AWonBattleHidesAtOnceOrHalfASecondAfterItsSpeech) {
  struct Case {
    const char* what;
    int type;
    int copper;
    bool delayed;
  };
  const Case cases[] = {
      {"no reward", BattleType::Task, 0, false},
      {"a reward", BattleType::Task, 50, true},
      {"the arena without a reward", BattleType::Bloody, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The player is on side 1 and side 1 wins, so a win has to come from comparing sides, not from
    // winnerSide being 0.
    Battle(kPlain, c.type, 1);
    Show(Result(1, c.copper));
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(Panel()->Win());
    EXPECT_EQ(Only("cue("), (Calls{"cue(501)"}));
    const SBattleResult r = Result(1, c.copper);
    // The label shows the drop text with each comma turned into a line break, so the expected text
    // is built from the same drop info in the same way.
    EXPECT_EQ(Info(), [&] {
      std::string t = Utils::GetDropInfo(r.dropInfo, false, true, false);
      std::replace(t.begin(), t.end(), ',', '\n');
      return t;
    }());
    Run(1.2);  // the one-second sound has played
    // The sound is over but the speech is not, so the panel must still wait.
    EXPECT_TRUE(PanelShown());
    EndSpeech();
    // The half second starts when the speech ends: after 0.4 s the panel is still up, after 0.6 s
    // it is gone. Without a delay, the frame inside EndSpeech already hides it.
    if (c.delayed) {
      Run(0.4);
      EXPECT_TRUE(PanelShown());
      Run(0.2);
    }
    EXPECT_FALSE(PanelShown());
    // The whole list is compared, so the map is entered once, and the role control is switched off
    // once and back on once.
    EXPECT_EQ(Only("map."), (Calls{"map.load(3)"}));
    EXPECT_EQ(Only("role("), (Calls{"role(off)", "role(on)"}));
    calls.clear();
  }
}

// With a reward, whichever of the sound and the half second after the speech ends last hides.
TEST_F(BattleResultPanelTest, TheLaterOfSoundAndDelayHides) {
  struct Case {
    const char* what;
    double speechEnds;  // seconds after the show; the sound lasts one second
    double stillShownAt, hiddenAt;
  };
  // In the first case the delay is over at 0.5 s but the sound lasts until 1.0 s, so the panel is
  // up at 0.8 and gone at 1.2. In the second the speech ends at 0.8 s, so the delay runs to 1.3 s:
  // up at 1.1, gone at 1.4.
  const Case cases[] = {
      {"the sound ends last", 0, 0.8, 1.2},
      {"the sound ends within the half second", 0.8, 1.1, 1.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Battle(kPlain, BattleType::Task, 0);
    Show(Result(0, 50));
    Run(c.speechEnds);
    EndSpeech();
    Run(c.stillShownAt - c.speechEnds);
    EXPECT_TRUE(PanelShown());
    Run(c.hiddenAt - c.stillShownAt);
    EXPECT_FALSE(PanelShown());
  }
}

TEST_F(BattleResultPanelTest, ADoomedBattleReportedAsWonIsLostWithoutAdviceOrRecommendation) {
  Battle(kDoomed, BattleType::Task, 0);
  Show(Result(0, 50));
  ASSERT_TRUE(PanelShown());
  // The server names the player's own side as the winner, yet the battle row overrides it: lost,
  // with the lose sound.
  EXPECT_FALSE(Panel()->Win());
  EXPECT_EQ(Only("cue("), (Calls{"cue(502)"}));
  EXPECT_EQ(Info(), "");
  // The copper is still spoken after "lost.", although the label stays empty.
  const SBattleResult r = Result(0, 50);
  EXPECT_EQ(Only("[speech]"),
            (Calls{Spoken("lost." + Utils::GetDropInfo(r.dropInfo, true, true, false))}));
  EndSpeech();
  Run(1.2);
  EXPECT_FALSE(PanelShown());
  // Menu::Menu is the stage in which no advice list was opened; an open list is Menu::Result.
  EXPECT_EQ(Panel()->Stage(), BattleResultPanel::Menu::Menu);
}

TEST_F(BattleResultPanelTest, ABattleClosedByForceSaysSo) {
  struct Case {
    int winnerSide;
    const char* text;
  };
  for (const Case& c : {Case{0, "won, closed."}, Case{1, "lost, closed."}}) {
    SCOPED_TRACE(c.text);
    Battle(kPlain, BattleType::Task, 0);
    Show(Result(c.winnerSide, 0, true));
    // The forced text takes the place of the plain "won." or "lost." and is not added to it.
    EXPECT_EQ(Only("[speech]"), (Calls{Spoken(c.text)}));
    EndSpeech();
    Run(1.2);
    EXPECT_FALSE(PanelShown());
    calls.clear();
  }
}

// The pieces of a fighter's result, in order, by battle kind.
TEST_F(BattleResultPanelTest, TheFighterHearsWhatChangedInOrder) {
  struct Case {
    const char* what;
    int battle, type, winnerSide;
    FakePvp state;
    std::string text;
  };
  // Starts from the default state and lets the case change just the fields it needs, so the rest
  // keep values such as diffPoint -1.
  auto pvpState = [](auto set) {
    FakePvp p;
    set(p);
    return p;
  };
  // Each text is the full utterance. A battle count of 5 has reached the last step, so nothing is
  // told; at the lowest int, the distance to step 2 is 2 + 2147483648, which does not fit in 32
  // bits.
  const Case cases[] = {
      {"siege won", kPlain, BattleType::Attack, 0, pvpState([](FakePvp& p) { p.diffPoint = 30; }),
       "won.points up " + N(30) + "."},
      {"siege lost, nothing gained", kPlain, BattleType::Attack, 1,
       pvpState([](FakePvp& p) { p.diffPoint = 0; }), "lost.points down " + N(0) + "."},
      {"siege, nothing to tell", kPlain, BattleType::Attack, 0, FakePvp{}, "won."},
      {"arena won", kPlain, BattleType::Bloody, 0, pvpState([](FakePvp& p) {
         // A positive change picks the "up" texts, and the rewards left are told after a win.
         p.diffExp = 12;
         p.diffRank = 1;
         p.rank = 4;
         p.left = 3;
       }),
       "won.exp up " + N(12) + ",tier up Gold,rewards left " + N(3) + "."},
      {"arena lost", kPlain, BattleType::Bloody, 1, pvpState([](FakePvp& p) {
         // The sign picks the "down" texts and the number is spoken without it, so -5 becomes 5.
         // The 3 rewards left are not told after a loss, and the text ends with the comma.
         p.diffExp = -5;
         p.diffRank = -1;
         p.rank = 4;
         p.left = 3;
       }),
       "lost.exp down " + N(5) + ",tier down Gold,"},
      {"contest won", kPlain, BattleType::Contest, 0, pvpState([](FakePvp& p) {
         // Both numbers count what is still to go: 1 win leaves 2 to step 3, and 4 battles leave 1
         // to step 5.
         p.wins = 1;
         p.joins = 4;
       }),
       "won.wins " + N(2) + " of " + N(3) + ".battles " + N(1) + " of " + N(5) + "."},
      {"contest lost, every join reward reached", kPlain, BattleType::Contest, 1,
       pvpState([](FakePvp& p) { p.joins = 5; }), "lost."},
      // The joins may be any value: the battles still to go are counted in 64 bits.
      {"contest lost, joins at the lowest value", kPlain, BattleType::Contest, 1,
       pvpState([](FakePvp& p) { p.joins = std::numeric_limits<int>::min(); }),
       "lost.battles " + N(2 + 2147483648LL) + " of " + N(2) + "."},
      {"cannibal contest", kPlain, BattleType::Cannibal, 0, FakePvp{}, "won.ate two"},
      {"guide battle", kGuide, BattleType::Task, 0, FakePvp{}, "won.guide drop.guide done."},
      {"lost with advice", kAdvice, BattleType::Task, 1, FakePvp{},
       "lost.aim " + N(3000) + ".advice follows."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    **pvp = c.state;
    Battle(c.battle, c.type, 0);
    Show(Result(c.winnerSide));
    EXPECT_EQ(Only("[speech]"), (Calls{Spoken(c.text)}));
    if (c.type == BattleType::Attack && c.state.diffPoint >= 0) {
      EXPECT_EQ((*pvp)->diffPoint, -1);  // told once
    }
    if (c.type == BattleType::Cannibal) {
      EXPECT_EQ(Info(), "two eaten");
    }
    // The speech was never ended, so the panel is still open and has to be hidden by hand before
    // the next case; the lines that hiding records are then dropped.
    ViewManager::GetInstance().HideView(ui::FindViewType("BattleResultPanel"));
    Frame();
    calls.clear();
  }
}

// A lost battle with advice: the menu opens after the speech, lists the non-blank texts and
// closes by itself after the auto-close time without a selection; each selection restarts it.
TEST_F(BattleResultPanelTest, TheAdviceMenuOpensAfterTheSpeechAndClosesByItself) {
  Battle(kAdvice, BattleType::Task, 0);
  Show(Result(1));
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Only("cue("), (Calls{"cue(502)"}));
  // The label holds the announcement after a line break, but not the recommended 3000, which is
  // spoken only.
  EXPECT_EQ(Info(), "\nadvice follows.");
  calls.clear();
  EndSpeech();
  // No time has run since the show, so the menu waits for the speech and not for the one-second
  // sound.
  EXPECT_EQ(Panel()->Stage(), BattleResultPanel::Menu::Result);
  EXPECT_EQ(Panel()->LoseList(), (std::vector<std::string>{"train more", "wear better"}));
  // Opening the menu selects and speaks the first entry without a gesture.
  EXPECT_EQ(Only("[speech]"), (Calls{Spoken("train more")}));
  calls.clear();

  Run(kAutoClose - 1);
  EXPECT_TRUE(PanelShown());
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Panel()->LoseIndex(), 1);
  EXPECT_EQ(Only("[speech]"), (Calls{Spoken("wear better")}));
  // By now 18 s have passed since the menu opened, but just 9 s since the swipe. The next 1.1 s
  // pass the 10 s limit.
  Run(kAutoClose - 1);
  EXPECT_TRUE(PanelShown());  // counted from the selection
  Run(1.1);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Only("map."), (Calls{"map.load(3)"}));
}

// An advice row whose texts are all blank gives no list: no announcement, no menu.
TEST_F(BattleResultPanelTest, ABlankAdviceRowEndsLikeNoAdvice) {
  Battle(kBlankAdvice, BattleType::Task, 0);
  Show(Result(1));
  EXPECT_EQ(Info(), "");
  EXPECT_EQ(Only("[speech]"), (Calls{Spoken("lost.")}));
  EndSpeech();
  // Nothing is left to list, so the stage does not change and the panel closes once the sound has
  // played.
  EXPECT_EQ(Panel()->Stage(), BattleResultPanel::Menu::Menu);
  Run(1.2);
  EXPECT_FALSE(PanelShown());
}

// A refused speech counts as ended: the advice menu opens at once.
TEST_F(BattleResultPanelTest, ARefusedResultSpeechDoesNotHoldThePanel) {
  Battle(kAdvice, BattleType::Task, 0);
  // A more urgent line holds the voice: the result's speech is refused.
  ASSERT_TRUE(tts->Synthesis("urgent", engine::SpeechPriority::Most));
  // EndSpeech is not called here: the refusal itself has to move the panel on, or it would wait
  // for an end that never comes.
  Show(Result(1));
  Frame(2);
  EXPECT_EQ(Panel()->Stage(), BattleResultPanel::Menu::Result);
}

TEST_F(BattleResultPanelTest, SwipesLongerThanTheTouchTimeAreIgnored) {
  Battle(kAdvice, BattleType::Task, 0);
  Show(Result(1));
  EndSpeech();
  ASSERT_EQ(Panel()->Stage(), BattleResultPanel::Menu::Result);
  // Both directions are tried at 0.3 s, so neither may close the menu. The same swipe up at 0.1 s
  // does, which shows that the duration made the difference.
  Swipe(SwipeDirection::Up, 0.3f);
  Swipe(SwipeDirection::Down, 0.3f);
  EXPECT_TRUE(PanelShown());
  Swipe(SwipeDirection::Up, 0.1f);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Only("map."), (Calls{"map.load(3)"}));
}

// The fighter cannot cut the result short.
TEST_F(BattleResultPanelTest, AFighterSwipeDoesNotEndTheResult) {
  Battle(kPlain, BattleType::Task, 0);
  Show(Result(0));
  Swipe(SwipeDirection::Down);
  Swipe(SwipeDirection::Up);
  EXPECT_TRUE(PanelShown());
}

// A watcher hears the winning side's living fighters, seats in order, and leaves with a swipe
// down, which closes every panel with the spoken closing.
TEST_F(BattleResultPanelTest, TheWatcherHearsTheWinnersAndLeavesWithASwipeDown) {
  // The player's id is not among the fighters stored below, which makes the player a watcher. Dead
  // Bob must be left out of the winners.
  BattleMgr::Instance().SetBattleForTest(1, kPlain, BattleType::DataPK, 3);
  BattleMgr::Instance().Roster().Store(
      {Fighter(1, 0, 1, "Ann"), Fighter(2, 0, 2, "Bob", true), Fighter(3, 0, 3, "Cat"),
       Fighter(4, 1, 1, "Dee#501#"), Fighter(5, 1, 4, "Eve")},
      kRoleId);
  Show(Result(0));
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Only("cue("), Calls{});  // a watcher hears no result sound
  EXPECT_EQ(Only("[speech]"), (Calls{Spoken("battle over,winners Ann,Cat,swipe down.")}));
  ViewManager::GetInstance().HideView(ui::FindViewType("BattleResultPanel"));
  Frame();
  calls.clear();

  Show(Result(1));
  // The # marks become full-width ones, so "#501#" in a name is read as text and cannot act as a
  // sound marker.
  EXPECT_EQ(Only("[speech]"), (Calls{Spoken("battle over,winners Dee＃501＃,Eve,swipe down.")}));
  Swipe(SwipeDirection::Up);
  EXPECT_TRUE(PanelShown());
  calls.clear();
  // The swipe first speaks the closing line; the panel is checked as hidden after that speech has
  // ended.
  Swipe(SwipeDirection::Down);
  EXPECT_EQ(Only("[speech]"), (Calls{Spoken("closing.")}));
  EndSpeech();
  Frame();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Only("map."), (Calls{"map.load(3)"}));
}

// Without a result the panel hides at once and takes the player back to the map; the hide
// steps settle the siege cases and tell dream mode.
TEST_F(BattleResultPanelTest, WithoutAResultThePanelHidesAtOnceAndEntersTheMap) {
  struct Case {
    const char* what;
    bool death, surrender, over;
    Calls role;
    Calls speech;
  };
  const Case cases[] = {
      {"plain", false, false, false, {"role(on)"}, {}},
      {"died in the battleground", true, false, false, {"role(off)"}, {Spoken("you died.")}},
      {"team surrendered, contest over", false, true, true, {"role(on)"}, {}},
      {"team surrendered, contest runs", false, true, false, {}, {}},
  };
  // Collects the dream events in order. It is emptied before each show, so each case must raise
  // both by itself.
  std::vector<std::string> dream;
  DreamEvent::OnShowResurgence.Add([&] { dream.push_back("resurgence"); });
  DreamEvent::OnShowDreamLevel.Add(
      [&](bool skill) { dream.push_back(skill ? "level(skill)" : "level"); });
  (*challenges)->skillLevel = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*pvp)->death = c.death;
    (*pvp)->surrender = c.surrender;
    (*pvp)->over = c.over;
    dream.clear();
    Show(std::any());
    EXPECT_FALSE(PanelShown());
    // The siege state decides the control: it stays off after a death, and is not touched at all
    // when the team surrendered while the contest still runs.
    EXPECT_EQ(Only("role("), c.role);
    EXPECT_EQ(Only("map."), (Calls{"map.load(3)"}));
    // The expected line itself serves as the prefix, so the comparison covers the lines that start
    // with it.
    if (!c.speech.empty()) {
      EXPECT_EQ(Only(c.speech[0]), c.speech);
    }
    // Both events come in every case, the resurgence first, and the level event carries the skill
    // flag of the fake challenges.
    EXPECT_EQ(dream, (std::vector<std::string>{"resurgence", "level(skill)"}));
    Frame(2);
    calls.clear();
  }
}

}  // namespace

}  // namespace battle_result_panel_test
