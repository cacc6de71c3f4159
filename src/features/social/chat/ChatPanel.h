#pragma once
// ChatPanel: the spoken entrance to voice chat. The player chooses between the chat rooms (the
// numbered world rooms of cfg::ChatRoom and the two rooms of his faction) and the chat channels
// (the friend and the team channel); the panel asks the chat manager to enter the chosen one and
// shows the room panel (ChatRoomPanel) or the channel panel (ChatChannelPanel) as its child once
// the server has let the player in. A swipe up on the first stage hides it (its opener shows
// again), a swipe down closes every panel.
//
// Stages: the grid of the two kinds, the grid of the room kinds, the grid of the channels, the
// bar list of world rooms (pages of 10) and the bar list of the faction rooms. Choosing the rooms
// asks the server for the people in every room; the room kinds follow when the counts arrive, and
// every room is spoken with its people. The entries are decided once, when the panel object is
// first initialised, by the functions open then and the player's faction.
//
// Only a successful entry opens the room panel: a full room and any other refusal are spoken and
// the player stays on the room list; a request the manager refuses (the function closed, a room
// number beyond the table) is spoken as a failed entry too. Without any open chat function the
// first stage says that chat is not open.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Gestures.h"
#include "shell/SpokenPanel.h"

namespace social {

class ChatPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ChatPanel";
  static constexpr const char* kRoomPanel = "ChatRoomPanel";
  static constexpr const char* kChannelPanel = "ChatChannelPanel";

  enum class Stage {
    chatType = 0,
    chatRoomType = 1,
    chatChannelType = 2,
    worldRoomList = 3,
    factionRoomList = 4
  };
  enum class ChatType { room = 0, channel = 1 };
  enum class ChatRoomType { world = 0, faction = 1 };
  enum class ChatChannelType { team = 0, friend_ = 1 };

  static constexpr int CHAT = 138;
  static constexpr int CHAT_ROOM = 2016;
  static constexpr int CHAT_CHANNEL = 2017;
  static constexpr int WORLD_ROOM = 2018;
  static constexpr int FACTION_ROOM = 2019;
  static constexpr int TEAM_CHANNEL = 2020;
  static constexpr int FRIEND_CHANNEL = 2021;
  static constexpr int ROOM_FULL = 2033;
  static constexpr int FIRST_PAGE = 2034;
  static constexpr int END_PAGE = 2035;
  static constexpr int FACTION_ROOM_1 = 2045;
  static constexpr int FACTION_ROOM_2 = 2046;
  static constexpr int ROOM_PEOPLE_NUM = 2051;
  static constexpr int ROOM_EMPTY = 2052;
  static constexpr int CHAT_NOT_OPEN = 2054;
  static constexpr int ENTER_FAILED = 2055;
  static constexpr int PAGE_COUNT = 3374;
  static constexpr int PAGE_NUMBER = 3367;
  static constexpr int LIST_NUM_PER_PAGE = 10;
  static constexpr int MENU_NUM_PER_PAGE = 12;

  // The functions the entries follow (cfg::Function).
  static constexpr int kFunctionFaction = 23;
  static constexpr int kFunctionWorldChannel = 31;
  static constexpr int kFunctionFriendChannel = 32;
  static constexpr int kFunctionTeamChannel = 37;

  // What the panel stands on (tests).
  Stage CurrentStage() const { return mStage; }
  int MenuIndex() const { return menuIndex; }
  int ListIndex() const { return mlistIndex; }
  // The entries of a stage: the text ids of a grid or of the faction rooms, the ChatRoom ids of
  // the world rooms.
  const std::vector<int>& Entries(Stage stage) const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void initMenus();
  void fill();
  void tips();
  void OnSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnDoubleTap();
  void OnStepBack() override;
  void onEnterWorldChatRoom(int result);
  void onEnterFactionChatRoom(int result);
  void onEnterChatChannel();
  void onGetRoomPeopleNum();
  // Stage `stage` with the first grid entry selected, filled and prompted.
  void EnterStage(Stage stage);
  void OnEnterRoom(int result);
  // A request the manager did not send (logged there) is told as a failed entry, or as the chat
  // not open yet while `functionClosed` (the function it needs is closed).
  void Refused(bool sent, bool functionClosed);

  // The grid of the current stage, or null on a bar list.
  const std::vector<int>* GridTexts() const;
  int WorldRoomCount() const { return static_cast<int>(worldChatRoomList.size()); }
  int FactionRoomCount() const { return static_cast<int>(factionChatRoomList.size()); }
  // The spoken people of a room: text 2051 with the number, or text 2052 when none.
  static std::string People(int people);
  std::string WorldRoomTip(int room) const;

  Stage mStage = Stage::chatType;
  int menuIndex = 0;
  int mlistIndex = 0;
  bool mFirstTime = true;
  bool ttsPageInfo = false;
  bool mMenusBuilt = false;

  std::vector<int> chatTypeList;
  std::vector<ChatType> chatTypeButtonList;
  std::vector<int> chatRoomlList;
  std::vector<ChatRoomType> chatRoomButtonList;
  std::vector<int> chatChannelList;
  std::vector<ChatChannelType> chatChannelButtonList;
  std::vector<int> worldChatRoomList;
  std::vector<int> factionChatRoomList;
};

}  // namespace social
