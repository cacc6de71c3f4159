#pragma once
// BattleRecord: the recorder of one recorded battle. The battle manager appends the server's
// battle messages that the narration needs, in arrival order, from the battle info to the result
// (or to an SFlee with fighter id 0 that marks a battle cut off by a lost connection). When the
// battle is over, creatBattleRecordFile starts a routine that owns the recorder from then on:
// fillClass turns the messages into the record (mCurrentJson), then after 0.1 s the role's
// record folder is found or made, and after another 0.1 s the record is numbered, the oldest
// of its kind pruned and the file written (LoadBattleRecordJson). A fault in any step is logged
// and ends the routine; no file is written then, and the battle is not affected.
//
// Its fighter tables (RecordFighters) are the ones the narration keeps.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattleRecordJson.h"
#include "net/Message.h"

namespace battle {

// The fighter tables of one recorded battle: the fighters of each side by seat, with their
// display names and the damage and healing totals that the narration sums. The recorder and
// the narration keep theirs in this one form, filled from the battle info and the summons.
class RecordFighters {
 public:
  // One fighter of the battle: a value copied out of its table, changed and written back.
  struct OneFight {
    std::int64_t fighterId = 0;
    int seat = 0;  // 1 to 4 on its side; the key in its side's table
    std::string name;
    std::string namePinYin;
    int fighterType = 0;  // msg::FighterInfo::Player, Monster, Buddy, Npc, PlayerBot
    // Summed in 64 bits: the server's figures are any 32-bit values.
    std::int64_t hurt = 0;    // damage dealt, summed over the battle
    std::int64_t hurted = 0;  // damage taken
    std::int64_t cure = 0;    // healing given
  };
  using FightTable = std::map<int, OneFight>;

  // Text ids of the side words.
  static constexpr int TTS_OUR = 5710;
  static constexpr int TTS_EMENY = 5711;

  FightTable OurTeamDictionary;    // the own side's fighters by seat
  FightTable EnemyTeamDictionary;  // the other side's fighters by seat

  // Adds a fighter to its side's table (the own side when its side is selfSide), named by its
  // type: a monster or an npc by its monster row, a buddy by its buddy row, a player or a bot
  // by the server's name. Returns why it could not (a missing monster or buddy row, a seat
  // already held), empty when it was added.
  std::string addFighter(const msg::FighterInfo& info, int selfSide);
  // Copies the fighter's record into oneFighter: true when it is of the own side (or found in
  // neither table: oneFighter is then cleared), false when of the other side.
  bool getOneFight(std::int64_t fighterId, OneFight& oneFighter) const;
  // Writes a changed record back into its side's table under its seat.
  void putBack(const OneFight& fight, bool own);
  // The fighter's name as the narration writes it: a buddy's name after its side's word, any
  // other fighter's name alone; empty for an unknown id. isTTS: the spoken form.
  std::string getOneFighterName(std::int64_t fighterId, bool isTTS) const;
  // A fighter's own name, shown or spoken; a name a player chose is spoken as text (its sound
  // markers neutralised).
  static std::string recordName(const OneFight& fight, bool isTTS);
};

class BattleRecord : public RecordFighters {
 public:
  // Where the narration stands in the battle.
  enum class BattleStage { Nothing = 0, Rebound = 1, CastTrick = 2, HitBack = 3, Balance = 4 };

  // Raised with a record that is closed, just before its file is made (whoever follows the
  // records: tests).
  static engine::Event<const BattleRecord&> OnClosing;
  // Raised when a record's routine has ended: with the saved record when its file was written,
  // with none when a step failed (tests, the records panel).
  static engine::Event<const std::optional<BattleRecordJson>&> OnCreated;

  std::vector<std::shared_ptr<Net::Message>> listBattleRecordMessage;  // in arrival order
  std::vector<msg::SAddBuff> mSAddBuffList;  // the continuous buffs of the current trick
  int mSelfSide = 0;  // 0 white, 1 black, -1 when the own role is not a fighter
  int mVoiceGainFloor = 0;
  int mATKTypeConst = 0;
  std::string mOneTrickEffect;
  std::string mOneTrickEffectTTS;
  BattleStage battleStage = BattleStage::Rebound;
  bool HasGain = false;
  bool mRemoveBuff = false;
  BattleRecordJson mCurrentJson;

  // Appends a copy of the message.
  void Add(const Net::Message& m) { listBattleRecordMessage.push_back(m.clone()); }

  // Starts the routine that narrates the battle and writes its file; the routine takes the
  // recorder's contents over (this recorder is left empty) and runs its first step, fillClass,
  // at once. A fault is logged by the routine and ends it.
  void creatBattleRecordFile(std::int64_t roleId);

  // Builds mCurrentJson from listBattleRecordMessage (the narration); throws on a battle it
  // cannot narrate (a missing table row, no seat 1 on a side, a seat held twice).
  void fillClass();
  // Fills both tables from the battle info's fighters (mSelfSide decides the sides); throws
  // std::runtime_error on a missing monster or buddy row and on a seat already held.
  void fillBattleRecord(const msg::SBattleInfo& msg);
  // The side of the own role among the battle info's fighters; -1 when it is not one of them.
  static int getMyselfSide(const msg::SBattleInfo& msg);

  // The record's time of now: whole seconds of UTC since 1970 plus 28800 (the server's zone),
  // in 64 bits.
  static std::int64_t RecordTime();

  // The routine of the recorder's file: fillClass, wait 0.1 s, the role's folder, wait 0.1 s,
  // the save.
  static engine::Routine startCreat(std::shared_ptr<BattleRecord> record, std::int64_t roleId);
};

}  // namespace battle
