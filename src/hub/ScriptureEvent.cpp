/*
 * Defines the scripture sale event and the application-level reset entry whose function drops all
 * its listeners.
 */
#include "hub/ScriptureEvent.h"

engine::Event<int, int, int> ScriptureEvent::OnSSellWuxue{"ScriptureEvent.OnSSellWuxue"};

void ScriptureEvent::Reset() {
  OnSSellWuxue.Clear();
}

const engine::Resets::Entry kScriptureEventResetEntry{"ScriptureEvent", engine::Resets::kApp,
                                                      &ScriptureEvent::Reset};
