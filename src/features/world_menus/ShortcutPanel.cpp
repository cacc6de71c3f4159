/*
 * Runs the hub as a small state machine: mMenu says which step the panel is in, and each gesture
 * or navigation event is read against it. OfferedCells decides the cells, initMenus turns them
 * into the parallel lists mDicIndex2MenuType and mMenuTypeList, and mMenuIndex points into both.
 * Selection changes go through OnTouchSelect to tips, which speaks for the current state, while
 * OnDoubleTap acts on the same index. The lists must therefore be filled before tips or a double
 * tap can use them, as onShow and BackToGrid do.
 */
#include "features/world_menus/ShortcutPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "hub/IAccountSafety.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/ITasks.h"
#include "hub/MapEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using engine::SwipeDirection;

namespace {

using Type = ShortcutPanel::MenuType;

// Gives the text id for a cell; initMenus stores it once and it serves both the written label and
// the speech. The 0 at the end is reached only by a value outside the enum.
int TextOf(Type t) {
  switch (t) {
    case Type::TaskNavigation:
      return ShortcutPanel::TTS_TASK_NAVIGATION;
    case Type::ActivityTask:
      return ShortcutPanel::TTS_ACTIVITY_TASK;
    case Type::Activity:
      return ShortcutPanel::TTS_ACTIVITY;
    case Type::Chat:
      return ShortcutPanel::TTS_CHAT;
    case Type::Get:
      return ShortcutPanel::TTS_GET;
    case Type::Bag:
      return ShortcutPanel::TTS_BAG;
    case Type::Friend:
      return ShortcutPanel::TTS_FRIEND;
    case Type::Intro:
      return ShortcutPanel::TTS_INTRO;
    case Type::Quit:
      return ShortcutPanel::TTS_QUIT;
  }
  return 0;
}

}  // namespace

// Builds the list afresh from the guide at each call. Four cells are unconditional, so the result
// is never empty; with just the bag open the order is TaskNavigation, ActivityTask, Bag, Intro,
// Quit, which puts the bag at index 2.
std::vector<ShortcutPanel::MenuType> ShortcutPanel::OfferedCells() {
  hub::IGuide& guide = hub::Guide();
  using Area = hub::IGuide::Area;
  std::vector<MenuType> cells{Type::TaskNavigation, Type::ActivityTask};
  if (guide.IsAreaOpen(Area::Activity)) cells.push_back(Type::Activity);
  // One open chat function out of the three is enough for the single chat cell.
  if (guide.IsFunctionOpen(FUNCTION_CHAT_WORLD) || guide.IsFunctionOpen(FUNCTION_CHAT_NEAR) ||
      guide.IsFunctionOpen(FUNCTION_CHAT_FACTION))
    cells.push_back(Type::Chat);
  if (guide.IsAreaOpen(Area::Get)) cells.push_back(Type::Get);
  if (guide.IsFunctionOpen(FUNCTION_BAG)) cells.push_back(Type::Bag);
  if (guide.IsFunctionOpen(FUNCTION_FRIEND)) cells.push_back(Type::Friend);
  cells.push_back(Type::Intro);
  cells.push_back(Type::Quit);
  return cells;
}

void ShortcutPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  m_nav = Owner().Find("m_nav");
  if (m_nav == nullptr) engine::Log::Error("[ShortcutPanel.OnCreated] the layout lacks m_nav");
  ViewManager::GetInstance().addView(this);
}

void ShortcutPanel::onInit() {
  InitMenuAndList();
}

void ShortcutPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // Created before tips runs below, because tips starts or stops this sound according to the
  // selected cell. Without a controller mAudio keeps its earlier value, and tips skips the sound
  // when that is null.
  if (AudioController* ac = AudioController::Instance())
    mAudio = ac->Create(cfg::Consts::AUDIO_CFG_ID_PRESENTATION_SIX, nullptr, {}, "");
  mMenuIndex = 0;
  mMenu = Menu::Menu;
  mFirstTime = true;
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  // The two-finger double tap is the base screen's (it opens this hub): here it takes no cell.
  JoinGesture(engine::GestureKind::DoubleTap, [this](const engine::Gesture& g) {
    if (g.touchCount < 2) OnDoubleTap();
  });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  Join(MapEvent::OnNavigationFinishedStart, [this] { RestartTipCount(); });
  Join(MapEvent::OnNavigationFinishedEnd, [this] {
    // Only the navigation started here closes the panels.
    if (mMenu == Menu::TaskNavigation && !mNavCanceled)
      ProjectUtils::CloseAllPanel(nullptr, false, false);
  });
  // Set at the start of a cancel so that a finished-end event arriving afterwards does not close
  // the panels; StartTaskNavigation clears it again.
  Join(MapEvent::OnNavigationCancelStart, [this] { mNavCanceled = true; });
  Join(MapEvent::OnNavigationCancelEnd, [this] { OnNavigationCancelEnd(); });
  HoldRoleControl();
  if (m_nav != nullptr) m_nav->SetActive(false);
  ShowGrid();
  initMenus();
  tips();
  ProjectUtils::PlayAudioUIOpen();
}

