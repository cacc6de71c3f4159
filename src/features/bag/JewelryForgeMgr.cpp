/*
 * Guards the forge requests and turns the server's answers into events. Each request runs its
 * checks first and is sent only when all of them pass; the return value tells the caller which
 * check stopped it. Answers come back later through the handlers that Init sets, and these raise
 * the JewelryForgeEvent lists without judging the content. Init has to run before a request is
 * sent, and again after Reset, which takes the handlers off.
 */
#include "features/bag/JewelryForgeMgr.h"

#include <string>

#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/JewelryMsg.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace bag {

using namespace jewelry::msg;
using Check = JewelryForgeMgr::Check;

namespace {

void ResetJewelryForge() {
  JewelryForgeMgr::Instance().Reset();
}

const engine::Resets::Entry kResetEntry("JewelryForgeMgr", engine::Resets::kFeatures + 1,
                                        &ResetJewelryForge);

// The school a plan is matched against: a role without one counts as any school's (6).
constexpr int kWhichever = 6;

// Logs and hands the reason back, so that a failed check can be one return statement.
Check Refuse(Check why, const std::string& line) {
  engine::Log::Error(line);
  return why;
}

}  // namespace

JewelryForgeMgr& JewelryForgeMgr::Instance() {
  static JewelryForgeMgr mgr;
  return mgr;
}

void JewelryForgeMgr::Init() {
  // Earlier handlers are taken off first; otherwise a second Init would overwrite mLeave and lose
  // the functions that undo them.
  Shutdown();
  mLeave = {Net::SetHandler(&JewelryForgeMgr::onSJewelryForge),
            Net::SetHandler(&JewelryForgeMgr::onSEnterJewelryForge),
            Net::SetHandler(&JewelryForgeMgr::onSLeaveJewelryForge)};
}

void JewelryForgeMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

void JewelryForgeMgr::Reset() {
  Shutdown();
}

Check JewelryForgeMgr::enter() {
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam)
    return Refuse(Check::InTeam, "[ForgeManager.enter]  in team");
  // The gate of leaving: a role let in can always get out.
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Forge))
    return Refuse(Check::FunctionClosed, "[ForgeManager.enter]  function forge not open");
  OnlineMgr::Ins().Send<SEnterJewelryForge>(CEnterJewelryForge{});
  return Check::Sent;
}

Check JewelryForgeMgr::leave() {
  // The team is not checked here, so a role that has joined a team since entering can still ask to
  // leave.
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Forge))
    return Refuse(Check::FunctionClosed, "[ForgeManager.leave]  function forge not open");
  OnlineMgr::Ins().Send<SLeaveJewelryForge>(CLeaveJewelryForge{});
  return Check::Sent;
}

Check JewelryForgeMgr::Forge(int forgeId) {
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam)
    return Refuse(Check::InTeam, "[ForgeManager.Forge] can not forge when in team");
  const cfg::JewelryForgeCfg* plan = cfg::JewelryForgeCfg::Get(forgeId);
  // This has to come before the item checks, which read the plan's fields.
  if (plan == nullptr)
    return Refuse(Check::NoPlan,
                  "[ForgeManager.Forge]  no forge plan, forgeId=" + std::to_string(forgeId));
  const ItemMgr& items = ItemMgr::Instance();
  if (items.GetItemNum(plan->auxiliary) < plan->auxiliaryNumber)
    return Refuse(Check::AuxiliaryShort, "[ForgeManager.Forge]  auxiliaryNumber is not enough");
  if (items.GetItemNum(plan->forgeBook) < plan->forgeBookNumber)
    return Refuse(Check::BookShort, "[ForgeManager.Forge]  forgeBookNumber is not enough");
  // A role with school 0 is matched as 6, so a plan of school 2 refuses it (2 is neither 6 nor the
  // role's 6) while a plan of school 6 passes. A role of school 2 may use plans of 2 and of 6.
  const int school = hub::Role().MenPai() == 0 ? kWhichever : hub::Role().MenPai();
  if (plan->menpai != kWhichever && plan->menpai != school)
    return Refuse(Check::WrongSchool, "[ForgeManager.Forge]  menpai is wrong");
  CJewelryForge m;
  m.forgeId = forgeId;
  OnlineMgr::Ins().Send<SJewelryForge>(m);
  // Sent means that the request went out, not that a piece was made; the outcome arrives in
  // onSJewelryForge.
  return Check::Sent;
}

void JewelryForgeMgr::onSEnterJewelryForge(const SEnterJewelryForge& msg) {
  JewelryForgeEvent::onJewelryEnter.Raise(msg.result);
}

void JewelryForgeMgr::onSLeaveJewelryForge(const SLeaveJewelryForge&) {
  JewelryForgeEvent::onJewelryLeave.Raise();
}

void JewelryForgeMgr::onSJewelryForge(const SJewelryForge& msg) {
  // Listeners get a reference into the message, so one that needs the reward after its call has to
  // copy it.
  JewelryForgeEvent::onJewelryForgeFinished.Raise(msg.dropInfo);
}

engine::Event<const drop::msg::DropInfo&> JewelryForgeEvent::onJewelryForgeFinished{
    "JewelryForgeEvent.onJewelryForgeFinished"};
engine::Event<int> JewelryForgeEvent::onJewelryEnter{"JewelryForgeEvent.onJewelryEnter"};
engine::Event<> JewelryForgeEvent::onJewelryLeave{"JewelryForgeEvent.onJewelryLeave"};

void JewelryForgeEvent::Reset() {
  onJewelryForgeFinished.Clear();
  onJewelryEnter.Clear();
  onJewelryLeave.Clear();
}

const engine::Resets::Entry kJewelryForgeEventResetEntry{
    "JewelryForgeEvent", engine::Resets::kFeatures, &JewelryForgeEvent::Reset};

}  // namespace bag
