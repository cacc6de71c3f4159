// The buddy panel's request flows against the scripted game server: the wish counts (a case
// table of steps), the wish check's answers, wishes made with and without a new step, too few
// wish stones; one and two fighting buddies with the combat change heard; the star upgrade's
// info, its refusals and its answer; requests the manager does not send; the sounds given back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BuddyPanelTestEnv.h"

namespace buddy_panel_flows_test {

namespace {

using namespace buddypaneltest;
using namespace buddy::msg;
using W = P::WishCounts;

// StepWishes is checked as a plain function, without a panel or server. A right step fills the
// free wishes first and then the paid ones: 1+0 and a step of 50 make 51, which is 3 free and 48
// paid. The sum stops at 100 or at what is left, so 60+0 of 80+10 ends at 80+10.
TEST(BuddyWishSteps, CountsMoveByOneOrFiftyWithinTheRequestAndWhatIsLeft) {
  constexpr bool R = true, L = false, big = true, one = false;
  struct Case {
    // The small letters are the free and paid wishes chosen so far, the capitals the free and paid
    // wishes the role has left.
    int f, c, F, C;
    bool right, big;
    // The third figure of the result is the text to speak at a limit, and 0 when there is none to
    // speak. A left step of 50 takes 10+60 to 10+10. Where fewer than 50 are chosen the least
    // remains: 2+40 becomes 1+0, and with no free wish 0+40 becomes 0+1.
    W want;
  } cases[] = {
      // 3 free and 200 paid: 1, 51, 100, then the most.
      {1, 0, 3, 200, R, big, {3, 48, 0}},
      {3, 48, 3, 200, R, big, {3, 97, 0}},
      {3, 97, 3, 200, R, big, {3, 97, P::TTS_MAX_BUDDYWISH_TIMES}},
      {1, 0, 3, 200, R, one, {2, 0, 0}},
      {3, 0, 3, 200, R, one, {3, 1, 0}},
      {1, 0, 1, 0, R, one, {1, 0, P::TTS_MAX_BUDDYWISH_TIMES}},
      {0, 1, 0, 30, R, big, {0, 30, 0}},
      {99, 0, 100, 50, R, one, {100, 0, 0}},
      // More free wishes than one request takes: the free count stops at 100, nothing below 0.
      {1, 0, 150, 10, R, big, {100, 0, 0}},
      {60, 0, 80, 10, R, big, {80, 10, 0}},
      {0, 1, 0, 200, L, one, {0, 1, P::TTS_MIN_BUDDYWISH_TIMES}},
      {1, 1, 3, 200, L, one, {1, 1, 0}},
      {2, 5, 3, 200, L, one, {2, 4, 0}},
      {3, 1, 3, 200, L, one, {2, 1, 0}},
      {10, 45, 10, 200, L, big, {10, 45, 0}},
      {10, 60, 10, 200, L, big, {10, 10, 0}},
      {2, 40, 3, 200, L, big, {1, 0, 0}},
      {0, 40, 0, 200, L, big, {0, 1, 0}},
  };
  // EXPECT lets the remaining rows run after a wrong one, and the streamed inputs tell which row
  // it was.
  for (const Case& k : cases)
    EXPECT_EQ(P::StepWishes(k.f, k.c, k.F, k.C, k.right, k.big), k.want)
        << k.f << "+" << k.c << " of " << k.F << "+" << k.C << (k.right ? " right" : " left")
        << (k.big ? " big" : "");
}

class BuddyFlowsTest : public BuddyPanelTest {
 protected:
  // The wish list of the owned buddy 1 and its check answered with `result`.
  void WishChecked(int result, int free, int cost) {
    // Star 1, level 3, step 0: the figures expected after a wish are computed from these same
    // numbers.
    Own({Buddy(1, 1, 3, 0)});
    Wishes(free, cost);
    Open(5);
    // An ASSERT in a helper leaves only the helper, and the calling test runs on. Callers
    // therefore check the stage themselves where it matters.
    ASSERT_EQ(Panel()->Stage(), Stage::BuddyWish);
    // Drops the lines of the opened list, so that the caller's next Said() begins with the
    // reaction to the answer.
    Said();
    DoubleTap();
    auto pre = server.Expect<CPreBuddyWish>();
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->buddyCfgId, 1);
    SPreBuddyWish m;
    m.result = result;
    Deliver(m);
  }
  // Rounds the manager's combat to the nearest whole number, since the spoken texts take whole
  // figures.
  long long Combat(int b, int s, int l, int w) {
    return static_cast<long long>(
        std::floor(buddies::BuddyMgr::Instance().GetBuddyCombat(b, s, l, w) + 0.5));
  }
  // Star 1 is built in, both in the combat and in the health: star row 1 gives 200, the level adds
  // itself and the wish row 5. Level 3 at step 1 thus makes 208. A buddy at another star needs
  // other figures.
  std::string Figures(int b, int level, int step) {
    return T(952, {N(Combat(b, 1, level, step))}) + "," + T(950, {N(level)}) + "," +
           T(953, {N(200 + level + (step >= 0 ? 5 : 0))}) + "," + T(954, {N(10)}) + "," +
           T(955, {N(11)}) + "," + T(956, {N(12)}) + "," + T(964, {N(13)}) + "," +
           T(998, {"sd" + std::to_string(b % 3)}) + ",";
  }
  // What one level adds to the combat at this star: level 2 less level 1 at step 0, never below
  // zero, with one decimal.
  std::string Growth(int b, int star) {
    const auto& mgr = buddies::BuddyMgr::Instance();
    char buf[32];
    std::snprintf(
        buf, sizeof buf, "%.1f",
        std::max(0.0, mgr.GetBuddyCombat(b, star, 2, 0) - mgr.GetBuddyCombat(b, star, 1, 0)));
    return buf;
  }
};

TEST_F(BuddyFlowsTest, TheWishCountStartsFreeAndStepsByTheSecondFinger) {
  WishChecked(SPreBuddyWish::Success, 3, 200);
  ASSERT_EQ(Panel()->Stage(), Stage::SelectWishNum);
  EXPECT_FALSE(Panel()->InfoShown());
  // With free wishes left the count starts at one free wish, and the first line adds the hint 4464
  // to it.
  EXPECT_EQ(Said(), (Lines{S(T(4463, {N(1)}) + "," + T(4464))}));
  SecondFinger(D::Right);
  EXPECT_EQ(Said(), (Lines{S(T(4463, {N(51)}))}));
  // 51 and 50 more would be 101, so the count stops at 100: the 3 free wishes and 97 paid ones.
  SecondFinger(D::Right);
  EXPECT_EQ(Said(), (Lines{S(T(4463, {N(100)}))}));
  EXPECT_EQ(Panel()->FreeTimes(), 3);
  EXPECT_EQ(Panel()->CostTimes(), 97);
  SecondFinger(D::Right);
  EXPECT_EQ(Said(), (Lines{S(T(4462))}));
  // Too few wish stones for 97 paid wishes: said, then the wish list again.
  fakes->items[kWishItem] = 96;
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(4437, {N(97), "wishstone"}))}));
  // The panel goes back to the list only when the refusal has been spoken to its end.
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::BuddyWish);
  EXPECT_EQ(Said().size(), 1u);
  // The wish check was already taken by Expect, so an empty list here means that no wish was sent.
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

