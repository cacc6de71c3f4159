// dream.msg (module 0x52), the dream mode's part: the plays (state, floors, spots, level-up
// choices, the floor shop, death and revival, the end), the dream masters and cards, and the
// dream achievements. The role's dream points and the raiding pair are in net/DreamMsg.h; the
// two registrations together hold the whole family.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/Fields.h"
#include "net/DreamMsg.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace dream::msg {

// The state of one dream play. Hit points are ten-thousandths of the maximum (property key 2);
// isSelectType names the level-up offer still pending (DreamSelectType).
struct DreamInfo {
  std::int32_t dreamPlayId = 0;
  bool isNew = false;
  std::int32_t freeTimes = 0;
  std::int32_t costTimes = 0;
  std::int32_t floor = 0;
  std::int32_t level = 0;
  std::int32_t dreamCoin = 0;
  std::int32_t hpPercent = 0;
  std::int32_t isSelectType = 0;
  std::set<std::int32_t> shopWarItems;
  std::map<std::int32_t, std::int32_t> mapProperty;
  std::map<std::int32_t, std::int32_t> mapSpecialProperty;
  std::map<std::int32_t, std::int32_t> mapSkillid2Level;
  std::map<std::int32_t, std::int32_t> mapItemId2Num;
  std::map<std::int32_t, std::int32_t> selectmapSkill;
  std::vector<std::int32_t> selectitemList;
  static constexpr auto fields = engine::FieldList<
      &DreamInfo::dreamPlayId, &DreamInfo::isNew, &DreamInfo::freeTimes, &DreamInfo::costTimes,
      &DreamInfo::floor, &DreamInfo::level, &DreamInfo::dreamCoin, &DreamInfo::hpPercent,
      &DreamInfo::isSelectType, &DreamInfo::shopWarItems, &DreamInfo::mapProperty,
      &DreamInfo::mapSpecialProperty, &DreamInfo::mapSkillid2Level, &DreamInfo::mapItemId2Num,
      &DreamInfo::selectmapSkill, &DreamInfo::selectitemList>{};
};

// One dream card: branch id to branch level, and the card's set level.
struct CardInfo {
  std::map<std::int32_t, std::int32_t> mapCardInfo;
  std::int32_t cardSuitLevel = 0;
  static constexpr auto fields =
      engine::FieldList<&CardInfo::mapCardInfo, &CardInfo::cardSuitLevel>{};
};

// The kind of a level-up choice (codes only; nothing on the wire).
struct DreamFreshType {
  static constexpr std::int32_t DreamCoin = 0;
  static constexpr std::int32_t Skill = 1;
  static constexpr std::int32_t Item = 2;
  static constexpr std::int32_t Hp = 3;
  static constexpr auto fields = engine::FieldList<>{};
};

// The kind of offer pending (codes only; nothing on the wire).
struct DreamSelectType {
  static constexpr std::int32_t None = 0;
  static constexpr std::int32_t Skill = 1;
  static constexpr std::int32_t WarItem = 2;
  static constexpr auto fields = engine::FieldList<>{};
};

// The state of every dream play by play id; replaces the whole table.
struct SDreams : Net::MessageOf<SDreams, 0x5200000> {
  std::map<std::int32_t, DreamInfo> dreaminfo;
  static constexpr auto fields = engine::FieldList<&SDreams::dreaminfo>{};
};

// The entry flag and counters of one play.
struct SDreamTimes : Net::MessageOf<SDreamTimes, 0x5200001> {
  std::int32_t dreamPlayId = 0;
  bool isNew = false;
  std::int32_t freeTimes = 0;
  std::int32_t costTimes = 0;
  static constexpr auto fields =
      engine::FieldList<&SDreamTimes::dreamPlayId, &SDreamTimes::isNew, &SDreamTimes::freeTimes,
                        &SDreamTimes::costTimes>{};
};

// Hit points of the play in progress, ten-thousandths of the maximum.
struct SDreamHpPercent : Net::MessageOf<SDreamHpPercent, 0x5200002> {
  std::int32_t hpPercent = 0;
  static constexpr auto fields = engine::FieldList<&SDreamHpPercent::hpPercent>{};
};

