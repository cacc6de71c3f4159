/*
 * Runs the role screen as a state machine: mMenu names the current page, and taps, swipes,
 * selections and prompts branch on it. onShow joins the input and role events, picks the starting
 * page and speaks its prompt; from there a double tap goes deeper and a swipe goes back. A page
 * change has to set mMenu, the page's index and its widgets before it calls tips(), because the
 * prompt is built from that state. Rename and sex change results come back through the joined
 * events, so those pages wait instead of returning a result.
 */
#include "features/growth/RolePanel.h"

#include "app/AndroidSDKInterface.h"
#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/SceneObject.h"
#include "hub/IAccountSafety.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IMounts.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/MountEvent.h"
#include "hub/RoleEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace growth {

using engine::SwipeDirection;

namespace {

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void RolePanel::OnCreated() {
  View::OnCreated();
  m_role_menu = Owner().Find("m_role_menu");
  txt_Label = Owner().Find("m_role_menu/txt_Label");
  txt_info = Owner().Find("m_role_menu/txt_info");
  m_role_level_menu = Owner().Find("m_role_level_menu");
  BindMenuAndList("RolePanel", MenuParts::Grid);
  if (!m_role_menu || !txt_Label || !txt_info)
    engine::Log::Error("[RolePanel.OnCreated] the layout lacks the information page");
  ViewManager::GetInstance().addView(this);
}

void RolePanel::onInit() {
  InitMenuAndList();
  // The positions in this list and the keys of the map below must agree: LevelTip takes the name
  // from the list and the content from the map with at(), which throws on a missing key.
  mLevelMenuList = {TTS_ROLE_NOW_LEVEL, TTS_WORLD_LEVEL, TTS_WORLD_REWARD};
  mDicIdx2LevelMenu = {
      {0, LevelMenu::NowLevel}, {1, LevelMenu::WorldLevel}, {2, LevelMenu::WorldReward}};
}

void RolePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType childView) {
  // Runs on each show, before the early return below, because the set of entries depends on which
  // functions are open by now.
  initMenuType();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnSelect(index); });
  Join(RoleEvent::OnCancelChangePlayerName, [this] { OnCancelChangePlayerName(); });
  Join(RoleEvent::OnChangePlayerName, [this](int result) { OnChangePlayerName(result); });
  Join(RoleEvent::OnChangePlayerName2,
       [this](const std::string& name) { OnChangePlayerName2(name); });
  Join(RoleEvent::OnSTranSex, [this] { OnSTranSex(); });
  Join(RoleEvent::OnSTranMenpai, [this](int menpai) { OnSTranMenpai(menpai); });
  Join(MountEvent::OnOpenMountPanel, [this] { OpenChild("MountPanel"); });
  HoldRoleControl();

  if (childView != nullptr && ViewManager::Type2Name(childView) == "AchievePanel") {
    // Back from the achievements: the page and its selection stay.
    mFirstTimeToRole = true;
    tips();
    return;
  }
  // The pointer form of any_cast gives null for an empty param or another type, so such a show
  // opens the main menu instead of throwing.
  const Menu* page = std::any_cast<Menu>(&param);
  mMenu = page ? *page : Menu::Menu;
  mFirstTimeToRole = true;
  // The view may still carry the widgets of the page it was left on, so all are put away before
  // the starting page shows its own.
  ShowInfo(false);
  if (m_role_level_menu) m_role_level_menu->SetActive(false);
  HideBoth();
  mMenuTypeIndex = 0;
  switch (mMenu) {
    case Menu::Level:
      ShowGrid();
      mLevelMenuIndex = 0;
      fillLevelMenus();
      break;
    case Menu::Attribute:
      ShowGrid();
      mAttributeIndex = 0;
      fillAttributeMenu();
      break;
    case Menu::Menu:
      ShowGrid();
      fillMenu();
      break;
    default:
      return;
  }
  tips();
}

void RolePanel::onHide(ui::ViewType) {
  // Without this the timeout could still fire after the panel is hidden and start the refusal
  // speech.
  CancelDelay(mSexWait);
}

void RolePanel::RepeatTip() {
  // A repeated prompt is heard afresh, so the page's title is put in front of the entry again.
  mFirstTimeToRole = true;
  tips();
}

bool RolePanel::TipRepeats() const {
  // These three pages have no prompt of their own: tips() returns early for ChangeIng and builds
  // an empty text for the other two.
  return mMenu != Menu::ChangeIng && mMenu != Menu::Rename && mMenu != Menu::VerifyPassword;
}

// --- Widgets ---------------------------------------------------------------------------------

void RolePanel::ShowInfo(bool show) {
  if (m_role_menu) m_role_menu->SetActive(show);
}

// Init comes first because it sets the number of cells and the selected one; the labels are then
// set by index. An empty list gives a count of 0 and no labels.
void RolePanel::fillGrid(const std::vector<std::string>& shown, int index, int level) {
  if (!mTouchMenu) return;
  const int count = static_cast<int>(shown.size());
  mTouchMenu->Init(count, index, level);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, shown[static_cast<std::size_t>(i)]);
}

// --- Selection -------------------------------------------------------------------------------

