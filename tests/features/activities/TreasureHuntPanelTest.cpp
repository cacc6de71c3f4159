// The treasure-hunt panel on the fake speech engine, recorded sounds, a fake bag and role, and a
// scripted server that sees the requests: the top grid and the start grid, a draw paid only with
// the cost items and awaited (no second draw before its result, the grid back on a give-up), the
// result with its sounds, its special frame and a renewed round, a result without a prize, the
// prizes left, and the three lists paged with their page tips.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/ItemTables.h"
#include "engine/Gestures.h"
#include "engine/SceneObject.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/ActivityMsg.h"
#include "features/activities/TreasureHuntMgr.h"
#include "features/activities/TreasureHuntPanel.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "login/ServerMgr.h"
#include "support/FakeProvider.h"
#include "support/RecordedSounds.h"
#include "support/ScriptedGameServer.h"
#include "support/ServerMessages.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace treasure_hunt_panel_test {

namespace {

using namespace activity::msg;
using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = TreasureHuntPanel;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// kToken is both the cost item in the activity table and the one item the fake bag counts; the two
// must agree for a draw to be paid.
constexpr int kToken = 100;
constexpr int kGold = 5;
constexpr int kOrdinary = 901, kSpecial = 902, kNext = 903;

struct Role : hub::IRole {
  int Level() override { return 30; }
  void EnableRoleController(bool) override {}
};
// Any item but the cost item counts as zero, so tokens alone decides whether a draw can be paid.
struct Bag : hub::IBag {
  std::int64_t tokens = 0;
  std::int64_t GetItemNum(int id) override { return id == kToken ? tokens : 0; }
};

cfg::ItemCfg Item(int id, std::string name) {
  cfg::ItemCfg r;
  r.id = id;
  r.name = std::move(name);
  return r;
}

// The server is fixed at 1 to match the current server set in SetUp. num is how many times the row
// can be drawn and reward is what one draw gives, as "item,count": "5,2" with num 2 holds 4 of
// item 5.
cfg::ActivityTreasureHuntingCfg Pool(int index, int round, int num, std::string reward) {
  cfg::ActivityTreasureHuntingCfg r;
  r.index = index;
  r.serverId = 1;
  r.rounds = round;
  r.rewardNum = num;
  r.itemReward = std::move(reward);
  return r;
}

// The band covers min to max, both included. No reward items are filled in, which is why the
// expected reward texts end right after "gets".
cfg::TreasureHuntingRankCfg Band(int id, int min, int max) {
  cfg::TreasureHuntingRankCfg r;
  r.id = id;
  r.rankReward.minRank = min;
  r.rankReward.maxRank = max;
  return r;
}

// Replies are fed to their handlers by hand, while requests travel over a real connection to the
// scripted server, so a test can check what was sent and still choose when the answer comes.
class TreasureHuntPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    activities::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "TreasureHuntPanel.json",
                                           dir / "package", &className, &error))
        << error;
    // Short made-up texts keep the expected lines readable. The placeholders matter: the numbers
    // put into them are spoken as Chinese numerals, so "round {0}" is heard as "round 二" for 2.
    SetStrings({{P::TTS_START_HUNT, "start"},
                {P::TTS_HUNT_RANK, "ranking"},
                {P::TTS_RANK_REWARD, "rank rewards"},
                {P::TTS_EXPLAIN, "explain"},
                {P::TTS_EXPLAIN_INFO, "how it goes"},
                {P::TTS_CUR_ROUND_COUNT, "round {0}"},
                {P::TTS_START_DRAW, "draw for {0}"},
                {P::TTS_CHECK_CUR_REWARD, "left"},
                {P::TTS_CHECK_ALL_REWARD, "all"},
                {P::TTS_NO_ITEM, "no token"},
                {P::TTS_GAIN, "won"},
                {P::TTS_NUM_ITEM, "{0} {1}"},
                {P::TTS_SPECIAL_REWARD, "special!"},
                {P::TTS_REFRESH_HUNT, "round {0} done"},
                {P::TTS_REWARD_INFO, "round {0}: {1}"},
                {P::TTS_REWAD_MAX_INFO, "round {0} on: {1}"},
                {P::TTS_RANK_INFO, "no.{0} {1} {2}"},
                {P::TTS_LEFT_REWARD, "still {0}"},
                {P::TTS_NO_LEFT_REWARD, "nothing left"},
                {P::TTS_RANK_ONE, "rank {0}"},
                {P::TTS_RANK_TWO, "ranks {0}-{1}"},
                {P::TTS_RANK_REWARD_INFO, " gets {0}"},
                {ProjectUtils::TTS_PAGE, "page {0},"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"}});
    ServerMgr::Instance().SetCurrentServerId(1);
    cfg::ItemCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::ItemCfg>{Item(kToken, "token"), Item(kGold, "gold"), Item(6, "gem")}));
    // The activity id is the one Open sends, which ties the running hunt to this row. A draw costs
    // 2 tokens, exactly what the bag starts with.
    cfg::ActivityBaseInfoCfg base;
    base.activityId = 3;
    base.costItemId = kToken;
    base.costItemNum = 2;
    base.ordinaryAudio = kOrdinary;
    base.specialAudio = kSpecial;
    base.nextDrawAudio = kNext;
    cfg::ActivityBaseInfoCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::ActivityBaseInfoCfg>{base}));
    // Round 1 holds two draws of 2 gold and one of 1 gem, round 2 one draw of 9 gold. The prize
    // lists in the tests are worked out from these rows: 4 gold and 1 gem in all for round 1, and
    // 2 gold and 1 gem left after one draw of the first row.
    cfg::ActivityTreasureHuntingCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::ActivityTreasureHuntingCfg>{
            Pool(1, 1, 2, "5,2"), Pool(2, 1, 1, "6,1"), Pool(3, 2, 1, "5,9")}));
    // A band with equal ends is told as one rank ("rank 1"), a wider one as a range ("ranks
    // 4-10").
    cfg::TreasureHuntingRankCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::TreasureHuntingRankCfg>{Band(1, 1, 1), Band(2, 4, 10)}));
    sounds.Install({kOrdinary, kSpecial, kNext});
    role.emplace();
    bag.emplace();
    (*bag)->tokens = 2;
    activities::InstallActivities();
    TreasureHuntMgr::Instance().Init();
    // The connection state is cleared before connecting, so no awaited reply is carried over from
    // an earlier test.
    OnlineMgr::Reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The tables and the current server are statics shared with other tests, so they are cleared
  // here as well as the fakes.
  void TearDown() override {
    bag.reset();
    role.reset();
    cfg::ItemCfg::Reset();
    cfg::ActivityBaseInfoCfg::Reset();
    cfg::ActivityTreasureHuntingCfg::Reset();
    cfg::TreasureHuntingRankCfg::Reset();
    ServerMgr::Instance().SetCurrentServerId(0);
    PanelTest::TearDown();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName);
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The null check comes first because a closed panel may be gone altogether.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  // The hunt as the server opens it: round 1 of 2, the first pool drawn once.
  void Open(int round = 1) {
    SGetActivityTreasureHunt msg;
    msg.openState = true;
    msg.activityId = 3;
    msg.roundsCount = round;
    msg.maxNound = 2;
    // One draw of row 1, which leaves one of its two.
    msg.lotteryRecord = {{1, 1}};
    msg.handle();
    Pump(1);
  }
  // From the top grid to the start grid's draw cell.
  void ToDrawCell() {
    Show();
    // The reply alone moves the panel to the start grid; no request is sent, so the server's list
    // of frames stays empty for the test.
    Open();
    Swipe(D::Right);
    // Drops what was said on the way, so a test compares only the lines it causes itself.
    Said();
  }
  // The types of the frames the client sent before the fence (a request sent after them).
  std::vector<std::int32_t> SentBeforeFence() {
    TreasureHuntMgr::Instance().GetActivityTreasureHunt();
    std::vector<std::int32_t> types;
    for (const auto& f : server.ReadUpToFence(CGetActivityTreasureHunt::TYPE))
      types.push_back(f.type);
    return types;
  }
  // Only handles the message; the caller pumps afterwards. round is the round the hunt stands at
  // after the draw.
  static void Drawn(std::string reward, bool special = false, bool refresh = false, int round = 1) {
    STreasureHuntDraw msg;
    msg.roundsCount = round;
    msg.rewardItem = std::move(reward);
    msg.isSpecialReward = special;
    msg.refresh = refresh;
    msg.handle();
  }
  engine::SceneObject* Special() { return Panel()->Owner().Find("m_special"); }

  testsupport::RecordedSounds sounds;
  testsupport::ScriptedGameServer server;
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IBag, Bag>> bag;
};

}  // namespace

