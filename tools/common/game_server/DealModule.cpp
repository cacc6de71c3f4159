// DealModule: the player trading house of the sample world (deal.msg). The sales are the sample
// roles' listings of deal.json (items and kongfu souls, some in their auction stage, some at a
// fixed price) and the role's own put-aways; every price is in diamonds.
//   CNotAuctionDealList  SNotAuctionDealList: the fixed-price sales of the asked cfg::DealCfg
//                        rows (tables/DealCfg.json), page by page of kPageSize, the role's own
//                        among them; a page past the last is empty
//   CAuctionDealList     SAuctionDealList: the auction-stage sales of one kind of good, likewise
//   CSkyWelfareDealList  SSkyWelfareDealList: the welfare sales (those deal.json marks so)
//   CGetMySellDeal       SGetMySellDeal: the role's own sales
//   CGetMyAuctionDeal    SGetMyAuctionDeal / CGetMyAuctionSkyWelfareDeal
//                        SGetMyAuctionSkyWelfareDeal: the sales whose auction the role joined
//   CGetMyDealRecord     SGetMyDealRecord: the role's trades, newest first
//   CDealBuy             the diamonds taken (SUpdateGoldLeaf), the items given (SItemChanged),
//                        then SDealBuyer Success with the drop; LessDiamond when the diamonds are
//                        short of sellPrice x number; isMysell for the role's own sale; NoDealId
//                        for a sale it cannot see in the fixed-price stage, and for a good the
//                        sample does not hand over (a kongfu soul: the souls are the skills'
//                        module's)
//   CAuction             SAuction: the role joins (nothing is paid until an auction would end,
//                        which no sale here does); NoDealId, NotAuction (fixed-price stage),
//                        isMysell, LessDiamond (the diamonds are short of the price: sellPrice x
//                        number, a welfare sale sellPrice)
//   CCancelAuction       SCancelAuction: the role leaves; NoDealId when it had not joined
//   CPutaway             the items taken from the stored bag (SItemChanged), the fee taken
//                        (SUpdateSilver), then SPutaway Success with the new sale, which starts in
//                        its auction stage and is among the role's own sales; NotDeal (no row,
//                        a good that is not an item, a price below 1), LessNumber (a count below
//                        1, fewer held), OutMaxNumber (above the row's once limit when it has
//                        one), PutawayMax (DealConstCfg putawayMax own sales already), LessSilver
//   COutaway             the good back into the stored bag, then SOutawayer Success; NoDealId for
//                        a sale that is not the role's own
//   CConversionGold      the diamonds taken, the gold given, then SConversionGold Success with
//                        it; LessDiamond for a number below 1 or above the diamonds held. A
//                        conversion gives ceil(diamonds x convertGoldRatio / 100) less what the
//                        role's earlier ones gave ahead by rounding up (kept in hundredths of a
//                        gold in its section), so however the diamonds are split the role has
//                        ceil(all its diamonds x convertGoldRatio / 100) gold for them
// A sale's stage and its seconds left are read on the server's clock (GameServerOptions::clock,
// else the system's, Unix seconds): a sample sale keeps its stage, its time running from the
// server's start; an own sale is in its auction stage for DealConstCfg auctionTime seconds and
// then at a fixed price for sellTime seconds (no stage ends a sale: nobody else buys here). Money
// is counted in 64 bits. Every refusal is logged with its reason.
// Its section of the stored role: "deal" (the own sales, the joined auctions, the sample sales
// bought, the trades, the last own sale's number).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ItemEnums.h"
#include "config/TradeTables.h"
#include "engine/Fields.h"
#include "features/trade/DealMsg.h"

