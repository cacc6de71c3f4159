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
  static inline engine::Event<int> OnCue{"MenuCues.OnCue"};
  static void PlayAudioSwipeLeft();
  static void PlayAudioSwipeRight();
  static void PlayAudioTouchMenuSelect();
  // Bar sound idx 0..9 (AUDIO_CFG_ID_BAR01..BAR10); any other idx plays nothing.
  static void PlayAudioTouchListSelect(int idx);
  // Empties OnCue (tests).
  static void Reset() { OnCue.Clear(); }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kMenuCuesResetEntry{"ui::MenuCues", engine::Resets::kUi,
                                                       &MenuCues::Reset};

}  // namespace ui
