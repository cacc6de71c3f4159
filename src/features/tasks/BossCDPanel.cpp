/*
 * Runs one offer as a small state machine kept in mMenu. Showing the panel enters state Menu and
 * speaks the offer; a double tap makes the local checks, moves to KillCding and asks the model
 * that bossType selects. The answer comes back through one of the two kill-time events joined in
 * onShow, and sayAndHide speaks the outcome and closes the panel.
 */
#include "features/tasks/BossCDPanel.h"


#include "app/Utils.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "features/tasks/TaskBossMgr.h"
#include "features/tasks/TaskBossMsg.h"
#include "hub/BossEvent.h"
#include "hub/IChallenges.h"
#include "hub/IRole.h"
#include "hub/TaskBossEvent.h"
#include "ui/ViewManager.h"

namespace {

std::string Number(long long value) {
  return Utils::GetNumberTTSText(std::to_string(value));
}

}  // namespace

void BossCDPanel::OnCreated() {
  View::OnCreated();
  ViewManager::GetInstance().addView(this);
}

void BossCDPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null on an empty or differently typed param instead of
  // throwing; the previous mBossCdParam then stays in place.
  if (const auto* p = std::any_cast<BossCDParam>(&param)) mBossCdParam = *p;
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  Join(BossEvent::OnKillTime, [this](int id, int result) { OnKillTime(id, result); });
  Join(TaskBossEvent::OnKillTime, [this](int id, int result) { OnTaskBossKillTime(id, result); });
  // The state must be reset before tips(), which is silent in other states: a panel shown again
  // still holds the state it closed in.
  mMenu = Menu::Menu;
  tips();
}

void BossCDPanel::onHide(ui::ViewType) {
  // onShow joins its gestures and events afresh, so they are left here; otherwise a second show
  // would handle one answer twice.
  LeaveAll();
}

// --- The owning model ----------------------------------------------------------------------

int BossCDPanel::price() const {
  const int id = mBossCdParam.bossCfgID;
  if (mBossCdParam.bossType == BossCDParam::Boss) {
    if (const cfg::BossCfg* row = cfg::BossCfg::Get(id)) return row->killCDCost;
  } else if (mBossCdParam.bossType == BossCDParam::TaskBoss) {
    if (const cfg::TaskBossCfg* row = cfg::TaskBossCfg::Get(id)) return row->killCDCost;
  } else {
    // A type that is neither kind of boss has no table to look in, so it skips the log line below
    // and gives -1 directly.
    return -1;
  }
  engine::Log::Error("[BossCDPanel.price] boss cfg is not exist, bossCfgId=" + std::to_string(id));
  return -1;
}

double BossCDPanel::cdTime() const {
  if (mBossCdParam.bossType == BossCDParam::Boss)
    return hub::Challenges().BossCdTime(mBossCdParam.bossCfgID);
  return TaskBossMgr::Instance().GetBossCdTime(mBossCdParam.bossCfgID);
}

bool BossCDPanel::askKill() const {
  if (mBossCdParam.bossType == BossCDParam::Boss)
    return hub::Challenges().BossKillCDTime(mBossCdParam.bossCfgID);
  return TaskBossMgr::Instance().BossKillCDTime(mBossCdParam.bossCfgID);
}

// --- Speech --------------------------------------------------------------------------------

void BossCDPanel::tips(const std::string& before) {
  if (mMenu != Menu::Menu) return;
  const int cost = price();
  // A negative price leaves the second slot blank instead of speaking -1: 30 seconds at a cost of
  // 50 fills in 30 and 50, while a missing row fills in 30 and nothing.
  SpeakTip(before + Utils::GetTTSText(TTS_MENU, {Number(mBossCdParam.leftTime),
                                                 cost < 0 ? std::string() : Number(cost)}));
}

void BossCDPanel::sayAndHide(const std::string& text) {
  // The offer is stopped first so that it does not compete with the closing line.
  StopTips();
  WhenSpoken(Say(text), [this] { Hide(); });
}

// --- Gestures ------------------------------------------------------------------------------

void BossCDPanel::OnStepBack() {
  // Ignored while an answer is awaited or a closing line is spoken; sayAndHide does the hiding
  // then.
  if (mMenu == Menu::Menu) Hide();
}

