/*
 * Builds the paged list of training places from the config table and the role's level, and drives
 * it from taps, swipes and the training model's answers. Each show rebuilds everything in
 * initialize(). fillMapList() writes a page into two parallel lists, one shown and one spoken, and
 * fill(), showInfo() and tips() read them at mSecondMenuIndex, so a page must be filled before
 * those run. mCanDouble is the lock of a pending start: OnDoubleTap() clears it, and a refusal,
 * the time-out or the next show sets it again.
 */
#include "features/world_menus/TrainPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/ActivityEnums.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world_menus/MineMgr.h"
#include "hub/IActivities.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "shell/ClosedFunction.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace world_menus {

namespace {

std::string N(long long v) {
  return Utils::GetNumberTTSText(static_cast<std::int64_t>(v));
}

}  // namespace

// A setting outside 1 to COL falls back to COL, so a page never has more bars than the list holds
// and the size is never 0. With COL at 10, a setting of 8 gives 8, while 0 or 11 gives 10.
int TrainPanel::PageSize() {
  const int a = cfg::Consts::LADDER_PER_PAGE;
  return a >= 1 && a <= ui::TouchList::COL ? a : ui::TouchList::COL;
}

// --- Life cycle --------------------------------------------------------------------------

void TrainPanel::OnCreated() {
  View::OnCreated();
  m_info = Owner().Find("m_info");
  txt_tip = Owner().Find("m_info/info/txt_tip");
  txt_info = Owner().Find("m_info/info/txt_info");
  if (!m_info || !txt_tip || !txt_info)
    engine::Log::Error("[TrainPanel.OnCreated] the layout lacks m_info/info/txt_tip or txt_info");
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void TrainPanel::onInit() {
  InitMenuAndList();
}

void TrainPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinList([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(TrainEvent::OnEnterMap, [this] { OnEnterMap(); });
  Join(TrainEvent::OnStartTrainRefused, [this](int result) { OnStartTrainRefused(result); });
  // Both two-finger handlers test this handle before they touch the panel, and return false when
  // it is empty.
  engine::Handle<SpokenPanel> self(this);
  mNextToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [this, self] { return self && OnSwipeLeft2Fingers(); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool twoFingers) { return self && OnSwipeRight2Fingers(twoFingers); });
  HoldRoleControl();
  // The names must be set before initialize(), whose first tip already speaks mActivityTTSName.
  mActivityName = hub::Activities().ActivityName(cfg::ActivityType::HouShanShiKu);
  mActivityTTSName = hub::Activities().ActivityTTSName(cfg::ActivityType::HouShanShiKu);
  initialize();
}

void TrainPanel::onHide(ui::ViewType) {
  // These two handlers were added straight to TouchList's static lists, so the panel removes them
  // by token itself. Left in, they would go on turning pages while the panel is hidden.
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  mNextToken = mPrevToken = 0;
  // A time-out left running would speak the tip from a hidden panel. mCanDouble may stay false
  // here, as initialize() sets it on the next show.
  CancelDelay(mStartWait);
}

// Runs on every show, so a level gained in between brings in new places. The limit is inclusive: a
// place with limit 30 is listed at level 30. Without a table the list stays empty and tips() says
// that there is no place.
void TrainPanel::initialize() {
  mListTrainPlace.clear();
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  const int level = hub::Role().Level();
  if (const cfg::TrainCfg::List* rows = cfg::TrainCfg::GetAllList())
    for (const auto& row : *rows)
      if (row->levelLimit <= level) mListTrainPlace.push_back(*row);
  const int n = static_cast<int>(mListTrainPlace.size());
  mMapListPageMax = shell::Pager(n, PageSize()).Pages();

  ClearLabels();
  mSecondMenuIndex = 0;
  mCurrentPage = 0;
  // Set before tips(), which then speaks the introduction and the time left and clears the flag.
  mFirstTime = true;
  ShowBar();
  fillMapList(0);
  showInfo();
  fill();
  tips();
  CancelDelay(mStartWait);
  mCanDouble = true;
}

// --- The list ----------------------------------------------------------------------------

// The page's entries counted from the end of the places: the last place of the table first.
void TrainPanel::fillMapList(int page) {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  const int n = static_cast<int>(mListTrainPlace.size());
  const shell::Pager pager(n, PageSize());
  for (int entry = pager.First(page); entry < pager.End(page); ++entry) {
    // Entry 0 is the last place. With 23 places, entry 0 reads index 22 and entry 22 reads index
    // 0. SelectedPlace() must count the same way, or a tap would start another place than the one
    // spoken.
    const cfg::TrainCfg& place = mListTrainPlace[static_cast<std::size_t>(n - 1 - entry)];
    // The '|' ends the name: fill() cuts the bar's label there, while showInfo() passes on the
    // whole text.
    mListMenuTxt.push_back(place.name + "|" +
                           Utils::GetString(TTS_TIP_TRAINPLACE_LEVEL, {place.levelLimit}) + "," +
                           Utils::GetString(TTS_RECOMMEND_COMBAT, {place.recommendCombat}));
    mListMenuTTS.push_back(Utils::GetTTSText(place.name, place.pinyin) + "," +
                           Utils::GetTTSText(TTS_TIP_TRAINPLACE_LEVEL, {N(place.levelLimit)}) +
                           "," +
                           Utils::GetTTSText(TTS_RECOMMEND_COMBAT, {N(place.recommendCombat)}));
  }
}

void TrainPanel::fill() {
  const int count = static_cast<int>(mListMenuTxt.size());
  // The inner max keeps the upper bound at 0 for an empty page, since std::clamp needs a lower
  // bound not above the upper one.
  mSecondMenuIndex = std::clamp(mSecondMenuIndex, 0, std::max(0, count - 1));
  if (!mTouchList) return;
  mTouchList->Init(count, mSecondMenuIndex, true, false);
  for (int i = 0; i < count; ++i) {
    const std::string& text = mListMenuTxt[static_cast<std::size_t>(i)];
    mTouchList->SetLabel(i, text.substr(0, text.find('|')));
  }
}

void TrainPanel::showInfo() {
  std::string text;
  if (mSecondMenuIndex >= 0 && mSecondMenuIndex < static_cast<int>(mListMenuTxt.size()))
    text = mListMenuTxt[static_cast<std::size_t>(mSecondMenuIndex)];
  SetLabelText(txt_info, text + "\n" + getSurplusTime(MineMgr::Instance().LeftTime(), false));
}

// Hours and minutes are rounded down, and negative time counts as 0. 3720 seconds give 1 hour and
// 2 minutes, 7200 give 2 hours without minutes, 45 give 0 minutes, and 0 gives the heading alone.
std::string TrainPanel::getSurplusTime(int seconds, bool isTTS) const {
  seconds = std::max(0, seconds);
  const int hours = seconds / 3600;
  const int minutes = seconds % 3600 / 60;
  if (isTTS) {
    std::string text = Utils::GetTTSText(TTS_SURPLUS_TRAINPLACE_TIME) + ",";
    if (seconds >= 3600) text += Utils::GetTTSText(TTS_TIME_HOUR, {N(hours)});
    if (seconds % 3600 != 0) text += Utils::GetTTSText(TTS_TIME_MINUTE, {N(minutes)}) + ",";
    return text;
  }
  std::string text = Utils::GetString(TTS_SURPLUS_TRAINPLACE_TIME) + ":";
  if (seconds >= 3600) text += Utils::GetString(TTS_TIME_HOUR, {hours});
  if (seconds % 3600 != 0) text += Utils::GetString(TTS_TIME_MINUTE, {minutes});
  return text;
}

void TrainPanel::tips() {
  std::string text;
  if (mFirstTime)
    text += Utils::GetTTSText(TTS_MENU_SELECT_PLACE, {mActivityTTSName}) + "," +
            getSurplusTime(MineMgr::Instance().LeftTime(), true) + ",";
  // The page is named once after each turn: turnPage() sets the flag again, and with a single page
  // it is left as it is.
  if (mFirstTime2 && mMapListPageMax > 1) {
    text += ProjectUtils::GetPageTips(mCurrentPage) + ",";
    mFirstTime2 = false;
  }
  if (mSecondMenuIndex >= 0 && mSecondMenuIndex < static_cast<int>(mListMenuTTS.size()))
    text += mListMenuTTS[static_cast<std::size_t>(mSecondMenuIndex)];
  else if (mListTrainPlace.empty())
    text += Utils::GetTTSText(TTS_TIP_NO_TRAINPLACE);
  mFirstTime = false;
  SpeakTip(text);
}

void TrainPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

// Turns page and bar back into a table index, the reverse of fillMapList(). With 23 places and 10
// a page, bar 2 of page 1 is entry 12 and so index 10. The pointer goes into mListTrainPlace and
// is good only until initialize() refills that list.
const cfg::TrainCfg* TrainPanel::SelectedPlace() const {
  const int n = static_cast<int>(mListTrainPlace.size());
  const int i = n - 1 - shell::Pager(n, PageSize()).EntryOf(mCurrentPage, mSecondMenuIndex);
  if (mSecondMenuIndex < 0 || mSecondMenuIndex >= static_cast<int>(mListMenuTxt.size()) || i < 0 ||
      i >= n)
    return nullptr;
  return &mListTrainPlace[static_cast<std::size_t>(i)];
}

// --- Gestures ----------------------------------------------------------------------------

void TrainPanel::OnSelect(int index) {
  mSecondMenuIndex = std::clamp(index, 0, std::max(0, static_cast<int>(mListMenuTxt.size()) - 1));
  showInfo();
  tips();
}

bool TrainPanel::OnSwipeLeft2Fingers() {
  return turnPage(+1, true);
}

bool TrainPanel::OnSwipeRight2Fingers(bool twoFingers) {
  // A one-finger swipe goes on to select the new page's last bar, which speaks it.
  return turnPage(-1, twoFingers);
}

// With a single page the current tip is spoken again, whatever `speak` says, and false tells the
// caller that nothing turned.
bool TrainPanel::turnPage(int step, bool speak) {
  if (mMapListPageMax <= 1) {
    tips();
    return false;
  }
  const std::optional<int> page = shell::TurnPage(mCurrentPage, step, mMapListPageMax, true);
  if (!page) return false;
  mFirstTime2 = true;
  mSecondMenuIndex = 0;
  mCurrentPage = *page;
  // The lists come first, because showInfo() and fill() read the new page from them.
  fillMapList(mCurrentPage);
  showInfo();
  fill();
  if (speak) tips();
  return true;
}

void TrainPanel::OnSwipeEnd(const engine::Gesture& g) {
  // deltaTime is in seconds and the limit in milliseconds, so a swipe of 0.3 counts as 300.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME) || !mCanDouble)
    return;
  if (g.swipe == engine::SwipeDirection::Down) {
    ClearLabels();
    ProjectUtils::CloseAllPanel(this, true, false);
  } else if (g.swipe == engine::SwipeDirection::Up) {
    Hide();
  }
}

void TrainPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  // The team and time checks run before the lock is taken, so a refusal here sends no request.
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    Refuse(TTS_TIP_IN_TEAM);
    return;
  }
  if (!MineMgr::Instance().HasTrainTime()) {
    Refuse(TTS_TIP_TIMEISNULL);
    return;
  }
  const cfg::TrainCfg* place = SelectedPlace();
  if (place == nullptr) {
    SayRefusal(Utils::GetTTSText(TTS_TIP_NO_TRAINPLACE));
    return;
  }
  using R = MineMgr::StartRefusal;
  // Locked before the request, so a second tap cannot send another start. Each refusing case below
  // unlocks through SayRefusal().
  mCanDouble = false;
  // Copied before the call, so the LevelLow text does not read through `place` after StartTrain()
  // has run.
  const int levelLimit = place->levelLimit;
  switch (MineMgr::Instance().StartTrain(place->id)) {
    case R::None:
      // None means only that the request is out. The lock stays until OnEnterMap(),
      // OnStartTrainRefused() or this time-out ends the wait.
      mStartWait = DelayCall(kStartReplySeconds, [this] {
        // The delay has fired, so the field returns to 0, not waiting. With mFirstTime set, the
        // tip then starts from the introduction again.
        mStartWait = 0;
        engine::Log::Error("[TrainPanel.OnDoubleTap] no answer to the start");
        mCanDouble = true;
        mFirstTime = true;
        tips();
      });
      return;
    case R::InTeam:
      Refuse(TTS_TIP_IN_TEAM);
      return;
    case R::NoTimeLeft:
      Refuse(TTS_TIP_TIMEISNULL);
      return;
    case R::LevelLow:
      SayRefusal(Utils::GetTTSText(TTS_TIP_TRAINPLACE_LEVEL, {N(levelLimit)}));
      return;
    case R::FunctionClosed:
      SayRefusal(shell::ClosedFunctionText(true));
      return;
    case R::NoSuchPlace:
    case R::AlreadyInTrain:
      SayRefusal(Utils::GetTTSText(TTS_CURRENT_NOT_OPEN));
      return;
  }
}

