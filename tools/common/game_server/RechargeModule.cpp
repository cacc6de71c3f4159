// RechargeModule: the purchases of the sample world (recharge.msg, operation.monthcard.msg,
// privilegecard.msg, and the age and month's spending of vrenkinfo.msg).
//   the role's login   SEnableRecharge, SShowFirstRecharge and SOneRMBRecharge (the offer taken
//                      or not), STwoForOnes (the running two-for-one offers of recharge.json
//                      with the ones this role has used), SSingleRecharge (none), SMonthCard
//                      (the held card and its whole days left), SPrivilegeCard (open while its
//                      end is ahead), SMyRealName (registered, with the role's age: the
//                      world's adult age, or a minor's of recharge.json) and SMonthRecharge
//                      (the whole yuan paid this month); nothing in a world without products
//   the role's login   also SRecharge for each credit the client may not have had (below)
//   CXsollaPay         the web-shop order: the product must be in RechargeCfg.json and pass the
//                      minors' limits on the role's age and month; then SXsollaPay with the
//                      order's token (never logged) and, standing in for the web shop that
//                      confirms the payment at once, the purchase is credited:
//                        gold (type 0) or gold leaves (5): the product's amount, raised by an
//                          unused two-for-one of the product by its percent (then used), paid
//                          into the purse with the privilege card's rebate on gold while the
//                          card is open; SRecharge tells the amount without the rebate;
//                        a month card (1): the card of MonthCardCfg.json whose product it is,
//                          its days from now (SMonthCard), then SRecharge;
//                        the privilege card (2): SRecharge, then SOpenPrivilegeCard with its
//                          end openDay days from now;
//                        the one-yuan offer (3): its gold, SRecharge, then SOneRMBRecharge
//                          with the offer taken;
//                      then SMonthRecharge with the month's new spending, and the price paid
//                      counts for the recharge reward activities. A refused order (no
//                      role, no such product, a minor's limit, the one-yuan offer taken, a
//                      month card not above the held one) is logged and answered with nothing.
//   CGooglePay         a store purchase: its signed data (JSON with "productId" and "orderId")
//                      names the product, which is checked and credited as above without a
//                      token; an order this role was credited already (the last
//                      kKeptStoreOrders are kept with the role, so a restart forgets none the
//                      store can repeat), an order id longer than a store's
//                      (kMaxOrderId), or data without a product, is logged and answered with
//                      nothing. The local server holds no store key: it checks no signature.
// A credit is told by its SRecharge on the connection that paid; it counts as heard once that
// connection has stayed open kToldSeconds after it (a round of the server finds it so). A
// credit whose connection ended sooner (cut, or the client gone while the web shop paid) is
// told again at the role's next login on another connection, once.
// It keeps the paid cards for the other modules (the month card held). Its section of the
// stored role: "recharge", the offer taken, the two-for-ones used, the held
// month card and its end, the privilege card's end, the month's spending with its month, the
// store orders credited, and the credits not yet known to be heard.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/ZonedTimes.h"
#include "config/RechargeEnums.h"
#include "config/RechargeTables.h"
#include "engine/Fields.h"
#include "engine/Json.h"
#include "features/recharge/pay/MonthCardMsg.h"
#include "features/recharge/pay/PrivilegeCardMsg.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "features/recharge/pay/SpendingLimits.h"
#include "net/VrenkinfoMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace recharge::msg;

constexpr std::int64_t kDay = 86400;
constexpr std::int32_t kGold = 2;
constexpr std::int32_t kGoldLeaves = 4;
// The longest order id taken: a store's ids are a few dozen characters ("GPA." and four groups
// of digits, a renewal's suffix after them); a longer one is no store's and is never kept.
constexpr std::size_t kMaxOrderId = 64;
// The store orders kept per role. The store hands a purchase to the client again only while it is
// not consumed, and it holds at most one such purchase of each product: only the orders credited
// last can come again. Far more than the products on sale; each id is a few dozen characters, so
// a role that buys without end keeps a few kilobytes of them, not one id for every purchase.
constexpr std::size_t kKeptStoreOrders = 100;
// How long the paying connection stays open after a credit for the credit to count as heard.
constexpr std::int64_t kToldSeconds = 10;

// A running two-for-one: its TwoForOneCfg row, the product it raises and how many days from
// the server's start it runs.
struct TwoForOneRule {
  std::int32_t twoForOneCfgId = 0;
  std::int32_t rechargeCfgId = 0;
  std::int32_t days = 0;
  static constexpr auto fields =
      engine::FieldList<&TwoForOneRule::twoForOneCfgId, &TwoForOneRule::rechargeCfgId,
                        &TwoForOneRule::days>{};
};

