// The chat channel panel's frame: the layout, what a show joins and a hide leaves, the clip list
// and the action grid with their prompts, the selection, the page turns, the swipes, the channel's
// news and the answers to the requests the actions send.

#include "features/social/chat/ChatChannelPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/SocialEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/social/StartupSeconds.h"
#include "features/social/chat/ChatEvents.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/friends/FriendEvent.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamMsg.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace social {

namespace {

ChatManager& Chat() {
  return ChatManager::Instance();
}

// A name the speaker chose, spoken with its pinyin twin and made safe for speech.
std::string SpokenName(const chat::msg::ChannelChat& chat) {
  // Neutralising runs last, over the finished text, so it covers the name and the pinyin alike.
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(chat.name, chat.namePinyin));
}

// A missing object counts as not shown, so the three questions below answer false for a part the
// layout lacks.
bool Active(const engine::SceneObject* obj) {
  return obj != nullptr && obj->ActiveSelf();
}

void SetActive(engine::SceneObject* obj, bool active) {
  if (obj != nullptr) obj->SetActive(active);
}

}  // namespace

bool ChatChannelPanel::GridShown() const {
  return Active(m_menus);
}

bool ChatChannelPanel::ListShown() const {
  return Active(m_list);
}

bool ChatChannelPanel::RecordAreaShown() const {
  return Active(mButton.Area());
}

// --- Life cycle -------------------------------------------------------------------------------

void ChatChannelPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  mButton.Bind(Owner(), kName);
  ViewManager::GetInstance().addView(this);
}

void ChatChannelPanel::onInit() {
  InitMenuAndList();
  ShowBar();
  SetActive(mButton.Area(), true);
}

void ChatChannelPanel::OnDestroyed() {
  // onHide leaves the uploads too; this covers a panel that is destroyed without being hidden
  // first.
  mButton.LeaveUploads();
  SpokenPanel::OnDestroyed();
}

void ChatChannelPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnSelectMenu(index); });
  JoinList([this](int index) { OnSelectList(index); });
  JoinListPages([this] { return OnSwipeLeft2FingersList(); },
                [this](bool twoFingers) { return OnSwipeRight2FingersList(twoFingers); });
  Join(ChatEvents::OnReceiveChannelChat,
       [this](const ChannelChat& chat) { OnReceiveChannelChat(chat); });
  // Joined on the button and not through Join, which is why onHide and OnDestroyed each have to
  // leave it by hand.
  mButton.JoinUploads(
      WhileAlive<const std::string&>([this](const std::string& url) { OnUpload(url); }));
  Join(FriendEvent::OnInviteResult, [this](int result) { OnInviteResult(result); });
  Join(ChatEvents::OnMaskAdd, [this] { OnMaskAdd(); });
  Join(TeamEvent::OnApplyTeam, [this](const Net::Message& msg) { OnApplyTeam(msg); });

  // Reset before fill(), which reads the stage and both indices: every show starts at the first
  // clip of the first page, not where the last one ended.
  mPageIndex = 0;
  mListIndex = 0;
  mMenuIndex = 0;
  mChosen.reset();
  mStage = Stage::ChatList;
  fill();

  // 0 means neither channel; the tip is then spoken with an empty channel name.
  int channel = 0;
  if (Chat().chatType == cfg::ChatType::FriendChannel) channel = FRIEND_CHANNEL;
  if (Chat().chatType == cfg::ChatType::TeamChannel) channel = TEAM_CHANNEL;
  SpeakTip(Utils::GetTTSText(ENTER_CHAT, {channel != 0 ? Utils::GetTTSText(channel) : ""}));
}

void ChatChannelPanel::onHide(ui::ViewType) {
  mButton.LeaveUploads();
}

// In the list there is something to repeat only while a clip is selected; an empty list has none.
bool ChatChannelPanel::TipRepeats() const {
  return mStage == Stage::Operation || getChannelChat() != nullptr;
}

// --- Lists and prompts ------------------------------------------------------------------------

const std::vector<ChatChannelPanel::ChannelChat>& ChatChannelPanel::getChatList() const {
  // Static because the function returns a reference: a local vector would be gone before the
  // caller reads it.
  static const std::vector<ChannelChat> kNone;
  if (Chat().chatType == cfg::ChatType::FriendChannel) return Chat().friendChannelList();
  if (Chat().chatType == cfg::ChatType::TeamChannel) return Chat().teamChannelList();
  return kNone;
}

