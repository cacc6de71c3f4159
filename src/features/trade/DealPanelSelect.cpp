// The trading house panel's gestures other than the double tap: the selection, the swipe up
// (back one level) and down (close everything), and the page turns, with the page slices of 10
// and the page counts. Slices are cut from DealManager's lists or the bag's goods; the bars page
// the category and goods entries by themselves; the fixed-price sales come one server page per
// request.

#include <algorithm>

#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/trade/DealPanel.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"

namespace trade {

namespace {

using Level = DealPanel::DealMenu;
using First = DealPanel::DealFirstMenu;
using Kind = DealPanel::DealDropTypeMenu;
using MyDeal = DealPanel::DealMyDealMenu;
using Stage = DealPanel::CategoryStage;

DealManager& Mgr() {
  return DealManager::Instance();
}

void Cue(bool left) {
  if (left)
    ProjectUtils::PlayAudioTurnPageLeft();
  else
    ProjectUtils::PlayAudioTurnPageRight();
}

}  // namespace

// --- Slices and counts ------------------------------------------------------------------------

std::vector<DealPanel::DealPtr> DealPanel::getSomePageDeal(int currentPage,
                                                           const std::vector<DealPtr>& list) {
  return shell::PageSlice(list, currentPage, kPageSize);
}

std::vector<DealPanel::RecordPtr> DealPanel::getSomePageRecord(int currentPage,
                                                               const std::vector<RecordPtr>& list) {
  return shell::PageSlice(list, currentPage, kPageSize);
}

std::vector<DealPanel::DealGood> DealPanel::getCanDealSomePage(int currentPage,
                                                               const std::vector<DealGood>& list) {
  return shell::PageSlice(list, currentPage, kPageSize);
}

// Covers the lists that TurnSlice cuts into pages. Fixed-price levels from the third on get 0,
// because their turns are bounded by mPageNum or by an empty server answer instead. The result is
// a count, not an index: 3 means pages 0 to 2 exist.
int DealPanel::getCurrentMaxPage() const {
  switch (menuStage) {
    case Level::SecondMenu:
      return PageCount(Mgr().GetSkyWelfareList().size());
    case Level::ThirdMenu:
      if (AtMyDeal(MyDeal::Record)) return PageCount(Mgr().GetMyDealRecordList().size());
      if (AtMyDeal(MyDeal::MySellList)) return PageCount(Mgr().GetMySellDealList().size());
      if (AtFirst(First::Auction)) return PageCount(Mgr().GetCurrentDealList().size());
      return 0;
    case Level::FourthMenu: {
      if (AtMyDeal(MyDeal::Sell)) return PageCount(mCanDealList.size());
      DealMyAuctionMenu kind = DealMyAuctionMenu::SkyWelfareAuction;
      if (AtMyDeal(MyDeal::MyAuction) && MyAuctionKind(kind))
        return PageCount(Mgr().GetMyAuctionDealList(kind).size());
      return 0;
    }
    default:
      return 0;
  }
}

// Looks at the page on screen, not at the whole list, so a push about a sale on another page finds
// no match and does not redraw the level. Null entries are skipped.
bool DealPanel::currentPageContainDealId(std::int64_t dealId) const {
  return std::any_of(mCurrentPageDealList.begin(), mCurrentPageDealList.end(),
                     [dealId](const DealPtr& d) { return d != nullptr && d->dealId == dealId; });
}

// --- Selection --------------------------------------------------------------------------------

void DealPanel::OnSelect(int index) {
  // Reads the category at position k into id. Off the list it returns false and leaves id
  // untouched, so the callers below then keep the path as it was.
  const auto at = [this](int k, int& id) {
    if (k < 0 || k >= static_cast<int>(mCurrentNotAuctionCategoryList.size())) return false;
    id = mCurrentNotAuctionCategoryList[static_cast<std::size_t>(k)];
    return true;
  };
  const bool fixedPrice = AtFirst(First::NotAuction);
  int id = 0;
  // The index is stored for whatever level is open, before the path is considered, because later
  // steps such as OneGoodIds and SaleAt work from these stored indices.
  IndexOf(menuStage) = index;
  switch (menuStage) {
    case Level::SecondMenu:
      if (fixedPrice && at(index, id)) SetPath(0, id);
      break;
    case Level::ThirdMenu:
      // At this level the entries are categories only in the Menu stage. In the later stages they
      // are goods or sales, which are not elements of the category path.
      if (fixedPrice && currentStage == Stage::Menu && at(index, id)) SetPath(1, id);
      break;
    case Level::FourthMenu:
      // The index counts within the bar page, while the category list holds every page, so the
      // earlier pages are added. With 4 bars a page, entry 1 of page 2 is category 1 + 2 * 4 = 9.
      if (fixedPrice && currentStage == Stage::Menu && at(index + mCurrentPage * ListCol(), id))
        SetPath(2, id);
      break;
    default:
      break;
  }
  tips();
}

// --- Swipe up and down ------------------------------------------------------------------------

void DealPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // The constant is in milliseconds and the gesture time in seconds: a limit of 500 would become
  // 0.5. A slower movement is not taken as a swipe.
  if (gesture.deltaTime > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME) / 1000.0f) return;
  // While the panel is locked, an answer or a tip's finish step is still due. The reply handlers
  // choose their action by menuStage, so changing the level now would send them down the wrong
  // branch.
  if (!mCanDouble) return;
  if (gesture.swipe == engine::SwipeDirection::Down) {
    resetLabel();
    ProjectUtils::CloseAllPanel(this, true, false);
  } else if (gesture.swipe == engine::SwipeDirection::Up) {
    BackFromLevel();
  }
}

