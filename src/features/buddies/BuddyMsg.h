// buddy.msg (module 0x0c): the role's buddies. The server reports the owned buddies with their
// star, level and wish step, the buddy that follows the role, the fighting line-up, the acupoint
// plays and wishes left, and the tavern's free banquets; the client asks to change the current
// buddy, raise a star, set the line-up, enter and leave the acupoint and tavern maps, stroke a
// buddy, hold a banquet and make wishes. Buddies are named by their cfg::BuddyCfg key.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/BuddyInfo.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace buddy::msg {

// One key and value of a map on the wire (an int32 count, then the pairs). Read as a list so
// that a repeated key does not end the read: the receiver keeps the later entry and logs it.
struct IntEntry {
  std::int32_t key = 0;
  std::int32_t value = 0;
  static constexpr auto fields = engine::FieldList<&IntEntry::key, &IntEntry::value>{};
  bool operator==(const IntEntry&) const = default;
};

// Hold a banquet of a cfg::TavernCfg row; SParty answers.
struct CParty : Net::MessageOf<CParty, 0xc00000> {
  std::int32_t id = 0;
  static constexpr auto fields = engine::FieldList<&CParty::id>{};
};

// A banquet held: its row and what it brought.
struct SParty : Net::MessageOf<SParty, 0xc00001> {
  std::int32_t id = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SParty::id, &SParty::dropInfo>{};
};

// Registered so that the server's id is known; the client never sends it.
struct CAddBuddy : Net::MessageOf<CAddBuddy, 0xc00002> {
  std::int32_t cfgId = 0;
  static constexpr auto fields = engine::FieldList<&CAddBuddy::cfgId>{};
};

// A buddy joined the role (or its record is sent anew).
struct SAddBuddy : Net::MessageOf<SAddBuddy, 0xc00003> {
  BuddyInfo buddyInfo;
  static constexpr auto fields = engine::FieldList<&SAddBuddy::buddyInfo>{};
};

// The whole state: the owned buddies, the current buddy, the fighting line-up in the server's
// order, and per cfg::TavernCfg row the free banquets left.
struct SBuddies : Net::MessageOf<SBuddies, 0xc00004> {
  std::vector<BuddyInfo> buddies;
  std::int32_t curBuddyCfgId = 0;
  std::vector<std::int32_t> listFightBuddyCfgId;
  std::vector<IntEntry> leftTimes;
  static constexpr auto fields =
      engine::FieldList<&SBuddies::buddies, &SBuddies::curBuddyCfgId,
                        &SBuddies::listFightBuddyCfgId, &SBuddies::leftTimes>{};
};

// The free banquets left per cfg::TavernCfg row, unasked.
struct SChangeFreeTimes : Net::MessageOf<SChangeFreeTimes, 0xc00005> {
  std::vector<IntEntry> leftTimes;
  static constexpr auto fields = engine::FieldList<&SChangeFreeTimes::leftTimes>{};
};

// A buddy's record replaced.
struct SUpdateBuddy : Net::MessageOf<SUpdateBuddy, 0xc00006> {
  BuddyInfo buddyInfo;
  static constexpr auto fields = engine::FieldList<&SUpdateBuddy::buddyInfo>{};
};

// Let another buddy follow the role; SChangeCurBuddy answers.
struct CChangeCurBuddy : Net::MessageOf<CChangeCurBuddy, 0xc00007> {
  std::int32_t curBuddyCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CChangeCurBuddy::curBuddyCfgId>{};
};

// The buddy that follows the role now.
struct SChangeCurBuddy : Net::MessageOf<SChangeCurBuddy, 0xc00008> {
  std::int32_t curBuddyCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SChangeCurBuddy::curBuddyCfgId>{};
};

// The strokes made on a buddy in one acupoint game; SAcupoint answers.
struct CAcupoint : Net::MessageOf<CAcupoint, 0xc00009> {
  std::int32_t buddyCfgId = 0;
  std::int32_t times = 0;
  static constexpr auto fields = engine::FieldList<&CAcupoint::buddyCfgId, &CAcupoint::times>{};
};

// An acupoint game's result: the strokes counted and the experience gained.
struct SAcupoint : Net::MessageOf<SAcupoint, 0xc0000a> {
  std::int32_t buddyCfgId = 0;
  std::int32_t times = 0;
  std::int32_t deltaExp = 0;
  static constexpr auto fields =
      engine::FieldList<&SAcupoint::buddyCfgId, &SAcupoint::times, &SAcupoint::deltaExp>{};
};

// Spend an item for more acupoint plays; SAddAcupointTimes answers.
struct CAddAcupointTimes : Net::MessageOf<CAddAcupointTimes, 0xc0000b> {};
struct SAddAcupointTimes : Net::MessageOf<SAddAcupointTimes, 0xc0000c> {};

// The acupoint plays left.
struct SAcupointTimesChanged : Net::MessageOf<SAcupointTimesChanged, 0xc0000d> {
  std::int32_t times = 0;
  static constexpr auto fields = engine::FieldList<&SAcupointTimesChanged::times>{};
};

