/*
 * Runs a poem play through spoken lines and grid taps, on top of the menu and ranking of
 * MapGamePanel. Server messages arrive as PoemEvents: a riddle starts the announcement routine, a
 * judged pick changes the marks, the finish starts the result. Taps enter at OnSimpleTap, which
 * refuses, queues, ignores or takes them by mRiddleOver, mRiddleComing and mPlaying, tested in
 * that order; Take speaks the word and pick sends it. The routines suspend while events come in,
 * so they read the shared flags again after a wait. A path that ends a play drops the queued taps
 * and the declared grid.
 */
#include "features/minigames/map_games/PoemPanel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MinigameTables.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/minigames/map_games/PoemEvent.h"
#include "features/minigames/map_games/PoemMgr.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/ViewManager.h"

using namespace minigame::poem::msg;

namespace minigames {

namespace {

PoemMgr& Mgr() {
  return PoemMgr::Instance();
}

// Describes this game to the shared panel: which texts to speak and which menu entries open the
// introduction, the rules and the ranking. It is a free function built on constants because it
// runs as the base constructor's argument, before any member of PoemPanel exists.
MapGamePanel::Game PoemGame() {
  MapGamePanel::Game g;
  g.name = PoemPanel::kName;
  g.activity = PoemPanel::kActivity;
  g.explain = PoemPanel::kExplain;
  g.mapType = cfg::MapType::Poem;
  g.menu = {PoemPanel::TTS_MENU_INTRO, PoemPanel::TTS_MENU_PLAY, PoemPanel::TTS_PLAY_INTRO,
            PoemPanel::TTS_RANK};
  g.introEntry = static_cast<int>(PoemPanel::Menu::Intro);
  g.playIntroEntry = static_cast<int>(PoemPanel::Menu::PlayIntro);
  g.rankEntry = static_cast<int>(PoemPanel::Menu::Rank);
  g.lookAt = PoemPanel::TTS_OTCHER_ROLE_INFO;
  g.befriend = PoemPanel::TTS_ADD_FRIEND;
  g.caoZuoMenu = PoemPanel::TTS_CAOZUO_MENU;
  g.rankMenu = PoemPanel::TTS_RANK_MENU;
  g.rankNum = PoemPanel::TTS_RANG_NUM;
  g.score = PoemPanel::TTS_JIFEN;
  g.myRankMenu = PoemPanel::TTS_MY_RANK_MENU;
  g.noRank = PoemPanel::TTS_NO_RANK;
  g.noOver = PoemPanel::TTS_NO_OVER;
  g.noData = PoemPanel::TTS_NO_DATA;
  g.friendFull = PoemPanel::TTS_FRIEND_FULL;
  return g;
}

// May be null when the row is absent, so callers test it; most then skip a sound or a step, and
// Playable counts no cells at all.
const cfg::PoemConstantCfg* Constants() {
  return cfg::PoemConstantCfg::Get(cfg::Consts::POEM_CONSTANT_CFG_ID);
}

double Now() {
  return engine::Clock::RealTime();
}

}  // namespace

PoemPanel::PoemPanel() : MapGamePanel(PoemGame()) {}

void PoemPanel::OnCreated() {
  View::OnCreated();
  BindShared();
  // A missing cell is logged but still stored as null, so that a position in m_words stays equal
  // to the cell number. Skipping it would shift the marks of the cells after it.
  for (int k = 0; k < kCells; ++k) {
    engine::SceneObject* cell = Owner().Find("m_play/m_word_" + std::to_string(k));
    if (cell == nullptr)
      engine::Log::Error("[PoemPanel.OnCreated] the layout lacks m_word_" + std::to_string(k));
    m_words.push_back(cell);
  }
  ViewManager::GetInstance().addView(this);
}

void PoemPanel::onInit() {
  InitShared();
  place();
}

void PoemPanel::place() {
  const cfg::PoemConstantCfg* row = Constants();
  if (row == nullptr) return;
  auto* root = ViewManager::GetInstance().uiRoot();
  // Without a UI root the height falls back to 640, so the cells still get positions.
  const float h = root ? static_cast<float>(root->activeHeight()) : 640.0f;
  const std::vector<PoemGrid::Point> at =
      PoemGrid::Place(*row, h, static_cast<float>(engine::Device::ScreenWidth()),
                      static_cast<float>(engine::Device::ScreenHeight()));
  // Bounded by both lists, since the number of places comes from the configuration and the number
  // of cells from the layout.
  for (std::size_t k = 0; k < at.size() && k < m_words.size(); ++k)
    if (m_words[k] != nullptr) m_words[k]->SetLocalPosition({at[k].x, at[k].y, 0});
}

void PoemPanel::onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) {
  // Remembers the user's speed before a word changes it; userSpeed puts this value back.
  mTTSSpeed = Settings::Instance().GetTTSSpeed();
  if (childView == nullptr) mPlaying = false;
  MapGamePanel::onShow(param, parentView, childView);
}

