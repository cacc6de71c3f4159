/*
 * Guards the melody requests with local state and hands the server's answers on as events. A
 * request that passes its checks goes out through OnlineMgr; the answer reaches an OnS handler,
 * which updates the state it touches before raising its MelodyEvent, if it has one. A scored play
 * runs StartMelody, MelodyAction, FinishMelody: mStartAsked covers the time from the asking to the
 * server's start, mIsPlaying the time from there to its result. Init must have joined the
 * handlers, or no answer reaches the state.
 */
#include "features/minigames/map_games/MelodyMgr.h"

#include <string>

#include "config/MapEnums.h"
#include "config/TaskEnums.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/minigames/map_games/MapGameEntry.h"
#include "features/minigames/map_games/MelodyEvent.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace minigame::melody::msg;

namespace {

// Returns false so that a failed check can log and leave the request in one statement.
bool Refuse(const char* line) {
  engine::Log::Error(line);
  return false;
}

bool FunctionOpen() {
  return hub::Guide().IsFunctionOpen(cfg::Function::Melody);
}

const engine::Resets::Entry kMgrEntry{"MelodyMgr", engine::Resets::kFeatures, &MelodyMgr::Reset};

}  // namespace

MelodyMgr& MelodyMgr::Instance() {
  static MelodyMgr instance;
  return instance;
}

// Leaves the old handlers first, so a second Init does not have each message handled twice.
void MelodyMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&MelodyMgr::OnSMelody),
      Net::JoinHandler(&MelodyMgr::OnSMelodyClosed),
      Net::JoinHandler(&MelodyMgr::OnSStartMelody),
      Net::JoinHandler(&MelodyMgr::OnSFinishMelody),
      Net::JoinHandler(&MelodyMgr::OnSMelodyPractice),
      Net::JoinHandler(&MelodyMgr::OnSMyMelodyRank),
      Net::JoinHandler(&MelodyMgr::OnSMelodyRank),
      Net::JoinHandler(&MelodyMgr::OnSEnterMelody),
      Net::JoinHandler(&MelodyMgr::OnSLeaveMelody),
  };
  mIsPlaying = false;
}

void MelodyMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// The handlers must leave before the assignment: it overwrites leaveHandlers_, and with it the
// only means of removing them. Init has to run again afterwards.
void MelodyMgr::Reset() {
  MelodyMgr& ins = Instance();
  ins.removeHandlers();
  ins = MelodyMgr();
}

// Forgets the role's data but keeps the handlers. Dropping mEarlyTaps and mStartAsked keeps one
// role's taps out of the next role's play.
void MelodyMgr::ClearRoleState() {
  mMelodyCfgId = 0;
  mIsOpen = false;
  mProgress = 0;
  mScore = 0;
  mIsPlaying = false;
  mStartAsked = false;
  mEarlyTaps.clear();
}

bool MelodyMgr::CanEnterMelody() const {
  return minigames::CanEnterFromHere();
}

// --- Requests ----------------------------------------------------------------------------------

bool MelodyMgr::EnterMelody() {
  if (!FunctionOpen()) return Refuse("[MelodyMgr.EnterMelody] Melody function is not open yet");
  // These checks repeat at sending time what CanEnterMelody asks before the panel opens, since
  // team and map may have changed in between. Here a refusal is only logged; the panel does the
  // speaking.
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam)
    return Refuse("[MelodyMgr.EnterMelody] can not enter when in team");
  if (minigames::CurrentMapType() != cfg::MapType::Normal)
    return Refuse("[MelodyMgr.EnterMelody] can not enter when not from normal map");
  OnlineMgr::Ins().Send<SEnterMelody>(CEnterMelody());
  return true;
}

bool MelodyMgr::LeaveMelody() {
  if (!FunctionOpen()) return Refuse("[MelodyMgr.LeaveMelody] Melody function is not open yet");
  if (minigames::CurrentMapType() != cfg::MapType::Melody)
    return Refuse("[MelodyMgr.LeaveMelody] must in melody map");
  OnlineMgr::Ins().Send<SLeaveMelody>(CLeaveMelody());
  return true;
}

bool MelodyMgr::StartMelody() {
  if (!FunctionOpen()) return Refuse("[MelodyMgr.StartMelody] Melody function is not open yet");
  if (!mIsOpen) return Refuse("[MelodyMgr.StartMelody] is not open");
  // One scored play is allowed: progress 0 passes, 1 or more is refused.
  if (mProgress > 0) return Refuse("[MelodyMgr.StartMelody] no chance today");
  // Set before sending, so taps made while the answer is under way are kept. Clearing the list
  // drops taps left from an earlier start that was never confirmed.
  mStartAsked = true;
  mEarlyTaps.clear();
  OnlineMgr::Ins().Send<SStartMelody>(CStartMelody());
  return true;
}

