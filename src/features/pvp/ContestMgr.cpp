/*
 * Keeps the player's contest state in one manager and turns server messages into state changes,
 * events and queued pop-ups. Init joins the message handlers; each stores what it was told and,
 * where panels need to know, raises a ContestEvent afterwards, so listeners that read the manager
 * see the new values. Requests go out through OnlineMgr and change nothing themselves: the
 * matching flag moves only when an answer arrives. Rewards and reminders go to the shared view
 * queue instead of an event. Init must run again after Reset, whereas ClearRoleState keeps the
 * handlers joined.
 */
#include "features/pvp/ContestMgr.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/NoticeViewContext.h"

using namespace contest::msg;

namespace pvp {

engine::Event<int, int> ContestEvent::OnContestPointChanged{"ContestEvent.OnContestPointChanged"};
engine::Event<int> ContestEvent::OnContestJoinTimesChanged{
    "ContestEvent.OnContestJoinTimesChanged"};
engine::Event<int> ContestEvent::OnContestWinTimesChanged{"ContestEvent.OnContestWinTimesChanged"};
engine::Event<> ContestEvent::OnContestOpen{"ContestEvent.OnContestOpen"};
engine::Event<> ContestEvent::OnContestClose{"ContestEvent.OnContestClose"};
engine::Event<const SContestAutoMatch&> ContestEvent::OnContestAutoMatch{
    "ContestEvent.OnContestAutoMatch"};
engine::Event<int> ContestEvent::OnCancelContestAutoMatch{"ContestEvent.OnCancelContestAutoMatch"};
engine::Event<> ContestEvent::OnContestAutoMatchSucceed{"ContestEvent.OnContestAutoMatchSucceed"};

// Drops the subscribers of all the contest events. An event added above needs a line here as well,
// or its listeners would survive a reset.
void ContestEvent::Reset() {
  OnContestPointChanged.Clear();
  OnContestJoinTimesChanged.Clear();
  OnContestWinTimesChanged.Clear();
  OnContestOpen.Clear();
  OnContestClose.Clear();
  OnContestAutoMatch.Clear();
  OnCancelContestAutoMatch.Clear();
  OnContestAutoMatchSucceed.Clear();
}

namespace {

// Events and manager are registered as separate entries, since ContestMgr::Reset does not touch
// the subscribers.
const engine::Resets::Entry kEventsEntry{"pvp::ContestEvent", engine::Resets::kFeatures,
                                         &ContestEvent::Reset};
const engine::Resets::Entry kMgrEntry{"ContestMgr", engine::Resets::kFeatures, &ContestMgr::Reset};

bool IsLeader() {
  return hub::Team().GetTeamState() == hub::ITeam::TeamLeader;
}

// Takes ownership of the context. Without a queue the pop-up is lost and only logged; it is not
// kept for later. The method name serves the log alone.
void Queue(ViewContextPtr context, const char* method) {
  if (ViewQueue* queue = ViewQueue::Instance())
    queue->Add(std::move(context));
  else
    engine::Log::Error(std::string("[ContestMgr.") + method + "] there is no pop-up queue");
}

}  // namespace

ContestMgr& ContestMgr::Instance() {
  static ContestMgr ins;
  return ins;
}

void ContestMgr::Init() {
  // Leaves earlier joins first, so that calling Init twice does not leave every handler joined
  // twice and, for example, append each record two times.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&ContestMgr::OnSContest),
      Net::JoinHandler(&ContestMgr::OnSContestOpen),
      Net::JoinHandler(&ContestMgr::OnSContestClose),
      Net::JoinHandler(&ContestMgr::OnSContestJoinTimesChanged),
      Net::JoinHandler(&ContestMgr::OnSContestWinTimesChanged),
      Net::JoinHandler(&ContestMgr::OnSContestPointChanged),
      Net::JoinHandler(&ContestMgr::OnSContestJoinTimesReward),
      Net::JoinHandler(&ContestMgr::OnSContestWinTimesReward),
      Net::JoinHandler(&ContestMgr::OnSContestSeasonChanged),
      Net::JoinHandler(&ContestMgr::OnSContestAutoMatch),
      Net::JoinHandler(&ContestMgr::OnSCancelContestAutoMatch),
      Net::JoinHandler(&ContestMgr::OnSContestAutoMatchSucceed),
      Net::JoinHandler(&ContestMgr::OnSContestRemind),
      Net::JoinHandler(&ContestMgr::OnSContestFinishStatusChanged),
      Net::JoinHandler(&ContestMgr::OnSContestAddRecord),
  };
}

