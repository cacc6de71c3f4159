/*
 * Runs the chapter screen: a two-row menu, one row to enter the chapter and one to hear the
 * entries left. A double tap on the first row goes through the panel's own checks, then the
 * model's, then waits for the server with a time limit. A refusal from any of these is spoken; one
 * that comes after the menu was hidden also brings it back. After a start the panel stays shown
 * but blank and silent, ignoring gestures, until the leave event hides it.
 */
#include "features/world_menus/ChapterPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "hub/IActivities.h"
#include "hub/IRole.h"
#include "hub/IRelations.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace world_menus {

using chapter::msg::SStartChapter;

namespace {

ChapterMgr& Mgr() {
  return ChapterMgr::Instance();
}

}  // namespace

void ChapterPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void ChapterPanel::onInit() {
  InitMenuAndList();
}

void ChapterPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int inc) { OnTouchSelect(inc); });
  Join(ChapterEvent::OnChapterStarted, [this](const SStartChapter& msg) { OnChapterStarted(msg); });
  Join(ChapterEvent::OnLeaveChapter, [this] { Hide(); });
  Join(MapEvent::OnEnterMapFinished, [this](int mapCfgId) { OnEnterMapFinished(mapCfgId); });

  // Shown without a parameter, the panel keeps the chapter and level of the last showing. A
  // parameter of another type also keeps them, but is logged.
  if (const auto* asked = std::any_cast<hub::ShowChapterParam>(&param)) {
    mShowChapterParam = *asked;
    mChapterCfgId = asked->chapterCfgId;
    mChapterLevelIndex = asked->chapterLevelIndex;
  } else if (param.has_value()) {
    engine::Log::Error("[ChapterPanel.onShow] the parameter is not a chapter; chapterCfgId=" +
                       std::to_string(mChapterCfgId) + " kept");
  }
  // Set before the menu is built and spoken, because tips stays silent while the state is
  // InChapter.
  mChapterState = ChapterState::InPanel;
  ShowGrid();
  HoldRoleControl();
  initMenu();
  tips();
}

void ChapterPanel::onHide(ui::ViewType) {
  // Without this a timeout still running would bring the grid back on a screen that is already
  // hidden.
  EndStartWait();
}

// --- The menu ----------------------------------------------------------------------------

void ChapterPanel::initMenu() {
  // The two containers describe the same rows and must stay in step: index 0 is Into and index 1
  // is Times in both.
  mMenuTypeList = {TTS_INTO, TTS_TIMES};
  mDicIndex2MenuType = {{0, MenuType::Into}, {1, MenuType::Times}};
  const int count = static_cast<int>(mMenuTypeList.size());
  // The selection survives a rebuild, so after a refusal the user is still on the same row. The
  // clamp keeps it at 0 or 1.
  mCaoZuoIndex = std::clamp(mCaoZuoIndex, 0, count - 1);
  // The rows are filled in before this return, so tips and double taps work on valid data even
  // without a touch menu.
  if (!mTouchMenu) return;
  mTouchMenu->Init(count, mCaoZuoIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mMenuTypeList[static_cast<std::size_t>(i)]));
}

ChapterPanel::MenuType ChapterPanel::SelectedType() const {
  auto it = mDicIndex2MenuType.find(mCaoZuoIndex);
  // Info stands for "no such row"; the callers take it as nothing to speak or repeat.
  return it == mDicIndex2MenuType.end() ? MenuType::Info : it->second;
}

bool ChapterPanel::TipRepeats() const {
  // No repeats inside a chapter, nor while a start is waiting for its answer.
  return mChapterState == ChapterState::InPanel && mStartWait == 0 &&
         SelectedType() != MenuType::Info;
}

void ChapterPanel::RepeatTip() {
  // Makes the repeated tip open with the activity's name again, as on the first showing.
  mFirstTimeInChapter = true;
  tips();
}

