/*
 * Walks a battle's messages once and turns them into text, building a display form and a spoken
 * form side by side. Run hands a message to its handler; frame handlers mostly write finished
 * lines at once, while effect handlers add comma-ended parts to two event buffers that flush later
 * pushes as one line. battleStage, set by the start and end messages, decides whether an effect is
 * told, in which words and how it counts. The fighter tables with their totals, the wild-state
 * counts, the current trick's buffs and a flag that silences property changes also carry over
 * between messages, so their order matters throughout. At the result the summed totals go in near
 * the top of the lists, and BattleRecord::fillClass takes the finished record.
 */
#include "features/battle/BattleNarration.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "app/Utils.h"
#include "config/BattleEnums.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/RoleEnums.h"
#include "engine/Figures.h"
#include "engine/Text.h"
#include "features/battle/ActionChanges.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleRecord.h"
#include "hub/IRole.h"

namespace battle {

namespace {

// Added to the UTC seconds of a record's time (readers take it off again).
constexpr std::int64_t kTimeOffset = 28800;

// Marked as not returning, so a caller such as Trick can dereference a pointer right after its
// check without another branch.
[[noreturn]] void Fail(const std::string& why) {
  throw std::runtime_error("[BattleNarration.Run]" + why);
}

// A number as a display argument and as a spoken one.
std::string Spoken(std::int64_t n) {
  return Utils::GetNumberTTSText(std::to_string(n), false);
}

// A fixed word, shown or spoken.
std::string Word(int id, bool isTTS) {
  return isTTS ? Utils::GetTTSText(id) : Utils::GetString(id);
}

// The rounds left of the continuous buffs added during the current trick.
int RoundsLeft(const std::vector<msg::SAddBuff>& list) {
  // The list is in arrival order, so back() is the buff added last: buffs of 3 and then 2 rounds
  // give 2. An empty list, as when a property changes with no continuous buff added in the trick,
  // gives 0.
  return list.empty() ? 0 : list.back().leftRound;
}

// The word of a percentage property; 0 for a property that is not narrated.
int PercentWord(int propType) {
  using P = cfg::PropType;
  // onPropChanged drops a change whose word is 0, so a property becomes narrated by getting a case
  // here. The 0 cannot clash with a real word, since the ids returned here run from 5758 to 5762.
  switch (propType) {
    case P::PAHarmPercentUp:
      return BattleNarration::TTS_P_HARM_PERCENT_UP;
    case P::PAHarmPercentDown:
      return BattleNarration::TTS_P_HARM_PERCENT_DOWN;
    case P::MAHarmPercentUp:
      return BattleNarration::TTS_M_HARM_PERCENT_UP;
    case P::MAHarmPercentDown:
      return BattleNarration::TTS_M_HARM_PERCENT_DOWN;
    case P::PHeal:
      return BattleNarration::TTS_COE_CURE;
    default:
      return 0;
  }
}

// Returns the table's own row, not a copy. A missing row ends the whole pass through Fail, so
// callers need no null check.
const cfg::TrickCfg& Trick(int trickCfgId) {
  const cfg::TrickCfg* row = cfg::TrickCfg::Get(trickCfgId);
  if (row == nullptr) Fail("no trick " + std::to_string(trickCfgId));
  return *row;
}

std::string TrickName(const cfg::TrickCfg& trick, bool isTTS) {
  return isTTS ? Utils::GetTTSText(trick.battleRecordName, trick.battleRecordPinyin)
               : trick.battleRecordName;
}

}  // namespace

// Stores a reference to the message list, not a copy, so the list must outlive this object. An
// empty ownSideAtResult is kept as it is; onBattleResult tests for it and falls back to the
// recorded side.
BattleNarration::BattleNarration(const std::vector<std::shared_ptr<Net::Message>>& messages,
                                 std::int64_t roleId, OwnSideLookup ownSideAtResult, Clock clock)
    : mMessages(messages),
      mRoleId(roleId),
      mOwnSideAtResult(std::move(ownSideAtResult)),
      mClock(std::move(clock)) {
  // Filled in here so that onBattleInfo can call mClock without a test; calling an empty
  // std::function would throw std::bad_function_call.
  if (!mClock) {
    mClock = [] {
      return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count());
    };
  }
}

