/*
 * Keeps the client's copy of the banquet and quiz state, sends the station's requests and decides
 * when their panel may appear by itself. Init joins the server messages, the pop-up queue and a
 * one-second clock; Shutdown undoes all three. A panel request is held in mIsShowPanel: the empty
 * queue either shows it at once or sets mPanelWaits, and the clock then retries each second.
 * Requests pass their checks before anything is sent.
 */
#include "features/faction/FactionActivityManager.h"

#include <algorithm>
#include <string>

#include "app/TimeUtil.h"
#include "audio/TTSController.h"
#include "config/MapTables.h"
#include "config/SocialTables.h"
#include "config/TaskEnums.h"
#include "engine/Figures.h"
#include "engine/Resets.h"
#include "features/faction/FactionManager.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/CheckedRequests.h"
#include "net/HandlerJoin.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

using namespace factionactivity::msg;

namespace faction {

using requests::Refuse;
using requests::SendAlone;
using requests::SendAwaiting;

namespace {

// Between test cases: no handlers, no clock, no station state.
const engine::Resets::Entry kResetEntry("FactionActivityManager", engine::Resets::kFeatures + 1,
                                        [] { FactionActivityManager::Instance().Reset(); });

// A faction id of 0 stands for no faction.
bool NotInFaction() {
  return FactionManager::Instance().FactionId() == 0;
}

}  // namespace

FactionActivityManager& FactionActivityManager::Instance() {
  static FactionActivityManager instance;
  return instance;
}

// --- What the manager asks ----------------------------------------------------------------------

bool FactionActivityManager::FunctionClosed() {
  return !hub::Guide().IsFunctionOpen(cfg::Function::Faction);
}

bool FactionActivityManager::InTeam() {
  return hub::Team().GetTeamState() != hub::ITeam::NoTeam;
}

bool FactionActivityManager::PlayerBack() {
  const TTSController* tts = TTSController::Instance();
  // Without a speech controller nothing can be speaking, so the voice counts as free.
  return hub::Role().IsRoleControllable() && (tts == nullptr || !tts->IsSpeaking());
}

bool FactionActivityManager::PanelShown() {
  ui::ViewType type = ViewManager::Name2Type(kDrinkAnswerPanel);
  // An unknown panel name gives a null type, which counts as not shown.
  return type != nullptr && ViewManager::GetInstance().IsShow(type);
}

void FactionActivityManager::CloseAllPanels() {
  ProjectUtils::CloseAllPanel(nullptr, false, false);
}

void FactionActivityManager::ShowPanel(const std::any& param) {
  ViewManager::GetInstance().ShowView(std::string(kDrinkAnswerPanel), -1, param, false, true);
}

// --- Life cycle --------------------------------------------------------------------------------

void FactionActivityManager::Init() {
  // Makes a repeated Init harmless: the old queue listener and clock go first, so neither is
  // doubled.
  Shutdown();
  leaveHandlers_ = {
      Net::SetHandler(&FactionActivityManager::OnSOpenDrink),
      Net::SetHandler(&FactionActivityManager::OnSCloseDrink),
      Net::SetHandler(&FactionActivityManager::OnSOpenQuestion),
      Net::SetHandler(&FactionActivityManager::OnSCloseQuestion),
      Net::SetHandler(&FactionActivityManager::OnSDrinkState),
      Net::SetHandler(&FactionActivityManager::OnSEnterDrink),
      Net::SetHandler(&FactionActivityManager::OnSQuitDrink),
      Net::SetHandler(&FactionActivityManager::OnSBeginTalk),
      Net::SetHandler(&FactionActivityManager::OnSFactionQuestion),
      Net::SetHandler(&FactionActivityManager::OnSBeginAnswer),
      Net::SetHandler(&FactionActivityManager::OnSAnswerResult),
      Net::SetHandler(&FactionActivityManager::OnSReceiveMessage),
      Net::SetHandler(&FactionActivityManager::OnSFactionQuestionNum),
      Net::SetHandler(&FactionActivityManager::OnSFactionAnswerRemind),
  };
  const auto token = ViewQueue::OnQueueEmpty.Add([] { Instance().OnQueueEmpty(); });
  // Stored beside the handlers' own leave functions, so Shutdown's single loop undoes the queue
  // listener too.
  leaveHandlers_.push_back([token] { ViewQueue::OnQueueEmpty.Remove(token); });
  // The one banquet clock; a second Init replaces the first one's rather than adding another.
  mClockTimer = TimeUtil::RepeatCall(
      0, 1, [](const std::vector<std::any>&) { Instance().TickBanquetClock(); });
}

void FactionActivityManager::Shutdown() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
  // A timer id of 0 means that no clock is running.
  if (mClockTimer != 0) TimeUtil::CancelCall(mClockTimer);
  mClockTimer = 0;
}

