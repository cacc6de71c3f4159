// The battle records panel on scripted gestures and the fake speech engine: the two kinds, the
// paged list of a kind's records newest first, the paged narrative of one record, the prompts
// with their introductions and page tips, the way back and out. The records are files the test
// writes into the role's record folder of its temporary data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "features/battle/BattleRecordPanel.h"
#include "shell/ShellTestEnv.h"

namespace battle_record_panel_test {

namespace {

using battle::BattleRecordPanel;
using engine::SwipeDirection;
using shelltest::Calls;
using Menu = BattleRecordPanel::BattleRecordMenu;
using Rows = std::vector<std::string>;

constexpr std::int64_t kRoleId = 5001;
constexpr int kDoubleTapCue = 601, kPageLeftCue = 602, kPageRightCue = 603;
// 2026/1/2 10:30:00 in the server's zone.
constexpr std::int64_t kTime = 1767349800 + 28800;

class FakeRole : public hub::IRole {
 public:
  explicit FakeRole(Calls& c) : calls(c) {}
  std::int64_t RoleId() override { return kRoleId; }
  void EnableRoleController(bool on) override { calls.push_back(on ? "role(on)" : "role(off)"); }
  Calls& calls;
};

class BattleRecordPanelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    Clock().SetFrameStep(0);
    Clock().SetReal(100);
    ui::ViewRegistry views;
    views.AddView<BattleRecordPanel>();
    using namespace uitest;
    WriteLayout("BattleRecordPanel",
                PanelLayout("BattleRecordPanel", {MenuNode(12), ListNode(10)}));
    role.emplace(calls);

