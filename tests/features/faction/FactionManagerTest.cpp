// The faction manager: every request's checks in order with the line logged or the request sent
// (the founding's trimmed texts and length bounds, the rights of the player's post, a post
// without a row); the handlers' state and events (the own standing, a kept list of factions, a
// search that found nothing, snapshots with a repeated role and the cap, members and
// applications coming and going, a refused expulsion keeping the member, post changes, a voice
// notice only with a faction record and a voice-service id, leaving and what it keeps); the
// application and exercise reminders; the last faction fight's text, the living skills a level
// opens, the factions with room and the member order; the role's faction cleared; which lists the
// manager sets alone and which it joins; and the faction's answers in the hub.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/SocialTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "features/faction/FactionEvent.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionModule.h"
#include "features/faction/FactionMsg.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/RoleEvent.h"
#include "login/OnlineMgr.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "shell/ShellTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/EventRecorder.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace faction_manager_test {

namespace {

using namespace faction::msg;
using FE = faction::FactionEvents;
using HT = HintController::HintType;
using Lines = std::vector<std::string>;
using Mgr = faction::FactionManager;
using testsupport::Deliver;

// The id the fake role answers with, so the manager takes a post change for 1001 as the player's
// own. Any other id is another member.
constexpr std::int64_t kMe = 1001;
// The three bounds SetUp writes into the config. The fake role's starting figures pass all of them
// (level 40 against 30 and 15, gold 1000 against 500), so a case that wants a refusal lowers just
// one figure, to the bound minus one.
constexpr int kCreateLevel = 30;
constexpr int kJoinLevel = 15;
constexpr int kCreateGold = 500;

// The player's role, the faction function and the living skills.
struct Others : hub::IRole, hub::IGuide, hub::ISkills {
  std::int64_t RoleId() override { return kMe; }
  int Level() override { return level; }
  int Gold() override { return gold; }
  // With open false only the faction function is closed. Every other function still reads as open,
  // so a check against the wrong function would let a closed case through and fail the test.
  bool IsFunctionOpen(int function) override { return open || function != cfg::Function::Faction; }
  bool CanUpgradeAnyExercise() override { return canUpgrade; }
  // The starting figures pass every check. The request table assigns a fresh Others before each
  // case, so what one case lowers never reaches the next.
  bool open = true;
  int level = 40;
  int gold = 1000;
  bool canUpgrade = false;
};

// The posts: the leader with every right, the deputy with every right but the mail, the elder
// who may only approve, the plain member with none; the hall master (3) has no row. A second
// row for the elder further down is never read.
void LoadPosts() {
  // The row's key and its post are set apart on purpose: key 3 carries post 2, for example. A
  // lookup that took the post for the key would find another post's rights.
  auto post = [](int id, int job, bool agree, bool kick, bool notice, bool mail) {
    cfg::FactionManagerCfg row;
    row.id = id;
    row.factionJob = job;
    row.agreeJion = agree;
    row.kick = kick;
    row.sendNotice = notice;
    row.sendMail = mail;
    row.name = "post" + std::to_string(job);
    return row;
  };
  // The last row repeats post 2 with its rights turned round: it may not approve but may expel. If
  // the lookup took the later row, the elder's approvals would be refused and his expulsion let
  // through, and the request table would fail on both.
  cfg::FactionManagerCfg::Load(tools::TableWriter::Write(std::vector<cfg::FactionManagerCfg>{
      post(1, 0, true, true, true, true), post(2, 1, true, true, true, false),
      post(3, 2, true, false, false, false), post(4, 4, false, false, false, false),
      post(5, 2, false, true, true, true)}));
}

// The faction levels: level 1 holds 3 members and opens living type 7, level 2 holds 5 and
// opens 8; level 3 opens 9 and has a row keyed apart from its level.
void LoadLevels() {
  // The key and the level are separate arguments because the third row needs them to differ: key
  // 30 for level 3.
  auto level = [](int id, int lv, int maxPeople, std::vector<std::int32_t> skills) {
    cfg::FactionCfg row;
    row.id = id;
    row.level = lv;
    row.maxPeople = maxPeople;
    row.LivingSkill = std::move(skills);
    return row;
  };
  cfg::FactionCfg::Load(tools::TableWriter::Write(std::vector<cfg::FactionCfg>{
      level(1, 1, 3, {7}), level(2, 2, 5, {8}), level(30, 3, 9, {9})}));
}

// The level of 35 is a fixed figure that the hub's member answer is compared with later; the
// online flag matters to the member order. Applications and members share this record, so both
// kinds of test build on it.
FactionBaseRoleInfo Role(std::int64_t id, const std::string& name, bool online = true) {
  FactionBaseRoleInfo r;
  r.roleId = id;
  r.name = name;
  r.namePinyin = name + "py";
  r.level = 35;
  r.online = online;
  return r;
}

// The defaults make a plain member (post 4) who is online. A test names only the arguments it is
// about, and the order test sets them all.
FactionMemberInfoTo Member(std::int64_t id, const std::string& name, int job = 4,
                           bool online = true, int combat = 100, int meritHistory = 0) {
  FactionMemberInfoTo m;
  m.roleInfo = Role(id, name, online);
  m.roleInfo.totalCombat = combat;
  m.job = job;
  m.meritHistory = meritHistory;
  return m;
}

// By default a faction has level 1 and counts one member. That count is the server's figure in the
// record; it does not follow the members a test delivers through Members.
FactionInfoTo Info(int id, int level = 1, int memberNum = 1, const std::string& notice = "") {
  FactionInfoTo f;
  f.id = id;
  f.name = "f" + std::to_string(id);
  f.level = level;
  f.memberNum = memberNum;
  f.noticeUrl = notice;
  return f;
}

// The player's standing: in faction `id` (0: none) with post `job`.
void Standing(int id, int job, int merit = 0) {
  // Goes in as a server message, so the manager's own handler stores it and raises the event
  // recorded as myInfo. Tests that compare events afterwards call Events() first to drop that
  // line.
  Deliver<SMyFactionRoleInfo>([&](SMyFactionRoleInfo& m) {
    m.id = id;
    m.job = job;
    m.meritCurrent = merit;
  });
}
void Record(const FactionInfoTo& info) {
  // Needs no standing before it: the handler stores the record it is given, after its notice has
  // been checked. An id of 0 in the standing and a stored record can therefore exist side by side,
  // which the living skill test uses.
  Deliver<SMyFactionInfo>([&](SMyFactionInfo& m) { m.info = info; });
}
void Members(std::vector<FactionMemberInfoTo> records) {
  Deliver<SFactionMembers>([&](SFactionMembers& m) { m.members = std::move(records); });
}
void Applications(std::vector<FactionBaseRoleInfo> records) {
  Deliver<SFactionApplications>(
      [&](SFactionApplications& m) { m.applications = std::move(records); });
}
void Applied(const FactionBaseRoleInfo& record) {
  Deliver<SAddFactionApplication>([&](SAddFactionApplication& m) { m.roleInfo = record; });
}
void Withdrawn(std::int64_t id) {
  Deliver<SDeleteFactionApplication>(
      [&](SDeleteFactionApplication& m) { m.applicationRoleId = id; });
}
void JobChange(std::int64_t id, int job) {
  // The same message serves the player and the other members. The manager tells them apart by
  // comparing the id with the role's own.
  Deliver<SFactionJobChange>([&](SFactionJobChange& m) {
    m.roleId = id;
    m.job = job;
  });
}
void Notice(const std::string& url) {
  Deliver<SFactionNotice>([&](SFactionNotice& m) { m.url = url; });
}

// The role ids held as members, ascending.
std::vector<std::int64_t> MemberIds() {
  std::vector<std::int64_t> out;
  for (const auto& [id, record] : Mgr::Instance().RoleId2MembersInfo()) out.push_back(id);
  return out;
}

}  // namespace

