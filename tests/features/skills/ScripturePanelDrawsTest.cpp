// The scripture panel's fragment draws and trials against the scripted game server: the pools
// open at the knowledge level, the explanation entry, the five ways to pay, the gold
// confirmation sent once and holding the panel until its answer, the limits and the empty
// draw, the reward list, the way back from each stage, and trials with and without a team.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScripturePanelTestEnv.h"

namespace scripture_panel_draws_test {

namespace {

using namespace scripturetest;
using namespace scripture::msg;

// Positions in the top grid, counted from 0, that Open enters.
constexpr int kDrawCell = 2, kTrialCell = 4;

class ScriptureDrawsTest : public ScripturePanelTest {
 protected:
  // The base set-up runs first because the tables and the message below are delivered into the
  // environment it prepares.
  void SetUp() override {
    ScripturePanelTest::SetUp();
    std::vector<cfg::SimPoolExplainCfg> pools;
    for (int i = 0; i < 3; ++i) {
      cfg::SimPoolExplainCfg p;
      p.id = 60 + i;
      p.name = "pool" + std::to_string(i);
      p.desc = "d" + std::to_string(i);
      p.knowledgelevel = 1 + 2 * i;  // 1, 3, 5
      pools.push_back(p);
    }
    cfg::SimPoolExplainCfg::Load(tools::TableWriter::Write(pools));
    std::vector<cfg::DrawCardCfg> cards;
    // Item 700 is the token named by the fifth way to pay. The loop adds the ten reward items
    // after it, so items.back() is the tenth reward.
    std::vector<cfg::ItemCfg> items{Item(700, "token")};
    for (int i = 1; i <= 10; ++i) {
      // A reward goes through two tables: card i leads to item 900 + i, which is named "r" and i.
      // Card 2 is thus item 902, spoken as "r2,r2d".
      cfg::DrawCardCfg c;
      c.id = i;
      c.propid = 900 + i;
      cards.push_back(c);
      items.push_back(Item(900 + i, "r" + std::to_string(i)));
    }
    items.back().desc.clear();  // the tenth has no description
    cfg::DrawCardCfg::Load(tools::TableWriter::Write(cards));
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    // Level 3 admits the pools that need 1 and 3 and keeps out the one that needs 5, so the level
    // equal to the requirement is enough.
    SKnowledgeLevel k;
    k.curlevel = 3;
    Deliver(k);
  }
  // The ways to pay of the second pool, with entry `entry` selected.
  void OpenPayments(int entry) {
    // One swipe right from the first pool selects pool 61, the id ExpectDraw looks for. The
    // closing Said() takes the speech made on the way, so a test hears just what follows.
    Open(kDrawCell);
    Swipe(D::Right);
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Stage::PrepareChouQu);
    Steps(entry);
    Said();
  }
  // The list holds card ids from 1 to n, not item ids. With n = 0 it is an empty draw.
  SCanJuanChouQu Rewards(int n, int result = 0) {
    SCanJuanChouQu m;
    for (int i = 1; i <= n; ++i) m.rewardlist.push_back(i);
    m.result = result;
    return m;
  }
  void ExpectDraw(int proptype, int count) {
    auto draw = server.Expect<CCanJuanChouQu>();
    // Stops this helper before the null pointer is used. In a helper the assertion returns from
    // the helper alone, and the calling test goes on.
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->simpoolid, 61);
    EXPECT_EQ(draw->proptype, proptype);
    EXPECT_EQ(draw->count, count);
  }
};

TEST_F(ScriptureDrawsTest, ThePoolsOpenAtTheKnowledgeLevelAndTheLastEntryExplains) {
  Open(kDrawCell);
  EXPECT_EQ(Panel()->Stage(), Stage::CanjuanChouqu);
  // Pool 62 is missing from the entries, and the explanation stands third, after the two open
  // pools.
  EXPECT_EQ(Panel()->Entries(), (Lines{"pool0,d0," + T(8656), "pool1,d1," + T(8656), T(8608)}));
  EXPECT_EQ(Said(), (Lines{S("pool0,d0," + T(8656))}));
  Steps(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8657))}));
  EXPECT_EQ(Panel()->Stage(), Stage::CanjuanChouqu);
  // Explaining stays on the same stage and asks the server for nothing.
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

