/*
 * Drives a spoken menu as a small state machine: menuStage names the current level, one index per
 * level holds its selection, and FirstChoice tells the deeper levels which branch they are in.
 * onShow picks the starting level, and level changes go through enterLevel, which rebuilds the
 * paired shown and spoken texts, fills the grid or the info label, and ends with the spoken
 * prompt. Gestures then move the selection, go one level deeper or back, or send a request to the
 * equipment manager. mCanDouble is lowered before a request or a child screen and raised again by
 * the manager's announcement, by Declined or by the next initialize. The indices of outer levels
 * must stay intact while an inner level is open, because its texts are computed from them.
 */
#include "features/bag/EquipPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/PanelTexts.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "shell/ClosedFunction.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace bag {

namespace {

using texts::Label;
using texts::Text;
using First = EquipPanel::EquipmentFirstMenu;
using Level = EquipPanel::EquipmentMenu;

// Slots are numbered 1 to 6 while menu indices run from 0 to 5, so code that turns a selection
// into a slot adds 1.
constexpr int kSlots = 6;
// The guide's explanations of the three explain entries start at this function-explain type.
constexpr int kFirstExplainIntro = 3;

struct FirstEntry {
  First entry;
  int function;
  int text;
};
// The order here is the order of the first menu. Equip, Property and Explain depend on the same
// function, so they appear and vanish together.
constexpr FirstEntry kFirstEntries[] = {
    {First::Equip, cfg::Function::FirstEquip, EquipPanel::TTS_CHANGE_EQUIPMENT},
    {First::Property, cfg::Function::FirstEquip, EquipPanel::TTS_ALL_PROPERTY},
    {First::Forge, cfg::Function::Forge, EquipPanel::TTS_NEW_EQUIPMENT_FORGE},
    {First::Upgrade, cfg::Function::EquipUpgrade, EquipPanel::TTS_EQUIPMENT_UPGRADE},
    {First::Gem, cfg::Function::Gem, EquipPanel::TTS_CAISHI_BAOYU},
    {First::Explain, cfg::Function::FirstEquip, EquipPanel::TTS_EXPLAIN},
};

int FirstText(First entry) {
  for (const FirstEntry& e : kFirstEntries)
    if (e.entry == entry) return e.text;
  return 0;
}

// Runs parallel to kThirdPropertyText: entry i of both describes the same line of the third menu,
// so they must be changed together.
constexpr EquipmentProperty kThirdProperty[] = {
    EquipmentProperty::BaseProperty, EquipmentProperty::UpgradeProperty,
    EquipmentProperty::CaishiProperty, EquipmentProperty::BaoyuProperty};
constexpr int kThirdPropertyText[] = {
    EquipPanel::TTS_BASE_PROPERTY, EquipPanel::TTS_UPGRADE_PROPERTY,
    EquipPanel::TTS_CAISHI_PROPERTY, EquipPanel::TTS_BAOYU_PROPERTY};
// The order matters beyond the labels: tips adds the index to kFirstExplainIntro, so the third
// entry, index 2, asks the guide for intro 5.
constexpr int kExplainText[] = {EquipPanel::TTS_EQUIPMENT_FUNCTION_EXPLAIN,
                                EquipPanel::TTS_UPGRADE_FUNCTION_EXPLAIN,
                                EquipPanel::TTS_YUSHI_FUNCTION_EXPLAIN};

// The states in which a double tap on the offer sends an embed request; IsFull and IsShort only
// lead to a spoken tip.
bool Embeddable(GemEmbedState s) {
  return s == GemEmbedState::CanEmbed || s == GemEmbedState::CanUpgrade;
}

std::string GemName(const cfg::GemCfg& gem, bool isTTS) {
  return isTTS ? Utils::GetTTSText(gem.name, gem.pinyin) : gem.name;
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void EquipPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  m_tip = Owner().Find("m_tip");
  txt_info = Owner().Find("m_tip/tip_info/txt_info");
  txt_tip = Owner().Find("m_tip/tip_info/txt_tip");
  if (txt_info == nullptr || txt_tip == nullptr)
    engine::Log::Error(
        "[EquipPanel.OnCreated] the layout lacks m_tip/tip_info/txt_info or txt_tip");
  ViewManager::GetInstance().addView(this);
}

void EquipPanel::onInit() {
  InitMenuAndList();
}

void EquipPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinAnnouncements();
  // Gestures stay blocked until initialize has built the menu and its prompt.
  mCanDouble = false;
  HideBoth();
  const std::string& child = ui::NameOf(childView);
  // A forge or upgrade child outranks the parameter, so the screen then starts at the first menu
  // whatever param holds.
  if (child == kForgePanel || child == kUpgradePanel) {
    mMenu = Menu::Menu;
  } else if (const int* choice = std::any_cast<int>(&param)) {
    // The number is not range-checked here. 3 becomes Gem; a value without a menu of its own, such
    // as 2 or 7, falls into the logged branch of initialize and starts at the first menu.
    mMenu = static_cast<Menu>(*choice);
  } else if (const Menu* menu = std::any_cast<Menu>(&param)) {
    mMenu = *menu;
  } else {
    mMenu = Menu::Menu;
  }
  // Has to be known before initialize, because the first prompt already says whether there is
  // something to change.
  mEquipChange = !EquipmentMgr::Instance().GetBetterEquipmentInsIdListInBag().empty();
  initialize();
  if (HintController* hint = HintController::Instance())
    hint->SwitchOff(HintController::HintType::BetterEquip);
}