// Used when leaving a Select level whose sales list has become empty. The level and the Select
// stage stay unchanged on purpose: OnGetNotAuctionDealList then takes its after-purchase branch,
// which opens the new sales one level up or, if there are none, says so and returns to the goods.
void DealPanel::AskSalesAgain(DealMenu level) {
  // The good was chosen two levels above the Select level, so the fifth level reads the third
  // index, the sixth the fourth and the seventh the fifth. ReadGoodsAgain uses the same pairs.
  const int k = level == Level::FifthMenu   ? mThirdMenuIndex
                : level == Level::SixthMenu ? mFourthMenuIndex
                                            : mFifthMenuIndex;
  const std::vector<int> ids = DealCfgIdsOf(PathLast());
  if (k < 0 || k >= static_cast<int>(ids.size())) {
    // The good chosen is no longer among the category's goods: the level stays as it is.
    engine::Log::Error("[DealPanel.OnSwipeEnd] no good at " + std::to_string(k) + " of category " +
                       std::to_string(PathLast()));
    return;
  }
  if (m_menus != nullptr) m_menus->SetActive(false);
  mCanDouble = true;
  listDealCfgIds = {ids[static_cast<std::size_t>(k)]};
  Sent(Mgr().GetNotAuctionDealList(listDealCfgIds, 0));
}

