// UiServices: what the view framework and the gesture menus need of other subsystems, as
// hooks that those subsystems install at start.
//
// - playAudio: plays a cfg::AudioCfg sound once as a 2D sound (the audio subsystem installs
//   it). The menu cues below read their ids from cfg::Consts and go through it.
// - isGuideSelecting / setGuideSelecting: the guide controller's flag that the first
//   one-finger swipe on a gesture menu selects entry 0 (the guide subsystem installs them).
// - getString: the text of a strings-table row (defaults to cfg::Strings; an id with no row
//   gives the empty text).
// - lockCameraRotate: locks (true) or unlocks (false) the scene camera's rotation (the world
//   subsystem installs it).
//
// Unset hooks do nothing (the flag reads false). Reset() clears them all (tests).
#pragma once

#include <functional>
#include <string>

namespace ui {

struct UiServices {
  static inline std::function<void(int audioCfgId)> playAudio;
  static inline std::function<bool()> isGuideSelecting;
  static inline std::function<void(bool)> setGuideSelecting;
  static inline std::function<std::string(int id)> getString;
  static inline std::function<void(bool lock)> lockCameraRotate;

  static std::string GetString(int id);
  static bool IsGuideSelecting() { return isGuideSelecting ? isGuideSelecting() : false; }
  static void SetGuideSelecting(bool v) {
    if (setGuideSelecting) setGuideSelecting(v);
  }

  static void Reset();
};

// The short cues of the gesture menus, each a cfg::Consts sound id played through playAudio.
struct MenuCues {
  static void PlayAudioSwipeLeft();
  static void PlayAudioSwipeRight();
  static void PlayAudioTouchMenuSelect();
  // Bar sound idx 0..9 (AUDIO_CFG_ID_BAR01..BAR10); any other idx plays nothing.
  static void PlayAudioTouchListSelect(int idx);
};

}  // namespace ui
