/*
 * Closes a stretch of battle through the shared BattleMgr and ViewManager. The balance does its
 * work within Play, while the result and the reward speak from a routine and finish only once
 * their speech has ended or been refused. Balance and reward report to BattleMgr after Finish, on
 * the fallback paths too, so a missing workflow or a routine that did not run still gets its
 * report.
 */
#include "features/battle/ActionEnd.h"

#include <any>
#include <string>

#include "app/Utils.h"
#include "config/BattleTables.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/battle/ActionSpeech.h"
#include "features/battle/BalanceWorkflow.h"
#include "features/battle/BattleMgr.h"
#include "ui/ViewManager.h"

namespace battle {

namespace {

constexpr const char* kBattlePanel = "BattlePanel";
constexpr const char* kBattleResultPanel = "BattleResultPanel";

void HideBattlePanel() {
  ViewManager& vm = ViewManager::GetInstance();
  ui::ViewType panel = ViewManager::Name2Type(kBattlePanel);
  if (panel != nullptr && vm.IsShow(panel)) vm.HideView(panel);
}

}  // namespace

// --- ActionBalance -------------------------------------------------------------------------

void ActionBalance::Play() {
  m_bPlaying = true;
  if (mBalanceWorkflow != nullptr) {
    mBalanceWorkflow->ApplyResults();
  } else {
    // Still counted off: the battle's result must not wait for a balance that cannot come.
    engine::Log::Error("[ActionBalance.Play]no balance workflow");
    BattleMgr::Instance().FinishAction();
  }
  Finish();
  BattleMgr::Instance().PlayFinished();
}

// --- ActionResult --------------------------------------------------------------------------

void ActionResult::Play() {
  engine::RoutineHandle playing = StartRoutine(play());
  // A routine that stopped without finishing the action would leave it playing for good, so it is
  // finished here.
  if (!m_bFinished && !playing.Running()) Finish();
}

engine::Routine ActionResult::play() {
  BattleMgr& mgr = BattleMgr::Instance();
  m_bPlaying = true;
  const msg::FighterInfo* own = mgr.GetOwnFighterInfo();
  // Without an own fighter no reason is spoken and the panel comes at once. The win is tested
  // before the battle type: a Grab battle won at the last round says 1445, one lost says 1454, any
  // other loss 1446.
  if (own != nullptr && msg.reachedMaxRound) {
    int text = TTS_REACHED_MAX_ROUND_AND_LOSE;
    if (own->side == msg.winnerSide)
      text = TTS_REACHED_MAX_ROUND_AND_WIN;
    else if (mgr.BattleType == msg::BattleType::Grab)
      text = TTS_GRAB_TIME_IS_UP;
    co_await UntilSpokenOrRefused(SpeakNormal(Utils::GetTTSText(text)));
  }
  if (own != nullptr && (msg.whiteSurrender || msg.blackSurrender)) {
    // The losing side hears 1448 even when both surrendered; the winning side hears 1450 if both
    // did, otherwise 1449.
    int text = TTS_SURRENDER_OTHER;
    if (own->side != msg.winnerSide)
      text = TTS_SURRENDER_SELF;
    else if (msg.whiteSurrender && msg.blackSurrender)
      text = TTS_SURRENDER_ALL_BUT_WIN;
    co_await UntilSpokenOrRefused(SpeakNormal(Utils::GetTTSText(text)));
  }
  HideBattlePanel();
  // std::any takes a copy of the result, so the panel does not depend on this action staying
  // alive.
  ViewManager::GetInstance().ShowView(kBattleResultPanel, -1, std::any(msg), false, true);
  Finish();
}

// Runs without Play, so it sets the playing flag itself; the empty std::any carries no result.
void ActionResult::backGuard() {
  m_bPlaying = true;
  HideBattlePanel();
  ViewManager::GetInstance().ShowView(kBattleResultPanel, -1, std::any(), false, true);
  Finish();
}

// --- ActionBloodyReward --------------------------------------------------------------------

void ActionBloodyReward::Play() {
  m_bPlaying = true;
  const bloody::msg::BloodyBattleRoleInfo& role = msg.battleRoleInfo;
  std::string text;
  if (role.roleId < 1) {
    // A bot: named and measured by the battle itself.
    const int cfgId = BattleMgr::Instance().BattleCfgId;
    const cfg::BattleCfg* row = cfg::BattleCfg::Get(cfgId);
    if (row == nullptr)
      engine::Log::Error("[ActionBloodyReward.Play]no battle row " + std::to_string(cfgId));
    // A missing row still gives a full line, with an empty name and a combat of 0, so the report
    // is sent all the same.
    const std::string name = row != nullptr ? Utils::GetTTSText(row->name, row->pinyin) : "";
    text += Utils::GetTTSText(TTS_OPPONENT, {name});
    text +=
        Utils::GetTTSText(TTS_COMBAT, {std::to_string(row != nullptr ? row->recommendCombat : 0)});
  } else {
    text += Utils::GetTTSText(TTS_OPPONENT, {engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(
                                                role.roleName, role.roleNamePinYin))});
    // A rank of 0 or less is left out of the line.
    if (role.rank > 0)
      text +=
          Utils::GetTTSText(TTS_RANK, {Utils::GetNumberTTSText(std::to_string(role.rank), false)});
    text += Utils::GetTTSText(TTS_COMBAT,
                              {Utils::GetNumberTTSText(std::to_string(role.combat), false)});
  }
  text += Utils::GetTTSText(TTS_REWARD_TIPS, {Utils::GetDropInfo(msg.dropInfo, true, false, true)});
  engine::RoutineHandle speaking = StartRoutine(speak(std::move(text)));
  // The finished flag keeps this fallback from reporting a second time when speak already ended
  // inside StartRoutine.
  if (!m_bFinished && !speaking.Running()) {
    Finish();
    BattleMgr::Instance().BloodyRewardTipsFinished();
  }
}

// The text is taken by value: it then lives in the coroutine's frame and outlasts Play, which
// returns while the speech still runs.
engine::Routine ActionBloodyReward::speak(std::string text) {
  co_await UntilSpokenOrRefused(SpeakNormal(text));
  Finish();
  BattleMgr::Instance().BloodyRewardTipsFinished();
}

}  // namespace battle
