// recharge.msg (module 0x11), the purchases' own messages: the orders of the payment channels
// that pass through the game server and what comes back for them, the credit of a purchase, the
// recharge switch, the first-recharge and one-yuan flags, the rebate, the two-for-one and
// single-recharge offers and the three recharge reward activities. The two store receipts the
// host reports (CNewIosPay, CGooglePay) belong to the same family and are registered by the
// login road (net/RechargeMsg.h).
//
// Type ids are 0x1100000 plus the message's place in the family. Times of the two offer records
// are seconds of the server's UTC+8 clock; money is in fen.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"
#include "net/RechargeMsg.h"

namespace Net {
class MessageRegistry;
}

namespace recharge::msg {

// One running two-for-one offer: its cfg.TwoForOneCfg row and the product it doubles.
struct TwoForOneInfo {
  std::int32_t twoForOneCfgId = 0;
  std::int32_t rechargeCfgId = 0;
  std::int32_t startTime = 0;
  std::int32_t endTime = 0;
  static constexpr auto fields =
      engine::FieldList<&TwoForOneInfo::twoForOneCfgId, &TwoForOneInfo::rechargeCfgId,
                        &TwoForOneInfo::startTime, &TwoForOneInfo::endTime>{};
};

// One running single-recharge offer: its cfg.SingleRechargeCfg row, the product, and how many
// of its rewarded purchases the player has used.
struct SingleRechargeInfo {
  std::int32_t singleRechargeId = 0;
  std::int32_t rechargeId = 0;
  std::int32_t rechargeTimes = 0;
  std::int32_t startTime = 0;
  std::int32_t endTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SingleRechargeInfo::singleRechargeId, &SingleRechargeInfo::rechargeId,
                        &SingleRechargeInfo::rechargeTimes, &SingleRechargeInfo::startTime,
                        &SingleRechargeInfo::endTime>{};
};

// A purchase was credited: the product and the gold (or gold leaves) it gave.
struct SRecharge : Net::MessageOf<SRecharge, 0x1100000> {
  std::int32_t rechargeCfgId = 0;
  std::int32_t platform = 0;  // not read
  std::int32_t goldOrDiamondNumber = 0;
  static constexpr auto fields = engine::FieldList<&SRecharge::rechargeCfgId, &SRecharge::platform,
                                                   &SRecharge::goldOrDiamondNumber>{};
};

// Non-zero: recharge is open.
struct SEnableRecharge : Net::MessageOf<SEnableRecharge, 0x1100001> {
  std::int32_t enable = 0;
  static constexpr auto fields = engine::FieldList<&SEnableRecharge::enable>{};
};

struct CAlipaySubmitOrder : Net::MessageOf<CAlipaySubmitOrder, 0x1100002> {
  std::int32_t rechargeCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CAlipaySubmitOrder::rechargeCfgId>{};
};

struct SAlipaySubmitOrder : Net::MessageOf<SAlipaySubmitOrder, 0x1100003> {
  std::int32_t rechargeCfgId = 0;  // not read
  std::string orderInfo;
  static constexpr auto fields =
      engine::FieldList<&SAlipaySubmitOrder::rechargeCfgId, &SAlipaySubmitOrder::orderInfo>{};
};

struct SShowFirstRecharge : Net::MessageOf<SShowFirstRecharge, 0x1100004> {
  bool isShow = false;
  static constexpr auto fields = engine::FieldList<&SShowFirstRecharge::isShow>{};
};

struct STodayRecharge : Net::MessageOf<STodayRecharge, 0x1100005> {
  std::int32_t activityId = 0;
  std::int32_t whichDay = 0;
  std::int32_t rechargeNumber = 0;
  std::set<std::int32_t> gotSet;
  std::int32_t openTime = 0;
  std::int32_t durationTime = 0;
  static constexpr auto fields =
      engine::FieldList<&STodayRecharge::activityId, &STodayRecharge::whichDay,
                        &STodayRecharge::rechargeNumber, &STodayRecharge::gotSet,
                        &STodayRecharge::openTime, &STodayRecharge::durationTime>{};
};

struct SStageRecharge : Net::MessageOf<SStageRecharge, 0x1100006> {
  std::int32_t activityId = 0;
  std::int32_t rechargeNumber = 0;
  std::set<std::int32_t> gotSet;
  std::int32_t openTime = 0;
  std::int32_t durationTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SStageRecharge::activityId, &SStageRecharge::rechargeNumber,
                        &SStageRecharge::gotSet, &SStageRecharge::openTime,
                        &SStageRecharge::durationTime>{};
};

struct SAddNewTodayRecharge : Net::MessageOf<SAddNewTodayRecharge, 0x1100007> {
  std::int32_t rechargeNumber = 0;
  static constexpr auto fields = engine::FieldList<&SAddNewTodayRecharge::rechargeNumber>{};
};

struct SAddNewStageRecharge : Net::MessageOf<SAddNewStageRecharge, 0x1100008> {
  std::int32_t rechargeNumber = 0;
  static constexpr auto fields = engine::FieldList<&SAddNewStageRecharge::rechargeNumber>{};
};

struct CGetTodayRechargeReward : Net::MessageOf<CGetTodayRechargeReward, 0x1100009> {
  std::int32_t activityId = 0;
  std::int32_t whichGrade = 0;
  static constexpr auto fields = engine::FieldList<&CGetTodayRechargeReward::activityId,
                                                   &CGetTodayRechargeReward::whichGrade>{};
};

struct SGetTodayRechargeReward : Net::MessageOf<SGetTodayRechargeReward, 0x110000a> {
  std::int32_t whichGrade = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SGetTodayRechargeReward::whichGrade, &SGetTodayRechargeReward::dropInfo>{};
};

struct CGetStageRechargeReward : Net::MessageOf<CGetStageRechargeReward, 0x110000b> {
  std::int32_t activityId = 0;
  std::int32_t whichGrade = 0;
  static constexpr auto fields = engine::FieldList<&CGetStageRechargeReward::activityId,
                                                   &CGetStageRechargeReward::whichGrade>{};
};

struct SGetStageRechargeReward : Net::MessageOf<SGetStageRechargeReward, 0x110000c> {
  std::int32_t whichGrade = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SGetStageRechargeReward::whichGrade, &SGetStageRechargeReward::dropInfo>{};
};

struct CWeiXinPaySubmitOrder : Net::MessageOf<CWeiXinPaySubmitOrder, 0x110000d> {
  std::int32_t rechargeCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CWeiXinPaySubmitOrder::rechargeCfgId>{};
};

// An empty acknowledgement.
struct SWeiXinPaySubmitOrder : Net::MessageOf<SWeiXinPaySubmitOrder, 0x110000e> {
  std::int32_t rechargeCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SWeiXinPaySubmitOrder::rechargeCfgId>{};
};

struct SWeiXinPrepay : Net::MessageOf<SWeiXinPrepay, 0x110000f> {
  bool sucess = false;
  std::string prepay_id;
  std::string nonce_str;
  std::string timeStamp;
  std::string sign;
  static constexpr auto fields =
      engine::FieldList<&SWeiXinPrepay::sucess, &SWeiXinPrepay::prepay_id,
                        &SWeiXinPrepay::nonce_str, &SWeiXinPrepay::timeStamp,
                        &SWeiXinPrepay::sign>{};
};

// Whether the player has taken the one-yuan offer.
struct SOneRMBRecharge : Net::MessageOf<SOneRMBRecharge, 0x1100010> {
  bool hadRecharge = false;
  static constexpr auto fields = engine::FieldList<&SOneRMBRecharge::hadRecharge>{};
};

struct SPermanentRecharge : Net::MessageOf<SPermanentRecharge, 0x1100011> {
  std::int32_t activityId = 0;
  std::int32_t rechargeNumber = 0;
  std::set<std::int32_t> gotSet;
  static constexpr auto fields =
      engine::FieldList<&SPermanentRecharge::activityId, &SPermanentRecharge::rechargeNumber,
                        &SPermanentRecharge::gotSet>{};
};

struct SAddNewPermanentRecharge : Net::MessageOf<SAddNewPermanentRecharge, 0x1100012> {
  std::int32_t rechargeNumber = 0;
  static constexpr auto fields = engine::FieldList<&SAddNewPermanentRecharge::rechargeNumber>{};
};

struct CGetPermanentRechargeReward : Net::MessageOf<CGetPermanentRechargeReward, 0x1100013> {
  std::int32_t activityId = 0;
  std::int32_t whichGrade = 0;
  static constexpr auto fields = engine::FieldList<&CGetPermanentRechargeReward::activityId,
                                                   &CGetPermanentRechargeReward::whichGrade>{};
};

struct SGetPermanentRechargeReward : Net::MessageOf<SGetPermanentRechargeReward, 0x1100014> {
  std::int32_t whichGrade = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SGetPermanentRechargeReward::whichGrade,
                                                   &SGetPermanentRechargeReward::dropInfo>{};
};

// Claims the rebate; the body is empty.
struct CRechargeGetRebate : Net::MessageOf<CRechargeGetRebate, 0x1100015> {};

// The rebate was paid (the amount is not read: the client's is cleared).
struct SRechargeGetRebate : Net::MessageOf<SRechargeGetRebate, 0x1100016> {
  std::int32_t rebateRMB = 0;
  static constexpr auto fields = engine::FieldList<&SRechargeGetRebate::rebateRMB>{};
};

struct SAddTwoForOne : Net::MessageOf<SAddTwoForOne, 0x1100017> {
  TwoForOneInfo twoForOneInfo;
  static constexpr auto fields = engine::FieldList<&SAddTwoForOne::twoForOneInfo>{};
};

struct SRemoveTwoForOne : Net::MessageOf<SRemoveTwoForOne, 0x1100018> {
  std::int32_t rechargeCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveTwoForOne::rechargeCfgId>{};
};

// Every running two-for-one offer (written in list order) and the offers already used.
struct STwoForOnes : Net::MessageOf<STwoForOnes, 0x1100019> {
  std::vector<TwoForOneInfo> setTwoForOneInfo;
  std::set<std::int32_t> setHaveRechargedTwoForOneCfgId;
  static constexpr auto fields = engine::FieldList<&STwoForOnes::setTwoForOneInfo,
                                                   &STwoForOnes::setHaveRechargedTwoForOneCfgId>{};
};

// Every running single-recharge offer.
struct SSingleRecharge : Net::MessageOf<SSingleRecharge, 0x110001a> {
  std::vector<SingleRechargeInfo> hasSingleRecharge;
  static constexpr auto fields = engine::FieldList<&SSingleRecharge::hasSingleRecharge>{};
};

struct SSingleRechargeOpen : Net::MessageOf<SSingleRechargeOpen, 0x110001b> {
  SingleRechargeInfo singleRechargeInfo;
  static constexpr auto fields = engine::FieldList<&SSingleRechargeOpen::singleRechargeInfo>{};
};

struct SSingleRechargeClose : Net::MessageOf<SSingleRechargeClose, 0x110001c> {
  std::int32_t rechargeCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SSingleRechargeClose::rechargeCfgId>{};
};

// Only rechargeTimes of the record is read.
struct SSingleRechargeChangeTimes : Net::MessageOf<SSingleRechargeChangeTimes, 0x110001d> {
  SingleRechargeInfo singleRechargeInfo;
  static constexpr auto fields =
      engine::FieldList<&SSingleRechargeChangeTimes::singleRechargeInfo>{};
};

struct CIOSPaySubmitOrder : Net::MessageOf<CIOSPaySubmitOrder, 0x110001e> {
  std::int32_t rechargeCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CIOSPaySubmitOrder::rechargeCfgId>{};
};

// An acknowledgement; nothing is read.
struct SIOSPaySubmitOrder : Net::MessageOf<SIOSPaySubmitOrder, 0x110001f> {
  std::int32_t rechargeCfgId = 0;
  bool newiosPay = false;
  static constexpr auto fields =
      engine::FieldList<&SIOSPaySubmitOrder::rechargeCfgId, &SIOSPaySubmitOrder::newiosPay>{};
};

// A web-shop order: the product, the platform id in decimal and the device's language name.
struct CXsollaPay : Net::MessageOf<CXsollaPay, 0x1100022> {
  std::int32_t rechargeCfgId = 0;
  std::string fct;
  std::string language;
  static constexpr auto fields =
      engine::FieldList<&CXsollaPay::rechargeCfgId, &CXsollaPay::fct, &CXsollaPay::language>{};
};

// The web shop's payment token for the order. A secret: never logged.
struct SXsollaPay : Net::MessageOf<SXsollaPay, 0x1100023> {
  static constexpr bool secret = true;
  std::string token;
  static constexpr auto fields = engine::FieldList<&SXsollaPay::token>{};
};

// Registers the 34 messages above (the two receipts are the login road's).
void RegisterPurchases(Net::MessageRegistry& registry);

}  // namespace recharge::msg
