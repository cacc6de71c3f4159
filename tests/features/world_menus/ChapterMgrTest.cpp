// The chapter model: the entries left as the server tells them and as a start lowers them, the
// start's checks in order with their exact log lines, the server's answers (a refusal changes
// nothing), the leave request, the finish pop-ups and their texts, the hub's answers and the
// clearing of a role's chapters.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "InstancesTestEnv.h"
#include "common/TableWriter.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "features/world_menus/ChapterFinishViewContext.h"
#include "hub/IChapters.h"

namespace instancestest {
namespace chapter_mgr_test {

namespace {

using namespace chapter::msg;
using world_menus::ChapterEvent;
using world_menus::ChapterFinishViewContext;
using world_menus::ChapterMgr;
using R = ChapterMgr::StartRefusal;

// Tests use this id for whatever must not hang on a gate; its level limits 10, 20 and 40 come from
// the table written in SetUp.
constexpr int kFree = 7;  // a chapter without a gate

// The events, the pop-up queue and the sent messages are observed from outside: a test delivers
// server messages, then compares what the model holds with what was heard, queued or sent.
class ChapterMgrTest : public InstancesTest {
 protected:
  void SetUp() override {
    InstancesTest::SetUp();
    // These ids are process-wide statics, so TearDown sets them back to 0. Of the six, only 102 is
    // also given a table row below.
    cfg::Consts::CHAPTER_CFG_ID_KING_HOUSE = 101;
    cfg::Consts::CHAPTER_CFG_ID_SET_UP_MENPAI = 102;
    cfg::Consts::CHAPTER_CFG_ID_WOLF_CAVE = 103;
    cfg::Consts::CHAPTER_CFG_ID_ShanMo_UP_LvZhou = 104;
    cfg::Consts::CHAPTER_CFG_ID_JingZhong_UP_HuanJing = 105;
    cfg::Consts::CHAPTER_CFG_ID_FuQi_UP_FuBen = 106;
    // Against the role's level of 30, chapter 7 has indices 0 and 1 open (10, 20), index 2 closed
    // (40) and no index 3. Chapter 102 asks only level 1, so nothing but its gate can close it.
    cfg::ChapterCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::ChapterCfg>{Chapter(kFree, {10, 20, 40}), Chapter(102, {1, 1})}));
    Texts({{ChapterMgr::TTS_CHAPTER_OVER, 2}, {3216, 0}, {3221, 0}, {3222, 0}, {3227, 0}});
    // All three handlers write to the one list, so a comparison with it checks the order across
    // events and also that no unexpected event was raised.
    token = ChapterEvent::OnChapterStarted.Add([this](const SStartChapter& m) {
      heard.push_back("started " + std::to_string(m.chapterCfgId));
    });
    ChapterEvent::OnLeaveChapter.Add([this] { heard.push_back("left"); });
    ChapterEvent::OnChapterLeftTimesChanged.Add([this](int id, int left) {
      heard.push_back("times " + std::to_string(id) + "=" + std::to_string(left));
    });
  }
  // The table and the ids outlive the fixture object, so they are put back here before the base
  // class tears down its own part.
  void TearDown() override {
    cfg::ChapterCfg::Reset();
    for (int* id :
         {&cfg::Consts::CHAPTER_CFG_ID_KING_HOUSE, &cfg::Consts::CHAPTER_CFG_ID_SET_UP_MENPAI,
          &cfg::Consts::CHAPTER_CFG_ID_WOLF_CAVE, &cfg::Consts::CHAPTER_CFG_ID_ShanMo_UP_LvZhou,
          &cfg::Consts::CHAPTER_CFG_ID_JingZhong_UP_HuanJing,
          &cfg::Consts::CHAPTER_CFG_ID_FuQi_UP_FuBen})
      *id = 0;
    InstancesTest::TearDown();
  }

  ChapterMgr& Mgr() { return ChapterMgr::Instance(); }
  // Delivers the server's full list. The defaults matter: a call that gives only counts also says
  // that no chapter is started, and a call with an empty map wipes every count.
  void Counts(std::map<std::int32_t, std::int32_t> left, int started = 0, int index = 0) {
    SChapter m;
    m.mapLeftTimes = std::move(left);
    m.startedChapterCfgId = started;
    m.startedChapterLevelIndex = index;
    Deliver(m);
  }
  // With its defaults this is an accepted start. A role named in either set, or a result other
  // than Normal, turns it into a refusal.
  SStartChapter Answer(int chapter, int index, std::set<std::int64_t> notOpen = {},
                       std::set<std::int64_t> noTimes = {}, int result = SStartChapter::Normal) {
    SStartChapter m;
    m.chapterCfgId = chapter;
    m.chapterLevelIndex = index;
    m.setNotOpenRoleId = std::move(notOpen);
    m.setNoTimesRoleId = std::move(noTimes);
    m.result = result;
    return m;
  }

