// FactionManager's handling of the 26 server messages of faction.msg it hears: what each changes
// in the faction's state, which FactionEvents list it raises, and the application and exercise
// reminders.

#include <string>
#include <utility>

#include "audio/VoiceKit.h"
#include "config/SocialTables.h"
#include "engine/Log.h"
#include "features/faction/FactionEvent.h"
#include "features/faction/FactionManager.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "shell/HintController.h"
#include "shell/ViewQueue.h"

using namespace faction::msg;

namespace faction {

namespace {

void Warn(const std::string& line) {
  engine::Log::Warning(line);
}

// Without a HintController instance the call does nothing and the reminder is not kept for later.
void ActivateHint(HintController::HintType type) {
  if (HintController* hints = HintController::Instance()) hints->ActivateHint(type);
}

void FreezeHint(HintController::HintType type) {
  if (HintController* hints = HintController::Instance()) hints->FreezeHint(type);
}

// Builds a map of the snapshot's records by role id and swaps it in: a repeated role is logged
// and its later record kept, records past the cap are logged and dropped.
template <class Record, class KeyOf>
void TakeSnapshot(const std::vector<Record>& records, KeyOf keyOf, const char* method,
                  std::map<std::int64_t, Record>& held) {
  std::map<std::int64_t, Record> fresh;
  std::size_t dropped = 0;
  // The held map is not touched while the records are read, so it passes from the old set to the
  // new one in a single step at the swap.
  for (const Record& record : records) {
    const std::int64_t id = keyOf(record);
    auto it = fresh.find(id);
    if (it != fresh.end()) {
      Warn(std::string("[FactionManager.") + method + "] repeated role " + std::to_string(id) +
           ", the later one kept");
      // The repeat is looked up before the cap is tested, so it replaces its record even when the
      // map is full, and it doesn't count as dropped.
      it->second = record;
      continue;
    }
    // 1003 different roles leave the first 1000 in the map and log "3 dropped" once, after the
    // loop, rather than one line per role.
    if (fresh.size() >= FactionManager::kMaxRecords) {
      ++dropped;
      continue;
    }
    fresh.emplace(id, record);
  }
  if (dropped > 0)
    Warn(std::string("[FactionManager.") + method + "] more than " +
         std::to_string(FactionManager::kMaxRecords) + " roles, " + std::to_string(dropped) +
         " dropped");
  held.swap(fresh);
}

// Enters a pushed record (replacing the one held for its role); false, logged, when the map is
// full.
template <class Record>
bool PutPushed(std::int64_t id, const Record& record, const char* method,
               std::map<std::int64_t, Record>& held) {
  auto it = held.find(id);
  // A role already held is replaced even at the cap, since the map doesn't grow; only a new role
  // can be refused.
  if (it != held.end()) {
    it->second = record;
    return true;
  }
  if (held.size() >= FactionManager::kMaxRecords) {
    Warn(std::string("[FactionManager.") + method + "] list full (" +
         std::to_string(FactionManager::kMaxRecords) + "), role " + std::to_string(id) +
         " dropped");
    return false;
  }
  held.emplace(id, record);
  return true;
}

// A received list cut to the cap (logged).
template <class Record>
std::vector<Record> Capped(std::vector<Record> records, const char* method) {
  // Keeps the front of the list in the order received: of 1004 entries the last 4 go. The log line
  // comes before the resize because it needs the old size.
  if (records.size() > FactionManager::kMaxRecords) {
    Warn(std::string("[FactionManager.") + method + "] more than " +
         std::to_string(FactionManager::kMaxRecords) + " entries, " +
         std::to_string(records.size() - FactionManager::kMaxRecords) + " dropped");
    records.resize(FactionManager::kMaxRecords);
  }
  return records;
}

}  // namespace

// --- Reminders and leaving ---------------------------------------------------------------------

void FactionManager::ApplyHintAfterList() {
  const auto max = MaxPeople();
  // max is tested before it is read, since reading an empty optional is undefined; with no known
  // limit no reminder is rung. The member count is widened to a signed type so that the comparison
  // with the limit stays signed.
  if (!mApplications.empty() && HasRight(&cfg::FactionManagerCfg::agreeJion) && max &&
      static_cast<std::int64_t>(mMembers.size()) < *max)
    ActivateHint(HintController::HintType::FactionApply);
}

// Needs no test for an empty map, unlike ApplyHintAfterList: its caller returns early unless
// PutPushed has just stored an application.
void FactionManager::ApplyHintAfterAdd() {
  const auto max = MaxPeople();
  if (HasRight(&cfg::FactionManagerCfg::agreeJion) && max &&
      static_cast<std::int64_t>(mMembers.size()) < *max)
    ActivateHint(HintController::HintType::FactionApply);
}

// Freezes only once the last application is gone; while others wait the reminder stays as it is.
void FactionManager::ApplyHintAfterRemove() {
  if (mApplications.empty() && HasRight(&cfg::FactionManagerCfg::agreeJion))
    FreezeHint(HintController::HintType::FactionApply);
}

// Losing the right freezes the reminder whatever is waiting; gaining it rings for applications
// already held. The member limit plays no part here, unlike in the list and add cases.
void FactionManager::ApplyHintAfterJobChange() {
  const bool right = HasRight(&cfg::FactionManagerCfg::agreeJion);
  if (!right)
    FreezeHint(HintController::HintType::FactionApply);
  else if (!mApplications.empty())
    ActivateHint(HintController::HintType::FactionApply);
}

// Shared by a successful quit and an expulsion. Post, merit, events, impeachment days and the list
// of all factions are left as they are.
void FactionManager::LeaveLocally() {
  mFactionId = 0;
  mFaction.reset();
  mMembers.clear();
  mApplications.clear();
  mFactionLogList.clear();
  if (ViewQueue* queue = ViewQueue::Instance()) queue->RemoveFactionLoopTaskViewContext();
  // Frozen directly: ApplyHintAfterRemove would do it only for a post that has the right to
  // approve.
  FreezeHint(HintController::HintType::FactionApply);
}

std::string FactionManager::CheckedNotice(const std::string& url, const char* method) {
  // An empty notice is valid and passes without a log line, so a notice can be cleared.
  if (url.empty() || audio::VoiceKit::IsServiceFileId(url)) return url;
  // The clip's address is not logged.
  engine::Log::Error(std::string("[FactionManager.") + method +
                     "] the notice is not a voice clip id, dropped");
  return {};
}

// --- The player's standing and faction ---------------------------------------------------------

void FactionManager::OnSMyFactionRoleInfo(SMyFactionRoleInfo& m) {
  mFactionId = m.id;
  mJob = m.job;
  mMeritCurrent = m.meritCurrent;
  mMeritHistory = m.meritHistory;
  mMeritWeek = m.meritWeek;
  mPkTimes = m.pkTimes;
  FactionEvents::OnMyInfoChange.Raise();
}

void FactionManager::OnSMyFactionInfo(SMyFactionInfo& m) {
  mFaction = m.info;
  // The record is copied whole first and its notice then overwritten with the checked one, so a
  // refused notice costs only that field, not the record.
  mFaction->noticeUrl = CheckedNotice(m.info.noticeUrl, "onSMyFactionInfo");
  FactionEvents::OnGetMyFactionInfo.Raise();
}

void FactionManager::OnSFactionNotice(SFactionNotice& m) {
  // Without the faction's record (before SMyFactionInfo, after leaving) there is nothing to
  // hold the notice.
  if (!mFaction) {
    Warn("[FactionManager.onSFactionNotice] no faction record, notice dropped");
    return;
  }
  // A notice that fails the check replaces the old one with an empty text, and the event is still
  // raised.
  mFaction->noticeUrl = CheckedNotice(m.url, "onSFactionNotice");
  FactionEvents::OnFactionNoticeChange.Raise();
}

void FactionManager::OnSFactionMeritChange(SFactionMeritChange& m) {
  // The old merit must be read before it is overwritten, as the reminder depends on whether merit
  // rose.
  const int before = mMeritCurrent;
  mMeritCurrent = m.curMerit;
  mMeritHistory = m.historyMerit;
  mMeritWeek = m.weekMerit;
  FactionEvents::OnFactionMeritChange.Raise();
  const bool canUpgrade = hub::Skills().CanUpgradeAnyExercise();
  // Merit going from 50 to 80 with an exercise to upgrade rings the reminder; from 80 to 30 with
  // none left freezes it. A gain with nothing to upgrade, or a drop with something still open,
  // leaves it unchanged. Equal merit counts as no gain.
  if (mMeritCurrent > before && canUpgrade)
    ActivateHint(HintController::HintType::Exercise);
  else if (mMeritCurrent <= before && !canUpgrade)
    FreezeHint(HintController::HintType::Exercise);
}

void FactionManager::OnSFactionImpeachTimeChange(SFactionImpeachTimeChange& m) {
  mImpeachDays = m.days;
  FactionEvents::OnImpeachDaysChange.Raise();
}

// The event is raised for a role that isn't in the member map too, so a listener can't take for
// granted that Member(roleId) finds a record.
void FactionManager::OnSFactionJobChange(SFactionJobChange& m) {
  if (m.roleId == hub::Role().RoleId()) {
    // The player's own member record keeps its old post; Job is the one that counts.
    mJob = m.job;
    ApplyHintAfterJobChange();
  } else if (auto it = mMembers.find(m.roleId); it != mMembers.end()) {
    it->second.job = m.job;
  }
  FactionEvents::OnFactionMemberJobChange.Raise(m.roleId);
}

// --- Applications ------------------------------------------------------------------------------

void FactionManager::OnSFactionApplications(SFactionApplications& m) {
  TakeSnapshot(
      m.applications, [](const FactionBaseRoleInfo& r) { return r.roleId; },
      "onSFactionApplications", mApplications);
  FactionEvents::OnGetFactionApplications.Raise();
  ApplyHintAfterList();
}

void FactionManager::OnSAddFactionApplication(SAddFactionApplication& m) {
  // A refused application changes nothing, so neither the event nor the reminder follows.
  if (!PutPushed(m.roleInfo.roleId, m.roleInfo, "onSAddFactionApplication", mApplications)) return;
  FactionEvents::OnApplicationsChange.Raise();
  ApplyHintAfterAdd();
}

void FactionManager::OnSDeleteFactionApplication(SDeleteFactionApplication& m) {
  // Erasing an unknown role does nothing, but the event is raised all the same.
  mApplications.erase(m.applicationRoleId);
  FactionEvents::OnApplicationsChange.Raise();
  ApplyHintAfterRemove();
}

// Only passes the result on. The application itself leaves the map through
// SDeleteFactionApplication or a new snapshot.
void FactionManager::OnSAgreeFactionApplication(SAgreeFactionApplication& m) {
  FactionEvents::OnAgreeApplication.Raise(m.result);
}

void FactionManager::OnSDisagreeFactionApplication(SDisagreeFactionApplication& m) {
  FactionEvents::OnDisagreeApplication.Raise(m.result);
}

// --- Members -----------------------------------------------------------------------------------

void FactionManager::OnSFactionMembers(SFactionMembers& m) {
  TakeSnapshot(
      m.members, [](const FactionMemberInfoTo& r) { return r.roleInfo.roleId; },
      "onSFactionMembers", mMembers);
  FactionEvents::OnGetFactionMember.Raise();
}

// Raises no event, also when the map is full and the member is dropped; that case shows only in
// the log.
void FactionManager::OnSAddFactionMember(SAddFactionMember& m) {
  PutPushed(m.menber.roleInfo.roleId, m.menber, "onSAddFactionMember", mMembers);
}

void FactionManager::OnSDeleteFactionMember(SDeleteFactionMember& m) {
  // Silent for a role not held. If SKickOffFaction has already removed the member, this notice
  // raises nothing more.
  if (mMembers.erase(m.memberRoleId) == 0) return;
  FactionEvents::OnOtherKickMember.Raise(m.memberRoleId);
}

void FactionManager::OnSKickOffFaction(SKickOffFaction& m) {
  // A refused expulsion keeps the member: only the server's success removes him.
  if (m.result == FactionResult::Success) mMembers.erase(m.memberRoleId);
  FactionEvents::OnMyKickMember.Raise(m.result);
}

// --- Lists of factions, log, events ------------------------------------------------------------

void FactionManager::OnSFactionList(SFactionList& m) {
  // Copied rather than moved, because the event below hands out the message's own list. An empty
  // answer keeps the earlier list, while the listeners still receive the empty one.
  if (!m.factionList.empty()) mFactionList = Capped(m.factionList, "onSFactionList");
  FactionEvents::OnGetFactionList.Raise(m.factionList);
}

void FactionManager::OnSSearchFaction(SSearchFaction& m) {
  // Id 0: no faction has the id asked for.
  FactionEvents::OnGetFactionInfo.Raise(m.faction.id == 0 ? nullptr : &m.faction);
}

void FactionManager::OnSFactionLog(SFactionLog& m) {
  // Moved out of the message, as the event carries no data and listeners read FactionLogList().
  // Unlike the list of factions, an empty log replaces the old one.
  mFactionLogList = Capped(std::move(m.logs), "onSFactionLog");
  FactionEvents::OnGetFactionLog.Raise();
}

void FactionManager::OnSFactionEvent(SFactionEvent& m) {
  mFactionEventList = Capped(std::move(m.events), "onSFactionEvent");
  FactionEvents::OnGetFactionEvent.Raise();
}

// --- Results -----------------------------------------------------------------------------------

void FactionManager::OnSCreateFaction(SCreateFaction& m) {
  FactionEvents::OnCreateFaction.Raise(m.result);
}

void FactionManager::OnSJoinFaction(SJoinFaction& m) {
  FactionEvents::OnJoinFaction.Raise(m.result);
}

void FactionManager::OnSFactionImpeach(SFactionImpeach& m) {
  FactionEvents::OnImpeach.Raise(m.result);
}

void FactionManager::OnSSetFactionJob(SSetFactionJob& m) {
  FactionEvents::OnSetJob.Raise(m.result);
}

void FactionManager::OnSChangeFactionName(SChangeFactionName& m) {
  // The codes are SChangeFactionName's own, not FactionResult's: 2 is NotHanZi here but
  // ApplicationFull there. The held record keeps its name.
  engine::Log::Info("ChangeFactionNameResult:" + std::to_string(m.result));
  FactionEvents::OnChangeFactionName.Raise(m.result);
}

// --- Leaving -----------------------------------------------------------------------------------

void FactionManager::OnSQuitFaction(SQuitFaction& m) {
  // State is cleared before the event, so listeners already find InFaction() false after a
  // success; a refusal changes nothing.
  if (m.result == FactionResult::Success) LeaveLocally();
  FactionEvents::OnQuit.Raise(m.result);
}

void FactionManager::OnSFactionIsKicked(SFactionIsKicked& /*m*/) {
  // The message has no result to test, so the faction is always cleared, again before the event.
  LeaveLocally();
  FactionEvents::OnIsKicked.Raise();
}

}  // namespace faction
