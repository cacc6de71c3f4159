/*
 * A spoken menu over the role's masks, driven by the stage in mMenu: the mask list, the action
 * grid of one mask, the list of owned mask items, a confirmation for replacing the worn mask, and
 * a wait while a result is spoken. Gestures move between stages or send a request through MaskMgr;
 * the answers come back through MaskEvent and are spoken, some of them leading back to the grid.
 * The two lists share one paged bar and the grid has its own widget. Code that changes the stage
 * sets mMenu before calling tips, because tips chooses its text by the stage.
 */
#include "features/masks/MaskPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/masks/MaskMgr.h"
#include "hub/IBag.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace masks {

using namespace mask::msg;

namespace {

MaskMgr& Mgr() {
  return MaskMgr::Instance();
}

// Has static lifetime because SpokenEntries returns a reference, which a local empty vector would
// leave dangling.
const std::vector<std::string> kNone;

// Gives 0 for an unknown state; fillMaskList takes 0 as no text and leaves the part after the
// comma empty.
int StateText(int state) {
  switch (state) {
    case MaskState::NoActivate:
      return MaskPanel::TTS_MASK_NOACTIVATE;
    case MaskState::Activate:
      return MaskPanel::TTS_MASK_ACTIVATE;
    case MaskState::Equiped:
      return MaskPanel::TTS_MASK_EQUIPED;
    default:
      return 0;
  }
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void MaskPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("MaskPanel");
  ViewManager::GetInstance().addView(this);
}

void MaskPanel::onInit() {
  InitMenuAndList();
}

void MaskPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  Join(MaskEvent::OnActivateOrAdd, [this](const SActivateOrAdd& m) {
    OnActivateOrAdd(m.isactivate, m.isexceedSixty, m.addtime);
  });
  Join(MaskEvent::OnEquipMask, [this](int result) { OnEquipMask(result); });
  Join(MaskEvent::OnRealquipMask, [this] { OnRealquipMask(); });
  Join(MaskEvent::OnUnEquipMask, [this](int result) { OnUnEquipMask(result); });
  Join(MaskEvent::OnCheckMaskLeftTime, [this](int time) { OnCheckMaskLeftTime(time); });
  // The paging callbacks test this handle before they touch the panel, so a panel that is gone
  // answers false instead of being used.
  engine::Handle<SpokenPanel> self(this);
  // The left swipe turns forward and always speaks. The right swipe passes on whether two fingers
  // were used, and a one-finger turn back stays silent.
  mNextToken =
      ui::TouchList::OnSwipeLeft2Fingers.Add([this, self] { return self && TurnPage(1, true); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool twoFingers) { return self && TurnPage(-1, twoFingers); });

  // The stage and index are set before the list is filled, since fillBar derives the page from the
  // index and tips reads both.
  mMenu = Menu::Menu;
  mMaskIndex = 0;
  mFirstInPage = false;
  ShowBar();
  fillMaskList();
  tips();
}

// Removes the two paging callbacks that onShow added by token, and zeroes the tokens so that no
// old one is kept for a later show.
void MaskPanel::onHide(ui::ViewType) {
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  mNextToken = mPrevToken = 0;
}

// --- State -------------------------------------------------------------------------------

int* MaskPanel::ListIndex() {
  // Returns a pointer so that TurnPage can move the index of whichever list is on the bar. Null
  // means the stage has no paged list, as in the grid, the confirmation and the wait.
  if (mMenu == Menu::Menu) return &mMaskIndex;
  if (mMenu == Menu::ActivateOrAdd) return &mMaskItemIndex;
  return nullptr;
}

// The names cross here: stage Menu speaks the masks, while stage Mask speaks the action menu of
// the chosen mask.
const std::vector<std::string>& MaskPanel::SpokenEntries() const {
  switch (mMenu) {
    case Menu::Menu:
      return mMaskTts;
    case Menu::Mask:
      return mMenuTts;
    case Menu::ActivateOrAdd:
      return mItemTts;
    default:
      return kNone;
  }
}

// The explanation entry has text but no id. With three masks the list has four entries, and index
// 3 is past mMaskIds and gives 0.
int MaskPanel::SelectedMask() const {
  return mMaskIndex >= 0 && mMaskIndex < static_cast<int>(mMaskIds.size())
             ? mMaskIds[static_cast<std::size_t>(mMaskIndex)]
             : 0;
}

void MaskPanel::tips() {
  std::string text;
  const std::vector<std::string>& list = SpokenEntries();
  // The grid's index is picked by stage because ListIndex is null there. A stage with neither gets
  // -1, which leaves the text empty.
  const int i = mMenu == Menu::Mask ? mMenuTypeIndex : ListIndex() ? *ListIndex() : -1;
  if (i >= 0 && i < static_cast<int>(list.size())) text = list[static_cast<std::size_t>(i)];
  // The page is announced once after a page turn; clearing the flag keeps later selections on that
  // page to the entry alone.
  if (mFirstInPage && ListIndex() != nullptr) {
    text = ProjectUtils::GetPageTips(mPage) + "," + text;
    mFirstInPage = false;
  }
  SpeakTip(text);
}

