#pragma once
// SkillMgr: the role's combat skills as the server reports them, keyed by skill cfg id and kept
// in the order they were stored; the equipped skill, the studied skill and the battle setting
// that skips skill performances. It checks the requests before sending them (a refusal writes
// its line to the error log and the request answers false), relays the replies through
// SkillEvent, and counts the self-study experience locally once a second so that the skill
// panel can speak the progress; when the local count passes a level it tells the server, which
// answers with the skill's new state.
//
// Self-study: one repeating timer at most. Each step adds the elapsed real time's experience at
// the skill's hourly rate (single precision: elapsed ms x rate / 3,600,000); whole points move
// into the record, and a record whose experience exceeds its level's need passes at most one
// level a step. At the end of the upgrade table the timer stops and the experience is kept.
// The server applies the level cap (80, raised by wisdom books).
//
// The skills belong to the role: ClearRoleState forgets them and stops the timer (logout,
// change of role). The upgrade lookups are built once by Init. Main thread only.

#include <functional>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "features/skills/SkillMsg.h"
#include "hub/SkillEvent.h"

namespace battle::msg {
struct SSetBattleSkipSkill;
}

namespace skills {

// The skill that the local self-study advances (0: none) and the experience it earned and has
// not yet moved into the record (less than one point).
struct StudyingSkillInfo {
  int skillCfgId = 0;
  float expAddition = 0;
};

// The skill manager's events. The battle-audio answer is the hub's (the settings panel hears
// it); the others are the skill panel's, joined while it shows.
class SkillEvent : public ::SkillEvent {
 public:
  using Info = const skill::msg::SkillInfo&;
  static engine::Event<> OnEquipSkillCfgId;
  static engine::Event<> OnStudySkill;
  static engine::Event<Info> OnSkillUseCanJuan;
  static engine::Event<Info> OnUnlockSkill;
  // A self-study step counted (local progress).
  static engine::Event<Info> OnUpdateStudyingSkill;
  // The server's new state of the studied skill.
  static engine::Event<Info> OnSUpdateStudyingSkill;
  // Every list empty, the hub's one too (tests).
  static void Reset();
};

class SkillMgr {
 public:
  using SkillInfo = skill::msg::SkillInfo;
  static constexpr int UPDATE_STUDY_SKILL_INTERVAL = 1;
  // The level cap without wisdom books.
  static constexpr int BASE_MAX_LEVEL = 80;

  static SkillMgr& Instance();

  // Replaces the handler lists of the eight server messages with this manager's handler alone,
  // adds its handler to the battle-audio answer's list, then builds the upgrade lookups.
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the role's skills, flags and studying record and stops the self-study timer.
  void ClearRoleState();
  // All of the above and the lookups (a module reset, tests).
  void Reset();

  // --- Requests: true when sent --------------------------------------------------------------
  bool EquipSkill(int skillCfgId);
  bool LearnSkill(int skillCfgId);
  bool StudySkill(int skillCfgId);
  bool UseCanJuan(int skillCfgId);
  bool UnlockSkill(int skillCfgId);
  bool SetBattleSkipSkill(bool skipSkill);
  // Tells the server the local self-study passed a level (no checks).
  bool updateStudyingSkill(int skillCfgId);
  // The learn rules; logs the first failing one when `logError`.
  bool canLearn(int skillCfgId, bool logError) const;

  // --- Queries -------------------------------------------------------------------------------
  // The held record, or nullptr.
  const SkillInfo* GetSkillInfo(int skillId) const;
  // The cfg::SkillUpgradeCfg id of (skill, level); 0 when none (logged when the skill has no
  // rows at all).
  int GetUpgradeCfgId(int skillCfgId, int level) const;
  // The highest level the role may reach in a skill.
  int GetSkillMaxLevel(int skillCfgId) const;
  // The study scrolls that unlocking an advanced skill takes: unlockExp / canJuanExp rounded up
  // (one when a scroll gives nothing and something is needed).
  static int ScrollsToUnlock(int unlockExp, int canJuanExp);
  std::vector<int> GetSkillCfgIdList() const;
  std::vector<int> GetNormalSkillCfgIdList() const;
  std::vector<int> GetAdvancedSkillCfgIdList() const;
  const StudyingSkillInfo& GetStudyingSkillInfo() const { return mStudyingSkillInfo; }
  // The running self-study timer's id; -1 when none.
  int StudySkillTimerId() const { return mStudySkillTimerId; }
  // A change of school: the source skill becomes the destination skill.
  void TranMenpai(int srcSkillCfgId, int destSkillCfgId);

  int EquipedSkillCfgId = 0;
  int StudySkillCfgId = 0;
  bool SkipSkill = false;

  // --- Server messages -----------------------------------------------------------------------
  void OnSSkills(skill::msg::SSkills& msg);
  void OnSLearnSkill(skill::msg::SLearnSkill& msg);
  void OnSStudySkill(skill::msg::SStudySkill& msg);
  void OnSUpdateSkill(skill::msg::SUpdateSkill& msg);
  void OnSUseCanJuan(skill::msg::SUseCanJuan& msg);
  void OnSEquipSkill(skill::msg::SEquipSkill& msg);
  void OnSForgetSkill(skill::msg::SForgetSkill& msg);
  void OnSUnlockSkill(skill::msg::SUnlockSkill& msg);
  void OnSSetBattleSkipSkill(battle::msg::SSetBattleSkipSkill& msg);

  // One self-study step (the timer's callback).
  void updateStudyingSkillTimerFunc();

 private:
  SkillMgr() = default;
  void processUpgradeCfgs();
  SkillInfo* find(int skillCfgId);
  // Stores a copy under its id: in place when held, else at the end.
  SkillInfo& store(const SkillInfo& info);
  void startStudy(int skillCfgId);
  void cancelTimer();
  // The studied skill's new state from the server (SUpdateSkill and SUseCanJuan).
  void onServerUpdate(const SkillInfo& info);
  std::vector<int> idsOfType(int type) const;

  std::map<int, std::map<int, int>> mDicUpgrade;
  std::map<int, int> mDicSkillCfgId2MaxLevel;
  std::vector<SkillInfo> mDicCfgId2SkillInfo;
  StudyingSkillInfo mStudyingSkillInfo;
  int mStudySkillTimerId = -1;
  float mLastTimerRealTime = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace skills
