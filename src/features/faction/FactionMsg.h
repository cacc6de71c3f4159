// faction.msg (module 0x18): the player's faction as the server keeps it. The server tells the
// player's own standing and merit, the faction's summary, its members, the applications to join
// it, the list of all factions, the faction log and events, and pushes the changes (members and
// applications coming and going, posts, merit, the voice notice, the impeachment days, the
// player's expulsion); the client founds a faction, applies to one, approves or refuses
// applications, expels, leaves, sets posts, sends a voice notice or a voice mail to all members
// (the uploaded clips' file ids), impeaches the leader and renames the faction.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. The faction manager sends every request and handles the
// server messages; six of them (SFactionInvite, SFactionInviteToMe, SAgreeFactionInvite,
// SSetFactionNotice, SSendFactionMail, SFactionMemberLogInOff) have no handler.
//
// Names and texts from the server come with their pinyin twin, which speech reads with them.
// Records have no equality of their own: a set read from the wire keeps every record it reads,
// in the order read (two of one role included).
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/FactionInfoTo.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace faction::msg {

// A player as a member or an applicant (33 bytes with empty texts).
struct FactionBaseRoleInfo {
  std::int64_t roleId = 0;
  std::string name;
  std::string namePinyin;
  std::int32_t level = 0;
  bool online = false;
  std::int32_t menpai = 0;       // the school
  std::int32_t offLineTime = 0;  // seconds since the player went offline
  std::int32_t totalCombat = 0;
  static constexpr auto fields =
      engine::FieldList<&FactionBaseRoleInfo::roleId, &FactionBaseRoleInfo::name,
                        &FactionBaseRoleInfo::namePinyin, &FactionBaseRoleInfo::level,
                        &FactionBaseRoleInfo::online, &FactionBaseRoleInfo::menpai,
                        &FactionBaseRoleInfo::offLineTime, &FactionBaseRoleInfo::totalCombat>{};
};

// One member (57 bytes with empty texts). job: a cfg::FactionJob post (0 the leader .. 4 a plain
// member); lastFactionFightTime: Unix seconds, 0 never; bloodyCurRank below 1: no tier.
struct FactionMemberInfoTo {
  FactionBaseRoleInfo roleInfo;
  std::int32_t job = 0;
  std::int32_t meritWeek = 0;
  std::int32_t meritHistory = 0;
  std::int32_t pkTimes = 0;
  std::int32_t lastFactionFightTime = 0;
  std::int32_t bloodyCurRank = 0;
  static constexpr auto fields =
      engine::FieldList<&FactionMemberInfoTo::roleInfo, &FactionMemberInfoTo::job,
                        &FactionMemberInfoTo::meritWeek, &FactionMemberInfoTo::meritHistory,
                        &FactionMemberInfoTo::pkTimes, &FactionMemberInfoTo::lastFactionFightTime,
                        &FactionMemberInfoTo::bloodyCurRank>{};
};

// One entry of the faction log or events, worded by the server (12 bytes with empty texts);
// time in Unix seconds.
struct FactionLogTo {
  std::string content;
  std::string pinyin;
  std::int32_t time = 0;
  static constexpr auto fields =
      engine::FieldList<&FactionLogTo::content, &FactionLogTo::pinyin, &FactionLogTo::time>{};
};

// The result codes of the faction's replies (0 success). A record without fields.
struct FactionResult {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t HasSameName = 1;
  static constexpr std::int32_t ApplicationFull = 2;
  static constexpr std::int32_t MemberFull = 3;
  static constexpr std::int32_t NoFaction = 4;
  static constexpr std::int32_t InFaction = 5;
  static constexpr std::int32_t NotInFaction = 6;
  static constexpr std::int32_t Offline = 7;
  static constexpr std::int32_t JobFull = 8;
  static constexpr std::int32_t CanNotImpeach = 9;
  static constexpr std::int32_t CanNotKickOff = 10;
  static constexpr std::int32_t CanNotLeave = 11;
  static constexpr std::int32_t HasJobCanNotKickOff = 12;
  static constexpr std::int32_t HasMemberCannotQuit = 13;
  static constexpr std::int32_t PKCannot = 14;  // refused while a faction activity runs
  static constexpr std::int32_t InMyFaction = 15;
  static constexpr std::int32_t JobNotImpeach = 16;
  static constexpr auto fields = engine::FieldList<>{};
};

// The kinds of log entries; no field carries them (an entry arrives worded). A record without
// fields.
struct LogType {
  static constexpr std::int32_t Join = 1;
  static constexpr std::int32_t Quit = 2;
  static constexpr std::int32_t Job = 3;
  static constexpr std::int32_t Create = 4;
  static constexpr std::int32_t ChangeBangzhu = 5;
  static constexpr std::int32_t FightResult = 6;
  static constexpr std::int32_t FightRank = 7;
  static constexpr std::int32_t Level = 8;
  static constexpr std::int32_t ChangeFactionName = 9;
  static constexpr auto fields = engine::FieldList<>{};
};

// The player's own standing in a faction (id 0: in none), unasked.
struct SMyFactionRoleInfo : Net::MessageOf<SMyFactionRoleInfo, 0x1800000> {
  std::int32_t id = 0;
  std::int32_t job = 0;
  std::int32_t meritCurrent = 0;
  std::int32_t meritWeek = 0;
  std::int32_t meritHistory = 0;
  std::int32_t pkTimes = 0;
  static constexpr auto fields =
      engine::FieldList<&SMyFactionRoleInfo::id, &SMyFactionRoleInfo::job,
                        &SMyFactionRoleInfo::meritCurrent, &SMyFactionRoleInfo::meritWeek,
                        &SMyFactionRoleInfo::meritHistory, &SMyFactionRoleInfo::pkTimes>{};
};

// The player's faction (the answer to CMyFactionInfo).
struct SMyFactionInfo : Net::MessageOf<SMyFactionInfo, 0x1800001> {
  FactionInfoTo info;
  static constexpr auto fields = engine::FieldList<&SMyFactionInfo::info>{};
};

// Asks for the applications to join the player's faction.
struct CFactionApplications : Net::MessageOf<CFactionApplications, 0x1800002> {};

struct SFactionApplications : Net::MessageOf<SFactionApplications, 0x1800003> {
  std::vector<FactionBaseRoleInfo> applications;
  static constexpr auto fields = engine::FieldList<&SFactionApplications::applications>{};
};

// Asks for the member list.
struct CFactionMembers : Net::MessageOf<CFactionMembers, 0x1800004> {};

struct SFactionMembers : Net::MessageOf<SFactionMembers, 0x1800005> {
  std::vector<FactionMemberInfoTo> members;
  static constexpr auto fields = engine::FieldList<&SFactionMembers::members>{};
};

// Founds a faction (both texts trimmed by the sender).
struct CCreateFaction : Net::MessageOf<CCreateFaction, 0x1800006> {
  std::string name;
  std::string namePinyin;
  static constexpr auto fields =
      engine::FieldList<&CCreateFaction::name, &CCreateFaction::namePinyin>{};
};

// result: a FactionResult code.
struct SCreateFaction : Net::MessageOf<SCreateFaction, 0x1800007> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SCreateFaction::result>{};
};

