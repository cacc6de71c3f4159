/*
 * Sends the ladder's requests and takes in the replies. Init has to run first: it joins the reply
 * handlers and works out maxPage, the bound that getLadderRank checks a page against. A handler
 * that keeps data stores it before it raises its event, so a listener that reads the manager
 * inside the callback sees the new values. Requests return at once, and their outcome arrives
 * later through those events.
 */
#include "features/pvp/LadderManager.h"

#include <algorithm>
#include <string>

#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IGuide.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/Pager.h"

using namespace ladder::msg;

namespace pvp {

engine::Event<int> LadderEvents::OnOpponentsChange{"LadderEvents.OnOpponentsChange"};
engine::Event<> LadderEvents::OnLadderMyInfoChange{"LadderEvents.OnLadderMyInfoChange"};
engine::Event<int> LadderEvents::OnBeginLadderBattle{"LadderEvents.OnBeginLadderBattle"};
engine::Event<bool> LadderEvents::onEndLadderBattle{"LadderEvents.onEndLadderBattle"};
engine::Event<> LadderEvents::onLadderTimesChange{"LadderEvents.onLadderTimesChange"};
engine::Event<> LadderEvents::onGetRewardList{"LadderEvents.onGetRewardList"};

// A new static event has to be cleared here as well, or its listeners survive a reset.
void LadderEvents::Reset() {
  OnOpponentsChange.Clear();
  OnLadderMyInfoChange.Clear();
  OnBeginLadderBattle.Clear();
  onEndLadderBattle.Clear();
  onLadderTimesChange.Clear();
  onGetRewardList.Clear();
}

namespace {

const engine::Resets::Entry kEventsEntry{"pvp::LadderEvents", engine::Resets::kFeatures,
                                         &LadderEvents::Reset};
const engine::Resets::Entry kMgrEntry{"LadderManager", engine::Resets::kFeatures,
                                      &LadderManager::Reset};

bool FunctionOpen(const char* op) {
  if (hub::Guide().IsFunctionOpen(LadderManager::kFunctionLadder)) return true;
  engine::Log::Error(std::string("[LadderManager.") + op + "]  function Ladder not open");
  return false;
}

}  // namespace

LadderManager& LadderManager::Instance() {
  static LadderManager ins;
  return ins;
}

void LadderManager::Init() {
  // Leaving first lets Init run again: the assignment below overwrites the stored leave functions,
  // and the earlier handlers could then no longer be left.
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&LadderManager::OnSLadderRewardList),
      Net::SetHandler(&LadderManager::OnSSearchOpponents),
      Net::SetHandler(&LadderManager::OnSBeginLadderBattle),
      Net::SetHandler(&LadderManager::OnSEndLadderBattle),
      Net::SetHandler(&LadderManager::OnSLadderTimesChange),
      Net::JoinHandler(&LadderManager::OnSLadderMy),
  };
  pageSize = cfg::Consts::LADDER_PER_PAGE;
  displaySize = cfg::Consts::LADDER_MAX_DISPLAY;
  if (pageSize <= 0) {
    // No page size: the whole ranking is one page.
    engine::Log::Error("[LadderManager.Init] LADDER_PER_PAGE is not positive: one page");
    // Returns before a Pager is built on a page size of zero or less; page 0 stays the one page
    // getLadderRank accepts.
    maxPage = 0;
    return;
  }
  const int pages = shell::Pager(displaySize, pageSize).Pages();
  // Pages count from 0, so 3 pages give maxPage 2, and no pages give 0 rather than -1.
  maxPage = std::max(pages - 1, 0);
}

void LadderManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void LadderManager::Reset() {
  LadderManager& ins = Instance();
  // Has to come before the assignment, which empties leaveHandlers_ and with it the means to
  // leave.
  ins.removeHandlers();
  ins = LadderManager();
}

// Handlers and paging stay, so the next role needs no new Init.
void LadderManager::ClearRoleState() {
  opponents.clear();
  rewardList.clear();
  hasRewardList = false;
  Rank = 0;
  Times = 0;
  records.clear();
}

bool LadderManager::getMyInfo() {
  if (!FunctionOpen("getMyInfo")) return false;
  OnlineMgr::Ins().Send<SLadderMy>(CLadderMy{});
  return true;
}

