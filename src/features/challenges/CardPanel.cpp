/*
 * Shows two lists, the cards and one card's branches, each kept as parallel vectors of ids, screen
 * text and speech text. mSelectIndex picks the list that the input handlers work on. Input sets a
 * page or an index, then fill() draws the page from the screen text and tips() speaks the selected
 * row from the speech text. A double tap opens the branch list or, inside it, asks DreamManager to
 * raise a branch. The answer comes back through DreamEvent::OnCardLevel and, on success, leads to
 * a rebuild from the manager's data.
 */
#include "features/challenges/CardPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/DreamTables.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "features/challenges/DreamManager.h"
#include "hub/DreamEvent.h"
#include "hub/IBag.h"
#include "hub/ITrade.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace {

using P = CardPanel;

std::string ItemName(int itemId, bool tts) {
  // An id without a table row gives an empty name, so the sentence around it is still built.
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemId);
  if (item == nullptr) return {};
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

std::string Num(int value, bool tts) {
  return tts ? Utils::GetNumberTTSText(value) : std::to_string(value);
}

std::string Text(int id, bool tts, const Utils::TextArgs& args = {}) {
  return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

// The bonuses of a level row: each of 1 or more as "name value,".
std::string Bonus(const cfg::DreamCardLevelCfg* row, bool tts) {
  // BranchEntry() passes null when the branch's level has no row; the entry then has no bonuses.
  if (row == nullptr) return {};
  const std::pair<int, int> props[] = {
      {row->addHp, P::TTS_HP},           {row->addPhyAtk, P::TTS_PHY_ATK},
      {row->addMagAtk, P::TTS_MAG_ATK},  {row->addPhyDef, P::TTS_PHY_DEF},
      {row->addMagDef, P::TTS_MAG_DEF},  {row->addXuanAtk, P::TTS_XUAN_ATK},
      {row->addXuanDef, P::TTS_XUAN_DEF}};
  std::string out;
  // Pieces follow the order of props. A row with addHp 50, addPhyDef 3 and zeros elsewhere gives
  // two pieces, HP first, each followed by a comma, the last one too.
  for (const auto& [value, name] : props)
    if (value >= 1) out += Text(P::TTS_ADD_PROP, tts, {Text(name, tts), Num(value, tts)}) + ",";
  return out;
}

// A branch's entry: its level, bonuses now and next, and the cost of the next level; or its
// top level.
std::string BranchEntry(int card, int branch, int level, bool tts) {
  const cfg::DreamCardLevelCfg* row = cfg::DreamCardLevelCfg::Find(card, branch, level);
  const std::string name = row == nullptr ? std::to_string(branch)
                           : tts ? Utils::GetTTSText(row->branchName, row->branchNamePinyin)
                                 : row->branchName;
  // Without a row for the level there is no next row either, so such a branch gets the top-level
  // sentence with its number as its name.
  const cfg::DreamCardLevelCfg* next = row ? cfg::DreamCardLevelCfg::NextLevel(*row) : nullptr;
  if (next == nullptr)
    return Text(P::TTS_CARDBRANCH_MAXLEVEL_INFO, tts, {name, Num(level, tts), Bonus(row, tts)});
  // The price is read from the current level's row, not from next: a row holds the cost of leaving
  // its level. raise() tests the items of the same row, so what is told and what is tested must
  // stay in step.
  std::string out = Text(P::TTS_CARDBRANCH_INFO, tts,
                         {name, Num(level, tts), Bonus(row, tts), Bonus(next, tts),
                          Num(row->needItemNum1, tts), ItemName(row->needItemId1, tts)});
  if (row->needItemId2 > 0)
    out += Text(P::TTS_SECOND_ITEM, tts,
                {Num(row->needItemNum2, tts), ItemName(row->needItemId2, tts)});
  // Unlike the second item, the currency is told without a condition, so a currencyNum of 0 is
  // still said as 0.
  out += Num(row->currencyNum, tts) + hub::Trade().GetCurrencyType(row->currency, tts);
  return out;
}

}  // namespace

void CardPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::List);
  ViewManager::GetInstance().addView(this);
}

void CardPanel::onInit() {
  InitMenuAndList();
}

void CardPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnNextPage(); },
                [this](bool twoFingers) { return OnPrevPage(twoFingers); });
  Join(DreamEvent::OnCardLevel, [this](int result) { OnCardLevel(result); });
  mFirstInBranchPage = true;
  ShowBar();
  showCards();
}

void CardPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// With a ListCol() of 10, index 3 on page 2 gives position 23. The result can lie past the end of
// the list, so callers compare it with the size before they use it.
int CardPanel::cardPos() const {
  return mCardIndex + mPage * ListCol();
}

int CardPanel::branchPos() const {
  return mBranchCardIndex + mBranchPage * ListCol();
}

// Starts the card list over from its first card, both on show and on a step back from the
// branches. mSelectIndex must be 0 before fill() and tips(), which choose their list by it.
void CardPanel::showCards() {
  mSelectIndex = 0;
  mPage = 0;
  mCardIndex = 0;
  buildCards();
  fill();
  tips();
}

// The three vectors grow together, so one position serves them all. A card without a table row
// still gets an entry, its number, because skipping it in one vector would shift the rows after
// it.
void CardPanel::buildCards() {
  mCardList.clear();
  mCardListTxt.clear();
  mCardListTts.clear();
  for (const auto& [card, info] : DreamManager::Instance().Cards()) {
    mCardList.push_back(card);
    const cfg::DreamCardCfg* row = cfg::DreamCardCfg::Get(card);
    mCardListTxt.push_back(row ? row->cardName : std::to_string(card));
    mCardListTts.push_back(row ? Utils::GetTTSText(row->cardName, row->cardNamePinyin)
                               : Utils::GetNumberTTSText(card));
  }
}

void CardPanel::buildBranches() {
  mBranchCardList.clear();
  mBranchCardListTxt.clear();
  mBranchCardListTts.clear();
  // The old branch list is already cleared, so a position outside the cards leaves it empty.
  const int pos = cardPos();
  if (pos >= static_cast<int>(mCardList.size())) return;
  const int card = mCardList[static_cast<std::size_t>(pos)];
  const dream::msg::CardInfo* info = DreamManager::Instance().GetCardInfo(card);
  // Kept as a copy, so raise() looks up the same levels that the entries were built from, until
  // the next rebuild. A card the manager does not know leaves no branches to list.
  mCardInfo = info ? *info : dream::msg::CardInfo{};
  for (const auto& [branch, level] : mCardInfo.mapCardInfo) {
    mBranchCardList.push_back(branch);
    mBranchCardListTxt.push_back(BranchEntry(card, branch, level, false));
    mBranchCardListTts.push_back(BranchEntry(card, branch, level, true));
  }
}

// Needs mSelectIndex, the page and the index set first. The page count it stores is the limit that
// OnNextPage() and OnPrevPage() turn within, so it must run after each change of a list.
void CardPanel::fill() {
  if (mSelectIndex == 0) {
    mPageNum = FillListPage(mCardListTxt, mPage, mCardIndex);
  } else {
    mBranchPageNum = FillListPage(mBranchCardListTxt, mBranchPage, mBranchCardIndex);
  }
}

// The page tip is spoken once and its flag then cleared, so a repeat gives the row alone. A
// position past the end returns before the flag is touched, which saves the page tip for the next
// row that is really spoken.
void CardPanel::tips() {
  std::string text;
  if (mSelectIndex == 0) {
    const int pos = cardPos();
    if (pos >= static_cast<int>(mCardListTts.size())) return;
    if (mFirstInPage) {
      text += ProjectUtils::GetPageTips(mPage);
      mFirstInPage = false;
    }
    text += mCardListTts[static_cast<std::size_t>(pos)];
  } else {
    const int pos = branchPos();
    if (pos >= static_cast<int>(mBranchCardListTts.size())) return;
    if (mFirstInBranchPage) {
      text += ProjectUtils::GetPageTips(mBranchPage);
      mFirstInBranchPage = false;
    }
    text += mBranchCardListTts[static_cast<std::size_t>(pos)];
  }
  SpeakTip(text);
}

// Only the lower end is held here. An index beyond a short last page is stored as it is, and
// tips(), OnDoubleTap() and raise() stop on it.
void CardPanel::OnTouchSelect(int index) {
  (mSelectIndex == 0 ? mCardIndex : mBranchCardIndex) = std::max(0, index);
  tips();
}

void CardPanel::OnDoubleTap() {
  if (mSelectIndex == 0) {
    if (cardPos() >= static_cast<int>(mCardList.size())) return;
    // The branch page and index start at 0 while the card's own page and index stay, because
    // buildBranches() and later raise() find the open card through cardPos().
    mBranchPage = 0;
    mBranchCardIndex = 0;
    mSelectIndex = 1;
    buildBranches();
    fill();
    tips();
    return;
  }
  raise();
}