// Tries the message types in turn and stops at the first match; a type with no branch is passed
// over silently. The record is returned as a copy, so this object's tables can still be read
// afterwards.
BattleRecordJson BattleNarration::Run() {
  for (const std::shared_ptr<Net::Message>& entry : mMessages) {
    // Null entries are skipped ahead of the order check, so a null in front of the battle info
    // does not fail the pass.
    if (!entry) continue;
    const Net::Message* m = entry.get();
    if (const auto* info = dynamic_cast<const msg::SBattleInfo*>(m)) {
      onBattleInfo(*info);
      continue;
    }
    // Every other row writes into the record that the battle info made.
    if (!mHasRecord) Fail("the messages do not start with the battle info");
    if (const auto* x = dynamic_cast<const msg::SRound*>(m)) {
      onRound(*x);
    } else if (const auto* x = dynamic_cast<const msg::SCastTrick*>(m)) {
      onCastTrick(*x);
    } else if (const auto* x = dynamic_cast<const msg::SCastTrickStart*>(m)) {
      onCastTrickStart(*x);
    } else if (dynamic_cast<const msg::SCastTrickEnd*>(m)) {
      // The stage after a trick is Rebound, not Nothing, so that health changes arriving after the
      // trick's end are still counted and told.
      onTrickEnd(BattleStage::Rebound);
    } else if (const auto* x = dynamic_cast<const msg::SHitBackStart*>(m)) {
      onHitBackStart(*x);
    } else if (dynamic_cast<const msg::SHitBackEnd*>(m)) {
      // After a hit back the stage is Nothing, in which onHpChanged drops ordinary health changes
      // from both the text and the totals.
      onTrickEnd(BattleStage::Nothing);
    } else if (dynamic_cast<const msg::SRoundBalanceStart*>(m)) {
      // The event buffers are not cleared here, unlike at a trick start, so parts appended since
      // the last flush open the balance line.
      battleStage = BattleStage::Balance;
    } else if (dynamic_cast<const msg::SRoundBalanceEnd*>(m)) {
      onRoundBalanceEnd();
    } else if (const auto* x = dynamic_cast<const msg::SSummon*>(m)) {
      onSummon(*x);
    } else if (const auto* x = dynamic_cast<const msg::SBattleResult*>(m)) {
      onBattleResult(*x);
    } else if (dynamic_cast<const msg::SFlee*>(m)) {
      addLine(Word(TTS_OFFLINE, false), Word(TTS_OFFLINE, true));
    } else if (const auto* x = dynamic_cast<const msg::SHpChanged*>(m)) {
      onHpChanged(*x);
    } else if (const auto* x = dynamic_cast<const msg::SPhysicalAtkChanged*>(m)) {
      onPropertyChanged(x->casterId, x->fighterId, x->delta, x->reason, TTS_P_ATK);
    } else if (const auto* x = dynamic_cast<const msg::SMagicAtkChanged*>(m)) {
      onPropertyChanged(x->casterId, x->fighterId, x->delta, x->reason, TTS_M_ATK);
    } else if (const auto* x = dynamic_cast<const msg::SPhysicalDefChanged*>(m)) {
      onPropertyChanged(x->casterId, x->fighterId, x->delta, x->reason, TTS_P_DEF);
    } else if (const auto* x = dynamic_cast<const msg::SMagicDefChanged*>(m)) {
      onPropertyChanged(x->casterId, x->fighterId, x->delta, x->reason, TTS_M_DEF);
    } else if (const auto* x = dynamic_cast<const msg::SPropChanged*>(m)) {
      onPropChanged(*x);
    } else if (const auto* x = dynamic_cast<const msg::SAddBuff*>(m)) {
      onAddBuff(*x);
    } else if (const auto* x = dynamic_cast<const msg::SRemoveBuff*>(m)) {
      onRemoveBuff(*x);
    } else if (const auto* x = dynamic_cast<const msg::SDie*>(m)) {
      onDie(*x);
    } else if (const auto* x = dynamic_cast<const msg::SGoWild*>(m)) {
      onGoWild(*x);
    } else if (const auto* x = dynamic_cast<const msg::SMayHitBack*>(m)) {
      // This state and the next one are appended whatever the stage, joining the event line that
      // is pending.
      append(Utils::GetString(TTS_ENTER_MAYHITBACK,
                              {fighterName(x->fighterId, false), x->mayHitBackRound}),
             Utils::GetTTSText(TTS_ENTER_MAYHITBACK,
                               {fighterName(x->fighterId, true), Spoken(x->mayHitBackRound)}));
    } else if (const auto* x = dynamic_cast<const msg::SHarmReflect*>(m)) {
      append(Utils::GetString(TTS_ENTER_HRAMREFLECT,
                              {fighterName(x->fighterId, false), x->harmReflectRound}),
             Utils::GetTTSText(TTS_ENTER_HRAMREFLECT,
                               {fighterName(x->fighterId, true), Spoken(x->harmReflectRound)}));
    }
  }
  // Reached without a record when the list is empty or holds nothing but nulls; any other message
  // would have failed inside the loop.
  if (!mHasRecord) Fail("no battle info");
  return mCurrentJson;
}

// --- The frame ---------------------------------------------------------------------------------

