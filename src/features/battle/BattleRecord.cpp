#include "features/battle/BattleRecord.h"

#include "engine/NotAvailable.h"

namespace battle {

void BattleRecord::creatBattleRecordFile(std::int64_t /*roleId*/) {
  engine::NotAvailable("BattleRecord.creatBattleRecordFile");
}

}  // namespace battle