// --- Widgets -----------------------------------------------------------------------------

// The page holding `index` (brought into the list first); bar i shows entry page * 10 + i.
void MaskPanel::fillBar(const std::vector<std::string>& shown, int& index) {
  // Example with a ListCol of 10: 23 entries and index 25 give index 22, page 2, first entry 20,
  // three bars shown and bar 2 selected.
  const int col = ListCol();
  const int total = static_cast<int>(shown.size());
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp requires that it not
  // lie below the lower bound.
  index = std::clamp(index, 0, std::max(0, total - 1));
  mPage = index / col;
  // The index and page are already settled at this point, so selection and speech work even
  // without the widget.
  if (!mTouchList) return;
  const int first = mPage * col;
  const int count = std::clamp(total - first, 0, col);
  mTouchList->Init(count, index - first, true, true);
  for (int i = 0; i < count; ++i)
    mTouchList->SetLabel(i, shown[static_cast<std::size_t>(first + i)]);
}

// Returns whether the page changed. Going back from page 2 with a ListCol of 10, a one-finger
// swipe lands on entry 19, the last of page 1, and a two-finger swipe on entry 10, its first. At
// either end the index stays and the player is told.
bool MaskPanel::TurnPage(int step, bool speak) {
  int* index = ListIndex();
  if (index == nullptr) return false;
  const std::vector<std::string>& shown = mMenu == Menu::Menu ? mMaskTxt : mItemTxt;
  const int col = ListCol();
  const int pages = shell::Pager(static_cast<int>(shown.size()), col).Pages();
  const int page = mPage + step;
  if (page < 0 || page >= pages) {
    if (step < 0)
      ProjectUtils::AlreadyFirstPage();
    else
      ProjectUtils::AlreadyLastPage();
    return false;
  }
  // A one-finger swipe past the first bar selects the new page's last bar itself.
  *index = page * col + (step < 0 && !speak ? col - 1 : 0);
  // With speak false the flag stays set until the next call of tips, so the page is then announced
  // together with the selected entry.
  mFirstInPage = true;
  fillBar(shown, *index);
  if (speak) tips();
  return true;
}

// --- Lists -------------------------------------------------------------------------------

void MaskPanel::fillMaskList() {
  // The states are read from the manager at each fill, so coming back to the list shows what the
  // server has pushed since.
  mMaskIds.clear();
  mMaskTxt.clear();
  mMaskTts.clear();
  if (const cfg::MaskTypeCfg::List* rows = cfg::MaskTypeCfg::GetAllList()) {
    for (const auto& row : *rows) {
      const int state = Mgr().GetMaskState(row->id);
      const int stateId = StateText(state);
      mMaskIds.push_back(row->id);
      mMaskTxt.push_back(row->name + "," + (stateId ? Utils::GetString(stateId) : std::string()));
      mMaskTts.push_back(Utils::GetTTSText(row->name, row->namepinyin) + "," +
                         (stateId ? Utils::GetTTSText(stateId) : std::string()));
    }
  }
  // This must stay the last entry and must add no id: OnDoubleTap recognises it by its position,
  // and SelectedMask relies on the missing id.
  mMaskTxt.push_back(Utils::GetString(TTS_MASK_EXPLAIN));
  mMaskTts.push_back(Utils::GetTTSText(TTS_MASK_EXPLAIN));
  fillBar(mMaskTxt, mMaskIndex);
}

void MaskPanel::initMenu() {
  // The state changes just the wording of the first entry; both wordings lead to the same action,
  // ActivateOrAdd.
  const bool notActivated = Mgr().GetMaskState(SelectedMask()) == MaskState::NoActivate;
  mMenuTextIds = {notActivated ? TTS_ACTIVATE_MASK : TTS_ADD_MASK_TIME, TTS_EQUIP_MASK,
                  TTS_UNEQUIP_MASK, TTS_MASK_EFFECT, TTS_CHECK_MASK_TIME};
  // Runs parallel to mMenuTextIds: the action at a position must match the text at that position,
  // or a double tap does something other than what was spoken.
  mDicIndex2MenuType = {MenuType::ActivateOrAdd, MenuType::Equip, MenuType::UnEquip,
                        MenuType::MaskEffect, MenuType::MaskTime};
  mMenuTts.clear();
  for (int id : mMenuTextIds) mMenuTts.push_back(Utils::GetTTSText(id));
  const int count = static_cast<int>(mMenuTextIds.size());
  mMenuTypeIndex = std::clamp(mMenuTypeIndex, 0, count - 1);
  if (!mTouchMenu) return;
  mTouchMenu->Init(count, mMenuTypeIndex, MENU_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mMenuTextIds[static_cast<std::size_t>(i)]));
}

