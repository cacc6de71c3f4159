#pragma once
// How the panels of the service maps (the upgrade, the forge, the jewelry's intensify and its
// forge) end a visit: once the role has arrived elsewhere, or when it never reached the service
// map, a swipe up hides the panel and a swipe down closes every panel with its spoken cue. One
// place, so no panel of them is left shown and silent.
// Main thread only.

#include "shell/ProjectUtils.h"
#include "ui/View.h"

namespace bag {

inline void EndServiceMapVisit(ui::View& panel, bool up) {
  if (up)
    panel.Hide();
  else
    ProjectUtils::CloseAllPanel(&panel, true, false);
}

}  // namespace bag
