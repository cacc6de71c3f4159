/*
 * Runs a touch and speech driven mount panel as a state machine: mMenu holds the open page, and
 * taps, swipes, page turns and step back each branch on it. A page opens by building parallel
 * shown and spoken text lists, putting the shown ones on the grid or the paged list, and letting
 * tips() speak the current entry, so both lists must keep the same order. Double taps send
 * requests through MountMgr; the replies come back as events joined in onShow, which store the new
 * data, speak the result and in most cases reopen a page. Index fields hold the selection of a
 * page, and mPage is shared by all the list pages, so it has to be set before a list is filled.
 */
#include "features/mounts/MountPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MountTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/SceneObject.h"
#include "features/mounts/MountAudio.h"
#include "features/mounts/MountMgr.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using namespace mount::msg;
using Events = mounts::MountEvent;
using mounts::MountMgr;

namespace {

constexpr int kMenuLevel = 2;

MountMgr& Mgr() {
  return MountMgr::Instance();
}

// Returns an empty string for an index outside the list, so a selection left over from a longer
// list yields no text instead of reading past the end.
std::string Line(const std::vector<std::string>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(i)];
}

// Negative numbers bypass GetNumberTTSText and come out as plain digits with a minus sign; zero
// and above get the spoken form.
std::string N(std::int64_t n) {
  return n < 0 ? std::to_string(n) : Utils::GetNumberTTSText(n);
}

std::string S(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetString(id, args);
}

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

// An id without a config row gives an empty name, so callers need no null check. The tts flag
// picks the form made from the name and its pinyin.
std::string MountName(int mountCfgId, bool tts) {
  const cfg::MountCfg* row = cfg::MountCfg::Get(mountCfgId);
  if (row == nullptr) return {};
  return tts ? Utils::GetTTSText(row->name, row->namePinyin) : row->name;
}

// Parts of a confirmation page: shown joined by lines, spoken joined by commas.
void JoinPage(const std::vector<std::pair<std::string, std::string>>& parts, std::string& shown,
              std::string& spoken) {
  shown.clear();
  spoken.clear();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      shown += "\n";
      spoken += ",";
    }
    shown += parts[i].first;
    spoken += parts[i].second;
  }
}

// Fills a grid level's kinds and texts from its cells (kind, text id) in order.
template <class Kind>
void BuildCells(std::initializer_list<std::pair<Kind, int>> cells, std::map<int, Kind>& kinds,
                std::vector<std::string>& shown, std::vector<std::string>& spoken) {
  kinds.clear();
  shown.clear();
  spoken.clear();
  for (const auto& [kind, text] : cells) {
    // The key is the size of the shown list before the push, which is the position this cell is
    // about to take: the third cell gets key 2. A tapped grid index can therefore be looked up in
    // the map directly.
    kinds[static_cast<int>(shown.size())] = kind;
    shown.push_back(S(text));
    spoken.push_back(T(text));
  }
}

}  // namespace

// --- Hooks -----------------------------------------------------------------------------------

void MountPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_info = Owner().Find("m_info");
  txt_info = Owner().Find("m_info/txt_info");
  // Missing nodes are logged and creation goes on; ShowInfo checks m_info before using it.
  if (m_info == nullptr || txt_info == nullptr)
    engine::Log::Error("[MountPanel.OnCreated] the layout lacks m_info/txt_info");
  ViewManager::GetInstance().addView(this);
}

void MountPanel::onInit() {
  InitMenuAndList();
}

// Connects gestures and mount events to their handlers before anything is requested or shown, then
// asks for the equipment data and goes straight on to the main menu with its first cell selected.
void MountPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool two) { return OnSwipeRight2Fingers(two); });
  Join(Events::OnSGetMount, [this] { OnSGetMount(); });
  Join(Events::OnSRideOrDown, [this](int status, int id) { OnSRideOrDown(status, id); });
  Join(Events::OnMountUpLevel, [this](std::int64_t exp, int level) { OnMountUpLevel(exp, level); });
  Join(Events::OnMountEquipUpLevel, [this](const MountEquipInfo& e) { OnMountEquipUpLevel(e); });
  Join(Events::OnMountEquipXiLian, [this](const MountEquipInfo& e) { OnMountEquipXiLian(e); });
  Join(Events::OnMountEquipXiLianConfirm,
       [this](const MountEquipInfo& e) { OnMountEquipXiLianConfirm(e); });
  Join(Events::OnMountEquipDecompose, [this] { OnMountEquipDecompose(); });
  Join(Events::OnMountEquipWears, [this] { OnMountEquipWears(); });
  Join(Events::OnMountEquipUnload, [this] { OnMountEquipUnload(); });
  Mgr().GetMountEquip();
  toMenu(true);
}

void MountPanel::onHide(ui::ViewType) {
  // A reply wait left running would later fire its timeout, which changes mMenu and speaks on a
  // panel that is already hidden.
  CancelDelay(mReplyWait);
  mAudio.reset();
}

// --- Layout ----------------------------------------------------------------------------------

void MountPanel::ShowInfo(bool show) {
  if (show) HideBoth();
  if (m_info != nullptr) m_info->SetActive(show);
}

void MountPanel::fillGrid(const std::vector<std::string>& shown, int index) {
  // Without a touch menu the labels are dropped, but the caller's texts and index stay set, so
  // tips() can still speak the entry.
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(shown.size()), index, kMenuLevel);
  for (std::size_t i = 0; i < shown.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), shown[i]);
}

void MountPanel::fillList(const std::vector<std::string>& shown, int index) {
  // FillListPage gets the whole text list plus mPage and returns the page count, which TurnPage
  // later uses as its bound. A page turn before the list is filled would work with the count of
  // the previous list.
  mPageNum = FillListPage(shown, mPage, index);
}

// --- Speech ----------------------------------------------------------------------------------

