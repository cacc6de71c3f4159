// The role manager's creation, name, school and sex operations on fake clocks against the
// scripted game server: what each request sends or refuses, what each reply changes, the
// random names, and the road of a new player from the login's code 1 to the finished login,
// driven by gestures on the creation panel.
#include <map>

#include "common/TableWriter.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "features/role/CreateRolePanel.h"
#include "features/role/CreateViews.h"
#include "hub/IBag.h"
#include "hub/ITasks.h"
#include "features/role/RoleMgr.h"
#include "features/role/RoleModule.h"
#include "hub/RoleEvent.h"
#include "login/LoginTestEnv.h"
#include "net/RoleMsg.h"

namespace role_mgr_create_test {

using namespace online::msg;
using namespace onlinetest;
using engine::SwipeDirection;
using Status = OnlineMgr::OnlineStatus;

namespace {

// Serves both name tables, whose rows share these four fields. Each tuple gives id, text, pinyin
// and gender. The rows pass through the table writer and are read back by the row type's own Load,
// and a second call replaces the first: after ids 1 and 2, loading 5 and 6 leaves only 5 and 6.
template <class Row>
void LoadParts(const std::vector<std::tuple<int, std::string, std::string, int>>& parts) {
  std::vector<Row> rows;
  for (const auto& [id, content, pinyin, gender] : parts) {
    Row r;
    r.id = id;
    r.content = content;
    r.pinyin = pinyin;
    r.gender = gender;
    rows.push_back(r);
  }
  Row::Load(tools::TableWriter::Write(rows));
}

// Each pair is a body's id and its gender, where 1 makes a male role and 2 a female one. The other
// columns keep their defaults.
void LoadRoles(const std::vector<std::pair<int, int>>& idGender) {
  std::vector<cfg::RoleCfg> rows;
  for (auto [id, gender] : idGender) {
    cfg::RoleCfg r;
    r.id = id;
    r.gender = gender;
    rows.push_back(r);
  }
  cfg::RoleCfg::Load(tools::TableWriter::Write(rows));
}

// The features above the role, as a test sets them: items in the bag, the join task's state,
// and every migration step they hear, in order.
class FakeGrowth : public hub::IBag, public hub::ITasks {
 public:
  // Counts by item config id; an id that is absent counts as zero, so a test gives the player an
  // item simply by setting its entry.
  std::map<int, std::int64_t> items;
  // An empty value stands for a join task that is not active, which the manager must tell apart
  // from an active task in the wrong state.
  std::optional<int> taskState;
  std::vector<std::string> calls;
  std::int64_t GetItemNum(int itemCfgId) override {
    auto it = items.find(itemCfgId);
    return it == items.end() ? 0 : it->second;
  }
  // The query itself is recorded, so a test can check which task id was asked for. Tests that
  // compare the whole list must clear it after earlier queries.
  std::optional<int> GetTaskState(int taskCfgId) override {
    calls.push_back("task " + std::to_string(taskCfgId));
    return taskState;
  }
  // The handlers hold a plain pointer to this object and their tokens are not kept, so they cannot
  // be removed singly. The fixture therefore keeps growth alive until TearDown has reset
  // RoleEvent.
  void Join() {
    RoleEvent::OnBeginTranMenpai.Add([this] { calls.push_back("begin"); });
    RoleEvent::OnEndTranMenpai.Add([this] { calls.push_back("end"); });
    // Written as type:source>target, so a skill step from entry 11 to entry 13 reads "0:11>13".
    RoleEvent::OnTranMenpai.Add([this](int tranType, int src, int dst) {
      calls.push_back(std::to_string(tranType) + ":" + std::to_string(src) + ">" +
                      std::to_string(dst));
    });
  }
};

// One object answers for both interfaces, so item counts and task state come from the same fake.
// Calling it again puts the fake back after a test has installed something else.
void Install(const std::shared_ptr<FakeGrowth>& growth) {
  hub::Hub::Install<hub::IBag>(growth, "test");
  hub::Hub::Install<hub::ITasks>(growth, "test");
}

// The fixture joins a real RoleMgr and OnlineMgr to the scripted server. Tests either let the
// server send a reply or pass one straight to the matching OnS method, which leaves out the
// connection and needs no pumping.
class RoleMgrCreateTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The connection manager again, now with the role's message families.
    OnlineMgr::Reset();
    // The extra family is global state beyond this test, which is why TearDown ends with
    // ResetFamilies.
    online::AllMsgs::AddFamily(&role::RegisterMessages);
    online::AllMsgs::Reset();
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();

