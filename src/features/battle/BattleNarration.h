#pragma once
// BattleNarration: turns the messages of one recorded battle, read once in arrival order, into
// its narrative record: the header of the record and two parallel lists of lines, one to show
// and one to speak (BattleRecordJson::RoundListTxt / RoundListTTS).
//
// After a result the lists read: the reward line, the statistics line of both sides, the
// line-up line, then the round lines and the event lines (one per trick, hit back, rebound and
// round balance) in battle order, and last the outcome line. A battle cut off by a lost
// connection (its list ends with the flight mark, an SFlee of fighter id 0) reads: the line-up
// line, the round and event lines, and the offline line.
//
// The fighters are kept in the recorder's two tables keyed by seat (RecordFighters: the own
// side, the other side), made from the battle info at the head of the list and from the
// summons; each fighter's damage dealt, damage taken and healing given are summed over the
// battle for the statistics line.
//
// Run throws std::runtime_error (its text starting "[BattleNarration.Run]") when no record can
// be made: no battle info first, a side without seat 1, a summon into a seat already held, a
// missing trick, monster or buddy row, a result whose own role is not a fighter. Main thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battle/BattleMsg.h"
#include "features/battle/BattleRecord.h"
#include "features/battle/BattleRecordJson.h"
#include "net/Message.h"

namespace battle {

class BattleNarration {
 public:
  // Line frame: line-up, rounds, tricks, hit backs, shouts, result.
  static constexpr int TTS_OUR_TEAM = 5704;
  static constexpr int TTS_ENEMY_TEAM = 5705;
  static constexpr int TTS_WHICH_SEAT = 5706;
  static constexpr int TTS_ROUND_NUMBER = 5709;
  static constexpr int TTS_OUR = 5710;
  static constexpr int TTS_EMENY = 5711;
  static constexpr int TTS_USE_TRICK = 5712;
  static constexpr int TTS_VOICE_GAIN = 5719;
  static constexpr int TTS_THIS_BATTLE = 5732;
  static constexpr int TTS_GET_NULL = 5733;
  static constexpr int TTS_TOTAL_DATA = 5734;
  static constexpr int TTS_BATTLE_END = 5735;
  static constexpr int TTS_OFFLINE = 5738;
  static constexpr int TTS_WHICH_GIVE_UP = 5739;
  static constexpr int TTS_ALL_GIVE_UP = 5740;
  static constexpr int TTS_WHICH_FAILURE = 5744;
  static constexpr int TTS_INCREASE_FLOOR = 5752;
  static constexpr int TTS_REDUCE_FLOOR = 5753;
  static constexpr int TTS_HIT_BACK_USE_TRICK = 5755;
  static constexpr int TTS_IN_GO_WILD = 5757;
  // Effects, buffs and battle states.
  static constexpr int TTS_INCREASE_HP = 5713;
  static constexpr int TTS_REDUCE_HP = 5714;
  static constexpr int TTS_TRICK_EFFECT = 5715;
  static constexpr int TTS_DURATION_HURT = 5716;
  static constexpr int TTS_TRICK_EFFECT_DISAPPEAR = 5717;
  static constexpr int TTS_DEFEAT = 5718;
  static constexpr int TTS_INCREASE = 5720;
  static constexpr int TTS_REDUCE = 5721;
  static constexpr int TTS_P_ATK = 5722;
  static constexpr int TTS_M_ATK = 5723;
  static constexpr int TTS_P_DEF = 5724;
  static constexpr int TTS_M_DEF = 5725;
  static constexpr int TTS_DURATION_REDUCE_EFFECT = 5726;
  static constexpr int TTS_DURATION_INCREASE_EFFECT = 5727;
  static constexpr int TTS_DURATION_CURE = 5728;
  static constexpr int TTS_DEFEATED = 5729;
  static constexpr int TTS_HAD_INCREASE = 5730;
  static constexpr int TTS_HAD_REDUCE = 5731;
  static constexpr int TTS_DURATION_HURT_END = 5736;
  static constexpr int TTS_DURATION_CURE_END = 5737;
  static constexpr int TTS_BATTLE_AI = 5748;
  static constexpr int TTS_AI_FULL_HP = 5749;
  static constexpr int TTS_AI_HP_TO_ZERO = 5750;
  static constexpr int TTS_AI_CHANGE_PROP = 5751;
  static constexpr int TTS_REBOUND_EFFECT = 5754;
  static constexpr int TTS_ENTER_GO_WILD = 5756;
  static constexpr int TTS_P_HARM_PERCENT_UP = 5758;
  static constexpr int TTS_P_HARM_PERCENT_DOWN = 5759;
  static constexpr int TTS_M_HARM_PERCENT_UP = 5760;
  static constexpr int TTS_M_HARM_PERCENT_DOWN = 5761;
  static constexpr int TTS_COE_CURE = 5762;
  static constexpr int TTS_ENTER_MAYHITBACK = 5763;
  static constexpr int TTS_ENTER_HRAMREFLECT = 5764;

