// The tavern panel on the fake speech engine, the fake clock and the recording sound device,
// with the real tavern manager against the scripted game server: the banquet entries (the
// banquet texts by index, the last one's extra text, free times or price), the way a banquet is
// paid (free, money short, copper, gold confirmed), the reward's playback with the best buddy's
// voice and the reward list, the swipes that leave the tavern, and the mends: a refused request
// speaks why and gives the menu back, an entry refused before any menu hides the panel once
// spoken, an empty reward is logged and skipped, no voice outlives the panel.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "features/buddies/TavernManager.h"
#include "features/buddies/TavernPanel.h"
#include "features/buddies/TavernTestEnv.h"
#include "net/DropMsg.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace tavern_panel_test {

namespace {

using namespace buddiestest;
using namespace buddy::msg;
using engine::SwipeDirection;
using P = buddies::TavernPanel;
using Stage = P::TavernMenu;

constexpr std::int32_t kCParty = 0xc00000, kCEnter = 0xc00012, kCLeave = 0xc00014;

drop::msg::DropDetailInfo Drop(int type, int id, int num = 1) {
  drop::msg::DropDetailInfo d;
  d.dropType = type;
  d.id = id;
  d.num = num;
  return d;
}

class TavernPanelTest : public BuddyPanelTest {
 protected:
  void SetUp() override {
    BuddyPanelTest::SetUp();
    BuildLayout(P::kName);
    std::vector<std::pair<int, int>> texts;
    for (int id :
         {1201, 1202, 1204, 1205, 1206, 1207, 1212, 1215, 1216, 1246, 1247, 1248, 1250, 1251, 2774})
      texts.emplace_back(id, 0);
    for (auto [id, args] :
         {std::pair{1208, 1}, {1209, 1}, {1210, 2}, {1211, 1}, {1508, 1}, {1547, 1}})
      texts.emplace_back(id, args);
    TextsOf(texts);
  }

  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // Shown from the town; the enter request goes and the role arrives in the tavern.
  void Enter() {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
    Pump();
    Arrive(kTavernMap);
  }
  void Select(int index) {
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  void Party(std::vector<drop::msg::DropDetailInfo> drops) {
    SParty m;
    m.dropInfo.setDropDetailInfo = std::move(drops);
    Deliver(m);
  }
  // The party's playback to the second menu: the banquet's line, the best buddy's gain sound,
  // the recruit line.
  void PlayBack() {
    Spoken();
    SoundEnds();
    Spoken();
  }
};

TEST_F(TavernPanelTest, TheBanquetsAreListedWithTheirTextsAndCosts) {
  FreeTimes({{1, 1}});
  ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
  Pump();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kCEnter});
  EXPECT_EQ(Said(), Lines{}) << "silent until the role stands in the tavern";
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{}) << "gestures wait for the menu";
  Arrive(kTavernMap);
  EXPECT_EQ(Panel()->EntriesShown(), (Lines{"banquet1|t1216t1205,t1208 2,t1209 1",
                                            "banquet2|t1216t1206,t1208 4,t1210 5000 Cur0",
                                            "banquet3|t1216t1207,t1204,t1208 6,t1210 300 Cur2"}));
  EXPECT_EQ(Said(), Lines{S("t1202,banquet1,t1216t1205,t1208 " + N(2) + ",t1209 " + N(1))});
  EXPECT_EQ(Panel()->InfoText(), "banquet1|t1216t1205,t1208 2,t1209 1");
  EXPECT_EQ(Panel()->FreeTimeText(), "1");
  EXPECT_TRUE(Panel()->FreeTimeShown());
  // A banquet without free times hides the free-times box; only the first tip has the title.
  Select(2);
  EXPECT_EQ(Said(),
            Lines{S("banquet3,t1216t1207,t1204,t1208 " + N(6) + ",t1210 " + N(300) + " cur2")});
  EXPECT_FALSE(Panel()->FreeTimeShown());
  Select(0);
  EXPECT_TRUE(Panel()->FreeTimeShown());
  Said();
  // After a quiet the tip repeats with the title.
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
  QuietAfterTip(*Panel(), 4);
  EXPECT_EQ(Said(), Lines{});
  QuietAfterTip(*Panel(), 6);
  EXPECT_EQ(Said(), Lines{S("t1202,banquet1,t1216t1205,t1208 " + N(2) + ",t1209 " + N(1))});
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
  // The free times change the label, not the entries.
  FreeTimes({{1, 0}});
  EXPECT_EQ(Panel()->FreeTimeText(), "0");
  EXPECT_EQ(Panel()->EntriesShown()[0], "banquet1|t1216t1205,t1208 2,t1209 1");
}