    ui::ViewRegistry views;
    role::RegisterCreateViews(views);
    ui::detail::UseViewClass(ui::ViewTypeOf<::CreateRolePanel>());
    // The panel joins these texts into its prompts. The first one is 40, 28, 29 and 30 in a row,
    // "创建选性别当前男"; the name step is 35, 36 and the name; the confirmation puts the name into the
    // {0} of 41.
    cfg::Strings::Load(tools::TableWriter::Write(std::vector<cfg::Strings>{
        Text(28, "选性别"), Text(29, "当前"), Text(30, "男"), Text(31, "女"), Text(35, "选名"),
        Text(36, "名字"), Text(37, "重名"), Text(40, "创建"), Text(41, "确认{0}"),
        Text(78, "创建成功"), Text(437, "无门派"), Text(442, "全部门派"), Text(1078, "男性"),
        Text(1079, "女性")}));
    cfg::Consts::TOUCH_MIN_TIME = 300;
    LoadRoles({{101, 1}, {102, 2}});
    // One first part for both genders and one last part for each leaves a single possible name per
    // gender, 李逍遥 for a male and 李灵儿 for a female. The gesture test relies on this to expect an
    // exact random name.
    LoadParts<cfg::Name1Cfg>({{1, "李", "li3", 0}});
    LoadParts<cfg::Name3Cfg>({{1, "逍遥", "xiao1yao2", 1}, {2, "灵儿", "ling2er2", 2}});
    growth = std::make_shared<FakeGrowth>();
    Install(growth);
    growth->Join();
    role = &RoleMgr::Instance();
    // Builds the id lists by gender from the tables loaded above, so it has to come after them. A
    // test that loads other name parts must call it again, or the names would still be drawn by
    // the old lists.
    role->processName();
    // Local refusals and refusals by the server arrive through the same event, so both end up in
    // failed, in the order they happened.
    failedToken = RoleEvent::OnCreateRoleFailed.Add([this](int c) { failed.push_back(c); });
  }
  // Undoes the global state that SetUp and the tests leave behind: the manager, the hub's
  // providers, the event handlers and the config tables.
  void TearDown() override {
    RoleEvent::OnCreateRoleFailed.Remove(failedToken);
    RoleMgr::Reset();
    hub::Hub::Reset();
    RoleEvent::Reset();
    // The school and transfer tables are loaded by a few tests only, but are reset after each one,
    // so no test can pass on rows left by another.
    for (auto reset : {&cfg::RoleCfg::Reset, &cfg::Name1Cfg::Reset, &cfg::Name3Cfg::Reset,
                       &cfg::MenPaiCfg::Reset, &cfg::TranMenpaiCfg::Reset,
                       &cfg::TranMenpaiConstCfg::Reset})
      reset();
    OnlineTest::TearDown();
    online::AllMsgs::ResetFamilies();
  }

  // Connected, and the server says the account has no role: the creation panel shows.
  void ConnectWithoutRole(bool selectRoleType = false) {
    // The real login road is taken instead of setting a status, because later requests depend on
    // it: the account in CCreateRole is the userId that this reply carries.
    mgr->Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<CLoginNew>());
    SLogin noRole;
    noRole.code = 1;
    noRole.userId = "user-1";
    noRole.selectRoleType = selectRoleType;
    ASSERT_TRUE(server.Send(noRole));
    // The status and the panel are waited for one after the other, since the panel may need
    // further frames after the status has changed.
    ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Creating; }));
    ASSERT_TRUE(PumpUntil([&] { return Shown("CreateRolePanel"); }));
  }

  // A frame runs after the swipe, so that its effect can be checked as soon as this returns.
  void Gesture(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Frame();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Frame();
  }
  // Keeps the entries that start with "speak " and cuts off those six characters, so "speak 女"
  // becomes "女". The order is that of speaking, and nothing is cleared between calls.
  std::vector<std::string> Spoken() const {
    std::vector<std::string> out;
    for (const auto& c : Record::calls)
      if (c.rfind("speak ", 0) == 0) out.push_back(c.substr(6));
    return out;
  }

  std::shared_ptr<FakeGrowth> growth;
  RoleMgr* role = nullptr;
  engine::Event<int>::Token failedToken = 0;
  // Grows through the whole test; after several refusals the newest code is at the back.
  std::vector<int> failed;
};

