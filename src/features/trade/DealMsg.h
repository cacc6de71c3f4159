// deal.msg (module 0x37): the player trading house. Players put items, kongfu souls, room
// designs, room decorations and jewelry up for sale for diamonds; each sale (a deal) passes an
// auction stage, in which players join its auction, and then a fixed-price stage, in which it
// can be bought; welfare sales form a list of their own. The client asks for its lists, puts
// goods on sale and takes them down, joins and leaves auctions, buys, and converts diamonds into
// gold; the server answers each request once and pushes a notice when a sale leaves one of the
// player's lists.
//
// Every sale carries all four kinds of goods on the wire (the one its dropType names is the
// real one), so an empty MsgDeal is 135 bytes. A bool reads true only from the byte 1.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x3700000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/JewelryInfo.h"
#include "net/KongfuSoul.h"
#include "net/Message.h"
#include "net/RoomDesignInfo.h"

namespace Net {
class MessageRegistry;
}

namespace deal::msg {

// The result codes of the six replies that carry one; the record itself carries nothing on the
// wire.
struct DealResult {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t LessDiamond = 1;
  static constexpr std::int32_t NoDealId = 2;
  static constexpr std::int32_t PutawayMax = 3;
  static constexpr std::int32_t NotAuction = 4;
  static constexpr std::int32_t isMysell = 5;
  static constexpr std::int32_t LessSilver = 6;
  static constexpr std::int32_t NotDeal = 7;
  static constexpr std::int32_t LessNumber = 8;
  static constexpr std::int32_t OutMaxNumber = 9;
  static constexpr std::int32_t OutMaxJewelryDealTimes = 10;
  static constexpr engine::FieldList<> fields{};
};

// A stack of one good: its cfg::ItemCfg key (for decorations also the cfg::DecoCfg key) and the
// units in it.
struct MsgItem {
  std::int32_t itemCfgId = 0;
  std::int32_t number = 0;
  static constexpr auto fields = engine::FieldList<&MsgItem::itemCfgId, &MsgItem::number>{};
};

// One sale. dropType (cfg::DropType: 0 item, 4 kongfu soul, 5 room design, 6 room decoration,
// 7 jewelry) names the field that holds the good. sellPrice is in diamonds, for items and
// decorations the price of one unit. surplusTime arrives as the seconds left in the current
// stage; the trading house keeps it as the stage's deadline on the start-up clock.
struct MsgDeal {
  std::int64_t dealId = 0;
  bool isSkyWelfare = false;
  bool stageIsAuction = false;
  std::int32_t dropType = 0;
  kongfusoul::msg::KongfuSoul kongfuSoul;
  MsgItem item;
  home::msg::RoomDesignInfo roomDesign;
  std::int32_t sellPrice = 0;
  std::int64_t sellRoleId = 0;
  std::set<std::int64_t> auctionRoles;  // the roles that joined the auction, each once
  std::int32_t surplusTime = 0;
  jewelry::msg::JewelryInfo jewelry;
  static constexpr auto fields =
      engine::FieldList<&MsgDeal::dealId, &MsgDeal::isSkyWelfare, &MsgDeal::stageIsAuction,
                        &MsgDeal::dropType, &MsgDeal::kongfuSoul, &MsgDeal::item,
                        &MsgDeal::roomDesign, &MsgDeal::sellPrice, &MsgDeal::sellRoleId,
                        &MsgDeal::auctionRoles, &MsgDeal::surplusTime, &MsgDeal::jewelry>{};
};

// One past trade of the player: when (Unix seconds), bought or sold, the good's kind and config
// id, the units and the price of one unit in diamonds.
struct MsgDealRecord {
  std::int32_t dealTime = 0;
  bool isBuy = false;
  std::int32_t dropType = 0;
  std::int32_t cfgId = 0;
  std::int32_t number = 0;
  std::int32_t price = 0;
  bool isSkyWelfare = false;
  static constexpr auto fields =
      engine::FieldList<&MsgDealRecord::dealTime, &MsgDealRecord::isBuy, &MsgDealRecord::dropType,
                        &MsgDealRecord::cfgId, &MsgDealRecord::number, &MsgDealRecord::price,
                        &MsgDealRecord::isSkyWelfare>{};
};

// The player's own sales.
struct CGetMySellDeal : Net::MessageOf<CGetMySellDeal, 0x3700000> {};

struct SGetMySellDeal : Net::MessageOf<SGetMySellDeal, 0x3700001> {
  std::vector<MsgDeal> sellDeal;
  static constexpr auto fields = engine::FieldList<&SGetMySellDeal::sellDeal>{};
};

// The sales whose auction the player joined (a set on the wire).
struct CGetMyAuctionDeal : Net::MessageOf<CGetMyAuctionDeal, 0x3700002> {};

struct SGetMyAuctionDeal : Net::MessageOf<SGetMyAuctionDeal, 0x3700003> {
  std::vector<MsgDeal> auctionDeal;
  static constexpr auto fields = engine::FieldList<&SGetMyAuctionDeal::auctionDeal>{};
};

// The player's trade records.
struct CGetMyDealRecord : Net::MessageOf<CGetMyDealRecord, 0x3700004> {};

struct SGetMyDealRecord : Net::MessageOf<SGetMyDealRecord, 0x3700005> {
  std::vector<MsgDealRecord> dealRecord;
  static constexpr auto fields = engine::FieldList<&SGetMyDealRecord::dealRecord>{};
};

// Take one of the player's own sales down.
struct COutaway : Net::MessageOf<COutaway, 0x3700006> {
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&COutaway::dealId>{};
};

struct SOutawayer : Net::MessageOf<SOutawayer, 0x3700007> {
  std::int32_t result = 0;
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&SOutawayer::result, &SOutawayer::dealId>{};
};

// A sale whose auction the player joined was taken down by its seller.
struct SOutawayed : Net::MessageOf<SOutawayed, 0x3700008> {
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&SOutawayed::dealId>{};
};

// Put a good on sale under its cfg::DealCfg row: instanceId names the kongfu soul, room design
// or jewelry piece (0 for items and decorations), sellPrice is per unit for those two.
struct CPutaway : Net::MessageOf<CPutaway, 0x3700009> {
  std::int32_t dealCfgId = 0;
  std::int64_t instanceId = 0;
  std::int32_t sellNumber = 0;
  std::int32_t sellPrice = 0;
  static constexpr auto fields = engine::FieldList<&CPutaway::dealCfgId, &CPutaway::instanceId,
                                                   &CPutaway::sellNumber, &CPutaway::sellPrice>{};
};

// The sale is on the wire whatever the result, and the client does not use it.
struct SPutaway : Net::MessageOf<SPutaway, 0x370000A> {
  std::int32_t result = 0;
  MsgDeal deal;
  static constexpr auto fields = engine::FieldList<&SPutaway::result, &SPutaway::deal>{};
};

// Join a sale's auction.
struct CAuction : Net::MessageOf<CAuction, 0x370000B> {
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&CAuction::dealId>{};
};

struct SAuction : Net::MessageOf<SAuction, 0x370000C> {
  std::int32_t result = 0;
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&SAuction::result, &SAuction::dealId>{};
};

// Leave a sale's auction.
struct CCancelAuction : Net::MessageOf<CCancelAuction, 0x370000D> {
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&CCancelAuction::dealId>{};
};

struct SCancelAuction : Net::MessageOf<SCancelAuction, 0x370000E> {
  std::int32_t result = 0;
  std::int64_t dealId = 0;
  static constexpr auto fields =
      engine::FieldList<&SCancelAuction::result, &SCancelAuction::dealId>{};
};

// Buy a sale in its fixed-price stage.
struct CDealBuy : Net::MessageOf<CDealBuy, 0x370000F> {
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&CDealBuy::dealId>{};
};

// dropInfo: what the buyer received.
struct SDealBuyer : Net::MessageOf<SDealBuyer, 0x3700010> {
  std::int32_t result = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SDealBuyer::result, &SDealBuyer::dropInfo>{};
};

// One of the player's own sales was bought.
struct SDealBuyed : Net::MessageOf<SDealBuyed, 0x3700011> {
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&SDealBuyed::dealId>{};
};

// Convert diamonds into gold.
struct CConversionGold : Net::MessageOf<CConversionGold, 0x3700012> {
  std::int32_t diamondNumber = 0;
  static constexpr auto fields = engine::FieldList<&CConversionGold::diamondNumber>{};
};

struct SConversionGold : Net::MessageOf<SConversionGold, 0x3700013> {
  std::int32_t result = 0;
  std::int32_t goldNumber = 0;
  static constexpr auto fields =
      engine::FieldList<&SConversionGold::result, &SConversionGold::goldNumber>{};
};

// A sale whose auction the player joined is gone.
struct SAuctionDisappear : Net::MessageOf<SAuctionDisappear, 0x3700014> {
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&SAuctionDisappear::dealId>{};
};

// One of the player's own sales is gone.
struct SSellDisappear : Net::MessageOf<SSellDisappear, 0x3700015> {
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&SSellDisappear::dealId>{};
};

// One page (from 0) of the fixed-price sales of the given cfg::DealCfg rows.
struct CNotAuctionDealList : Net::MessageOf<CNotAuctionDealList, 0x3700016> {
  std::vector<std::int32_t> dealCfgId;
  std::int32_t page = 0;
  static constexpr auto fields =
      engine::FieldList<&CNotAuctionDealList::dealCfgId, &CNotAuctionDealList::page>{};
};

struct SNotAuctionDealList : Net::MessageOf<SNotAuctionDealList, 0x3700017> {
  std::vector<MsgDeal> notAuctionList;
  static constexpr auto fields = engine::FieldList<&SNotAuctionDealList::notAuctionList>{};
};

// One page (from 0) of the auction-stage sales of one kind of good.
struct CAuctionDealList : Net::MessageOf<CAuctionDealList, 0x3700018> {
  std::int32_t dropType = 0;
  std::int32_t page = 0;
  static constexpr auto fields =
      engine::FieldList<&CAuctionDealList::dropType, &CAuctionDealList::page>{};
};

struct SAuctionDealList : Net::MessageOf<SAuctionDealList, 0x3700019> {
  std::vector<MsgDeal> auctionList;
  static constexpr auto fields = engine::FieldList<&SAuctionDealList::auctionList>{};
};

// A welfare sale is gone.
struct SSkyWelfareDisappear : Net::MessageOf<SSkyWelfareDisappear, 0x370001A> {
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&SSkyWelfareDisappear::dealId>{};
};

// The welfare sales.
struct CSkyWelfareDealList : Net::MessageOf<CSkyWelfareDealList, 0x370001B> {};

struct SSkyWelfareDealList : Net::MessageOf<SSkyWelfareDealList, 0x370001C> {
  std::vector<MsgDeal> skyWelfareList;
  static constexpr auto fields = engine::FieldList<&SSkyWelfareDealList::skyWelfareList>{};
};

// The welfare sales whose auction the player joined (a set on the wire).
struct CGetMyAuctionSkyWelfareDeal : Net::MessageOf<CGetMyAuctionSkyWelfareDeal, 0x370001D> {};

struct SGetMyAuctionSkyWelfareDeal : Net::MessageOf<SGetMyAuctionSkyWelfareDeal, 0x370001E> {
  std::vector<MsgDeal> mySkyWelfareList;
  static constexpr auto fields =
      engine::FieldList<&SGetMyAuctionSkyWelfareDeal::mySkyWelfareList>{};
};

// A welfare sale whose auction the player joined is gone.
struct SMySkyWelfareDisappear : Net::MessageOf<SMySkyWelfareDisappear, 0x370001F> {
  std::int64_t dealId = 0;
  static constexpr auto fields = engine::FieldList<&SMySkyWelfareDisappear::dealId>{};
};

// Adds the thirty-two classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace deal::msg
