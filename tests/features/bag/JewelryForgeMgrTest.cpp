// The jewelry forge manager: the checks of a forging in their order (team, auxiliary items,
// forge books, school, a role without a school counting as school 6), the gate of entering and
// leaving, what each refusal logs and tells, and the answers passed on as events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BagTestEnv.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "features/bag/BagModule.h"
#include "features/bag/ItemMsg.h"
#include "features/bag/JewelryForgeMgr.h"
#include "features/bag/JewelryMsg.h"

namespace jewelry_forge_mgr_test {

namespace {

using namespace jewelry::msg;
using Check = bag::JewelryForgeMgr::Check;

constexpr int kBook = 801, kAux = 802;
// Plans by school: 2, 6 (any) and 3; each takes 2 books and 3 auxiliary items.
constexpr int kPlanOf2 = 1, kPlanOfAny = 2, kPlanOf3 = 3;

class JewelryForgeMgrTest : public bagtest::BagTest {
 protected:
  // The plans differ only in id and school and share one book and one auxiliary item, so two
  // counts from Hold decide the stock check for all of them.
  void SetUp() override {
    BagTest::SetUp();
    std::vector<cfg::JewelryForgeCfg> plans;
    for (auto [id, school] :
         {std::pair{kPlanOf2, 2}, std::pair{kPlanOfAny, 6}, std::pair{kPlanOf3, 3}}) {
      cfg::JewelryForgeCfg p;
      p.id = id;
      p.menpai = school;
      p.EquipmentType = 7;
      p.forgeBook = kBook;
      p.forgeBookNumber = 2;
      p.auxiliary = kAux;
      p.auxiliaryNumber = 3;
      plans.push_back(p);
    }
    cfg::JewelryForgeCfg::Load(tools::TableWriter::Write(plans));
    bag::JewelryForgeMgrInit();
  }
  void TearDown() override {
    // The table is static and would otherwise stay loaded for the tests that follow.
    cfg::JewelryForgeCfg::Reset();
    BagTest::TearDown();
  }
  // This is a full bag message, so it replaces all earlier counts and no case inherits stock from
  // the one before.
  static void Hold(int books, int aux) {
    item::msg::SItems m;
    m.items = {{kBook, books}, {kAux, aux}};
    m.handle();
  }
  // The forging sent, or 0 when none was.
  static int SentPlan() {
    // Plan ids start at 1, so 0 cannot be mistaken for a plan that was sent.
    auto m = Sent<CJewelryForge>();
    return m ? m->forgeId : 0;
  }
};

TEST_F(JewelryForgeMgrTest, AForgingIsCheckedInOrderAndSentOnlyWhenAllHold) {
  struct Case {
    const char* what;
    int team, school, books, aux, plan;
    Check check;
    std::string line;  // the error line, "" when sent
  };
  // The double spaces after the tag are part of the expected text, as the lines are compared
  // whole.
  const std::string team = "[ForgeManager.Forge] can not forge when in team";
  const std::string aux = "[ForgeManager.Forge]  auxiliaryNumber is not enough";
  const std::string books = "[ForgeManager.Forge]  forgeBookNumber is not enough";
  const std::string school = "[ForgeManager.Forge]  menpai is wrong";
  // Rows that break several rules fix the order: a member holding nothing is told of the team, and
  // with both items short the auxiliary line wins over the book line. Role school 0 is treated as
  // 6, so it may use the plan of 6 but not that of 2.
  const std::vector<Case> cases = {
      {"own school", hub::ITeam::NoTeam, 2, 2, 3, kPlanOf2, Check::Sent, ""},
      {"any school", hub::ITeam::NoTeam, 2, 2, 3, kPlanOfAny, Check::Sent, ""},
      {"another school", hub::ITeam::NoTeam, 2, 2, 3, kPlanOf3, Check::WrongSchool, school},
      {"no school, plan of 6", hub::ITeam::NoTeam, 0, 2, 3, kPlanOfAny, Check::Sent, ""},
      {"no school, plan of 2", hub::ITeam::NoTeam, 0, 2, 3, kPlanOf2, Check::WrongSchool, school},
      {"books short", hub::ITeam::NoTeam, 2, 1, 3, kPlanOf2, Check::BookShort, books},
      {"both short", hub::ITeam::NoTeam, 2, 1, 2, kPlanOf2, Check::AuxiliaryShort, aux},
      {"in a team, nothing held", hub::ITeam::TeamMember, 2, 0, 0, kPlanOf2, Check::InTeam, team},
      {"leading a team", hub::ITeam::TeamLeader, 2, 2, 3, kPlanOf2, Check::InTeam, team},
      {"no such plan", hub::ITeam::NoTeam, 2, 2, 3, 99, Check::NoPlan,
       "[ForgeManager.Forge]  no forge plan, forgeId=99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this a refused case would still find the plan sent by an earlier one.
    ForgetSent();
    others->teamState = c.team;
    others->menPai = c.school;
    Hold(c.books, c.aux);
    EXPECT_EQ(bag::JewelryForgeMgr::Instance().Forge(c.plan), c.check);
    EXPECT_EQ(SentPlan(), c.check == Check::Sent ? c.plan : 0);
    // An accepted forging must log nothing, and a refused one exactly its own line, so no later
    // check may run after a failure.
    EXPECT_EQ(Errors(),
              c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
  }
}

// The team counts only against entering. If it also held back leaving, a role that joined a team
// after entering could not get out.
TEST_F(JewelryForgeMgrTest, EnteringAndLeavingPassTheSameGate) {
  // Open and out of a team: both go.
  EXPECT_EQ(bag::JewelryForgeMgr::Instance().enter(), Check::Sent);
  EXPECT_TRUE(Sent<CEnterJewelryForge>());
  EXPECT_EQ(bag::JewelryForgeMgr::Instance().leave(), Check::Sent);
  EXPECT_TRUE(Sent<CLeaveJewelryForge>());
  EXPECT_TRUE(Errors().empty());

  // In a team no one enters; leaving stays possible.
  ForgetSent();
  others->teamState = hub::ITeam::TeamMember;
  EXPECT_EQ(bag::JewelryForgeMgr::Instance().enter(), Check::InTeam);
  EXPECT_FALSE(Sent<CEnterJewelryForge>());
  EXPECT_EQ(Errors(), std::vector<std::string>{"[ForgeManager.enter]  in team"});
  EXPECT_EQ(bag::JewelryForgeMgr::Instance().leave(), Check::Sent);

  // The forge function closed: neither enters nor leaves, so no one is let in who cannot
  // get out.
  ForgetSent();
  // The team is taken away again so that the closed function is the only possible reason for the
  // two refusals.
  others->teamState = hub::ITeam::NoTeam;
  others->closed = {cfg::Function::Forge};
  EXPECT_EQ(bag::JewelryForgeMgr::Instance().enter(), Check::FunctionClosed);
  EXPECT_EQ(bag::JewelryForgeMgr::Instance().leave(), Check::FunctionClosed);
  // One look after both calls is enough, because neither may have sent anything since the last
  // ForgetSent.
  EXPECT_FALSE(OnlineMgr::Ins().LastSendMsg());
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[ForgeManager.enter]  function forge not open",
                                                "[ForgeManager.leave]  function forge not open"}));
}

// Here a repeated Init drops listeners added before it, while the item manager's Init keeps them.
// Code that listens to these messages directly must join after this Init.
TEST_F(JewelryForgeMgrTest, TheAnswersArePassedOnAndTheHandlersReplaceEarlierOnes) {
  int earlier = 0;
  SEnterJewelryForge::handler.Add([&earlier](SEnterJewelryForge&) { ++earlier; });
  bag::JewelryForgeMgrInit();

  std::vector<int> entered;
  int left = 0;
  std::vector<int> copper;
  bag::JewelryForgeEvent::onJewelryEnter.Add([&entered](int r) { entered.push_back(r); });
  bag::JewelryForgeEvent::onJewelryLeave.Add([&left] { ++left; });
  bag::JewelryForgeEvent::onJewelryForgeFinished.Add(
      [&copper](const drop::msg::DropInfo& d) { copper.push_back(d.copper); });

  SEnterJewelryForge in;
  // A refusal is delivered on purpose: the result reaches listeners as it came, so they have to
  // check it before treating the role as entered.
  in.result = SEnterJewelryForge::InTeam;
  Deliver(in);
  Deliver(SLeaveJewelryForge{});
  SJewelryForge forged;
  forged.dropInfo.copper = 12;
  Deliver(forged);

  EXPECT_EQ(earlier, 0);
  EXPECT_EQ(entered, std::vector<int>{SEnterJewelryForge::InTeam});
  EXPECT_EQ(left, 1);
  // The drop is handed on whole, so its copper of 12 arrives unchanged, and the single entry shows
  // that the event was raised once.
  EXPECT_EQ(copper, std::vector<int>{12});
}

}  // namespace

}  // namespace jewelry_forge_mgr_test