TEST_F(RoleMgrCreateTest, NameListsAndRandomNamesFollowTheGenderOfEachPart) {
  // The four genders cover each way of sorting. Gender 1 goes to the male list only and 2 to the
  // female list only, while 0 and the unlisted 7 go to both, which gives 1, 3, 4 for males and 2,
  // 3, 4 for females.
  LoadParts<cfg::Name1Cfg>({{1, "甲", "jia3", 1}, {2, "乙", "yi3", 2}, {3, "丙", "bing3", 0},
                            {4, "丁", "ding1", 7}});
  LoadParts<cfg::Name3Cfg>({{5, "子", "zi3", 1}, {6, "女", "nv3", 2}});
  role->processName();
  EXPECT_EQ(role->mListName1CfgIdMale, (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_EQ(role->mListName1CfgIdFemale, (std::vector<std::int32_t>{2, 3, 4}));
  EXPECT_EQ(role->mListName3CfgIdMale, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(role->mListName3CfgIdFemale, (std::vector<std::int32_t>{6}));

  // Gender 1 draws from the male lists; 2, 0 and any other value from the female ones.
  std::map<int, std::set<std::string>> names;
  // Sixty draws per gender make a missing name very unlikely: with three equally likely names, the
  // chance that one of them never comes up is about 8 in 100 billion.
  for (int gender : {1, 2, 0, 5})
    for (int i = 0; i < 60; ++i) {
      std::string pinyin;
      std::string name = role->GetRandomName(pinyin, gender);
      // Name and pinyin are stored as one string, so a pinyin taken from a different part than the
      // name would show up as an unexpected entry.
      names[gender].insert(name + "/" + pinyin);
    }
  EXPECT_EQ(names[1], (std::set<std::string>{"甲子/jia3zi3", "丙子/bing3zi3", "丁子/ding1zi3"}));
  const std::set<std::string> female{"乙女/yi3nv3", "丙女/bing3nv3", "丁女/ding1nv3"};
  for (int gender : {2, 0, 5}) EXPECT_EQ(names[gender], female) << gender;

  role->ReleaseNameCfg();
  EXPECT_TRUE(role->mListName1CfgIdMale.empty());
  EXPECT_TRUE(role->mListName3CfgIdFemale.empty());
  // Filled beforehand to show that a failed draw clears the output argument and does not leave the
  // caller with the pinyin of an earlier name.
  std::string pinyin = "old";
  EXPECT_EQ(role->GetRandomName(pinyin, 1), "");
  EXPECT_EQ(pinyin, "");
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[RoleMgr.GetRandomName] no name parts"));
}

TEST_F(RoleMgrCreateTest, RandomNamesAreTwoToSevenUtf16Units) {
  // "𠀀" is one character of two UTF-16 units.
  LoadParts<cfg::Name1Cfg>({{1, "欧", "ou1", 0}, {2, "𠀀𠀀𠀀", "x", 0}});
  LoadParts<cfg::Name3Cfg>({{1, "", "", 0}, {2, "阳", "yang2", 0}, {3, "风风风风风风", "f", 0}});
  role->processName();
  std::set<std::string> drawn;
  // Many draws are needed for both halves of the check: all four allowed names have to turn up,
  // and neither of the two combinations with a forbidden length may.
  for (int i = 0; i < 200; ++i) {
    std::string pinyin;
    drawn.insert(role->GetRandomName(pinyin, 1));
  }
  // 欧 (1), 欧阳 (2), 欧风×6 (7), 𠀀×3 (6), 𠀀×3阳 (7), 𠀀×3风×6 (12).
  EXPECT_EQ(drawn, (std::set<std::string>{"欧阳", "欧风风风风风风", "𠀀𠀀𠀀", "𠀀𠀀𠀀阳"}));

  // Tables that give no name of an allowed length: none, and the log says why.
  LoadParts<cfg::Name1Cfg>({{1, "欧", "ou1", 0}});
  LoadParts<cfg::Name3Cfg>({{1, "", "", 0}});
  role->processName();
  std::string pinyin;
  EXPECT_EQ(role->GetRandomName(pinyin, 2), "");
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "give no name of 2 to 7 characters"));

  // Both borders are tried from each side: one unit is refused and two are allowed, seven are
  // allowed and eight refused. Four 𠀀 make eight units and are refused, though a reader sees only
  // four characters.
  for (auto [name, allowed] : {std::pair{"", false}, {"李", false}, {"李白", true},
                               {"一二三四五六七", true}, {"一二三四五六七八", false},
                               {"𠀀𠀀𠀀𠀀", false}, {"ab", true}})
    EXPECT_EQ(RoleMgr::IsNameLengthAllowed(name), allowed) << name;
}

TEST_F(RoleMgrCreateTest, CreateRoleSendsOneRequestAndRefusesWhatTheServerWouldRefuse) {
  ConnectWithoutRole();
  // Refused here, nothing sent: an unknown body, a name too short, a name too long.
  role->CreateRole(999, 0, "李逍遥", "li3xiao1yao2");
  role->CreateRole(101, 0, "李", "li3");
  role->CreateRole(101, 0, "一二三四五六七八", "");
  // Each refused call adds exactly one code. The unknown body has a local code of its own, while
  // the two length errors reuse the codes of the server's reply, so a listener can treat them
  // alike.
  EXPECT_EQ(failed, (std::vector<int>{RoleMgr::kCreateRefusedLocally, SCreateRole::EMPTY_NAME,
                                      SCreateRole::EXCEED_MAX_NAME_LENGTH}));
  role->CreateRole(102, 1, "李灵儿", "li3ling2er2");
  auto req = server.Expect<CCreateRole>();
  ASSERT_TRUE(req) << "the first frame is the accepted request";
  EXPECT_EQ(req->roleCfgId, 102);
  EXPECT_EQ(req->roleType, 1);
  EXPECT_EQ(req->roleName, "李灵儿");
  EXPECT_EQ(req->roleNamePinyin, "li3ling2er2");
  EXPECT_EQ(req->account, "user-1");
  // The manager now waits for the creation reply and for nothing else.
  EXPECT_EQ(mgr->WaittingMsgIds(), std::set<std::int32_t>{SCreateRole::TYPE});

  // A refusal from the server is passed on with its code.
  SCreateRole refused;
  refused.code = SCreateRole::DUPLICATE_NAME;
  // The reply goes straight to the handler, so the change is complete when the call returns.
  role->OnSCreateRole(refused);
  EXPECT_EQ(failed.back(), SCreateRole::DUPLICATE_NAME);
  EXPECT_TRUE(Shown("CreateRolePanel"));

  // Success: the connection manager logs the new role in and the panel is destroyed.
  std::vector<std::int64_t> created;
  // The handler writes to a local vector, so it is removed before the test ends; the event
  // outlives this scope.
  auto token = RoleEvent::OnCreateRoleSuccess.Add([&](std::int64_t id) { created.push_back(id); });
  SCreateRole ok;
  // The code is left at its default, which means success; only the new role's id is needed for the
  // login that follows.
  ok.roleId = 4242;
  role->OnSCreateRole(ok);
  RoleEvent::OnCreateRoleSuccess.Remove(token);
  EXPECT_EQ(created, std::vector<std::int64_t>{4242});
  EXPECT_TRUE(mgr->IsNewUser());
  // Cached is stricter than Shown: a panel that was merely hidden would still be cached and fail
  // here.
  EXPECT_FALSE(Cached("CreateRolePanel"));
  auto login = server.Expect<CLoginRole>();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->roleId, 4242);
}

