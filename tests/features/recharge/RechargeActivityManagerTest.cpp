// The recharge reward activities on table fixtures: the grade states of each kind, the three
// reminder rules after a full state, a new amount and a claimed reply, the claim checks in their
// order with their exact lines (and the request when all pass), the shop switches following the
// permanent amount, the periods the hub answers and what a logout clears.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "features/recharge/WelfareProvider.h"
#include "features/recharge/welfare/RechargeActivityManager.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "hub/IWelfare.h"
#include "login/PanelTestEnv.h"
#include "shell/HintController.h"
#include "support/SentRequests.h"

namespace recharge_activity_manager_test {

namespace {

using namespace recharge;
using namespace recharge::msg;
using Lines = std::vector<std::string>;
using Mgr = RechargeActivityManager;
using Type = Mgr::RechargeActivityType;
using State = Mgr::GiftState;
using States = std::map<std::int32_t, State>;
using HT = HintController::HintType;

// The three ids differ, so a kind that looked at another kind's activity would find the wrong row
// or none.
constexpr int kPermanentId = 1;
constexpr int kEverydayId = 7;
constexpr int kStageId = 4;

// The two reminder states a test can set and read back: Pending when the controller holds the
// hint, Frozen when it does not.
enum class Hint { Pending, Frozen };

class RechargeActivityManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The scene object owns the component; the fixture keeps a plain pointer to set and read
    // reminders.
    hints = &engine::SceneObject::CreateHiddenPersistent("Hints")->AddComponent<HintController>();
    savedPermanentId = cfg::Consts::PERMANENT_RECHARGE_CFG_ID;
    cfg::Consts::PERMANENT_RECHARGE_CFG_ID = kPermanentId;
    // The permanent row: a placeholder that would open the better shop, 1000 opening the good
    // shop, 5000 the better one.
    Accumulate({Row(kPermanentId, {{-1, 0, 6}, {1000, 11, 3}, {5000, 12, 6}}),
                Row(kStageId, {{100, 21, -1}, {650, 22, -1}, {2000, 23, -1}}),
                Row(9, {{10, 31, -1}})});
    cfg::EverydayRechargeCfg day;
    day.activityId = kEverydayId;
    // The server's day is a position in this list, not the number stored in the entry. Day 1
    // therefore picks the second entry, with grades 1000, a placeholder and 6000.
    day.whichDay = {{1, {{500, 41}}}, {2, {{1000, 42}, {-1, 0}, {6000, 43}}}};
    cfg::EverydayRechargeCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::EverydayRechargeCfg>{day}));
    Mgr::Reset();
    // Init runs on the fresh instance, so the handle() calls in the helpers below reach this
    // manager and not one left by an earlier test.
    Mgr::Instance().Init();
    hub::Hub::Install<hub::IWelfare>(std::make_shared<WelfareProvider>(),
                                     hub::IWelfare::kAnsweredBy);
  }
  // The tables, events, constant and request state are static, so each is put back here to keep
  // one test from changing the next.
  void TearDown() override {
    Mgr::Reset();
    RechargeActivityEvents::Reset();
    cfg::AccumulateRechargeCfg::Reset();
    cfg::EverydayRechargeCfg::Reset();
    cfg::Consts::PERMANENT_RECHARGE_CFG_ID = savedPermanentId;
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  // In each grade the first number is the amount to reach, with -1 marking a placeholder, and the
  // last is the shop it opens: 3 the good one, 6 the better one, -1 none. A grade is known
  // elsewhere by its position, counted from 0.
  static cfg::AccumulateRechargeCfg Row(int id, std::vector<cfg::TotalRechargeAndOpen> grades) {
    cfg::AccumulateRechargeCfg row;
    row.activityId = id;
    row.whichGrade = std::move(grades);
    return row;
  }
  static void Accumulate(const std::vector<cfg::AccumulateRechargeCfg>& rows) {
    cfg::AccumulateRechargeCfg::Load(tools::TableWriter::Write(rows));
  }
  // Sends today's full state. With an opening time of 1000 and a duration of 500, the hub must
  // answer a period that ends at 1500.
  static void Today(int id, int day, int amount, std::set<std::int32_t> got) {
    STodayRecharge m;
    m.activityId = id;
    m.whichDay = day;
    m.rechargeNumber = amount;
    m.gotSet = std::move(got);
    m.openTime = 1000;
    m.durationTime = 500;
    m.handle();
  }
  // The stage uses other times than today's, 2000 plus 300, so the period test can tell the two
  // kinds apart.
  static void Stage(int id, int amount, std::set<std::int32_t> got) {
    SStageRecharge m;
    m.activityId = id;
    m.rechargeNumber = amount;
    m.gotSet = std::move(got);
    m.openTime = 2000;
    m.durationTime = 300;
    m.handle();
  }
  // The permanent activity carries no opening time or duration; just its id, amount and taken
  // grades are sent.
  static void Permanent(int id, int amount, std::set<std::int32_t> got) {
    SPermanentRecharge m;
    m.activityId = id;
    m.rechargeNumber = amount;
    m.gotSet = std::move(got);
    m.handle();
  }
  // Brings a kind's full state: today's day 1 (1000, -1, 6000), the stage (100, 650, 2000),
  // the permanent (-1, 1000, 5000).
  static void Full(Type type, int id, int amount, std::set<std::int32_t> got) {
    // Only one branch runs, so the taken set is moved once at most.
    switch (type) {
      case Type::Everyday:
        Today(id, 1, amount, std::move(got));
        break;
      case Type::Stage:
        Stage(id, amount, std::move(got));
        break;
      case Type::Permanent:
        Permanent(id, amount, std::move(got));
        break;
    }
  }
  // These messages bring an amount but no activity id. The manager has to apply it to the activity
  // from the last full state, so a test sends Full, or the kind's own helper, first.
  static void NewAmount(Type type, int amount) {
    switch (type) {
      case Type::Everyday: {
        SAddNewTodayRecharge m;
        m.rechargeNumber = amount;
        m.handle();
        break;
      }
      case Type::Stage: {
        SAddNewStageRecharge m;
        m.rechargeNumber = amount;
        m.handle();
        break;
      }
      case Type::Permanent: {
        SAddNewPermanentRecharge m;
        m.rechargeNumber = amount;
        m.handle();
        break;
      }
    }
  }
  // The server's reply that a reward was given. It names just the grade, so it too relies on the
  // full state sent before it.
  static void Claimed(Type type, int grade) {
    switch (type) {
      case Type::Everyday: {
        SGetTodayRechargeReward m;
        m.whichGrade = grade;
        m.handle();
        break;
      }
      case Type::Stage: {
        SGetStageRechargeReward m;
        m.whichGrade = grade;
        m.handle();
        break;
      }
      case Type::Permanent: {
        SGetPermanentRechargeReward m;
        m.whichGrade = grade;
        m.handle();
        break;
      }
    }
  }
  static HT HintOf(Type type) {
    return type == Type::Everyday ? HT::EverydayRecharge
           : type == Type::Stage  ? HT::StageRecharge
                                  : HT::PermanentRecharge;
  }
  Hint HintState(Type type) const {
    return hints->HasSpecificHintRaw(HintOf(type)) ? Hint::Pending : Hint::Frozen;
  }
  // Sets the reminder directly on the controller, without going through the manager, to give a
  // case its starting point.
  void SetHint(Type type, Hint h) {
    if (h == Hint::Pending) hints->ActivateHint(HintOf(type));
    if (h == Hint::Frozen) hints->FreezeHint(HintOf(type));
  }
  static Mgr& M() { return Mgr::Instance(); }

  HintController* hints = nullptr;
  int savedPermanentId = 0;
};

