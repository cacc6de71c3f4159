/*
 * Lists the formulas known for one place, speaks the chosen one with its needed and held items,
 * and asks the bag to compose a number of sets of it. Control runs through mMenu: a double tap in
 * Menu leads to SelcetNum, where swipes set the count, and another leads to Comppund, which waits
 * for the answer. The answer is spoken first, and the formulas are read again and the menu
 * restored once that speech ends. mPage and mMenuIndex together point into mMsgFormulas, so they
 * have to be brought back into range by fillInit whenever the list is rebuilt.
 */
#include "features/bag/FormulaPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/bag/ItemMsg.h"
#include "hub/IBag.h"
#include "hub/ItemEvent.h"
#include "shell/ClosedFunction.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace bag {

namespace {

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

std::string Text(int id, bool isTTS, const Utils::TextArgs& args = {}) {
  return isTTS ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

// A missing row is logged and gives an empty name, so the sentence around it is still built.
std::string ItemName(int itemId, bool isTTS) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemId);
  if (item == nullptr) {
    engine::Log::Error("[FormulaPanel.ItemName] no item row, itemId=" + std::to_string(itemId));
    return {};
  }
  return isTTS ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

// Zero means the place has no heading; fillFormulaInfo then leaves the headline label as it is.
int Heading(int place) {
  switch (place) {
    case FormulaPanel::Bag:
      return FormulaPanel::TTS_BAG_HEADING;
    case FormulaPanel::RunActivity:
      return FormulaPanel::TTS_RUN_ACTIVITY_HEADING;
    case FormulaPanel::Cannibal:
      return FormulaPanel::TTS_CANNIBAL_HEADING;
    case FormulaPanel::BuddyTower:
      return FormulaPanel::TTS_BUDDYTOWER_HEADING;
    default:
      return 0;
  }
}

// Zero means no introduction, and tips then goes straight to the selected formula.
int Intro(int place) {
  switch (place) {
    case FormulaPanel::Bag:
      return FormulaPanel::TTS_BAG_MENU;
    case FormulaPanel::RunActivity:
      return FormulaPanel::TTS_RUN_ACTIVITY_MENU;
    case FormulaPanel::Cannibal:
      return FormulaPanel::TTS_CANNIBAL_MENU;
    case FormulaPanel::BuddyTower:
      return FormulaPanel::TTS_BUDDYTOWER_MENU;
    default:
      return 0;
  }
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void FormulaPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("FormulaPanel");
  m_item_info = Owner().Find("m_item_info");
  m_item_info_menu = Owner().Find("m_item_info/m_item_info_menu");
  if (m_item_info_menu) {
    auto* info = AddComponentIfNotExist<ui::GItemInfoMenu>(m_item_info_menu);
    if (info) {
      txt_headline = info->txt_headline;
      txt_info = info->txt_info;
    }
  } else {
    engine::Log::Error("[FormulaPanel.OnCreated] the layout lacks m_item_info_menu");
  }
  ViewManager::GetInstance().addView(this);
}

void FormulaPanel::onInit() {
  InitMenuAndList();
}

void FormulaPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null instead of throwing when the parameter is empty or
  // holds another type, so the place must be passed as exactly an int.
  const int* place = std::any_cast<int>(&param);
  if (place == nullptr) {
    engine::Log::Error("[FormulaPanel.onShow] opened without a place");
    Hide();
    return;
  }
  mParam = *place;
  mMsgFormulas = hub::Bag().GetFormulaListWithLocation(mParam);
  // Positions in this vector are what the bars stand for, so each reload sorts the same way to
  // keep a formula's place predictable.
  std::sort(mMsgFormulas.begin(), mMsgFormulas.end(), FormulaComparer{});
  if (mMsgFormulas.empty()) {
    Hide();
    return;
  }
  // Control and gestures are taken only once there is something to list; both early exits above
  // leave before anything is joined.
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  Join(ItemEvent::OnCompose, [this](const item::msg::SCompose& m) {
    OnCompose(ComposeAnswer{m.result, m.formulaId});
  });
  Join(ItemEvent::OnFormulaChange, [this](int id, bool isAdd) { OnFormulaChange(id, isAdd); });
  // The two-finger events are static members of the touch list, not joined through the panel. The
  // handle makes a late call return false once the panel is gone, and the tokens let onHide take
  // the handlers out.
  engine::Handle<SpokenPanel> self(this);
  mNextToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [this, self] { return self && OnSwipeLeft2Fingers(); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool twoFingers) { return self && OnSwipeRight2Fingers(twoFingers); });

  ShowList(true);
  // Flags, page and selection are reset before fillInit, because the texts filled and spoken below
  // are looked up through them.
  mIsFormula = false;
  mIsChange = false;
  mMenu = Menu::Menu;
  mPage = 0;
  mMenuIndex = 0;
  fillInit(0);
  fillFormulaInfo();
  tips();
}