void BattleNarration::onBattleInfo(const msg::SBattleInfo& m) {
  mCurrentJson = BattleRecordJson{};
  mHasRecord = true;
  mCurrentJson.BattleCfgId = m.battleCfgId;
  mCurrentJson.RecordName = BattleMgr::getBattleType(m.battleType, m.battleCfgId, false);
  mCurrentJson.RecordNameTTS = BattleMgr::getBattleType(m.battleType, m.battleCfgId, true);
  // Eight hours are added to the clock's value: a clock at 1000 is stored as 29800.
  mCurrentJson.Time = mClock() + kTimeOffset;
  mCurrentJson.IsPk = BattleMgr::BattleTypeIsPk(m.battleType);

  // Settled before any fighter is added, because addFighter passes mSelfSide on to place each one
  // in the own or the other table. It stays -1 when the own role is not among the fighters, which
  // onBattleResult reads as an unknown side.
  mSelfSide = -1;
  for (const msg::FighterInfo& f : m.setFighterInfo) {
    if (f.fighterId == mRoleId) {
      mSelfSide = f.side;
      break;
    }
  }
  mFighters = RecordFighters{};
  for (const msg::FighterInfo& f : m.setFighterInfo) addFighter(f);

  // The fighter in seat 1 gives the team leader's name. Looking it up with find lets an empty seat
  // be reported instead of yielding a blank name.
  const auto ours = mFighters.OurTeamDictionary.find(1);
  const auto theirs = mFighters.EnemyTeamDictionary.find(1);
  if (ours == mFighters.OurTeamDictionary.end()) Fail("no seat 1 on the own side");
  if (theirs == mFighters.EnemyTeamDictionary.end()) Fail("no seat 1 on the other side");
  mCurrentJson.OurTeamLeaderName = ours->second.name;
  mCurrentJson.OurTeamLeaderPinYin = ours->second.namePinYin;
  mCurrentJson.EnemyTeamLeaderName = theirs->second.name;
  mCurrentJson.EnemyTeamLeaderPinYin = theirs->second.namePinYin;

  mCurrentJson.RoundListTxt.clear();
  mCurrentJson.RoundListTTS.clear();
  // The line-up: seats 1 to 3 of each side (a fourth seat is not listed), names without the
  // side word.
  std::string display;
  std::string spoken;
  // Adds one side to both texts. Empty seats are skipped, so a side holding seats 1 and 3 lists
  // just those two, and each entry ends with a comma, the last included.
  auto side = [&](int heading, const FightTable& table) {
    display += Utils::GetString(heading) + ":";
    spoken += Utils::GetTTSText(heading) + ":";
    for (int seat = 1; seat <= 3; ++seat) {
      const auto it = table.find(seat);
      if (it == table.end()) continue;
      display += Utils::GetString(TTS_WHICH_SEAT, {seat}) + "," +
                 RecordFighters::recordName(it->second, false) + ",";
      spoken += Utils::GetTTSText(TTS_WHICH_SEAT, {Spoken(seat)}) + "," +
                RecordFighters::recordName(it->second, true) + ",";
    }
  };
  side(TTS_OUR_TEAM, mFighters.OurTeamDictionary);
  side(TTS_ENEMY_TEAM, mFighters.EnemyTeamDictionary);
  addLine(display, spoken);
}

void BattleNarration::onRound(const msg::SRound& m) {
  mCurrentJson.RoundNumber = m.round;
  addLine(Utils::GetString(TTS_ROUND_NUMBER, {m.round}),
          Utils::GetTTSText(TTS_ROUND_NUMBER, {Spoken(m.round)}));
  // Counts down the wild states at the start of a round. A fighter that went wild with 2 rounds is
  // at 1 after the next round message, still wild, and is erased by the one after. erase returns
  // the following iterator, so the loop advances by hand only in the other branch.
  for (auto it = mGoWild.begin(); it != mGoWild.end();) {
    if (it->second == 1) {
      it = mGoWild.erase(it);
    } else {
      // The server's count of rounds may be any value, the lowest one included.
      it->second = engine::StepDown(it->second);
      ++it;
    }
  }
}

// Writes no text; it stores the voice gain for the trick start that follows. Both values stay
// until the next SCastTrick replaces them.
void BattleNarration::onCastTrick(const msg::SCastTrick& m) {
  HasGain = m.hasGain;
  // Ranks 4, 5, 6 are steps 1, 2, 3 up; ranks 3 to 0 are steps 1 to 4 down (no step 0).
  const std::int64_t rank = m.gainRank;
  mVoiceGainFloor = rank >= 4 ? rank - 3 : rank - 4;
}

