// The activity calendar: which rows are listed today (the gate, the level limit, today's digit in
// weekTime; an empty weekTime never), the local weekday until the server names the day and the
// server's day after it, a new day heard only at the next load; each activity's state from its
// source; and the calendar's order of groups, then priority, then type.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/ActivityEnums.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/ActivityManager.h"
#include "hub/IActivities.h"
#include "hub/IChallenges.h"
#include "hub/IChapters.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITraining.h"
#include "login/PanelTestEnv.h"
#include "net/RoleMsg.h"
#include "support/FakeProvider.h"

namespace activity_calendar_test {

namespace {

using A = ActivityManager;
using S = ActivityManager::ActivityState;
using T = cfg::ActivityType;

// Each function is open unless a test puts its number in `closed`.
struct Guide : hub::IGuide {
  std::set<int> closed;
  bool IsFunctionOpen(int function) override { return !closed.count(function); }
};
struct Role : hub::IRole {
  // High enough for rows with the default limit of 0; the listing test sets its own levels.
  int level = 30;
  int menPai = 0;
  int Level() override { return level; }
  int MenPai() override { return menPai; }
};
struct Training : hub::ITraining {
  int left = 0;
  int LeftTime() override { return left; }
};
struct Activities : hub::IActivities {
  int recall = 0;
  std::set<int> openSprings;
  int RecallLeftTimes() override { return recall; }
  // Answers per spring id, so a test can open one spring out of several.
  bool SpringOpen(int id) override { return openSprings.count(id) > 0; }
};
struct Minigames : hub::IMinigames {
  // Progress runs up to 1, and 1 means completed, so both games start out done.
  float melody = 1, poem = 1;
  int quizState = 0, quizNum = 0;
  float MelodyProgress() override { return melody; }
  float PoemProgress() override { return poem; }
  int AnswerState() override { return quizState; }
  int CurQuestionNum() override { return quizNum; }
};
struct Pvp : hub::IPvp {
  int ladder = 0, fightStage = 0;
  // The two contest flags are judged together: open alone is running, open and finished is ended,
  // finished alone is not started, and neither is an error.
  bool contestOpen = false, contestFinished = false, bloody = false;
  int LadderTimes() override { return ladder; }
  int FactionFightStage() override { return fightStage; }
  bool ContestIsOpen() override { return contestOpen; }
  bool ContestIsFinished() override { return contestFinished; }
  bool BloodyIsOpen() override { return bloody; }
};
struct Faction : hub::IFaction {
  bool drink = false;
  bool DrinkOpen() override { return drink; }
};
struct Tasks : hub::ITasks {
  // No value stands for progress that is not known, which the calendar shows as an error and not
  // as zero progress.
  std::optional<LoopProgress> loop;
  // Remembers the id last asked for, so a test can check which loop was looked up. -1 means none
  // yet.
  int askedLoop = -1;
  std::optional<LoopProgress> TaskLoopProgress(int id) override {
    askedLoop = id;
    return loop;
  }
};
struct Chapters : hub::IChapters {
  std::optional<int> left;
  // Works like askedLoop above, for the chapter id.
  int asked = -1;
  std::optional<int> ChapterLeftTimes(int id) override {
    asked = id;
    return left;
  }
};
struct Challenges : hub::IChallenges {
  // grab counts up towards grabTotal; the activity is completed once the two are equal.
  int grab = 0, grabTotal = 0, cannibal = 0;
  int GrabRewardTimes() override { return grab; }
  int GrabTotalRewardTimes() override { return grabTotal; }
  int CannibalStatus() override { return cannibal; }
};

cfg::ActivityCfg Row(int type, std::string weekTime, int levelLimit = 0, int priority = 0) {
  cfg::ActivityCfg r;
  r.activityType = type;
  r.name = "act" + std::to_string(type);
  r.weekTime = std::move(weekTime);
  r.levelLimit = levelLimit;
  r.priority = priority;
  // The quiz takes this as its number of questions: in the state test question 10 is still in
  // progress and 11 is past the end.
  r.times = 10;
  return r;
}

// The fakes for the guide and the role are held in optionals, so they are made in SetUp after the
// base fixture and the activities module, not when the fixture is constructed. The other fakes are
// local to the tests that need them.
class ActivityCalendarTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    activities::InstallActivities();
    guideFake.emplace();
    roleFake.emplace();
  }
  void TearDown() override {
    // The tables are static, so rows loaded by one test would still be there for the next.
    cfg::ActivityCfg::Reset();
    cfg::MenPaiCfg::Reset();
    cfg::SpringCfg::Reset();
    PanelTest::TearDown();
  }
  // Goes through the table writer and loader, so the rows reach the manager in the same form as a
  // real table.
  static void Table(const std::vector<cfg::ActivityCfg>& rows) {
    cfg::ActivityCfg::Load(tools::TableWriter::Write(rows));
  }
  // Raises the message as though the server had sent it. The tests call it after the manager's
  // Init.
  static void Day(int day) {
    role::msg::SDayOfWeek msg;
    msg.dayOfWeek = day;
    role::msg::SDayOfWeek::handler.Raise(msg);
  }
  A& Mgr() { return A::Instance(); }

