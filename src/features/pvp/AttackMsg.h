// attack.msg (module 0x4c): the siege battleground, a timed match of two camps. The client asks
// to be matched (free, or spending the entry item), hears its camp, points, health and base
// durability, lists both camps, challenges and repels enemies, buys items with points, damages
// the enemy base or repairs its own with them, picks up treasure spots, proposes and votes a
// surrender and sends voice clips to its camp; the server reports every change and the end.
//
// Sets of records arrive as lists in the server's order. Field orders are the server's:
// CCheckDurability, CDestory and CMaintain put camp before roomId, the other requests roomId first;
// CAttackPickUpSpot puts spotCfgId first and roomId last. SurrenderInfo.issurrender is a
// three-valued int, the votes of SOtherSurrender and CAgreeSurrender are bools. The type ids are
// 0x4c00000 plus the place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
// A forward declaration is enough because Register takes the registry by reference.
class MessageRegistry;
}

namespace attack::msg {

// The camps.
struct Camp {
  // AttackPanel tests a camp with != 0 when it picks a base to walk to, so there 0 means A and any
  // other value is handled as B.
  static constexpr std::int32_t A = 0;
  static constexpr std::int32_t B = 1;
};

// A camp member's state.
struct AttackRoleStatus {
  // Read by StatusSuffix and AttackPanel::challenge. A value outside these four gives a member's
  // line no suffix and makes a challenge do nothing.
  static constexpr std::int32_t Normal = 0;
  static constexpr std::int32_t BattleIng = 1;
  static constexpr std::int32_t Death = 2;
  // These numbers do not match the reply codes of SChallenge or SRepel: offline is 3 here, 1 in
  // SChallenge and 4 in SRepel. Do not pass one where another is expected.
  static constexpr std::int32_t Offine = 3;
};

// The winner code of SGameOver as its receivers read it.
struct AttackMsgResult {
  // The winner is named by camp, not from the receiver's side, so a receiver has to compare it
  // with its own camp: 1 is a victory for a player in B and a defeat for one in A.
  static constexpr std::int32_t Awin = 0;
  static constexpr std::int32_t Bwin = 1;
  static constexpr std::int32_t Dogfall = 2;
  static constexpr std::int32_t Gaming = 3;
};

// One member's row, shared by SCheckCamp and SCheckRepel. roleId is what a challenge or a repel
// sends back as its target; name and namepinyin go together into the spoken line.
struct CampRoleInfo {
  std::int64_t roleId = 0;
  std::string name;
  std::string namepinyin;
  std::int32_t hp = 0;
  std::int32_t status = 0;
  std::int32_t camp = 0;
  // The list, not the declaration order, states the field sequence, so a new member stays out of
  // it until it is added here. It has to follow the members, because the initializer of a static
  // member can name only what is already declared.
  static constexpr auto fields =
      engine::FieldList<&CampRoleInfo::roleId, &CampRoleInfo::name, &CampRoleInfo::namepinyin,
                        &CampRoleInfo::hp, &CampRoleInfo::status, &CampRoleInfo::camp>{};
};

// One row of the contribution list. The panel shows and speaks contribution and point as two
// separate numbers after the name.
struct ContributionInfo {
  std::int64_t roleId = 0;
  std::string name;
  std::string namepinyin;
  std::int32_t contribution = 0;
  std::int32_t point = 0;
  static constexpr auto fields =
      engine::FieldList<&ContributionInfo::roleId, &ContributionInfo::name,
                        &ContributionInfo::namepinyin, &ContributionInfo::contribution,
                        &ContributionInfo::point>{};
};

// A teammate's vote: agreed, refused or not yet voted.
struct SurrenderInfo {
  // Agreement is 0 here, so the value must not be tested as a truth value: a plain if would take a
  // refusal for a yes.
  static constexpr std::int32_t SurrenderYes = 0;
  static constexpr std::int32_t SurrenderNo = 1;
  static constexpr std::int32_t SurrenderUn = 2;
  std::string name;
  std::string namepinyin;
  // Starts as undecided because a zero default would read as SurrenderYes, a vote nobody cast.
  std::int32_t issurrender = SurrenderUn;
  static constexpr auto fields = engine::FieldList<&SurrenderInfo::name, &SurrenderInfo::namepinyin,
                                                   &SurrenderInfo::issurrender>{};
};

// One row of the ranking that SGameOver carries; rank is sent explicitly and does not have to be
// derived from the position in the list.
struct AttackRankInfo {
  std::int32_t rank = 0;
  std::string name;
  std::string namepinyin;
  static constexpr auto fields = engine::FieldList<&AttackRankInfo::rank, &AttackRankInfo::name,
                                                   &AttackRankInfo::namepinyin>{};
};

using ItemMap = std::map<std::int32_t, std::int32_t>;

// Entering a new match, and (SReAttackinfo) the state of one under way.
struct AttackInfoFields {
  // This base has no field list of its own. SAttackinfo and SReAttackinfo each list these members,
  // so a member added here has to be added to both lists, at the same place, to keep the two
  // layouts equal.
  std::int32_t camp = 0;
  std::int32_t roomid = 0;
  std::int32_t point = 0;
  std::int32_t durability = 0;
  // For example, 10000 is full health and 2500 a quarter.
  std::int32_t hppercent = 0;  // ten-thousandths of full health
  ItemMap myitemmap;
  ItemMap mybuffitemmap;
};

// Two bases with separate jobs: MessageOf ties the struct to its type id, AttackInfoFields brings
// the data.
struct SAttackinfo : Net::MessageOf<SAttackinfo, 0x4c00000>, AttackInfoFields {
  using M = SAttackinfo;
  static constexpr auto fields =
      engine::FieldList<&M::camp, &M::roomid, &M::point, &M::durability, &M::hppercent,
                        &M::myitemmap, &M::mybuffitemmap>{};
};

// Has the same fields in the same order as SAttackinfo; the type id alone tells a resumed match
// from a new one.
struct SReAttackinfo : Net::MessageOf<SReAttackinfo, 0x4c00001>, AttackInfoFields {
  using M = SReAttackinfo;
  static constexpr auto fields =
      engine::FieldList<&M::camp, &M::roomid, &M::point, &M::durability, &M::hppercent,
                        &M::myitemmap, &M::mybuffitemmap>{};
};

// Declares no fields, so the request says nothing beyond its type.
struct CMatching : Net::MessageOf<CMatching, 0x4c00002> {};

struct SMatching : Net::MessageOf<SMatching, 0x4c00003> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NeedItem = 1;
  // The zero default equals Success, here and in the other replies with a result, so a reply whose
  // result was not filled in reads as a success.
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SMatching::result>{};
};

