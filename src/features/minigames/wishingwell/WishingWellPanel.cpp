/*
 * Lets the player use the two wishing wells by ear, as a state machine over mMenu: nearly every
 * method first asks which state it is in. A double tap opens a menu, asks for a confirmation or
 * sends a request through WishingWellMgr; the answers come back as WishingWellEvent events, which
 * speak a number or move the panel to a list of records or items. Selection, MenuTexts and
 * ListLines map the state to its index and its texts, so mMenu has to be set before anything is
 * filled or spoken. Shown and spoken lines are kept in parallel lists.
 */
#include "features/minigames/wishingwell/WishingWellPanel.h"

#include <cstdint>
#include <optional>

#include "app/Utils.h"
#include "config/ItemTables.h"
#include "config/MinigameTables.h"
#include "config/SkillTables.h"
#include "engine/Log.h"
#include "features/minigames/wishingwell/WishingWellMgr.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace minigames {

namespace {

using wishingwell::msg::SWishingWellChouQu;

WishingWellMgr& Mgr() {
  return WishingWellMgr::Instance();
}

// The well at `position` of cfg::WishingWellConstant in file order (0 silver, 1 gold), or null.
const cfg::WishingWellConstant* Well(std::size_t position) {
  // The row is borrowed from the config table. The log counts rows from 1, so a missing gold well
  // (position 1) is reported as row 2.
  const auto* rows = cfg::WishingWellConstant::GetAllList();
  if (rows == nullptr || position >= rows->size()) {
    engine::Log::Error("[WishingWellPanel] cfg.WishingWellConstant has no row " +
                       std::to_string(position + 1));
    return nullptr;
  }
  return (*rows)[position].get();
}
const cfg::WishingWellConstant* SilverWell() {
  return Well(0);
}
const cfg::WishingWellConstant* GoldWell() {
  return Well(1);
}
// Multiplied in 64 bits, so ten draws at a high price cannot overflow an int. A missing row gives
// 0, which is only ever spoken: CanPay refuses a missing row whatever is held.
std::int64_t Price(const cfg::WishingWellConstant* well, int draws) {
  return well != nullptr ? std::int64_t{draws} * well->onecost : 0;
}
bool CanPay(const cfg::WishingWellConstant* well, int draws, std::int64_t held) {
  return well != nullptr && cfg::WishingWellConstant::CanDraw(*well, draws, held);
}

// An index outside the list gives an empty text, so a stale selection cannot read past the end.
std::string At(const std::vector<std::string>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(i)];
}

// The position of a text in these three lists is the index that OnDoubleTap compares with its menu
// constants, so a change of order here needs the same change there.
const std::vector<int> kTopMenu = {WishingWellPanel::TTS_GOLD_WISHINGWELL,
                                   WishingWellPanel::TTS_SILVER_WISHIGWELL,
                                   WishingWellPanel::TTS_PLAY_EXPLAIN};
const std::vector<int> kGoldMenu = {WishingWellPanel::TTS_GOLD_ONE, WishingWellPanel::TTS_GOLD_TEN,
                                    WishingWellPanel::TTS_GOLD_POND, WishingWellPanel::TTS_RECORD};
const std::vector<int> kSilverMenu = {
    WishingWellPanel::TTS_SILVER_ONE, WishingWellPanel::TTS_ITEM_ONE,
    WishingWellPanel::TTS_SILVER_TEN, WishingWellPanel::TTS_SILVER_POND,
    WishingWellPanel::TTS_RECORD};

}  // namespace

// Turns hundredths of a percent into text without trailing zeros: 1234 gives 12.34, 1250 gives
// 12.5, 1205 gives 12.05, 5 gives 0.05 and 10000 gives 100. The value is widened before its sign
// is turned, since the lowest int has no positive counterpart in 32 bits.
std::string WishingWellPanel::Percent(int prob) {
  const bool negative = prob < 0;
  const std::int64_t value = negative ? -std::int64_t{prob} : prob;
  std::string text = std::to_string(value / 100);
  if (const std::int64_t rest = value % 100; rest != 0) {
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
  }
  return negative ? "-" + text : text;
}

void WishingWellPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void WishingWellPanel::onInit() {
  InitMenuAndList();
}

