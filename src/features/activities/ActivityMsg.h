// activity.msg (module 0x53): the two server-run campaigns. The treasure hunt: the player pays an
// item for a draw from the prize pool of the current round (a round ends when its pool is drawn
// empty) and reads the score ranking. The invite campaign: the share link, the number of players
// invited, the rewards claimed by invite count.
//
// A lotteryRecord that receives a key twice is a decode fault (the map reader ends the read). The
// type ids are the server's: 0x5300000 plus the place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace activity::msg {

// One line of the treasure-hunt score ranking.
struct TreasureHuntRankInfo {
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t score = 0;
  static constexpr auto fields =
      engine::FieldList<&TreasureHuntRankInfo::roleName, &TreasureHuntRankInfo::roleNamePinYin,
                        &TreasureHuntRankInfo::score>{};
};

// A prize row's index to the times the player has drawn it in the current round.
using LotteryRecord = std::map<std::int32_t, std::int32_t>;

struct CGetActivityTreasureHunt : Net::MessageOf<CGetActivityTreasureHunt, 0x5300000> {};

// maxNound (spelled so) is the last round with prize rows.
struct SGetActivityTreasureHunt : Net::MessageOf<SGetActivityTreasureHunt, 0x5300001> {
  bool openState = false;
  std::int32_t activityId = 0;
  std::int32_t roundsCount = 0;
  LotteryRecord lotteryRecord;
  std::int32_t maxNound = 0;
  static constexpr auto fields =
      engine::FieldList<&SGetActivityTreasureHunt::openState, &SGetActivityTreasureHunt::activityId,
                        &SGetActivityTreasureHunt::roundsCount,
                        &SGetActivityTreasureHunt::lotteryRecord,
                        &SGetActivityTreasureHunt::maxNound>{};
};

struct CTreasureHuntDraw : Net::MessageOf<CTreasureHuntDraw, 0x5300002> {
  std::int32_t activityId = 0;
  static constexpr auto fields = engine::FieldList<&CTreasureHuntDraw::activityId>{};
};

// rewardItem: "item,count" pairs separated by ";". refresh: this draw emptied the round's pool.
struct STreasureHuntDraw : Net::MessageOf<STreasureHuntDraw, 0x5300003> {
  std::int32_t roundsCount = 0;
  LotteryRecord lotteryRecord;
  std::string rewardItem;
  std::int32_t cfgIdIndex = 0;
  bool refresh = false;
  bool isSpecialReward = false;
  static constexpr auto fields =
      engine::FieldList<&STreasureHuntDraw::roundsCount, &STreasureHuntDraw::lotteryRecord,
                        &STreasureHuntDraw::rewardItem, &STreasureHuntDraw::cfgIdIndex,
                        &STreasureHuntDraw::refresh, &STreasureHuntDraw::isSpecialReward>{};
};

struct CGetTreasureHuntRank : Net::MessageOf<CGetTreasureHuntRank, 0x5300004> {};

struct SGetTreasureHuntRank : Net::MessageOf<SGetTreasureHuntRank, 0x5300005> {
  std::vector<TreasureHuntRankInfo> rankList;
  static constexpr auto fields = engine::FieldList<&SGetTreasureHuntRank::rankList>{};
};

struct CGetActivityInvite : Net::MessageOf<CGetActivityInvite, 0x5300006> {};

struct SGetActivityInvite : Net::MessageOf<SGetActivityInvite, 0x5300007> {
  std::vector<std::int32_t> activityIdList;
  static constexpr auto fields = engine::FieldList<&SGetActivityInvite::activityIdList>{};
};

struct CGetActivityInviteInfo : Net::MessageOf<CGetActivityInviteInfo, 0x5300008> {
  std::int32_t activityId = 0;
  static constexpr auto fields = engine::FieldList<&CGetActivityInviteInfo::activityId>{};
};

// currentReward: the key of the next reward to claim, -1 once all are claimed.
struct SGetActivityInviteInfo : Net::MessageOf<SGetActivityInviteInfo, 0x5300009> {
  std::int32_t activityId = 0;
  std::int32_t inviteCount = 0;
  std::vector<std::int32_t> receiveRewardList;
  std::string shareAppUrl;
  std::int32_t currentReward = 0;
  static constexpr auto fields =
      engine::FieldList<&SGetActivityInviteInfo::activityId, &SGetActivityInviteInfo::inviteCount,
                        &SGetActivityInviteInfo::receiveRewardList,
                        &SGetActivityInviteInfo::shareAppUrl,
                        &SGetActivityInviteInfo::currentReward>{};
};

struct CActivityInviteReceiveReward : Net::MessageOf<CActivityInviteReceiveReward, 0x530000a> {
  std::int32_t activityId = 0;
  static constexpr auto fields = engine::FieldList<&CActivityInviteReceiveReward::activityId>{};
};

// rewardIdList: the keys of the rewards this claim paid (empty: nothing to claim).
struct SActivityInviteReceiveReward : Net::MessageOf<SActivityInviteReceiveReward, 0x530000b> {
  std::int32_t activityId = 0;
  std::vector<std::int32_t> receiveRewardList;
  std::vector<std::int32_t> rewardIdList;
  static constexpr auto fields = engine::FieldList<&SActivityInviteReceiveReward::activityId,
                                                   &SActivityInviteReceiveReward::receiveRewardList,
                                                   &SActivityInviteReceiveReward::rewardIdList>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace activity::msg
