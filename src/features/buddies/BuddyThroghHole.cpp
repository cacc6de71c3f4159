/*
 * Runs a spoken mini game played on its own map: the player picks a buddy from a paged list, finds
 * a named part on a board of four columns by three rows, then swipes as often as possible until
 * the time is up. mMenu holds the current stage; taps, swipes, Tick and tips() act on it, so a
 * stage change sets it before calling tips(). Requests to enter, to report the strokes and to
 * leave go through BuddyMgr, and joined events carry the answers that move the stage on. Longer
 * sequences are named routines, which onHide stops.
 */
#include "features/buddies/BuddyThroghHole.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/BuddyEnums.h"
#include "config/Consts.h"
#include "config/TaskEnums.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/UIRoot.h"
#include "features/buddies/BuddyMgr.h"
#include "hub/BuddyEvent.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/MapEvent.h"
#include "shell/ClosedFunction.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace buddies {

namespace {

using Menu = BuddyThroghHole::Menu;
using Part = cfg::BuddyPartType;

BuddyMgr& Mgr() {
  return BuddyMgr::Instance();
}

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

void Log(const char* method, const std::string& what) {
  engine::Log::Error(std::string("[BuddyThroghHole.") + method + "] " + what);
}

// The part group whose sound answers a tap on that part; -1 for a part without one.
int GroupOf(int part) {
  switch (part) {
    case Part::Head:
      return Part::Head;
    case Part::LeftArm:
    case Part::RightArm:
      return Part::Arm;
    case Part::LeftHand:
    case Part::RightHand:
      return Part::Hand;
    case Part::LeftLeg:
    case Part::RightLeg:
      return Part::Leg;
    case Part::LeftFoot:
    case Part::RightFoot:
      return Part::Foot;
    default:
      return -1;
  }
}

// Decides whether a part may be the one to find. Chest and Private are left out because a tap on
// them plays the happy sound instead; Arm, Hand, Leg and Foot are the group keys of GroupOf, not a
// left or right part.
bool IsCandidate(int part) {
  return part != Part::Private && part != Part::Chest && part != Part::None && part != Part::Arm &&
         part != Part::Hand && part != Part::Leg && part != Part::Foot;
}

// Why an acupoint request was refused: the buddies' closed function, else the request not
// sent.
std::string RefusedText() {
  return shell::RefusalText(cfg::Function::GetBuddy, BuddyThroghHole::TTS_REQUEST_REFUSED);
}

}  // namespace

// --- Life cycle ----------------------------------------------------------------------------

