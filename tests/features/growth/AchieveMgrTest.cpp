// The achievement manager: the display order (a table of lists), each server message's
// handler, the announcement of a finish (by its message only, never by progress), the claim of a
// reward with the hint and the queued pop-up, the school change, the lists the panel may show, and
// the role's records forgotten with the role.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/TaskEnums.h"
#include "features/growth/AchieveTestEnv.h"
#include "hub/RoleEvent.h"

namespace achieve_mgr_test {

namespace {

using namespace achievetest;
using namespace achieve::msg;
using growth::AchieveEvent;
using growth::AchieveMgr;
using T = cfg::AchieveType;

// The tests drive the shared AchieveMgr through its message handlers, its own calls and the role
// events, then read back the list order, the records, the hint and the queued pop-ups. Send
// delivers a whole login list, so it also sets the starting state of a test. Rows 1 to 9, all of
// the Level kind, are loaded after the base set-up, and the last test loads its own rows over
// them. Records and table rows are separate things: a row alone puts nothing in the list, and a
// record without a row is held but not offered by GetAvailableAchieveInfos.
class AchieveMgrTest : public AchieveTest {
 protected:
  void SetUp() override {
    AchieveTest::SetUp();
    std::vector<cfg::AchieveCfg> rows;
    for (int id = 1; id <= 9; ++id) rows.push_back(Row(id, T::Level, "a" + std::to_string(id)));
    LoadRows(rows);
  }
};

TEST_F(AchieveMgrTest, TheListReadsClaimableThenUnfinishedThenClaimedEachByAscendingId) {
  struct Case {
    const char* what;
    std::vector<AchieveInfo> infos;
    std::vector<int> order;
  };
  // In the first case 4 is finished and not rewarded, so it leads; 1, 3 and 5 are unfinished; 2 is
  // finished and rewarded, so it comes last despite its low id.
  const Case cases[] = {
      {"two finished (one claimed) and three unfinished",
       {Info(5), Info(2, true, true), Info(4, true), Info(3), Info(1)},
       {4, 1, 3, 5, 2}},
      {"each group by id",
       {Info(9, true), Info(7, true), Info(8, true, true), Info(6, true, true)},
       {7, 9, 6, 8}},
      {"an unfinished record marked rewarded is unfinished",
       {Info(2, true, true), Info(1, false, true)},
       {1, 2}},
      {"empty", {}, {}},
  };
  // Each Send replaces the list of the case before, so the empty case also shows that an empty
  // login list clears the two records still held.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Send(c.infos);
    EXPECT_EQ(Ids(), c.order);
  }
  // The comparer is a strict weak order: one sign each way, zero for the same record.
  using C = AchieveMgr::AchieveInfoComparer;
  // The group decides before the id: a claimable 9 sorts ahead of an unfinished 1.
  EXPECT_LT(C::Compare(Info(9, true), Info(1)), 0);
  EXPECT_GT(C::Compare(Info(1), Info(9, true)), 0);
  EXPECT_EQ(C::Compare(Info(3), Info(3)), 0);
  // The lowest and highest int guard against comparing ids by subtraction, where the difference
  // does not fit an int and could come out with the wrong sign. The lowest value is written as a
  // sum because 2147483648 is not an int literal.
  EXPECT_LT(C::Compare(Info(-2147483647 - 1), Info(2147483647)), 0);
}

TEST_F(AchieveMgrTest, TheLoginListReplacesTheOldOneKeepsTheLaterOfARepeatAndRaisesTheHint) {
  Send({Info(1), Info(2)});
  EXPECT_FALSE(HintPending());
  // Id 3 comes twice. The later record wins whole, with progress 7 and finished set, and that is
  // what makes a reward claimable and raises the hint.
  Send({Info(3, false, false, 4), Info(5), Info(3, true, false, 7)});
  EXPECT_EQ(Ids(), (std::vector<int>{3, 5}));
  EXPECT_EQ(Mgr().Get(3)->progress, 7);
  // Record 1 came only in the first list, so a login list is not merged into what was held.
  EXPECT_EQ(Mgr().Get(1), nullptr);
  EXPECT_TRUE(Mgr().HaveCanGetRewardAchieves());
  EXPECT_TRUE(HintPending());
  EXPECT_TRUE(Popups().empty());  // the login list announces nothing
}

TEST_F(AchieveMgrTest, OnlyTheFinishingMessageAnnouncesAProgressThatFinishesIsStoredOnly) {
  Send({Info(1), Info(2), Info(3)});
  SAchieveFinished finished;
  finished.achieveCfgId = 3;
  // The message carries just an id. The handler marks the held record finished, which moves 3 from
  // last to first, queues a pop-up keyed by that id and raises the hint.
  Mgr().OnSAchieveFinished(finished);
  EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(Popups(), (std::vector<std::int64_t>{3}));
  EXPECT_TRUE(HintPending());

  // The hint is put out here so that the checks below can tell whether a progress message raises
  // it again.
  hints->FreezeHint(HintController::HintType::Achievement);
  SAchieveProgressChanged progress;
  // The message also carries a rewarded flag and a collected piece; the checks below show that
  // neither reaches the held record, while progress does.
  progress.achieveInfo = Info(2, false, true, 6);
  progress.achieveInfo.collection = {1};
  Mgr().OnSAchieveProgressChanged(progress);  // progress only: no move, no pop-up
  EXPECT_EQ(Mgr().Get(2)->progress, 6);
  EXPECT_FALSE(Mgr().Get(2)->rewarded);
  EXPECT_TRUE(Mgr().Get(2)->collection.empty());
  EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 2}));
  EXPECT_FALSE(HintPending());

  // After this message 2 is claimable, yet it keeps its last place, because a progress message
  // does not sort the list. The order is stale until the finish message arrives.
  progress.achieveInfo = Info(2, true, false, 10);
  Mgr().OnSAchieveProgressChanged(progress);  // finished by progress: stored, nothing more
  EXPECT_TRUE(Mgr().Get(2)->finished);
  EXPECT_EQ(Mgr().Get(2)->progress, 10);
  EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(Popups(), (std::vector<std::int64_t>{3}));
  EXPECT_FALSE(HintPending());
  finished.achieveCfgId = 2;
  // The finish is announced even though the record is already marked finished, so the handler must
  // not return early on that flag. The sort then puts 2 ahead of 3, both being claimable, while
  // the pop-ups stay in order of arrival.
  Mgr().OnSAchieveFinished(finished);  // the server's finish that follows announces it
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(Popups(), (std::vector<std::int64_t>{3, 2}));
  EXPECT_TRUE(HintPending());

  // Ids not held change nothing and add nothing.
  finished.achieveCfgId = 8;
  // Id 8 has a table row but no record, so it is the missing record that makes both handlers do
  // nothing.
  Mgr().OnSAchieveFinished(finished);
  progress.achieveInfo = Info(8, true);
  Mgr().OnSAchieveProgressChanged(progress);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(Popups().size(), 2u);
}