void ShortcutPanel::onHide(ui::ViewType) {
  ReleaseAudio();
}

// Does nothing when no sound is held, so a repeated call is harmless. The handle is dropped even
// if the controller is already gone.
void ShortcutPanel::ReleaseAudio() {
  if (!mAudio) return;
  if (AudioController* ac = AudioController::Instance()) ac->Release(mAudio);
  mAudio.reset();
}

// --- The grid --------------------------------------------------------------------------------

void ShortcutPanel::initMenus() {
  mDicIndex2MenuType = OfferedCells();
  mMenuTypeList.clear();
  for (MenuType t : mDicIndex2MenuType) mMenuTypeList.push_back(TextOf(t));
  // A kept selection stays on the grid when cells closed meanwhile.
  mMenuIndex = std::clamp(mMenuIndex, 0, static_cast<int>(mMenuTypeList.size()) - 1);
  fillLabels();
}

void ShortcutPanel::fillLabels() {
  if (mTouchMenu == nullptr) return;
  // The menu gets its cell count and selection first, then one label per index.
  mTouchMenu->Init(static_cast<int>(mMenuTypeList.size()), mMenuIndex, MENU_LEVEL);
  for (size_t i = 0; i < mMenuTypeList.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(mMenuTypeList[i]));
}

// Speaks for the current state and leaves mFirstTime as it is: the title stays in front of the
// cell until OnTouchSelect clears the flag. States without a case, such as VerifyPassword and
// TaskNavigation, stay silent here.
void ShortcutPanel::tips() {
  switch (mMenu) {
    case Menu::Menu: {
      if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mMenuTypeList.size())) return;
      std::string text;
      if (mFirstTime) text += Utils::GetTTSText(TTS_MENU);
      text += Utils::GetTTSText(mMenuTypeList[mMenuIndex]) + "。";
      // Runs at every grid tip, so moving off the introduction cell stops its sound and a repeated
      // tip on it calls Play again.
      if (mAudio) {
        if (mDicIndex2MenuType[mMenuIndex] == MenuType::Intro)
          mAudio->Play();
        else
          mAudio->Stop();
      }
      SpeakTip(text);
      return;
    }
    case Menu::Quiting:
      SpeakTip(Utils::GetTTSText(TTS_QUITING));
      return;
    default:
      return;
  }
}

void ShortcutPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

void ShortcutPanel::OnTouchSelect(int index) {
  // Outside the grid the index is left alone, so a touch during the quit confirmation just repeats
  // that question and the selected cell survives for BackToGrid. The inner max keeps the upper
  // bound at 0 for an empty list, since clamp needs a lower bound no greater than the upper.
  if (mMenu == Menu::Menu)
    mMenuIndex = std::clamp(index, 0, std::max(0, static_cast<int>(mMenuTypeList.size()) - 1));
  mFirstTime = false;
  tips();
}

// --- Double tap ------------------------------------------------------------------------------

bool ShortcutPanel::OpenChild(Menu state, const std::string& name, const std::any& param) {
  // Checked before mMenu changes; otherwise a missing child would leave the hub in a state where
  // double taps and upward swipes do nothing.
  if (!ViewManager::Name2Type(name)) {
    // Not built: said to the player once for this action; the hub stays on its grid.
    engine::NotAvailable("ShortcutPanel.OnDoubleTap", name);
    return false;
  }
  mMenu = state;
  ShowChildView(name, -1, param);
  return true;
}

// Returns true when the password prompt has taken over, and the caller must then not open its
// panel. The next double tap lands in the VerifyPassword case of OnDoubleTap. While the guide is
// running the prompt is skipped.
bool ShortcutPanel::PasswordGuard() {
  if (!hub::AccountSafety().PasswordPending() || hub::Guide().IsGuiding()) return false;
  HideBoth();
  mMenu = Menu::VerifyPassword;
  Say(Utils::GetTTSText(TTS_IS_VERIFY_PASSWORD));
  return true;
}