void FormulaPanel::onHide(ui::ViewType) {
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  mNextToken = mPrevToken = 0;
}

void FormulaPanel::RepeatTip() {
  // Makes the repeated tip start with the introduction of the place again.
  mFristTime = true;
  if (mMenu == Menu::Menu) {
    tips();
  } else {
    // Nothing is heard while a count is chosen or an answer awaited: count from now.
    RestartTipCount();
  }
}

// --- The list ----------------------------------------------------------------------------

const FormulaInfo* FormulaPanel::CurrentFormula() const {
  // The selection counts within the page. With 5 bars to a page, page 1 and bar 2 mean entry 2 + 1
  // * 5 = 7. A position outside the list gives null, which callers have to expect.
  const std::int64_t i =
      static_cast<std::int64_t>(mMenuIndex) + static_cast<std::int64_t>(mPage) * ListCol();
  if (i < 0 || i >= static_cast<std::int64_t>(mMsgFormulas.size())) return nullptr;
  return &mMsgFormulas[static_cast<std::size_t>(i)];
}

const cfg::FormulaCfg* FormulaPanel::CurrentRow() const {
  const FormulaInfo* formula = CurrentFormula();
  if (formula == nullptr) return nullptr;
  const cfg::FormulaCfg* row = cfg::FormulaCfg::Get(formula->formulaId);
  if (row == nullptr)
    engine::Log::Error("[FormulaPanel.CurrentRow] no formula row, formulaId=" +
                       std::to_string(formula->formulaId));
  return row;
}

bool FormulaPanel::ReloadFormulas() {
  // Reads the known set anew and hides the panel when nothing is left. On false the caller must
  // stop, since there is no entry to show.
  mMsgFormulas = hub::Bag().GetFormulaListWithLocation(mParam);
  std::sort(mMsgFormulas.begin(), mMsgFormulas.end(), FormulaComparer{});
  if (!mMsgFormulas.empty()) return true;
  Hide();
  return false;
}

bool FormulaPanel::IsItemEnough(const cfg::FormulaCfg& formula, std::int64_t n) const {
  // Tells whether the bag covers n sets of every ingredient: at 3 pieces a set, n = 4 asks for 12.
  // The product is taken in 64 bits so that a large count cannot overflow. A formula without
  // ingredients always passes.
  for (const cfg::ItemCfgIdNum& need : formula.listItemCfgIdNum) {
    if (hub::Bag().GetItemNum(need.id) < n * static_cast<std::int64_t>(need.num)) return false;
  }
  return true;
}

// Shows the bars of the current page; a page or selection past a list that became shorter is
// brought back into it.
void FormulaPanel::fillInit(int index) {
  const shell::Pager pager(static_cast<int>(mMsgFormulas.size()), ListCol());
  mPageNum = pager.Pages();
  // The page is corrected before its first entry and size are read, as both depend on it.
  mPage = pager.Within(mPage);
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  // The inner max keeps the upper bound at 0 for an empty page; std::clamp requires that it not
  // lie below the lower one.
  mMenuIndex = std::clamp(index, 0, std::max(0, count - 1));
  // Page and selection are already in range here, so the info text works even without a touch
  // list.
  if (!mTouchList) return;
  mTouchList->Init(count, mMenuIndex, true, true);
  for (int i = 0; i < count; ++i) {
    const cfg::FormulaCfg* row =
        cfg::FormulaCfg::Get(mMsgFormulas[static_cast<std::size_t>(first + i)].formulaId);
    // A formula without a row still gets a bar, holding just the comma, so that bar numbers keep
    // matching the entries.
    mTouchList->SetLabel(i, (row ? row->name : std::string()) + ",");
  }
}