// Runs the real manager between a faked role below and recorded events above. Tests deliver server
// messages or call requests, then compare the manager's state, the log lines and the event lines.
// Events(), Errors() and Warnings() hand over what has gathered since the last call and empty it,
// so a bare call to one of them throws away the lines of the preparation.
class FactionManagerTest : public ShellTest, public testsupport::EventRecorder {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    hints = HintController::Instance();
    // One object stands behind all three hub interfaces. A test that changes others->level or
    // others->canUpgrade is thus seen by the manager at its next question, with nothing to
    // register again.
    others = std::make_shared<Others>();
    // The providers sit in optionals so that they can be put in place here, once the shell is up,
    // and taken down at a chosen point in TearDown instead of in the destructor.
    role.emplace(testsupport::kUse, others);
    guide.emplace(testsupport::kUse, others);
    skills.emplace(testsupport::kUse, others);
    using C = cfg::Consts;
    // These are static values shared by the whole test program, so TearDown has to set each of
    // them back to zero. A bound added here needs its line there too.
    C::FACTION_CREATE_LEVEL = kCreateLevel;
    C::FACTION_JOIN_LEVEL = kJoinLevel;
    C::FACTION_CREATE_GOLD = kCreateGold;
    C::FACTION_NAME_MIN_LENGTH = 2;
    C::FACTION_NAME_MAX_LENGTH = 4;
    LoadPosts();
    LoadLevels();
    faction::InstallFaction();
    faction::FactionManagerInit();
    OnlineMgr::Reset();
    Frame();

    // Each event becomes one line of text, with its argument in brackets if it has one: a list of
    // two factions is recorded as list(2). Comparing the lines checks which events came, how
    // often, in what order and with what value.
    Join(FE::OnMyInfoChange, [this] { Say("myInfo"); });
    Join(FE::OnGetMyFactionInfo, [this] { Say("myFaction"); });
    Join(FE::OnGetFactionApplications, [this] { Say("applications"); });
    Join(FE::OnApplicationsChange, [this] { Say("applicationsChange"); });
    Join(FE::OnGetFactionList,
         [this](const std::vector<FactionInfoTo>& list) { Say("list", list.size()); });
    // A search without a result passes a null pointer, which is recorded as -1. No faction in
    // these tests has that id, so found(-1) can only mean nothing was found.
    Join(FE::OnGetFactionInfo, [this](const FactionInfoTo* f) { Say("found", f ? f->id : -1); });
    Join(FE::OnCreateFaction, [this](int r) { Say("create", r); });
    Join(FE::OnJoinFaction, [this](int r) { Say("join", r); });
    Join(FE::OnAgreeApplication, [this](int r) { Say("agree", r); });
    Join(FE::OnDisagreeApplication, [this](int r) { Say("disagree", r); });
    Join(FE::OnMyKickMember, [this](int r) { Say("myKick", r); });
    Join(FE::OnOtherKickMember, [this](std::int64_t id) { Say("otherKick", id); });
    Join(FE::OnGetFactionMember, [this] { Say("members"); });
    Join(FE::OnGetFactionLog, [this] { Say("log"); });
    Join(FE::OnGetFactionEvent, [this] { Say("events"); });
    Join(FE::OnImpeach, [this](int r) { Say("impeach", r); });
    Join(FE::OnQuit, [this](int r) { Say("quit", r); });
    Join(FE::OnIsKicked, [this] { Say("kicked"); });
    Join(FE::OnSetJob, [this](int r) { Say("setJob", r); });
    Join(FE::OnFactionMemberJobChange, [this](std::int64_t id) { Say("jobChange", id); });
    Join(FE::OnFactionNoticeChange, [this] { Say("notice"); });
    Join(FE::OnFactionMeritChange, [this] { Say("merit"); });
    Join(FE::OnImpeachDaysChange, [this] { Say("impeachDays"); });
    Join(FE::OnChangeFactionName, [this](int r) { Say("rename", r); });
    // Last in the set-up, so that whatever the start of the shell and the manager logged or raised
    // is gone and a test can compare against the full list of lines.
    log->Clear();
    events.clear();
  }

  void TearDown() override {
    // The recorder's listeners hold a pointer to this fixture, so they go first. The manager is a
    // single instance that outlives the test, and its state is reset next so that no faction is
    // carried into the following test.
    LeaveAll();
    M().Reset();
    cfg::FactionManagerCfg::Reset();
    cfg::FactionCfg::Reset();
    using C = cfg::Consts;
    C::FACTION_CREATE_LEVEL = 0;
    C::FACTION_JOIN_LEVEL = 0;
    C::FACTION_CREATE_GOLD = 0;
    C::FACTION_NAME_MIN_LENGTH = 0;
    C::FACTION_NAME_MAX_LENGTH = 0;
    // The fakes are taken down in the reverse of the order they were put in, after the manager has
    // been reset and before the shell goes.
    skills.reset();
    guide.reset();
    role.reset();
    OnlineMgr::Reset();
    ShellTest::TearDown();
  }

  Lines Errors() { return testsupport::TakeErrors(*log); }
  Lines Warnings() { return testsupport::TakeWarnings(*log); }
  static Mgr& M() { return Mgr::Instance(); }
  bool Hint(HT type) const { return hints->HasSpecificHintRaw(type); }

  HintController* hints = nullptr;
  std::shared_ptr<Others> others;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::ISkills, Others>> skills;
};

// --- Requests ----------------------------------------------------------------------------------

