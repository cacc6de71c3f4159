// spring.msg (module 0x32): the hot spring family. Springs open and close at the server's word;
// a role soaks in one numbered pit of a spring until its spring time runs out or it leaves,
// earning a reward. From outside, a pit's holder can be challenged to a battle for the pit;
// roles in a spring invite each other to a timed interaction, use items on one pit or on all
// pits, and exchange voice messages.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. Names come with their pinyin twin, used for speech. A set
// on the wire (a count, then the items) is held as a list in the order read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace spring::msg {

// A spring and whether it is open now.
struct SpringInfo {
  std::int32_t springCfgId = 0;
  bool open = false;
  static constexpr auto fields = engine::FieldList<&SpringInfo::springCfgId, &SpringInfo::open>{};
};

// The state of a pit: polluted or in an interaction, for how long more, and with whom.
struct SpringPitInfo {
  std::int32_t state = 0;  // a SpringStatus value
  std::int32_t leftPolluteTime = 0;
  std::int32_t leftInteractionTime = 0;
  std::int64_t interRoleId = 0;
  std::string interRoleName;
  std::string interRoleNamePinYin;
  static constexpr auto fields =
      engine::FieldList<&SpringPitInfo::state, &SpringPitInfo::leftPolluteTime,
                        &SpringPitInfo::leftInteractionTime, &SpringPitInfo::interRoleId,
                        &SpringPitInfo::interRoleName, &SpringPitInfo::interRoleNamePinYin>{};
};

// A role soaking in a pit, with its pit's state.
struct SpringRoleInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  std::int32_t level = 0;
  std::int32_t combat = 0;
  std::int32_t pit = 0;
  SpringPitInfo springPitInfo;
  static constexpr auto fields =
      engine::FieldList<&SpringRoleInfo::roleId, &SpringRoleInfo::roleName,
                        &SpringRoleInfo::roleNamePinYin, &SpringRoleInfo::level,
                        &SpringRoleInfo::combat, &SpringRoleInfo::pit,
                        &SpringRoleInfo::springPitInfo>{};
};

// A challenge of the own role: the other role, who challenged, who won, and when (seconds).
struct SpringRecordRoleInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  bool ifChallengeRole = false;
  bool won = false;
  std::int32_t timestamp = 0;
  static constexpr auto fields =
      engine::FieldList<&SpringRecordRoleInfo::roleId, &SpringRecordRoleInfo::roleName,
                        &SpringRecordRoleInfo::roleNamePinYin,
                        &SpringRecordRoleInfo::ifChallengeRole, &SpringRecordRoleInfo::won,
                        &SpringRecordRoleInfo::timestamp>{};
};

// An item use: with ifUse the own role used it (on roleId's pit when roleId > 0, else on the
// spring springCfgId); without, roleId used it on the own role.
struct SpringInterRecordRoleInfo {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string roleNamePinYin;
  bool ifUse = false;
  std::int32_t itemCfgId = 0;
  std::int32_t timestamp = 0;
  std::int32_t springCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SpringInterRecordRoleInfo::roleId, &SpringInterRecordRoleInfo::roleName,
                        &SpringInterRecordRoleInfo::roleNamePinYin,
                        &SpringInterRecordRoleInfo::ifUse, &SpringInterRecordRoleInfo::itemCfgId,
                        &SpringInterRecordRoleInfo::timestamp,
                        &SpringInterRecordRoleInfo::springCfgId>{};
};

// The pit states; it carries nothing on the wire.
struct SpringStatus {
  static constexpr std::int32_t Normal = 0;
  static constexpr std::int32_t Pollute = 1;
  static constexpr std::int32_t Interaction = 2;
  static constexpr auto fields = engine::FieldList<>{};
};