void FormulaPanel::fillFormulaInfo() {
  if (const int heading = Heading(mParam)) SetLabelText(txt_headline, Utils::GetString(heading));
  SetLabelText(txt_info, getItemInfo(false));
}

std::string FormulaPanel::getItemInfo(bool isTTS) const {
  const FormulaInfo* formula = CurrentFormula();
  const cfg::FormulaCfg* row = CurrentRow();
  if (formula == nullptr || row == nullptr) return {};
  const std::string end = isTTS ? "。" : "\n";
  std::string out = (isTTS ? Utils::GetTTSText(row->name, row->namePinyin) : row->name) + end;
  // A start time of 0 or less means no time line at all. Otherwise the bag names start and end,
  // while other places do so only for a window shorter than OPEN_ENDED_WINDOW and name the start
  // alone for a longer one.
  if (formula->startTime > 0) {
    const std::string start = Utils::GetOneTime(formula->startTime, isTTS, true);
    const std::string stop = Utils::GetOneTime(formula->endTime, isTTS, true);
    if (IsBag())
      out += Text(TTS_HECHENG_TIME, isTTS, {start, stop});
    else if (formula->endTime - formula->startTime < OPEN_ENDED_WINDOW)
      out += Text(TTS_TIME, isTTS, {start, stop});
    else
      out += Text(TTS_HECHENG_KAISHI_TIME, isTTS, {start});
  }
  out += Text(IsBag() ? TTS_HECHENG : TTS_DUIHUAN, isTTS);
  if (!isTTS) out += "\n";
  for (const cfg::ItemCfgIdNum& need : row->listItemCfgIdNum) {
    const std::int64_t held = hub::Bag().GetItemNum(need.id);
    out += ItemName(need.id, isTTS) + end;
    out += Text(TTS_NEDD_NUM, isTTS, {isTTS ? N(need.num) : std::to_string(need.num)}) + end;
    out += Text(TTS_HAVE_NUM, isTTS, {isTTS ? N(held) : std::to_string(held)}) + end;
  }
  if (isTTS) out += Text(IsBag() ? TTS_DOUBLE_HECHENG : TTS_DOUBLE_DUIHUAN, true);
  return out;
}

void FormulaPanel::tips() {
  // While an answer is awaited nothing is spoken, so whoever returns to the list must set mMenu
  // back to Menu before calling this.
  if (mMenu == Menu::Comppund) return;
  if (mMenu == Menu::SelcetNum) {
    SpeakTip(std::string());
    return;
  }
  std::string text;
  // The introduction goes before the page number. When both are due, mFirstInPage stays set and
  // the page is named by a later tip.
  if (mFristTime) {
    if (const int intro = Intro(mParam)) text = Utils::GetTTSText(intro);
  } else if (mFirstInPage) {
    text = ProjectUtils::GetPageTips(mPage);
    mFirstInPage = false;
  }
  if (const cfg::FormulaCfg* row = CurrentRow())
    text += Utils::GetTTSText(row->name, row->namePinyin) + "," + getItemInfo(true);
  SpeakTip(text);
}

void FormulaPanel::ShowList(bool show) {
  if (m_menus) m_menus->SetActive(false);
  if (m_list) m_list->SetActive(show);
  if (m_item_info) m_item_info->SetActive(show);
}

void FormulaPanel::BackToMenu(bool firstFormula) {
  ShowList(true);
  mPage = 0;
  // Without firstFormula the bar number is kept on the first page: bar 3 of page 2 becomes bar 3
  // of page 0, or the last bar if that page is shorter.
  if (firstFormula) mMenuIndex = 0;
  mMenu = Menu::Menu;
  mFristTime = true;
  fillInit(mMenuIndex);
  fillFormulaInfo();
  tips();
}

// --- Gestures ----------------------------------------------------------------------------