    using C = cfg::Consts;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::TOUCH_MIN_TIME = 500;
    C::AUDIO_CFG_ID_DOUBLE_TAP = kDoubleTapCue;
    C::AUDIO_CFG_ID_TURN_PAGE_LEFT = kPageLeftCue;
    C::AUDIO_CFG_ID_TURN_PAGE_RIGHT = kPageRightCue;
    cfg::AudioCfg::Load(tools::TableWriter::Write(std::vector<cfg::AudioCfg>{
        shelltest::CueRow(kDoubleTapCue), shelltest::CueRow(kPageLeftCue),
        shelltest::CueRow(kPageRightCue)}));
    std::vector<cfg::Strings> texts;
    for (auto [id, text] : std::vector<std::pair<int, std::string>>{
             {BattleRecordPanel::TTS_NULL_PVP_RECORD, "no pvp"},
             {BattleRecordPanel::TTS_RECENT_RECORD, "recent"},
             {BattleRecordPanel::TTS_RECORD_DETAIL, "detail"},
             {BattleRecordPanel::TTS_PVP, "pvp"},
             {BattleRecordPanel::TTS_PVE, "pve"},
             {BattleRecordPanel::TTS_NULL_PVE_RECORD, "no pve"},
             {BattleRecordPanel::TTS_RECORD_FULL_NAME, "{0} {1} {2} {3} {4} at {5}"},
             {BattleRecordPanel::TTS_WIN, "won"},
             {BattleRecordPanel::TTS_FAIL, "lost"},
             {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
             {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
             {ProjectUtils::TTS_PAGE, "page {0}"},
             {ProjectUtils::TTS_CLOSE_PANEL, "closing"}}) {
      cfg::Strings s;
      s.id = id;
      s.content = text;
      texts.push_back(s);
    }
    cfg::Strings::Load(tools::TableWriter::Write(texts));
    folder = engine::FileSystem::DataDir() / "BattleRecord" /
             ("BattleRecord_" + std::to_string(kRoleId));
    std::filesystem::create_directories(folder);
    Frame();
    calls.clear();
  }

  // Writes record number n of a kind, named "r<n>", with `lines` narrative lines "l<i>" (spoken
  // "s<i>").
  void Write(int n, bool pk, int lines = 7, bool win = true, const std::string& name = "") {
    engine::Json::Value txt = engine::Json::Value::array(), tts = engine::Json::Value::array();
    for (int i = 0; i < lines; ++i) {
      txt.push_back("l" + std::to_string(i));
      tts.push_back("s" + std::to_string(i));
    }
    engine::Json::Value v = {{"BattleTimesOfPlayLife", n},
                             {"IsPk", pk},
                             {"BattleCfgId", 10},
                             {"RecordName", name.empty() ? "r" + std::to_string(n) : name},
                             {"RecordNameTTS", ""},
                             {"OurTeamLeaderName", "me"},
                             {"OurTeamLeaderPinYin", ""},
                             {"EnemyTeamLeaderName", "foe"},
                             {"EnemyTeamLeaderPinYin", ""},
                             {"Time", kTime},
                             {"IsWin", win},
                             {"RoundNumber", 3},
                             {"RoundListTxt", txt},
                             {"RoundListTTS", tts}};
    std::ofstream(folder / (std::to_string(n) + ".json")) << engine::Json::Dump(v);
  }

  void Open() {
    ViewManager::GetInstance().ShowView("BattleRecordPanel", -1, {});
    Frame(4);
  }
  BattleRecordPanel* Panel() { return ViewManager::GetInstance().GetView<BattleRecordPanel>(); }
  void Swipe(SwipeDirection d, int fingers = 1, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Frame();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(100, 100);
    Frame();
  }
  // The spoken lines and cues since the last call, the spoken ones without the note of what
  // each cut off.
  Rows Heard() {
    Rows out;
    for (std::string c : calls) {
      if (c.rfind("[speech", 0) != 0 && c.rfind("cue(", 0) != 0 && c.rfind("role(", 0) != 0)
        continue;
      if (auto cut = c.find(" (interrupts: "); cut != std::string::npos) c.erase(cut);
      out.push_back(c);
    }
    calls.clear();
    return out;
  }
  // The record numbers of the shown entries ("r25 won ..." gives 25).
  std::vector<int> Numbers() {
    std::vector<int> out;
    for (const std::string& e : Panel()->Entries()) out.push_back(std::stoi(e.substr(1)));
    return out;
  }
  static std::string Cue(int id) { return "cue(" + std::to_string(id) + ")"; }
  static std::string Entry(int n, const std::string& outcome = "won") {
    return "r" + std::to_string(n) + " " + outcome + " 三 me foe at " +
           Utils::GetOneTimeWithTimeZone(kTime, true, true);
  }

  std::filesystem::path folder;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
};

// The records of a kind page by tens, newest first: 25 make 10, 10 and 5; exactly 10 make one
// page; turning past either end speaks its tip and changes nothing.
TEST_F(BattleRecordPanelTest, RecordsPageByTensNewestFirst) {
  struct Case {
    int count;
    std::vector<std::vector<int>> pages;  // the numbers on each page
  };
  auto range = [](int from, int to) {
    std::vector<int> v;
    for (int n = from; n >= to; --n) v.push_back(n);
    return v;
  };
  const Case cases[] = {
      {25, {range(25, 16), range(15, 6), range(5, 1)}},
      {10, {range(10, 1)}},
      {1, {{1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Written in a scrambled order; a record of the other kind is not listed.
    for (int i = 0; i < c.count; ++i) Write((i * 7) % c.count + 1, true);
    Write(100, false);
    Open();
    EXPECT_EQ(Heard(), (Rows{"role(off)", "[speech] pvp"}));
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Menu::SecondMenu);
    EXPECT_EQ(Numbers(), c.pages[0]);
    EXPECT_EQ(Heard(),
              (Rows{Cue(kDoubleTapCue), "[speech] recent,page 一," + Entry(c.pages[0][0])}));
    for (std::size_t p = 1; p < c.pages.size(); ++p) {
      Swipe(SwipeDirection::Left, 2);
      EXPECT_EQ(Panel()->SecondPage(), static_cast<int>(p));
      EXPECT_EQ(Numbers(), c.pages[p]);
      EXPECT_EQ(Heard(),
                (Rows{Cue(kPageRightCue), "[speech] page " + Utils::GetNumberTTSText(p + 1) + "," +
                                              Entry(c.pages[p][0])}));
    }
    Swipe(SwipeDirection::Left, 2);
    EXPECT_EQ(Heard(), Rows{"[speech] last page"});
    EXPECT_EQ(Panel()->SecondPage(), static_cast<int>(c.pages.size()) - 1);
    for (std::size_t p = c.pages.size() - 1; p > 0; --p) Swipe(SwipeDirection::Right, 2);
    Heard();
    Swipe(SwipeDirection::Right, 2);
    EXPECT_EQ(Heard(), Rows{"[speech] first page"});
    EXPECT_EQ(Numbers(), c.pages[0]);
    Swipe(SwipeDirection::Up);  // back to the kinds
    Swipe(SwipeDirection::Up);  // out
    EXPECT_FALSE(Shown("BattleRecordPanel"));
    calls.clear();
  }
}

// A record's narrative pages by tens too; the page tip comes on entering and on a page turn,
// not on a change of selection; a swipe up goes back to the list's page shown before with its
// first record selected.
TEST_F(BattleRecordPanelTest, TheNarrativeIsReadLineByLineAndTheWayBackKeepsThePage) {
  for (int n = 1; n <= 12; ++n) Write(n, false, n == 2 ? 20 : 7, n != 2);
  Open();
  Swipe(SwipeDirection::Right);  // to the second kind
  DoubleTap();
  Swipe(SwipeDirection::Left, 2);
  EXPECT_EQ(Numbers(), (std::vector<int>{2, 1}));
  Swipe(SwipeDirection::Right);  // record 1
  Swipe(SwipeDirection::Left);   // record 2 again
  EXPECT_EQ(Heard(), (Rows{"role(off)", "[speech] pvp", "[speech] pve", Cue(kDoubleTapCue),
                           "[speech] recent,page 一," + Entry(12), Cue(kPageRightCue),
                           "[speech] page 二," + Entry(2, "lost"), "[speech] " + Entry(1),
                           "[speech] " + Entry(2, "lost")}));

  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Menu::ThirdMenu);
  EXPECT_EQ(Panel()->Entries().size(), 10u);
  EXPECT_EQ(Panel()->Entries().front(), "l0");
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Left, 2);
  EXPECT_EQ(Panel()->Entries().front(), "l10");
  Swipe(SwipeDirection::Left, 2);
  EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue), "[speech] detail,page 一,s0", "[speech] s1",
                           Cue(kPageRightCue), "[speech] page 二,s10", "[speech] last page"}));
  DoubleTap();  // nothing more in the narrative
  EXPECT_EQ(Heard(), Rows{Cue(kDoubleTapCue)});

  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->Stage(), Menu::SecondMenu);
  EXPECT_EQ(Panel()->SecondPage(), 1);
  EXPECT_EQ(Heard(), Rows{"[speech] recent,page 二," + Entry(2, "lost")});
  // A record of 7 lines: one page of 7.
  Swipe(SwipeDirection::Right);
  DoubleTap();
  EXPECT_EQ(Panel()->Entries().size(), 7u);
  Swipe(SwipeDirection::Left, 2);
  EXPECT_EQ(Heard(), (Rows{"[speech] " + Entry(1), Cue(kDoubleTapCue), "[speech] detail,page 一,s0",
                           "[speech] last page"}));

  // A one-finger swipe before the first bar turns back a page onto its last bar, said once.
  Swipe(SwipeDirection::Up);
  Heard();
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Panel()->SecondPage(), 0);
  EXPECT_EQ(Heard(), (Rows{Cue(kPageLeftCue), "[speech] page 一," + Entry(3)}));
}