void MountPanel::tips() {
  const int c = ListCol();
  std::string text;
  switch (mMenu) {
    case Menu::Menu:
      text = Line(mMenuTypeTts, mMenuTypeIndex);
      break;
    case Menu::Caozuo:
      text = Line(mCaozuoTypeTts, mCaozuoIndex);
      break;
    case Menu::NotCaozuo:
      // While a ride request is pending there is nothing to select, so a tap stays silent.
      return;
    case Menu::CheckMount:
      // The page announcement is one-shot: the flag is set when a page is turned or the bag list
      // is opened, and cleared here, so moving between rows of the same page does not repeat it.
      if (mFirstInPage) {
        text = ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      // Rows are counted within the page, so the page offset is added. If a page held 5 rows, row
      // 2 on page 1 would be entry 2 + 1 * 5 = 7.
      text += Line(mMountListTts, mMountIndex + mPage * c);
      break;
    case Menu::MountExpItem:
      text = Line(mMountExpItemTts, mMountExpItemIndex);
      break;
    case Menu::UseExpItem:
      text = T(TTS_USE_NUM, {N(mUseMountExpItemNum)});
      break;
    case Menu::MountEquipPosition:
      text = Line(mMountEquipPositionTts, mMountEquipPositionIndex);
      break;
    case Menu::EquipDan:
      text = Line(mMountEquipDanTts, mMountEquipDanIndex);
      break;
    case Menu::NoEquipInfo:
      // The hint to choose a piece is spoken once, and just when the bag was opened to fill a
      // slot, not when it was opened from the main menu.
      if (!mNoEquipDanBag && mFirstSelectTts) {
        text = T(TTS_MOUNT_EQUIP_SELECT);
        mFirstSelectTts = false;
      }
      if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      text += Line(mNoMountEquipInfoTts, mNoMountEquipIndex + mPage * c);
      break;
    case Menu::EquipDanUplevel:
    case Menu::EquipDanUnLoad:
    case Menu::EquipDanDecompose:
      // These pages have no rows; the whole text that openPage joined is spoken again on each
      // call.
      text = mPageTts;
      break;
    case Menu::EquipDanWash:
      text = Line(mWashDanTts, mWashDanIndex);
      break;
  }
  SpeakTip(text);
}

void MountPanel::SayLong(const std::string& text) {
  SpeakTip(text);
}

// Speaks a result and returns to the operations grid afterwards. Setting mMenu here is also what
// ends the NotCaozuo state after a ride reply. Unlike toCaozuo it does not call tips(), so the
// result is not followed by a cell's text.
void MountPanel::PerformTts(const std::string& text) {
  ThenWhileShown(Say(text), [this] {
    mMenu = Menu::Caozuo;
    ShowGrid();
    initCaozuoType(mMountCfgId);
    fillCaozuoType();
  });
}

// --- Gestures --------------------------------------------------------------------------------

void MountPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = index;
      break;
    case Menu::Caozuo:
      mCaozuoIndex = index;
      break;
    case Menu::CheckMount:
      mMountIndex = index;
      break;
    case Menu::MountExpItem:
      mMountExpItemIndex = index;
      break;
    case Menu::MountEquipPosition:
      mMountEquipPositionIndex = index;
      break;
    case Menu::EquipDan:
      mMountEquipDanIndex = index;
      break;
    case Menu::NoEquipInfo:
      mNoMountEquipIndex = index;
      break;
    case Menu::EquipDanWash:
      mWashDanIndex = index;
      break;
    // The count page, the confirmation pages and the waiting state keep no row index, so the tap
    // changes nothing and just leads to tips().
    default:
      break;
  }
  tips();
}

void MountPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (!StandardSwipe(gesture)) return;
  switch (gesture.swipe) {
    case engine::SwipeDirection::Left:
      if (mMenu != Menu::UseExpItem) return;
      // The amount stays between 1 and the number held. With 3 held, right swipes go 1, 2, 3 and
      // then stay at 3, and left swipes stop at 1. The amount is spoken after each swipe, also at
      // a limit.
      if (mUseMountExpItemNum > 1) --mUseMountExpItemNum;
      tips();
      return;
    case engine::SwipeDirection::Right: {
      if (mMenu != Menu::UseExpItem) return;
      // An index outside the item list falls back to item 0 instead of reading beyond the vector.
      const int item =
          mMountExpItemIndex >= 0 && mMountExpItemIndex < static_cast<int>(mMountExpItemList.size())
              ? mMountExpItemList[static_cast<std::size_t>(mMountExpItemIndex)]
              : 0;
      if (mUseMountExpItemNum < hub::Bag().GetItemNum(item)) ++mUseMountExpItemNum;
      tips();
      return;
    }
    default:
      return;
  }
}

// On the confirmation pages of a piece of equipment a swipe down steps back as a swipe up does.
void MountPanel::OnSwipeDown() {
  if (mMenu == Menu::EquipDanUplevel || mMenu == Menu::EquipDanUnLoad ||
      mMenu == Menu::EquipDanDecompose)
    OnStepBack();
  else
    SpokenPanel::OnSwipeDown();
}

// Gives each page its way back. Equipment pages can be reached from a worn slot or from the bag,
// so mEquipDanFromMount and mNoEquipDanBag decide which of the two to return to.
void MountPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Caozuo:
      mMenu = Menu::CheckMount;
      ShowBar();
      // The list is built again rather than reused, because riding or levelling on the operations
      // grid can have changed the state and level texts.
      getMountList();
      fillMountList(mMountIndex);
      tips();
      return;
    case Menu::NotCaozuo:
      // Stepping back is ignored until the ride reply or its timeout has moved the panel on;
      // leaving earlier would let that late switch pull the user out of another page.
      return;
    case Menu::CheckMount:
      toMenu(false);
      return;
    case Menu::MountExpItem:
    case Menu::MountEquipPosition:
      // The page number is shared between lists, so it is cleared before leaving this one.
      mPage = 0;
      toCaozuo();
      return;
    case Menu::UseExpItem:
      // Drops a pending wait, since its timeout would otherwise throw the user from the item list
      // to the operations grid.
      CancelDelay(mReplyWait);
      mMenu = Menu::MountExpItem;
      mMountExpItemIndex = 0;
      ShowBar();
      fillMountExpItemList(mMountExpItemIndex);
      tips();
      return;
    case Menu::EquipDan:
      if (mEquipDanFromMount) {
        toEquipPosition(true);
      } else {
        getNoMountEquipInfo();
      }
      return;
    case Menu::NoEquipInfo:
      if (mNoEquipDanBag) {
        toMenu(false);
      } else {
        // The slot list is filled from mPage, which may have moved while paging through the bag.
        // The slot texts and the chosen slot are kept, as nothing was put on.
        mPage = 0;
        toEquipPosition(false);
      }
      return;
    case Menu::EquipDanUplevel:
      if (mEquipDanFromMount) {
        toEquipDan(true);
      } else {
        getNoMountEquipInfo();
      }
      return;
    case Menu::EquipDanUnLoad:
      toEquipDan(true);
      return;
    case Menu::EquipDanDecompose:
      toEquipDan(false);
      return;
    case Menu::EquipDanWash:
      // The flag is passed back unchanged, so the grid returns with the same fifth cell, unload or
      // decompose.
      toEquipDan(mEquipDanFromMount);
      return;
  }
}

