/*
 * Keeps the recent notices, counts the chances of a reward for them, and passes the server's
 * broadcasts, time and error codes on to the rest of the program. Init() reads the limits and sets
 * the message handlers; from then on the server's messages drive the state, and the events tell
 * listeners about it. The notice list stays in order of arrival, which the removal by age and by
 * number both rely on. Requests only send: their answers come later through the handlers.
 */
#include "features/recharge/notice/NoticeManager.h"

#include <algorithm>
#include <memory>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/TextTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "hub/IActivities.h"
#include "hub/InviteEvent.h"
#include "hub/MountEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/HintController.h"
#include "shell/NoticeViewContext.h"
#include "shell/ViewQueue.h"

using namespace notice::msg;

engine::Event<const drop::msg::DropInfo&> NoticeEvents::OnReward{"NoticeEvents.OnReward"};
engine::Event<int> NoticeEvents::OnNoticeAdd{"NoticeEvents.OnNoticeAdd"};

void NoticeEvents::Reset() {
  OnReward.Clear();
  OnNoticeAdd.Clear();
}

namespace {

const engine::Resets::Entry kNoticeEventsResetEntry{"NoticeEvents", engine::Resets::kFeatures,
                                                    &NoticeEvents::Reset};
const engine::Resets::Entry kNoticeManagerResetEntry{"NoticeManager", engine::Resets::kFeatures,
                                                     &NoticeManager::Reset};

}  // namespace

NoticeManager& NoticeManager::Instance() {
  static NoticeManager ins;
  return ins;
}

double NoticeManager::Now() {
  return engine::Clock::RealTime();
}

void NoticeManager::Init() {
  mNoticeId = 1;
  const cfg::NoticeCfg* row = nullptr;
  if (const auto* all = cfg::NoticeCfg::GetAllList(); all != nullptr && !all->empty())
    row = all->front().get();
  if (row != nullptr) {
    mMaxTime = row->maxTime;
    mMaxNum = row->maxNum;
    mAddRewardTime = row->addRewardTime;
    mMaxRewardNum = row->maxRewardNum;
  } else {
    engine::Log::Error("[NoticeManager.Init] cfg.NoticeCfg has no row: no notice is kept");
    // With zero limits a new notice is already too old in the call that adds it, and the chances
    // are capped at 0, so reward() refuses.
    mMaxTime = mMaxNum = mAddRewardTime = mMaxRewardNum = 0;
  }
  // Taking off the earlier handlers first lets Init() run again without setting them twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&NoticeManager::onSNoticeAdd),
      Net::SetHandler(&NoticeManager::onSNoticeInfo),
      Net::SetHandler(&NoticeManager::onSNoticeReward),
      Net::SetHandler(&NoticeManager::onSNoticeTTS),
      Net::SetHandler(&NoticeManager::OnSNoticeErrorMessage),
      Net::SetHandler(&NoticeManager::OnSGetSystemTime),
      Net::SetHandler(&NoticeManager::OnSNoticeMessage),
  };
}

void NoticeManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// The handlers must go before the assignment: it replaces leaveHandlers_ with an empty list, and
// the means to remove them would be lost.
void NoticeManager::Reset() {
  NoticeManager& ins = Instance();
  ins.removeHandlers();
  ins = NoticeManager();
}

// The limits, the handlers and mNoticeId stay, so the next role needs no Init() and its notices do
// not reuse the ids of the former role.
void NoticeManager::ClearRoleState() {
  mNoticeList.clear();
  mTimeAfterCount = 0;
  mStartTime = 0;
  mLeftRewardTimes = 0;
  mSystemTime = 0;
}

// The pointer leads into the vector, so it is good only until a notice is added or removed. Null
// means the notice is unknown or already dropped.
const NoticeManager::Notice* NoticeManager::GetNotice(int id) const {
  for (const Notice& n : mNoticeList)
    if (n.id == id) return &n;
  return nullptr;
}

// --- Notices ---------------------------------------------------------------------------------

void NoticeManager::onSNoticeAdd(const SNoticeAdd& msg) {
  Notice n;
  n.content = msg.notice.content;
  n.pinyin = msg.notice.contentPinyin;
  n.time = Now();
  n.id = mNoticeId++;
  mNoticeList.push_back(n);
  if (HintController* hints = HintController::Instance())
    hints->ActivateHint(HintController::HintType::Notice);
  removeOutOfTime();
  // Each message adds a single notice, so removing the oldest one is enough to hold the limit.
  if (static_cast<int>(mNoticeList.size()) > mMaxNum && !mNoticeList.empty())
    mNoticeList.erase(mNoticeList.begin());
  // The id comes from the local copy, as the list may have dropped the notice by now; a listener
  // must allow for GetNotice() returning null.
  if (!NoticeEvents::OnNoticeAdd.Empty()) NoticeEvents::OnNoticeAdd.Raise(n.id);
}

// Stops at the first notice young enough, since those behind it arrived later. With mMaxTime 60
// and notices from 0, 30 and 50, a call at 70 removes the first (age 70) and keeps the others (40
// and 20).
void NoticeManager::removeOutOfTime() {
  const double now = Now();
  auto it = mNoticeList.begin();
  while (it != mNoticeList.end() && now - it->time >= mMaxTime) ++it;
  mNoticeList.erase(mNoticeList.begin(), it);
}

