/*
 * Turns the server's guide messages into a set of open functions, a school level and pop-ups for
 * the queue. Init joins the handlers; from then on they update that state, queue pop-ups in a
 * fixed order, or mark the playing guide finished. The grouped checks read the set through
 * AnyOpen, so their answers follow the last message handled. ClearRoleState empties the role's
 * data but keeps the handlers joined, while Reset removes them too, and Init must then run again
 * before messages reach the manager.
 */
#include "features/tasks/GuideMgr.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/Utils.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "features/tasks/GuideController.h"
#include "features/tasks/GuideMsg.h"
#include "features/tasks/GuideProvider.h"
#include "features/tasks/GuideViewContext.h"
#include "features/tasks/OpenFunctionViewContext.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/ViewQueue.h"

namespace {

using F = cfg::Function;
using Net::JoinHandler;

// Appends a pop-up to the queue; without a queue (no scene yet) the pop-up is logged and lost.
void Queue(ViewContextPtr context, const char* method) {
  ViewQueue* queue = ViewQueue::Instance();
  if (!queue) {
    engine::Log::Error(std::string("[GuideMgr.") + method + "] there is no pop-up queue, " +
                       ViewContext::TypeName(context->GetType()) + " dropped");
    return;
  }
  queue->Add(std::move(context));
}

// The id travels as the context's key: ClearRoleState finds waiting guides by their type and that
// key.
void QueueGuide(int guideCfgId, const char* method) {
  Queue(std::make_shared<GuideViewContext>(guideCfgId), method);
}

}  // namespace

GuideMgr& GuideMgr::Instance() {
  static GuideMgr ins;
  return ins;
}

void GuideMgr::Install() {
  GuideProvider::Install();
  GuideController::Install();
}

void GuideMgr::Init() {
  // A second Init first leaves the handlers of the earlier one; otherwise each message would be
  // handled twice and its pop-ups queued twice.
  removeHandlers();
  leaveHandlers_ = {
      JoinHandler(&GuideMgr::OnSGuides),       JoinHandler(&GuideMgr::OnSStartGuide),
      JoinHandler(&GuideMgr::OnSFinishGuide),  JoinHandler(&GuideMgr::OnSFunctions),
      JoinHandler(&GuideMgr::OnSOpenFunction), JoinHandler(&GuideMgr::OnSCloseFunction),
      JoinHandler(&GuideMgr::OnSMenPaiLevel),  JoinHandler(&GuideMgr::OnSMyMenPaiLevel)};
}

void GuideMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  // Cleared after the calls, so that a later removal does not run the same leave functions again.
  leaveHandlers_.clear();
}

void GuideMgr::ClearRoleState() {
  // A guide never survives the role that played it.
  if (GuideController* guide = GuideController::Instance(); guide && guide->IsGuiding())
    guide->Stop();
  mSetFunction.clear();
  mMenPaiLevelCfgId = 0;
  // The guides queued for the role that left; one already playing ends with its screen.
  if (ViewQueue* queue = ViewQueue::Instance()) {
    // The ids are gathered first because removing a guide changes the queue that the loop walks.
    // The set gives one removal call per id: waiting guides 5, 5 and 7 lead to calls for 5 and 7.
    std::set<int> guides;
    for (const ViewContextPtr& c : queue->Contexts())
      if (c->GetType() == ViewContext::Type::Guide) guides.insert(static_cast<int>(c->Key()));
    for (int id : guides) queue->RemoveGuideViewContext(id);
  }
}

// --- Questions ---------------------------------------------------------------------------------

std::string GuideMgr::GetIntro(int functionExplainType) const {
  const cfg::FunctionExplainCfg* row = cfg::FunctionExplainCfg::Get(functionExplainType);
  if (!row) {
    engine::Log::Error("[GuideMgr.GetIntro] function explain is not exist. type=" +
                       std::to_string(functionExplainType));
    return kNoIntro;
  }
  return Utils::GetTTSText(row->desc, row->descPinYin);
}

