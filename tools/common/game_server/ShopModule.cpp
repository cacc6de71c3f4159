// ShopModule: the shops of the sample world (shop.msg).
//   the role's login   SShop: the goods on offer (shops.json, rows of tables/ShopCfg.json),
//                      each with what this role may still buy of it (-1 unlimited) and its
//                      end and refresh times, and the role's purchase records, newest first
//                      (nothing in a world without shops, to a role that never bought)
//   CBuy               the units are paid from the role's purse in the goods' currency (the
//                      price counted in 64 bits) and what they give goes into the bag (items
//                      only: the sample shops sell nothing else); then SBuy with the new record.
//                      The payment, the units and the record are one write. A goods not on
//                      offer, an amount below 1 or above what is left, money short, units the
//                      bag cannot take (asked before the price is taken), or a request without
//                      a role logged in is logged, changes nothing and is answered with nothing
//                      (SBuy carries no result: every SBuy is a purchase; the client's wait for
//                      it ends in its refusal).
// The stock is the role's: a limited goods has its limit less what the role bought of it.
// Its section of the stored role: "shop", the units bought by goods and the records (at most
// kMaxRecords, newest first).
#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ItemTables.h"
#include "config/TradeTables.h"
#include "engine/Fields.h"
#include "features/trade/ShopMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace shop::msg;

constexpr std::size_t kMaxRecords = 20;
constexpr std::int32_t kItem = 0;

// One goods on offer: its row, how many a role may buy in all (-1 unlimited), and the times
// the client tells (end in Unix milliseconds, 0 for none; refresh in minutes).
struct OfferedGoods {
  std::int32_t shopCfgId = 0;
  std::int32_t limit = -1;
  std::int64_t endTime = 0;
  std::int32_t refreshTime = 0;
  static constexpr auto fields =
      engine::FieldList<&OfferedGoods::shopCfgId, &OfferedGoods::limit, &OfferedGoods::endTime,
                        &OfferedGoods::refreshTime>{};
};

struct ShopRules {
  std::vector<OfferedGoods> goods;
  static constexpr auto fields = engine::FieldList<&ShopRules::goods>{};
};

struct ShopState {
  std::map<std::int32_t, std::int32_t> bought;
  std::vector<ShopRecordRoleInfo> records;
  static constexpr auto fields = engine::FieldList<&ShopState::bought, &ShopState::records>{};
};