TEST_F(RechargeActivityManagerTest, GradeStatesOfEachKind) {
  // The expected states are keyed by grade position, and a placeholder leaves a gap. Today's
  // amount 6000 with grade 0 taken gives 0 HadGet and 2 CanGet, with no entry for 1.
  struct Case {
    const char* what;
    Type type;
    int id, amount;
    std::set<std::int32_t> got;
    States expected;
  };
  const std::vector<Case> cases = {
      {"today: the placeholder has no state, taken before reached",
       Type::Everyday,
       kEverydayId,
       6000,
       {0},
       {{0, State::HadGet}, {2, State::CanGet}}},
      {"today: below every grade",
       Type::Everyday,
       kEverydayId,
       999,
       {},
       {{0, State::NoReach}, {2, State::NoReach}}},
      {"stage: an amount equal to a grade reaches it",
       Type::Stage,
       kStageId,
       650,
       {},
       {{0, State::CanGet}, {1, State::CanGet}, {2, State::NoReach}}},
      {"stage: a taken grade above the amount is still taken",
       Type::Stage,
       kStageId,
       0,
       {2},
       {{0, State::NoReach}, {1, State::NoReach}, {2, State::HadGet}}},
      {"permanent: the placeholder is skipped",
       Type::Permanent,
       kPermanentId,
       1000,
       {},
       {{1, State::CanGet}, {2, State::NoReach}}},
      {"permanent: another id is sorted from its own row",
       Type::Permanent,
       9,
       10,
       {},
       {{0, State::CanGet}}},
      {"an id without a row sorts nothing", Type::Stage, 55, 100000, {}, {}},
  };
  for (const Case& c : cases) {
    Full(c.type, c.id, c.amount, c.got);
    // SorkGifts holds one kind at a time and is filled anew by each sort. The last case shows
    // this: activity 55 has no row, and the result is empty although the case before it left an
    // entry.
    M().SortGifts(c.type);
    EXPECT_EQ(M().SorkGifts, c.expected) << c.what;
  }
  // Today's entry is taken by position: day 0 holds the one grade of 500.
  Today(kEverydayId, 0, 500, {});
  // The day 0 entry is {1, {{500, 41}}}, so an amount of 500 just reaches its single grade.
  M().SortGifts(Type::Everyday);
  EXPECT_EQ(M().SorkGifts, (States{{0, State::CanGet}}));
  // A day past the row's list sorts nothing and claims nothing.
  Today(kEverydayId, 5, 500, {});
  // The list has two days, so position 5 lies outside it and must be caught before the entry is
  // read.
  M().SortGifts(Type::Everyday);
  EXPECT_TRUE(M().SorkGifts.empty());
}

