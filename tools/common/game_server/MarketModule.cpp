// MarketModule: the commodity market of the sample world (market.msg).
//   CEnterMarket     SEnterMarket: every commodity of the world's server (tables/MarketCfg.json
//                    rows priced in market.json) at its price now, open, no sub-category opening
//                    times, and the role's own trades, newest first; refused (logged, nothing
//                    sent) while the market function (29) is not open to the role
//   CLeaveMarket     SLeaveMarket
//   CEnterMarketMap  SEnterMarketMap Success, then SEnterMap to the market map (cfg.Consts
//                    MAP_CFG_ID_MARKET) at its birth point (FeatureMaps.h); refused (logged,
//                    nothing sent) while the function is not open or the role stands there
//                    already. The sample world has no teams, so never InTeam
//   CLeaveMarketMap  SLeaveMarketMap, then SEnterMap back to where the role stood
//   CMarketBuy       the silver taken (SUpdateSilver) and the items given (SItemChanged), then
//                    SMarketBuy Success with the trade's record; NotEnoughMoney when the role's
//                    silver is short of amount x the price now; PriceChanged when the price the
//                    client holds is not the price now, and for every other refusal (logged: an
//                    unknown commodity, an amount outside 1 to its tradeLimit, a row not priced in
//                    silver, the function closed), so that the client reads the price again
//   CMarketSell      the items taken and the silver paid, then SMarketSell Success with its
//                    record; PriceChanged for a price that is not the price now and for every
//                    refusal (too few items held, a gem row: the bag's keeper takes items only)
// Prices move on the server's clock (GameServerOptions::clock, else the system's, Unix
// seconds): a commodity's buy price is entry k of its list in market.json, k the number of whole
// steps of stepSeconds since the start of the day, counted round the list; the day begins at
// midnight in the rules' time zone (utcOffsetSeconds east of UTC), and today's opening prices are
// the list's first entry. The sell price is the buy price x sellPercent / 100. A fixed-price row
// keeps its first price. The trend label compares the buy price with today's opening: a rise of
// at least a tenth is Hot, any rise Increase, none Steady, a fall of less than a tenth Decline,
// more Slump. Modules have no clock tick: a connection in the market hears the prices that moved
// since it was last told (SMarketChanged, after SMarketDayChanged when a new day began) before
// the answer to its next trade. Money is counted in 64 bits.
// Its sections of the stored role: "market" (the role's trades, at most cfg.Consts
// SHOP_OR_MARKET_RECORD_MAX_NUM, newest first) and "marketReturn" (where the role stood before
// it entered the market map).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ItemEnums.h"
#include "config/TaskEnums.h"
#include "config/TradeTables.h"
#include "engine/Fields.h"
#include "features/trade/MarketMsg.h"

namespace tools {

namespace {

using namespace market::msg;

constexpr std::int64_t kDay = 24 * 60 * 60;

// One commodity's prices: its buy prices through the day, one a step.
struct RulePrices {
  std::int32_t marketCfgId = 0;
  std::vector<std::int32_t> buyPrices;
  std::int32_t sellPercent = 80;
  static constexpr auto fields = engine::FieldList<&RulePrices::marketCfgId, &RulePrices::buyPrices,
                                                   &RulePrices::sellPercent>{};
};

struct MarketRules {
  std::int32_t utcOffsetSeconds = 0;
  std::int32_t stepSeconds = 600;
  std::vector<RulePrices> commodities;
  static constexpr auto fields =
      engine::FieldList<&MarketRules::utcOffsetSeconds, &MarketRules::stepSeconds,
                        &MarketRules::commodities>{};
};

// The role's trades, newest first.
struct MarketState {
  std::vector<MarketRecordRoleInfo> records;
  static constexpr auto fields = engine::FieldList<&MarketState::records>{};
};

// The moment the prices are read at: the day (its start, Unix seconds) and the step within it.
struct Moment {
  std::int64_t dayStart = 0;
  std::int64_t step = 0;
  bool operator==(const Moment&) const = default;
};

std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

class MarketModule final : public FeatureModule {
 public:
  MarketModule() : FeatureModule("MarketModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(market::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<MarketState>("market", [] { return MarketState{}; });
    maps_.Install(core, "marketReturn");
    // A new login on a connection starts outside the market.
    core.OnRoleLogin([this](GameConnection& c, const GameRole&) { told_.erase(c.id); });
    core.On<CEnterMarket>([this](GameConnection& c, const CEnterMarket&) { Enter(c); });
    core.On<CLeaveMarket>([this](GameConnection& c, const CLeaveMarket&) {
      told_.erase(c.id);
      core_->Send(c, SLeaveMarket{});
    });
    core.On<CEnterMarketMap>([this](GameConnection& c, const CEnterMarketMap&) { EnterMap(c); });
    core.On<CLeaveMarketMap>([this](GameConnection& c, const CLeaveMarketMap&) { LeaveMap(c); });
    core.On<CMarketBuy>([this](GameConnection& c, const CMarketBuy& m) { Buy(c, m); });
    core.On<CMarketSell>([this](GameConnection& c, const CMarketSell& m) { Sell(c, m); });
  }