  std::vector<std::string> heard;
  engine::Event<const SStartChapter&>::Token token = 0;
};

// The count of chapter 7 goes 3, 2 after the member's start, 1 after the leader's, 5 by the
// server's word, then 0. Neither a full list nor the lowering by a start raises the times event;
// only SChapterTimesChanged does.
TEST_F(ChapterMgrTest, EntriesLeftAreTheServersAndAStartTakesOneForLeaderAndMembers) {
  EXPECT_EQ(Mgr().GetChapterLeftTimes(kFree), 0) << "before any count";
  Counts({{kFree, 3}, {102, 1}});
  EXPECT_EQ(Mgr().GetChapterLeftTimes(kFree), 3);
  EXPECT_EQ(Mgr().GetChapterLeftTimes(55), 0) << "never named";
  EXPECT_EQ(hub::Chapters().ChapterLeftTimes(kFree), 3);

  // A member records the start silently.
  team->state = hub::ITeam::TeamMember;
  Deliver(Answer(kFree, 1));
  EXPECT_EQ(Mgr().GetChapterLeftTimes(kFree), 2);
  EXPECT_EQ(Mgr().StartedChapterCfgId(), kFree);
  EXPECT_EQ(Mgr().StartedChapterLevelIndex(), 1);
  EXPECT_TRUE(heard.empty());
  // The leader hears of it.
  LeadTeam({30});
  Deliver(Answer(kFree, 2));
  EXPECT_EQ(Mgr().GetChapterLeftTimes(kFree), 1);
  EXPECT_EQ(heard, (Lines{"started 7"}));
  // The server's count overwrites; a start for a chapter without a count adds none.
  SChapterTimesChanged changed;
  changed.chapterCfgId = kFree;
  changed.leftTimes = 5;
  Deliver(changed);
  EXPECT_EQ(Mgr().GetChapterLeftTimes(kFree), 5);
  // The leader is still told of this start, as "started 55" in the list below shows, although
  // there is no count to lower.
  Deliver(Answer(55, 0));
  EXPECT_EQ(Mgr().GetChapterLeftTimes(55), 0);
  // A count of 0 stays 0.
  Counts({{kFree, 0}});
  // The lowering stops at 0, so a start that the server accepts at that point can't leave a count
  // of -1.
  Deliver(Answer(kFree, 0));
  EXPECT_EQ(Mgr().GetChapterLeftTimes(kFree), 0);
  EXPECT_EQ(heard, (Lines{"started 7", "times 7=5", "started 55", "started 7"}));
  // The whole list is replaced: a chapter left out is 0 again.
  Counts({{102, 2}});
  EXPECT_EQ(Mgr().GetChapterLeftTimes(kFree), 0);
}

TEST_F(ChapterMgrTest, TheStartChecksRunInOrderAndTheFirstFailureIsLoggedAndReturned) {
  struct Case {
    const char* what;
    int chapter;
    int index;
    int teamState;
    std::vector<int> members;  // levels of the members besides the role (level 30)
    R refusal;
    std::string line;
    std::int64_t member = 0;
  };
  const int L = hub::ITeam::TeamLeader;
  // Some cases would fail a later check too, which pins the order: with no team the member list is
  // empty as well, yet NoTeam is returned, not NeedMoreMember. In the level case the member has
  // 50, so the refusal comes from the role's own 30 against 40. In the last case the limit is 20:
  // 25 passes, 5 is named and 3 is not reached.
  const Case cases[] = {
      {"index equal to the levels",
       kFree,
       3,
       L,
       {30},
       R::NoSuchLevel,
       "[ChapterMgr.StartChapter] index is not exist, chapterCfgId=7, index=3"},
      {"no such chapter",
       55,
       0,
       L,
       {30},
       R::NoSuchLevel,
       "[ChapterMgr.StartChapter] index is not exist, chapterCfgId=55, index=0"},
      {"the last level is past the role's level",
       kFree,
       2,
       L,
       {50},
       R::NotOpen,
       "[ChapterMgr.StartChapter] chapter is not open yet, chapterCfgId=7"},
      {"the gate is closed",
       102,
       0,
       L,
       {30},
       R::NotOpen,
       "[ChapterMgr.StartChapter] chapter is not open yet, chapterCfgId=102"},
      {"no team",
       kFree,
       0,
       hub::ITeam::NoTeam,
       {},
       R::NoTeam,
       "[ChapterMgr.StartChapter]only team can start chapter"},
      {"a member",
       kFree,
       0,
       hub::ITeam::TeamMember,
       {30},
       R::NotLeader,
       "[ChapterMgr.StartChapter]only team leader can start chapter"},
      {"a team of one",
       kFree,
       0,
       L,
       {},
       R::NeedMoreMember,
       "[ChapterMgr.StartChapter]need more team member"},
      {"the first low member is named",
       kFree,
       1,
       L,
       {25, 5, 3},
       R::MemberLevelLow,
       "[ChapterMgr.StartChapter]member level is lower than limit, member roleId=3, "
       "chapterCfgId=7, index=1",
       3},
  };
  // Closes the gate of chapter 102 only; chapter 7 has none, so the other cases are untouched by
  // it.
  guide->closed = {cfg::Function::SetUpMenpai};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LeadTeam(c.members);
    // Must follow LeadTeam, which makes the role the leader and would overwrite the state of the
    // case.
    team->state = c.teamState;
    engine::LogRecorder log;
    const ChapterMgr::StartResult result = Mgr().StartChapter(c.chapter, c.index);
    EXPECT_EQ(result.refusal, c.refusal);
    // Stays 0 unless a member's level is the reason for the refusal.
    EXPECT_EQ(result.memberRoleId, c.member);
    // Exactly one error line shows that the checks stop at the first failure.
    ASSERT_EQ(log.OfKind(engine::LogKind::Error).size(), 1u);
    EXPECT_EQ(log.OfKind(engine::LogKind::Error)[0].message, c.line);
  }
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  // Every check holds (a member exactly at the limit, the role's own entry not examined).
  LeadTeam({20, 20});
  // Entry 0 is the role itself. A level of 0 there would fail the limit of 20 if the member check
  // looked at it; the role's level is taken from elsewhere.
  team->members[0].level = 0;
  EXPECT_TRUE(Mgr().StartChapter(kFree, 1).Sent());
  auto sent = server.Expect<CStartChapter>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->chapterCfgId, kFree);
  EXPECT_EQ(sent->chapterLevelIndex, 1);
  // Neither the entries left nor a chapter already started are the model's checks.
  Counts({}, 102, 1);
  EXPECT_TRUE(Mgr().StartChapter(kFree, 0).Sent());
  EXPECT_TRUE(server.Expect<CStartChapter>());
}