TEST_F(RechargeActivityManagerTest, RemindersFollowFullStatesNewAmountsAndClaims) {
  enum class Step { Full, NewAmount, Claimed };
  struct Case {
    const char* what;
    Step step;
    int id, amount;              // the full state brought first (and by Step::Full)
    std::set<std::int32_t> got;  // its taken set
    int value;                   // the new amount, or the grade claimed
    Hint before, after;
  };
  // On the stage's grades 100, 650, 2000.
  const std::vector<Case> cases = {
      {"a full state with a claimable grade activates",
       Step::Full,
       kStageId,
       100,
       {},
       0,
       Hint::Frozen,
       Hint::Pending},
      {"a full state with none freezes",
       Step::Full,
       kStageId,
       50,
       {},
       0,
       Hint::Pending,
       Hint::Frozen},
      {"a full state of no activity leaves it",
       Step::Full,
       0,
       5000,
       {},
       0,
       Hint::Pending,
       Hint::Pending},
      {"a new amount reaching a grade activates",
       Step::NewAmount,
       kStageId,
       50,
       {},
       700,
       Hint::Frozen,
       Hint::Pending},
      {"a new amount reaching none leaves it pending",
       Step::NewAmount,
       kStageId,
       50,
       {},
       60,
       Hint::Pending,
       Hint::Pending},
      {"a new amount reaching none leaves it frozen",
       Step::NewAmount,
       kStageId,
       50,
       {},
       60,
       Hint::Frozen,
       Hint::Frozen},
      {"a claim with another still claimable leaves it",
       Step::Claimed,
       kStageId,
       700,
       {},
       0,
       Hint::Pending,
       Hint::Pending},
      {"the last claim freezes", Step::Claimed, kStageId, 700, {0}, 1, Hint::Pending, Hint::Frozen},
      {"a claim of no activity leaves it",
       Step::Claimed,
       0,
       700,
       {},
       0,
       Hint::Pending,
       Hint::Pending},
  };
  for (const Case& c : cases) {
    // The order differs on purpose. A full state is itself the step under test, so the reminder is
    // set before it. In the other steps the full state is just preparation and may change the
    // reminder, so the starting value is set after it.
    if (c.step == Step::Full) {
      SetHint(Type::Stage, c.before);
      Stage(c.id, c.amount, c.got);
    } else {
      Stage(c.id, c.amount, c.got);
      SetHint(Type::Stage, c.before);
      if (c.step == Step::NewAmount)
        NewAmount(Type::Stage, c.value);
      else
        Claimed(Type::Stage, c.value);
    }
    EXPECT_EQ(HintState(Type::Stage), c.after) << c.what;
  }
  // Each kind keeps its own reminder: a claimable grade of one activates only its own.
  struct Kind {
    Type type;
    int id, amount;
  };
  for (const Kind& k :
       {Kind{Type::Everyday, kEverydayId, 1000}, Kind{Type::Permanent, kPermanentId, 1000}}) {
    // All three start frozen, so a pending reminder afterwards can come only from the full state
    // that follows.
    hints->FreezeHint(HT::PermanentRecharge);
    hints->FreezeHint(HT::EverydayRecharge);
    hints->FreezeHint(HT::StageRecharge);
    // An amount of 1000 reaches today's grade 0 and the permanent row's grade 1; the next grades,
    // 6000 and 5000, stay out of reach.
    Full(k.type, k.id, k.amount, {});
    for (Type t : {Type::Everyday, Type::Stage, Type::Permanent})
      EXPECT_EQ(HintState(t), t == k.type ? Hint::Pending : Hint::Frozen)
          << static_cast<int>(k.type);
    // For the permanent kind grade 1 was the single claimable one, so its reminder freezes.
    Claimed(k.type, 1);
    EXPECT_EQ(HintState(k.type), k.type == Type::Permanent ? Hint::Frozen : Hint::Pending)
        << "today's grade 1 is the placeholder: claiming it leaves grade 0 claimable";
  }
}

