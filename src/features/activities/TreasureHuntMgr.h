#pragma once
// TreasureHuntMgr: the client's mirror of the treasure-hunt lottery: the running activity, the
// player's round, the last round with prizes, and how often each prize row of the round has been
// drawn (the record is replaced whole by each reply). It sends the three treasure-hunt requests,
// speaks the two refusals itself (the hunt not open, an empty ranking) and raises
// TreasureHuntEvent for the treasure-hunt panel. From the table it computes what is still to win
// in the round (the player's round, never past the last one) and every round's prize total, of
// the rows of the player's server.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Event.h"

namespace activity::msg {
struct SGetActivityTreasureHunt;
struct STreasureHuntDraw;
struct SGetTreasureHuntRank;
}  // namespace activity::msg

// The treasure hunt's replies as the panel hears them.
class TreasureHuntEvent {
 public:
  static engine::Event<> OnSGetActivityTreasureHunt;
  static engine::Event<const activity::msg::STreasureHuntDraw&> OnSTreasureHuntDraw;
  static engine::Event<const activity::msg::SGetTreasureHuntRank&> OnSGetTreasureHuntRank;
  static void Reset();
};

class TreasureHuntMgr {
 public:
  static constexpr int TTS_NOT_IN_TREASURETIME = 10311;
  static constexpr int TTS_NO_RANK = 10322;

  // Item id and count, in the order the items were first met.
  using Items = std::vector<std::pair<std::int32_t, std::int64_t>>;

  static TreasureHuntMgr& Instance();
  static void Reset();

  // Sets the three replies' handlers (each list holds this one only).
  void Init();

  void GetActivityTreasureHunt();
  void TreasureHuntDraw();
  void GetTreasureHuntRank();
  void SetTreasureActivityId(int activityId) { TreasureActivityId = activityId; }

  void OnSGetActivityTreasureHunt(const activity::msg::SGetActivityTreasureHunt& msg);
  void OnSTreasureHuntDraw(const activity::msg::STreasureHuntDraw& msg);
  void OnSGetTreasureHuntRank(const activity::msg::SGetTreasureHuntRank& msg);

  const std::map<std::int32_t, std::int32_t>& GetLotteryRecord() const {
    return mDicLotteryRecordId2Times;
  }
  // What is still to win in the round; none when the round has no prize rows on this server,
  // empty when every row is drawn out.
  std::optional<Items> GetLeftRewardDic() const;
  // Each round's prize total (round, items), rounds in the order of their first row.
  std::vector<std::pair<std::int32_t, Items>> GetAllRewadDic() const;

  int TreasureActivityId = 0;
  int RoundsCount = 0;
  int MaxRoundsCount = 0;

 private:
  TreasureHuntMgr() = default;
  void removeHandlers();

  std::map<std::int32_t, std::int32_t> mDicLotteryRecordId2Times;
  std::vector<std::function<void()>> leaveHandlers_;
};
