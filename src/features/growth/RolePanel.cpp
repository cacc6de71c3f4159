#include "features/growth/RolePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/AndroidSDKInterface.h"
#include "app/Utils.h"
#include "audio/Pinyin.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "config/SocialTables.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/SceneObject.h"
#include "hub/IAccountSafety.h"
#include "hub/IBag.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/ISocial.h"
#include "hub/IWorldLevel.h"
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
std::string S(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetString(id, args);
}
std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

constexpr int kMenuLevel = 1;
constexpr int kPropertyMenuLevel = 2;

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void RolePanel::OnCreated() {
  View::OnCreated();
  m_role_menu = Owner().Find("m_role_menu");
  txt_Label = Owner().Find("m_role_menu/txt_Label");
  txt_info = Owner().Find("m_role_menu/txt_info");
  m_menus = Owner().Find("m_menus");
  m_role_level_menu = Owner().Find("m_role_level_menu");
  if (m_menus) AddComponentIfNotExist<ui::GTouchMenu>(m_menus);
  if (!m_menus || !m_role_menu || !txt_Label || !txt_info)
    engine::Log::Error("[RolePanel.OnCreated] the layout lacks m_menus or the information page");
  ViewManager::GetInstance().addView(this);
}

void RolePanel::onInit() {
  mTouchMenu = m_menus ? m_menus->GetComponent<ui::TouchMenu>() : nullptr;
  if (mTouchMenu) mTouchMenu->OnInit();
  mLevelMenuList = {TTS_ROLE_NOW_LEVEL, TTS_WORLD_LEVEL, TTS_WORLD_REWARD};
  mDicIdx2LevelMenu = {
      {0, LevelMenu::NowLevel}, {1, LevelMenu::WorldLevel}, {2, LevelMenu::WorldReward}};
}

void RolePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType childView) {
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
  HoldRoleControl();

  if (childView != nullptr && ViewManager::Type2Name(childView) == "AchievePanel") {
    // Back from the achievements: the page and its selection stay.
    mFirstTimeToRole = true;
    tips();
    return;
  }
  const Menu* page = std::any_cast<Menu>(&param);
  mMenu = page ? *page : Menu::Menu;
  mFirstTimeToRole = true;
  ShowInfo(false);
  if (m_role_level_menu) m_role_level_menu->SetActive(false);
  ShowGrid(false);
  mMenuTypeIndex = 0;
  switch (mMenu) {
    case Menu::Level:
      ShowGrid(true);
      mLevelMenuIndex = 0;
      fillLevelMenus();
      break;
    case Menu::Attribute:
      ShowGrid(true);
      mAttributeIndex = 0;
      fillAttributeMenu();
      break;
    case Menu::Menu:
      ShowGrid(true);
      fillMenu();
      break;
    default:
      return;
  }
  tips();
}

void RolePanel::onHide(ui::ViewType) {
  CancelDelay(mSexWait);
}

void RolePanel::RepeatTip() {
  mFirstTimeToRole = true;
  tips();
}

bool RolePanel::TipRepeats() const {
  return mMenu != Menu::ChangeIng && mMenu != Menu::Rename && mMenu != Menu::VerifyPassword;
}

// --- Widgets ---------------------------------------------------------------------------------

void RolePanel::ShowGrid(bool show) {
  if (m_menus) m_menus->SetActive(show);
}

void RolePanel::ShowInfo(bool show) {
  if (m_role_menu) m_role_menu->SetActive(show);
}

void RolePanel::fillGrid(const std::vector<std::string>& shown, int index, int level) {
  if (!mTouchMenu) return;
  const int count = static_cast<int>(shown.size());
  mTouchMenu->Init(count, index, level);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, shown[static_cast<std::size_t>(i)]);
}

// --- Entries ---------------------------------------------------------------------------------