namespace tools {

namespace {

using namespace deal::msg;

// The sales of one list reply.
constexpr std::size_t kPageSize = 10;
// The most trades kept for a role.
constexpr std::size_t kRecordMax = 50;
// Own sales are numbered after the role: roleId x kSaleBase + the role's count.
constexpr std::int64_t kSaleBase = 100000;

// One sample sale: the sale as the client hears it (surplusTime: the seconds its stage lasts
// from the server's start).
struct DealRules {
  std::vector<MsgDeal> listings;
  static constexpr auto fields = engine::FieldList<&DealRules::listings>{};
};

// One own sale: the sale and when it was put away (Unix seconds).
struct OwnSale {
  MsgDeal deal;
  std::int64_t putawayTime = 0;
  static constexpr auto fields = engine::FieldList<&OwnSale::deal, &OwnSale::putawayTime>{};
};

struct DealState {
  std::vector<OwnSale> sales;
  std::set<std::int64_t> auctions;     // joined, by deal id
  std::set<std::int64_t> bought;       // sample sales bought, by deal id
  std::vector<MsgDealRecord> records;  // newest first
  std::int64_t lastSale = 0;
  // Hundredths of a gold the conversions so far gave beyond the diamonds' worth (0 to 99).
  std::int64_t conversionCredit = 0;
  static constexpr auto fields =
      engine::FieldList<&DealState::sales, &DealState::auctions, &DealState::bought,
                        &DealState::records, &DealState::lastSale, &DealState::conversionCredit>{};
};

std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The config id of the good on sale.
std::int32_t GoodOf(const MsgDeal& d) {
  switch (d.dropType) {
    case cfg::DropType::KongfuSoul:
      return d.kongfuSoul.kongfuSoulCfgId;
    case cfg::DropType::Jewelry:
      return d.jewelry.jewelryCfgId;
    default:
      return d.item.itemCfgId;
  }
}

// Units of the good: a stack's number, else one.
std::int64_t UnitsOf(const MsgDeal& d) {
  return d.dropType == cfg::DropType::Item || d.dropType == cfg::DropType::RoomDeco
             ? std::int64_t{d.item.number}
             : 1;
}

class DealModule final : public FeatureModule {
 public:
  DealModule() : FeatureModule("DealModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(deal::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<DealState>("deal", [] { return DealState{}; });
    core.On<CNotAuctionDealList>(
        [this](GameConnection& c, const CNotAuctionDealList& m) { FixedList(c, m); });
    core.On<CAuctionDealList>(
        [this](GameConnection& c, const CAuctionDealList& m) { AuctionList(c, m); });
    core.On<CSkyWelfareDealList>([this](GameConnection& c, const CSkyWelfareDealList&) {
      SSkyWelfareDealList reply;
      if (GameRole* role = Role(c, "SkyWelfareDealList"))
        reply.skyWelfareList = Visible(*role, [](const MsgDeal& d) { return d.isSkyWelfare; });
      core_->Send(c, reply);
    });
    core.On<CGetMySellDeal>([this](GameConnection& c, const CGetMySellDeal&) {
      SGetMySellDeal reply;
      if (GameRole* role = Role(c, "GetMySellDeal"))
        for (const OwnSale& s : state_.Of(*role).sales) reply.sellDeal.push_back(Told(s));
      core_->Send(c, reply);
    });
    core.On<CGetMyAuctionDeal>([this](GameConnection& c, const CGetMyAuctionDeal&) {
      SGetMyAuctionDeal reply;
      if (GameRole* role = Role(c, "GetMyAuctionDeal")) reply.auctionDeal = Joined(*role, false);
      core_->Send(c, reply);
    });
    core.On<CGetMyAuctionSkyWelfareDeal>(
        [this](GameConnection& c, const CGetMyAuctionSkyWelfareDeal&) {
          SGetMyAuctionSkyWelfareDeal reply;
          if (GameRole* role = Role(c, "GetMyAuctionSkyWelfareDeal"))
            reply.mySkyWelfareList = Joined(*role, true);
          core_->Send(c, reply);
        });
    core.On<CGetMyDealRecord>([this](GameConnection& c, const CGetMyDealRecord&) {
      SGetMyDealRecord reply;
      if (GameRole* role = Role(c, "GetMyDealRecord")) reply.dealRecord = state_.Of(*role).records;
      core_->Send(c, reply);
    });
    core.On<CDealBuy>([this](GameConnection& c, const CDealBuy& m) { Buy(c, m); });
    core.On<CAuction>([this](GameConnection& c, const CAuction& m) { Join(c, m); });
    core.On<CCancelAuction>([this](GameConnection& c, const CCancelAuction& m) { Leave(c, m); });
    core.On<CPutaway>([this](GameConnection& c, const CPutaway& m) { Putaway(c, m); });
    core.On<COutaway>([this](GameConnection& c, const COutaway& m) { Outaway(c, m); });
    core.On<CConversionGold>(
        [this](GameConnection& c, const CConversionGold& m) { Convert(c, m); });
  }