TEST_F(TreasureHuntPanelTest, TheTopGridStartsTheHuntAndTheStartGridTellsTheRoundAndCost) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("start")}));
  // The grid wraps round: left from the first cell lands on the last, and the right swipe below
  // comes back to the start.
  Swipe(D::Left);
  EXPECT_EQ(Said(), (Lines{S("explain")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("how it goes")}));
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_NE(server.Expect<CGetActivityTreasureHunt>(), nullptr);
  Open(2);
  EXPECT_EQ(Panel()->State(), P::Menu::Start);
  EXPECT_EQ(Said(), (Lines{S("round 二")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("draw for token")}));
  // Back to the top grid, then to the main menu.
  Swipe(D::Up);
  EXPECT_EQ(Said(), (Lines{S("start")}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

// The bag holds the cost exactly in one case and one token less in the other, which pins the
// comparison at its edge.
TEST_F(TreasureHuntPanelTest, ADrawIsPaidOnlyWithTheCostItemsAndAwaitedBeforeTheNext) {
  struct Case {
    const char* name;
    std::int64_t tokens;
    std::vector<std::int32_t> sent;
    Lines said;
  };
  const std::vector<Case> cases = {
      {"exactly the cost draws", 2, {CTreasureHuntDraw::TYPE}, {}},
      {"one fewer is refused", 1, {}, {S("no token")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (*bag)->tokens = c.tokens;
    ToDrawCell();
    DoubleTap();
    EXPECT_EQ(Said(), c.said);
    // A second tap while the result is awaited asks for nothing more.
    DoubleTap();
    // For the paid draw a single type means that the second tap sent nothing; for the refused one
    // the list is empty after both taps.
    EXPECT_EQ(SentBeforeFence(), c.sent);
    // A swipe down closes the panel both while the result is awaited and from the start grid, so
    // each case begins with a newly shown panel.
    Swipe(D::Down);
    EXPECT_FALSE(Shown());
    Said();
  }
}

// The give-up event carries the type of the reply that never came, and the panel reacts to the
// draw's alone. It then returns to the draw cell and says it again, so the player can retry.
TEST_F(TreasureHuntPanelTest, AGivenUpDrawGivesTheStartGridBack) {
  ToDrawCell();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), P::Menu::DrawWait);
  // Another request's give-up is not the draw's.
  OnlineEvent::OnReplyWaitGaveUp.Raise({SGetTreasureHuntRank::TYPE});
  Pump(1);
  EXPECT_EQ(Panel()->State(), P::Menu::DrawWait);
  OnlineEvent::OnReplyWaitGaveUp.Raise({STreasureHuntDraw::TYPE});
  Pump(1);
  EXPECT_EQ(Panel()->State(), P::Menu::Start);
  EXPECT_EQ(Said(), (Lines{S("draw for token")}));
}

TEST_F(TreasureHuntPanelTest, TheResultIsHeardWithItsSoundAndTheRoundGoesOn) {
  struct Case {
    const char* name;
    std::string reward;
    bool special, refresh;
    std::vector<int> sounds;
    Lines result;
    bool frame;
    Lines after;
    P::Menu state;
  };
  // result is what is heard as soon as the reply arrives, after what follows once that speech
  // ends. Without a prize there is nothing to hear out, so the draw cell is told at once and after
  // is empty.
  const std::vector<Case> cases = {
      {"an ordinary prize",
       "5,2",
       false,
       false,
       {kOrdinary},
       {S("won,二 gold,")},
       false,
       {S("draw for token")},
       P::Menu::Start},
      {"a special prize",
       "5,2;6,1",
       true,
       false,
       {kSpecial},
       {S("special!won,二 gold,一 gem,")},
       true,
       {S("draw for token")},
       P::Menu::Start},
      {"a renewed round",
       "6,1",
       false,
       true,
       {kOrdinary},
       {S("won,一 gem,")},
       false,
       {S("round 一 done")},
       P::Menu::DrawNext},
      {"no prize to tell", "", false, false, {}, {S("draw for token")}, false, {}, P::Menu::Start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToDrawCell();
    DoubleTap();
    // Empties the record of sounds, so the next check sees those of the result alone.
    sounds.Played();
    // Every reply names round 2, yet the renewed case expects "round 一 done": the round told is
    // the one just finished, not the new one.
    Drawn(c.reward, c.special, c.refresh, 2);
    Pump(1);
    EXPECT_EQ(sounds.Played(), c.sounds);
    EXPECT_EQ(Said(), c.result);
    // Checked before the speech is finished, while the result is still on show.
    EXPECT_EQ(Special()->ActiveSelf(), c.frame);
    FinishSpeech();
    EXPECT_EQ(Said(), c.after);
    EXPECT_EQ(Panel()->State(), c.state);
    // Closes the panel in every state but DrawNext, where the swipe is ignored until the double
    // tap below.
    Swipe(D::Down);
    if (c.state == P::Menu::DrawNext) {
      // The renewed round is heard out; a double tap plays the next-draw sound, top grid back.
      EXPECT_TRUE(Shown());
      DoubleTap();
      EXPECT_EQ(sounds.Played(), std::vector<int>{kNext});
      EXPECT_EQ(Panel()->State(), P::Menu::Menu);
      EXPECT_EQ(Said(), (Lines{S("start")}));
      Swipe(D::Down);
    }
    EXPECT_FALSE(Shown());
    Said();
  }
  // Left by the case without a prize. The text must match the panel's log letter for letter, odd
  // spelling included.
  EXPECT_TRUE(Logged("[TreasureHuntPnael]mDicItem is error"));
}

TEST_F(TreasureHuntPanelTest, ThePrizesLeftAreTheRoundsPoolsLessWhatWasDrawn) {
  ToDrawCell();
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("still 二 gold,一 gem,")}));
  SGetActivityTreasureHunt out;
  out.openState = true;
  out.activityId = 3;
  out.roundsCount = 1;
  out.maxNound = 2;
  // Row 1 drawn twice and row 2 once uses up the whole round, so no item is left to name.
  out.lotteryRecord = {{1, 2}, {2, 1}};
  out.handle();
  Pump(1);
  // The new reply put the grid back on its first cell, so two steps lead to the prizes left again.
  Swipe(D::Right);
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("nothing left")}));
}

