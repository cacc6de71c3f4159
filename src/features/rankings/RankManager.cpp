/*
 * Asks the server for ranking pages and for the player's own rank, and keeps the latest answers
 * for the views. getRank and GetMyRank check that the function is open, pick the message for the
 * rank type and send it. Replies come later to the handlers that Init registers, most of which
 * pass through takePage or takeMyRank: these store the data and then raise a RankEvents event. One
 * list and one rank are shared by all rank types, so a new reply replaces what another type left.
 */
#include "features/rankings/RankManager.h"

#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/RankEnums.h"
#include "config/RankTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IGuide.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace rank::msg;

namespace rankings {

// The two integers differ in meaning: OnDataChange carries the rank type of the list that arrived,
// OnMyRankChange carries the rank itself and does not say for which type.
engine::Event<int> RankEvents::OnDataChange{"RankEvents.OnDataChange"};
engine::Event<int> RankEvents::OnMyRankChange{"RankEvents.OnMyRankChange"};

void RankEvents::Reset() {
  OnDataChange.Clear();
  OnMyRankChange.Clear();
}

namespace {

// These objects are not used by name; constructing them at start-up is what hands the two Reset
// functions to engine::Resets. Removing one as unused would drop its reset.
const engine::Resets::Entry kEventsEntry{"rankings::RankEvents", engine::Resets::kFeatures,
                                         &RankEvents::Reset};
const engine::Resets::Entry kMgrEntry{"RankManager", engine::Resets::kFeatures,
                                      &RankManager::Reset};

// The failure text is only logged, so a caller that wants the player to hear a reason must say it
// itself.
bool Open(int function, const char* failure) {
  if (hub::Guide().IsFunctionOpen(function)) return true;
  engine::Log::Error(failure);
  return false;
}

// Fits any request whose only needed field is page. The bloody and menpai requests in getRank have
// other fields and are filled by hand.
template <class Request>
Request WithPage(int page) {
  Request m;
  m.page = page;
  return m;
}

// The first band of the type in table order that holds the rank.
const cfg::RankNameCfg* BandOf(int rank, int rankType, int* place) {
  const auto division = cfg::RankNameCfg::DivisionOf(rankType, rank);
  if (!division) return nullptr;
  // Written only when a band is found, so a caller has to preset its variable. Callers that need
  // just the row pass null.
  if (place != nullptr) *place = division->place;
  return division->row;
}

}  // namespace

RankManager& RankManager::Instance() {
  static RankManager ins;
  return ins;
}

// The order matters: the assignment replaces leaveHandlers_ with an empty list, so handlers not
// removed by then could no longer be removed through it. The object itself stays in place and
// references from Instance() remain valid, but Init must run again before replies are heard.
void RankManager::Reset() {
  RankManager& ins = Instance();
  ins.removeHandlers();
  ins = RankManager();
}

// Old handlers are removed first, which makes a repeated call harmless: otherwise the assignment
// would discard the functions that undo the earlier registrations.
void RankManager::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&RankManager::onSLevelRank),
      Net::SetHandler(&RankManager::onSGoldRank),
      Net::SetHandler(&RankManager::onSSilverRank),
      Net::SetHandler(&RankManager::onSMyLevelRank),
      Net::SetHandler(&RankManager::onSMyGoldRank),
      Net::SetHandler(&RankManager::onSMySilverRank),
      Net::SetHandler(&RankManager::onSCombatRank),
      Net::SetHandler(&RankManager::onSMyCombatRank),
      Net::SetHandler(&RankManager::onSMyMenpaiCombatRank),
      Net::SetHandler(&RankManager::onSMenpaiCombatRank),
      Net::SetHandler(&RankManager::onSFactionRank),
      Net::SetHandler(&RankManager::OnSContestRank),
      Net::SetHandler(&RankManager::OnSMyContestRank),
      Net::SetHandler(&RankManager::onSLadderRank),
      Net::SetHandler(&RankManager::OnSBloodyRank),
      Net::SetHandler(&RankManager::OnSMyBloodyRank),
      Net::SetHandler(&RankManager::onSHomeRank),
      Net::SetHandler(&RankManager::onSMyHomeRank),
      Net::SetHandler(&RankManager::onSAnswerRank),
      Net::SetHandler(&RankManager::onSMyAnswerRank),
      // The ladder keeps its own rank; its manager hears the reply too.
      Net::JoinHandler(&RankManager::onSLadderMy),
  };
}

