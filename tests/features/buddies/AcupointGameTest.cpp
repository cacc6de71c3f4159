// The acupoint game on the fake speech engine, the fake clocks and the recording sound device,
// with the real buddy and tavern managers against the scripted game server: the buddy list and
// its pages, the board (every candidate part can be the target; a lone candidate always is), the
// cells under a tap (lower right 11, top left 0), the answers of wrong cells (reactions drawn
// from 0..9999 against the probability), the count-down of four one-second waits, a game of D
// seconds that plays D seconds, the result with and without a level-up, and the mends: arriving
// without plays leaves the map with a spoken line, the part sounds are the chosen buddy's alone,
// a tap outside the cells is logged and skipped, a refused request speaks why and gives the
// menu back, no sound or timer outlives the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "config/BuddyEnums.h"
#include "config/MapEnums.h"
#include "features/buddies/BuddyMgr.h"
#include "features/buddies/BuddyThroghHole.h"
#include "features/buddies/TavernTestEnv.h"
#include "hub/BuddyEvent.h"
#include "hub/IWorld.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace acupoint_game_test {

namespace {

using namespace buddiestest;
using namespace buddy::msg;
using engine::SwipeDirection;
using P = buddies::BuddyThroghHole;
using Stage = P::Menu;
using Part = cfg::BuddyPartType;

constexpr std::int32_t kCEnter = 0xc0000e, kCLeave = 0xc00010;
// Buddy 24 has Back as its only part to find; buddy 25 has no part sounds.
constexpr int kLoneBack = 24, kNoSounds = 25;
// The cells of Buddy(): the part of each cell.
constexpr int kCell[] = {Part::Head,    Part::LeftArm, Part::RightArm, Part::Private,
                         Part::Chest,   Part::Belly,   Part::Back,     Part::LeftHand,
                         Part::LeftLeg, Part::None,    Part::LeftFoot, Part::RightHand};

// The map the role stands on, as the world tells it.
struct Maps : hub::IWorld {
  std::shared_ptr<World> world;
  int MapCfgId() override { return world->mapCfgId; }
  int MapType(int mapCfgId) override {
    return mapCfgId == kAcupointMap ? cfg::MapType::Acupoint : cfg::MapType::Normal;
  }
  bool IsReady() override { return true; }
};

BuddyInfo Record(int id, int level) {
  BuddyInfo b;
  b.buddyCfgId = id;
  b.star = 1;
  b.level = level;
  return b;
}

class AcupointGameTest : public BuddyPanelTest {
 protected:
  void EditBuddies(std::vector<cfg::BuddyCfg>& rows) override {
    for (int id = 4; id <= kNoSounds; ++id) rows.push_back(Buddy(id, 1));
    rows[kLoneBack - 1].listAcupoint = {9, 10, 13, 13, 12, 13, 9, 10, 13, 13, 13, 13};
    rows[kNoSounds - 1].BuddyPartTypeAudioList.clear();
  }

