// UiServices: what the view framework and the gesture menus need of other subsystems. What the
// views ask is a source those subsystems register at start; what they only announce goes out as
// an event the subsystems join.
//
// Sources (unset: the flag reads false, the text comes from the table):
// - isGuideSelecting: the guide controller's flag that the first one-finger swipe on a gesture
//   menu selects entry 0 (the guide subsystem registers it).
// - getString: the text of a strings-table row (defaults to cfg::Strings; an id with no row
//   gives the empty text).
//
// Events: OnGuideSelectionUsed (a gesture menu has sent a swipe to entry 0; the guide clears
// its flag) and OnLockCameraRotate (lock or unlock the scene camera's rotation; the world joins
// it); the menus' sound cues are MenuCues::OnCue (ui/MenuCues.h). Reset() clears them all
// (tests).
#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"

namespace ui {

struct UiServices {
  static inline std::function<bool()> isGuideSelecting;
  static inline std::function<std::string(int id)> getString;
  static inline engine::Event<> OnGuideSelectionUsed{"UiServices.OnGuideSelectionUsed"};
  static inline engine::Event<bool> OnLockCameraRotate{"UiServices.OnLockCameraRotate"};

  static std::string GetString(int id);
  static bool IsGuideSelecting() { return isGuideSelecting ? isGuideSelecting() : false; }

  static void Reset();
};
// The sources and lists live in this header: the entry is here too, so it exists wherever they
// are used.
inline const engine::Resets::Entry kUiServicesResetEntry{"ui::UiServices", engine::Resets::kUi,
                                                         &UiServices::Reset};

}  // namespace ui