// Everything joined here is left in onHide, so the joins are made anew with every show and an
// answer that comes while the panel is hidden is not heard by it.
void WishingWellPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  // The two functions answer whether a page was really turned.
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(WishingWellEvent::OnGoldPond, [this](int goldnum) {
    Say(Utils::GetTTSText(TTS_GOLD_POND_NUM, {Utils::GetNumberTTSText(goldnum)}));
  });
  Join(WishingWellEvent::OnSilverPond, [this](int silvernum) {
    Say(Utils::GetTTSText(TTS_SILVER_POND_NUM, {Utils::GetNumberTTSText(silvernum)}));
  });
  Join(WishingWellEvent::OnWishingWellChouQu,
       [this](const SWishingWellChouQu& msg) { OnSWishingWellChouqu(msg); });
  Join(WishingWellEvent::OnGoldWishingWellRecord,
       [this](const wishingwell::msg::SGoldWishingWellRecord& msg) {
         OnRecords(msg.goldrecordList, Menu::GoldRecord, TTS_GOLD);
       });
  Join(WishingWellEvent::OnSilverWishingWellRecord,
       [this](const wishingwell::msg::SSilverWishingWellRecord& msg) {
         OnRecords(msg.silverrecordList, Menu::SilverRecord, TTS_SILVER);
       });
  // Each show starts at the top menu, whatever state the last one ended in, so a gold wish still
  // unanswered at hiding does not leave the panel waiting.
  EnterMenu(Menu::Menu);
}

void WishingWellPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// --- Menus -------------------------------------------------------------------------------

const std::vector<int>& WishingWellPanel::MenuTexts() const {
  // Static because the method returns a reference: the empty list must outlive the call.
  static const std::vector<int> none;
  switch (mMenu) {
    case Menu::Menu:
      return mMenuTypeList;
    case Menu::GoldMenu:
      return mGoldMenuList;
    case Menu::SilverMenu:
      return mSilverMenuList;
    default:
      return none;
  }
}

// The index that belongs to the current state, or null in the four gold states that have neither
// menu nor list (the two confirmations and the two waits). Callers that use it unchecked must
// already be in a state with an index.
int* WishingWellPanel::Selection() {
  switch (mMenu) {
    case Menu::Menu:
      return &mMenuTypeIndex;
    case Menu::GoldMenu:
      return &mGoldMenuIndex;
    case Menu::SilverMenu:
      return &mSilverMenuIndex;
    case Menu::GoldRecord:
      return &mGoldRecordIndex;
    case Menu::SilverRecord:
      return &mSilverRecordIndex;
    case Menu::GoldReward:
    case Menu::SilverReward:
      return &mRewardIndex;
    default:
      return nullptr;
  }
}

// For the three menus only: any state other than the top and the gold menu is filled as the silver
// menu. Paging is reset too, so nothing of a list just left remains.
void WishingWellPanel::EnterMenu(Menu state, bool speak) {
  // Set first, because Selection, MenuTexts and tips below all read it.
  mMenu = state;
  mPage = 0;
  mPageNum = 0;
  switch (state) {
    case Menu::Menu:
      mMenuTypeList = kTopMenu;
      break;
    case Menu::GoldMenu:
      mGoldMenuList = kGoldMenu;
      break;
    default:
      mSilverMenuList = kSilverMenu;
      break;
  }
  *Selection() = 0;
  ShowGrid();
  FillMenu();
  if (speak) tips();
}

void WishingWellPanel::FillMenu() {
  if (mTouchMenu == nullptr) return;
  const std::vector<int>& texts = MenuTexts();
  mTouchMenu->Init(static_cast<int>(texts.size()), *Selection(), kMenuLevel);
  for (std::size_t i = 0; i < texts.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(texts[i]));
}

// --- Gestures ----------------------------------------------------------------------------

void WishingWellPanel::OnTouchSelect(int index) {
  // In a list the index is the bar within the page, not the place in the whole list; tips adds the
  // page's offset.
  if (int* selected = Selection()) *selected = index;
  tips();
}

void WishingWellPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu:
      // EnterMenu resets the index of the menu it opens, not mMenuTypeIndex, so the second test
      // cannot fire after the first. The explanation entry does nothing here, as tips speaks it
      // when it is selected.
      if (mMenuTypeIndex == GoldWishingWell) EnterMenu(Menu::GoldMenu);
      if (mMenuTypeIndex == SilverWishingWell) EnterMenu(Menu::SilverMenu);
      return;
    case Menu::GoldMenu:
      switch (mGoldMenuIndex) {
        // Only gold wishes are confirmed: the grid is hidden, the price for this number of draws
        // is spoken, and the next double tap reaches ConfirmGold. The purse is checked there and
        // not here.
        case GoldOne:
          HideBoth();
          mMenu = Menu::GoldOnePre;
          Say(Utils::GetTTSText(TTS_IS_ONEGOLD, {Utils::GetNumberTTSText(Price(GoldWell(), 1))}));
          return;
        case GoldTen:
          HideBoth();
          mMenu = Menu::GoldTenPre;
          Say(Utils::GetTTSText(TTS_IS_TENGOLD, {Utils::GetNumberTTSText(Price(GoldWell(), 10))}));
          return;
        // The pond and record requests leave the state alone. A pond's answer is only spoken,
        // while a record answer with entries opens its list.
        case GoldPond:
          Mgr().GoldPond();
          return;
        case GoldRecord:
          Mgr().GoldWishingWellRecord();
          return;
        default:
          return;
      }
    case Menu::SilverMenu:
      switch (mSilverMenuIndex) {
        case SilverOne:
          SilverWish(1);
          return;
        case ItemOne:
          // No check of the items held is made before sending; a wish without the item comes back
          // as NoItem and is announced then.
          Mgr().WishingWellChouQu(wishingwell::msg::PropType::Item, 1);
          return;
        case SilverTen:
          SilverWish(10);
          return;
        case SilverPond:
          Mgr().SilverPond();
          return;
        case SilverRecord:
          Mgr().SilverWishingWellRecord();
          return;
        default:
          return;
      }
    case Menu::GoldOnePre:
      ConfirmGold(1, Menu::GoldOne);
      return;
    case Menu::GoldTenPre:
      ConfirmGold(10, Menu::GoldTen);
      return;
    // Double taps are ignored in the lists and while a gold wish waits for its answer, so the same
    // confirmation cannot send a second wish.
    default:
      return;
  }
}

void WishingWellPanel::SilverWish(int draws) {
  // The wish is sent and the silver menu stays: the draw answer moves the panel to the items.
  if (CanPay(SilverWell(), draws, hub::Role().Silver()))
    Mgr().WishingWellChouQu(wishingwell::msg::PropType::Silver, draws);
  else
    Say(Utils::GetTTSText(TTS_NO_SILVER));
}

// The purse is checked at the moment of confirming, since the gold held may have changed since the
// price was spoken.
void WishingWellPanel::ConfirmGold(int draws, Menu waiting) {
  if (CanPay(GoldWell(), draws, hub::Role().Gold())) {
    // The waiting state is entered before the send, so that the answer finds it:
    // OnSWishingWellChouqu gives the menu back only from a waiting state.
    mMenu = waiting;
    Mgr().WishingWellChouQu(wishingwell::msg::PropType::Gold, draws);
    return;
  }
  Say(Utils::GetTTSText(TTS_NO_GOLD));
  // Opened without its tip, which would otherwise follow on the refusal just spoken.
  EnterMenu(Menu::GoldMenu, false);
}

void WishingWellPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::GoldMenu:
    case Menu::SilverMenu:
      EnterMenu(Menu::Menu);
      return;
    case Menu::GoldOnePre:
    case Menu::GoldTenPre:
    case Menu::GoldRecord:
    case Menu::GoldReward:
      EnterMenu(Menu::GoldMenu);
      return;
    case Menu::SilverRecord:
    case Menu::SilverReward:
      EnterMenu(Menu::SilverMenu);
      return;
    // No way back while a paid wish is under way: the answer itself moves the panel on, to the
    // items or to the gold menu.
    case Menu::GoldOne:
    case Menu::GoldTen:
      return;
  }
}

// --- Lists -------------------------------------------------------------------------------

const std::vector<std::string>& WishingWellPanel::ListLines() const {
  static const std::vector<std::string> none;
  switch (mMenu) {
    case Menu::GoldRecord:
      return mGoldRecordTxt;
    case Menu::SilverRecord:
      return mSilverRecordTxt;
    case Menu::GoldReward:
    case Menu::SilverReward:
      return mRewardTxt;
    default:
      return none;
  }
}

