// battle.msg (module 0x0e): a whole battle between the game server and the client. The server
// computes every battle: it sends the battle's state when the player joins it, then every event
// in the order it happened (rounds, trick casts with their effects, property changes, buffs,
// deaths, flights, summons, the end-of-round settlement, the result) and a few state changes
// (away from keyboard, automatic fighting, skipped skill animations, a fighter's player going
// offline or coming back). The client answers with its few inputs (the chosen trick with the
// measured shout, surrender, automatic fighting, skipping skill animations, leaving the away
// state) and with the acknowledgements that pace the server.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change: 0x0e00000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/BattleSkipSkillMsg.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace battle::msg {

// One fighter of a battle as the server sends it. cfgId is a cfg.RoleCfg row for a player or a
// player bot, a cfg.MonsterCfg row for a monster or an NPC, a cfg.BuddyCfg row for a buddy. A
// seat of 0 or less gets no body in the scene; listTrickLevel runs parallel to listTrickCfgId;
// an equipMaskId of 0 or less is no mask; roleType is the player's cfg.RoleType.
struct FighterInfo {
  // type: the numbering of cfg.FighterType.
  static constexpr std::int32_t Player = 0;
  static constexpr std::int32_t Monster = 1;
  static constexpr std::int32_t Buddy = 2;
  static constexpr std::int32_t Npc = 3;
  static constexpr std::int32_t PlayerBot = 4;
  // side
  static constexpr std::int32_t White = 0;
  static constexpr std::int32_t Black = 1;

  std::int64_t fighterId = 0;
  std::int32_t cfgId = 0;
  std::string name;
  std::string pinyin;
  std::string zhenfaname;
  std::string zhenfapinyin;
  std::int32_t type = 0;
  std::int32_t menpai = 0;
  std::int32_t side = 0;
  std::int32_t seat = 0;
  std::int32_t initHp = 0;
  std::int32_t initAtkP = 0;
  std::int32_t initAtkM = 0;
  std::int32_t initDefP = 0;
  std::int32_t initDefM = 0;
  std::int32_t hp = 0;
  std::int32_t atkP = 0;
  std::int32_t atkM = 0;
  std::int32_t defP = 0;
  std::int32_t defM = 0;
  bool dead = false;
  bool fled = false;
  bool online = false;
  std::vector<std::int32_t> listTrickCfgId;
  std::vector<std::int32_t> listTrickLevel;
  std::int32_t equipMaskId = 0;
  std::int32_t roleType = 0;
  static constexpr auto fields = engine::FieldList<
      &FighterInfo::fighterId, &FighterInfo::cfgId, &FighterInfo::name, &FighterInfo::pinyin,
      &FighterInfo::zhenfaname, &FighterInfo::zhenfapinyin, &FighterInfo::type,
      &FighterInfo::menpai, &FighterInfo::side, &FighterInfo::seat, &FighterInfo::initHp,
      &FighterInfo::initAtkP, &FighterInfo::initAtkM, &FighterInfo::initDefP,
      &FighterInfo::initDefM, &FighterInfo::hp, &FighterInfo::atkP, &FighterInfo::atkM,
      &FighterInfo::defP, &FighterInfo::defM, &FighterInfo::dead, &FighterInfo::fled,
      &FighterInfo::online, &FighterInfo::listTrickCfgId, &FighterInfo::listTrickLevel,
      &FighterInfo::equipMaskId, &FighterInfo::roleType>{};
};

// The kinds of battle (SBattleInfo.battleType). No wire form of its own.
struct BattleType {
  static constexpr std::int32_t Test = 0;
  static constexpr std::int32_t DataPK = 1;
  static constexpr std::int32_t Task = 2;
  static constexpr std::int32_t Grab = 3;
  static constexpr std::int32_t Contest = 4;
  static constexpr std::int32_t FactionPK = 5;
  static constexpr std::int32_t Mine = 6;
  static constexpr std::int32_t Recall = 7;
  static constexpr std::int32_t Plot = 8;
  static constexpr std::int32_t Bloody = 9;
  static constexpr std::int32_t Compete = 10;
  static constexpr std::int32_t Treasure = 11;
  static constexpr std::int32_t Boss = 12;
  static constexpr std::int32_t Spring = 13;
  static constexpr std::int32_t TaskBoss = 14;
  static constexpr std::int32_t Cannibal = 15;
  static constexpr std::int32_t Tower = 16;
  static constexpr std::int32_t HomeDefend = 17;
  static constexpr std::int32_t AllServerFight = 18;
  static constexpr std::int32_t BuddyTower = 19;
  static constexpr std::int32_t Attack = 20;
  static constexpr std::int32_t NewTower = 21;
  static constexpr std::int32_t Dream = 22;
  static constexpr engine::FieldList<> fields{};
};

