/*
 * Applies the server's fighter changes to the records held by BattleMgr, raises the matching
 * BattleEvent and voices some of them. Attack, defence, buff, flight and summon actions do their
 * work inside Play and finish there. Health, death and going wild run routines on the controller
 * and finish when the last of these is over. A fighter without a record is passed over, yet the
 * action still finishes, so the tree behind it goes on. InGuardPanel silences the cries and damage
 * numbers, not the changes to the records.
 */
#include "features/battle/ActionChanges.h"

#include <string>

#include "app/Utils.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/battle/ActionSpeech.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/FighterController.h"
#include "hub/BattleEvent.h"

namespace battle {

namespace {

// The record a message names, or null (logged: the message is passed over).
msg::FighterInfo* RecordOf(std::int64_t fighterId, const char* who) {
  msg::FighterInfo* info = BattleMgr::Instance().GetFighterInfo(fighterId);
  if (info == nullptr)
    engine::Log::Error(std::string("[") + who + "]unknown fighter " + std::to_string(fighterId));
  return info;
}

// Null when the constants row is missing; the callers then skip the cry and still apply the
// change.
const cfg::BattleConstantCfg* Sounds() {
  return cfg::BattleConstantCfg::Get(cfg::Consts::BATTLE_CONSTANT_CFG_ID);
}

double HitSeconds() {
  // HIT_DURATION is in milliseconds and the clock is compared in seconds; dividing by 1000.0 keeps
  // the fraction, so 250 would give 0.25 and not 0.
  return cfg::Consts::HIT_DURATION / 1000.0;
}

// The line of the blows past the narrated ones (built outside the routine's suspensions).
std::string MoreDamageText(std::int64_t blows, std::int64_t damage) {
  return Utils::GetTTSText(
      ActionHpChanged::TTS_MORE_DAMAGE,
      {Utils::GetNumberTTSText(blows, false), Utils::GetNumberTTSText(damage, false)});
}

}  // namespace

// --- ActionHpChanged -----------------------------------------------------------------------

void ActionHpChanged::Play() {
  m_bPlaying = true;
  // The two flags join the two routines: each sets its own when done, and the one that finds the
  // other's already set calls Finish. They are reset before either routine starts, as a routine
  // with nothing to wait for can end at once.
  mPlayHitNumFinished = false;
  mPlayHitAudioFinished = false;
  StartRoutine(playHitAudio());
  StartRoutine(playHitNum());
}

// One cry per blow, one HIT_DURATION slot per message, a heal's included; past the narrated
// ones the records change at once, without a cry.
engine::Routine ActionHpChanged::playHitAudio() {
  BattleMgr& mgr = BattleMgr::Instance();
  std::size_t index = 0;
  // Logged one by one while narrated; the rest in one line at the end.
  engine::SkippedIds unknown("[ActionHpChanged.playHitAudio]unknown fighters past the narrated");
  // The loop stays open across suspensions, so all messages must be added before Play; a later Add
  // could move the vector's storage under it.
  for (const auto& m : mListMsg) {
    // The index counts messages, not cries: unknown fighters and heals use up places too. With
    // kMaxNarrated at 10, indexes 0 to 9 are narrated and index 10 is the first that is not.
    const bool narrated = index++ < kMaxNarrated;
    msg::FighterInfo* info = mgr.GetFighterInfo(m->fighterId);
    if (info == nullptr) {
      if (narrated)
        RecordOf(m->fighterId, "ActionHpChanged.playHitAudio");
      else
        unknown.Add(m->fighterId);
      continue;
    }
    // The message carries the resulting health, not a difference to add. The record is written
    // before the event, so listeners that read it find the new value.
    info->hp = m->hp;
    BattleEvent::OnHpChanged.Raise(m->fighterId, m->hp, m->delta, m->hit);
    if (!narrated) continue;
    const double start = engine::Clock::RealTime();
    // The hit number counts from 1 and 0 means no cry. With three sounds listed, hit 3 plays entry
    // 2 and hit 4 plays none, but the message keeps its time slot either way.
    if (m->hit > 0 && !mgr.InGuardPanel) {
      const cfg::BattleConstantCfg* sounds = Sounds();
      FighterController* fc = mgr.GetFighterController(m->fighterId);
      if (sounds != nullptr && fc != nullptr &&
          static_cast<std::size_t>(m->hit) <= sounds->listHitAudioCfgId.size())
        fc->Speak(sounds->listHitAudioCfgId[m->hit - 1], {}, FighterController::PostfixType::Hit);
    }
    while (engine::Clock::RealTime() - start < HitSeconds()) co_await engine::EndOfFrame();
  }
  // Reached only after the last narrated slot has run out, so the action lasts at least that long
  // even when the numbers are spoken faster.
  mPlayHitAudioFinished = true;
  if (mPlayHitNumFinished) Finish();
}

// The damage numbers, each as soon as the one before has been spoken; past the narrated ones,
// one line with the count of the other blows and their total damage.
engine::Routine ActionHpChanged::playHitNum() {
  BattleMgr& mgr = BattleMgr::Instance();
  const double start = engine::Clock::RealTime();
  std::size_t number = 0;
  std::int64_t moreBlows = 0;
  std::int64_t moreDamage = 0;
  for (const auto& m : mListMsg) {
    // Taken before the checks below, so it stays in step with the index in playHitAudio and both
    // routines narrate the same messages.
    const std::size_t slot = number++;
    msg::FighterInfo* info = mgr.GetFighterInfo(m->fighterId);
    if (info == nullptr) continue;
    info->hp = m->hp;
    if (m->delta > 0) continue;  // a heal is not spoken
    // A blow has a negative delta, so -35 is spoken as 35.
    const std::int64_t damage = engine::Negated(m->delta);
    // Of thirteen blows on known fighters, the first ten are spoken singly and the last three
    // become one line with the count 3 and their summed damage.
    if (slot >= kMaxNarrated) {
      ++moreBlows;
      moreDamage = engine::Sum(moreDamage, damage);
      continue;
    }
    if (!mgr.InGuardPanel)
      co_await UntilSpokenOrRefused(SpeakNormal(Utils::GetNumberTTSText(damage, false)));
    if (engine::Clock::RealTime() - start < static_cast<double>(slot + 1) * HitSeconds())
      co_await engine::EndOfFrame();
  }
  // Tested again because the guard panel may have opened or closed while the numbers were being
  // spoken.
  if (moreBlows > 0 && !mgr.InGuardPanel) {
    const std::string more = MoreDamageText(moreBlows, moreDamage);
    co_await UntilSpokenOrRefused(SpeakNormal(more));
  }
  mPlayHitNumFinished = true;
  if (mPlayHitAudioFinished) Finish();
}

// --- ActionDie -----------------------------------------------------------------------------

void ActionDie::Play() {
  m_bPlaying = true;
  mFinishedNum = 0;
  // With no message there is no routine to do the counting at the end of play, so the action has
  // to finish here.
  if (mListMsg.empty()) {
    Finish();
    return;
  }
  // The deaths are started together and do not wait for one another. Each routine gets its own
  // shared_ptr, so its message outlives the suspension.
  for (const auto& m : mListMsg) StartRoutine(play(m));
}

engine::Routine ActionDie::play(std::shared_ptr<msg::SDie> m) {
  BattleMgr& mgr = BattleMgr::Instance();
  if (msg::FighterInfo* info = RecordOf(m->fighterId, "ActionDie.play")) {
    // The record says dead before the cry, while OnDie is raised only after it has been waited
    // for; code running during the cry already sees the fighter as dead.
    info->dead = true;
    FighterController* fc = mgr.GetFighterController(m->fighterId);
    const cfg::BattleConstantCfg* sounds = Sounds();
    if (fc != nullptr && sounds != nullptr && !mgr.InGuardPanel) {
      fc->Speak(sounds->dieAudioCfgId, {}, FighterController::PostfixType::Die);
      co_await fc->WaitPlayOnce();
    }
    BattleEvent::OnDie.Raise(m->fighterId);
  }
  // Outside the record check, so an unknown fighter is counted too; otherwise the total would
  // never be reached and the action would not end.
  if (++mFinishedNum == static_cast<int>(mListMsg.size())) Finish();
}

// --- Attack, defence and buffs ---------------------------------------------------------------

void ActionPhysicalAtkChanged::Play() {
  if (msg::FighterInfo* info = RecordOf(msg.fighterId, "ActionPhysicalAtkChanged.Play")) {
    // The new total is stored as it comes and delta goes only to the listeners: an attack of 120
    // with a delta of 20 leaves 120 in the record, not 140. The three changes below work the same
    // way.
    info->atkP = msg.physicalAtk;
    BattleEvent::OnPhysicalAtkChanged.Raise(msg.fighterId, msg.physicalAtk, msg.delta);
  }
  Finish();
}

void ActionMagicAtkChanged::Play() {
  if (msg::FighterInfo* info = RecordOf(msg.fighterId, "ActionMagicAtkChanged.Play")) {
    info->atkM = msg.magicAtk;
    BattleEvent::OnMagicAtkChanged.Raise(msg.fighterId, msg.magicAtk, msg.delta);
  }
  Finish();
}

void ActionPhysicalDefChanged::Play() {
  if (msg::FighterInfo* info = RecordOf(msg.fighterId, "ActionPhysicalDefChanged.Play")) {
    info->defP = msg.physicalDef;
    BattleEvent::OnPhysicalDefChanged.Raise(msg.fighterId, msg.physicalDef, msg.delta);
  }
  Finish();
}

void ActionMagicDefChanged::Play() {
  if (msg::FighterInfo* info = RecordOf(msg.fighterId, "ActionMagicDefChanged.Play")) {
    info->defM = msg.magicDef;
    BattleEvent::OnMagicDefChanged.Raise(msg.fighterId, msg.magicDef, msg.delta);
  }
  Finish();
}

void ActionAddBuff::Play() {
  // No record is looked up here or in ActionRemoveBuff, so listeners must cope with an id that has
  // none.
  BattleEvent::OnAddBuff.Raise(msg.fighterId);
  Finish();
}

void ActionRemoveBuff::Play() {
  BattleEvent::OnRemoveBuff.Raise(msg.fighterId);
  Finish();
}

// --- ActionFlee ----------------------------------------------------------------------------

void ActionFlee::Play() {
  m_bPlaying = true;
  BattleMgr& mgr = BattleMgr::Instance();
  msg::FighterInfo* info = RecordOf(msg.fighterId, "ActionFlee.Play");
  if (info == nullptr) {
    Finish();
    return;
  }
  info->fled = true;
  FighterController* fc = mgr.GetFighterController(msg.fighterId);
  BattleField* field = mgr.GetBattleField();
  // Only the walk depends on these; without a body or a battlefield the flight is still recorded
  // and announced.
  if (fc != nullptr && field != nullptr) {
    engine::SceneObject* escape =
        info->side == mgr.GetSelfSide() ? field->SelfEscape.Get() : field->EnemyEscape.Get();
    if (escape != nullptr) {
      // The walk runs on the fighter, so it goes on after this action has ended; the body
      // keeps its height above the ground.
      engine::SceneObject& body = fc->Owner();
      const float y = body.Position().y;
      engine::Vector3 here = fc->GetPos();
      engine::Vector3 there = escape->Position();
      // Both ends take the body's height, so a body at 1.2 stays at 1.2 even if the escape point
      // lies at 0.
      here.y = there.y = y;
      fc->StartRoutine(Utils::Cruise(engine::Handle<engine::SceneObject>(body), {here, there},
                                     cfg::Consts::BATTLE_FLEE_SPEED, false));
    }
  }
  BattleEvent::OnFlee.Raise(msg.fighterId);
  Finish();
}

// --- ActionSummon --------------------------------------------------------------------------

void ActionSummon::Play() {
  m_bPlaying = true;
  BattleMgr::Instance().Summon(mFighterInfo);
  Finish();
}

// --- ActionGoWild --------------------------------------------------------------------------

void ActionGoWild::Play() {
  m_bPlaying = true;
  if (mListGoWildFighterId.empty()) {
    Finish();
    return;
  }
  BattleMgr& mgr = BattleMgr::Instance();
  std::string names;
  bool allSelf = true;
  for (std::int64_t id : mListGoWildFighterId) {
    const msg::FighterInfo* info = mgr.GetFighterInfo(id);
    // One unknown id drops the whole announcement, not just that name.
    if (info == nullptr) {
      Finish();
      return;
    }
    if (!names.empty()) names += "、";
    // Applied to each name before the fixed texts are joined on, so sound markers in those texts
    // are left as they are.
    names += engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(info->name, info->pinyin));
    // Stays true only while all fighters are on the player's side; two of one's own and one
    // opponent are announced with TTS_BATTLE_ENEMY.
    allSelf = allSelf && info->side == mgr.GetSelfSide();
  }
  std::string text =
      Utils::GetTTSText(allSelf ? TTS_BATTLE_SELF : TTS_BATTLE_ENEMY) + names +
      Utils::GetTTSText(TTS_GO_WILD,
                        {Utils::GetNumberTTSText(std::to_string(mGoWildRound), false)});
  // The text is moved into the routine's own parameter, so it lives on after Play has returned.
  engine::RoutineHandle speaking = StartRoutine(speak(std::move(text)));
  // Without a controller to run it the speech is not waited for.
  if (!m_bFinished && !speaking.Running()) Finish();
}

engine::Routine ActionGoWild::speak(std::string text) {
  co_await UntilSpokenOrRefused(SpeakNormal(text));
  Finish();
}

}  // namespace battle
