/*
 * Turns the escape game's server messages into stored state or events, and the panels' calls into
 * requests. Init joins the handlers: the track is stored until a panel copies it, while the enter
 * and start messages are raised at once and not kept, so a listener has to have joined before they
 * arrive. Reset undoes this through the leave functions that Init stored.
 */
#include "features/home/HomegameMgr.h"

#include "config/MapEnums.h"
#include "engine/Resets.h"
#include "features/home/JailPanel.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "ui/ViewManager.h"

using namespace homegame::msg;

namespace home {

engine::Event<int> HomegameEvent::OnEnterHomegame{"HomegameEvent.OnEnterHomegame"};
engine::Event<bool> HomegameEvent::OnStartGame{"HomegameEvent.OnStartGame"};

void HomegameEvent::Reset() {
  OnEnterHomegame.Clear();
  OnStartGame.Clear();
}

namespace {
const engine::Resets::Entry kEventsEntry{"home::HomegameEvent", engine::Resets::kFeatures,
                                         &HomegameEvent::Reset};
const engine::Resets::Entry kMgrEntry{"HomegameMgr", engine::Resets::kFeatures,
                                      &HomegameMgr::Reset};
}  // namespace

HomegameMgr& HomegameMgr::Instance() {
  static HomegameMgr ins;
  return ins;
}

void HomegameMgr::Init() {
  // Leaves the handlers of an earlier Init first, so that a second call does not handle each
  // message twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&HomegameMgr::OnSEnterHomegame),
      Net::JoinHandler(&HomegameMgr::OnPosBornProp),
      Net::JoinHandler(&HomegameMgr::OnSStartHomegame),
  };
}

void HomegameMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void HomegameMgr::Reset() {
  HomegameMgr& ins = Instance();
  // Must come before the assignment, which replaces leaveHandlers_ and would drop the leave
  // functions uncalled.
  ins.removeHandlers();
  ins = HomegameMgr();
}

void HomegameMgr::OnSEnterHomegame(const SEnterHomegame& msg) {
  HomegameEvent::OnEnterHomegame.Raise(msg.result);
}

void HomegameMgr::OnSStartHomegame(const SStartHomegame& msg) {
  HomegameEvent::OnStartGame.Raise(msg.isStarting);
}

void HomegameMgr::OnPosBornProp(const SPosId& msg) {
  // Replaces the whole track, so no position of an earlier one remains.
  bornPosList = std::map<int, int>(msg.posId.begin(), msg.posId.end());
}

void HomegameMgr::GameResult(bool result) {
  CGameResult req;
  req.result = result;
  OnlineMgr::Ins().Send<SGameResult>(req);
}

void HomegameMgr::CostGold() {
  OnlineMgr::Ins().Send(CCostGold{});
}

void HomegameMgr::LeaveJail() {
  OnlineMgr::Ins().Send(CLeaveJail{});
}

void HomegameMgr::ShowJailChatPanelIfCan() {
  const int mapCfgId = hub::Role().MapCfgId();
  if (mapCfgId == 0) return;
  ViewManager& views = ViewManager::GetInstance();
  if (hub::World().MapType(mapCfgId) != cfg::MapType::Brig) {
    views.HideView<JailChatPanel>();
    return;
  }
  if (!views.IsShow<JailChatPanel>()) views.ShowView<JailChatPanel>(-1, {}, false, true);
}

}  // namespace home