 private:
  void Load() {
    const std::filesystem::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const std::string where = "DealModule.Load";
    rows_ = content::ReadTable<cfg::DealCfg>(dir / "tables" / "DealCfg.json", where, log);
    const auto consts =
        content::ReadTable<cfg::DealConstCfg>(dir / "tables" / "DealConstCfg.json", where, log);
    if (!consts.empty())
      consts_ = consts.begin()->second;  // the lowest id: the one row
    else
      log("[" + where +
          "] DealConstCfg.json has no row: nothing can be put away and a "
          "conversion gives no gold");
    const DealRules rules = content::ReadRules<DealRules>(dir / "deal.json", where, log,
                                                          "the trading house has no sales");
    started_ = Now();
    std::set<std::int64_t> ids;
    for (MsgDeal d : rules.listings) {
      const std::string name = "sale " + std::to_string(d.dealId);
      if (d.dealId < 1 || d.dealId >= kSaleBase || !ids.insert(d.dealId).second) {
        log("[" + where + "] deal.json: " + name + " needs an id of its own from 1 to " +
            std::to_string(kSaleBase - 1) + "; left out");
        continue;
      }
      if (RowOf(d) == nullptr || d.sellPrice < 1 || UnitsOf(d) < 1) {
        log("[" + where + "] deal.json: " + name +
            " is no good of tables/DealCfg.json at a price and count above 0; left out");
        continue;
      }
      sample_.push_back(d);
    }
  }

  std::int64_t Now() const {
    if (const auto& clock = core_->ServerOptions().clock)
      return static_cast<std::int64_t>(std::floor(clock()));
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  // The good's trading-house row: the lowest id of that kind and config id.
  const cfg::DealCfg* RowOf(std::int32_t dealType, std::int32_t cfgId) const {
    for (const auto& [id, row] : rows_)
      if (row.dealType == dealType && row.cfgId == cfgId) return &row;
    return nullptr;
  }
  const cfg::DealCfg* RowOf(const MsgDeal& d) const { return RowOf(d.dropType, GoodOf(d)); }

  // A sale as it is told now: its stage and seconds left on the clock, the role among those
  // who joined when it did.
  MsgDeal Told(const MsgDeal& sample, const GameRole& role) const {
    MsgDeal d = sample;
    d.surplusTime = Clamp32(std::max<std::int64_t>(0, started_ + sample.surplusTime - Now()));
    if (state_.Of(role).auctions.count(d.dealId)) d.auctionRoles.insert(role.roleId);
    return d;
  }
  MsgDeal Told(const OwnSale& s) const {
    MsgDeal d = s.deal;
    const std::int64_t auctionEnd = s.putawayTime + consts_.auctionTime;
    const std::int64_t now = Now();
    d.stageIsAuction = now < auctionEnd;
    const std::int64_t end = d.stageIsAuction ? auctionEnd : auctionEnd + consts_.sellTime;
    d.surplusTime = Clamp32(std::max<std::int64_t>(0, end - now));
    return d;
  }

  // Every sale the role sees now that `keep` keeps: the sample's not bought, then its own.
  template <class Keep>
  std::vector<MsgDeal> Visible(const GameRole& role, Keep keep) const {
    std::vector<MsgDeal> out;
    const DealState& s = state_.Of(role);
    for (const MsgDeal& d : sample_)
      if (!s.bought.count(d.dealId))
        if (MsgDeal told = Told(d, role); keep(told)) out.push_back(told);
    for (const OwnSale& own : s.sales)
      if (MsgDeal told = Told(own); keep(told)) out.push_back(told);
    return out;
  }
  static std::vector<MsgDeal> Page(const std::vector<MsgDeal>& all, std::int32_t page) {
    if (page < 0) return {};
    const std::size_t first = static_cast<std::size_t>(page) * kPageSize;
    if (first >= all.size()) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(first),
            all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + kPageSize))};
  }
  // The sale of that id the role sees (a copy as told now), or none.
  std::optional<MsgDeal> Find(const GameRole& role, std::int64_t dealId) const {
    for (const MsgDeal& d :
         Visible(role, [dealId](const MsgDeal& x) { return x.dealId == dealId; }))
      return d;
    return std::nullopt;
  }
  std::vector<MsgDeal> Joined(const GameRole& role, bool welfare) const {
    const DealState& s = state_.Of(role);
    return Visible(role, [&](const MsgDeal& d) {
      return d.isSkyWelfare == welfare && s.auctions.count(d.dealId) != 0;
    });
  }

