/*
 * Tracks which recalls are opened and crushed, how many tries are left and which recall is
 * started, and sends the start and ready requests. A request is first checked against this local
 * state and refused with a reason; the state itself moves on server messages, or when the wait for
 * a ready reply is given up. A recall runs from StartRecall through OnSStartRecall, which stores
 * its id, to ReadyForRecallBattle, whose reply clears it. The id lists are replaced whole, never
 * edited in place.
 */
#include "features/activities/RecallMgr.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/activities/ActivityManager.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace recall::msg;

namespace activities {

engine::Event<int> RecallEvent::OnRecallStarted{"RecallEvent.OnRecallStarted"};
engine::Event<int> RecallEvent::OnRecallOpened{"RecallEvent.OnRecallOpened"};
engine::Event<int> RecallEvent::OnRecallCrushed{"RecallEvent.OnRecallCrushed"};
engine::Event<int> RecallEvent::OnRecallLeftTimesChanged{"RecallEvent.OnRecallLeftTimesChanged"};

void RecallEvent::Reset() {
  OnRecallStarted.Clear();
  OnRecallOpened.Clear();
  OnRecallCrushed.Clear();
  OnRecallLeftTimesChanged.Clear();
}

namespace {

const engine::Resets::Entry kEventsEntry{"RecallEvent", engine::Resets::kFeatures,
                                         &RecallEvent::Reset};
const engine::Resets::Entry kMgrEntry{"RecallMgr", engine::Resets::kFeatures, &RecallMgr::Reset};

// A new ascending list of the ids, each once.
std::shared_ptr<const std::vector<int>> Ascending(const std::set<int>& ids) {
  // std::set iterates in ascending order without duplicates, which is the order binary_search
  // relies on in IsOpened and IsCrushed.
  return std::make_shared<const std::vector<int>>(ids.begin(), ids.end());
}

// Builds a new list instead of changing the given one, so whoever still holds the earlier pointer
// keeps an unchanged snapshot. {2,5} with 3 gives {2,3,5}; with 5 it gives {2,5} again.
std::shared_ptr<const std::vector<int>> With(const std::vector<int>& list, int id) {
  std::set<int> ids(list.begin(), list.end());
  ids.insert(id);
  return Ascending(ids);
}

}  // namespace

RecallMgr& RecallMgr::Instance() {
  static RecallMgr instance;
  return instance;
}

// Can be repeated: the earlier handlers are removed first, so no message is handled twice.
void RecallMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&RecallMgr::OnSRecall),
      Net::JoinHandler(&RecallMgr::OnSStartRecall),
      Net::JoinHandler(&RecallMgr::OnSReadyForRecallBattle),
      Net::JoinHandler(&RecallMgr::OnSRecallTimesChanged),
      Net::JoinHandler(&RecallMgr::OnSRecallOpened),
      Net::JoinHandler(&RecallMgr::OnSRecallCrushed),
  };
  const auto token = OnlineEvent::OnReplyWaitGaveUp.Add([](const std::set<std::int32_t>& awaited) {
    // Without this, a ready request that never gets its reply would leave mStarted set, and
    // StartRecall would go on answering AlreadyStarted.
    if (awaited.contains(SReadyForRecallBattle::TYPE)) Instance().mStarted = 0;
  });
  // Put in the same list as the handlers so that removeHandlers drops this listener too.
  leaveHandlers_.push_back([token] { OnlineEvent::OnReplyWaitGaveUp.Remove(token); });
}

void RecallMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void RecallMgr::Reset() {
  RecallMgr& ins = Instance();
  ins.removeHandlers();
  ins.ClearRoleState();
}

// The lists become empty ones rather than null, because IsOpened, IsCrushed and the message
// handlers dereference them unchecked.
void RecallMgr::ClearRoleState() {
  mLeftTimes = 0;
  mOpened = std::make_shared<const std::vector<int>>();
  mCrushed = std::make_shared<const std::vector<int>>();
  mStarted = 0;
}

bool RecallMgr::IsOpened(int recallCfgId) const {
  return std::binary_search(mOpened->begin(), mOpened->end(), recallCfgId);
}

bool RecallMgr::IsCrushed(int recallCfgId) const {
  return std::binary_search(mCrushed->begin(), mCrushed->end(), recallCfgId);
}

