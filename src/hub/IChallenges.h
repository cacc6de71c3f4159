#pragma once
// IChallenges: what the challenges, world events and dream mode answer for the spots they place
// on a map: the world boss fight, the cannibal contest's pick-up, the spot grabbing and the
// dream floors; and what a battle's result tells of the cannibal contest and the dream mode.

#include <string>

#include "engine/NotAvailable.h"
#include "engine/Routine.h"
#include "hub/Hub.h"

namespace hub {

class IChallenges {
 public:
  static constexpr const char* kProvider = "Challenges";
  static constexpr const char* kAnsweredBy = "challenges";
  virtual ~IChallenges() = default;

  // Starts a dream play (DreamEvent::OnStartDream answers; a role in a team hears why not).
  virtual void StartDream(int /*dreamPlayId*/) { engine::NotAvailable("DreamManager.StartDream"); }

  // The team leader chose a grab spot (the grab map's panel handles it).
  virtual void TriggerGrabSpot(int /*spotCfgId*/) {
    engine::NotAvailable("GrabEvent.OnTriggerGrabSpot");
  }
  // Asks to fight the world boss of a spot; false when nothing was asked (the answer,
  // BossEvent.OnFightBoss, will not come then).
  virtual bool FightBoss(int /*spotCfgId*/) {
    engine::NotAvailable("BossMgr.FightBoss");
    return false;
  }
  // Picks up the contest item of a spot; false when nothing was asked.
  virtual bool CannibalPickUpSpot(int /*spotCfgId*/) {
    engine::NotAvailable("CannibalMgr.PickUpSpot");
    return false;
  }
  // A dream spot's battle or random event (the spot's type code).
  virtual void DreamBattelOrRandom(int /*spotCfgId*/, int /*spotType*/) {
    engine::NotAvailable("DreamManager.DreamBattelOrRandom");
  }
  // Goes on to the next floor of the dream play in progress.
  virtual void EnterNewFloor() { engine::NotAvailable("DreamManager.EnterNewFloor"); }
  // The end of the dream at a spot, as a routine the spot runs on its own object; an empty
  // routine (nothing to run) until dream mode answers.
  virtual engine::Routine DreamEnd(int /*spotCfgId*/) {
    engine::NotAvailable("DreamManager.DreamEnd");
    return {};
  }
  // The result text of the last cannibal-contest fight, in spoken form when tts is set.
  virtual std::string CannibalBattleResult(bool /*tts*/) {
    engine::NotAvailable("CannibalMgr.GetBattleResult");
    return {};
  }
  // The dream play is at a skill level (DreamEvent.OnShowDreamLevel carries it).
  virtual bool DreamIsSkillLevel() { return false; }
};

// The installed provider, or the defaults above.
inline IChallenges& Challenges() {
  return Hub::Get<IChallenges>();
}

}  // namespace hub