TEST_F(RechargeActivityManagerTest, ANoActivityStateIsStoredAndRaisedButNotSorted) {
  int changes = 0;
  RechargeActivityEvents::OnStageRechargeActivityChange.Add([&] { ++changes; });
  // A marker that no sort of these tables could produce, since no row has a grade 9. If it is
  // still there after the message, SortGifts did not run.
  M().SorkGifts = {{9, State::HadGet}};
  hints->ActivateHint(HT::StageRecharge);
  // Activity 0 means that none is running. The amount of 100 would reach the first stage grade, so
  // a sort or a reminder update by mistake would have something to find.
  Stage(0, 100, {1});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(M().CurrentStageActivity.Activity, 0);
  EXPECT_EQ(M().CurrentStageActivity.GotSet, (std::set<std::int32_t>{1}));
  EXPECT_EQ(M().SorkGifts, (States{{9, State::HadGet}}));
  // With nothing to claim a running activity would freeze the reminder; here it must be left as it
  // was.
  EXPECT_EQ(HintState(Type::Stage), Hint::Pending);
}

TEST_F(RechargeActivityManagerTest, ClaimChecksInOrder) {
  // Records the log while it lives, which lets each refusal be matched against its exact line.
  engine::LogRecorder log;
  const char* kToday = "[RechargeActivityManager.GetTodayRechargeReward]";
  const char* kStage = "[RechargeActivityManager.GetAccumulateRechargeReward]";
  const char* kPerm = "[RechargeActivityManager.GetPermanentRechargeReward]";
  struct Case {
    const char* what;
    Type type;
    int id, amount;
    std::set<std::int32_t> got;
    int grade;
    std::string line;  // empty: sent
  };
  // The checks run in this order: a running activity (for the permanent kind, the constant's id),
  // a grade inside the list, a grade that is not a placeholder, an amount that reaches it, and a
  // grade not yet taken. Stage grade 2 at 650 with {2} taken fails both of the last two, and the
  // line heard is the one about the amount.
  const std::vector<Case> cases = {
      {"today: no activity",
       Type::Everyday,
       0,
       6000,
       {},
       0,
       std::string(kToday) + " Current have no everydayRechargeActivity"},
      {"today: past the list",
       Type::Everyday,
       kEverydayId,
       6000,
       {},
       3,
       std::string(kToday) + " table not have this whichGrade"},
      {"today: a negative grade",
       Type::Everyday,
       kEverydayId,
       6000,
       {},
       -1,
       std::string(kToday) + " table not have this whichGrade"},
      {"today: the placeholder",
       Type::Everyday,
       kEverydayId,
       6000,
       {},
       1,
       std::string(kToday) + "table not have this whichGrade's reward"},
      {"today: not reached",
       Type::Everyday,
       kEverydayId,
       5999,
       {},
       2,
       std::string(kToday) + " today RechargeNumber not enough"},
      {"today: taken",
       Type::Everyday,
       kEverydayId,
       6000,
       {0},
       0,
       std::string(kToday) + " this grade reward had get"},
      {"today: sent", Type::Everyday, kEverydayId, 6000, {0}, 2, ""},
      {"stage: no activity",
       Type::Stage,
       -3,
       650,
       {},
       0,
       std::string(kStage) + " Current have no accumulateRechargeActivity"},
      {"stage: past the list",
       Type::Stage,
       kStageId,
       650,
       {},
       3,
       std::string(kStage) + " table not have this whichGrade"},
      {"stage: not reached before taken",
       Type::Stage,
       kStageId,
       650,
       {2},
       2,
       std::string(kStage) + " today RechargeNumber not enough"},
      {"stage: sent at an equal amount", Type::Stage, kStageId, 650, {}, 1, ""},
      {"permanent: another id",
       Type::Permanent,
       9,
       5000,
       {},
       0,
       std::string(kPerm) + " permanentActivity id is false"},
      {"permanent: the placeholder",
       Type::Permanent,
       kPermanentId,
       5000,
       {},
       0,
       std::string(kPerm) + "table not have this whichGrade's reward"},
      {"permanent: taken",
       Type::Permanent,
       kPermanentId,
       5000,
       {1},
       1,
       std::string(kPerm) + " this grade reward had get"},
      {"permanent: sent", Type::Permanent, kPermanentId, 5000, {1}, 2, ""},
  };
  for (const Case& c : cases) {
    Full(c.type, c.id, c.amount, c.got);
    // The log and the kept request are cleared after the full state, so what is found below comes
    // from the claim alone.
    log.Clear();
    OnlineMgr::Reset();
    const bool sent = c.type == Type::Everyday ? M().GetTodayRechargeReward(c.grade)
                      : c.type == Type::Stage  ? M().GetStageRechargeReward(c.grade)
                                               : M().GetPermanentRechargeReward(c.grade);
    EXPECT_EQ(sent, c.line.empty()) << c.what;
    // A refused claim returns false, logs exactly one error and sends nothing.
    if (!c.line.empty()) {
      EXPECT_EQ(testsupport::TakeErrors(log), Lines{c.line}) << c.what;
      EXPECT_TRUE(testsupport::NothingSent()) << c.what;
      continue;
    }
    EXPECT_TRUE(testsupport::TakeErrors(log).empty()) << c.what;
    std::shared_ptr<Net::Message> expected;
    // The three requests are separate types with the same two field names, so each is built in its
    // own branch by a generic lambda.
    if (c.type == Type::Everyday)
      expected = testsupport::Make<CGetTodayRechargeReward>([&](auto& m) {
        m.activityId = c.id;
        m.whichGrade = c.grade;
      });
    else if (c.type == Type::Stage)
      expected = testsupport::Make<CGetStageRechargeReward>([&](auto& m) {
        m.activityId = c.id;
        m.whichGrade = c.grade;
      });
    else
      expected = testsupport::Make<CGetPermanentRechargeReward>([&](auto& m) {
        m.activityId = c.id;
        m.whichGrade = c.grade;
      });
    // The request must carry the activity's id as well as the grade. The reward is not marked as
    // taken here; that is left to the server's reply.
    EXPECT_TRUE(testsupport::KeptIs(expected)) << c.what;
    OnlineMgr::Reset();
  }
}