// The checks run in a fixed order and the first failure decides the reason: in a team with no
// tries left, the caller gets InTeam. None means only that the request was sent; the recall counts
// as started once OnSStartRecall stores its id.
RecallMgr::Refusal RecallMgr::StartRecall(int recallCfgId) {
  if (!hub::Guide().IsFunctionOpen(kRecallFunction)) {
    engine::Log::Error("[RecallMgr.StartRecall] Recall function is not open yet");
    return Refusal::NotOpenFunction;
  }
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    engine::Log::Error("[RecallMgr.StartRecall] can not start recall when in team, recallCfgId=" +
                       std::to_string(recallCfgId));
    return Refusal::InTeam;
  }
  if (!IsOpened(recallCfgId)) {
    engine::Log::Error("[RecallMgr.StartRecall] recall " + std::to_string(recallCfgId) +
                       " is not open yet");
    return Refusal::NotOpened;
  }
  if (mLeftTimes < 1) {
    engine::Log::Error("[RecallMgr.StartRecall] no times left");
    return Refusal::NoTimesLeft;
  }
  // mStarted holds the id of the started recall, with 0 for none, so this test takes ids to be 1
  // or more.
  if (mStarted >= 1) {
    engine::Log::Error("[RecallMgr.StartRecall] already started recall " +
                       std::to_string(mStarted));
    return Refusal::AlreadyStarted;
  }
  CStartRecall req;
  req.recallCfgId = recallCfgId;
  OnlineMgr::Ins().Send<SStartRecall>(req);
  return Refusal::None;
}

// Leaves mStarted as it is; the reply or the given-up wait clears it.
RecallMgr::Refusal RecallMgr::ReadyForRecallBattle() {
  if (!hub::Guide().IsFunctionOpen(kRecallFunction)) {
    engine::Log::Error("[RecallMgr.ReadyForRecallBattle] Recall function is not open yet");
    return Refusal::NotOpenFunction;
  }
  if (mStarted < 1) {
    engine::Log::Error("[RecallMgr.ReadyForRecallBattle]no recall started");
    return Refusal::NotStarted;
  }
  OnlineMgr::Ins().Send<SReadyForRecallBattle>(CReadyForRecallBattle());
  return Refusal::None;
}

// Replaces the whole state and raises no event, unlike the single changes below.
void RecallMgr::OnSRecall(SRecall& msg) {
  mLeftTimes = msg.leftTimes;
  mOpened = Ascending(msg.setOpenedRecallCfgId);
  mCrushed = Ascending(msg.setCrushRecallCfgId);
}

void RecallMgr::OnSStartRecall(SStartRecall& msg) {
  // The server can still find the role in a team after the local check passed; the reason is then
  // spoken, or logged when there is no speech, and mStarted stays untouched.
  if (msg.result == SStartRecall::InTeam) {
    const std::string text =
        Utils::GetTTSText(TTS_CANNOT_START_WHEN_IN_TEAM,
                          {ActivityManager::Instance().getActivityTTSName(kRecallActivity)});
    if (TTSController* tts = TTSController::Instance())
      tts->Synthesis(text, TTSController::Normal);
    else
      engine::Log::Error("[RecallMgr.OnSStartRecall] there is no speech, not spoken: " + text);
    return;
  }
  // Stored before the event so that a listener calling ReadyForRecallBattle at once passes its
  // mStarted check.
  mStarted = msg.recallCfgId;
  RecallEvent::OnRecallStarted.Raise(msg.recallCfgId);
}

void RecallMgr::OnSReadyForRecallBattle(SReadyForRecallBattle&) {
  mStarted = 0;
}

void RecallMgr::OnSRecallTimesChanged(SRecallTimesChanged& msg) {
  // The message carries the new total, not a difference.
  mLeftTimes = msg.leftTimes;
  RecallEvent::OnRecallLeftTimesChanged.Raise(msg.leftTimes);
}

void RecallMgr::OnSRecallOpened(SRecallOpened& msg) {
  // The new list is in place before the event, so a listener asking IsOpened already gets true.
  mOpened = With(*mOpened, msg.recallCfgId);
  RecallEvent::OnRecallOpened.Raise(msg.recallCfgId);
}

void RecallMgr::OnSRecallCrushed(SRecallCrushed& msg) {
  // Adds to the crushed list only; the id stays in mOpened, so IsOpened and IsCrushed can both be
  // true for one recall.
  mCrushed = With(*mCrushed, msg.recallCfgId);
  RecallEvent::OnRecallCrushed.Raise(msg.recallCfgId);
}

}  // namespace activities
