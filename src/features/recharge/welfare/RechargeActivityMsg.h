// The recharge reward activities' messages of recharge.msg (module 0x110): the full state, the
// new amount and the claim of each of the three activities (today's, the stage's and the
// permanent one). The family's payment messages live beside the connection (net/RechargeMsg.h);
// these are registered by the recharge activity row.
//
// `C` messages go from the client to the server, `S` messages the other way. Amounts are in
// hundredths of the money unit; a grade is its index, from 0, in its activity's grade list.
#pragma once

#include <cstdint>
#include <set>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace recharge::msg {

// Today's recharge activity (activityId below 1: none runs); whichDay is today's place in the
// activity's day list, times in Unix seconds.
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

// The stage (time-limited) recharge activity.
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

// The new amount of today's activity (replaces the held one).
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

// A claim accepted, with its reward.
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

// The permanent activity: everything the role has recharged.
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

// Registers the twelve messages above.
void RegisterActivities(Net::MessageRegistry& registry);

}  // namespace recharge::msg
