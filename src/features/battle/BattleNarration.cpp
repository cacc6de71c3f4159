// The narration of a recorded battle (BattleRecord::fillClass). This version fills the record's
// heading only (kind, names of the two leaders, time, outcome, last round) and leaves the
// narration lines empty.
#include <stdexcept>
#include <string>

#include "features/battle/BattleMgr.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattleRecord.h"
#include "features/battle/BattleTypeTable.h"

namespace battle {

void BattleRecord::fillClass() {
  bool hasInfo = false;
  for (const auto& m : listBattleRecordMessage) {
    if (!m) continue;
    switch (m->getType()) {
      case msg::SBattleInfo::TYPE: {
        const auto& info = static_cast<const msg::SBattleInfo&>(*m);
        hasInfo = true;
        mSelfSide = getMyselfSide(info);
        fillBattleRecord(info);
        mCurrentJson = BattleRecordJson{};
        mCurrentJson.IsPk = BattleTypeTable::BattleTypeIsPk(info.battleType);
        mCurrentJson.BattleCfgId = info.battleCfgId;
        mCurrentJson.RecordName =
            BattleMgr::getBattleType(info.battleType, info.battleCfgId, false);
        mCurrentJson.RecordNameTTS =
            BattleMgr::getBattleType(info.battleType, info.battleCfgId, true);
        auto our = OurTeamDictionary.find(1);
        auto enemy = EnemyTeamDictionary.find(1);
        if (our == OurTeamDictionary.end() || enemy == EnemyTeamDictionary.end())
          throw std::runtime_error("[BattleRecord.fillClass]no fighter in seat 1 of a side");
        mCurrentJson.OurTeamLeaderName = our->second.name;
        mCurrentJson.OurTeamLeaderPinYin = our->second.namePinYin;
        mCurrentJson.EnemyTeamLeaderName = enemy->second.name;
        mCurrentJson.EnemyTeamLeaderPinYin = enemy->second.namePinYin;
        break;
      }
      case msg::SRound::TYPE:
        mCurrentJson.RoundNumber = static_cast<const msg::SRound&>(*m).round;
        break;
      case msg::SBattleResult::TYPE:
        mCurrentJson.IsWin = static_cast<const msg::SBattleResult&>(*m).winnerSide == mSelfSide;
        break;
      default:
        break;
    }
  }
  if (!hasInfo) throw std::runtime_error("[BattleRecord.fillClass]no battle info");
  mCurrentJson.Time = RecordTime();
}

}  // namespace battle