void ChapterPanel::tips() {
  if (mChapterState == ChapterState::InChapter) return;
  const MenuType type = SelectedType();
  if (type == MenuType::Info) return;
  std::string text;
  ChapterMgr::KnownChapter chapter;
  // The name leads only while the flag is set. On the Times row with 2 entries left the full tip
  // is the activity's name, the row's text and a comma, then the entries-left text with 2 filled
  // in; after a touch the name is dropped.
  if (mFirstTimeInChapter && ChapterMgr::FindChapter(mChapterCfgId, chapter))
    text += hub::Activities().ActivityTTSName(chapter.activityType);
  text += Utils::GetTTSText(mMenuTypeList[static_cast<std::size_t>(mCaoZuoIndex)]) + ",";
  if (type == MenuType::Times)
    text += Utils::GetTTSText(TTS_SHENGYU_TIMES,
                              {Utils::GetNumberTTSText(Mgr().GetChapterLeftTimes(mChapterCfgId))});
  SpeakTip(text);
}

// --- Gestures ----------------------------------------------------------------------------

void ChapterPanel::OnTouchSelect(int inc) {
  // The value is taken as a row index, not as a step, and is limited to the existing rows.
  if (mChapterState == ChapterState::InPanel) {
    mCaoZuoIndex = std::clamp(inc, 0, static_cast<int>(mMenuTypeList.size()) - 1);
  }
  mFirstTimeInChapter = false;
  tips();
}

void ChapterPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The swipe's duration is turned from seconds into milliseconds for the comparison; a swipe
  // longer than the limit is ignored.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  // Inside a chapter the panel must stay shown, since hiding it is left to the leave event.
  if (mChapterState == ChapterState::InChapter) return;
  if (g.swipe == engine::SwipeDirection::Down)
    ProjectUtils::CloseAllPanel(this, true, false);
  else if (g.swipe == engine::SwipeDirection::Up)
    Hide();
}

void ChapterPanel::OnDoubleTap() {
  // The wait handle doubles as a lock: while it is not 0 a second double tap cannot send another
  // start.
  if (mChapterState == ChapterState::InChapter || mStartWait != 0) return;
  if (SelectedType() != MenuType::Into) {
    tips();
    return;
  }
  // These checks run while the menu is still visible, so a refusal needs only speech and no
  // rebuilding.
  if (const std::string refusal = IntoRefusal(); !refusal.empty()) {
    SpeakTip(refusal);
    return;
  }
  HideBoth();
  const ChapterMgr::StartResult result = Mgr().StartChapter(mChapterCfgId, mChapterLevelIndex);
  if (!result.Sent()) {
    Refuse(ModelRefusal(result));
    return;
  }
  mStartWait = DelayCall(kStartReplySeconds, [this] {
    // The delay has run out, so its handle is cleared by hand; otherwise double taps would stay
    // blocked.
    mStartWait = 0;
    engine::Log::Error("[ChapterPanel.OnDoubleTap] no answer to the start, chapterCfgId=" +
                       std::to_string(mChapterCfgId));
    ShowGrid();
    initMenu();
    tips();
  });
}

std::string ChapterPanel::IntoRefusal() const {
  hub::ITeam& team = hub::Team();
  const int state = team.GetTeamState();
  const std::vector<hub::ITeam::Member> members = team.Members();
  // The spouse rules come first, but only inside a team: a role without one falls through to the
  // entries and team checks. Three members give the "must be two" text even if the spouse is among
  // them.
  if (mChapterCfgId == kSpouseChapterCfgId && state != hub::ITeam::NoTeam) {
    if (members.size() >= 3) return Utils::GetTTSText(TTS_MUST_TWO);
    const std::int64_t spouse = hub::Relations().SpouseId();
    const bool withSpouse = std::any_of(members.begin(), members.end(),
                                        [spouse](const auto& m) { return m.roleId == spouse; });
    if (spouse == 0 || !withSpouse) return Utils::GetTTSText(TTS_NOT_SPOUSE);
  }
  // The entries left and the chapter already started are tested only here; the model's
  // StartChapter leaves both to its caller.
  if (Mgr().GetChapterLeftTimes(mChapterCfgId) < 1)
    return Utils::GetTTSText(TTS_CHAPTER_NO_LEFTTIMES);
  if (state == hub::ITeam::NoTeam) return Utils::GetTTSText(TTS_CHAPYER_NO_TEAM);
  if (state != hub::ITeam::TeamLeader) return Utils::GetTTSText(TTS_CHAPTER_NO_LEADER);
  if (members.size() < 2) return Utils::GetTTSText(TTS_CHAPTER_NO_MEMBER);
  if (Mgr().StartedChapterCfgId() != 0) return Utils::GetTTSText(TTS_CHAPTER_IN_CHAPTER);
  return {};
}