// A role the world makes a minor of.
struct MinorRule {
  std::int64_t roleId = 0;
  std::int32_t age = 0;
  static constexpr auto fields = engine::FieldList<&MinorRule::roleId, &MinorRule::age>{};
};

struct RechargeRules {
  bool enabled = true;
  bool showFirst = false;
  std::int32_t adultAge = 18;
  std::vector<MinorRule> minors;
  std::vector<TwoForOneRule> twoForOnes;
  static constexpr auto fields =
      engine::FieldList<&RechargeRules::enabled, &RechargeRules::showFirst,
                        &RechargeRules::adultAge, &RechargeRules::minors,
                        &RechargeRules::twoForOnes>{};
};

// A credit whose SRecharge the client may not have had: what it told, on which connection, when.
struct UntoldCredit {
  std::int32_t rechargeCfgId = 0;
  std::int32_t amount = 0;
  std::int64_t connection = 0;
  std::int64_t at = 0;
  static constexpr auto fields =
      engine::FieldList<&UntoldCredit::rechargeCfgId, &UntoldCredit::amount,
                        &UntoldCredit::connection, &UntoldCredit::at>{};
};

struct RechargeState {
  bool oneRMB = false;
  std::set<std::int32_t> usedTwoForOnes;
  std::int32_t monthCardCfgId = 0;
  std::int64_t monthCardEnd = 0;
  std::int64_t privilegeEnd = 0;
  std::int32_t month = 0;  // the month of monthYuan: year * 12 + month (UTC)
  std::int32_t monthYuan = 0;
  // The store's order ids last credited to this role, the oldest first, at most
  // kKeptStoreOrders (a file of an older server holds them as a set: read in its order).
  std::vector<std::string> storeOrders;
  std::vector<UntoldCredit> untold;
  static constexpr auto fields = engine::FieldList<
      &RechargeState::oneRMB, &RechargeState::usedTwoForOnes, &RechargeState::monthCardCfgId,
      &RechargeState::monthCardEnd, &RechargeState::privilegeEnd, &RechargeState::month,
      &RechargeState::monthYuan, &RechargeState::storeOrders, &RechargeState::untold>{};
};

// A running two-for-one as the module keeps it: the rule and its row's percent.
struct TwoForOne {
  TwoForOneRule rule;
  std::int32_t percent = 0;
};

class RechargeModule final : public FeatureModule, public GamePurchases {
 public:
  RechargeModule() : FeatureModule("RechargeModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.KeepsPurchases(*this);
    core.Speaks(recharge::msg::RegisterPurchases);
    core.Speaks(monthcard::msg::Register);
    core.Speaks(privilegecard::msg::Register);
    core.Speaks(vrenkinfo::msg::Register);
    state_ = core.Accounts().AddSection<RechargeState>(
        "recharge", [] { return RechargeState{}; },
        [](const GameRole&, RechargeState& s) { KeepLastOrders(s); });
    started_ = core.UnixSeconds();
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnTick([this](GameConnection& c, GameRole& role) { Heard(c, role); });
    core.Speaks(recharge::msg::Register);
    core.On<CXsollaPay>([this](GameConnection& c, const CXsollaPay& m) { WebShop(c, m); });
    core.On<CGooglePay>([this](GameConnection& c, const CGooglePay& m) { Store(c, m); });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "RechargeModule.Load";
    const fs::path tables = dir / "tables";
    if (!fs::exists(tables / "RechargeCfg.json")) return;  // a world without purchases
    products_ = content::ReadTable<cfg::RechargeCfg>(tables / "RechargeCfg.json", where, log);
    cards_ = content::ReadTable<cfg::MonthCardCfg>(tables / "MonthCardCfg.json", where, log);
    const auto privileges =
        content::ReadTable<cfg::PrivilegeRebateCfg>(tables / "PrivilegeRebateCfg.json", where, log);
    const std::int32_t privilegeId =
        content::ReadIntConst(tables / "Consts.json", "PRIVILEGE_CARD_CFG_ID", where, log);
    if (auto it = privileges.find(privilegeId); it != privileges.end()) privilege_ = it->second;
    rules_ = content::ReadRules<RechargeRules>(dir / "recharge.json", where, log,
                                               "recharge is open to adults without offers");
    if (rules_.twoForOnes.empty()) return;
    const auto rows =
        content::ReadTable<cfg::TwoForOneCfg>(tables / "TwoForOneCfg.json", where, log);
    for (const TwoForOneRule& r : rules_.twoForOnes) {
      auto row = rows.find(r.twoForOneCfgId);
      if (row == rows.end() || products_.count(r.rechargeCfgId) == 0) {
        log("[RechargeModule.Load] two-for-one " + std::to_string(r.twoForOneCfgId) +
            " names no TwoForOneCfg row or no product; left out");
        continue;
      }
      twoForOnes_[r.rechargeCfgId] = TwoForOne{r, row->second.percent};
    }
  }