void RolePanel::initMenuType() {
  struct Entry {
    MenuType type;
    int text;
    int function;  // 0: always present
  };
  static constexpr Entry kEntries[] = {
      {MenuType::Attribute, TTS_ROLE_ATTRIBUTE, 0},
      {MenuType::Level, TTS_ROLE_LEVEL, 0},
      {MenuType::Mount, TTS_MOUNT, FUNCTION_MOUNT},
      {MenuType::Medal, TTS_ROLE_MEDAL, FUNCTION_MEDAL},
      {MenuType::Sworn, TTS_ROLE_SWORN, FUNCTION_MEDAL},
      {MenuType::Mask, TTS_MASK, FUNCTION_MASK},
      {MenuType::Properpy, TTS_PROPERPY, 0},
      {MenuType::Achievement, TTS_ACHIEWEMENT, FUNCTION_ACHIEVE},
      {MenuType::Report, TTS_ZHANBAO, 0},
      {MenuType::Rename, TTS_GAI_MING, 0},
      {MenuType::TransSex, TTS_TRANS_SEX, 0},
      {MenuType::Marriage, TTS_MARRY_STATE, 0},
  };
  mMenuTypes.clear();
  mTtsList.clear();
  mTxtList.clear();
  hub::IGuide& guide = hub::Guide();
  for (const Entry& e : kEntries) {
    if (e.function != 0 && !guide.IsFunctionOpen(e.function)) continue;
    mMenuTypes.push_back(e.type);
    mTtsList.push_back(T(e.text));
    mTxtList.push_back(S(e.text));
  }
  if (mMenuTypeIndex >= static_cast<int>(mMenuTypes.size())) mMenuTypeIndex = 0;
}

void RolePanel::fillMenu() {
  fillGrid(mTxtList, mMenuTypeIndex, kMenuLevel);
}

void RolePanel::fillAttributeMenu() {
  mDicIdx2AttributeMenus = {{0, AttributeMenu::Basuc}, {1, AttributeMenu::Detail}};
  std::vector<std::string> shown;
  for (int id : mAttributeList) shown.push_back(S(id));
  fillGrid(shown, mAttributeIndex, kMenuLevel);
}

void RolePanel::fillLevelMenus() {
  std::vector<std::string> shown;
  for (int id : mLevelMenuList) shown.push_back(S(id));
  fillGrid(shown, mLevelMenuIndex, kMenuLevel);
}

void RolePanel::initPropertyMenus() {
  static constexpr std::pair<PropertyMenu, int> kEntries[] = {
      {PropertyMenu::Gold, TTS_GOLD},
      {PropertyMenu::Leaf, TTS_LEAF},
      {PropertyMenu::Silver, TTS_SILVER},
      {PropertyMenu::Sworn, TTS_SWORN},
      {PropertyMenu::Copper, TTS_COPPER},
      {PropertyMenu::Merit, TTS_MERIT},
      {PropertyMenu::Glory, TTS_GLORY},
      {PropertyMenu::Vigour, TTS_VIGOUR},
      {PropertyMenu::DreamPoint, TTS_DREAMPOINT}};
  mPropertyMenuList.clear();
  mDicIdx2PripertyMenu.clear();
  for (const auto& [menu, text] : kEntries) {
    mDicIdx2PripertyMenu[static_cast<int>(mPropertyMenuList.size())] = menu;
    mPropertyMenuList.push_back(text);
  }
}

void RolePanel::fillPropertyMenus() {
  std::vector<std::string> shown;
  for (int id : mPropertyMenuList) shown.push_back(S(id));
  fillGrid(shown, mPropertyMenuIndex, kPropertyMenuLevel);
}

void RolePanel::initMarryMenu() {
  static constexpr std::pair<MarryMenu, int> kEntries[] = {
      {MarryMenu::MarryInfo, TTS_MARRY_INFO},
      {MarryMenu::MarryAgeExpain, TTS_MARRY_AGE_INFO},
      {MarryMenu::SpouseProp, TTS_SPOUSE_PROP},
      {MarryMenu::SeekYuelao, TTS_SEEK_YUELAO}};
  mDicIdx2MarryMenus.clear();
  marriageMenuTxt.clear();
  marriageMenuTTS.clear();
  for (const auto& [menu, text] : kEntries) {
    mDicIdx2MarryMenus[static_cast<int>(marriageMenuTxt.size())] = menu;
    marriageMenuTxt.push_back(S(text));
    marriageMenuTTS.push_back(T(text));
  }
}

