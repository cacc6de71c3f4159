/*
 * Runs two pop-ups for blind-friendly play by touch and speech: one where the role picks a school
 * to join, and one that announces a school title. In the first, gestures change a single index
 * into the list of school ids, from which the page, the menu cells and the spoken tip follow; a
 * double tap sends the request and the panel then waits for the join event before it speaks and
 * hides. The second looks up its title from the show parameter and runs a timed routine of sound,
 * then speech, then hiding. Both hold role control while shown and, on hiding, end their own entry
 * in the view queue.
 */
#include "features/role/SchoolPanels.h"

#include <algorithm>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/role/RoleMgr.h"
#include "hub/RoleEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

// The queue's pop-up is done, when the one showing is of this kind: a screen opened another
// way must not end another pop-up.
void EndPopUp(ViewContext::Type type) {
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr || !queue->IsShowing()) return;
  const ViewContext* current = queue->CurViewContext();
  if (current != nullptr && current->GetType() == type) queue->HideView();
}

// deltaTime is turned from seconds into milliseconds before the comparison: a swipe of 0.25 s
// counts as 250 and passes if the limit is 250 or more. Slower downward swipes are ignored, so
// they do not close a panel.
bool ShortSwipeDown(const engine::Gesture& g) {
  return g.swipe == engine::SwipeDirection::Down &&
         g.deltaTime * 1000.0f <= static_cast<float>(cfg::Consts::TOUCH_MIN_TIME);
}

std::string SchoolName(const cfg::MenPaiCfg& row) {
  return Utils::GetTTSText(row.name, row.pinyin);
}

}  // namespace

// --- SelectMenpaiPanel -------------------------------------------------------------------------

void SelectMenpaiPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("SelectMenpaiPanel", MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void SelectMenpaiPanel::onInit() {
  InitMenuAndList();
}

void SelectMenpaiPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinMenu([this](int cell) { OnSelect(cell); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(ui::TouchMenu::OnSwipeLeft2Fingers, [this] { TurnPage(1); });
  Join(ui::TouchMenu::OnSwipeRight2Fingers, [this] { TurnPage(-1); });
  Join(RoleEvent::OnJoinMenpai, [this] { OnJoinMenpai(); });
  HoldRoleControl();

  // Every showing chooses afresh: a join refused or left unanswered on an earlier showing is
  // not a school.
  mStage = Stage::Select;
  // Makes the first tip start with the introduction; choosing a cell or turning a page clears it.
  mFirstTime = true;
  mMenpaiIndex = 0;
  mSchools.clear();
  if (const auto* rows = cfg::MenPaiCfg::GetAllList())
    for (const auto& row : *rows) mSchools.push_back(row->menPai);
  // An empty list still opens the panel. Selected() then gives null, so tips and double taps do
  // nothing, but a short downward swipe still closes it.
  if (mSchools.empty()) engine::Log::Error("[SelectMenpaiPanel.onShow] there is no school to join");
  ShowGrid();
  fillMenu();
  tips();
  ProjectUtils::PlayAudioUIOpen();
}

void SelectMenpaiPanel::onHide(ui::ViewType) {
  LeaveAll();
  EndPopUp(ViewContext::Type::SelectMenpai);
  ReleaseRoleControl();
  ProjectUtils::PlayAudioUIClose();
}

// --- The list ----------------------------------------------------------------------------------

int SelectMenpaiPanel::pageCount() const {
  // At least one page is reported even for an empty list, so page 0 stays within range.
  return std::max(1, shell::Pager(static_cast<int>(mSchools.size()), kPageSize).Pages());
}

void SelectMenpaiPanel::clampIndex() {
  const int n = static_cast<int>(mSchools.size());
  // The empty case is split off because std::clamp is undefined when its upper bound, here -1,
  // lies below the lower one. The page is always derived from the index: with pages of 4 and 9
  // schools, index 11 becomes 8 and the page becomes 2.
  mMenpaiIndex = n == 0 ? 0 : std::clamp(mMenpaiIndex, 0, n - 1);
  mPage = mMenpaiIndex / kPageSize;
}

// Null means either that there are no schools or that the table has no row for the id, so callers
// must check it.
const cfg::MenPaiCfg* SelectMenpaiPanel::Selected() const {
  if (mMenpaiIndex < 0 || mMenpaiIndex >= static_cast<int>(mSchools.size())) return nullptr;
  return cfg::MenPaiCfg::Get(mSchools[static_cast<std::size_t>(mMenpaiIndex)]);
}

void SelectMenpaiPanel::fillMenu() {
  clampIndex();
  if (mTouchMenu == nullptr) return;
  const shell::Pager pager(static_cast<int>(mSchools.size()), kPageSize);
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  // The menu counts cells within the page, so the page's first index is subtracted: with pages of
  // 4, school 6 on page 1 is cell 2.
  mTouchMenu->Init(count, mMenpaiIndex - first, MENU_LEVEL);
  for (int i = 0; i < count; ++i) {
    const cfg::MenPaiCfg* row = cfg::MenPaiCfg::Get(mSchools[static_cast<std::size_t>(first + i)]);
    // A missing row gets a blank label instead of being skipped, which keeps cell i matched to
    // school first + i when OnSelect turns it back into an index.
    mTouchMenu->SetLabel(i, row != nullptr ? row->name : std::string());
  }
}

// [introduction] + name + ":" + description + "." + how to join.
void SelectMenpaiPanel::tips() {
  const cfg::MenPaiCfg* row = Selected();
  if (row == nullptr) return;
  std::string text = mFirstTime ? Utils::GetTTSText(TTS_SELECT_MENPAI) : std::string();
  text += SchoolName(*row) + ":" + Utils::GetTTSText(row->desc, row->descPinyin) + "." +
          Utils::GetTTSText(TTS_JOIN_MENPAI);
  SpeakTip(text);
}

void SelectMenpaiPanel::RepeatTip() {
  // Asking for a repeat brings the introduction back, even after the player has moved through the
  // list.
  mFirstTime = true;
  tips();
}

// --- Gestures ----------------------------------------------------------------------------------

void SelectMenpaiPanel::OnSelect(int cell) {
  if (mStage != Stage::Select) return;
  mMenpaiIndex = mPage * kPageSize + cell;
  // A cell past the page's schools (a stale touch) stands for the page's last school.
  clampIndex();
  mFirstTime = false;
  tips();
}

bool SelectMenpaiPanel::TurnPage(int step) {
  if (mStage != Stage::Select) return false;
  const int page = mPage + step;
  if (page < 0 || page >= pageCount()) {
    SpeakTip(Utils::GetTTSText(step < 0 ? ProjectUtils::TTS_ALREADY_FIRST_PAGE
                                        : ProjectUtils::TTS_ALREADY_LAST_PAGE));
    return false;
  }
  // The sound follows the fingers, not the page: a step of -1 comes from a swipe to the right.
  if (step < 0)
    ProjectUtils::PlayAudioTurnPageRight();
  else
    ProjectUtils::PlayAudioTurnPageLeft();
  // Lands on the new page's first school. mPage is not set here; fillMenu derives it from this
  // index, so it must run before tips or any cell touch.
  mMenpaiIndex = page * kPageSize;
  mFirstTime = false;
  fillMenu();
  tips();
  return true;
}

void SelectMenpaiPanel::OnDoubleTap() {
  if (mStage != Stage::Select) return;
  const cfg::MenPaiCfg* row = Selected();
  if (row == nullptr) return;
  // The stage changes before the request goes out, so selecting, paging and a second double tap
  // are ignored while the answer is awaited. OnSwipeEnd does not look at the stage, so the player
  // can still close the panel.
  mStage = Stage::Joined;
  StopTips();
  HideBoth();
  if (RoleMgr::Instance().JoinMenpai(row->menPai)) return;
  // Refused before sending (logged by the role manager): the choice is offered again.
  mStage = Stage::Select;
  ShowGrid();
  fillMenu();
  tips();
}

void SelectMenpaiPanel::OnSwipeEnd(const engine::Gesture& g) {
  if (!ShortSwipeDown(g)) return;
  Hide();
}

void SelectMenpaiPanel::OnJoinMenpai() {
  // The school is read from the role manager, not from the selection, so MenPai must already hold
  // the new value when the event is raised.
  const int school = RoleMgr::Instance().MenPai;
  const cfg::MenPaiCfg* row = cfg::MenPaiCfg::Get(school);
  std::string name;
  if (row != nullptr) {
    name = SchoolName(*row);
  } else {
    engine::Log::Warning("[SelectMenpaiPanel.OnJoinMenpai] no school row " +
                         std::to_string(school) + ": the school's general name is spoken");
    name = RoleMgr::Instance().GetMenPai(school, true);
  }
  StopTips();
  TTSInfoPtr info = Say(Utils::GetTTSText(TTS_JOINED_MENPAI, {name}));
  // The school is joined either way: a refused announcement does not keep the panel up.
  AfterSpeech("joined", std::move(info), [this] { Hide(); });
}

// --- MenPaiLevelPanel --------------------------------------------------------------------------

void MenPaiLevelPanel::OnCreated() {
  View::OnCreated();
  txt_content = Owner().Find("txt_content");
  // Only logged: the panel is still registered and can still speak the title.
  if (txt_content == nullptr)
    engine::Log::Error("[MenPaiLevelPanel.OnCreated] the layout has no txt_content");
  ViewManager::GetInstance().addView(this);
}

void MenPaiLevelPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast yields null for an empty parameter or one of another type, where
  // the value form would throw. Only an exact int is accepted, so a long or an enum counts as no
  // title.
  const int* id = std::any_cast<int>(&param);
  menPaiLevelCfg = id != nullptr ? cfg::MenPaiLevelCfg::Get(*id) : nullptr;
  if (menPaiLevelCfg == nullptr) {
    engine::Log::Warning("[MenPaiLevelPanel.onShow] shown without a known title" +
                         (id != nullptr ? " (" + std::to_string(*id) + ")" : std::string()) +
                         ": hidden");
    Hide();
    return;
  }
  JoinSwipe([this](const engine::Gesture& g) {
    if (ShortSwipeDown(g)) Hide();
  });
  HoldRoleControl();
  // The label shows the written title, while play() builds its spoken text from the title together
  // with its pinyin.
  SetLabelText(txt_content,
               Utils::GetString(TTS_MENPAI_LEVEL_CONTENT, {menPaiLevelCfg->menpaiTitle}));
  // Started after menPaiLevelCfg is set, since play() reads that field once its wait is over.
  StartRoutine("play", play());
  ProjectUtils::PlayAudioUIOpen();
}

engine::Routine MenPaiLevelPanel::play() {
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_CFG_ID_OPEN_FUNCTION, 1, 0);
  // Gives the sound time to be heard before speech begins. Hiding the panel during the wait stops
  // the routine, so the title is then not spoken.
  co_await engine::Seconds(kSoundSeconds);
  const cfg::MenPaiLevelCfg* row = menPaiLevelCfg;
  if (row == nullptr) co_return;
  TTSInfoPtr info =
      Say(Utils::GetTTSText(TTS_MENPAI_LEVEL) +
          Utils::GetTTSText(TTS_MENPAI_LEVEL_CONTENT,
                            {Utils::GetTTSText(row->menpaiTitle, row->menpaiTitlePinyin)}));
  AfterSpeech("title", std::move(info), [this] { Hide(); });
}

void MenPaiLevelPanel::onHide(ui::ViewType) {
  // Routines stop first, so a pending play() cannot start speaking for a panel that is already
  // hidden.
  StopAllRoutines();
  ReleaseRoleControl();
  EndPopUp(ViewContext::Type::MenpaiLevel);
  ProjectUtils::PlayAudioUIClose();
}