void EquipPanel::initialize() {
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnSelect(index); });
  resetLabel();
  buildFirstMenuList();
  // The selection is a position in the filtered list, not the enum value. With only Equip,
  // Property and Gem open, Gem sits at index 2 although its enum value is 4.
  const auto gem = std::find(mFirstMenuList.begin(), mFirstMenuList.end(), First::Gem);
  if (mMenu == Menu::Gem && gem != mFirstMenuList.end()) {
    // Set before entering the second level, whose texts depend on FirstChoice; otherwise the gem
    // kinds would not be listed.
    mFirstMenuIndex = static_cast<int>(gem - mFirstMenuList.begin());
    enterSecondMenu();
  } else {
    // Base and Upgrade have no level of their own, and Gem without the gem function has no
    // gem menu: the screen starts at the first menu.
    if (mMenu != Menu::Menu)
      engine::Log::Error("[EquipPanel.initialize] no menu for the opening choice " +
                         std::to_string(static_cast<int>(mMenu)) + ", the first menu instead");
    enterLevel(Level::FirstMenu);
  }
  ShowGrid();
  mCanDouble = true;
}

void EquipPanel::buildFirstMenuList() {
  mFirstMenuList.clear();
  for (const FirstEntry& e : kFirstEntries)
    if (hub::Guide().IsFunctionOpen(e.function)) mFirstMenuList.push_back(e.entry);
}

// --- Levels ------------------------------------------------------------------------------

int& EquipPanel::Selected() {
  switch (menuStage) {
    case Level::FirstMenu:
      return mFirstMenuIndex;
    case Level::SecondMenu:
      return mSecondMenuIndex;
    case Level::ThirdMenu:
      return mThirdMenuIndex;
    case Level::FourthMenu:
      break;
  }
  return mFourthMenuIndex;
}

int EquipPanel::Selected() const {
  // The cast is harmless because the other overload only picks a field and writes nothing.
  return const_cast<EquipPanel*>(this)->Selected();
}

// Falls back to Equip when the index lies outside the list, for instance when no function is open.
// Callers that act on the choice must therefore rule out an empty list themselves.
EquipPanel::EquipmentFirstMenu EquipPanel::FirstChoice() const {
  if (mFirstMenuIndex < 0 || mFirstMenuIndex >= static_cast<int>(mFirstMenuList.size()))
    return First::Equip;
  return mFirstMenuList[static_cast<std::size_t>(mFirstMenuIndex)];
}

// The order of steps matters: menuStage decides which index Selected() clears, the texts must
// exist before the grid is filled, and tips reads them last. Only the entered level's index is
// reset, so the third level still knows the slot or gem kind chosen above it. Going back resets
// the level returned to as well, so it starts at its first entry.
void EquipPanel::enterLevel(EquipmentMenu level) {
  resetLabel();
  menuStage = level;
  Selected() = 0;
  mFirstTime = true;
  buildTexts();
  // The fourth level has one text and no list to choose from, so its offer goes to the info label
  // and the grid stays hidden.
  if (level == Level::FourthMenu) {
    HideBoth();
    SetLabelText(txt_info, mListMenuTxt.empty() ? std::string() : mListMenuTxt.front());
  } else {
    ShowGrid();
    fill();
    showInfo();
  }
  tips();
}