TEST_F(RoleMgrCreateTest, RenameSendsAllowedNamesAndAppliesTheReply) {
  ConnectWithoutRole();
  std::vector<int> results;
  auto token = RoleEvent::OnChangePlayerName.Add([&](int r) { results.push_back(r); });
  role->ChangePlayerNameInputEnd2("一二三四五六七八");
  // A name that is too long is answered at once through the same event as a server reply, so the
  // caller needs only one listener.
  EXPECT_EQ(results, std::vector<int>{role::msg::SChangePlayerName::OutOfLenght});
  role->ChangePlayerNameInputEnd2("新名字");
  auto req = server.Expect<role::msg::CChangePlayerName>();
  ASSERT_TRUE(req);
  EXPECT_EQ(req->name, "新名字");

  // Known old values, so that the refused reply can be shown to leave both the name and its pinyin
  // alone.
  role->RoleName = "旧名";
  role->RoleNamePinyin = "jiu4ming2";
  role::msg::SChangePlayerName kept;
  kept.result = role::msg::SChangePlayerName::AlreadyHas;
  role->OnSChangePlayerName(kept);
  EXPECT_EQ(role->RoleName, "旧名");
  EXPECT_EQ(role->RoleNamePinyin, "jiu4ming2");
  // The result stays at its default of 0, success. Name and pinyin are then taken from the reply,
  // not from what the player typed.
  role::msg::SChangePlayerName renamed;
  renamed.newName = "新名字";
  renamed.newNamePinyin = "xin1ming2zi4";
  role->OnSChangePlayerName(renamed);
  RoleEvent::OnChangePlayerName.Remove(token);
  EXPECT_EQ(role->RoleName, "新名字");
  EXPECT_EQ(role->RoleNamePinyin, "xin1ming2zi4");
  // In order: 3 from the local length check, 1 for the name already taken, 0 for the rename that
  // went through. Listeners hear refusals as well as successes.
  EXPECT_EQ(results, (std::vector<int>{3, 1, 0}));
  EXPECT_TRUE(log->Contains("ChangePlayerNameResult:1"));
}