  void ConnectionClosed(const GameConnection& c) override { told_.erase(c.id); }

 private:
  void Load() {
    const std::filesystem::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const std::string where = "MarketModule.Load";
    rules_ = content::ReadRules<MarketRules>(dir / "market.json", where, log,
                                             "the market has no commodities");
    if (rules_.stepSeconds < 1) {
      log("[" + where + "] market.json: stepSeconds " + std::to_string(rules_.stepSeconds) +
          " is below 1; 600 is used");
      rules_.stepSeconds = 600;
    }
    const auto rows =
        content::ReadTable<cfg::MarketCfg>(dir / "tables" / "MarketCfg.json", where, log);
    for (const RulePrices& prices : rules_.commodities) {
      auto row = rows.find(prices.marketCfgId);
      const std::string name = "commodity " + std::to_string(prices.marketCfgId);
      if (row == rows.end() || row->second.serverId != core_->World().serverId) {
        log("[" + where + "] market.json: " + name + " is no row of this server; left out");
        continue;
      }
      const bool positive =
          !prices.buyPrices.empty() && std::all_of(prices.buyPrices.begin(), prices.buyPrices.end(),
                                                   [](int p) { return p > 0; });
      if (!positive || prices.sellPercent < 0) {
        log("[" + where + "] market.json: " + name + " has no positive prices; left out");
        continue;
      }
      commodities_[prices.marketCfgId] = {row->second, prices};
    }
    if (auto consts = content::ReadJson(dir / "tables" / "Consts.json", where, log);
        consts && consts->is_object()) {
      mapCfgId_ = ConstOf(*consts, "MAP_CFG_ID_MARKET", 0);
      recordMax_ = ConstOf(*consts, "SHOP_OR_MARKET_RECORD_MAX_NUM", recordMax_);
    }
  }
  static std::int32_t ConstOf(const declared::Json& consts, const char* name, std::int32_t dflt) {
    auto it = consts.find(name);
    return it != consts.end() && it->is_number_integer() ? it->get<std::int32_t>() : dflt;
  }