// Closed under the player in the tavern (the base screen's long tap opens it again there): the
// menu comes at once and no enter request goes.
TEST_F(TavernPanelTest, ShownAgainInTheTavernItBuildsItsMenuAtOnce) {
  FreeTimes({{1, 1}});
  Enter();
  Panel()->Hide();
  Pump(1);
  Requests();
  Said();
  ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
  Pump();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  EXPECT_EQ(Said(), Lines{S("t1202,banquet1,t1216t1205,t1208 " + N(2) + ",t1209 " + N(1))});
}

TEST_F(TavernPanelTest, ABanquetIsFreePaidOrConfirmedInGold) {
  struct Case {
    const char* what;
    int index;
    std::vector<std::pair<int, int>> left;
    bool money;
    bool sent;   // CParty on the first double tap
    Lines said;  // after it
    Stage stage;
  };
  const Case cases[] = {
      {"a free time, no money", 0, {{1, 1}}, false, true, {}, Stage::FirstMenu},
      {"no free time left, copper", 0, {{1, 0}}, true, true, {}, Stage::FirstMenu},
      {"no free time, money short", 0, {{1, 0}}, false, false, {S("t1508 cur0")}, Stage::FirstMenu},
      {"a banquet without free times is paid",
       1,
       {{2, 3}},
       false,
       false,
       {S("t1508 cur0")},
       Stage::FirstMenu},
      {"paid in copper", 1, {{2, 3}}, true, true, {}, Stage::FirstMenu},
      {"gold is confirmed first", 2, {}, true, false, {S("t1547 " + N(300))}, Stage::ConfirmGold},
      {"gold short", 2, {}, false, false, {S("t1508 cur2")}, Stage::FirstMenu},
  };
  for (const Case& c : cases) {
    world->money = c.money;
    FreeTimes(c.left);
    Enter();
    Select(c.index);
    Requests();
    Said();
    DoubleTap();
    EXPECT_EQ(Requests(), c.sent ? std::vector<std::int32_t>{kCParty} : std::vector<std::int32_t>{})
        << c.what;
    EXPECT_EQ(Said(), c.said) << c.what;
    EXPECT_EQ(Panel()->Stage(), c.stage) << c.what;
    EXPECT_EQ(Panel()->CanDouble(), !c.sent) << c.what << ": the menu waits for the reward";
    if (!c.sent && c.stage == Stage::FirstMenu) {
      EXPECT_EQ(Panel()->TipText(), "t1508 Cur" + std::to_string(c.index == 2 ? 2 : 0)) << c.what;
    }
    Panel()->Hide();
    Pump(1);
  }
  // The confirmation: a double tap holds the gold banquet, a swipe up goes back.
  world->money = true;
  Enter();
  Select(2);
  DoubleTap();
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::FirstMenu);
  Requests();
  Select(2);
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kCParty});
  EXPECT_FALSE(Panel()->CanDouble());
}

