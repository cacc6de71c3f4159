/*
 * Keeps two flags per hint kind, whether a hint is pending and whether its switch is on, and plays
 * a reminder sound while some pending hint is still switched on. The Raw queries look at the
 * pending flag and the kind's function; the Final ones also require the switch. Tick rings only if
 * Idle finds the player free and the interval since the last ring has passed. Init must have
 * filled both maps before the queries mean anything, which OnCreated sees to.
 */
#include "shell/HintController.h"

#include "config/Consts.h"
#include "config/TaskEnums.h"
#include "engine/Clock.h"
#include "hub/IBattle.h"
#include "hub/IConnection.h"
#include "hub/IGuide.h"
#include "hub/IPlot.h"
#include "hub/IRole.h"
#include "hub/IRelations.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"

namespace {

using HT = HintController::HintType;

constexpr HT kStronger[] = {HT::EmbedGem, HT::BetterEquip, HT::UpgradeBuddy, HT::FightBuddy,
                            HT::Exercise};
constexpr HT kGift[] = {HT::PermanentRecharge, HT::EverydayRecharge, HT::StageRecharge, HT::Fund};
// The kinds that ring (every kind but Notice).
constexpr HT kReminded[] = {HT::Mail,
                            HT::Message,
                            HT::EmbedGem,
                            HT::BetterEquip,
                            HT::UpgradeBuddy,
                            HT::FightBuddy,
                            HT::Exercise,
                            HT::Achievement,
                            HT::FriendApply,
                            HT::FactionApply,
                            HT::TavernFreeTime,
                            HT::PermanentRecharge,
                            HT::EverydayRecharge,
                            HT::StageRecharge,
                            HT::Fund,
                            HT::Sign};

}  // namespace

HintController* HintController::Instance() {
  return sInstance;
}

void HintController::OnCreated() {
  sInstance = this;
  Init();
}

void HintController::OnDestroyed() {
  // The check matters when a newer controller has already registered itself: destroying the older
  // one must not clear the newer one's pointer.
  if (sInstance == this) sInstance = nullptr;
}

// Names the function that must be open before a kind counts; 0 means the kind depends on none. A
// new kind tied to a function needs a case here, or its hint shows while the function is closed.
int HintController::FunctionOf(HintType type) {
  switch (type) {
    case HT::Message:
    case HT::FriendApply:
      return cfg::Function::Friend;
    case HT::EmbedGem:
      return cfg::Function::Gem;
    case HT::BetterEquip:
      return cfg::Function::FirstEquip;
    case HT::UpgradeBuddy:
    case HT::TavernFreeTime:
      return cfg::Function::Buddy;
    case HT::Exercise:
      return cfg::Function::Forge;
    case HT::FightBuddy:
      return cfg::Function::GetBuddy;
    case HT::FactionApply:
      return cfg::Function::Faction;
    default:
      return 0;
  }
}

void HintController::Init() {
  mDicType2Has.clear();
  mDicType2Switch.clear();
  // Num is the bound of the enum and not a kind, which is why the setters below ignore it.
  for (int i = 0; i < static_cast<int>(HT::Num); ++i) {
    mDicType2Has[static_cast<HT>(i)] = false;
    mDicType2Switch[static_cast<HT>(i)] = true;
  }
}

void HintController::ActivateHint(HintType type) {
  if (type == HT::Num) return;
  mDicType2Has[type] = true;
  // A new hint turns the switch on again, so an earlier SwitchOff silences a kind only until its
  // next activation.
  mDicType2Switch[type] = true;
}

void HintController::FreezeHint(HintType type) {
  if (type == HT::Num) return;
  mDicType2Has[type] = false;
  // The switch returns to its initial state along with the pending flag.
  mDicType2Switch[type] = true;
}

void HintController::SwitchOff(HintType type) {
  if (type == HT::Num) return;
  // The pending flag stays: after ActivateHint and SwitchOff on Mail, the Raw query is still true
  // while the Final one is false, so Mail no longer rings.
  mDicType2Switch[type] = false;
}

bool HintController::getHintSwitch(HintType type) const {
  auto it = mDicType2Switch.find(type);
  return it != mDicType2Switch.end() && it->second;
}

bool HintController::HasSpecificHintRaw(HintType type) const {
  const int fn = FunctionOf(type);
  // A closed function hides the hint without clearing it; the stored flag counts again as soon as
  // the function opens.
  if (fn != 0 && !hub::Guide().IsFunctionOpen(fn)) return false;
  auto it = mDicType2Has.find(type);
  return it != mDicType2Has.end() && it->second;
}

bool HintController::hasSpecificHintFinal(HintType type) const {
  return HasSpecificHintRaw(type) && getHintSwitch(type);
}

bool HintController::HasStrongerRaw() const {
  for (HT t : kStronger)
    if (HasSpecificHintRaw(t)) return true;
  return false;
}

bool HintController::hasStrongerFinal() const {
  for (HT t : kStronger)
    if (hasSpecificHintFinal(t)) return true;
  return false;
}

bool HintController::HasGiftRaw() const {
  for (HT t : kGift)
    if (HasSpecificHintRaw(t)) return true;
  return false;
}

bool HintController::hasGiftFinal() const {
  for (HT t : kGift)
    if (hasSpecificHintFinal(t)) return true;
  return false;
}

bool HintController::HasHintRaw() const {
  // Notice is asked separately because it is absent from kReminded, the list that AnyReminderDue
  // also walks; adding it there would make it ring.
  if (HasSpecificHintRaw(HT::Notice)) return true;
  for (HT t : kReminded)
    if (HasSpecificHintRaw(t)) return true;
  // The hint panel lists the spouse's news: the category is there for them too.
  return hub::Relations().SpouseHasNew();
}

bool HintController::Idle() const {
  const ViewQueue* queue = ViewQueue::Instance();
  // The queue, at hand, first: while it shows something no provider need be asked.
  const bool queueEmpty = queue == nullptr || (queue->IsEmpty() && !queue->IsShowing());
  return queueEmpty && hub::Connection().IsOnline() && !hub::Guide().IsGuiding() &&
         !hub::Plot().IsPlaying() && !hub::Battle().InBattle() && hub::Role().IsRoleControllable();
}

bool HintController::AnyReminderDue() const {
  for (HT t : kReminded)
    if (hasSpecificHintFinal(t)) return true;
  return false;
}

void HintController::Tick() {
  // Without the interval (no constants table) nothing rings rather than every frame.
  if (cfg::Consts::HINT_INTERVAL_TIME <= 0 || !Idle() || !AnyReminderDue()) return;
  const double now = engine::Clock::RealTime();
  // The clock runs in seconds and the interval in milliseconds. If the interval were 30000 and the
  // last ring at 100, a tick at 129 would stay silent and one at 130 would ring.
  if ((now - mLastPlayTime) * 1000 < cfg::Consts::HINT_INTERVAL_TIME) return;
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_HINT, 1, 0, {});
  // Only an actual ring moves this time, so the interval keeps running while the player is busy,
  // and an overdue reminder sounds on the first idle tick.
  mLastPlayTime = static_cast<float>(now);
}