TEST_F(AchieveMgrTest, AnAddedIdIsSortedInAndAReAddedOneReplacedInPlace) {
  Send({Info(2), Info(5)});
  SAddAchieve add;
  add.achieveInfo = Info(3);
  Mgr().OnSAddAchieve(add);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 5}));
  // The pointer is taken before the second add, to check that the handler writes into the existing
  // record instead of swapping in a new one; otherwise holders of the old pointer would keep stale
  // values.
  const growth::AchieveInfoPtr held = Mgr().Get(5);
  add.achieveInfo = Info(5, true, false, 9);
  Mgr().OnSAddAchieve(add);
  EXPECT_EQ(Ids(), (std::vector<int>{5, 2, 3}));  // one entry, moved by its new state
  EXPECT_EQ(Mgr().Get(5), held);                  // the same record, seen by its holders
  EXPECT_EQ(held->progress, 9);

  SRemoveAchieve remove;
  remove.achieveCfgId = 2;
  Mgr().OnSRemoveAchieve(remove);
  remove.achieveCfgId = 7;  // not held: nothing
  Mgr().OnSRemoveAchieve(remove);
  EXPECT_EQ(Ids(), (std::vector<int>{5, 3}));
  EXPECT_EQ(Mgr().Get(2), nullptr);
}

