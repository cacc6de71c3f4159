// grab.msg (module 0x19): the spot-grabbing family. A grab (a cfg.GrabCfg row: its map and its
// level window) opens and closes on its grab map; while open its map shows grab spots, each of
// a grab place (cfg.GrabPlaceCfg: name and star) and with a level window of its own. A team
// leader makes the party fight for a spot; while a fight runs, others may ask how it stands;
// each role has a limited number of rewarded grab fights.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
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

namespace grab::msg {

// One spot of a grab.
struct GrabSpotInfo {
  std::int32_t spotCfgId = 0;
  std::int32_t grabPlaceCfgId = 0;
  bool inBattle = false;
  std::int32_t minLevel = 0;
  std::int32_t maxLevel = 0;
  static constexpr auto fields =
      engine::FieldList<&GrabSpotInfo::spotCfgId, &GrabSpotInfo::grabPlaceCfgId,
                        &GrabSpotInfo::inBattle, &GrabSpotInfo::minLevel,
                        &GrabSpotInfo::maxLevel>{};
};

// The fight running at a spot; the hit points left are a fraction of 1.
struct GrabFightInfo {
  std::string leaderName;
  std::string leaderNamePinyin;
  std::int32_t teamMemberNum = 0;
  std::int32_t curRound = 0;
  float leftHpRatio = 0;
  // The hit points left as a whole percentage (cut toward zero).
  int LeftHpPercent() const { return static_cast<int>(leftHpRatio * 100); }
  static constexpr auto fields =
      engine::FieldList<&GrabFightInfo::leaderName, &GrabFightInfo::leaderNamePinyin,
                        &GrabFightInfo::teamMemberNum, &GrabFightInfo::curRound,
                        &GrabFightInfo::leftHpRatio>{};
};

// A grab has opened, with its spots in all and still standing.
struct SOpenGrab : Net::MessageOf<SOpenGrab, 0x1900000> {
  std::int32_t grabCfgId = 0;
  std::int32_t grabSpotTotalNum = 0;
  std::int32_t grabSpotCurrentNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SOpenGrab::grabCfgId, &SOpenGrab::grabSpotTotalNum,
                        &SOpenGrab::grabSpotCurrentNum>{};
};

// A grab has closed; its spots without a running fight leave the map.
struct SCloseGrab : Net::MessageOf<SCloseGrab, 0x1900001> {
  std::int32_t grabCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SCloseGrab::grabCfgId>{};
};

// The leader's team fights for the spot; SFightGrabSpot answers.
struct CFightGrabSpot : Net::MessageOf<CFightGrabSpot, 0x1900002> {
  std::int32_t grabCfgId = 0;
  std::int32_t spotCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CFightGrabSpot::grabCfgId, &CFightGrabSpot::spotCfgId>{};
};

struct SFightGrabSpot : Net::MessageOf<SFightGrabSpot, 0x1900003> {
  static constexpr std::int32_t Normal = 0;
  static constexpr std::int32_t InBattle = 1;
  static constexpr std::int32_t NeedMoreMember = 2;
  std::int32_t grabCfgId = 0;
  std::int32_t spotCfgId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SFightGrabSpot::grabCfgId, &SFightGrabSpot::spotCfgId,
                        &SFightGrabSpot::result>{};
};

// The full set of a grab's standing spots (every record read is kept, repeats included).
struct SGrab : Net::MessageOf<SGrab, 0x1900004> {
  std::int32_t grabCfgId = 0;
  std::vector<GrabSpotInfo> setGrabSpot;
  std::int32_t grabSpotTotalNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SGrab::grabCfgId, &SGrab::setGrabSpot, &SGrab::grabSpotTotalNum>{};
};

struct SGrabSpotStartFight : Net::MessageOf<SGrabSpotStartFight, 0x1900005> {
  std::int32_t grabCfgId = 0;
  std::int32_t spotCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SGrabSpotStartFight::grabCfgId, &SGrabSpotStartFight::spotCfgId>{};
};

struct SGrabSpotFinishFight : Net::MessageOf<SGrabSpotFinishFight, 0x1900006> {
  std::int32_t grabCfgId = 0;
  std::int32_t spotCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SGrabSpotFinishFight::grabCfgId, &SGrabSpotFinishFight::spotCfgId>{};
};

// The spot is gone.
struct SRemoveGrabSpot : Net::MessageOf<SRemoveGrabSpot, 0x1900007> {
  std::int32_t grabCfgId = 0;
  std::int32_t spotCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SRemoveGrabSpot::grabCfgId, &SRemoveGrabSpot::spotCfgId>{};
};

struct SGrabSpotNumChanged : Net::MessageOf<SGrabSpotNumChanged, 0x1900008> {
  std::int32_t grabCfgId = 0;
  std::int32_t grabSpotTotalNum = 0;
  std::int32_t grabSpotCurrentNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SGrabSpotNumChanged::grabCfgId, &SGrabSpotNumChanged::grabSpotTotalNum,
                        &SGrabSpotNumChanged::grabSpotCurrentNum>{};
};

// How the fight at the spot stands; SAskForGrabFightInfo answers.
struct CAskForGrabFightInfo : Net::MessageOf<CAskForGrabFightInfo, 0x1900009> {
  std::int32_t grabCfgId = 0;
  std::int32_t spotCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CAskForGrabFightInfo::grabCfgId, &CAskForGrabFightInfo::spotCfgId>{};
};

// The record is on the wire whatever the result; it means something only with Normal.
struct SAskForGrabFightInfo : Net::MessageOf<SAskForGrabFightInfo, 0x190000a> {
  static constexpr std::int32_t Normal = 0;
  static constexpr std::int32_t NotActive = 1;
  static constexpr std::int32_t NotInBattle = 2;
  std::int32_t grabCfgId = 0;
  std::int32_t spotCfgId = 0;
  GrabFightInfo grabFightInfo;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SAskForGrabFightInfo::grabCfgId, &SAskForGrabFightInfo::spotCfgId,
                        &SAskForGrabFightInfo::grabFightInfo, &SAskForGrabFightInfo::result>{};
};

// The rewarded grab fights the role has used in this grab.
struct SGrabRewardTimesChanged : Net::MessageOf<SGrabRewardTimesChanged, 0x190000b> {
  std::int32_t grabCfgId = 0;
  std::int32_t rewardTimes = 0;
  static constexpr auto fields = engine::FieldList<&SGrabRewardTimesChanged::grabCfgId,
                                                   &SGrabRewardTimesChanged::rewardTimes>{};
};

struct CEnterGrabMap : Net::MessageOf<CEnterGrabMap, 0x190000c> {
  std::int32_t grabCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CEnterGrabMap::grabCfgId>{};
};

// The entry is accepted.
struct SEnterGrabMap : Net::MessageOf<SEnterGrabMap, 0x190000d> {
  std::int32_t grabCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SEnterGrabMap::grabCfgId>{};
};

struct CLeaveGrabMap : Net::MessageOf<CLeaveGrabMap, 0x190000e> {};
struct SLeaveGrabMap : Net::MessageOf<SLeaveGrabMap, 0x190000f> {};

// Per grab, the rewarded fights used; replaces every earlier count (a repeated key fails the
// read).
struct SGrabRewardTimes : Net::MessageOf<SGrabRewardTimes, 0x1900010> {
  std::map<std::int32_t, std::int32_t> mapRewardTimes;
  static constexpr auto fields = engine::FieldList<&SGrabRewardTimes::mapRewardTimes>{};
};

// Adds the seventeen classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace grab::msg
