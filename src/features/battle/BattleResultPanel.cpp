/*
 * Turns a finished battle into a shown and spoken outcome and then sends the player back to the
 * map. onShow copies the result, decides the winner and starts two things in parallel for a
 * fighter: the outcome sound and the speech. Each sets its own finished flag, and checkHide hides
 * the panel when both are set. A loss with advice leaves that path: openAdvice moves to the Result
 * stage, where Tick closes the panel by time. Much of the text depends on BattleMgr's current
 * battle, so its BattleCfgId and BattleType must still describe this battle when the speech ends.
 */
#include "features/battle/BattleResultPanel.h"

#include <cstdlib>
#include <memory>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "engine/Clock.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "hub/DreamEvent.h"
#include "hub/IChallenges.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace battle {

namespace {

float Now() {
  return static_cast<float>(engine::Clock::RealTime());
}

std::string Number(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

// The result the parameter carries, or null (no parameter, or one of another type).
const msg::SBattleResult* ResultOf(const std::any& param) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
  // accepted forms can be tried in turn. A shared pointer to a const result is a different type
  // from one to a plain result and needs its own test. The returned pointer refers to an object
  // owned by the parameter or its shared pointer, so it must not be kept beyond them.
  if (!param.has_value()) return nullptr;
  if (const auto* m = std::any_cast<msg::SBattleResult>(&param)) return m;
  if (const auto* p = std::any_cast<std::shared_ptr<msg::SBattleResult>>(&param)) return p->get();
  if (const auto* p = std::any_cast<std::shared_ptr<const msg::SBattleResult>>(&param))
    return p->get();
  engine::Log::Error("[BattleResultPanel.onShow] the parameter is not a battle result");
  return nullptr;
}

}  // namespace

bool BattleResultPanel::isDoomToLoseBattle(int battleCfgId) {
  using C = cfg::Consts;
  return battleCfgId == C::BATTLE_CFG_ID_MAFOO || battleCfgId == C::BATTLE_CFG_ID_ROBOT ||
         battleCfgId == C::BATTLE_CFG_ID_VILLAGE_HEAD || battleCfgId == C::BATTLE_CFG_ID_ACES;
}

bool BattleResultPanel::DoomedBattle() const {
  // Looks up the current battle on each call rather than a value stored at show time.
  return isDoomToLoseBattle(BattleMgr::Instance().BattleCfgId);
}

// A lost battle offers advice only when its advice row lists at least one non-blank text.
bool BattleResultPanel::LoseHasAdvice() const {
  // Reads mWin, so it is meaningful only after onShow has settled the outcome. The shown text, the
  // spoken announcement and the step after the speech all ask this one method, which keeps them in
  // agreement.
  if (mWin || DoomedBattle()) return false;
  const cfg::BattleCfg* battle = cfg::BattleCfg::Get(BattleMgr::Instance().BattleCfgId);
  if (battle == nullptr || battle->loseBattleCfgId < 1) return false;
  const cfg::LoseBattleCfg* row = cfg::LoseBattleCfg::Get(battle->loseBattleCfgId);
  return row != nullptr && !cfg::LoseBattleCfg::AdviceList(*row).empty();
}

// --- Life cycle ------------------------------------------------------------------------------

void BattleResultPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("BattleResultPanel", MenuParts::Grid);
  m_result = Owner().Find("m_result");
  m_win = Owner().Find("m_result/m_win");
  m_lose = Owner().Find("m_result/m_lose");
  txt_info = Owner().Find("m_result/txt_info");
  ViewManager::GetInstance().addView(this);
}

void BattleResultPanel::onInit() {
  InitMenuAndList();
}

void BattleResultPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  const msg::SBattleResult* result = ResultOf(param);
  mHasResult = result != nullptr;
  // The stage is reset before the early exit below, so a panel last closed from the advice grid
  // does not start in Result, where Tick would measure against an old mTime.
  mMenu = Menu::Menu;
  if (!mHasResult) {
    // A watched battle the player leaves: the hide steps take the player back to the map.
    mHasFighter = false;
    Hide();
    return;
  }
  mLoseBattleIndex = 0;
  // A delay cut off by an earlier hide could leave this set, and checkHide would then refuse every
  // hide.
  mDelaying = false;
  JoinMenu([this](int inc) { OnTouchSelect(inc); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  hub::Role().EnableRoleController(false);

  // Copied by value because the callback after the speech still reads the reward, when onShow and
  // its parameter may be gone.
  msg = *result;
  BattleMgr& mgr = BattleMgr::Instance();
  const msg::FighterInfo* own = mgr.GetOwnFighterInfo();
  mHasFighter = own != nullptr;
  // A fighter wins when the winning side is the player's own: on the White side with White as
  // winnerSide, mWin is true. The doomed check has to come after this, since it overrides the
  // comparison.
  mWin = own ? msg.winnerSide == own->side : msg.winnerSide == msg::FighterInfo::White;
  if (DoomedBattle()) mWin = false;

  if (mHasFighter) {
    if (m_result) m_result->SetActive(true);
    if (m_win) m_win->SetActive(mWin);
    if (m_lose) m_lose->SetActive(!mWin);
    HideBoth();
    // Both flags are cleared before the sound routine starts. Without a sound that routine has
    // nothing to wait for and sets mAudioFinished in its first step; clearing the flag afterwards
    // would lose that and the panel would keep waiting.
    mTTSFinished = false;
    mAudioFinished = false;
    if (BattleField* field = mgr.GetBattleField()) field->Disable();
    StartRoutine("playAudio", playAudio());
    fillBattleResult();
  } else {
    // A watcher gets speech only, so the outcome objects and the menu are switched off, including
    // what an earlier fighter's showing left visible.
    for (engine::SceneObject* go : {m_result, m_win, m_lose, m_menus})
      if (go) go->SetActive(false);
  }
  tips();
}

void BattleResultPanel::onHide(ui::ViewType) {
  // The lists joined in onShow are left first, so no touch or swipe reaches the panel while the
  // remaining steps run.
  LeaveAll();
  if (mResultAudio) {
    // The sound routine ends with the panel's object; what it held goes back to the pool.
    if (AudioController* ac = AudioController::Instance()) ac->Release(mResultAudio);
    mResultAudio.reset();
  }

  hub::IPvp& pvp = hub::Pvp();
  if (pvp.AttackDeath()) {
    hub::Role().EnableRoleController(false);
    Say(Utils::GetTTSText(TTS_DEATH));
  } else if (!pvp.AttackTeamSurrender() || pvp.AttackIsOver()) {
    // Control returns when the team has not surrendered, and also when it has but the siege is
    // already over. Only a surrender in a siege still running reaches the last branch.
    hub::Role().EnableRoleController(true);
  } else {
    ViewManager::GetInstance().ShowView("AttackPanel", -1, std::any(ATTACK_PANEL_AFTER_BATTLE));
  }

  if (!DreamEvent::OnShowResurgence.Empty()) DreamEvent::OnShowResurgence.Raise();
  if (!DreamEvent::OnShowDreamLevel.Empty())
    DreamEvent::OnShowDreamLevel.Raise(hub::Challenges().DreamIsSkillLevel());

  Utils::StartConroutine(ProjectUtils::EnterMap(hub::Role().MapCfgId()));
}

void BattleResultPanel::Tick() {
  SpokenPanel::Tick();
  // The timeout applies to the advice grid alone. In the Menu stage mTime is not set for this
  // showing, and the end is decided by checkHide.
  if (!IsShow() || mMenu != Menu::Result) return;
  if (Now() - mTime >= cfg::Consts::BATTLE_RESULT_AUTO_CLOSE_TIME) Hide();
}

// --- The outcome text ------------------------------------------------------------------------

void BattleResultPanel::fillBattleResult() {
  // The commas of the reward become line breaks for the label, so "a,b" takes two lines. The
  // replacement runs before the advice and cannibal texts are added, so commas in those stay as
  // they are.
  std::string text = Utils::GetDropInfo(msg.dropInfo, false, true, false);
  for (char& c : text)
    if (c == ',') c = '\n';
  if (!mWin) {
    if (DoomedBattle()) {
      // The empty text replaces whatever an earlier battle left in the label. Returning here also
      // skips the cannibal text below.
      SetLabelText(txt_info, std::string());
      return;
    }
    if (LoseHasAdvice()) {
      text += "\n" + Utils::GetString(TTS_LOSE_MENU);
      initBattleLose();
      fillBattleLose();
    }
  }
  if (BattleMgr::Instance().BattleType == msg::BattleType::Cannibal)
    text += hub::Challenges().CannibalBattleResult(false);
  SetLabelText(txt_info, text);
}

// --- The advice ------------------------------------------------------------------------------

void BattleResultPanel::initBattleLose() {
  // Both lists are emptied before any early return, so a battle without a row cannot show the
  // advice of the one before. They are filled in step and must stay the same length, because
  // tipsAdvice checks the index against the first list and uses it on both.
  mBattleLoseList.clear();
  mBattleLoseListTTS.clear();
  const cfg::BattleCfg* battle = cfg::BattleCfg::Get(BattleMgr::Instance().BattleCfgId);
  if (battle == nullptr || battle->loseBattleCfgId < 1) return;
  const cfg::LoseBattleCfg* row = cfg::LoseBattleCfg::Get(battle->loseBattleCfgId);
  if (row == nullptr) {
    engine::Log::Error("[BattleResultPanel.initBattleLose] no LoseBattleCfg row " +
                       std::to_string(battle->loseBattleCfgId));
    return;
  }
  for (const cfg::LoseBattleCfg::Advice& a : cfg::LoseBattleCfg::AdviceList(*row)) {
    mBattleLoseList.push_back(a.text);
    mBattleLoseListTTS.push_back(a.pinyin);
  }
}

void BattleResultPanel::fillBattleLose() {
  if (!mTouchMenu) return;
  const int count = static_cast<int>(mBattleLoseList.size());
  // An index left from a longer list falls back to the first entry: index 4 with 3 entries becomes
  // 0. With no entries it is also 0, which tipsAdvice then rejects as out of range.
  if (mLoseBattleIndex < 0 || mLoseBattleIndex >= count) mLoseBattleIndex = 0;
  mTouchMenu->Init(count, mLoseBattleIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, mBattleLoseList[static_cast<size_t>(i)]);
}

void BattleResultPanel::openAdvice() {
  mMenu = Menu::Result;
  if (m_result) m_result->SetActive(false);
  ShowGrid();
  initBattleLose();
  fillBattleLose();
  tipsAdvice();
  // The countdown starts when the grid opens, not when the panel was shown, so the length of the
  // result speech does not shorten the time for reading advice.
  mTime = Now();
}

void BattleResultPanel::tipsAdvice() {
  const int n = static_cast<int>(mBattleLoseList.size());
  if (mLoseBattleIndex < 0 || mLoseBattleIndex >= n) return;
  const size_t i = static_cast<size_t>(mLoseBattleIndex);
  SpeakTip(Utils::GetTTSText(mBattleLoseList[i], mBattleLoseListTTS[i]));
}

void BattleResultPanel::RepeatTip() {
  // A repeat leaves mTime alone, so hearing the entry again does not postpone the automatic close;
  // only a selection does.
  if (mMenu == Menu::Result) tipsAdvice();
}

// --- The speech ------------------------------------------------------------------------------

void BattleResultPanel::tips() {
  if (mMenu == Menu::Result) {
    tipsAdvice();
  } else if (mHasFighter) {
    tipsFighter();
  } else {
    Say(WatcherText());
  }
}

// Builds the speech in the order it is heard: outcome, siege points, recommendation, guide and
// mode texts, reward, progress, and advice. Although const, it clears the siege point difference
// in the hub, so a second call in the same showing can give a shorter text.
std::string BattleResultPanel::FighterText() const {
  BattleMgr& mgr = BattleMgr::Instance();
  const int type = mgr.BattleType;
  const bool doomed = DoomedBattle();
  const cfg::BattleCfg* battle = cfg::BattleCfg::Get(mgr.BattleCfgId);
  hub::IPvp& pvp = hub::Pvp();
  std::string text;

  if (msg.forceClose)
    text += Utils::GetTTSText(mWin ? TTS_FORCE_CLOSE_WIN : TTS_FORCE_CLOSE_LOSE);
  else
    text += Utils::GetTTSText(mWin ? TTS_WIN : TTS_LOSE);

  if (type == msg::BattleType::Attack) {
    // Zero is still spoken; only a negative value means there is nothing to tell, which is why -1
    // is stored after the text is built.
    const int point = pvp.AttackBattleDiffPoint();
    if (point >= 0) {
      text +=
          Utils::GetTTSText(mWin ? TTS_ADD_ATTACKPOINT : TTS_REDUCE_ATTACKPOINT, {Number(point)});
      // Told once: a later showing says nothing of it.
      pvp.SetAttackBattlePoint(-1);
    }
  }
  if (!mWin && !doomed && battle != nullptr && battle->recommendCombat > 0)
    text += Utils::GetTTSText(TTS_RECOMMEND_COMBAT, {Number(battle->recommendCombat)});
  if (mgr.IsGuideBattle()) text += Utils::GetTTSText(TTS_GUIDE_DROP);
  if (type == msg::BattleType::Cannibal) text += hub::Challenges().CannibalBattleResult(true);

  // Rank changes are spoken only when their sign matches the outcome. After a loss with a
  // difference of -15 the number is spoken as 15, since the text itself already says it went down;
  // a difference of 0 adds nothing.
  if (type == msg::BattleType::Bloody) {
    const int diffExp = pvp.BloodyDiffRankexp();
    const int diffRank = pvp.BloodyDiffCurRank();
    engine::Log::Info("BloodyMgr.Instance.DiffRankexp=" + std::to_string(diffExp));
    engine::Log::Info("BloodyMgr.Instance.DiffCurRank=" + std::to_string(diffRank));
    auto tier = [&pvp] {
      const int rank = pvp.BloodyCurRank();
      return Utils::GetTTSText(pvp.BloodyDuanWeiName(rank, false),
                               pvp.BloodyDuanWeiName(rank, true));
    };
    if (mWin) {
      if (diffExp > 0)
        text += Utils::GetTTSText(TTS_BLOODY_RANKEXP_INCREASE, {Number(diffExp)}) + ",";
      if (diffRank > 0) text += Utils::GetTTSText(TTS_BLOODY_CURRANK_INCREASE, {tier()}) + ",";
    } else {
      if (diffExp < 0)
        text += Utils::GetTTSText(TTS_BLOODY_RANKEXP_DECREASE, {Number(engine::Negated(diffExp))}) +
                ",";
      if (diffRank < 0) text += Utils::GetTTSText(TTS_BLOODY_CURRANK_DECREASE, {tier()}) + ",";
    }
  }

  text += Utils::GetDropInfo(msg.dropInfo, true, true, false);

  // Null for every battle type but Contest, and also when the row is missing. This one pointer
  // therefore decides whether contest progress is spoken.
  const cfg::ContestCfg* contest = type == msg::BattleType::Contest
                                       ? cfg::ContestCfg::Get(cfg::Consts::CONTEST_CFG_ID)
                                       : nullptr;
  // Speaks how many joins are missing and the threshold itself: with 3 joins and a next threshold
  // of 5 it passes 2 and 5. Without a next threshold it adds nothing. It is shared because joining
  // counts on a win and on a loss, while win progress belongs to a win alone.
  auto joinText = [&] {
    if (contest == nullptr) return;
    const int joins = pvp.ContestJoinTimes();
    if (const cfg::TimesReward* next =
            cfg::ContestCfg::NextThreshold(contest->listJoinTimesReward, joins))
      text += Utils::GetTTSText(
          TTS_CONTEST_JOIN,
          {Number(static_cast<std::int64_t>(next->times) - joins), Number(next->times)});
  };
  if (mWin) {
    if (type == msg::BattleType::Bloody) {
      const int left = pvp.BloodyLeftRewardTimes();
      if (left > 0) text += Utils::GetTTSText(TTS_BLOODY_LEFT_REWARD_TIMES, {Number(left)});
    }
    if (contest != nullptr) {
      const int wins = pvp.ContestWinTimes();
      if (const cfg::TimesReward* next =
              cfg::ContestCfg::NextThreshold(contest->listWinTimesReward, wins))
        text +=
            Utils::GetTTSText(TTS_CONTEST_WIN, {Number(next->times - wins), Number(next->times)});
      joinText();
    }
  } else {
    joinText();
    if (LoseHasAdvice()) text += Utils::GetTTSText(TTS_LOSE_MENU);
  }
  if (mgr.IsGuideBattle()) text += Utils::GetTTSText(TTS_GUIDE_FINISHED);
  return text;
}

void BattleResultPanel::tipsFighter() {
  TTSInfoPtr info = Say(FighterText());
  // The callback holds the speech info itself, so it can still read whether the speech succeeded
  // once it has ended.
  AfterSpeech("tips", info, [this, info] {
    // A refused speech (or none) ends the result at once, without the delayed hide.
    const bool spoken = info != nullptr && info->succeed;
    // Tested before mTTSFinished is set. The flag stays false while the advice is open, so a sound
    // that ends later calls checkHide without closing the grid.
    if (LoseHasAdvice()) {
      openAdvice();
      return;
    }
    mTTSFinished = true;
    // The extra pause is for wins only, and only after real speech. A refused speech goes straight
    // to checkHide, which still waits for the sound.
    const bool delayed = mWin && (!Utils::IsDropInfoEmpty(msg.dropInfo) ||
                                  BattleMgr::Instance().BattleType == msg::BattleType::Bloody);
    if (delayed && spoken)
      StartRoutine("delayHide", delayHide());
    else
      checkHide();
  });
}

std::string BattleResultPanel::WatcherText() {
  BattleMgr& mgr = BattleMgr::Instance();
  const int side = msg.winnerSide != 0 ? msg::FighterInfo::Black : msg::FighterInfo::White;
  std::string text = Utils::GetTTSText(TTS_GUARD_END) + "," + Utils::GetTTSText(TTS_GUARD_WIN);
  for (int seat : mgr.GetAvailableSeats(side)) {
    const msg::FighterInfo* f = side == msg::FighterInfo::White ? mgr.GetWhiteFighterInfo(seat)
                                                                : mgr.GetBlackFighterInfo(seat);
    // An available seat may have no fighter info; it is passed over and the other names are still
    // spoken.
    if (f == nullptr) continue;
    // Player names are chosen by players: spoken as text, never as sound markers.
    text += engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(f->name, f->pinyin)) + ",";
  }
  return text + Utils::GetTTSText(TTS_DOWN_RETURN);
}