void PoemPanel::onHide(ui::ViewType childView) {
  // The routines stop first, so a pick still in its 0.2 s delay is not sent after the panel hides.
  // That pick would also have restored the speech speed, which is why userSpeed is called at the
  // end here.
  StopAllRoutines();
  mLateOwed = 0;
  mPlaying = false;
  mRiddleComing = false;
  mRiddleOver = false;
  mWaitingTaps.clear();
  engine::Gestures::Instance().ClearGrid();
  MapGamePanel::onHide(childView);
  userSpeed();
}

// Ties the tap gesture and the manager's events to the panel. The riddle runs as the named routine
// "riddle" so that OnFinishPoem can stop it while it still waits.
void PoemPanel::JoinGame() {
  JoinGesture(engine::GestureKind::SimpleTap, [this](const engine::Gesture& g) { OnSimpleTap(g); });
  Join(PoemEvent::OnFinishPoem,
       [this](int score, int rank, int correct, const drop::msg::TotalDropInfo& drop) {
         OnFinishPoem(score, rank, correct, drop);
       });
  Join(PoemEvent::OnPoemRiddle,
       [this](int index, int words) { StartRoutine("riddle", poemRiddle(index, words)); });
  Join(PoemEvent::OnPoemPickWord, [this](bool correct) { OnPoemPickWord(correct); });
  Join(PoemEvent::OnEnterPoem, [this](int result) { OnEnterResult(result); });
  Join(PoemEvent::OnPoemRank, [this](const SPoemRank& msg) { OnRankPage(msg.poemRoleInfos); });
  Join(PoemEvent::OnMyPoemRank, [this](int rank) { OnMyRank(rank); });
}

int PoemPanel::GameMapCfgId() const {
  const cfg::PoemConstantCfg* row = Constants();
  return row ? row->mapCfgId : 0;
}

int PoemPanel::Progress() const {
  return Mgr().Progress();
}

int PoemPanel::Score() const {
  return Mgr().Score();
}

bool PoemPanel::Enter() {
  return Mgr().EnterPoem();
}

void PoemPanel::Leave() {
  Mgr().LeavePoem();
}

void PoemPanel::AskRank(int page) {
  Mgr().PoemRank(page);
}

void PoemPanel::AskMyRank() {
  Mgr().MyPoemRank();
}

void PoemPanel::userSpeed() {
  Settings::Instance().SetTTSSpeed(mTTSSpeed, true);
}

// --- The grid ----------------------------------------------------------------------------------

void PoemPanel::mark(int cell, const char* part, bool shown) {
  if (cell < 0 || cell >= static_cast<int>(m_words.size())) return;
  engine::SceneObject* obj = m_words[static_cast<std::size_t>(cell)];
  if (obj == nullptr) return;
  ShowPart(obj->Find(part), shown);
}

// Puts each cell back to its resting look: only m_unselected shown.
void PoemPanel::resetWords() {
  for (int k = 0; k < static_cast<int>(m_words.size()); ++k) {
    mark(k, "m_selected", false);
    mark(k, "m_unselected", true);
    mark(k, "m_right", false);
  }
}