TEST_F(RoleMgrCreateTest, JoiningASchoolNeedsItsRowAndTheJoinTaskInProgress) {
  ConnectWithoutRole();
  // Only schools 1 and 2 exist, so 3 serves below as the unknown one.
  std::vector<cfg::MenPaiCfg> schools(2);
  schools[0].menPai = 1;
  schools[1].menPai = 2;
  cfg::MenPaiCfg::Load(tools::TableWriter::Write(schools));
  cfg::Consts::TASK_CFG_ID_JOIN_MENPAI = 77;

  struct Case {
    int menpai;
    std::optional<int> state;
    const char* logged;
  };
  // The cases follow the checks one by one: no row for the school, no active task, and a task in a
  // state other than in progress. Each returns false and logs its own error.
  for (const Case& c : {Case{3, 1, "[RoleMgr.JoinMenpai]menpai is not exist, menpai=3"},
                        Case{1, std::nullopt, "[RoleMgr.JoinMenpai]select menpai task is not active"},
                        Case{1, 2, "[RoleMgr.JoinMenpai]select menpai task state is wrong"}}) {
    growth->taskState = c.state;
    EXPECT_FALSE(role->JoinMenpai(c.menpai)) << c.logged;
    EXPECT_TRUE(log->Contains(engine::LogKind::Error, c.logged)) << c.logged;
  }
  growth->taskState = RoleMgr::kTaskInProgress;
  // The refused joins may have recorded queries too; clearing them leaves just the one made by the
  // accepted join.
  growth->calls.clear();
  EXPECT_TRUE(role->JoinMenpai(2));
  EXPECT_EQ(growth->calls, std::vector<std::string>{"task 77"});
  auto req = server.Expect<role::msg::CJoinMenpai>();
  ASSERT_TRUE(req) << "the refused joins sent nothing";
  EXPECT_EQ(req->menpai, 2);

  int joined = 0;
  auto token = RoleEvent::OnJoinMenpai.Add([&] { ++joined; });
  role::msg::SJoinMenpai reply;
  reply.menpai = 2;
  // The school changes only with this reply; sending the request does not set it. By the time
  // listeners are told, a single event has been raised.
  role->OnSJoinMenpai(reply);
  RoleEvent::OnJoinMenpai.Remove(token);
  EXPECT_EQ(role->MenPai, 2);
  EXPECT_EQ(joined, 1);
}