// --- Gestures --------------------------------------------------------------------------------

void BattleResultPanel::OnTouchSelect(int inc) {
  if (mMenu == Menu::Result) {
    // The value is the index of the selected entry, not a step to add. Setting mTime restarts the
    // countdown of the automatic close.
    mLoseBattleIndex = inc;
    mTime = Now();
    tipsAdvice();
  } else if (!mHasFighter) {
    // The watcher hears who won again; the fighter's result runs once, to its end.
    Say(WatcherText());
  }
}

void BattleResultPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The gesture's duration is in seconds and the limit in milliseconds, hence the factor: 0.2 s
  // compares as 200.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    if (mMenu == Menu::Result || !mHasFighter) ProjectUtils::CloseAllPanel(this, true, false);
  } else if (g.swipe == engine::SwipeDirection::Up) {
    if (mMenu == Menu::Result) Hide();
  }
}

// --- Ending ----------------------------------------------------------------------------------

void BattleResultPanel::checkHide() {
  // Called by each part as it ends, so the later one hides the panel. If the sound ends during the
  // delay, this call does nothing and delayHide asks again; if the sound outlasts the delay,
  // playAudio makes the last call.
  if (mDelaying) return;
  if (mAudioFinished && mTTSFinished && IsShow()) Hide();
}