// The causes of a change of hit points or of a property (the `reason` fields). No wire form of
// its own.
struct Reason {
  static constexpr std::int32_t Normal = 0;
  static constexpr std::int32_t ContinualBuff = 1;
  static constexpr std::int32_t PeriodBuff = 2;
  static constexpr std::int32_t RemoveBuff = 3;
  static constexpr std::int32_t AIRenewHp = 4;
  static constexpr std::int32_t AIResetProp = 5;
  static constexpr std::int32_t AIDie = 6;
  static constexpr std::int32_t HarmReflect = 7;
  static constexpr engine::FieldList<> fields{};
};

// The player is in a battle; starts a new battle on the client. battleId is echoed by
// CBroadBattleFinished; battleCfgId is the cfg.BattleCfg row, battleType a BattleType; round is
// above 0 when the battle already runs. Every fighter is listed, two equal records staying two;
// mapLeftTrickTimes is the casts left of each of the player's tricks (a repeated trick id fails
// the whole message).
struct SBattleInfo : Net::MessageOf<SBattleInfo, 0xe00000> {
  std::int32_t battleId = 0;
  std::int32_t battleCfgId = 0;
  std::int32_t battleType = 0;
  std::int32_t round = 0;
  bool autoFight = false;  // `auto` on the wire
  bool afk = false;
  bool skipSkill = false;
  bool gainOpened = false;
  bool autoOpened = false;
  std::vector<FighterInfo> setFighterInfo;
  std::map<std::int32_t, std::int32_t> mapLeftTrickTimes;
  static constexpr auto fields =
      engine::FieldList<&SBattleInfo::battleId, &SBattleInfo::battleCfgId, &SBattleInfo::battleType,
                        &SBattleInfo::round, &SBattleInfo::autoFight, &SBattleInfo::afk,
                        &SBattleInfo::skipSkill, &SBattleInfo::gainOpened, &SBattleInfo::autoOpened,
                        &SBattleInfo::setFighterInfo, &SBattleInfo::mapLeftTrickTimes>{};
};

// The battle scene is built (once per battle, just before the battle panel opens).
struct CEnterBattle : Net::MessageOf<CEnterBattle, 0xe00001> {};
// Play the introduction; acknowledged by CIntroFinished.
struct SStartBattle : Net::MessageOf<SStartBattle, 0xe00002> {};
struct CIntroFinished : Net::MessageOf<CIntroFinished, 0xe00003> {};
// Play the fighters' opening lines; acknowledged by COpeningFinished.
struct SStartOpening : Net::MessageOf<SStartOpening, 0xe00004> {};
struct COpeningFinished : Net::MessageOf<COpeningFinished, 0xe00005> {};

// A new round begins.
struct SRound : Net::MessageOf<SRound, 0xe00006> {
  std::int32_t round = 0;
  static constexpr auto fields = engine::FieldList<&SRound::round>{};
};

// The player may choose a trick now; isGoWild: the player's fighter is wild this round.
struct SStartSelectTrick : Net::MessageOf<SStartSelectTrick, 0xe00007> {
  bool isGoWild = false;
  static constexpr auto fields = engine::FieldList<&SStartSelectTrick::isGoWild>{};
};