TEST_F(RechargeActivityManagerTest, ShopSwitchesFollowThePermanentAmount) {
  struct Case {
    const char* what;
    bool fullState;  // else a new amount
    int amount;
    bool good, better;
  };
  // The permanent row: -1 opening the better shop (a placeholder: never), 1000 the good shop,
  // 5000 the better one.
  const std::vector<Case> cases = {
      {"nothing reached; the placeholder opens nothing", true, 0, false, false},
      {"the good shop's grade exactly", false, 1000, true, false},
      {"both", false, 5000, true, true},
      {"a smaller full state shuts the better shop again", true, 4999, true, false},
      {"a smaller new amount shuts both", false, 999, false, false},
  };
  for (const Case& c : cases) {
    if (c.fullState)
      Permanent(kPermanentId, c.amount, {});
    else
      NewAmount(Type::Permanent, c.amount);
    // Asked through the hub, so the provider's answer is checked together with the manager's
    // switches.
    EXPECT_EQ(hub::Welfare().OpenGoodShop(), c.good) << c.what;
    EXPECT_EQ(hub::Welfare().OpenBetterShop(), c.better) << c.what;
  }
  // The switches are the constant row's, whatever id the server sends.
  Permanent(9, 1000, {});
  // Row 9 has a single grade of 10 that opens no shop, and the case before left both shops shut.
  // An open good shop can therefore only come from the constant's row, where 1000 is reached.
  EXPECT_TRUE(hub::Welfare().OpenGoodShop());
}

