// team.msg (module 0x17): the player's team (party). The server reports the whole team, its
// members joining, leaving, being kicked, their online state and level, the leader changing,
// applicants and invitations, automatic matching and the team's voice clips; the client asks to
// create, apply (to a team or to a role's team), accept an invitation, invite, approve, leave,
// dismiss, kick, appoint, take over from an offline leader, match automatically, post a clip and
// learn the states of a set of roles.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. Only TeamMgr sends these requests and handles these
// messages.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace team::msg {

// One role: a member, an applicant or an invitee. Records have no equality of their own: the
// applicant and invitation lists may hold two records of one role, and finding one by role id
// is a search.
struct TeamMemberInfo {
  std::int64_t roleId = 0;
  std::string name;
  std::string namePinyin;
  std::int32_t menpai = 0;  // the school, named by the role feature
  std::int32_t level = 0;
  std::int32_t combat = 0;
  bool online = false;
  std::int32_t factionId = 0;
  std::string factionName;
  std::string factionNamePinyin;
  static constexpr auto fields =
      engine::FieldList<&TeamMemberInfo::roleId, &TeamMemberInfo::name, &TeamMemberInfo::namePinyin,
                        &TeamMemberInfo::menpai, &TeamMemberInfo::level, &TeamMemberInfo::combat,
                        &TeamMemberInfo::online, &TeamMemberInfo::factionId,
                        &TeamMemberInfo::factionName, &TeamMemberInfo::factionNamePinyin>{};
};

// The team's mount: while the player is a plain member the mounts use it in place of the
// player's own (its speed bonus, and its sounds when mountsId is positive).
struct MountsAttribute {
  std::int32_t mountsId = 0;
  float velocity = 0;
  static constexpr auto fields =
      engine::FieldList<&MountsAttribute::mountsId, &MountsAttribute::velocity>{};
};

// One team. listMember is in the server's order with the leader first (position 0 is taken as
// the leader's: the take-over check and the online cues rely on it). setApplicant holds the roles
// waiting for the leader's approval, setInvite those invited and not yet answered; both travel
// as sets (a count, then the records) and are kept as lists, so two records of one role are
// both kept. A teamId below 1 means no team. An empty record is 36 bytes on the wire.
struct TeamInfo {
  std::int64_t teamId = 0;
  std::vector<TeamMemberInfo> listMember;
  std::int64_t leaderRoleId = 0;
  std::vector<TeamMemberInfo> setApplicant;
  std::vector<TeamMemberInfo> setInvite;
  MountsAttribute mountsAttribute;
  static constexpr auto fields =
      engine::FieldList<&TeamInfo::teamId, &TeamInfo::listMember, &TeamInfo::leaderRoleId,
                        &TeamInfo::setApplicant, &TeamInfo::setInvite,
                        &TeamInfo::mountsAttribute>{};
};