bool MountPanel::OnSwipeLeft2Fingers() {
  return TurnPage(1);
}

bool MountPanel::OnSwipeRight2Fingers(bool) {
  return TurnPage(-1);
}

bool MountPanel::TurnPage(int step) {
  const std::optional<int> page = shell::TurnPage(mPage, step, mPageNum);
  // No value means the step leads to no other page; nothing is changed and the caller is told that
  // the turn did not happen.
  if (!page) return false;
  mPage = *page;
  mFirstInPage = true;
  // Only the two paged lists refill and speak; elsewhere the page number alone moves.
  if (mMenu == Menu::CheckMount) {
    // The row restarts at 0, since the old row may not exist on a shorter last page.
    mMountIndex = 0;
    fillMountList(mMountIndex);
    tips();
  } else if (mMenu == Menu::NoEquipInfo) {
    mNoMountEquipIndex = 0;
    fillNoMountEquipInfoList(mNoMountEquipIndex);
    tips();
  }
  return true;
}

void MountPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu:
      MenuDoubleTap();
      return;
    case Menu::CheckMount: {
      const int entry = mMountIndex + mPage * ListCol();
      // The last line is the explanation that getMountList appends after the mounts and has no id
      // of its own. With 3 mounts the ids are entries 0 to 2 and entry 3 is the explanation, so
      // this test has to come before the id lookup.
      if (entry == static_cast<int>(mMountListTts.size()) - 1) {
        SayLong(T(TTS_EXPLAIN_INFO));
        return;
      }
      if (entry < 0 || entry >= static_cast<int>(mMountIdList.size())) return;
      mMountCfgId = mMountIdList[static_cast<std::size_t>(entry)];
      mCaozuoIndex = 0;
      toCaozuo();
      return;
    }
    case Menu::Caozuo:
      CaozuoDoubleTap();
      return;
    case Menu::MountExpItem:
      if (mMountExpItemIndex < 0 ||
          mMountExpItemIndex >= static_cast<int>(mMountExpItemList.size()))
        return;
      mMenu = Menu::UseExpItem;
      HideBoth();
      ShowInfo(false);
      mUseMountExpItemNum = 1;
      tips();
      return;
    case Menu::UseExpItem:
      // A nonzero handle means a request is still waiting for its answer; a second double tap then
      // does not send the items again.
      if (mReplyWait != 0) return;
      if (mMountExpItemIndex < 0 ||
          mMountExpItemIndex >= static_cast<int>(mMountExpItemList.size()))
        return;
      // The wait starts only if the manager reports the request as sent. Otherwise the page stays
      // as it is and the user can try again.
      if (Mgr().MountUpLevel(mMountCfgId,
                             mMountExpItemList[static_cast<std::size_t>(mMountExpItemIndex)],
                             mUseMountExpItemNum))
        AwaitReply();
      return;
    case Menu::MountEquipPosition:
      PositionDoubleTap();
      return;
    case Menu::NoEquipInfo:
      NoEquipDoubleTap();
      return;
    case Menu::EquipDan:
      EquipDanDoubleTap();
      return;
    case Menu::EquipDanWash:
      WashDoubleTap();
      return;
    case Menu::EquipDanUplevel:
    case Menu::EquipDanUnLoad:
    case Menu::EquipDanDecompose:
      PageDoubleTap();
      return;
    case Menu::NotCaozuo:
      return;
  }
}

// --- Main menu and the mount list ------------------------------------------------------------

void MountPanel::initMenuType() {
  BuildCells<MenuType>({{MenuType::CheckMount, TTS_CHECK_MOUNT},
                        {MenuType::Dan, TTS_DAN_BAG},
                        {MenuType::Beast, TTS_BEAST}},
                       mDicIndex2MenuType, mMenuTypeTxt, mMenuTypeTts);
}

void MountPanel::fillMenuType() {
  fillGrid(mMenuTypeTxt, mMenuTypeIndex);
}

// Opens the main menu. Stepping back passes false so that the cell the user came through stays
// selected; a fresh start passes true.
void MountPanel::toMenu(bool resetIndex) {
  mMenu = Menu::Menu;
  if (resetIndex) mMenuTypeIndex = 0;
  ShowInfo(false);
  ShowGrid();
  initMenuType();
  fillMenuType();
  tips();
}

void MountPanel::MenuDoubleTap() {
  auto it = mDicIndex2MenuType.find(mMenuTypeIndex);
  if (it == mDicIndex2MenuType.end()) return;
  switch (it->second) {
    case MenuType::CheckMount:
      // This just asks for the data. The page changes in OnSGetMount when the answer arrives, so
      // until then the menu stays usable.
      Mgr().GetMount();
      return;
    case MenuType::Dan:
      // Marks the bag as opened for browsing: choosing a piece then opens its operations instead
      // of putting it on, and stepping back leads to the main menu.
      mNoEquipDanBag = true;
      mFirstSelectTts = false;
      getNoMountEquipInfo();
      return;
    case MenuType::Beast:
      // The child view is looked up first, so that this panel is not hidden when there is no view
      // type to take its place.
      if (ViewManager::Name2Type(kTroughPanel) == nullptr) {
        engine::NotAvailable("MountPanel.OnDoubleTap", kTroughPanel);
        return;
      }
      ShowChildView(kTroughPanel);
      Hide();
      return;
  }
}

