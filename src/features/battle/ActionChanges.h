#pragma once
// The actions that carry a change of fighters into their records and voice it: health (a cry
// per blow, the damage spoken), deaths, attack and defence, buffs, a flight, a summon, fighters
// going wild.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/battle/Action.h"
#include "features/battle/BattleMsg.h"

namespace battle {

// The blows of one trick or one round's balance: the first kMaxNarrated each cry in their own
// HIT_DURATION slot and have their damage spoken; the records of the rest change at once, and
// their damage is summed in one line (TTS_MORE_DAMAGE: their count and the total), so that a
// server's flood of changes is heard in seconds, not hours. The battle's record narrates its
// event lines by the same cap (BattleNarration), heals summed by TTS_MORE_CURE.
class ActionHpChanged : public Oskaro::Action {
 public:
  static constexpr std::size_t kMaxNarrated = 10;
  static constexpr int TTS_MORE_DAMAGE = 1500;
  static constexpr int TTS_MORE_CURE = 1501;

  using Oskaro::Action::Action;
  using Oskaro::Action::Add;
  void Add(std::shared_ptr<msg::SHpChanged> msg) { mListMsg.push_back(std::move(msg)); }
  void Play() override;

  std::vector<std::shared_ptr<msg::SHpChanged>> mListMsg;
  bool mPlayHitNumFinished = false;
  bool mPlayHitAudioFinished = false;

 private:
  engine::Routine playHitAudio();
  engine::Routine playHitNum();
};

class ActionDie : public Oskaro::Action {
 public:
  using Oskaro::Action::Action;
  using Oskaro::Action::Add;
  void Add(std::shared_ptr<msg::SDie> msg) { mListMsg.push_back(std::move(msg)); }
  void Play() override;

  std::vector<std::shared_ptr<msg::SDie>> mListMsg;
  int mFinishedNum = 0;

 private:
  engine::Routine play(std::shared_ptr<msg::SDie> msg);
};

// The four attack and defence changes, and the two buff events: one message each, applied in
// Play.
template <class M>
class ActionOneMessage : public Oskaro::Action {
 public:
  using Oskaro::Action::Action;
  void Init(const M& m) { msg = m; }
  M msg;
};

class ActionPhysicalAtkChanged : public ActionOneMessage<msg::SPhysicalAtkChanged> {
 public:
  using ActionOneMessage::ActionOneMessage;
  void Play() override;
};
class ActionMagicAtkChanged : public ActionOneMessage<msg::SMagicAtkChanged> {
 public:
  using ActionOneMessage::ActionOneMessage;
  void Play() override;
};
class ActionPhysicalDefChanged : public ActionOneMessage<msg::SPhysicalDefChanged> {
 public:
  using ActionOneMessage::ActionOneMessage;
  void Play() override;
};
class ActionMagicDefChanged : public ActionOneMessage<msg::SMagicDefChanged> {
 public:
  using ActionOneMessage::ActionOneMessage;
  void Play() override;
};
class ActionAddBuff : public ActionOneMessage<msg::SAddBuff> {
 public:
  using ActionOneMessage::ActionOneMessage;
  void Play() override;
};
class ActionRemoveBuff : public ActionOneMessage<msg::SRemoveBuff> {
 public:
  using ActionOneMessage::ActionOneMessage;
  void Play() override;
};
class ActionFlee : public ActionOneMessage<msg::SFlee> {
 public:
  using ActionOneMessage::ActionOneMessage;
  void Play() override;
};

class ActionSummon : public Oskaro::Action {
 public:
  using Oskaro::Action::Action;
  void Init(std::int64_t summonerId, const msg::FighterInfo& fighterInfo) {
    mSummonerId = summonerId;
    mFighterInfo = fighterInfo;
  }
  void Play() override;

  std::int64_t mSummonerId = 0;
  msg::FighterInfo mFighterInfo;
};

class ActionGoWild : public Oskaro::Action {
 public:
  static constexpr int TTS_BATTLE_SELF = 1402;
  static constexpr int TTS_BATTLE_ENEMY = 1403;
  static constexpr int TTS_GO_WILD = 1497;

  using Oskaro::Action::Action;
  void Init(std::vector<std::int64_t> listGoWildFighterId, int goWildRound) {
    mListGoWildFighterId = std::move(listGoWildFighterId);
    mGoWildRound = goWildRound;
  }
  void Play() override;

  std::vector<std::int64_t> mListGoWildFighterId;
  int mGoWildRound = 0;

 private:
  engine::Routine speak(std::string text);
};

}  // namespace battle
