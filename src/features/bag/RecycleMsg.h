// recycle.msg (module 0x49): handing items back to the recycling NPC. The client asks to recycle
// a number of one item (CRecycle); the server answers with a result code and the goods returned
// (SRecycle), sends the role's past recyclings at login (SRecycleRecord) and one new record after
// each recycling (SAddRecycleRecord).
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x4900000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace recycle::msg {

// One kind of goods returned: the item and how many.
struct ReturnInfo {
  std::int32_t returnitem = 0;
  std::int32_t returnnum = 0;
  static constexpr auto fields =
      engine::FieldList<&ReturnInfo::returnitem, &ReturnInfo::returnnum>{};
};

// One past recycling: when (Unix seconds), what was handed in and how many, what came back.
struct RecycleRecord {
  std::int32_t recycletime = 0;
  std::int32_t useitem = 0;
  std::int32_t usenum = 0;
  std::vector<ReturnInfo> returnlist;
  static constexpr auto fields =
      engine::FieldList<&RecycleRecord::recycletime, &RecycleRecord::useitem,
                        &RecycleRecord::usenum, &RecycleRecord::returnlist>{};
};

struct CRecycle : Net::MessageOf<CRecycle, 0x4900000> {
  std::int32_t itemid = 0;
  std::int32_t itemnum = 0;
  static constexpr auto fields = engine::FieldList<&CRecycle::itemid, &CRecycle::itemnum>{};
};

struct SRecycle : Net::MessageOf<SRecycle, 0x4900001> {
  // The day's recyclings are used up.
  static constexpr std::int32_t MaxTimes = 0;
  // More than one recycling may take was asked for.
  static constexpr std::int32_t ItemMax = 1;
  // The role holds too few.
  static constexpr std::int32_t ItemLow = 2;
  static constexpr std::int32_t Success = 3;

  std::int32_t result = 0;
  // Read nowhere by the client.
  std::vector<std::int32_t> returnIdList;
  std::vector<drop::msg::TotalDropInfo> returnDropInfoList;
  static constexpr auto fields = engine::FieldList<&SRecycle::result, &SRecycle::returnIdList,
                                                   &SRecycle::returnDropInfoList>{};
};

struct SRecycleRecord : Net::MessageOf<SRecycleRecord, 0x4900002> {
  std::vector<RecycleRecord> RecycleRecordList;
  static constexpr auto fields = engine::FieldList<&SRecycleRecord::RecycleRecordList>{};
};

struct SAddRecycleRecord : Net::MessageOf<SAddRecycleRecord, 0x4900003> {
  RecycleRecord addRecycleRecord;
  static constexpr auto fields = engine::FieldList<&SAddRecycleRecord::addRecycleRecord>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace recycle::msg
