// UiServices: what the view framework and the gesture menus need of other subsystems, as
// hooks that those subsystems install at start.
//
// - isGuideSelecting / setGuideSelecting: the guide controller's flag that the first
//   one-finger swipe on a gesture menu selects entry 0 (the guide subsystem installs them).
// - getString: the text of a strings-table row (defaults to cfg::Strings; an id with no row
//   gives the empty text).
//
// Unset hooks do nothing (the flag reads false). Reset() clears them all (tests).
//
// What the views only announce goes out as events: MenuCues::OnCue (a cfg::AudioCfg sound to
// play once as a 2D sound; the composition root hands it to the audio engine) and
// OnLockCameraRotate (lock or unlock the scene camera's rotation; the world joins it).
#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"

namespace ui {

struct UiServices {
  static inline std::function<bool()> isGuideSelecting;
  static inline std::function<void(bool)> setGuideSelecting;
  static inline std::function<std::string(int id)> getString;
  static inline engine::Event<bool> OnLockCameraRotate{"UiServices.OnLockCameraRotate"};

  static std::string GetString(int id);
  static bool IsGuideSelecting() { return isGuideSelecting ? isGuideSelecting() : false; }
  static void SetGuideSelecting(bool v) {
    if (setGuideSelecting) setGuideSelecting(v);
  }

  static void Reset();
};

// The short cues of the gesture menus, each a cfg::Consts sound id played through playAudio.
struct MenuCues {
  static inline engine::Event<int> OnCue{"MenuCues.OnCue"};
  static void PlayAudioSwipeLeft();
  static void PlayAudioSwipeRight();
  static void PlayAudioTouchMenuSelect();
  // Bar sound idx 0..9 (AUDIO_CFG_ID_BAR01..BAR10); any other idx plays nothing.
  static void PlayAudioTouchListSelect(int idx);
};

}  // namespace ui