void RolePanel::fillMarriageMenus() {
  fillGrid(marriageMenuTxt, marriageIndex, kMenuLevel);
}

// --- Prompts ---------------------------------------------------------------------------------

std::string RolePanel::RenameItemName(bool tts) const {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(cfg::Consts::ROLE_RENAME_ITEM_CFG_ID);
  if (item == nullptr) return {};
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

std::string RolePanel::MenuTip() const {
  std::string text = mFirstTimeToRole ? T(TTS_ROLE_MENU) : std::string();
  if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mTtsList.size())) return text;
  text += mTtsList[static_cast<std::size_t>(mMenuTypeIndex)];
  if (mMenuTypes[static_cast<std::size_t>(mMenuTypeIndex)] == MenuType::Rename) {
    const cfg::ItemCfg* item = cfg::ItemCfg::Get(cfg::Consts::ROLE_RENAME_ITEM_CFG_ID);
    const std::string unit = item ? Utils::GetTTSText(item->unit, item->unitPinyin) : "";
    text +=
        "," + T(TTS_HAVE_ITEM_NUM, {N(hub::Bag().GetItemNum(cfg::Consts::ROLE_RENAME_ITEM_CFG_ID)),
                                    unit, RenameItemName(true)});
  }
  return text;
}

std::string RolePanel::LevelTip() const {
  std::string text = mFirstTimeToRole ? T(TTS_ROLE_LEVEL_MENU) : std::string();
  if (mLevelMenuIndex < 0 || mLevelMenuIndex >= static_cast<int>(mLevelMenuList.size()))
    return text;
  text += T(mLevelMenuList[static_cast<std::size_t>(mLevelMenuIndex)]) + ",";
  hub::IRole& role = hub::Role();
  const cfg::WorldLevelCfg* world = nullptr;
  if (mLevelMenuIndex != static_cast<int>(LevelMenu::NowLevel) || role.Level() < role.MaxLevel()) {
    world = cfg::WorldLevelCfg::Get(hub::WorldLevel().WorldLevelCfgId());
  }
  const std::int64_t worldExp = hub::WorldLevel().WorldLevelExp();
  switch (mDicIdx2LevelMenu.at(mLevelMenuIndex)) {
    case LevelMenu::NowLevel: {
      const int level = role.Level();
      text += T(TTS_ROLE_NOW_LEVEL) + N(level) + ",";
      if (level >= role.MaxLevel()) {
        text += T(TTS_MAX_LEVEL);
      } else if (world != nullptr && level == world->level) {
        text +=
            T(TTS_OVERFLOW, {N(worldExp), N(cfg::WorldLevelCfg::SilverWorth(*world, worldExp))});
      } else {
        const std::int64_t exp = role.Exp();
        text += T(TTS_ROLE_NOW_EXP, {N(exp)}) + ",";
        if (const cfg::RoleUpgradeCfg* row = cfg::RoleUpgradeCfg::Get(level)) {
          text += T(TTS_ROLE_SHORT_EXP, {N(row->needExp - exp)}) + ",";
        } else {
          engine::Log::Error("[RolePanel.tips] no upgrade row for level " + std::to_string(level));
        }
      }
      break;
    }
    case LevelMenu::WorldLevel:
      text += T(TTS_WORLD_LEVEL_INFO,
                {N(world ? world->level : 0),
                 Utils::GetOneTime(hub::WorldLevel().WorldLevelEndTime() - 28800, true, true)});
      break;
    case LevelMenu::WorldReward:
      text += T(TTS_WORLD_REWARD_INFO, {N(world ? world->maxSilver : 0)});
      break;
  }
  return text;
}