// Enter the acupoint map; SEnterAcupoint answers, the map change follows.
struct CEnterAcupoint : Net::MessageOf<CEnterAcupoint, 0xc0000e> {};
struct SEnterAcupoint : Net::MessageOf<SEnterAcupoint, 0xc0000f> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterAcupoint::result>{};
};

// Leave the acupoint map; SLeaveAcupoint answers, the map change follows.
struct CLeaveAcupoint : Net::MessageOf<CLeaveAcupoint, 0xc00010> {};
struct SLeaveAcupoint : Net::MessageOf<SLeaveAcupoint, 0xc00011> {};

// Enter the tavern map; SEnterTavern answers, the map change follows.
struct CEnterTavern : Net::MessageOf<CEnterTavern, 0xc00012> {};
struct SEnterTavern : Net::MessageOf<SEnterTavern, 0xc00013> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterTavern::result>{};
};

// Leave the tavern map; SLeaveTavern answers.
struct CLeaveTavern : Net::MessageOf<CLeaveTavern, 0xc00014> {};
struct SLeaveTavern : Net::MessageOf<SLeaveTavern, 0xc00015> {};

// A buddy's level and the experience within it.
struct SUpdateBuddyLevelExp : Net::MessageOf<SUpdateBuddyLevelExp, 0xc00016> {
  std::int32_t buddyCfgId = 0;
  std::int32_t level = 0;
  std::int32_t exp = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpdateBuddyLevelExp::buddyCfgId, &SUpdateBuddyLevelExp::level,
                        &SUpdateBuddyLevelExp::exp>{};
};

// Raise a buddy's star with its tokens; SUpgradeBuddyStar answers.
struct CUpgradeBuddyStar : Net::MessageOf<CUpgradeBuddyStar, 0xc00017> {
  std::int32_t buddyCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CUpgradeBuddyStar::buddyCfgId>{};
};

// A buddy's new star.
struct SUpgradeBuddyStar : Net::MessageOf<SUpgradeBuddyStar, 0xc00018> {
  std::int32_t buddyCfgId = 0;
  std::int32_t star = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpgradeBuddyStar::buddyCfgId, &SUpgradeBuddyStar::star>{};
};

// The fighting line-up, in order; SSetFightBuddy answers.
struct CSetFightBuddy : Net::MessageOf<CSetFightBuddy, 0xc00019> {
  std::vector<std::int32_t> listFightBuddyCfgId;
  static constexpr auto fields = engine::FieldList<&CSetFightBuddy::listFightBuddyCfgId>{};
};

// The fighting line-up now.
struct SSetFightBuddy : Net::MessageOf<SSetFightBuddy, 0xc0001a> {
  std::vector<std::int32_t> listFightBuddyCfgId;
  static constexpr auto fields = engine::FieldList<&SSetFightBuddy::listFightBuddyCfgId>{};
};

// The free and the paid wishes left.
struct SStepLevelTimesChanged : Net::MessageOf<SStepLevelTimesChanged, 0xc0001b> {
  std::int32_t freetimes = 0;
  std::int32_t costtimes = 0;
  static constexpr auto fields =
      engine::FieldList<&SStepLevelTimesChanged::freetimes, &SStepLevelTimesChanged::costtimes>{};
};

// Make wishes for a buddy: so many free ones and so many paid; SBuddyWish answers.
struct CBuddyWish : Net::MessageOf<CBuddyWish, 0xc0001c> {
  std::int32_t buddyCfgId = 0;
  std::int32_t freetimes = 0;
  std::int32_t costtimes = 0;
  static constexpr auto fields =
      engine::FieldList<&CBuddyWish::buddyCfgId, &CBuddyWish::freetimes, &CBuddyWish::costtimes>{};
};

// The wish experience the wishes brought.
struct SBuddyWish : Net::MessageOf<SBuddyWish, 0xc0001d> {
  std::int32_t addexp = 0;
  static constexpr auto fields = engine::FieldList<&SBuddyWish::addexp>{};
};

// A buddy's wish step and the wish experience within it.
struct SUpdateBuddyStepLevel : Net::MessageOf<SUpdateBuddyStepLevel, 0xc0001e> {
  std::int32_t buddyCfgId = 0;
  std::int32_t steplevel = 0;
  std::int32_t wishexp = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpdateBuddyStepLevel::buddyCfgId, &SUpdateBuddyStepLevel::steplevel,
                        &SUpdateBuddyStepLevel::wishexp>{};
};

// May the buddy be wished for now; SPreBuddyWish answers.
struct CPreBuddyWish : Net::MessageOf<CPreBuddyWish, 0xc0001f> {
  std::int32_t buddyCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CPreBuddyWish::buddyCfgId>{};
};

struct SPreBuddyWish : Net::MessageOf<SPreBuddyWish, 0xc00020> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotWish = 1;
  static constexpr std::int32_t LevelLimt = 2;
  static constexpr std::int32_t StarLimt = 3;
  static constexpr std::int32_t MaxLevel = 4;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SPreBuddyWish::result>{};
};

// Adds the 33 classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace buddy::msg
