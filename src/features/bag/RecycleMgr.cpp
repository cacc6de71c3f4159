/*
 * Joins three network handlers that carry the server's answers into an event or the stored
 * history. Init fills mLeave with the calls that undo those joins, and Shutdown runs them. Reset
 * does both that and the forgetting of the history, and is reached through the entry registered
 * below.
 */
#include "features/bag/RecycleMgr.h"

#include <string>

#include "app/Utils.h"
#include "engine/Resets.h"
#include "hub/RecycleEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace bag {

using namespace recycle::msg;

namespace {

void ResetRecycle() {
  RecycleMgr::Instance().Reset();
}

const engine::Resets::Entry kResetEntry("RecycleMgr", engine::Resets::kFeatures + 1, &ResetRecycle);

void Cap(std::vector<RecycleRecord>& records) {
  if (records.size() > RecycleMgr::kMaxRecords) records.resize(RecycleMgr::kMaxRecords);
}

}  // namespace

RecycleMgr& RecycleMgr::Instance() {
  static RecycleMgr mgr;
  return mgr;
}

void RecycleMgr::Init() {
  // Leaving first keeps a second Init from dropping the old leave calls unrun.
  Shutdown();
  mLeave = {Net::JoinHandler(&RecycleMgr::OnSRecycle),
            Net::JoinHandler(&RecycleMgr::OnSRecycleRecord),
            Net::JoinHandler(&RecycleMgr::OnSAddRecycleRecord)};
}

void RecycleMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  // Emptied so that a repeated Shutdown runs no leave call twice.
  mLeave.clear();
}

void RecycleMgr::ClearRoleState() {
  recycleRecords.clear();
}

void RecycleMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

bool RecycleMgr::RecycleItem(int itemId, int itemNum) {
  CRecycle m;
  m.itemid = itemId;
  m.itemnum = itemNum;
  OnlineMgr::Ins().Send<SRecycle>(m);
  // The outcome arrives later, in OnSRecycle.
  return true;
}

void RecycleMgr::OnSRecycle(const SRecycle& msg) {
  // The goods returned: each reward's spoken text in the order received. A reward that says
  // nothing adds nothing, so a success without goods is told as such.
  std::string returned;
  for (const drop::msg::TotalDropInfo& reward : msg.returnDropInfoList)
    returned += Utils::GetDropInfo(reward, true, false, false);
  RecycleEvent::OnRecycle.Raise(msg.result, returned);
}

void RecycleMgr::OnSRecycleRecord(const SRecycleRecord& msg) {
  // The message is const, so a copy is cut: of 130 records the first 100 stay.
  std::vector<RecycleRecord> records = msg.RecycleRecordList;
  Cap(records);
  recycleRecords.swap(records);
}

void RecycleMgr::OnSAddRecycleRecord(const SAddRecycleRecord& msg) {
  recycleRecords.insert(recycleRecords.begin(), msg.addRecycleRecord);
  // With 100 held, the insert makes 101 and the last one goes.
  Cap(recycleRecords);
}

}  // namespace bag