void CardPanel::raise() {
  const int cPos = cardPos(), bPos = branchPos();
  if (cPos >= static_cast<int>(mCardList.size()) ||
      bPos >= static_cast<int>(mBranchCardList.size()))
    return;
  const int card = mCardList[static_cast<std::size_t>(cPos)];
  const int branch = mBranchCardList[static_cast<std::size_t>(bPos)];
  auto it = mCardInfo.mapCardInfo.find(branch);
  if (it == mCardInfo.mapCardInfo.end()) {
    engine::Log::Error("CardPanel no exist cardBranchId");
    return;
  }
  // A level without a row skips the item test, and the request is still sent.
  if (const cfg::DreamCardLevelCfg* row = cfg::DreamCardLevelCfg::Find(card, branch, it->second)) {
    hub::IBag& bag = hub::Bag();
    // A needed count of 5 with 3 in the bag is short, while exactly 5 is enough. An id below 1
    // means the slot asks for no item, so the bag is not asked.
    const bool shortOne =
        row->needItemId1 >= 1 && bag.GetItemNum(row->needItemId1) < row->needItemNum1;
    const bool shortTwo =
        row->needItemId2 >= 1 && bag.GetItemNum(row->needItemId2) < row->needItemNum2;
    if (shortOne || shortTwo) {
      SpeakTip(Utils::GetTTSText(TTS_UPLEVEL_ITEMLOW));
      return;
    }
  }
  DreamManager::Instance().CardLevel(card, branch);
}

void CardPanel::OnCardLevel(int result) {
  int text = 0;
  switch (result) {
    case dream::msg::SCardLevel::Success:
      text = TTS_UPLEVEL_SUCCESS;
      break;
    case dream::msg::SCardLevel::NoItem:
      text = TTS_UPLEVEL_ITEMLOW;
      break;
    case dream::msg::SCardLevel::MaxLevel:
      text = TTS_UPLEVEL_MAXLEVEL;
      break;
    case dream::msg::SCardLevel::NoCurrency:
      text = TTS_UPLEVEL_NOCURRENCY;
      break;
    default:
      break;
  }
  // A result not listed above leaves text at 0, and then no text is looked up.
  const std::string spoken = text != 0 ? Utils::GetTTSText(text) : std::string();
  if (result != dream::msg::SCardLevel::Success) {
    Say(spoken);
    return;
  }
  // The rebuild is tied to the success speech instead of running at once. The user may have gone
  // back to the cards by then, hence the test of mSelectIndex. Page and index are kept, so the
  // same position is read again with the level the manager now holds.
  ThenWhileShown(SpeakTip(spoken), [this] {
    if (mSelectIndex != 1) return;
    buildBranches();
    fill();
    tips();
  });
}

bool CardPanel::OnNextPage() {
  // A reference, so the assignment below moves the page of whichever list is open. When TurnPage()
  // gives nothing, neither page, index nor flag has changed.
  int& page = mSelectIndex == 0 ? mPage : mBranchPage;
  const int pages = mSelectIndex == 0 ? mPageNum : mBranchPageNum;
  const std::optional<int> next = shell::TurnPage(page, +1, pages);
  if (!next) return false;
  page = *next;
  (mSelectIndex == 0 ? mFirstInPage : mFirstInBranchPage) = true;
  (mSelectIndex == 0 ? mCardIndex : mBranchCardIndex) = 0;
  fill();
  tips();
  return true;
}

bool CardPanel::OnPrevPage(bool) {
  int& page = mSelectIndex == 0 ? mPage : mBranchPage;
  const int pages = mSelectIndex == 0 ? mPageNum : mBranchPageNum;
  const std::optional<int> prev = shell::TurnPage(page, -1, pages);
  if (!prev) return false;
  page = *prev;
  (mSelectIndex == 0 ? mFirstInPage : mFirstInBranchPage) = true;
  (mSelectIndex == 0 ? mCardIndex : mBranchCardIndex) = 0;
  fill();
  tips();
  return true;
}

// Leaving the branches rebuilds the cards from the first one, not from the card that was open.
void CardPanel::OnStepBack() {
  if (mSelectIndex == 0)
    ProjectUtils::CloseAllPanel(this, true, false);
  else
    showCards();
}