void BuddyThroghHole::OnCreated() {
  View::OnCreated();
  m_play = Owner().Find("m_play");
  for (int i = 0; i < kCells; ++i) {
    // The names run from m_word_0 upwards, and the same index is used by CellAt, place and
    // mListAcupoint, so the order of the cells in the layout matters.
    m_words[static_cast<std::size_t>(i)] = Owner().Find("m_play/m_word_" + std::to_string(i));
    AddComponentIfNotExist<ui::GBuddyPart>(m_words[static_cast<std::size_t>(i)]);
  }
  m_tips = Owner().Find("m_tips");
  m_tipsLabel = Owner().Find("m_tips/txt_tips");
  m_game = Owner().Find("m_game");
  m_gameLabel = Owner().Find("m_game/txt_timeAnditems");
  m_award = Owner().Find("m_award");
  m_awardLabel = Owner().Find("m_award/txt_jiangli");
  const bool cells = std::all_of(m_words.begin(), m_words.end(), [](auto* w) { return w; });
  // A gap in the layout is only logged and the view still opens, which is why the later code tests
  // these pointers before using them.
  if (m_play == nullptr || !cells || m_tipsLabel == nullptr || m_gameLabel == nullptr ||
      m_awardLabel == nullptr)
    engine::Log::Error(
        "[BuddyThroghHole.OnCreated] the layout lacks the board, a cell, the count-down, the "
        "game or the result box");
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void BuddyThroghHole::onInit() {
  InitMenuAndList();
}

void BuddyThroghHole::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HideBoth();
  for (auto* box : {m_play, m_tips, m_game, m_award})
    if (box != nullptr) box->SetActive(false);
  // The stage stays None until OnEnterMapFinished reports the acupoint map, so taps and swipes do
  // nothing before the list is there.
  mMenu = Menu::None;
  mFirstInPage = false;
  mIsOpenGame = false;
  mIsAcupoint = true;
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinGesture(engine::GestureKind::SimpleTap, [this](const engine::Gesture& g) { OnSimpleTap(g); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(BuddyEvent::OnAcupoint,
       [this](int times, int deltaExp, bool levelUp) { OnAcupoint(times, deltaExp, levelUp); });
  Join(MapEvent::OnEnterMapFinished, [this](int mapCfgId) { OnEnterMapFinished(mapCfgId); });
  Join(BuddyEvent::OnEnterAcupoint, [this](int result) { OnEnterAcupoint(result); });
  HoldRoleControl();
  // The request goes out after the joins above, so that the handlers are in place when its answer
  // arrives.
  if (Mgr().EnterAcupoint()) return;
  // No answer comes to a refused entry: say why and give the buddy panel back.
  HideWhenSpoken("refusedEnter", Say(RefusedText()));
}

void BuddyThroghHole::onHide(ui::ViewType) {
  stopTextAndAudio();
  // The "happy" routine works on a reference to mAudio, so the routines are stopped before mAudio
  // is released. listRoutine is not named here because stopTextAndAudio has already stopped it.
  for (const char* name : {"rightRoutine", "startGame", "playAudio", "happy"}) StopRoutine(name);
  mAudio.Release();
  StopTimer();
}

void BuddyThroghHole::StopTimer() {
  if (mUpdateTimerId > 0) TimeUtil::CancelCall(mUpdateTimerId);
  // Zero means that no timer runs. fillTime starts a timer only in that state, so a stale id here
  // would leave the next game without a clock.
  mUpdateTimerId = 0;
}

// --- Read-outs -----------------------------------------------------------------------------

int BuddyThroghHole::SelectedBuddy() const {
  const std::size_t i = static_cast<std::size_t>(mMenuIndex + mPage * kPageSize);
  return i < mBuddyCfgIdList.size() ? mBuddyCfgIdList[i] : 0;
}

// Taps count only after the target has been read out once, while no earlier tap is still being
// answered, and until the right part is found.
bool BuddyThroghHole::TapsAccepted() const {
  return mMenu == Menu::Acupoint && mPlaying && !mSimpleTap && !mIsOpenGame && mIsSpeakOver;
}

// Maps a screen point to a cell, row by row from the top left; y counts upwards from the bottom
// edge. On a 1280 by 720 screen the point (700, 100) gives column 700 / 320 = 2 and row 620 / 240
// = 2, so cell 2 + 4 * 2 = 10. Returns -1 for a point outside the screen.
int BuddyThroghHole::CellAt(float x, float y) {
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x >= w || y >= h) return -1;
  const int column = static_cast<int>(x / (w * 0.25f));
  const int row = static_cast<int>((h - y) / (h / 3.0f));
  // Checked again after the division because a point on an edge can fall outside the grid: y = 0
  // gives row 3, one past the last.
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return -1;
  return column + kColumns * row;
}

std::string BuddyThroghHole::CellText(int cell) const {
  if (cell < 0 || cell >= kCells) return {};
  auto* part = m_words[static_cast<std::size_t>(cell)];
  auto* binding = part != nullptr ? part->GetComponent<ui::GBuddyPart>() : nullptr;
  return binding != nullptr ? GetLabelText(binding->txt_part) : std::string();
}
std::string BuddyThroghHole::GameText() const {
  return GetLabelText(m_gameLabel);
}
std::string BuddyThroghHole::ResultText() const {
  return GetLabelText(m_awardLabel);
}
std::string BuddyThroghHole::CountDownText() const {
  return GetLabelText(m_tipsLabel);
}
bool BuddyThroghHole::BoardShown() const {
  return m_play != nullptr && m_play->ActiveSelf();
}

const cfg::BuddyCfg* BuddyThroghHole::Chosen() const {
  return cfg::BuddyCfg::Get(mBuddyCfgId);
}

bool BuddyThroghHole::OnAcupointMap() const {
  return hub::Role().MapCfgId() == cfg::Consts::MAP_CFG_ID_ACUPOINT;
}

// --- Tips ----------------------------------------------------------------------------------

void BuddyThroghHole::tips() {
  switch (mMenu) {
    case Menu::Menu:
      stopTextAndAudio();
      playTextAndAudioState = 1;
      StartRoutine("listRoutine", listRoutine());
      return;
    case Menu::Acupoint:
      // The end of this speech opens the board for taps. Only startBoard closes it again, so the
      // later reminders from Tick do not block taps.
      WhenSpoken(SpeakTip(Utils::GetTTSText(TTS_FIND_PRAT_NUM, {Mgr().GetBuddyPart(mZhu, true)})),
                 [this] { mIsSpeakOver = true; });
      return;
    case Menu::GameOver:
      AfterSpeech("levelUp", SpeakTip(Utils::GetTTSText(TTS_GAME_OVER, {N(mTimes), N(mExp)})),
                  [this] { levelUpReport(); });
      return;
    default:
      return;
  }
}

void BuddyThroghHole::RepeatTip() {
  // Makes listRoutine read the full introduction with the page count again, not just the selected
  // buddy.
  mFristTimeInBuddyThroghHole = true;
  if (mMenu == Menu::GameOver) {
    // The result again, without a second report and leave.
    SpeakTip(Utils::GetTTSText(TTS_GAME_OVER, {N(mTimes), N(mExp)}));
    return;
  }
  tips();
}

bool BuddyThroghHole::TipRepeats() const {
  return mMenu == Menu::Menu || mMenu == Menu::GameOver;
}

// Reads the target again once BUDDY_UPDATE_TIME has passed without a tap or a reaction sound.
// Finding the part clears mIsAcupoint, which ends the reminders although mMenu is still Acupoint
// until the count-down is over.
void BuddyThroghHole::Tick() {
  SpokenPanel::Tick();
  if (!IsShow() || mMenu != Menu::Acupoint || !mIsAcupoint) return;
  const double now = engine::Clock::RealTime();
  if (now - mUpdateTime < cfg::Consts::BUDDY_UPDATE_TIME) return;
  // mUpdateTime is left alone while a guide runs, so an overdue reminder comes on the first tick
  // after the guide ends.
  if (hub::Guide().IsGuiding()) return;
  mUpdateTime = now;
  tips();
}

// --- The list ------------------------------------------------------------------------------

void BuddyThroghHole::fillInit(int index) {
  const int total = static_cast<int>(mBuddyCfgIdList.size());
  const shell::Pager pager(total, kPageSize);
  mPageNum = pager.Pages();
  mPage = pager.Within(mPage);
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  // The inner max keeps the upper bound at 0 for an empty page; std::clamp is undefined when its
  // upper bound lies below the lower one.
  mMenuIndex = std::clamp(index, 0, std::max(0, count - 1));
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, mMenuIndex, true, true);
  for (int i = 0; i < count; ++i) {
    const cfg::BuddyCfg* row =
        cfg::BuddyCfg::Get(mBuddyCfgIdList[static_cast<std::size_t>(first + i)]);
    // A buddy without a row gets an empty label but keeps its bar, so bar numbers still match the
    // places in mBuddyCfgIdList.
    mTouchList->SetLabel(i, row != nullptr ? row->name : std::string());
  }
}

