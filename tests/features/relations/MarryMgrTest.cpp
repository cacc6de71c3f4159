// The marriage managers on a marriage-age table of 30, 365 and 1000 days: the age bands (a
// bound belongs to the next band), the replies -> what changes and what is raised (the role is
// one of the couple only after its own application; a refused entry changes nothing; a guest in
// a faction asks for its members when none have come), the clock, the summary (days by whole
// 86400 s), the spouse's record and buddies (a repeated buddy keeps the later one), the hub's
// answers, and what a logout forgets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/SocialTables.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/MarryMsg.h"
#include "features/relations/RelationsModule.h"
#include "features/relations/SwornMgr.h"
#include "hub/IFaction.h"
#include "hub/IRelations.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/ServerMessages.h"

namespace marry_mgr_test {

namespace {

using namespace marry::msg;
using relations::MarriageMgr;
using relations::MarryEvents;
using relations::MarryMgr;
using Lines = std::vector<std::string>;

// Drives the two marriage managers with server messages, partly by calling MarryMgr's handlers
// directly and partly through Deliver, which relies on the handlers joined in relations::Init. The
// fixture listens to the marriage events and writes each down as its name and value, such as "join
// 2"; Events() hands the list over and empties it, so a test sees both the order and that nothing
// else was raised. This fake faction counts how often its members were asked for. The managers,
// events and age table are static, so each test resets them at its end.
struct FakeFaction : hub::IFaction {
  int id = 0;
  std::vector<std::int64_t> members;
  int asked = 0;
  int FactionId() override { return id; }
  std::vector<std::int64_t> FactionMembers() override { return members; }
  void GetFactionMembers() override { ++asked; }
};

class MarryMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // One character per text, so the expected summary shows exactly which texts were joined and in
    // what order.
    SetStrings({{MarryMgr::TTS_FUJUN, "夫"},
                {MarryMgr::TTS_WIFE, "妻"},
                {MarryMgr::TTS_JI, "级"},
                {MarryMgr::TTS_MARRY_TIME, "时"},
                {MarryMgr::TTS_MARRYED, "已"},
                {MarryMgr::TTS_TIAN, "天"},
                {MarryMgr::TTS_HUN_LING, "龄"},
                {MarryMgr::TTS_NO_MARRY, "未婚"}});
    // The days are exclusive upper bounds: 29 days still have the first name, 30 already the
    // second.
    std::vector<cfg::MarryAgeCfg> ages(3);
    ages[0].id = 1, ages[0].days = 30, ages[0].ageName = "新婚";
    ages[1].id = 2, ages[1].days = 365, ages[1].ageName = "纸婚";
    ages[2].id = 3, ages[2].days = 1000, ages[2].ageName = "木婚";
    cfg::MarryAgeCfg::Load(tools::TableWriter::Write(ages));
    MarryMgr::Reset();
    MarriageMgr::Reset();
    relations::Init();
    // The handlers hold this fixture's address while the events are static, so TearDown must reset
    // the events before the fixture is destroyed.
    MarryEvents::OnApply.Add([this](int r) { Rec("apply", r); });
    MarryEvents::JoinWedding.Add([this](int r) { Rec("join", r); });
    MarryEvents::LeaveWedding.Add([this](int r) { Rec("leave", r); });
    MarryEvents::SilverAmount.Add([this](int r) { Rec("silver", r); });
    MarryEvents::GiveCandy.Add([this](int r) { Rec("candy", r); });
    MarryEvents::SendGift.Add([this](int r) { Rec("gift", r); });
    MarryEvents::Divorce.Add([this](int r) { Rec("divorce", r); });
  }
  void TearDown() override {
    MarryMgr::Reset();
    MarriageMgr::Reset();
    relations::SwornMgr::Reset();
    MarryEvents::Reset();
    cfg::MarryAgeCfg::Reset();
    PanelTest::TearDown();
  }
  MarryMgr& Mgr() { return MarryMgr::Instance(); }
  void Rec(const std::string& what, int v) { events.push_back(what + " " + std::to_string(v)); }
  Lines Events() { return std::exchange(events, {}); }
  Lines events;
};

