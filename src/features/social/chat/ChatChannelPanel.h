#pragma once
// ChatChannelPanel: the panel of the team or friend channel the player has entered through the
// chat panel, which opens it as its child "ChatChannelPanel" once the server has let the player
// in. The bar list names the speakers of the channel's clips, oldest first, in pages of 8, and
// speaks the selected clip with its age; a double tap on a clip opens the grid of actions on
// its speaker: listen, add as friend, show his role, black-list him, apply to his team or invite
// him to the player's. The layout's press-to-talk button ("m_chat/btn_chat", a VoiceRecord
// control) records a clip, and each clip that control uploads is posted to the channel (the
// control speaks the cool-down's warning on its press). The clips, the channel and the
// cool-downs are ChatManager's; the panel reads them and sends through the managers.
//
// A request a manager refuses without sending is said (text 1984), a friend request with the
// friend list full says so (1915) and an invitation with the team full too (2043): a refused
// action is never met with silence. The actions act on the clip they were offered for (a copy
// kept when the grid opens), so a clip that arrives while the grid shows, pushing the oldest out
// of a full list, never turns an action onto another speaker. A refill keeps the page and the
// bar where they still exist and pulls them back to the last ones otherwise.
//
// Each show starts on the clip list at page 0, bar 0; leaving by a swipe up or down also leaves
// the channel on the server. Main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/VoiceRecord.h"
#include "engine/Handle.h"
#include "features/social/chat/ChatMsg.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

namespace Net {
class Message;
}

namespace social {

class ChatChannelPanel : public shell::SpokenPanel {
 public:
  using ChannelChat = chat::msg::ChannelChat;
  static constexpr const char* kName = "ChatChannelPanel";
  // The child panel of the speaker's role.
  static constexpr const char* kCombatPanel = "OtherRoleCombatPanel";

  enum class Stage { ChatList = 0, Operation = 1 };
  enum class OperationType {
    listen = 0,
    addfriend = 1,
    showinfo = 2,
    addblack = 3,
    applayteam = 4,
    inviteteam = 5
  };

  // --- Texts -----------------------------------------------------------------------------------
  static constexpr int ENTER_CHAT = 2039;
  static constexpr int TEAM_CHANNEL = 2047;
  static constexpr int FRIEND_CHANNEL = 2048;
  static constexpr int NEW_MESSAGE = 2029;
  static constexpr int CHAT_INFO = 2040;
  static constexpr int CHAT_INFO_NEW = 2041;
  static constexpr int LISTEN = 2023;
  static constexpr int ADDFRIEND = 2024;
  static constexpr int ROLEINFO = 2025;
  static constexpr int INVITETEAM = 2026;
  static constexpr int ADDBLACK = 2027;
  static constexpr int APPLAYTEAM = 2028;
  static constexpr int HAS_MASKED = 2036;
  static constexpr int APPLY_TEAM = 2042;
  static constexpr int TTS_TEAM_FULL = 2049;
  static constexpr int TTS_TEAM_EXIST = 2050;
  static constexpr int TEAM_FULL = 2043;
  static constexpr int TTS_MY_FULL = 1915;
  static constexpr int TTS_ALREADY_FRIEND = 1936;
  // A request a manager refused without sending it (the manager logged why).
  static constexpr int TTS_REQUEST_NOT_SENT = 1984;

  // Bars on one page of the clip list.
  static constexpr int CHAT_PER_PAGE = 8;

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Stage CurrentStage() const { return mStage; }
  int PageIndex() const { return mPageIndex; }
  int ListIndex() const { return mListIndex; }
  int MenuIndex() const { return mMenuIndex; }
  const std::vector<int>& MenuList() const { return mMenuList; }
  const std::vector<OperationType>& OperationList() const { return operationTypeList; }
  bool GridShown() const;
  bool ListShown() const;
  bool RecordAreaShown() const;
  // The press-to-talk control on the record button.
  VoiceRecord* Record() const { return mButton.Record(); }
  // The last page of the current list ((n - 1) / 8; -1 outside a channel).
  int getTotalPageIndex() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnDestroyed() override;
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override;

 private:
  // --- Lists and prompts ----------------------------------------------------------------------
  void fill();
  void tips();
  void showList();
  void showMenu();
  // The current channel's clips (empty outside a channel).
  const std::vector<ChannelChat>& getChatList() const;
  // The selected clip, or null when the page holds none there.
  const ChannelChat* getChannelChat() const;
  void AddOperation(int text, OperationType type);
  void BuildOperations(const ChannelChat& chat);

  // --- Gestures -------------------------------------------------------------------------------
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnDoubleTap();
  void OnSelectList(int index);
  void OnSelectMenu(int index);
  bool OnSwipeLeft2FingersList();
  bool OnSwipeRight2FingersList(bool twoFingers);

  // --- Answers and the channel ----------------------------------------------------------------
  void OnReceiveChannelChat(const ChannelChat& chat);
  void OnMaskAdd();
  void OnApplyTeam(const Net::Message& msg);
  void OnInviteResult(int result);
  void OnUpload(const std::string& url);

  // --- Actions (ChatChannelPanelActions.cpp) --------------------------------------------------
  void DoOperation(OperationType type, const ChannelChat& chat);
  // A request the manager refused is said: that `function` (the one it needs, 0: none) is not
  // open yet while it is closed, else that the request was not sent.
  void Sent(bool sent, int function = 0);
  void listenChat(const ChannelChat& chat);
  void addFriend(const ChannelChat& chat);
  void showRoleInfo(const ChannelChat& chat);
  void addBlack(const ChannelChat& chat);
  void applyTeam(const ChannelChat& chat);
  void inviteTeam(const ChannelChat& chat);

  Stage mStage = Stage::ChatList;
  int mPageIndex = 0;
  int mListIndex = 0;
  int mMenuIndex = 0;
  // The menu level given to the grid.
  int MENU_LEVEL = 1;
  std::vector<int> mMenuList;
  std::vector<OperationType> operationTypeList;
  // The clip whose actions the grid offers.
  std::optional<ChannelChat> mChosen;

  // The record area and its press-to-talk button.
  shell::RecordButton mButton;
};

}  // namespace social
