/*
 * Keeps two flags for each kind of hint: whether it is present and whether its reminder is
 * switched on. The Raw queries read presence, the Final ones also need the switch, and both
 * respect the function that may gate a kind. Install makes ProjectUtils' initialisation create the
 * component, whose OnCreated publishes the instance and resets the flags. Tick plays the hint
 * sound when the player is idle, a reminder is due and the interval has passed.
 */
#include "login/HintController.h"

#include "config/Consts.h"
#include "engine/Clock.h"
#include "login/OnlineMgr.h"
#include "shell/ProjectUtils.h"
#include "engine/Resets.h"
#include "hub/IGuide.h"

const engine::Resets::Entry kResetEntry("HintController", engine::Resets::kLogin, &HintController::ResetHooks);

namespace {

using HT = HintController::HintType;

constexpr HT kStronger[] = {HT::EmbedGem, HT::BetterEquip, HT::UpgradeBuddy, HT::FightBuddy,
                            HT::Exercise};
constexpr HT kGift[] = {HT::PermanentRecharge, HT::EverydayRecharge, HT::StageRecharge, HT::Fund};
// The kinds that ring (every kind but Notice).
constexpr HT kReminded[] = {HT::Mail,           HT::Message,           HT::EmbedGem,
                            HT::BetterEquip,    HT::UpgradeBuddy,      HT::FightBuddy,
                            HT::Exercise,       HT::Achievement,       HT::FriendApply,
                            HT::FactionApply,   HT::TavernFreeTime,    HT::PermanentRecharge,
                            HT::EverydayRecharge, HT::StageRecharge,   HT::Fund,
                            HT::Sign};

// With no hook set, Idle's callers pass the fallback that does not block the reminder: false for a
// plot or battle, true for an empty queue or free control.
bool Hook(const std::function<bool()>& f, bool fallback) {
  return f ? f() : fallback;
}

}  // namespace

HintController::Hooks& HintController::GetHooks() {
  static Hooks hooks;
  return hooks;
}

HintController* HintController::Instance() {
  return sInstance;
}

void HintController::OnCreated() {
  sInstance = this;
  Init();
}

void HintController::OnDestroyed() {
  // Compared first so that the end of an older component does not clear a newer one that has
  // already taken its place.
  if (sInstance == this) sInstance = nullptr;
}

void HintController::Install() {
  // Joined once per start: the tests' resets empty the list between two starts.
  static engine::Event<>::Token token = 0;
  // The former handler is removed before the new one is added; otherwise a second Install would
  // leave two, and each would add a component.
  ProjectUtils::OnInited.Remove(token);
  token = ProjectUtils::OnInited.Add([] {
    if (ProjectUtils* pu = ProjectUtils::ins())
      pu->Owner().AddComponent<HintController>();  // initialised on creation
  });
}

// A result of 0 means the kind has no gate, so Mail, for example, shows whatever functions are
// open.
int HintController::FunctionOf(HintType type) {
  switch (type) {
    case HT::Message:
    case HT::FriendApply:
      return 14;  // Friend
    case HT::EmbedGem:
      return 18;  // Gem
    case HT::BetterEquip:
      return 5;  // FirstEquip
    case HT::UpgradeBuddy:
    case HT::TavernFreeTime:
      return 4;  // Buddy
    case HT::Exercise:
      return 6;  // Forge
    case HT::FightBuddy:
      return 24;  // GetBuddy
    case HT::FactionApply:
      return 23;  // Faction
    default:
      return 0;
  }
}

void HintController::Init() {
  mDicType2Has.clear();
  mDicType2Switch.clear();
  for (int i = 0; i < static_cast<int>(HT::Num); ++i) {
    mDicType2Has[static_cast<HT>(i)] = false;
    mDicType2Switch[static_cast<HT>(i)] = true;
  }
}

// Turns the switch back on as well, so a hint silenced by SwitchOff can ring again when it is
// activated anew.
void HintController::ActivateHint(HintType type) {
  // Num bounds the loop in Init and is no kind itself; writing it would add a stray entry to the
  // maps.
  if (type == HT::Num) return;
  mDicType2Has[type] = true;
  mDicType2Switch[type] = true;
}

void HintController::FreezeHint(HintType type) {
  if (type == HT::Num) return;
  mDicType2Has[type] = false;
  mDicType2Switch[type] = true;
}

// Silences without removing: after ActivateHint(Mail) and SwitchOff(Mail), the Raw query is still
// true and the Final one false.
void HintController::SwitchOff(HintType type) {
  if (type == HT::Num) return;
  mDicType2Switch[type] = false;
}

bool HintController::getHintSwitch(HintType type) const {
  auto it = mDicType2Switch.find(type);
  return it != mDicType2Switch.end() && it->second;
}

bool HintController::HasSpecificHintRaw(HintType type) const {
  const int fn = FunctionOf(type);
  // A closed function hides the flag without clearing it, so a BetterEquip hint set while function
  // 5 is closed appears once it opens. Without the hook no kind is gated.
  if (fn != 0 && GetHooks().isFunctionOpen && !GetHooks().isFunctionOpen(fn)) return false;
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
  // Notice is asked separately because kReminded, the list of kinds that ring, leaves it out.
  if (HasSpecificHintRaw(HT::Notice)) return true;
  for (HT t : kReminded)
    if (HasSpecificHintRaw(t)) return true;
  // The hint panel lists the spouse's news: the category is there for them too.
  return Hook(GetHooks().spouseHasNew, false);
}

bool HintController::Idle() const {
  const Hooks& h = GetHooks();
  // OnlineMgr is asked only when no online hook is set.
  const bool online = h.online ? h.online()
                               : OnlineMgr::Ins().GetOnlineStatus() == OnlineMgr::OnlineStatus::Online;
  return online &&
         !hub::Guide().IsGuiding() && !Hook(h.plotPlaying, false) &&
         !Hook(h.inBattle, false) && Hook(h.queueEmpty, true) && Hook(h.controllable, true);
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
  // The clock's seconds are turned into the interval's milliseconds. With an interval of 60000 and
  // a last sound at 100 s, 130 s gives 30000 and stays silent, while 160 s gives 60000 and rings.
  if ((now - mLastPlayTime) * 1000 < cfg::Consts::HINT_INTERVAL_TIME) return;
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_HINT, 1, 0, {});
  // Updated only when the sound is played, so time spent busy counts towards the interval and an
  // overdue hint rings on the first idle Tick.
  mLastPlayTime = static_cast<float>(now);
}
