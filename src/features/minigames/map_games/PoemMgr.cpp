/*
 * Keeps the player's poem game state and stands between the game's callers and the server.
 * Requests are checked against that state and the current map, then sent; the server's answers
 * arrive in the OnS handlers, which update the state and raise PoemEvent for listeners. Init must
 * run before answers can arrive, since it joins the handlers. A request that returns true has only
 * been sent, not accepted.
 */
#include "features/minigames/map_games/PoemMgr.h"

#include <string>

#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MinigameTables.h"
#include "config/TaskEnums.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/minigames/map_games/MapGameEntry.h"
#include "features/minigames/map_games/PoemEvent.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace minigame::poem::msg;

namespace {

// Returns false so that a failed check can log and leave the request in one statement.
bool Refuse(const std::string& line) {
  engine::Log::Error(line);
  return false;
}

bool FunctionOpen() {
  return hub::Guide().IsFunctionOpen(cfg::Function::Poem);
}

// The number of cells of the word grid (none without its constants row).
int GridCells() {
  // Without the row the count is 0, which makes PoemPickWord refuse every index.
  const cfg::PoemConstantCfg* row = cfg::PoemConstantCfg::Get(cfg::Consts::POEM_CONSTANT_CFG_ID);
  return row ? row->row * row->col : 0;
}

const engine::Resets::Entry kMgrEntry{"PoemMgr", engine::Resets::kFeatures, &PoemMgr::Reset};

}  // namespace

PoemMgr& PoemMgr::Instance() {
  static PoemMgr instance;
  return instance;
}

void PoemMgr::Init() {
  // Leaving the earlier handlers first keeps a repeated Init from joining them twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&PoemMgr::OnSPoem),       Net::JoinHandler(&PoemMgr::OnSPoemClosed),
      Net::JoinHandler(&PoemMgr::OnSStartPoem),  Net::JoinHandler(&PoemMgr::OnSFinishPoem),
      Net::JoinHandler(&PoemMgr::OnSMyPoemRank), Net::JoinHandler(&PoemMgr::OnSPoemRank),
      Net::JoinHandler(&PoemMgr::OnSEnterPoem),  Net::JoinHandler(&PoemMgr::OnSLeavePoem),
      Net::JoinHandler(&PoemMgr::OnSPoemRiddle), Net::JoinHandler(&PoemMgr::OnSPoemPickWord),
  };
  mIsPlaying = false;
}

void PoemMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void PoemMgr::Reset() {
  PoemMgr& ins = Instance();
  // The handlers must be left before the assignment, which replaces leaveHandlers_ and would lose
  // the means to leave them.
  ins.removeHandlers();
  ins = PoemMgr();
}

// Drops what belongs to the role but keeps the handlers joined, so the next role's messages still
// arrive without another Init.
void PoemMgr::ClearRoleState() {
  mIsOpen = false;
  mProgress = 0;
  mScore = 0;
  mIsPlaying = false;
  mListWord.clear();
  mListPinyin.clear();
  mPoemCfgId = 0;
}

bool PoemMgr::CanEnterPoem() const {
  return minigames::CanEnterFromHere();
}

// --- Requests ----------------------------------------------------------------------------------

bool PoemMgr::EnterPoem() {
  if (!FunctionOpen()) return Refuse("[PoemMgr.EnterPoem] Poem function is not open yet");
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam)
    return Refuse("[PoemMgr.EnterPoem] can not enter when in team");
  // Entering is possible only from a normal map and without a team. mIsOpen is not tested here;
  // the server's verdict comes back through OnEnterPoem.
  if (minigames::CurrentMapType() != cfg::MapType::Normal)
    return Refuse("[PoemMgr.EnterPoem] can not enter when not from normal map");
  OnlineMgr::Ins().Send<SEnterPoem>(CEnterPoem());
  return true;
}

bool PoemMgr::LeavePoem() {
  if (!FunctionOpen()) return Refuse("[PoemMgr.LeavePoem] Poem function is not open yet");
  if (minigames::CurrentMapType() != cfg::MapType::Poem)
    return Refuse("[PoemMgr.LeavePoem] must in Poem map");
  OnlineMgr::Ins().Send<SLeavePoem>(CLeavePoem());
  return true;
}