struct CRealMatching : Net::MessageOf<CRealMatching, 0x4c00004> {};

struct SRealMatching : Net::MessageOf<SRealMatching, 0x4c00005> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t LowItem = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SRealMatching::result>{};
};

struct CCancelMatching : Net::MessageOf<CCancelMatching, 0x4c00006> {};
struct SCancelMatching : Net::MessageOf<SCancelMatching, 0x4c00007> {};

// Both fields are int32, so the compiler accepts them swapped: camp 1 in room 12 would become camp
// 12 in room 1. Callers keep the order camp, roomId.
struct CCheckDurability : Net::MessageOf<CCheckDurability, 0x4c00008> {
  std::int32_t camp = 0;
  std::int32_t roomId = 0;
  static constexpr auto fields =
      engine::FieldList<&CCheckDurability::camp, &CCheckDurability::roomId>{};
};

// The two values are relative to the player who asked, while SGameOver reports durability by camp
// A and B.
struct SCheckDurability : Net::MessageOf<SCheckDurability, 0x4c00009> {
  std::int32_t mydurability = 0;
  std::int32_t enemydurability = 0;
  static constexpr auto fields =
      engine::FieldList<&SCheckDurability::mydurability, &SCheckDurability::enemydurability>{};
};

struct SPointChange : Net::MessageOf<SPointChange, 0x4c0000a> {
  std::int32_t curpoint = 0;
  static constexpr auto fields = engine::FieldList<&SPointChange::curpoint>{};
};

struct SHpPercentChange : Net::MessageOf<SHpPercentChange, 0x4c0000b> {
  std::int32_t hppercent = 0;
  static constexpr auto fields = engine::FieldList<&SHpPercentChange::hppercent>{};
};

struct SDurabilityChange : Net::MessageOf<SDurabilityChange, 0x4c0000c> {
  std::int32_t curdurability = 0;
  static constexpr auto fields = engine::FieldList<&SDurabilityChange::curdurability>{};
};

struct SAttackItemChange : Net::MessageOf<SAttackItemChange, 0x4c0000d> {
  std::int32_t itemid = 0;
  std::int32_t count = 0;
  static constexpr auto fields =
      engine::FieldList<&SAttackItemChange::itemid, &SAttackItemChange::count>{};
};

struct SBuffItemChange : Net::MessageOf<SBuffItemChange, 0x4c0000e> {
  std::int32_t itemid = 0;
  std::int32_t count = 0;
  static constexpr auto fields =
      engine::FieldList<&SBuffItemChange::itemid, &SBuffItemChange::count>{};
};