// Opens a new event line. Both buffers and both health counters are emptied first, so parts still
// unflushed from before are not carried into this trick's line.
void BattleNarration::onCastTrickStart(const msg::SCastTrickStart& m) {
  battleStage = BattleStage::CastTrick;
  mOneTrickEffect.clear();
  mOneTrickEffectTTS.clear();
  mDamages = mCures = {};
  OneFight caster;
  mFighters.getOneFight(m.fighterId, caster);
  const cfg::TrickCfg& trick = Trick(m.trickCfgId);
  // Having an entry in mGoWild is what makes a fighter wild; the count itself is not looked at.
  // onRound takes the entry out when its rounds are used up.
  const int text = mGoWild.count(m.fighterId) != 0 ? TTS_IN_GO_WILD : TTS_USE_TRICK;
  append(Utils::GetString(text, {fighterName(m.fighterId, false), TrickName(trick, false)}),
         Utils::GetTTSText(text, {fighterName(m.fighterId, true), TrickName(trick, true)}));
  // The voice gain is told only for the own role's fighter, and only when the last SCastTrick
  // reported one.
  if (HasGain && caster.fighterType == msg::FighterInfo::Player && caster.fighterId == mRoleId) {
    const bool up = mVoiceGainFloor >= 1;
    const int word = up ? TTS_INCREASE_FLOOR : TTS_REDUCE_FLOOR;
    // The sign picks the word and the size is given as a positive step: rank 6 is stored as 3 and
    // told as an increase of 3, rank 1 is stored as -3 and told as a reduction of 3.
    const std::int64_t step = up ? mVoiceGainFloor : -mVoiceGainFloor;
    append(Utils::GetString(TTS_VOICE_GAIN, {Word(word, false) + std::to_string(step)}),
           Utils::GetTTSText(TTS_VOICE_GAIN, {Word(word, true) + Spoken(step)}));
  }
  // onHpChanged puts this word into its damage parts, so it has to be set before the trick's
  // health changes arrive. An atkType of 0 gives the physical word, any other value the magical
  // one.
  mATKTypeConst = trick.atkType != 0 ? TTS_M_ATK : TTS_P_ATK;
}

// Resets the event line as onCastTrickStart does, but has a wording of its own, without the wild
// state or the voice gain.
void BattleNarration::onHitBackStart(const msg::SHitBackStart& m) {
  battleStage = BattleStage::HitBack;
  mOneTrickEffect.clear();
  mOneTrickEffectTTS.clear();
  mDamages = mCures = {};
  const cfg::TrickCfg& trick = Trick(m.trickCfgId);
  append(Utils::GetString(TTS_HIT_BACK_USE_TRICK,
                          {fighterName(m.fighterId, false), TrickName(trick, false)}),
         Utils::GetTTSText(TTS_HIT_BACK_USE_TRICK,
                           {fighterName(m.fighterId, true), TrickName(trick, true)}));
}

// Closes a trick or a hit back. flush pushes the line without testing for content, so the end
// message always yields one. The buff list is emptied so that its round counts do not appear in
// the next trick's property changes.
void BattleNarration::onTrickEnd(BattleStage next) {
  flush();
  mSAddBuffList.clear();
  battleStage = next;
}

void BattleNarration::onRoundBalanceEnd() {
  // A balance that did nothing worth telling leaves no line.
  if (!mOneTrickEffect.empty() && !mOneTrickEffectTTS.empty()) flush();
  battleStage = BattleStage::Nothing;
}

// A summoned fighter joins the same tables as the first ones, so its damage and healing are summed
// too and it gets an entry in the statistics line.
void BattleNarration::onSummon(const msg::SSummon& m) {
  addFighter(m.fighterInfo);
}

// Works out the own side first, since both the win flag and the side words depend on it. The
// outcome is added at the end of the lists; the reward and the statistics are inserted at the
// front.
void BattleNarration::onBattleResult(const msg::SBattleResult& m) {
  std::optional<int> ownSide;
  // A supplied lookup replaces the recorded side altogether: when it returns nothing the pass
  // fails, even if mSelfSide is known.
  if (mOwnSideAtResult) {
    ownSide = mOwnSideAtResult();
  } else if (mSelfSide >= 0) {
    ownSide = mSelfSide;
  }
  if (!ownSide) Fail("the own role is not a fighter of the result");
  const int own = *ownSide;
  const bool isWin = own == m.winnerSide;
  mCurrentJson.IsWin = isWin;

  // The side word of the own side (true) or of the other side (false).
  auto side = [](bool ours, bool isTTS) { return Word(ours ? TTS_OUR : TTS_EMENY, isTTS); };
  // Without a surrender the line names the losing side, hence the negation. With own side 0 and
  // winner side 1, isWin is false and ours is true, so the own side's word goes with the failure
  // text.
  int text = TTS_WHICH_FAILURE;
  bool ours = !isWin;
  if (m.whiteSurrender && m.blackSurrender) {
    text = TTS_ALL_GIVE_UP;
    ours = isWin;
  } else if (m.whiteSurrender) {
    // Names the side that gave up: when white surrenders and the own side is black, ours is false
    // and the other side's word is used.
    text = TTS_WHICH_GIVE_UP;
    ours = own == msg::FighterInfo::White;
  } else if (m.blackSurrender) {
    text = TTS_WHICH_GIVE_UP;
    ours = own == msg::FighterInfo::Black;
  }
  addLine(Utils::GetString(text, {side(ours, false)}) + "," + Word(TTS_BATTLE_END, false),
          Utils::GetTTSText(text, {side(ours, true)}) + "," + Word(TTS_BATTLE_END, true));

  const bool empty = Utils::IsDropInfoEmpty(m.dropInfo);
  auto reward = [&](bool isTTS) {
    return Word(TTS_THIS_BATTLE, isTTS) +
           (empty ? Word(TTS_GET_NULL, isTTS) : Utils::GetDropInfo(m.dropInfo, isTTS, true, true));
  };
  // Must come before the statistics are inserted at index 1. Lists that begin with the line-up
  // then begin with reward, statistics, line-up.
  insertLine(0, reward(false), reward(true));

  // The totals: seats 1 to 4 of the own side, then of the other side.
  std::string display;
  std::string spoken;
  // Covers one seat more than the line-up does. The side word is an argument of its own here, so
  // the name is taken without it.
  auto totals = [&](int sideWord, const FightTable& table) {
    for (int seat = 1; seat <= 4; ++seat) {
      const auto it = table.find(seat);
      if (it == table.end()) continue;
      const OneFight& f = it->second;
      display += Utils::GetString(TTS_TOTAL_DATA, {Word(sideWord, false), seat,
                                                   RecordFighters::recordName(f, false), f.hurt,
                                                   f.hurted, f.cure}) +
                 ",";
      spoken +=
          Utils::GetTTSText(TTS_TOTAL_DATA, {Word(sideWord, true), Spoken(seat),
                                             RecordFighters::recordName(f, true), Spoken(f.hurt),
                                             Spoken(f.hurted), Spoken(f.cure)}) +
          ",";
    }
  };
  totals(TTS_OUR, mFighters.OurTeamDictionary);
  totals(TTS_EMENY, mFighters.EnemyTeamDictionary);
  insertLine(1, display, spoken);
}