// Reads the selected buddy, then plays its greeting. playTextAndAudioState is 1 during speech, 2
// during the recorded sound and 0 when idle; stopTextAndAudio uses it to decide whether there is
// speech to cut off.
engine::Routine BuddyThroghHole::listRoutine() {
  std::string text;
  if (mFristTimeInBuddyThroghHole) {
    text = Utils::GetTTSText(TTS_BUDDY_SELECT) + ProjectUtils::GetPageTips(mPageNum, mPage);
  } else if (mFirstInPage) {
    text = ProjectUtils::GetPageTips(mPage);
    mFirstInPage = false;
  }
  const int id = SelectedBuddy();
  const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(id);
  const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(id);
  if (row == nullptr || info == nullptr) {
    Log("listRoutine", "no buddy row or record, buddyCfgId=" + std::to_string(id));
    playTextAndAudioState = 0;
    co_return;
  }
  text += Utils::GetTTSText(row->name, row->pinyin) + "," +
          Utils::GetTTSText(TTS_LEVEL, {N(info->level)});
  // The extra sentence is added when the buddy has reached the level of the role: a level 10 buddy
  // of a level 10 role gets it, a level 9 buddy does not.
  if (info->level >= hub::Role().Level()) text += Utils::GetTTSText(TTS_BUDDY_GET_EXP);
  playTextAndAudioState = 1;
  if (TTSInfoPtr spoken = SpeakTip(text)) co_await UntilSpoken(spoken);
  HeldSound sound(row->greetingsAudioCfgId);
  co_await PlayOnce(sound, [this](float length) {
    SetTipEnd(engine::Clock::RealTime() + length);
    playTextAndAudioState = 2;
  });
  sound.Release();
  RestartTipCount();
  playTextAndAudioState = 0;
}