void EquipPanel::onBackFirstMenu() {
  enterLevel(Level::FirstMenu);
}

void EquipPanel::enterSecondMenu() {
  enterLevel(Level::SecondMenu);
}

void EquipPanel::enterThirdMenu() {
  enterLevel(Level::ThirdMenu);
}

void EquipPanel::enterFourthMenu() {
  enterLevel(Level::FourthMenu);
}

// Fills the shown and the spoken list in step: every entry pushes one text to each, since one
// index serves both. It also refreshes state as a side effect: mFirstMenuList at the first level,
// tipEmbedState while gems are checked, and EmbedState at the fourth level.
void EquipPanel::buildTexts() {
  std::vector<std::string> txt, tts;
  const First first = FirstChoice();
  switch (menuStage) {
    case Level::FirstMenu:
      // The opened functions may have changed since the list was last built.
      buildFirstMenuList();
      for (First e : mFirstMenuList) {
        txt.push_back(Utils::GetString(FirstText(e)));
        tts.push_back(Utils::GetTTSText(FirstText(e)));
      }
      break;
    case Level::SecondMenu:
      if (first == First::Property) {
        for (int slot = 1; slot <= kSlots; ++slot) {
          // The grid shows only the piece's short form, while the spoken text carries the full
          // values; showInfo puts the full shown form on the info label.
          txt.push_back(getEquipEquipmentInfo(slot, false, EquipmentProperty::AllProperty, true));
          tts.push_back(getEquipEquipmentInfo(slot, true, EquipmentProperty::AllProperty, false));
        }
      } else if (first == First::Gem) {
        for (int kind : {0, 1}) {
          // Some level-1 gem of the kind, for any slot, can be embedded or raised now.
          bool can = false;
          if (const auto* rows = cfg::GemCfg::GetAllList()) {
            for (const auto& row : *rows) {
              // Only level-1 rows of this kind count, over all slots. The search stops at the
              // first row that can be embedded, so tipEmbedState keeps the state of the last row
              // checked.
              if (row->level != 1 || row->type != kind) continue;
              EquipmentMgr::Instance().GetCanEmbedTip(row->id, false, tipEmbedState);
              if ((can = Embeddable(tipEmbedState))) break;
            }
          }
          const int name = kind == 0 ? TTS_CAISHI : TTS_BAOYU;
          txt.push_back(Utils::GetString(name));
          tts.push_back(
              Utils::GetTTSText(name) + "," +
              Utils::GetTTSText(can ? TTS_TIP_CURRENT_CAN_EMBED : TTS_TIP_CURRENT_NOT_EMBED));
        }
      } else {
        for (int id : kExplainText) {
          txt.push_back(Utils::GetString(id));
          tts.push_back(Utils::GetTTSText(id));
        }
      }
      break;
    case Level::ThirdMenu:
      if (first == First::Property) {
        for (std::size_t i = 0; i < std::size(kThirdProperty); ++i) {
          txt.push_back(Utils::GetString(kThirdPropertyText[i]));
          tts.push_back(
              getEquipEquipmentInfo(mSecondMenuIndex + 1, true, kThirdProperty[i], false));
        }
      } else {
        // The position in the second menu doubles as the gem kind: 0 is Caishi, 1 is Baoyu. The
        // two entries built above must keep that order.
        const bool caishi = mSecondMenuIndex == static_cast<int>(GemType::Caishi);
        for (int slot = 1; slot <= kSlots; ++slot) {
          txt.push_back(getGemInfo(slot, false, caishi, true));
          tts.push_back(getGemInfo(slot, true, caishi, false));
        }
      }
      break;
    case Level::FourthMenu: {
      EquipmentMgr& mgr = EquipmentMgr::Instance();
      // Both calls store the offer's state in EmbedState, which DoubleTapFourthMenu later uses to
      // decide whether to send a request.
      txt.push_back(mgr.GetCanEmbedTip(mCurrentGemCfgId, false, EmbedState));
      tts.push_back(mgr.GetCanEmbedTip(mCurrentGemCfgId, true, EmbedState));
      break;
    }
  }
  mListMenuTxt = std::move(txt);
  mListMenuTTS = std::move(tts);
  // A kept selection stays within the menu when it is rebuilt shorter.
  int& index = Selected();
  // Index 5 in a list cut to 4 entries becomes 3. For an empty list the inner max keeps the upper
  // bound at 0, so clamp gets a valid range and the index becomes 0.
  index = std::clamp(index, 0, std::max(0, static_cast<int>(mListMenuTxt.size()) - 1));
}