// --- The effects -------------------------------------------------------------------------------

void BattleNarration::onHpChanged(const msg::SHpChanged& m) {
  // The names are fetched before the stage is tested, because the two AI reasons below use them in
  // any stage.
  const std::string casterShown = fighterName(m.casterId, false);
  const std::string casterSpoken = fighterName(m.casterId, true);
  const std::string targetShown = fighterName(m.fighterId, false);
  const std::string targetSpoken = fighterName(m.fighterId, true);
  // The AI reasons return before the totals are touched, so such a restore or drop of health
  // counts neither as healing nor as damage.
  if (m.reason == msg::Reason::AIRenewHp) {
    append(Utils::GetString(TTS_BATTLE_AI,
                            {casterShown, Utils::GetString(TTS_AI_FULL_HP, {targetShown})}),
           Utils::GetTTSText(TTS_BATTLE_AI,
                             {casterSpoken, Utils::GetTTSText(TTS_AI_FULL_HP, {targetSpoken})}));
    return;
  }
  if (m.reason == msg::Reason::AIDie) {
    append(Utils::GetString(TTS_BATTLE_AI, {casterShown, Utils::GetString(TTS_AI_HP_TO_ZERO)}),
           Utils::GetTTSText(TTS_BATTLE_AI, {casterSpoken, Utils::GetTTSText(TTS_AI_HP_TO_ZERO)}));
    return;
  }
  if (battleStage == BattleStage::Nothing) return;

  // Both records are copied out before either changes; the caster is written back first, so a
  // fighter that is both keeps only the target's change.
  OneFight caster;
  OneFight target;
  // The returned flag tells which of the two tables holds the fighter. putBack needs the same flag
  // to write the changed copy into the table it came from.
  const bool casterOwn = mFighters.getOneFight(m.casterId, caster);
  const bool targetOwn = mFighters.getOneFight(m.fighterId, target);
  // Widened first: the server's delta may be any 32-bit value, -2147483648 included.
  const std::int64_t d = m.delta;
  switch (battleStage) {
    case BattleStage::CastTrick:
    case BattleStage::HitBack:
      // A delta of -120 adds 120 to the caster's hurt and to the target's hurted. The totals are
      // written back before narrated is asked, so changes past the narration limit still count in
      // the statistics. A delta of 0 goes to the healing branch here.
      if (d < 0) {
        caster.hurt += -d;
        target.hurted += -d;
        mFighters.putBack(caster, casterOwn);
        mFighters.putBack(target, targetOwn);
        if (narrated(mDamages, -d))
          append(Utils::GetString(TTS_REDUCE_HP, {targetShown, -d, Word(mATKTypeConst, false)}),
                 Utils::GetTTSText(TTS_REDUCE_HP,
                                   {targetSpoken, Spoken(-d), Word(mATKTypeConst, true)}));
      } else {
        // Healing is credited to the caster alone; the target's record is unchanged and so is not
        // written back.
        caster.cure += d;
        mFighters.putBack(caster, casterOwn);
        if (narrated(mCures, d))
          append(Utils::GetString(TTS_INCREASE_HP, {targetShown, d}),
                 Utils::GetTTSText(TTS_INCREASE_HP, {targetSpoken, Spoken(d)}));
      }
      break;
    case BattleStage::Balance:
      // The split lies elsewhere than in a trick: a delta of 0 is told as damage of 0 here, and
      // healing starts at 1.
      if (d < 1) {
        caster.hurt += -d;
        target.hurted += -d;
        mFighters.putBack(caster, casterOwn);
        mFighters.putBack(target, targetOwn);
        if (narrated(mDamages, -d))
          append(Utils::GetString(TTS_DURATION_REDUCE_EFFECT,
                                  {casterShown, targetShown, targetShown, -d}),
                 Utils::GetTTSText(TTS_DURATION_REDUCE_EFFECT,
                                   {casterSpoken, targetSpoken, targetSpoken, Spoken(-d)}));
      } else {
        caster.cure += d;
        mFighters.putBack(caster, casterOwn);
        if (narrated(mCures, d))
          append(Utils::GetString(TTS_DURATION_INCREASE_EFFECT,
                                  {casterShown, targetShown, targetShown, d}),
                 Utils::GetTTSText(TTS_DURATION_INCREASE_EFFECT,
                                   {casterSpoken, targetSpoken, targetSpoken, Spoken(d)}));
      }
      break;
    // There is no split by sign: the change is subtracted from both totals, so a delta of -300
    // adds 300 to hurt and hurted and is told as 300.
    case BattleStage::Rebound:
      // A change after a trick's end: a line of its own, without the trailing comma.
      caster.hurt -= d;
      target.hurted -= d;
      mFighters.putBack(caster, casterOwn);
      mFighters.putBack(target, targetOwn);
      mOneTrickEffect += Utils::GetString(TTS_REBOUND_EFFECT, {casterShown, targetShown, -d});
      mOneTrickEffectTTS +=
          Utils::GetTTSText(TTS_REBOUND_EFFECT, {casterSpoken, targetSpoken, Spoken(-d)});
      // No end message closes this stage, so the line is pushed at once. The stage stays Rebound,
      // and a further change gets another line.
      flush();
      break;
    case BattleStage::Nothing:
      break;
  }
}

