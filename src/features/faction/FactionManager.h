#pragma once
// FactionManager: the single mirror of the player's faction: whether the player belongs to one
// and with which post, the player's merit, the faction's record, its members, the pending
// applications, the list of all factions, the faction log and events. It is the only sender of
// faction.msg requests (each checked before it is sent: a refusal writes one
// "[FactionManager.method]..." line to the error log, sends nothing and answers false) and the
// only receiver of its server messages (FactionManagerHandlers.cpp); it raises the
// FactionEvents lists and switches the faction's reminders, and never speaks.
//
// - The faction record exists only between SMyFactionInfo and leaving: a notice that would
//   change it (a new voice notice) before the record arrived or after leaving is logged and
//   dropped. A voice notice's clip is kept only when it is a voice-service file id.
// - Members and applications are held one record per role. A snapshot builds new maps and swaps
//   them in; a repeated role is logged and its later record kept. Neither map grows past
//   kMaxRecords from snapshots or pushes, nor do the lists of factions, the log and the events:
//   what passes it is logged and dropped.
// - Before the faction's record has arrived nothing is known of its level: no application
//   reminder is rung, and every living skill counts as open (the server decides).
// - An expulsion by the player (SKickOffFaction) removes the member only when the server says it
//   succeeded: a refused expulsion leaves the member list as it was.
// - Everything the role knows of its faction is cleared at logout and on a change of role
//   (ClearRoleState); the list of all factions is the server's, not the role's, and stays.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/faction/FactionMsg.h"

namespace cfg {
struct FactionManagerCfg;
}

namespace faction {

class FactionManager {
 public:
  using FactionInfoTo = msg::FactionInfoTo;
  using FactionMemberInfoTo = msg::FactionMemberInfoTo;
  using FactionBaseRoleInfo = msg::FactionBaseRoleInfo;
  using FactionLogTo = msg::FactionLogTo;
  using MemberMap = std::map<std::int64_t, FactionMemberInfoTo>;
  using ApplicationMap = std::map<std::int64_t, FactionBaseRoleInfo>;

  // The posts (cfg::FactionJob): a lower number is a higher post.
  static constexpr int kJobBangZhu = 0;
  static constexpr int kJobBangZhong = 4;
  // The league of the last faction fight that reads as the first one (cfg::FactionFightLevel).
  static constexpr int kFightLevelJia = 1;
  // The most members, applications, factions or log entries one list keeps.
  static constexpr std::size_t kMaxRecords = 1000;

  // Texts of the last faction fight's result.
  static constexpr int TTS_NOT_LAST_RANK_FACTIONFIGHT = 2635;
  static constexpr int FIGHTRANK_1 = 3710;
  static constexpr int FIGHTRANK_2 = 3711;
  static constexpr int FIGHTRANK_3 = 3722;
  static constexpr int FIGHTRANK_4 = 3731;
  static constexpr int FIGHTRANK_8 = 3713;
  static constexpr int FIGHTRANK_16 = 3714;
  static constexpr int FIGHTLEVEL_JIA = 3770;
  static constexpr int FIGHTLEVEL_YI = 3771;

  static FactionManager& Instance();

  // Sets the handler lists of 22 server messages to the manager's handler alone, adds it to
  // those of SFactionMeritChange, SFactionImpeachTimeChange, SKickOffFaction and
  // SChangeFactionName, and hears the faction id the role record tells (RoleEvent::OnFactionId).
  void Init();
  // Leaves what Init joined.
  void Shutdown();
  // Forgets the role's faction: id, post, merit, the record, members, applications, log,
  // events, the impeachment days (logout, a change of role).
  void ClearRoleState();
  // All of the above, the list of factions and the handlers (a module reset, tests).
  void Reset();

  // --- State ----------------------------------------------------------------------------------
  // The player's faction id; 0 outside a faction.
  int FactionId() const { return mFactionId; }
  bool InFaction() const { return mFactionId != 0; }
  // The player's post (cfg::FactionJob).
  int Job() const { return mJob; }
  int MeritCurrent() const { return mMeritCurrent; }
  int MeritWeek() const { return mMeritWeek; }
  int MeritHistory() const { return mMeritHistory; }
  int PkTimes() const { return mPkTimes; }
  int ImpeachDays() const { return mImpeachDays; }
  // The player's faction record; null before SMyFactionInfo and after leaving.
  const FactionInfoTo* Faction() const { return mFaction ? &*mFaction : nullptr; }
  // The members and the applicants by role id.
  const MemberMap& RoleId2MembersInfo() const { return mMembers; }
  const ApplicationMap& RoleId2ApplicationsInfo() const { return mApplications; }
  const FactionMemberInfoTo* Member(std::int64_t roleId) const;
  const FactionBaseRoleInfo* Application(std::int64_t roleId) const;
  // The members' role ids in the faction panel's order (MemberBefore).
  std::vector<std::int64_t> SortedMembers() const;
  // The applicants' role ids, ascending.
  std::vector<std::int64_t> Applications() const;
  // The last non-empty list of factions, the last log and the last events received.
  const std::vector<FactionInfoTo>& FactionList() const { return mFactionList; }
  const std::vector<FactionLogTo>& FactionLogList() const { return mFactionLogList; }
  const std::vector<FactionLogTo>& FactionEventList() const { return mFactionEventList; }