// The automatic-matching targets (the scope of CAutoMatchTeam and SAutoMatchTeam): team
// instances and team activities, 0 to 55, and their count. Nothing travels for the holder
// itself.
struct TeamScope {
  static constexpr std::int32_t SetUpMenPai1 = 0;
  static constexpr std::int32_t SetUpMenPai2 = 1;
  static constexpr std::int32_t SetUpMenPai3 = 2;
  static constexpr std::int32_t SetUpMenPai4 = 3;
  static constexpr std::int32_t SetUpMenPai5 = 4;
  static constexpr std::int32_t WolfCave1 = 5;
  static constexpr std::int32_t WolfCave2 = 6;
  static constexpr std::int32_t WolfCave3 = 7;
  static constexpr std::int32_t WolfCave4 = 8;
  static constexpr std::int32_t WolfCave5 = 9;
  static constexpr std::int32_t BambooGrove = 10;
  static constexpr std::int32_t Contest = 11;
  static constexpr std::int32_t KingHouse1 = 12;
  static constexpr std::int32_t KingHouse2 = 13;
  static constexpr std::int32_t KingHouse3 = 14;
  static constexpr std::int32_t KingHouse4 = 15;
  static constexpr std::int32_t KingHouse5 = 16;
  static constexpr std::int32_t Cannibal = 17;
  static constexpr std::int32_t ShaMoLvZhou1 = 18;
  static constexpr std::int32_t ShaMoLvZhou2 = 19;
  static constexpr std::int32_t ShaMoLvZhou3 = 20;
  static constexpr std::int32_t JingZhongHuanJing1 = 21;
  static constexpr std::int32_t JingZhongHuanJing2 = 22;
  static constexpr std::int32_t JingZhongHuanJing3 = 23;
  static constexpr std::int32_t SetUpMenPai6 = 24;
  static constexpr std::int32_t WolfCave6 = 25;
  static constexpr std::int32_t KingHouse6 = 26;
  static constexpr std::int32_t FuQiFuBen1 = 27;
  static constexpr std::int32_t FuQiFuBen2 = 28;
  static constexpr std::int32_t FuQiFuBen3 = 29;
  static constexpr std::int32_t WolfCave7 = 30;
  static constexpr std::int32_t SetUpMenPai7 = 31;
  static constexpr std::int32_t ShaMoLvZhou4 = 32;
  static constexpr std::int32_t WolfCave8 = 33;
  static constexpr std::int32_t SetUpMenPai8 = 34;
  static constexpr std::int32_t KingHouse7 = 35;
  static constexpr std::int32_t ShaMoLvZhou5 = 36;
  static constexpr std::int32_t JingZhongHuanJing4 = 37;
  static constexpr std::int32_t FuQiFuBen4 = 38;
  static constexpr std::int32_t WolfCave9 = 39;
  static constexpr std::int32_t SetUpMenPai9 = 40;
  static constexpr std::int32_t KingHouse8 = 41;
  static constexpr std::int32_t ShaMoLvZhou6 = 42;
  static constexpr std::int32_t JingZhongHuanJing5 = 43;
  static constexpr std::int32_t FuQiFuBen5 = 44;
  static constexpr std::int32_t WolfCave10 = 45;
  static constexpr std::int32_t SetUpMenPai10 = 46;
  static constexpr std::int32_t KingHouse9 = 47;
  static constexpr std::int32_t ShaMoLvZhou7 = 48;
  static constexpr std::int32_t JingZhongHuanJing6 = 49;
  static constexpr std::int32_t FuQiFuBen6 = 50;
  static constexpr std::int32_t WolfCave11 = 51;
  static constexpr std::int32_t SetUpMenPai11 = 52;
  static constexpr std::int32_t KingHouse10 = 53;
  static constexpr std::int32_t ShaMoLvZhou8 = 54;
  static constexpr std::int32_t JingZhongHuanJing7 = 55;
  static constexpr std::int32_t Num = 56;
};

// The player's whole team, replacing what the client holds (a teamId below 1: no team).
struct STeam : Net::MessageOf<STeam, 0x1700000> {
  TeamInfo teamInfo;
  static constexpr auto fields = engine::FieldList<&STeam::teamInfo>{};
};

// Found a team; SCreateTeam answers.
struct CCreateTeam : Net::MessageOf<CCreateTeam, 0x1700001> {};

struct SCreateTeam : Net::MessageOf<SCreateTeam, 0x1700002> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  static constexpr std::int32_t MapNotAllow = 2;
  TeamInfo teamInfo;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SCreateTeam::teamInfo, &SCreateTeam::result>{};
};

// Apply to a team; SApplyTeam answers.
struct CApplyTeam : Net::MessageOf<CApplyTeam, 0x1700003> {
  std::int64_t teamId = 0;
  static constexpr auto fields = engine::FieldList<&CApplyTeam::teamId>{};
};

struct SApplyTeam : Net::MessageOf<SApplyTeam, 0x1700004> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Full = 1;
  static constexpr std::int32_t NotExist = 2;
  std::int64_t teamId = 0;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SApplyTeam::teamId, &SApplyTeam::result>{};
};

// Apply to the team of that role; SApplyTeamFromRole answers.
struct CApplyTeamFromRole : Net::MessageOf<CApplyTeamFromRole, 0x1700005> {
  std::int64_t fromRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CApplyTeamFromRole::fromRoleId>{};
};

struct SApplyTeamFromRole : Net::MessageOf<SApplyTeamFromRole, 0x1700006> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Full = 1;
  static constexpr std::int32_t NotInTeam = 2;
  std::int64_t fromRoleId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SApplyTeamFromRole::fromRoleId, &SApplyTeamFromRole::result>{};
};