void TrainPanel::Refuse(int textId) {
  SetLabelText(txt_tip, Utils::GetString(textId, {mActivityName}));
  SayRefusal(Utils::GetTTSText(textId, {mActivityTTSName}));
}

// The common end of a refused start: it stops the time-out, which would otherwise speak over the
// refusal later, and unlocks the list before speaking.
void TrainPanel::SayRefusal(const std::string& text) {
  CancelDelay(mStartWait);
  mCanDouble = true;
  SpeakTip(text);
}

void TrainPanel::ClearLabels() {
  SetLabelText(txt_tip, "");
  SetLabelText(txt_info, "");
}

// --- Answers -----------------------------------------------------------------------------

void TrainPanel::OnEnterMap() {
  // The start has succeeded, so the time-out must not report a missing answer. Speech is stopped
  // before the panels close.
  CancelDelay(mStartWait);
  if (TTSController* tts = TTSController::Instance()) tts->StopSynthesis();
  ProjectUtils::CloseAllPanel(this, false, false);
}

void TrainPanel::OnStartTrainRefused(int result) {
  if (result == mine::msg::SStartTrain::InTeam) {
    // The model has spoken why; the tip label shows it and the list is usable again.
    CancelDelay(mStartWait);
    SetLabelText(txt_tip, Utils::GetString(TTS_TIP_IN_TEAM, {mActivityName}));
    mCanDouble = true;
    RestartTipCount();
    return;
  }
  // Any other result gets the general text, spoken only; the tip label keeps what it showed.
  SayRefusal(Utils::GetTTSText(TTS_CURRENT_NOT_OPEN));
}

}  // namespace world_menus