  void FixedList(GameConnection& c, const CNotAuctionDealList& m) {
    SNotAuctionDealList reply;
    if (GameRole* role = Role(c, "NotAuctionDealList")) {
      const std::set<std::int32_t> asked(m.dealCfgId.begin(), m.dealCfgId.end());
      reply.notAuctionList = Page(Visible(*role,
                                          [&](const MsgDeal& d) {
                                            const cfg::DealCfg* row = RowOf(d);
                                            return !d.stageIsAuction && !d.isSkyWelfare &&
                                                   row != nullptr && asked.count(row->id) != 0;
                                          }),
                                  m.page);
    }
    core_->Send(c, reply);
  }

  void AuctionList(GameConnection& c, const CAuctionDealList& m) {
    SAuctionDealList reply;
    if (GameRole* role = Role(c, "AuctionDealList"))
      reply.auctionList =
          Page(Visible(*role,
                       [&](const MsgDeal& d) {
                         return d.stageIsAuction && !d.isSkyWelfare && d.dropType == m.dropType;
                       }),
               m.page);
    core_->Send(c, reply);
  }

  void Record(GameRole& role, const MsgDeal& d, bool isBuy) {
    auto& records = state_.Of(role).records;
    records.insert(records.begin(),
                   MsgDealRecord{Clamp32(Now()), isBuy, d.dropType, GoodOf(d), Clamp32(UnitsOf(d)),
                                 d.sellPrice, d.isSkyWelfare});
    if (records.size() > kRecordMax) records.resize(kRecordMax);
  }

  void Buy(GameConnection& c, const CDealBuy& m) {
    SDealBuyer reply;
    reply.result = DealResult::NoDealId;
    std::string why;
    GameRole* role = core_->RoleOf(c);
    const std::optional<MsgDeal> d = role ? Find(*role, m.dealId) : std::nullopt;
    if (role == nullptr) {
      why = "no role logged in";
    } else if (d && d->sellRoleId == role->roleId) {
      reply.result = DealResult::isMysell;
      why = "the role's own sale";
    } else if (!d || d->stageIsAuction) {
      why = "no sale " + std::to_string(m.dealId) + " at a fixed price";
    } else if (d->dropType != cfg::DropType::Item) {
      why = "a good of kind " + std::to_string(d->dropType) + ", which the sample hands over not";
    } else {
      const std::int64_t cost = std::int64_t{d->sellPrice} * UnitsOf(*d);
      const std::map<std::int32_t, std::int32_t> good = {{d->item.itemCfgId, d->item.number}};
      std::string back;
      if (!core_->CanGiveItems(*role, good, &why)) {
        reply.result = DealResult::NoDealId;  // the bag cannot hold it: refused before it is paid
      } else if (!core_->TakeMoney(c, *role, cfg::Currency::diamond, cost, &why)) {
        reply.result = DealResult::LessDiamond;
      } else if (!core_->GiveItems(c, *role, good, &why)) {
        core_->GiveMoney(c, *role, cfg::Currency::diamond, cost, &back);  // nothing was bought
      } else {
        DealState& s = state_.Of(*role);
        s.bought.insert(d->dealId);
        s.auctions.erase(d->dealId);
        Record(*role, *d, true);
        core_->Changed(GameCore::Write::Now);
        reply.result = DealResult::Success;
        reply.dropInfo.setDropDetailInfo.insert(
            reply.dropInfo.setDropDetailInfo.end(),
            drop::msg::DropDetailInfo{cfg::DropType::Item, d->item.itemCfgId, 0, d->item.number});
      }
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Buy") + "sale " + std::to_string(m.dealId) + ": " +
               (why.empty() ? "bought" : "result " + std::to_string(reply.result) + ", " + why));
  }

