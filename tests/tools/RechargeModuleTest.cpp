// The local game server's recharge module on the sample world: a login tells the switches, the
// offers, the held cards, the role's age and the month's spending; a web-shop order is answered
// with its token and credited at once, by the kind of its product (gold raised by an unused
// two-for-one and by the open privilege card's rebate, gold leaves, the month card and its days,
// the privilege card's end, the one-yuan offer once); an order the module refuses is answered
// with nothing and changes nothing; a store purchase is credited by the product its signed data
// names, once per order.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/recharge/pay/MonthCardMsg.h"
#include "features/recharge/pay/PrivilegeCardMsg.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "net/VrenkinfoMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRechargeModule();
}  // namespace tools

namespace recharge_module_test {

namespace {

using namespace recharge::msg;
using moduletest::SentNames;
using V = std::vector<std::string>;

constexpr std::int64_t kDay = 86400;

class RechargeModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("recharge_module_test_");
    InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeRechargeModule},
                   [this](moduletest::StoredCore& k) { k.KeepsPurses(purse); });
  }
  // What an order sends, by name, with the credit as "SRecharge product amount".
  V Order(int product) {
    CXsollaPay m;
    m.rechargeCfgId = product;
    m.fct = "0";
    m.language = "Chinese";
    return Names(Ask(m));
  }
  V Store(const std::string& signedData) {
    CGooglePay m;
    m.signedData = signedData;
    m.signature = "unsigned";
    return Names(Ask(m));
  }
  static V Names(const std::vector<std::shared_ptr<Net::Message>>& sent) {
    V out;
    for (const auto& s : sent) {
      if (const auto* r = dynamic_cast<const SRecharge*>(s.get()))
        out.push_back("SRecharge " + std::to_string(r->rechargeCfgId) + " " +
                      std::to_string(r->goldOrDiamondNumber));
      else if (const auto* card = dynamic_cast<const monthcard::msg::SMonthCard*>(s.get()))
        out.push_back("SMonthCard " + std::to_string(card->monthCardCfgId) + " " +
                      std::to_string(card->leftDays));
      else if (const auto* open =
                   dynamic_cast<const privilegecard::msg::SOpenPrivilegeCard*>(s.get()))
        out.push_back("SOpenPrivilegeCard " + std::to_string(open->endTime));
      else if (const auto* one = dynamic_cast<const SOneRMBRecharge*>(s.get()))
        out.push_back(std::string("SOneRMBRecharge ") + (one->hadRecharge ? "taken" : "open"));
      else if (const auto* month = dynamic_cast<const vrenkinfo::msg::SMonthRecharge*>(s.get()))
        out.push_back("SMonthRecharge " + std::to_string(month->monthrmb));
      else
        out.push_back(SentNames({s})[0]);
    }
    return out;
  }
  const std::vector<std::shared_ptr<Net::Message>>& Login(tools::GameRole& who) {
    core->sent.clear();
    core->RoleLoggedIn(c, who);
    return core->sent;
  }

  moduletest::Purse purse;
};

}  // namespace