void BossCDPanel::OnDoubleTap() {
  if (mMenu != Menu::Menu) return;
  const int type = mBossCdParam.bossType;
  // Past this test the type is one of the two, which cdTime() and askKill() rely on: they send
  // whatever is not Boss to TaskBossMgr.
  if (type != BossCDParam::Boss && type != BossCDParam::TaskBoss) return;
  const int cost = price();
  if (cost < 0) {
    // No row to price the purchase: nothing can be bought here.
    mMenu = Menu::NotTime;
    sayAndHide(Utils::GetTTSText(TTS_KILL_FAILED));
    return;
  }
  // Gold equal to the price is enough: 50 gold buys a cost of 50, 49 does not.
  if (hub::Role().Gold() < cost) {
    mMenu = Menu::NotGlod;
    sayAndHide(Utils::GetTTSText(TTS_NOT_GLOD));
    return;
  }
  // Zero or less means no end time is stored. An end time that has merely passed is still positive
  // and gets through to askKill().
  if (cdTime() <= 0) {
    mMenu = Menu::NotTime;
    sayAndHide(Utils::GetTTSText(TTS_NOT_TIME));
    return;
  }
  // Set before asking, so that further double taps are ignored while the answer is on its way.
  mMenu = Menu::KillCding;
  StopTips();
  if (askKill()) return;
  // Nothing was sent, so no answer will come. A cool-down that ran out while the panel stood
  // open leaves nothing to buy off; any other refusal offers the purchase again.
  if (BossCDParam::SecondsLeft(cdTime(), TaskBossMgr::Now()) < 1) {
    mMenu = Menu::NotTime;
    sayAndHide(Utils::GetTTSText(TTS_NOT_TIME));
    return;
  }
  // The state goes back first, since tips() speaks in Menu alone; the failure text then leads into
  // the offer.
  mMenu = Menu::Menu;
  tips(Utils::GetTTSText(TTS_KILL_FAILED));
}

// --- The answers ---------------------------------------------------------------------------

void BossCDPanel::OnKillTime(int, int result) {
  switch (result) {
    case kBossSuccess:
      return sayAndHide(Utils::GetTTSText(TTS_KILL_OK));
    case kBossAlreadyDead:
      return sayAndHide(Utils::GetTTSText(TTS_ALREADY_DEAL));
    case kBossAlreadyFinished:
      return sayAndHide(Utils::GetTTSText(TTS_NOT_IN_SPOT));
    case kBossTimeIsUp:
      return sayAndHide(Utils::GetTTSText(TTS_KILL_TIME));
    default:
      engine::Log::Error("[BossCDPanel.OnKillTime] unknown result " + std::to_string(result));
      return sayAndHide(Utils::GetTTSText(TTS_KILL_FAILED));
  }
}

void BossCDPanel::OnTaskBossKillTime(int bossCfgId, int result) {
  using taskboss::msg::STaskBossKillCDTime;
  switch (result) {
    case STaskBossKillCDTime::Success:
      return sayAndHide(Utils::GetTTSText(TTS_KILL_OK));
    case STaskBossKillCDTime::AlreadyDead: {
      const cfg::TaskBossCfg* row = cfg::TaskBossCfg::Get(bossCfgId);
      // A missing row costs only the boss's name: the line is still spoken, with that slot empty,
      // so that the panel closes.
      if (row == nullptr)
        engine::Log::Error(
            "[BossCDPanel.OnTaskBossKillTime] task boss cfg is not exist, "
            "bossCfgId=" +
            std::to_string(bossCfgId));
      return sayAndHide(Utils::GetTTSText(
          TTS_BOSS_OVER, {row ? Utils::GetTTSText(row->name, row->pinyin) : std::string()}));
    }
    case STaskBossKillCDTime::TimeIsUp:
      return sayAndHide(Utils::GetTTSText(TTS_KILL_TIME));
    default:
      engine::Log::Error("[BossCDPanel.OnTaskBossKillTime] unknown result " +
                         std::to_string(result));
      return sayAndHide(Utils::GetTTSText(TTS_KILL_FAILED));
  }
}