TEST_F(MarryMgrTest, AgeBandsEndBeforeTheirBound) {
  // Each bound is tried on both sides. The last band has no end: 1000 and 5000 days are past the
  // last bound and keep its name.
  const std::pair<int, std::string> cases[] = {{0, "新婚"},    {29, "新婚"},  {30, "纸婚"},
                                               {364, "纸婚"},  {365, "木婚"}, {999, "木婚"},
                                               {1000, "木婚"}, {5000, "木婚"}};
  for (const auto& [days, name] : cases) EXPECT_EQ(MarryMgr::GetMarryAgePinYin(days), name) << days;
  // With no rows in the table the name is empty rather than a failure.
  cfg::MarryAgeCfg::Reset();
  EXPECT_EQ(MarryMgr::GetMarryAgePinYin(3), "");
}

TEST_F(MarryMgrTest, TheRoleIsOfTheCoupleOnlyAfterItsOwnApplication) {
  EXPECT_FALSE(Mgr().isSelf);
  // Both are set away from their defaults first, since the checks below could not otherwise tell a
  // reset from a value never touched. The reset comes with the answer to an application even when
  // it is a refusal.
  Mgr().giveCandyTimes = 4;
  Mgr().marryEventsOver = true;
  SApplyMarriage apply;
  apply.result = SApplyMarriage::Divorce;
  apply.name = "甲";
  Mgr().ApplyHandler(apply);
  EXPECT_EQ(Mgr().divorceCDName, "甲");
  EXPECT_FALSE(Mgr().isSelf);
  EXPECT_EQ(Mgr().giveCandyTimes, 0);
  EXPECT_FALSE(Mgr().marryEventsOver);
  // The success carries another name, which must not replace the one kept from the refusal.
  apply.result = SApplyMarriage::Success;
  apply.name = "乙";
  Mgr().ApplyHandler(apply);
  EXPECT_TRUE(Mgr().isSelf);
  EXPECT_EQ(Mgr().divorceCDName, "甲");
  // The event is raised for the refusal as well as for the success, with the bare result code.
  EXPECT_EQ(Events(), (Lines{"apply 8", "apply 0"}));
}

TEST_F(MarryMgrTest, ARefusedEntryChangesNothingAndAnEntryMakesAGuest) {
  // Starting from true shows both halves: a refused entry leaves the flag alone, and a successful
  // one clears it, because the role enters as a guest.
  Mgr().isSelf = true;
  SEnterWedding enter;
  enter.result = SEnterWedding::NewDefeat;
  enter.starttime = 1000;
  enter.servertime = 1120;
  enter.providegifttimes = 2;
  // Both ids need more than 32 bits; cut to 32 they would read 1 and 2, so a narrowing anywhere on
  // the way would fail the checks.
  enter.husbandRoleId = 0x100000001;
  enter.wifeRoleId = 0x200000002;
  Mgr().JoinWeddingHandler(enter);
  EXPECT_TRUE(Mgr().isSelf);
  EXPECT_EQ(Mgr().marryTime, 0);
  EXPECT_EQ(Mgr().sendCashGiftTimes, 0);
  EXPECT_EQ(Mgr().husbandID, 0);
  // The same message is sent again with only its result changed, so the result alone decides
  // whether the fields are taken over. The wedding time is the difference of the two server
  // stamps, 1120 - 1000 = 120.
  enter.result = SEnterWedding::Success;
  Mgr().JoinWeddingHandler(enter);
  EXPECT_FALSE(Mgr().isSelf);
  EXPECT_EQ(Mgr().currTime, 1120);
  EXPECT_EQ(Mgr().marryTime, 1000);
  EXPECT_EQ(Mgr().weddingTime, 120);
  EXPECT_EQ(Mgr().sendCashGiftTimes, 2);
  EXPECT_EQ(Mgr().husbandID, 0x100000001);
  EXPECT_EQ(Mgr().wifeID, 0x200000002);

  STime time;
  time.starttime = 1000;
  time.servertime = 1360;
  time.providecandytimes = 3;
  // The clock message moves the wedding time on in the same way, 1360 - 1000 = 360. It raises none
  // of the recorded events, as the list below shows.
  Mgr().GetSeverTime(time);
  EXPECT_EQ(Mgr().weddingTime, 360);
  EXPECT_EQ(Mgr().giveCandyTimes, 3);

  testsupport::Deliver<SProvideCandy>([](SProvideCandy& m) { m.times = 4; });
  testsupport::Deliver<SProvideGift>([](SProvideGift& m) { m.times = 3; });
  testsupport::Deliver<SSilverAmout>([](SSilverAmout& m) { m.silveramout = 5000; });
  testsupport::Deliver<SLeaveWedding>([](SLeaveWedding& m) { m.result = 1; });
  testsupport::Deliver<SDivorce>([](SDivorce& m) { m.result = SDivorce::Silverisnotenough; });
  EXPECT_EQ(Mgr().giveCandyTimes, 4);
  EXPECT_EQ(Mgr().sendCashGiftTimes, 3);
  // "join 2" comes from the refused entry: it changes no field but is still announced, so a
  // listener has to look at the code.
  EXPECT_EQ(Events(), (Lines{"join 2", "join 0", "candy 4", "gift 3", "silver 5000", "leave 1",
                             "divorce 5"}));
}

