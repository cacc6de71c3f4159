#pragma once
// ScriptureMgr: the role's martial scriptures as the server reports them (the learned ones
// with their volumes, the knowledge level, the suits and the active suit's passive skill), the
// scripture requests of the panels and the bag, each reply passed on through ScriptureEvent,
// and the lookups and bonus sums that the role's totals, its detail list and the bag read.
//
// The server decides every outcome: the requests check nothing. The sale's answer goes to the
// hub's ::ScriptureEvent, which the bag joins; the other answers to skills::ScriptureEvent.
//
// The scriptures belong to the role: ClearRoleState forgets them (logout, change of role), the
// equipped suit and its passive skill too.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/skills/ScriptureMsg.h"

namespace skills {

// The scripture replies for the scripture panels; each list gets the received message, or the
// result code of a trial or a suit equip. The panels join while shown.
class ScriptureEvent {
 public:
  template <class M>
  using Of = engine::Event<const M&>;
  static Of<scripture::msg::SLearningWuxue> OnSLearningWuxue;
  static Of<scripture::msg::SUnopenWuxue> OnSUnopenWuxue;
  static Of<scripture::msg::SUpgradeCorresponding> OnSUpgradeCorresponding;
  static Of<scripture::msg::SCheckTrial> OnSCheckTrial;
  static Of<scripture::msg::SKnowledgeLevel> OnSKnowledgeLevel;
  static Of<scripture::msg::SPromoteKnowledgeExp> OnSPromoteKnowledgeExp;
  static engine::Event<int> OnSTrial;
  static Of<scripture::msg::SCheckSuit> OnSCheckSuit;
  static engine::Event<int> OnSEquipSuit;
  static Of<scripture::msg::SCheckWuxue> OnSCheckWuxue;
  static Of<scripture::msg::SCanJuanChouQu> OnSCanJuanChouQu;
  static Of<scripture::msg::SCheckPassivitySkill> OnSCheckPassivitySkill;
  static Of<scripture::msg::SUpPassivityLevel> OnSUpPassivityLevel;

  static void Reset();
};

class ScriptureMgr {
 public:
  using Learning = scripture::msg::Learning;
  using Suitinfo = scripture::msg::Suitinfo;
  // A suit's key: its id (cfg::WuXueSuitCfg suitid) and its level, so that suits without a
  // table row stay apart.
  using SuitKey = std::pair<int, int>;

  static ScriptureMgr& Instance();

  // Adds this manager's handler to each of the seventeen server messages' lists.
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the role's scriptures, suits, knowledge level and passive skill.
  void ClearRoleState();
  // Both of the above (a module reset, tests).
  void Reset();

  // --- Requests (no local check; each awaits its reply; true: sent) --------------------------
  bool LearningWuxue();
  bool UnopenWuxue();
  bool UpgradeCorresponding(int wuxuejuaninsid);
  bool CheckTrial();
  bool KnowledgeLevel();
  bool PromoteKnowledgeExp(int propid, int propcount);
  bool Trial(int wuxueid);
  // Also remembers the suit asked for: a successful SEquipSuit makes it the equipped suit.
  bool EquipSuit(int suitcfgid);
  bool CheckSuit();
  bool CheckWuxue(int wuxueid);
  bool CanJuanChouQu(int simpoolid, int proptype, int count);
  bool CheckPassivitySkill(int suitcfgid);
  bool UpPassivityLevel(int suitcfgid, int propid);
  bool SellWuxue(int itemid, int sellnum, int sellprice);

  // --- Lookups (a row id; 0 when no row matches) ---------------------------------------------
  // First cfg::WuXueCfg row of (scripture, school).
  static int GetWuxueInsId(int wuxueid, int menpai);
  // Last cfg::UpgradeWuXueCfg row of (volume, level).
  static int GetWuxueJuanInsId(int wuxuejuanid, int wuxuejuanlevel);
  // Last cfg::WuXueSuitCfg row of (suit, level).
  static int GetWuxueSuitInsId(int suitid, int level);
  // First cfg::ScriptureSkillCfg row of (passive skill, level).
  static int GetScriptureSkillInsId(int skillid, int skilllevel);
  // Last cfg::TrialCfg row of (scripture, minlevel).
  static int GetTrialInsId(int wuxueid, int level);
  // Last cfg::WuxueSellCfg row of an item.
  static int GetWuxueSellCfgid(int itemid);
  // decomposetype of the item's first cfg::WuxueSellCfg row (1 silver, 2 an item); -1: none.
  static int IsCanSell(int itemid);

