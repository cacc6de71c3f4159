// The privilege card on a table fixture, the fake speech and the pop-up queue: property type to
// bonus while open (nothing while closed or without the card's row), the extra grabs, the opening
// event, the expiry that ends the bonuses and is heard with the fall of combat power (each expiry
// in its turn), and what a logout clears.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "config/RoleEnums.h"
#include "features/recharge/RechargeModule.h"
#include "features/recharge/WelfareProvider.h"
#include "features/recharge/pay/PrivilegeCardManager.h"
#include "features/recharge/pay/PrivilegeCardMsg.h"
#include "hub/IRole.h"
#include "hub/IWelfare.h"
#include "hub/IWorld.h"
#include "hub/PropSources.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"

namespace privilege_card_manager_test {

namespace {

using namespace privilegecard::msg;
using Lines = std::vector<std::string>;
using P = cfg::PropType;

// A free role whose spoken combat change reports the card's health bonus at the time it is
// spoken, so the pop-up shows whether the bonuses had ended.
struct CardRole : hub::IRole {
  bool IsRoleControllable() override { return true; }
  std::string GetCombatChangeTTSText() override {
    return ", bonus " +
           std::to_string(hub::PropSources::Get(hub::PropSource::PrivilegeCard, P::Health));
  }
};
struct ReadyWorld : hub::IWorld {
  bool IsReady() override { return true; }
};

class PrivilegeCardManagerTest : public PanelTest {
 protected:
  // Strings, tables and constants are in place before Init runs last. The queue is fetched after
  // ProjectUtils::Init, and one frame is pumped before the card's own set-up begins.
  void SetUp() override {
    PanelTest::SetUp();
    role.emplace();
    world.emplace();
    ProjectUtils::Init();
    queue = ProjectUtils::GetViewQueue();
    Pump(1);
    // The constant is static and outlives the test, so its old value is kept here and put back in
    // TearDown.
    savedCardId = cfg::Consts::PRIVILEGE_CARD_CFG_ID;
    cfg::Consts::PRIVILEGE_CARD_CFG_ID = 4;
    cfg::PrivilegeRebateCfg card;
    card.id = 4;
    card.name = "至尊卡";
    card.atkAddition = 30;
    card.hpAddition = 200;
    card.phyDefAddition = 11;
    card.magDefAddition = 12;
    card.extraGrabTimes = 2;
    cfg::PrivilegeRebateCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::PrivilegeRebateCfg>{card}));
    // {0} takes the name in the card's row, so an expiry reads 至尊卡已到期, followed by the role's
    // combat text.
    SetStrings({{PrivilegeCardExpireViewContext::TTS_CLOSE, "{0}已到期"}});
    PrivilegeCardManager::Reset();
    recharge::InstallPrivilegeCard();
    recharge::WelfareProvider::Install();
    Mgr().Init();
  }
  // Static state such as the manager, its event listeners, the table and the constant is cleared
  // before the fakes go, and the base fixture is torn down last.
  void TearDown() override {
    PrivilegeCardManager::Reset();
    PrivilegeCardEvents::Reset();
    cfg::PrivilegeRebateCfg::Reset();
    cfg::Consts::PRIVILEGE_CARD_CFG_ID = savedCardId;
    role.reset();
    world.reset();
    PanelTest::TearDown();
  }
  PrivilegeCardManager& Mgr() { return PrivilegeCardManager::Instance(); }
  // Reads through the hub, as other features would, so the registration of the card's source is
  // tested along with its sums.
  static int Bonus(int type) { return hub::PropSources::Get(hub::PropSource::PrivilegeCard, type); }
  // Sends the full state through the message's own handler. The end time stays in the future even
  // when open is false, so a closed card's zero comes from the flag and not from the time.
  void State(bool open) {
    SPrivilegeCard m;
    m.openPrivilegeCard = open;
    m.endTime = 1800000000;
    m.isSendMail = true;
    m.handle();
  }
  Lines Speech() {
    Lines out;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    // Said() hands over its lines once, so a second call returns just what was spoken since.
    for (const std::string& l : Said())
      if (l.rfind("[speech]", 0) == 0) out.push_back(l);
    return out;
  }