  std::int32_t MonthCardOf(const GameRole& role) override {
    const RechargeState& s = state_.Of(role);
    return DaysLeft(s.monthCardEnd) > 0 ? s.monthCardCfgId : 0;
  }

  std::int32_t AgeOf(const GameRole& role) const {
    for (const MinorRule& m : rules_.minors)
      if (m.roleId == role.roleId) return m.age;
    return rules_.adultAge;
  }

  static std::int32_t MonthOf(std::int64_t unix) {
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return (tm.tm_year + 1900) * 12 + tm.tm_mon;
  }

  // This month's spending in whole yuan (a new month starts at 0).
  std::int32_t MonthYuan(const GameRole& role) const {
    const RechargeState& s = state_.Of(role);
    return s.month == MonthOf(core_->UnixSeconds()) ? s.monthYuan : 0;
  }

  // Whole days left until `end` from now, a started day counted (0 when past).
  std::int32_t DaysLeft(std::int64_t end) const {
    const std::int64_t left = end - core_->UnixSeconds();
    return left <= 0 ? 0 : static_cast<std::int32_t>((left + kDay - 1) / kDay);
  }

  bool PrivilegeOpen(const GameRole& role) const {
    return privilege_.id != 0 && state_.Of(role).privilegeEnd > core_->UnixSeconds();
  }

  // The unused two-for-one running for the product (null: none).
  const TwoForOne* OfferFor(const GameRole& role, std::int32_t product) const {
    auto it = twoForOnes_.find(product);
    if (it == twoForOnes_.end()) return nullptr;
    const TwoForOne& offer = it->second;
    if (state_.Of(role).usedTwoForOnes.count(offer.rule.twoForOneCfgId) != 0) return nullptr;
    return core_->UnixSeconds() < started_ + offer.rule.days * kDay ? &offer : nullptr;
  }

  void Login(GameConnection& c, const GameRole& role) {
    if (products_.empty()) return;
    const RechargeState& s = state_.Of(role);
    SEnableRecharge enable;
    enable.enable = rules_.enabled ? 1 : 0;
    core_->Send(c, enable);
    SShowFirstRecharge first;
    first.isShow = rules_.showFirst;
    core_->Send(c, first);
    SOneRMBRecharge oneRMB;
    oneRMB.hadRecharge = s.oneRMB;
    core_->Send(c, oneRMB);
    STwoForOnes twos;
    for (const auto& [product, offer] : twoForOnes_) {
      TwoForOneInfo info;
      info.twoForOneCfgId = offer.rule.twoForOneCfgId;
      info.rechargeCfgId = product;
      info.startTime = ZonedTime(started_);
      info.endTime = ZonedTime(started_ + offer.rule.days * kDay);
      twos.setTwoForOneInfo.push_back(info);
    }
    twos.setHaveRechargedTwoForOneCfgId = s.usedTwoForOnes;
    core_->Send(c, twos);
    core_->Send(c, SSingleRecharge{});
    SendMonthCard(c, role);
    privilegecard::msg::SPrivilegeCard card;
    card.openPrivilegeCard = PrivilegeOpen(role);
    card.endTime = static_cast<std::int32_t>(s.privilegeEnd);
    core_->Send(c, card);
    vrenkinfo::msg::SMyRealName realName;
    realName.result = vrenkinfo::msg::SMyRealName::Success;
    realName.age = AgeOf(role);
    realName.isoverseas = true;
    core_->Send(c, realName);
    SendMonthRecharge(c, role);
    TellUntold(c);
  }

  // The credits another connection may have lost, told now and forgotten.
  void TellUntold(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return;
    RechargeState& s = state_.Of(*role);
    const auto lost = std::erase_if(s.untold, [&](const UntoldCredit& u) {
      if (u.connection == c.id) return false;
      SRecharge credit;
      credit.rechargeCfgId = u.rechargeCfgId;
      credit.goldOrDiamondNumber = u.amount;
      core_->Send(c, credit);
      core_->Log(Head(c, "Login") + "product " + std::to_string(u.rechargeCfgId) +
                 " credited while away is told");
      return true;
    });
    if (lost > 0) core_->Changed(GameCore::Write::Now);
  }