void ShortcutPanel::StartTaskNavigation() {
  mNavCanceled = false;
  // Just the first main task is navigated to; with no main task the tap ends here without speech.
  const std::vector<int> ids = hub::Tasks().GetMainTaskCfgIdList();
  if (ids.empty()) return;
  const hub::NavData data = hub::Navigation().NavigateTask(ids.front());
  // Without a way the navigation has said why; the hub stays on its grid.
  if (!data.canNav) return;
  // Entered only once a way exists, because this state blocks the downward swipe and lets the
  // finished and cancel-end handlers act.
  mMenu = Menu::TaskNavigation;
  HideBoth();
  ViewManager::GetInstance().ShowView("NavigationPanel", -1, data, false, true);
}

void ShortcutPanel::OnDoubleTap() {
  // The two confirmation states are handled first, since there a double tap confirms and the
  // selected cell no longer matters.
  switch (mMenu) {
    case Menu::VerifyPassword:
      hub::AccountSafety().SetPasswordAmend(false);
      ProjectUtils::VerifyPassword();
      ProjectUtils::CloseAllPanel(this, false, false);
      return;
    case Menu::Quiting:
      engine::Engine::Quit();
      return;
    case Menu::Menu:
      break;
    default:
      return;
  }
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mDicIndex2MenuType.size())) return;
  switch (mDicIndex2MenuType[mMenuIndex]) {
    case MenuType::TaskNavigation:
      StartTaskNavigation();
      return;
    case MenuType::ActivityTask:
      // Passes Menu::Menu as the state, so mMenu still reads as the grid while the task panel is
      // open, unlike with the other children.
      if (!hub::Tasks().GetDailyTaskCfgIdList().empty())
        OpenChild(Menu::Menu, "TaskPanel", true);
      else
        Say(Utils::GetTTSText(TTS_DO_NOT_HAVE) + Utils::GetTTSText(TTS_MENU_DAILY));
      return;
    case MenuType::Activity:
      OpenChild(Menu::Activity, "ActivityPanel");
      return;
    case MenuType::Chat:
      OpenChild(Menu::Chat, "ChatPanel");
      return;
    case MenuType::Get:
      if (!PasswordGuard()) OpenChild(Menu::Get, "WantPanel");
      return;
    case MenuType::Bag:
      if (!PasswordGuard()) OpenChild(Menu::Bag, "BagPanel");
      return;
    case MenuType::Friend:
      OpenChild(Menu::Friend, "FriendPanel", 0);
      return;
    // Nothing to open: tips already started the sound when the cell was selected.
    case MenuType::Intro:
      return;
    case MenuType::Quit:
      // The first double tap only asks; quitting takes a second one in the Quiting state, and an
      // upward swipe backs out.
      HideBoth();
      mMenu = Menu::Quiting;
      tips();
      return;
  }
}

// --- Swipes and the navigation ---------------------------------------------------------------

void ShortcutPanel::BackToGrid() {
  // The state must be Menu before tips, which would otherwise repeat the confirmation. initMenus
  // asks the guide again, so the cells may differ from those shown before.
  mMenu = Menu::Menu;
  ShowGrid();
  initMenus();
  tips();
}

void ShortcutPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The two-finger double tap that opened the hub is not also a swipe here.
  if (static_cast<int>(engine::Clock::FrameCount()) == ui::TouchMenu::PinchEndFrameCount()) return;
  // deltaTime is in seconds and the limit in milliseconds: 0.25 is compared as 250. Slower swipes
  // are dropped.
  if (g.deltaTime * 1000 > cfg::Consts::TOUCH_MIN_TIME) return;
  if (g.swipe == SwipeDirection::Down) {
    if (mMenu != Menu::TaskNavigation) ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  // Sideways swipes end here; selection changes arrive through the JoinMenu handler.
  if (g.swipe != SwipeDirection::Up) return;
  switch (mMenu) {
    case Menu::Menu:
      ProjectUtils::CloseAllPanel(this, true, false);
      return;
    case Menu::Quiting:
    case Menu::VerifyPassword:
      BackToGrid();
      return;
    default:
      return;
  }
}

// Brings the hub back after a navigation it started itself; in other states the event is ignored.
// Role control is held again, and the grid restarts at the first cell with the title. fillLabels
// reuses the existing cell list, so the guide is not asked again here.
void ShortcutPanel::OnNavigationCancelEnd() {
  if (mMenu != Menu::TaskNavigation) return;
  HoldRoleControl();
  mMenu = Menu::Menu;
  ShowGrid();
  mFirstTime = true;
  mMenuIndex = 0;
  fillLabels();
  tips();
}
