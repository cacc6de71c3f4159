/*
 * Runs the melody game on its map: process builds the tune's plan and sounds, and OnConfirm starts
 * the routine "melody" for a practice or a scored play. The routine counts in, steps mRhythm once
 * a frame and then asks for the result, while OnTouchStart feeds taps to the same plan. mStage and
 * mPlaying decide which taps and answers count. The result arrives as a MelodyEvent, is spoken,
 * and leads back to the menu after a practice or off the map after a scored play.
 */
#include "features/minigames/map_games/MelodyPanel.h"

#include <set>
#include <string>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "config/ActivityEnums.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MinigameEnums.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "features/minigames/map_games/MelodyEvent.h"
#include "features/minigames/map_games/MelodyMgr.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "ui/ViewManager.h"

using namespace minigame::melody::msg;

namespace minigames {

namespace {

MelodyMgr& Mgr() {
  return MelodyMgr::Instance();
}

MapGamePanel::Game MelodyGame() {
  MapGamePanel::Game g;
  g.name = MelodyPanel::kName;
  g.activity = MelodyPanel::kActivity;
  g.explain = MelodyPanel::kExplain;
  g.mapType = cfg::MapType::Melody;
  // Keep this order in step with MelodyPanel::Menu: OnConfirm casts the chosen entry back to that
  // enum.
  g.menu = {MelodyPanel::TTS_MENU_INTRO, MelodyPanel::TTS_MENU_PRACTICE_PLAY,
            MelodyPanel::TTS_MENU_PLAY, MelodyPanel::TTS_PLAY_INTRO, MelodyPanel::TTS_RANK};
  g.introEntry = static_cast<int>(MelodyPanel::Menu::Intro);
  g.playIntroEntry = static_cast<int>(MelodyPanel::Menu::PlayIntro);
  g.rankEntry = static_cast<int>(MelodyPanel::Menu::Rank);
  g.lookAt = MelodyPanel::TTS_OTCHER_ROLE_INFO;
  g.befriend = MelodyPanel::TTS_ADD_FRIEND;
  g.caoZuoMenu = MelodyPanel::TTS_CAOZUO_MENU;
  g.rankMenu = MelodyPanel::TTS_RANK_MENU;
  g.rankNum = MelodyPanel::TTS_RANG_NUM;
  g.score = MelodyPanel::TTS_JIFEN;
  g.myRankMenu = MelodyPanel::TTS_MY_RANK_MENU;
  g.noRank = MelodyPanel::TTS_NO_RANK;
  g.noOver = MelodyPanel::TTS_NO_OVER;
  g.noData = MelodyPanel::TTS_NO_DATA;
  g.friendFull = MelodyPanel::TTS_FRIEND_FULL;
  return g;
}

// May be null when the row is missing, so callers check it.
const cfg::MelodyConstantCfg* Constants() {
  return cfg::MelodyConstantCfg::Get(cfg::Consts::MELODY_CONSTANT_CFG_ID);
}

}  // namespace

MelodyPanel::MelodyPanel() : MapGamePanel(MelodyGame()) {}

void MelodyPanel::OnCreated() {
  View::OnCreated();
  BindShared();
  m_left = Owner().Find("m_play/m_left");
  m_right = Owner().Find("m_play/m_right");
  ViewManager::GetInstance().addView(this);
}

void MelodyPanel::onInit() {
  InitShared();
}

void MelodyPanel::JoinGame() {
  JoinGesture(engine::GestureKind::TouchStart,
              [this](const engine::Gesture& g) { OnTouchStart(g); });
  Join(MelodyEvent::OnFinishMelody,
       [this](int score, int rank, const drop::msg::TotalDropInfo& drop) {
         OnFinishMelody(score, rank, drop);
       });
  Join(MelodyEvent::OnMelodyPractice, [this](int score) { OnMelodyPractice(score); });
  Join(MelodyEvent::OnEnterMelody, [this](int result) { OnEnterResult(result); });
  // Only the rows are handed on; the message's result and rankFrom are not read, and an empty list
  // stands for no page.
  Join(MelodyEvent::OnMelodyRank,
       [this](const SMelodyRank& msg) { OnRankPage(msg.melodyRoleInfos); });
  Join(MelodyEvent::OnMyMelodyRank, [this](int rank) { OnMyRank(rank); });
}

// The routine stops before release, since it steps mRhythm and plays the sounds that release
// clears.
void MelodyPanel::onHide(ui::ViewType childView) {
  StopRoutine("melody");
  mPlaying = false;
  MapGamePanel::onHide(childView);
  release();
}

void MelodyPanel::OnBackFromChild() {
  // Hiding for the role view released the tune; it is built again for the next run.
  if (OnGameMap()) process();
}

int MelodyPanel::GameMapCfgId() const {
  const cfg::MelodyConstantCfg* row = Constants();
  return row ? row->mapCfgId : 0;
}

int MelodyPanel::Progress() const {
  return Mgr().Progress();
}

int MelodyPanel::Score() const {
  return Mgr().Score();
}

bool MelodyPanel::Enter() {
  return Mgr().EnterMelody();
}

void MelodyPanel::Leave() {
  Mgr().LeaveMelody();
}

void MelodyPanel::AskRank(int page) {
  Mgr().MelodyRank(page);
}

void MelodyPanel::AskMyRank() {
  Mgr().MyMelodyRank();
}

// Several keys can share one sound, so the pointers are counted once each, not the map's entries.
int MelodyPanel::NoteSounds() const {
  std::set<const Audio*> distinct;
  for (const auto& [key, audio] : mDicInsAudio) distinct.insert(audio.get());
  return static_cast<int>(distinct.size());
}

// --- The tune's sounds -------------------------------------------------------------------------

void MelodyPanel::process() {
  // Releasing first makes a repeated call start from nothing. If a row is then missing, the plan
  // and the sounds stay empty.
  release();
  const cfg::MelodyConstantCfg* constants = Constants();
  const cfg::MelodyCfg* tune = cfg::MelodyCfg::Get(Mgr().MelodyCfgId());
  if (constants == nullptr || tune == nullptr) {
    engine::Log::Error("[MelodyPanel.process] no tune " + std::to_string(Mgr().MelodyCfgId()) +
                       " or no constants row");
    return;
  }
  // A copy, so the runs can read the constants without a null check.
  mConst = *constants;
  mRhythm.Build(*tune);
  AudioController* ac = AudioController::Instance();
  if (ac == nullptr) return;
  // One sound per instance of the plan: a note never cuts off its own echo.
  std::map<std::pair<int, int>, AudioPtr> made;
  for (const auto& [key, instance] : mRhythm.InstanceOf()) {
    // The upper 32 bits of a key are the audio id: key 0x700000005 gives audio 7. If three keys of
    // audio 7 have instances 0, 1 and 0, two sounds are made and the first and third key share
    // one.
    const int audio = static_cast<int>(key >> 32);
    AudioPtr& sound = made[{audio, instance}];
    if (!sound) sound = ac->Create(audio, nullptr, {}, "");
    mDicInsAudio[key] = sound;
  }
  // Cues may use the same audio id; the count check creates it once.
  for (int cue : {mConst.rightAudioCfgId, mConst.wrongAudioCfgId, mConst.hintAudioCfgId,
                  mConst.countAudioCfgId})
    if (!mDicAudio.count(cue)) mDicAudio[cue] = ac->Create(cue, nullptr, {}, "");
}

void MelodyPanel::release() {
  if (AudioController* ac = AudioController::Instance()) {
    // Notes share sounds, so the set lets each one be released a single time, although the maps
    // name it under several keys.
    std::set<Audio*> released;
    for (const auto& [key, audio] : mDicInsAudio)
      if (audio && released.insert(audio.get()).second) ac->Release(audio);
    for (const auto& [id, audio] : mDicAudio)
      if (audio && released.insert(audio.get()).second) ac->Release(audio);
  }
  mDicInsAudio.clear();
  mDicAudio.clear();
  mTaps.clear();
  mRhythm.Clear();
}

// A missing note is logged, while PlayCue passes over a missing cue in silence. Both stop the
// sound before playing it, as an earlier use may still be sounding.
void MelodyPanel::PlayNote(std::int64_t key, float volume) {
  auto it = mDicInsAudio.find(key);
  if (it == mDicInsAudio.end() || !it->second) {
    engine::Log::Error("[MelodyPanel.playInsAudio] can not find " + std::to_string(key));
    return;
  }
  it->second->SetVolume(volume);
  it->second->setStereoPan(0);
  it->second->Stop();
  it->second->Play();
}

void MelodyPanel::PlayCue(int audioCfgId, float volume, float pan) {
  auto it = mDicAudio.find(audioCfgId);
  if (it == mDicAudio.end() || !it->second) return;
  it->second->SetVolume(volume);
  it->second->setStereoPan(pan);
  it->second->Stop();
  it->second->Play();
}

void MelodyPanel::ShowHint(int action) {
  ShowPart(m_play, true);
  ShowPart(m_left, action == cfg::MelodyAction::Left);
  ShowPart(m_right, action != cfg::MelodyAction::Left);
}

void MelodyPanel::HideHint() {
  ShowPart(m_play, false);
  ShowPart(m_left, false);
  ShowPart(m_right, false);
}

// --- The runs ----------------------------------------------------------------------------------

void MelodyPanel::OnConfirm(int entry) {
  ProjectUtils::PlayAudioDoubleTap();
  switch (static_cast<Menu>(entry)) {
    case Menu::Practice:
      mStage = Stage::Practice;
      ShowMenuAndList(false, false);
      practice();
      return;
    case Menu::Play:
      // The stage changes only when the play has begun; after a refusal the menu stays as it was.
      if (play()) {
        mStage = Stage::Play;
        ShowMenuAndList(false, false);
      }
      return;
    default:
      return;  // the introduction and the rules are only spoken
  }
}

void MelodyPanel::practice() {
  mTaps.clear();
  StartRoutine("melody", melody(false));
}

bool MelodyPanel::play() {
  // A closed game is named before a used chance: closed with progress 1 says not open, open with
  // progress 1 says no chance.
  if (!Mgr().IsOpen() || Mgr().Progress() >= 1) {
    Say(Utils::GetTTSText(Mgr().IsOpen() ? TTS_NO_CHANCE : TTS_NOT_OPEN));
    return false;
  }
  // Cleared for each play, or the answer to an earlier one would end the wait for this result at
  // once.
  mAnswered = false;
  StartRoutine("melody", melody(true));
  return true;
}

// The plan's steps and the taps read this one clock, so they are measured from the same start.
int MelodyPanel::clockNow() const {
  return MelodyRhythm::Clock(mStartTime, engine::Clock::RealTime());
}

// One run from count-in to result request. Scored and practice runs differ only in StartMelody at
// the start and in what follows the tune.
engine::Routine MelodyPanel::melody(bool scored) {
  StopTips();
  PlayCue(mConst.countAudioCfgId, 1, 0);
  ShowPart(m_tips, true);
  // The count-in lasts four seconds: one for each number and one for the start text. mPlaying is
  // still false, so taps do nothing yet.
  for (const char* count : {"3", "2", "1"}) {
    SetLabelText(txt_tips, count);
    co_await engine::Seconds(1);
  }
  SetLabelText(txt_tips, Utils::GetString(TTS_START));
  co_await engine::Seconds(1);
  ShowPart(m_tips, false);

  mStartTime = engine::Clock::RealTime();
  mPlaying = true;
  // Asked without waiting for the answer: the tune starts at once, and MelodyMgr keeps the taps
  // until the server confirms.
  if (scored) Mgr().StartMelody();
  mRhythm.Start(mConst);
  co_await engine::EndOfFrame();
  while (!mRhythm.Step(clockNow(), *this)) co_await engine::EndOfFrame();
  const cfg::MelodyCfg* tune = cfg::MelodyCfg::Get(Mgr().MelodyCfgId());
  // The plan may finish before the tune does, so the run also waits out the duration: 45000 ms
  // gives 45 seconds from mStartTime. Without a tune row it is 0 and the wait ends at once.
  const double duration = tune ? tune->duration * 0.001 : 0;
  while (engine::Clock::RealTime() - mStartTime < duration) co_await engine::EndOfFrame();
  mPlaying = false;
  HideHint();
  if (!scored) {
    // Set before sending, because OnMelodyPractice drops a score that arrives in any other stage.
    mStage = Stage::Practiceing;
    Mgr().MelodyPractice(mTaps);
    co_return;
  }
  mStage = Stage::Playing;
  // Refused, for one, when the server never confirmed the start; no result would come, so there is
  // no wait.
  if (!Mgr().FinishMelody()) {
    noResult();
    co_return;
  }
  // OnFinishMelody sets mAnswered and stops this routine; noResult is for a wait that ran out.
  const bool answered = co_await engine::UntilOr([this] { return mAnswered; }, kResultWaitSeconds);
  if (!answered) noResult();
}

// Stage None keeps taps out while the line is spoken; the menu returns at its first entry when the
// line ends.
void MelodyPanel::noResult() {
  mStage = Stage::None;
  Speak(Utils::GetTTSText(TTS_NO_RESULT), [this] { ToMenu(0); });
}

void MelodyPanel::OnTouchStart(const engine::Gesture& gesture) {
  // Both conditions are needed: the stage is already Practice or Play during the count-in, before
  // mPlaying is set.
  if (!mPlaying || (mStage != Stage::Practice && mStage != Stage::Play)) return;
  const int side =
      MelodyRhythm::SideOf(gesture.x, static_cast<float>(engine::Device::ScreenWidth()));
  // Read once, so the local plan and the server judge the tap by the same time.
  const int t = clockNow();
  shell::KeyTaken();  // the tap's answer is the tune's sound
  mRhythm.Tap(t, side, *this);
  if (mStage == Stage::Practice)
    mTaps.push_back({t, side});
  else
    Mgr().MelodyAction(t, side);
}

void MelodyPanel::OnMelodyPractice(int score) {
  if (mStage != Stage::Practiceing) return;
  ProjectUtils::PlayAudio(mConst.resultAudioCfgId, 1, 0);
  Speak(Utils::GetTTSText(TTS_RESULT_PRACTICE, {Utils::GetNumberTTSText(score)}),
        [this] { ToMenu(0); });
}

void MelodyPanel::OnFinishMelody(int score, int rank, const drop::msg::TotalDropInfo& drop) {
  mAnswered = true;
  // Stopping the routine keeps its time limit from speaking the no-result line over this one.
  StopRoutine("melody");
  ProjectUtils::PlayAudio(mConst.resultAudioCfgId, 1, 0);
  const std::string text = Utils::GetTTSText(TTS_RESULT_PLAY, {Utils::GetNumberTTSText(score),
                                                               Utils::GetNumberTTSText(rank)}) +
                           Utils::GetDropInfo(drop, true, true, false);
  // The map is left only after the line has ended, so the score, rank and reward are heard first.
  Speak(text, [this] { LeaveAfterResult(); });
}

}  // namespace minigames