void MaskPanel::fillMaskItemLit() {
  const cfg::MaskTypeCfg* row = cfg::MaskTypeCfg::Get(SelectedMask());
  mItemIds.clear();
  mItemTxt.clear();
  mItemTts.clear();
  if (row != nullptr) {
    for (int id : cfg::MaskTypeCfg::ItemIds(*row)) {
      const std::int64_t count = hub::Bag().GetItemNum(id);
      // Items the player does not own are left out, so the three item lists stay parallel and hold
      // usable items.
      if (count <= 0) continue;
      const cfg::ItemCfg* item = cfg::ItemCfg::Get(id);
      if (item == nullptr) {
        engine::Log::Error("[MaskPanel.fillMaskItemLit] no item row, id=" + std::to_string(id));
        continue;
      }
      mItemIds.push_back(id);
      mItemTxt.push_back(Utils::GetString(TTS_MASK_ITEM, {item->name, count, item->desc}));
      mItemTts.push_back(Utils::GetTTSText(
          TTS_MASK_ITEM,
          {Utils::GetTTSText(item->name, item->namePinyin), Utils::GetNumberTTSText(count),
           Utils::GetTTSText(item->desc, item->descPinyin)}));
    }
  }
  // Returns before the stage changes, so the player stays on the action grid and can choose
  // something else.
  if (mItemIds.empty()) {
    SpeakTip(Utils::GetTTSText(TTS_NO_MASK_ITEM));
    return;
  }
  mMenu = Menu::ActivateOrAdd;
  mFirstInPage = false;
  ShowBar();
  // The item index is kept from an earlier visit and fillBar brings it into range: index 4 with
  // two items left becomes 1.
  fillBar(mItemTxt, mMaskItemIndex);
  tips();
}

// The action grid of the selected mask again (rebuilt: its first entry follows the state).
void MaskPanel::BackToMask() {
  // Keeps mMenuTypeIndex, so after a result or a step back the player stands on the action used
  // last. Opening a mask from the list sets it to 0 first.
  mMenu = Menu::Mask;
  ShowGrid();
  initMenu();
  tips();
}

void MaskPanel::BackToMenu() {
  mMenu = Menu::Menu;
  mFirstInPage = false;
  ShowBar();
  fillMaskList();
  tips();
}

// --- Gestures ----------------------------------------------------------------------------

void MaskPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case Menu::Menu:
      // The bar reports a position within the page: bar 3 on page 1, with a ListCol of 10, is
      // entry 13. The grid has no pages and its index is used as it comes.
      mMaskIndex = mPage * ListCol() + index;
      break;
    case Menu::ActivateOrAdd:
      mMaskItemIndex = mPage * ListCol() + index;
      break;
    case Menu::Mask:
      mMenuTypeIndex = index;
      break;
    default:
      break;
  }
  tips();
}

void MaskPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The duration is turned from seconds to milliseconds for the comparison; a slower movement is
  // not taken as a swipe.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  // Tested before the stage, so a swipe down closes the panel even while a result is being spoken.
  if (g.swipe == engine::SwipeDirection::Down) {
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  switch (mMenu) {
    case Menu::ActivateOrAdd:
    // Swiping up at the confirmation declines the replacement: it returns to the grid and sends
    // nothing.
    case Menu::RealEquip:
      BackToMask();
      return;
    case Menu::Mask:
      BackToMenu();
      return;
    case Menu::Menu:
      Hide();
      return;
    // NotDouble ends up here, so a swipe up is ignored until the result has been spoken and the
    // grid is back.
    default:
      return;
  }
}