TEST_F(AchieveMgrTest, AClaimDropsTheRecordRaisesTheEventAndFreezesTheHintWhenNoneIsLeft) {
  // A login list queues no pop-ups, so the two are added by hand below. Record 3 is unfinished and
  // must survive both claims.
  Send({Info(1, true), Info(2, true), Info(3)});
  // Their pop-ups, as their finishes queued them.
  for (int id : {1, 2})
    queue->Add(KindViewContext::WithInt(ViewContext::Type::AchieveFinished, id));
  std::vector<int> raised;
  AchieveEvent::OnGetReward.Add(
      [&](const SAchieveGetReward& m) { raised.push_back(m.achieveCfgId); });
  SAchieveGetReward reward;
  reward.achieveCfgId = 1;
  // One reply removes the record, raises the event and takes out the queued pop-up of that id
  // only, so the pop-up of 2 remains.
  Mgr().OnSAchieveGetReward(reward);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));
  EXPECT_EQ(Mgr().Get(1), nullptr);
  EXPECT_EQ(raised, (std::vector<int>{1}));
  EXPECT_TRUE(HintPending());  // 2 still waits
  EXPECT_EQ(Popups(), (std::vector<std::int64_t>{2}));

  reward.achieveCfgId = 2;
  Mgr().OnSAchieveGetReward(reward);
  // With 2 claimed, only the unfinished 3 is left. The hint follows claimable records, not the
  // length of the list.
  EXPECT_FALSE(HintPending());
  EXPECT_TRUE(Popups().empty());
  EXPECT_FALSE(Mgr().HaveCanGetRewardAchieves());

  reward.achieveCfgId = 9;  // not held: nothing
  Mgr().OnSAchieveGetReward(reward);
  EXPECT_EQ(Ids(), (std::vector<int>{3}));
  // No 9 was raised: the event fires only for a record that was held, and the unknown id is logged
  // instead.
  EXPECT_EQ(raised, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Logged("[AchieveMgr.OnSAchieveGetReward] achieveCfgId is not held: 9"));
}

TEST_F(AchieveMgrTest, TheClaimIsSentWithItsId) {
  // No list was sent before this, so the request goes out without a held record 4.
  Mgr().GetReward(4);
  auto sent = server.Expect<CAchieveGetReward>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->achieveCfgId, 4);
}

TEST_F(AchieveMgrTest, ASchoolChangeReKeysTheRecordAndReplacesOneUnderTheNewId) {
  Send({Info(1), Info(4, true), Info(6)});
  const growth::AchieveInfoPtr moved = Mgr().Get(6);
  // The arguments are the kind, the old id and the new id. Record 6 becomes 2 and is sorted again:
  // the claimable 4 first, then 1 and 2.
  RoleEvent::OnTranMenpai.Raise(cfg::TranType::Achieve, 6, 2);
  EXPECT_EQ(Ids(), (std::vector<int>{4, 1, 2}));
  EXPECT_EQ(Mgr().Get(2), moved);
  EXPECT_EQ(Mgr().Get(6), nullptr);
  // The moved record wins over the one already under 4. The old 4 was claimable and the moved one
  // is not, so the order becomes 1, 4 and finished reads false.
  RoleEvent::OnTranMenpai.Raise(cfg::TranType::Achieve, 2, 4);  // onto a held id
  EXPECT_EQ(Ids(), (std::vector<int>{1, 4}));
  EXPECT_EQ(Mgr().Get(4), moved);
  EXPECT_FALSE(Mgr().Get(4)->finished);
  // Record 1 is held, so it would turn into 3 if the kind were ignored.
  RoleEvent::OnTranMenpai.Raise(cfg::TranType::Skill, 1, 3);    // another kind: not ours
  RoleEvent::OnTranMenpai.Raise(cfg::TranType::Achieve, 8, 3);  // not held: nothing
  EXPECT_EQ(Ids(), (std::vector<int>{1, 4}));
}

TEST_F(AchieveMgrTest, TheRoleTakesItsRecordsWithIt) {
  Send({Info(1, true), Info(2)});
  growth::ClearRoleState();
  EXPECT_TRUE(Mgr().List().empty());
  EXPECT_EQ(Mgr().Get(1), nullptr);
  EXPECT_FALSE(Mgr().HaveCanGetRewardAchieves());
}

