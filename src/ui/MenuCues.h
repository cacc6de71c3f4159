#pragma once
// MenuCues: the short sound cues of the gesture menus, each a cfg::Consts sound id. The menus
// only announce them: OnCue carries the cfg::AudioCfg id of a sound to play once as a 2D sound,
// and the composition root hands it to the audio engine.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

namespace ui {

struct MenuCues {
  static engine::Event<int> OnCue;
  static void PlayAudioSwipeLeft();
  static void PlayAudioSwipeRight();
  static void PlayAudioTouchMenuSelect();
  // Bar sound idx 0..9 (AUDIO_CFG_ID_BAR01..BAR10); any other idx plays nothing.
  static void PlayAudioTouchListSelect(int idx);
  // Empties OnCue (tests).
  static void Reset();
};

}  // namespace ui