std::string RolePanel::PropertyTip() const {
  std::string text = mFirstTimeToRole ? T(TTS_PROPERPY) + ":" : std::string();
  auto it = mDicIdx2PripertyMenu.find(mPropertyMenuIndex);
  if (it == mDicIdx2PripertyMenu.end()) return text;
  text += T(mPropertyMenuList[static_cast<std::size_t>(mPropertyMenuIndex)]);
  hub::IRole& role = hub::Role();
  switch (it->second) {
    case PropertyMenu::Gold:
      return text + N(role.Gold());
    case PropertyMenu::Leaf:
      return text + N(role.GoldLeaf());
    case PropertyMenu::Silver:
      return text + N(role.Silver());
    case PropertyMenu::Copper:
      return text + N(role.Copper());
    case PropertyMenu::Merit:
      return text + N(hub::Faction().MeritCurrent());
    case PropertyMenu::Glory:
      return text + N(role.Glory());
    case PropertyMenu::Vigour:
      return text + N(role.Vigour());
    case PropertyMenu::DreamPoint:
      return text + N(role.DreamPoint());
    case PropertyMenu::Sworn: {
      const std::pair<int, std::pair<int, int>> points[] = {
          {TTS_BULLY, {role.Bully(), role.MaxBully()}},
          {TTS_BROTHERHOOD, {role.Brotherhood(), role.MaxBrotherhood()}},
          {TTS_KIND, {role.Kind(), role.MaxKind()}}};
      for (const auto& [id, value] : points)
        text += T(id) + N(value.first) + "," + T(TTS_MAX_SWORN, {N(value.second)}) + ",";
      return text;
    }
  }
  return text;
}

std::string RolePanel::MarriageTip() const {
  auto it = mDicIdx2MarryMenus.find(marriageIndex);
  if (it == mDicIdx2MarryMenus.end()) return {};
  std::string text = marriageMenuTTS[static_cast<std::size_t>(marriageIndex)];
  switch (it->second) {
    case MarryMenu::MarryInfo:
      return text + hub::Social().MarryInfoStr();
    case MarryMenu::MarryAgeExpain:
      return text + T(TTS_MARRY_AGE_INTRODUCE);
    case MarryMenu::SeekYuelao:
      return text + T(TTS_DOUBLE_GO_YUELAO);
    case MarryMenu::SpouseProp:
      return text;
  }
  return text;
}

void RolePanel::tips() {
  std::string text;
  switch (mMenu) {
    case Menu::Menu:
      text = MenuTip();
      break;
    case Menu::Attribute:
      text = (mFirstTimeToRole ? T(TTS_ATTRIBUTE_MENU) : std::string()) +
             T(mAttributeList[static_cast<std::size_t>(
                 std::clamp(mAttributeIndex, 0, static_cast<int>(mAttributeList.size()) - 1))]);
      break;
    case Menu::Level:
      text = LevelTip();
      break;
    case Menu::Properpy:
      text = PropertyTip();
      break;
    case Menu::RenameTwo:
      text = T(TTS_RENAME_TWO_CONFIRM,
               {Utils::GetTTSText(newName, Pinyin::Instance().GetPinyin(newName))});
      break;
    case Menu::ConfirmSex: {
      hub::IRole& role = hub::Role();
      const bool male = role.IsMale();
      text = T(TTS_SEX_CHANGE_INFO, {role.GetSex(male, true), role.GetSex(!male, true)});
      break;
    }
    case Menu::Basuc:
      text = GetBasicInfo();
      break;
    case Menu::Detail:
      text = GetDetailInfo(true);
      break;
    case Menu::Marriage:
      text = MarriageTip();
      break;
    case Menu::ChangeIng:
      return;
    case Menu::Rename:
    case Menu::VerifyPassword:
      break;
  }
  SpeakTip(text);
}

// --- Selection -------------------------------------------------------------------------------

void RolePanel::OnSelect(int index) {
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
  mFirstTimeToRole = false;
  tips();
}

// --- Double tap ------------------------------------------------------------------------------

