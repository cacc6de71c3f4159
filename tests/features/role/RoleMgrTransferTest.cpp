// The school transfer: which records move where when the server accepts it, through which
// provider, and the checks that keep a transfer the client cannot migrate whole from starting
// (an unknown school or a row of the transfer list without an id for one of the schools).
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "features/role/RoleMgr.h"
#include "features/role/RoleModule.h"
#include "hub/IBag.h"
#include "hub/ISkills.h"
#include "hub/ITasks.h"
#include "hub/IWorld.h"
#include "hub/RoleEvent.h"
#include "login/LoginTestEnv.h"
#include "net/OnlineMsg.h"
#include "net/RoleMsg.h"

namespace role_mgr_transfer_test {

using namespace onlinetest;
using Status = OnlineMgr::OnlineStatus;

namespace {

constexpr int kItem = 900;
constexpr int kCoolDown = 600;

// The subsystems that keep school-bound records, recording what they are asked, in order: the
// world (its spots) here, and one provider each for the skills, tasks and equipment below.
class Migration : public hub::IWorld {
 public:
  std::vector<std::string> calls;
  void TranMenpaiSpot(int src, int dst) override { Note("spot", src, dst); }
  void Note(const std::string& who, int src, int dst) {
    calls.push_back(who + " " + std::to_string(src) + ">" + std::to_string(dst));
  }
};
struct Skills : hub::ISkills {
  Migration* m;
  explicit Skills(Migration* m) : m(m) {}
  void TranMenpai(int src, int dst) override { m->Note("skill", src, dst); }
};
struct Tasks : hub::ITasks {
  Migration* m;
  explicit Tasks(Migration* m) : m(m) {}
  void TranMenpai(int src, int dst) override { m->Note("task", src, dst); }
};
struct Bag : hub::IBag {
  Migration* m;
  explicit Bag(Migration* m) : m(m) {}
  std::int64_t GetItemNum(int id) override { return id == kItem ? 1 : 0; }
  void BeginTranMenpai() override { m->calls.push_back("equip begin"); }
  void TranMenpai(int src, int dst) override { m->Note("equip", src, dst); }
  void EndTranMenpai() override { m->calls.push_back("equip end"); }
};

cfg::TranMenpaiCfg Row(int id, int type, std::vector<int32_t> ids) {
  cfg::TranMenpaiCfg r;
  r.id = id;
  r.tranType = type;
  r.listId = std::move(ids);
  return r;
}
std::vector<int32_t> Ids(int first) {
  return {first, first + 1, first + 2, first + 3};
}

class RoleMgrTransferTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    OnlineMgr::Reset();
    online::AllMsgs::AddFamily(&role::RegisterMessages);
    online::AllMsgs::Reset();
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();

    migration = std::make_shared<Migration>();
    hub::Hub::Install<hub::ISkills>(std::make_shared<Skills>(migration.get()), "test");
    hub::Hub::Install<hub::ITasks>(std::make_shared<Tasks>(migration.get()), "test");
    hub::Hub::Install<hub::IBag>(std::make_shared<Bag>(migration.get()), "test");
    hub::Hub::Install<hub::IWorld>(migration, "test");
    RoleEvent::OnTranMenpai.Add([this](int type, int src, int dst) {
      migration->Note("event " + std::to_string(type), src, dst);
    });
    RoleEvent::OnSTranMenpai.Add([this](int m) { transferred.push_back(m); });

    std::vector<cfg::TranMenpaiConstCfg> consts(1);
    consts[0].id = 1;
    consts[0].cdTime = kCoolDown;
    consts[0].itemId = kItem;
    consts[0].needLevel = 30;
    cfg::TranMenpaiConstCfg::Load(tools::TableWriter::Write(consts));
    using T = cfg::TranType;
    LoadList({Row(1, T::Skill, Ids(11)), Row(2, T::Task, Ids(21)), Row(3, T::Equip, Ids(31)),
              Row(4, T::Trick, Ids(41)), Row(5, T::Spot, Ids(51)), Row(6, T::Achieve, Ids(61)),
              Row(7, 9, Ids(71))});

    role = &RoleMgr::Instance();
    role->MenPai = 1;
    role->Level = 30;
    role->TransMenPaiTime = 0;
  }
  void TearDown() override {
    RoleMgr::Reset();
    hub::Hub::Reset();
    RoleEvent::Reset();
    cfg::TranMenpaiCfg::Reset();
    cfg::TranMenpaiConstCfg::Reset();
    OnlineTest::TearDown();
    online::AllMsgs::ResetFamilies();
  }

  static void LoadList(const std::vector<cfg::TranMenpaiCfg>& rows) {
    cfg::TranMenpaiCfg::Load(tools::TableWriter::Write(rows));
  }
  void Connect() {
    mgr->Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }
  static role::msg::STranMenpai Reply(int dest, int result = role::msg::STranMenpai::Success) {
    role::msg::STranMenpai m;
    m.destMenpai = dest;
    m.result = result;
    return m;
  }

  std::shared_ptr<Migration> migration;
  std::vector<int> transferred;
  RoleMgr* role = nullptr;
};

