#pragma once
// DealManager: the client side of the player trading house. It checks and sends every deal.msg
// request (a refusal writes its line to the error log and the request answers false, so that
// the caller can restore its menu and speak; nothing is sent then), receives all nineteen server
// messages of the family (its handlers are their only ones), keeps the lists the server last
// sent and tells listeners through DealEvents (hub/DealEvents.h), after the lists changed. It
// also answers what others ask of tradable goods: whether a thing may be traded at all, the
// reference price of a kongfu soul or a room design, and the combat score of a soul on sale.
//
// The records are shared: the queries return new lists of the manager's own records, so a
// change to a sale (the player joining its auction) shows through every list and page that
// holds it. A stored sale's surplusTime is its stage's deadline on the start-up clock (the
// seconds left when it came plus the clock's whole seconds then). Money is counted in 64 bits.
// The lists belong to the session: ClearRoleState forgets them (logout, a change of role, a
// closed session); the category index built from the tables stays. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "features/trade/DealMsg.h"

namespace trade {

class DealManager {
 public:
  using MsgDeal = deal::msg::MsgDeal;
  using MsgDealRecord = deal::msg::MsgDealRecord;
  using DealPtr = std::shared_ptr<MsgDeal>;
  using RecordPtr = std::shared_ptr<MsgDealRecord>;

  // The kinds of joined auctions the panel asks for (GetMyAuctionDealList).
  enum DealMyAuctionMenu {
    SkyWelfareAuction = 0,
    KongfuSoulAuction = 1,
    RoomDecoAuction = 2,
    RoomDesignAuction = 3,
    ItemAuction = 4,
    JewelryAuction = 5,
  };

  static DealManager& Instance();

  // Sets the manager's handler as the only one of each of the nineteen server messages and
  // files the tradable rows under the leaf categories of the trading house's menu.
  void Init();
  // Leaves the handler lists Init set.
  void Shutdown();
  // Forgets the session's lists: sales, joined auctions, welfare sales, records and the page.
  void ClearRoleState();
  // All of the above and the category index (a module reset, tests).
  void Reset();

  // --- Requests: true when sent --------------------------------------------------------------
  bool GetMySellDeal();
  bool GetMyAuctionDeal();
  bool GetMyDealRecord();
  // `instanceId` names the kongfu soul, room design or jewelry piece (0 for items and
  // decorations); the row's kind decides what the bag must hold.
  bool Putaway(int dealCfgId, std::int64_t instanceId, int number, int sellPrice);
  // Only an own sale.
  bool Outaway(std::int64_t dealId);
  // Not a sale already among the joined auctions.
  bool Auction(std::int64_t dealId);
  bool CancelAuction(std::int64_t dealId);
  bool DealBuy(std::int64_t dealId);
  // Above 0 and not above the diamonds held.
  bool ConversionGold(int goldLeaf);
  // One id must be a cfg::DealCfg key; none or several go out unchecked.
  bool GetNotAuctionDealList(const std::vector<int>& dealCfgIds, int page);
  bool GetAuctionDealList(int dropType, int page);
  bool GetSkyWelfareDealList();
  bool GetMyAuctionSkyWelfareDeal();

  // --- Queries: new lists of the manager's records ------------------------------------------
  std::vector<DealPtr> GetMySellDealList() const { return mySellDeals; }
  std::vector<DealPtr> GetSkyWelfareList() const { return skyWelfareDeals; }
  std::vector<DealPtr> GetCurrentDealList() const { return currentDeals; }
  // Newest trade first (ties in the order received).
  std::vector<RecordPtr> GetMyDealRecordList() const;
  // 0: the joined welfare sales as received; otherwise the joined sales of the kind (1 kongfu
  // souls, 2 decorations, 3 room designs, 4 items, 5 jewelry, any other value kongfu souls),
  // earliest deadline first (ties by deal id).
  std::vector<DealPtr> GetMyAuctionDealList(int auctionType) const;
  // The cfg::DealCfg ids filed under each leaf category, in table order.
  const std::map<int, std::vector<int>>& dealCategoryId2DealCfgId() const {
    return mDealCategoryId2DealCfgId;
  }