// Handlers and the clock stay in place across a change of role. With NotBegin and no waiting
// panel, each tick finds nothing to do until new messages arrive.
void FactionActivityManager::ClearRoleState() {
  mDrinkOpen = false;
  mQuestionOpen = false;
  mQuestionNum = 0;
  mDrinkState = DrinkState::NotBegin;
  mLeftTime = 0;
  mEndTime = 0;
  mRightNumber = 0;
  mIsShowPanel = false;
  mPanelWaits = false;
}

void FactionActivityManager::Reset() {
  Shutdown();
  ClearRoleState();
}

// --- Queries -----------------------------------------------------------------------------------

bool FactionActivityManager::HadAnswerAllQuestion() const {
  const cfg::FactionAnswerCfg* row = cfg::FactionAnswerCfg::First();
  return row != nullptr && mQuestionNum == row->questionNumber;
}

int FactionActivityManager::StationMapCfgId() {
  const cfg::DrinkCfg* row = cfg::DrinkCfg::First();
  return row != nullptr ? row->mapCfgId : 0;
}

// --- Entry points ------------------------------------------------------------------------------

void FactionActivityManager::OnQueueEmpty() {
  if (!mIsShowPanel) return;
  // A panel the player opened is his: the banquet's panel waits for him to be back.
  if (!hub::Role().IsRoleControllable()) {
    // mIsShowPanel stays set, so the clock can tell a panel that is still wanted from one
    // withdrawn meanwhile.
    mPanelWaits = true;
    return;
  }
  ShowPendingPanel();
}

void FactionActivityManager::ShowPendingPanel() {
  // Cleared before the early returns, so the waiting ends on every path.
  mPanelWaits = false;
  if (!mIsShowPanel) return;
  // The request is used up here even if the team check below keeps the panel from showing.
  mIsShowPanel = false;
  CloseAllPanels();
  // A player in a team takes no part in the quiz: the panel would only hold him.
  if (mQuestionOpen && InTeam()) return;
  ShowPanel({});
}

void FactionActivityManager::TickBanquetClock() {
  // A waiting panel is settled in two cases: the request was withdrawn, where ShowPendingPanel
  // only ends the waiting, or the player is back. This comes before the Playing check, so it works
  // whatever the banquet's state.
  if (mPanelWaits && (!mIsShowPanel || PlayerBack())) {
    // Away from the station, or with the panel opened by the player, nothing is left to show.
    if (hub::Role().MapCfgId() != StationMapCfgId() || PanelShown()) mIsShowPanel = false;
    ShowPendingPanel();
  }
  if (mDrinkState != DrinkState::Playing) return;
  // The server's time left may be any value, the lowest one included.
  mLeftTime = std::max(0, engine::StepDown(mLeftTime));
}

// --- Requests ----------------------------------------------------------------------------------

bool FactionActivityManager::enterStation() {
  // Refuse gives back whether its condition held. The checks stop at the first refusal, so one
  // call logs one line at most.
  if (Refuse(FunctionClosed(), "[factionactivotyManager.enterStation function faction not open]") ||
      Refuse(NotInFaction(), "[factionactivotyManager.enterStation  factionid==0]"))
    return false;
  // The only request here sent as awaiting an answer, SEnterDrink; the others go through
  // SendAlone.
  return SendAwaiting<SEnterDrink>(CEnterDrink{});
}

bool FactionActivityManager::quitStation() {
  if (Refuse(FunctionClosed(), "[factionactivotyManager.quitStation function faction not open]") ||
      Refuse(NotInFaction(), "[factionactivotyManager.quitStation  factionid==0]"))
    return false;
  return SendAlone(CQuitDrink{});
}

bool FactionActivityManager::answer(int index) {
  if (Refuse(FunctionClosed(), "[factionactivotyManager.answer function faction not open]"))
    return false;
  CAnswer req;
  // Sent as given; the panel's OnSelect keeps the index within 0 to 3.
  req.index = index;
  return SendAlone(req);
}

// The panel calls this when its speech ends while the question phase still lasts.
bool FactionActivityManager::endSpeech() {
  if (Refuse(FunctionClosed(), "[factionactivotyManager.endSpeech function faction not open]"))
    return false;
  return SendAlone(CEndSpeech{});
}

// Like answer and endSpeech, this checks the function only, not the faction id.
bool FactionActivityManager::sendMessage(const std::string& url) {
  if (Refuse(FunctionClosed(), "[factionactivotyManager.sendMessage function faction not open]"))
    return false;
  CSendMessage req;
  req.url = url;
  return SendAlone(req);
}

}  // namespace faction