// To the leader: a role applied.
struct SAddApplicantToTeam : Net::MessageOf<SAddApplicantToTeam, 0x1700007> {
  TeamMemberInfo teamMemberInfo;
  static constexpr auto fields = engine::FieldList<&SAddApplicantToTeam::teamMemberInfo>{};
};

// Leave the team; SLeaveTeam answers.
struct CLeaveTeam : Net::MessageOf<CLeaveTeam, 0x1700008> {};

// The leaver's answer, and the notice to the others that leaveRoleId left.
struct SLeaveTeam : Net::MessageOf<SLeaveTeam, 0x1700009> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotInTeam = 1;
  static constexpr std::int32_t NotExist = 2;
  static constexpr std::int32_t OfflineOvertime = 3;
  static constexpr std::int32_t InFactionFight = 4;
  static constexpr std::int32_t InCannibalContest = 5;
  std::int64_t leaveRoleId = 0;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SLeaveTeam::leaveRoleId, &SLeaveTeam::result>{};
};

// Dismiss the team; the client never fills teamId (it travels as 0). SDismissTeam answers.
struct CDismissTeam : Net::MessageOf<CDismissTeam, 0x170000a> {
  std::int64_t teamId = 0;
  static constexpr auto fields = engine::FieldList<&CDismissTeam::teamId>{};
};

struct SDismissTeam : Net::MessageOf<SDismissTeam, 0x170000b> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t FactionPK = 1;
  static constexpr std::int32_t InCannibalContest = 2;
  std::int64_t teamId = 0;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SDismissTeam::teamId, &SDismissTeam::result>{};
};

// Invite a role; SInviteToTeam answers.
struct CInviteToTeam : Net::MessageOf<CInviteToTeam, 0x170000c> {
  std::int64_t inviteRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CInviteToTeam::inviteRoleId>{};
};

// The answer to an invitation. Its codes are also the states of SGetRoleIdSetStatus.
struct SInviteToTeam : Net::MessageOf<SInviteToTeam, 0x170000d> {
  static constexpr std::int32_t Normal = 0;
  static constexpr std::int32_t InBattle = 1;
  static constexpr std::int32_t InActivity = 2;
  static constexpr std::int32_t Full = 3;
  static constexpr std::int32_t InSelfTeam = 4;
  static constexpr std::int32_t InOtherTeam = 5;
  static constexpr std::int32_t Offline = 6;
  static constexpr std::int32_t InTask = 7;
  static constexpr std::int32_t ForbidMap = 8;
  static constexpr std::int32_t GrabNotOpen = 9;
  static constexpr std::int32_t MapNotOpen = 10;
  static constexpr std::int32_t TeamNotOpen = 11;
  static constexpr std::int32_t CannibalNotOpen = 12;
  static constexpr std::int32_t InFactionFight = 13;
  static constexpr std::int32_t InCannibalContest = 14;
  std::int64_t inviteRoleId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SInviteToTeam::inviteRoleId, &SInviteToTeam::result>{};
};

// To the invited role: the inviting team and the inviter.
struct SBeInvitedToTeam : Net::MessageOf<SBeInvitedToTeam, 0x170000e> {
  TeamInfo teamInfo;
  std::int64_t inviterRoleId = 0;
  static constexpr auto fields =
      engine::FieldList<&SBeInvitedToTeam::teamInfo, &SBeInvitedToTeam::inviterRoleId>{};
};

// Accept an invitation; SAcceptInvitationToTeam answers.
struct CAcceptInvitationToTeam : Net::MessageOf<CAcceptInvitationToTeam, 0x170000f> {
  std::int64_t teamId = 0;
  static constexpr auto fields = engine::FieldList<&CAcceptInvitationToTeam::teamId>{};
};

struct SAcceptInvitationToTeam : Net::MessageOf<SAcceptInvitationToTeam, 0x1700010> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InBattle = 1;
  static constexpr std::int32_t InActivity = 2;
  static constexpr std::int32_t Full = 3;
  static constexpr std::int32_t NotExist = 4;
  static constexpr std::int32_t ContestMatch = 5;
  static constexpr std::int32_t FactionPK = 6;
  static constexpr std::int32_t GrabNotOpen = 7;
  static constexpr std::int32_t NotSameFaction = 8;
  static constexpr std::int32_t LowLevel = 9;
  static constexpr std::int32_t MapNotOpen = 10;
  static constexpr std::int32_t AlreadyInTeam = 11;
  static constexpr std::int32_t InSpring = 12;
  static constexpr std::int32_t CannibalNotOpen = 13;
  static constexpr std::int32_t InCannibalContest = 14;
  std::int64_t teamId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SAcceptInvitationToTeam::teamId, &SAcceptInvitationToTeam::result>{};
};