struct CCheckCamp : Net::MessageOf<CCheckCamp, 0x4c0000f> {
  std::int32_t roomId = 0;
  static constexpr auto fields = engine::FieldList<&CCheckCamp::roomId>{};
};

// The panel joins both lists into one, own camp first, and treats the answer as empty only when
// both are.
struct SCheckCamp : Net::MessageOf<SCheckCamp, 0x4c00010> {
  std::vector<CampRoleInfo> myRoles;
  std::vector<CampRoleInfo> EnemyRoles;
  static constexpr auto fields = engine::FieldList<&SCheckCamp::myRoles, &SCheckCamp::EnemyRoles>{};
};

// The room-and-camp requests of the surrender vote, all roomId first.
struct RoomCamp {
  // Also the base of the challenge, repel, voice, teleport and contribution requests. It carries
  // no field list, so each derived message names roomId and camp itself, ahead of any field of its
  // own.
  std::int32_t roomId = 0;
  std::int32_t camp = 0;
};

struct CAttackSurrender : Net::MessageOf<CAttackSurrender, 0x4c00011>, RoomCamp {
  static constexpr auto fields =
      engine::FieldList<&CAttackSurrender::roomId, &CAttackSurrender::camp>{};
};

// The reply to the first step of a surrender. On Success the panel asks for confirmation and a
// second double tap sends the real request; TimeShort and LastShort end in a spoken notice.
struct SAttackSurrender : Net::MessageOf<SAttackSurrender, 0x4c00012> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t TimeShort = 1;
  static constexpr std::int32_t LastShort = 2;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SAttackSurrender::result>{};
};

struct CRealSurrender : Net::MessageOf<CRealSurrender, 0x4c00013>, RoomCamp {
  static constexpr auto fields =
      engine::FieldList<&CRealSurrender::roomId, &CRealSurrender::camp>{};
};

// Either result takes the panel back to its surrender menu once the notice has been given.
struct SRealSurrender : Net::MessageOf<SRealSurrender, 0x4c00014> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Defeat = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SRealSurrender::result>{};
};

struct CSurrenderRequest : Net::MessageOf<CSurrenderRequest, 0x4c00015>, RoomCamp {
  static constexpr auto fields =
      engine::FieldList<&CSurrenderRequest::roomId, &CSurrenderRequest::camp>{};
};

// The initiator stands apart from the teammates' votes. An empty initname together with an empty
// list is read by the panel as no surrender request under way.
struct SSurrenderRequest : Net::MessageOf<SSurrenderRequest, 0x4c00016> {
  std::string initname;
  std::string initnamepinyin;
  std::vector<SurrenderInfo> Myteammatemap;
  static constexpr auto fields =
      engine::FieldList<&SSurrenderRequest::initname, &SSurrenderRequest::initnamepinyin,
                        &SSurrenderRequest::Myteammatemap>{};
};

// Names the teammate behind the vote question. The panel shows the question at once, or holds it
// back while a repair or damage count-down runs.
struct SMyTeamateSurrender : Net::MessageOf<SMyTeamateSurrender, 0x4c00017> {
  std::string teammatename;
  std::string teammatenamepinyin;
  static constexpr auto fields = engine::FieldList<&SMyTeamateSurrender::teammatename,
                                                   &SMyTeamateSurrender::teammatenamepinyin>{};
};

struct CAgreeSurrender : Net::MessageOf<CAgreeSurrender, 0x4c00018>, RoomCamp {
  // true agrees. Do not copy this into SurrenderInfo.issurrender, where true would convert to 1,
  // which is SurrenderNo. The default is a refusal.
  bool issurrender = false;
  static constexpr auto fields = engine::FieldList<&CAgreeSurrender::roomId, &CAgreeSurrender::camp,
                                                   &CAgreeSurrender::issurrender>{};
};

struct CChallenge : Net::MessageOf<CChallenge, 0x4c00019>, RoomCamp {
  // The target's roleId, 64 bits wide as in CampRoleInfo; a 32-bit value could cut it off.
  std::int64_t enemy = 0;
  static constexpr auto fields =
      engine::FieldList<&CChallenge::roomId, &CChallenge::camp, &CChallenge::enemy>{};
};

// Shares only Success (0) and IsTeleporting (5) with SRepel by both name and number. The codes
// between differ, so each reply needs its own switch.
struct SChallenge : Net::MessageOf<SChallenge, 0x4c0001a> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Offline = 1;
  static constexpr std::int32_t Death = 2;
  static constexpr std::int32_t Battling = 3;
  static constexpr std::int32_t Noitem = 4;
  static constexpr std::int32_t IsTeleporting = 5;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SChallenge::result>{};
};