// Each stored function undoes one join. The list is cleared afterwards so that a second call does
// nothing.
void ContestMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void ContestMgr::Reset() {
  ContestMgr& ins = Instance();
  // The handlers have to leave before the assignment: it replaces leaveHandlers_ with an empty
  // list, after which nothing could undo the joins.
  ins.removeHandlers();
  ins = ContestMgr();
}

// Returns the role's data to its defaults while staying connected to the messages. The leave
// functions are moved aside and put back because the assignment would otherwise discard them, with
// the handlers still joined.
void ContestMgr::ClearRoleState() {
  auto handlers = std::move(leaveHandlers_);
  *this = ContestMgr();
  leaveHandlers_ = std::move(handlers);
}

// Can be null when the row is missing, so callers have to check, as OnSContestAddRecord does.
const cfg::ContestCfg* ContestMgr::Settings() {
  return cfg::ContestCfg::Get(cfg::Consts::CONTEST_CFG_ID);
}

// True means the request was sent, not that matching began: IsAutoMatching turns true only in
// OnSContestAutoMatch. Anyone but the team leader is refused here, before anything is sent.
bool ContestMgr::ContestAutoMatch() {
  if (!IsLeader()) {
    engine::Log::Error("[ContestMgr.ContestAutoMatch]only team leader can auto match");
    return false;
  }
  OnlineMgr::Ins().Send<SContestAutoMatch>(CContestAutoMatch{});
  return true;
}

bool ContestMgr::CancelContestAutoMatch() {
  if (!IsLeader()) {
    engine::Log::Error("[ContestMgr.CancelContestAutoMatch]only team leader can auto match");
    return false;
  }
  // Relies on the server's last word, so a cancel issued before the start request has been
  // answered is refused as well.
  if (!IsAutoMatching) {
    engine::Log::Error("[ContestMgr.CancelContestAutoMatch]is not auto matching, can not cancel");
    return false;
  }
  OnlineMgr::Ins().Send<SCancelContestAutoMatch>(CCancelContestAutoMatch{});
  return true;
}

// Replaces the whole state, records included, and raises no event, so a view already open is not
// told through ContestEvent.
void ContestMgr::OnSContest(const SContest& msg) {
  IsOpen = msg.isOpen;
  IsFinished = msg.isFinished;
  Point = msg.point;
  JoinTimes = msg.joinTimes;
  WinTimes = msg.winTimes;
  Season = msg.season;
  SeasonStartTime = msg.seasonStartTime;
  SeasonEndTime = msg.seasonEndTime;
  RecordList = msg.listRecord;
}

void ContestMgr::OnSContestOpen(const SContestOpen&) {
  IsOpen = true;
  IsFinished = false;
  ContestEvent::OnContestOpen.Raise();
}

// Closing is recorded through IsFinished; IsOpen keeps its value, and OnSContestOpen clears
// IsFinished again.
void ContestMgr::OnSContestClose(const SContestClose&) {
  IsFinished = true;
  ContestEvent::OnContestClose.Raise();
}

void ContestMgr::OnSContestJoinTimesChanged(const SContestJoinTimesChanged& msg) {
  JoinTimes = msg.joinTimes;
  ContestEvent::OnContestJoinTimesChanged.Raise(JoinTimes);
}

void ContestMgr::OnSContestWinTimesChanged(const SContestWinTimesChanged& msg) {
  WinTimes = msg.winTimes;
  ContestEvent::OnContestWinTimesChanged.Raise(WinTimes);
}

void ContestMgr::OnSContestPointChanged(const SContestPointChanged& msg) {
  // Saved before the overwrite because listeners receive both values: going from 100 to 130 raises
  // (100, 130).
  const int old = Point;
  Point = msg.point;
  ContestEvent::OnContestPointChanged.Raise(old, Point);
}