void MountPanel::OnSGetMount() {
  mPage = 0;
  mMountIndex = 0;
  mMenu = Menu::CheckMount;
  ShowInfo(false);
  ShowBar();
  getMountList();
  fillMountList(mMountIndex);
  tips();
}

// Builds one entry per configured mount, owned or not, and the explanation line at the end.
// mMountIdList gets no id for that last line, so it is one shorter than the text lists. Without
// config rows the explanation is the sole entry.
void MountPanel::getMountList() {
  mMountIdList.clear();
  mMountListTxt.clear();
  mMountListTts.clear();
  if (const auto* rows = cfg::MountCfg::GetAllList()) {
    for (const auto& row : *rows) {
      const int id = row->id;
      mMountIdList.push_back(id);
      const int status = Mgr().GetMountStatus(id);
      // The level part carries its own trailing comma and stays empty for a mount that is not
      // owned, so the sentence gets no stray comma there.
      std::string levelTxt, levelTts;
      int state = TTS_NOT_GAIN, hint = TTS_MOUNT_GAIN_CONDITION;
      if (status != MountStatus::NotGain) {
        const MountInfo* m = Mgr().GetMountInfo(id);
        // An owned mount without details is listed with level 0 and progress 0 rather than left
        // out, which keeps the ids and texts aligned.
        const int level = m != nullptr ? m->level : 0;
        const int progress = m != nullptr ? m->produce_progress : 0;
        levelTxt = S(TTS_MOUNT_LEVEL_INFO, {level, progress}) + ",";
        levelTts = T(TTS_MOUNT_LEVEL_INFO, {N(level), N(progress)}) + ",";
        state = status == MountStatus::Riding ? TTS_RIDING : TTS_OWN;
        hint = TTS_MOUNT_DETAILS;
      }
      mMountListTxt.push_back(S(TTS_MOUNT_INFO, {row->name, levelTxt, S(state), S(hint)}));
      mMountListTts.push_back(T(TTS_MOUNT_INFO, {Utils::GetTTSText(row->name, row->namePinyin),
                                                 levelTts, T(state), T(hint)}));
    }
  }
  mMountListTxt.push_back(S(TTS_EXPLAIN));
  mMountListTts.push_back(T(TTS_EXPLAIN));
}

void MountPanel::fillMountList(int idx) {
  fillList(mMountListTxt, idx);
}

// --- Operations of a mount -------------------------------------------------------------------

void MountPanel::initCaozuoType(int mountCfgId) {
  mCaozuoTypeTxt.clear();
  mCaozuoTypeTts.clear();
  mDicIndex2CaozuoType.clear();
  auto add = [this](CaozuoType kind, const std::string& shown, const std::string& spoken) {
    mDicIndex2CaozuoType[static_cast<int>(mCaozuoTypeTxt.size())] = kind;
    mCaozuoTypeTxt.push_back(shown);
    mCaozuoTypeTts.push_back(spoken);
  };
  add(CaozuoType::Prop, S(TTS_MOUNT_PROP), T(TTS_MOUNT_PROP));
  const int status = Mgr().GetMountStatus(mountCfgId);
  const MountInfo* m = Mgr().GetMountInfo(mountCfgId);
  if (status == MountStatus::NotGain || m == nullptr) {
    add(CaozuoType::Condition, S(TTS_GAIN_CONDITION), T(TTS_GAIN_CONDITION));
    return;
  }
  const int need =
      Mgr().GetMountUpLevelNeedExp(mountCfgId, m->level, static_cast<std::int32_t>(m->exp));
  const std::string exp =
      need < 1 ? T(TTS_MOUNT_HAS_MAXLEVEL) : T(TTS_MOUNT_NEED_EXP_NEXTLEVEL, {N(need)});
  // The experience still needed, or the maximum level phrase when less than 1 is needed, is added
  // to the spoken text alone; the grid cell shows the short label.
  add(CaozuoType::UpLvel, S(TTS_MOUNT_UPLEVEL), T(TTS_MOUNT_UPLEVEL) + "，" + exp);
  add(CaozuoType::EquipDan, S(TTS_EQUIP_DAN), T(TTS_EQUIP_DAN));
  const int ride = status == MountStatus::Riding ? TTS_DOWN : TTS_RIDE;
  add(CaozuoType::RideOrDown, S(ride), T(ride));
}

void MountPanel::fillCaozuoType() {
  // The rebuilt grid can be shorter than the one the index came from: index 3 on a grid of two
  // cells becomes 1. The inner max keeps the upper bound from dropping to -1, below the lower
  // bound, which std::clamp does not allow.
  mCaozuoIndex =
      std::clamp(mCaozuoIndex, 0, std::max(0, static_cast<int>(mCaozuoTypeTxt.size()) - 1));
  fillGrid(mCaozuoTypeTxt, mCaozuoIndex);
}

void MountPanel::toCaozuo() {
  mMenu = Menu::Caozuo;
  ShowInfo(false);
  ShowGrid();
  initCaozuoType(mMountCfgId);
  fillCaozuoType();
  tips();
}

void MountPanel::CaozuoDoubleTap() {
  auto it = mDicIndex2CaozuoType.find(mCaozuoIndex);
  if (it == mDicIndex2CaozuoType.end()) return;
  switch (it->second) {
    case CaozuoType::Prop:
      SayLong(Mgr().GetMountAdditionTxt(mMountCfgId));
      return;
    case CaozuoType::UpLvel:
      getMountExpItem();
      return;
    case CaozuoType::EquipDan:
      toEquipPosition(true);
      return;
    case CaozuoType::RideOrDown:
      if (!Mgr().RideOrDown(mMountCfgId)) return;
      // Set after the request is accepted, this state makes taps, double taps and stepping back do
      // nothing until OnSRideOrDown or the timeout brings the grid back.
      mMenu = Menu::NotCaozuo;
      AwaitReply();
      return;
    case CaozuoType::Condition:
      if (const cfg::MountCfg* row = cfg::MountCfg::Get(mMountCfgId))
        Say(Utils::GetTTSText(row->getDesc, row->getDescPinyin));
      return;
  }
}