// The snapshot: the springs, the own time and free challenges and invitations left, the
// challenge records.
struct SSprings : Net::MessageOf<SSprings, 0x3200000> {
  std::vector<SpringInfo> setSpringInfo;
  std::int32_t leftTime = 0;
  std::int32_t leftChallengeTimes = 0;
  std::int32_t leftInteractionTimes = 0;
  std::vector<SpringRecordRoleInfo> listSpringRecordRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SSprings::setSpringInfo, &SSprings::leftTime,
                        &SSprings::leftChallengeTimes, &SSprings::leftInteractionTimes,
                        &SSprings::listSpringRecordRoleInfo>{};
};

// Ask for the free pit counts; SSpringOpenPanel answers.
struct CSpringOpenPanel : Net::MessageOf<CSpringOpenPanel, 0x3200001> {};

struct SSpringOpenPanel : Net::MessageOf<SSpringOpenPanel, 0x3200002> {
  std::map<std::int32_t, std::int32_t> mapSpringCfgId2LeftPitNum;
  static constexpr auto fields = engine::FieldList<&SSpringOpenPanel::mapSpringCfgId2LeftPitNum>{};
};

// Defined by the server; the client never sends it.
struct CSpringClosePanel : Net::MessageOf<CSpringClosePanel, 0x3200003> {};

struct SSpringLeftPitNumChanged : Net::MessageOf<SSpringLeftPitNumChanged, 0x3200004> {
  std::int32_t springCfgId = 0;
  std::int32_t leftPitNum = 0;
  static constexpr auto fields = engine::FieldList<&SSpringLeftPitNumChanged::springCfgId,
                                                   &SSpringLeftPitNumChanged::leftPitNum>{};
};

// Ask for and start watching the pits of a spring; SSpringDetail answers.
struct CSpringDetail : Net::MessageOf<CSpringDetail, 0x3200005> {
  std::int32_t springCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CSpringDetail::springCfgId>{};
};

// The occupied pits of the spring, by pit.
struct SSpringDetail : Net::MessageOf<SSpringDetail, 0x3200006> {
  std::int32_t springCfgId = 0;
  std::map<std::int32_t, SpringRoleInfo> mapPit2RoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SSpringDetail::springCfgId, &SSpringDetail::mapPit2RoleInfo>{};
};

// Stop watching the spring's pits; nothing answers.
struct CSpringDetailOut : Net::MessageOf<CSpringDetailOut, 0x3200007> {};

struct SSpringOpen : Net::MessageOf<SSpringOpen, 0x3200008> {
  std::int32_t springCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SSpringOpen::springCfgId>{};
};

struct SSpringClose : Net::MessageOf<SSpringClose, 0x3200009> {
  std::int32_t springCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SSpringClose::springCfgId>{};
};

// Enter a free pit; SEnterSpring answers.
struct CEnterSpring : Net::MessageOf<CEnterSpring, 0x320000A> {
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  static constexpr auto fields =
      engine::FieldList<&CEnterSpring::springCfgId, &CEnterSpring::pit>{};
};

struct SEnterSpring : Net::MessageOf<SEnterSpring, 0x320000B> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyTaken = 1;
  static constexpr std::int32_t InTeam = 2;
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SEnterSpring::springCfgId, &SEnterSpring::pit, &SEnterSpring::result>{};
};

// Leave the spring; SLeaveSpring answers.
struct CLeaveSpring : Net::MessageOf<CLeaveSpring, 0x320000C> {};

// The own role left or was put out of its pit: the stay's reward, the seconds spent and the
// spring time left. Two groups of constants share values: the reasons and the results.
struct SLeaveSpring : Net::MessageOf<SLeaveSpring, 0x320000D> {
  static constexpr std::int32_t Voluntary = 0;
  static constexpr std::int32_t LoseBattle = 1;
  static constexpr std::int32_t Login = 2;
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InBattle = 1;
  static constexpr std::int32_t Closed = 2;
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  drop::msg::TotalDropInfo dropInfo;
  std::int32_t costTime = 0;
  std::int32_t leftTime = 0;
  std::int32_t result = 0;
  std::int32_t reason = 0;
  static constexpr auto fields =
      engine::FieldList<&SLeaveSpring::springCfgId, &SLeaveSpring::pit, &SLeaveSpring::dropInfo,
                        &SLeaveSpring::costTime, &SLeaveSpring::leftTime, &SLeaveSpring::result,
                        &SLeaveSpring::reason>{};
};

