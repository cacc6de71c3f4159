/*
 * Runs each forging request through local checks in a fixed order; the first check that fails logs
 * and ends it, and a request that passes is sent through OnlineMgr with its reply type as the
 * template argument. The replies enter through the handlers that Init sets, which forward to the
 * singleton, and leave as ForgeEvents. Init therefore has to run before the first request, or its
 * reply does not reach these methods.
 */
#include "features/bag/ForgeManager.h"

#include <string>

#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "features/bag/ForgeMsg.h"
#include "features/bag/ItemMgr.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"

namespace bag {

using namespace forge::msg;

namespace {

constexpr int kAnySchool = 6;  // cfg::MenPai::Whichever

bool ForgeOpen(const char* where) {
  if (hub::Guide().IsFunctionOpen(cfg::Function::Forge)) return true;
  engine::Log::Error(std::string("[ForgeManager.") + where + "]  function forge not open");
  return false;
}

}  // namespace

ForgeManager& ForgeManager::Instance() {
  static ForgeManager mgr;
  return mgr;
}

void ForgeManager::Init() {
  SForge::handler.Set([](SForge& m) { Instance().onSForge(m); });
  SEnterForge::handler.Set([](SEnterForge& m) { Instance().onSEnterForge(m); });
  SLeaveForge::handler.Set([](SLeaveForge& m) { Instance().onSLeaveForge(m); });
}

bool ForgeManager::enter() {
  if (!ForgeOpen("enter")) return false;
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    engine::Log::Error("[ForgeManager.enter]  in team");
    return false;
  }
  OnlineMgr::Ins().Send<SEnterForge>(CEnterForge{});
  return true;
}

bool ForgeManager::leave() {
  // No team check: a role that is in the forge can always leave it.
  if (!ForgeOpen("leave")) return false;
  OnlineMgr::Ins().Send<SLeaveForge>(CLeaveForge{});
  return true;
}

// The checks read what the client holds and change nothing: no material is deducted here, so the
// counts are unchanged when the request goes out.
bool ForgeManager::Forge(int forgeId) {
  if (!ForgeOpen("Forge")) return false;
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    engine::Log::Error("[ForgeManager.Forge] can not forge when in team");
    return false;
  }
  const cfg::ForgeCfg* r = cfg::ForgeCfg::Get(forgeId);
  if (r == nullptr) {
    engine::Log::Error("[ForgeManager.Forge]  no recipe, forgeId=" + std::to_string(forgeId));
    return false;
  }
  const ItemMgr& items = ItemMgr::Instance();
  // Only a count below the need refuses: with a need of 5, holding 5 passes and 4 does not. The
  // same holds for the book below.
  if (items.GetItemNum(r->auxiliary) < static_cast<std::int64_t>(r->auxiliaryNumber)) {
    engine::Log::Error("[ForgeManager.Forge]  auxiliaryNumber is not enough");
    return false;
  }
  if (items.GetItemNum(r->forgeBook) < static_cast<std::int64_t>(r->forgeBookNumber)) {
    engine::Log::Error("[ForgeManager.Forge]  forgeBookNumber is not enough");
    return false;
  }
  const int school = hub::Role().MenPai();
  // A recipe of 6 skips the school test. Otherwise the role needs that very school: for a recipe
  // of 2, a role of 3 is refused, and a role of 0 is refused whatever the row says.
  if (r->menpai != kAnySchool && (school == 0 || r->menpai != school)) {
    engine::Log::Error("[ForgeManager.Forge]  menpai is wrong");
    return false;
  }
  CForge msg;
  msg.forgeId = forgeId;
  OnlineMgr::Ins().Send<SForge>(msg);
  return true;
}

// The result is passed on unjudged, so a listener has to tell Success from InTeam itself.
void ForgeManager::onSEnterForge(const SEnterForge& msg) {
  if (!ForgeEvents::onEnter.Empty()) ForgeEvents::onEnter.Raise(msg.result);
}

void ForgeManager::onSLeaveForge(const SLeaveForge&) {
  if (!ForgeEvents::onLeave.Empty()) ForgeEvents::onLeave.Raise();
}

void ForgeManager::onSForge(const SForge& msg) {
  if (!ForgeEvents::onForgeFinished.Empty()) ForgeEvents::onForgeFinished.Raise(msg.dropInfo);
}

engine::Event<const drop::msg::DropInfo&> ForgeEvents::onForgeFinished{
    "ForgeEvents.onForgeFinished"};
engine::Event<int> ForgeEvents::onEnter{"ForgeEvents.onEnter"};
engine::Event<> ForgeEvents::onLeave{"ForgeEvents.onLeave"};

void ForgeEvents::Reset() {
  onForgeFinished.Clear();
  onEnter.Clear();
  onLeave.Clear();
}

const engine::Resets::Entry kForgeEventsResetEntry{"ForgeEvents", engine::Resets::kApp,
                                                   &ForgeEvents::Reset};

}  // namespace bag