struct SDreamProp : Net::MessageOf<SDreamProp, 0x5200003> {
  std::map<std::int32_t, std::int32_t> mapProperty;
  static constexpr auto fields = engine::FieldList<&SDreamProp::mapProperty>{};
};

struct SDreamSpeProp : Net::MessageOf<SDreamSpeProp, 0x5200004> {
  std::map<std::int32_t, std::int32_t> mapSpecialProperty;
  static constexpr auto fields = engine::FieldList<&SDreamSpeProp::mapSpecialProperty>{};
};

struct SDreamShopItem : Net::MessageOf<SDreamShopItem, 0x5200005> {
  std::set<std::int32_t> shopWarItems;
  static constexpr auto fields = engine::FieldList<&SDreamShopItem::shopWarItems>{};
};

struct SDreamCoin : Net::MessageOf<SDreamCoin, 0x5200006> {
  std::int32_t myDreamCoin = 0;
  static constexpr auto fields = engine::FieldList<&SDreamCoin::myDreamCoin>{};
};

// Every dream master: cfg.ZhouGongCfg id to level; replaces the table.
struct SZhouGongs : Net::MessageOf<SZhouGongs, 0x5200008> {
  std::map<std::int32_t, std::int32_t> zhougonginfo;
  static constexpr auto fields = engine::FieldList<&SZhouGongs::zhougonginfo>{};
};

// Raise a dream master one level, paying dream points; SZhougongUpLevel answers.
struct CZhougongUpLevel : Net::MessageOf<CZhougongUpLevel, 0x5200009> {
  std::int32_t zhougongId = 0;
  static constexpr auto fields = engine::FieldList<&CZhougongUpLevel::zhougongId>{};
};

struct SZhougongUpLevel : Net::MessageOf<SZhougongUpLevel, 0x520000a> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoDreamPoint = 1;
  static constexpr std::int32_t MaxLevel = 2;
  static constexpr std::int32_t ZhougongLevelLimit = 3;
  std::int32_t result = 0;
  std::int32_t zhougongId = 0;
  std::int32_t level = 0;
  static constexpr auto fields =
      engine::FieldList<&SZhougongUpLevel::result, &SZhougongUpLevel::zhougongId,
                        &SZhougongUpLevel::level>{};
};

// Every dream card: cfg.DreamCardCfg id to its record; replaces the table.
struct SCards : Net::MessageOf<SCards, 0x520000b> {
  std::map<std::int32_t, CardInfo> mapCards;
  static constexpr auto fields = engine::FieldList<&SCards::mapCards>{};
};

// Raise one branch of a card one level; SCardLevel answers.
struct CCardLevel : Net::MessageOf<CCardLevel, 0x520000c> {
  std::int32_t cardId = 0;
  std::int32_t cardBranchId = 0;
  static constexpr auto fields =
      engine::FieldList<&CCardLevel::cardId, &CCardLevel::cardBranchId>{};
};

// The branch's level afterwards, whatever the result.
struct SCardLevel : Net::MessageOf<SCardLevel, 0x520000d> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoItem = 1;
  static constexpr std::int32_t MaxLevel = 2;
  static constexpr std::int32_t NoCurrency = 3;
  std::int32_t result = 0;
  std::int32_t cardId = 0;
  std::int32_t cardBranchId = 0;
  std::int32_t level = 0;
  static constexpr auto fields = engine::FieldList<&SCardLevel::result, &SCardLevel::cardId,
                                                   &SCardLevel::cardBranchId, &SCardLevel::level>{};
};

struct CStartDream : Net::MessageOf<CStartDream, 0x520000e> {
  std::int32_t dreamPlayId = 0;
  static constexpr auto fields = engine::FieldList<&CStartDream::dreamPlayId>{};
};

struct SStartDream : Net::MessageOf<SStartDream, 0x520000f> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoItem = 1;
  static constexpr std::int32_t NoTimes = 2;
  static constexpr std::int32_t NoOpen = 3;
  static constexpr std::int32_t InTeam = 4;
  static constexpr std::int32_t OtherNoFinsh = 5;
  std::int32_t result = 0;
  std::int32_t dreamPlayId = 0;
  std::int32_t dreamFloorCfgId = 0;
  std::int32_t noFinshDreamPlayId = 0;
  static constexpr auto fields =
      engine::FieldList<&SStartDream::result, &SStartDream::dreamPlayId,
                        &SStartDream::dreamFloorCfgId, &SStartDream::noFinshDreamPlayId>{};
};