void EquipPanel::fill() {
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mListMenuTxt.size());
  // The last argument is 2, 3 or 4 for the first three levels; the fourth level is never filled,
  // as both callers skip it.
  mTouchMenu->Init(count, Selected(), static_cast<int>(menuStage) + 2);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Label(mListMenuTxt[static_cast<std::size_t>(i)]));
}

// Writes the details of the selection to the info label. The first menu and the list of gem kinds
// have none and leave the label as it is; the explanations set it to an empty text, as they are
// only spoken.
void EquipPanel::showInfo() {
  std::string text;
  switch (menuStage) {
    case Level::FirstMenu:
      return;
    case Level::SecondMenu:
      if (FirstChoice() == First::Property)
        text = getEquipEquipmentInfo(mSecondMenuIndex + 1, false, EquipmentProperty::AllProperty,
                                     false);
      else if (FirstChoice() == First::Gem)
        return;
      break;
    // The cast relies on the four parts having the values 1 to 4 in the order of kThirdProperty,
    // so index 0 must give BaseProperty.
    case Level::ThirdMenu:
      if (FirstChoice() == First::Property)
        text = getEquipEquipmentInfo(mSecondMenuIndex + 1, false,
                                     static_cast<EquipmentProperty>(mThirdMenuIndex + 1), false);
      else
        text = getGemInfo(mThirdMenuIndex + 1, false,
                          mSecondMenuIndex == static_cast<int>(GemType::Caishi), false);
      break;
    case Level::FourthMenu:
      text = mListMenuTxt.empty() ? std::string() : mListMenuTxt.front();
      break;
  }
  SetLabelText(txt_info, text);
}

// Speaks the selected entry. While mFirstTime is set, some levels put an introduction before it;
// the flag is cleared afterwards, so moving through the same menu speaks the entry alone. An empty
// menu ends in the logged branch, with the flag left set.
void EquipPanel::tips() {
  const int index = Selected();
  if (index < 0 || index >= static_cast<int>(mListMenuTTS.size())) {
    engine::Log::Error("[EquipPanel.tips] the menu has no entry " + std::to_string(index) +
                       ", level " + std::to_string(static_cast<int>(menuStage)));
    return;
  }
  const First first = FirstChoice();
  std::string text;
  switch (menuStage) {
    case Level::FirstMenu:
      if (mFirstTime) text = Utils::GetTTSText(TTS_EUIQPMENT_MENU) + ",";
      text += mListMenuTTS[static_cast<std::size_t>(index)];
      if (first == First::Equip)
        text += "," + Utils::GetTTSText(mEquipChange ? TTS_SOME_EQUIPMENT_TO_CHANGE
                                                     : TTS_NULL_EQUIPMENT_TO_CHANGE);
      break;
    case Level::SecondMenu:
      if (mFirstTime && first == First::Property)
        text = Utils::GetTTSText(TTS_EQUIPMENT_LIST) + ",";
      text += mListMenuTTS[static_cast<std::size_t>(index)];
      if (first == First::Explain) text += "," + hub::Guide().GetIntro(kFirstExplainIntro + index);
      break;
    case Level::ThirdMenu:
      if (mFirstTime && first == First::Gem) text = Utils::GetTTSText(TTS_EQUIPMENT_LIST) + ",";
      text += mListMenuTTS[static_cast<std::size_t>(index)];
      break;
    case Level::FourthMenu:
      text = mListMenuTTS[static_cast<std::size_t>(index)];
      break;
  }
  mFirstTime = false;
  SpeakTip(text);
}