void FormulaPanel::OnTouchSelect(int inc) {
  // Outside the menu the index is ignored, so the formula being composed cannot change under the
  // chosen count.
  if (mMenu == Menu::Menu) mMenuIndex = inc;
  mFristTime = false;
  fillFormulaInfo();
  tips();
}

bool FormulaPanel::OnSwipeLeft2Fingers() {
  // TurnPage gives no value when there is no page to turn to; nothing is changed then and false is
  // returned.
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  if (mMenu == Menu::Menu) mMenuIndex = 0;
  fillInit(0);
  fillFormulaInfo();
  tips();
  return true;
}

bool FormulaPanel::OnSwipeRight2Fingers(bool twoFingers) {
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  if (mMenu == Menu::Menu) mMenuIndex = 0;
  fillInit(0);
  fillFormulaInfo();
  // A one-finger swipe past the first bar: the list selects the new page's last bar itself
  // and reports it through OnTouchSelect, which speaks the tip.
  if (twoFingers) tips();
  return true;
}

void FormulaPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu: {
      const cfg::FormulaCfg* row = CurrentRow();
      if (row == nullptr) return;
      for (const cfg::ItemCfgIdNum& need : row->listItemCfgIdNum) {
        const std::int64_t held = hub::Bag().GetItemNum(need.id);
        // Stops at the first ingredient that falls short and says how many are missing: needing 5
        // and holding 2 speaks 3.
        if (held < need.num) {
          Say(Utils::GetTTSText(IsBag() ? TTS_HECHENG_LOSE : TTS_DUIHUAN_LOSE,
                                {ItemName(need.id, true), N(need.num - held)}));
          return;
        }
      }
      // One set has just been checked against the bag, so the count may start at 1.
      mSelectNum = 1;
      Say(Utils::GetTTSText(TTS_CURNUM_COMPOUND, {N(1)}));
      mMenu = Menu::SelcetNum;
      if (m_list) m_list->SetActive(false);
      if (m_item_info) m_item_info->SetActive(false);
      return;
    }
    case Menu::SelcetNum: {
      const FormulaInfo* formula = CurrentFormula();
      if (formula == nullptr) return;
      mIsFormula = false;
      mIsChange = false;
      // Set ahead of the request: in this state further double taps and the left, right and up
      // swipes do nothing, so no second request can follow while one is pending. A swipe down
      // still closes.
      mMenu = Menu::Comppund;
      if (!hub::Bag().Compose(formula->formulaId, mSelectNum)) {
        // Refused here: nothing was sent and no answer will come, so the player hears that it
        // cannot be done now and the list comes back once that is said.
        WhenSpoken(Say(shell::RefusalText(cfg::Function::Bag, TTS_CANNOT_DO_NOW)), [this] {
          if (ReloadFormulas()) BackToMenu(false);
        });
      }
      return;
    }
    case Menu::Comppund:
      return;
  }
}

void FormulaPanel::OnSwipeEnd(const engine::Gesture& g) {
  // Slower gestures are ignored; deltaTime is multiplied by 1000 to bring it to the unit of
  // TOUCH_MIN_TIME.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  switch (g.swipe) {
    case engine::SwipeDirection::Left:
      if (mMenu != Menu::SelcetNum) return;
      // The count never goes below one set.
      if (mSelectNum > 1) {
        --mSelectNum;
        Say(Utils::GetTTSText(TTS_NUM_COMPOUND, {N(mSelectNum)}));
      } else {
        Say(Utils::GetTTSText(TTS_LEAST_COMPOUND));
      }
      return;
    case engine::SwipeDirection::Right: {
      if (mMenu != Menu::SelcetNum) return;
      const cfg::FormulaCfg* row = CurrentRow();
      // The upper limit is worked out from the bag at each swipe. With 10 held and 3 needed per
      // set, a count of 3 would need 12 for the next one, so it stays at 3 and the limit is
      // spoken.
      if (row != nullptr && IsItemEnough(*row, static_cast<std::int64_t>(mSelectNum) + 1)) {
        ++mSelectNum;
        Say(Utils::GetTTSText(TTS_NUM_COMPOUND, {N(mSelectNum)}));
      } else {
        Say(Utils::GetTTSText(TTS_MOST_COMPOUND, {N(mSelectNum)}));
      }
      return;
    }
    case engine::SwipeDirection::Up:
      if (mMenu == Menu::Menu) {
        Hide();
      } else if (mMenu == Menu::SelcetNum) {
        if (mIsFormula) {
          mIsChange = true;
        } else if (ReloadFormulas()) {
          // The position within the page stays; the page goes back to the first.
          BackToMenu(false);
        }
      }
      return;
    case engine::SwipeDirection::Down:
      ProjectUtils::CloseAllPanel(this, true, false);
      return;
    default:
      return;
  }
}