// Asks for the list of factions.
struct CFactionList : Net::MessageOf<CFactionList, 0x1800008> {};

struct SFactionList : Net::MessageOf<SFactionList, 0x1800009> {
  std::vector<FactionInfoTo> factionList;
  static constexpr auto fields = engine::FieldList<&SFactionList::factionList>{};
};

// Looks a faction up by its id.
struct CSearchFaction : Net::MessageOf<CSearchFaction, 0x180000a> {
  std::int32_t id = 0;
  static constexpr auto fields = engine::FieldList<&CSearchFaction::id>{};
};

// id 0: no faction has the id asked for, whatever the other fields hold.
struct SSearchFaction : Net::MessageOf<SSearchFaction, 0x180000b> {
  FactionInfoTo faction;
  static constexpr auto fields = engine::FieldList<&SSearchFaction::faction>{};
};

// Applies to join a faction.
struct CJoinFaction : Net::MessageOf<CJoinFaction, 0x180000c> {
  std::int32_t id = 0;
  static constexpr auto fields = engine::FieldList<&CJoinFaction::id>{};
};

struct SJoinFaction : Net::MessageOf<SJoinFaction, 0x180000d> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SJoinFaction::result>{};
};

struct CAgreeFactionApplication : Net::MessageOf<CAgreeFactionApplication, 0x180000e> {
  std::int64_t applicationRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CAgreeFactionApplication::applicationRoleId>{};
};

struct SAgreeFactionApplication : Net::MessageOf<SAgreeFactionApplication, 0x180000f> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SAgreeFactionApplication::result>{};
};

