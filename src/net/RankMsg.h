// rank.msg (module 0x13): the pages and the own ranks of the basic leaderboards: combat power,
// level, gold, silver, combat power within one school, factions and homes. Every board has a page
// request (page counted from 0) and its page reply; every board but the factions' also has an
// own-rank request and reply (myRank 0: not on the board).
//
// A page reply carries rankFrom, the server's rank of its first entry, which the client does not
// read; the faction page has none. The school request writes the school before the page and its
// reply reads the school before rankFrom. The own-rank request of the school board names no
// school: it is only asked for the player's own school. The type ids are 0x1300000 plus the place
// in the family; 0x130001a to 0x130001d are the activity rankings, which are not leaderboards:
// the activity notices register and handle those four.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fields.h"
#include "net/FactionInfoTo.h"
#include "net/HomeRoleInfo.h"
#include "net/Message.h"
#include "net/RoleMsg.h"

namespace Net {
class MessageRegistry;
}

namespace rank::msg {

using role::msg::OtherRoleInfo;

struct CLevelRank : Net::MessageOf<CLevelRank, 0x1300000> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CLevelRank::page>{};
};

struct SLevelRank : Net::MessageOf<SLevelRank, 0x1300001> {
  std::int32_t rankFrom = 0;
  std::vector<OtherRoleInfo> otherRoleInfos;
  static constexpr auto fields =
      engine::FieldList<&SLevelRank::rankFrom, &SLevelRank::otherRoleInfos>{};
};

struct CMyLevelRank : Net::MessageOf<CMyLevelRank, 0x1300002> {};

struct SMyLevelRank : Net::MessageOf<SMyLevelRank, 0x1300003> {
  std::int32_t myRank = 0;
  static constexpr auto fields = engine::FieldList<&SMyLevelRank::myRank>{};
};

struct CGoldRank : Net::MessageOf<CGoldRank, 0x1300004> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CGoldRank::page>{};
};

struct SGoldRank : Net::MessageOf<SGoldRank, 0x1300005> {
  std::int32_t rankFrom = 0;
  std::vector<OtherRoleInfo> otherRoleInfos;
  static constexpr auto fields =
      engine::FieldList<&SGoldRank::rankFrom, &SGoldRank::otherRoleInfos>{};
};

struct CMyGoldRank : Net::MessageOf<CMyGoldRank, 0x1300006> {};

struct SMyGoldRank : Net::MessageOf<SMyGoldRank, 0x1300007> {
  std::int32_t myRank = 0;
  static constexpr auto fields = engine::FieldList<&SMyGoldRank::myRank>{};
};

struct CSilverRank : Net::MessageOf<CSilverRank, 0x1300008> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CSilverRank::page>{};
};

struct SSilverRank : Net::MessageOf<SSilverRank, 0x1300009> {
  std::int32_t rankFrom = 0;
  std::vector<OtherRoleInfo> otherRoleInfos;
  static constexpr auto fields =
      engine::FieldList<&SSilverRank::rankFrom, &SSilverRank::otherRoleInfos>{};
};

struct CMySilverRank : Net::MessageOf<CMySilverRank, 0x130000a> {};

struct SMySilverRank : Net::MessageOf<SMySilverRank, 0x130000b> {
  std::int32_t myRank = 0;
  static constexpr auto fields = engine::FieldList<&SMySilverRank::myRank>{};
};

struct CCombatRank : Net::MessageOf<CCombatRank, 0x130000c> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CCombatRank::page>{};
};

struct SCombatRank : Net::MessageOf<SCombatRank, 0x130000d> {
  std::int32_t rankFrom = 0;
  std::vector<OtherRoleInfo> otherRoleInfos;
  static constexpr auto fields =
      engine::FieldList<&SCombatRank::rankFrom, &SCombatRank::otherRoleInfos>{};
};

struct CMyCombatRank : Net::MessageOf<CMyCombatRank, 0x130000e> {};

