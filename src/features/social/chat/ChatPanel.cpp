/*
 * Leads the player by touch and speech from the kind of chat, through room or channel types, to a
 * numbered room, and asks ChatManager to enter it. The current stage decides whether a grid or a
 * list is shown and which index counts: menuIndex for grids, mlistIndex for lists. Gestures change
 * the stage or index, then fill() redraws and bounds the index before tips() speaks the choice.
 * Entering is asynchronous: the manager sends the request, its answer comes back as a ChatEvents
 * event, and the room or channel panel opens on that event, not on the double tap.
 */
#include "features/social/chat/ChatPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/SocialEnums.h"
#include "config/SocialTables.h"
#include "features/social/chat/ChatEvents.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/chat/ChatMsg.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "shell/ClosedFunction.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace social {

namespace {

ChatManager& Mgr() {
  return ChatManager::Instance();
}

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

// A number read as a numeral, and one read digit by digit.
std::string Numeral(int n) {
  return Utils::GetNumberTTSText(n);
}
std::string Digits(int n) {
  return Utils::GetNumberTTSText(n, true);
}

// An index kept within a list of `count` entries (0 for an empty one).
int Within(int index, int count) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. Within(9, 4) gives 3 and Within(5, 0) gives 0, so an empty list still has to be
  // checked before it is indexed.
  return std::clamp(index, 0, std::max(count - 1, 0));
}

bool Open(int function) {
  return hub::Guide().IsFunctionOpen(function);
}

// Entries() returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<int> kNoEntries;

}  // namespace

// --- Life cycle -------------------------------------------------------------------------------

void ChatPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void ChatPanel::onInit() {
  InitMenuAndList();
  HideBoth();
  initMenus();
}

void ChatPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // Drops a page announcement left over from the last showing.
  ttsPageInfo = false;
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinMenu([this](int index) { OnSelect(index); });
  JoinList([this](int index) { OnSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(ChatEvents::OnEnterWorldRoom, [this](int result) { onEnterWorldChatRoom(result); });
  Join(ChatEvents::OnEnterChatChannel, [this] { onEnterChatChannel(); });
  Join(ChatEvents::OnGetChatRoomPeopleNum, [this] { onGetRoomPeopleNum(); });
  Join(ChatEvents::OnEnterFactionRoom, [this](int result) { onEnterFactionChatRoom(result); });
  HideBoth();
  HoldRoleControl();
  mStage = Stage::chatType;
  mlistIndex = 0;
  // Makes the first tip name the stage before the chosen entry.
  mFirstTime = true;
  // The entry chosen at the last use, as long as the first stage still has it.
  menuIndex = Within(menuIndex, static_cast<int>(chatTypeList.size()));
  fill();
  tips();
}

// Sets the flag again so that a repeat includes the stage's name, not just the entry.
void ChatPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

void ChatPanel::initMenus() {
  // The lists below are appended to, so a second run would double their entries.
  if (mMenusBuilt) return;
  mMenusBuilt = true;
  // Without the table the list stays empty and the world stage says that chat is not open. Room
  // numbers elsewhere are positions in this list plus one, not row ids.
  if (const auto* rows = cfg::ChatRoom::GetAllList())
    for (const auto& row : *rows)
      if (row) worldChatRoomList.push_back(row->id);

  const bool faction = Open(kFunctionFaction);
  const bool world = Open(kFunctionWorldChannel);
  const bool friends = Open(kFunctionFriendChannel);
  const bool team = Open(kFunctionTeamChannel);
  // Each text list has a button list beside it, filled in the same order: the first is shown and
  // spoken, the second tells OnDoubleTap what the same index means. An entry added to one needs
  // its partner in the other.
  if (friends) {
    chatChannelList.push_back(FRIEND_CHANNEL);
    chatChannelButtonList.push_back(ChatChannelType::friend_);
  }
  if (team) {
    chatChannelList.push_back(TEAM_CHANNEL);
    chatChannelButtonList.push_back(ChatChannelType::team);
  }
  if (faction || world) {
    chatTypeList.push_back(CHAT_ROOM);
    chatTypeButtonList.push_back(ChatType::room);
  }
  if (friends || team) {
    chatTypeList.push_back(CHAT_CHANNEL);
    chatTypeButtonList.push_back(ChatType::channel);
  }
  if (world) {
    chatRoomlList.push_back(WORLD_ROOM);
    chatRoomButtonList.push_back(ChatRoomType::world);
  }
  // The function being open is not enough; the player must also belong to a faction. If he does
  // not and the world function is closed, the room entry is still offered, but its next stage is
  // empty and says so.
  if (faction && hub::Faction().FactionId() > 0) {
    chatRoomlList.push_back(FACTION_ROOM);
    chatRoomButtonList.push_back(ChatRoomType::faction);
    factionChatRoomList = {FACTION_ROOM_1, FACTION_ROOM_2};
  }
}

const std::vector<int>& ChatPanel::Entries(Stage stage) const {
  switch (stage) {
    case Stage::chatType:
      return chatTypeList;
    case Stage::chatRoomType:
      return chatRoomlList;
    case Stage::chatChannelType:
      return chatChannelList;
    case Stage::worldRoomList:
      return worldChatRoomList;
    case Stage::factionRoomList:
      return factionChatRoomList;
  }
  // Reached only by a value outside the enumeration.
  return kNoEntries;
}

// Doubles as the test for the kind of stage: a pointer means a grid, null means one of the two
// room lists. An empty grid still gives a pointer, so callers check for entries separately.
const std::vector<int>* ChatPanel::GridTexts() const {
  switch (mStage) {
    case Stage::chatType:
    case Stage::chatRoomType:
    case Stage::chatChannelType:
      return &Entries(mStage);
    default:
      return nullptr;
  }
}

// --- Filling and speaking ---------------------------------------------------------------------

void ChatPanel::fill() {
  if (const std::vector<int>* texts = GridTexts()) {
    const int n = static_cast<int>(texts->size());
    // Bounded even when there is no menu widget, because speech and double taps use the index too.
    menuIndex = Within(menuIndex, n);
    if (mTouchMenu != nullptr) {
      mTouchMenu->Init(n, menuIndex, mStage == Stage::chatType ? 2 : 3);
      for (int i = 0; i < n; ++i)
        mTouchMenu->SetLabel(i, Utils::GetString((*texts)[static_cast<std::size_t>(i)]));
    }
    ShowGrid();
    return;
  }
  if (mStage == Stage::worldRoomList) {
    const int count = WorldRoomCount();
    mlistIndex = Within(mlistIndex, count);
    const shell::Pager pager(count, LIST_NUM_PER_PAGE);
    // The widget holds one page, so its selection is relative to the page's first room, while
    // mlistIndex counts over all rooms.
    const int first = pager.First(pager.PageOf(mlistIndex));
    const int shown = pager.Size(pager.PageOf(mlistIndex));
    if (mTouchList != nullptr) {
      mTouchList->Init(shown, mlistIndex - first, true, false);
      for (int i = 0; i < shown; ++i) {
        const auto* row =
            cfg::ChatRoom::Get(worldChatRoomList[static_cast<std::size_t>(first + i)]);
        // Numbering runs on across pages, and a missing row leaves the number with an empty name.
        mTouchList->SetLabel(i, std::to_string(first + i + 1) + "、" + (row ? row->name : ""));
      }
    }
  } else {
    // The faction rooms are not paged, so here the widget's index and mlistIndex are the same.
    const int count = FactionRoomCount();
    mlistIndex = Within(mlistIndex, count);
    if (mTouchList != nullptr) {
      mTouchList->Init(count, mlistIndex, true, false);
      for (int i = 0; i < count; ++i)
        mTouchList->SetLabel(i, Utils::GetString(factionChatRoomList[static_cast<std::size_t>(i)]));
    }
  }
  ShowBar();
}

std::string ChatPanel::People(int people) {
  // Zero or a negative count is spoken as an empty room.
  return people > 0 ? T(ROOM_PEOPLE_NUM, {Numeral(people)}) : T(ROOM_EMPTY);
}

std::string ChatPanel::WorldRoomTip(int room) const {
  // `room` counts from 1 and is not checked here; tips() calls this only once it knows that the
  // list has entries.
  const auto* row = cfg::ChatRoom::Get(worldChatRoomList[static_cast<std::size_t>(room - 1)]);
  const std::string name = row ? Utils::GetTTSText(row->name, row->namePinYin) : std::string();
  return Numeral(room) + "," + name + "," + People(Mgr().WorldRoomPeople(room));
}

void ChatPanel::tips() {
  // Read and cleared at once, on every path, so the stage's name is spoken one time and later
  // choices give just the entry.
  const bool first = mFirstTime;
  mFirstTime = false;
  std::string text;
  if (const std::vector<int>* texts = GridTexts()) {
    const int intro = mStage == Stage::chatType       ? CHAT
                      : mStage == Stage::chatRoomType ? CHAT_ROOM
                                                      : CHAT_CHANNEL;
    if (first) text = T(intro) + ",";
    // Nothing to choose: the stage says that chat is not open rather than nothing.
    text += texts->empty() ? T(CHAT_NOT_OPEN)
                           : T((*texts)[static_cast<std::size_t>(
                                 Within(menuIndex, static_cast<int>(texts->size())))]);
    SpeakTip(text);
    return;
  }
  // The manager counts rooms from 1, the list from 0.
  const int n = mlistIndex + 1;
  if (mStage == Stage::worldRoomList) {
    const int count = WorldRoomCount();
    if (count == 0) {
      SpeakTip(T(WORLD_ROOM) + "," + T(CHAT_NOT_OPEN));
      return;
    }
    const shell::Pager pager(count, LIST_NUM_PER_PAGE);
    const int page = pager.PageOf(mlistIndex) + 1;
    // The opening tip already contains the page, so the shorter page notice is left to later tips.
    if (first) {
      const int pages = pager.Pages();
      text = T(WORLD_ROOM) + "," + T(PAGE_COUNT, {Digits(pages), Digits(page)}) + ",";
    } else if (ttsPageInfo) {
      // Cleared on use: the page number is spoken once after a turn, and further choices on that
      // page name just the room.
      ttsPageInfo = false;
      text = T(PAGE_NUMBER, {Digits(page)});
    }
    SpeakTip(text + WorldRoomTip(n));
    return;
  }
  // Has to be settled before the list is indexed below.
  if (factionChatRoomList.empty()) {
    SpeakTip(T(FACTION_ROOM) + "," + T(CHAT_NOT_OPEN));
    return;
  }
  if (first) text = T(FACTION_ROOM) + ",";
  text += T(factionChatRoomList[static_cast<std::size_t>(mlistIndex)]) + "," +
          People(Mgr().FactionRoomPeople(n));
  SpeakTip(text);
}

// --- Gestures ---------------------------------------------------------------------------------

void ChatPanel::OnSelect(int index) {
  switch (mStage) {
    case Stage::worldRoomList:
      // `index` is relative to the page shown; the division finds that page's first room. With 4 a
      // page and mlistIndex 6, index 3 gives 6 / 4 * 4 + 3 = 7. A touch past the last room lands
      // on the last one.
      mlistIndex =
          Within(mlistIndex / LIST_NUM_PER_PAGE * LIST_NUM_PER_PAGE + index, WorldRoomCount());
      break;
    case Stage::factionRoomList: {
      const cfg::ChatCfg* limits = cfg::ChatCfg::First();
      // The table can allow fewer rooms than the panel lists: with factionRoomNum 1, index 1
      // becomes 0 and the first room stays chosen. Without the table the list's own length is the
      // limit.
      const int last = limits ? limits->factionRoomNum - 1 : FactionRoomCount() - 1;
      mlistIndex = Within(std::min(index, last), FactionRoomCount());
      break;
    }
    default:
      // Stored unchecked; tips() bounds it when reading and OnDoubleTap() refuses it when out of
      // range.
      menuIndex = index;
      break;
  }
  tips();
}

bool ChatPanel::OnSwipeLeft2Fingers() {
  if (mStage == Stage::worldRoomList) {
    const shell::Pager pager(WorldRoomCount(), LIST_NUM_PER_PAGE);
    const std::optional<int> next = shell::TurnPage(pager.PageOf(mlistIndex), +1, pager.Pages());
    // With no further page, neither the index nor the page notice has changed yet, and nothing is
    // redrawn or spoken.
    if (!next) return false;
    // A turn always lands on the new page's first room.
    mlistIndex = pager.First(*next);
    ttsPageInfo = true;
  }
  fill();
  tips();
  return true;
}

bool ChatPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mStage == Stage::worldRoomList) {
    const shell::Pager pager(WorldRoomCount(), LIST_NUM_PER_PAGE);
    const std::optional<int> prev = shell::TurnPage(pager.PageOf(mlistIndex), -1, pager.Pages());
    if (!prev) return false;
    mlistIndex = pager.First(*prev);
    ttsPageInfo = true;
  }
  fill();
  // Without two fingers the page turns silently, and its number waits in ttsPageInfo for the next
  // tip.
  if (twoFingers) tips();
  return true;
}