TEST_F(FactionManagerTest, EachRequestRunsItsChecksInOrderAndSendsOnlyWhenAllPass) {
  // One row of the table: prepare, ask, then compare three things, namely the returned flag, the
  // logged line and the request kept for sending. Since the error is compared with the complete
  // list of logged errors, a request that logged a second line on its way out fails as well.
  struct Case {
    const char* what;
    std::function<void()> before;  // the player's standing, role and function
    std::function<bool()> request;
    std::string error;                       // the one line logged, "" for none
    std::shared_ptr<Net::Message> expected;  // what is kept to be sent, null for nothing
    bool alone = false;  // sent with no reply awaited (what goes out: FactionFramesTest)
  };
  // These helpers set up who is asking. Only one state is changed by each, and the loop clears the
  // manager before them, so outside has nothing to do: a cleared manager is in no faction.
  auto closed = [this] { others->open = false; };
  auto outside = [] {};
  auto leader = [] { Standing(5, 0); };
  auto deputy = [] { Standing(5, 1); };
  auto elder = [] { Standing(5, 2); };
  auto hallMaster = [] { Standing(5, 3); };  // a post without a row: no rights
  auto plain = [] { Standing(5, 4); };
  using testsupport::Make;
  // Four characters of three bytes each, and five.
  const std::string four = "\xe5\xa4\xa9\xe4\xb8\x8b\xe7\xac\xac\xe4\xb8\x80";
  // Five characters make fifteen bytes, and the four before them make twelve. With the upper bound
  // at 4, a count of bytes would refuse both names, while a count of characters refuses only this
  // one.
  const std::string five = four + "\xe5\xb8\xae";
  // A row whose state breaks two rules at once fixes the order of the checks, and the rest break a
  // single rule. The expected texts are compared letter by letter, uneven spaces included, so a
  // change to a log line in the manager must be made here too.
  const std::vector<Case> cases = {
      {"create, closed", closed, [] { return M().createFaction("ab", "a b"); },
       "[FactionManager.createFaction]  function Faction not open", nullptr},
      // The function is tested before the standing.
      {"create in a faction, closed",
       [&] {
         // Both refusals apply here, being in a faction and having the function closed. Only the
         // line of the function check is expected, which proves that it runs first and ends the
         // request.
         plain();
         closed();
       },
       [] { return M().createFaction("ab", "a b"); },
       "[FactionManager.createFaction]  function Faction not open", nullptr},
      {"create in a faction", plain, [] { return M().createFaction("ab", "a b"); },
       "[FactionManager.createFaction]  in faction", nullptr},
      {"create, one character", outside, [] { return M().createFaction("a", ""); },
       "[FactionManager.createFaction]  name.Length too short", nullptr},
      // Surrounding spaces never count.
      {"create, one character in spaces", outside, [] { return M().createFaction("  a  ", ""); },
       "[FactionManager.createFaction]  name.Length too short", nullptr},
      {"create, five characters", outside, [&] { return M().createFaction(five, ""); },
       "[FactionManager.createFaction]  name.Length too long", nullptr},
      {"create, level low", [this] { others->level = kCreateLevel - 1; },
       [] { return M().createFaction("ab", ""); }, "[FactionManager.createFaction]  level low",
       nullptr},
      {"create, no gold", [this] { others->gold = kCreateGold - 1; },
       [] { return M().createFaction("ab", ""); }, "[FactionManager.createFaction]  no gold",
       nullptr},
      {"create at the lowest length, trimmed", outside,
       [] { return M().createFaction(" ab\t", "  a b "); }, "",
       Make<CCreateFaction>([](CCreateFaction& m) {
         // The space and the tab around the name are gone, and so are the outer spaces of the
         // second text, but its inner space stays. The name has four characters before trimming
         // and two after, just the lower bound.
         m.name = "ab";
         m.namePinyin = "a b";
       })},
      // Characters, not bytes, are counted.
      {"create at the highest length, just enough",
       [this] {
         // Level and gold stand exactly on their bounds and the request passes, so both bounds are
         // inclusive: level 30 is enough and 29 is not, gold 500 is enough and 499 is not.
         others->level = kCreateLevel;
         others->gold = kCreateGold;
       },
       [&] { return M().createFaction(four, "tian xia di yi"); }, "",
       Make<CCreateFaction>([&](CCreateFaction& m) {
         m.name = four;
         m.namePinyin = "tian xia di yi";
       })},
      {"join, closed", closed, [] { return M().joinFaction(9); },
       "[FactionManager.joinFaction]  function Faction not open", nullptr},
      {"join, level low", [this] { others->level = kJoinLevel - 1; },
       [] { return M().joinFaction(9); }, "[FactionManager.joinFaction]  level low", nullptr},
      {"join in a faction", plain, [] { return M().joinFaction(9); },
       "[FactionManager.joinFaction]    in faction ", nullptr},
      {"join", outside, [] { return M().joinFaction(9); }, "",
       Make<CJoinFaction>([](CJoinFaction& m) { m.id = 9; })},
      {"search in a faction", plain, [] { return M().searchFaction(9); },
       "[FactionManager.searchFaction]    in faction ", nullptr},
      // Searching has no function check.
      {"search, closed", closed, [] { return M().searchFaction(9); }, "",
       Make<CSearchFaction>([](CSearchFaction& m) { m.id = 9; })},
      {"faction list", outside, [] { return M().getFactionList(); }, "",
       Make<CFactionList>([](CFactionList&) {})},
      {"own faction", outside, [] { return M().GetMyFactionInfo(); }, "",
       Make<CMyFactionInfo>([](CMyFactionInfo&) {})},
      {"members outside", outside, [] { return M().getFactionMembers(); },
       "[FactionManager.getFactionMembers]   not in faction ", nullptr},
      {"members", plain, [] { return M().getFactionMembers(); }, "",
       Make<CFactionMembers>([](CFactionMembers&) {})},
      {"applications outside", outside, [] { return M().getApplicatons(); },
       "[FactionManager.getApplicatons]   not in faction ", nullptr},
      {"applications, plain member", plain, [] { return M().getApplicatons(); },
       "[FactionManager.getApplicatons]   no right ", nullptr},
      {"applications, post without a row", hallMaster, [] { return M().getApplicatons(); },
       "[FactionManager.getApplicatons]   no right ", nullptr},
      // The first row of the elder's post counts, not the later one.
      {"applications, elder", elder, [] { return M().getApplicatons(); }, "",
       Make<CFactionApplications>([](CFactionApplications&) {})},
      {"agree outside", outside, [] { return M().agreeApplication(20); },
       "[FactionManager.agreeApplication]   not in faction ", nullptr},
      {"agree, plain member", plain, [] { return M().agreeApplication(20); },
       "[FactionManager.agreeApplication]   no right ", nullptr},
      {"agree", elder, [] { return M().agreeApplication(20); }, "",
       Make<CAgreeFactionApplication>(
           [](CAgreeFactionApplication& m) { m.applicationRoleId = 20; })},
      {"disagree outside", outside, [] { return M().disagreeApplication(20); },
       "[FactionManager.disagreeApplication]   not in faction ", nullptr},
      {"disagree, plain member", plain, [] { return M().disagreeApplication(20); },
       "[FactionManager.disagreeApplication]   no right ", nullptr},
      {"disagree", elder, [] { return M().disagreeApplication(20); }, "",
       Make<CDisagreeFactionApplication>(
           [](CDisagreeFactionApplication& m) { m.applicationRoleId = 20; })},
      {"appoint outside", outside, [] { return M().setFactionJob(20, 2); },
       "[FactionManager.setFactionJob]   not in faction", nullptr},
      // No right is tested for an appointment.
      {"appoint, plain member", plain, [] { return M().setFactionJob(20, 0); }, "",
       Make<CSetFactionJob>([](CSetFactionJob& m) {
         // A plain member asks to hand out post 0, the leader's, and the request is still sent.
         // The only check on this side is that the player is in a faction.
         m.memberRoleId = 20;
         m.job = 0;
       })},
      {"kick outside", outside, [] { return M().kick(20); },
       "[FactionManager.kick]   not in faction ", nullptr},
      {"kick, elder", elder, [] { return M().kick(20); }, "[FactionManager.kick]   no right ",
       nullptr},
      {"kick", deputy, [] { return M().kick(20); }, "",
       Make<CKickOffFaction>([](CKickOffFaction& m) { m.memberRoleId = 20; })},
      {"mail outside", outside, [] { return M().sendMail("clip-1"); },
       "[FactionManager.sendMail]   not in faction ", nullptr},
      {"mail, deputy", deputy, [] { return M().sendMail("clip-1"); },
       "[FactionManager.sendMail]   no right ", nullptr},
      {"mail", leader, [] { return M().sendMail("clip-1"); }, "",
       Make<CSendFactionMail>([](CSendFactionMail& m) { m.url = "clip-1"; })},
      {"notice outside", outside, [] { return M().sendNotice("clip-2"); },
       "[FactionManager.sendNotice]   not in faction ", nullptr},
      {"notice, elder", elder, [] { return M().sendNotice("clip-2"); },
       "[FactionManager.sendNotice]   no right ", nullptr},
      {"notice", deputy, [] { return M().sendNotice("clip-2"); }, "", nullptr, true},
      // Leaving outside a faction is silent.
      {"quit outside", outside, [] { return M().quit(); }, "", nullptr},
      {"quit", leader, [] { return M().quit(); }, "", nullptr, true},
      {"impeach outside", outside, [] { return M().impeach(); },
       "[FactionManager.impeach]   not in faction ", nullptr},
      {"impeach as the leader", leader, [] { return M().impeach(); },
       "[FactionManager.impeach]   bangzhu can not impeach", nullptr},
      {"impeach", plain, [] { return M().impeach(); }, "",
       Make<CFactionImpeach>([](CFactionImpeach&) {})},
      {"log", outside, [] { return M().getFactionLog(); }, "",
       Make<CFactionLog>([](CFactionLog&) {})},
      {"events", outside, [] { return M().getFactionEvent(); }, "",
       Make<CFactionEvent>([](CFactionEvent&) {})},
      {"rename", outside, [] { return M().ChangeFactionNameInputEnd2("xy"); }, "",
       Make<CChangeFactionName>([](CChangeFactionName& m) { m.name = "xy"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order of the next steps matters. State and role are put back first, then the case
    // prepares itself, and only then are the kept request, the log and the events emptied. Emptied
    // any earlier, they would still hold what the preparation left behind.
    M().ClearRoleState();
    *others = Others{};
    c.before();
    OnlineMgr::Reset();
    Errors();
    events.clear();
    const bool sent = c.request();
    // A request that awaits no reply returns true yet leaves nothing kept, so its expected message
    // is null and the alone flag has to say that true is right. For the others, true and a kept
    // message go together.
    EXPECT_EQ(sent, c.expected != nullptr || c.alone);
    EXPECT_EQ(Errors(), c.error.empty() ? Lines{} : Lines{c.error});
    EXPECT_TRUE(testsupport::KeptIs(c.expected));
  }
}

// --- The player's standing and the faction's record --------------------------------------------

TEST_F(FactionManagerTest, TheOwnStandingIsStoredWholeAndTheRoleRecordTellsTheFactionToo) {
  // Every field gets a different number, so two fields swapped in the handler would show up in the
  // comparisons below.
  Deliver<SMyFactionRoleInfo>([](SMyFactionRoleInfo& m) {
    m.id = 5;
    m.job = 2;
    m.meritCurrent = 10;
    m.meritWeek = 20;
    m.meritHistory = 30;
    m.pkTimes = 40;
  });
  EXPECT_EQ(M().FactionId(), 5);
  EXPECT_EQ(M().Job(), 2);
  EXPECT_EQ(M().MeritCurrent(), 10);
  EXPECT_EQ(M().MeritWeek(), 20);
  EXPECT_EQ(M().MeritHistory(), 30);
  EXPECT_EQ(M().PkTimes(), 40);
  EXPECT_EQ(Events(), (Lines{"myInfo"}));
  // This path changes the id alone. No event is recorded for it, as the next comparison shows, and
  // the faction's record stays missing until the server sends one; code that reads Faction() after
  // a change of id must allow for null.
  RoleEvent::OnFactionId.Raise(8);
  EXPECT_EQ(M().FactionId(), 8);
  EXPECT_EQ(M().Faction(), nullptr);
  Record(Info(8, 2));
  ASSERT_NE(M().Faction(), nullptr);
  EXPECT_EQ(M().Faction()->level, 2);
  EXPECT_EQ(Events(), (Lines{"myFaction"}));
}

TEST_F(FactionManagerTest, AVoiceNoticeIsKeptOnlyOnTheFactionRecordAndOnlyAsAClipId) {
  // Before the faction's record there is nothing to hold it: no event, a warning.
  Standing(5, 4);
  Events();
  Notice("clip-1");
  EXPECT_EQ(M().Faction(), nullptr);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(Warnings(),
            (Lines{"[FactionManager.onSFactionNotice] no faction record, notice dropped"}));

  Record(Info(5, 1, 1, "clip-0"));
  Events();
  struct Case {
    std::string url;
    std::string kept;
    bool refused;  // logged as not a clip id
  };
  // The cases run one after another on the same record. A refused text leaves the notice empty,
  // and the notice event is still raised, so listeners learn that there is nothing to play. The
  // empty text is a valid way to have no notice and logs nothing.
  const std::vector<Case> cases = {
      {"clip-2", "clip-2", false},
      {"", "", false},  // no notice
      {"../../secret", "", true},
      {"http://elsewhere/x", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Notice(c.url);
    EXPECT_EQ(M().Faction()->noticeUrl, c.kept);
    EXPECT_EQ(Events(), (Lines{"notice"}));
    EXPECT_EQ(Errors(),
              c.refused ? Lines{"[FactionManager.onSFactionNotice] the notice is not a voice clip "
                                "id, dropped"}
                        : Lines{});
  }
  // The record's own notice is checked the same way.
  Record(Info(5, 1, 1, "a/b"));
  // Only the notice is dropped. The rest of the record is stored as it came, so one bad field does
  // not cost the player the faction's data.
  EXPECT_EQ(M().Faction()->noticeUrl, "");
  EXPECT_EQ(
      Errors(),
      (Lines{"[FactionManager.onSMyFactionInfo] the notice is not a voice clip id, dropped"}));
  // After leaving the record is gone again.
  Deliver<SFactionIsKicked>([](SFactionIsKicked&) {});
  // Empties the lines of the expulsion itself, so that the checks below see only what the late
  // notice does: it must not bring a record back.
  Events();
  Warnings();
  Notice("clip-3");
  EXPECT_EQ(M().Faction(), nullptr);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(FactionManagerTest, MeritAndImpeachmentDaysAreStoredAndTheExerciseHintFollowsTheMerit) {
  struct Case {
    const char* what;
    int before, after;
    bool canUpgrade;
    std::optional<bool> hint;  // none: left as it was
  };
  // The hint moves only when both facts agree. More merit with something to upgrade turns it on,
  // and no gain with nothing to upgrade turns it off. In the mixed cases, such as 10 to 5 with an
  // exercise still open, it stays as it was.
  const std::vector<Case> cases = {
      {"more merit, an exercise to upgrade", 10, 20, true, true},
      {"more merit, nothing to upgrade", 10, 20, false, std::nullopt},
      {"the same merit, nothing to upgrade", 10, 10, false, false},
      {"less merit, an exercise to upgrade", 10, 5, true, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each case runs from both states of the hint. With only one of them, a hint left alone could
    // not be told from a hint set to the value it already had.
    for (bool was : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (was ? ", hint on" : ", hint off"));
      Standing(5, 4, c.before);
      others->canUpgrade = c.canUpgrade;
      was ? hints->ActivateHint(HT::Exercise) : hints->FreezeHint(HT::Exercise);
      Events();
      Deliver<SFactionMeritChange>([&](SFactionMeritChange& m) {
        m.curMerit = c.after;
        m.weekMerit = 3;
        m.historyMerit = 300;
      });
      EXPECT_EQ(M().MeritCurrent(), c.after);
      EXPECT_EQ(M().MeritWeek(), 3);
      EXPECT_EQ(M().MeritHistory(), 300);
      EXPECT_EQ(Events(), (Lines{"merit"}));
      // An empty expectation falls back to the state the hint had before the message, which is how
      // left as it was is checked.
      EXPECT_EQ(Hint(HT::Exercise), c.hint.value_or(was));
    }
  }
  Deliver<SFactionImpeachTimeChange>([](SFactionImpeachTimeChange& m) { m.days = 6; });
  EXPECT_EQ(M().ImpeachDays(), 6);
  EXPECT_EQ(Events(), (Lines{"impeachDays"}));
}

// --- Members -----------------------------------------------------------------------------------

TEST_F(FactionManagerTest, AMemberSnapshotReplacesTheMembersKeepsTheLaterRepeatAndTheCap) {
  Standing(5, 4);
  Events();
  Members({Member(1, "a"), Member(2, "b")});
  // Roles 1 and 2 of the first snapshot are gone after this one, so a snapshot is never merged
  // into the old list. Role 3 comes twice and is held once, with the name of its second record.
  Members({Member(3, "first"), Member(4, "d"), Member(3, "second")});
  EXPECT_EQ(MemberIds(), (std::vector<std::int64_t>{3, 4}));
  EXPECT_EQ(M().Member(3)->roleInfo.name, "second");
  EXPECT_EQ(M().Member(1), nullptr);
  EXPECT_EQ(Events(), (Lines{"members", "members"}));
  EXPECT_EQ(Warnings(),
            (Lines{"[FactionManager.onSFactionMembers] repeated role 3, the later one kept"}));

  // With the cap at 1000 this builds 1005 records with the ids 1 to 1005. They are all different,
  // so the five that go are lost to the cap and not to a repeat.
  std::vector<FactionMemberInfoTo> many;
  for (std::size_t i = 0; i < Mgr::kMaxRecords + 5; ++i)
    many.push_back(Member(static_cast<std::int64_t>(i + 1), "m"));
  Members(many);
  EXPECT_EQ(M().RoleId2MembersInfo().size(), Mgr::kMaxRecords);
  EXPECT_EQ(Warnings(),
            (Lines{"[FactionManager.onSFactionMembers] more than 1000 roles, 5 dropped"}));
  // A pushed member past the cap is dropped too; a held one is updated.
  Deliver<SAddFactionMember>([](SAddFactionMember& m) { m.menber = Member(5000, "late"); });
  EXPECT_EQ(M().Member(5000), nullptr);
  EXPECT_EQ(Warnings(),
            (Lines{"[FactionManager.onSAddFactionMember] list full (1000), role 5000 dropped"}));
  // Role 1 is already held, so storing it again adds no record and the cap does not apply, even
  // with the list full. Its post goes from 4 to 2 and the size stays at 1000.
  Deliver<SAddFactionMember>([](SAddFactionMember& m) { m.menber = Member(1, "again", 2); });
  EXPECT_EQ(M().Member(1)->job, 2);
  EXPECT_EQ(M().RoleId2MembersInfo().size(), Mgr::kMaxRecords);
}

TEST_F(FactionManagerTest, MembersComeAndGoAndOnlyASuccessfulExpulsionRemovesOne) {
  Standing(5, 0);
  Members({Member(1, "a"), Member(2, "b")});
  Events();
  // A joining member is held at once and announced by nothing.
  Deliver<SAddFactionMember>([](SAddFactionMember& m) { m.menber = Member(3, "c"); });
  EXPECT_EQ(MemberIds(), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_TRUE(Events().empty());
  struct Case {
    const char* what;
    std::function<void()> message;
    std::vector<std::int64_t> members;
    Lines events;
  };
  auto kick = [](int result, std::int64_t id) {
    // The values are copied into the returned function because it is called later, in the loop,
    // when the parameters of the outer one no longer exist.
    return [=] {
      Deliver<SKickOffFaction>([&](SKickOffFaction& m) {
        m.result = result;
        m.memberRoleId = id;
      });
    };
  };
  auto gone = [](std::int64_t id) {
    return [=] {
      Deliver<SDeleteFactionMember>([&](SDeleteFactionMember& m) { m.memberRoleId = id; });
    };
  };
  // The cases share one list and build on each other: role 3 leaves first, then role 2, and role 1
  // is left. They cannot be reordered freely. An unknown role that leaves raises no event, while a
  // successful answer about an unknown role is still reported, since the player asked for it.
  const std::vector<Case> cases = {
      {"an unknown role leaves", gone(9), {1, 2, 3}, {}},
      {"a member leaves", gone(3), {1, 2}, {"otherKick(3)"}},
      // A refused expulsion keeps the member.
      {"kick refused, holds a post",
       kick(FactionResult::HasJobCanNotKickOff, 2),
       {1, 2},
       {"myKick(12)"}},
      {"kick refused in an activity", kick(FactionResult::PKCannot, 2), {1, 2}, {"myKick(14)"}},
      {"kick of an unknown role", kick(FactionResult::Success, 9), {1, 2}, {"myKick(0)"}},
      {"kick", kick(FactionResult::Success, 2), {1}, {"myKick(0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.message();
    EXPECT_EQ(MemberIds(), c.members);
    EXPECT_EQ(Events(), c.events);
  }
}

TEST_F(FactionManagerTest, APostChangeUpdatesThePlayersJobOrTheMembersRecord) {
  Standing(5, 4);
  Members({Member(kMe, "me", 4), Member(2, "b", 4)});
  Events();
  // A change for the player's own id is stored as the standing's post only. The member list may
  // therefore show the player with another post than Job(), so rights have to be judged by Job().
  JobChange(kMe, 2);
  EXPECT_EQ(M().Job(), 2);
  // The player's own record keeps its old post.
  EXPECT_EQ(M().Member(kMe)->job, 4);
  JobChange(2, 1);
  EXPECT_EQ(M().Member(2)->job, 1);
  EXPECT_EQ(M().Job(), 2);
  // Nobody holds this id. The message creates no record but the event is raised all the same, so a
  // listener that looks the member up must expect null.
  JobChange(77, 0);
  EXPECT_EQ(M().Member(77), nullptr);
  EXPECT_EQ(Events(), (Lines{"jobChange(1001)", "jobChange(2)", "jobChange(77)"}));
}

TEST_F(FactionManagerTest, TheMemberOrderIsOnlineThenPostThenCombatThenMeritThenRoleId) {
  Standing(5, 4);
  // Every key is set against the next one. Role 1 has the highest post and 900 combat but is
  // offline and comes last. Roles 5 and 4 beat 3 on combat (500 to 100) although 3 has far more
  // merit, and 5 beats 4 on merit. Roles 6 and 7 are equal but for the id and are sent the wrong
  // way round.
  Members({Member(1, "offline leader", 0, false, 900, 900), Member(2, "plain", 4, true, 900, 900),
           Member(3, "elder weak", 2, true, 100, 900), Member(4, "elder strong", 2, true, 500, 0),
           Member(5, "elder strong rich", 2, true, 500, 50), Member(7, "twin b", 3, true, 100, 10),
           Member(6, "twin a", 3, true, 100, 10)});
  EXPECT_EQ(M().SortedMembers(), (std::vector<std::int64_t>{5, 4, 3, 6, 7, 2, 1}));
  // A strict weak order: nothing comes before itself, and of two equal in all four keys exactly
  // one comes first.
  const auto* a = M().Member(6);
  const auto* b = M().Member(7);
  EXPECT_FALSE(Mgr::MemberBefore(*a, *a));
  EXPECT_NE(Mgr::MemberBefore(*a, *b), Mgr::MemberBefore(*b, *a));
  // The hub hands out the same order.
  EXPECT_EQ(hub::Faction().FactionMembers(), M().SortedMembers());
}

// --- Applications and their reminder -----------------------------------------------------------

TEST_F(FactionManagerTest, ApplicationsComeAndGoByRoleId) {
  Standing(5, 0);
  Events();
  // Role 20 appears twice and is held once, with the later name x2, just as in the member
  // snapshot.
  Applications({Role(20, "x"), Role(21, "y"), Role(20, "x2")});
  EXPECT_EQ(M().Applications(), (std::vector<std::int64_t>{20, 21}));
  EXPECT_EQ(M().Application(20)->name, "x2");
  EXPECT_EQ(
      Warnings(),
      (Lines{"[FactionManager.onSFactionApplications] repeated role 20, the later one kept"}));
  Applied(Role(22, "z"));
  Withdrawn(21);
  // Nobody with this id has applied. The list stays as it is, yet the event is raised, which is
  // why three changes are expected below for two real ones.
  Withdrawn(99);
  EXPECT_EQ(M().Applications(), (std::vector<std::int64_t>{20, 22}));
  EXPECT_EQ(Events(), (Lines{"applications", "applicationsChange", "applicationsChange",
                             "applicationsChange"}));
}

TEST_F(FactionManagerTest, TheApplicationReminderFollowsTheRightTheRoomAndTheList) {
  struct Case {
    const char* what;
    int job;
    int members;         // of a level-1 faction, which holds 3
    bool record = true;  // the faction's record has arrived
    std::function<void()> message;
    bool before;  // the reminder before the message
    bool after;
  };
  auto list = [](std::vector<FactionBaseRoleInfo> r) { return [=] { Applications(r); }; };
  auto added = [] { Applied(Role(30, "new")); };
  // The reminder needs three things: the right to approve, the faction's record for its level, and
  // a free place at that level. Level 1 holds 3, so with two members there is room and with three
  // there is none. Without the record the limit is unknown and the reminder stays off.
  const std::vector<Case> cases = {
      {"a list, room, right", 2, 2, true, list({Role(30, "a")}), false, true},
      {"a list, full", 2, 3, true, list({Role(30, "a")}), false, false},
      {"a list, no right", 4, 2, true, list({Role(30, "a")}), false, false},
      {"a list, no record yet", 2, 2, false, list({Role(30, "a")}), false, false},
      // A whole list never freezes.
      {"an empty list", 2, 2, true, list({}), true, true},
      {"one added, room, right", 1, 2, true, added, false, true},
      {"one added, full", 1, 3, true, added, false, false},
      {"one added, post without a row", 3, 2, true, added, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M().ClearRoleState();
    Standing(5, c.job);
    if (c.record) Record(Info(5, 1));
    std::vector<FactionMemberInfoTo> members;
    // The record says one member while this sends up to three, and the case with three is taken as
    // full. The manager thus counts the members it holds and not the record's figure.
    for (int i = 0; i < c.members; ++i) members.push_back(Member(100 + i, "m"));
    Members(members);
    // Set directly before the message, because the deliveries above run the same handlers and
    // could have moved the reminder themselves.
    c.before ? hints->ActivateHint(HT::FactionApply) : hints->FreezeHint(HT::FactionApply);
    c.message();
    EXPECT_EQ(Hint(HT::FactionApply), c.after);
  }
}

TEST_F(FactionManagerTest, TheApplicationReminderFreezesWhenTheLastGoesOrTheRightIsLost) {
  struct Case {
    const char* what;
    int job;
    std::vector<FactionBaseRoleInfo> pending;
    std::function<void()> message;
    bool before;
    bool after;
  };
  auto withdraw = [] { Withdrawn(30); };
  auto newJob = [](int job) { return [=] { JobChange(kMe, job); }; };
  // Whoever has no right does not touch the reminder when an application goes: it stays on.
  // Gaining the right turns it on only if something is pending and otherwise leaves it alone.
  // Losing the right turns it off whether or not anything is pending.
  const std::vector<Case> cases = {
      {"the last withdrawn, right", 2, {Role(30, "a")}, withdraw, true, false},
      {"one of two withdrawn", 2, {Role(30, "a"), Role(31, "b")}, withdraw, true, true},
      {"the last withdrawn, no right", 4, {Role(30, "a")}, withdraw, true, true},
      {"promoted with applications pending", 4, {Role(30, "a")}, newJob(2), false, true},
      {"promoted, none pending", 4, {}, newJob(2), false, false},
      {"promoted, none pending, left on", 4, {}, newJob(2), true, true},
      {"demoted", 2, {Role(30, "a")}, newJob(4), true, false},
      {"demoted, none pending", 2, {}, newJob(4), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M().ClearRoleState();
    Standing(5, c.job);
    Record(Info(5, 2));
    // For a post with the right, this delivery may already turn the reminder on, as the record
    // gives level 2 with five places and no members are held. The starting state must therefore be
    // set after it.
    Applications(c.pending);
    c.before ? hints->ActivateHint(HT::FactionApply) : hints->FreezeHint(HT::FactionApply);
    c.message();
    EXPECT_EQ(Hint(HT::FactionApply), c.after);
  }
}

// --- Lists of factions, searches, log and events -----------------------------------------------

TEST_F(FactionManagerTest, AnEmptyFactionListIsReportedButTheLastOneIsKept) {
  Deliver<SFactionList>([](SFactionList& m) { m.factionList = {Info(1), Info(2)}; });
  // The event carries the empty list that came, while FactionList() still returns the two factions
  // from before. A listener that reads the manager instead of its argument sees the old ones.
  Deliver<SFactionList>([](SFactionList&) {});
  ASSERT_EQ(M().FactionList().size(), 2u);
  EXPECT_EQ(M().FactionList()[1].id, 2);
  EXPECT_EQ(Events(), (Lines{"list(2)", "list(0)"}));
}

TEST_F(FactionManagerTest, ASearchWithIdZeroFoundNothing) {
  // The reply carries a name, so it does not look empty. Only the id of 0 makes it count as
  // nothing found, and the event then gets a null pointer.
  Deliver<SSearchFaction>([](SSearchFaction& m) {
    m.faction = Info(0);
    m.faction.name = "ghost";
  });
  Deliver<SSearchFaction>([](SSearchFaction& m) { m.faction = Info(7); });
  EXPECT_EQ(Events(), (Lines{"found(-1)", "found(7)"}));
}

TEST_F(FactionManagerTest, TheFactionsWithRoomAreThoseBelowTheirLevelsLimit) {
  Deliver<SFactionList>([](SFactionList& m) {
    // Here the record's own member count is used. Level 1 holds 3 and level 2 holds 5: faction 1
    // has 3 of 3 and is full, 2 has 2 of 3, 3 has 4 of 5, and 5 has 5 of 5 and is full.
    m.factionList = {Info(1, 1, 3), Info(2, 1, 2), Info(3, 2, 4), Info(4, 9, 0), Info(5, 2, 5)};
  });
  std::vector<int> ids;
  for (const FactionInfoTo& f : M().getNotFullFactionList()) ids.push_back(f.id);
  // Level 9 has no row: no room is known.
  EXPECT_EQ(ids, (std::vector<int>{2, 3}));
}

TEST_F(FactionManagerTest, TheLogAndTheEventsAreReplacedWhole) {
  FactionLogTo a;
  a.content = "a";
  FactionLogTo b;
  b.content = "b";
  Deliver<SFactionLog>([&](SFactionLog& m) { m.logs = {a, b}; });
  Deliver<SFactionLog>([&](SFactionLog& m) { m.logs = {b}; });
  Deliver<SFactionEvent>([&](SFactionEvent& m) { m.events = {a}; });
  ASSERT_EQ(M().FactionLogList().size(), 1u);
  EXPECT_EQ(M().FactionLogList()[0].content, "b");
  ASSERT_EQ(M().FactionEventList().size(), 1u);
  EXPECT_EQ(M().FactionEventList()[0].content, "a");
  EXPECT_EQ(Events(), (Lines{"log", "log", "events"}));
}

// --- Results and leaving -----------------------------------------------------------------------

TEST_F(FactionManagerTest, ResultsArePassedOnUnchanged) {
  // The handlers do not interpret these numbers; each reaches its event as it came. Giving the
  // messages different results shows that none is answered by another's event.
  Deliver<SCreateFaction>([](SCreateFaction& m) { m.result = 1; });
  Deliver<SJoinFaction>([](SJoinFaction& m) { m.result = 3; });
  Deliver<SAgreeFactionApplication>([](SAgreeFactionApplication& m) { m.result = 15; });
  Deliver<SDisagreeFactionApplication>([](SDisagreeFactionApplication& m) { m.result = 5; });
  Deliver<SFactionImpeach>([](SFactionImpeach& m) { m.result = 9; });
  Deliver<SSetFactionJob>([](SSetFactionJob& m) { m.result = 8; });
  Deliver<SChangeFactionName>([](SChangeFactionName& m) {
    m.result = SChangeFactionName::NotHanZi;
    m.newName = "new";
  });
  EXPECT_EQ(Events(), (Lines{"create(1)", "join(3)", "agree(15)", "disagree(5)", "impeach(9)",
                             "setJob(8)", "rename(2)"}));
  Lines infos;
  // Of the seven replies only the rename writes a plain log line, and the comparison with the
  // whole list proves that the other six write none.
  for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Log)) infos.push_back(e.message);
  EXPECT_EQ(infos, (Lines{"ChangeFactionNameResult:2"}));
}

TEST_F(FactionManagerTest, LeavingClearsTheFactionButKeepsThePostMeritListAndEvents) {
  constexpr int kFactionLoop = 77;
  cfg::Consts::TASK_LOOP_CFG_ID_FACTION = kFactionLoop;
  ViewQueue* queue = ViewQueue::Instance();
  ASSERT_NE(queue, nullptr);
  // The keys of the task pop-ups waiting in the queue.
  auto waitingTasks = [queue] {
    // Collects the keys in queue order, so the comparison below also shows that the entries that
    // stay keep their places.
    std::vector<std::int64_t> keys;
    for (const auto& c : queue->Contexts())
      if (c->GetType() == ViewQueue::Type::Task) keys.push_back(c->Key());
    return keys;
  };
  struct Case {
    const char* what;
    std::function<void()> message;
    bool left;
    Lines events;
  };
  const std::vector<Case> cases = {
      {"a refused quit",
       [] { Deliver<SQuitFaction>([](SQuitFaction& m) { m.result = 13; }); },
       false,
       {"quit(13)"}},
      {"a quit",
       [] { Deliver<SQuitFaction>([](SQuitFaction& m) { m.result = 0; }); },
       true,
       {"quit(0)"}},
      {"an expulsion",
       [] { Deliver<SFactionIsKicked>([](SFactionIsKicked&) {}); },
       true,
       {"kicked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The state is built up again for each case, since a successful departure clears most of it.
    // The figures are chosen to differ from a cleared manager, so that what is kept can be told
    // from what was reset.
    Standing(5, 2, 70);
    Record(Info(5, 1));
    Members({Member(1, "a")});
    Applications({Role(30, "x")});
    Deliver<SFactionLog>([](SFactionLog& m) { m.logs.resize(2); });
    Deliver<SFactionEvent>([](SFactionEvent& m) { m.events.resize(3); });
    Deliver<SFactionList>([](SFactionList& m) { m.factionList = {Info(5)}; });
    Deliver<SFactionImpeachTimeChange>([](SFactionImpeachTimeChange& m) { m.days = 4; });
    hints->ActivateHint(HT::FactionApply);
    queue->Clear();
    queue->Add(std::make_shared<KindViewContext>(ViewQueue::Type::Task, std::any{}, kFactionLoop));
    // This 5 is the key of some other task and has nothing to do with the faction's id. It must
    // stay in the queue in every case, which shows that tasks are removed by key and not all at
    // once.
    queue->Add(std::make_shared<KindViewContext>(ViewQueue::Type::Task, std::any{}, 5));
    Events();
    c.message();
    EXPECT_EQ(Events(), c.events);
    // The faction loop's task pop-ups go with the faction.
    const std::vector<std::int64_t> left = {5}, stayed = {kFactionLoop, 5};
    // Only a result of 0 counts as leaving. The refused quit with 13 reports its result and
    // changes nothing else, so both pop-ups, the record, the members and the reminder are still
    // there.
    EXPECT_EQ(waitingTasks(), c.left ? left : stayed);
    EXPECT_EQ(M().FactionId(), c.left ? 0 : 5);
    EXPECT_EQ(M().Faction() == nullptr, c.left);
    EXPECT_EQ(M().RoleId2MembersInfo().empty(), c.left);
    EXPECT_EQ(M().RoleId2ApplicationsInfo().empty(), c.left);
    EXPECT_EQ(M().FactionLogList().empty(), c.left);
    EXPECT_EQ(Hint(HT::FactionApply), !c.left);
    // From here on the checks are the same for all cases: post, merit, impeachment days, events
    // and the list of factions survive the departure. Job() alone therefore does not tell whether
    // the player has a faction; the id does.
    EXPECT_EQ(M().Job(), 2);
    EXPECT_EQ(M().MeritCurrent(), 70);
    EXPECT_EQ(M().ImpeachDays(), 4);
    EXPECT_EQ(M().FactionEventList().size(), 3u);
    EXPECT_EQ(M().FactionList().size(), 1u);
  }
  queue->Clear();
  // TearDown does not cover this value, so the test that set it puts it back.
  cfg::Consts::TASK_LOOP_CFG_ID_FACTION = 0;
}

TEST_F(FactionManagerTest, TheRolesFactionIsForgottenAtLogoutAndOnAChangeOfRole) {
  Standing(5, 0, 70);
  Record(Info(5, 3));
  Members({Member(1, "a")});
  Applications({Role(30, "x")});
  Deliver<SFactionEvent>([](SFactionEvent& m) { m.events.resize(3); });
  Deliver<SFactionList>([](SFactionList& m) { m.factionList = {Info(5)}; });
  Deliver<SFactionImpeachTimeChange>([](SFactionImpeachTimeChange& m) { m.days = 4; });
  // Clears more than leaving does: post, merit, impeachment days and events go as well, because
  // they belong to the role that is logging out and the next role must not inherit them.
  faction::ClearFactionState();
  EXPECT_EQ(M().FactionId(), 0);
  // The player was the leader with post 0. The post goes back to that of the plain member, 4, and
  // not to zero, since zero would give a role without a faction the leader's rights.
  EXPECT_EQ(M().Job(), Mgr::kJobBangZhong);
  EXPECT_EQ(M().MeritCurrent(), 0);
  EXPECT_EQ(M().ImpeachDays(), 0);
  EXPECT_EQ(M().Faction(), nullptr);
  EXPECT_TRUE(M().RoleId2MembersInfo().empty());
  EXPECT_TRUE(M().RoleId2ApplicationsInfo().empty());
  EXPECT_TRUE(M().FactionEventList().empty());
  // The list of all factions is the server's, not the role's.
  EXPECT_EQ(M().FactionList().size(), 1u);
  // A new role is no leader of anything.
  EXPECT_EQ(hub::Faction().Job(), 4);
}

// --- Queries -----------------------------------------------------------------------------------

TEST_F(FactionManagerTest, TheLastFactionFightReadsAsLeagueAndPlace) {
  SetStrings({{Mgr::TTS_NOT_LAST_RANK_FACTIONFIGHT, "not placed"},
              {Mgr::FIGHTLEVEL_JIA, "first league "},
              {Mgr::FIGHTLEVEL_YI, "second league "},
              {Mgr::FIGHTRANK_1, "champion"},
              {Mgr::FIGHTRANK_2, "runner-up"},
              {Mgr::FIGHTRANK_3, "third"},
              {Mgr::FIGHTRANK_4, "fourth"},
              {Mgr::FIGHTRANK_8, "last eight"},
              {Mgr::FIGHTRANK_16, "last sixteen"}});
  struct Case {
    int league, place;
    std::string text;
  };
  // Place 0 is tested before the league, so both leagues give the same text. League 1 is the
  // first, and each other value tried (2, 5 and 0) reads as the second. A place without a text of
  // its own, like 5 or -1, gives the word error without a league in front.
  const std::vector<Case> cases = {
      {1, 0, "not placed"},
      {2, 0, "not placed"},
      {1, 1, "first league champion"},
      {2, 1, "second league champion"},
      {5, 1, "second league champion"},
      {0, 2, "second league runner-up"},
      {1, 3, "first league third"},
      {1, 4, "first league fourth"},
      {1, 8, "first league last eight"},
      {2, 16, "second league last sixteen"},
      {1, 5, "error"},
      {1, -1, "error"},
  };
  for (const Case& c : cases) {
    // The speech flag does not change the text in any of these cases, so both values are held to
    // the same expectation.
    for (bool tts : {false, true}) {
      SCOPED_TRACE(std::to_string(c.league) + "/" + std::to_string(c.place));
      EXPECT_EQ(Mgr::GetLastFactionFightRank(c.league, c.place, tts), c.text);
    }
  }
  EXPECT_EQ(hub::Faction().LastFactionFightRank(1, 1, true), "first league champion");
}

TEST_F(FactionManagerTest, ALivingSkillIsOpenWhenALevelUpToTheFactionsOffersIt) {
  struct Case {
    const char* what;
    int factionId;
    std::optional<int> level;  // the record's level; none: no record yet
    int type;
    bool open;
  };
  // Before the record arrives even type 4, which no level offers, counts as open. With the record
  // the levels add up: level 2 opens 7 from level 1 and its own 8, but not 9. Level 3 sits under
  // key 30, so it is found only if the level column is compared.
  const std::vector<Case> cases = {
      {"outside a faction", 0, 3, 7, false},  // The level is not known yet: the server decides.
      {"before the record", 5, std::nullopt, 4, true}, {"a lower level's skill", 5, 2, 7, true},
      {"the level's own skill", 5, 2, 8, true},        {"a higher level's skill", 5, 2, 9, false},
      {"the top level, keyed apart", 5, 3, 9, true},   {"a skill no level offers", 5, 3, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M().ClearRoleState();
    Standing(c.factionId, 4);
    if (c.level) Record(Info(c.factionId, *c.level));
    EXPECT_EQ(M().isLivingSkillOpen(c.type), c.open);
    EXPECT_EQ(hub::Faction().IsLivingSkillOpen(c.type), c.open);
  }
}

TEST_F(FactionManagerTest, APostsRowIsTheFirstInFileOrder) {
  ASSERT_NE(Mgr::GetFactionManagerCfg(2), nullptr);
  // Post 2 has two rows, with keys 3 and 5. The first one is returned, and its key shows that the
  // search goes by post. Post 3 has no row, so callers must handle null and treat it as having no
  // rights.
  EXPECT_EQ(Mgr::GetFactionManagerCfg(2)->id, 3);
  EXPECT_EQ(Mgr::GetFactionManagerCfg(3), nullptr);
}

// --- Handlers and the hub ----------------------------------------------------------------------

TEST_F(FactionManagerTest, InitSetsTwentyTwoListsAloneAndJoinsFourOthers) {
  // The manager leaves its lists first, so the listeners added below are there before it comes
  // back. Only then does its start show which lists it takes over and which it shares.
  M().Shutdown();
  // A local counter that hides the fixture's member of the same name inside this test.
  int others = 0;
  const auto notice = SFactionNotice::handler.Add([&](SFactionNotice&) { ++others; });
  const auto merit = SFactionMeritChange::handler.Add([&](SFactionMeritChange&) { ++others; });
  const auto kick = SKickOffFaction::handler.Add([&](SKickOffFaction&) { ++others; });
  faction::FactionManagerInit();
  Standing(5, 4);
  Record(Info(5));
  Events();
  Notice("clip-1");
  Deliver<SFactionMeritChange>([](SFactionMeritChange& m) { m.curMerit = 1; });
  Deliver<SKickOffFaction>([](SKickOffFaction& m) { m.result = 10; });
  // The notice's old listener was replaced; merit's and the kick's still hear theirs.
  EXPECT_EQ(others, 2);
  EXPECT_EQ(Events(), (Lines{"notice", "merit", "myKick(10)"}));
  // The listeners refer to the local counter, so they have to be gone before the test returns.
  SFactionNotice::handler.Remove(notice);
  SFactionMeritChange::handler.Remove(merit);
  SKickOffFaction::handler.Remove(kick);
  // Left again, the manager hears nothing.
  M().Shutdown();
  Standing(9, 1);
  RoleEvent::OnFactionId.Raise(9);
  EXPECT_EQ(M().FactionId(), 5);
}

TEST_F(FactionManagerTest, TheHubAnswersFromTheManager) {
  EXPECT_EQ(hub::Faction().FactionId(), 0);
  Standing(5, 1, 33);
  // Both are online with equal combat, so the post decides: role 1 with post 1 comes before role 2
  // with post 4, although it was sent second.
  Members({Member(2, "b", 4, true, 10), Member(1, "a", 1, true, 10)});
  EXPECT_EQ(hub::Faction().FactionId(), 5);
  EXPECT_EQ(hub::Faction().Job(), 1);
  EXPECT_EQ(hub::Faction().MeritCurrent(), 33);
  EXPECT_EQ(hub::Faction().FactionMembers(), (std::vector<std::int64_t>{1, 2}));
  // The hub gives a value that may be absent, where the manager gives a pointer that may be null.
  // An unknown role such as 3 must come out as absent.
  const auto member = hub::Faction().FactionMember(2);
  ASSERT_TRUE(member.has_value());
  EXPECT_EQ(member->name, "b");
  EXPECT_EQ(member->level, 35);
  EXPECT_FALSE(hub::Faction().FactionMember(3).has_value());
  // Empties what was kept before, so the member request found below can only come from the hub
  // call. The player is in faction 5 here, without which the manager would refuse it.
  OnlineMgr::Reset();
  hub::Faction().GetFactionMembers();
  EXPECT_TRUE(testsupport::KeptIs(testsupport::Make<CFactionMembers>([](CFactionMembers&) {})));
}

// --- Requests that await no answer, as the server receives them --------------------------------

class FactionFramesTest : public FactionManagerTest {
 protected:
  // The base set-up runs first and the connection comes after it. If connecting fails fatally, the
  // set-up ends there instead of going on without a server.
  void SetUp() override {
    FactionManagerTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The faction requests the server received, in order, up to a fence request.
  std::vector<testsupport::Frame> Received() {
    // Requests with no reply awaited leave nothing kept to look at, so they are read on the
    // server's side. The fence is a search with an id no test asks for; once it has arrived,
    // everything sent before it has arrived too, and no waiting time has to be guessed.
    CSearchFaction fence;
    fence.id = -7;
    return testsupport::FramesBefore(server, fence, 0x18);
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(FactionFramesTest, TheNoticeAndTheQuitGoOutWithNoReplyAwaited) {
  // Post 1 has the right to send a notice. With a post that lacks it the first request would be
  // refused and only the quit would reach the server.
  Standing(5, 1);
  EXPECT_TRUE(M().sendNotice("clip-9"));
  EXPECT_TRUE(M().quit());
  const auto frames = Received();
  // The exact count proves that each call sends a single frame. It is asserted, not just expected,
  // because the lines below index into the list.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].type, CSetFactionNotice::TYPE);
  // The body is compared byte by byte with one encoded string, so a further field in the request
  // would fail here. The quit carries no data at all.
  EXPECT_EQ(frames[0].body, testsupport::Wire{}.str("clip-9").b);
  EXPECT_EQ(frames[1].type, CQuitFaction::TYPE);
  EXPECT_TRUE(frames[1].body.empty());
}

}  // namespace faction_manager_test