std::vector<char> PoemPanel::Marks() const {
  std::vector<char> out;
  for (engine::SceneObject* cell : m_words) {
    char c = '-';
    if (cell != nullptr) {
      engine::SceneObject* right = cell->Find("m_right");
      engine::SceneObject* selected = cell->Find("m_selected");
      // The right mark is tested first because a right pick leaves m_selected shown as well.
      if (right != nullptr && right->ActiveSelf())
        c = 'r';
      else if (selected != nullptr && selected->ActiveSelf())
        c = 's';
    }
    out.push_back(c);
  }
  return out;
}

// --- The play ----------------------------------------------------------------------------------

void PoemPanel::OnConfirm(int entry) {
  if (static_cast<Menu>(entry) != Menu::Play) return;  // the others are only spoken
  ProjectUtils::PlayAudioDoubleTap();
  if (!play()) return;
  // Set only once play() has accepted, so a refused play leaves the stage and the menu as they
  // were.
  mStage = Stage::Play;
  ShowMenuAndList(false, false);
}

// Checks the manager's local view before the count-in, so that a closed game or a used-up day is
// told at once and not after four seconds. One play used is already the limit.
bool PoemPanel::play() {
  if (!Mgr().IsOpen()) {
    Say(Utils::GetTTSText(TTS_NOT_OPEN));
    return false;
  }
  if (Mgr().Progress() >= 1) {
    Say(Utils::GetTTSText(TTS_NO_CHANCE));
    return false;
  }
  StartRoutine("poem", poem());
  return true;
}

engine::Routine PoemPanel::poem() {
  StopTips();
  mRiddle = 0;
  mRiddleOver = false;
  // Forgets late lines owed from an earlier play; a sayLate still waiting sees the zero and ends.
  mLateOwed = 0;
  AwaitRiddle();
  // The lowest possible time makes the first pick free: the time since the last pick is then huge,
  // whatever the clock reads.
  mLastPickTime = -std::numeric_limits<double>::max();
  const cfg::PoemConstantCfg* row = Constants();
  if (row != nullptr) ProjectUtils::PlayAudio(row->countAudioCfgId, 1, 0);
  ShowPart(m_tips, true);
  for (const char* count : {"3", "2", "1"}) {
    SetLabelText(txt_tips, count);
    co_await engine::Seconds(1);
  }
  SetLabelText(txt_tips, Utils::GetString(TTS_START));
  co_await engine::Seconds(1);
  ShowPart(m_tips, false);
  // StartPoem answers false when nothing was sent, so no riddle will come. What AwaitRiddle set up
  // is undone here, or later taps would go on queueing for it.
  if (!Mgr().StartPoem()) {
    mRiddleComing = false;
    mWaitingTaps.clear();
    engine::Gestures::Instance().ClearGrid();
    mStage = Stage::None;
    Speak(Utils::GetTTSText(TTS_NO_RESULT), [this] { ToMenu(0); });
  }
}

// Leaves the panel in the state where taps queue: no pick allowed, a riddle expected.
void PoemPanel::AwaitRiddle() {
  mPlaying = false;
  mRiddleComing = true;
  // The cells' keys reach the panel while the riddle is said, so that they wait for it.
  if (const cfg::PoemConstantCfg* r = Constants())
    engine::Gestures::Instance().DeclareGrid(r->row, r->col);
}

engine::Routine PoemPanel::takeWaitingTaps() {
  // Take sets mLastPickTime, so the next round waits out the hold-back of the tap just taken. A
  // tap on an empty cell sets nothing and the following one goes on without that wait.
  while (mPlaying && !mWaitingTaps.empty()) {
    // Each waits for the word before it to be heard and for the hold-back to pass.
    co_await engine::Until([this] { return !mPlaying || (!HeldBack() && !SpeaksOwn()); });
    // Tested again because the riddle may have ended, or the queue been emptied, during the wait.
    if (!mPlaying || mWaitingTaps.empty()) co_return;
    const engine::Gesture tap = mWaitingTaps.front();
    // Removed before Take so that the loop always moves on, also when the tap hits no word.
    mWaitingTaps.pop_front();
    Take(tap);
  }
}