// To the role that has just joined: the whole team.
struct SJoinTeamForNewcomer : Net::MessageOf<SJoinTeamForNewcomer, 0x1700011> {
  std::int64_t roleId = 0;
  TeamInfo teamInfo;
  static constexpr auto fields =
      engine::FieldList<&SJoinTeamForNewcomer::roleId, &SJoinTeamForNewcomer::teamInfo>{};
};

// To the members already in the team: the new member.
struct SJoinTeamForOld : Net::MessageOf<SJoinTeamForOld, 0x1700012> {
  std::int64_t roleId = 0;
  TeamMemberInfo teamMemberInfo;
  static constexpr auto fields =
      engine::FieldList<&SJoinTeamForOld::roleId, &SJoinTeamForOld::teamMemberInfo>{};
};

// The team with its new leader.
struct STeamLeaderChanged : Net::MessageOf<STeamLeaderChanged, 0x1700013> {
  TeamInfo teamInfo;
  static constexpr auto fields = engine::FieldList<&STeamLeaderChanged::teamInfo>{};
};

// Approve an applicant; SApproveApplicationToTeam answers.
struct CApproveApplicationToTeam : Net::MessageOf<CApproveApplicationToTeam, 0x1700014> {
  std::int64_t applicantRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CApproveApplicationToTeam::applicantRoleId>{};
};

struct SApproveApplicationToTeam : Net::MessageOf<SApproveApplicationToTeam, 0x1700015> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Full = 1;
  static constexpr std::int32_t InSelfTeam = 2;
  static constexpr std::int32_t InOtherTeam = 3;
  static constexpr std::int32_t Offline = 4;
  static constexpr std::int32_t InActivity = 5;
  static constexpr std::int32_t InTask = 6;
  static constexpr std::int32_t InBattle = 7;
  static constexpr std::int32_t ForbidMap = 8;
  static constexpr std::int32_t GrabNotOpen = 9;
  static constexpr std::int32_t MapNotOpen = 10;
  static constexpr std::int32_t CannibalNotOpen = 11;
  static constexpr std::int32_t InFactionFight = 12;
  static constexpr std::int32_t InCannibalContest = 13;
  std::int64_t applicantRoleId = 0;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SApproveApplicationToTeam::applicantRoleId,
                                                   &SApproveApplicationToTeam::result>{};
};

// An applicant is gone.
struct SRemoveTeamApplicant : Net::MessageOf<SRemoveTeamApplicant, 0x1700016> {
  std::int64_t roleId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveTeamApplicant::roleId>{};
};

// An invitation is gone.
struct SRemoveTeamInvitation : Net::MessageOf<SRemoveTeamInvitation, 0x1700017> {
  std::int64_t roleId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveTeamInvitation::roleId>{};
};

// Match automatically for a TeamScope: isLeader false to be matched into a team, true for a
// leader looking for members. SAutoMatchTeam answers.
struct CAutoMatchTeam : Net::MessageOf<CAutoMatchTeam, 0x1700018> {
  std::int32_t scope = 0;
  bool isLeader = false;
  static constexpr auto fields =
      engine::FieldList<&CAutoMatchTeam::scope, &CAutoMatchTeam::isLeader>{};
};

struct SAutoMatchTeam : Net::MessageOf<SAutoMatchTeam, 0x1700019> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Full = 1;
  static constexpr std::int32_t InFactionFight = 2;
  static constexpr std::int32_t InCannibalContest = 3;
  std::int32_t scope = 0;
  bool isLeader = false;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SAutoMatchTeam::scope, &SAutoMatchTeam::isLeader,
                        &SAutoMatchTeam::result>{};
};

// Stop matching; SCancelAutoMatchTeam answers.
struct CCancelAutoMatchTeam : Net::MessageOf<CCancelAutoMatchTeam, 0x170001a> {};
struct SCancelAutoMatchTeam : Net::MessageOf<SCancelAutoMatchTeam, 0x170001b> {};