TEST_F(ChapterMgrTest, ARefusedStartChangesNothingAndReachesEveryReceiver) {
  Counts({{kFree, 3}});
  // An accepted start is silent for a member, so the event heard in each case below can only come
  // from the refusal.
  team->state = hub::ITeam::TeamMember;
  struct Case {
    const char* what;
    SStartChapter answer;
    bool logged;
  };
  // When roles are named the result stays Normal and nothing is logged; when only the code tells
  // of the refusal, the error line is written. An unknown code such as 9 counts as a refusal, not
  // as a start.
  const Case cases[] = {
      {"no entries left", Answer(kFree, 1, {}, {4}), false},
      {"not open", Answer(kFree, 1, {4, 5}), false},
      {"more members needed, nobody named", Answer(kFree, 1, {}, {}, SStartChapter::NeedMoreMember),
       true},
      {"a code this client does not know", Answer(kFree, 1, {}, {}, 9), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogRecorder log;
    heard.clear();
    Deliver(c.answer);
    EXPECT_EQ(heard, (Lines{"started 7"}));
    EXPECT_EQ(Mgr().GetChapterLeftTimes(kFree), 3);
    EXPECT_EQ(Mgr().StartedChapterCfgId(), 0);
    EXPECT_EQ(
        log.Contains(engine::LogKind::Error, "[ChapterMgr.OnSStartChapter] start refused, result="),
        c.logged);
  }
}

TEST_F(ChapterMgrTest, LeavingNeedsAChapterAndTheAnswerKeepsTheLevelIndex) {
  {
    engine::LogRecorder log;
    EXPECT_FALSE(Mgr().LeaveChapter());
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[ChapterMgr.LeaveChapter]not in chapter"));
  }
  EXPECT_FALSE(hub::Chapters().LeaveChapter());
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  // Puts the role in chapter 7 at index 2, without which no leave request would be sent.
  Counts({}, kFree, 2);
  EXPECT_EQ(hub::Chapters().StartedChapterCfgId(), kFree);
  EXPECT_TRUE(hub::Chapters().LeaveChapter());
  EXPECT_TRUE(server.Expect<CLeaveChapter>());
  Deliver(SLeaveChapter{});
  EXPECT_EQ(Mgr().StartedChapterCfgId(), 0);
  // Only the chapter id is cleared by a leave, so the index means something only while the id is
  // not 0. A finish clears both.
  EXPECT_EQ(Mgr().StartedChapterLevelIndex(), 2);
  EXPECT_EQ(heard, (Lines{"left"}));
  // An SChapter naming no chapter ends it too.
  Counts({}, kFree, 1);
  Counts({}, 0, 0);
  EXPECT_EQ(Mgr().StartedChapterCfgId(), 0);
}

// A chapter without an activity, or an index out of its range, still queues a pop-up, but with
// both texts empty.
TEST_F(ChapterMgrTest, AFinishQueuesItsPopUpNamingTheActivityAndTheLevel) {
  struct Case {
    int chapter;
    int index;
    std::string title, tts;
  };
  // The ordinal text is not a fixed base plus the index: index 0 gives 3216, while 5 gives 3222
  // and 10 gives 3227. The title and the spoken text differ only in the form of the activity's
  // name.
  const Case cases[] = {
      {102, 10, "t3209 act10 t3227", "t3209 act10s t3227"},  // SET_UP_MENPAI: up to index 10
      {102, 5, "t3209 act10 t3222", "t3209 act10s t3222"},   // the sixth level's ordinal
      {101, 0, "t3209 act12 t3216", "t3209 act12s t3216"},
      {101, 10, "", ""},  // KING_HOUSE: ten levels only
      {106, 6, "", ""},   // FuQi_UP_FuBen: up to index 5
      {106, 5, "t3209 act26 t3222", "t3209 act26s t3222"},
      {kFree, 0, "", ""},  // no activity
      {102, -1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chapter) + " at " + std::to_string(c.index));
    // Starts from a chapter and an index that are both set, so that the zeros checked at the end
    // are the work of the finish.
    Counts({}, c.chapter, 4);
    queue->Clear();
    SChapterFinished m;
    m.chapterCfgId = c.chapter;
    m.chapterLevelIndex = c.index;
    Deliver(m);
    ASSERT_EQ(queue->Contexts().size(), 1u);
    // The queue holds base pointers and keeps ownership; this pointer is good only until the next
    // Clear of the queue.
    auto* context = dynamic_cast<ChapterFinishViewContext*>(queue->Contexts()[0].get());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetType(), ViewContext::Type::ChapterFinish);
    EXPECT_EQ(context->chapterFinish.title, c.title);
    EXPECT_EQ(context->chapterFinish.tts, c.tts);
    EXPECT_EQ(Mgr().StartedChapterCfgId(), 0);
    EXPECT_EQ(Mgr().StartedChapterLevelIndex(), 0);
  }
}