// The dream level reached, with the skills and war items offered.
struct SLevelChange : Net::MessageOf<SLevelChange, 0x5200010> {
  std::int32_t level = 0;
  std::map<std::int32_t, std::int32_t> mapSkill;
  std::vector<std::int32_t> itemList;
  static constexpr auto fields =
      engine::FieldList<&SLevelChange::level, &SLevelChange::mapSkill, &SLevelChange::itemList>{};
};

// Re-roll the pending offer for gold: 1 skills, 2 war items.
struct CAgainFresh : Net::MessageOf<CAgainFresh, 0x5200011> {
  std::int32_t freshType = 0;
  static constexpr auto fields = engine::FieldList<&CAgainFresh::freshType>{};
};

// Success is 2, not 0.
struct SAgainFresh : Net::MessageOf<SAgainFresh, 0x5200012> {
  static constexpr std::int32_t NoTimes = 0;
  static constexpr std::int32_t NoGold = 1;
  static constexpr std::int32_t Success = 2;
  std::int32_t result = 0;
  std::int32_t freshType = 0;
  std::map<std::int32_t, std::int32_t> freshSkillMap;
  std::vector<std::int32_t> freshItemList;
  static constexpr auto fields =
      engine::FieldList<&SAgainFresh::result, &SAgainFresh::freshType, &SAgainFresh::freshSkillMap,
                        &SAgainFresh::freshItemList>{};
};

struct CSelectFresh : Net::MessageOf<CSelectFresh, 0x5200013> {
  std::int32_t freshType = 0;
  std::int32_t id = 0;
  static constexpr auto fields = engine::FieldList<&CSelectFresh::freshType, &CSelectFresh::id>{};
};

// What one level-up choice gave; the fields that matter depend on freshType.
struct SSelectFresh : Net::MessageOf<SSelectFresh, 0x5200014> {
  std::int32_t freshType = 0;
  std::int32_t dreamcoin = 0;
  std::int32_t Hp = 0;
  std::int32_t skillId = 0;
  std::int32_t skillLevel = 0;
  std::int32_t removeSkillId = 0;
  std::int32_t itemId = 0;
  std::int32_t itemCurNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SSelectFresh::freshType, &SSelectFresh::dreamcoin, &SSelectFresh::Hp,
                        &SSelectFresh::skillId, &SSelectFresh::skillLevel,
                        &SSelectFresh::removeSkillId, &SSelectFresh::itemId,
                        &SSelectFresh::itemCurNum>{};
};

struct CBuyWarItem : Net::MessageOf<CBuyWarItem, 0x5200015> {
  std::int32_t itemId = 0;
  static constexpr auto fields = engine::FieldList<&CBuyWarItem::itemId>{};
};

struct SBuyWarItem : Net::MessageOf<SBuyWarItem, 0x5200016> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoCurrency = 1;
  static constexpr std::int32_t MaxNum = 2;
  std::int32_t result = 0;
  std::int32_t itemId = 0;
  static constexpr auto fields = engine::FieldList<&SBuyWarItem::result, &SBuyWarItem::itemId>{};
};

struct CNewFloor : Net::MessageOf<CNewFloor, 0x5200017> {
  std::int32_t dreamPlayId = 0;
  static constexpr auto fields = engine::FieldList<&CNewFloor::dreamPlayId>{};
};

struct SNewFloor : Net::MessageOf<SNewFloor, 0x5200018> {
  std::int32_t floor = 0;
  static constexpr auto fields = engine::FieldList<&SNewFloor::floor>{};
};

// Every spot of the current dream floor; replaces those added before.
struct SDreamSpots : Net::MessageOf<SDreamSpots, 0x5200019> {
  std::set<std::int32_t> setSpots;
  static constexpr auto fields = engine::FieldList<&SDreamSpots::setSpots>{};
};