  void Join(GameConnection& c, const CAuction& m) {
    SAuction reply;
    reply.dealId = m.dealId;
    reply.result = DealResult::NoDealId;
    std::string why;
    GameRole* role = core_->RoleOf(c);
    const std::optional<MsgDeal> d = role ? Find(*role, m.dealId) : std::nullopt;
    if (role == nullptr) {
      why = "no role logged in";
    } else if (!d) {
      why = "no sale " + std::to_string(m.dealId);
    } else if (!d->stageIsAuction) {
      reply.result = DealResult::NotAuction;
      why = "the sale is at a fixed price";
    } else if (d->sellRoleId == role->roleId) {
      reply.result = DealResult::isMysell;
      why = "the role's own sale";
    } else {
      const std::int64_t price =
          d->isSkyWelfare ? std::int64_t{d->sellPrice} : std::int64_t{d->sellPrice} * UnitsOf(*d);
      const std::int64_t held = core_->RoleInfos().InfoOf(*role).goldLeaf;
      if (held < price) {
        reply.result = DealResult::LessDiamond;
        why = "the role holds " + std::to_string(held) + " diamonds, " + std::to_string(price) +
              " asked";
      } else {
        state_.Of(*role).auctions.insert(m.dealId);
        core_->Changed(GameCore::Write::Now);
        reply.result = DealResult::Success;
      }
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Auction") + "sale " + std::to_string(m.dealId) + ": " +
               (why.empty() ? "joined" : "result " + std::to_string(reply.result) + ", " + why));
  }