bool PoemMgr::StartPoem() {
  if (!FunctionOpen()) return Refuse("[PoemMgr.StartPoem] Poem function is not open yet");
  if (!mIsOpen) return Refuse("[PoemMgr.StartPoem] is not open");
  // Progress above 0 means the play was already used. mIsPlaying is left alone until SStartPoem
  // confirms the start.
  if (mProgress > 0) return Refuse("[PoemMgr.StartPoem] no chance today");
  OnlineMgr::Ins().Send<SStartPoem>(CStartPoem());
  return true;
}

bool PoemMgr::PoemPickWord(int index) {
  if (!FunctionOpen()) return Refuse("[PoemMgr.PoemPickWord] Poem function is not open yet");
  if (!mIsOpen) return Refuse("[PoemMgr.PoemPickWord] is not open");
  if (!mIsPlaying) return Refuse("[PoemMgr.PoemPickWord] is not playing");
  // The index counts grid cells, not words: a grid of 3 rows and 4 columns accepts 0 to 11, even
  // for a cell without a word.
  if (index < 0 || index >= GridCells())
    return Refuse("[PoemMgr.PoemPickWord] index is invalid, index = " + std::to_string(index));
  CPoemPickWord msg;
  msg.index = index;
  OnlineMgr::Ins().Send<SPoemPickWord>(msg);
  return true;
}

// The two rank requests have no local checks, so they are sent even when the game is closed or the
// role is on another map.
bool PoemMgr::PoemRank(int page) {
  CPoemRank msg;
  msg.page = page;
  OnlineMgr::Ins().Send<SPoemRank>(msg);
  return true;
}

bool PoemMgr::MyPoemRank() {
  OnlineMgr::Ins().Send<SMyPoemRank>(CMyPoemRank());
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

void PoemMgr::OnSPoem(SPoem& msg) {
  mIsOpen = msg.open;
  mProgress = msg.progress;
  mScore = msg.score;
}

void PoemMgr::OnSPoemClosed(SPoemClosed&) {
  // From here StartPoem and PoemPickWord refuse until an SPoem reports the game open again.
  // LeavePoem does not look at this flag, so the role can still leave the map.
  mIsOpen = false;
}

void PoemMgr::OnSStartPoem(SStartPoem&) {
  // The state changes before the event is raised, so a listener that picks a word at once is not
  // refused as not playing.
  mIsPlaying = true;
  // The server's progress may stand at the top of its range already.
  mProgress = engine::StepUp(mProgress);
  PoemEvent::OnStartPoem.Raise();
}

void PoemMgr::OnSPoemRiddle(SPoemRiddle& msg) {
  // The event carries only the riddle's index and word count, so the lists are stored first for
  // listeners to find the new riddle in place.
  mListWord = msg.listWord;
  mListPinyin = msg.listPinyin;
  mPoemCfgId = msg.poemCfgId;
  PoemEvent::OnPoemRiddle.Raise(msg.riddleIndex, msg.wordNum);
}

void PoemMgr::OnSPoemPickWord(SPoemPickWord& msg) {
  // A pick that came after the play's end was not judged.
  if (msg.result == SPoemPickWord::Finishsed) return;
  PoemEvent::OnPoemPickWord.Raise(msg.correct);
}

void PoemMgr::OnSFinishPoem(SFinishPoem& msg) {
  // Cleared before the event, so a pick made by a listener is already refused. The score is
  // replaced even when the new one is lower.
  mIsPlaying = false;
  mScore = msg.score;
  PoemEvent::OnFinishPoem.Raise(msg.score, msg.rank, msg.correctNum, msg.dropInfo);
}

void PoemMgr::OnSEnterPoem(SEnterPoem& msg) {
  PoemEvent::OnEnterPoem.Raise(msg.result);
}

void PoemMgr::OnSLeavePoem(SLeavePoem&) {
  // The move off the map comes with the role's map change.
}

void PoemMgr::OnSMyPoemRank(SMyPoemRank& msg) {
  PoemEvent::OnMyPoemRank.Raise(msg.rank);
}

void PoemMgr::OnSPoemRank(SPoemRank& msg) {
  PoemEvent::OnPoemRank.Raise(msg);
}