// Serves four message types that differ only in the word for the property. The wording depends on
// the reason first and on the stage second; outside a trick, a hit back and a balance, only an AI
// reset is told.
void BattleNarration::onPropertyChanged(std::int64_t casterId, std::int64_t fighterId, int delta,
                                        int reason, int word) {
  // While the flag is set, nothing is told here, AI resets included. onRemoveBuff sets it, and a
  // continuous buff added during a trick or hit back clears it.
  if (mRemoveBuff) return;
  // A delta of 0 counts as a reduction. The amount is told without its sign, since the word
  // already gives the direction: -40 becomes "reduced" and 40.
  const bool down = delta < 1;
  const std::int64_t amount = down ? engine::Negated(delta) : delta;
  const int had = down ? TTS_HAD_REDUCE : TTS_HAD_INCREASE;
  if (reason == msg::Reason::AIResetProp) {
    // Builds the sentence about the change first, then passes it as an argument into the AI
    // sentence that names the caster.
    auto text = [&](bool isTTS) {
      const std::string change =
          isTTS
              ? Utils::GetTTSText(TTS_AI_CHANGE_PROP,
                                  {fighterName(fighterId, true), Word(had, true), Spoken(amount),
                                   Word(word, true)})
              : Utils::GetString(TTS_AI_CHANGE_PROP, {fighterName(fighterId, false),
                                                      Word(had, false), amount, Word(word, false)});
      return isTTS ? Utils::GetTTSText(TTS_BATTLE_AI, {fighterName(casterId, true), change})
                   : Utils::GetString(TTS_BATTLE_AI, {fighterName(casterId, false), change});
    };
    append(text(false), text(true));
    return;
  }
  if (battleStage == BattleStage::CastTrick || battleStage == BattleStage::HitBack) {
    const int kind = down ? TTS_REDUCE : TTS_INCREASE;
    // Takes the rounds from the buff stored last, so the SAddBuff has to arrive before the
    // property change it causes; otherwise 0 rounds are told.
    const int left = RoundsLeft(mSAddBuffList);
    append(Utils::GetString(TTS_TRICK_EFFECT,
                            {fighterName(fighterId, false), Word(word, false) + Word(kind, false),
                             Word(had, false), amount, Word(word, false), left}),
           Utils::GetTTSText(TTS_TRICK_EFFECT,
                             {fighterName(fighterId, true), Word(word, true) + Word(kind, true),
                              Word(had, true), Spoken(amount), Word(word, true), Spoken(left)}));
  } else if (battleStage == BattleStage::Balance) {
    // The effect that ends is of the opposite kind to the change its end makes.
    const int kind = down ? TTS_INCREASE : TTS_REDUCE;
    // For a delta of -40 this tells that an increase has ended and that the property went down by
    // 40.
    append(Utils::GetString(TTS_TRICK_EFFECT_DISAPPEAR,
                            {fighterName(casterId, false), fighterName(fighterId, false),
                             Word(word, false) + Word(kind, false), fighterName(fighterId, false),
                             Word(word, false), Word(had, false), amount}),
           Utils::GetTTSText(TTS_TRICK_EFFECT_DISAPPEAR,
                             {fighterName(casterId, true), fighterName(fighterId, true),
                              Word(word, true) + Word(kind, true), fighterName(fighterId, true),
                              Word(word, true), Word(had, true), Spoken(amount)}));
  }
}