struct SAddDreamSpot : Net::MessageOf<SAddDreamSpot, 0x520001a> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SAddDreamSpot::spotCfgId>{};
};

struct SRemoveDreamSpot : Net::MessageOf<SRemoveDreamSpot, 0x520001b> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveDreamSpot::spotCfgId>{};
};

// A battle spot (18) or a random-event spot (19) was used; no answer.
struct CDreamBattelOrRandom : Net::MessageOf<CDreamBattelOrRandom, 0x520001c> {
  std::int32_t spotCfgId = 0;
  std::int32_t spotType = 0;
  static constexpr auto fields =
      engine::FieldList<&CDreamBattelOrRandom::spotCfgId, &CDreamBattelOrRandom::spotType>{};
};

struct CSelectPlot : Net::MessageOf<CSelectPlot, 0x520001d> {
  std::int32_t dreamPlotCfgId = 0;
  std::int32_t selIndex = 0;
  static constexpr auto fields =
      engine::FieldList<&CSelectPlot::dreamPlotCfgId, &CSelectPlot::selIndex>{};
};

struct SSelectPlot : Net::MessageOf<SSelectPlot, 0x520001e> {};

// Property changes to announce: property type to a signed change.
struct SPropertyChange : Net::MessageOf<SPropertyChange, 0x520001f> {
  std::map<std::int32_t, std::int32_t> mapPropChange;
  static constexpr auto fields = engine::FieldList<&SPropertyChange::mapPropChange>{};
};

struct SDreamDie : Net::MessageOf<SDreamDie, 0x5200020> {};

struct CDreamResurgence : Net::MessageOf<CDreamResurgence, 0x5200021> {
  bool isResurgence = false;
  static constexpr auto fields = engine::FieldList<&CDreamResurgence::isResurgence>{};
};

struct SDreamResurgence : Net::MessageOf<SDreamResurgence, 0x5200022> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoItem = 1;
  static constexpr std::int32_t NoResurgence = 2;
  static constexpr std::int32_t NoTimes = 3;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SDreamResurgence::result>{};
};

struct CLeaveDream : Net::MessageOf<CLeaveDream, 0x5200023> {
  std::int32_t dreamPlayId = 0;
  static constexpr auto fields = engine::FieldList<&CLeaveDream::dreamPlayId>{};
};

struct SLeaveDream : Net::MessageOf<SLeaveDream, 0x5200024> {};

struct CDreamEnd : Net::MessageOf<CDreamEnd, 0x5200025> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CDreamEnd::spotCfgId>{};
};

struct SDreamGameover : Net::MessageOf<SDreamGameover, 0x5200026> {
  bool isVictory = false;
  std::int32_t dreamPlayId = 0;
  static constexpr auto fields =
      engine::FieldList<&SDreamGameover::isVictory, &SDreamGameover::dreamPlayId>{};
};

struct SDreamAchieves : Net::MessageOf<SDreamAchieves, 0x5200027> {
  std::set<std::int32_t> canReward;
  std::set<std::int32_t> noFinish;
  static constexpr auto fields =
      engine::FieldList<&SDreamAchieves::canReward, &SDreamAchieves::noFinish>{};
};

struct CDreamAchieveGetReward : Net::MessageOf<CDreamAchieveGetReward, 0x5200028> {
  std::int32_t achieveCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CDreamAchieveGetReward::achieveCfgId>{};
};

struct SDreamAchieveGetReward : Net::MessageOf<SDreamAchieveGetReward, 0x5200029> {
  std::int32_t achieveCfgId = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SDreamAchieveGetReward::achieveCfgId, &SDreamAchieveGetReward::dropInfo>{};
};

struct SAddDreamAchieveCanReward : Net::MessageOf<SAddDreamAchieveCanReward, 0x520002a> {
  std::int32_t achieveCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SAddDreamAchieveCanReward::achieveCfgId>{};
};

struct STipDrop : Net::MessageOf<STipDrop, 0x520002b> {
  std::int32_t dropMainCfgId = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&STipDrop::dropMainCfgId, &STipDrop::dropInfo>{};
};
// Adds the forty-three dream-mode classes to the registry (with Register, the whole family).
void RegisterDreamMode(Net::MessageRegistry& registry);

}  // namespace dream::msg