TEST_F(BuddyFlowsTest, WithoutFreeWishesTheCountStartsPaidAndTheWayBackClearsIt) {
  WishChecked(SPreBuddyWish::Success, 0, 5);
  EXPECT_EQ(Panel()->FreeTimes(), 0);
  EXPECT_EQ(Panel()->CostTimes(), 1);
  Said();
  // One paid wish is already the least that can be chosen, so the step is answered with the
  // limit's text.
  Swipe(D::Left);
  EXPECT_EQ(Said(), (Lines{S(T(4461))}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::BuddyWish);
  EXPECT_EQ(Panel()->CostTimes(), 0);
  EXPECT_TRUE(Panel()->InfoShown());
}

TEST_F(BuddyFlowsTest, TheWishChecksRefusalsAreSpokenAndTheListStays) {
  // The figures in the texts come from the wish rows of the fixture: level limit 20 and star limit
  // 2.
  struct Case {
    int result;
    std::string said;
  } cases[] = {{SPreBuddyWish::NotWish, T(4453)},
               {SPreBuddyWish::LevelLimt, T(4460, {N(20)})},
               {SPreBuddyWish::StarLimt, T(4454, {N(2)})},
               {SPreBuddyWish::MaxLevel, T(4455)}};
  for (const Case& c : cases) {
    WishChecked(c.result, 1, 0);
    EXPECT_EQ(Said(), (Lines{S(c.said)})) << c.result;
    EXPECT_EQ(Panel()->Stage(), Stage::BuddyWish);
    Swipe(D::Up);
  }
}

TEST_F(BuddyFlowsTest, AWishWithoutANewStepTellsItsExperienceAndGivesTheMenuBack) {
  WishChecked(SPreBuddyWish::Success, 1, 0);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::NoDouble);
  // No draw sound in the table: the wish goes at once.
  auto wish = server.Expect<CBuddyWish>();
  ASSERT_TRUE(wish);
  EXPECT_EQ(std::make_tuple(wish->buddyCfgId, wish->freetimes, wish->costtimes),
            std::make_tuple(1, 1, 0));
  // No step message comes before this answer, so only the experience is told.
  SBuddyWish m;
  m.addexp = 30;
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S(T(4465, {N(30)}))}));
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  // The menu comes back on the wish entry. It still tells 1 wish, 1 of them free, because the
  // server has sent no new counts.
  EXPECT_EQ(Said(), (Lines{S(T(905) + T(1000) + T(4435, {N(1), N(1)}))}));
}