// Closes the riddle before, announces the new one and opens the grid when the line has been said.
// Index 0 is the first riddle of a play and has nothing to close.
engine::Routine PoemPanel::poemRiddle(int riddleIndex, int wordNum) {
  StopRoutine("taps");
  // Changed before any wait: a pick still in its delay compares its own riddle number with this
  // one and is dropped as too late.
  mRiddle = riddleIndex;
  if (riddleIndex > 0) {
    // The taps still waiting were meant for the riddle that is over; so is every key until the
    // next riddle begins to be said.
    mRiddleOver = true;
    if (!mWaitingTaps.empty()) {
      TooLate(static_cast<int>(mWaitingTaps.size()));
      mWaitingTaps.clear();
    }
  }
  AwaitRiddle();
  if (riddleIndex > 0) {
    co_await engine::Seconds(0.3);
    ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_POEM_RIDDLE_CORRECT, 1, 0);
    co_await engine::Seconds(2);
  }
  // The keys that came too late for the riddle before are each heard first.
  co_await engine::UntilOr([this] { return LateSaid(); }, kLateWaitSeconds);
  // Checked before the announcement, so a riddle without enough words or cells is never read out
  // and then found unplayable.
  if (!Playable(riddleIndex, wordNum)) {
    RefuseRiddle();
    co_return;
  }
  // From here on a tap is meant for the new riddle: it queues, as mRiddleComing is still set, and
  // is no longer answered as late.
  mRiddleOver = false;
  userSpeed();
  resetWords();
  std::string text;
  const cfg::PoemConstantCfg* row = Constants();
  if (riddleIndex == 0)
    text += Utils::GetTTSText(TTS_OPERATION_TIPS) +
            Utils::GetTTSText(TTS_RIDDLE_NUM, {Utils::GetNumberTTSText(row ? row->riddleNum : 0)});
  // The index counts from 0 and is spoken from 1: index 2 is announced as riddle 3.
  text += Utils::GetTTSText(TTS_RIDDLE_INFO, {Utils::GetNumberTTSText(riddleIndex + 1),
                                              Utils::GetNumberTTSText(wordNum)});
  if (const cfg::PoemCfg* poem = cfg::PoemCfg::Get(Mgr().PoemCfgId()))
    for (const cfg::PoemWord& w : poem->listRightWord) text += Utils::GetTTSText(w.word, w.pinyin);
  text += ".";
  // Runs after the announcement. mPlaying has to be set before "taps" starts, because
  // takeWaitingTaps ends at once without it, and the grid attached, because Take looks the touch
  // up there.
  Speak(text, [this] {
    mPlaying = true;
    ShowPart(m_play, true);
    if (const cfg::PoemConstantCfg* r = Constants()) {
      mGrid.Attach(*r, std::min(static_cast<int>(Mgr().ListWord().size()),
                                static_cast<int>(m_words.size())));
      // A host without a touch screen taps the cells by number.
      engine::Gestures::Instance().DeclareGrid(r->row, r->col);
    }
    mRiddleComing = false;
    if (!mWaitingTaps.empty()) StartRoutine("taps", takeWaitingTaps());
  });
}

void PoemPanel::OnSimpleTap(const engine::Gesture& gesture) {
  // Comes before the queue test: between two riddles mRiddleComing is set too, and the tap would
  // otherwise wait and pick in a riddle not yet heard.
  if (mRiddleOver) {
    TooLate();
    return;
  }
  // While a riddle comes, and while earlier taps still wait their turn, a tap queues behind them.
  if (mRiddleComing || (mPlaying && !mWaitingTaps.empty())) {
    mWaitingTaps.push_back(gesture);
    return;
  }
  // Neither playing nor awaiting a riddle, for example while the result is spoken: the tap is
  // ignored.
  if (!mPlaying) return;
  // Within the hold-back of the last pick a tap waits for it, and for the word, to pass.
  if (HeldBack()) {
    mWaitingTaps.push_back(gesture);
    StartRoutine("taps", takeWaitingTaps());
    return;
  }
  Take(gesture);
}