  std::optional<testsupport::FakeProvider<hub::IRole, CardRole>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, ReadyWorld>> world;
  ViewQueue* queue = nullptr;
  int savedCardId = 0;
};

TEST_F(PrivilegeCardManagerTest, AnOpenCardGivesItsBonusToEachPropertyType) {
  // One attack addition of 30 serves the physical, magic and combined types alike, while the 200
  // health goes to Health and not to MaxHp or HpRatio.
  struct Case {
    int type;
    int bonus;
  };
  const std::vector<Case> cases = {
      {P::Health, 200},    {P::PhysicalAttack, 30},  {P::MagicAttack, 30},
      {P::BothAttack, 30}, {P::PhysicalDefence, 11}, {P::MagicDefence, 12},
      {P::MaxHp, 0},       {P::HpRatio, 0},          {P::None, 0},
  };
  State(true);
  EXPECT_EQ(Mgr().mEndTime(), 1800000000);
  EXPECT_TRUE(Mgr().mSendMail());
  for (const Case& c : cases) EXPECT_EQ(Bonus(c.type), c.bonus) << "type " << c.type;
  EXPECT_EQ(hub::Welfare().PrivilegeCardExtraGrabTimes(), 2);

  State(false);
  for (const Case& c : cases) EXPECT_EQ(Bonus(c.type), 0) << "closed, type " << c.type;
  EXPECT_EQ(hub::Welfare().PrivilegeCardExtraGrabTimes(), 0);

  // Open, but the constant names no row: nothing.
  State(true);
  // No new message follows this change, so the zero below shows that the row is looked up when the
  // bonus is asked for, not stored when the card opened.
  cfg::Consts::PRIVILEGE_CARD_CFG_ID = 5;
  EXPECT_EQ(Bonus(P::Health), 0);
  EXPECT_EQ(hub::Welfare().PrivilegeCardExtraGrabTimes(), 0);
}

TEST_F(PrivilegeCardManagerTest, OnlyANewlyOpenedCardRaisesItsEvent) {
  int opened = 0;
  PrivilegeCardEvents::OnOpenPrivilegeCard.Add([&] { ++opened; });
  // A full state can also turn the card on, but it reports what is already held, so the count
  // stays 0 until the separate opening message arrives.
  State(true);
  EXPECT_EQ(opened, 0);
  SOpenPrivilegeCard open;
  open.openPrivilegeCard = true;
  open.endTime = 99;
  open.handle();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Mgr().mOpenPrivilegeCard());
  EXPECT_EQ(Mgr().mEndTime(), 99);
}

TEST_F(PrivilegeCardManagerTest, AnExpiryEndsTheBonusesAndEachIsHeardInTurn) {
  State(true);
  Said();
  // The second expiry finds the card already closed and still queues its own pop-up, hence two
  // contexts below.
  SClosePrivilegeCard{}.handle();
  SClosePrivilegeCard{}.handle();
  EXPECT_FALSE(Mgr().mOpenPrivilegeCard());
  EXPECT_EQ(Bonus(P::Health), 0);
  ASSERT_EQ(queue->Contexts().size(), 2u);
  EXPECT_EQ(queue->Contexts().front()->GetType(), ViewContext::Type::PrivilegeCard);
  Pump(2);
  // The role's text is built as the pop-up speaks. Reading bonus 0 and not bonus 200 proves that
  // the card was closed first. One line here also means that the second pop-up waits for this
  // speech to finish.
  EXPECT_EQ(Speech(), (Lines{"[speech] 至尊卡已到期, bonus 0"}));
  FinishSpeech();
  Pump(2);
  EXPECT_EQ(Speech(), (Lines{"[speech] 至尊卡已到期, bonus 0"}));
  FinishSpeech();
  Pump(1);
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(PrivilegeCardManagerTest, ALogoutClosesTheCard) {
  State(true);
  Mgr().ClearRoleState();
  EXPECT_FALSE(Mgr().mOpenPrivilegeCard());
  EXPECT_EQ(Mgr().mEndTime(), 0);
  EXPECT_EQ(Bonus(P::PhysicalAttack), 0);
}

}  // namespace

}  // namespace privilege_card_manager_test