void RolePanel::OnSelect(int index) {
  // Each page with a grid keeps its own index, so a selection is stored by page. A page without a
  // grid leaves here, before the title flag and the prompt are touched.
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = index;
      break;
    case Menu::Attribute:
      mAttributeIndex = index;
      break;
    case Menu::Level:
      mLevelMenuIndex = index;
      break;
    case Menu::Properpy:
      mPropertyMenuIndex = index;
      break;
    case Menu::Marriage:
      marriageIndex = index;
      break;
    default:
      return;
  }
  // While the player moves within a page, just the entry is spoken, not the page's title.
  mFirstTimeToRole = false;
  tips();
}

// --- Double tap ------------------------------------------------------------------------------

bool RolePanel::PasswordGate() {
  // True means the tap has been used up by the password question and the caller must stop. A
  // running guide skips the question. After it, a double tap starts the verification and a swipe
  // up returns to the main menu.
  if (!hub::AccountSafety().PasswordPending() || hub::Guide().IsGuiding()) return false;
  HideBoth();
  mMenu = Menu::VerifyPassword;
  Say(T(TTS_IS_VERIFY_PASSWORD));
  return true;
}

// The name is checked before ShowChildView; false tells the caller that nothing was opened.
bool RolePanel::OpenChild(const std::string& name) {
  if (!ViewManager::Name2Type(name)) {
    // Not built yet: said to the player once for this action; the menu stays where it is.
    engine::NotAvailable("RolePanel.OnDoubleTap", name);
    return false;
  }
  ShowChildView(name);
  return true;
}

void RolePanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu:
      MenuDoubleTap();
      return;
    case Menu::Attribute: {
      const AttributeMenu which =
          mAttributeIndex == 1 ? AttributeMenu::Detail : AttributeMenu::Basuc;
      // Checked before any widget changes, so with no detailed properties the player hears the
      // reason and stays on the attribute grid.
      if (which == AttributeMenu::Detail && hub::Skills().GetEquipDetailProperty().empty()) {
        Say(T(TTS_NO_DETAIL));
        return;
      }
      HideBoth();
      ShowInfo(true);
      if (which == AttributeMenu::Basuc) {
        mMenu = Menu::Basuc;
        fillRoleInfo();
      } else {
        mMenu = Menu::Detail;
        fillAttributeDetailInfo();
      }
      tips();
      return;
    }
    case Menu::RenameTwo:
      // Sends the name held in newName, the same one that the confirmation prompt read out.
      hub::Role().ChangePlayerNameInputEnd2(newName);
      return;
    case Menu::ConfirmSex:
      // Set before the request: in ChangeIng double taps, swipes and selections are ignored, so a
      // second tap cannot send the request twice.
      mMenu = Menu::ChangeIng;
      // A refusal known at once skips the wait and takes the same way out as a timeout.
      if (!hub::Role().ChangeSTranSex()) {
        SexChangeRefused();
        return;
      }
      // The old wait goes before its id is overwritten; otherwise it could no longer be cancelled
      // and might refuse a newer request.
      CancelDelay(mSexWait);
      mSexWait = DelayCall(kSexChangeWaitSeconds, [this] {
        // The wait has fired, so its id no longer names a pending call.
        mSexWait = 0;
        engine::Log::Error("[RolePanel.OnDoubleTap] the sex change had no answer");
        SexChangeRefused();
      });
      return;
    case Menu::Marriage: {
      auto it = mDicIdx2MarryMenus.find(marriageIndex);
      if (it == mDicIdx2MarryMenus.end()) return;
      if (it->second == MarryMenu::SpouseProp) {
        SpeakSpouseProp();
      } else if (it->second == MarryMenu::SeekYuelao) {
        hub::NavData nav = hub::Navigation().NavigateActivityNpc(YUELAO_NPC_CFG_ID);
        // Without a route the marriage page stays open and keeps its selection.
        if (!nav.canNav) return;
        mMenu = Menu::Menu;
        HideBoth();
        // The panels close together, none shown again on its way out, before the walk's shows.
        ProjectUtils::CloseAllPanel(nullptr, false, false);
        ViewManager::GetInstance().ShowView("NavigationPanel", -1, nav);
      }
      return;
    }
    case Menu::VerifyPassword:
      hub::AccountSafety().SetPasswordAmend(false);
      ProjectUtils::VerifyPassword();
      ProjectUtils::CloseAllPanel(this, false, false);
      return;
    default:
      return;
  }
}