// Carries no camp, unlike the other purchases of an action in a room, so it declares roomId itself
// instead of deriving from RoomCamp.
struct CExchangeItem : Net::MessageOf<CExchangeItem, 0x4c0001b> {
  std::int32_t roomId = 0;
  std::int32_t itemId = 0;
  std::int32_t count = 0;
  static constexpr auto fields =
      engine::FieldList<&CExchangeItem::roomId, &CExchangeItem::itemId, &CExchangeItem::count>{};
};

struct SExchangeItem : Net::MessageOf<SExchangeItem, 0x4c0001c> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t LowPoint = 1;
  static constexpr std::int32_t MaxNum = 2;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SExchangeItem::result>{};
};

struct CCheckRepel : Net::MessageOf<CCheckRepel, 0x4c0001d>, RoomCamp {
  static constexpr auto fields = engine::FieldList<&CCheckRepel::roomId, &CCheckRepel::camp>{};
};

// An empty list is a valid answer: the panel speaks a notice and stays in its menu.
struct SCheckRepel : Net::MessageOf<SCheckRepel, 0x4c0001e> {
  std::vector<CampRoleInfo> enemyset;
  static constexpr auto fields = engine::FieldList<&SCheckRepel::enemyset>{};
};

struct CRepel : Net::MessageOf<CRepel, 0x4c0001f>, RoomCamp {
  std::int64_t enemy = 0;
  static constexpr auto fields =
      engine::FieldList<&CRepel::roomId, &CRepel::camp, &CRepel::enemy>{};
};

struct SRepel : Net::MessageOf<SRepel, 0x4c00020> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Batting = 1;
  static constexpr std::int32_t BeRepeled = 2;
  static constexpr std::int32_t Dealth = 3;
  static constexpr std::int32_t Offline = 4;
  static constexpr std::int32_t IsTeleporting = 5;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SRepel::result>{};
};

// Using an item on a base: camp first, roomId last.
struct CampItemRoom {
  // All three are int32, so a swapped order compiles. Camp 1 using item 30 in room 7 is sent as 1,
  // 30, 7. CDestory and CMaintain repeat this order in their own lists.
  std::int32_t camp = 0;
  std::int32_t itemId = 0;
  std::int32_t roomId = 0;
};

struct CDestory : Net::MessageOf<CDestory, 0x4c00021>, CampItemRoom {
  static constexpr auto fields =
      engine::FieldList<&CDestory::camp, &CDestory::itemId, &CDestory::roomId>{};
};

// The amount is the loss, not what is left; the panel speaks it as a reduction.
struct SDestory : Net::MessageOf<SDestory, 0x4c00022> {
  std::int32_t reducedurability = 0;
  static constexpr auto fields = engine::FieldList<&SDestory::reducedurability>{};
};

struct CMaintain : Net::MessageOf<CMaintain, 0x4c00023>, CampItemRoom {
  static constexpr auto fields =
      engine::FieldList<&CMaintain::camp, &CMaintain::itemId, &CMaintain::roomId>{};
};

// The counterpart of SDestory: the amount added, not the new total.
struct SMaintain : Net::MessageOf<SMaintain, 0x4c00024> {
  std::int32_t adddurability = 0;
  static constexpr auto fields = engine::FieldList<&SMaintain::adddurability>{};
};

// result is read with AttackMsgResult: 0 camp A won, 1 camp B won, 2 a draw.
struct SGameOver : Net::MessageOf<SGameOver, 0x4c00025> {
  static constexpr std::int32_t Win = 0;
  static constexpr std::int32_t Lose = 1;
  static constexpr std::int32_t Dogfall = 2;
  std::int32_t result = 0;
  // Ordered by camp, so both sides can be sent the same pair and a player of camp B finds the own
  // base in durabilityB.
  std::int32_t durabilityA = 0;
  std::int32_t durabilityB = 0;
  std::vector<AttackRankInfo> rankList;
  static constexpr auto fields = engine::FieldList<&SGameOver::result, &SGameOver::durabilityA,
                                                   &SGameOver::durabilityB, &SGameOver::rankList>{};
};

struct SAttackSpots : Net::MessageOf<SAttackSpots, 0x4c00026> {
  // Plain ids can live in a set, which drops duplicates and iterates in ascending order. The
  // record structs have no ordering operator, which is why lists of them are vectors.
  std::set<std::int32_t> setSpots;
  static constexpr auto fields = engine::FieldList<&SAttackSpots::setSpots>{};
};

