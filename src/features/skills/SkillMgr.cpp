/*
 * Keeps the role's skill records in step with the server, checks requests before they are sent and
 * counts self-study experience between server updates. Init registers the message handlers and
 * builds the level tables that the level queries and the study timer depend on. The request
 * methods change no record themselves: they return whether the request went out, and the On...
 * handlers store the answer and raise the events. While a skill is studied, a repeating timer adds
 * experience to its record, and a server update for that skill replaces the counted figures and
 * restarts or ends the count.
 */
#include "features/skills/SkillMgr.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "app/TimeUtil.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "config/RoleEnums.h"
#include "config/SkillEnums.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "engine/Clock.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/IWisdom.h"
#include "login/OnlineMgr.h"
#include "net/BattleSkipSkillMsg.h"
#include "net/HandlerJoin.h"

using namespace skill::msg;

namespace skills {

namespace {

void Error(const std::string& line) {
  engine::Log::Error(line);
}

std::string Id(int id) {
  return std::to_string(id);
}

// The caller's name is passed in so that the log shows which request was refused. UnlockSkill
// makes the same test itself, with its own wording.
bool FunctionOpen(const char* method) {
  if (hub::Guide().IsFunctionOpen(cfg::Function::Skill)) return true;
  Error(std::string(method) + " Skill function is not open yet");
  return false;
}

// Sends a request naming one skill, awaiting Reply.
template <class Request, class Reply>
bool Send(int skillCfgId) {
  Request req;
  req.skillCfgId = skillCfgId;
  OnlineMgr::Ins().Send<Reply>(req);
  // True means only that the request was handed to OnlineMgr; whether the server agrees is known
  // when the reply reaches its handler.
  return true;
}

}  // namespace

// Resets the events of the global SkillEvent first, then the ones declared in this namespace. An
// event added here needs its own Clear, or its listeners outlive the reset.
void SkillEvent::Reset() {
  ::SkillEvent::Reset();
  OnEquipSkillCfgId.Clear();
  OnStudySkill.Clear();
  OnSkillUseCanJuan.Clear();
  OnUnlockSkill.Clear();
  OnUpdateStudyingSkill.Clear();
  OnSUpdateStudyingSkill.Clear();
}
const engine::Resets::Entry kSkillEventReset("skills::SkillEvent", engine::Resets::kFeatures,
                                             &SkillEvent::Reset);

namespace {
// Between test cases: no handlers, no records, no timer.
const engine::Resets::Entry kResetEntry("SkillMgr", engine::Resets::kFeatures + 1,
                                        [] { SkillMgr::Instance().Reset(); });
}  // namespace

// Built on the first call. The reset entry and the timer callback capture nothing and reach the
// manager through here.
SkillMgr& SkillMgr::Instance() {
  static SkillMgr instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void SkillMgr::Init() {
  // Taking off the earlier handlers first keeps a second Init from registering them twice.
  Shutdown();
  // Each registration returns the function that takes its handler off again; Shutdown calls them.
  leaveHandlers_ = {
      Net::SetHandler(&SkillMgr::OnSSkills),
      Net::SetHandler(&SkillMgr::OnSLearnSkill),
      Net::SetHandler(&SkillMgr::OnSStudySkill),
      Net::SetHandler(&SkillMgr::OnSUpdateSkill),
      Net::SetHandler(&SkillMgr::OnSUseCanJuan),
      Net::SetHandler(&SkillMgr::OnSEquipSkill),
      Net::SetHandler(&SkillMgr::OnSForgetSkill),
      Net::SetHandler(&SkillMgr::OnSUnlockSkill),
      Net::JoinHandler(&SkillMgr::OnSSetBattleSkipSkill),
  };
  processUpgradeCfgs();
}

void SkillMgr::Shutdown() {
  // The list is emptied after the calls, so a second Shutdown finds nothing left to undo.
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// Forgets what belongs to the role and stops the timer, so no tick runs on cleared records. The
// handlers and the level tables come from Init, not from the role, and stay.
void SkillMgr::ClearRoleState() {
  cancelTimer();
  mDicCfgId2SkillInfo.clear();
  mStudyingSkillInfo = {};
  mLastTimerRealTime = 0;
  EquipedSkillCfgId = 0;
  StudySkillCfgId = 0;
  SkipSkill = false;
}

// Goes further than ClearRoleState: the handlers and level tables go too. Until Init runs again,
// GetUpgradeCfgId and GetSkillMaxLevel return 0.
void SkillMgr::Reset() {
  Shutdown();
  ClearRoleState();
  mDicUpgrade.clear();
  mDicSkillCfgId2MaxLevel.clear();
}

// Builds two lookups from the upgrade rows: skill and level to row id, and skill to its highest
// level. Both are cleared first, so a missing table leaves them empty instead of stale.
void SkillMgr::processUpgradeCfgs() {
  mDicUpgrade.clear();
  mDicSkillCfgId2MaxLevel.clear();
  const auto* rows = cfg::SkillUpgradeCfg::GetAllList();
  if (rows == nullptr) return;
  for (const auto& row : *rows) {
    mDicUpgrade[row->skillCfgId][row->level] = row->id;
    // The rows may come in any order: for levels 2, 1, 3 the entry starts at 2, ignores 1 and ends
    // at 3.
    auto [it, fresh] = mDicSkillCfgId2MaxLevel.emplace(row->skillCfgId, row->level);
    if (!fresh && row->level > it->second) it->second = row->level;
  }
}

// --- Queries -----------------------------------------------------------------------------------

SkillMgr::SkillInfo* SkillMgr::find(int skillCfgId) {
  for (SkillInfo& info : mDicCfgId2SkillInfo)
    if (info.skillCfgId == skillCfgId) return &info;
  return nullptr;
}

// Null means that the role has no record of the skill. The pointer leads into a vector, so it must
// not be used after a record has been added or removed.
const SkillMgr::SkillInfo* SkillMgr::GetSkillInfo(int skillId) const {
  for (const SkillInfo& info : mDicCfgId2SkillInfo)
    if (info.skillCfgId == skillId) return &info;
  return nullptr;
}

// Replaces the record of the same id in place, or appends a new one. This keeps one record per
// skill, which find and GetSkillInfo rely on, since they stop at the first match.
SkillMgr::SkillInfo& SkillMgr::store(const SkillInfo& info) {
  if (SkillInfo* held = find(info.skillCfgId)) {
    *held = info;
    return *held;
  }
  mDicCfgId2SkillInfo.push_back(info);
  return mDicCfgId2SkillInfo.back();
}

int SkillMgr::GetUpgradeCfgId(int skillCfgId, int level) const {
  auto skill = mDicUpgrade.find(skillCfgId);
  if (skill == mDicUpgrade.end()) {
    Error("mDicUpgrade not contain this cfgId");
    return 0;
  }
  auto row = skill->second.find(level);
  // A missing level gives 0 without a log line, because the study timer asks for the level after
  // the last one to find the end of the table. An unknown skill is logged above. Callers take an
  // id below 1 as no row.
  return row == skill->second.end() ? 0 : row->second;
}

int SkillMgr::GetSkillMaxLevel(int skillCfgId) const {
  auto max = mDicSkillCfgId2MaxLevel.find(skillCfgId);
  if (max == mDicSkillCfgId2MaxLevel.end()) return 0;
  // A skill whose table ends at or below BASE_MAX_LEVEL can reach its last row without a book.
  // Above that, the role's books decide how far it may go.
  if (max->second <= BASE_MAX_LEVEL) return max->second;
  int candidate = 0;
  for (const auto& [bookid, booklevel] : hub::Wisdom().Books()) {
    // A book counts only from level 1 on, and only if its row has the Skill effect and lists this
    // skill.
    if (booklevel < 1) continue;
    const cfg::BookLevelCfg* row = cfg::BookLevelCfg::Find(bookid, booklevel);
    if (row == nullptr || row->effecttype != cfg::EffectType::Skill) continue;
    for (const cfg::SkillList& entry : row->listSkill) {
      if (entry.skillId == skillCfgId) {
        candidate = entry.skillLevel;
        break;
      }
    }
  }
  // Books never lower the limit below the base: with a BASE_MAX_LEVEL of 10 and a longer table, a
  // book level of 12 gives 12, while a book level of 8 or no book gives 10.
  return std::max(candidate, BASE_MAX_LEVEL);
}

int SkillMgr::ScrollsToUnlock(int unlockExp, int canJuanExp) {
  // Keeps the division below away from zero: when a scroll is worth nothing, one scroll is asked
  // for if any experience is needed, otherwise none.
  if (canJuanExp == 0) return unlockExp != 0 ? 1 : 0;
  // In 64 bits: the lowest value divided by -1, and the highest quotient plus one, fit.
  const std::int64_t exp = unlockExp;
  const std::int64_t quotient = exp / canJuanExp;
  // A part of a scroll counts as a whole one: 100 experience at 30 per scroll gives 3 and a
  // remainder, so 4, while 90 gives exactly 3.
  return engine::ClampTo<int>(exp % canJuanExp != 0 ? quotient + 1 : quotient);
}

std::vector<int> SkillMgr::GetSkillCfgIdList() const {
  std::vector<int> out;
  for (const SkillInfo& info : mDicCfgId2SkillInfo) out.push_back(info.skillCfgId);
  return out;
}

// Returns the ids in the order of the records. A record without a config row is logged and left
// out here, although GetSkillCfgIdList still returns its id.
std::vector<int> SkillMgr::idsOfType(int type) const {
  std::vector<int> out;
  for (const SkillInfo& info : mDicCfgId2SkillInfo) {
    const cfg::SkillCfg* row = cfg::SkillCfg::Get(info.skillCfgId);
    if (row == nullptr) {
      Error("[SkillMgr.GetSkillCfgIdList] skill is not exist, skillCfgId=" + Id(info.skillCfgId));
      continue;
    }
    if (row->type == type) out.push_back(info.skillCfgId);
  }
  return out;
}

std::vector<int> SkillMgr::GetNormalSkillCfgIdList() const {
  return idsOfType(cfg::SkillType::Normal);
}

std::vector<int> SkillMgr::GetAdvancedSkillCfgIdList() const {
  return idsOfType(cfg::SkillType::Advanced);
}

// --- Requests ----------------------------------------------------------------------------------

bool SkillMgr::canLearn(int skillCfgId, bool logError) const {
  // Lets each check refuse in one statement. The first check that fails ends the test, so one
  // reason at most is logged, and none when logError is false.
  auto refuse = [logError](const std::string& line) {
    if (logError) Error(line);
    return false;
  };
  if (GetSkillInfo(skillCfgId) != nullptr)
    return refuse("[SkillMgr.canLearn] has learned this skill already. skillCfgId=" +
                  Id(skillCfgId));
  const cfg::SkillCfg* row = cfg::SkillCfg::Get(skillCfgId);
  if (row == nullptr)
    return refuse("[SkillMgr.canLearn] skill is not exist, skillCfgId=" + Id(skillCfgId));
  // Advanced skills are obtained through UnlockSkill, which in turn refuses the normal ones.
  if (row->type == cfg::SkillType::Advanced)
    return refuse("[SkillMgr.canLearn] advanced skill can not be learned. skillCfgId=" +
                  Id(skillCfgId));
  struct Need {
    int need;
    int propType;
    const char* what;
  };
  const Need needs[] = {
      {row->needPhysicalAttack, cfg::PropType::PhysicalAttack, "physical attack"},
      {row->needMagicAttack, cfg::PropType::MagicAttack, "magic attack"},
      {row->needPhysicalDefence, cfg::PropType::PhysicalDefence, "physical defence"},
      {row->needMagicDefence, cfg::PropType::MagicDefence, "magic defence"},
      {row->needHealth, cfg::PropType::Health, "health"},
  };
  for (const Need& n : needs) {
    // A need of 0 or less asks for nothing. With a need of 50, a value of 49 is refused and 50
    // passes.
    if (n.need > 0 && hub::Role().GetProp(n.propType) < n.need)
      return refuse(std::string("[SkillMgr.canLearn]") + n.what + " is lower than need");
  }
  // Every listed skill must be held at its level or above: if level 3 is asked, a record at level
  // 2 is refused.
  for (const cfg::SkillCfgIdLevel& previous : row->listPreviousSkillCfgIdLevels) {
    const SkillInfo* held = GetSkillInfo(previous.id);
    if (held == nullptr)
      return refuse("[SkillMgr.canLearn]need learn previous skill " + Id(previous.id));
    if (held->level < previous.level)
      return refuse("[SkillMgr.canLearn]previous skill level is lower than need");
  }
  return true;
}

bool SkillMgr::EquipSkill(int skillCfgId) {
  if (!FunctionOpen("[SkillMgr.EquipSkill]")) return false;
  if (GetSkillInfo(skillCfgId) == nullptr) {
    Error("error :skillCfgId:" + Id(skillCfgId));
    return false;
  }
  // EquipedSkillCfgId holds what the server last confirmed; OnSEquipSkill changes it, not this
  // request.
  if (skillCfgId == EquipedSkillCfgId) {
    Error("error:EquipskillCfgId" + Id(skillCfgId) + "Don't repeat Equip");
    return false;
  }
  return Send<CEquipSkill, SEquipSkill>(skillCfgId);
}

bool SkillMgr::LearnSkill(int skillCfgId) {
  if (!FunctionOpen("[SkillMgr.LearnSkill]")) return false;
  if (!canLearn(skillCfgId, true)) return false;
  return Send<CLearnSkill, SLearnSkill>(skillCfgId);
}

// Only the function gate is tested here. The count begins when OnSStudySkill receives the reply.
bool SkillMgr::StudySkill(int skillCfgId) {
  if (!FunctionOpen("[SkillMgr.StudySkill]")) return false;
  return Send<CStudySkill, SStudySkill>(skillCfgId);
}

bool SkillMgr::UseCanJuan(int skillCfgId) {
  if (!FunctionOpen("[SkillMgr.UseCanJuan]")) return false;
  // The row comes first because it names the scroll item that is counted in the bag. One scroll is
  // enough here, whereas UnlockSkill works out how many it needs.
  const cfg::SkillCfg* row = cfg::SkillCfg::Get(skillCfgId);
  if (row == nullptr) {
    Error("[SkillMgr.UseCanJuan]:skill is not exist, skillCfgId=" + Id(skillCfgId));
    return false;
  }
  if (hub::Bag().GetItemNum(row->canJuanItemId) < 1) {
    Error("[SkillMgr.UseCanJuan]:skillCfgId:" + Id(skillCfgId) + "  CanJuan is zero");
    return false;
  }
  const SkillInfo* held = GetSkillInfo(skillCfgId);
  if (held == nullptr) {
    Error("[SkillMgr.UseCanJuan]:have not learned this skill, skillCfgId=" + Id(skillCfgId));
    return false;
  }
  // The limit includes what the role's books allow, so a skill refused here may pass after a book
  // has been raised. A skill without upgrade rows has a limit of 0 and is refused.
  if (held->level >= GetSkillMaxLevel(skillCfgId)) {
    Error("[SkillMgr.UseCanJuan]:reach max level already, skillCfgId=" + Id(skillCfgId));
    return false;
  }
  return Send<CUseCanJuan, SUseCanJuan>(skillCfgId);
}

bool SkillMgr::UnlockSkill(int skillCfgId) {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Skill)) {
    Error("[PUnlockSkill] function is not open yet");
    return false;
  }
  const cfg::SkillCfg* row = cfg::SkillCfg::Get(skillCfgId);
  if (row == nullptr) {
    Error("[PUnlockSkill] skill is not exist");
    return false;
  }
  if (row->type == cfg::SkillType::Normal) {
    Error("[PUnlockSkill] skill is not advanced skill");
    return false;
  }
  const SkillInfo* held = GetSkillInfo(skillCfgId);
  // A record may exist while the skill is still locked, so holding one is not enough to refuse.
  if (held != nullptr && held->unlocked) {
    Error("[PUnlockSkill] skill have already unlocked");
    return false;
  }
  // The bag must cover the rounded-up count: for an unlockExp of 100 and a canJuanExp of 30, 3
  // scrolls are refused and 4 pass.
  if (hub::Bag().GetItemNum(row->canJuanItemId) <
      ScrollsToUnlock(row->unlockExp, row->canJuanExp)) {
    Error("[PUnlockSkill] do not have enough canjuan");
    return false;
  }
  return Send<CUnlockSkill, SUnlockSkill>(skillCfgId);
}

// Asks only for a change of the setting. SkipSkill keeps its old value until OnSSetBattleSkipSkill
// brings the server's answer.
bool SkillMgr::SetBattleSkipSkill(bool skipSkill) {
  if (skipSkill == SkipSkill) {
    Error(std::string("[SkillMgr.SetBattleSkipSkill] already set, cur state is ") +
          (SkipSkill ? "True" : "False"));
    return false;
  }
  battle::msg::CSetBattleSkipSkill req;
  req.skipSkill = skipSkill;
  OnlineMgr::Ins().Send<battle::msg::SSetBattleSkipSkill>(req);
  return true;
}

bool SkillMgr::updateStudyingSkill(int skillCfgId) {
  // The awaited reply is SUpdateSkill, so the answer passes through OnSUpdateSkill and
  // onServerUpdate like any other record update.
  return Send<CUpdateStudyingSkill, SUpdateSkill>(skillCfgId);
}

// --- Self-study --------------------------------------------------------------------------------

void SkillMgr::cancelTimer() {
  // -1 stands for no timer, which makes a repeated cancel harmless.
  if (mStudySkillTimerId != -1) TimeUtil::CancelCall(mStudySkillTimerId);
  mStudySkillTimerId = -1;
}

// Starts the count afresh: the fraction is dropped and the old timer is cancelled before its id is
// overwritten, since two running timers would both tick and the first could no longer be stopped.
void SkillMgr::startStudy(int skillCfgId) {
  mStudyingSkillInfo.skillCfgId = skillCfgId;
  mStudyingSkillInfo.expAddition = 0;
  cancelTimer();
  constexpr auto period = static_cast<float>(UPDATE_STUDY_SKILL_INTERVAL);
  mStudySkillTimerId = TimeUtil::RepeatCall(period, period, [](const std::vector<std::any>&) {
    Instance().updateStudyingSkillTimerFunc();
  });
  // The first tick measures from this moment, so time before the study began is not counted.
  mLastTimerRealTime = static_cast<float>(engine::Clock::RealTime());
}

void SkillMgr::updateStudyingSkillTimerFunc() {
  const int id = mStudyingSkillInfo.skillCfgId;
  // With no skill under study, or no record of it, the tick ends before anything is counted.
  if (id < 1) return;
  SkillInfo* info = find(id);
  if (info == nullptr) return;
  const int startLevel = info->level;
  const auto now = static_cast<float>(engine::Clock::RealTime());
  const cfg::SkillCfg* row = cfg::SkillCfg::Get(id);
  if (row == nullptr) {
    // Nothing can be counted without the rate: the study stops until the server restarts it.
    Error("[SkillMgr.updateStudyingSkillTimerFunc] skill is not exist, skillCfgId=" + Id(id));
    cancelTimer();
    return;
  }
  // Seconds become milliseconds and the hourly rate is divided by the milliseconds in an hour: 60
  // seconds at 90 per hour add 60 * 1000 * 90 / 3600000 = 1.5.
  mStudyingSkillInfo.expAddition +=
      (now - mLastTimerRealTime) * 1000.0f * static_cast<float>(row->ziXiuExpPerHour) / 3600000.0f;
  if (mStudyingSkillInfo.expAddition >= 1) {
    // The record takes whole points only. Of 1.5 it gets 1, and the 0.5 stays in expAddition for
    // later ticks; dropping it would make slow rates lose experience.
    const int whole = static_cast<int>(mStudyingSkillInfo.expAddition);
    // The server's figures may be any value: the sums are made in 64 bits and clamped.
    info->exp = engine::ClampTo<int>(engine::Sum(info->exp, whole));
    mStudyingSkillInfo.expAddition -= static_cast<float>(whole);
    const cfg::SkillUpgradeCfg* level = cfg::SkillUpgradeCfg::Get(GetUpgradeCfgId(id, info->level));
    if (level == nullptr) {
      Error("[SkillMgr.updateStudyingSkillTimerFunc] no upgrade row, skillCfgId=" + Id(id) +
            " level=" + Id(info->level));
      cancelTimer();
    } else if (info->exp > level->needExp) {
      // The level rises only when the experience exceeds the need: with a need of 100, 103 leaves
      // 3 for the next level and 100 stays put. A tick raises the level by one step at most.
      info->exp = engine::ClampTo<int>(engine::Sum(info->exp, -std::int64_t{level->needExp}));
      const int next = engine::StepUp(info->level);
      // Two ways to see the end: StepUp gives back the same level, or the next level has no
      // upgrade row.
      if (next != info->level && GetUpgradeCfgId(id, next) >= 1)
        info->level = next;
      else
        // The end of the table: the level stays with what is left past its need, and the count
        // stops until the server starts it again.
        cancelTimer();
    }
  }
  // Moved forward on each counted tick, even when no whole point was reached, because that time is
  // already in expAddition.
  mLastTimerRealTime = now;
  // The server is contacted only when the level rose; smaller gains stay local. Its reply then
  // replaces the record and restarts or ends the study.
  if (info->level > startLevel) updateStudyingSkill(id);
  // A copy: a listener may change the records.
  const SkillInfo counted = *info;
  SkillEvent::OnUpdateStudyingSkill.Raise(counted);
}

// --- Server messages ---------------------------------------------------------------------------

void SkillMgr::OnSSkills(SSkills& msg) {
  // The new list is built aside and swapped in whole, so a skill that the message does not name is
  // gone afterwards.
  std::vector<SkillInfo> fresh;
  for (const SkillInfo& info : msg.setSkillInfo) {
    auto held = std::find_if(fresh.begin(), fresh.end(),
                             [&](const SkillInfo& s) { return s.skillCfgId == info.skillCfgId; });
    if (held == fresh.end()) {
      fresh.push_back(info);
    } else {
      Error("[SkillMgr.OnSSkills] repeated skill, the later record kept, skillCfgId=" +
            Id(info.skillCfgId));
      *held = info;
    }
  }
  mDicCfgId2SkillInfo.swap(fresh);
  EquipedSkillCfgId = msg.equipedSkillCfgId;
  StudySkillCfgId = msg.studySkillCfgId;
  // An id of 0 or below names no skill to study, so no timer is started for it.
  if (msg.studySkillCfgId > 0) startStudy(msg.studySkillCfgId);
  SkipSkill = msg.skipSkill;
}

void SkillMgr::OnSLearnSkill(SLearnSkill& msg) {
  store(msg.skillInfo);
}

void SkillMgr::OnSStudySkill(SStudySkill& msg) {
  StudySkillCfgId = msg.skillCfgId;
  // The id and the timer are set before the event, so its listeners already find the new study in
  // place.
  startStudy(msg.skillCfgId);
  SkillEvent::OnStudySkill.Raise();
}

void SkillMgr::onServerUpdate(const SkillInfo& received) {
  // Copied because store returns a reference into the vector, which a listener could invalidate by
  // changing the records.
  const SkillInfo info = store(received);
  if (info.skillCfgId != StudySkillCfgId) return;
  cancelTimer();
  // Below the limit the count restarts from the server's figures, dropping the local fraction. At
  // the limit the study ends: the timer is already cancelled and both study ids are cleared.
  if (info.level < GetSkillMaxLevel(StudySkillCfgId)) {
    startStudy(info.skillCfgId);
  } else {
    mStudyingSkillInfo = {};
    StudySkillCfgId = 0;
  }
  SkillEvent::OnSUpdateStudyingSkill.Raise(info);
}

void SkillMgr::OnSUpdateSkill(SUpdateSkill& msg) {
  onServerUpdate(msg.skillInfo);
}

void SkillMgr::OnSUseCanJuan(SUseCanJuan& msg) {
  onServerUpdate(msg.skillInfo);
  // Looked up again because onServerUpdate may have raised an event whose listeners changed the
  // records. If the skill is gone, no event follows.
  if (const SkillInfo* held = GetSkillInfo(msg.skillInfo.skillCfgId)) {
    const SkillInfo info = *held;
    SkillEvent::OnSkillUseCanJuan.Raise(info);
  }
}

void SkillMgr::OnSEquipSkill(SEquipSkill& msg) {
  EquipedSkillCfgId = msg.skillCfgId;
  SkillEvent::OnEquipSkillCfgId.Raise();
}

void SkillMgr::OnSForgetSkill(SForgetSkill& msg) {
  const int id = msg.skillCfgId;
  // Forgetting a skill that is not held removes nothing.
  std::erase_if(mDicCfgId2SkillInfo, [id](const SkillInfo& s) { return s.skillCfgId == id; });
  if (mStudyingSkillInfo.skillCfgId == id) {
    // Nothing is left to count: the timer stops with the record.
    mStudyingSkillInfo = {};
    cancelTimer();
  }
  if (EquipedSkillCfgId == id) EquipedSkillCfgId = 0;
}

void SkillMgr::OnSUnlockSkill(SUnlockSkill& msg) {
  // The message brings only the id, so the record is made here at level 1 with no experience. It
  // replaces a locked record of the same skill, including its level and experience.
  SkillInfo info;
  info.skillCfgId = msg.skillCfgId;
  info.level = 1;
  info.exp = 0;
  info.unlocked = true;
  store(info);
  SkillEvent::OnUnlockSkill.Raise(info);
}

void SkillMgr::OnSSetBattleSkipSkill(battle::msg::SSetBattleSkipSkill& msg) {
  // Set before the event, so a listener that asks the manager sees the same value as the one it
  // was handed.
  SkipSkill = msg.skipSkill;
  SkillEvent::OnOpenBattleAudio.Raise(SkipSkill);
}

// Moves a record to another skill id, keeping its level, experience and unlocked state. No event
// is raised.
void SkillMgr::TranMenpai(int srcSkillCfgId, int destSkillCfgId) {
  if (const SkillInfo* held = find(srcSkillCfgId)) {
    // Copied before the erase, which would invalidate held. The target's own record is removed as
    // well, so its id stays unique: skill 11 at level 5 moved onto skill 21 at level 2 leaves only
    // 21, at level 5.
    SkillInfo moved = *held;
    moved.skillCfgId = destSkillCfgId;
    std::erase_if(mDicCfgId2SkillInfo, [&](const SkillInfo& s) {
      return s.skillCfgId == srcSkillCfgId || s.skillCfgId == destSkillCfgId;
    });
    mDicCfgId2SkillInfo.push_back(moved);
  }
  // Only the id changes; the fraction counted so far and the running timer carry on for the new
  // skill.
  if (mStudyingSkillInfo.skillCfgId == srcSkillCfgId)
    mStudyingSkillInfo.skillCfgId = destSkillCfgId;
  if (EquipedSkillCfgId == srcSkillCfgId) EquipedSkillCfgId = destSkillCfgId;
}

// This event and OnStudySkill carry no data: the handlers set EquipedSkillCfgId or StudySkillCfgId
// before raising them, so a listener can read the new id from the manager.
engine::Event<> SkillEvent::OnEquipSkillCfgId{"SkillEvent.OnEquipSkillCfgId"};
engine::Event<> SkillEvent::OnStudySkill{"SkillEvent.OnStudySkill"};
engine::Event<SkillEvent::Info> SkillEvent::OnSkillUseCanJuan{"SkillEvent.OnSkillUseCanJuan"};
engine::Event<SkillEvent::Info> SkillEvent::OnUnlockSkill{"SkillEvent.OnUnlockSkill"};
engine::Event<SkillEvent::Info> SkillEvent::OnUpdateStudyingSkill{
    "SkillEvent.OnUpdateStudyingSkill"};
engine::Event<SkillEvent::Info> SkillEvent::OnSUpdateStudyingSkill{
    "SkillEvent.OnSUpdateStudyingSkill"};

}  // namespace skills