TEST_F(RechargeModuleTest, ALoginTellsTheSwitchesOffersCardsAgeAndMonth) {
  EXPECT_FALSE(core->Logged("[RechargeModule.Load]"));
  const auto& sent = Login(*core->role);
  EXPECT_EQ(SentNames(sent), (V{"SEnableRecharge", "SShowFirstRecharge", "SOneRMBRecharge",
                                "STwoForOnes", "SSingleRecharge", "SMonthCard", "SPrivilegeCard",
                                "SMyRealName", "SMonthRecharge"}));
  EXPECT_EQ(moduletest::Find<SEnableRecharge>(sent)->enable, 1);
  EXPECT_FALSE(moduletest::Find<SOneRMBRecharge>(sent)->hadRecharge);
  const auto* twos = moduletest::Find<STwoForOnes>(sent);
  ASSERT_EQ(twos->setTwoForOneInfo.size(), 1u);
  EXPECT_EQ(twos->setTwoForOneInfo[0].rechargeCfgId, 30841);
  EXPECT_EQ(twos->setTwoForOneInfo[0].startTime, 1000 + 28800);  // the server's UTC+8 clock
  EXPECT_TRUE(twos->setHaveRechargedTwoForOneCfgId.empty());
  EXPECT_EQ(moduletest::Find<monthcard::msg::SMonthCard>(sent)->monthCardCfgId, 0);
  EXPECT_FALSE(moduletest::Find<privilegecard::msg::SPrivilegeCard>(sent)->openPrivilegeCard);
  EXPECT_EQ(moduletest::Find<vrenkinfo::msg::SMyRealName>(sent)->age, 30);

  // A minor of the world is told its own age.
  tools::GameRole* minor = core->MakeRole("m", 10082);
  EXPECT_EQ(moduletest::Find<vrenkinfo::msg::SMyRealName>(Login(*minor))->age, 12);

  // After purchases the login tells what they left.
  Order(30841);
  Order(30845);
  Order(30846);
  Order(30847);
  now += 2 * kDay + 1;
  const auto& later = Login(*core->role);
  EXPECT_TRUE(moduletest::Find<SOneRMBRecharge>(later)->hadRecharge);
  EXPECT_EQ(moduletest::Find<STwoForOnes>(later)->setHaveRechargedTwoForOneCfgId,
            (std::set<std::int32_t>{1}));
  EXPECT_EQ(moduletest::Find<monthcard::msg::SMonthCard>(later)->monthCardCfgId, 2);
  EXPECT_EQ(moduletest::Find<monthcard::msg::SMonthCard>(later)->leftDays, 28);
  EXPECT_TRUE(moduletest::Find<privilegecard::msg::SPrivilegeCard>(later)->openPrivilegeCard);
  EXPECT_EQ(moduletest::Find<vrenkinfo::msg::SMonthRecharge>(later)->monthrmb, 6 + 68 + 30 + 1);
}

TEST_F(RechargeModuleTest, AnOrderIsAnsweredWithItsTokenAndCreditedByItsKind) {
  const std::string end = std::to_string(1000 + 30 * kDay);
  struct Case {
    int product;
    V sent;
    std::int64_t gold, leaves;  // the purse after the order
  };
  const Case cases[] = {
      // The two-for-one doubles the first purchase of its product only.
      {30841, {"SXsollaPay", "SRecharge 30841 120", "SMonthRecharge 6"}, 120, 0},
      {30841, {"SXsollaPay", "SRecharge 30841 60", "SMonthRecharge 12"}, 180, 0},
      {30843, {"SXsollaPay", "SRecharge 30843 60", "SMonthRecharge 18"}, 180, 60},
      {30844, {"SXsollaPay", "SMonthCard 1 30", "SRecharge 30844 0", "SMonthRecharge 43"}, 180, 60},
      {30846,
       {"SXsollaPay", "SRecharge 30846 0", "SOpenPrivilegeCard " + end, "SMonthRecharge 73"},
       180,
       60},
      // The open card's rebate goes into the purse beside the amount told.
      {30842, {"SXsollaPay", "SRecharge 30842 300", "SMonthRecharge 102"}, 510, 60},
      {30847,
       {"SXsollaPay", "SRecharge 30847 10", "SOneRMBRecharge taken", "SMonthRecharge 103"},
       520,
       60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.product);
    EXPECT_EQ(Order(k.product), k.sent);
    EXPECT_EQ(purse.held[2], k.gold);
    EXPECT_EQ(purse.held[4], k.leaves);
  }
  // The token is the order's own and never reaches the log.
  const auto* first = moduletest::Find<SXsollaPay>(Ask([] {
    CXsollaPay m;
    m.rechargeCfgId = 30841;
    return m;
  }()));
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->token.empty());
  EXPECT_FALSE(core->Logged(first->token));
}

