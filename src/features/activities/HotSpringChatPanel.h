#pragma once
// HotSpringChatPanel: the voice talk strip that stays up while the player is on a hot spring
// map. Its layout's press-to-talk button ("m_button/btn_record", a VoiceRecord control) records
// a clip for the spring; each clip that control uploads goes to the spring through the spring
// manager, and the clips of the others in the spring are played by the manager. An upload asked
// for by another control never reaches the spring.
//
// The spring manager shows and hides it (ShowSpringChatPanelIfCan). It neither speaks nor takes
// gestures nor holds the role, so the world stays audible and controllable. Main thread only.

#include <any>
#include <string>

#include "audio/VoiceRecord.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

namespace activities {

class HotSpringChatPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "HotSpringChatPanel";
  static constexpr const char* kButton = "m_button/btn_record";

  // The press-to-talk control on the button (tests).
  VoiceRecord* Record() const { return mButton.Record(); }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  bool TipRepeats() const override { return false; }
  void OnDestroyed() override;

 private:
  shell::RecordButton mButton;
};

}  // namespace activities