TEST_F(ScriptureDrawsTest, TheWaysToPaySendAtOnceOrAskForGoldFirst) {
  OpenPayments(0);
  EXPECT_EQ(Panel()->Entries(), (Lines{T(8658, {"100"}), T(8659, {"900"}), T(8660, {"10"}),
                                       T(8661, {"90"}), T(8662, {"1", "token"})}));
  struct Case {
    int entry;
    int proptype;
    int count;
  } direct[] = {{0, 0, 1}, {1, 0, 10}, {4, 2, 1}};
  // Steps moves relative to the current selection, so the entry reached last is kept: entries 0, 1
  // and 4 take 0, 1 and 3 steps.
  int at = 0;
  for (const Case& c : direct) {
    SCOPED_TRACE(c.entry);
    Steps(c.entry - at);
    at = c.entry;
    DoubleTap();
    // These payments leave the panel where it is and need no answer before the next one.
    EXPECT_EQ(Panel()->Stage(), Stage::PrepareChouQu);
    ExpectDraw(c.proptype, c.count);
  }
  // Empties the log so that the exact comparison further down sees the line of the gold payment
  // alone.
  Errors();
  // Ten for gold: the first double tap speaks the price and sends nothing.
  Steps(1, D::Left);
  // One step left of entry 4 is entry 3, ten draws for 90 gold.
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::Gold);
  EXPECT_EQ(Said(), (Lines{S(T(8689, {N(90)}))}));
  EXPECT_EQ(Errors(),
            (Lines{"[ScripturePanel.DoubleTapPayment] simpoolid=61,proptype=1,count=10"}));
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  // The second sends; later taps and the way back wait for the answer.
  DoubleTap();
  ExpectDraw(1, 10);
  EXPECT_TRUE(Panel()->AwaitingDraw());
  DoubleTap();
  Swipe(D::Up);
  // Neither the extra tap nor the swipe up has any effect while the answer is awaited, so the draw
  // cannot be paid for twice.
  EXPECT_EQ(Panel()->Stage(), Stage::Gold);
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  // Ten rewards on one page, the first selected; the greeting only until the first selection.
  Deliver(Rewards(10));
  EXPECT_EQ(Panel()->Stage(), Stage::Reward);
  EXPECT_FALSE(Panel()->AwaitingDraw());
  EXPECT_EQ(Panel()->Entries().size(), 10u);
  EXPECT_EQ(Panel()->Selection(), 0);
  EXPECT_EQ(Said(), (Lines{S(T(8665) + "r1,r1d")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("r2,r2d")}));
  // The swipe before reached the second reward, and eight more steps reach the tenth.
  Steps(8);
  // With an empty description the comma goes too, leaving the name alone.
  EXPECT_EQ(Said().back(), S("r10"));
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::PrepareChouQu);
  // Leaving the rewards selects the first way to pay, not entry 3 from which the draw was made.
  EXPECT_EQ(Panel()->Selection(), 0);
}

TEST_F(ScriptureDrawsTest, LimitsAndEmptyDrawsAreSpokenAndAGoldRefusalGivesBackThePayments) {
  // The result is judged before the list: code 1 speaks its limit although three rewards came with
  // it. Code 10 has its own limit line, and code 0 with an empty list speaks that nothing was
  // drawn.
  struct Case {
    int result;
    int rewards;
    int said;
  } cases[] = {{1, 3, 8690}, {10, 0, 8691}, {0, 0, 8664}};
  OpenPayments(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Deliver(Rewards(c.rewards, c.result));
    EXPECT_EQ(Said(), (Lines{S(T(c.said))}));
    EXPECT_EQ(Panel()->Stage(), Stage::PrepareChouQu);
  }
  // Entry 2 is one draw for 10 gold. The first double tap below shows the price and the second
  // sends.
  Steps(2);
  DoubleTap();
  DoubleTap();
  ASSERT_TRUE(Panel()->AwaitingDraw());
  Said();
  Deliver(Rewards(0, 1));
  EXPECT_EQ(Panel()->Stage(), Stage::PrepareChouQu);
  EXPECT_FALSE(Panel()->AwaitingDraw());
  // The limit and the selected payment are spoken as one line. That payment is entry 2 again, so a
  // refusal keeps the selection, unlike the way back from the rewards.
  EXPECT_EQ(Said(), (Lines{S(T(8690) + "," + T(8660, {N(10)}))}));
}