void ChatPanel::EnterStage(Stage stage) {
  mStage = stage;
  // Only the grid index starts over; whoever enters a room list sets mlistIndex himself.
  menuIndex = 0;
  fill();
  tips();
}

void ChatPanel::OnDoubleTap() {
  ProjectUtils::PlayAudioDoubleTap();
  // The tip that follows a double tap names the stage it leads to. OnStepBack() does not set this,
  // so going back speaks just the entry.
  mFirstTime = true;
  // A negative index turns into a huge unsigned value, so the size checks below catch it as well.
  const std::size_t selected = static_cast<std::size_t>(menuIndex);
  switch (mStage) {
    case Stage::chatType:
      if (selected >= chatTypeButtonList.size()) return;
      if (chatTypeButtonList[selected] == ChatType::room) {
        // Asks for fresh counts; the step to the room types is taken in onGetRoomPeopleNum() when
        // they arrive.
        Mgr().getRoomPeopleNum();
        EnterStage(Stage::chatType);
      } else {
        EnterStage(Stage::chatChannelType);
      }
      return;
    case Stage::chatRoomType:
      if (selected >= chatRoomButtonList.size()) return;
      mlistIndex = 0;
      EnterStage(chatRoomButtonList[selected] == ChatRoomType::world ? Stage::worldRoomList
                                                                     : Stage::factionRoomList);
      return;
    case Stage::chatChannelType:
      if (selected >= chatChannelButtonList.size()) return;
      // Either channel function opens both channels.
      Refused(Mgr().enterChatChannel(chatChannelButtonList[selected] == ChatChannelType::friend_
                                         ? cfg::ChatType::FriendChannel
                                         : cfg::ChatType::TeamChannel),
              shell::FunctionClosed(ChatManager::kFunctionFriendChannel) &&
                  shell::FunctionClosed(ChatManager::kFunctionTeamChannel));
      return;
    case Stage::worldRoomList:
      if (WorldRoomCount() == 0) return;
      // A request that was sent brings no speech here; the outcome is heard through OnEnterRoom().
      Refused(Mgr().enterWorldRoom(mlistIndex + 1),
              shell::FunctionClosed(ChatManager::kFunctionWorldChannel));
      return;
    case Stage::factionRoomList:
      if (FactionRoomCount() == 0) return;
      Refused(Mgr().enterFactionRoom(mlistIndex + 1),
              shell::FunctionClosed(ChatManager::kFunctionFaction));
      return;
  }
}