// The index of the last page, not the number of pages, and -1 outside a channel. With 5 clips a
// page, 11 clips give 10 / 5 = 2, and an empty channel gives -1 / 5 = 0, as the division truncates
// toward zero.
int ChatChannelPanel::getTotalPageIndex() const {
  const int type = Chat().chatType;
  if (type != cfg::ChatType::FriendChannel && type != cfg::ChatType::TeamChannel) return -1;
  return (static_cast<int>(getChatList().size()) - 1) / CHAT_PER_PAGE;
}

// The result points into the manager's list, so it holds only until that list changes; code that
// needs the clip for longer copies it.
const ChatChannelPanel::ChannelChat* ChatChannelPanel::getChannelChat() const {
  const auto& list = getChatList();
  const long index = static_cast<long>(mPageIndex) * CHAT_PER_PAGE + mListIndex;
  // The row is checked against the page size as well as the list: with 5 a page, row 5 of page 0
  // would otherwise reach the first clip of page 1.
  if (mListIndex < 0 || mListIndex >= CHAT_PER_PAGE || index < 0 ||
      index >= static_cast<long>(list.size()))
    return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

void ChatChannelPanel::fill() {
  if (mStage == Stage::Operation)
    showMenu();
  else
    showList();
}

void ChatChannelPanel::showMenu() {
  ShowGrid();
  SetActive(mButton.Area(), false);
  // Set even when there is no touch menu, since tips() and OnDoubleTap use it to index the action
  // lists.
  mMenuIndex = 0;
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mMenuList.size());
  mTouchMenu->Init(n, 0, MENU_LEVEL);
  for (int i = 0; i < n; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mMenuList[static_cast<std::size_t>(i)]));
}

void ChatChannelPanel::showList() {
  ShowBar();
  SetActive(mButton.Area(), true);
  if (mTouchList == nullptr) return;
  // Outside a channel the list is empty: no bar of an earlier channel stays.
  const auto& list = getChatList();
  // The list may have become shorter since the page was chosen. The inner max matters outside a
  // channel, where the last page is -1 and std::clamp would get an upper bound below its lower
  // one, which is undefined.
  mPageIndex = std::clamp(mPageIndex, 0, std::max(0, getTotalPageIndex()));
  const shell::Pager pager(static_cast<int>(list.size()), CHAT_PER_PAGE);
  const int first = pager.First(mPageIndex);
  const int count = pager.Size(mPageIndex);
  // The bar stays where the page still has one; a shorter page pulls it back to its last.
  mListIndex = std::clamp(mListIndex, 0, std::max(0, count - 1));
  mTouchList->Init(count, mListIndex, true, false);
  for (int i = 0; i < count; ++i)
    mTouchList->SetLabel(i, list[static_cast<std::size_t>(first + i)].name);
}

void ChatChannelPanel::tips() {
  if (mStage == Stage::Operation) {
    if (mMenuIndex >= 0 && mMenuIndex < static_cast<int>(mMenuList.size()))
      SpeakTip(Utils::GetTTSText(mMenuList[static_cast<std::size_t>(mMenuIndex)]));
    return;
  }
  const ChannelChat* chat = getChannelChat();
  if (chat == nullptr) return;
  // Both times must be on the start-up clock. Whole minutes only: 59 seconds give 0 and the
  // wording for a new clip, 125 seconds give 2.
  const std::int64_t minutes = (WholeSecondsNow() - chat->time) / 60;
  if (minutes != 0)
    SpeakTip(Utils::GetTTSText(CHAT_INFO, {SpokenName(*chat), Utils::GetNumberTTSText(minutes)}));
  else
    SpeakTip(Utils::GetTTSText(CHAT_INFO_NEW, {SpokenName(*chat)}));
}

// --- Gestures ---------------------------------------------------------------------------------

void ChatChannelPanel::OnSelectList(int index) {
  // While the actions are up, a list selection must not move mListIndex, and tips() would speak an
  // action instead of the clip.
  if (mStage != Stage::ChatList) return;
  mListIndex = index;
  tips();
}

// Stores the index unchecked; tips() and OnDoubleTap test its range before they use it.
void ChatChannelPanel::OnSelectMenu(int index) {
  mMenuIndex = index;
  tips();
}

// Turns the page only in the list stage. With the actions up it redraws them, which selects the
// first again, speaks it and answers true.
bool ChatChannelPanel::OnSwipeLeft2FingersList() {
  if (mStage == Stage::ChatList) {
    // Compares with the last page's index, so >= also stops the turn outside a channel, where that
    // index is -1.
    if (mPageIndex >= getTotalPageIndex()) {
      ProjectUtils::AlreadyLastPage();
      return false;
    }
    ++mPageIndex;
    mListIndex = 0;
  }
  fill();
  tips();
  return true;
}