// In the fixed-price market a level number does not fix what is shown; currentStage does. The
// stages run Menu, Final (goods), Server (sales), Select (actions), Info. With goods at level 3,
// sales are at 4, actions at 5 and info at 6; with goods at level 5, these become 6, 7 and 8.
// Going back must therefore move the stage together with the level, and does so before the level
// above is entered.
void DealPanel::BackFromLevel() {
  const bool fixedPrice = AtFirst(First::NotAuction);
  // A pending confirmation is dropped first; the level stays.
  const auto dropConfirm = [this] {
    // True means the swipe was used up by the confirmation and the caller must stop. On the first
    // level it thus takes a second swipe to hide the panel.
    if (!mTwoConfirm) return false;
    mTwoConfirm = false;
    if (m_menus != nullptr) m_menus->SetActive(true);
    return true;
  };
  const auto popPath = [this] {
    // pop_back on an empty vector is undefined behaviour, hence the check.
    if (!mNotAuctionCategoryList.empty()) mNotAuctionCategoryList.pop_back();
  };
  // Read once, before the cases change the stage or the level. An empty list here means the level
  // above has no sales left to show.
  const bool noSales = Mgr().GetCurrentDealList().empty();
  switch (menuStage) {
    case Level::FirstMenu:
      if (!dropConfirm()) Hide();
      return;
    case Level::SecondMenu:
      isPropertyInfo = false;
      onBackFirstMenu();
      return;
    case Level::ThirdMenu:
      isPropertyInfo = false;
      currentStage = Stage::Menu;
      // The whole path is dropped, since the second level is where its first element is chosen
      // again.
      mNotAuctionCategoryList.clear();
      enterSecondMenu(false);
      return;
    case Level::FourthMenu:
      isPropertyInfo = false;
      if (fixedPrice) {
        if (currentStage == Stage::Server) {
          // The path is kept here: choosing a good added no element to it, so there is none to
          // remove when its sales are left.
          currentStage = Stage::Final;
        } else if (currentStage == Stage::Final) {
          currentStage = Stage::Menu;
          popPath();
        } else if (currentStage == Stage::Menu) {
          popPath();
        }
        if (ListShown()) ShowGrid();
        enterThirdMenu(false);
        return;
      }
      if (AtFirst(First::Auction) && noSales) {
        // The sales are gone: asked for again from the first page; the answer shows the level.
        DealDropTypeMenu kind = Kind::KongfuSoul;
        // Without a kind there is nothing to ask the server for, so the level is entered directly
        // rather than locked for an answer that would not come.
        if (!AuctionKind(kind)) {
          enterThirdMenu(false);
          return;
        }
        // menuStage stays at the fourth level until the answer. OnGetAuctionDealList relies on
        // that: with sales it enters the third level, without them it says the kind is empty and
        // goes to the second.
        Lock();
        Sent(Mgr().GetAuctionDealList(DropTypeOf(kind), 0));
        return;
      }
      enterThirdMenu(false);
      return;
    case Level::FifthMenu:
      if (dropConfirm()) return;
      isPropertyInfo = false;
      if (fixedPrice) {
        if (currentStage == Stage::Select) {
          if (noSales) {
            AskSalesAgain(Level::FifthMenu);
            return;
          }
          currentStage = Stage::Server;
        } else if (currentStage == Stage::Server) {
          currentStage = Stage::Final;
        } else if (currentStage == Stage::Final) {
          currentStage = Stage::Menu;
          popPath();
          ShowGrid();
        } else {
          // The Menu and Info stages have no step back from this level, so the swipe changes
          // neither stage nor level.
          return;
        }
      }
      enterFourthMenu(false);
      return;
    case Level::SixthMenu:
      if (dropConfirm()) return;
      isPropertyInfo = false;
      if (fixedPrice) {
        if (currentStage == Stage::Info) {
          currentStage = Stage::Select;
        } else if (currentStage == Stage::Select) {
          if (noSales) {
            AskSalesAgain(Level::SixthMenu);
            return;
          }
          currentStage = Stage::Server;
        } else if (currentStage == Stage::Server) {
          currentStage = Stage::Final;
        } else {
          return;
        }
      }
      enterFifthMenu(false);
      return;
    case Level::SeventhMenu:
      isPropertyInfo = false;
      if (fixedPrice) {
        if (currentStage == Stage::Info) {
          currentStage = Stage::Select;
        } else if (currentStage == Stage::Select) {
          if (noSales) {
            AskSalesAgain(Level::SeventhMenu);
            return;
          }
          currentStage = Stage::Server;
        } else {
          return;
        }
      }
      enterSixthMenu(false);
      return;
    case Level::EighthMenu:
      isPropertyInfo = false;
      // Other lists and stages skip this step and still go back one level.
      if (fixedPrice && currentStage == Stage::Info) currentStage = Stage::Select;
      enterSeventhMenu();
      return;
  }
}

// --- Page turns -------------------------------------------------------------------------------

void DealPanel::TurnSlice(int page, bool leftCue) {
  // The caller has already checked that the page exists. Nothing is asked of the server: the page
  // is cut from a list already held, its entries are rebuilt, and only then are they drawn and
  // spoken.
  resetLabel();
  // leftCue picks the sound only; the direction of the turn is already contained in page.
  Cue(leftCue);
  mFirstTime2 = true;
  mCurrentPage = page;
  if (menuStage == Level::SecondMenu) {
    // The selection restarts at the first entry, because the old one may not exist on a shorter
    // page: entry 7 has no counterpart on a last page of 3.
    mSecondMenuIndex = 0;
    mCurrentPageDealList = getSomePageDeal(page, Mgr().GetSkyWelfareList());
    getInDealInfo(DealStage::Auction);
  } else if (menuStage == Level::ThirdMenu) {
    mThirdMenuIndex = 0;
    if (AtMyDeal(MyDeal::Record)) {
      mCurrentPageRecordList = getSomePageRecord(page, Mgr().GetMyDealRecordList());
      getDealRecordInfo();
    } else if (AtMyDeal(MyDeal::MySellList)) {
      mCurrentPageDealList = getSomePageDeal(page, Mgr().GetMySellDealList());
      getInDealInfo(DealStage::Sell);
    } else {
      mCurrentPageDealList = getSomePageDeal(page, Mgr().GetCurrentDealList());
      getInDealInfo(DealStage::Auction);
    }
  } else if (menuStage == Level::FourthMenu) {
    mFourthMenuIndex = 0;
    DealMyAuctionMenu kind = DealMyAuctionMenu::SkyWelfareAuction;
    // The bag's goods are tested first; the joined auctions are then told apart by kind. If no
    // kind is found, the page lists stay as they were.
    if (AtMyDeal(MyDeal::Sell)) {
      mCurrentCanDealPageList = getCanDealSomePage(page, mCanDealList);
      getInBagSomeDropTypeInfo();
    } else if (MyAuctionKind(kind)) {
      mCurrentPageDealList = getSomePageDeal(page, Mgr().GetMyAuctionDealList(kind));
      getInDealInfo(DealStage::Auction);
    }
  }
  fill();
  tips();
}