struct SMyCombatRank : Net::MessageOf<SMyCombatRank, 0x130000f> {
  std::int32_t myRank = 0;
  static constexpr auto fields = engine::FieldList<&SMyCombatRank::myRank>{};
};

struct CMenpaiCombatRank : Net::MessageOf<CMenpaiCombatRank, 0x1300010> {
  std::int32_t menpai = 0;  // a cfg::MenPai school, 1 to 4
  std::int32_t page = 0;
  static constexpr auto fields =
      engine::FieldList<&CMenpaiCombatRank::menpai, &CMenpaiCombatRank::page>{};
};

struct SMenpaiCombatRank : Net::MessageOf<SMenpaiCombatRank, 0x1300011> {
  std::int32_t menpai = 0;
  std::int32_t rankFrom = 0;
  std::vector<OtherRoleInfo> otherRoleInfos;
  static constexpr auto fields =
      engine::FieldList<&SMenpaiCombatRank::menpai, &SMenpaiCombatRank::rankFrom,
                        &SMenpaiCombatRank::otherRoleInfos>{};
};

struct CMyMenpaiCombatRank : Net::MessageOf<CMyMenpaiCombatRank, 0x1300012> {};

struct SMyMenpaiCombatRank : Net::MessageOf<SMyMenpaiCombatRank, 0x1300013> {
  std::int32_t myRank = 0;
  static constexpr auto fields = engine::FieldList<&SMyMenpaiCombatRank::myRank>{};
};

struct CFactionRank : Net::MessageOf<CFactionRank, 0x1300014> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CFactionRank::page>{};
};

struct SFactionRank : Net::MessageOf<SFactionRank, 0x1300015> {
  std::vector<faction::msg::FactionInfoTo> factionInfos;
  static constexpr auto fields = engine::FieldList<&SFactionRank::factionInfos>{};
};

struct CHomeRank : Net::MessageOf<CHomeRank, 0x1300016> {
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CHomeRank::page>{};
};

struct SHomeRank : Net::MessageOf<SHomeRank, 0x1300017> {
  std::int32_t rankFrom = 0;
  std::vector<home::msg::HomeRoleInfo> listHomeRoleInfos;
  static constexpr auto fields =
      engine::FieldList<&SHomeRank::rankFrom, &SHomeRank::listHomeRoleInfos>{};
};

struct CMyHomeRank : Net::MessageOf<CMyHomeRank, 0x1300018> {};

struct SMyHomeRank : Net::MessageOf<SMyHomeRank, 0x1300019> {
  std::int32_t myRank = 0;
  static constexpr auto fields = engine::FieldList<&SMyHomeRank::myRank>{};
};

// The activity rankings: the standings of one running activity ranking (of SActivityRank the
// client reads the current list), and the ids of the running ones in the server's order.
struct CActivityRank : Net::MessageOf<CActivityRank, 0x130001a> {
  std::int32_t activityId = 0;
  static constexpr auto fields = engine::FieldList<&CActivityRank::activityId>{};
};

struct SActivityRank : Net::MessageOf<SActivityRank, 0x130001b> {
  std::int32_t activityId = 0;
  std::vector<OtherRoleInfo> currentRankList;
  std::vector<OtherRoleInfo> historyRankList;
  static constexpr auto fields =
      engine::FieldList<&SActivityRank::activityId, &SActivityRank::currentRankList,
                        &SActivityRank::historyRankList>{};
};

struct CActivityRankList : Net::MessageOf<CActivityRankList, 0x130001c> {};

struct SActivityRankList : Net::MessageOf<SActivityRankList, 0x130001d> {
  std::vector<std::int32_t> activityId;
  static constexpr auto fields = engine::FieldList<&SActivityRankList::activityId>{};
};

// Adds the leaderboards' messages (0x1300000 to 0x1300019) to the registry.
void Register(Net::MessageRegistry& registry);
// Adds the four activity rankings' messages, registered by the activity notices.
void RegisterActivityRanks(Net::MessageRegistry& registry);

}  // namespace rank::msg