bool ChatChannelPanel::OnSwipeRight2FingersList(bool twoFingers) {
  if (mStage == Stage::ChatList) {
    if (mPageIndex == 0) {
      ProjectUtils::AlreadyFirstPage();
      return false;
    }
    --mPageIndex;
    mListIndex = 0;
  }
  fill();
  // The tip is left to the two-finger swipe here, while the turn to the next page speaks every
  // time.
  if (twoFingers) tips();
  return true;
}

// The two lists run in parallel: entry i of mMenuList labels the action at i of operationTypeList,
// so they must grow and be emptied together.
void ChatChannelPanel::AddOperation(int text, OperationType type) {
  mMenuList.push_back(text);
  operationTypeList.push_back(type);
}

// The first double tap on a clip opens its actions, the next one runs the selected action. The tap
// sound plays only after the checks, so a tap with nothing to act on stays silent.
void ChatChannelPanel::OnDoubleTap() {
  if (mStage == Stage::Operation) {
    if (!mChosen || mMenuIndex < 0 || mMenuIndex >= static_cast<int>(operationTypeList.size()))
      return;
    ProjectUtils::PlayAudioDoubleTap();
    // A copy: the action's answer may change the lists while it runs.
    const ChannelChat chat = *mChosen;
    DoOperation(operationTypeList[static_cast<std::size_t>(mMenuIndex)], chat);
    return;
  }
  const ChannelChat* chat = getChannelChat();
  if (chat == nullptr) return;
  ProjectUtils::PlayAudioDoubleTap();
  // A copy, because the pointer leads into the manager's list, which may change while the actions
  // are open.
  mChosen = *chat;
  BuildOperations(*mChosen);
  // Changed only after the actions are built: fill() picks the screen by the stage, and showMenu
  // draws the labels from mMenuList.
  mStage = Stage::Operation;
  fill();
  tips();
}

// Down closes all panels and quits the chat from either stage. Up goes one step back: from the
// actions to the list, and from the list out of the panel, which quits the chat too.
void ChatChannelPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (gesture.swipe == engine::SwipeDirection::Down) {
    ProjectUtils::CloseAllPanel(this, true, false);
    Chat().quit();
    return;
  }
  if (gesture.swipe != engine::SwipeDirection::Up) return;
  if (mStage == Stage::Operation) {
    mStage = Stage::ChatList;
    mChosen.reset();
    fill();
    tips();
    return;
  }
  Hide();
  Chat().quit();
}

// --- The channel and the answers --------------------------------------------------------------

void ChatChannelPanel::OnReceiveChannelChat(const ChannelChat& chat) {
  SpeakTip(SpokenName(chat) + Utils::GetTTSText(NEW_MESSAGE));
  // Redraws whichever stage is up. In the list, page and row are kept within range; with the
  // actions open, the selection returns to the first action.
  fill();
}

void ChatChannelPanel::OnMaskAdd() {
  SpeakTip(Utils::GetTTSText(HAS_MASKED));
  // The stage has to change before fill(), or the actions for the dropped clip would be drawn
  // again.
  mStage = Stage::ChatList;
  mChosen.reset();
  fill();
}

void ChatChannelPanel::OnApplyTeam(const Net::Message& msg) {
  // The same list carries the answers to applying through a role: not this panel's.
  const auto* reply = dynamic_cast<const team::msg::SApplyTeam*>(&msg);
  if (reply == nullptr) return;
  switch (reply->result) {
    case team::msg::SApplyTeam::Success:
      SpeakTip(Utils::GetTTSText(APPLY_TEAM));
      break;
    case team::msg::SApplyTeam::Full:
      SpeakTip(Utils::GetTTSText(TTS_TEAM_FULL));
      break;
    case team::msg::SApplyTeam::NotExist:
      SpeakTip(Utils::GetTTSText(TTS_TEAM_EXIST));
      break;
    // Other results are passed over without a spoken line.
    default:
      break;
  }
}

void ChatChannelPanel::OnInviteResult(int result) {
  // The panel passes in its own line for someone who is already a friend; a result of 0 means
  // there is nothing to say.
  const int text = ::FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND);
  if (text != 0) SpeakTip(Utils::GetTTSText(text));
}

// Sends the clip to the channel as soon as its upload is done, whichever stage is showing.
void ChatChannelPanel::OnUpload(const std::string& url) {
  Chat().chat2Channel(url);
}

}  // namespace social