// Kick a member; SKickTeamMember answers.
struct CKickTeamMember : Net::MessageOf<CKickTeamMember, 0x170001c> {
  std::int64_t teamMemberRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CKickTeamMember::teamMemberRoleId>{};
};

// The leader's answer, and the notice to the members (the kicked one included).
struct SKickTeamMember : Net::MessageOf<SKickTeamMember, 0x170001d> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotInTeam = 1;
  static constexpr std::int32_t InCannibalContest = 2;
  static constexpr std::int32_t InFactionFight = 3;
  std::int64_t teamMemberRoleId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SKickTeamMember::teamMemberRoleId, &SKickTeamMember::result>{};
};

// Post a clip to the team: the voice service's file id of an uploaded clip. STeamChat answers.
struct CTeamChat : Net::MessageOf<CTeamChat, 0x170001e> {
  std::string chatUrl;
  static constexpr auto fields = engine::FieldList<&CTeamChat::chatUrl>{};
};

// A clip posted by member roleId.
struct STeamChat : Net::MessageOf<STeamChat, 0x170001f> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotInTeam = 1;
  std::int64_t roleId = 0;
  std::string chatUrl;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&STeamChat::roleId, &STeamChat::chatUrl, &STeamChat::result>{};
};

// Make another member the leader; SAppointTeamLeader answers (the change itself comes as
// STeamLeaderChanged).
struct CAppointTeamLeader : Net::MessageOf<CAppointTeamLeader, 0x1700020> {
  std::int64_t newLeaderRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CAppointTeamLeader::newLeaderRoleId>{};
};

struct SAppointTeamLeader : Net::MessageOf<SAppointTeamLeader, 0x1700021> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotInTeam = 1;
  std::int64_t newLeaderRoleId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SAppointTeamLeader::newLeaderRoleId, &SAppointTeamLeader::result>{};
};

// A member logged in or out.
struct STeamMemberOnlineStateChanged : Net::MessageOf<STeamMemberOnlineStateChanged, 0x1700022> {
  std::int64_t roleId = 0;
  bool online = false;
  static constexpr auto fields = engine::FieldList<&STeamMemberOnlineStateChanged::roleId,
                                                   &STeamMemberOnlineStateChanged::online>{};
};

// A member's new level.
struct STeamMemberLevelChanged : Net::MessageOf<STeamMemberLevelChanged, 0x1700023> {
  std::int64_t roleId = 0;
  std::int32_t level = 0;
  static constexpr auto fields =
      engine::FieldList<&STeamMemberLevelChanged::roleId, &STeamMemberLevelChanged::level>{};
};

// Ask the states of a set of roles (whether each can be invited); SGetRoleIdSetStatus answers.
struct CGetRoleIdSetStatus : Net::MessageOf<CGetRoleIdSetStatus, 0x1700024> {
  std::set<std::int64_t> setRoleId;
  static constexpr auto fields = engine::FieldList<&CGetRoleIdSetStatus::setRoleId>{};
};

// Role id -> state, the codes of SInviteToTeam (0 can be invited, 1 in battle, 2 in an
// activity, 4 in the player's team, 5 in another team, 6 offline, 7 in a task, 13 in the
// faction fight, 14 in the cannibal contest).
struct SGetRoleIdSetStatus : Net::MessageOf<SGetRoleIdSetStatus, 0x1700025> {
  std::map<std::int64_t, std::int32_t> mapRoleId2State;
  static constexpr auto fields = engine::FieldList<&SGetRoleIdSetStatus::mapRoleId2State>{};
};

// Take the team over from an offline leader; STeamTakeOver answers.
struct CTeamTakeOver : Net::MessageOf<CTeamTakeOver, 0x1700026> {};

// Note the order: the result comes before the team, unlike SCreateTeam.
struct STeamTakeOver : Net::MessageOf<STeamTakeOver, 0x1700027> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotInTeam = 1;
  static constexpr std::int32_t AlreadyLeader = 2;
  static constexpr std::int32_t LeaderOnline = 3;
  std::int32_t result = 0;
  TeamInfo teamInfo;
  static constexpr auto fields =
      engine::FieldList<&STeamTakeOver::result, &STeamTakeOver::teamInfo>{};
};

// Registers the forty messages of the family.
void Register(Net::MessageRegistry& registry);

}  // namespace team::msg
