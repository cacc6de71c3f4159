#pragma once
// SwornMgr: the player's sworn brotherhood as the server reports it: the members, the sworn
// level, the sworn soul in force and the re-rolled one awaiting a save, and the levels of the
// soul's courages. It sends the sworn requests, speaks the outcomes no panel owns (the
// brotherhood sworn or refused, a new level), queues one acceptance pop-up per applicant, and
// computes what the sworn level and the sworn soul add to the role's properties. SwornEvents
// tells the panels about the replies.
//
// The brotherhood's bonuses count only while the role is sworn; a logout or a role change
// forgets everything.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "features/relations/SwornMsg.h"
#include "shell/ViewQueue.h"

namespace cfg {
struct SwornSoulRandomPropertyCfg;
}

namespace relations {

class SwornEvents {
 public:
  static engine::Event<int> OnApplySworn;
  static engine::Event<int> OnIfAcceptSworn;
  static engine::Event<int> OnRelieveSworn;
  static engine::Event<const sworn::msg::SUpgradeSwornLevel&> OnUpgradeSwornLevel;
  static engine::Event<> OnSaveSwornSoul;
  static engine::Event<int> OnUpgradeSwornSoulCourage;
  // The re-roll's answer is the hub's SwornEvent::OnRefreshSwornSoul (the medal panel joins it).
  static void Reset();
};

// The acceptance pop-up of one application (kind AcceptSworn); the queue's look-up compares the
// applicant.
class AcceptSwornViewContext : public ViewContext {
 public:
  explicit AcceptSwornViewContext(std::shared_ptr<const sworn::msg::SAcceptSworn> msg)
      : msg(std::move(msg)) {}
  Type GetType() const override { return Type::AcceptSworn; }
  std::any Param() const override { return msg; }
  std::int64_t Key() const override { return msg ? msg->brother : 0; }
  std::shared_ptr<const sworn::msg::SAcceptSworn> msg;
};

class SwornMgr {
 public:
  static constexpr int TTS_BROTHERSINFO = 9828;
  static constexpr int TTS_SWORN_SUCCESS = 9848;
  static constexpr int TTS_SWORN_REFUSE = 9849;
  static constexpr int TTS_ACCEPT_TIPS = 9853;
  static constexpr int TTS_UPSWORNLEVEL_SUCCESS = 9933;
  static constexpr int TTS_BULLY_COURAGE = 9938;
  static constexpr int TTS_BROTHERHOOD_COURAGE = 9939;
  static constexpr int TTS_KIND_COURAGE = 9940;

  using PropList = sworn::msg::PropList;
  // The base value a model-based soul entry scales: (cfg::SwornModelType, cfg::PropType code,
  // the entry's row) -> the role's value of that part. Set by the module row from the other
  // subsystems' answers; the level model is answered here.
  using BaseValueFn =
      std::function<int(int modelType, int propType, const cfg::SwornSoulRandomPropertyCfg&)>;

  static SwornMgr& Instance();
  static void Reset();

  void Init();
  void ClearRoleState();
  void SetBaseValue(BaseValueFn fn) { baseValue_ = std::move(fn); }

  // --- Requests (each awaits its reply) -------------------------------------------------------
  void ApplySworn();
  void IfAcceptSworn(bool accept);
  void RelieveSworn();
  void UpgradeSwornLevel();
  void RefreshSwornSoul(int medalCfgId);
  void SaveSwornSoul(std::int64_t swornSoulInsId);
  void UpgradeSwornSoulCourage(int soulCourageId);

  // --- Queries -------------------------------------------------------------------------------
  const std::map<std::int64_t, sworn::msg::BrotherInfo>& GetBrotherInfos() const {
    return mDIcBrother2BrotherInfo;
  }
  // The two other members' names, schools and combat powers; empty unless exactly two.
  std::string GetBrotherInfoTts();
  // Fixed entries first, then the property entries; of the soul in force and of the re-rolled.
  PropList GetSwornSoulPropertyInfos() const;
  PropList GetSwornSoulPropertyInfoNews() const;
  std::vector<int> GetCourageList() const;
  // 0 for a courage not held.
  int GetCourageLevel(int courageId) const;
  // The cfg::SwornSoulCourageUpgradeCfg id of (courage, level); 0 when there is none.
  int GetSwornSoulCourageUpgradeCfgId(int courageId, int level) const;
  float GetAllAddition() const;
  float GetAllCourageAddition(int courageType) const;
  int GetSwornLevelProp(int propType) const;
  int GetSwornSoulProperty(int propType) const;
  // Model-None entries scaled by the addition, by property type; empty while not sworn.
  std::map<int, int> GetSwornSoulDetailProperty() const;
  static std::string GetCourageTts(int courageType, bool istts);

  int SwornLevel = 0;
  int SwornSoulId = 0;
  bool IsSworn = false;
  std::int64_t SwornSoulInsId = 0;
  int SwornSoulCfgId = 0;
  std::int64_t FreshSwornSoulInsId = 0;
  int FreshSwornSoulCfgId = 0;

  // --- Handlers ------------------------------------------------------------------------------
  void OnSSworns(const sworn::msg::SSworns& msg);
  void OnSApplySworn(const sworn::msg::SApplySworn& msg);
  void OnAcceptSworn(const sworn::msg::SAcceptSworn& msg);
  void OnSIfAcceptSworn(const sworn::msg::SIfAcceptSworn& msg);
  void OnSwornResult(const sworn::msg::SSwornResult& msg);
  void OnSRelieveSworn(const sworn::msg::SRelieveSworn& msg);
  void OnSUpgradeSwornLevel(const sworn::msg::SUpgradeSwornLevel& msg);
  void OnUpdateSwornLevel(const sworn::msg::SUpdateSwornLevel& msg);
  void OnSRefreshSwornSoul(const sworn::msg::SRefreshSwornSoul& msg);
  void OnSSaveSwornSoul(const sworn::msg::SSaveSwornSoul& msg);
  void OnSChangeSwornSoul(const sworn::msg::SChangeSwornSoul& msg);
  void OnSUpgradeSwornSoulCourage(const sworn::msg::SUpgradeSwornSoulCourage& msg);

 private:
  // The role's school base of its level for the five base types; 0 otherwise or without a row.
  static int getLevelProp(int propType);
  float courageSum(int courageType) const;
  void removeHandlers();

  std::map<std::int64_t, sworn::msg::BrotherInfo> mDIcBrother2BrotherInfo;
  std::vector<sworn::msg::BrotherInfo> otherBrotherInfos;
  PropList mSwornSoulPropList;
  PropList mSwornSoulFixedPropList;
  PropList mFreshSwornSoulPropList;
  PropList mFreshSwornSoulFixedPropList;
  // Courage id -> level, in the order the ids first came.
  std::vector<std::pair<int, int>> mDicCourageId2level;
  BaseValueFn baseValue_;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace relations