struct SAttackRemoveSpot : Net::MessageOf<SAttackRemoveSpot, 0x4c00027> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SAttackRemoveSpot::spotCfgId>{};
};

// Declares its members itself because neither RoomCamp nor CampItemRoom has spotCfgId; the three
// int32 values again depend on the order alone.
struct CAttackPickUpSpot : Net::MessageOf<CAttackPickUpSpot, 0x4c00028> {
  std::int32_t spotCfgId = 0;
  std::int32_t camp = 0;
  std::int32_t roomId = 0;
  static constexpr auto fields =
      engine::FieldList<&CAttackPickUpSpot::spotCfgId, &CAttackPickUpSpot::camp,
                        &CAttackPickUpSpot::roomId>{};
};

struct SAttackPickUpSpot : Net::MessageOf<SAttackPickUpSpot, 0x4c00029> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotExist = 1;
  std::int32_t addpoint = 0;
  std::int32_t itemId = 0;  // 0 or below: no item
  // Sent last, yet it has to be looked at first: addpoint and itemId describe a gain only when the
  // pick-up succeeded.
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SAttackPickUpSpot::addpoint, &SAttackPickUpSpot::itemId,
                        &SAttackPickUpSpot::result>{};
};

struct SAttackDeath : Net::MessageOf<SAttackDeath, 0x4c0002a> {
  std::int32_t time = 0;  // seconds until resurrection
  static constexpr auto fields = engine::FieldList<&SAttackDeath::time>{};
};

// Has no data; its arrival is the whole notice.
struct SAttackResurgence : Net::MessageOf<SAttackResurgence, 0x4c0002b> {};
struct SRepelAudio : Net::MessageOf<SRepelAudio, 0x4c0002c> {};

struct SOtherSurrender : Net::MessageOf<SOtherSurrender, 0x4c0002d> {
  // A bool as in CAgreeSurrender, not the three-valued code of SurrenderInfo, since this reports a
  // vote already cast.
  bool issurrender = false;
  std::string name;
  std::string namepinyin;
  static constexpr auto fields =
      engine::FieldList<&SOtherSurrender::issurrender, &SOtherSurrender::name,
                        &SOtherSurrender::namepinyin>{};
};

// filed: the service's id of an uploaded voice clip.
struct CAttackChat : Net::MessageOf<CAttackChat, 0x4c0002e>, RoomCamp {
  std::string filed;
  static constexpr auto fields =
      engine::FieldList<&CAttackChat::roomId, &CAttackChat::camp, &CAttackChat::filed>{};
};

struct SAttackChat : Net::MessageOf<SAttackChat, 0x4c0002f> {
  std::string filed;
  static constexpr auto fields = engine::FieldList<&SAttackChat::filed>{};
};

struct CAttackTeleportt : Net::MessageOf<CAttackTeleportt, 0x4c00030>, RoomCamp {
  bool isTeleporting = false;
  static constexpr auto fields =
      engine::FieldList<&CAttackTeleportt::roomId, &CAttackTeleportt::camp,
                        &CAttackTeleportt::isTeleporting>{};
};

struct SAttackTimeOver : Net::MessageOf<SAttackTimeOver, 0x4c00031> {
  std::int32_t time = 0;
  static constexpr auto fields = engine::FieldList<&SAttackTimeOver::time>{};
};

struct SAttackIsOpen : Net::MessageOf<SAttackIsOpen, 0x4c00032> {
  bool oppen = false;
  static constexpr auto fields = engine::FieldList<&SAttackIsOpen::oppen>{};
};

struct SBattlePointChange : Net::MessageOf<SBattlePointChange, 0x4c00033> {
  std::int32_t battlepoint = 0;  // signed: won or lost
  static constexpr auto fields = engine::FieldList<&SBattlePointChange::battlepoint>{};
};

struct CCheckContributionPoint : Net::MessageOf<CCheckContributionPoint, 0x4c00034>, RoomCamp {
  static constexpr auto fields =
      engine::FieldList<&CCheckContributionPoint::roomId, &CCheckContributionPoint::camp>{};
};

// Lists one side only. The panel ignores an empty list without a notice and keeps its present
// state.
struct SCheckContributionPoint : Net::MessageOf<SCheckContributionPoint, 0x4c00035> {
  std::vector<ContributionInfo> myRoles;
  static constexpr auto fields = engine::FieldList<&SCheckContributionPoint::myRoles>{};
};

// A new message needs both its struct here and its entry in the list inside this function.
void Register(Net::MessageRegistry& registry);

}  // namespace attack::msg