// The player's choice: the trick, its target seat, and the measured shout (whether there was
// one, its average and its peak level in decibels; false, 0 and 0 without one).
struct CCastTrick : Net::MessageOf<CCastTrick, 0xe00008> {
  std::int32_t trickCfgId = 0;
  std::int32_t targetSeat = 0;
  bool hasGain = false;
  float avgDb = 0;
  float maxDb = 0;
  static constexpr auto fields =
      engine::FieldList<&CCastTrick::trickCfgId, &CCastTrick::targetSeat, &CCastTrick::hasGain,
                        &CCastTrick::avgDb, &CCastTrick::maxDb>{};
};

// The trick chosen for the player's fighter this round; whether a shout counted and its grade.
struct SCastTrick : Net::MessageOf<SCastTrick, 0xe00009> {
  std::int32_t trickCfgId = 0;
  std::int32_t targetSeat = 0;
  bool hasGain = false;
  std::int32_t gainRank = 0;
  static constexpr auto fields = engine::FieldList<&SCastTrick::trickCfgId, &SCastTrick::targetSeat,
                                                   &SCastTrick::hasGain, &SCastTrick::gainRank>{};
};

// A fighter begins a trick against the seat on the target side, wearing that mask; the effects
// up to SCastTrickEnd belong to it.
struct SCastTrickStart : Net::MessageOf<SCastTrickStart, 0xe0000A> {
  std::int64_t fighterId = 0;
  std::int32_t trickCfgId = 0;
  std::int32_t targetSeat = 0;
  std::int32_t targetSide = 0;
  std::int32_t equipMaskId = 0;
  static constexpr auto fields =
      engine::FieldList<&SCastTrickStart::fighterId, &SCastTrickStart::trickCfgId,
                        &SCastTrickStart::targetSeat, &SCastTrickStart::targetSide,
                        &SCastTrickStart::equipMaskId>{};
};

// The fighter's hit points are now hp after a change of delta, caused by casterId for reason
// (a Reason); hit above 0 picks the hit sound (its place in the list, from 1).
struct SHpChanged : Net::MessageOf<SHpChanged, 0xe0000B> {
  std::int64_t casterId = 0;
  std::int64_t fighterId = 0;
  std::int32_t hp = 0;
  std::int32_t delta = 0;
  std::int32_t reason = 0;
  std::int32_t hit = 0;
  static constexpr auto fields =
      engine::FieldList<&SHpChanged::casterId, &SHpChanged::fighterId, &SHpChanged::hp,
                        &SHpChanged::delta, &SHpChanged::reason, &SHpChanged::hit>{};
};

// The four attack and defence changes: the value now, the change, its Reason.
struct SPhysicalAtkChanged : Net::MessageOf<SPhysicalAtkChanged, 0xe0000C> {
  std::int64_t casterId = 0;
  std::int64_t fighterId = 0;
  std::int32_t physicalAtk = 0;
  std::int32_t delta = 0;
  std::int32_t reason = 0;
  static constexpr auto fields =
      engine::FieldList<&SPhysicalAtkChanged::casterId, &SPhysicalAtkChanged::fighterId,
                        &SPhysicalAtkChanged::physicalAtk, &SPhysicalAtkChanged::delta,
                        &SPhysicalAtkChanged::reason>{};
};

struct SPhysicalDefChanged : Net::MessageOf<SPhysicalDefChanged, 0xe0000D> {
  std::int64_t casterId = 0;
  std::int64_t fighterId = 0;
  std::int32_t physicalDef = 0;
  std::int32_t delta = 0;
  std::int32_t reason = 0;
  static constexpr auto fields =
      engine::FieldList<&SPhysicalDefChanged::casterId, &SPhysicalDefChanged::fighterId,
                        &SPhysicalDefChanged::physicalDef, &SPhysicalDefChanged::delta,
                        &SPhysicalDefChanged::reason>{};
};

struct SMagicAtkChanged : Net::MessageOf<SMagicAtkChanged, 0xe0000E> {
  std::int64_t casterId = 0;
  std::int64_t fighterId = 0;
  std::int32_t magicAtk = 0;
  std::int32_t delta = 0;
  std::int32_t reason = 0;
  static constexpr auto fields =
      engine::FieldList<&SMagicAtkChanged::casterId, &SMagicAtkChanged::fighterId,
                        &SMagicAtkChanged::magicAtk, &SMagicAtkChanged::delta,
                        &SMagicAtkChanged::reason>{};
};