bool PoemPanel::HeldBack() const {
  const cfg::PoemConstantCfg* row = Constants();
  // The interval is in milliseconds and the clock in seconds. With an interval of 1500, a touch at
  // 10.0 holds back others until 11.5. Without the row nothing is held back.
  return row != nullptr && Now() - mLastPickTime < row->pickTimeInterval / 1000.0;
}

void PoemPanel::Take(const engine::Gesture& gesture) {
  const cfg::PoemConstantCfg* row = Constants();
  if (row == nullptr) return;
  const double now = Now();
  const std::optional<PoemGrid::Touched> touched =
      mGrid.At(*row, gesture.x, gesture.y, static_cast<float>(engine::Device::ScreenWidth()),
               static_cast<float>(engine::Device::ScreenHeight()));
  // Ignores a touch outside the words, and a word number beyond the manager's current list, which
  // is indexed with it below.
  if (!touched || touched->word >= static_cast<int>(Mgr().ListWord().size())) return;
  // The hold-back counts from the touch, so a second touch before the pick goes is held too.
  mLastPickTime = now;
  // The judged answer reaches the panel only as right or wrong, so the cell to mark is kept here.
  // The cell is a place on the screen; the word, its position in the list, is what goes to the
  // server.
  mCurPickIndex = touched->cell;
  mark(touched->cell, "m_selected", true);
  const std::size_t w = static_cast<std::size_t>(touched->word);
  // The pinyin list may be shorter than the word list; a word beyond its end is spoken without
  // one.
  const std::string pinyin = w < Mgr().ListPinyin().size() ? Mgr().ListPinyin()[w] : "";
  Settings::Instance().SetTTSSpeed(1, false);
  SpeakTip(Utils::GetTTSText(Mgr().ListWord()[w], pinyin));
  // The riddle number is handed over by value, so pick can tell whether the riddle changed during
  // its delay.
  StartRoutine(pick(touched->word, mRiddle));
}

engine::Routine PoemPanel::pick(int word, int riddle) {
  co_await engine::Seconds(0.2);
  userSpeed();
  // The riddle ended meanwhile: the word is not the next riddle's.
  if (riddle != mRiddle || !mPlaying) {
    TooLate();
    co_return;
  }
  Mgr().PoemPickWord(word);
}

// Three late keys give one line now and two owed, which sayLate speaks in turn. A single key adds
// nothing to the debt and starts no routine.
void PoemPanel::TooLate(int keys) {
  userSpeed();
  mLateLine = Say(Utils::GetTTSText(TTS_TOO_LATE));
  mLateOwed += keys - 1;
  if (mLateOwed > 0 && !mLate.Running()) mLate = StartRoutine(sayLate());
}

engine::Routine PoemPanel::sayLate() {
  while (mLateOwed > 0) {
    if (mLateLine) {
      auto heard = UntilSpoken(mLateLine);
      co_await heard;
    }
    // The debt may have been set to zero during the wait, by the start of a new play.
    if (mLateOwed <= 0) co_return;
    // Paid before the line starts; LateSaid still answers false until that new line has finished.
    --mLateOwed;
    userSpeed();
    mLateLine = Say(Utils::GetTTSText(TTS_TOO_LATE));
  }
}

// A null line means that no key has been late yet, which counts as said.
bool PoemPanel::LateSaid() const {
  return mLateOwed <= 0 && (mLateLine == nullptr || mLateLine->finished);
}