TEST_F(BuddyFlowsTest, AWishThatRaisesTheStepTellsTheGainAndTheNewFigures) {
  WishChecked(SPreBuddyWish::Success, 1, 0);
  Said();
  DoubleTap();
  ASSERT_TRUE(server.Expect<CBuddyWish>());
  // The new step arrives before the wish's own answer. That order lets the panel tell the gain
  // once the experience has been spoken.
  SUpdateBuddyStepLevel step;
  step.buddyCfgId = 1;
  step.steplevel = 1;
  Deliver(step);
  SBuddyWish m;
  m.addexp = 100;
  Deliver(m);
  Said();
  FinishSpeech();
  // Three speeches follow one another: experience, gain, new figures. Each starts only after the
  // one before has finished, hence a FinishSpeech() before each check.
  EXPECT_EQ(Said(), (Lines{S(T(4458, {N(1)}) + "," +
                             T(4457, {N(Combat(1, 1, 3, 1) - Combat(1, 1, 3, 0))}) + ",")}));
  FinishSpeech();
  EXPECT_EQ(Said(), (Lines{S("A," + T(999, {N(1)}) + "," + Figures(1, 3, 1))}));
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
}

TEST_F(BuddyFlowsTest, OneFightingBuddyIsSentAloneAndTheCombatChangeIsHeard) {
  Own({Buddy(1)});
  // The faked role returns this text only after UpdateCombat() was called, so hearing it proves
  // that the combat was counted anew first.
  fakes->combatChange = "combat up";
  Open(0);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::FightOne);
  auto sent = server.Expect<CSetFightBuddy>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->listFightBuddyCfgId, (std::vector<std::int32_t>{1}));
  // Gestures wait for the answer.
  DoubleTap();
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::FightOne);
  SSetFightBuddy m;
  m.listFightBuddyCfgId = {1};
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S(T(934))}));
  FinishSpeech();
  EXPECT_EQ(Said(), (Lines{S(T(933) + "combat up")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_EQ(Said(), (Lines{S(T(905) + T(901))}));
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

TEST_F(BuddyFlowsTest, TwoFightingBuddiesAreChosenOneAfterTheOther) {
  Own({Buddy(1), Buddy(2), Buddy(3)});
  Open(0);
  Said();
  DoubleTap();
  // Without a voice in the audio table the second choice comes at once, without buddy 1.
  ASSERT_EQ(Panel()->Stage(), Stage::FightOne);
  // The buddy chosen first is taken out of the list, so it cannot be chosen twice.
  EXPECT_EQ(Panel()->BuddyList(), (std::vector<int>{2, 3}));
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  // rfind from position 0 tests the beginning only; the rest of the line holds buddy 2's figures.
  EXPECT_EQ(said[0].rfind(S(T(919) + T(920) + "B,"), 0), 0u) << said[0];
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::FightTwo);
  auto sent = server.Expect<CSetFightBuddy>();
  ASSERT_TRUE(sent);
  // The line-up is sent in the order of choosing.
  EXPECT_EQ(sent->listFightBuddyCfgId, (std::vector<std::int32_t>{1, 3}));
  SSetFightBuddy m;
  m.listFightBuddyCfgId = {1, 3};
  Deliver(m);
  EXPECT_EQ(Panel()->Stage(), Stage::changeFightOk2);
  EXPECT_EQ(Said(), (Lines{S(T(933))}));
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
}

TEST_F(BuddyFlowsTest, AFightingListTheManagerRefusesIsSpokenAndTheListComesBack) {
  Own({Buddy(1)});
  // With this function closed the main menu has no entry for the line-up, so the panel is shown
  // directly at that stage.
  fakes->closed = {cfg::Function::GetBuddy};
  Show(static_cast<int>(Stage::ChangeFight));
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::ChangeFight);
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  // The function is closed: not open yet, not the request that could not go out.
  EXPECT_EQ(said[0].rfind(S(T(2774) + "," + T(912) + T(920) + "A,"), 0), 0u) << said[0];
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

TEST_F(BuddyFlowsTest, TheNextStarIsToldRaisedAndToldAgain) {
  Own({Buddy(1, 0, 1)});
  // Exactly the price of star 1 for a buddy of quality 5.
  fakes->items[kTokenBase + 1] = 10;
  fakes->combatChange = "combat up";
  Open(1);
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Stage::BuddyUpStarInfo);
  // The text expected at star s, with the growth now and at the next star. The living skill's
  // level is star + 1 up to star 2 and is then kept: star 0 tells 1 to 2, while from star 2 on it
  // stays at 3.
  auto info = [&](int s) {
    return T(959, {N(s), N(s + 1), Utils::GetNumberTTSText(Growth(1, s)),
                   Utils::GetNumberTTSText(Growth(1, s + 1))}) +
           "。" + T(990) + "。L," + (s < 2 ? T(922, {N(s + 1), N(s + 2)}) : T(997, {N(3)})) + "," +
           T(926);
  };
  EXPECT_EQ(Said(), (Lines{S(info(0))}));
  EXPECT_EQ(Panel()->InfoHeadline(), "t924");
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::BuddyUpStarOK);
  auto up = server.Expect<CUpgradeBuddyStar>();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->buddyCfgId, 1);
  SUpgradeBuddyStar m;
  m.buddyCfgId = 1;
  m.star = 1;
  Deliver(m);
  // Health 206 is 200 for star 1, 1 for the level and 5 from the wish row.
  EXPECT_EQ(Said(),
            (Lines{S("A," + T(999, {N(0)}) + "," + T(994, {N(1)}) + ",combat up" + T(995) +
                     T(950, {N(1)}) + "," + T(952, {N(Combat(1, 1, 1, 0))}) + "," +
                     T(953, {N(206)}) + "," + T(954, {N(10)}) + "," + T(955, {N(11)}) + "," +
                     T(956, {N(12)}) + "," + T(964, {N(13)}) + "," + T(998, {"sd1"}) + ",")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->Stage(), Stage::BuddyUpStarInfo);
  EXPECT_EQ(Said(), (Lines{S(info(1))}));
  // Star 2 needs 20 tokens: 10 are missing, and where to get them is said.
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::BuddyUpStarNo);
  // The faked bag spends nothing, so the 10 tokens are still held: 20 needed, 10 missing.
  EXPECT_EQ(Said(), (Lines{S(T(936) + T(937, {N(20), N(10)}) + "。get token1。")}));
  EXPECT_EQ(Panel()->InfoBody(), "t937 20 10\nget token1\n");
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::BuddyUpStarInfo);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::BuddyUpStar);
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