TEST_F(ChapterMgrTest, TheOpenCheckAndTheClearingOfARole) {
  guide->closed = {cfg::Function::SetUpMenpai};
  EXPECT_TRUE(hub::Chapters().IsChapterOpened(kFree, 1));
  EXPECT_FALSE(hub::Chapters().IsChapterOpened(kFree, 2)) << "limit 40 above level 30";
  // An index past the last level is answered with false, like a closed level.
  EXPECT_FALSE(hub::Chapters().IsChapterOpened(kFree, 3));
  EXPECT_FALSE(hub::Chapters().IsChapterOpened(102, 0)) << "its gate is closed";
  guide->closed.clear();
  EXPECT_TRUE(hub::Chapters().IsChapterOpened(102, 0));

  // Sets the count, the chapter and the index to non-zero values, so that each check after the
  // clearing proves a change.
  Counts({{kFree, 3}}, kFree, 2);
  world_menus::ClearChapterState();
  EXPECT_EQ(Mgr().GetChapterLeftTimes(kFree), 0);
  EXPECT_EQ(Mgr().StartedChapterCfgId(), 0);
  EXPECT_EQ(Mgr().StartedChapterLevelIndex(), 0);
}

}  // namespace

}  // namespace chapter_mgr_test
}  // namespace instancestest
