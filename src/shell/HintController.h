// HintController: reminders of things that wait for the player.
//
// For each of 17 kinds it keeps whether something is pending and whether its reminder is
// switched on. Feature managers set (ActivateHint) and clear (FreezeHint) the flags as their
// messages arrive; the panels that deal with a kind switch its reminder off (SwitchOff). A kind
// tied to a game function counts as pending only while that function is open.
//
// While the player is idle (online, no guide, plot or battle, nothing queued or showing in the
// pop-up queue, the role controllable) the controller plays the hint sound (cfg::Consts
// AUDIO_CFG_ID_HINT) every cfg::Consts HINT_INTERVAL_TIME ms as long as a switched-on kind other
// than Notice is pending. A Notice alone never rings. The spouse's new interactions count
// towards the hint category (HasHintRaw) but never ring either.
//
// What lies in other subsystems is asked of their providers in the hub (the connection, the
// guide, the plot, the battle, the role, the spouse's news); the pop-up queue is the shell's own.
// While a provider's subsystem is not built its neutral answer holds: every function open, no
// plot, no battle, no spouse news, but also not online and the role not controllable, so that
// nothing rings before the game has started.
//
// Main thread only. Made by the project services on their persistent object.
#pragma once

#include <map>

#include "engine/Component.h"

class HintController : public engine::Component {
 public:
  enum class HintType {
    Notice = 0,
    Mail = 1,
    Message = 2,
    EmbedGem = 3,
    BetterEquip = 4,
    UpgradeBuddy = 5,
    Exercise = 6,
    FightBuddy = 7,
    Achievement = 8,
    FriendApply = 9,
    FactionApply = 10,
    TavernFreeTime = 11,
    PermanentRecharge = 12,
    EverydayRecharge = 13,
    StageRecharge = 14,
    Fund = 15,
    Sign = 16,
    Num = 17,
  };

  // The controller (the project services make it; null before).
  static HintController* Instance();

  // The function a kind needs open; 0 for none.
  static int FunctionOf(HintType type);

  float mLastPlayTime = 10;

  void Init();
  void ActivateHint(HintType type);
  void FreezeHint(HintType type);
  void SwitchOff(HintType type);
  bool getHintSwitch(HintType type) const;
  bool HasSpecificHintRaw(HintType type) const;
  bool hasSpecificHintFinal(HintType type) const;
  bool HasHintRaw() const;
  bool HasStrongerRaw() const;
  bool hasStrongerFinal() const;
  bool HasGiftRaw() const;
  bool hasGiftFinal() const;

  bool HasNoticeRaw() const { return HasSpecificHintRaw(HintType::Notice); }
  bool HasMailRaw() const { return HasSpecificHintRaw(HintType::Mail); }
  bool HasMessageRaw() const { return HasSpecificHintRaw(HintType::Message); }
  bool HasAchievementRaw() const { return HasSpecificHintRaw(HintType::Achievement); }
  bool HasFriendApplyRaw() const { return HasSpecificHintRaw(HintType::FriendApply); }
  bool HasFactionApplyRaw() const { return HasSpecificHintRaw(HintType::FactionApply); }
  bool HasTavernFreeTimeRaw() const { return HasSpecificHintRaw(HintType::TavernFreeTime); }
  bool HasSignRaw() const { return HasSpecificHintRaw(HintType::Sign); }
  bool hasMailFinal() const { return hasSpecificHintFinal(HintType::Mail); }
  bool hasMessageFinal() const { return hasSpecificHintFinal(HintType::Message); }
  bool hasAchievementFinal() const { return hasSpecificHintFinal(HintType::Achievement); }
  bool hasFriendApplyFinal() const { return hasSpecificHintFinal(HintType::FriendApply); }
  bool hasFactionApplyFinal() const { return hasSpecificHintFinal(HintType::FactionApply); }
  bool hasTavernFreeTimeFinal() const { return hasSpecificHintFinal(HintType::TavernFreeTime); }
  bool hasSignFinal() const { return hasSpecificHintFinal(HintType::Sign); }
  bool hasNoticeFinal() const { return hasSpecificHintFinal(HintType::Notice); }

  // Whether the reminder may sound now (the idle gates), and whether a kind asks for it.
  bool Idle() const;
  bool AnyReminderDue() const;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void Tick() override;

 private:
  static inline HintController* sInstance = nullptr;
  std::map<HintType, bool> mDicType2Has;
  std::map<HintType, bool> mDicType2Switch;
};