bool GuideMgr::AnyOpen(std::initializer_list<int> functions) const {
  // Stops at the first open function; an empty list gives false. With only F::Shop open,
  // IsTradeOpen and IsGetOpen are true and IsSocialityOpen is false.
  return std::any_of(functions.begin(), functions.end(),
                     [this](int f) { return IsFunctionOpen(f); });
}

bool GuideMgr::IsAcivityOpen() const {
  return AnyOpen({F::Task,        F::Melody,     F::Grab,           F::Contest,
                  F::KingHouse,   F::Ladder,     F::MenpaiLoopTask, F::Poem,
                  F::SetUpMenpai, F::WolfCave,   F::Recall,         F::TreasureLoop,
                  F::Faction,     F::Tower,      F::ShanMoLvZhou,   F::JingZhongHuanJing,
                  F::FuQiFuBen,   F::BuddyTower, F::Attack,         F::NewTower});
}

bool GuideMgr::IsWantAcivityOpen() const {
  // The list of IsAcivityOpen without TreasureLoop, Faction, Tower, BuddyTower, Attack and
  // NewTower: with only F::Tower open that check is true and this one false.
  return AnyOpen({F::Task, F::Melody, F::Grab, F::Contest, F::KingHouse, F::Ladder,
                  F::MenpaiLoopTask, F::Poem, F::SetUpMenpai, F::WolfCave, F::Recall,
                  F::ShanMoLvZhou, F::JingZhongHuanJing, F::FuQiFuBen});
}

bool GuideMgr::IsActivityDailyOpen() const {
  // Not a part of IsAcivityOpen's list: Boss and Spring appear only here, so either of them alone
  // makes this check true and that one false.
  return AnyOpen({F::Melody, F::Grab, F::Contest, F::KingHouse, F::Ladder, F::MenpaiLoopTask,
                  F::Poem, F::SetUpMenpai, F::WolfCave, F::Recall, F::Boss, F::TreasureLoop,
                  F::Faction, F::Spring, F::ShanMoLvZhou, F::JingZhongHuanJing, F::FuQiFuBen});
}

bool GuideMgr::IsActivityTeamOpen() const {
  // Each function here is also in the three activity lists above, so those are true whenever this
  // one is. An addition made only here would break that.
  return AnyOpen({F::Contest, F::KingHouse, F::SetUpMenpai, F::WolfCave, F::ShanMoLvZhou,
                  F::JingZhongHuanJing, F::FuQiFuBen});
}

bool GuideMgr::IsSocialityOpen() const {
  return AnyOpen(
      {F::WorldChannel, F::Rank, F::Friend, F::FriendChannel, F::TeamChannel, F::Faction});
}

bool GuideMgr::IsTradeOpen() const {
  // Both functions are in IsGetOpen's list as well, so an open trade group implies that one.
  return AnyOpen({F::Shop, F::Trade});
}

bool GuideMgr::IsGetOpen() const {
  return AnyOpen({F::Shop, F::Trade, F::Bag, F::Grab, F::KingHouse, F::Contest, F::MenpaiLoopTask,
                  F::WolfCave, F::SetUpMenpai, F::Melody, F::Poem, F::Recall, F::Ladder, F::Train,
                  F::Faction, F::ShanMoLvZhou, F::JingZhongHuanJing, F::FuQiFuBen});
}

// --- The guide's end ---------------------------------------------------------------------------

