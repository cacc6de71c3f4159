#pragma once
// TeamChatPanel: the small overlay that stays up while the player is in a team. Its layout's
// press-to-talk button ("m_chat/btn_chat", a VoiceRecord control) records a clip for the whole
// team; each clip that control uploads goes to the team through the team manager, and the clips
// other members post are played through the voice-message controller. While it is up it also
// plays the cue that the two team tournaments ask for.
//
// The team manager shows and hides it (ShowTeamChatPanelIfCan, HideTeamChatPanel); the panel
// never decides to show itself. Asked to show while the faction fight panel is up, it hides at
// once and joins nothing.
//
// Only the clips of its own button are sent: an upload asked for by another control (a private
// message, a room of the chat) never reaches the team. The team's clip list holds one listener:
// showing sets it to this panel alone, and hiding empties it, whoever set it last.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <string>

#include "audio/VoiceRecord.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

namespace social {

class TeamChatPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "TeamChatPanel";
  static constexpr const char* kFactionFightPanel = "FactionFightPanel";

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
  void OnUpload(const std::string& url);
  void OnTeamChat(const std::string& url);
  void OnPlayAudio(int play);
  void OnPlaySpouseFightAudio(int play);

  // The layout's "m_chat" and its record button "m_chat/btn_chat".
  shell::RecordButton mButton;
};

}  // namespace social