TEST_F(RoleMgrCreateTest, SchoolTransferChecksThenMigratesOnSuccessOnly) {
  ConnectWithoutRole();
  std::vector<cfg::TranMenpaiConstCfg> consts(1);
  consts[0].id = 1;
  consts[0].cdTime = 600;
  consts[0].itemId = 900;
  consts[0].needLevel = 30;
  cfg::TranMenpaiConstCfg::Load(tools::TableWriter::Write(consts));
  std::vector<cfg::TranMenpaiCfg> rows;
  // Each row lists one entry per school, so school n has position n-1: in the skill row, school 1
  // has 11 and school 3 has 13. The starting numbers differ by row, so the recorded steps show
  // which row they came from.
  for (auto [type, first] : {std::pair{cfg::TranType::Skill, 11}, {cfg::TranType::Trick, 21},
                             {cfg::TranType::Achieve, 61}, {cfg::TranType::Spot, 51}}) {
    cfg::TranMenpaiCfg row;
    row.id = static_cast<int>(rows.size()) + 1;
    row.tranType = type;
    row.listId = {first, first + 1, first + 2, first + 3};
    rows.push_back(row);
  }
  cfg::TranMenpaiCfg::Load(tools::TableWriter::Write(rows));

  const double now = engine::Clock::RealTime();
  role->MenPai = 0;
  role->Level = 30;
  // Half a second ahead of the fake clock, so the cooldown is still running when the last step
  // below reaches that check.
  role->TransMenPaiTime = static_cast<float>(now + 0.5);
  struct Step {
    std::function<void()> set;
    const char* logged;
  };
  // The steps build on each other: each one mends only what the step before was refused for, so
  // the next check is reached. This fixes the order as school, item, level, cooldown; moving a
  // step would bring up a different message.
  for (const Step& s :
       {Step{[] {}, "[RoleMgr.ChangeSTranMenpai] not have menpai"},
        Step{[&] { role->MenPai = 1; }, "[RoleMgr.ChangeSTranMenpai] not have tran menpai item"},
        Step{[&] {
               // The item is supplied and the level lowered in the same step, otherwise the item
               // check would still answer first.
               growth->items[900] = 1;
               role->Level = 29;
             },
             "[RoleMgr.ChangeSTranMenpai] not have need level"},
        Step{[&] { role->Level = 30; }, "[RoleMgr.ChangeSTranMenpai]have trans menupai time"}}) {
    s.set();
    role->ChangeSTranMenpai(3);
    EXPECT_TRUE(log->Contains(engine::LogKind::Error, s.logged)) << s.logged;
  }
  // One millisecond more than the half second set above, just enough for the cooldown to end.
  AdvanceRealClock(0.501);
  role->ChangeSTranMenpai(3);
  auto req = server.Expect<role::msg::CTranMenpai>();
  ASSERT_TRUE(req) << "the refused transfers sent nothing";
  EXPECT_EQ(req->desMenpai, 3);

  std::vector<int> transferred;
  auto token = RoleEvent::OnSTranMenpai.Add([&](int m) { transferred.push_back(m); });
  role::msg::STranMenpai busy;
  busy.destMenpai = 3;
  busy.result = role::msg::STranMenpai::UpgradingSkill;
  // Kept to show that a refusal by the server does not start a new cooldown.
  const float cooldown = role->TransMenPaiTime;
  role->OnSTranMenpai(busy);
  EXPECT_EQ(role->MenPai, 1);
  EXPECT_EQ(role->TransMenPaiTime, cooldown);
  EXPECT_TRUE(growth->calls.empty());
  EXPECT_TRUE(transferred.empty());

  role::msg::STranMenpai done;
  done.destMenpai = 3;
  role->OnSTranMenpai(done);
  RoleEvent::OnSTranMenpai.Remove(token);
  // The steps run in the order of the rows and are enclosed by one begin and one end. With a move
  // from school 1 to 3, each goes from the first entry of its row to the third.
  EXPECT_EQ(growth->calls, (std::vector<std::string>{"begin", "0:11>13", "6:61>63", "5:51>53",
                                                     "end"}))
      << "the trick row migrates nothing";
  EXPECT_EQ(role->MenPai, 3);
  // The new cooldown is the current time plus the 600 seconds of cdTime. The field is a float, so
  // the expected value is narrowed in the same way before comparing.
  EXPECT_FLOAT_EQ(role->TransMenPaiTime, static_cast<float>(engine::Clock::RealTime() + 600));
  EXPECT_EQ(transferred, std::vector<int>{3});
}