  // The first dereference opens the optional, the second reaches the fake inside the provider.
  Guide& guide() { return **guideFake; }
  Role& role() { return **roleFake; }

  std::optional<testsupport::FakeProvider<hub::IGuide, Guide>> guideFake;
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> roleFake;
};

TEST_F(ActivityCalendarTest, TodaysListHoldsTheOpenRowsOfTheDayAndLevel) {
  // Both lists are given in full, so a row missing from both is noticed as well.
  struct Case {
    std::vector<int> closedFunctions;
    int level;
    int day;
    std::vector<int> listed, notListed;
  };
  // Type 2 is gated by training, 8 by the ladder; 6, 20, 25 and 28 have no gate.
  Table({Row(T::HouShanShiKu, "1,3,5", 10), Row(T::KeJu, "3"), Row(T::MenPaiTiaoZhan, "0246"),
         Row(T::WenQuan, ""), Row(T::QuanFuZhengBaSai, "13", 20), Row(T::SpouseZhengBaSai, "3")});
  // Worked through for the first case, level 10 on day 3: type 2 has the digit 3 and its limit of
  // 10 is just met, and 6 and 28 have the digit and no limit. 8 lacks the digit, 20 has no days,
  // and 25 has the day but needs level 20. At level 9 on day 1, types 2 and 25 both have the day
  // and fail on level alone. In the last case type 8 is the only one due on day 0, and its closed
  // gate removes it.
  const std::vector<Case> cases = {
      {{}, 10, 3, {2, 6, 28}, {8, 20, 25}},
      {{}, 20, 3, {2, 6, 25, 28}, {8, 20}},
      {{}, 9, 1, {}, {2, 6, 8, 20, 25, 28}},
      {{}, 20, 4, {8}, {2, 6, 20, 25, 28}},
      {{cfg::Function::Train, cfg::Function::Ladder, cfg::Function::Spring},
       20,
       3,
       {6, 25, 28},
       {2, 8, 20}},
      {{cfg::Function::Ladder}, 20, 0, {}, {2, 6, 8, 20, 25, 28}},
  };
  Mgr().Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " day " << c.day);
    guide().closed = {c.closedFunctions.begin(), c.closedFunctions.end()};
    role().level = c.level;
    Day(c.day);
    // The lists are made here, so the gates, level and day must be set before it.
    Mgr().load();
    EXPECT_EQ(Mgr().GetActivityList(), c.listed);
    EXPECT_EQ(Mgr().GetNotOpenActivityList(), c.notListed);
  }
}