// Each stored function undoes one registration. Clearing the list keeps a second call from running
// them again.
void RankManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// Drops the role's data but keeps the handlers, unlike Reset. No event is raised, so views are not
// told.
void RankManager::ClearRoleState() {
  CurrentRankList.clear();
  CurrentRank = 0;
}

// True means that the request was handed over for sending, not that a page has arrived; the list
// changes only when the reply comes. Pages start at 0, and a type without a case returns false
// without a log entry.
bool RankManager::getRank(int rankType, int page) {
  if (!Open(kFunctionRank, "[RankManager.getRank]  function Rank not open")) return false;
  if (page < 0) {
    engine::Log::Error("[RankManager.getRank] page less than 0");
    return false;
  }
  OnlineMgr& online = OnlineMgr::Ins();
  switch (rankType) {
    case cfg::RankType::combatRank:
      online.Send<SCombatRank>(WithPage<CCombatRank>(page));
      break;
    case cfg::RankType::levelRank:
      online.Send<SLevelRank>(WithPage<CLevelRank>(page));
      break;
    case cfg::RankType::goldRank:
      online.Send<SGoldRank>(WithPage<CGoldRank>(page));
      break;
    case cfg::RankType::silverRank:
      online.Send<SSilverRank>(WithPage<CSilverRank>(page));
      break;
    case cfg::RankType::factionRank:
      online.Send<SFactionRank>(WithPage<CFactionRank>(page));
      break;
    case cfg::RankType::contestRank:
      online.Send<contest::msg::SContestRank>(WithPage<contest::msg::CContestRank>(page));
      break;
    case cfg::RankType::LadderRank:
      if (!Open(kFunctionLadder, "[RankManager.getRank]  function Ladder not open")) return false;
      // The ladder's last page is known beforehand, so a page past it is answered with speech and
      // no request. With a last page of 4, page 4 is still sent and page 5 is not.
      if (page > hub::Pvp().LadderLastPage()) {
        if (TTSController* tts = TTSController::Instance())
          tts->Synthesis(Utils::GetTTSText(END_PAGE), TTSController::Normal);
        return false;
      }
      online.Send<ladder::msg::SLadderRank>(WithPage<ladder::msg::CLadderRank>(page));
      break;
    case cfg::RankType::xuezhanRank: {
      if (!Open(kFunctionBloody, "[RankManager.getRank] bloody function is not open yet"))
        return false;
      bloody::msg::CBloodyRank m;
      m.bigrank = page;
      online.Send<bloody::msg::SBloodyRank>(m);
      break;
    }
    case cfg::RankType::homeRank:
      if (!Open(kFunctionHome, "[RankManager.getRank] Home function is not open yet")) return false;
      online.Send<SHomeRank>(WithPage<CHomeRank>(page));
      break;
    case cfg::RankType::daokeRank:
    case cfg::RankType::jianxiaRank:
    case cfg::RankType::sheshouRank:
    case cfg::RankType::gedoujiaRank: {
      CMenpaiCombatRank m;
      // Turns the rank type into the menpai number, so type 20 becomes 1. onSMenpaiCombatRank adds
      // the same 19 back and GetMyRank subtracts it as well, so the three places must change
      // together.
      m.menpai = rankType - 19;
      m.page = page;
      online.Send<SMenpaiCombatRank>(m);
      break;
    }
    case cfg::RankType::kejuXiangRank:
      online.Send<answer::msg::SAnswerRank>(WithPage<answer::msg::CAnswerRank>(page));
      break;
    default:
      return false;
  }
  return true;
}