struct SMagicDefChanged : Net::MessageOf<SMagicDefChanged, 0xe0000F> {
  std::int64_t casterId = 0;
  std::int64_t fighterId = 0;
  std::int32_t magicDef = 0;
  std::int32_t delta = 0;
  std::int32_t reason = 0;
  static constexpr auto fields =
      engine::FieldList<&SMagicDefChanged::casterId, &SMagicDefChanged::fighterId,
                        &SMagicDefChanged::magicDef, &SMagicDefChanged::delta,
                        &SMagicDefChanged::reason>{};
};

// A lasting effect lands on the fighter: the trick and the effect's index in it, its
// cfg.TrickEffectType (Continuous 1, Period 2), the rounds it lasts and its cfg.PropType.
struct SAddBuff : Net::MessageOf<SAddBuff, 0xe00010> {
  std::int64_t casterId = 0;
  std::int64_t fighterId = 0;
  std::int32_t trickCfgId = 0;
  std::int32_t effectIdx = 0;
  std::int32_t buffType = 0;
  std::int32_t leftRound = 0;
  std::int32_t propType = 0;
  static constexpr auto fields =
      engine::FieldList<&SAddBuff::casterId, &SAddBuff::fighterId, &SAddBuff::trickCfgId,
                        &SAddBuff::effectIdx, &SAddBuff::buffType, &SAddBuff::leftRound,
                        &SAddBuff::propType>{};
};

// That effect ends.
struct SRemoveBuff : Net::MessageOf<SRemoveBuff, 0xe00011> {
  std::int64_t casterId = 0;
  std::int64_t fighterId = 0;
  std::int32_t trickCfgId = 0;
  std::int32_t effectIdx = 0;
  std::int32_t buffType = 0;
  std::int32_t propType = 0;
  static constexpr auto fields =
      engine::FieldList<&SRemoveBuff::casterId, &SRemoveBuff::fighterId, &SRemoveBuff::trickCfgId,
                        &SRemoveBuff::effectIdx, &SRemoveBuff::buffType, &SRemoveBuff::propType>{};
};

// The trick is complete; targetSeat is the final target seat.
struct SCastTrickEnd : Net::MessageOf<SCastTrickEnd, 0xe00012> {
  std::int64_t fighterId = 0;
  std::int32_t trickCfgId = 0;
  std::int32_t targetSeat = 0;
  std::int32_t targetSide = 0;
  static constexpr auto fields =
      engine::FieldList<&SCastTrickEnd::fighterId, &SCastTrickEnd::trickCfgId,
                        &SCastTrickEnd::targetSeat, &SCastTrickEnd::targetSide>{};
};

// The fighter dies.
struct SDie : Net::MessageOf<SDie, 0xe00013> {
  std::int64_t fighterId = 0;
  static constexpr auto fields = engine::FieldList<&SDie::fighterId>{};
};

// The end-of-round settlement begins; the effects up to SRoundBalanceEnd belong to it.
struct SRoundBalanceStart : Net::MessageOf<SRoundBalanceStart, 0xe00014> {};
// The settlement is complete; once it is played the client sends CPlayFinished.
struct SRoundBalanceEnd : Net::MessageOf<SRoundBalanceEnd, 0xe00015> {};

// The battle is over: the winning side, whether it ended at the round limit, whether a side
// surrendered, whether the server closed it by force, and the rewards.
struct SBattleResult : Net::MessageOf<SBattleResult, 0xe00016> {
  std::int32_t battleCfgId = 0;
  std::int32_t winnerSide = 0;
  bool reachedMaxRound = false;
  bool whiteSurrender = false;
  bool blackSurrender = false;
  bool forceClose = false;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SBattleResult::battleCfgId, &SBattleResult::winnerSide,
                        &SBattleResult::reachedMaxRound, &SBattleResult::whiteSurrender,
                        &SBattleResult::blackSurrender, &SBattleResult::forceClose,
                        &SBattleResult::dropInfo>{};
};

// The client has played the round.
struct CPlayFinished : Net::MessageOf<CPlayFinished, 0xe00017> {
  std::int32_t round = 0;
  static constexpr auto fields = engine::FieldList<&CPlayFinished::round>{};
};

