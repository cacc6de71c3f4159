/*
 * Sends the five wishing-well requests through OnlineMgr and raises each answer from the server as
 * a WishingWellEvent, so that listeners never deal with the network. Init joins one handler per
 * answer and keeps the functions that leave them again; until it has run, no answer reaches the
 * events. The one piece of game state is the payment kind of the last wish, which no answer
 * repeats. Two reset entries put the events and the manager back to their starting state.
 */
#include "features/minigames/wishingwell/WishingWellMgr.h"

#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace wishingwell::msg;

engine::Event<int> WishingWellEvent::OnGoldPond{"WishingWellEvent.OnGoldPond"};
engine::Event<int> WishingWellEvent::OnSilverPond{"WishingWellEvent.OnSilverPond"};
engine::Event<const SWishingWellChouQu&> WishingWellEvent::OnWishingWellChouQu{
    "WishingWellEvent.OnWishingWellChouQu"};
engine::Event<const SSilverWishingWellRecord&> WishingWellEvent::OnSilverWishingWellRecord{
    "WishingWellEvent.OnSilverWishingWellRecord"};
engine::Event<const SGoldWishingWellRecord&> WishingWellEvent::OnGoldWishingWellRecord{
    "WishingWellEvent.OnGoldWishingWellRecord"};

// Each event must be cleared by name here; an event added to the class but not to this list would
// carry its listeners over a reset.
void WishingWellEvent::Reset() {
  OnGoldPond.Clear();
  OnSilverPond.Clear();
  OnWishingWellChouQu.Clear();
  OnSilverWishingWellRecord.Clear();
  OnGoldWishingWellRecord.Clear();
}

namespace {

const engine::Resets::Entry kWishingWellEventResetEntry{
    "WishingWellEvent", engine::Resets::kFeatures, &WishingWellEvent::Reset};
const engine::Resets::Entry kWishingWellMgrResetEntry{"WishingWellMgr", engine::Resets::kFeatures,
                                                      &WishingWellMgr::Reset};

}  // namespace

WishingWellMgr& WishingWellMgr::Instance() {
  static WishingWellMgr ins;
  return ins;
}

// Leaving first makes a second call harmless: without it each answer would be handled, and its
// event raised, twice.
void WishingWellMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&WishingWellMgr::OnSWishingWellChouQu),
      Net::JoinHandler(&WishingWellMgr::OnSGoldPond),
      Net::JoinHandler(&WishingWellMgr::OnSSilverPond),
      Net::JoinHandler(&WishingWellMgr::OnSSilverWishingWellRecord),
      Net::JoinHandler(&WishingWellMgr::OnSGoldWishingWellRecord),
  };
}

void WishingWellMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void WishingWellMgr::Reset() {
  WishingWellMgr& ins = Instance();
  // The leave functions must run before the assignment, which replaces the vector and would drop
  // them uncalled, with the handlers still joined.
  ins.removeHandlers();
  ins = WishingWellMgr();
}

void WishingWellMgr::WishingWellChouQu(int proptype, int count) {
  CWishingWellChouQu msg;
  msg.proptype = proptype;
  msg.count = count;
  // Set before the send, so that whatever handles the answer already finds the kind of this wish
  // and not that of the one before.
  mPropType = proptype;
  OnlineMgr::Ins().Send<SWishingWellChouQu>(msg);
}

void WishingWellMgr::GoldPond() {
  OnlineMgr::Ins().Send<SGoldPond>(CGoldPond{});
}

void WishingWellMgr::SilverPond() {
  OnlineMgr::Ins().Send<SSilverPond>(CSilverPond{});
}

void WishingWellMgr::GoldWishingWellRecord() {
  OnlineMgr::Ins().Send<SGoldWishingWellRecord>(CGoldWishingWellRecord{});
}

void WishingWellMgr::SilverWishingWellRecord() {
  OnlineMgr::Ins().Send<SSilverWishingWellRecord>(CSilverWishingWellRecord{});
}

// The event hands on a reference to the handler's message, so a listener that needs the items
// later copies them.
void WishingWellMgr::OnSWishingWellChouQu(const SWishingWellChouQu& msg) {
  WishingWellEvent::OnWishingWellChouQu.Raise(msg);
}

void WishingWellMgr::OnSGoldPond(const SGoldPond& msg) {
  WishingWellEvent::OnGoldPond.Raise(msg.goldnum);
}

void WishingWellMgr::OnSSilverPond(const SSilverPond& msg) {
  WishingWellEvent::OnSilverPond.Raise(msg.silvernum);
}

void WishingWellMgr::OnSSilverWishingWellRecord(const SSilverWishingWellRecord& msg) {
  WishingWellEvent::OnSilverWishingWellRecord.Raise(msg);
}

void WishingWellMgr::OnSGoldWishingWellRecord(const SGoldWishingWellRecord& msg) {
  WishingWellEvent::OnGoldWishingWellRecord.Raise(msg);
}