TEST_F(RoleMgrCreateTest, SexChangeNeedsItsItemAndTakesTheSexOfTheNewBody) {
  ConnectWithoutRole();
  cfg::Consts::TRAN_SEX_ITEM_CFG_ID = 901;
  // Without a bag the item counts as missing.
  hub::Hub::Install<hub::IBag>(nullptr, "test");
  role->ChangeSTranSex();
  EXPECT_TRUE(log->Contains("[ItemMgr.GetItemNum]"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[RoleMgr.ChangeSTranSex]"));
  Install(growth);
  // The bag is back but holds no item 901, so this is still refused. Only the third call, with two
  // of them, reaches the server.
  role->ChangeSTranSex();
  growth->items[901] = 2;
  role->ChangeSTranSex();
  ASSERT_TRUE(server.Expect<role::msg::CTranSex>()) << "the refused change sent nothing";

  int changed = 0;
  auto token = RoleEvent::OnSTranSex.Add([&] { ++changed; });
  // The reply names the body; the sex is read from it, whatever the record held.
  struct Case {
    int roleCfgId;
    bool wasMale;
    bool isMale;
    int cfgId;
    int events;
  };
  role->RoleCfgId = 101;
  // The first case goes from female to female and the third from male to male, which shows that
  // the sex is set from the body and not toggled. Body 555 has no row, so sex and body stay as
  // they were and no event is raised. The event counts add up over the cases.
  for (const Case& c : {Case{102, false, false, 102, 1}, Case{101, false, true, 101, 2},
                        Case{101, true, true, 101, 3}, Case{555, true, true, 101, 3}}) {
    role->IsMale = c.wasMale;
    role::msg::STranSex reply;
    reply.roleCfgId = c.roleCfgId;
    role->OnSTranSex(reply);
    EXPECT_EQ(role->IsMale, c.isMale) << c.roleCfgId;
    EXPECT_EQ(role->RoleCfgId, c.cfgId) << c.roleCfgId;
    EXPECT_EQ(changed, c.events) << c.roleCfgId;
  }
  RoleEvent::OnSTranSex.Remove(token);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[RoleMgr.OnSTranSex] roleCfgId is not exist"));
}

TEST_F(RoleMgrCreateTest, SchoolAndSexNames) {
  std::vector<cfg::MenPaiCfg> schools(1);
  schools[0].menPai = 2;
  schools[0].name = "剑侠";
  schools[0].pinyin = "jian4xia2";
  cfg::MenPaiCfg::Load(tools::TableWriter::Write(schools));
  struct Case {
    int menPai;
    std::string text;
  };
  // 0 and 6 have fixed texts and need no table row. 2 is read from the table, and numbers without
  // a row give an empty string. The result is the same with and without tts: the name is returned,
  // not the pinyin.
  for (const Case& c : {Case{0, "无门派"}, Case{2, "剑侠"}, Case{6, "全部门派"}, Case{5, ""},
                        Case{7, ""}, Case{-1, ""}, Case{3, ""}})
    for (bool tts : {false, true}) EXPECT_EQ(role->GetMenPai(c.menPai, tts), c.text) << c.menPai;
  for (auto [sex, text] : {std::pair{1, "男性"}, {2, "女性"}, {0, ""}, {3, ""}})
    for (bool tts : {false, true}) EXPECT_EQ(role->whichSex(sex, tts), text) << sex;
  // GetSex takes whether the role is male, whereas whichSex takes the gender number, so true
  // matches 1 and false matches 2.
  EXPECT_EQ(role->GetSex(true, true), "男性");
  EXPECT_EQ(role->GetSex(false, false), "女性");
}

// A new player from the login's code 1 to the finished login, by gestures: the panel's first
// prompt, a double tap on the sex, one on the name, one to confirm; a second confirmation while
// the request is on its way sends nothing.
TEST_F(RoleMgrCreateTest, ANewPlayerCreatesARoleByGesturesAndLogsIn) {
  // Replies here travel over the connection and have to reach the role manager by themselves,
  // unlike in the tests above that call its OnS methods directly.
  role->Init();
  ConnectWithoutRole(false);
  EXPECT_EQ(Spoken(), std::vector<std::string>{"创建选性别当前男"});
  // Right moves on to female and left goes back to male, so the role is created with the first
  // body, 101, after both choices have been spoken.
  Gesture(SwipeDirection::Right);
  Gesture(SwipeDirection::Left);
  DoubleTap();
  DoubleTap();
  DoubleTap();
  // The fourth tap is the second confirmation. It must neither speak nor send; the spoken list
  // below and the next frame the server reads check this.
  DoubleTap();
  EXPECT_EQ(Spoken(), (std::vector<std::string>{"创建选性别当前男", "女", "男", "选名名字李逍遥",
                                                "确认李逍遥"}));
  // Frames have to keep running while the server waits.
  auto req = ExpectWhilePumping<CCreateRole>();
  ASSERT_TRUE(req);
  EXPECT_EQ(req->roleCfgId, 101);
  EXPECT_EQ(req->roleType, 0);
  EXPECT_EQ(req->roleName, "李逍遥");
  EXPECT_EQ(req->roleNamePinyin, "li3xiao1yao2");
  EXPECT_EQ(req->account, "user-1");

  SCreateRole created;
  created.roleId = 9001;
  created.roleCfgId = 101;
  created.roleName = "李逍遥";
  ASSERT_TRUE(server.Send(created));
  // The next frame is the role login: the second confirmation sent no second request.
  auto login = ExpectWhilePumping<CLoginRole>();
  ASSERT_TRUE(login) << "got type " << (server.LastFrame() ? server.LastFrame()->type : 0);
  EXPECT_EQ(login->roleId, 9001);
  EXPECT_FALSE(Cached("CreateRolePanel"));

  SLoginRole loginRole;
  loginRole.roleId = 9001;
  loginRole.roleName = "李逍遥";
  loginRole.roleNamePinyin = "li3xiao1yao2";
  loginRole.roleCfgId = 101;
  role::msg::SRoleInfo info;
  info.roleInfo.level = 1;
  info.roleInfo.menPai = 0;
  SLoginFinished finished;
  // The three messages go out together, the role's data ahead of the finish, so name, body and
  // level are already set when the status turns to Online.
  ASSERT_TRUE(server.SendBatch({&loginRole, &info, &finished}));
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Online; }));
  EXPECT_EQ(loginFinished, std::vector<bool>{false});
  EXPECT_EQ(role->RoleId, 9001);
  EXPECT_EQ(role->RoleName, "李逍遥");
  EXPECT_TRUE(role->IsMale);
  EXPECT_EQ(role->Level, 1);
  // Five texts have been spoken before this point, so the success message is the sixth, at index
  // 5. Waiting for the size first keeps the access within the list.
  ASSERT_TRUE(PumpUntil([&] { return Spoken().size() > 5; }));
  EXPECT_EQ(Spoken()[5], "创建成功");
}

}  // namespace

}  // namespace role_mgr_create_test