// Does the same for the percentage properties, with GetPercent formatting the amount. A property
// without a word in PercentWord leaves no text.
void BattleNarration::onPropChanged(const msg::SPropChanged& m) {
  const int word = PercentWord(m.propType);
  if (mRemoveBuff || word == 0) return;
  const bool down = m.delta < 1;
  // Widened before the sign is turned, because negating the lowest 32-bit value would overflow an
  // int.
  const std::int64_t delta = m.delta;
  // Deltas are in ten-thousandths: -1500 is a reduction with an amount of 0.15.
  const double amount = static_cast<double>(down ? -delta : delta) / 10000.0;
  const int had = down ? TTS_HAD_REDUCE : TTS_HAD_INCREASE;
  if (battleStage == BattleStage::CastTrick || battleStage == BattleStage::HitBack) {
    const int kind = down ? TTS_REDUCE : TTS_INCREASE;
    const int left = RoundsLeft(mSAddBuffList);
    append(Utils::GetString(
               TTS_TRICK_EFFECT,
               {fighterName(m.fighterId, false), Word(word, false) + Word(kind, false),
                Word(had, false), Utils::GetPercent(amount, false), Word(word, false), left}),
           Utils::GetTTSText(
               TTS_TRICK_EFFECT,
               {fighterName(m.fighterId, true), Word(word, true) + Word(kind, true),
                Word(had, true), Utils::GetPercent(amount, true), Word(word, true), Spoken(left)}));
  } else if (battleStage == BattleStage::Balance) {
    // Opposite to the change, as in onPropertyChanged: a fall at the balance means that an
    // increase has run out.
    const int kind = down ? TTS_INCREASE : TTS_REDUCE;
    append(
        Utils::GetString(TTS_TRICK_EFFECT_DISAPPEAR,
                         {fighterName(m.casterId, false), fighterName(m.fighterId, false),
                          Word(word, false) + Word(kind, false), fighterName(m.fighterId, false),
                          Word(word, false), Word(had, false), Utils::GetPercent(amount, false)}),
        Utils::GetTTSText(TTS_TRICK_EFFECT_DISAPPEAR,
                          {fighterName(m.casterId, true), fighterName(m.fighterId, true),
                           Word(word, true) + Word(kind, true), fighterName(m.fighterId, true),
                           Word(word, true), Word(had, true), Utils::GetPercent(amount, true)}));
  }
}

// A periodic buff is told at once. A continuous one is only stored, and the property change that
// follows tells it together with its rounds.
void BattleNarration::onAddBuff(const msg::SAddBuff& m) {
  if (battleStage != BattleStage::CastTrick && battleStage != BattleStage::HitBack) return;
  if (m.buffType == cfg::TrickEffectType::Period) {
    OneFight caster;
    OneFight target;
    // getOneFight returns whether the fighter is on the own side, so equal results mean caster and
    // target are allies. A periodic buff on an ally is told as healing, one across the sides as
    // damage. The two copies serve only to make the calls.
    const bool sameSide =
        mFighters.getOneFight(m.casterId, caster) == mFighters.getOneFight(m.fighterId, target);
    const int text = sameSide ? TTS_DURATION_CURE : TTS_DURATION_HURT;
    append(Utils::GetString(text, {fighterName(m.fighterId, false), m.leftRound}),
           Utils::GetTTSText(text, {fighterName(m.fighterId, true), Spoken(m.leftRound)}));
  } else if (m.buffType == cfg::TrickEffectType::Continuous) {
    // A new continuous buff has property changes worth telling, so the silence left by an earlier
    // removal ends here.
    mRemoveBuff = false;
    mSAddBuffList.push_back(m);
  }
}

// During a trick or hit back any removal silences the property changes that follow. In a balance
// the end of a periodic buff is told, and only a continuous one sets the flag.
void BattleNarration::onRemoveBuff(const msg::SRemoveBuff& m) {
  if (battleStage == BattleStage::CastTrick || battleStage == BattleStage::HitBack) {
    mRemoveBuff = true;
  } else if (battleStage == BattleStage::Balance) {
    if (m.buffType == cfg::TrickEffectType::Period) {
      OneFight caster;
      OneFight target;
      const bool sameSide =
          mFighters.getOneFight(m.casterId, caster) == mFighters.getOneFight(m.fighterId, target);
      const int text = sameSide ? TTS_DURATION_CURE_END : TTS_DURATION_HURT_END;
      append(
          Utils::GetString(text, {fighterName(m.casterId, false), fighterName(m.fighterId, false)}),
          Utils::GetTTSText(text, {fighterName(m.casterId, true), fighterName(m.fighterId, true)}));
    } else if (m.buffType == cfg::TrickEffectType::Continuous) {
      // Set once the removal arrives, so a property change that should be told as a vanished
      // effect has to come before it.
      mRemoveBuff = true;
    }
  }
}