// Starts the timeout for a request. Any earlier wait is cancelled first, so that one timer at most
// runs. When it fires, it clears the handle, which lets a new request be sent, and reopens the
// operations grid, which is the way out of NotCaozuo when no answer comes.
void MountPanel::AwaitReply() {
  CancelDelay(mReplyWait);
  mReplyWait = DelayCall(static_cast<float>(kReplySeconds), [this] {
    mReplyWait = 0;
    engine::Log::Error("[MountPanel.AwaitReply] no reply for mount " + std::to_string(mMountCfgId));
    mMenu = Menu::Caozuo;
    ShowGrid();
    initCaozuoType(mMountCfgId);
    fillCaozuoType();
    SpeakTip(T(TTS_NO_REPLY));
  });
}

void MountPanel::ReplyCame() {
  CancelDelay(mReplyWait);
}

// Dismounting is announced at once. Mounting plays the mount's sound first and announces
// afterwards, so the operations grid returns only when the sound routine has finished. A mount
// without a config row uses audio id 0.
void MountPanel::OnSRideOrDown(int status, int mountCfgId) {
  ReplyCame();
  if (status != MountStatus::Riding) {
    PerformTts(T(TTS_HAS_WHAT, {T(TTS_DOWN)}));
    return;
  }
  const cfg::MountCfg* row = cfg::MountCfg::Get(mountCfgId);
  StartRoutine("ride", ridingAudioPlay(row != nullptr ? row->ridingAudio : 0,
                                       [this] { PerformTts(T(TTS_HAS_WHAT, {T(TTS_RIDE)})); }));
}

// The callback is taken by value, so the coroutine frame owns it across the co_await; a reference
// to the caller's temporary would dangle by the time the sound ends.
engine::Routine MountPanel::ridingAudioPlay(int audioId, std::function<void()> onFinish) {
  co_await playMountAudio(audioId, false);
  // Without a sound the reply is still said: the panel never stays without its operations.
  if (onFinish) onFinish();
}

// --- Experience items ------------------------------------------------------------------------

void MountPanel::getMountExpItem() {
  mMountExpItemList = hub::Bag().GetCanUpLevelMount();
  // With nothing to use, the panel speaks and returns before any page state is touched, so the
  // operations grid stays open.
  if (mMountExpItemList.empty()) {
    Say(T(TTS_NO_MOUNT_EXPDAN));
    return;
  }
  mMountExpItemTxt.clear();
  mMountExpItemTts.clear();
  for (int id : mMountExpItemList) {
    const cfg::ItemCfg* item = cfg::ItemCfg::Get(id);
    // An item without a config row is named by its id and still listed, which keeps the texts in
    // step with mMountExpItemList, whose index picks the item to use.
    const std::string name = item != nullptr ? item->name : std::to_string(id);
    const std::string spoken =
        item != nullptr ? Utils::GetTTSText(item->name, item->namePinyin) : name;
    const std::int64_t held = hub::Bag().GetItemNum(id);
    mMountExpItemTxt.push_back(S(TTS_MOUNT_EXPDAN_NUM, {name, std::to_string(held)}));
    mMountExpItemTts.push_back(T(TTS_MOUNT_EXPDAN_NUM, {spoken, N(held)}));
  }
  mMountExpItemIndex = 0;
  mPage = 0;
  mMenu = Menu::MountExpItem;
  ShowBar();
  fillMountExpItemList(mMountExpItemIndex);
  tips();
}

void MountPanel::fillMountExpItemList(int index) {
  fillList(mMountExpItemTxt, index);
}

// Joins up to two sentences: the experience gained if it is at least 1, and the new level if it is
// above 0. The operations grid is rebuilt afterwards, because the experience needed for the next
// level has changed.
void MountPanel::OnMountUpLevel(std::int64_t diffExp, int mountLevel) {
  ReplyCame();
  std::string text;
  if (diffExp >= 1) text = T(TTS_MOUNT_GETEXP, {MountName(mMountCfgId, true), N(diffExp)});
  if (mountLevel > 0) text += T(TTS_MOUNT_UPLEVEL_INFO, {N(mountLevel)});
  ThenWhileShown(Say(text), [this] {
    mCaozuoIndex = 0;
    toCaozuo();
  });
}

// --- Equipment: slots and the bag ------------------------------------------------------------

const cfg::MountEquipCfg* MountPanel::EquipCfg() const {
  return mMountEquipInfo ? cfg::MountEquipCfg::Get(mMountEquipInfo->cfg_id) : nullptr;
}

// tts chooses the sentence template and shownForms keeps display names inside it. (true, false)
// gives the text for the screen, (false, true) a fully spoken one, and (true, true), used for the
// bag list, a spoken template around display names. A missing config row leaves name and quality
// empty.
std::string MountPanel::EquipEntry(const MountEquipInfo& info, bool shownForms, bool tts) const {
  const cfg::MountEquipCfg* row = cfg::MountEquipCfg::Get(info.cfg_id);
  const bool spoken = tts && !shownForms;
  const std::string name = row == nullptr ? std::string()
                           : spoken       ? Utils::GetTTSText(row->name, row->namePinyin)
                                          : row->name;
  const std::string quality =
      row != nullptr ? MountMgr::GetMountEquipQualityTxt(row->quality, spoken) : std::string();
  const Utils::TextArgs args = {name, quality,
                                MountMgr::GetMountEquipProptypeTxt(info.fixed_attribute, spoken),
                                MountMgr::GetMountEquipProptypeTxt(info.random_attribute, spoken)};
  return tts ? T(TTS_MOUNT_EQUIP_INFO, args) : S(TTS_MOUNT_EQUIP_INFO, args);
}