// Has three outcomes: a running play sends the tap, a start still awaited keeps it, and with
// neither it is refused.
bool MelodyMgr::MelodyAction(int time, int action) {
  if (!FunctionOpen()) return Refuse("[MelodyMgr.MelodyAction] Melody function is not open yet");
  if (!mIsPlaying) {
    if (!mStartAsked) return Refuse("[MelodyMgr.MelodyAction] is not playing");
    // The tune runs on the client from the count-in; its taps wait for the server's start.
    mEarlyTaps.push_back({time, action});
    return true;
  }
  sendAction(time, action);
  return true;
}

// Names no answer type in Send, unlike the other requests: a tap awaits no reply.
void MelodyMgr::sendAction(int time, int action) {
  CMelodyAction msg;
  msg.time = time;
  msg.action = action;
  OnlineMgr::Ins().Send(msg);
}

// Leaves mIsPlaying alone; only SFinishMelody ends the play here. Before the server's start has
// come this is refused, and the panel relies on that false to stop waiting.
bool MelodyMgr::FinishMelody() {
  if (!FunctionOpen()) return Refuse("[MelodyMgr.FinishMelody] Melody function is not open yet");
  if (!mIsPlaying) return Refuse("[MelodyMgr.FinishMelody] is not playing");
  OnlineMgr::Ins().Send<SFinishMelody>(CFinishMelody());
  return true;
}

// Needs neither mIsOpen nor a free play, so practice stays possible after the day's scored one.
// Put folds taps of the same millisecond into one entry, so fewer may go out than were made.
bool MelodyMgr::MelodyPractice(const std::vector<MelodyTap>& taps) {
  if (!FunctionOpen()) return Refuse("[MelodyMgr.MelodyPractice] Melody function is not open yet");
  CMelodyPractice msg;
  for (const MelodyTap& tap : taps) msg.Put(tap.time, tap.action);
  OnlineMgr::Ins().Send<SMelodyPractice>(msg);
  return true;
}

// The ranking requests check nothing and always answer true.
bool MelodyMgr::MelodyRank(int page) {
  CMelodyRank msg;
  msg.page = page;
  OnlineMgr::Ins().Send<SMelodyRank>(msg);
  return true;
}

bool MelodyMgr::MyMelodyRank() {
  OnlineMgr::Ins().Send<SMyMelodyRank>(CMyMelodyRank());
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

void MelodyMgr::OnSMelody(SMelody& msg) {
  mMelodyCfgId = msg.melodyCfgId;
  mIsOpen = msg.open;
  mProgress = msg.progress;
  mScore = msg.score;
}

void MelodyMgr::OnSMelodyClosed(SMelodyClosed&) {
  // A running play goes on to its end: IsPlaying keeps its value.
  mIsOpen = false;
}

void MelodyMgr::OnSStartMelody(SStartMelody&) {
  // From here on new taps go straight out. Progress rises locally, 0 to 1, so a second StartMelody
  // is refused without waiting for a fresh SMelody.
  mIsPlaying = true;
  // The server's progress may stand at the top of its range already.
  mProgress = engine::StepUp(mProgress);
  mStartAsked = false;
  std::vector<MelodyTap> early;
  // The swap empties mEarlyTaps before sending. The kept taps go out ahead of the event, so a
  // listener's own requests cannot overtake them.
  early.swap(mEarlyTaps);
  for (const MelodyTap& tap : early) sendAction(tap.time, tap.action);
  MelodyEvent::OnStartMelody.Raise();
}

void MelodyMgr::OnSFinishMelody(SFinishMelody& msg) {
  for (const auto& [key, part] : msg.dropInfo.mapDropInfo)
    engine::Log::Info("key:" + std::to_string(key) + "value" + " gold " +
                      std::to_string(part.gold) + " silver " + std::to_string(part.silver) +
                      " copper " + std::to_string(part.copper) + " exp " +
                      std::to_string(part.exp));
  // State changes before the event, so a listener that reads IsPlaying or Score already sees the
  // result.
  mIsPlaying = false;
  mScore = msg.score;
  MelodyEvent::OnFinishMelody.Raise(msg.score, msg.rank, msg.dropInfo);
}

void MelodyMgr::OnSMelodyPractice(SMelodyPractice& msg) {
  MelodyEvent::OnMelodyPractice.Raise(msg.score);
}

void MelodyMgr::OnSMyMelodyRank(SMyMelodyRank& msg) {
  MelodyEvent::OnMyMelodyRank.Raise(msg.rank);
}

void MelodyMgr::OnSMelodyRank(SMelodyRank& msg) {
  MelodyEvent::OnMelodyRank.Raise(msg);
}

void MelodyMgr::OnSEnterMelody(SEnterMelody& msg) {
  MelodyEvent::OnEnterMelody.Raise(msg.result);
}

void MelodyMgr::OnSLeaveMelody(SLeaveMelody&) {
  // The move off the map comes with the role's map change.
}