void EquipPanel::RepeatTip() {
  // Setting the flag again makes the repeat include the introduction.
  mFirstTime = true;
  tips();
}

void EquipPanel::resetLabel() {
  SetLabelText(txt_info, "");
  SetLabelText(txt_tip, "");
}

void EquipPanel::Tip(const std::string& shown, const std::string& spoken) {
  SetLabelText(txt_tip, shown);
  SpeakTip(spoken);
}

void EquipPanel::Tip(int id) {
  Tip(Utils::GetString(id), Utils::GetTTSText(id));
}

// Restores the menu after a refused request. If the needed function is closed, the text for that
// replaces id as the reason. The fourth level gets no grid back because it never shows one.
void EquipPanel::Declined(int id, int function) {
  if (menuStage != Level::FourthMenu) ShowGrid();
  mCanDouble = true;
  if (shell::FunctionClosed(function))
    Tip(shell::ClosedFunctionText(false), shell::ClosedFunctionText(true));
  else
    Tip(id);
}

// --- Gestures ----------------------------------------------------------------------------

void EquipPanel::OnSelect(int index) {
  // Checked before the write, so a stray index from the touch menu cannot move the selection
  // outside both text lists.
  if (index < 0 || index >= static_cast<int>(mListMenuTxt.size())) return;
  Selected() = index;
  if (menuStage == Level::SecondMenu || menuStage == Level::ThirdMenu) showInfo();
  tips();
}

void EquipPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  const First first = FirstChoice();
  switch (menuStage) {
    case Level::FirstMenu:
      // With an empty list FirstChoice would report Equip, and the tap would start an equipment
      // change.
      if (mFirstMenuList.empty()) return;
      if (first == First::Equip) {
        if (!mEquipChange) {
          Tip(TTS_NULL_EQUIPMENT_TO_CHANGE);
          return;
        }
        // Lowered before the call, so that a result announced during the call is not overwritten
        // afterwards. On success nothing is raised here; OnEquipChanged does that.
        mCanDouble = false;
        HideBoth();
        if (!EquipmentMgr::Instance().AntoChangeBetterEquipment())
          Declined(TTS_NULL_EQUIPMENT_TO_CHANGE);
      } else if (first == First::Forge) {
        OpenChildScreen(kForgePanel, TTS_TIP_FORGE_IN_TEAM);
      } else if (first == First::Upgrade) {
        OpenChildScreen(kUpgradePanel, TTS_TIP_UPGRADE_IN_TEAM);
      } else {
        ProjectUtils::PlayAudioDoubleTap();
        enterSecondMenu();
      }
      return;
    case Level::SecondMenu:
      if (first == First::Gem) {
        ProjectUtils::PlayAudioDoubleTap();
        enterThirdMenu();
      } else if (first == First::Property) {
        // An empty slot has no parts to list, so the third level is never entered for it and the
        // player hears the reason instead.
        if (EquipmentMgr::Instance().GetEquipedEquipmentInfo(mSecondMenuIndex + 1) == nullptr) {
          Tip(TTS_TIP_NO_WEAR);
          return;
        }
        ProjectUtils::PlayAudioDoubleTap();
        enterThirdMenu();
      }
      // Explain: the explanation is part of the prompt.
      return;
    case Level::ThirdMenu: {
      if (first != First::Gem) return;
      const int slot = mThirdMenuIndex + 1;
      if (EquipmentMgr::Instance().GetEquipedEquipmentInfo(slot) == nullptr) {
        Tip(TTS_TIP_NO_WEAR);
        return;
      }
      const cfg::GemCfg* gem = FirstGemOf(mSecondMenuIndex, slot);
      GemEmbedState state = GemEmbedState::IsShort;
      // No level-1 gem of the kind for the slot, or no place of the kind on the worn piece:
      // there is nothing to offer.
      if (gem == nullptr ||
          EquipmentMgr::Instance().GetCanEmbedTip(gem->id, false, state).empty()) {
        Tip(TTS_TIP_CURRENT_NOT_EMBED);
        return;
      }
      // A full slot is answered here and does not open the fourth level. IsShort does open it,
      // provided the manager returned an offer text.
      if (state == GemEmbedState::IsFull) {
        Tip(Utils::GetString(TTS_GEM_LEVEL_FULL, {GemName(*gem, false)}),
            Utils::GetTTSText(TTS_GEM_LEVEL_FULL, {GemName(*gem, true)}));
        return;
      }
      // Must be stored before entering the fourth level, because buildTexts asks for the offer by
      // this id.
      mCurrentGemCfgId = gem->id;
      ProjectUtils::PlayAudioDoubleTap();
      enterFourthMenu();
      return;
    }
    case Level::FourthMenu:
      DoubleTapFourthMenu();
      return;
  }
}