void MountPanel::getMountEquipPosition() {
  mMountEquipPositionTxt.clear();
  mMountEquipPositionTts.clear();
  const MountInfo* m = Mgr().GetMountInfo(mMountCfgId);
  mMaxMountEquipCount = Mgr().GetMountMaxEquipCount(mMountCfgId);
  mOpenMountEquipCount = m != nullptr ? Mgr().GetMountOpenEquipCount(mMountCfgId, m->level) : 0;
  // Slots count from 1, while list rows count from 0. With 4 slots of which 2 are open, slots 1
  // and 2 name the worn piece or say that they are empty, and slots 3 and 4 name the level that
  // opens them. Without mount details the open count is 0 and every slot reads as locked.
  for (int p = 1; p <= mMaxMountEquipCount; ++p) {
    std::string shown = S(TTS_MOUNT_EQUIP_POSITION, {p}) + "，";
    std::string spoken = T(TTS_MOUNT_EQUIP_POSITION, {N(p)}) + ",";
    if (p <= mOpenMountEquipCount) {
      if (const MountEquipInfo* worn = Mgr().GetMountEquipInfo(mMountCfgId, p)) {
        shown += EquipEntry(*worn, true, false) + "，";
        spoken += EquipEntry(*worn, false, true) + ",";
      } else {
        shown += S(TTS_MOUNT_EQUIP_NO_EQUIP) + "，" + S(TTS_MOUNT_EQUIP_DOUBLE);
        spoken += T(TTS_MOUNT_EQUIP_NO_EQUIP) + "," + T(TTS_MOUNT_EQUIP_DOUBLE);
      }
    } else {
      const int level = Mgr().GetMountOpenEquipCountLevel(mMountCfgId, p);
      shown += S(TTS_MOUNT_EQUIP_NO_OPEN) + S(TTS_MOUNT_EQUIP_OPEN_LEVEL, {level});
      spoken += T(TTS_MOUNT_EQUIP_NO_OPEN) + T(TTS_MOUNT_EQUIP_OPEN_LEVEL, {N(level)});
    }
    mMountEquipPositionTxt.push_back(shown);
    mMountEquipPositionTts.push_back(spoken);
  }
}

void MountPanel::fillMountEquipPosition(int index) {
  fillList(mMountEquipPositionTxt, index);
}

// Pass true when the worn equipment may have changed or the list is entered anew: texts, page and
// selection start over. Pass false to return to the same slot with the texts already built.
void MountPanel::toEquipPosition(bool rebuild) {
  if (rebuild) {
    getMountEquipPosition();
    mPage = 0;
    mMountEquipPositionIndex = 0;
  }
  mMenu = Menu::MountEquipPosition;
  ShowInfo(false);
  ShowBar();
  fillMountEquipPosition(mMountEquipPositionIndex);
  tips();
}

void MountPanel::PositionDoubleTap() {
  // Row 0 stands for slot 1; the same shift is applied when a piece is put on.
  const int p = mMountEquipPositionIndex + 1;
  if (p < 1 || p > mMaxMountEquipCount) return;
  // Switches the bag to choosing for a slot, so that a double tap there puts the piece on.
  mNoEquipDanBag = false;
  if (const MountEquipInfo* worn = Mgr().GetMountEquipInfo(mMountCfgId, p)) {
    mMountEquipInfo = *worn;
    mMountEquipDanIndex = 0;
    toEquipDan(true);
    return;
  }
  if (mOpenMountEquipCount < p) {
    Say(T(TTS_MOUNT_EQUIP_NO_OPEN));
    return;
  }
  mFirstSelectTts = true;
  getNoMountEquipInfo();
}

// Opens the list of pieces that are not worn, used for browsing, for filling a slot and for
// returning after a piece was decomposed. The page state is changed only once the list is known to
// have entries.
void MountPanel::getNoMountEquipInfo() {
  mNoMountEquipInfoList = Mgr().GetNoMountEquipInfo();
  if (mNoMountEquipInfoList.empty()) {
    // After the last piece has been decomposed, mMenu still names its confirmation page, which
    // refers to a piece that is gone, so the panel goes to the main menu. From other pages it
    // speaks and stays where it is.
    if (mMenu == Menu::EquipDanDecompose) {
      toMenu(true);
    } else {
      Say(T(TTS_NO_MOUNT_EQUIP));
    }
    return;
  }
  mNoMountEquipInfoTxt.clear();
  mNoMountEquipInfoTts.clear();
  for (const MountEquipInfo& e : mNoMountEquipInfoList) {
    mNoMountEquipInfoTxt.push_back(EquipEntry(e, true, false));
    mNoMountEquipInfoTts.push_back(EquipEntry(e, true, true));
  }
  mFirstInPage = true;
  mPage = 0;
  mNoMountEquipIndex = 0;
  mMenu = Menu::NoEquipInfo;
  ShowInfo(false);
  ShowBar();
  fillNoMountEquipInfoList(mNoMountEquipIndex);
  tips();
}

void MountPanel::fillNoMountEquipInfoList(int idx) {
  fillList(mNoMountEquipInfoTxt, idx);
}

void MountPanel::NoEquipDoubleTap() {
  const int entry = mNoMountEquipIndex + mPage * ListCol();
  if (entry < 0 || entry >= static_cast<int>(mNoMountEquipInfoList.size())) return;
  const MountEquipInfo& piece = mNoMountEquipInfoList[static_cast<std::size_t>(entry)];
  if (mNoEquipDanBag) {
    mMountEquipInfo = piece;
    mMountEquipDanIndex = 0;
    toEquipDan(false);
    return;
  }
  // The list stays open until the reply arrives; OnMountEquipWears then leads back to the rebuilt
  // slots.
  Mgr().MountEquipWears(piece.equip_seq_id, mMountCfgId, mMountEquipPositionIndex + 1);
}

// --- Equipment: operations of a piece --------------------------------------------------------

void MountPanel::initEquipDanType(bool fromMount) {
  mEquipDanFromMount = fromMount;
  BuildCells<EquipDanType>(
      {{EquipDanType::CheckFixedProp, TTS_CHECK_FIXED_PROP},
       {EquipDanType::UpLevel, TTS_MOUNT_EQUIP_UPLEVEL},
       {EquipDanType::CheckRandomProp, TTS_CHECK_RANDOM_PROP},
       {EquipDanType::Wash, TTS_WASH_EQUIP},
       fromMount ? std::pair{EquipDanType::UnLoad, TTS_MOUNT_EQUIP_UNLOAD}
                 : std::pair{EquipDanType::Decompose, TTS_MOUNT_EQUIP_DECOMPOSE}},
      mDicIndex2EquipDanTypes, mMountEquipDanTxt, mMountEquipDanTts);
}

