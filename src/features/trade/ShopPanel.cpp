/*
 * Runs the shop screen as a chain of stages: a first menu of shop kinds, a paged goods or record
 * list, the choice of an amount and a confirmation. onShow joins the gestures and shop events,
 * clears the flags and picks a starting stage from the parameter; onHide leaves the joins.
 * Entering a menu or list rebuilds its shown and spoken texts, then fill draws them and tips
 * speaks. mCurrentShopCfgIdList holds the whole kind, mCurrentPageShopCfgIdList the page on
 * screen, and mSecondMenuIndex is a position in that page, so it means nothing without the page
 * list it was taken from.
 */
#include "features/trade/ShopPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "features/trade/ShopManager.h"
#include "hub/IWelfare.h"
#include "hub/ShopParams.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace trade {

namespace {

using K = ShopPanel::ShopFirstMenu;
using L = ShopPanel::ShopMenu;

// The kinds without a case, such as Npc and Glory, have no first-menu entry; buildFirstMenu never
// passes them, so the 0 is not looked up as a text.
int EntryText(K kind) {
  switch (kind) {
    case K::Hot:
      return ShopPanel::TTS_HOT_SHOP;
    case K::Activity:
      return ShopPanel::TTS_ACTIVITY_SHOP;
    case K::Once:
      return ShopPanel::TTS_ONCE_SHOP;
    case K::Good:
      return ShopPanel::TTS_GOOD_SHOP;
    case K::Better:
      return ShopPanel::TTS_BETTER_SHOP;
    case K::HotDiamond:
      return ShopPanel::TTS_HOT_SHOP_DIAMOND;
    case K::GoodDiamond:
      return ShopPanel::TTS_GOOD_SHOP_DIAMOND;
    case K::BetterDiamond:
      return ShopPanel::TTS_BETTER_SHOP_DIAMOND;
    case K::Record:
    case K::RecordDiamond:
      return ShopPanel::TTS_BUY_RECORD;
    default:
      return 0;
  }
}

bool IsDiamond(K kind) {
  return kind == K::HotDiamond || kind == K::GoodDiamond || kind == K::BetterDiamond ||
         kind == K::RecordDiamond;
}

}  // namespace

// --- Life cycle ----------------------------------------------------------------------------

void ShopPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  txt_wupin_info = Owner().Find("wupininfo/info/txt_wupin_info");
  txt_tip = Owner().Find("wupininfo/txt_tip");
  txt_tip2 = Owner().Find("wupininfo/txt_tip2");
  m_tip = Owner().Find("m_tip");
  if (txt_wupin_info == nullptr || txt_tip == nullptr || txt_tip2 == nullptr)
    engine::Log::Error("[ShopPanel.OnCreated] the layout lacks the goods or tip labels");
  ViewManager::GetInstance().addView(this);
}

void ShopPanel::onInit() {
  InitMenuAndList();
  if (m_tip != nullptr) m_tip->SetActive(false);
}

void ShopPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinList([this](int index) { OnSelect(index); });
  JoinMenu([this](int index) { OnSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(ShopEvents::OnDataChange, [this](int id, int num) { OnAddGoodOrAddNumber(id, num); });
  Join(ShopEvents::OnBuySuccess, [this](int id, int number) { onBuySuccess(id, number); });
  Join(ShopEvents::OnRemoveGoods, [this](int id) { OnRemoveGoods(id); });

  HideBoth();
  // Until an initializer has built its menu and sets this to true, OnSwipeEnd takes no swipe but
  // the one downward.
  mCanDouble = false;
  mBuyPending = false;
  isBuySuccess = false;
  isAdd = false;
  mAddText.clear();
  mNpcId = 0;
  resetLabel();

  if (!param.has_value()) {
    initialize();
    return;
  }
  const auto* p = std::any_cast<ShowShopParam>(&param);
  // A panel left without a menu would take no gesture at all: a wrong parameter closes it.
  auto fail = [this](const std::string& line) {
    engine::Log::Error("[ShopPanel.onShow] " + line);
    Hide();
  };
  if (p == nullptr) return fail("param is error");
  // The first field that is set decides: a parameter with both an NPC and a start goods opens the
  // NPC's shop. shopFirstMenu is set before a goods list is built, because removals and the way
  // back out depend on it.
  if (p->NpcShopNpcId != 0) {
    shopFirstMenu = K::Npc;
    npcInitialize(p->NpcShopNpcId);
  } else if (p->StartShopId != 0) {
    const cfg::ShopCfg* row = cfg::ShopCfg::Get(p->StartShopId);
    if (row == nullptr) return fail("shopId not exist");
    // The cast needs ShopFirstMenu to use the same codes as the table's shop types.
    shopFirstMenu = static_cast<K>(row->shopType);
    selectInitialize(row->id);
  } else if (p->GloryShopId == 0) {
    if (p->DiamondShopId == 0) return fail("showShopParam is error");
    diamondInitialize();
  } else if (p->GloryShopId == -1) {
    shopFirstMenu = K::Glory;
    // -1 is looked up like a goods id, is not found and so starts the list at its first entry.
    gloryInitialize(-1);
  } else {
    const cfg::ShopCfg* row = cfg::ShopCfg::Get(p->GloryShopId);
    if (row == nullptr) return fail("shopId not exist");
    shopFirstMenu = K::Glory;
    gloryInitialize(row->id);
  }
}

void ShopPanel::onHide(ui::ViewType) {
  LeaveAll();
  stopTextAndAudio();
}

bool ShopPanel::TipRepeats() const {
  return !mBuyPending && !isBuySuccess;
}

void ShopPanel::RepeatTip() {
  mFirstTime = true;
  mFirstTime2 = true;
  tips();
}

// --- First menus -----------------------------------------------------------------------------

void ShopPanel::initialize() {
  buildFirstMenu(false);
  mCanDouble = true;
}

void ShopPanel::onBackFirstMenu() {
  buildFirstMenu(false);
}

void ShopPanel::diamondInitialize() {
  buildFirstMenu(true);
  mCanDouble = true;
}

void ShopPanel::buildFirstMenu(bool diamond) {
  mFirstTime = true;
  menuStage = L::FirstMenu;
  mFirstMenuIndex = 0;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mCurrentFirstMenuList.clear();
  mCurrentPageShopCfgIdList.clear();
  int count[10] = {};
  for (int id : ShopManager::Instance().GetGoodIdList()) {
    const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
    // shopType indexes count, so a kind outside 0 to 9 is skipped rather than written past the
    // array.
    if (row != nullptr && row->shopType >= 0 && row->shopType < 10) ++count[row->shopType];
  }
  std::vector<K> kinds;
  // A kind is listed when at least one of its goods is on offer and its shop is open: three Hot
  // goods and nothing else on offer give a Hot entry, followed by the records.
  auto offer = [&](K kind, bool open = true) {
    if (open && count[static_cast<int>(kind)] > 0) kinds.push_back(kind);
  };
  if (diamond) {
    offer(K::HotDiamond);
    offer(K::GoodDiamond);
    offer(K::BetterDiamond);
    // Records are added without a count, so the menu has an entry even when nothing is on offer.
    kinds.push_back(K::RecordDiamond);
  } else {
    offer(K::Hot);
    offer(K::Good, hub::Welfare().OpenGoodShop());
    offer(K::Better, hub::Welfare().OpenBetterShop());
    offer(K::Activity);
    offer(K::Once);
    kinds.push_back(K::Record);
  }
  for (K kind : kinds) {
    mListMenuTxt.push_back(Utils::GetString(EntryText(kind)));
    mListMenuTTS.push_back(Utils::GetTTSText(EntryText(kind)));
    mCurrentFirstMenuList.push_back(kind);
  }
  ShowGrid();
  fill();
  tips();
}

// --- Opening into a goods list ---------------------------------------------------------------

std::vector<int> ShopPanel::goodsOfKind(ShopFirstMenu kind, int npcId) {
  // An npcId of 0 takes the goods of every NPC. The ids come out ascending, as the manager lists
  // them.
  std::vector<int> out;
  for (int id : ShopManager::Instance().GetGoodIdList()) {
    const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
    if (row == nullptr || row->shopType != static_cast<int>(kind)) continue;
    if (kind == K::Npc && npcId != 0 && row->npcCfgId != npcId) continue;
    out.push_back(id);
  }
  return out;
}

void ShopPanel::npcInitialize(int npcId) {
  mNpcId = npcId;
  mCurrentShopCfgIdList = goodsOfKind(K::Npc, npcId);
  // With nothing to sell the panel closes by itself once the text is spoken; mCanDouble is not
  // raised for that time.
  if (mCurrentShopCfgIdList.empty()) {
    shopIsNull(TTS_TIP_NPCSHOP_IS_NULL);
    return;
  }
  enterSecondMenu(false);
  mCanDouble = true;
}

void ShopPanel::selectInitialize(int startSelectId) {
  mCurrentShopCfgIdList = goodsOfKind(shopFirstMenu);
  // Nothing of that kind on offer: the shops that do have goods are offered instead.
  if (mCurrentShopCfgIdList.empty()) return kindIsEmpty();
  countIndexAndPage(startSelectId);
  directEnterSecondMenu();
}

void ShopPanel::gloryInitialize(int GloryStartSelectId) {
  mCurrentShopCfgIdList = goodsOfKind(K::Glory);
  if (mCurrentShopCfgIdList.empty()) {
    shopIsNull(TTS_TIP_GLORYSHOP_IS_NULL);
    return;
  }
  std::sort(mCurrentShopCfgIdList.begin(), mCurrentShopCfgIdList.end(), ShopComparer{});
  countIndexAndPage(GloryStartSelectId);
  directEnterSecondMenu();
}

// NPC and glory shops have no first menu to fall back on, so they close with a message; other
// kinds return to the first menu of their family. Also reached when OnRemoveGoods takes the last
// goods of the list.
void ShopPanel::kindIsEmpty() {
  switch (shopFirstMenu) {
    case K::Npc:
      return shopIsNull(TTS_TIP_NPCSHOP_IS_NULL);
    case K::Glory:
      return shopIsNull(TTS_TIP_GLORYSHOP_IS_NULL);
    default:
      if (IsDiamond(shopFirstMenu))
        diamondInitialize();
      else
        initialize();
  }
}

void ShopPanel::shopIsNull(int textId) {
  SetLabelText(txt_tip, Utils::GetString(textId));
  HideWhenSpoken("OnShopNullTTSFinish", Say(Utils::GetTTSText(textId)));
}

void ShopPanel::countIndexAndPage(int startId) {
  auto it = std::find(mCurrentShopCfgIdList.begin(), mCurrentShopCfgIdList.end(), startId);
  // A start goods the shop does not hold now starts at the first entry.
  const int i =
      it == mCurrentShopCfgIdList.end() ? 0 : static_cast<int>(it - mCurrentShopCfgIdList.begin());
  // With a page size of 5, position 12 gives page 2 and index 2, both counted from 0.
  mCurrentPage = i / kPageSize;
  mSecondMenuIndex = i % kPageSize;
}

// --- The second menu -------------------------------------------------------------------------

bool ShopPanel::isRecordKind() const {
  return shopFirstMenu == K::Record || shopFirstMenu == K::RecordDiamond;
}

int ShopPanel::selectedId() const {
  // 0 stands for no goods. The record list has none to select, and no index is in range while the
  // page is empty.
  if (isRecordKind() || mSecondMenuIndex < 0 ||
      mSecondMenuIndex >= static_cast<int>(mCurrentPageShopCfgIdList.size()))
    return 0;
  return mCurrentPageShopCfgIdList[static_cast<std::size_t>(mSecondMenuIndex)];
}

int ShopPanel::getCurrentMaxPage() const {
  if (isRecordKind()) return 1;
  return shell::Pager(static_cast<int>(mCurrentShopCfgIdList.size()), kPageSize).Pages();
}

std::vector<int> ShopPanel::getSomePageContent(int currentPage) const {
  return shell::PageSlice(mCurrentShopCfgIdList, currentPage, kPageSize);
}

void ShopPanel::buildPageTexts() {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mCurrentPageShopCfgIdList = getSomePageContent(mCurrentPage);
  for (int id : mCurrentPageShopCfgIdList) {
    const std::string shown = getGoodsInfo(id, false);
    // The bar shows the part before the first '|', so "A|B" shows "A". Without that sign find
    // returns npos and the whole text stays.
    mListMenuTxt.push_back(shown.substr(0, shown.find('|')));
    mListMenuTTS.push_back(getGoodsInfo(id, true));
  }
  const int n = static_cast<int>(mCurrentPageShopCfgIdList.size());
  // A page that shrank pulls the index back: index 4 with three goods left becomes 2. The inner
  // max keeps the upper bound at 0 on an empty page, as clamp needs its bounds in order.
  mSecondMenuIndex = std::clamp(mSecondMenuIndex, 0, std::max(0, n - 1));
}

// Unlike enterSecondMenu, keeps the page and index that countIndexAndPage worked out, so the list
// opens on the requested goods.
void ShopPanel::directEnterSecondMenu() {
  menuStage = L::SecondMenu;
  mFirstTime = true;
  if (getCurrentMaxPage() > 1) mFirstTime2 = true;
  buildPageTexts();
  ShowBar();
  mCanDouble = true;
  fill();
  showGoodsInfo();
  tips();
}

// With isResetList the stage and page are kept and just the content is rebuilt, for a turned page
// or a withdrawn goods; without it the list opens at page 0. Either way the first entry is
// selected.
void ShopPanel::enterSecondMenu(bool isResetList, bool speak) {
  if (!isResetList) {
    menuStage = L::SecondMenu;
    mCurrentPage = 0;
    mFirstTime = true;
    ShowBar();
  }
  mSecondMenuIndex = 0;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  if (isRecordKind()) {
    mFirstTime2 = false;
    mCurrentPageShopCfgIdList.clear();
    const int currency = shopFirstMenu == K::Record ? cfg::Currency::Gold : cfg::Currency::diamond;
    for (const auto& r : ShopManager::Instance().GetShopRecordRoleInfos(currency)) {
      mListMenuTxt.push_back(recordEntry(r, false));
      mListMenuTTS.push_back(recordEntry(r, true));
    }
    fill();
  } else {
    if (getCurrentMaxPage() > 1) mFirstTime2 = true;
    buildPageTexts();
    showGoodsInfo();
    fill();
  }
  if (speak) tips();
}

void ShopPanel::enterThirdMenu() {
  menuStage = L::ThirdMenu;
  mFirstTime = true;
  // The page list and index are left alone, so selectedId goes on naming the chosen goods while
  // the amount is set.
  mBuyNumber = 1;
  HideBoth();
  tips();
}

void ShopPanel::OnBackSecondMenu(const std::string& before) {
  menuStage = L::SecondMenu;
  mFirstTime = true;
  mFirstTime2 = true;
  resetLabel();
  ShowBar();
  // The bars again, as the page stands now (goods may have come or gone meanwhile).
  fill();
  showGoodsInfo();
  tips(before);
}

void ShopPanel::fill() {
  // Draws nothing in the amount and confirm stages; what changed meanwhile is drawn when
  // OnBackSecondMenu calls this.
  if (menuStage == L::SecondMenu && mTouchList != nullptr) {
    const int n = static_cast<int>(mListMenuTxt.size());
    mTouchList->Init(n, mSecondMenuIndex, true, false);
    for (int i = 0; i < n; ++i) mTouchList->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
  } else if (menuStage == L::FirstMenu && mTouchMenu != nullptr) {
    const int n = static_cast<int>(mListMenuTxt.size());
    mTouchMenu->Init(n, mFirstMenuIndex, menulevel);
    for (int i = 0; i < n; ++i) mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
  }
}

void ShopPanel::resetLabel() {
  SetLabelText(txt_wupin_info, std::string());
  SetLabelText(txt_tip, std::string());
}

std::string ShopPanel::InfoLabel() const {
  return GetLabelText(txt_wupin_info);
}
std::string ShopPanel::TipLabel() const {
  return GetLabelText(txt_tip);
}
std::string ShopPanel::Tip2Label() const {
  return GetLabelText(txt_tip2);
}

void ShopPanel::say(int textId, const std::string& before) {
  SetLabelText(txt_tip, Utils::GetString(textId));
  // `before` is spoken ahead of the text but not shown.
  SpeakTip(before + Utils::GetTTSText(textId));
}

// --- Selection, pages and swipes ---------------------------------------------------------------

void ShopPanel::OnSelect(int index) {
  const int n = static_cast<int>(mListMenuTxt.size());
  if (index < 0 || index >= n) return;
  if (menuStage == L::SecondMenu) {
    mSecondMenuIndex = index;
    if (!isRecordKind()) showGoodsInfo();
  } else if (menuStage == L::FirstMenu) {
    mFirstMenuIndex = index;
  } else {
    return;
  }
  tips();
}

bool ShopPanel::OnSwipeLeft2Fingers() {
  if (menuStage != L::SecondMenu) return false;
  // The page count is worked out anew on each swipe and so follows goods withdrawn since. With
  // three pages, page 2 is the last.
  if (mCurrentPage + 1 >= getCurrentMaxPage()) {
    stopTextAndAudio();
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  resetLabel();
  ProjectUtils::PlayAudioTurnPageRight();
  ++mCurrentPage;
  enterSecondMenu(true);
  return true;
}

bool ShopPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (menuStage != L::SecondMenu) return false;
  if (mCurrentPage == 0) {
    stopTextAndAudio();
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  resetLabel();
  ProjectUtils::PlayAudioTurnPageLeft();
  --mCurrentPage;
  // One finger past the first bar: the list selects the page's last bar and that selection
  // speaks.
  enterSecondMenu(true, twoFingers);
  return true;
}

void ShopPanel::OnSwipeEnd(const engine::Gesture& g) {
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  // Leaving always works, also while a purchase is awaited (its answer is kept by the manager).
  if (g.swipe == engine::SwipeDirection::Down) {
    stopTextAndAudio();
    resetLabel();
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (!mCanDouble) return;
  // A gesture with a finger index other than 0 jumps straight to the limit: from 4 down to 1, or
  // up to the ceiling.
  const bool bigStep = g.fingerIndex != 0;
  switch (g.swipe) {
    case engine::SwipeDirection::Left:
      if (menuStage != L::ThirdMenu) return;
      if (mBuyNumber > 1) {
        mBuyNumber = bigStep ? 1 : mBuyNumber - 1;
        tips();
      } else {
        say(TTS_TIP_ONCE_MIN_LIMIT);
      }
      return;
    case engine::SwipeDirection::Right: {
      if (menuStage != L::ThirdMenu) return;
      const ShopManager::ShopGoods* info = ShopManager::Instance().GetShopGoodInfo(selectedId());
      int left = info ? info->leftAmount : 0;
      // Only -1 is unlimited; any other negative stock is none.
      if (left < 0 && left != ShopManager::COUNTLESS) left = 0;
      // The ceiling is the smaller of the stock and kMaxBuyNumber, or kMaxBuyNumber for unlimited
      // stock. Goods no longer held count as 0 left, so even an amount of 1 meets the ceiling and
      // stays.
      const int ceiling =
          left != ShopManager::COUNTLESS && left <= kMaxBuyNumber ? left : kMaxBuyNumber;
      if (mBuyNumber >= ceiling) {
        say(TTS_TIP_ONCE_MAX_LIMIT);
        return;
      }
      mBuyNumber = bigStep ? ceiling : mBuyNumber + 1;
      tips();
      return;
    }
    case engine::SwipeDirection::Up:
      // Up goes back one level: amount or confirmation to the list, list to its first menu, first
      // menu to closing.
      if (menuStage == L::ThirdMenu || menuStage == L::ConfirmGold) {
        OnBackSecondMenu();
      } else if (menuStage == L::SecondMenu) {
        stopTextAndAudio();
        resetLabel();
        backToFamilyMenu();
      } else {
        Hide();
      }
      return;
    default:
      return;
  }
}

void ShopPanel::backToFamilyMenu() {
  if (IsDiamond(shopFirstMenu)) {
    diamondInitialize();
  } else if (shopFirstMenu == K::Npc || shopFirstMenu == K::Glory) {
    Say(Utils::GetTTSText(TTS_TIP_CLOSE_SHOP));
    Hide();
  } else {
    onBackFirstMenu();
  }
}

// --- Goods leaving the shop ------------------------------------------------------------------

void ShopPanel::OnRemoveGoods(int shopId) {
  const cfg::ShopCfg* row = cfg::ShopCfg::Get(shopId);
  if (row == nullptr || row->shopType != static_cast<int>(shopFirstMenu) || isRecordKind()) return;
  const bool choosing = menuStage == L::ThirdMenu || menuStage == L::ConfirmGold;
  // shopFirstMenu keeps its last value in the first menu, so the kind alone does not prove that a
  // list is open.
  if (menuStage != L::SecondMenu && !choosing) return;
  auto it = std::find(mCurrentShopCfgIdList.begin(), mCurrentShopCfgIdList.end(), shopId);
  if (it == mCurrentShopCfgIdList.end()) return;
  // On screen is what the page shows: positions in the whole list shift with earlier removals.
  const auto& page = mCurrentPageShopCfgIdList;
  if (std::find(page.begin(), page.end(), shopId) == page.end()) {
    mCurrentShopCfgIdList.erase(it);
    return;
  }
  const int chosen = choosing ? selectedId() : 0;
  // A purchase already sent is answered all the same; only a choice still open is left.
  if (mBuyPending) {
    mCurrentShopCfgIdList.erase(it);
    return;
  }
  stopTextAndAudio();
  resetLabel();
  mCurrentShopCfgIdList.erase(it);
  if (mCurrentShopCfgIdList.empty()) return kindIsEmpty();
  // The page's last goods goes, so the page before is shown: with a page size of 5 and 11 goods,
  // removing the eleventh empties page 2 and page 1 is taken. The next line also covers pages lost
  // through earlier removals elsewhere in the list.
  if (mCurrentPageShopCfgIdList.size() == 1 && mCurrentPage > 0) --mCurrentPage;
  mCurrentPage = std::min(mCurrentPage, std::max(0, getCurrentMaxPage() - 1));
  if (choosing && chosen != shopId) {
    // Another goods of the page went: the choice stays on the chosen goods.
    countIndexAndPage(chosen);
    buildPageTexts();
    return;
  }
  if (choosing) {
    // The chosen goods itself went: the choice is left, and the player hears why.
    menuStage = L::SecondMenu;
    mFirstTime = true;
    ShowBar();
    // Entered silently, so that the reason and the tip are spoken as one text below. ShowBar is
    // called above because entering with isResetList does not call it.
    enterSecondMenu(true, false);
    SetLabelText(txt_tip, Utils::GetString(TTS_TIP_NONUMBER));
    tips(Utils::GetTTSText(TTS_TIP_NONUMBER) + ",");
    return;
  }
  enterSecondMenu(true);
}

void ShopPanel::stopTextAndAudio() {
  // 0 means nothing plays, 1 synthesized speech, any other value a clip. Setting it back to 0
  // makes a repeated call return at once.
  if (playTextAndAudioState == 0) return;
  if (playTextAndAudioState == 1) {
    if (TTSController* speech = Speech()) speech->StopSynthesis();
  } else {
    releaseClip();
  }
  StopRoutine("playDescAudio");
  playTextAndAudioState = 0;
}

void ShopPanel::releaseClip() {
  // The clip is stopped before it is handed back. The pointer is dropped even without an
  // AudioController, so a second call finds nothing to release.
  if (!descAudio) return;
  descAudio->Stop();
  if (AudioController* ac = AudioController::Instance()) ac->Release(descAudio);
  descAudio.reset();
}

}  // namespace trade