  void SetUp() override {
    BuddyPanelTest::SetUp();
    maps.emplace();
    (*maps)->world = world;
    cfg::Consts::BUDDY_UPDATE_TIME = 1000;  // no prompt again within a test
    BuildLayout(P::kName);
    std::vector<std::pair<int, int>> texts;
    for (int id = 4402; id <= 4435; ++id) {
      int args = 0;
      for (auto [k, n] :
           {std::pair{4418, 1}, {4419, 1}, {4420, 1}, {4421, 2}, {4427, 1}, {4434, 1}})
        args = k == id ? n : args;
      texts.emplace_back(id, args);
    }
    texts.emplace_back(976, 1);
    texts.emplace_back(977, 1);
    TextsOf(texts);
    world->level = 20;
  }
  void TearDown() override {
    maps.reset();
    BuddyPanelTest::TearDown();
  }

  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  void Own(std::vector<BuddyInfo> records, int plays = 1) {
    SBuddies all;
    all.buddies = std::move(records);
    Deliver(all);
    SAcupointTimesChanged times;
    times.times = plays;
    Deliver(times);
  }
  // Shown from the town; the entry goes and the role arrives on the acupoint map.
  void Enter() {
    world->mapCfgId = kTownMap;
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
    Pump();
    Arrive(kAcupointMap);
  }
  void Select(int bar) {
    ui::TouchList::OnTouchSelect.Raise(bar);
    Pump(1);
  }
  // The board of the selected buddy, its prompt spoken to its end.
  void Board() {
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Stage::Acupoint);
    Spoken();
    Said();
    Played();
  }
  // A tap in the middle of a cell.
  void Tap(int cell) {
    const float w = 1200, h = 800;
    const float x = (cell % 4 + 0.5f) * w / 4, y = h - (cell / 4 + 0.5f) * h / 3;
    engine::Gestures::Instance().SimpleTap(x, y);
    Pump(1);
  }
  int CellOf(int part) {
    for (int i = 0; i < 12; ++i)
      if (kCell[i] == part) return i;
    return -1;
  }
  // Seconds of the game clock, frame by frame.
  void Wait(double seconds) {
    Clock().AdvanceFrame(seconds);
    Pump(2);
  }
  // From the board to the first stroke: the target tapped, its sound, the start line, the
  // count-down.
  void ToGame() {
    Tap(CellOf(Panel()->Target()));
    SoundEnds();
    Spoken();
    for (int i = 0; i < 4; ++i) Wait(1);
    ASSERT_EQ(Panel()->Stage(), Stage::Game);
  }
  static std::string Name(int id) { return "buddy" + std::to_string(id); }

  std::optional<testsupport::FakeProvider<hub::IWorld, Maps>> maps;
};

TEST_F(AcupointGameTest, TheListSpeaksEachBuddyAndTurnsItsPages) {
  std::vector<BuddyInfo> records;
  for (int id = 1; id <= 23; ++id) records.push_back(Record(id, id == 2 ? 20 : 5));
  Own(records);
  Enter();
  const std::vector<int> order = buddies::BuddyMgr::Instance().GetBuddiesCfgIdList();
  ASSERT_EQ(order.size(), 23u);
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_EQ(Panel()->PageCount(), 3);
  const int first = order[0];
  EXPECT_EQ(Said(), Lines{S("t4428" + ProjectUtils::GetPageTips(3, 0) + Name(first) + ",t4434 " +
                            N(first == 2 ? 20 : 5) + (first == 2 ? "t4429" : ""))});
  // The buddy's greeting follows the line; a buddy at the role's level cannot gain.
  Spoken();
  EXPECT_EQ(Played(), std::vector<int>{kGreeting + first});
  const int second = order[1];
  Select(1);
  EXPECT_EQ(Said(), Lines{S(Name(second) + ",t4434 " + N(second == 2 ? 20 : 5) +
                            (second == 2 ? "t4429" : ""))});
  EXPECT_EQ(LiveSounds(), 0) << "the greeting is released when the next bar speaks";
  // Pages: the third holds three bars; past it the last-page line.
  Swipe(SwipeDirection::Left, 0.05f, 2);
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 2);
  EXPECT_EQ(Panel()->SelectedBuddy(), order[20]);
  Said();
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 2);
  EXPECT_EQ(Said(), Lines{S("t61")});
  Select(2);
  EXPECT_EQ(Panel()->SelectedBuddy(), order[22]);
}

TEST_F(AcupointGameTest, EveryCandidateCanBeTheTarget) {
  Own({Record(1, 5), Record(kLoneBack, 5)});
  const std::vector<int> order = buddies::BuddyMgr::Instance().GetBuddiesCfgIdList();
  const std::set<int> candidates = {Part::Head,    Part::LeftArm,  Part::RightArm,
                                    Part::Belly,   Part::Back,     Part::LeftHand,
                                    Part::LeftLeg, Part::LeftFoot, Part::RightHand};
  std::set<int> drawn, lone;
  for (std::uint32_t seed = 1; seed <= 120; ++seed) {
    Utils::SeedRandom(seed);
    Enter();
    Select(static_cast<int>(std::find(order.begin(), order.end(), seed % 2 ? 1 : kLoneBack) -
                            order.begin()));
    DoubleTap();
    (seed % 2 ? drawn : lone).insert(Panel()->Target());
    Panel()->Hide();
    Pump(1);
  }
  EXPECT_EQ(drawn, candidates) << "the last candidate too";
  EXPECT_EQ(lone, std::set<int>{Part::Back});
  // The board names each cell by its part.
  Enter();
  Select(0);
  Said();
  DoubleTap();
  EXPECT_TRUE(Panel()->BoardShown());
  EXPECT_EQ(Panel()->CellText(0), "t4403");
  EXPECT_EQ(Panel()->CellText(9), "t4402");
  EXPECT_EQ(Said(), Lines{S("t4427 t" + std::to_string(4403 + Panel()->Target()))});
}