  // A round finds the paying connection open: its credits old enough count as heard.
  void Heard(GameConnection& c, GameRole& role) {
    RechargeState& s = state_.Of(role);
    if (s.untold.empty()) return;
    const std::int64_t now = core_->UnixSeconds();
    const auto heard = std::erase_if(s.untold, [&](const UntoldCredit& u) {
      return u.connection == c.id && now - u.at >= kToldSeconds;
    });
    if (heard > 0) core_->Changed(GameCore::Write::Soon);
  }

  void SendMonthCard(GameConnection& c, const GameRole& role) {
    const RechargeState& s = state_.Of(role);
    monthcard::msg::SMonthCard m;
    m.leftDays = DaysLeft(s.monthCardEnd);
    m.monthCardCfgId = m.leftDays > 0 ? s.monthCardCfgId : 0;
    core_->Send(c, m);
  }

  void SendMonthRecharge(GameConnection& c, const GameRole& role) {
    vrenkinfo::msg::SMonthRecharge m;
    m.monthrmb = MonthYuan(role);
    core_->Send(c, m);
  }

  // The month card a product buys (null: none).
  const cfg::MonthCardCfg* CardOf(std::int32_t product) const {
    for (const auto& entry : cards_)
      if (entry.second.rechargeCfgId == product) return &entry.second;
    return nullptr;
  }

  void WebShop(GameConnection& c, const CXsollaPay& m) {
    const std::string head = Head(c, "WebShop") + "product " + std::to_string(m.rechargeCfgId);
    Order(c, m.rechargeCfgId, head, true);
  }

  void Store(GameConnection& c, const CGooglePay& m) {
    auto data = engine::Json::Parse(m.signedData);
    const std::string product = data ? engine::Json::Get<std::string>(*data, "productId") : "";
    const std::string order = data ? engine::Json::Get<std::string>(*data, "orderId") : "";
    const std::string head = Head(c, "Store") + "product " + product;
    std::int32_t id = 0;
    if (product.empty() || product.size() > 9 ||
        product.find_first_not_of("0123456789") != std::string::npos || order.empty()) {
      core_->Log(head + " in a purchase without a product or order; ignored");
      return;
    }
    if (order.size() > kMaxOrderId) {
      core_->Log(head + " with an order id of " + std::to_string(order.size()) +
                 " characters, longer than a store's; ignored");
      return;
    }
    id = std::stoi(product);
    if (GameRole* role = core_->RoleOf(c); role != nullptr && Credited(state_.Of(*role), order)) {
      core_->Log(head + ": order " + order + " is credited already; ignored");
      return;
    }
    Order(c, id, head, false, order);
  }

  // Forgets the store orders beyond the last kKeptStoreOrders (also those an older server kept
  // without end, as the role is read).
  static void KeepLastOrders(RechargeState& s) {
    if (s.storeOrders.size() <= kKeptStoreOrders) return;
    s.storeOrders.erase(s.storeOrders.begin(),
                        s.storeOrders.end() - static_cast<std::ptrdiff_t>(kKeptStoreOrders));
  }
  static bool Credited(const RechargeState& s, const std::string& order) {
    return std::find(s.storeOrders.begin(), s.storeOrders.end(), order) != s.storeOrders.end();
  }

