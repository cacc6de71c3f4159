#include "features/battle/ActionIntro.h"

#include <string>
#include <vector>

#include "app/Utils.h"
#include "config/BattleTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/battle/ActionSpeech.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/FighterController.h"
#include "hub/BattleEvent.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"

namespace battle {

namespace {

// One side's fighters in seat order: the introduction, then for each fighter its school, its
// name and its formation name, each fighter closed by ","; nothing for a side without
// available seats.
std::string SideText(bool self, int introduction) {
  BattleMgr& mgr = BattleMgr::Instance();
  const std::vector<int> seats = self ? mgr.GetSelfAvailableSeats() : mgr.GetEnemyAvailableSeats();
  std::string text;
  for (int seat : seats) {
    const msg::FighterInfo* info =
        self ? mgr.GetSelfFighterInfo(seat) : mgr.GetEnemyFighterInfo(seat);
    if (info == nullptr) continue;
    if (text.empty()) text = Utils::GetTTSText(introduction);
    if (info->menpai > 0) text += hub::Role().GetMenPai(info->menpai, true);
    // The names are the server's (players choose theirs): spoken as text.
    text += engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(info->name, info->pinyin));
    if (!info->zhenfaname.empty())
      text += engine::text::NeutraliseSoundMarkers(
          Utils::GetTTSText(info->zhenfaname, info->zhenfapinyin));
    text += ",";
  }
  return text;
}

// The opening cry of a fighter: monsters have one in their row, every other kind none.
int OpeningAudio(const msg::FighterInfo& info) {
  if (info.type != msg::FighterInfo::Monster) return 0;
  const cfg::MonsterCfg* row = cfg::MonsterCfg::Get(info.cfgId);
  return row != nullptr ? row->openingAudioCfgId : 0;
}

// "Round n", the number spelled for speech.
std::string RoundText(int round) {
  return Utils::GetTTSText(ActionRound::TTS_ROUND,
                           {Utils::GetNumberTTSText(std::to_string(round), false)});
}

}  // namespace

// --- ActionStartBattle ---------------------------------------------------------------------

namespace {
// The longest a battle's line waits for the line being said (an answer, the quit question).
constexpr double kTurnWaitSeconds = 10;
}  // namespace

void ActionStartBattle::Play() {
  StartRoutine(play());
}

engine::Routine ActionStartBattle::play() {
  BattleMgr& mgr = BattleMgr::Instance();
  const msg::FighterInfo* own = mgr.GetOwnFighterInfo();
  m_bPlaying = true;
  const cfg::BattleCfg* row = cfg::BattleCfg::Get(mgr.BattleCfgId);
  if (row == nullptr)
    engine::Log::Error("[ActionStartBattle.play]no battle row " + std::to_string(mgr.BattleCfgId));
  else
    ProjectUtils::PlayAudio(row->encounterAudioCfgId, 1, 0, "");

  std::string text;
  if (own != nullptr) {
    if (row != nullptr) text += Utils::GetTTSText(row->enterTips, row->enterTipsPinyin);
    text +=
        Utils::GetTTSText(own->side == msg::FighterInfo::White ? TTS_FIRST_SELF : TTS_FIRST_ENEMY);
  } else {
    text += Utils::GetTTSText(TTS_START_GUARD_BATTLE);
  }
  if (mgr.IsGuideBattle()) text += Utils::GetTTSText(TTS_GUIDE_ENTER);
  if (mgr.AutoOpened && !mgr.IsGuideBattle() && !mgr.IsGainBattle() && own != nullptr)
    text += Utils::GetTTSText(mgr.Auto ? TTS_AUTO_TIP : TTS_NOT_AUTO_TIP);
  text += SideText(true, own != nullptr ? TTS_BATTLE_SELF : TTS_RED);
  // One comma between the sides: the self side's last fighter already closes with one, and a
  // second would be read out as a doubled comma.
  if (!text.ends_with(",")) text += ",";
  text += SideText(false, own != nullptr ? TTS_BATTLE_ENEMY : TTS_BLUE);

  if (!mgr.InGuardPanel) {
    // The battle's lines answer no key: the line being said (the close of the panels the battle
    // came over, the quit question, a refusal) is heard whole first.
    co_await engine::UntilOr([] { return !shell::AnswerOrQuestionSpeaks(); }, kTurnWaitSeconds);
    co_await UntilSpokenOrRefused(SpeakNormal(text));
  }
  BattleEvent::OnBattleStart.Raise();
  if (mgr.IsGuideBattle()) {
    co_await engine::Seconds(3);
    // The tutorial's heartbeat lesson is spoken even to a watcher with the menu open.
    co_await UntilSpokenOrRefused(SpeakNormal(Utils::GetTTSText(TTS_GUIDE_HEART_BEAT)));
  }
  mgr.IntroFinished();
  Finish();
}

