/*
 * Checks and sends the player's chat requests, keeps the cool-down clocks and answers queries on
 * what is held. Init copies the limits and joins the message handlers; Shutdown undoes the
 * joining, and ClearRoleState empties the role's data. Requests with several conditions test them
 * in order and stop at the first that fails. Asking to enter or leave a place does not change
 * chatType here: those requests await a reply, and chatType selects the clock and the cool-down
 * that room posts and warnings use.
 */
#include "features/social/chat/ChatManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "features/social/SocialRequests.h"
#include "features/social/StartupSeconds.h"
#include "features/social/friends/FriendMsg.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"

using namespace chat::msg;

namespace social {

using requests::Refuse;
using requests::SendAlone;
using requests::SendAwaiting;

namespace {

// Between test cases: no handlers, nothing held.
const engine::Resets::Entry kResetEntry("ChatManager", engine::Resets::kFeatures + 1,
                                        [] { ChatManager::Instance().Reset(); });

bool Open(int function) {
  return hub::Guide().IsFunctionOpen(function);
}

// The refusal of a closed function, logged with `line`.
bool RefuseClosed(int function, const std::string& line) {
  return Refuse(!Open(function), line);
}

bool ChannelsOpen() {
  return Open(ChatManager::kFunctionFriendChannel) || Open(ChatManager::kFunctionTeamChannel);
}

// A text fit to send: trimmed, not empty together with the url, at most CHAT_MAX_LENGTH UTF-16
// units. Empty when it is not.
std::optional<std::string> Sendable(const std::string& text, const std::string& url) {
  std::string trimmed(engine::text::Trim(text));
  if (trimmed.empty() && url.empty()) return std::nullopt;
  // The limit is raised to at least 0 before the cast: a negative one would otherwise turn into a
  // huge unsigned number and let any length pass.
  if (engine::text::Utf16Length(trimmed) >
      static_cast<std::size_t>(std::max(0, cfg::Consts::CHAT_MAX_LENGTH)))
    return std::nullopt;
  // This may be an empty string when a url is given, so callers test the optional and not the
  // text.
  return trimmed;
}

// Speaks a text of the strings table at Normal.
void SpeakText(int id) {
  if (TTSController* tts = ProjectUtils::GetTTSController())
    tts->Synthesis(Utils::GetTTSText(id), TTSController::Normal);
}

}  // namespace

ChatManager& ChatManager::Instance() {
  static ChatManager instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void ChatManager::Init() {
  // Leaves the handlers of an earlier Init first, so that calling Init again does not join them
  // twice.
  Shutdown();
  const cfg::ChatCfg* limits = cfg::ChatCfg::First();
  const cfg::ChatCDCfg* coolDowns = cfg::ChatCDCfg::First();
  // Without a row no room can be entered and no cool-down holds: the server still decides.
  chatCfg = limits != nullptr ? *limits : cfg::ChatCfg{};
  cdCfg = coolDowns != nullptr ? *coolDowns : cfg::ChatCDCfg{};
  if (limits == nullptr || coolDowns == nullptr)
    engine::Log::Error("[ChatManager.Init] no chat limits or cool-downs in the tables");
  mTeamChannelList.clear();
  mFriendChannelList.clear();
  mDicRoleId2PrivateChatList.clear();
  // The results of JoinHandler are what Shutdown calls, so a handler joined outside this list
  // would not be left by it.
  leaveHandlers_ = {
      Net::JoinHandler(&ChatManager::onSChatInfo),
      Net::JoinHandler(&ChatManager::onSEnterWorldChatRoom),
      Net::JoinHandler(&ChatManager::onSEnterFactionChatRoom),
      Net::JoinHandler(&ChatManager::onSEnterChatChannel),
      Net::JoinHandler(&ChatManager::onSQuitChat),
      Net::JoinHandler(&ChatManager::onSReciveRoomChat),
      Net::JoinHandler(&ChatManager::onSReciveChannelChat),
      Net::JoinHandler(&ChatManager::onSGetRoomPeople),
      Net::JoinHandler(&ChatManager::OnSFactionChatBannedStage),
      Net::JoinHandler(&ChatManager::OnSFactionRoomChat),
      Net::JoinHandler(&ChatManager::OnSChangeFactionChatBannedStage),
      // After the friend manager's: the black list is updated before the posts go.
      Net::JoinHandler(&ChatManager::onSAddToMask),
      Net::JoinHandler(&ChatManager::onSPrivateChatInfo),
      Net::JoinHandler(&ChatManager::OnSAddPrivateChat),
      Net::JoinHandler(&ChatManager::OnSSendPrivateChat),
      Net::JoinHandler(&ChatManager::onSRemoveFriendChat),
      Net::JoinHandler(&ChatManager::onSSendFactionChat),
      Net::JoinHandler(&ChatManager::onSAddFactionChat),
      Net::JoinHandler(&ChatManager::onSSendTeamChat),
      Net::JoinHandler(&ChatManager::onSAddTeamChat),
  };
}

void ChatManager::Shutdown() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// The handlers and the table limits stay, so the manager can serve the next role without another
// Init. A new field that belongs to the role must be cleared here, or it carries over to the next
// one.
void ChatManager::ClearRoleState() {
  chatType = cfg::ChatType::NoChat;
  roomNum = 0;
  // Far enough back that a first post passes: at clock 0 the elapsed time is 0 - (-2017) = 2017,
  // which meets any cool-down up to 2017.
  worldRoomTime = factionRoomTime = channelTime = kNeverPosted;
  mLastFactionChatTime = mLastTeamChatTime = 0;
  mFactionRoom2BannedChat = false;
  leftBannedTime = 0;
  mWorldroomPeopleNum.clear();
  mFactionroomPeopleNum.clear();
  mTeamChannelList.clear();
  mFriendChannelList.clear();
  mDicRoleId2PrivateChatList.clear();
  mHadMessageFriendSet.clear();
  mListFactionChat.clear();
  mListTeamChat.clear();
  mDicRoleId2OtherRoleInfo.clear();
  mWaitingRoomClips.clear();
}

std::vector<ChatManager::RoomClip> ChatManager::TakeWaitingRoomClips() {
  // The exchange hands the clips over and leaves an empty list, so a second call returns none
  // until more arrive.
  return std::exchange(mWaitingRoomClips, {});
}

void ChatManager::Reset() {
  Shutdown();
  ClearRoleState();
  chatCfg = {};
  cdCfg = {};
}

// --- Rooms and channels ------------------------------------------------------------------------

bool ChatManager::enterWorldRoom(int num) {
  // The test stops at the first refusal, so a closed function is logged without a second line
  // about the number. Rooms count from 1: with worldRoomNum 3, the numbers 1 to 3 pass while 0 and
  // 4 are refused; with a limit of 0 no number passes.
  if (RefuseClosed(kFunctionWorldChannel,
                   "[ChatManager.enterWorldRoom]  function WorldChannel not open") ||
      Refuse(num < 1 || num > chatCfg.worldRoomNum,
             "[ChatManager.enterWorldRoom]  no room num " + std::to_string(num)))
    return false;
  CEnterWorldChatRoom req;
  req.roomNum = num;
  return SendAwaiting<SEnterWorldChatRoom>(req);
}

bool ChatManager::enterFactionRoom(int num) {
  if (RefuseClosed(kFunctionFaction, "[ChatManager.enterFactionRoom]  function Faction not open") ||
      Refuse(num < 1 || num > chatCfg.factionRoomNum,
             "[ChatManager.enterFactionRoom]  no room num " + std::to_string(num)))
    return false;
  CEnterFactionChatRoom req;
  req.roomNum = num;
  return SendAwaiting<SEnterFactionChatRoom>(req);
}

bool ChatManager::enterChatChannel(int chattype) {
  if (Refuse(!ChannelsOpen(),
             "[ChatManager.enterChatChannel]  function FriendAndTeamChannel not open"))
    return false;
  if (chattype != cfg::ChatType::TeamChannel && chattype != cfg::ChatType::FriendChannel)
    return false;
  CEnterChatChannel req;
  req.chatType = chattype;
  return SendAwaiting<SEnterChatChannel>(req);
}

bool ChatManager::quit() {
  return SendAwaiting<SQuitChat>(CQuitChat{});
}

// The place decides the function checked, the clock and the request type. With a cool-down of 10,
// a post at 100.0 blocks one at 109.9 and lets one at 110.0 through. A post dropped by the
// cool-down leaves the clock alone, so trying early does not lengthen the wait. Outside both kinds
// of room the result is false and nothing is sent.
bool ChatManager::chat2Room(const std::string& url) {
  const double now = engine::Clock::RealTime();
  if (chatType == cfg::ChatType::FactionRoom) {
    if (RefuseClosed(kFunctionFaction, "[ChatManager.chat2Room]  function Faction not open") ||
        now - factionRoomTime < cdCfg.factionRoom)
      return false;
    factionRoomTime = now;
    CFactionRoomChat req;
    req.url = url;
    return SendAlone(req);
  }
  if (chatType == cfg::ChatType::WorldRoom) {
    if (RefuseClosed(kFunctionWorldChannel,
                     "[ChatManager.chat2Room]  function WorldChannel not open") ||
        now - worldRoomTime < cdCfg.worldRoom)
      return false;
    worldRoomTime = now;
    CWorldRoomChat req;
    req.url = url;
    return SendAlone(req);
  }
  return false;
}

// Both channels share one clock, so changing from the team to the friend channel does not shorten
// the wait. Only the url is filled in; the request is not told which channel it is for.
bool ChatManager::chat2Channel(const std::string& url) {
  const double now = engine::Clock::RealTime();
  if (Refuse(!ChannelsOpen(),
             "[ChatManager.chat2Channel]  function FriendAndTeamChannel not open") ||
      now - channelTime < cdCfg.channel)
    return false;
  channelTime = now;
  CChannelChat req;
  req.url = url;
  return SendAlone(req);
}

bool ChatManager::getRoomPeopleNum() {
  return SendAlone(CGetRoomPeople{});
}

bool ChatManager::addMask(std::int64_t roleId) {
  if (RefuseClosed(kFunctionFriendChannel,
                   "[ChatManager.addMask]  function FriendAndTeamChannel not open"))
    return false;
  friend_::msg::CAddBlack req;
  req.blackRoleId = roleId;
  return SendAwaiting<friend_::msg::SAddBlack>(req);
}

// --- Cool-downs --------------------------------------------------------------------------------

double ChatManager::SinceLastPost() const {
  // This chain and the one in CoolDown must pick the same place, or a clock would be compared with
  // another place's cool-down.
  const double now = engine::Clock::RealTime();
  if (chatType == cfg::ChatType::WorldRoom) return now - worldRoomTime;
  if (chatType == cfg::ChatType::FactionRoom) return now - factionRoomTime;
  return now - channelTime;
}

int ChatManager::CoolDown() const {
  if (chatType == cfg::ChatType::WorldRoom) return cdCfg.worldRoom;
  if (chatType == cfg::ChatType::FactionRoom) return cdCfg.factionRoom;
  return cdCfg.channel;
}

void ChatManager::SpeakTooSoon() const {
  SpeakText(kTooSoonText);
}

bool ChatManager::canRecord() {
  // This tests a span of the enum, so it relies on the room and channel kinds lying from WorldRoom
  // to FriendChannel. Outside that span no cool-down is consulted and recording is allowed.
  if (chatType < cfg::ChatType::WorldRoom || chatType > cfg::ChatType::FriendChannel) return true;
  if (SinceLastPost() >= CoolDown()) return true;
  SpeakTooSoon();
  return false;
}

void ChatManager::inTime() {
  if (SinceLastPost() <= CoolDown()) SpeakTooSoon();
}

// --- Private and text chat ---------------------------------------------------------------------

bool ChatManager::SendPrivateChat(std::int64_t otherRoleId, const std::string& text,
                                  const std::string& url) {
  if (RefuseClosed(kFunctionFriend, "[ChatManager.SendPrivateChat]  function Friend not open"))
    return false;
  // A blank message without a url or an overlong text is refused without a log line, before the
  // level is looked at.
  const std::optional<std::string> sendable = Sendable(text, url);
  if (!sendable) return false;
  if (Refuse(hub::Role().Level() < cfg::Consts::CHAT_PRIVATE_LEVEL_LIMIT,
             "[ChatManager.SendPrivateChat]  level low"))
    return false;
  CSendPrivateChat req;
  req.receiverRoleId = otherRoleId;
  req.text = *sendable;
  req.url = url;
  return SendAwaiting<SSendPrivateChat>(req);
}

bool ChatManager::ReadPrivateChat(std::int64_t otherRoleId, std::int32_t time) {
  if (RefuseClosed(kFunctionFriend, "[ChatManager.ReadPrivateChat]  function Friend not open"))
    return false;
  auto held = mDicRoleId2PrivateChatList.find(otherRoleId);
  if (held == mDicRoleId2PrivateChatList.end()) return false;
  auto& list = held->second;
  auto first =
      std::find_if(list.begin(), list.end(), [time](const Chat& c) { return c.time == time; });
  // The notice below is sent even when no held message bears that time. An emptied conversation
  // keeps its key, so a later call for the same role still passes the test above.
  if (first != list.end()) list.erase(first);
  CReadPrivateChat req;
  req.otherRoleId = otherRoleId;
  req.time = time;
  return SendAlone(req);
}

// The first failing check decides the code, in the order function, text, interval, level, so an
// overlong text sent too early reports OverLength. Success means only that the request was handed
// to OnlineMgr. lastSent is taken by value, so the stamp does not move here; that is left to
// KeepOwnTextChat.
template <class Request, class Reply>
int ChatManager::SendTextChat(const std::string& text, const std::string& url, int function,
                              std::int64_t lastSent, std::int32_t intervalSeconds,
                              std::int32_t levelLimit) {
  if (!Open(function)) return ChatResult::TooQuick;
  const std::optional<std::string> sendable = Sendable(text, url);
  if (!sendable) return ChatResult::OverLength;
  // The interval is widened before it is multiplied, so a long one cannot overflow 32 bits. With 5
  // seconds the bound is 5000: 4999 ms after the last send is too quick, 5000 ms is not.
  if (WholeMillisecondsNow() - lastSent < static_cast<std::int64_t>(intervalSeconds) * 1000)
    return ChatResult::TooQuick;
  if (hub::Role().Level() < levelLimit) return ChatResult::LowLevel;
  Request req;
  req.text = *sendable;
  req.url = url;
  OnlineMgr::Ins().Send<Reply>(req);
  return ChatResult::Success;
}

int ChatManager::SendFactionChat(const std::string& text, const std::string& url) {
  return SendTextChat<CSendFactionChat, SSendFactionChat>(
      text, url, kFunctionFaction, mLastFactionChatTime,
      cfg::Consts::CHAT_FACTION_INTERVAL_TIME_IN_SECONDS, cfg::Consts::CHAT_FACTION_LEVEL_LIMIT);
}

int ChatManager::SendTeamChat(const std::string& text, const std::string& url) {
  return SendTextChat<CSendTeamChat, SSendTeamChat>(
      text, url, kFunctionSetUpMenpai, mLastTeamChatTime,
      cfg::Consts::CHAT_TEAM_INTERVAL_TIME_IN_SECONDS, cfg::Consts::CHAT_TEAM_LEVEL_LIMIT);
}

bool ChatManager::ChangeFactionChatBannedStage() {
  const int factionId = hub::Faction().FactionId();
  if (factionId < 0) {
    // The caller hears why nothing was asked.
    SpeakText(kNotInFactionText);
    return false;
  }
  CChangeFactionChatBannedStage req;
  req.factionId = factionId;
  req.banned = mFactionRoom2BannedChat;
  return SendAwaiting<SChangeFactionChatBannedStage>(req);
}

// --- Queries -----------------------------------------------------------------------------------

std::vector<Chat> ChatManager::GetOneFriendChat(std::int64_t friendId) const {
  auto held = mDicRoleId2PrivateChatList.find(friendId);
  if (held == mDicRoleId2PrivateChatList.end()) return {};
  // A copy is sorted, not the held list, which keeps its order of arrival. Times 5, 3, 5 come out
  // as 3, 5, 5 with the 5 that arrived earlier first; a plain sort would not promise that.
  std::vector<Chat> out = held->second;
  std::stable_sort(out.begin(), out.end(), &ChatManager::PrivateChatComparer);
  return out;
}

void ChatManager::HintPanelIsHide() {
  // The set decides, not the held conversations, so a caller that has played a friend's messages
  // must take the friend out of it before calling this, or the hint is not frozen.
  if (!mHadMessageFriendSet.empty()) return;
  if (HintController* hints = HintController::Instance())
    hints->FreezeHint(HintController::HintType::Message);
}

void ChatManager::ActivateMessageHint() const {
  if (HintController* hints = HintController::Instance())
    hints->ActivateHint(HintController::HintType::Message);
}

// The pointer leads into the map: it stays good while other records are added, but not after this
// one is erased or ClearRoleState runs.
const ChatManager::OtherRoleInfo* ChatManager::GetOtherRoleInfo(std::int64_t roleId) const {
  auto it = mDicRoleId2OtherRoleInfo.find(roleId);
  return it == mDicRoleId2OtherRoleInfo.end() ? nullptr : &it->second;
}

int ChatManager::WorldRoomPeople(int room) const {
  auto it = mWorldroomPeopleNum.find(room);
  return it == mWorldroomPeopleNum.end() ? 0 : it->second;
}

int ChatManager::FactionRoomPeople(int room) const {
  auto it = mFactionroomPeopleNum.find(room);
  return it == mFactionroomPeopleNum.end() ? 0 : it->second;
}

}  // namespace social