TEST_F(BuddyFlowsTest, AtTheHighestStarNothingIsSent) {
  Own({Buddy(1, 3, 1)});
  // More than enough tokens, so the refusal can only come from the star.
  fakes->items[kTokenBase + 1] = 100;
  Open(1);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(935))}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(935))}));
  EXPECT_EQ(Panel()->Stage(), Stage::BuddyUpStarInfo);
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

}  // namespace

namespace {

using namespace buddypaneltest;
using namespace buddy::msg;

class BuddyFlowMendsTest : public BuddyPanelTest {};

TEST_F(BuddyFlowMendsTest, AWishIsMadeOnlyForABuddyStillOwned) {
  Own({Buddy(1)});
  Wishes(1, 0);
  Open(5);
  DoubleTap();
  ASSERT_TRUE(server.Expect<CPreBuddyWish>());
  // The result is left at its default, which the panel takes as leave to wish.
  SPreBuddyWish ok;
  Deliver(ok);
  ASSERT_EQ(Panel()->Stage(), Stage::SelectWishNum);
  // Buddy 1 left the role meanwhile: nothing is sent, the list of the buddies owned comes back.
  Own({Buddy(2)});
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::BuddyWish);
  EXPECT_EQ(Panel()->BuddyList(), (std::vector<int>{2}));
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind(S(T(4466) + ",B,"), 0), 0u) << said[0];
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  const Lines errors = Errors();
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "[BuddyPanel.DoubleTapSelectWishNum] buddy 1 is not owned"),
            errors.end());
}