// A kind without records is not entered; unreadable files and records of another role are
// not listed; record texts cannot play sounds.
TEST_F(BattleRecordPanelTest, AKindWithoutRecordsSaysSoAndRecordTextsStayText) {
  std::ofstream(folder / "7.json") << "{not json";
  std::ofstream(folder / "8.json") << R"({"IsPk": true})";
  Write(3, true, 7, true, "#45#boss");
  const std::filesystem::path other =
      engine::FileSystem::DataDir() / "BattleRecord" / "BattleRecord_42";
  std::filesystem::create_directories(other);
  std::ofstream(other / "1.json") << R"({"BattleTimesOfPlayLife": 1, "IsPk": false})";
  Open();
  Swipe(SwipeDirection::Right);
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  EXPECT_EQ(Heard(), (Rows{"role(off)", "[speech] pvp", "[speech] pve", Cue(kDoubleTapCue),
                           "[speech] no pve"}));
  Swipe(SwipeDirection::Left);
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Menu::SecondMenu);
  EXPECT_EQ(Panel()->Entries().size(), 1u);
  ASSERT_EQ(Panel()->SpokenEntries().size(), 1u);
  EXPECT_EQ(Panel()->SpokenEntries()[0].find('#'), std::string::npos);
  EXPECT_EQ(Panel()->Entries()[0].rfind("#45#boss", 0), 0u);  // shown as it is

  // Without any record at all, the first kind says so too.
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Up);
  std::filesystem::remove_all(folder);
  Open();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  Rows heard = Heard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), "[speech] no pvp");
}

// Swipes: up leaves the panel from the first stage (the role's control comes back), down
// closes every panel from any stage, a slow swipe does nothing.
TEST_F(BattleRecordPanelTest, SwipesLeaveOrCloseAndSlowOnesAreIgnored) {
  Write(1, true);
  Open();
  DoubleTap();
  Swipe(SwipeDirection::Up, 1, 0.8f);
  EXPECT_EQ(Panel()->Stage(), Menu::SecondMenu);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->Stage(), Menu::FirstMenu);
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Shown("BattleRecordPanel"));
  Rows heard = Heard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), "role(on)");

  Open();
  DoubleTap();
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Menu::ThirdMenu);
  calls.clear();
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Panel()->Owner().ActiveSelf());  // gone at once, closed once the notice is said
  FinishSpeech();
  Frame(2);
  EXPECT_FALSE(Shown("BattleRecordPanel"));
  heard = Heard();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "[speech] closing"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "role(on)"), heard.end());
}

// Without a gesture the prompt comes again in full, introduction and page tip included, once
// the silence after it has lasted SYNTHESIS_DELAY_TIME_VERY_LONG; not while a guide runs.
TEST_F(BattleRecordPanelTest, ThePromptRepeatsInFullAfterTheSilenceButNotDuringAGuide) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 2000;
  Write(1, true);
  Open();
  DoubleTap();
  Swipe(SwipeDirection::Right);  // one record: the selection stays, only the entry is said
  Heard();
  const float end = Panel()->LastTipsTime();
  Clock().SetReal(end + 1.9);
  Frame();
  EXPECT_TRUE(Heard().empty());
  story->guiding = true;
  Clock().SetReal(end + 2.5);
  Frame();
  EXPECT_TRUE(Heard().empty());
  story->guiding = false;
  Frame();
  EXPECT_EQ(Heard(), Rows{"[speech] recent,page 一," + Entry(1)});
}

}  // namespace

}  // namespace battle_record_panel_test