struct CDisagreeFactionApplication : Net::MessageOf<CDisagreeFactionApplication, 0x1800010> {
  std::int64_t applicationRoleId = 0;
  static constexpr auto fields =
      engine::FieldList<&CDisagreeFactionApplication::applicationRoleId>{};
};

struct SDisagreeFactionApplication : Net::MessageOf<SDisagreeFactionApplication, 0x1800011> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SDisagreeFactionApplication::result>{};
};

// A member joined (unasked); the field's name is the server's.
struct SAddFactionMember : Net::MessageOf<SAddFactionMember, 0x1800012> {
  FactionMemberInfoTo menber;
  static constexpr auto fields = engine::FieldList<&SAddFactionMember::menber>{};
};

// An application is gone (unasked).
struct SDeleteFactionApplication : Net::MessageOf<SDeleteFactionApplication, 0x1800013> {
  std::int64_t applicationRoleId = 0;
  static constexpr auto fields = engine::FieldList<&SDeleteFactionApplication::applicationRoleId>{};
};

// A new application (unasked).
struct SAddFactionApplication : Net::MessageOf<SAddFactionApplication, 0x1800014> {
  FactionBaseRoleInfo roleInfo;
  static constexpr auto fields = engine::FieldList<&SAddFactionApplication::roleInfo>{};
};

// A member's post changed (unasked).
struct SFactionJobChange : Net::MessageOf<SFactionJobChange, 0x1800015> {
  std::int64_t roleId = 0;
  std::int32_t job = 0;
  static constexpr auto fields =
      engine::FieldList<&SFactionJobChange::roleId, &SFactionJobChange::job>{};
};

// A member left or was removed (unasked).
struct SDeleteFactionMember : Net::MessageOf<SDeleteFactionMember, 0x1800016> {
  std::int64_t memberRoleId = 0;
  static constexpr auto fields = engine::FieldList<&SDeleteFactionMember::memberRoleId>{};
};

// Invites a role (its id) into the faction; never sent.
struct CFactionInvite : Net::MessageOf<CFactionInvite, 0x1800017> {
  std::int64_t id = 0;
  static constexpr auto fields = engine::FieldList<&CFactionInvite::id>{};
};

// Not handled.
struct SFactionInvite : Net::MessageOf<SFactionInvite, 0x1800018> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SFactionInvite::result>{};
};

// A player invites the player into his faction; not handled.
struct SFactionInviteToMe : Net::MessageOf<SFactionInviteToMe, 0x1800019> {
  std::string playerName;
  std::string playerNamePinyin;
  std::string factionName;
  std::string factionNamePinyin;
  static constexpr auto fields =
      engine::FieldList<&SFactionInviteToMe::playerName, &SFactionInviteToMe::playerNamePinyin,
                        &SFactionInviteToMe::factionName, &SFactionInviteToMe::factionNamePinyin>{};
};

// Never sent.
struct CAgreeFactionInvite : Net::MessageOf<CAgreeFactionInvite, 0x180001a> {};

// Not handled.
struct SAgreeFactionInvite : Net::MessageOf<SAgreeFactionInvite, 0x180001b> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SAgreeFactionInvite::result>{};
};

struct CKickOffFaction : Net::MessageOf<CKickOffFaction, 0x180001c> {
  std::int64_t memberRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CKickOffFaction::memberRoleId>{};
};

struct SKickOffFaction : Net::MessageOf<SKickOffFaction, 0x180001d> {
  std::int32_t result = 0;
  std::int64_t memberRoleId = 0;
  static constexpr auto fields =
      engine::FieldList<&SKickOffFaction::result, &SKickOffFaction::memberRoleId>{};
};

// The player was expelled (unasked).
struct SFactionIsKicked : Net::MessageOf<SFactionIsKicked, 0x180001e> {};

// Leaves the faction; no reply is awaited (SQuitFaction comes when it comes).
struct CQuitFaction : Net::MessageOf<CQuitFaction, 0x180001f> {};

struct SQuitFaction : Net::MessageOf<SQuitFaction, 0x1800020> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SQuitFaction::result>{};
};

// Gives a member a post (cfg::FactionJob); 12 bytes.
struct CSetFactionJob : Net::MessageOf<CSetFactionJob, 0x1800021> {
  std::int64_t memberRoleId = 0;
  std::int32_t job = 0;
  static constexpr auto fields =
      engine::FieldList<&CSetFactionJob::memberRoleId, &CSetFactionJob::job>{};
};