void NoticeManager::removeNotice(const std::set<int>& hasreaded) {
  std::erase_if(mNoticeList, [&](const Notice& n) { return hasreaded.count(n.id) != 0; });
}

// --- Reward chances --------------------------------------------------------------------------

int NoticeManager::getLeftRewardTimes() const {
  const auto elapsed = static_cast<std::int64_t>(Now() - mStartTime);
  std::int64_t chances = mLeftRewardTimes;
  if (mAddRewardTime > 0 && elapsed > 0) chances += elapsed / mAddRewardTime;
  return static_cast<int>(std::min<std::int64_t>(chances, mMaxRewardNum));
}

// True means that the request was sent, not that a reward was given. The count is not lowered
// here; it changes when the server sends a new SNoticeInfo.
bool NoticeManager::reward() {
  if (getLeftRewardTimes() < 1 || mNoticeList.empty()) return false;
  OnlineMgr::Ins().Send<SNoticeReward>(CNoticeReward{});
  return true;
}

void NoticeManager::onSNoticeReward(const SNoticeReward& msg) {
  if (!NoticeEvents::OnReward.Empty()) NoticeEvents::OnReward.Raise(msg.dropInfo);
}

void NoticeManager::onSNoticeInfo(const SNoticeInfo& msg) {
  mTimeAfterCount = msg.timeAfterCount;
  mLeftRewardTimes = msg.leftTimes;
  // The count and its moment belong together: a new count with the old start would add the time
  // already counted once more.
  mStartTime = Now();
}

// --- Broadcasts and special messages ---------------------------------------------------------

void NoticeManager::onSNoticeTTS(const SNoticeTTS& msg) {
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Error("[NoticeManager.onSNoticeTTS] no pop-up queue");
    return;
  }
  queue->Add(std::make_shared<NoticeViewContext>(msg.content));
}

void NoticeManager::OnSNoticeMessage(const SNoticeMessage& msg) {
  for (const SMessageInfo& info : msg.messageList)
    if (info.messageType == SMessageInfo::TreasureHunt)
      hub::Activities().SetTreasureActivityId(info.id);
}

// --- Server time -----------------------------------------------------------------------------

void NoticeManager::GetSystemTime() {
  OnlineMgr::Ins().Send(CGetSystemTime{});
}

void NoticeManager::OnSGetSystemTime(const SGetSystemTime& msg) {
  // Stored before the event, which carries no value, so a listener that reads the time finds the
  // new one.
  mSystemTime = msg.systemTime;
  if (!MountEvent::OnSMountSystemTime.Empty()) MountEvent::OnSMountSystemTime.Raise();
}

// --- Error codes -----------------------------------------------------------------------------

const std::vector<NoticeManager::ErrorText>& NoticeManager::ErrorTexts() {
  static const std::vector<ErrorText> rows = {
      {0, 10601},     {1, 10602},     {2, 10603},     {3, 10604},     {4, 10613},
      {10, 10607},    {11, 10608},    {13, 10609},    {14, 10610},    {15, 10611},
      {16, 10614},    {100, 10605},   {101, 10612},   {102, 10628},   {103, 10629},
      {10001, 10606}, {11001, 10615}, {11002, 10616}, {11003, 10617}, {11004, 10618},
      {11005, 10619}, {11006, 10620}, {11007, 10621}, {11008, 10622}, {11009, 10623},
      {11010, 10624}, {11011, 10625}, {11012, 10626}, {11013, 10627}, {11014, 10630},
      {11015, 10631}, {11016, 10632}, {11017, 10633}, {11018, 10634}, {11019, 10635},
      {11020, 10636}, {11021, 10637}, {11022, 10638}, {11023, 10639}, {11024, 10640},
  };
  return rows;
}

// Code 0 has a row of its own, so a missing row shows in the returned text id 0, not in the code.
int NoticeManager::ErrorTextId(std::int32_t code) {
  for (const ErrorText& row : ErrorTexts())
    if (row.code == code) return row.textId;
  return 0;
}

void NoticeManager::OnSNoticeErrorMessage(const SNoticeErrorMessage& msg) {
  const int id = ErrorTextId(msg.errorCode);
  const std::string text = id > 0 ? Utils::GetTTSText(id) : std::string();
  // The events depend on the code alone, whether or not it has a text, and are raised before the
  // text is spoken.
  switch (msg.errorCode) {
    case ErrorType::REWARD_RECEIVED:
      if (!MountEvent::OnSMountRewardTaken.Empty()) MountEvent::OnSMountRewardTaken.Raise();
      break;
    case ErrorType::REWARD_NOT:
      if (!MountEvent::OnSMountNoReward.Empty()) MountEvent::OnSMountNoReward.Raise();
      break;
    case ErrorType::ACTIVITY_NOT_OPEN:
      if (!InviteEvent::onGetActivityInvite.Empty()) InviteEvent::onGetActivityInvite.Raise();
      break;
    case ErrorType::MOUNTS_DRIVEN_AWAY:
      if (!MountEvent::OnSMountLeave.Empty()) MountEvent::OnSMountLeave.Raise();
      break;
    default:
      break;
  }
  if (TTSController* tts = TTSController::Instance()) tts->Synthesis(text, TTSController::Normal);
}