  void Leave(GameConnection& c, const CCancelAuction& m) {
    SCancelAuction reply;
    reply.dealId = m.dealId;
    reply.result = DealResult::NoDealId;
    GameRole* role = core_->RoleOf(c);
    if (role != nullptr && state_.Of(*role).auctions.erase(m.dealId) != 0) {
      core_->Changed(GameCore::Write::Now);
      reply.result = DealResult::Success;
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "CancelAuction") + "sale " + std::to_string(m.dealId) + ": " +
               (reply.result == DealResult::Success ? "left" : "result 2, not joined"));
  }

  void Putaway(GameConnection& c, const CPutaway& m) {
    SPutaway reply;
    reply.result = DealResult::NotDeal;
    std::string why;
    GameRole* role = core_->RoleOf(c);
    auto row = rows_.find(m.dealCfgId);
    if (role == nullptr) {
      why = "no role logged in";
    } else if (row == rows_.end()) {
      why = "no row " + std::to_string(m.dealCfgId) + " in DealCfg";
    } else if (row->second.dealType != cfg::DropType::Item) {
      why = "a good of kind " + std::to_string(row->second.dealType) +
            ", and only the bag's items are put away here";
    } else if (m.sellPrice < 1) {
      why = "a price of " + std::to_string(m.sellPrice);
    } else if (m.sellNumber < 1) {
      reply.result = DealResult::LessNumber;
      why = "a count of " + std::to_string(m.sellNumber);
    } else if (row->second.oncePutawayMaxNumber > 0 &&
               m.sellNumber > row->second.oncePutawayMaxNumber) {
      reply.result = DealResult::OutMaxNumber;
      why = std::to_string(m.sellNumber) + " above the once limit " +
            std::to_string(row->second.oncePutawayMaxNumber);
    } else if (static_cast<std::int64_t>(state_.Of(*role).sales.size()) >=
               std::max<std::int64_t>(consts_.putawayMax, 0)) {
      reply.result = DealResult::PutawayMax;
      why = std::to_string(state_.Of(*role).sales.size()) + " sales already";
    } else {
      const std::int32_t item = row->second.cfgId;
      const std::int64_t fee = std::max<std::int64_t>(row->second.putawaySilver, 0);
      const std::int64_t silver = core_->RoleInfos().InfoOf(*role).silver;
      std::string back;
      if (silver < fee) {
        reply.result = DealResult::LessSilver;
        why = "the role holds " + std::to_string(silver) + " silver, the fee is " +
              std::to_string(fee);
      } else if (!core_->TakeItems(c, *role, {{item, m.sellNumber}}, &why)) {
        reply.result = DealResult::LessNumber;
      } else if (fee > 0 && !core_->TakeMoney(c, *role, cfg::Currency::Silver, fee, &why)) {
        reply.result = DealResult::LessSilver;
        core_->GiveItems(c, *role, {{item, m.sellNumber}}, &back);  // nothing was put away
      } else {
        DealState& s = state_.Of(*role);
        OwnSale sale;
        sale.deal.dealId = role->roleId * kSaleBase + (++s.lastSale % kSaleBase);
        sale.deal.dropType = cfg::DropType::Item;
        sale.deal.item = MsgItem{item, m.sellNumber};
        sale.deal.sellPrice = m.sellPrice;
        sale.deal.sellRoleId = role->roleId;
        sale.putawayTime = Now();
        s.sales.push_back(sale);
        core_->Changed(GameCore::Write::Now);
        reply.result = DealResult::Success;
        reply.deal = Told(sale);
      }
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Putaway") + "row " + std::to_string(m.dealCfgId) + " x " +
               std::to_string(m.sellNumber) + " at " + std::to_string(m.sellPrice) + ": " +
               (why.empty() ? "sale " + std::to_string(reply.deal.dealId)
                            : "result " + std::to_string(reply.result) + ", " + why));
  }

  void Outaway(GameConnection& c, const COutaway& m) {
    SOutawayer reply;
    reply.dealId = m.dealId;
    reply.result = DealResult::NoDealId;
    std::string why;
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      why = "no role logged in";
    } else {
      auto& sales = state_.Of(*role).sales;
      auto it = std::find_if(sales.begin(), sales.end(),
                             [&](const OwnSale& s) { return s.deal.dealId == m.dealId; });
      if (it == sales.end()) {
        why = "no own sale " + std::to_string(m.dealId);
      } else if (core_->GiveItems(c, *role, {{it->deal.item.itemCfgId, it->deal.item.number}},
                                  &why)) {
        sales.erase(it);
        core_->Changed(GameCore::Write::Now);
        reply.result = DealResult::Success;
      }
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Outaway") + "sale " + std::to_string(m.dealId) + ": " +
               (why.empty() ? "taken down" : "result 2, " + why));
  }

  void Convert(GameConnection& c, const CConversionGold& m) {
    SConversionGold reply;
    reply.result = DealResult::LessDiamond;
    std::string why, back;
    GameRole* role = core_->RoleOf(c);
    const std::int64_t diamonds = m.diamondNumber;
    const std::int64_t ratio = std::max<std::int32_t>(consts_.convertGoldRatio, 0);
    // In hundredths of a gold: what the diamonds are worth, less what was given ahead.
    const std::int64_t credit =
        role ? std::clamp<std::int64_t>(state_.Of(*role).conversionCredit, 0, 99) : 0;
    const std::int64_t owed = diamonds * ratio - credit;
    const std::int64_t gold = owed > 0 ? (owed + 99) / 100 : 0;
    if (role == nullptr) {
      why = "no role logged in";
    } else if (diamonds < 1) {
      why = "a number of " + std::to_string(diamonds);
    } else if (core_->TakeMoney(c, *role, cfg::Currency::diamond, diamonds, &why)) {
      if (core_->GiveMoney(c, *role, cfg::Currency::Gold, gold, &why)) {
        state_.Of(*role).conversionCredit = gold * 100 - owed;
        core_->Changed(GameCore::Write::Now);
        reply.result = DealResult::Success;
        reply.goldNumber = Clamp32(gold);
      } else {
        core_->GiveMoney(c, *role, cfg::Currency::diamond, diamonds, &back);  // nothing converted
      }
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "ConversionGold") + std::to_string(diamonds) + " diamonds: " +
               (why.empty() ? std::to_string(gold) + " gold"
                            : "result " + std::to_string(reply.result) + ", " + why));
  }

  std::map<std::int32_t, cfg::DealCfg> rows_;
  cfg::DealConstCfg consts_;
  std::vector<MsgDeal> sample_;
  std::int64_t started_ = 0;
  RoleSection<DealState> state_;
};

}  // namespace

std::unique_ptr<GameModule> MakeDealModule() {
  return std::make_unique<DealModule>();
}

}  // namespace tools