// Returns true when the request went out, not when the page is shown; the page appears once
// OnGetNotAuctionDealList has the answer.
bool DealPanel::RequestServerPage(int page, bool leftCue, const std::vector<int>& ids) {
  if (ids.empty()) {
    // The good or kind chosen has no goods any more: nothing to ask, the page stays.
    engine::Log::Error("[DealPanel] no goods to ask the next page of in category " +
                       std::to_string(PathLast()));
    return false;
  }
  resetLabel();
  Cue(leftCue);
  mFirstTime2 = true;
  const int before = mCurrentPage;
  // The number moves ahead of the answer, and the reply handler counts on it. Turning from page 2
  // to 3 sets 3; if page 3 proves empty, StepPageBack returns to 2.
  mCurrentPage = page;
  if (Mgr().GetNotAuctionDealList(ids, mCurrentPage)) return true;
  // Refused here: no answer will come, so the page stays and the refusal is said.
  mCurrentPage = before;
  Notice(TTS_REQUEST_NOT_SENT);
  return false;
}

// Besides returning the id, this records it in listDealCfgIds. For goods 31, 32, 33 and k = 1 both
// become {32}. Off the list the result is empty and the record is left alone; callers take empty
// as nothing to ask for.
std::vector<int> DealPanel::OneGoodIds(int k) {
  const std::vector<int> ids = DealCfgIdsOf(PathLast());
  if (k < 0 || k >= static_cast<int>(ids.size())) return {};
  listDealCfgIds = {ids[static_cast<std::size_t>(k)]};
  return listDealCfgIds;
}

std::vector<int> DealPanel::JewelryKindIds() const {
  // The kind's category id is computed, not looked up: a path ending in 500 with third index 2
  // gives 502. This depends on the ids following on in the order of the entries. With index 0 it
  // is the path's last element itself.
  return DealCfgIdsOf(PathLast() + mThirdMenuIndex);
}

void DealPanel::TurnBarPage(int page, bool leftCue) {
  if (menuStage == Level::FourthMenu) {
    resetLabel();
    Cue(leftCue);
    mFourthMenuIndex = 0;
    mCurrentPage = page;
    mFirstTime2 = true;
    // The first category of the new page is selected and becomes the path's third element
    // (said once, by the tip below).
    const std::size_t first = static_cast<std::size_t>(mCurrentPage * ListCol());
    // A page start beyond the list leaves the path alone. With 4 bars a page, page 2 starts at 8,
    // which a list of 8 categories does not have.
    if (first < mCurrentNotAuctionCategoryList.size())
      SetPath(2, mCurrentNotAuctionCategoryList[first]);
  } else {
    // The bars of the fifth level are goods, which are not part of the path, so only the index and
    // the page change.
    Cue(leftCue);
    mFifthMenuIndex = 0;
    mFirstTime2 = true;
    mCurrentPage = page;
  }
  fill();
  tips();
}