TEST_F(AcupointGameTest, ATapFindsItsCellAndEachWrongCellAnswers) {
  struct Pos {
    float x, y;
    int cell;
  };
  for (const Pos& p : {Pos{1199, 1, 11},
                       {1, 799, 0},
                       {600, 400, 6},
                       {299, 533, 4},
                       {-1, 400, -1},
                       {1200, 400, -1},
                       {600, 800, -1}})
    EXPECT_EQ(P::CellAt(p.x, p.y), p.cell) << p.x << "," << p.y;

  Own({Record(1, 5)});
  struct Case {
    int part;
    Lines said;               // at the tap
    std::vector<int> sounds;  // after its speech (or at once)
    bool waitsForSound;       // taps are refused until the sound ends
  };
  const Case cases[] = {
      {Part::Back, {S("t4415")}, {}, false},
      {Part::Private, {}, {kHappy + 1}, true},
      {Part::Chest, {S("t4433")}, {kHappy + 1}, true},
      {Part::LeftArm, {S("t4404")}, {kPartSound + Part::Arm}, true},  // probability 10000
      {Part::RightHand, {S("t4407")}, {kWrong + 1}, true},            // probability 0
      {Part::LeftLeg, {S("t4408")}, {kWrong + 1}, true},              // no sound of its group
  };
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed < 60; ++seed) {
      Utils::SeedRandom(seed);
      Enter();
      DoubleTap();
      if (Panel()->Target() != c.part) break;
      Panel()->Hide();
      Pump(1);
    }
    // Taps wait for the prompt to end.
    Tap(CellOf(c.part));
    EXPECT_EQ(Played(), std::vector<int>{}) << c.part;
    Spoken();
    Said();
    Tap(CellOf(c.part));
    EXPECT_EQ(Said(), c.said) << c.part;
    if (!c.said.empty()) Spoken();
    EXPECT_EQ(Played(), c.sounds) << c.part;
    EXPECT_EQ(Panel()->TapsAccepted(), !c.waitsForSound) << c.part;
    SoundEnds();
    EXPECT_TRUE(Panel()->TapsAccepted()) << c.part;
    EXPECT_EQ(LiveSounds(), 0) << c.part;
    Panel()->Hide();
    Pump(1);
  }
  // A tap outside the cells is logged and changes nothing.
  Enter();
  Board();
  Errors();
  engine::Gestures::Instance().SimpleTap(1300, 10);
  Pump(1);
  EXPECT_EQ(Errors(), Lines{"[BuddyThroghHole.OnSimpleTap] a tap outside the cells, skipped: "
                            "x=1300.000000 y=10.000000"});
  EXPECT_EQ(Said(), Lines{});
  EXPECT_TRUE(Panel()->TapsAccepted());
}

TEST_F(AcupointGameTest, TheSoundsOfTheBoardAreTheChosenBuddys) {
  Own({Record(1, 5), Record(kNoSounds, 5)});
  const std::vector<int> order = buddies::BuddyMgr::Instance().GetBuddiesCfgIdList();
  auto bar = [&](int id) {
    return static_cast<int>(std::find(order.begin(), order.end(), id) - order.begin());
  };
  // Buddy 1's board first (its arm sound plays always), then buddy 25's, which has none.
  Enter();
  Select(bar(1));
  DoubleTap();
  Panel()->Hide();
  Pump(1);
  for (std::uint32_t seed = 1; seed < 60; ++seed) {
    Utils::SeedRandom(seed);
    Enter();
    Select(bar(kNoSounds));
    Board();
    if (Panel()->Target() != Part::LeftArm) break;
    Panel()->Hide();
    Pump(1);
  }
  Tap(CellOf(Part::LeftArm));
  Spoken();
  EXPECT_EQ(Played(), std::vector<int>{kWrong + kNoSounds});
}