engine::Routine BattleResultPanel::playAudio() {
  const cfg::BattleCfg* battle = cfg::BattleCfg::Get(BattleMgr::Instance().BattleCfgId);
  // A missing battle row gives id 0, which skips the sound and counts it as finished at once.
  const int audioId = battle ? (mWin ? battle->winAudioCfgId : battle->loseAudioCfgId) : 0;
  AudioController* ac = AudioController::Instance();
  if (ac != nullptr && audioId > 0) {
    mResultAudio = ac->Create(audioId, nullptr, {}, "");
    if (mResultAudio) {
      // The routine keeps its own handle across the wait, because onHide may reset the member
      // meanwhile. The controller is also fetched again afterwards, as the pointer taken before
      // the wait may no longer be valid.
      AudioPtr sound = mResultAudio;
      sound->Play();
      co_await sound->WaitPlayOnce();
      if (AudioController* live = AudioController::Instance()) live->Release(sound);
      mResultAudio.reset();
    }
  }
  mAudioFinished = true;
  checkHide();
}

engine::Routine BattleResultPanel::delayHide() {
  mDelaying = true;
  co_await engine::Seconds(DELAY_HIDE_SECONDS);
  // Cleared before checkHide, which would otherwise return without hiding.
  mDelaying = false;
  checkHide();
}

}  // namespace battle