TEST_F(ActivityCalendarTest, TheDayIsLocalUntilTheServerNamesItAndHeardAtTheNextLoad) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ASSERT_NE(localtime_r(&now, &tm), nullptr);
  // tm_wday counts from 0 for Sunday to 6 for Saturday, the same digits that weekTime uses.
  const int today = tm.tm_wday;
  // The remainder turns the day after 6 into 0, so `other` stays a valid day and always differs
  // from today.
  const int other = (today + 1) % 7;
  // One row for each of the two days, so the single listed type tells which day was used.
  Table({Row(T::KeJu, std::to_string(today)), Row(T::WenQuan, std::to_string(other))});
  Mgr().Init();
  Mgr().load();
  EXPECT_EQ(Mgr().GetActivityList(), std::vector<int>{T::KeJu});
  Day(other);
  // The manager takes over the new day at once; only the lists wait for the next load.
  EXPECT_EQ(Mgr().WeekIndex(), std::to_string(other));
  EXPECT_EQ(Mgr().GetActivityList(), std::vector<int>{T::KeJu}) << "heard at the next load";
  Mgr().load();
  EXPECT_EQ(Mgr().GetActivityList(), std::vector<int>{T::WenQuan});
  EXPECT_EQ(Mgr().GetNotOpenActivityList(), std::vector<int>{T::KeJu});
}