  std::int64_t Now() const {
    if (const auto& clock = core_->ServerOptions().clock)
      return static_cast<std::int64_t>(std::floor(clock()));
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  Moment MomentAt(std::int64_t now) const {
    const std::int64_t local = now + rules_.utcOffsetSeconds;
    const std::int64_t dayStart =
        (local - ((local % kDay) + kDay) % kDay) - rules_.utcOffsetSeconds;
    return Moment{dayStart, (now - dayStart) / rules_.stepSeconds};
  }

  struct Commodity {
    cfg::MarketCfg row;
    RulePrices prices;
  };
  MarketInfo StateOf(std::int32_t id, const Commodity& k, const Moment& at) const {
    const auto& list = k.prices.buyPrices;
    const std::size_t index =
        k.row.fixedPrice ? 0 : static_cast<std::size_t>(at.step % std::int64_t(list.size()));
    MarketInfo info;
    info.marketCfgId = id;
    info.buyPrice = list[index];
    info.sellPrice = SellOf(k, list[index]);
    info.todayInitBuyPrice = list[0];
    info.todayInitSellPrice = SellOf(k, list[0]);
    const std::int64_t diff = std::int64_t{info.buyPrice} - info.todayInitBuyPrice;
    const bool tenth = (diff < 0 ? -diff : diff) * 10 >= info.todayInitBuyPrice;
    info.state = diff > 0   ? (tenth ? MarketInfo::Hot : MarketInfo::Increase)
                 : diff < 0 ? (tenth ? MarketInfo::Slump : MarketInfo::Decline)
                            : MarketInfo::Steady;
    info.opened = true;
    info.openTime = 0;
    return info;
  }
  static std::int32_t SellOf(const Commodity& k, std::int32_t buy) {
    return Clamp32(std::int64_t{buy} * k.prices.sellPercent / 100);
  }

  // The market is open to the role; otherwise the reason.
  std::string Closed(const GameRole* role) const {
    if (role == nullptr) return "no role logged in";
    if (!maps_.FunctionOpen(*role, cfg::Function::Trade))
      return "the market function is not open to the role";
    return {};
  }

  void Enter(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    if (const std::string why = Closed(role); !why.empty()) {
      core_->Log(Head(c, "Enter") + "refused: " + why);
      return;
    }
    const Moment at = MomentAt(Now());
    SEnterMarket reply;
    for (const auto& [id, k] : commodities_) reply.setMarketInfo.push_back(StateOf(id, k, at));
    reply.listMarketRecordRoleInfo = state_.Of(*role).records;
    told_[c.id] = at;
    core_->Send(c, reply);
    core_->Log(Head(c, "Enter") + std::to_string(reply.setMarketInfo.size()) + " commodities, " +
               std::to_string(reply.listMarketRecordRoleInfo.size()) + " trades");
  }

  // Tells a connection in the market the prices that moved since it was last told.
  void TellMoves(GameConnection& c, const Moment& at) {
    auto told = told_.find(c.id);
    if (told == told_.end() || told->second == at) return;
    const Moment before = told->second;
    told->second = at;
    if (before.dayStart != at.dayStart) core_->Send(c, SMarketDayChanged{});
    for (const auto& [id, k] : commodities_) {
      const MarketInfo now = StateOf(id, k, at);
      const MarketInfo then = StateOf(id, k, before);
      if (before.dayStart == at.dayStart && now.buyPrice == then.buyPrice) continue;
      SMarketChanged changed;
      changed.marketInfo = now;
      core_->Send(c, changed);
    }
  }

  void EnterMap(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    std::string why = Closed(role);
    if (why.empty() && mapCfgId_ == 0) why = "the world has no market map";
    SEnterMarketMap answer;
    answer.result = SEnterMarketMap::Success;
    if (why.empty() && maps_.Enter(c, *role, mapCfgId_, answer, &why)) {
      core_->Log(Head(c, "EnterMap") + "to map " + std::to_string(mapCfgId_));
      return;
    }
    core_->Log(Head(c, "EnterMap") + "refused: " + why);
  }

  void LeaveMap(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    std::string why;
    if (role == nullptr) {
      core_->Send(c, SLeaveMarketMap{});
      why = "no role logged in";
    } else if (maps_.Leave(c, *role, mapCfgId_, SLeaveMarketMap{}, &why)) {
      core_->Log(Head(c, "LeaveMap") + "back from the market map");
      return;
    }
    core_->Log(Head(c, "LeaveMap") + why);
  }

  // The commodity and the check shared by a purchase and a sale; the reason when refused.
  std::string Tradable(const GameRole* role, std::int32_t id, std::int32_t amount,
                       const Commodity** out) const {
    if (std::string why = Closed(role); !why.empty()) return why;
    auto it = commodities_.find(id);
    if (it == commodities_.end()) return "commodity " + std::to_string(id) + " is not traded here";
    const cfg::MarketCfg& row = it->second.row;
    if (amount < 1 || amount > row.tradeLimit)
      return "an amount of " + std::to_string(amount) + " outside 1 to " +
             std::to_string(row.tradeLimit);
    if (row.currency != cfg::Currency::Silver)
      return "commodity " + std::to_string(id) + " is priced in currency " +
             std::to_string(row.currency) + ", and only silver is kept here";
    if (row.itemCfgId < 1) return "commodity " + std::to_string(id) + " is a gem";
    *out = &it->second;
    return {};
  }

  void Record(GameRole& role, const MarketRecordRoleInfo& record) {
    auto& records = state_.Of(role).records;
    records.insert(records.begin(), record);
    if (records.size() > static_cast<std::size_t>(std::max(recordMax_, 0)))
      records.resize(static_cast<std::size_t>(std::max(recordMax_, 0)));
    core_->Changed(GameCore::Write::Now);
  }

  void Buy(GameConnection& c, const CMarketBuy& m) {
    GameRole* role = core_->RoleOf(c);
    const std::int64_t now = Now();
    const Moment at = MomentAt(now);
    if (role != nullptr) TellMoves(c, at);
    SMarketBuy reply;
    reply.marketCfgId = m.marketCfgId;
    reply.amount = m.amount;
    reply.result = SMarketBuy::PriceChanged;
    const Commodity* k = nullptr;
    std::string why = Tradable(role, m.marketCfgId, m.amount, &k);
    if (why.empty()) {
      const MarketInfo info = StateOf(m.marketCfgId, *k, at);
      const std::int64_t cost = std::int64_t{m.amount} * info.buyPrice;
      std::string back;
      if (m.price != info.buyPrice) {
        why = "the client holds the price " + std::to_string(m.price) + ", the price is " +
              std::to_string(info.buyPrice);
      } else if (!core_->CanGiveItems(*role, {{k->row.itemCfgId, m.amount}}, &why)) {
        reply.result =
            SMarketBuy::PriceChanged;  // the bag cannot hold it: refused before it is paid
      } else if (!core_->TakeMoney(c, *role, 1, cost, &why)) {
        reply.result = SMarketBuy::NotEnoughMoney;
      } else if (!core_->GiveItems(c, *role, {{k->row.itemCfgId, m.amount}}, &why)) {
        core_->GiveMoney(c, *role, 1, cost, &back);  // nothing was bought: the silver goes back
      } else {
        reply.result = SMarketBuy::Success;
        reply.MarketRecordRoleInfo = {Clamp32(now), m.amount, m.marketCfgId, Clamp32(cost), true};
        Record(*role, reply.MarketRecordRoleInfo);
      }
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Buy") + "commodity " + std::to_string(m.marketCfgId) + " x " +
               std::to_string(m.amount) + ": " +
               (why.empty() ? "bought" : "result " + std::to_string(reply.result) + ", " + why));
  }

  void Sell(GameConnection& c, const CMarketSell& m) {
    GameRole* role = core_->RoleOf(c);
    const std::int64_t now = Now();
    const Moment at = MomentAt(now);
    if (role != nullptr) TellMoves(c, at);
    SMarketSell reply;
    reply.marketCfgId = m.marketCfgId;
    reply.amount = m.amount;
    reply.result = SMarketSell::PriceChanged;
    const Commodity* k = nullptr;
    std::string why = Tradable(role, m.marketCfgId, m.amount, &k);
    if (why.empty()) {
      const MarketInfo info = StateOf(m.marketCfgId, *k, at);
      const std::int64_t pay = std::int64_t{m.amount} * info.sellPrice;
      std::string back;
      if (m.price != info.sellPrice) {
        why = "the client holds the price " + std::to_string(m.price) + ", the price is " +
              std::to_string(info.sellPrice);
      } else if (core_->TakeItems(c, *role, {{k->row.itemCfgId, m.amount}}, &why) &&
                 !core_->GiveMoney(c, *role, 1, pay, &why)) {
        core_->GiveItems(c, *role, {{k->row.itemCfgId, m.amount}}, &back);  // nothing was sold
      } else if (why.empty()) {
        reply.result = SMarketSell::Success;
        reply.MarketRecordRoleInfo = {Clamp32(now), m.amount, m.marketCfgId, Clamp32(pay), false};
        Record(*role, reply.MarketRecordRoleInfo);
      }
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Sell") + "commodity " + std::to_string(m.marketCfgId) + " x " +
               std::to_string(m.amount) + ": " +
               (why.empty() ? "sold" : "result " + std::to_string(reply.result) + ", " + why));
  }

  MarketRules rules_;
  std::map<std::int32_t, Commodity> commodities_;
  std::int32_t mapCfgId_ = 0;
  std::int32_t recordMax_ = 20;
  RoleSection<MarketState> state_;
  FeatureMaps maps_;
  std::map<std::int64_t, Moment> told_;  // connection id -> the moment it was last told
};

}  // namespace

std::unique_ptr<GameModule> MakeMarketModule() {
  return std::make_unique<MarketModule>();
}

}  // namespace tools