TEST_F(AcupointGameTest, AGameOfDSecondsPlaysDSecondsAndReportsTheResult) {
  Own({Record(1, 5)});
  Enter();
  Board();
  Tap(CellOf(Panel()->Target()));
  EXPECT_EQ(Played(), std::vector<int>{kRight + 1});
  EXPECT_FALSE(Panel()->TapsAccepted());
  SoundEnds();
  EXPECT_EQ(Said(), Lines{S("t4416")});
  Spoken();
  EXPECT_FALSE(Panel()->BoardShown());
  EXPECT_EQ(Panel()->GameText(), "t4418 3\nt4419 0");
  // The count-down: four lines a second apart, then the game.
  EXPECT_EQ(Said(), Lines{S("3")});
  EXPECT_EQ(Panel()->CountDownText(), "3");
  Wait(1);
  Wait(1);
  Wait(1);
  EXPECT_EQ(Said(), (Lines{S("2"), S("1"), S("t4417")}));
  EXPECT_EQ(Panel()->Stage(), Stage::Acupoint);
  Wait(1);
  ASSERT_EQ(Panel()->Stage(), Stage::Game);
  Played();
  // One-finger swipes count, slow or quick; two fingers count nothing. The happy sound comes
  // with the first stroke.
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Down, 2.0f);
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Played(), (std::vector<int>{kHappy + 1, kStrokeCue, kStrokeCue}));
  EXPECT_EQ(Panel()->Strokes(), 2);
  Requests();
  Wait(1);
  Wait(1);
  EXPECT_EQ(Panel()->GameText(), "t4418 1\nt4419 2");
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{}) << "two seconds of three have passed";
  Wait(1);
  EXPECT_EQ(Panel()->GameText(), "t4418 0\nt4419 3");
  auto sent = server.Expect<CAcupoint>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->buddyCfgId, 1);
  EXPECT_EQ(sent->times, 3);
  EXPECT_EQ(TimeUtil::Count(), 0u) << "the timer ends with the request";
  // The result; without a level-up the role leaves as soon as it is spoken.
  SAcupoint result;
  result.buddyCfgId = 1;
  result.times = 3;
  result.deltaExp = 50;
  Deliver(result);
  EXPECT_EQ(Panel()->Stage(), Stage::GameOver);
  EXPECT_EQ(Panel()->ResultText(), "t4419 3\nt4420 50\n");
  EXPECT_EQ(Said(), Lines{S("t4421 " + N(3) + " " + N(50))});
  Requests();
  Spoken();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kCLeave});
  EXPECT_EQ(Panel()->Stage(), Stage::UpLeaveing);
  EXPECT_EQ(world->continued, 1);
  Arrive(kTownMap);
  EXPECT_FALSE(Panel()->IsShow());
  SoundEnds();
  EXPECT_EQ(LiveSounds(), 0) << "the happy sound is released after its play";
}

TEST_F(AcupointGameTest, ALevelUpIsToldBeforeTheRoleLeaves) {
  Own({Record(1, 5)});
  Enter();
  Board();
  ToGame();
  Swipe(SwipeDirection::Up);
  Wait(1);
  Wait(1);
  Wait(1);
  SUpdateBuddyLevelExp level;
  level.buddyCfgId = 1;
  level.level = 6;
  Deliver(level);
  SAcupoint result;
  result.buddyCfgId = 1;
  result.times = 1;
  result.deltaExp = 80;
  Deliver(result);
  EXPECT_EQ(Panel()->ResultText(), "t4419 1\nt4420 80\nt976 buddy1\nt977 6\n");
  Said();
  Played();
  Requests();
  Spoken();
  EXPECT_EQ(Played(), std::vector<int>{kLevelUpCue});
  EXPECT_EQ(Said(), Lines{S("t976 buddy1t977 " + N(6) + ",+combat")});
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  Spoken();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kCLeave});
}

