#pragma once
// MountShipPanel: the one-time notice that the mounts have opened. The guide queues it (kind
// MountShip) right after the open-function notice of the mount function; when its turn comes
// the queue shows it. Shown, it holds the role still, puts text TTS_MOUNTSHIPTIPS on
// "m_menu/txt_content", plays the open cue and speaks the text; it hides when that speech ends,
// at once when the speech is refused or empty, so the queue never waits for a speech that does
// not come. Hiding gives the role back, ends the queue's pop-up and plays the close cue. It has
// no menu and reacts to no gesture.
//
// Main thread only.

#include <any>

#include "shell/SpokenPanel.h"

class MountShipPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MountShipPanel";
  static constexpr int TTS_MOUNTSHIPTIPS = 10717;

  engine::SceneObject* m_menu = nullptr;
  engine::SceneObject* txt_content = nullptr;

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }
};
