#pragma once
// BattleRecord: the messages of one recorded battle, in arrival order, from its battle info to
// its result (or to the flight mark of a battle cut off), and the writing of its record file.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "features/battle/BattleRecordJson.h"
#include "net/Message.h"

namespace battle {

class BattleRecord {
 public:
  // Raised with a record that is closed, just before its file is written (whoever follows
  // the records: the battle records panel, tests).
  static inline engine::Event<const BattleRecord&> OnClosing{"BattleRecord.OnClosing"};

  std::vector<std::shared_ptr<Net::Message>> listMessage;

  // Appends a copy of the message.
  void Add(const Net::Message& m) { listMessage.push_back(m.clone()); }
  // Writes the record file of the role's records.
  void creatBattleRecordFile(std::int64_t roleId);

  // The narrative record of the messages (BattleNarration.cpp); throws when none can be made.
  void fillClass();
  BattleRecordJson mCurrentJson;
};

}  // namespace battle