void BuddyThroghHole::stopTextAndAudio() {
  if (playTextAndAudioState == 1) {
    if (TTSController* speech = Speech()) speech->StopSynthesis();
  }
  // Stopping the routine releases the sound it holds.
  StopRoutine("listRoutine");
  playTextAndAudioState = 0;
}

void BuddyThroghHole::OnTouchSelect(int index) {
  if (mMenu != Menu::Menu) return;
  mMenuIndex = index;
  // Moving through the list ends the introduction; from here on only the buddy, or a new page
  // number, is read.
  mFristTimeInBuddyThroghHole = false;
  tips();
}

bool BuddyThroghHole::OnSwipeLeft2Fingers() {
  if (mMenu != Menu::Menu) return false;
  // Pages count from 0, so with three pages mPage 2 is the last: 3 <= 2 + 1. The test also holds
  // when there are no pages. False tells the caller that the page did not change.
  if (mPageNum <= mPage + 1) {
    stopTextAndAudio();
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  ++mPage;
  mFirstInPage = true;
  mMenuIndex = 0;
  fillInit(0);
  tips();
  return true;
}

bool BuddyThroghHole::OnSwipeRight2Fingers(bool twoFingers) {
  if (mMenu != Menu::Menu) return false;
  if (mPage <= 0) {
    stopTextAndAudio();
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  --mPage;
  mFirstInPage = true;
  mMenuIndex = 0;
  fillInit(0);
  // A swipe past the first bar: the bar list selects its last bar and reports it.
  if (twoFingers) tips();
  return true;
}

// --- The board -----------------------------------------------------------------------------

void BuddyThroghHole::OnDoubleTap() {
  if (mMenu != Menu::Menu) return;
  startBoard();
}

// Sets up a round for the selected buddy. All checks come before the first change of state, so a
// refused start leaves the list stage as it was.
void BuddyThroghHole::startBoard() {
  const int id = SelectedBuddy();
  const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(id);
  std::vector<int> candidates;
  if (row != nullptr)
    for (int part : row->listAcupoint)
      if (IsCandidate(part)) candidates.push_back(part);
  if (row == nullptr || row->listAcupoint.size() < static_cast<std::size_t>(kCells) ||
      candidates.empty()) {
    Log("startBoard", "the buddy has no board of twelve cells with a part to find, buddyCfgId=" +
                          std::to_string(id));
    stopTextAndAudio();
    // The player may have left the list while the refusal was being spoken, so the stage is tested
    // again before the list is read.
    Refused([this] {
      if (mMenu == Menu::Menu) tips();
    });
    return;
  }
  mBuddyCfgId = id;
  // The board shows exactly kCells parts; entries beyond these are not displayed.
  mListAcupoint.assign(row->listAcupoint.begin(), row->listAcupoint.begin() + kCells);
  // The part sounds are this buddy's alone.
  mDicBuddyType.clear();
  for (const cfg::BuddyPartTypeAudio& a : row->BuddyPartTypeAudioList) mDicBuddyType[a.type] = a;
  // Every candidate can be the target.
  mZhu =
      candidates[static_cast<std::size_t>(Utils::Random(0, static_cast<int>(candidates.size())))];
  HideBoth();
  if (m_play != nullptr) m_play->SetActive(true);
  for (int i = 0; i < kCells; ++i) {
    auto* binding = m_words[static_cast<std::size_t>(i)] != nullptr
                        ? m_words[static_cast<std::size_t>(i)]->GetComponent<ui::GBuddyPart>()
                        : nullptr;
    if (binding != nullptr)
      SetLabelText(binding->txt_part,
                   Mgr().GetBuddyPart(mListAcupoint[static_cast<std::size_t>(i)], false));
  }
  place();
  unselectAll();
  stopTextAndAudio();
  // Starts the reminder interval now, so that Tick does not repeat the target right after its
  // first reading.
  mUpdateTime = engine::Clock::RealTime();
  mSimpleTap = false;
  mIsOpenGame = false;
  mIsAcupoint = true;
  mMenu = Menu::Acupoint;
  mPlaying = true;
  // Keeps taps out until the target has been read; the callback in tips() sets it.
  mIsSpeakOver = false;
  mTimes = 0;
  // Allows one result request for this round; UpdateTimes sets it when the time is up.
  mSent = false;
  tips();
}

// Spreads the cells over the whole screen in the same grid that CellAt divides, so a change to one
// needs the same change in the other. Positions count from the centre: with a root height of 640
// and a screen ratio of 1.5 the width is 960, and cell 0 lies at x = 120 - 480 = -360 and y = 320
// - 106.7 = 213.3.
void BuddyThroghHole::place() {
  const auto* root = Owner().GetComponentInParent<engine::ui::UIRoot>();
  const float h = static_cast<float>(root != nullptr ? root->activeHeight() : 640);
  const float sw = static_cast<float>(engine::Device::ScreenWidth());
  // At least 1, because the height is the divisor in the next step.
  const float sh = static_cast<float>(std::max(1, engine::Device::ScreenHeight()));
  const float w = h * sw / sh;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (auto* cell = m_words[static_cast<std::size_t>(r * kColumns + c)])
        cell->SetLocalPosition(
            {w * 0.25f * (c + 0.5f) - w * 0.5f, h * 0.5f - h / 3.f * (r + 0.5f), 0});
}

void BuddyThroghHole::markCell(int cell, bool selected) {
  auto* obj = cell >= 0 && cell < kCells ? m_words[static_cast<std::size_t>(cell)] : nullptr;
  auto* binding = obj != nullptr ? obj->GetComponent<ui::GBuddyPart>() : nullptr;
  if (binding == nullptr) return;
  if (binding->m_selected != nullptr) binding->m_selected->SetActive(selected);
  if (binding->m_unselected != nullptr) binding->m_unselected->SetActive(!selected);
}

void BuddyThroghHole::unselectAll() {
  for (int i = 0; i < kCells; ++i) markCell(i, false);
}

// Answers a tap on the board. The target starts rightRoutine and ends the search; another part is
// named or answered with a sound, after which the board takes taps again.
void BuddyThroghHole::OnSimpleTap(const engine::Gesture& g) {
  if (!TapsAccepted()) return;
  const int cell = CellAt(g.x, g.y);
  if (cell < 0 || static_cast<std::size_t>(cell) >= mListAcupoint.size()) {
    Log("OnSimpleTap",
        "a tap outside the cells, skipped: x=" + std::to_string(g.x) + " y=" + std::to_string(g.y));
    return;
  }
  if (TTSController* speech = Speech()) speech->StopSynthesis();
  mUpdateTime = engine::Clock::RealTime();
  StopRoutine("playAudio");
  ProjectUtils::PlayAudioTap();
  markCell(cell, true);
  const int part = mListAcupoint[static_cast<std::size_t>(cell)];
  const cfg::BuddyCfg* row = Chosen();
  if (part == mZhu) {
    mIsAcupoint = false;
    // Blocks further taps at once, since mMenu and mPlaying still describe an open board while
    // rightRoutine plays.
    mIsOpenGame = true;
    StartRoutine("rightRoutine", rightRoutine());
    unselectAll();
    return;
  }
  // Holds off the next tap until this one is answered. Each path below must end in
  // playAudioRoutine or in the early exit of reaction(), which clear the flag; otherwise the board
  // would stay deaf.
  mSimpleTap = true;
  if (part == Part::Private) {
    playAudio(row != nullptr ? row->happyAudioCfgId : 0);
    return;
  }
  const std::string text =
      part == Part::Chest ? Utils::GetTTSText(TTS_SHANZHONG) : Mgr().GetBuddyPart(part, false);
  WhenSpoken(SpeakTip(text), [this, part] {
    // The speech may end after the stage has changed, and a reaction would then belong to a board
    // that is gone.
    if (mMenu != Menu::Acupoint) return;
    if (part == Part::Chest) {
      const cfg::BuddyCfg* buddy = Chosen();
      playAudio(buddy != nullptr ? buddy->happyAudioCfgId : 0);
      return;
    }
    reaction(part);
  });
}

void BuddyThroghHole::reaction(int part) {
  const int group = GroupOf(part);
  const cfg::BuddyCfg* row = Chosen();
  // No sound will play here, so the flag and the marks that playAudioRoutine would reset are reset
  // at once.
  if (group < 0 || row == nullptr) {
    mSimpleTap = false;
    unselectAll();
    return;
  }
  const int r = Utils::Random(0, kProbabilityScale);
  // The draw is compared with the probability set for the group: with 70, a draw of 30 plays the
  // sound of the part and a draw of 85 the wrong sound.
  auto it = mDicBuddyType.find(group);
  // Without a sound of the group the buddy answers with its wrong sound.
  const bool right = it != mDicBuddyType.end() && r < it->second.probability;
  playAudio(right ? it->second.partTypeAudio : row->wrongAudioCfgId);
}

void BuddyThroghHole::playAudio(int audioCfgId) {
  StartRoutine("playAudio", playAudioRoutine(audioCfgId));
}

engine::Routine BuddyThroghHole::playAudioRoutine(int audioCfgId) {
  {
    HeldSound sound(audioCfgId);
    co_await PlayOnce(sound, [this](float) { mUpdateTime = engine::Clock::RealTime(); });
  }
  // The reminder interval starts again at the end of the sound, so a long sound does not use it
  // up.
  mUpdateTime = engine::Clock::RealTime();
  mSimpleTap = false;
  unselectAll();
}

// Leads from the found part to the game: the right sound, the instruction to swipe, the change
// from board to game box, then the count-down. Each step waits for the one before, so the sounds
// do not overlap.
engine::Routine BuddyThroghHole::rightRoutine() {
  const cfg::BuddyCfg* row = Chosen();
  if (row == nullptr) co_return;
  {
    HeldSound sound(row->rightAudioCfgId);
    co_await PlayOnce(sound, [this](float length) {
      SetTipEnd(engine::Clock::RealTime() + length);
      playTextAndAudioState = 2;
    });
  }
  playTextAndAudioState = 1;
  if (TTSInfoPtr info = SpeakTip(Utils::GetTTSText(TTS_START_SLIDE))) co_await UntilSpoken(info);
  playTextAndAudioState = 0;
  RestartTipCount();
  mPlaying = false;
  if (m_play != nullptr) m_play->SetActive(false);
  if (m_game != nullptr) m_game->SetActive(true);
  row = Chosen();
  // Kept in a member, not in the routine, because the sound is first needed by stroke(), after
  // this routine has ended.
  mAudio = HeldSound(row != nullptr ? row->happyAudioCfgId : 0);
  mHappyPlayed = false;
  setTimeAndTimes(row != nullptr ? row->acupointDuration : 0, mTimes);
  StartRoutine("startGame", startGame());
}

// --- The game ------------------------------------------------------------------------------

engine::Routine BuddyThroghHole::startGame() {
  if (TTSController* speech = Speech()) speech->StopSynthesis();
  if (m_tips != nullptr) m_tips->SetActive(true);
  static constexpr const char* kCount[][2] = {{"3", "san1"}, {"2", "er4"}, {"1", "yi1"}};
  for (const auto& [shown, pinyin] : kCount) {
    SetLabelText(m_tipsLabel, shown);
    SpeakTip(Utils::GetTTSText(shown, pinyin));
    co_await engine::Seconds(1);
  }
  SetLabelText(m_tipsLabel, Utils::GetString(TTS_START));
  SpeakTip(Utils::GetTTSText(TTS_START));
  co_await engine::Seconds(1);
  if (m_tips != nullptr) m_tips->SetActive(false);
  mUpdateTimerId = 0;
  mTimes = 0;
  fillTime();
  mMenu = Menu::Game;
}

void BuddyThroghHole::fillTime() {
  const cfg::BuddyCfg* row = Chosen();
  mTime = row != nullptr ? row->acupointDuration : 0;
  setTimeAndTimes(mTime, mTimes);
  if (mUpdateTimerId > 0) return;
  // The first tick after a second: a duration of D seconds gives D seconds of strokes.
  mUpdateTimerId = TimeUtil::RepeatCall(
      1, 1, WhileAlive<const std::vector<std::any>&>([this](const std::vector<std::any>&) {
        UpdateTimes();
      }));
}

// Runs once a second. With a duration of 10 the tenth call brings mTime to 0, stops the timer and
// sends the strokes. mMenu stays Game until the answer, because OnAcupoint accepts a result only
// in that stage.
void BuddyThroghHole::UpdateTimes() {
  if (mTime > 0) --mTime;
  setTimeAndTimes(mTime, mTimes);
  if (mTime > 0) return;
  StopTimer();
  if (mSent) return;
  mSent = true;
  if (Mgr().Acupoint(mBuddyCfgId, mTimes)) return;
  // No result comes to a refused request: say why and give the list back.
  Refused([this] { backToList(); });
}

void BuddyThroghHole::stroke() {
  if (!mHappyPlayed && mAudio) {
    mHappyPlayed = true;
    // The sound is passed as a parameter and not captured: captures live in the lambda object,
    // which is gone after this statement, while the routine goes on later. The reference stays
    // valid because mAudio is a member.
    StartRoutine("happy", [](HeldSound& sound) -> engine::Routine {
      co_await PlayOnce(sound, nullptr);
      sound.Release();
    }(mAudio));
  }
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_BUDDY_ACUPOINT_HUA_DONG, 1, 0);
  ++mTimes;
  setTimeAndTimes(mTime, mTimes);
}

void BuddyThroghHole::setTimeAndTimes(int time, int times) {
  SetLabelText(m_gameLabel,
               Utils::GetString(TTS_TIME, {time}) + "\n" + Utils::GetString(TTS_TIEMS, {times}));
}

// --- Gestures ------------------------------------------------------------------------------

void BuddyThroghHole::OnSwipeEnd(const engine::Gesture& g) {
  if (mMenu == Menu::Game) {
    // Only strokes with one finger count, and how long they take does not matter; the time limit
    // below applies to the list alone.
    if (g.touchCount <= 1) stroke();
    return;
  }
  // deltaTime is in seconds and the limit in milliseconds: a swipe of 0.3 becomes 300 for the
  // comparison. Slower swipes are ignored.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (mMenu != Menu::Menu) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    if (!OnAcupointMap()) return;
    stopTextAndAudio();
    HideBoth();
    leave(Menu::DownLeaveing);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  stopTextAndAudio();
  mAudio.Release();
  if (OnAcupointMap()) leave(Menu::UpLeaveing);
}

void BuddyThroghHole::leave(Menu leaving) {
  // Set before the request because OnEnterMapFinished reads it on arrival: UpLeaveing hides this
  // view, DownLeaveing closes all panels. If the request is refused, backToList sets the stage
  // back to the list.
  mMenu = leaving;
  if (Mgr().LeaveAcupoint()) return;
  Refused([this] { backToList(); });
}

void BuddyThroghHole::Refused(std::function<void()> then) {
  AfterSpeech("refused", SpeakTip(RefusedText()), std::move(then));
}

void BuddyThroghHole::backToList() {
  StopTimer();
  for (auto* box : {m_play, m_tips, m_game, m_award})
    if (box != nullptr) box->SetActive(false);
  mMenu = Menu::Menu;
  playTextAndAudioState = 0;
  // Fetched again because the buddies may have changed during the round; fillInit then fits the
  // old selection to the new list.
  mBuddyCfgIdList = Mgr().GetBuddiesCfgIdList();
  ShowBar();
  fillInit(mMenuIndex);
  tips();
}

// --- Answers -------------------------------------------------------------------------------

void BuddyThroghHole::OnEnterAcupoint(int result) {
  // Only the refusal for being in a team is handled here; a successful entry shows itself through
  // OnEnterMapFinished.
  if (result != buddy::msg::SEnterAcupoint::InTeam) return;
  HideWhenSpoken("inTeam", SpeakTip(Utils::GetTTSText(TTS_IN_TEAM)));
}

// Handles both directions. Arriving on the acupoint map opens the list, or explains why there is
// nothing to play; arriving on another map finishes a leave that was asked for, and does nothing
// in any other stage.
void BuddyThroghHole::OnEnterMapFinished(int mapCfgId) {
  if (mapCfgId != cfg::Consts::MAP_CFG_ID_ACUPOINT) {
    if (mMenu == Menu::UpLeaveing) {
      Hide();
    } else if (mMenu == Menu::DownLeaveing) {
      ProjectUtils::CloseAllPanel(this, true, false);
    }
    return;
  }
  mMenuIndex = 0;
  mBuddyCfgIdList = Mgr().GetBuddiesCfgIdList();
  if (Mgr().Times() >= 1 && !mBuddyCfgIdList.empty()) {
    playTextAndAudioState = 0;
    mMenu = Menu::Menu;
    ShowBar();
    mPage = 0;
    fillInit(mMenuIndex);
    tips();
    return;
  }
  // Nothing to play: say why, then take the role off the acupoint map again.
  const int why = Mgr().Times() < 1 ? TTS_NOT_HAVE_TIMES : TTS_NOT_HAVE_BUDDY;
  AfterSpeech("nothingToPlay", SpeakTip(Utils::GetTTSText(why)), [this] {
    if (mMenu != Menu::None) return;
    mMenu = Menu::UpLeaveing;
    if (Mgr().LeaveAcupoint()) return;
    HideWhenSpoken("refused", SpeakTip(RefusedText()));
  });
}

void BuddyThroghHole::OnAcupoint(int times, int deltaExp, bool levelUp) {
  if (mMenu != Menu::Game) {
    Log("OnAcupoint", "a result outside the game, ignored");
    return;
  }
  StopTimer();
  mMenu = Menu::GameOver;
  if (m_game != nullptr) m_game->SetActive(false);
  if (m_award != nullptr) m_award->SetActive(true);
  std::string label =
      Utils::GetString(TTS_TIEMS, {times}) + "\n" + Utils::GetString(TTS_EXP, {deltaExp}) + "\n";
  const cfg::BuddyCfg* row = Chosen();
  const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(mBuddyCfgId);
  if (levelUp)
    label += Utils::GetString(TTS_BUDDY_NAME, {row != nullptr ? row->name : std::string()}) + "\n" +
             Utils::GetString(TTS_BUDDY_LEVEL, {info != nullptr ? info->level : 0}) + "\n";
  SetLabelText(m_awardLabel, label);
  // The count from the answer replaces the local one. These fields are set before tips(), which
  // reads mTimes and mExp for the speech and leads on to levelUpReport, which reads mLevelUp.
  mTimes = times;
  mExp = deltaExp;
  mLevelUp = levelUp;
  tips();
}

// Runs after the result has been spoken. Both branches end in afterResult, so the round is closed
// with or without a new level.
void BuddyThroghHole::levelUpReport() {
  if (!mLevelUp) {
    afterResult();
    return;
  }
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_BUDDY_ACUPOINT_LEVEL_UP);
  const cfg::BuddyCfg* row = Chosen();
  const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(mBuddyCfgId);
  const std::string text =
      Utils::GetTTSText(TTS_BUDDY_NAME,
                        {row != nullptr ? Utils::GetTTSText(row->name, row->pinyin) : ""}) +
      Utils::GetTTSText(TTS_BUDDY_LEVEL, {N(info != nullptr ? info->level : 0)}) + "," +
      hub::Role().GetCombatChangeTTSText();
  AfterSpeech("levelUpSpeech", SpeakTip(text), [this] { afterResult(); });
}

void BuddyThroghHole::afterResult() {
  hub::Guide().Continue();
  // Off the acupoint map no map change will come to end the game: the buddy panel comes back.
  if (!OnAcupointMap()) {
    Hide();
    return;
  }
  // The view stays open until the map has changed; OnEnterMapFinished then hides it because of
  // this stage.
  mMenu = Menu::UpLeaveing;
  if (Mgr().LeaveAcupoint()) return;
  // Still on the map and no way off: say why and give the buddy panel back.
  HideWhenSpoken("refused", SpeakTip(RefusedText()));
}

}  // namespace buddies