class ShopModule final : public FeatureModule {
 public:
  ShopModule() : FeatureModule("ShopModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(shop::msg::Register);
    state_ = core.Accounts().AddSection<ShopState>("shop", [] { return ShopState{}; });
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { SendShop(c, role); });
    core.On<CBuy>([this](GameConnection& c, const CBuy& m) { Buy(c, m); });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "ShopModule.Load";
    rows_ = content::ReadTable<cfg::ShopCfg>(dir / "tables" / "ShopCfg.json", where, log);
    const auto items =
        content::ReadTable<cfg::ItemCfg>(dir / "tables" / "ItemCfg.json", where, log);
    const ShopRules rules =
        content::ReadRules<ShopRules>(dir / "shops.json", where, log, "nothing is on offer");
    for (const OfferedGoods& g : rules.goods) {
      auto row = rows_.find(g.shopCfgId);
      std::string why;
      if (row == rows_.end())
        why = "is not in ShopCfg.json";
      else if (row->second.getType != kItem || items.count(row->second.getID) == 0)
        why = "gives no item of ItemCfg.json";
      else if (row->second.getNumber < 1 || row->second.currencyNumber < 0)
        why = "has no units or a negative price";
      else if (offer_.count(g.shopCfgId) != 0)
        why = "is offered twice";
      if (!why.empty()) {
        log("[ShopModule.Load] goods " + std::to_string(g.shopCfgId) + " " + why + "; left out");
        continue;
      }
      offer_[g.shopCfgId] = g;
    }
  }

  // What the role may still buy of a goods: -1 unlimited, else never below 0.
  std::int32_t LeftOf(const GameRole& role, const OfferedGoods& g) const {
    if (g.limit < 0) return -1;
    const auto& bought = state_.Of(role).bought;
    auto it = bought.find(g.shopCfgId);
    return std::max(0, g.limit - (it == bought.end() ? 0 : it->second));
  }

  void SendShop(GameConnection& c, const GameRole& role) {
    // A world without shops, to a role that never bought, has nothing to tell.
    if (offer_.empty() && state_.Of(role).records.empty()) return;
    SShop m;
    for (const auto& [id, g] : offer_)
      m.goods[id] = ShopGoods{g.endTime, LeftOf(role, g), g.refreshTime};
    m.listShopRecordRoleInfo = state_.Of(role).records;
    core_->Send(c, m);
  }

  void Buy(GameConnection& c, const CBuy& m) {
    const std::string head =
        Head(c, "Buy") + "goods " + std::to_string(m.id) + " x" + std::to_string(m.num);
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + " asked with no role logged in; ignored");
      return;
    }
    auto offered = offer_.find(m.id);
    if (offered == offer_.end()) {
      core_->Log(head + " is not on offer; ignored");
      return;
    }
    const cfg::ShopCfg& row = rows_.at(m.id);
    const std::int32_t left = LeftOf(*role, offered->second);
    if (m.num < 1 || (left >= 0 && m.num > left)) {
      core_->Log(head + " with " + std::to_string(left) + " left; ignored");
      return;
    }
    const std::int64_t cost = static_cast<std::int64_t>(m.num) * row.currencyNumber;
    const std::int64_t units = static_cast<std::int64_t>(m.num) * row.getNumber;
    std::string why;
    if (units > std::numeric_limits<std::int32_t>::max()) {
      core_->Log(head + " gives too many units; ignored");
      return;
    }
    // A bag that cannot take the units refuses the purchase before anything is paid.
    const std::map<std::int32_t, std::int32_t> bought = {
        {row.getID, static_cast<std::int32_t>(units)}};
    if (!core_->CanGiveItems(*role, bought, &why)) {
      core_->Log(head + " not taken by the bag (" + why + "); ignored");
      return;
    }
    if (!core_->TakeMoney(c, *role, row.currencyType, cost, &why)) {
      core_->Log(head + " not paid (" + why + "); ignored");
      return;
    }
    // The bag said it takes them; should it refuse all the same, the payment goes back in the
    // same write, and the file never holds the one without the other.
    if (!core_->GiveItems(c, *role, bought, &why)) {
      std::string refund;
      const bool back = core_->GiveMoney(c, *role, row.currencyType, cost, &refund);
      core_->Log(head + " not taken by the bag (" + why + "); ignored, " +
                 (back ? "the payment goes back" : "the payment does not go back: " + refund));
      return;
    }
    ShopState& state = state_.Of(*role);
    if (offered->second.limit >= 0) state.bought[m.id] += m.num;
    ShopRecordRoleInfo record;
    record.buyTime =
        static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count());
    record.buyNum = m.num;
    record.consumeGold = static_cast<std::int32_t>(
        std::min<std::int64_t>(cost, std::numeric_limits<std::int32_t>::max()));
    record.shopCfgId = m.id;
    state.records.insert(state.records.begin(), record);
    if (state.records.size() > kMaxRecords) state.records.resize(kMaxRecords);
    core_->Changed(GameCore::Write::Now);
    SBuy reply;
    reply.id = m.id;
    reply.num = m.num;
    reply.shopRecordRoleInfo = record;
    core_->Send(c, reply);
    core_->Log(head + " bought for " + std::to_string(cost) + " of currency " +
               std::to_string(row.currencyType));
  }

  RoleSection<ShopState> state_;
  std::map<std::int32_t, cfg::ShopCfg> rows_;
  std::map<std::int32_t, OfferedGoods> offer_;
};

}  // namespace

std::unique_ptr<GameModule> MakeShopModule() {
  return std::make_unique<ShopModule>();
}

}  // namespace tools