void MountPanel::fillEquipDanType() {
  fillGrid(mMountEquipDanTxt, mMountEquipDanIndex);
}

// Keeps mMountEquipDanIndex, so returning from a confirmation or the wash lands on the cell it was
// opened from. Callers that open a different piece set the index to 0 first.
void MountPanel::toEquipDan(bool fromMount) {
  mMenu = Menu::EquipDan;
  ShowInfo(false);
  ShowGrid();
  initEquipDanType(fromMount);
  fillEquipDanType();
  tips();
}

void MountPanel::EquipDanDoubleTap() {
  auto it = mDicIndex2EquipDanTypes.find(mMountEquipDanIndex);
  if (it == mDicIndex2EquipDanTypes.end() || !mMountEquipInfo) return;
  switch (it->second) {
    case EquipDanType::CheckFixedProp:
      SayLong(MountMgr::GetMountEquipProptypeTxt(mMountEquipInfo->fixed_attribute, true));
      return;
    case EquipDanType::UpLevel:
      // Looks up the level after the current one, so a piece at level 5 asks for level 6. An id
      // below 1 is treated as the limit, and the confirmation page is not opened.
      if (Mgr().GetMountEquipLevelId(mMountEquipInfo->cfg_id, mMountEquipInfo->level + 1) < 1) {
        Say(T(TTS_LEVEL_LIMIT));
        return;
      }
      openPage(Menu::EquipDanUplevel);
      return;
    case EquipDanType::CheckRandomProp:
      SayLong(MountMgr::GetMountEquipProptypeTxt(mMountEquipInfo->random_attribute, true));
      return;
    case EquipDanType::Wash:
      // The operations grid is already visible here, so it is just refilled with the wash cells,
      // without ShowGrid.
      mMenu = Menu::EquipDanWash;
      initWashDanType();
      fillWashDanType();
      tips();
      return;
    case EquipDanType::UnLoad:
      openPage(Menu::EquipDanUnLoad);
      return;
    case EquipDanType::Decompose:
      openPage(Menu::EquipDanDecompose);
      return;
  }
}

// Builds the confirmation text for an upgrade, unload or decompose as parts with a shown and a
// spoken form. A missing config row leaves its costs or drops out but the page still opens. Any
// other page value returns before the current page is altered.
void MountPanel::openPage(Menu page) {
  if (!mMountEquipInfo) return;
  const cfg::MountEquipCfg* row = EquipCfg();
  const cfg::MountEquipLevelCfg* level = cfg::MountEquipLevelCfg::Get(
      Mgr().GetMountEquipLevelId(mMountEquipInfo->cfg_id, mMountEquipInfo->level));
  std::vector<std::pair<std::string, std::string>> parts;
  auto both = [&](int id, const Utils::TextArgs& shown = {}, const Utils::TextArgs& spoken = {}) {
    parts.emplace_back(S(id, shown), T(id, spoken));
  };
  const int roleLevel = hub::Role().Level();
  auto drop = [&](int dropId) {
    parts.emplace_back(Utils::GetDropInfo(dropId, roleLevel, false, false, true),
                       Utils::GetDropInfo(dropId, roleLevel, true, false, true));
  };
  switch (page) {
    case Menu::EquipDanUplevel: {
      const std::vector<cfg::MoneyBean> money =
          level ? std::vector<cfg::MoneyBean>{level->upLevelCostMoney}
                : std::vector<cfg::MoneyBean>{};
      const std::vector<cfg::ItemCfgIdNum> items =
          level ? level->upLevelCostItem : std::vector<cfg::ItemCfgIdNum>{};
      both(TTS_MOUNT_EQUIP_UPLEVEL);
      both(TTS_MOUNT_EQUIP_CURLEVEL, {mMountEquipInfo->level}, {N(mMountEquipInfo->level)});
      both(TTS_MOUNT_EQUIP_UPLEVEL_COSTINFO,
           {MountMgr::GetCostCurrencyTxt(money, false), MountMgr::GetCostItemTxt(items, false)},
           {MountMgr::GetCostCurrencyTxt(money, true), MountMgr::GetCostItemTxt(items, true)});
      both(TTS_DOUBLE_OR_SKIP);
      break;
    }
    case Menu::EquipDanUnLoad: {
      const std::vector<cfg::ItemCfgIdNum> items =
          row ? row->unloadCostItem : std::vector<cfg::ItemCfgIdNum>{};
      both(TTS_MOUNT_EQUIP_UNLOAD_TITLE);
      both(TTS_MOUNT_EQUIP_UNLOAD_COSTITEM, {MountMgr::GetCostItemTxt(items, false)},
           {MountMgr::GetCostItemTxt(items, true)});
      both(TTS_MOUNT_EQUIP_UNLOAD_DOUBLEORSKIP);
      break;
    }
    case Menu::EquipDanDecompose:
      both(TTS_MOUNT_EQUIP_DECOMPOSE_TITLE);
      // Two sources are listed: the drop of the piece itself and the drop belonging to its current
      // level. Each is skipped on its own if its row is missing.
      if (row != nullptr) drop(row->decomposeDropId);
      if (level != nullptr) drop(level->decomposeDropId);
      both(TTS_MOUNT_EQUIP_DECOMPOSE_DOUBLEORSKIP);
      break;
    default:
      return;
  }
  JoinPage(parts, mPageText, mPageTts);
  // The page and its spoken text have to be set before tips(), which reads both.
  mMenu = page;
  ShowInfo(true);
  SetLabelText(txt_info, mPageText);
  tips();
}

