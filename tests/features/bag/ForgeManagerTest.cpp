// The forge manager: forge.msg's wire form, the checks before each request in their order with
// their exact log lines (school 6 for everyone, the auxiliary item before the books, no team
// check on leaving), and the three answers passed on as events, an empty reward too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/TaskEnums.h"
#include "features/bag/BagTestEnv.h"
#include "features/bag/ForgeManager.h"
#include "features/bag/ForgeMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace forge_manager_test {

namespace {

using bag::ForgeEvents;
using bag::ForgeManager;
using namespace forge::msg;

constexpr int kBook = 700, kAux = 701;

// The default amounts, 2 books and 3 auxiliary items, are exactly what the accepted cases hold, so
// they also test that the exact amount is enough.
cfg::ForgeCfg Recipe(int id, int school, int books = 2, int aux = 3) {
  cfg::ForgeCfg r;
  r.id = id;
  r.menpai = school;
  r.EquipmentType = 1;
  r.level = 10;
  r.forgeBook = kBook;
  r.forgeBookNumber = books;
  r.auxiliary = kAux;
  r.auxiliaryNumber = aux;
  return r;
}

// The role's school, its team and the closed functions are set through others, and the bag is
// filled by a server message, so each check of the manager can be made to fail by itself.
class ForgeManagerTest : public bagtest::BagTest {
 protected:
  void SetUp() override {
    BagTest::SetUp();
    ForgeManager::Instance().Init();
    // 1: school 6 (everyone), 3: school 3, 4: school 1.
    cfg::ForgeCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::ForgeCfg>{Recipe(1, 6), Recipe(3, 3), Recipe(4, 1)}));
  }
  // The cases run on one bag, so this message has to set the two counts and not add to them: a
  // case with 1 book follows one with 2.
  static void Hold(int books, int aux) {
    item::msg::SItems m;
    m.items = {{kBook, books}, {kAux, aux}};
    Deliver(m);
  }
  // The recipe sent by Forge, or -1 when it was refused (and then nothing was sent).
  int Forged(int forgeId) {
    // Without this, the request of an earlier case could be taken for this one's.
    ForgetSent();
    const bool ok = ForgeManager::Instance().Forge(forgeId);
    auto sent = Sent<CForge>();
    // The return value and the request must agree: true with a message sent, false with none.
    EXPECT_EQ(ok, sent != nullptr);
    return sent ? sent->forgeId : -1;
  }
};

// Integers travel as four bytes, lowest first, and the enum result takes the same width: InTeam is
// 1, 0, 0, 0. Leaving carries no data, so its body is empty.
TEST_F(ForgeManagerTest, TheFamilyTravelsInItsWireOrder) {
  Net::MessageRegistry registry;
  forge::msg::Register(registry);
  CForge forge;
  forge.forgeId = 0x01020304;
  EXPECT_EQ(testsupport::Body(forge), (testsupport::Bytes{4, 3, 2, 1}));
  SEnterForge enter;
  enter.result = SEnterForge::InTeam;
  EXPECT_EQ(testsupport::Body(enter), (testsupport::Bytes{1, 0, 0, 0}));
  EXPECT_TRUE(testsupport::Body(CLeaveForge{}).empty());
  // The family takes six consecutive type numbers, and each must be creatable from the registry.
  for (int type = 0x1d00000; type <= 0x1d00005; ++type)
    EXPECT_NE(registry.Create(type), nullptr) << std::hex << type;
}