// Shared by the join and win rewards, which differ only in count and type. Only the general part
// of the drop is shown; if it is absent, the error is logged and no pop-up is queued.
void ContestMgr::QueueReward(const drop::msg::TotalDropInfo& total, int times,
                             ContestReward::Type type, const char* method) {
  auto general = total.mapDropInfo.find(cfg::UniteDropType::General);
  if (general == total.mapDropInfo.end()) {
    engine::Log::Error(std::string("[ContestMgr.") + method + "] the reward has no general part");
    return;
  }
  auto context = std::make_shared<ContestRewardViewContext>();
  context->contestReward->dropInfo = general->second;
  context->contestReward->times = times;
  context->contestReward->type = type;
  Queue(std::move(context), method);
}

void ContestMgr::OnSContestJoinTimesReward(const SContestJoinTimesReward& msg) {
  QueueReward(msg.dropInfo, msg.joinTimes, ContestReward::Type::Join, "OnSContestJoinTimesReward");
}

void ContestMgr::OnSContestWinTimesReward(const SContestWinTimesReward& msg) {
  QueueReward(msg.dropInfo, msg.winTimes, ContestReward::Type::Win, "OnSContestWinTimesReward");
}

void ContestMgr::OnSContestSeasonChanged(const SContestSeasonChanged& msg) {
  Season = msg.season;
  SeasonStartTime = msg.seasonStartTime;
  SeasonEndTime = msg.seasonEndTime;
}

void ContestMgr::OnSContestAutoMatch(const SContestAutoMatch& msg) {
  switch (msg.result) {
    case SContestAutoMatch::Success:
      IsAutoMatching = true;
      break;
    // Both refusals clear the flag yet still reach the event below, so listeners can react to the
    // reason in the message.
    case SContestAutoMatch::NotOpen:
    case SContestAutoMatch::FunctionNotOpen:
      IsAutoMatching = false;
      break;
    // An unknown result returns before the event and leaves the matching flag as it was.
    default:
      engine::Log::Warning("[ContestMgr.OnSContestAutoMatch] unknown result " +
                           std::to_string(msg.result));
      return;
  }
  ContestEvent::OnContestAutoMatch.Raise(msg);
}

void ContestMgr::OnSCancelContestAutoMatch(const SCancelContestAutoMatch& msg) {
  // A refused cancel (not open, in battle) leaves the team matching; the panel speaks why.
  if (msg.result == SCancelContestAutoMatch::Success) IsAutoMatching = false;
  // Raised for refusals too, with the result code, so a listener must check it before treating the
  // matching as ended.
  ContestEvent::OnCancelContestAutoMatch.Raise(msg.result);
}

void ContestMgr::OnSContestAutoMatchSucceed(const SContestAutoMatchSucceed&) {
  IsAutoMatching = false;
  ContestEvent::OnContestAutoMatchSucceed.Raise();
}

void ContestMgr::OnSContestRemind(const SContestRemind&) {
  // The reminder is dropped, not postponed, while the player has not opened the contest function.
  if (!hub::Guide().IsFunctionOpen(kFunctionContest)) return;
  const std::string text =
      hub::Activities().ActivityTTSName(kActivityContest) + Utils::GetTTSText(TTS_ABOUT_TO_START);
  Queue(std::make_shared<NoticeViewContext>(text), "OnSContestRemind");
}

void ContestMgr::OnSContestFinishStatusChanged(const SContestFinishStatusChanged& msg) {
  IsFinished = msg.isFinished;
}

void ContestMgr::OnSContestAddRecord(const SContestAddRecord& msg) {
  // Records are appended, so the oldest sits at the front, where trimming starts. Without a
  // settings row the list is left to grow.
  RecordList.push_back(msg.record);
  const cfg::ContestCfg* settings = Settings();
  if (settings == nullptr) {
    engine::Log::Warning("[ContestMgr.OnSContestAddRecord] no contest settings row: not trimmed");
    return;
  }
  // A negative setting counts as 0, which keeps nothing; cast directly, it would become a huge
  // limit. With a limit of 3 and 4 records, the range from begin to end - 3 removes the single
  // oldest. The size check matters because end - keep would otherwise point before the beginning.
  const std::size_t keep = static_cast<std::size_t>(std::max(settings->recordNum, 0));
  if (RecordList.size() > keep)
    RecordList.erase(RecordList.begin(), RecordList.end() - static_cast<std::ptrdiff_t>(keep));
}

}  // namespace pvp
