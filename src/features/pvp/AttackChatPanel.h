#pragma once
// AttackChatPanel: the small panel that stays up on the siege battleground and holds the
// press-to-talk button ("m_button/btn_record", a VoiceRecord control). Each clip that control
// uploads goes to the player's camp through AttackMgr; an upload asked for by another control
// never reaches the camp. The camp's clips are played by the manager; the panel speaks nothing
// and leaves the role's control alone.
//
// AttackMgr shows it at the start of a match and on rejoining, after every close of all panels
// on a siege map, and hides it at the end of the match and on other maps. Main thread only.

#include <any>
#include <string>

#include "audio/VoiceRecord.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

namespace pvp {

class AttackChatPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AttackChatPanel";
  static constexpr const char* kRecordButton = "m_button/btn_record";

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

}  // namespace pvp