TEST_F(TavernPanelTest, TheRewardPlaysTheBestBuddyAndListsEveryEntry) {
  FreeTimes({{1, 2}});
  Enter();
  DoubleTap();
  Requests();
  Said();
  // Buddies 2 and 3 share the highest quality: the earlier one's gain sound plays.
  Party({Drop(cfg::DropType::Buddy, 1), Drop(cfg::DropType::Equipment, 7),
         Drop(cfg::DropType::Buddy, 2), Drop(cfg::DropType::Buddy, 3)});
  EXPECT_EQ(Panel()->BestBuddy(), 2);
  EXPECT_EQ(Panel()->Rewards().size(), 3u) << "other drop types are skipped";
  EXPECT_EQ(Panel()->InfoText(), "t1246,t1211 1");
  EXPECT_EQ(Said(), Lines{S("t1246")});
  Spoken();
  EXPECT_EQ(Played(), std::vector<int>{kGain + 2});
  SoundEnds();
  EXPECT_EQ(Said(), Lines{S("t1211 " + N(1))});
  EXPECT_EQ(LiveSounds(), 0) << "the gain sound is released after its play";
  Spoken();
  ASSERT_EQ(Panel()->Stage(), Stage::SecondMenu);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(world->continued, 1);
  EXPECT_EQ(Panel()->EntriesShown(), (Lines{"q1t1212 buddy1|", "q3t1212 buddy2|", "q3t1212 buddy3|",
                                            "t1201|banquet1,t1205,t1208 2,t1209 2"}));
  // The first reward entry is spoken, then its buddy answers.
  EXPECT_EQ(Said(), Lines{S("q1t1212,buddy1,")});
  EXPECT_EQ(Panel()->InfoText(), "");
  Spoken();
  EXPECT_EQ(Played(), std::vector<int>{kCorrect + 1});
  // Moving on stops that voice and releases it.
  Select(1);
  EXPECT_EQ(LiveSounds(), 0);
  EXPECT_EQ(Said(), Lines{S("q3t1212,buddy2,")});
  // A double tap on a reward entry does nothing; on the last entry it holds the banquet again.
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  Select(3);
  EXPECT_EQ(Said(), Lines{S("t1201,banquet1,t1205,t1208 " + N(2) + ",t1209 " + N(2))});
  EXPECT_EQ(Panel()->InfoText(), "t1201|banquet1,t1205,t1208 2,t1209 2");
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{kCParty});
  // Token items name their count and their buddy.
  Party({Drop(cfg::DropType::Item, 92, 5)});
  EXPECT_EQ(Panel()->Rewards().front().buddyCfgId, 2);
  PlayBack();
  EXPECT_EQ(Panel()->EntriesShown().front(), "5t1215q3t1212token2|");
  EXPECT_EQ(Said().back(), S(N(5) + "t1215,q3t1212,token2,"));
}