// Challenge a pit's holder (useItem: spend the challenge item); SSpringChallenge answers.
struct CSpringChallenge : Net::MessageOf<CSpringChallenge, 0x320000E> {
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  bool useItem = false;
  static constexpr auto fields =
      engine::FieldList<&CSpringChallenge::springCfgId, &CSpringChallenge::pit,
                        &CSpringChallenge::useItem>{};
};

struct SSpringChallenge : Net::MessageOf<SSpringChallenge, 0x320000F> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Empty = 1;
  static constexpr std::int32_t Closed = 2;
  static constexpr std::int32_t InTeam = 3;
  static constexpr std::int32_t InBattle = 4;
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SSpringChallenge::springCfgId, &SSpringChallenge::pit,
                        &SSpringChallenge::result>{};
};

// The outcome of the own challenge, with its record.
struct SSpringChallengeResult : Net::MessageOf<SSpringChallengeResult, 0x3200010> {
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  bool win = false;
  SpringRecordRoleInfo springRecordRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SSpringChallengeResult::springCfgId, &SSpringChallengeResult::pit,
                        &SSpringChallengeResult::win,
                        &SSpringChallengeResult::springRecordRoleInfo>{};
};

// The outcome of a challenge against the own pit (win: the pit was kept), with its record.
struct SSpringBeChallengedResult : Net::MessageOf<SSpringBeChallengedResult, 0x3200011> {
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  bool win = false;
  SpringRecordRoleInfo springRecordRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SSpringBeChallengedResult::springCfgId, &SSpringBeChallengedResult::pit,
                        &SSpringBeChallengedResult::win,
                        &SSpringBeChallengedResult::springRecordRoleInfo>{};
};

// A voice message recorded in the spring (its file id); nothing answers.
struct CSpringTalk : Net::MessageOf<CSpringTalk, 0x3200012> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&CSpringTalk::url>{};
};

struct SSpringTalk : Net::MessageOf<SSpringTalk, 0x3200013> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&SSpringTalk::url>{};
};

// A voice message recorded in a spring challenge battle; nothing answers.
struct CSpringBattleTalk : Net::MessageOf<CSpringBattleTalk, 0x3200014> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&CSpringBattleTalk::url>{};
};

struct SSpringBattleTalk : Net::MessageOf<SSpringBattleTalk, 0x3200015> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&SSpringBattleTalk::url>{};
};

// Another role entered a pit.
struct SEnterSpringOther : Net::MessageOf<SEnterSpringOther, 0x3200016> {
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  SpringRoleInfo springRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SEnterSpringOther::springCfgId, &SEnterSpringOther::pit,
                        &SEnterSpringOther::springRoleInfo>{};
};

// Another role left a pit; with LoseBattle the attacker took it.
struct SLeaveSpringOther : Net::MessageOf<SLeaveSpringOther, 0x3200017> {
  static constexpr std::int32_t Voluntary = 0;
  static constexpr std::int32_t LoseBattle = 1;
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  std::int64_t roleId = 0;
  std::int32_t reason = 0;
  SpringRoleInfo attackerSpringRoleInfo;
  SpringRoleInfo springRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SLeaveSpringOther::springCfgId, &SLeaveSpringOther::pit,
                        &SLeaveSpringOther::roleId, &SLeaveSpringOther::reason,
                        &SLeaveSpringOther::attackerSpringRoleInfo,
                        &SLeaveSpringOther::springRoleInfo>{};
};

// Ask what the stay has earned so far; SSpringCurReward answers.
struct CSpringCurReward : Net::MessageOf<CSpringCurReward, 0x3200018> {};