// Which kinds are listed: by the function they need, the chapter, the school and the skill.
TEST_F(AchieveMgrTest, TheAvailableListsKeepOnlyKindsOpenToTheRole) {
  using F = cfg::Function;
  cfg::Consts::CHAPTER_CFG_ID_WOLF_CAVE = 700;
  cfg::Consts::CHAPTER_CFG_ID_KING_HOUSE = 701;
  // A suit row names equipment by id, and the school is read from that equipment's row. The role
  // is DaoKe, so 50 and 52 pass and 51 does not; 53 is deliberately not loaded.
  cfg::EquipmentCfg mine, other, any;
  mine.id = 50, mine.belong2MenPai = cfg::MenPai::DaoKe;
  other.id = 51, other.belong2MenPai = cfg::MenPai::JianXia;
  any.id = 52, any.belong2MenPai = cfg::MenPai::Whichever;
  cfg::EquipmentCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{mine, other, any}));
  world->closed = {F::Shop};
  world->unlocked = {300};
  struct Case {
    const char* what;
    cfg::AchieveCfg row;
    bool listed;
  };
  // The parameters are 64-bit. The king's house case sets bit 32 above 701, so it matches only if
  // the chapter id is taken from the low 32 bits. A skill row holds the skill id first and the
  // school second, and both must pass.
  const Case cases[] = {
      {"level: always", Row(1, T::Level, "x"), true},
      {"shop closed", Row(2, T::ShopBuy, "x"), false},
      {"gem open", Row(3, T::GemLevel, "x"), true},
      {"chapter of the wolf cave", Row(4, T::ChapterTimes, "x", 1, {700}), true},
      {"chapter of the king's house, low 32 bits",
       Row(5, T::ChapterTimes, "x", 1, {(1LL << 32) | 701}), true},
      {"a chapter none of the six", Row(6, T::ChapterTimes, "x", 1, {999}), false},
      {"suit of the role's school", Row(7, T::Suit, "x", 1, {50}), true},
      {"suit of another school", Row(8, T::Suit, "x", 1, {51}), false},
      {"suit of any school", Row(9, T::Suit, "x", 1, {52}), true},
      {"suit without its equipment row", Row(10, T::Suit, "x", 1, {53}), false},
      {"skill of the school, unlocked", Row(11, T::SkillLevel, "x", 1, {300, cfg::MenPai::DaoKe}),
       true},
      {"skill of another school", Row(12, T::SkillLevel, "x", 1, {300, cfg::MenPai::JianXia}),
       false},
      {"skill not unlocked", Row(13, T::SkillLevel, "x", 1, {301, cfg::MenPai::DaoKe}), false},
      {"team activity open", Row(14, T::CreateTeamTimes, "x"), true},
      {"an unknown kind", Row(15, 99, "x"), false},
  };
  std::vector<cfg::AchieveCfg> rows;
  std::vector<AchieveInfo> infos;
  std::vector<int> listed;
  // Case ids ascend and all these records are unfinished, so the expected ids gathered here are
  // already in display order.
  for (const Case& c : cases) {
    rows.push_back(c.row);
    infos.push_back(Info(c.row.id));
    if (c.listed) listed.push_back(c.row.id);
  }
  infos.push_back(Info(40));  // no row at all
  // This record is claimable, so only its missing row can keep it out of the list asked for with
  // true.
  infos.push_back(Info(1000, true));
  LoadRows(rows);
  Send(infos);
  EXPECT_EQ(Ids(Mgr().GetAvailableAchieveInfos(false)), listed);
  EXPECT_TRUE(Mgr().GetAvailableAchieveInfos(true).empty());  // 1000 has no row
  world->teamOpen = false;
  // Closing the team area removes row 14 alone, taking the list from eight entries to seven.
  EXPECT_EQ(Ids(Mgr().GetAvailableAchieveInfos(false)).size(), listed.size() - 1);
  // The chapter ids are static and outlive the test, so they are set back to 0.
  cfg::Consts::CHAPTER_CFG_ID_WOLF_CAVE = 0;
  cfg::Consts::CHAPTER_CFG_ID_KING_HOUSE = 0;
}

}  // namespace

}  // namespace achieve_mgr_test