TEST_F(TavernPanelTest, SwipesLeaveTheTavernOrGoBack) {
  struct Case {
    const char* what;
    bool reward;  // swiped in the reward list
    SwipeDirection swipe;
    float seconds;
    std::vector<std::int32_t> sent;
    Stage stage;     // right after the swipe
    bool canDouble;  // right after the swipe
  };
  const Case cases[] = {
      {"up from the banquets",
       false,
       SwipeDirection::Up,
       0.05f,
       {kCLeave},
       Stage::FirstMenu,
       false},
      {"down from the banquets",
       false,
       SwipeDirection::Down,
       0.05f,
       {kCLeave},
       Stage::FirstMenu,
       false},
      {"a slow swipe", false, SwipeDirection::Up, 0.9f, {}, Stage::FirstMenu, true},
      {"up from the reward", true, SwipeDirection::Up, 0.05f, {}, Stage::FirstMenu, true},
      {"down from the reward",
       true,
       SwipeDirection::Down,
       0.05f,
       {kCLeave},
       Stage::SecondMenu,
       false},
  };
  FreeTimes({{1, 5}});
  for (const Case& c : cases) {
    Enter();
    if (c.reward) {
      DoubleTap();
      Party({Drop(cfg::DropType::Buddy, 1)});
      PlayBack();
      ASSERT_EQ(Panel()->Stage(), Stage::SecondMenu) << c.what;
    }
    Requests();
    Swipe(c.swipe, c.seconds);
    EXPECT_EQ(Requests(), c.sent) << c.what;
    EXPECT_EQ(Panel()->Stage(), c.stage) << c.what;
    EXPECT_EQ(Panel()->CanDouble(), c.canDouble) << c.what;
    Panel()->Hide();
    Pump(1);
  }
  // The arrival elsewhere after a swipe up gives the parent back (this panel hides); after a
  // swipe down every panel closes with the closing line.
  for (SwipeDirection d : {SwipeDirection::Up, SwipeDirection::Down}) {
    Enter();
    Swipe(d);
    Said();
    Arrive(kTownMap);
    EXPECT_FALSE(Panel()->IsShow());
    EXPECT_EQ(Said(), d == SwipeDirection::Up ? Lines{} : Lines{S("t73")});
    Spoken();
  }
  // A leave from off the tavern map needs no request: the panel goes at once.
  Enter();
  world->mapCfgId = kTownMap;
  Requests();
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(TavernPanelTest, RefusalsAreSpokenAndGiveTheMenuBack) {
  // The server refuses the entry: spoken, then the panel hides.
  ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
  Pump();
  SEnterTavern answer;
  answer.result = SEnterTavern::InTeam;
  Deliver(answer);
  EXPECT_EQ(Said(), Lines{S("t1250")});
  EXPECT_TRUE(Panel()->IsShow());
  Spoken();
  EXPECT_FALSE(Panel()->IsShow());
  // Refused before it is sent: nothing goes and the panel hides once it is said. The function
  // is checked before the team: a closed one is not open yet, never the line of a request that
  // could not go out.
  struct Case {
    const char* what;
    std::int64_t teamId;
    bool open;
    std::string said;
  };
  Requests();
  for (const Case& c : {Case{"in a team", 5, true, "t1250"},
                        Case{"in a team, the function closed", 5, false, "t2774"},
                        Case{"the function closed", 0, false, "t2774"}}) {
    SCOPED_TRACE(c.what);
    world->teamId = c.teamId;
    world->open = c.open;
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any());
    Pump();
    EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
    EXPECT_EQ(Said(), Lines{S(c.said)});
    Spoken();
    EXPECT_FALSE(Panel()->IsShow());
  }
  world->open = true;
  world->teamId = 0;
  // A banquet the manager refuses once the function has closed: said so, and the menu comes
  // back.
  FreeTimes({{1, 1}});
  Enter();
  world->open = false;
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t2774")});
  EXPECT_FALSE(Panel()->CanDouble());
  Spoken();
  EXPECT_TRUE(Panel()->CanDouble());
  // A refused speech gives it back as well (at once).
  HoldVoice();
  DoubleTap();
  Pump(2);
  EXPECT_TRUE(Panel()->CanDouble());
  world->open = true;
  // A reward without a buddy or token is logged and the banquets come back.
  DoubleTap();
  Errors();
  Party({Drop(cfg::DropType::Equipment, 4)});
  EXPECT_EQ(Errors(),
            Lines{"[TavernPanel.OnParty] the reward holds no buddy and no token; skipped"});
  EXPECT_EQ(Panel()->Stage(), Stage::FirstMenu);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(TavernPanelTest, NoVoiceOutlivesThePanel) {
  FreeTimes({{1, 1}});
  Enter();
  DoubleTap();
  Party({Drop(cfg::DropType::Buddy, 2)});
  Spoken();
  ASSERT_EQ(Played(), std::vector<int>{kGain + 2});
  EXPECT_EQ(LiveSounds(), 1);
  Panel()->Hide();
  Pump(2);
  EXPECT_EQ(LiveSounds(), 0) << "the gain sound";
  Enter();
  DoubleTap();
  Party({Drop(cfg::DropType::Buddy, 2)});
  PlayBack();
  Spoken();
  ASSERT_EQ(Played(), (std::vector<int>{kGain + 2, kCorrect + 2}));
  Panel()->Hide();
  Pump(2);
  EXPECT_EQ(LiveSounds(), 0) << "the greeting";
}

}  // namespace

}  // namespace tavern_panel_test