  // A paid order of either channel: checked, then credited (the web shop's with its token, the
  // store's kept by its order id).
  void Order(GameConnection& c, std::int32_t productId, const std::string& head, bool webShop,
             const std::string& storeOrder = {}) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + " ordered with no role logged in; ignored");
      return;
    }
    auto found = products_.find(productId);
    if (found == products_.end() || !rules_.enabled) {
      core_->Log(head + " is not on sale; ignored");
      return;
    }
    const cfg::RechargeCfg& product = found->second;
    const RechargeState& s = state_.Of(*role);
    const std::int32_t age = AgeOf(*role);
    if (!recharge::SpendingLimits::Check(age, product.rmb, MonthYuan(*role)).allowed) {
      core_->Log(head + " is over a minor's limit (age " + std::to_string(age) + "); ignored");
      return;
    }
    const cfg::MonthCardCfg* card = nullptr;
    std::string refused;
    switch (product.type) {
      case cfg::RechargeType::OneRMB:
        if (s.oneRMB) refused = ": the one-yuan offer is taken already";
        break;
      case cfg::RechargeType::MonthCard:
        card = CardOf(product.id);
        if (card == nullptr || (DaysLeft(s.monthCardEnd) > 0 && s.monthCardCfgId >= card->id))
          refused = ": no month card above the held one";
        break;
      case cfg::RechargeType::Privilege:
        if (privilege_.id == 0 || privilege_.rechargeCfgId != product.id)
          refused = " is not the privilege card's product";
        break;
      default:
        break;
    }
    if (!refused.empty()) {
      core_->Log(head + refused + "; ignored");
      return;
    }
    if (webShop) {
      SXsollaPay token;
      token.token = "local-" + std::to_string(role->roleId) + "-" + std::to_string(++orders_);
      core_->Send(c, token);
    }
    Credit(c, *role, product, card, head, storeOrder);
  }

  // What a paid order makes of its product; a store's order id is kept with the credit.
  void Credit(GameConnection& c, GameRole& role, const cfg::RechargeCfg& product,
              const cfg::MonthCardCfg* card, const std::string& head,
              const std::string& storeOrder) {
    RechargeState& s = state_.Of(role);
    if (!storeOrder.empty()) {
      s.storeOrders.push_back(storeOrder);
      KeepLastOrders(s);
    }
    const std::int64_t now = core_->UnixSeconds();
    SRecharge credit;
    credit.rechargeCfgId = product.id;
    std::string told;
    switch (product.type) {
      case cfg::RechargeType::Recharge:
      case cfg::RechargeType::RechargeDiamond:
      case cfg::RechargeType::OneRMB: {
        std::int64_t amount = product.goldOrDiamond;
        if (const TwoForOne* offer = OfferFor(role, product.id)) {
          amount += amount * offer->percent / 100;
          s.usedTwoForOnes.insert(offer->rule.twoForOneCfgId);
        }
        std::int64_t rebate = 0;
        if (product.type == cfg::RechargeType::Recharge && PrivilegeOpen(role))
          for (const cfg::Rebates& r : privilege_.rechargeRebate)
            if (r.rechargeCfgId == product.id) {
              rebate = r.rebate;
              break;
            }
        const std::int32_t currency =
            product.type == cfg::RechargeType::RechargeDiamond ? kGoldLeaves : kGold;
        std::string why;
        if (!core_->GiveMoney(c, role, currency, amount + rebate, &why))
          core_->Log(head + " paid but not credited (" + why + ")");
        credit.goldOrDiamondNumber = static_cast<std::int32_t>(amount);
        told = std::to_string(amount) + " of currency " + std::to_string(currency);
        if (rebate > 0) told += " and a rebate of " + std::to_string(rebate);
        if (product.type == cfg::RechargeType::OneRMB) s.oneRMB = true;
        break;
      }
      case cfg::RechargeType::MonthCard:
        s.monthCardCfgId = card->id;
        s.monthCardEnd = now + card->days * kDay;
        told = "month card " + std::to_string(card->id);
        break;
      case cfg::RechargeType::Privilege:
        s.privilegeEnd = now + privilege_.openDay * kDay;
        told = "the privilege card";
        break;
      default:
        told = "nothing";
        break;
    }
    s.monthYuan = MonthYuan(role) + product.rmb / 100;
    s.month = MonthOf(now);
    s.untold.push_back(UntoldCredit{product.id, credit.goldOrDiamondNumber, c.id, now});
    core_->Changed(GameCore::Write::Now);
    if (product.type == cfg::RechargeType::MonthCard) SendMonthCard(c, role);
    core_->Send(c, credit);
    if (product.type == cfg::RechargeType::Privilege) {
      privilegecard::msg::SOpenPrivilegeCard open;
      open.openPrivilegeCard = true;
      open.endTime = static_cast<std::int32_t>(s.privilegeEnd);
      core_->Send(c, open);
    }
    if (product.type == cfg::RechargeType::OneRMB) {
      SOneRMBRecharge taken;
      taken.hadRecharge = true;
      core_->Send(c, taken);
    }
    SendMonthRecharge(c, role);
    core_->Log(head + " paid: " + told);
    core_->Recharged(c, role, product.rmb);
  }

  RoleSection<RechargeState> state_;
  RechargeRules rules_;
  std::map<std::int32_t, cfg::RechargeCfg> products_;
  std::map<std::int32_t, cfg::MonthCardCfg> cards_;
  cfg::PrivilegeRebateCfg privilege_;
  std::map<std::int32_t, TwoForOne> twoForOnes_;  // by product
  std::int64_t started_ = 0;
  std::int64_t orders_ = 0;
};

}  // namespace

std::unique_ptr<GameModule> MakeRechargeModule() {
  return std::make_unique<RechargeModule>();
}

}  // namespace tools
