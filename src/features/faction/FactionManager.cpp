/*
 * Keeps the player's faction state and sends the faction requests. Init joins the server message
 * handlers and a listener for the role's faction id; Shutdown makes them all leave again. The
 * queries read the held state together with the config tables, and several must cope with a
 * faction whose record has not arrived. A request first tests what the client can know, such as
 * level, membership or the right of the post, and returns false without sending when a test fails.
 * Sending changes none of the held faction state.
 */
#include "features/faction/FactionManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/SocialTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/RoleEvent.h"
#include "login/CheckedRequests.h"
#include "net/HandlerJoin.h"

using namespace faction::msg;

namespace faction {

using requests::Refuse;
using requests::SendAlone;
using requests::SendAwaiting;

namespace {

// Between test cases: no handlers, no faction.
const engine::Resets::Entry kResetEntry("FactionManager", engine::Resets::kFeatures + 1,
                                        [] { FactionManager::Instance().Reset(); });

// Only createFaction and joinFaction ask this; the other requests go out without testing whether
// the function is open.
bool FunctionClosed() {
  return !hub::Guide().IsFunctionOpen(cfg::Function::Faction);
}

}  // namespace

// Built on the first call, so the reset entry above can be constructed at start-up without needing
// the manager to exist yet.
FactionManager& FactionManager::Instance() {
  static FactionManager instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void FactionManager::Init() {
  // Makes a repeated Init harmless: the assignment below replaces the list, and leave functions
  // still in it would be lost uncalled, with their handlers still joined.
  Shutdown();
  // Each call returns the function that undoes it, and Shutdown runs them. A handler for a new
  // message belongs in this list, or nothing takes it out again.
  leaveHandlers_ = {
      Net::SetHandler(&FactionManager::OnSMyFactionRoleInfo),
      Net::SetHandler(&FactionManager::OnSMyFactionInfo),
      Net::SetHandler(&FactionManager::OnSFactionApplications),
      Net::SetHandler(&FactionManager::OnSCreateFaction),
      Net::SetHandler(&FactionManager::OnSFactionList),
      Net::SetHandler(&FactionManager::OnSSearchFaction),
      Net::SetHandler(&FactionManager::OnSJoinFaction),
      Net::SetHandler(&FactionManager::OnSAddFactionApplication),
      Net::SetHandler(&FactionManager::OnSDeleteFactionApplication),
      Net::SetHandler(&FactionManager::OnSAddFactionMember),
      Net::SetHandler(&FactionManager::OnSDeleteFactionMember),
      Net::SetHandler(&FactionManager::OnSAgreeFactionApplication),
      Net::SetHandler(&FactionManager::OnSDisagreeFactionApplication),
      Net::SetHandler(&FactionManager::OnSFactionMembers),
      Net::SetHandler(&FactionManager::OnSFactionLog),
      Net::SetHandler(&FactionManager::OnSFactionEvent),
      Net::SetHandler(&FactionManager::OnSFactionImpeach),
      Net::SetHandler(&FactionManager::OnSQuitFaction),
      Net::SetHandler(&FactionManager::OnSSetFactionJob),
      Net::SetHandler(&FactionManager::OnSFactionIsKicked),
      Net::SetHandler(&FactionManager::OnSFactionJobChange),
      Net::SetHandler(&FactionManager::OnSFactionNotice),
      Net::JoinHandler(&FactionManager::OnSFactionMeritChange),
      Net::JoinHandler(&FactionManager::OnSFactionImpeachTimeChange),
      Net::JoinHandler(&FactionManager::OnSKickOffFaction),
      Net::JoinHandler(&FactionManager::OnSChangeFactionName),
  };
  // The role record tells the faction id too (a role that logs in already in a faction).
  const auto token = RoleEvent::OnFactionId.Add([](int id) { Instance().mFactionId = id; });
  // The listener leaves through the same list as the message handlers. This has to follow the
  // assignment above, which would otherwise overwrite it.
  leaveHandlers_.push_back([token] { RoleEvent::OnFactionId.Remove(token); });
}

// With an empty list this does nothing, so Init and Reset call it without asking whether handlers
// are joined.
void FactionManager::Shutdown() {
  for (auto& leave : leaveHandlers_) leave();
  // Without this the next Shutdown would run the same leave functions a second time.
  leaveHandlers_.clear();
}

// Forgets what belongs to the role. The list of factions stays, since it does not depend on the
// role's membership, and so do the handlers.
void FactionManager::ClearRoleState() {
  mFactionId = 0;
  // A role without a faction still holds a post here, so HasRight can find a row for it. That is
  // why the requests that need a right test InFaction first.
  mJob = kJobBangZhong;
  mMeritCurrent = 0;
  mMeritWeek = 0;
  mMeritHistory = 0;
  mPkTimes = 0;
  mImpeachDays = 0;
  mFaction.reset();
  mMembers.clear();
  mApplications.clear();
  mFactionLogList.clear();
  mFactionEventList.clear();
}

// The handlers leave before the state is cleared, so none of them can fill it again. Unlike
// ClearRoleState this drops the list of factions too.
void FactionManager::Reset() {
  Shutdown();
  ClearRoleState();
  mFactionList.clear();
}

// --- State -------------------------------------------------------------------------------------

const FactionManager::FactionMemberInfoTo* FactionManager::Member(std::int64_t roleId) const {
  // The result points at the held record and is no copy: it dangles once the members are cleared,
  // so a caller should not keep it.
  auto it = mMembers.find(roleId);
  return it == mMembers.end() ? nullptr : &it->second;
}

const FactionManager::FactionBaseRoleInfo* FactionManager::Application(std::int64_t roleId) const {
  auto it = mApplications.find(roleId);
  return it == mApplications.end() ? nullptr : &it->second;
}

// Sorts pointers to the held records, which avoids copying whole member records, and returns only
// the role ids in MemberBefore's order.
std::vector<std::int64_t> FactionManager::SortedMembers() const {
  std::vector<const FactionMemberInfoTo*> records;
  records.reserve(mMembers.size());
  for (const auto& [id, record] : mMembers) records.push_back(&record);
  std::sort(records.begin(), records.end(),
            [](const FactionMemberInfoTo* a, const FactionMemberInfoTo* b) {
              return MemberBefore(*a, *b);
            });
  std::vector<std::int64_t> ids;
  ids.reserve(records.size());
  for (const FactionMemberInfoTo* record : records) ids.push_back(record->roleInfo.roleId);
  return ids;
}

// The ids come in the map's own order; nothing is sorted here.
std::vector<std::int64_t> FactionManager::Applications() const {
  std::vector<std::int64_t> ids;
  ids.reserve(mApplications.size());
  for (const auto& [id, record] : mApplications) ids.push_back(id);
  return ids;
}

// --- Queries -----------------------------------------------------------------------------------

const cfg::FactionManagerCfg* FactionManager::GetFactionManagerCfg(int job) {
  return cfg::FactionManagerCfg::ByJob(job);
}

// The argument names a bool column of the post table, so one method serves every right: with
// &FactionManagerCfg::kick it reads the kick column of the row for mJob. A post without a row has
// no rights.
bool FactionManager::HasRight(bool cfg::FactionManagerCfg::*right) const {
  const cfg::FactionManagerCfg* post = GetFactionManagerCfg(mJob);
  return post != nullptr && post->*right;
}

// Empty both when the faction record has not arrived and when its level has no row in the table; a
// caller must not take that for a limit of zero.
std::optional<int> FactionManager::MaxPeople() const {
  if (!mFaction) return std::nullopt;
  const cfg::FactionCfg* level = cfg::FactionCfg::Get(mFaction->level);
  if (level == nullptr) return std::nullopt;
  return level->maxPeople;
}

bool FactionManager::isLivingSkillOpen(int livingType) const {
  // The id is asked before the record: 0, as ClearRoleState leaves it, means no faction and
  // therefore no skill.
  if (mFactionId < 1) return false;
  // In a faction whose record has not arrived the level is unknown: the server decides.
  if (!mFaction) return true;
  const auto* rows = cfg::FactionCfg::GetAllList();
  if (rows == nullptr) return false;
  for (const auto& row : *rows) {
    // A level keeps the skills of the levels below it: at level 3 the rows 1, 2 and 3 count, and a
    // skill listed only in row 4 is still closed. Skipping the row instead of ending the loop
    // means the table need not be sorted.
    if (row->level > mFaction->level) continue;
    if (std::find(row->LivingSkill.begin(), row->LivingSkill.end(), livingType) !=
        row->LivingSkill.end())
      return true;
  }
  return false;
}

// Filters the list already held and returns copies; it asks the server for nothing, so before a
// list has arrived the result is empty.
std::vector<FactionManager::FactionInfoTo> FactionManager::getNotFullFactionList() const {
  std::vector<FactionInfoTo> out;
  for (const FactionInfoTo& info : mFactionList) {
    const cfg::FactionCfg* level = cfg::FactionCfg::Get(info.level);
    // A full faction is left out: with a maxPeople of 50, 49 members pass and 50 do not. A faction
    // whose level has no row is left out too, because its limit is unknown.
    if (level != nullptr && info.memberNum < level->maxPeople) out.push_back(info);
  }
  return out;
}

// Joins the name of the fight level and the name of the rank, as display text or as speech. For
// example, rank 8 at kFightLevelJia gives FIGHTLEVEL_JIA followed by FIGHTRANK_8.
std::string FactionManager::GetLastFactionFightRank(int fightLevel, int fightRank, bool isTTS) {
  const auto text = [isTTS](int id) {
    return isTTS ? Utils::GetTTSText(id) : Utils::GetString(id);
  };
  int rankText = 0;
  // Only these ranks have a text. Rank 0 returns its own sentence without a level name, and a rank
  // such as 5 falls to the default.
  switch (fightRank) {
    case 0:
      return text(TTS_NOT_LAST_RANK_FACTIONFIGHT);
    case 1:
      rankText = FIGHTRANK_1;
      break;
    case 2:
      rankText = FIGHTRANK_2;
      break;
    case 3:
      rankText = FIGHTRANK_3;
      break;
    case 4:
      rankText = FIGHTRANK_4;
      break;
    case 8:
      rankText = FIGHTRANK_8;
      break;
    case 16:
      rankText = FIGHTRANK_16;
      break;
    default:
      return "error";
  }
  // Every level other than kFightLevelJia is named as FIGHTLEVEL_YI.
  return text(fightLevel == kFightLevelJia ? FIGHTLEVEL_JIA : FIGHTLEVEL_YI) + text(rankText);
}

// Online members come first, then the lower job number, the higher combat, the higher merit
// history and at last the lower role id. A key counts only when all before it are equal: an online
// member with job 5 stands before an offline one with job 1. The role id settles ties, so the
// order does not change from one sort to the next, and equal records compare false, as std::sort
// requires.
bool FactionManager::MemberBefore(const FactionMemberInfoTo& x, const FactionMemberInfoTo& y) {
  if (x.roleInfo.online != y.roleInfo.online) return x.roleInfo.online;
  if (x.job != y.job) return x.job < y.job;
  if (x.roleInfo.totalCombat != y.roleInfo.totalCombat)
    return x.roleInfo.totalCombat > y.roleInfo.totalCombat;
  if (x.meritHistory != y.meritHistory) return x.meritHistory > y.meritHistory;
  return x.roleInfo.roleId < y.roleInfo.roleId;
}

// --- Requests ----------------------------------------------------------------------------------

bool FactionManager::createFaction(const std::string& name, const std::string& pinyin) {
  if (Refuse(FunctionClosed(), "[FactionManager.createFaction]  function Faction not open"))
    return false;
  const std::string trimmedName(engine::text::Trim(name));
  const std::string trimmedPinyin(engine::text::Trim(pinyin));
  // Counts UTF-16 units of the trimmed name, not bytes: a common Chinese character counts 1
  // although it takes three bytes in UTF-8, and one outside the basic plane counts 2. Spaces
  // around the name do not help it reach the minimum.
  const auto length = static_cast<std::int64_t>(engine::text::Utf16Length(trimmedName));
  // Gold is compared in 64 bits: a large cost never wraps below what the role holds.
  const std::int64_t gold = hub::Role().Gold();
  // The chain stops at the first refusal, so only one reason is given. The limits themselves pass:
  // a name of exactly the minimum or maximum length, a role at exactly the required level, gold
  // equal to the cost.
  if (Refuse(InFaction(), "[FactionManager.createFaction]  in faction") ||
      Refuse(length < cfg::Consts::FACTION_NAME_MIN_LENGTH,
             "[FactionManager.createFaction]  name.Length too short") ||
      Refuse(length > cfg::Consts::FACTION_NAME_MAX_LENGTH,
             "[FactionManager.createFaction]  name.Length too long") ||
      Refuse(hub::Role().Level() < cfg::Consts::FACTION_CREATE_LEVEL,
             "[FactionManager.createFaction]  level low") ||
      Refuse(gold < static_cast<std::int64_t>(cfg::Consts::FACTION_CREATE_GOLD),
             "[FactionManager.createFaction]  no gold"))
    return false;
  // Sends the trimmed texts, so the server gets the same name that was measured above. The pinyin
  // is trimmed but has no length test.
  CCreateFaction req;
  req.name = trimmedName;
  req.namePinyin = trimmedPinyin;
  // The template argument names the answer that belongs to the request; requests sent with
  // SendAlone name none.
  return SendAwaiting<SCreateFaction>(req);
}

bool FactionManager::joinFaction(int id) {
  if (Refuse(FunctionClosed(), "[FactionManager.joinFaction]  function Faction not open") ||
      Refuse(hub::Role().Level() < cfg::Consts::FACTION_JOIN_LEVEL,
             "[FactionManager.joinFaction]  level low") ||
      Refuse(InFaction(), "[FactionManager.joinFaction]    in faction "))
    return false;
  CJoinFaction req;
  req.id = id;
  return SendAwaiting<SJoinFaction>(req);
}

// Open only to a player without a faction, but at any level. The id goes out as given, and an
// unknown one comes back as a null OnGetFactionInfo.
bool FactionManager::searchFaction(int id) {
  if (Refuse(InFaction(), "[FactionManager.searchFaction]    in faction ")) return false;
  CSearchFaction req;
  req.id = id;
  return SendAwaiting<SSearchFaction>(req);
}

bool FactionManager::getFactionList() {
  return SendAwaiting<SFactionList>(CFactionList{});
}

// Does not require a known faction, unlike getFactionMembers below.
bool FactionManager::GetMyFactionInfo() {
  return SendAwaiting<SMyFactionInfo>(CMyFactionInfo{});
}

bool FactionManager::getFactionMembers() {
  if (Refuse(!InFaction(), "[FactionManager.getFactionMembers]   not in faction ")) return false;
  return SendAwaiting<SFactionMembers>(CFactionMembers{});
}

// Seeing the applications takes the same right, agreeJion, as approving or refusing them.
bool FactionManager::getApplicatons() {
  if (Refuse(!InFaction(), "[FactionManager.getApplicatons]   not in faction ") ||
      Refuse(!HasRight(&cfg::FactionManagerCfg::agreeJion),
             "[FactionManager.getApplicatons]   no right "))
    return false;
  return SendAwaiting<SFactionApplications>(CFactionApplications{});
}

// Takes the applicant's role id. The held application is not removed here; that is left to the
// handlers of the server's messages.
bool FactionManager::agreeApplication(std::int64_t id) {
  if (Refuse(!InFaction(), "[FactionManager.agreeApplication]   not in faction ") ||
      Refuse(!HasRight(&cfg::FactionManagerCfg::agreeJion),
             "[FactionManager.agreeApplication]   no right "))
    return false;
  CAgreeFactionApplication req;
  req.applicationRoleId = id;
  return SendAwaiting<SAgreeFactionApplication>(req);
}

bool FactionManager::disagreeApplication(std::int64_t id) {
  if (Refuse(!InFaction(), "[FactionManager.disagreeApplication]   not in faction ") ||
      Refuse(!HasRight(&cfg::FactionManagerCfg::agreeJion),
             "[FactionManager.disagreeApplication]   no right "))
    return false;
  CDisagreeFactionApplication req;
  req.applicationRoleId = id;
  return SendAwaiting<SDisagreeFactionApplication>(req);
}

bool FactionManager::setFactionJob(std::int64_t roleId, int job) {
  // No right is tested here: the panel offers only the posts the player's appointLevel allows.
  if (Refuse(!InFaction(), "[FactionManager.setFactionJob]   not in faction")) return false;
  // The member's held record keeps its old post at this point; sending does not change it.
  CSetFactionJob req;
  req.memberRoleId = roleId;
  req.job = job;
  return SendAwaiting<SSetFactionJob>(req);
}

// The member stays in mMembers after the request. The answer to the player is OnMyKickMember,
// while the removal of a held member is told by OnOtherKickMember.
bool FactionManager::kick(std::int64_t roleId) {
  if (Refuse(!InFaction(), "[FactionManager.kick]   not in faction ") ||
      Refuse(!HasRight(&cfg::FactionManagerCfg::kick), "[FactionManager.kick]   no right "))
    return false;
  CKickOffFaction req;
  req.memberRoleId = roleId;
  return SendAwaiting<SKickOffFaction>(req);
}

// Init joins no handler for SSendFactionMail, so the answer changes nothing in this class.
bool FactionManager::sendMail(const std::string& url) {
  if (Refuse(!InFaction(), "[FactionManager.sendMail]   not in faction ") ||
      Refuse(!HasRight(&cfg::FactionManagerCfg::sendMail), "[FactionManager.sendMail]   no right "))
    return false;
  CSendFactionMail req;
  req.url = url;
  return SendAwaiting<SSendFactionMail>(req);
}

bool FactionManager::sendNotice(const std::string& url) {
  if (Refuse(!InFaction(), "[FactionManager.sendNotice]   not in faction ") ||
      Refuse(!HasRight(&cfg::FactionManagerCfg::sendNotice),
             "[FactionManager.sendNotice]   no right "))
    return false;
  CSetFactionNotice req;
  req.url = url;
  // Sent without naming an answer type, unlike the mail above; Init has a handler for
  // SFactionNotice.
  return SendAlone(req);
}

// Outside a faction it returns false without a message. The faction state is still held after
// sending, so InFaction does not change through this call.
bool FactionManager::quit() {
  if (!InFaction()) return false;
  return SendAlone(CQuitFaction{});
}

// Any post but kJobBangZhu may impeach; no right from the post table is asked.
bool FactionManager::impeach() {
  if (Refuse(!InFaction(), "[FactionManager.impeach]   not in faction ") ||
      Refuse(mJob == kJobBangZhu, "[FactionManager.impeach]   bangzhu can not impeach"))
    return false;
  return SendAwaiting<SFactionImpeach>(CFactionImpeach{});
}

// Like getFactionEvent below, it goes out without a test of membership.
bool FactionManager::getFactionLog() {
  return SendAwaiting<SFactionLog>(CFactionLog{});
}

bool FactionManager::getFactionEvent() {
  return SendAwaiting<SFactionEvent>(CFactionEvent{});
}

bool FactionManager::ChangeFactionNameInputEnd2(const std::string& name) {
  // The host bridge has checked the name already.
  CChangeFactionName req;
  // Goes out exactly as received, without the trimming and length tests of createFaction, so the
  // caller must pass the final text.
  req.name = name;
  return SendAwaiting<SChangeFactionName>(req);
}

}  // namespace faction