// Returns true when a page was turned or a request was sent, and false when the turn was refused
// or the level has no pages.
bool DealPanel::OnSwipeLeft2Fingers() {
  // An empty server answer is read by this flag: after a forward turn the page number steps back,
  // after a backward turn the panel returns to the level above. It must be set before the request
  // goes out.
  isLeftPage = false;
  const bool fixedPrice = AtFirst(First::NotAuction);
  const int next = mCurrentPage + 1;
  // A slice with a limit: the last page says so.
  const auto slice = [this, next](int limit, bool leftCue) {
    if (next >= limit) {
      ProjectUtils::AlreadyLastPage();
      return false;
    }
    TurnSlice(next, leftCue);
    return true;
  };
  const auto barPage = [this, next](bool leftCue) {
    if (next >= mPageNum) {
      ProjectUtils::AlreadyLastPage();
      return false;
    }
    TurnBarPage(next, leftCue);
    return true;
  };
  switch (menuStage) {
    case Level::SecondMenu:
      if (AtFirst(First::SkyWelfare)) return slice(getCurrentMaxPage(), false);
      return false;
    case Level::ThirdMenu:
      if (AtFirst(First::Auction) || AtMyDeal(MyDeal::MySellList) || AtMyDeal(MyDeal::Record))
        return slice(getCurrentMaxPage(), false);
      // The number of server pages is not known here, so the next one is simply asked for and an
      // empty answer marks the end. The good asked about is the one selected on the level above;
      // the fifth and sixth levels do the same.
      if (fixedPrice && currentStage == Stage::Server)
        return RequestServerPage(next, false, OneGoodIds(mSecondMenuIndex));
      return false;
    case Level::FourthMenu:
      if (AtMyDeal(MyDeal::Sell)) return slice(getCurrentMaxPage(), true);
      if (AtMyDeal(MyDeal::MyAuction)) return slice(getCurrentMaxPage(), false);
      if (fixedPrice && (currentStage == Stage::Final || currentStage == Stage::Server))
        return RequestServerPage(next, false, JewelryKindIds());
      if (fixedPrice && currentStage == Stage::Menu) return barPage(false);
      return false;
    case Level::FifthMenu:
      if (fixedPrice && currentStage == Stage::Final) return barPage(true);
      if (fixedPrice && currentStage == Stage::Server)
        return RequestServerPage(next, false, OneGoodIds(mFourthMenuIndex));
      return false;
    case Level::SixthMenu:
      if (fixedPrice && currentStage == Stage::Server)
        return RequestServerPage(next, false, OneGoodIds(mFifthMenuIndex));
      return false;
    default:
      return false;
  }
}

bool DealPanel::OnSwipeRight2Fingers(bool) {
  isLeftPage = true;
  const bool fixedPrice = AtFirst(First::NotAuction);
  // This is -1 on the first page, so each helper below calls atFirst before using it.
  const int prev = mCurrentPage - 1;
  // Every place that turns back first says so on the first page.
  const auto atFirst = [this] {
    if (mCurrentPage != 0) return false;
    ProjectUtils::AlreadyFirstPage();
    return true;
  };
  const auto slice = [&](bool leftCue) {
    if (atFirst()) return false;
    TurnSlice(prev, leftCue);
    return true;
  };
  // The ids are fetched through a member pointer only after the first-page check, because
  // OneGoodIds overwrites listDealCfgIds and a refused turn should not.
  const auto request = [&](bool leftCue, std::vector<int> (DealPanel::*ids)(int), int k) {
    if (atFirst()) return false;
    return RequestServerPage(prev, leftCue, (this->*ids)(k));
  };
  // JewelryKindIds takes no index and so does not fit the pointer type of request; it gets its own
  // helper with the same order of checks.
  const auto kind = [&](bool leftCue) {
    if (atFirst()) return false;
    return RequestServerPage(prev, leftCue, JewelryKindIds());
  };
  const auto barPage = [&](bool leftCue) {
    if (atFirst()) return false;
    TurnBarPage(prev, leftCue);
    return true;
  };
  switch (menuStage) {
    case Level::SecondMenu:
      if (AtFirst(First::SkyWelfare)) return slice(false);
      return false;
    case Level::ThirdMenu:
      if (AtFirst(First::Auction) || AtMyDeal(MyDeal::MySellList) || AtMyDeal(MyDeal::Record))
        return slice(true);
      if (fixedPrice && currentStage == Stage::Server)
        return request(true, &DealPanel::OneGoodIds, mSecondMenuIndex);
      return false;
    case Level::FourthMenu:
      if (AtMyDeal(MyDeal::Sell) || AtMyDeal(MyDeal::MyAuction)) return slice(true);
      if (fixedPrice && currentStage == Stage::Final) return kind(false);
      if (fixedPrice && currentStage == Stage::Server) return kind(true);
      if (fixedPrice && currentStage == Stage::Menu) return barPage(false);
      return false;
    case Level::FifthMenu:
      if (fixedPrice && currentStage == Stage::Final) return barPage(true);
      if (fixedPrice && currentStage == Stage::Server)
        return request(true, &DealPanel::OneGoodIds, mFourthMenuIndex);
      return false;
    case Level::SixthMenu:
      if (fixedPrice && currentStage == Stage::Server)
        return request(true, &DealPanel::OneGoodIds, mFifthMenuIndex);
      return false;
    default:
      return false;
  }
}

}  // namespace trade
