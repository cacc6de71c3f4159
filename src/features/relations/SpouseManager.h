#pragma once
// SpouseManager: the spouse's interactions: sends flowers, hugs and kisses, asks for the record
// and today's counts, keeps the couple's intimacy, the flowers sent so far and the latest
// reminder that the spouse interacted, and computes the intimacy tiers' bonus to the role.
// SpouseEvents hands the replies to the spouse panel; the reminder is the hub's
// SpouseEvent::OnRemind.
//
// An intimacy that no tier holds (below the first, between two, or without tiers) gives no
// bonus; nothing counts without a spouse. A logout or a role change forgets everything.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "features/relations/SpouseMsg.h"

namespace relations {

class SpouseEvents {
 public:
  static engine::Event<const spouse::msg::SSendFlowers&> OnSendFlowers;
  static engine::Event<const spouse::msg::SHug&> OnHug;
  static engine::Event<const spouse::msg::SKiss&> OnKiss;
  static engine::Event<const spouse::msg::SInteractionRecord&> OnInteractionRecord;
  static engine::Event<const spouse::msg::STodayTimes&> OnTodayTimes;
  static void Reset();
};

// The spouse panel's parameter: the spouse's role id.
struct SpouseParam {
  std::int64_t roleId = 0;
};

class SpouseManager {
 public:
  static constexpr int TTS_SENDFLOWERS = 8502;
  static constexpr int TTS_HUG = 8503;
  static constexpr int TTS_KISS = 8504;

  static SpouseManager& Instance();
  static void Reset();

  void Init();
  void ClearRoleState();

  void SendFlowers(std::int64_t spouseroleId);
  void Hug(std::int64_t spouseroleId);
  void Kiss(std::int64_t spouseroleId);
  void InteractionRecord();
  void TodayTimes();

  // The position in cfg::IntimacyCfg file order of the tier holding the intimacy (the last tier
  // above the spouse table's limit); -1 when no tier holds it.
  static int GetIntimacycfgId(std::int64_t myIntimacy);
  // The bonus of the tiers up to the couple's (accumulated) for a property type; 0 without a
  // spouse or a tier.
  int GetProp(int propType) const;
  static std::string GetInteractionTypeName(int type, bool isTTS);

  std::int64_t GetIntimacy() const { return intimacy; }
  int GetSendFlowersTimes() const { return sendflolwerTimes; }
  std::vector<int>& GetNewInteraction() { return newInteraction; }
  const std::vector<spouse::msg::InteractionRecordInfo>& GetInteractionList() const {
    return minteractionRecordInfolist;
  }

  void OnSSendFlowers(const spouse::msg::SSendFlowers& msg);
  void OnSHug(const spouse::msg::SHug& msg);
  void OnSKiss(const spouse::msg::SKiss& msg);
  void OnSInteractionRecord(const spouse::msg::SInteractionRecord& msg);
  void OnSRemind(const spouse::msg::SRemind& msg);
  void OnSIntimacy(const spouse::msg::SIntimacy& msg);
  void OnSSendFlowersTimes(const spouse::msg::STimes& msg);
  void OnSTodayTimes(const spouse::msg::STodayTimes& msg);

 private:
  void removeHandlers();
  std::int64_t intimacy = 0;
  int sendflolwerTimes = 0;
  std::vector<int> newInteraction;
  std::vector<spouse::msg::InteractionRecordInfo> minteractionRecordInfolist;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace relations