// That fighter's player is connected again.
struct SFighterLogin : Net::MessageOf<SFighterLogin, 0xe00018> {
  std::int64_t fighterId = 0;
  static constexpr auto fields = engine::FieldList<&SFighterLogin::fighterId>{};
};

// That fighter's player went offline.
struct SFighterLogoff : Net::MessageOf<SFighterLogoff, 0xe00019> {
  std::int64_t fighterId = 0;
  static constexpr auto fields = engine::FieldList<&SFighterLogoff::fighterId>{};
};

// A scripted action (cfg.AIActionCfg) of a computer fighter; aiPhase is not used by the client.
struct SAIAction : Net::MessageOf<SAIAction, 0xe0001A> {
  std::int32_t aiActionCfgId = 0;
  std::int64_t fighterId = 0;
  std::int32_t aiPhase = 0;
  static constexpr auto fields =
      engine::FieldList<&SAIAction::aiActionCfgId, &SAIAction::fighterId, &SAIAction::aiPhase>{};
};

// The fighter flees the battle.
struct SFlee : Net::MessageOf<SFlee, 0xe0001B> {
  std::int64_t fighterId = 0;
  static constexpr auto fields = engine::FieldList<&SFlee::fighterId>{};
};

// The summoner brings a new fighter into the battle, at the side and seat of its record.
struct SSummon : Net::MessageOf<SSummon, 0xe0001C> {
  std::int64_t summonerId = 0;
  FighterInfo fighterInfo;
  static constexpr auto fields = engine::FieldList<&SSummon::summonerId, &SSummon::fighterInfo>{};
};

// The client has left the finished battle (only for a battle id of 1 or more).
struct CBroadBattleFinished : Net::MessageOf<CBroadBattleFinished, 0xe0001D> {
  std::int32_t battleId = 0;
  static constexpr auto fields = engine::FieldList<&CBroadBattleFinished::battleId>{};
};

// Switches automatic fighting on or off; answered by SSetBattleAuto.
struct CSetBattleAuto : Net::MessageOf<CSetBattleAuto, 0xe0001E> {
  bool autoFight = false;  // `auto` on the wire
  static constexpr auto fields = engine::FieldList<&CSetBattleAuto::autoFight>{};
};

struct SSetBattleAuto : Net::MessageOf<SSetBattleAuto, 0xe0001F> {
  bool autoFight = false;  // `auto` on the wire
  static constexpr auto fields = engine::FieldList<&SSetBattleAuto::autoFight>{};
};

// The server marked the player as away from the keyboard.
struct SBattleAFK : Net::MessageOf<SBattleAFK, 0xe00020> {};
// The player is back; answered by SResetBattleAFK.
struct CResetBattleAFK : Net::MessageOf<CResetBattleAFK, 0xe00021> {};
struct SResetBattleAFK : Net::MessageOf<SResetBattleAFK, 0xe00022> {};
// The player gives up; the outcome arrives in SBattleResult.
struct CSurrender : Net::MessageOf<CSurrender, 0xe00023> {};
struct SSurrender : Net::MessageOf<SSurrender, 0xe00024> {};

// CSetBattleSkipSkill (0xe00025) and SSetBattleSkipSkill (0xe00026) are declared in
// net/BattleSkipSkillMsg.h: the skill manager owns that setting.

// A fighter begins a counter-attack with that trick against the seat; the effects up to
// SHitBackEnd belong to it.
struct SHitBackStart : Net::MessageOf<SHitBackStart, 0xe00027> {
  std::int64_t fighterId = 0;
  std::int32_t trickCfgId = 0;
  std::int32_t targetSeat = 0;
  std::int32_t equipMaskId = 0;
  static constexpr auto fields =
      engine::FieldList<&SHitBackStart::fighterId, &SHitBackStart::trickCfgId,
                        &SHitBackStart::targetSeat, &SHitBackStart::equipMaskId>{};
};

