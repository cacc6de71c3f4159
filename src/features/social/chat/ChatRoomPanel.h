#pragma once
// ChatRoomPanel: the screen of a world or faction voice chat room, shown by the chat panel once
// the server has let the player in. While it shows, every clip posted in the room (and every
// clip of the player's team) is played as it arrives, the player posts clips by holding the
// layout's record button ("m_chat/btn_chat", a VoiceRecord control), and a swipe up (back to the
// chat panel) or down (every panel closes) leaves the room on the server. It has no menu: it
// speaks the room's kind on entry and a refused post, nothing else, and a double tap does nothing.
//
// Only the clips of its own button are posted: an upload another control asked for never
// reaches the room. In the faction station's room, while the station mutes it, a member below
// the elders' posts hears that the room is muted and nothing is sent.
//
// The team's clip list holds one listener: showing sets it to this panel alone and hiding
// empties it, whoever set it last. The record button's control asks the chat manager before it
// records and says the cool-down's warning itself, so a press within the room's cool-down is
// warned once (the panel adds no warning of its own, which would say it twice).
//
// Main thread only.

#include <any>
#include <string>

#include "audio/VoiceRecord.h"
#include "engine/Gestures.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

namespace social {

class ChatRoomPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ChatRoomPanel";

  // Texts: the names of the two room kinds, the entry line (the kind's name), the refused post
  // in the muted station room.
  static constexpr int TTSID_WORLDROOM = 2018;
  static constexpr int TTSID_FACTIONROOM = 2019;
  static constexpr int TTS_ENTER_CHAT = 2039;
  static constexpr int TTS_TIP_IN_BANNEDING = 3391;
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
  void OnReceiveRoomChat(const std::string& url);
  void OnTeamChat(const std::string& url);
  void OnSwipeEnd(const engine::Gesture& gesture);

  // The layout's "m_chat" and its record button "m_chat/btn_chat".
  shell::RecordButton mButton;
};

}  // namespace social