// The wedding's speaking check needs the faction's members: a guest's entry asks for them when
// the role is in a faction whose members have not come yet.
TEST_F(MarryMgrTest, AnEntryAsksForTheFactionMembersTheCheckNeeds) {
  struct Case {
    const char* what;
    int result;
    int factionId;
    std::vector<std::int64_t> members;
    int asked;
  };
  const Case cases[] = {
      {"in faction 5, no members yet", SEnterWedding::Success, 5, {}, 1},
      {"the members are here already", SEnterWedding::Success, 5, {7, 8}, 0},
      {"in no faction", SEnterWedding::Success, 0, {}, 0},
      {"a refused entry", SEnterWedding::NewDefeat, 5, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fake for each row starts the count at 0 and leaves the hub when the row ends.
    testsupport::FakeProvider<hub::IFaction, FakeFaction> faction;
    faction->id = c.factionId;
    faction->members = c.members;
    SEnterWedding enter;
    enter.result = c.result;
    Mgr().JoinWeddingHandler(enter);
    EXPECT_EQ(faction->asked, c.asked);
  }
}

TEST_F(MarryMgrTest, TheSummaryCountsWholeDays) {
  struct Case {
    int seconds;
    std::string days;
    std::string age;
  };
  // 86399 s are one second short of a day and count as zero days. Thirty full days reach the first
  // bound and so already take the second band's name.
  for (const Case& c :
       {Case{86399, "零", "新婚"}, Case{86400, "一", "新婚"}, Case{30 * 86400, "三十", "纸婚"}}) {
    SCOPED_TRACE(c.seconds);
    SMarryInfo info;
    info.marrystate = true;
    info.husbandname = "甲";
    info.husbandlevel = 40;
    info.wifename = "乙";
    info.wifelevel = 41;
    info.marrytime = 1600000000;
    // The days are the difference of two stamps from the same message, so the result does not
    // depend on the machine's clock.
    info.servertime = info.marrytime + c.seconds;
    info.spouseId = 9;
    Mgr().ReceiveMarryInfo(info);
    const std::string& s = Mgr().marryInfoStr;
    // rfind from position 0 tests how the string starts. Only the head and the tail are pinned;
    // the text between them is left open.
    EXPECT_EQ(s.rfind("夫甲，四十级，妻乙，四十一级，时", 0), 0u) << s;
    const std::string tail = "已" + c.days + "天，龄" + c.age + "，";
    // The lengths are unsigned, so without this guard a summary shorter than the tail would wrap
    // the subtraction in the next line.
    ASSERT_GE(s.size(), tail.size());
    EXPECT_EQ(s.substr(s.size() - tail.size()), tail) << s;
    EXPECT_EQ(Mgr().GetSpouseId(), 9);
  }
  // With marrystate left at its default the whole summary is the single unmarried text, and the
  // spouse id 9 from the last row is overwritten with 0.
  SMarryInfo single;
  single.spouseId = 0;
  Mgr().ReceiveMarryInfo(single);
  EXPECT_EQ(Mgr().marryInfoStr, "未婚");
  EXPECT_EQ(Mgr().spouseId, 0);
}

TEST_F(MarryMgrTest, TheSpouseAndTheLaterOfTwoLikeBuddiesAreKept) {
  MarriageMgr& m = MarriageMgr::Instance();
  EXPECT_FALSE(m.SpouseRoleInfo.has_value());
  testsupport::Deliver<merriage::msg::SMarriage>([](merriage::msg::SMarriage& msg) {
    msg.isMarried = true;
    msg.spouseRoleInfo.roleId = 9;
    // Buddy 5 comes twice, with star 1 and then star 3. The later entry wins, so the set below
    // holds two ids for three entries.
    msg.setSpouseBuddyInfo = {{5, 1, 2, 0, 0, 0}, {7, 1, 1, 0, 0, 0}, {5, 3, 4, 0, 0, 0}};
  });
  EXPECT_TRUE(m.IsMarried);
  ASSERT_TRUE(m.SpouseRoleInfo.has_value());
  EXPECT_EQ(m.SpouseRoleInfo->roleId, 9);
  ASSERT_TRUE(m.GetSpouseBuddyInfo(5).has_value());
  EXPECT_EQ(m.GetSpouseBuddyInfo(5)->star, 3);
  EXPECT_FALSE(m.GetSpouseBuddyInfo(6).has_value());
  EXPECT_EQ(m.GetSpouseBuddyCfgIdSet(), (std::set<std::int64_t>{5, 7}));
  // A second message replaces the first instead of adding to it, so an empty one leaves no buddies
  // behind.
  testsupport::Deliver<merriage::msg::SMarriage>([](merriage::msg::SMarriage&) {});
  EXPECT_FALSE(m.IsMarried);
  EXPECT_TRUE(m.GetSpouseBuddyCfgIdSet().empty());
}

TEST_F(MarryMgrTest, TheHubAnswersAndALogoutForgets) {
  // Install makes the relations answer at the hub, so it comes before the first hub::Relations()
  // call.
  relations::Install();
  Mgr().isSelf = true;
  Mgr().silentTime = true;
  // The marriage state is left unset while a spouse id is given: the summary follows the state and
  // the id is kept regardless.
  testsupport::Deliver<SMarryInfo>([](SMarryInfo& m) { m.spouseId = 0x300000003; });
  EXPECT_TRUE(hub::Relations().MarryIsSelf());
  EXPECT_TRUE(hub::Relations().MarrySilentTime());
  EXPECT_EQ(hub::Relations().SpouseId(), 0x300000003);
  EXPECT_EQ(hub::Relations().MarryInfoStr(), "未婚");
  testsupport::Deliver<merriage::msg::SMarriage>(
      [](merriage::msg::SMarriage& m) { m.isMarried = true; });

  // Afterwards the summary is empty and not the unmarried text, so a role without a report can be
  // told from one reported as single.
  relations::ClearRoleState();
  EXPECT_FALSE(hub::Relations().MarryIsSelf());
  EXPECT_FALSE(hub::Relations().MarrySilentTime());
  EXPECT_EQ(hub::Relations().SpouseId(), 0);
  EXPECT_EQ(hub::Relations().MarryInfoStr(), "");
  EXPECT_FALSE(MarriageMgr::Instance().IsMarried);
  EXPECT_FALSE(MarriageMgr::Instance().SpouseRoleInfo.has_value());
  // The handlers stay joined.
  testsupport::Deliver<SDivorce>([](SDivorce&) {});
  // The default result is 0. The list holds this one entry, so neither the earlier reports nor the
  // clearing raised a recorded event.
  EXPECT_EQ(Events(), (Lines{"divorce 0"}));
}

}  // namespace

}  // namespace marry_mgr_test