// The counter-attack is complete (final target seat).
struct SHitBackEnd : Net::MessageOf<SHitBackEnd, 0xe00028> {
  std::int64_t fighterId = 0;
  std::int32_t trickCfgId = 0;
  std::int32_t targetSeat = 0;
  static constexpr auto fields =
      engine::FieldList<&SHitBackEnd::fighterId, &SHitBackEnd::trickCfgId,
                        &SHitBackEnd::targetSeat>{};
};

// The fighter becomes wild for that many rounds.
struct SGoWild : Net::MessageOf<SGoWild, 0xe00029> {
  std::int64_t fighterId = 0;
  std::int32_t goWildRound = 0;
  static constexpr auto fields = engine::FieldList<&SGoWild::fighterId, &SGoWild::goWildRound>{};
};

// Another property of the fighter (a cfg.PropType) is now cur after a change of delta.
struct SPropChanged : Net::MessageOf<SPropChanged, 0xe0002A> {
  std::int64_t casterId = 0;
  std::int64_t fighterId = 0;
  std::int32_t propType = 0;
  std::int32_t cur = 0;
  std::int32_t delta = 0;
  std::int32_t reason = 0;
  static constexpr auto fields =
      engine::FieldList<&SPropChanged::casterId, &SPropChanged::fighterId, &SPropChanged::propType,
                        &SPropChanged::cur, &SPropChanged::delta, &SPropChanged::reason>{};
};

// The fighter may counter-attack for that many rounds.
struct SMayHitBack : Net::MessageOf<SMayHitBack, 0xe0002B> {
  std::int64_t fighterId = 0;
  std::int32_t mayHitBackRound = 0;
  static constexpr auto fields =
      engine::FieldList<&SMayHitBack::fighterId, &SMayHitBack::mayHitBackRound>{};
};

// The fighter reflects harm for that many rounds.
struct SHarmReflect : Net::MessageOf<SHarmReflect, 0xe0002C> {
  std::int64_t fighterId = 0;
  std::int32_t harmReflectRound = 0;
  static constexpr auto fields =
      engine::FieldList<&SHarmReflect::fighterId, &SHarmReflect::harmReflectRound>{};
};

// Every message of the family, in type id order.
template <class... M>
struct MessageList {};
using Messages =
    MessageList<SBattleInfo, CEnterBattle, SStartBattle, CIntroFinished, SStartOpening,
                COpeningFinished, SRound, SStartSelectTrick, CCastTrick, SCastTrick,
                SCastTrickStart, SHpChanged, SPhysicalAtkChanged, SPhysicalDefChanged,
                SMagicAtkChanged, SMagicDefChanged, SAddBuff, SRemoveBuff, SCastTrickEnd, SDie,
                SRoundBalanceStart, SRoundBalanceEnd, SBattleResult, CPlayFinished, SFighterLogin,
                SFighterLogoff, SAIAction, SFlee, SSummon, CBroadBattleFinished, CSetBattleAuto,
                SSetBattleAuto, SBattleAFK, CResetBattleAFK, SResetBattleAFK, CSurrender,
                SSurrender, CSetBattleSkipSkill, SSetBattleSkipSkill, SHitBackStart, SHitBackEnd,
                SGoWild, SPropChanged, SMayHitBack, SHarmReflect>;

void Register(Net::MessageRegistry& registry);

}  // namespace battle::msg