  // Where the narration stands: which effects it narrates and how.
  enum class BattleStage { Nothing = 0, Rebound = 1, CastTrick = 2, HitBack = 3, Balance = 4 };

  // One fighter of the battle and its totals; copied out of its table, changed, written back.
  using OneFight = RecordFighters::OneFight;
  using FightTable = RecordFighters::FightTable;

  // The side (0 white, 1 black) of the own role's fighter when the result arrives, none when it
  // is not a fighter. By default, its side among the recorded fighters.
  using OwnSideLookup = std::function<std::optional<int>()>;
  // Whole seconds since 1970-01-01 00:00 UTC; by default the system clock.
  using Clock = std::function<std::int64_t()>;

  BattleNarration(const std::vector<std::shared_ptr<Net::Message>>& messages, std::int64_t roleId,
                  OwnSideLookup ownSideAtResult = {}, Clock clock = {});

  // Runs the pass once and returns the record (its number is given when it is saved).
  BattleRecordJson Run();

  // The tables as the pass left them (the totals summed).
  const FightTable& OurTeam() const { return mFighters.OurTeamDictionary; }
  const FightTable& EnemyTeam() const { return mFighters.EnemyTeamDictionary; }

 private:
  // Rows of the frame.
  void onBattleInfo(const msg::SBattleInfo& m);
  void onRound(const msg::SRound& m);
  void onCastTrick(const msg::SCastTrick& m);
  void onCastTrickStart(const msg::SCastTrickStart& m);
  void onHitBackStart(const msg::SHitBackStart& m);
  void onTrickEnd(BattleStage next);
  void onRoundBalanceEnd();
  void onSummon(const msg::SSummon& m);
  void onBattleResult(const msg::SBattleResult& m);
  // Rows of the effects.
  void onHpChanged(const msg::SHpChanged& m);
  // The four attack and defence changes; word is the property's word.
  void onPropertyChanged(std::int64_t casterId, std::int64_t fighterId, int delta, int reason,
                         int word);
  void onPropChanged(const msg::SPropChanged& m);
  void onAddBuff(const msg::SAddBuff& m);
  void onRemoveBuff(const msg::SRemoveBuff& m);
  void onDie(const msg::SDie& m);
  void onGoWild(const msg::SGoWild& m);

  // Adds a fighter to the tables; fails the pass when it cannot be.
  void addFighter(const msg::FighterInfo& info);
  std::string fighterName(std::int64_t fighterId, bool isTTS) const {
    return mFighters.getOneFighterName(fighterId, isTTS);
  }

  // The health changes of one kind written into the current event line, and those past
  // ActionHpChanged::kMaxNarrated, summed into one line of their own when the line ends.
  struct Summed {
    std::size_t written = 0;
    std::int64_t more = 0;
    std::int64_t total = 0;
  };
  // Whether one more change of the kind is written out; otherwise it is summed.
  static bool narrated(Summed& kind, std::int64_t amount);

  // The event line.
  void append(const std::string& display, const std::string& spoken);
  void flush();
  void addLine(const std::string& display, const std::string& spoken);
  void insertLine(std::size_t index, const std::string& display, const std::string& spoken);

  const std::vector<std::shared_ptr<Net::Message>>& mMessages;
  std::int64_t mRoleId = 0;
  OwnSideLookup mOwnSideAtResult;
  Clock mClock;

  BattleRecordJson mCurrentJson;
  bool mHasRecord = false;
  RecordFighters mFighters;
  std::vector<msg::SAddBuff> mSAddBuffList;
  int mSelfSide = 0;
  std::int64_t mVoiceGainFloor = 0;
  int mATKTypeConst = 0;
  std::string mOneTrickEffect;
  std::string mOneTrickEffectTTS;
  Summed mDamages;
  Summed mCures;
  BattleStage battleStage = BattleStage::Rebound;
  bool HasGain = false;
  bool mRemoveBuff = false;
  // Fighter id -> rounds left in the wild state.
  std::map<std::int64_t, int> mGoWild;
};

}  // namespace battle