TEST_F(AcupointGameTest, ArrivalsAndSwipesLeaveTheMap) {
  struct Case {
    const char* what;
    std::vector<BuddyInfo> owned;
    int plays;
    Lines said;  // on arrival
  };
  const Case cases[] = {
      {"no plays left", {Record(1, 5)}, 0, {S("t4431")}},
      {"no buddy", {}, 3, {S("t4430")}},
  };
  for (const Case& c : cases) {
    Own(c.owned, c.plays);
    Requests();
    Enter();
    EXPECT_EQ(Requests(), std::vector<std::int32_t>{kCEnter}) << c.what;
    EXPECT_EQ(Said(), c.said) << c.what;
    EXPECT_EQ(Panel()->Stage(), Stage::None) << c.what;
    Spoken();
    EXPECT_EQ(Requests(), std::vector<std::int32_t>{kCLeave}) << c.what;
    Arrive(kTownMap);
    EXPECT_FALSE(Panel()->IsShow()) << c.what;
  }
  // From the list: a slow swipe does nothing, up gives the buddy panel back, down closes all.
  Own({Record(1, 5)});
  for (SwipeDirection d : {SwipeDirection::Up, SwipeDirection::Down}) {
    Enter();
    Requests();
    Swipe(d, 0.9f);
    EXPECT_EQ(Panel()->Stage(), Stage::Menu);
    Swipe(d);
    EXPECT_EQ(Requests(), std::vector<std::int32_t>{kCLeave});
    EXPECT_EQ(Panel()->Stage(), d == SwipeDirection::Up ? Stage::UpLeaveing : Stage::DownLeaveing);
    Said();
    Arrive(kTownMap);
    EXPECT_FALSE(Panel()->IsShow());
    EXPECT_EQ(Said(), d == SwipeDirection::Up ? Lines{} : Lines{S("t73")});
    Spoken();
  }
}

TEST_F(AcupointGameTest, RefusalsAreSpokenAndGiveTheMenuBack) {
  Own({Record(1, 5)});
  // The server refuses the entry.
  ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
  Pump();
  SEnterAcupoint answer;
  answer.result = SEnterAcupoint::InTeam;
  Deliver(answer);
  EXPECT_EQ(Said(), Lines{S("t4432")});
  Spoken();
  EXPECT_FALSE(Panel()->IsShow());
  // The manager refuses the entry (not from a normal map): spoken, then the panel hides.
  world->mapCfgId = kAcupointMap;
  ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
  Pump();
  EXPECT_EQ(Said().back(), S("t4435"));
  Spoken();
  EXPECT_FALSE(Panel()->IsShow());
  // The strokes refused (the buddy is no longer owned): spoken, then the list again.
  Enter();
  Board();
  ToGame();
  Own({Record(2, 5)});
  Wait(1);
  Wait(1);
  Wait(1);
  EXPECT_EQ(Said().back(), S("t4435"));
  Spoken();
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_EQ(Said(),
            Lines{S("t4428" + ProjectUtils::GetPageTips(1, 0) + Name(2) + ",t4434 " + N(5))});
}

TEST_F(AcupointGameTest, NoSoundOrTimerOutlivesThePanel) {
  Own({Record(1, 5)});
  Enter();
  Board();
  ToGame();
  Swipe(SwipeDirection::Up);
  EXPECT_GE(LiveSounds(), 1);
  EXPECT_EQ(TimeUtil::Count(), 1u);
  Panel()->Hide();
  SoundEnds();  // the stroke cue, a sound of its own, ends
  EXPECT_EQ(LiveSounds(), 0);
  EXPECT_EQ(TimeUtil::Count(), 0u);
  // Hidden while the target's sound plays.
  Enter();
  Board();
  Tap(CellOf(Panel()->Target()));
  EXPECT_EQ(LiveSounds(), 1);
  Panel()->Hide();
  Pump(2);
  EXPECT_EQ(LiveSounds(), 0);
  EXPECT_EQ(Played(), std::vector<int>{kRight + 1});
}

}  // namespace

}  // namespace acupoint_game_test