TEST_F(BuddyFlowMendsTest, RefusedSpeechesOfAnAnswerDoNotHoldTheMenuBack) {
  Own({Buddy(1)});
  Open(0);
  DoubleTap();
  ASSERT_TRUE(server.Expect<CSetFightBuddy>());
  HoldVoice();
  SSetFightBuddy m;
  m.listFightBuddyCfgId = {1};
  Deliver(m);
  // No speech is finished by hand here: the menu has to come back by the passing frames alone.
  Pump(3);
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
}

TEST_F(BuddyFlowMendsTest, WhileAGuidePlaysTheChoiceIsSentAtOnceAndTheGuideGoesOn) {
  Own({Buddy(1), Buddy(2)});
  fakes->guiding = true;
  Open(0);
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::FightOne);
  // Two buddies are owned, yet no second choice is offered while a guide plays: the first one goes
  // out alone.
  auto sent = server.Expect<CSetFightBuddy>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->listFightBuddyCfgId, (std::vector<std::int32_t>{1}));
  SSetFightBuddy m;
  m.listFightBuddyCfgId = {1};
  Deliver(m);
  EXPECT_EQ(Panel()->Stage(), Stage::changeFightOK);
  EXPECT_EQ(Said().back(), S(T(933)));
  FinishSpeech();
  // The guide is continued exactly once, after the closing speech has ended.
  EXPECT_EQ(fakes->continued, 1);
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
}

}  // namespace

}  // namespace buddy_panel_flows_test