// Starts on entry 3, a gold payment, because that is what leads to the confirmation stage.
TEST_F(ScriptureDrawsTest, EachDrawStageGoesBackOneLevel) {
  OpenPayments(3);
  struct Step {
    bool doubleTap;  // else a swipe up
    Stage stage;
    int selection;
  } steps[] = {{true, Stage::Gold, -1},
               {false, Stage::PrepareChouQu, 0},
               {false, Stage::CanjuanChouqu, 0},
               {false, Stage::Menu, 0}};
  // The steps form one path, each starting where the last one ended, so their order matters. The
  // confirmation has no entries to select, hence -1, and each way back selects the first entry.
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.stage));
    if (s.doubleTap)
      DoubleTap();
    else
      Swipe(D::Up);
    EXPECT_EQ(Panel()->Stage(), s.stage);
    EXPECT_EQ(Panel()->Selection(), s.selection);
    EXPECT_EQ(Said().size(), 1u);
  }
  // The gold price was shown but not confirmed, so going back sends no draw.
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

class ScriptureTrialsTest : public ScripturePanelTest {
 protected:
  void SetUp() override {
    ScripturePanelTest::SetUp();
    // Row ids 1 and 2 differ from scripture ids 4 and 5, so a mix-up of the two would show in the
    // names and in the request.
    cfg::WuXueCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::WuXueCfg>{Wuxue(1, 4, "w4"), Wuxue(2, 5, "w5")}));
    std::vector<cfg::TrialCfg> trials(2);
    trials[0].id = 41, trials[0].wuxueid = 4, trials[0].minlevel = 2;
    trials[1].id = 42, trials[1].wuxueid = 5, trials[1].minlevel = 1;
    cfg::TrialCfg::Load(tools::TableWriter::Write(trials));
  }
  // Entering the stage sends the query at once, and the entries come with the reply that maps
  // scriptures 4 and 5 to 2 and 1.
  void OpenTrials() {
    Open(kTrialCell);
    ASSERT_EQ(Panel()->Stage(), Stage::Trial);
    EXPECT_EQ(Requests(), (std::vector<std::int32_t>{CCheckTrial::TYPE}));
    SCheckTrial m;
    m.cantrial = {{4, 2}, {5, 1}};
    Deliver(m);
  }
};

TEST_F(ScriptureTrialsTest, ATrialNeedsATeam) {
  OpenTrials();
  EXPECT_EQ(Said(), (Lines{S("t8641 w4 " + N(2))}));
  // Without a team the panel refuses by itself: it speaks the line, sends nothing and stays on the
  // list.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8642))}));
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  EXPECT_EQ(Panel()->Stage(), Stage::Trial);
  // Being a member is enough to send the request; the role need not lead the team.
  panelHub->teamState = hub::ITeam::TeamMember;
  Swipe(D::Right);
  DoubleTap();
  auto trial = server.Expect<CTrial>();
  ASSERT_NE(trial, nullptr);
  // The request carries the scripture id 5, not its row id 2 or the trial row 42.
  EXPECT_EQ(trial->wuxueid, 5);
  Said();
  STrial refused;
  // The server's refusal with code 1 speaks the same line as the panel's own check, and the
  // selection stays on the second trial.
  refused.result = 1;
  Deliver(refused);
  EXPECT_EQ(Said(), (Lines{S(T(8642))}));
  EXPECT_EQ(Panel()->Selection(), 1);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
}

TEST_F(ScriptureTrialsTest, NothingToChallengeReturnsToTheTopGrid) {
  // Opens the cell directly because OpenTrials would deliver a list with two trials. An empty
  // reply must leave the stage, as there is nothing to select.
  Open(kTrialCell);
  Deliver(SCheckTrial{});
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_EQ(Said(), (Lines{S(T(8640))}));
}

}  // namespace

}  // namespace scripture_panel_draws_test