  // --- Queries -------------------------------------------------------------------------------
  // The stored record, or an empty one (not stored) for a scripture not learned.
  Learning GetWuxueInfo(int wuxueid) const;
  const std::vector<int>& GetLearningList() const { return learingWuxueList; }
  const std::map<SuitKey, Suitinfo>& GetmDicsuitinfo() const { return mDicSuitid2Suitinfo; }
  // The suit of that id and level, or null.
  const Suitinfo* GetSuit(int suitcfgid, int level) const;
  int knowledgeLevel() const { return knowledgeLevel_; }
  int EquipSuitCfgid() const { return equipSuitCfgid; }
  int SkillCfgId() const { return skillcfgid; }
  int SkillLevel() const { return skilllevel; }

  // --- Bonus sums of one cfg::PropType code (Health .. MagicDefence, XuanAttack, XuanDefence;
  // any other code sums to 0) -------------------------------------------------------------
  // Scriptures at wuxuejuanmaxlevel or above: their cfg::WuXueCfg row of the role's school.
  int GetActiveWuxueProp(int propType) const;
  // Every volume at its level, each distinct row once.
  int GetCanJuanProp(int propType) const;
  // The volumes of one scripture; 0 when it is not learned.
  int GetWuxueProp(int propType, int wuXueId) const;
  // The equipped suit's passive skill, its rows of levels 1 up to its level.
  int GetSuitProp(int propType) const;
  // The passive skill at its level: cfg::ScriptureSkillCfg id -> PropValue (empty without one).
  std::map<int, int> GetSkillid2Propvalue() const;

  // --- Handlers ------------------------------------------------------------------------------
  void OnSLearningWuxue(const scripture::msg::SLearningWuxue& msg);
  void OnSUnopenWuxue(const scripture::msg::SUnopenWuxue& msg);
  void OnSUpgradeCorresponding(const scripture::msg::SUpgradeCorresponding& msg);
  void OnSCheckTrial(const scripture::msg::SCheckTrial& msg);
  void OnSKnowledgeLevel(const scripture::msg::SKnowledgeLevel& msg);
  void OnSPromoteKnowledgeExp(const scripture::msg::SPromoteKnowledgeExp& msg);
  void OnSTrial(const scripture::msg::STrial& msg);
  void OnSCheckSuit(const scripture::msg::SCheckSuit& msg);
  void OnSEquipSuit(const scripture::msg::SEquipSuit& msg);
  void OnSCheckWuxue(const scripture::msg::SCheckWuxue& msg);
  void OnSCanJuanChouQu(const scripture::msg::SCanJuanChouQu& msg);
  void OnSCorrespondingLevelChanged(const scripture::msg::SCorrespondingLevelChanged& msg);
  void OnSWuxues(const scripture::msg::SWuxues& msg);
  void OnSCheckPassivitySkill(const scripture::msg::SCheckPassivitySkill& msg);
  void OnSUpPassivityLevel(const scripture::msg::SUpPassivityLevel& msg);
  void OnSActiveSkill(const scripture::msg::SActiveSkill& msg);
  void OnSSellWuxue(const scripture::msg::SSellWuxue& msg);

 private:
  ScriptureMgr() = default;

  // The distinct volume rows of these scriptures at their levels, summed.
  static int VolumeSum(int propType, const std::vector<const Learning*>& learnings);

  std::vector<int> learingWuxueList;
  int knowledgeLevel_ = 0;
  std::map<int, Learning> mDicWuxueid2Learing;
  std::map<SuitKey, Suitinfo> mDicSuitid2Suitinfo;
  int equipSuitCfgid = 0;
  int skillcfgid = 0;
  int skilllevel = 0;
  // The suit of the last EquipSuit sent, until its answer.
  std::optional<int> pendingEquipSuit_;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace skills