  // The seconds left in a stored sale's stage now; never below 0.
  static std::int64_t GetSurplusSeconds(const MsgDeal& deal);
  // What joining or buying a sale costs in diamonds: sellPrice for every unit of an item stack,
  // sellPrice alone for any other good and for every welfare sale's auction.
  static std::int64_t GetDealPrice(const MsgDeal& deal, bool welfare);
  // The gold that `diamonds` give at the first cfg::DealConstCfg row's ratio (per 100
  // diamonds), rounded up; 0 without the row or for no diamonds.
  static std::int64_t GetConversionGold(std::int64_t diamonds);
  // The combat score of a kongfu soul on sale (0 for any other kind): each current roll's
  // onePropertyScore x value, rounded, summed.
  static int GetOneDealCombat(const MsgDeal& deal);
  // The reference price in diamonds of a kongfu soul and of a room design; 0 when no row fits.
  static int GetOneKongfuSoulRecommendPrice(const kongfusoul::msg::KongfuSoul& kongfuSoul);
  static int GetOneRoomDesignRecommendPrice(const home::msg::RoomDesignInfo& roomDesign);
  // Jewelry is traded here: its switch (cfg::Consts JEWELRY_IS_OPEN_INTENSITY) is set and the
  // jewelry function (59) is open.
  static bool IsJewelryOpen();
  // A cfg::DealCfg row trades that thing (kind, config id).
  static bool CanDeal(int dropType, int cfgId);

  // --- Server messages -----------------------------------------------------------------------
  void OnSGetMySellDeal(deal::msg::SGetMySellDeal& msg);
  void OnSGetMyAuctionDeal(deal::msg::SGetMyAuctionDeal& msg);
  void OnSGetMyDealRecord(deal::msg::SGetMyDealRecord& msg);
  void OnSPutaway(deal::msg::SPutaway& msg);
  void OnSOutawayer(deal::msg::SOutawayer& msg);
  void OnSOutawayed(deal::msg::SOutawayed& msg);
  void OnSAuction(deal::msg::SAuction& msg);
  void OnSCancelAuction(deal::msg::SCancelAuction& msg);
  void OnSDealBuyer(deal::msg::SDealBuyer& msg);
  void OnSDealBuyed(deal::msg::SDealBuyed& msg);
  void OnSConversionGold(deal::msg::SConversionGold& msg);
  void OnSAuctionDisappear(deal::msg::SAuctionDisappear& msg);
  void OnSSellDisappear(deal::msg::SSellDisappear& msg);
  void OnSNotAuctionDealList(deal::msg::SNotAuctionDealList& msg);
  void OnSAuctionDealList(deal::msg::SAuctionDealList& msg);
  void OnSSkyWelfareDisappear(deal::msg::SSkyWelfareDisappear& msg);
  void OnSSkyWelfareDealList(deal::msg::SSkyWelfareDealList& msg);
  void OnSGetMyAuctionSkyWelfareDeal(deal::msg::SGetMyAuctionSkyWelfareDeal& msg);
  void OnSMySkyWelfareDisappear(deal::msg::SMySkyWelfareDisappear& msg);

 private:
  DealManager() = default;
  void buildCategoryIndex();

  std::vector<DealPtr> skyWelfareDeals;
  std::vector<DealPtr> mySkyWelfareDeals;
  std::vector<DealPtr> mySellDeals;
  std::map<std::int64_t, DealPtr> myAuctionDeals;
  std::vector<RecordPtr> myDealRecords;
  std::vector<DealPtr> currentDeals;
  std::map<int, std::vector<int>> mDealCategoryId2DealCfgId;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace trade
