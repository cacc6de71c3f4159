/*
 * Runs a callback within Play; an empty one just finishes.
 */
#include "features/battle/ActionSimple.h"

ActionSimple::ActionSimple(ActionController* controller) : Oskaro::Action(controller) {
  mID = -1;
}

void ActionSimple::Play() {
  m_bPlaying = true;
  if (Do) Do();
  Finish();
}