TEST_F(ActivityCalendarTest, EachActivityHasTheStateOfItsSource) {
  testsupport::FakeProvider<hub::ITraining, Training> training;
  testsupport::FakeProvider<hub::IActivities, Activities> acts;
  testsupport::FakeProvider<hub::IMinigames, Minigames> games;
  testsupport::FakeProvider<hub::IPvp, Pvp> pvp;
  testsupport::FakeProvider<hub::IFaction, Faction> faction;
  testsupport::FakeProvider<hub::ITasks, Tasks> tasks;
  testsupport::FakeProvider<hub::IChapters, Chapters> chapters;
  testsupport::FakeProvider<hub::IChallenges, Challenges> challenges;
  // Only the quiz needs its row here, for the 10 questions. The other types get their state
  // without a row in this table.
  Table({Row(T::KeJu, "0123456")});
  cfg::MenPaiCfg school;
  school.menPai = 2;
  // Ties school 2 to task loop 77. School 3 has no row, which is the error case further down.
  school.taskLoopCfgId = 77;
  cfg::MenPaiCfg::Load(tools::TableWriter::Write(std::vector<cfg::MenPaiCfg>{school}));
  // Two springs, with ids 5 and 6. An open spring 4 is not in the table and does not count, while
  // 6 being open is enough although 5 is shut.
  cfg::SpringCfg s1, s2;
  s1.id = 5;
  s2.id = 6;
  cfg::SpringCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpringCfg>{s1, s2}));
  using Ch = hub::IChallenges;
  using LP = hub::ITasks::LoopProgress;
  struct Case {
    const char* name;
    int type;
    // Changes the fakes just before the state is read.
    std::function<void()> set;
    S state;
  };
  // The cases run in order on the same fakes, and each sets only what differs from the one before.
  // The quiz past its last question, for example, relies on quizState still being 1. Moving or
  // removing a case can therefore change the outcome of later ones.
  const std::vector<Case> cases = {
      {"training left", T::HouShanShiKu, [&] { training->left = 1; }, S::WeiWanCheng},
      {"training done", T::HouShanShiKu, [&] { training->left = 0; }, S::YiWanCheng},
      {"school loop", T::ShiMenGongXian,
       [&] {
         // The school picks the table row and the row picks the loop, so both are needed. 3 of 10
         // is unfinished, and 10 of 10 in the next case is done.
         role().menPai = 2;
         tasks->loop = LP{3, 10};
       },
       S::WeiWanCheng},
      {"school loop done", T::ShiMenGongXian,
       [&] {
         tasks->loop = LP{10, 10};
       },
       S::YiWanCheng},
      {"school loop unknown", T::ShiMenGongXian, [&] { tasks->loop.reset(); }, S::Error},
      {"no school row", T::ShiMenGongXian,
       [&] {
         // The progress is known here, so the error comes from the missing school row alone.
         role().menPai = 3;
         tasks->loop = LP{0, 10};
       },
       S::Error},
      {"melody", T::XunMiZhiYin, [&] { games->melody = 0.5f; }, S::WeiWanCheng},
      {"melody done", T::XunMiZhiYin, [&] { games->melody = 1; }, S::YiWanCheng},
      {"poem", T::YinShiZuoDui, [&] { games->poem = 0; }, S::WeiWanCheng},
      {"quiz not started", T::KeJu, [&] { games->quizState = 0; }, S::WeiKaiShi},
      {"quiz at its last question", T::KeJu,
       [&] {
         games->quizState = 1;
         games->quizNum = 10;
       },
       S::WeiWanCheng},
      {"quiz past its last", T::KeJu, [&] { games->quizNum = 11; }, S::YiWanCheng},
      {"quiz ended", T::KeJu, [&] { games->quizState = 2; }, S::YiJieShu},
      {"quiz unknown", T::KeJu, [&] { games->quizState = 3; }, S::Error},
      {"recall", T::MingXiangXiuLian, [&] { acts->recall = 2; }, S::WeiWanCheng},
      {"ladder done", T::MenPaiTiaoZhan, [&] { pvp->ladder = 0; }, S::YiWanCheng},
      {"chapter left", T::YeLangKu, [&] { chapters->left = 1; }, S::WeiWanCheng},
      {"chapter done", T::FuQiFuBen, [&] { chapters->left = 0; }, S::YiWanCheng},
      {"chapter unknown", T::KaiZongDaDian, [&] { chapters->left.reset(); }, S::Error},
      {"grab", T::YuZhuLin,
       [&] {
         challenges->grab = 1;
         challenges->grabTotal = 2;
       },
       S::WeiWanCheng},
      {"grab done", T::YuZhuLin, [&] { challenges->grab = 2; }, S::YiWanCheng},
      {"contest running", T::LuanDouTang, [&] { pvp->contestOpen = true; }, S::YiKaiShi},
      {"contest over", T::LuanDouTang, [&] { pvp->contestFinished = true; }, S::YiJieShu},
      {"contest shut and finished", T::LuanDouTang, [&] { pvp->contestOpen = false; },
       S::WeiKaiShi},
      {"contest neither", T::LuanDouTang, [&] { pvp->contestFinished = false; }, S::Error},
      {"banquet", T::BangPaiHeJiu, [&] { faction->drink = true; }, S::YiKaiShi},
      {"banquet shut", T::BangPaiHeJiu, [&] { faction->drink = false; }, S::WeiKaiShi},
      {"faction loop", T::BangPaiGongXian,
       [&] {
         tasks->loop = LP{1, 2};
       },
       S::WeiWanCheng},
      {"faction fight", T::BangPaiLianSai, [&] { pvp->fightStage = 2; }, S::YiKaiShi},
      {"bloody", T::XueZhanDaoDi, [&] { pvp->bloody = true; }, S::YiKaiShi},
      {"bloody shut", T::XueZhanDaoDi, [&] { pvp->bloody = false; }, S::WeiKaiShi},
      {"bosses", T::JingYingBoss, [] {}, S::YiKaiShi},
      {"treasure loop", T::ChuangWangBaoZang,
       [&] {
         tasks->loop = LP{2, 2};
       },
       S::YiWanCheng},
      {"spring shut", T::WenQuan, [&] { acts->openSprings = {4}; }, S::WeiKaiShi},
      {"spring open", T::WenQuan, [&] { acts->openSprings = {6}; }, S::YiKaiShi},
      {"cannibal not open", T::ShiRenGu, [&] { challenges->cannibal = Ch::CannibalNotOpen; },
       S::WeiKaiShi},
      {"cannibal preparing", T::ShiRenGu, [&] { challenges->cannibal = Ch::CannibalPrepare; },
       S::YiKaiShi},
      {"cannibal fighting", T::ShiRenGu, [&] { challenges->cannibal = Ch::CannibalContest; },
       S::YiKaiShi},
      {"cannibal finished", T::ShiRenGu, [&] { challenges->cannibal = Ch::CannibalFinished; },
       S::YiJieShu},
      {"cannibal not today", T::ShiRenGu, [&] { challenges->cannibal = Ch::CannibalNotToday; },
       S::Error},
      {"tower", T::LiLianZhiTa, [] {}, S::WeiWanCheng},
      {"buddy tower", T::BuddyTower, [] {}, S::Error},
      {"no such type", 31, [] {}, S::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    // Nothing is reloaded between the cases: the state is worked out from its source at each call.
    EXPECT_EQ(Mgr().GetActivityState(c.type), c.state);
  }
  // The school loop is the school row's; the chapters are the named constants.
  role().menPai = 2;
  // Called only for the id it leaves in askedLoop.
  Mgr().GetActivityState(T::ShiMenGongXian);
  EXPECT_EQ(tasks->askedLoop, 77);
  // The constants can be assigned, so a recognisable id is put in to see that it is the one asked
  // for.
  cfg::Consts::CHAPTER_CFG_ID_WOLF_CAVE = 901;
  Mgr().GetActivityState(T::YeLangKu);
  EXPECT_EQ(chapters->asked, 901);
  // The constant is static and not covered by TearDown, so it is put back by hand. EXPECT does not
  // end the test on a failure, so this line is still reached.
  cfg::Consts::CHAPTER_CFG_ID_WOLF_CAVE = 0;
}

