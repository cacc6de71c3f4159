#pragma once
// RecycleMgr: recycling at the recycling NPC. It sends the player's choice as it is (the NPC
// offers only recyclable things the role holds, and the server decides), passes the server's
// answer on through RecycleEvent (src/hub/RecycleEvent.h) with the goods returned as spoken
// text, and keeps the role's history of past recyclings, newest first, as the server sends it:
// replaced whole by SRecycleRecord, one record added at the front by each SAddRecycleRecord.
// The history is capped at kMaxRecords: the oldest records go first.
//
// The history belongs to the role: ClearRoleState forgets it. Main thread only.

#include <cstddef>
#include <functional>
#include <vector>

#include "features/bag/RecycleMsg.h"

namespace bag {

class RecycleMgr {
 public:
  // The most records kept; a longer list from the server keeps its newest (first) ones.
  static constexpr std::size_t kMaxRecords = 100;

  static RecycleMgr& Instance();

  // Adds this manager's handlers to the lists of SRecycle, SRecycleRecord and SAddRecycleRecord.
  void Init();
  void Shutdown();
  void ClearRoleState();
  void Reset();

  // Sends the recycling of itemNum of itemId (an item, or a room design); true: sent.
  bool RecycleItem(int itemId, int itemNum);
  // The history, newest first.
  const std::vector<recycle::msg::RecycleRecord>& GetRecycleRecords() const {
    return recycleRecords;
  }

  void OnSRecycle(const recycle::msg::SRecycle& msg);
  void OnSRecycleRecord(const recycle::msg::SRecycleRecord& msg);
  void OnSAddRecycleRecord(const recycle::msg::SAddRecycleRecord& msg);

 private:
  std::vector<recycle::msg::RecycleRecord> recycleRecords;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace bag