void WishingWellPanel::FillPage() {
  // Without a selection the first bar is taken. The returned page number count is kept for
  // TurnPage, which needs it as its bound.
  const int* selected = Selection();
  mPageNum = FillListPage(ListLines(), mPage, selected != nullptr ? *selected : 0);
}

template <class Record>
void WishingWellPanel::OnRecords(const std::vector<Record>& records, Menu state, int currency) {
  // With no records the panel stays where it was, and the lines of an earlier answer are left
  // untouched.
  if (records.empty()) {
    Say(Utils::GetTTSText(TTS_POND_NULL));
    return;
  }
  const bool gold = state == Menu::GoldRecord;
  std::vector<std::string>& txt = gold ? mGoldRecordTxt : mSilverRecordTxt;
  std::vector<std::string>& tts = gold ? mGoldRecordTts : mSilverRecordTts;
  // Each answer replaces the lines of the one before. Every record then adds exactly one line to
  // both lists, because tips finds the spoken line by the place of the shown one.
  txt.clear();
  tts.clear();
  const std::string shownCurrency = Utils::GetString(currency);
  const std::string spokenCurrency = Utils::GetTTSText(currency);
  for (const Record& r : records) {
    // The spoken name is built with its pinyin, while the shown line uses the plain name.
    const std::string name = Utils::GetTTSText(r.name, r.namepinyin);
    // Only a win of the whole pond names its share: a prob of 1250 is shown as 12.5. For a
    // personal win prob is not read.
    if (r.isall) {
      const std::string percent = Percent(r.prob);
      txt.push_back(Utils::GetString(TTS_ALL_REWARD,
                                     {r.name, percent, std::to_string(r.num), shownCurrency}));
      tts.push_back(
          Utils::GetTTSText(TTS_ALL_REWARD, {name, Utils::GetNumberTTSText(percent),
                                             Utils::GetNumberTTSText(r.num), spokenCurrency}));
    } else {
      txt.push_back(
          Utils::GetString(TTS_PERSON_REWARD, {r.name, std::to_string(r.num), shownCurrency}));
      tts.push_back(Utils::GetTTSText(TTS_PERSON_REWARD,
                                      {name, Utils::GetNumberTTSText(r.num), spokenCurrency}));
    }
  }
  // State, page and index are set before the bars are shown, as FillPage and tips take their list
  // and position from them.
  mMenu = state;
  mPage = 0;
  (gold ? mGoldRecordIndex : mSilverRecordIndex) = 0;
  ShowBar();
  FillPage();
  tips();
}

// Notice and items are handled separately, since an answer may carry either, both or neither.
// Result codes other than the three tested here give no notice.
void WishingWellPanel::OnSWishingWellChouqu(const SWishingWellChouQu& msg) {
  int notice = 0;
  if (msg.result == SWishingWellChouQu::NoItem) notice = TTS_NO_ITEM;
  if (msg.result == SWishingWellChouQu::SilverTenMax) notice = TTS_MAX_TENSILVER;
  if (msg.result == SWishingWellChouQu::SilverOneMax) notice = TTS_MAX_ONESILVER;
  const TTSInfoPtr said = notice != 0 ? Say(Utils::GetTTSText(notice)) : nullptr;
  if (msg.rewardlist.empty()) {
    // A confirmed gold wish waits for its answer: one without items gives the gold menu back.
    if (mMenu == Menu::GoldOne || mMenu == Menu::GoldTen) {
      // The wait ends at once, but the menu is laid out and spoken through ThenWhileShown, so that
      // its tip follows the notice.
      mMenu = Menu::GoldMenu;
      ThenWhileShown(said, [this] { EnterMenu(Menu::GoldMenu); });
    }
    // An empty answer to a silver or item wish changes no state, because those wishes never left
    // the silver menu.
    return;
  }
  if (const auto* consts = cfg::ScriptureConstant::First())
    ProjectUtils::PlayAudio(consts->choukaAudio, 1, 0, "");
  // Copied, as the message is only lent for the length of the call.
  mRewardList = msg.rewardlist;
  mRewardTxt.clear();
  mRewardTts.clear();
  for (const wishingwell::msg::Rewardinfo& r : mRewardList) {
    const cfg::ItemCfg* item = cfg::ItemCfg::Get(r.id);
    // An item without a config row is logged and still gets its line, with the empty row's texts
    // and the real number, so that no win is dropped from the list.
    if (item == nullptr)
      engine::Log::Error("[WishingWellPanel.OnSWishingWellChouqu] no item row " +
                         std::to_string(r.id));
    const cfg::ItemCfg none;
    const cfg::ItemCfg& row = item != nullptr ? *item : none;
    mRewardTxt.push_back(
        Utils::GetString(TTS_REWARD_INFO, {row.name, std::to_string(r.num), row.desc}));
    mRewardTts.push_back(Utils::GetTTSText(
        TTS_REWARD_INFO,
        {Utils::GetTTSText(row.name, row.namePinyin), Utils::GetNumberTTSText(r.num),
         Utils::GetTTSText(row.desc, row.descPinyin)}));
  }
  mRewardIndex = 0;
  mPage = 0;
  // The answer does not say how it was paid, so the manager's record of the last wish decides.
  // Silver and item wishes share one state, from which a step back leads to the silver menu.
  mMenu =
      Mgr().propType() == wishingwell::msg::PropType::Gold ? Menu::GoldReward : Menu::SilverReward;
  ShowBar();
  FillPage();
  // The notice is heard before the first item.
  ThenWhileShown(said, [this] { tips(); });
}