TEST_F(ActivityCalendarTest, TheListIsOrderedByGroupThenPriorityThenType) {
  testsupport::FakeProvider<hub::IActivities, Activities> acts;
  testsupport::FakeProvider<hub::IMinigames, Minigames> games;
  testsupport::FakeProvider<hub::IPvp, Pvp> pvp;
  testsupport::FakeProvider<hub::ITraining, Training> training;
  games->melody = 0;                                // 4 not completed
  training->left = 5;                              // 2 not completed, 22 always so
  pvp->bloody = true;                              // 17 running, 18 always so
  games->quizState = 0;                             // 6 not started
  pvp->ladder = 0;                                 // 8 completed
  pvp->contestOpen = pvp->contestFinished = true;  // 13 ended
  // 27 has no state; 4 and 22 share a priority, the smaller type first.
  Table({Row(T::BuddyTower, "3", 0, 1), Row(T::LuanDouTang, "3", 0, 1),
         Row(T::MenPaiTiaoZhan, "3", 0, 1), Row(T::KeJu, "3", 0, 1),
         Row(T::XueZhanDaoDi, "3", 0, 9), Row(T::JingYingBoss, "3", 0, 3),
         Row(T::XunMiZhiYin, "3", 0, 5), Row(T::HouShanShiKu, "3", 0, 2),
         Row(T::LiLianZhiTa, "3", 0, 5)});
  Mgr().Init();
  // All rows are for day 3, so the server's day has to be set, or the list would depend on the
  // weekday of the run.
  Day(3);
  Mgr().load();
  // The groups run: not completed, running, not started, completed, ended, no state. Within a
  // group the lower priority number comes first. Type 2 with priority 2 thus precedes 4 and 22
  // with 5, and type 18 with 3 precedes 17 with 9. The group outweighs the priority: type 6 has
  // priority 1 and still follows 17. The table starts with the type that must come last, so the
  // sort has real work to do.
  EXPECT_EQ(Mgr().SortedActivityList(),
            (std::vector<int>{T::HouShanShiKu, T::XunMiZhiYin, T::LiLianZhiTa, T::JingYingBoss,
                              T::XueZhanDaoDi, T::KeJu, T::MenPaiTiaoZhan, T::LuanDouTang,
                              T::BuddyTower}));
  // The listed order itself is the table's.
  EXPECT_EQ(Mgr().GetActivityList().front(), T::BuddyTower);
}

}  // namespace

}  // namespace activity_calendar_test