TEST_F(RechargeModuleTest, ARefusedOrderIsAnsweredWithNothingAndChangesNothing) {
  Order(30845);  // the higher month card is held
  Order(30847);  // the one-yuan offer is taken
  tools::GameRole* minor = core->MakeRole("m", 10082);
  struct Case {
    std::int64_t roleId;
    int product;
    const char* line;
  };
  const Case cases[] = {
      {10001, 99, "product 99 is not on sale"},
      {10001, 30844, "no month card above the held one"},
      {10001, 30845, "no month card above the held one"},
      {10001, 30847, "the one-yuan offer is taken already"},
      {10082, 30848, "over a minor's limit (age 12)"},
      {0, 30841, "ordered with no role logged in"},
  };
  const std::int64_t gold = purse.held[2];
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    c.roleId = k.roleId;
    core->lines.clear();
    EXPECT_EQ(Order(k.product), V{});
    EXPECT_TRUE(core->Logged(k.line)) << (core->lines.empty() ? "" : core->lines[0]);
  }
  EXPECT_EQ(purse.held[2], gold);
  // Within the limits the minor buys.
  c.roleId = minor->roleId;
  EXPECT_EQ(Order(30842), (V{"SXsollaPay", "SRecharge 30842 300", "SMonthRecharge 29"}));
}

TEST_F(RechargeModuleTest, AStorePurchaseIsCreditedByItsProductOncePerOrder) {
  const char* paid = R"({"orderId":"desktop-1","productId":"30843","purchaseState":0})";
  EXPECT_EQ(Store(paid), (V{"SRecharge 30843 60", "SMonthRecharge 6"}));
  EXPECT_EQ(purse.held[4], 60);
  struct Case {
    const char* data;
    const char* line;
  };
  const Case cases[] = {
      {paid, "order desktop-1 is credited already"},
      {"not json", "without a product or order"},
      {R"({"orderId":"desktop-2","productId":"x1"})", "without a product or order"},
      {R"({"productId":"30843"})", "without a product or order"},
      {R"({"orderId":"desktop-3","productId":"99"})", "product 99 is not on sale"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.data);
    core->lines.clear();
    EXPECT_EQ(Store(k.data), V{});
    EXPECT_TRUE(core->Logged(k.line)) << (core->lines.empty() ? "" : core->lines[0]);
  }
  EXPECT_EQ(purse.held[4], 60);
}

// The orders credited are kept with the role: after a restart the same order is refused. An
// order id no store would give is refused and never kept.
TEST_F(RechargeModuleTest, AStoreOrderCreditedBeforeARestartIsRefusedAfterIt) {
  tools::GameRole* other = core->MakeRole("a", 10002, "甲");
  ASSERT_NE(other, nullptr);
  tools::GameConnection a{2, "a", 10002};
  auto storeAs = [&](const std::string& data) {
    CGooglePay m;
    m.signedData = data;
    core->sent.clear();
    core->Receive(a, m);
    return Names(core->sent);
  };
  const std::string paid = R"({"orderId":"GPA.3312-4521-0098-71234","productId":"30843"})";
  EXPECT_EQ(storeAs(paid), (V{"SRecharge 30843 60", "SMonthRecharge 6"}));
  core->Stored();
  modules.clear();
  InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeRechargeModule},
                 [this](moduletest::StoredCore& k) { k.KeepsPurses(purse); });
  ASSERT_NE(core->StoredRole("a"), nullptr);
  core->lines.clear();
  EXPECT_EQ(storeAs(paid), V{});
  EXPECT_TRUE(core->Logged("order GPA.3312-4521-0098-71234 is credited already"));

  const std::string huge =
      R"({"orderId":")" + std::string(900000, '7') + R"(","productId":"30843"})";
  core->lines.clear();
  EXPECT_EQ(storeAs(huge), V{});
  EXPECT_TRUE(core->Logged("an order id of 900000 characters, longer than a store's"));
  EXPECT_LT(core->Stored().size(), 100000u);
}