bool GuideMgr::FinishGuide(int guideCfgId) {
  const cfg::GuideCfg* row = cfg::GuideCfg::Get(guideCfgId);
  if (!row) {
    engine::Log::Error("guide " + std::to_string(guideCfgId) + " is not exist.");
    return false;
  }
  // The server judges such guides itself and answers with SFinishGuide.
  if (row->endType == cfg::GuideEndType::Server) return false;
  guide::msg::CFinishGuide msg;
  msg.guideCfgId = guideCfgId;
  OnlineMgr::Ins().Send(msg);
  // True means that the message was handed to OnlineMgr, not that the server has received it.
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

void GuideMgr::OnSGuides(guide::msg::SGuides& msg) {
  for (int id : msg.listGuideCfgId) {
    engine::Log::Warning("guide " + std::to_string(id));
    // Ids are queued in the order of the list, repeats included, and without a look at the guide
    // table.
    QueueGuide(id, "OnSGuides");
  }
}

void GuideMgr::OnSStartGuide(guide::msg::SStartGuide& msg) {
  engine::Log::Warning("start guide " + std::to_string(msg.guideCfgId));
  QueueGuide(msg.guideCfgId, "OnSStartGuide");
}

void GuideMgr::OnSFinishGuide(guide::msg::SFinishGuide& /*msg*/) {
  // Whatever guide it names, the one being played is done.
  if (GuideController* guide = GuideController::Instance())
    guide->Finished();
  else
    engine::NotAvailable("GuideController.Finished");
}

void GuideMgr::OnSFunctions(guide::msg::SFunctions& msg) {
  // Replaces the set instead of adding to it: with 1 and 2 open, a message naming 2 and 3 leaves 2
  // and 3, so 1 is closed. Nothing is announced and no guide is queued.
  std::set<int> functions(msg.setFunction.begin(), msg.setFunction.end());
  mSetFunction.swap(functions);
}

void GuideMgr::OnSOpenFunction(guide::msg::SOpenFunction& msg) {
  const int function = msg.function;
  // Inserting an open function again changes nothing in the set, but the pop-ups and guides below
  // are queued once more for a repeated message.
  mSetFunction.insert(function);
  engine::Log::Error("-----------" + std::to_string(mSetFunction.size()));
  const cfg::FunctionCfg* row = cfg::FunctionCfg::Get(function);
  if (!row) {
    // Open all the same (the server says so); there is nothing to announce and no guide.
    engine::Log::Error("[GuideMgr.OnSOpenFunction] function is not exist. id=" +
                       std::to_string(function));
    return;
  }
  // For F::Mount with ifShowPanel set the queue receives the announcement, the mount notice and
  // then the guides; with it unset, only the guides.
  if (row->ifShowPanel) {
    Queue(std::make_shared<OpenFunctionViewContext>(function), "OnSOpenFunction");
    if (function == F::Mount)
      Queue(std::make_shared<KindViewContext>(ViewContext::Type::MountShip), "OnSOpenFunction");
  }
  const std::vector<int32_t>& guides =
      hub::Role().IsMale() ? row->listForcedGuideMale : row->listForcedGuideFemale;
  for (int id : guides) QueueGuide(id, "OnSOpenFunction");
}

void GuideMgr::OnSCloseFunction(guide::msg::SCloseFunction& msg) {
  // Erasing a function that is not open does nothing. Pop-ups already queued for it stay in the
  // queue.
  mSetFunction.erase(msg.function);
}

void GuideMgr::OnSMenPaiLevel(guide::msg::SMenPaiLevel& msg) {
  // Stored before the pop-up is queued, so the level is kept even when there is no queue and the
  // pop-up is dropped.
  mMenPaiLevelCfgId = msg.menpailevelid;
  Queue(KindViewContext::WithInt(ViewContext::Type::MenpaiLevel, msg.menpailevelid),
        "OnSMenPaiLevel");
}

void GuideMgr::OnSMyMenPaiLevel(guide::msg::SMyMenPaiLevel& msg) {
  mMenPaiLevelCfgId = msg.menpailevelid;
}

void GuideMgr::Reset() {
  GuideMgr& ins = Instance();
  // Must come before the assignment, which overwrites leaveHandlers_: the leave functions would be
  // lost and the old handlers would stay joined.
  ins.removeHandlers();
  ins = GuideMgr();
}

namespace {
const engine::Resets::Entry kResetEntry("GuideMgr", engine::Resets::kFeatures + 1,
                                        &GuideMgr::Reset);
}  // namespace