  // --- Queries --------------------------------------------------------------------------------
  // The first cfg::FactionManagerCfg row in file order for the post; null when none (a post
  // without a row has no rights).
  static const cfg::FactionManagerCfg* GetFactionManagerCfg(int job);
  // Whether the player's faction has reached a level that opens the living type: false outside
  // a faction; true in a faction whose record has not arrived yet (the server decides).
  bool isLivingSkillOpen(int livingType) const;
  // The factions of FactionList with a free place, in their order (a level without a row has
  // none).
  std::vector<FactionInfoTo> getNotFullFactionList() const;
  // The last faction fight's result: the league's text followed by the place's, the place 0's
  // text alone, or "error" for a place without a text.
  static std::string GetLastFactionFightRank(int fightLevel, int fightRank, bool isTTS);
  // The member order: online first, then the higher post (lower job), the higher total combat,
  // the higher merit in total, and the smaller role id (a total order: the list is spoken in
  // order). A strict weak order for std::sort.
  static bool MemberBefore(const FactionMemberInfoTo& x, const FactionMemberInfoTo& y);

  // --- Requests: true when sent ---------------------------------------------------------------
  bool createFaction(const std::string& name, const std::string& pinyin);
  bool joinFaction(int id);
  bool searchFaction(int id);
  bool getFactionList();
  bool GetMyFactionInfo();
  bool getFactionMembers();
  bool getApplicatons();
  bool agreeApplication(std::int64_t id);
  bool disagreeApplication(std::int64_t id);
  bool setFactionJob(std::int64_t roleId, int job);
  bool kick(std::int64_t roleId);
  bool sendMail(const std::string& url);
  bool sendNotice(const std::string& url);
  // Sends nothing and logs nothing outside a faction.
  bool quit();
  bool impeach();
  bool getFactionLog();
  bool getFactionEvent();
  bool ChangeFactionNameInputEnd2(const std::string& name);

  // --- Server messages (FactionManagerHandlers.cpp) -------------------------------------------
  void OnSMyFactionRoleInfo(msg::SMyFactionRoleInfo& m);
  void OnSMyFactionInfo(msg::SMyFactionInfo& m);
  void OnSFactionApplications(msg::SFactionApplications& m);
  void OnSCreateFaction(msg::SCreateFaction& m);
  void OnSFactionList(msg::SFactionList& m);
  void OnSSearchFaction(msg::SSearchFaction& m);
  void OnSJoinFaction(msg::SJoinFaction& m);
  void OnSAddFactionApplication(msg::SAddFactionApplication& m);
  void OnSDeleteFactionApplication(msg::SDeleteFactionApplication& m);
  void OnSAddFactionMember(msg::SAddFactionMember& m);
  void OnSDeleteFactionMember(msg::SDeleteFactionMember& m);
  void OnSAgreeFactionApplication(msg::SAgreeFactionApplication& m);
  void OnSDisagreeFactionApplication(msg::SDisagreeFactionApplication& m);
  void OnSFactionMembers(msg::SFactionMembers& m);
  void OnSFactionLog(msg::SFactionLog& m);
  void OnSFactionEvent(msg::SFactionEvent& m);
  void OnSFactionImpeach(msg::SFactionImpeach& m);
  void OnSQuitFaction(msg::SQuitFaction& m);
  void OnSSetFactionJob(msg::SSetFactionJob& m);
  void OnSFactionIsKicked(msg::SFactionIsKicked& m);
  void OnSFactionJobChange(msg::SFactionJobChange& m);
  void OnSFactionNotice(msg::SFactionNotice& m);
  void OnSFactionMeritChange(msg::SFactionMeritChange& m);
  void OnSFactionImpeachTimeChange(msg::SFactionImpeachTimeChange& m);
  void OnSKickOffFaction(msg::SKickOffFaction& m);
  void OnSChangeFactionName(msg::SChangeFactionName& m);

 private:
  FactionManager() = default;

  // The right of the player's post (false without a row for it).
  bool HasRight(bool cfg::FactionManagerCfg::*right) const;
  // The member limit of the player's faction's level; none before the record or without a row.
  std::optional<int> MaxPeople() const;
  // Leaving the faction (a successful quit, an expulsion): id, record, members, applications
  // and log go, the faction loop's task pop-ups are dropped, the application reminder frozen.
  void LeaveLocally();
  // The application reminder after the whole list, an added one, a removed one, a post change.
  void ApplyHintAfterList();
  void ApplyHintAfterAdd();
  void ApplyHintAfterRemove();
  void ApplyHintAfterJobChange();
  // The faction record's voice notice when it is a voice-service file id, else empty (logged).
  static std::string CheckedNotice(const std::string& url, const char* method);

  int mFactionId = 0;
  int mJob = kJobBangZhong;
  int mMeritCurrent = 0;
  int mMeritWeek = 0;
  int mMeritHistory = 0;
  int mPkTimes = 0;
  int mImpeachDays = 0;
  std::optional<FactionInfoTo> mFaction;
  MemberMap mMembers;
  ApplicationMap mApplications;
  std::vector<FactionInfoTo> mFactionList;
  std::vector<FactionLogTo> mFactionLogList;
  std::vector<FactionLogTo> mFactionEventList;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace faction