bool PoemPanel::Playable(int riddleIndex, int wordNum) const {
  const cfg::PoemConstantCfg* row = Constants();
  // Negative sizes count as 0, so two of them cannot multiply to a positive number. A grid of 2 by
  // 3 with six cell objects gives 6: seven words are refused, and so are five words when six are
  // asked for.
  const int cells = row ? std::min(std::max(row->row, 0) * std::max(row->col, 0),
                                   static_cast<int>(m_words.size()))
                        : 0;
  const int words = static_cast<int>(Mgr().ListWord().size());
  if (words >= 1 && words <= cells && wordNum >= 1 && wordNum <= words) return true;
  engine::Log::Error("[PoemPanel.poemRiddle] riddle " + std::to_string(riddleIndex) + " asks for " +
                     std::to_string(wordNum) + " of " + std::to_string(words) + " words on " +
                     std::to_string(cells) + " cells: it cannot be played");
  return false;
}

// Called from inside the "riddle" routine, which returns right after. The flags and the queue are
// cleared before the menu returns, so later taps do not wait for a riddle.
void PoemPanel::RefuseRiddle() {
  mPlaying = false;
  mRiddleComing = false;
  mRiddleOver = false;
  mWaitingTaps.clear();
  StopRoutine("taps");
  ShowPart(m_play, false);
  engine::Gestures::Instance().ClearGrid();
  userSpeed();
  ToMenu(0, Utils::GetTTSText(TTS_NO_RESULT) + "。");
}

void PoemPanel::OnPoemPickWord(bool correct) {
  userSpeed();
  const cfg::PoemConstantCfg* row = Constants();
  if (correct) {
    if (row != nullptr) ProjectUtils::PlayAudio(row->rightAudioCfgId, 1, 0);
    mark(mCurPickIndex, "m_right", true);
  } else {
    if (row != nullptr) ProjectUtils::PlayAudio(row->wrongAudioCfgId, 1, 0);
    // A wrong pick also takes away the marks of the words found right before it.
    resetWords();
  }
}

void PoemPanel::OnFinishPoem(int score, int rank, int correctNum,
                             const drop::msg::TotalDropInfo& drop) {
  // A pick still in its delay finds this false and is not sent; the "taps" routine ends on it as
  // well.
  mPlaying = false;
  mRiddleComing = false;
  mRiddleOver = false;
  // The taps still waiting were meant for the last riddle, which is over.
  if (!mWaitingTaps.empty()) {
    TooLate(static_cast<int>(mWaitingTaps.size()));
    mWaitingTaps.clear();
  }
  ShowPart(m_play, false);
  engine::Gestures::Instance().ClearGrid();
  // A riddle still waiting for its sound or for late lines must not be announced over the result.
  StopRoutine("riddle");
  StartRoutine("finish", finishPoem(score, rank, correctNum, drop));
}

// The reward is taken by value because the routine outlives the event call that passed it by
// reference.
engine::Routine PoemPanel::finishPoem(int score, int rank, int correctNum,
                                      drop::msg::TotalDropInfo drop) {
  const cfg::PoemConstantCfg* row = Constants();
  // The riddle-done sound normally plays when the next riddle comes, and the last riddle has none,
  // so it plays here if all were solved. With riddleNum 5, riddles 2 to 5 bring four sounds and
  // this is the fifth; three right answers go straight to the result.
  if (row != nullptr && correctNum >= row->riddleNum) {
    co_await engine::Seconds(0.3);
    ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_POEM_RIDDLE_CORRECT, 1, 0);
    co_await engine::Seconds(2);
  }
  // The keys that came too late for the last riddle are each heard first.
  co_await engine::UntilOr([this] { return LateSaid(); }, kLateWaitSeconds);
  if (row != nullptr) ProjectUtils::PlayAudio(row->resultAudioCfgId, 1, 0);
  Speak(Utils::GetTTSText(TTS_RESULT_PLAY,
                          {Utils::GetNumberTTSText(score), Utils::GetNumberTTSText(rank)}) +
            Utils::GetDropInfo(drop, true, true, false),
        [this] { LeaveAfterResult(); });
}

}  // namespace minigames
