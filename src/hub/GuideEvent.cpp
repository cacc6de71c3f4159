/*
 * Defines the guide's one shared event, which carries no data, and registers its reset.
 */
#include "hub/GuideEvent.h"

engine::Event<> GuideEvent::OnStartRestrainEvent{"GuideEvent.OnStartRestrainEvent"};

void GuideEvent::Reset() {
  OnStartRestrainEvent.Clear();
}

const engine::Resets::Entry kGuideEventResetEntry{"GuideEvent", engine::Resets::kApp,
                                                  &GuideEvent::Reset};