struct SSpringCurReward : Net::MessageOf<SSpringCurReward, 0x3200019> {
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SSpringCurReward::dropInfo>{};
};

// The reduction of spring time and the new time left, in seconds.
struct SSpringsTime : Net::MessageOf<SSpringsTime, 0x320001A> {
  std::int32_t reduceTime = 0;
  std::int32_t newLeftTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SSpringsTime::reduceTime, &SSpringsTime::newLeftTime>{};
};

// Invite a pit's role to an interaction (useItem: spend the interaction item).
struct CInviteInteraction : Net::MessageOf<CInviteInteraction, 0x320001B> {
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  bool useItem = false;
  static constexpr auto fields =
      engine::FieldList<&CInviteInteraction::springCfgId, &CInviteInteraction::pit,
                        &CInviteInteraction::useItem>{};
};

struct SInviteInteraction : Net::MessageOf<SInviteInteraction, 0x320001C> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t MyisIntering = 1;
  static constexpr std::int32_t OppisIntering = 2;
  static constexpr std::int32_t IsBatting = 3;
  static constexpr std::int32_t MyisPolluted = 4;
  static constexpr std::int32_t OppisPolluted = 5;
  static constexpr std::int32_t Frequently = 6;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SInviteInteraction::result>{};
};

// An invitation to the own role.
struct SBeInvitedInteraction : Net::MessageOf<SBeInvitedInteraction, 0x320001D> {
  std::int64_t inviterRoleId = 0;
  std::string inviterName;
  std::string inviterNamePinyin;
  bool useItem = false;
  std::int32_t springCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SBeInvitedInteraction::inviterRoleId, &SBeInvitedInteraction::inviterName,
                        &SBeInvitedInteraction::inviterNamePinyin, &SBeInvitedInteraction::useItem,
                        &SBeInvitedInteraction::springCfgId>{};
};

// Accept an invitation (the first two fields echo it); SAcceptInteraction answers.
struct CAcceptInteraction : Net::MessageOf<CAcceptInteraction, 0x320001E> {
  bool useItem = false;
  std::int32_t springCfgId = 0;
  std::int64_t inviteRoleId = 0;
  static constexpr auto fields =
      engine::FieldList<&CAcceptInteraction::useItem, &CAcceptInteraction::springCfgId,
                        &CAcceptInteraction::inviteRoleId>{};
};

// The interaction began or not; the reply of the accepting role and a push to the inviter.
struct SAcceptInteraction : Net::MessageOf<SAcceptInteraction, 0x320001F> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t MyisIntering = 1;
  static constexpr std::int32_t OppisIntering = 2;
  static constexpr std::int32_t IsBatting = 3;
  static constexpr std::int32_t MyisPolluted = 4;
  static constexpr std::int32_t OppisPolluted = 5;
  static constexpr std::int32_t Opphasleft = 6;
  std::int32_t result = 0;
  std::string oppName;
  std::string oppNamePinyin;
  static constexpr auto fields =
      engine::FieldList<&SAcceptInteraction::result, &SAcceptInteraction::oppName,
                        &SAcceptInteraction::oppNamePinyin>{};
};

// The interaction ended, and why; with Timeout dropInfo is its reward, and polluteName names
// the polluter of MyisPolluted, OppisPolluted and AllPollute.
struct SInteractionStop : Net::MessageOf<SInteractionStop, 0x3200020> {
  static constexpr std::int32_t Timeout = 0;
  static constexpr std::int32_t OppLeave = 1;
  static constexpr std::int32_t OppBattle = 2;
  static constexpr std::int32_t MyisPolluted = 3;
  static constexpr std::int32_t OppisPolluted = 4;
  static constexpr std::int32_t MyBattle = 5;
  static constexpr std::int32_t MyLeave = 6;
  static constexpr std::int32_t MyBattleLose = 7;
  static constexpr std::int32_t OppBattleLose = 8;
  static constexpr std::int32_t AllPollute = 9;
  std::int32_t result = 0;
  std::string polluteName;
  std::string polluteNamePinyin;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SInteractionStop::result, &SInteractionStop::polluteName,
                        &SInteractionStop::polluteNamePinyin, &SInteractionStop::dropInfo>{};
};