void MaskPanel::OnDoubleTap() {
  // The explanation entry opens no further stage, so mMaskIndex can point at it in the mask list
  // alone and this test does not catch double taps in the later stages.
  if (mMaskIndex == static_cast<int>(mMaskTts.size()) - 1) {
    SpeakTip(Utils::GetTTSText(TTS_MASK_EXPLAIN_DETAIL));
    return;
  }
  const int mask = SelectedMask();
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = 0;
      BackToMask();
      return;
    case Menu::Mask: {
      if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mDicIndex2MenuType.size()))
        return;
      switch (mDicIndex2MenuType[static_cast<std::size_t>(mMenuTypeIndex)]) {
        case MenuType::ActivateOrAdd:
          // Sends nothing yet; the request goes out when an item is double-tapped in the list this
          // opens.
          fillMaskItemLit();
          return;
        case MenuType::Equip:
          Mgr().EquipMask(mask);
          return;
        case MenuType::UnEquip:
          Mgr().UnEquipMask(mask);
          return;
        case MenuType::MaskEffect:
          if (const cfg::MaskTypeCfg* row = cfg::MaskTypeCfg::Get(mask))
            Say(Utils::GetTTSText(row->maskeffect, row->maskeffectpinyin));
          return;
        case MenuType::MaskTime:
          Mgr().CheckMaskLeftTime(mask);
          return;
      }
      return;
    }
    // The stage stays as it is until the answer arrives, when OnActivateOrAdd takes over.
    case Menu::ActivateOrAdd:
      if (mMaskItemIndex >= 0 && mMaskItemIndex < static_cast<int>(mItemIds.size()))
        Mgr().ActivateOrAdd(mask, mItemIds[static_cast<std::size_t>(mMaskItemIndex)]);
      return;
    // The second double tap confirms the replacement that OnEquipMask asked about; the mask is
    // still the selected one, as this stage moves no index.
    case Menu::RealEquip:
      Mgr().RealquipMask(mask);
      return;
    default:
      return;
  }
}

// --- Server answers ----------------------------------------------------------------------

void MaskPanel::SpeakResult(const std::string& text, bool thenMask) {
  TTSInfoPtr info = SpeakTip(text);
  if (!thenMask) return;
  // Goes on also when the speech was refused or never reports its end.
  AfterSpeech("ResultSpoken", info, [this] {
    // The panel may have been closed while the result was spoken, and a hidden panel must not
    // bring its grid back.
    if (IsShow()) BackToMask();
  });
}

// Hides both widgets and enters the stage where double taps do nothing, so no second item can be
// used during the speech. Each outcome ends in BackToMask, which rebuilds the first entry for the
// new state.
void MaskPanel::OnActivateOrAdd(bool isactivate, bool isexceedSixty, int addtime) {
  mMenu = Menu::NotDouble;
  HideBoth();
  if (isexceedSixty)
    SpeakResult(Utils::GetTTSText(TTS_USE_EXCEED), true);
  else if (isactivate)
    SpeakResult(Utils::GetTTSText(TTS_ACTIVATE_SUCCESS), true);
  else
    SpeakResult(Utils::GetTTSText(TTS_ADDTIME_SUCCESS, {Utils::SecondToTime(addtime, true, false)}),
                true);
}

void MaskPanel::OnEquipMask(int result) {
  switch (result) {
    case SEquipMask::NoActivate:
      SpeakResult(Utils::GetTTSText(TTS_MASK_NO_ACTIVATE), false);
      return;
    case SEquipMask::HasEquiped:
      SpeakResult(Utils::GetTTSText(TTS_MASK_HAS_EQUIPED), false);
      return;
    case SEquipMask::OtherEquiped:
      // The one result that changes the stage: with the grid hidden, the next double tap confirms
      // and a swipe up declines. The others leave the grid in place, so they need no way back.
      mMenu = Menu::RealEquip;
      HideBoth();
      SpeakResult(Utils::GetTTSText(TTS_EQUIP_MASK_CONFIRM), false);
      return;
    case SEquipMask::Success:
      SpeakResult(Utils::GetTTSText(TTS_EQUIP_MASK_SUCCESS), false);
      return;
    default:
      // A result value not listed above gives an empty text and leaves the stage alone.
      SpeakResult(std::string(), false);
      return;
  }
}

void MaskPanel::OnRealquipMask() {
  // Returns to the grid after the speech, because asking for confirmation had hidden it.
  SpeakResult(Utils::GetTTSText(TTS_EQUIP_MASK_SUCCESS), true);
}

// No outcome changes the stage, so the grid stays usable while the answer is spoken.
void MaskPanel::OnUnEquipMask(int result) {
  switch (result) {
    case SUnEquipMask::NoActivate:
      SpeakResult(Utils::GetTTSText(TTS_MASK_NO_ACTIVATE), false);
      return;
    case SUnEquipMask::NoEquiped:
      SpeakResult(Utils::GetTTSText(TTS_NO_EQUIP_MASK), false);
      return;
    case SUnEquipMask::Success:
      SpeakResult(Utils::GetTTSText(TTS_UNEQUIP_MASK_SUCCESS), false);
      return;
    default:
      SpeakResult(std::string(), false);
      return;
  }
}

void MaskPanel::OnCheckMaskLeftTime(int time) {
  // 0 and negative values mean the mask is not activated; 1 second is the smallest value spoken as
  // a time.
  if (time < 1)
    SpeakResult(Utils::GetTTSText(TTS_MASK_NO_ACTIVATE), false);
  else
    SpeakResult(Utils::GetTTSText(TTS_MASK_LEFT_TIME, {Utils::SecondToTime(time, true, false)}),
                false);
}

}  // namespace masks