// --- Answers -----------------------------------------------------------------------------

std::string FormulaPanel::ComposeText(const ComposeAnswer& answer) const {
  // A timeout has its own sentence and other failures give empty text. On success the gained gem
  // or item follows, a gem being looked at first, with its audio id between # signs. If a row is
  // missing, the success sentence is still returned.
  if (answer.result == ComposeAnswer::TimeOut) return Utils::GetTTSText(TTS_NOT_IN_TIME);
  if (answer.result != ComposeAnswer::Success) return {};
  std::string text = Utils::GetTTSText(IsBag() ? TTS_HECHENG_OK : TTS_DUIHUAN_OK);
  const cfg::FormulaCfg* row = cfg::FormulaCfg::Get(answer.formulaId);
  if (row == nullptr) {
    engine::Log::Error("[FormulaPanel.OnCompose] no formula row, formulaId=" +
                       std::to_string(answer.formulaId));
  } else if (row->targetGemId >= 1) {
    if (const cfg::GemCfg* gem = cfg::GemCfg::Get(row->targetGemId))
      text += Utils::GetTTSText(gem->name, gem->pinyin) + "#" +
              std::to_string(gem->gainAudioCfgId) + "#,";
    else
      engine::Log::Error("[FormulaPanel.OnCompose] no gem row, gemId=" +
                         std::to_string(row->targetGemId));
  } else if (row->targetItemId > 0) {
    if (const cfg::ItemCfg* item = cfg::ItemCfg::Get(row->targetItemId))
      text += Utils::GetTTSText(item->name, item->namePinyin) + "#" +
              std::to_string(item->gainAudioCfgId) + "#,";
    else
      engine::Log::Error("[FormulaPanel.OnCompose] no item row, itemId=" +
                         std::to_string(row->targetItemId));
  }
  return text;
}

// Raises mIsFormula before speaking, so that a change of the known set arriving during the speech
// is only noted by OnFormulaChange and does not rebuild the list over the spoken result.
void FormulaPanel::OnCompose(const ComposeAnswer& answer) {
  mIsFormula = true;
  if (answer.result != ComposeAnswer::Success && answer.result != ComposeAnswer::TimeOut) return;
  // Goes on when the speech ends, also when it was refused or never reports its end.
  AfterSpeech("ComposeSpoken", Say(ComposeText(answer)), [this] { AfterComposeSpoken(); });
}

void FormulaPanel::AfterComposeSpoken() {
  // The speech can end after the panel was hidden, and composing may have used up the last
  // formula; in both cases there is no list to return to.
  if (!IsShow() || !ReloadFormulas()) return;
  mIsFormula = false;
  ShowList(true);
  // A change noted during the speech is made good here: the bars are rebuilt from the first page
  // and the introduction is heard again.
  if (mIsChange) {
    mIsChange = false;
    mPage = 0;
    mMenuIndex = 0;
    mMenu = Menu::Menu;
    mFristTime = true;
    fillInit(0);
  } else {
    // With no change noted, bars, page and selection stay as they were; the calls below still read
    // the held amounts afresh, since composing alters them.
    mMenu = Menu::Menu;
  }
  fillFormulaInfo();
  tips();
}

// Id and direction are not needed because the whole list is read again. Outside the spoken answer
// this happens at once and selects the first formula, also ending a count in progress.
void FormulaPanel::OnFormulaChange(int, bool) {
  if (mIsFormula) {
    mIsChange = true;
    return;
  }
  if (ReloadFormulas()) BackToMenu(true);
}

}  // namespace bag