// The codec, creation and dispatch of every message are compiled once, in BattleMsg.cpp.
namespace Net {
extern template class MessageOf<battle::msg::SBattleInfo, battle::msg::SBattleInfo::TYPE>;
extern template class MessageOf<battle::msg::CEnterBattle, battle::msg::CEnterBattle::TYPE>;
extern template class MessageOf<battle::msg::SStartBattle, battle::msg::SStartBattle::TYPE>;
extern template class MessageOf<battle::msg::CIntroFinished, battle::msg::CIntroFinished::TYPE>;
extern template class MessageOf<battle::msg::SStartOpening, battle::msg::SStartOpening::TYPE>;
extern template class MessageOf<battle::msg::COpeningFinished, battle::msg::COpeningFinished::TYPE>;
extern template class MessageOf<battle::msg::SRound, battle::msg::SRound::TYPE>;
extern template class MessageOf<battle::msg::SStartSelectTrick,
                                battle::msg::SStartSelectTrick::TYPE>;
extern template class MessageOf<battle::msg::CCastTrick, battle::msg::CCastTrick::TYPE>;
extern template class MessageOf<battle::msg::SCastTrick, battle::msg::SCastTrick::TYPE>;
extern template class MessageOf<battle::msg::SCastTrickStart, battle::msg::SCastTrickStart::TYPE>;
extern template class MessageOf<battle::msg::SHpChanged, battle::msg::SHpChanged::TYPE>;
extern template class MessageOf<battle::msg::SPhysicalAtkChanged,
                                battle::msg::SPhysicalAtkChanged::TYPE>;
extern template class MessageOf<battle::msg::SPhysicalDefChanged,
                                battle::msg::SPhysicalDefChanged::TYPE>;
extern template class MessageOf<battle::msg::SMagicAtkChanged, battle::msg::SMagicAtkChanged::TYPE>;
extern template class MessageOf<battle::msg::SMagicDefChanged, battle::msg::SMagicDefChanged::TYPE>;
extern template class MessageOf<battle::msg::SAddBuff, battle::msg::SAddBuff::TYPE>;
extern template class MessageOf<battle::msg::SRemoveBuff, battle::msg::SRemoveBuff::TYPE>;
extern template class MessageOf<battle::msg::SCastTrickEnd, battle::msg::SCastTrickEnd::TYPE>;
extern template class MessageOf<battle::msg::SDie, battle::msg::SDie::TYPE>;
extern template class MessageOf<battle::msg::SRoundBalanceStart,
                                battle::msg::SRoundBalanceStart::TYPE>;
extern template class MessageOf<battle::msg::SRoundBalanceEnd, battle::msg::SRoundBalanceEnd::TYPE>;
extern template class MessageOf<battle::msg::SBattleResult, battle::msg::SBattleResult::TYPE>;
extern template class MessageOf<battle::msg::CPlayFinished, battle::msg::CPlayFinished::TYPE>;
extern template class MessageOf<battle::msg::SFighterLogin, battle::msg::SFighterLogin::TYPE>;
extern template class MessageOf<battle::msg::SFighterLogoff, battle::msg::SFighterLogoff::TYPE>;
extern template class MessageOf<battle::msg::SAIAction, battle::msg::SAIAction::TYPE>;
extern template class MessageOf<battle::msg::SFlee, battle::msg::SFlee::TYPE>;
extern template class MessageOf<battle::msg::SSummon, battle::msg::SSummon::TYPE>;
extern template class MessageOf<battle::msg::CBroadBattleFinished,
                                battle::msg::CBroadBattleFinished::TYPE>;
extern template class MessageOf<battle::msg::CSetBattleAuto, battle::msg::CSetBattleAuto::TYPE>;
extern template class MessageOf<battle::msg::SSetBattleAuto, battle::msg::SSetBattleAuto::TYPE>;
extern template class MessageOf<battle::msg::SBattleAFK, battle::msg::SBattleAFK::TYPE>;
extern template class MessageOf<battle::msg::CResetBattleAFK, battle::msg::CResetBattleAFK::TYPE>;
extern template class MessageOf<battle::msg::SResetBattleAFK, battle::msg::SResetBattleAFK::TYPE>;
extern template class MessageOf<battle::msg::CSurrender, battle::msg::CSurrender::TYPE>;
extern template class MessageOf<battle::msg::SSurrender, battle::msg::SSurrender::TYPE>;
extern template class MessageOf<battle::msg::SHitBackStart, battle::msg::SHitBackStart::TYPE>;
extern template class MessageOf<battle::msg::SHitBackEnd, battle::msg::SHitBackEnd::TYPE>;
extern template class MessageOf<battle::msg::SGoWild, battle::msg::SGoWild::TYPE>;
extern template class MessageOf<battle::msg::SPropChanged, battle::msg::SPropChanged::TYPE>;
extern template class MessageOf<battle::msg::SMayHitBack, battle::msg::SMayHitBack::TYPE>;
extern template class MessageOf<battle::msg::SHarmReflect, battle::msg::SHarmReflect::TYPE>;
}  // namespace Net