TEST_F(RechargeActivityManagerTest, TheHubHearsThePeriodsAndALogoutForgetsThem) {
  // All three kinds are given a state first, so the logout below has something to forget in each.
  Today(kEverydayId, 1, 10, {});
  Stage(kStageId, 10, {});
  Permanent(kPermanentId, 5000, {});
  const hub::IWelfare::Period today =
      hub::Welfare().RechargeActivity(hub::IWelfare::Recharge::Everyday);
  EXPECT_EQ(today.id, kEverydayId);
  EXPECT_EQ(today.begin, 1000);
  // The hub gives an end time while the message gives a duration: 1000 + 500.
  EXPECT_EQ(today.end, 1500);
  const hub::IWelfare::Period stage =
      hub::Welfare().RechargeActivity(hub::IWelfare::Recharge::Stage);
  EXPECT_EQ(stage.begin, 2000);
  EXPECT_EQ(stage.end, 2300);
  EXPECT_EQ(hub::Welfare().StageActivityId(), kStageId);
  EXPECT_EQ(hub::Welfare().RechargeActivity(hub::IWelfare::Recharge::Permanent).id, kPermanentId);
  // The permanent amount of 5000 reaches the last grade of the row; without this the closed shops
  // after the logout would prove nothing.
  EXPECT_TRUE(hub::Welfare().OpenBetterShop());

  // The stored amount goes along with the ids, so both shop switches fall back to shut without a
  // new message from the server.
  M().ClearRoleState();
  EXPECT_EQ(hub::Welfare().RechargeActivity(hub::IWelfare::Recharge::Everyday).id, 0);
  EXPECT_EQ(hub::Welfare().StageActivityId(), 0);
  EXPECT_FALSE(hub::Welfare().OpenGoodShop());
  EXPECT_FALSE(hub::Welfare().OpenBetterShop());
  // The handlers stay: the next role's state is heard.
  Stage(kStageId, 650, {});
  // Init is not called again after the logout, so an answer here means that the message handlers
  // survived the clearing.
  EXPECT_EQ(hub::Welfare().StageActivityId(), kStageId);
}

}  // namespace

}  // namespace recharge_activity_manager_test