// Follows getRank but covers fewer types: factionRank has no case here and returns false through
// the default. Callers should not expect an OnMyRankChange event after a false result.
bool RankManager::GetMyRank(int rankType) {
  if (!Open(kFunctionRank, "[RankManager.GetMyRank]  function Rank not open")) return false;
  OnlineMgr& online = OnlineMgr::Ins();
  switch (rankType) {
    case cfg::RankType::combatRank:
      online.Send<SMyCombatRank>(CMyCombatRank{});
      break;
    case cfg::RankType::levelRank:
      online.Send<SMyLevelRank>(CMyLevelRank{});
      break;
    case cfg::RankType::goldRank:
      online.Send<SMyGoldRank>(CMyGoldRank{});
      break;
    case cfg::RankType::silverRank:
      online.Send<SMySilverRank>(CMySilverRank{});
      break;
    case cfg::RankType::contestRank:
      online.Send<contest::msg::SMyContestRank>(contest::msg::CMyContestRank{});
      break;
    case cfg::RankType::kejuXiangRank:
      online.Send<answer::msg::SMyAnswerRank>(answer::msg::CMyAnswerRank{});
      break;
    case cfg::RankType::LadderRank:
      if (!Open(kFunctionLadder, "[RankManager.getMyRank]  function Ladder not open")) return false;
      online.Send<ladder::msg::SLadderMy>(ladder::msg::CLadderMy{});
      break;
    case cfg::RankType::xuezhanRank:
      if (!Open(kFunctionBloody, "[RankManager.getMyRank] bloody function is not open yet"))
        return false;
      online.Send<bloody::msg::SMyBloodyRank>(bloody::msg::CMyBloodyRank{});
      break;
    case cfg::RankType::homeRank:
      if (!Open(kFunctionHome, "[RankManager.getMyRank] home function is not open yet"))
        return false;
      online.Send<SMyHomeRank>(CMyHomeRank{});
      break;
    case cfg::RankType::daokeRank:
    case cfg::RankType::jianxiaRank:
    case cfg::RankType::sheshouRank:
    case cfg::RankType::gedoujiaRank:
      // The request below names no menpai, so it can only concern the player's own. Asking for
      // another one's ranking is refused here.
      if (hub::Role().MenPai() != rankType - 19) {
        engine::Log::Error("[RankManager.getMyRank]my menpai is not current rank menpai");
        return false;
      }
      online.Send<SMyMenpaiCombatRank>(CMyMenpaiCombatRank{});
      break;
    default:
      return false;
  }
  return true;
}

// Returns the place that the division lookup gives for this rank, or 0 when no band of the type
// holds it.
int RankManager::GetNewRank(int rank, int rankType) {
  int place = 0;
  return BandOf(rank, rankType, &place) != nullptr ? place : 0;
}

// Same lookup as GetNewRank, but the result is the id of the band's row, again with 0 for no band.
int RankManager::GetRankNameCfgId(int rank, int rankType) {
  const cfg::RankNameCfg* band = BandOf(rank, rankType, nullptr);
  const int id = band != nullptr ? band->id : 0;
  engine::Log::Error("id==" + std::to_string(id));
  return id;
}

// Takes any list whose entries can construct an element of CurrentRankList, which lets the
// differently typed replies share it. The new page replaces the old one and is not appended. The
// event comes last, so listeners find the complete list, and an empty reply still raises it.
template <class List>
void RankManager::takePage(const List& entries, int rankType) {
  CurrentRankList.clear();
  CurrentRankList.reserve(entries.size());
  for (const auto& entry : entries) CurrentRankList.emplace_back(entry);
  RankEvents::OnDataChange.Raise(rankType);
}

// The rank is stored before the event, so a listener sees the same value in CurrentRank as in the
// argument.
void RankManager::takeMyRank(int rank) {
  CurrentRank = rank;
  RankEvents::OnMyRankChange.Raise(rank);
}