// Moves by one page and selects its first bar. False means that nothing changed: the state has no
// list, or there is no page in that direction.
bool WishingWellPanel::TurnPage(int step) {
  if (ListLines().empty()) return false;
  const std::optional<int> turned = shell::TurnPage(mPage, step, mPageNum);
  if (!turned) return false;
  // The empty-list test above also ensures that Selection is not null here, since only list states
  // have lines.
  mPage = *turned;
  *Selection() = 0;
  FillPage();
  return true;
}

bool WishingWellPanel::OnSwipeLeft2Fingers() {
  if (!TurnPage(1)) return false;
  tips();
  return true;
}

bool WishingWellPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (!TurnPage(-1)) return false;
  // A one-finger swipe past the first bar: the list selects the page's last bar and speaks it
  // through its selection.
  if (twoFingers) tips();
  return true;
}

// --- Speech ------------------------------------------------------------------------------

void WishingWellPanel::tips() {
  std::string text;
  switch (mMenu) {
    case Menu::Menu: {
      if (mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(kTopMenu.size()))
        text = Utils::GetTTSText(kTopMenu[static_cast<std::size_t>(mMenuTypeIndex)]);
      // The two wells add their description from the config to the menu text; with a missing row
      // only the menu text is spoken.
      const cfg::WishingWellConstant* well = mMenuTypeIndex == GoldWishingWell     ? GoldWell()
                                             : mMenuTypeIndex == SilverWishingWell ? SilverWell()
                                                                                   : nullptr;
      if (well != nullptr) text += Utils::GetTTSText(well->decname, well->decpinyin);
      if (mMenuTypeIndex == PlayExplain) text += Utils::GetTTSText(TTS_WISHINGWELL_EXPLAIN);
      break;
    }
    case Menu::GoldMenu:
    case Menu::SilverMenu: {
      const std::vector<int>& texts = MenuTexts();
      const int i = *Selection();
      if (i >= 0 && i < static_cast<int>(texts.size()))
        text = Utils::GetTTSText(texts[static_cast<std::size_t>(i)]);
      break;
    }
    case Menu::GoldRecord:
      // The lists run through all pages, so the page's offset is added to the bar: with ten bars
      // to a page, bar 3 of page 1 is entry 13, both counted from 0.
      text = At(mGoldRecordTts, mPage * ListCol() + mGoldRecordIndex);
      break;
    case Menu::SilverRecord:
      text = At(mSilverRecordTts, mPage * ListCol() + mSilverRecordIndex);
      break;
    case Menu::GoldReward:
    case Menu::SilverReward:
      text = At(mRewardTts, mPage * ListCol() + mRewardIndex);
      break;
    // Confirmations and waits have no tip of their own; their text stays empty.
    default:
      break;
  }
  SpeakTip(text);
}

}  // namespace minigames
