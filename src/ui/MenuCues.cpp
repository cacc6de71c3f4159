/*
 * Maps each menu action to a sound id from cfg::Consts and raises OnCue with it; no sound is
 * played here, so without a listener the calls have no effect.
 */
#include "ui/MenuCues.h"

#include "config/Consts.h"

namespace ui {

namespace {
void Play(int id) {
  MenuCues::OnCue.Raise(id);
}
}  // namespace

void MenuCues::PlayAudioSwipeLeft() {
  Play(cfg::Consts::AUDIO_CFG_ID_SWIPE_LEFT);
}
void MenuCues::PlayAudioSwipeRight() {
  Play(cfg::Consts::AUDIO_CFG_ID_SWIPE_RIGHT);
}
void MenuCues::PlayAudioTouchMenuSelect() {
  Play(cfg::Consts::AUDIO_CFG_ID_TOUCH_SELECT);
}
void MenuCues::PlayAudioTouchListSelect(int idx) {
  // Listing the ids one by one means they need not be consecutive in the configuration. Index 0
  // gives BAR01 and index 9 gives BAR10.
  const int ids[10] = {cfg::Consts::AUDIO_CFG_ID_BAR01, cfg::Consts::AUDIO_CFG_ID_BAR02,
                       cfg::Consts::AUDIO_CFG_ID_BAR03, cfg::Consts::AUDIO_CFG_ID_BAR04,
                       cfg::Consts::AUDIO_CFG_ID_BAR05, cfg::Consts::AUDIO_CFG_ID_BAR06,
                       cfg::Consts::AUDIO_CFG_ID_BAR07, cfg::Consts::AUDIO_CFG_ID_BAR08,
                       cfg::Consts::AUDIO_CFG_ID_BAR09, cfg::Consts::AUDIO_CFG_ID_BAR10};
  // Guards the array access below, so a caller may pass an unchecked column.
  if (idx < 0 || idx > 9) return;
  Play(ids[idx]);
}

engine::Event<int> MenuCues::OnCue{"MenuCues.OnCue"};

void MenuCues::Reset() {
  OnCue.Clear();
}

const engine::Resets::Entry kMenuCuesResetEntry{"ui::MenuCues", engine::Resets::kUi,
                                                &MenuCues::Reset};

}  // namespace ui