// Sends the request the open page stands for. The page is left by the matching reply handler, not
// here.
void MountPanel::PageDoubleTap() {
  if (!mMountEquipInfo) return;
  const std::string& id = mMountEquipInfo->equip_seq_id;
  switch (mMenu) {
    case Menu::EquipDanUplevel:
      Mgr().MountEquipUpLevel(id);
      return;
    case Menu::EquipDanUnLoad:
      Mgr().MountEquipUnload(id);
      return;
    case Menu::EquipDanDecompose:
      Mgr().MountEquipDecompose(id);
      return;
    default:
      return;
  }
}

// --- Equipment: the wash ---------------------------------------------------------------------

void MountPanel::initWashDanType() {
  mWashDanTxt.clear();
  mWashDanTts.clear();
  mDicIndex2WashDanType.clear();
  const cfg::MountEquipCfg* row = EquipCfg();
  const std::vector<cfg::ItemCfgIdNum> items =
      row ? row->xiLianCostItem : std::vector<cfg::ItemCfgIdNum>{};
  const std::vector<cfg::MoneyBean> money =
      row ? row->xiLianCostMoney : std::vector<cfg::MoneyBean>{};
  auto add = [this](WashDanType kind, const std::string& shown, const std::string& spoken) {
    mDicIndex2WashDanType[static_cast<int>(mWashDanTxt.size())] = kind;
    mWashDanTxt.push_back(shown);
    mWashDanTts.push_back(spoken);
  };
  add(WashDanType::Wash,
      S(TTS_MOUNT_EQUIP_WASH) + MountMgr::GetCostItemTxt(items, false) +
          MountMgr::GetCostCurrencyTxt(money, false),
      T(TTS_MOUNT_EQUIP_WASH) + MountMgr::GetCostItemTxt(items, true) +
          MountMgr::GetCostCurrencyTxt(money, true));
  add(WashDanType::CheakNew, S(TTS_CHEAK_NEW), T(TTS_CHEAK_NEW));
  add(WashDanType::CheakOriginal, S(TTS_CHEAK_ORIGINAL), T(TTS_CHEAK_ORIGINAL));
  add(WashDanType::ReserveNew, S(TTS_RESERVE_NEW), T(TTS_RESERVE_NEW));
}

void MountPanel::fillWashDanType() {
  fillGrid(mWashDanTxt, mWashDanIndex);
}

void MountPanel::WashDoubleTap() {
  auto it = mDicIndex2WashDanType.find(mWashDanIndex);
  if (it == mDicIndex2WashDanType.end() || !mMountEquipInfo) return;
  switch (it->second) {
    case WashDanType::Wash:
      Mgr().MountEquipXiLian(mMountEquipInfo->equip_seq_id);
      return;
    case WashDanType::CheakNew:
      // New attributes exist between a wash and their confirmation. With none stored, there is
      // nothing to read out here and nothing to keep below, so no confirmation request is sent.
      if (mMountEquipInfo->new_random_attribute.empty()) {
        Say(T(TTS_NULL_NEW_ATTRIBUTES));
      } else {
        SayLong(MountMgr::GetMountEquipProptypeTxt(mMountEquipInfo->new_random_attribute, true));
      }
      return;
    case WashDanType::CheakOriginal:
      SayLong(MountMgr::GetMountEquipProptypeTxt(mMountEquipInfo->random_attribute, true));
      return;
    case WashDanType::ReserveNew:
      if (mMountEquipInfo->new_random_attribute.empty()) {
        Say(T(TTS_NULL_NEW_ATTRIBUTES));
      } else {
        Mgr().MountEquipXiLianConfirm(mMountEquipInfo->equip_seq_id);
      }
      return;
  }
}

// --- Equipment: replies ----------------------------------------------------------------------

void MountPanel::OnMountEquipUpLevel(const MountEquipInfo& info) {
  // The stored piece is replaced before the grid reopens, so the next upgrade check and cost page
  // use the new level instead of the old one.
  mMountEquipInfo = info;
  ThenWhileShown(Say(T(TTS_MOUNT_EQUIP_UNLEVEL_SUCCESS)),
                 [this] { toEquipDan(mEquipDanFromMount); });
}

// Leaves the wash grid open. Replacing the stored piece is what makes the freshly rolled
// attributes available to the cells that read or keep them.
void MountPanel::OnMountEquipXiLian(const MountEquipInfo& info) {
  StartRoutine("wash", playMountAudio(cfg::Consts::MOUNT_WASH_AUDIO_EFFECT, true));
  mMountEquipInfo = info;
  Say(T(TTS_MOUNT_EQUIP_WASH_SUCCESS));
}

void MountPanel::OnMountEquipXiLianConfirm(const MountEquipInfo& info) {
  // From here on the cells work with the piece as the server returned it after saving; the wash
  // grid stays open.
  mMountEquipInfo = info;
  Say(T(TTS_SAVE_SUCCESSFUL));
}

void MountPanel::OnMountEquipDecompose() {
  // mMenu is left on the decompose page until the list is fetched, since getNoMountEquipInfo uses
  // it to detect that the last piece is gone.
  ThenWhileShown(Say(T(TTS_MOUNT_EQUIP_DECOMPOSE_SUCCESS)), [this] { getNoMountEquipInfo(); });
}

void MountPanel::OnMountEquipWears() {
  // The slot texts were built before the piece was put on, so they are rebuilt rather than shown
  // again.
  ThenWhileShown(Say(T(TTS_MOUNT_EQUIP_WEAR_SUCCESS)), [this] { toEquipPosition(true); });
}

void MountPanel::OnMountEquipUnload() {
  ThenWhileShown(Say(T(TTS_MOUNT_EQUIP_UNLOAD_SUCCESS)), [this] { toEquipPosition(true); });
}

// Plays a sound through mAudio, which onHide resets. With holdTip the end of the tip is moved to
// the end of the sound: a 2.5 second sound starting at real time 100 sets it to 102.5. The wash
// asks for this; the ride sound does not, as its words follow after it.
engine::Routine MountPanel::playMountAudio(int audioId, bool holdTip) {
  co_await mounts::PlayMountAudio(audioId, mAudio, [this, holdTip](double length) {
    if (holdTip) SetTipEnd(engine::Clock::RealTime() + length);
  });
}