int LadderManager::searchOpponents() {
  OnlineMgr::Ins().Send<SSearchOpponents>(CSearchOpponents{});
  return 0;
}

bool LadderManager::beginLadderBattle(int rank) {
  if (!FunctionOpen("beginLadderBattle")) return false;
  // Judged on the count held here, which may be older than the server's. LadderPanel gets only
  // false back and works out the reason by testing Times and then the rank, in this same order.
  if (Times < 1) {
    engine::Log::Error("[LadderManager.beginLadderBattle]  no times");
    return false;
  }
  if (rank == Rank) {
    engine::Log::Error("[LadderManager.beginLadderBattle]  my rank == other rank");
    return false;
  }
  CBeginLadderBattle m;
  m.ladderRank = rank;
  OnlineMgr::Ins().Send<SBeginLadderBattle>(m);
  return true;
}

bool LadderManager::getRewardList() {
  if (!FunctionOpen("getRewardList")) return false;
  OnlineMgr::Ins().Send<SLadderRewardList>(CLadderRewardList{});
  return true;
}

bool LadderManager::getLadderRank(int page) {
  if (!FunctionOpen("getLadderRank")) return false;
  if (page < 0 || page > maxPage) {
    engine::Log::Error("[LadderManager.getLadderRank]  page not right page=" +
                       std::to_string(page));
    return false;
  }
  CLadderRank m;
  m.page = page;
  OnlineMgr::Ins().Send<SLadderRank>(m);
  return true;
}

void LadderManager::OnSLadderMy(const SLadderMy& msg) {
  Rank = msg.rank;
  Times = msg.times;
  engine::Log::Info("rank:" + std::to_string(msg.rank) + "  times:" + std::to_string(msg.times));
  records = msg.records;
  if (!LadderEvents::OnLadderMyInfoChange.Empty()) LadderEvents::OnLadderMyInfoChange.Raise();
}

void LadderManager::OnSSearchOpponents(const SSearchOpponents& msg) {
  opponents = msg.opponents;
  // Sorted before the event, because the panel uses its row number as an index into this vector.
  // Ranks 9, 4, 7 are kept as 4, 7, 9.
  std::stable_sort(
      opponents.begin(), opponents.end(),
      [](const LadderPlayerInfoTo& a, const LadderPlayerInfoTo& b) { return a.rank < b.rank; });
  if (!LadderEvents::OnOpponentsChange.Empty()) LadderEvents::OnOpponentsChange.Raise(msg.result);
  if (msg.result == LadderResult::InTeam)
    engine::Log::Info("[LadderManager.onSSearchOpponents]  in team");
}

void LadderManager::OnSBeginLadderBattle(const SBeginLadderBattle& msg) {
  // Lowered before the event, so listeners read 2 where 3 were left. SLadderTimesChange and
  // SLadderMy set the count outright, so a later count from the server does not add to this step.
  if (msg.result == LadderResult::Success) --Times;
  if (!LadderEvents::OnBeginLadderBattle.Empty())
    LadderEvents::OnBeginLadderBattle.Raise(msg.result);
  if (msg.result == LadderResult::InTeam)
    engine::Log::Info("[LadderManager.onSBeginLadderBattle]  in team");
}

// Stores nothing: Rank and records change only with the next SLadderMy.
void LadderManager::OnSEndLadderBattle(const SEndLadderBattle& msg) {
  if (!LadderEvents::onEndLadderBattle.Empty()) LadderEvents::onEndLadderBattle.Raise(msg.iswin);
}

void LadderManager::OnSLadderTimesChange(const SLadderTimesChange& msg) {
  Times = msg.times;
  if (!LadderEvents::onLadderTimesChange.Empty()) LadderEvents::onLadderTimesChange.Raise();
}

void LadderManager::OnSLadderRewardList(const SLadderRewardList& msg) {
  rewardList = msg.dropList;
  // Tells an empty list that has arrived from one that has not come yet.
  hasRewardList = true;
  if (!LadderEvents::onGetRewardList.Empty()) LadderEvents::onGetRewardList.Raise();
}

}  // namespace pvp