bool RolePanel::PasswordGate() {
  if (!hub::AccountSafety().PasswordPending() || hub::Guide().IsGuiding()) return false;
  ShowGrid(false);
  mMenu = Menu::VerifyPassword;
  Say(T(TTS_IS_VERIFY_PASSWORD));
  return true;
}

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
      if (which == AttributeMenu::Detail && hub::Skills().GetEquipDetailProperty().empty()) {
        Say(T(TTS_NO_DETAIL));
        return;
      }
      ShowGrid(false);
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
      hub::Role().ChangePlayerNameInputEnd2(newName);
      return;
    case Menu::ConfirmSex:
      mMenu = Menu::ChangeIng;
      if (!hub::Role().ChangeSTranSex()) {
        SexChangeRefused();
        return;
      }
      CancelDelay(mSexWait);
      mSexWait = DelayCall(kSexChangeWaitSeconds, [this] {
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
        if (!nav.canNav) return;
        mMenu = Menu::Menu;
        ShowGrid(false);
        ViewManager::GetInstance().ShowView("NavigationPanel", -1, nav);
        Hide();
        if (ui::ViewType main = ViewManager::Name2Type("MainPanel"))
          ViewManager::GetInstance().HideView(main);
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
      ShowGrid(true);
      mLevelMenuIndex = 0;
      fillLevelMenus();
      tips();
      return;
    case MenuType::Medal:
    case MenuType::Sworn: {
      if (PasswordGate()) return;
      ProjectUtils::PlayAudioDoubleTap();
      const bool medal = mMenuTypes[static_cast<std::size_t>(mMenuTypeIndex)] == MenuType::Medal;
      OpenChild(medal ? "MedalPanel" : "SwornPanel");
      return;
    }
    case MenuType::Properpy:
      ProjectUtils::PlayAudioDoubleTap();
      mFirstTimeToRole = true;
      mMenu = Menu::Properpy;
      mPropertyMenuIndex = 0;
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
      if (hub::Bag().GetItemNum(cfg::Consts::ROLE_RENAME_ITEM_CFG_ID) < 1) {
        Say(T(TTS_NAME_OUT_ITEM, {RenameItemName(true)}));
        return;
      }
      mMenu = Menu::Rename;
      ShowGrid(false);
      AndroidSDKInterface::Instance().ChangePlayerName();
      return;
    case MenuType::TransSex:
      if (hub::Bag().GetItemNum(cfg::Consts::TRAN_SEX_ITEM_CFG_ID) > 0) {
        ShowGrid(false);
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
      // The mounts answer with their own panel once they are built.
      OpenChild("MountPanel");
      return;
  }
}

// --- Swipes ----------------------------------------------------------------------------------

void RolePanel::BackToMenu(bool fresh) {
  mMenu = Menu::Menu;
  ShowInfo(false);
  ShowGrid(true);
  if (fresh) {
    mFirstTimeToRole = true;
    mMenuTypeIndex = 0;
  }
  initMenuType();
  fillMenu();
  tips();
}

void RolePanel::OnSwipeEnd(const engine::Gesture& g) {
  if (mMenu == Menu::ChangeIng) return;
  if (g.deltaTime * 1000 > cfg::Consts::TOUCH_MIN_TIME) return;
  if (g.swipe == SwipeDirection::Down) {
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (mMenu == Menu::Basuc || mMenu == Menu::Detail) {
    mMenu = Menu::Attribute;
    mAttributeIndex = 0;
    ShowInfo(false);
    ShowGrid(true);
    fillAttributeMenu();
    tips();
    return;
  }
  if (g.swipe != SwipeDirection::Up) return;
  switch (mMenu) {
    case Menu::Menu:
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

// --- Results ---------------------------------------------------------------------------------

void RolePanel::SayThenMenu(const std::string& text, bool fresh) {
  // A refused speech reports its end on the next frame: the menu comes back either way.
  WhenSpoken(Say(text), [this, fresh] { BackToMenu(fresh); });
}

void RolePanel::OnCancelChangePlayerName() {
  if (mMenu != Menu::Rename) {
    engine::Log::Info("[RolePanel.OnCancelChangePlayerName] no name dialog is open; dropped");
    return;
  }
  SayThenMenu(T(TTS_CANCEL_CHANGE_NAME), false);
}

void RolePanel::OnChangePlayerName2(const std::string& name) {
  if (mMenu != Menu::Rename) {
    engine::Log::Info("[RolePanel.OnChangePlayerName2] no name dialog is open; dropped");
    return;
  }
  newName = name;
  mMenu = Menu::RenameTwo;
  tips();
}

void RolePanel::OnChangePlayerName(int result) {
  static constexpr int kTexts[] = {TTS_CHANGE_NAME_SUCCEED, TTS_CHANGE_NAME_FAIL,
                                   TTS_NAME_NOT_HANZI,      TTS_NAME_OUT_OF_LENGHT,
                                   TTS_NAME_OUT_ITEM,       TTS_NAME_NOT_LEGAL};
  if (result < 0 || result >= static_cast<int>(std::size(kTexts))) return;
  if (mMenu != Menu::Rename && mMenu != Menu::RenameTwo) {
    engine::Log::Info("[RolePanel.OnChangePlayerName] no rename is pending; dropped");
    return;
  }
  const int text = kTexts[result];
  SayThenMenu(text == TTS_NAME_OUT_ITEM ? T(text, {RenameItemName(true)}) : T(text), false);
}

void RolePanel::SexChangeRefused() {
  CancelDelay(mSexWait);
  if (mMenu != Menu::ChangeIng) return;
  SayThenMenu(T(TTS_NO_MENPAI_ITEN), true);
}

void RolePanel::OnSTranSex() {
  CancelDelay(mSexWait);
  SayThenMenu(T(TTS_CHANGE_SEX_OK), true);
}

void RolePanel::OnSTranMenpai(int menpai) {
  SayThenMenu(T(menpai < 1 ? TTS_CHANGE_MENPAI_NONE : TTS_CHANGE_MENPAI_OK), true);
}

// --- Spouse bonus ----------------------------------------------------------------------------

int RolePanel::SpouseCombat(const cfg::IntimacyCfg& row, const cfg::CombatCfg& weights) {
  const float value =
      weights.atkCoef * static_cast<float>(row.addPhysicalAttack + row.addMagicAttack) +
      weights.pdefCoef * static_cast<float>(row.addPhysicalDefence) +
      weights.mdefCoef * static_cast<float>(row.addMagicDefence) +
      weights.hpCoef * static_cast<float>(row.addHealth);
  return static_cast<int>(std::ceil(value));
}

void RolePanel::SpeakSpouseProp() {
  hub::ISocial& social = hub::Social();
  const int position = social.IntimacyCfgPosition();
  const cfg::IntimacyCfg::List* rows = cfg::IntimacyCfg::GetAllList();
  if (position < 0 || rows == nullptr || position >= static_cast<int>(rows->size())) {
    engine::NotAvailable("RolePanel.SpeakSpouseProp", "the spouse's intimacy");
    return;
  }
  const cfg::IntimacyCfg& row = *(*rows)[static_cast<std::size_t>(position)];
  // The role's own combat weights, as its combat power counts them.
  const cfg::CombatCfg* weights = cfg::CombatCfg::Get(cfg::Consts::COMBAT_CFG_ID);
  if (weights == nullptr) {
    engine::Log::Error("[RolePanel.SpeakSpouseProp] no combat row " +
                       std::to_string(cfg::Consts::COMBAT_CFG_ID));
    return;
  }
  const int intimacy = social.Intimacy();
  Say(T(
      TTS_SPOUSE_PROP_COUNT,
      {N(intimacy) + ",", N(SpouseCombat(row, *weights)), N(row.addHealth) + ",",
       N(row.addPhysicalAttack) + ",", N(row.addMagicAttack) + ",", N(row.addPhysicalDefence) + ",",
       N(row.addMagicDefence) + ",", N(row.intimacyMax - intimacy) + ","}));
}

}  // namespace growth