void RolePanel::MenuDoubleTap() {
  // The index may point outside the list, which is rebuilt with the open functions, so it is
  // checked before use.
  if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mMenuTypes.size())) return;
  switch (mMenuTypes[static_cast<std::size_t>(mMenuTypeIndex)]) {
    case MenuType::Attribute:
      ProjectUtils::PlayAudioDoubleTap();
      mMenu = Menu::Attribute;
      mAttributeIndex = 0;
      fillAttributeMenu();
      tips();
      return;
    case MenuType::Level:
      ProjectUtils::PlayAudioDoubleTap();
      mMenu = Menu::Level;
      ShowGrid();
      mLevelMenuIndex = 0;
      fillLevelMenus();
      tips();
      return;
    case MenuType::Medal:
    case MenuType::Sworn: {
      if (PasswordGate()) return;
      ProjectUtils::PlayAudioDoubleTap();
      // Both entries share the gate and the sound; the type is read again to choose the panel.
      const bool medal = mMenuTypes[static_cast<std::size_t>(mMenuTypeIndex)] == MenuType::Medal;
      OpenChild(medal ? "MedalPanel" : "SwornPanel");
      return;
    }
    case MenuType::Properpy:
      ProjectUtils::PlayAudioDoubleTap();
      mFirstTimeToRole = true;
      mMenu = Menu::Properpy;
      mPropertyMenuIndex = 0;
      // The list must be built before it is filled into the grid, and tips() needs both the list
      // and its index map.
      initPropertyMenus();
      fillPropertyMenus();
      tips();
      return;
    case MenuType::Achievement:
      ProjectUtils::PlayAudioDoubleTap();
      OpenChild("AchievePanel");
      return;
    case MenuType::Report:
      ProjectUtils::PlayAudioDoubleTap();
      OpenChild("BattleRecordPanel");
      return;
    case MenuType::Rename:
      ProjectUtils::PlayAudioDoubleTap();
      // The item is checked before the dialog opens, so nobody types a name that cannot be used;
      // the main menu stays.
      if (hub::Bag().GetItemNum(cfg::Consts::ROLE_RENAME_ITEM_CFG_ID) < 1) {
        Say(T(TTS_NAME_OUT_ITEM, {RenameItemName(true)}));
        return;
      }
      mMenu = Menu::Rename;
      HideBoth();
      // The call returns no result here; the dialog's answer arrives through the role events
      // joined in onShow.
      AndroidSDKInterface::Instance().ChangePlayerName();
      return;
    case MenuType::TransSex:
      // This tap just opens the confirmation; the request goes out on the next double tap, in
      // ConfirmSex.
      if (hub::Bag().GetItemNum(cfg::Consts::TRAN_SEX_ITEM_CFG_ID) > 0) {
        HideBoth();
        mMenu = Menu::ConfirmSex;
        tips();
      } else {
        Say(T(TTS_NO_MENPAI_ITEN));
      }
      return;
    case MenuType::Marriage:
      ProjectUtils::PlayAudioDoubleTap();
      mMenu = Menu::Marriage;
      marriageIndex = 0;
      initMarryMenu();
      fillMarriageMenus();
      tips();
      return;
    case MenuType::Mask:
      if (PasswordGate()) return;
      OpenChild("MaskPanel");
      return;
    case MenuType::Mount:
      if (PasswordGate()) return;
      ProjectUtils::PlayAudioDoubleTap();
      // Without the mounts' panel this says so; with it the owned mounts are asked for and the
      // panel opens on their arrival (MountEvent::OnOpenMountPanel).
      if (!ViewManager::Name2Type("MountPanel")) {
        OpenChild("MountPanel");
        return;
      }
      hub::Mounts().GetMount();
      return;
  }
}

// --- Swipes ----------------------------------------------------------------------------------

void RolePanel::BackToMenu(bool fresh) {
  // With fresh false the selected topic is kept and the title flag is left as it was. initMenuType
  // must precede fillMenu, which shows the list it builds and uses the index it may reset.
  mMenu = Menu::Menu;
  ShowInfo(false);
  ShowGrid();
  if (fresh) {
    mFirstTimeToRole = true;
    mMenuTypeIndex = 0;
  }
  initMenuType();
  fillMenu();
  tips();
}

void RolePanel::OnSwipeEnd(const engine::Gesture& g) {
  // Comes before all other checks, so not even a downward swipe closes the panel while the sex
  // change waits for its answer.
  if (mMenu == Menu::ChangeIng) return;
  // deltaTime is multiplied by 1000 to match the constant's unit; a slower movement does not count
  // as a swipe.
  if (g.deltaTime * 1000 > cfg::Consts::TOUCH_MIN_TIME) return;
  if (g.swipe == SwipeDirection::Down) {
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  // Placed before the upward test, so on the information pages a sideways swipe also leads back to
  // the attribute grid, at its first entry.
  if (mMenu == Menu::Basuc || mMenu == Menu::Detail) {
    mMenu = Menu::Attribute;
    mAttributeIndex = 0;
    ShowInfo(false);
    ShowGrid();
    fillAttributeMenu();
    tips();
    return;
  }
  if (g.swipe != SwipeDirection::Up) return;
  switch (mMenu) {
    case Menu::Menu:
      // The main menu is the outermost page, so going back from it leaves the panel.
      Hide();
      return;
    case Menu::Rename:
      // The host's dialog may never answer: the player is not held here. An answer that comes
      // later is dropped (see OnChangePlayerName2).
    case Menu::Attribute:
    case Menu::Properpy:
    case Menu::Level:
    case Menu::Marriage:
    case Menu::VerifyPassword:
    case Menu::RenameTwo:
    case Menu::ConfirmSex:
      BackToMenu(true);
      return;
    default:
      return;
  }
}

}  // namespace growth