struct SSetFactionJob : Net::MessageOf<SSetFactionJob, 0x1800022> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SSetFactionJob::result>{};
};

// The uploaded voice clip's file id as the faction's notice; no reply is awaited.
struct CSetFactionNotice : Net::MessageOf<CSetFactionNotice, 0x1800023> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&CSetFactionNotice::url>{};
};

// Not handled.
struct SSetFactionNotice : Net::MessageOf<SSetFactionNotice, 0x1800024> {};

// The faction's notice changed (unasked): the clip's file id.
struct SFactionNotice : Net::MessageOf<SFactionNotice, 0x1800025> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&SFactionNotice::url>{};
};

// The uploaded voice clip's file id as a mail to every member.
struct CSendFactionMail : Net::MessageOf<CSendFactionMail, 0x1800026> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&CSendFactionMail::url>{};
};

// Not handled: its arrival only ends the wait.
struct SSendFactionMail : Net::MessageOf<SSendFactionMail, 0x1800027> {};

// Impeaches the leader.
struct CFactionImpeach : Net::MessageOf<CFactionImpeach, 0x1800028> {};

struct SFactionImpeach : Net::MessageOf<SFactionImpeach, 0x1800029> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SFactionImpeach::result>{};
};

// The impeachment day count (unasked).
struct SFactionImpeachTimeChange : Net::MessageOf<SFactionImpeachTimeChange, 0x180002a> {
  std::int32_t days = 0;
  static constexpr auto fields = engine::FieldList<&SFactionImpeachTimeChange::days>{};
};

// Asks for the faction log.
struct CFactionLog : Net::MessageOf<CFactionLog, 0x180002b> {};

struct SFactionLog : Net::MessageOf<SFactionLog, 0x180002c> {
  std::vector<FactionLogTo> logs;
  static constexpr auto fields = engine::FieldList<&SFactionLog::logs>{};
};

// Asks for the faction events.
struct CFactionEvent : Net::MessageOf<CFactionEvent, 0x180002d> {};

struct SFactionEvent : Net::MessageOf<SFactionEvent, 0x180002e> {
  std::vector<FactionLogTo> events;
  static constexpr auto fields = engine::FieldList<&SFactionEvent::events>{};
};

// A member logged in (true) or off; no member is named. Not handled.
struct SFactionMemberLogInOff : Net::MessageOf<SFactionMemberLogInOff, 0x180002f> {
  bool login = false;
  static constexpr auto fields = engine::FieldList<&SFactionMemberLogInOff::login>{};
};

// The player's merit changed (unasked).
struct SFactionMeritChange : Net::MessageOf<SFactionMeritChange, 0x1800030> {
  std::int32_t curMerit = 0;
  std::int32_t weekMerit = 0;
  std::int32_t historyMerit = 0;
  static constexpr auto fields =
      engine::FieldList<&SFactionMeritChange::curMerit, &SFactionMeritChange::weekMerit,
                        &SFactionMeritChange::historyMerit>{};
};

// Asks for the player's faction.
struct CMyFactionInfo : Net::MessageOf<CMyFactionInfo, 0x1800031> {};

// Renames the faction; unlike CCreateFaction it carries no pinyin.
struct CChangeFactionName : Net::MessageOf<CChangeFactionName, 0x1800032> {
  std::string name;
  static constexpr auto fields = engine::FieldList<&CChangeFactionName::name>{};
};

// The answer to CChangeFactionName, with its own result codes; the new name is not read.
struct SChangeFactionName : Net::MessageOf<SChangeFactionName, 0x1800033> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyHas = 1;
  static constexpr std::int32_t NotHanZi = 2;     // a character is not a Chinese one
  static constexpr std::int32_t OutOfLenght = 3;  // the length is out of range
  static constexpr std::int32_t NotNeedItem = 4;  // the rename item is missing
  static constexpr std::int32_t NotLegal = 5;
  std::int32_t result = 0;
  std::string newName;
  std::string newNamePinyin;
  static constexpr auto fields =
      engine::FieldList<&SChangeFactionName::result, &SChangeFactionName::newName,
                        &SChangeFactionName::newNamePinyin>{};
};

// Registers every message of the family.
void Register(Net::MessageRegistry& registry);

}  // namespace faction::msg