TEST_F(RoleMgrTransferTest, AnAcceptedTransferMovesEveryRowThroughItsOwnerInFileOrder) {
  auto reply = Reply(3);
  role->OnSTranMenpai(reply);
  // Entry 0 is school 1's id, entry 2 school 3's. The trick row and the unknown kind move
  // nothing; the achievements have no provider and re-key theirs from the event.
  EXPECT_EQ(migration->calls,
            (std::vector<std::string>{"equip begin", "skill 11>13", "event 0 11>13", "task 21>23",
                                      "event 1 21>23", "equip 31>33", "event 2 31>33", "spot 51>53",
                                      "event 5 51>53", "event 6 61>63", "equip end"}));
  EXPECT_EQ(role->MenPai, 3);
  EXPECT_FLOAT_EQ(role->TransMenPaiTime, static_cast<float>(engine::Clock::RealTime() + kCoolDown));
  EXPECT_EQ(transferred, std::vector<int>{3});
}

TEST_F(RoleMgrTransferTest, AReplyThatCannotBeMigratedWholeChangesNothing) {
  using T = cfg::TranType;
  struct Case {
    const char* what;
    int from;
    int dest;
    int result;
    std::vector<cfg::TranMenpaiCfg> list;  // empty: the fixture's list
    const char* logged;                    // nullptr: nothing logged as an error
  };
  const std::vector<Case> cases = {
      {"refused by the server", 1, 3, role::msg::STranMenpai::UpgradingSkill, {}, nullptr},
      {"the role has no school",
       0,
       3,
       0,
       {},
       "[RoleMgr.OnSTranMenpai] invalid menpai, from 0 to 3"},
      {"no school to go to", 1, 0, 0, {}, "[RoleMgr.OnSTranMenpai] invalid menpai, from 1 to 0"},
      {"a school past the last",
       1,
       5,
       0,
       {},
       "[RoleMgr.OnSTranMenpai] invalid menpai, from 1 to 5"},
      {"a negative school", 1, -2, 0, {}, "[RoleMgr.OnSTranMenpai] invalid menpai, from 1 to -2"},
      // The short row comes after rows that could move: none of them may have moved.
      {"a row too short for the new school",
       1,
       4,
       0,
       {Row(1, T::Skill, Ids(11)), Row(2, T::Spot, {51, 52, 53})},
       "[RoleMgr.OnSTranMenpai] cfg.TranMenpaiCfg row 2 has no id for menpai 4"},
      {"a row too short for the old school",
       4,
       1,
       0,
       {Row(1, T::Skill, Ids(11)), Row(2, T::Trick, {41})},
       "[RoleMgr.OnSTranMenpai] cfg.TranMenpaiCfg row 2 has no id for menpai 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.list.empty()) LoadList(c.list);
    log->Clear();
    migration->calls.clear();
    role->MenPai = c.from;
    role->TransMenPaiTime = 7;
    auto reply = Reply(c.dest, c.result);
    role->OnSTranMenpai(reply);
    EXPECT_TRUE(migration->calls.empty());
    EXPECT_EQ(role->MenPai, c.from);
    EXPECT_EQ(role->TransMenPaiTime, 7);
    EXPECT_TRUE(transferred.empty());
    if (c.logged != nullptr) {
      EXPECT_TRUE(log->Contains(engine::LogKind::Error, c.logged));
    }
  }
}

TEST_F(RoleMgrTransferTest, ARequestTheClientCouldNotMigrateIsNotSent) {
  Connect();
  for (int dest : {0, 5, -1}) {
    role->ChangeSTranMenpai(dest);
    EXPECT_TRUE(log->Contains(
        engine::LogKind::Error,
        "[RoleMgr.ChangeSTranMenpai] invalid menpai, from 1 to " + std::to_string(dest)));
  }
  LoadList({Row(1, cfg::TranType::Skill, {11, 12})});
  role->ChangeSTranMenpai(3);
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error,
                    "[RoleMgr.ChangeSTranMenpai] cfg.TranMenpaiCfg row 1 has no id for menpai 3"));
  // A transfer the list covers goes out; it is the first thing the server hears.
  role->ChangeSTranMenpai(2);
  auto req = server.Expect<role::msg::CTranMenpai>();
  ASSERT_TRUE(req);
  EXPECT_EQ(req->desMenpai, 2);
  EXPECT_TRUE(migration->calls.empty());
}

TEST_F(RoleMgrTransferTest, WithoutTheOtherSubsystemsTheSchoolStillChanges) {
  hub::Hub::Reset();
  auto reply = Reply(2);
  role->OnSTranMenpai(reply);
  EXPECT_EQ(role->MenPai, 2);
  EXPECT_EQ(transferred, std::vector<int>{2});
  // No provider was asked; every step was still told.
  EXPECT_EQ(migration->calls,
            (std::vector<std::string>{"event 0 11>12", "event 1 21>22", "event 2 31>32",
                                      "event 5 51>52", "event 6 61>62"}));
}

}  // namespace

}  // namespace role_mgr_transfer_test