std::string ChapterPanel::ModelRefusal(const ChapterMgr::StartResult& result) const {
  using R = ChapterMgr::StartRefusal;
  switch (result.refusal) {
    case R::NoTeam:
      return Utils::GetTTSText(TTS_CHAPYER_NO_TEAM);
    case R::NotLeader:
      return Utils::GetTTSText(TTS_CHAPTER_NO_LEADER);
    case R::NeedMoreMember:
      return Utils::GetTTSText(TTS_CHAPTER_NO_MEMBER);
    case R::LeaderLevelLow:
      return Utils::GetTTSText(TTS_NOT_LEVEL);
    case R::MemberLevelLow:
      return Utils::GetTTSText(TTS_TEAM_MEMBER_NOT_LEVEL, {Names({result.memberRoleId})}) +
             Utils::GetTTSText(TTS_NOT_LEVEL);
    // These share the "not open" text after the switch. None does not get here from OnDoubleTap,
    // which asks only when nothing was sent.
    case R::NoSuchLevel:
    case R::NotOpen:
    case R::None:
      break;
  }
  return Utils::GetTTSText(TTS_CHAPTER_NO_OPEN);
}

std::string ChapterPanel::Names(const std::set<std::int64_t>& roleIds) const {
  const std::vector<hub::ITeam::Member> members = hub::Team().Members();
  std::string names;
  // A set is walked in ascending id order, so names come by role id, not by place in the team. An
  // id that is no longer in the team is left out, and the names are joined without a separator.
  for (std::int64_t id : roleIds) {
    auto it = std::find_if(members.begin(), members.end(),
                           [id](const hub::ITeam::Member& m) { return m.roleId == id; });
    if (it == members.end()) continue;
    names += engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(it->name, it->namePinyin));
  }
  return names;
}

void ChapterPanel::Refuse(const std::string& text) {
  // The grid was hidden when the start was sent, so it is shown and refilled before the reason is
  // spoken.
  ShowGrid();
  initMenu();
  SpeakTip(text);
}

void ChapterPanel::EndStartWait() {
  CancelDelay(mStartWait);
}

// --- Answers and events ------------------------------------------------------------------

void ChapterPanel::OnChapterStarted(const SStartChapter& msg) {
  if (mChapterState == ChapterState::InChapter) return;
  // Any answer ends the wait, refusals included, so the timeout cannot speak over the reason given
  // below.
  EndStartWait();
  // If the answer fills both sets, only the members without entries are named; the result code
  // counts only when both are empty.
  if (!msg.setNoTimesRoleId.empty()) {
    Refuse(Names(msg.setNoTimesRoleId) + Utils::GetTTSText(TTS_CHAPTER_NO_LEFTTIMES));
    return;
  }
  if (!msg.setNotOpenRoleId.empty()) {
    Refuse(Names(msg.setNotOpenRoleId) + Utils::GetTTSText(TTS_CHAPTER_NO_OPEN));
    return;
  }
  if (msg.result != SStartChapter::Normal) {
    Refuse(Utils::GetTTSText(msg.result == SStartChapter::NeedMoreMember ? TTS_CHAPTER_NO_MEMBER
                                                                         : TTS_CHAPTER_NO_OPEN));
    return;
  }
  // Started: the role moves about the chapter map; the screen waits silently for the leave.
  ReleaseRoleControl();
  // From here on tips, swipes and double taps do nothing.
  mChapterState = ChapterState::InChapter;
  HideBoth();
  mFirstTimeInChapter = true;
}

void ChapterPanel::OnEnterMapFinished(int mapCfgId) {
  const cfg::MapCfg* map = cfg::MapCfg::Get(mapCfgId);
  // An id without a map row is ignored; the team chat panel is asked for on chapter maps only.
  if (map != nullptr && map->type == cfg::MapType::Chapter) hub::Team().ShowTeamChatPanelIfCan();
}

}  // namespace world_menus