// Apart from the row with both items short, each refused row has a single fault, so its log line
// belongs to that check alone. The row with both short settles the order of those two.
TEST_F(ForgeManagerTest, AForgeIsCheckedInOrderAndLoggedByItsFirstFault) {
  struct Case {
    const char* what;
    int school, team, books, aux, forgeId;
    bool closed;
    int sent;  // the recipe sent, -1 none
    const char* error;
  };
  // A role without school, 0, gets only recipes of school 6; a role of school 3 gets those and its
  // own.
  const Case cases[] = {
      {"school 6 for a role without school", 0, 0, 2, 3, 1, false, 1, nullptr},
      {"a role without school, school 3", 0, 0, 2, 3, 3, false, -1,
       "[ForgeManager.Forge]  menpai is wrong"},
      {"its own school", 3, 0, 2, 3, 3, false, 3, nullptr},
      {"school 6 for school 3", 3, 0, 2, 3, 1, false, 1, nullptr},
      {"another school", 3, 0, 2, 3, 4, false, -1, "[ForgeManager.Forge]  menpai is wrong"},
      {"both short: the auxiliary first", 3, 0, 1, 2, 1, false, -1,
       "[ForgeManager.Forge]  auxiliaryNumber is not enough"},
      {"books short", 3, 0, 1, 3, 1, false, -1,
       "[ForgeManager.Forge]  forgeBookNumber is not enough"},
      {"in a team", 3, hub::ITeam::TeamLeader, 2, 3, 1, false, -1,
       "[ForgeManager.Forge] can not forge when in team"},
      {"closed", 3, 0, 2, 3, 1, true, -1, "[ForgeManager.Forge]  function forge not open"},
      {"no such recipe", 3, 0, 2, 3, 99, false, -1, "[ForgeManager.Forge]  no recipe, forgeId=99"},
  };
  for (const Case& k : cases) {
    // All the state is set anew for each row, so a team or a closed function does not carry over
    // into the next.
    others->menPai = k.school;
    others->teamState = k.team;
    others->closed = k.closed ? std::set<int>{cfg::Function::Forge} : std::set<int>{};
    Hold(k.books, k.aux);
    // Reading the errors also clears them, so the comparison below sees only what this request
    // logged.
    Errors();
    EXPECT_EQ(Forged(k.forgeId), k.sent) << k.what;
    // The whole list is compared: a refusal logs exactly one line and an accepted forge none.
    EXPECT_EQ(Errors(), k.error ? std::vector<std::string>{k.error} : std::vector<std::string>{})
        << k.what;
  }
}

TEST_F(ForgeManagerTest, EnteringAndLeavingShareTheFunctionGateAndOnlyEnteringMindsTheTeam) {
  ForgeManager& mgr = ForgeManager::Instance();
  others->teamState = hub::ITeam::TeamMember;
  ForgetSent();
  EXPECT_FALSE(mgr.enter());
  EXPECT_EQ(Errors(), std::vector<std::string>{"[ForgeManager.enter]  in team"});
  // The role is still in the team here, and leaving goes through all the same.
  EXPECT_TRUE(mgr.leave());
  EXPECT_NE(Sent<CLeaveForge>(), nullptr);
  others->teamState = hub::ITeam::NoTeam;
  EXPECT_TRUE(mgr.enter());
  EXPECT_NE(Sent<CEnterForge>(), nullptr);
  others->closed = {cfg::Function::Forge};
  // Drops the enter request sent above, so that a null last message proves that neither refused
  // call sent anything.
  ForgetSent();
  EXPECT_FALSE(mgr.enter());
  EXPECT_FALSE(mgr.leave());
  EXPECT_EQ(OnlineMgr::Ins().LastSendMsg(), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[ForgeManager.enter]  function forge not open",
                                                "[ForgeManager.leave]  function forge not open"}));
}

// The three answers are delivered in turn and must be heard once each in that order. InTeam
// arrives as the plain number 1, and the forge event hands over the reward, of which only the
// number of entries is noted.
TEST_F(ForgeManagerTest, TheAnswersArePassedOnAsEvents) {
  std::vector<std::string> heard;
  ForgeEvents::onEnter.Add([&](int r) { heard.push_back("enter " + std::to_string(r)); });
  ForgeEvents::onLeave.Add([&] { heard.push_back("leave"); });
  ForgeEvents::onForgeFinished.Add([&](const drop::msg::DropInfo& d) {
    heard.push_back("forged " + std::to_string(d.setDropDetailInfo.size()));
  });
  SEnterForge enter;
  enter.result = SEnterForge::InTeam;
  Deliver(enter);
  Deliver(SLeaveForge{});
  Deliver(SForge{});  // an empty reward still ends the forge
  EXPECT_EQ(heard, (std::vector<std::string>{"enter 1", "leave", "forged 0"}));
}

}  // namespace

}  // namespace forge_manager_test