TEST_F(TreasureHuntPanelTest, TheListsArePagedWithTheirPageTips) {
  Show();
  Said();
  SGetTreasureHuntRank rank;
  // At ten entries a page, 23 make pages 0, 1 and 2, the last with three entries. Points are ten
  // times the place, so a spoken line shows which entry was reached.
  for (int i = 1; i <= 23; ++i) rank.rankList.push_back({"p" + std::to_string(i), "", i * 10});
  // A chosen name that looks like a sound marker is spoken as it stands.
  rank.rankList[0].roleName = "p#1#";
  rank.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), P::Menu::Rank);
  EXPECT_EQ(Panel()->ListTxt().size(), 23u);
  EXPECT_EQ(Said(), (Lines{S("page 一,no.一 p＃1＃ 十")}));
  // With 2 as the last argument the swipe turns a page instead of stepping one entry. Each turn
  // lands on the page's first entry, here the 11th and then the 21st.
  engine::Gestures::Instance().Swipe(D::Left, 0.05f, 2);
  Pump(1);
  engine::Gestures::Instance().Swipe(D::Left, 0.05f, 2);
  Pump(1);
  EXPECT_EQ(Panel()->Page(), 2);
  EXPECT_EQ(Said(),
            (Lines{S("page 二,no.十一 p11 一百一十"), S("page 三,no.二十一 p21 二百一十")}));
  // There is no page after the third, so only the tip is said and the list does not wrap.
  engine::Gestures::Instance().Swipe(D::Left, 0.05f, 2);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // The rank rewards, then all prizes, each from its first page.
  Swipe(D::Up);
  Swipe(D::Right);
  Swipe(D::Right);
  Said();
  DoubleTap();
  // The list keeps plain digits and the trailing space; the spoken line has numerals and no space
  // at its end.
  EXPECT_EQ(Panel()->ListTxt(), (Lines{"rank 1 gets ", "ranks 4-10 gets "}));
  EXPECT_EQ(Said(), (Lines{S("page 一,rank 一 gets")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("ranks 四-十 gets")}));
  // Open brings the start grid on its first cell, and left from there wraps to the cell with all
  // prizes.
  Swipe(D::Up);
  Open();
  Swipe(D::Left);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Page(), 0);
  // Whole totals, not reduced by the draw in Open: two draws of 2 gold make 4. Round 2 is the last
  // one, so it is worded as holding from there on.
  EXPECT_EQ(Panel()->ListTxt(), (Lines{"round 1: 4 gold,\n1 gem,\n", "round 2 on: 9 gold,\n"}));
  EXPECT_EQ(Said(), (Lines{S("page 一,round 一: 四 gold,一 gem,")}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), P::Menu::Start);
}

}  // namespace treasure_hunt_panel_test