// The store orders are kept as long as the store can repeat them: the last hundred. A repeat of
// any of those is still refused, while a role that buys without end keeps no more of them, and a
// file an older server wrote with every order in it is cut to the last hundred as it is read.
TEST_F(RechargeModuleTest, TheStoreOrdersKeptAreTheLastHundredAndTheirRepeatsAreRefused) {
  const auto data = [](int order) {
    return R"({"orderId":"GPA.0000-0000-0000-)" + std::to_string(10000 + order) +
           R"(","productId":"30843"})";
  };
  for (int order = 1; order <= 250; ++order)
    ASSERT_EQ(Store(data(order)),
              (V{"SRecharge 30843 60", "SMonthRecharge " + std::to_string(6 * order)}))
        << order;
  const nlohmann::json kept = WrittenRole("u").at("recharge").at("storeOrders");
  ASSERT_EQ(kept.size(), 100u);
  EXPECT_EQ(kept.front(), "GPA.0000-0000-0000-10151");
  EXPECT_EQ(kept.back(), "GPA.0000-0000-0000-10250");
  for (int order : {151, 200, 250}) {
    SCOPED_TRACE(order);
    core->lines.clear();
    EXPECT_EQ(Store(data(order)), V{});
    EXPECT_TRUE(core->Logged("is credited already"));
  }
  EXPECT_EQ(purse.held[4], 250 * 60);

  TearDown();
  std::string older;
  for (int order = 1; order <= 300; ++order)
    older += (older.empty() ? "\"" : ", \"") + std::string("GPA.order-") +
             std::to_string(1000 + order) + "\"";
  accounts = R"({"accounts": [{"userId": "a", "role": {"roleId": 10008, "name": "甲",
    "roleCfgId": 1, "mapCfgId": 1, "recharge": {"storeOrders": [)" +
             older + R"(]}}}]})";
  SetUp();
  ASSERT_NE(core->StoredRole("a"), nullptr);
  const nlohmann::json read = WrittenRole("a").at("recharge").at("storeOrders");
  ASSERT_EQ(read.size(), 100u);
  EXPECT_EQ(read.back(), "GPA.order-1300");
}

// The credit's money, the order kept, the month's spending and the credit still to tell are one
// write: no file holds the gold paid in with the order not kept, to be credited again.
TEST_F(RechargeModuleTest, AStoreCreditIsOneWrite) {
  purse.store = core.get();
  const auto show = [this] {
    const nlohmann::json recharge = WrittenRole("u").at("recharge");
    return "diamonds " + std::to_string(purse.held[4]) + ", orders " +
           recharge.at("storeOrders").dump() + ", yuan " + recharge.at("monthYuan").dump() +
           ", untold " + std::to_string(recharge.at("untold").size());
  };
  EXPECT_EQ(Writes(show, [&] { Store(R"({"orderId":"GPA.1","productId":"30843"})"); }),
            V{R"(diamonds 60, orders ["GPA.1"], yuan 6, untold 1)"});
}

// A credit counts as heard once its connection has stayed open ten seconds after it; one whose
// connection ended sooner is told at the next login on another connection, once, also after a
// restart.
TEST_F(RechargeModuleTest, ACreditItsConnectionLostIsToldAtTheNextLogin) {
  tools::GameRole* role = core->MakeRole("a", 10002, "甲");
  ASSERT_NE(role, nullptr);
  auto orderOn = [&](tools::GameConnection& on, int product) {
    CXsollaPay m;
    m.rechargeCfgId = product;
    core->sent.clear();
    core->Receive(on, m);
  };
  auto credits = [&](tools::GameConnection& on, tools::GameRole& who) {
    core->sent.clear();
    core->RoleLoggedIn(on, who);
    V out;
    for (const std::string& name : Names(core->sent))
      if (name.rfind("SRecharge ", 0) == 0) out.push_back(name);
    return out;
  };
  // Heard: the paying connection lives on past the ten seconds.
  tools::GameConnection first{2, "a", 10002}, second{3, "a", 10002};
  orderOn(first, 30843);
  now += 10;
  core->Ticked(first, *role);
  EXPECT_EQ(credits(second, *role), V{});
  // Lost: the connection ended at once (no later round found it open); the server restarted.
  orderOn(second, 30841);
  core->Ticked(second, *role);  // the paying round itself: too soon to count
  core->Stored();
  modules.clear();
  InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeRechargeModule},
                 [this](moduletest::StoredCore& k) { k.KeepsPurses(purse); });
  tools::GameRole* stored = core->StoredRole("a");
  ASSERT_NE(stored, nullptr);
  tools::GameConnection again{4, "a", 10002};
  EXPECT_EQ(credits(again, *stored), (V{"SRecharge 30841 120"}));
  EXPECT_TRUE(core->Logged(
      "[RechargeModule.Login] connection 4: product 30841 credited while away is told"));
  EXPECT_EQ(credits(again, *stored), V{});
}

}  // namespace recharge_module_test