void ChatPanel::Refused(bool sent, bool functionClosed) {
  // Once the request is out, the server's answer speaks for itself. Otherwise the tip tells a
  // closed function from a request that failed for another reason.
  if (sent) return;
  SpeakTip(functionClosed ? shell::ClosedFunctionText(true, CHAT_NOT_OPEN) : T(ENTER_FAILED));
}

void ChatPanel::OnStepBack() {
  switch (mStage) {
    case Stage::chatType:
      Hide();
      return;
    case Stage::worldRoomList:
    case Stage::factionRoomList:
      // Both room lists lead back to the room types, and from there one more step reaches the
      // first stage, where the panel closes.
      EnterStage(Stage::chatRoomType);
      return;
    case Stage::chatRoomType:
    case Stage::chatChannelType:
      EnterStage(Stage::chatType);
      return;
  }
}

// --- Answers ----------------------------------------------------------------------------------

void ChatPanel::onGetRoomPeopleNum() {
  // The manager stores the counts before it raises this event, so the room tips can read them
  // straight away.
  EnterStage(Stage::chatRoomType);
}

void ChatPanel::onEnterWorldChatRoom(int result) {
  OnEnterRoom(result);
}

void ChatPanel::onEnterFactionChatRoom(int result) {
  OnEnterRoom(result);
}

void ChatPanel::OnEnterRoom(int result) {
  // The manager already has the new room by now and holds incoming clips while nobody listens, so
  // none are missed while the panel loads.
  if (result == chat::msg::ChatResult::Success)
    ShowChildView(kRoomPanel);
  else
    SpeakTip(T(result == chat::msg::ChatResult::RoomFull ? ROOM_FULL : ENTER_FAILED));
}

void ChatPanel::onEnterChatChannel() {
  // Needs no check, as the channel answer carries no result.
  ShowChildView(kChannelPanel);
}

}  // namespace social
