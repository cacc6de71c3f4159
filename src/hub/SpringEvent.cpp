/*
 * Defines the hot spring's reply events and clears all five together for an application-level
 * reset.
 */
#include "hub/SpringEvent.h"

engine::Event<int, int> SpringEvent::OnLeaveSpring{"SpringEvent.OnLeaveSpring"};
engine::Event<const std::string&> SpringEvent::OnSpringCurReward{"SpringEvent.OnSpringCurReward"};
engine::Event<int, const std::string&> SpringEvent::OnSSpringAll{"SpringEvent.OnSSpringAll"};
engine::Event<int> SpringEvent::OnSSpringPit{"SpringEvent.OnSSpringPit"};
// The records, like the spoken texts above, pass by const reference: a listener that needs them
// after the raise has to copy them.
engine::Event<const std::vector<hub::IActivities::SpringInterRecord>&>
    SpringEvent::OnSSpringInterRecord{"SpringEvent.OnSSpringInterRecord"};

void SpringEvent::Reset() {
  OnLeaveSpring.Clear();
  OnSpringCurReward.Clear();
  OnSSpringAll.Clear();
  OnSSpringPit.Clear();
  OnSSpringInterRecord.Clear();
}

const engine::Resets::Entry kSpringEventResetEntry{"SpringEvent", engine::Resets::kApp,
                                                   &SpringEvent::Reset};