void EquipPanel::DoubleTapFourthMenu() {
  const cfg::GemCfg* gem = cfg::GemCfg::Get(mCurrentGemCfgId);
  if (gem == nullptr) {
    engine::Log::Error("[EquipPanel.OnDoubleTap] no gem row, gemCfgId=" +
                       std::to_string(mCurrentGemCfgId));
    Tip(TTS_TIP_CURRENT_NOT_EMBED);
    return;
  }
  // Uses the state stored when the offer text was last built, so the action matches what the
  // player was told.
  if (Embeddable(EmbedState)) {
    mCanDouble = false;
    if (!EquipmentMgr::Instance().EmbedGem(mCurrentGemCfgId))
      Declined(TTS_TIP_CURRENT_NOT_EMBED, cfg::Function::Gem);
  } else if (EmbedState == GemEmbedState::IsFull) {
    Tip(Utils::GetString(TTS_GEM_LEVEL_FULL, {GemName(*gem, false)}),
        Utils::GetTTSText(TTS_GEM_LEVEL_FULL, {GemName(*gem, true)}));
  } else {
    // Reached when the gem can be neither embedded nor raised and the slot is not full, as with
    // IsShort: the tip joins the gem's name with its description text.
    Tip(GemName(*gem, false) + Utils::GetString(TTS_CAN) +
            texts::GetDesc("EquipPanel", mCurrentGemCfgId, false),
        GemName(*gem, true) + Utils::GetTTSText(TTS_CAN) +
            texts::GetDesc("EquipPanel", mCurrentGemCfgId, true));
  }
}

void EquipPanel::OpenChildScreen(const char* panel, int teamTip) {
  // The child screens open only outside a team; otherwise the tip is spoken and the menu stays
  // usable.
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    Tip(teamTip);
    return;
  }
  mCanDouble = false;
  HideBoth();
  ShowChildView(panel, -1, 0, false);
}

void EquipPanel::OnSwipeEnd(const engine::Gesture& g) {
  // deltaTime is scaled by 1000 before the comparison, so TOUCH_MIN_TIME acts as an upper limit: a
  // swipe of 0.2 counts as 200 and is dropped if that exceeds it.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME) || !mCanDouble)
    return;
  // Down closes everything from whichever level is open, while up goes back a single level and
  // hides the screen only from the first.
  if (g.swipe == engine::SwipeDirection::Down) {
    resetLabel();
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  switch (menuStage) {
    case Level::FirstMenu:
      Hide();
      return;
    case Level::SecondMenu:
      onBackFirstMenu();
      return;
    case Level::ThirdMenu:
      enterSecondMenu();
      return;
    case Level::FourthMenu:
      enterThirdMenu();
      return;
  }
}

// --- Announcements -----------------------------------------------------------------------

void EquipPanel::OnEquipChanged() {
  // The texts follow what was put on; the selection stays within them.
  buildTexts();
  // The grid was hidden when the change was requested, so it must be shown and refilled. This does
  // not go through enterLevel, which would reset the selection to 0.
  if (menuStage != Level::FourthMenu) {
    ShowGrid();
    fill();
  }
  mFirstTime = true;
  mCanDouble = true;
  tips();
  hub::Guide().Continue();
}

void EquipPanel::OnEmbedGemEnd() {
  // Entering the same level again fetches a new offer text and a new EmbedState, so the next
  // double tap acts on the slot as it is after the embed. Taps are allowed again only once that is
  // done.
  enterFourthMenu();
  mCanDouble = true;
  hub::Guide().Continue();
}

}  // namespace bag