// --- ActionStartOpening --------------------------------------------------------------------

void ActionStartOpening::Play() {
  StartRoutine(wait());
}

engine::Routine ActionStartOpening::wait() {
  BattleMgr& mgr = BattleMgr::Instance();
  m_bPlaying = true;
  if (BattleField* field = mgr.GetBattleField()) field->ChangeToBattle1();
  if (!mgr.InGuardPanel) {
    co_await engine::UntilOr([] { return !shell::AnswerOrQuestionSpeaks(); }, kTurnWaitSeconds);
    co_await UntilSpokenOrRefused(SpeakNormal(Utils::GetTTSText(TTS_BATTLE_START)));
  }
  for (int seat = 1; seat <= BattleField::kSeats; ++seat) {
    for (int side : {msg::FighterInfo::White, msg::FighterInfo::Black}) {
      const msg::FighterInfo* info = side == msg::FighterInfo::White
                                         ? mgr.GetWhiteFighterInfo(seat)
                                         : mgr.GetBlackFighterInfo(seat);
      if (info == nullptr || mgr.InGuardPanel) continue;
      const int audio = OpeningAudio(*info);
      if (audio <= 0) continue;
      FighterController* fc = mgr.GetFighterController(info->fighterId);
      if (fc == nullptr) continue;
      fc->Speak(audio, {}, FighterController::PostfixType::None);
      co_await fc->WaitPlayOnce();
    }
  }
  mgr.OpeningFinished();
  Finish();
}

// --- ActionRound ---------------------------------------------------------------------------

void ActionRound::Play() {
  StartRoutine(play());
}

engine::Routine ActionRound::play() {
  BattleMgr& mgr = BattleMgr::Instance();
  m_bPlaying = true;
  if (mgr.Round == 1) {
    BattleField* field = mgr.GetBattleField();
    if (field != nullptr && field->AudioZoneBattle1) field->AudioZoneBattle1->SetActive(true);
  }
  if (mgr.IsGuideBattle()) {
    int guide = 0;
    if (mgr.Round == 2) {
      co_await engine::Seconds(3);
      guide = TTS_GUIDE_HEART_BEAT_SPEED_UP;
    } else if (mgr.Round == 3) {
      guide = TTS_GUIDE_AUTO;
    } else if (mgr.Round == 4) {
      guide = TTS_GUIDE_HOW_WIN;
    }
    if (guide != 0) {
      // The lesson's estimated length, not its end: the round follows close on it.
      TTSInfoPtr info = SpeakNormal(Utils::GetTTSText(guide));
      co_await engine::Seconds(EstimatedSeconds(info));
      co_await engine::Seconds(1);
    }
  }
  if (!mgr.InGuardPanel) {
    const std::string text = RoundText(mgr.Round);
    co_await engine::UntilOr([] { return !shell::AnswerOrQuestionSpeaks(); }, kTurnWaitSeconds);
    co_await UntilSpokenOrRefused(SpeakNormal(text));
  }
  Finish();
}

}  // namespace battle