void BattleNarration::onDie(const msg::SDie& m) {
  int text = 0;
  if (battleStage == BattleStage::CastTrick || battleStage == BattleStage::HitBack)
    text = TTS_DEFEAT;
  else if (battleStage == BattleStage::Balance)
    text = TTS_DEFEATED;
  // Outside a trick, a hit back and a balance no word is chosen, and the death leaves no text.
  if (text == 0) return;
  append(Utils::GetString(text, {fighterName(m.fighterId, false)}),
         Utils::GetTTSText(text, {fighterName(m.fighterId, true)}));
}

void BattleNarration::onGoWild(const msg::SGoWild& m) {
  // Keeps counts below 1 out of mGoWild. onRound erases an entry when it reaches exactly 1, so a
  // lower count would not be removed there.
  if (m.goWildRound < 1) return;
  // A fighter that is already wild has its count replaced, not added to.
  mGoWild[m.fighterId] = m.goWildRound;
  append(Utils::GetString(TTS_ENTER_GO_WILD, {fighterName(m.fighterId, false), m.goWildRound}),
         Utils::GetTTSText(TTS_ENTER_GO_WILD,
                           {fighterName(m.fighterId, true), Spoken(m.goWildRound)}));
}

// --- The fighters ------------------------------------------------------------------------------

void BattleNarration::addFighter(const msg::FighterInfo& info) {
  // An empty string means the fighter was added; any other text is the reason, which becomes the
  // message of the exception.
  const std::string why = mFighters.addFighter(info, mSelfSide);
  if (!why.empty()) Fail(why);
}

// --- The lines ---------------------------------------------------------------------------------

void BattleNarration::append(const std::string& display, const std::string& spoken) {
  // Both forms grow together, which keeps the two lists parallel when flush pushes them. Nothing
  // reaches the record until then.
  mOneTrickEffect += display + ",";
  mOneTrickEffectTTS += spoken + ",";
}

// Grants the first kMaxNarrated changes of a kind their own text. Later ones return false and are
// gathered as a count and a sum, which flush writes out.
bool BattleNarration::narrated(Summed& kind, std::int64_t amount) {
  if (kind.written < ActionHpChanged::kMaxNarrated) {
    ++kind.written;
    return true;
  }
  ++kind.more;
  kind.total = engine::Sum(kind.total, amount);
  return false;
}

void BattleNarration::flush() {
  // The changes past the narrated ones, each kind in one line: their count and their total.
  for (const auto& [kind, text] : {std::pair{&mDamages, ActionHpChanged::TTS_MORE_DAMAGE},
                                   std::pair{&mCures, ActionHpChanged::TTS_MORE_CURE}}) {
    if (kind->more == 0) continue;
    append(Utils::GetString(text, {kind->more, kind->total}),
           Utils::GetTTSText(text, {Spoken(kind->more), Spoken(kind->total)}));
  }
  // Reset along with the buffers, so the narration limit applies to each event line separately.
  mDamages = mCures = {};
  // Pushed even when empty; a caller that wants no blank line has to test first, as
  // onRoundBalanceEnd does.
  mCurrentJson.RoundListTxt.push_back(mOneTrickEffect);
  mCurrentJson.RoundListTTS.push_back(mOneTrickEffectTTS);
  mOneTrickEffect.clear();
  mOneTrickEffectTTS.clear();
}

void BattleNarration::addLine(const std::string& display, const std::string& spoken) {
  // Goes straight into the lists, past the event buffers; parts pending there stay and land in a
  // later line.
  mCurrentJson.RoundListTxt.push_back(display);
  mCurrentJson.RoundListTTS.push_back(spoken);
}

void BattleNarration::insertLine(std::size_t index, const std::string& display,
                                 const std::string& spoken) {
  auto& txt = mCurrentJson.RoundListTxt;
  auto& tts = mCurrentJson.RoundListTTS;
  // The index is capped at the list's size, so inserting past the end appends instead of forming
  // an invalid iterator.
  txt.insert(txt.begin() + static_cast<std::ptrdiff_t>(std::min(index, txt.size())), display);
  tts.insert(tts.begin() + static_cast<std::ptrdiff_t>(std::min(index, tts.size())), spoken);
}

// --- The recorder's entry ----------------------------------------------------------------------

void BattleRecord::fillClass() {
  const std::int64_t roleId = hub::Role().RoleId();
  // The own side as the battle manager holds it when the result arrives.
  BattleNarration narration(listBattleRecordMessage, roleId, [roleId]() -> std::optional<int> {
    // Asked only when Run reaches the result message. A role the manager does not know gives no
    // side, which makes the pass fail.
    const msg::FighterInfo* own = BattleMgr::Instance().GetFighterInfo(roleId);
    if (own == nullptr) return std::nullopt;
    return own->side;
  });
  // Run may throw; the assignment then does not happen, and the recorder's previous record stays
  // as it was.
  mCurrentJson = narration.Run();
  // The recorder's clock: the device's UTC time, which the tests set.
  mCurrentJson.Time = RecordTime();
}

}  // namespace battle