// Use an item on one pit; SSpringPit answers.
struct CSpringPit : Net::MessageOf<CSpringPit, 0x3200021> {
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  std::int32_t itemId = 0;
  static constexpr auto fields =
      engine::FieldList<&CSpringPit::springCfgId, &CSpringPit::pit, &CSpringPit::itemId>{};
};

struct SSpringPit : Net::MessageOf<SSpringPit, 0x3200022> {
  static constexpr std::int32_t Pollute = 0;
  static constexpr std::int32_t MyMilk = 1;
  static constexpr std::int32_t IsIntering = 2;
  static constexpr std::int32_t OtherMilk = 3;
  static constexpr std::int32_t UseSuccess = 4;
  static constexpr std::int32_t MaxTimes = 5;
  std::int32_t result = 0;
  std::string interactionName;
  std::string interactionNamePinyin;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SSpringPit::result, &SSpringPit::interactionName,
                        &SSpringPit::interactionNamePinyin, &SSpringPit::dropInfo>{};
};

// Use an item on all pits of a spring; SSpringAll answers.
struct CSpringAll : Net::MessageOf<CSpringAll, 0x3200023> {
  std::int32_t springCfgId = 0;
  std::int32_t itemId = 0;
  static constexpr auto fields = engine::FieldList<&CSpringAll::springCfgId, &CSpringAll::itemId>{};
};

struct SSpringAll : Net::MessageOf<SSpringAll, 0x3200024> {
  static constexpr std::int32_t Sky = 0;
  static constexpr std::int32_t AllEgg = 1;
  std::int32_t result = 0;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SSpringAll::result, &SSpringAll::dropInfo>{};
};

// One pit's state changed.
struct SSpringChangeState : Net::MessageOf<SSpringChangeState, 0x3200025> {
  std::int32_t springCfgId = 0;
  std::int32_t pit = 0;
  SpringPitInfo springPitInfo;
  static constexpr auto fields =
      engine::FieldList<&SSpringChangeState::springCfgId, &SSpringChangeState::pit,
                        &SSpringChangeState::springPitInfo>{};
};

// The states of all pits of the spring.
struct SAllSpringChangeState : Net::MessageOf<SAllSpringChangeState, 0x3200026> {
  std::int32_t springCfgId = 0;
  std::map<std::int32_t, SpringPitInfo> mappit2SpringPitInfo;
  static constexpr auto fields = engine::FieldList<&SAllSpringChangeState::springCfgId,
                                                   &SAllSpringChangeState::mappit2SpringPitInfo>{};
};

// A role used the sky item; dropInfo is the own share.
struct SSpringSkyReward : Net::MessageOf<SSpringSkyReward, 0x3200027> {
  std::string skyName;
  std::string skyNamePinyin;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SSpringSkyReward::skyName, &SSpringSkyReward::skyNamePinyin,
                        &SSpringSkyReward::dropInfo>{};
};

// A sound of the audio table to play; the interaction sound starts the interaction's loop.
struct SSpringAudio : Net::MessageOf<SSpringAudio, 0x3200028> {
  std::int32_t audioId = 0;
  static constexpr auto fields = engine::FieldList<&SSpringAudio::audioId>{};
};

// Ask for the records of item uses; SSpringInterRecord answers.
struct CSpringInterRecord : Net::MessageOf<CSpringInterRecord, 0x3200029> {};

struct SSpringInterRecord : Net::MessageOf<SSpringInterRecord, 0x320002A> {
  std::vector<SpringInterRecordRoleInfo> listSpringInterRecordRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SSpringInterRecord::listSpringInterRecordRoleInfo>{};
};

// Adds the 43 classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace spring::msg