void RankManager::onSLevelRank(const SLevelRank& msg) {
  engine::Log::Info("count" + std::to_string(msg.otherRoleInfos.size()));
  takePage(msg.otherRoleInfos, cfg::RankType::levelRank);
}

void RankManager::onSGoldRank(const SGoldRank& msg) {
  takePage(msg.otherRoleInfos, cfg::RankType::goldRank);
}

void RankManager::onSSilverRank(const SSilverRank& msg) {
  takePage(msg.otherRoleInfos, cfg::RankType::silverRank);
}

void RankManager::onSCombatRank(const SCombatRank& msg) {
  takePage(msg.otherRoleInfos, cfg::RankType::combatRank);
}

void RankManager::onSMenpaiCombatRank(const SMenpaiCombatRank& msg) {
  // Numbers 1 to 4 map back to the type that was asked for, so 3 gives 22. Anything else is
  // announced as the general combat ranking.
  const bool school = msg.menpai >= 1 && msg.menpai <= 4;
  takePage(msg.otherRoleInfos, school ? msg.menpai + 19 : cfg::RankType::combatRank);
}

void RankManager::onSFactionRank(const SFactionRank& msg) {
  takePage(msg.factionInfos, cfg::RankType::factionRank);
}

void RankManager::onSHomeRank(const SHomeRank& msg) {
  takePage(msg.listHomeRoleInfos, cfg::RankType::homeRank);
}

void RankManager::onSLadderRank(const ladder::msg::SLadderRank& msg) {
  takePage(msg.infos, cfg::RankType::LadderRank);
}

void RankManager::OnSBloodyRank(const bloody::msg::SBloodyRank& msg) {
  takePage(msg.listBloodyRankRoleInfo, cfg::RankType::xuezhanRank);
}

void RankManager::OnSContestRank(const contest::msg::SContestRank& msg) {
  takePage(msg.listContestRankRoleInfo, cfg::RankType::contestRank);
}

// The result (no ranking, no such page) is not read: an empty list says it.
void RankManager::onSAnswerRank(const answer::msg::SAnswerRank& msg) {
  takePage(msg.answerRankList, cfg::RankType::kejuXiangRank);
}

void RankManager::onSMyLevelRank(const SMyLevelRank& msg) {
  takeMyRank(msg.myRank);
}

void RankManager::onSMyGoldRank(const SMyGoldRank& msg) {
  takeMyRank(msg.myRank);
}

void RankManager::onSMySilverRank(const SMySilverRank& msg) {
  takeMyRank(msg.myRank);
}

void RankManager::onSMyCombatRank(const SMyCombatRank& msg) {
  // Takes the same steps as takeMyRank, with a log entry between storing and raising.
  CurrentRank = msg.myRank;
  engine::Log::Error("CurrentRank==" + std::to_string(CurrentRank));
  RankEvents::OnMyRankChange.Raise(CurrentRank);
}

void RankManager::onSMyMenpaiCombatRank(const SMyMenpaiCombatRank& msg) {
  takeMyRank(msg.myRank);
}

void RankManager::onSMyHomeRank(const SMyHomeRank& msg) {
  takeMyRank(msg.myRank);
}

void RankManager::OnSMyBloodyRank(const bloody::msg::SMyBloodyRank& msg) {
  takeMyRank(msg.rank);
}

void RankManager::OnSMyContestRank(const contest::msg::SMyContestRank& msg) {
  takeMyRank(msg.rank);
}

void RankManager::onSMyAnswerRank(const answer::msg::SMyAnswerRank& msg) {
  takeMyRank(msg.myRank);
}

// Raises the event without storing, so CurrentRank keeps the value of an earlier reply. Listeners
// must take the ladder rank from the event's argument.
void RankManager::onSLadderMy(const ladder::msg::SLadderMy& msg) {
  RankEvents::OnMyRankChange.Raise(msg.rank);
}

}  // namespace rankings
