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
// What lies in other subsystems is reached through the hooks (unset: every function open, no
// plot, no battle, the queue empty, the role controllable, no spouse news); the composition
// root installs the pop-up queue's answer.
//
// Main thread only. Made by the project services on their persistent object.
#pragma once

#include <functional>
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

  struct Hooks {
    std::function<bool()> online;                      // unset: OnlineMgr's state is Online
    std::function<bool(int function)> isFunctionOpen;  // GuideMgr.IsFunctionOpen
    std::function<bool()> plotPlaying;                 // PlotController: a plot is playing
    std::function<bool()> inBattle;                    // BattleMgr: a battle is running
    std::function<bool()> queueEmpty;                  // ViewQueue: nothing queued or showing
    std::function<bool()> controllable;                // RoleController: the role can move
    std::function<bool()> spouseHasNew;                // SpouseManager: new interactions
  };
  static Hooks& GetHooks();
  static void ResetHooks() { GetHooks() = Hooks{}; }
  // The controller (the project services make it; null before).
  static HintController* Instance();
  // Puts it on the scene controllers' object as soon as the project services have made it.
  static void Install();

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
