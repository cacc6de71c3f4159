/*
 * Drives the forge menus as a small state machine over three levels: kind, plan level, plan
 * detail. Showing the panel only asks to enter; arrival on the forge map builds the plan lists and
 * opens the first level. Each level fills two parallel lists, one shown and one spoken, which
 * fill, showInfo and tips then read by the same index. Double taps go deeper or forge, and a swipe
 * up goes back or leaves. mCanDouble bars double taps and swipes up or down while an answer, a map
 * change or a closing speech is awaited.
 */
#include "features/bag/JewelryForgePanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/JewelryMgr.h"
#include "features/bag/JewelryMsg.h"
#include "features/bag/ServiceMapExit.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/MapEvent.h"
#include "net/DropMsg.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace bag {

namespace {

using P = JewelryForgePanel;
using Check = JewelryForgeMgr::Check;

// These bounds give six kinds, the size of mForges and mForgeLevels; widening the range means
// enlarging both arrays.
constexpr int kFirstKind = 7, kLastKind = 12;
// A school of 6 fits every role; a role without a school counts as it.
constexpr int kWhichever = 6;
// cfg.DropType of a piece of jewelry.
constexpr int kDropJewelry = 7;

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// The part of an entry a bar or a cell shows: up to its first "|".
std::string Cell(const std::string& entry) {
  // An entry without a "|" is kept whole, since find then returns npos and substr runs to the end.
  return entry.substr(0, entry.find('|'));
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void JewelryForgePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_info = Owner().Find("m_info");
  txt_info = Owner().Find("m_info/info/txt_info");
  txt_tip = Owner().Find("m_info/info/txt_tip");
  if (txt_info == nullptr || txt_tip == nullptr)
    engine::Log::Error("[JewelryForgePanel.OnCreated] the layout lacks its labels");
  ViewManager::GetInstance().addView(this);
}

void JewelryForgePanel::onInit() {
  InitMenuAndList();
}

void JewelryForgePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  Join(JewelryForgeEvent::onJewelryForgeFinished,
       [this](const drop::msg::DropInfo& d) { OnForgeFinished(d); });
  Join(JewelryForgeEvent::onJewelryEnter, [this](int result) { onEnter(result); });
  Join(MapEvent::OnEnterMapFinished, [this](int mapId) { OnEnterMapFinished(mapId); });
  // The two-finger lists are not joined through Join, so each callback carries a handle to the
  // panel and answers false once the panel is gone, before any member is touched.
  engine::Handle<SpokenPanel> self(this);
  mNextToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [this, self] { return self && OnSwipeLeft2Fingers(); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool twoFingers) { return self && OnSwipeRight2Fingers(twoFingers); });

  // The pointer form of any_cast gives null for an empty or differently typed parameter instead of
  // throwing, and the selection then starts at 0.
  const int* start = std::any_cast<int>(&param);
  mStartSelect = start ? *start : 0;
  HideBoth();
  // Menus stay hidden and gestures barred until OnEnterMapFinished reports the forge map and
  // initialize opens both.
  mCanDouble = false;
  // Asked after every listener is joined, so that neither the answer nor the map change can come
  // before there is someone to hear it.
  const Check entered = JewelryForgeMgr::Instance().enter();
  // No answer comes for a refusal here: it is said, and the panel goes as the server's
  // refusal would make it go.
  if (entered != Check::Sent) SayRefusal(entered, [this] { Hide(); });
}

void JewelryForgePanel::onHide(ui::ViewType) {
  // Matches the two Add calls in onShow. Without it each new showing would add another pair of
  // callbacks, and one swipe would turn several pages.
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  mNextToken = mPrevToken = 0;
}

std::string JewelryForgePanel::Info() const {
  return txt_info ? GetLabelText(txt_info) : std::string();
}

std::string JewelryForgePanel::Tip() const {
  return txt_tip ? GetLabelText(txt_tip) : std::string();
}

// --- Entering and leaving ----------------------------------------------------------------

void JewelryForgePanel::onEnter(int result) {
  // Only the team refusal is acted on here. A success needs nothing, because the menus wait for
  // the arrival on the map.
  if (result == jewelry::msg::SEnterJewelryForge::InTeam)
    WhenSpoken(SpeakTip(Utils::GetTTSText(TTS_TIP_IN_TEAM)), [this] { Hide(); });
}

void JewelryForgePanel::OnEnterMapFinished(int mapId) {
  if (mapId == cfg::Consts::MAP_CFG_ID_FORGE) {
    initialize();
    return;
  }
  // Arrival on any other map ends the visit, whether or not Leave asked for it.
  EndServiceMapVisit(*this, mUpOrDown);
}

void JewelryForgePanel::Leave(bool upOrDown) {
  // Kept in a member because the map change that ends the visit comes after this call has
  // returned.
  mUpOrDown = upOrDown;
  // Closed before the request goes out, so that a second swipe cannot ask to leave again while the
  // map change is pending.
  mCanDouble = false;
  HideBoth();
  if (hub::Role().MapCfgId() != cfg::Consts::MAP_CFG_ID_FORGE) {
    // Not on the forge map (it was never reached): nothing to leave.
    EndServiceMapVisit(*this, upOrDown);
    return;
  }
  const Check left = JewelryForgeMgr::Instance().leave();
  if (left == Check::Sent) return;
  // Still on the forge map: the menu comes back.
  SayRefusal(left, [this] {
    // Undoes what Leave did above. The lists and menuStage were not touched, so fill and tips can
    // bring back the level the player was on.
    mCanDouble = true;
    // The level list shows its bars as it fills; the detail keeps both hidden.
    if (menuStage == ForgeMenu::FirstMenu) ShowGrid();
    fill();
    tips();
  });
}

void JewelryForgePanel::SayRefusal(Check why, std::function<void()> then) {
  // The reasons without a text of their own, such as WrongSchool or AuxiliaryShort from Forge,
  // fall back to this general one.
  int text = TTS_CANNOT_DO_NOW;
  if (why == Check::InTeam) text = TTS_TIP_IN_TEAM;
  if (why == Check::FunctionClosed) text = TTS_FUNCTION_ON_OPEN;
  WhenSpoken(SpeakTip(Utils::GetTTSText(text)), std::move(then));
}

// --- Building ----------------------------------------------------------------------------

std::vector<const cfg::JewelryForgeCfg*>& JewelryForgePanel::PlansOf(int kind) {
  // The kind must be within 7 to 12, which callers check beforehand; kind 9, for instance, is slot
  // 2.
  return mForges[kind - kFirstKind];
}

std::set<int>& JewelryForgePanel::LevelsOf(int kind) {
  return mForgeLevels[kind - kFirstKind];
}

void JewelryForgePanel::initKinds() {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mKinds.clear();
  const auto* props = cfg::JewelryPropCfg::GetAllList();
  if (props == nullptr || props->empty()) return;
  const int t0 = props->front()->jewelryType;
  const int n = static_cast<int>(props->size());
  // Takes the property table as one row per kind, numbered without gaps from the first row's type.
  // Six rows starting at 7 give kinds 7 to 12; while IsJewelryFinish is false, 11 and 12 are left
  // out and the list ends at 10.
  for (int t = t0; t < t0 + n; ++t) {
    if (t >= 11 && !JewelryMgr::Instance().IsJewelryFinish()) continue;
    // The three lists grow together, so one index finds the kind, its label and its speech.
    mKinds.push_back(t);
    mListMenuTxt.push_back(JewelryMgr::GetJewelryType(t, false));
    mListMenuTTS.push_back(JewelryMgr::GetJewelryType(t, true));
  }
}

void JewelryForgePanel::initialize() {
  initKinds();
  menuStage = ForgeMenu::FirstMenu;
  mFirstTime = true;
  // The inner max keeps the upper bound from falling below 0 when no kind is listed, as std::clamp
  // requires. With 4 kinds a start of 9 becomes 3.
  mFirstMenuIndex = std::clamp(mStartSelect, 0, std::max(0, static_cast<int>(mKinds.size()) - 1));
  for (auto& plans : mForges) plans.clear();
  for (auto& levels : mForgeLevels) levels.clear();
  const int school = hub::Role().MenPai();
  if (const auto* rows = cfg::JewelryForgeCfg::GetAllList())
    for (const auto& row : *rows) {
      // The 6 is tested apart from the role's own school, so a role with school 0 still gets the
      // plans open to everyone.
      if (row->menpai != school && row->menpai != kWhichever) continue;
      // Keeps the slot index of PlansOf and LevelsOf within their arrays.
      if (row->EquipmentType < kFirstKind || row->EquipmentType > kLastKind) continue;
      // The pointer is borrowed from the table, which keeps owning the row; mCurrentForgeCfg later
      // points at the same rows.
      PlansOf(row->EquipmentType).push_back(row.get());
      // The set sorts the levels and drops repeats: plans of levels 40, 20 and 40 make the two
      // entries 20 and 40.
      LevelsOf(row->EquipmentType).insert(row->level);
    }
  ShowGrid();
  mCanDouble = true;
  fill();
  tips();
}

void JewelryForgePanel::fill() {
  switch (menuStage) {
    case ForgeMenu::FirstMenu:
      if (!mTouchMenu) return;
      mTouchMenu->Init(static_cast<int>(mListMenuTxt.size()), mFirstMenuIndex, 1);
      for (std::size_t i = 0; i < mListMenuTxt.size(); ++i)
        mTouchMenu->SetLabel(static_cast<int>(i), mListMenuTxt[i], engine::Color::White());
      return;
    case ForgeMenu::SecondMenu: {
      // The bars are shown here and not by the callers, because the detail level hides both menus
      // and this level can be reached from it.
      ShowBar();
      const shell::Pager pager(static_cast<int>(mListMenuTxt.size()), ListCol());
      // Set before the list is tested, as the two-finger swipe compares against it to find the
      // last page.
      mPageNum = pager.Pages();
      const int first = pager.First(mPage);
      if (!mTouchList) return;
      // The selection counts within the page, not within the whole list; readers of the lists add
      // the page offset themselves.
      mTouchList->Init(pager.Size(mPage), mSecondMenuIndex, true, true);
      for (int j = 0; first + j < pager.End(mPage); ++j)
        mTouchList->SetLabel(j, Cell(mListMenuTxt[static_cast<std::size_t>(first + j)]));
      return;
    }
    case ForgeMenu::ThirdMenu:
      // The detail is a single entry, so the menu gets one cell, and an empty list has to stop
      // here before entry 0 is read.
      if (!mTouchMenu || mListMenuTxt.empty()) return;
      mTouchMenu->Init(1, mThirdMenuIndex, 3);
      mTouchMenu->SetLabel(0, Cell(mListMenuTxt[0]), engine::Color::White());
      return;
  }
}

void JewelryForgePanel::tips() {
  std::string text;
  std::size_t index = 0;
  switch (menuStage) {
    case ForgeMenu::FirstMenu:
      // The level's heading is spoken on arrival only; moving the selection afterwards speaks the
      // entry alone.
      if (mFirstTime) text = Utils::GetTTSText(TTS_FORGE_EQUIPMENT_TYPE) + ",";
      index = static_cast<std::size_t>(mFirstMenuIndex);
      break;
    case ForgeMenu::SecondMenu:
      if (mFirstTime) text = Utils::GetTTSText(TTS_FORGE_LEVEL) + ",";
      // Turns page and bar into a list index: with 10 bars a page, bar 3 of page 2 is entry 23.
      // showInfo and enterThirdMenu use the same sum and must stay in step with it.
      index = static_cast<std::size_t>(mSecondMenuIndex + mPage * ListCol());
      break;
    case ForgeMenu::ThirdMenu:
      break;
  }
  // An empty kind list or level list is told as such: nothing to choose here.
  text += index < mListMenuTTS.size() ? mListMenuTTS[index] : Utils::GetTTSText(TTS_CANNOT_DO_NOW);
  mFirstTime = false;
  SpeakTip(text);
}

void JewelryForgePanel::OnTouchSelect(int index) {
  // On the detail level the index is ignored and the same detail is simply spoken again.
  if (menuStage == ForgeMenu::FirstMenu) mFirstMenuIndex = index;
  if (menuStage == ForgeMenu::SecondMenu) {
    mSecondMenuIndex = index;
    showInfo();
  }
  tips();
}

void JewelryForgePanel::showInfo() {
  const std::size_t i = menuStage == ForgeMenu::SecondMenu
                            ? static_cast<std::size_t>(mSecondMenuIndex + mPage * ListCol())
                            : 0;
  // The label gets the full entry, where a bar or cell gets just the part before the "|". An index
  // past the end clears it.
  SetLabelText(txt_info, i < mListMenuTxt.size() ? mListMenuTxt[i] : std::string());
}

void JewelryForgePanel::resetLabel() {
  SetLabelText(txt_info, "");
  SetLabelText(txt_tip, "");
}

const cfg::JewelryCfg* JewelryForgePanel::getOneLevelBestEquipmentCfg(int jewelryType,
                                                                      int level) const {
  // The same reading of school 0 as in JewelryForgeMgr::Forge. The search returns the first row in
  // table order with color 3 that fits kind, level and school; it does not compare the qualities
  // of several matches.
  const int school = hub::Role().MenPai() == 0 ? kWhichever : hub::Role().MenPai();
  if (const auto* rows = cfg::JewelryCfg::GetAllList())
    for (const auto& row : *rows)
      if (row->type == jewelryType && row->level == level && row->color == 3 &&
          (row->belong2MenPai == kWhichever || row->belong2MenPai == school))
        return row.get();
  return nullptr;
}

// Reached from the kinds by a double tap and from the detail by a swipe up. Both start at the
// first bar of the first page, so the level chosen before is not kept.
void JewelryForgePanel::enterSecondMenu() {
  resetLabel();
  menuStage = ForgeMenu::SecondMenu;
  mFirstTime = true;
  mPage = 0;
  mSecondMenuIndex = 0;
  // An index without a kind yields 0, which fails the range test below. The level list then stays
  // empty, and tips says that nothing can be done.
  const int kind = mFirstMenuIndex >= 0 && mFirstMenuIndex < static_cast<int>(mKinds.size())
                       ? mKinds[static_cast<std::size_t>(mFirstMenuIndex)]
                       : 0;
  mCanForgeLevel.clear();
  if (kind >= kFirstKind && kind <= kLastKind)
    mCanForgeLevel.assign(LevelsOf(kind).begin(), LevelsOf(kind).end());
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (int level : mCanForgeLevel) {
    // The "|" ends what the bar shows, here the level; the best piece's quality and base property
    // after it appear in the info label.
    std::string shown = std::to_string(level) + Utils::GetString(TTS_LEVEL) + "|\n";
    std::string spoken = N(level) + Utils::GetTTSText(TTS_LEVEL) + ",";
    if (const cfg::JewelryCfg* best = getOneLevelBestEquipmentCfg(kind, level)) {
      const int base = JewelryMgr::GetJewelryBaseProperty(*best, 0);
      shown += Utils::GetString(TTS_TIP_SHENZHUANG, {std::to_string(best->maxQuality)}) + "\n" +
               std::to_string(base) + JewelryMgr::GetJewelryPropertyType(kind, false);
      spoken += Utils::GetTTSText(TTS_TIP_SHENZHUANG, {N(best->maxQuality)}) + N(base) +
                JewelryMgr::GetJewelryPropertyType(kind, true) + ",";
    } else {
      // Nothing to tell of the best piece: the level alone is said.
      engine::Log::Error("[JewelryForgePanel.enterSecondMenu] no best piece, type=" +
                         std::to_string(kind) + ", level=" + std::to_string(level));
    }
    // One entry is added per level even when no best piece was found, which keeps both lists
    // parallel to mCanForgeLevel.
    mListMenuTxt.push_back(shown);
    mListMenuTTS.push_back(spoken);
  }
  showInfo();
  fill();
  tips();
}

void JewelryForgePanel::onBackFirstMenu() {
  resetLabel();
  menuStage = ForgeMenu::FirstMenu;
  mFirstTime = true;
  mFirstMenuIndex = 0;
  // The lists hold level entries by now, so the kinds have to be built again. The plans sorted by
  // initialize are kept as they are.
  initKinds();
  ShowGrid();
  fill();
  tips();
}

void JewelryForgePanel::enterThirdMenu() {
  const int kind = mKinds.empty() ? 0 : mKinds[static_cast<std::size_t>(mFirstMenuIndex)];
  const std::size_t at = static_cast<std::size_t>(mSecondMenuIndex + mPage * ListCol());
  // These checks and the plan search come before menuStage changes, so a failure leaves the player
  // on the level list.
  if (at >= mCanForgeLevel.size() || kind < kFirstKind || kind > kLastKind) return;
  const int level = mCanForgeLevel[at];
  mCurrentForgeCfg = nullptr;
  // When several plans share the level, the first in table order is taken, as the level list has
  // one entry for them all.
  for (const cfg::JewelryForgeCfg* plan : PlansOf(kind))
    if (plan->level == level) {
      mCurrentForgeCfg = plan;
      break;
    }
  if (mCurrentForgeCfg == nullptr) return;
  menuStage = ForgeMenu::ThirdMenu;
  mFirstTime = true;
  HideBoth();
  // Needs mCurrentForgeCfg set, since the text is built from it. Both calls also work out
  // mForgeState, which the next double tap relies on.
  mListMenuTxt = {setForgeDetailInfo(true)};
  mListMenuTTS = {setForgeDetailInfo(false)};
  showInfo();
  fill();
  tips();
}

std::string JewelryForgePanel::setForgeDetailInfo(bool shown) {
  const cfg::JewelryForgeCfg& r = *mCurrentForgeCfg;
  const cfg::ItemCfg* B = cfg::ItemCfg::Get(r.forgeBook);
  const cfg::ItemCfg* A = cfg::ItemCfg::Get(r.auxiliary);
  // A missing row costs only the name and unit; the counts are still read by id and decide the
  // state.
  if (B == nullptr || A == nullptr)
    engine::Log::Error("[JewelryForgePanel.setForgeDetailInfo] no item row, forgeBook=" +
                       std::to_string(r.forgeBook) + ", auxiliary=" + std::to_string(r.auxiliary));
  const std::string bName = B ? B->name : std::string(), aName = A ? A->name : std::string();
  const std::string bSpoken = B ? Utils::GetTTSText(B->name, B->namePinyin) : std::string();
  const std::string aSpoken = A ? Utils::GetTTSText(A->name, A->namePinyin) : std::string();
  const std::int64_t b = ItemMgr::Instance().GetItemNum(r.forgeBook);
  const std::int64_t a = ItemMgr::Instance().GetItemNum(r.auxiliary);
  const int level = hub::Role().Level();
  std::string out;
  if (shown) {
    out = r.forgePlan + "|\n" + Utils::GetString(TTS_CAN_GET) + ":" +
          Utils::GetDropInfo(r.forgeGet, level, false, false, true) + "\n" + bName + "  " +
          std::to_string(b) + "/" + std::to_string(r.forgeBookNumber) + "\n" + aName + "  " +
          std::to_string(a) + "/" + std::to_string(r.auxiliaryNumber) + "\n";
  } else {
    out = Utils::GetTTSText(r.forgePlan, r.forgePlanPinYin) + "," + Utils::GetTTSText(TTS_CAN_GET) +
          ":" + Utils::GetDropInfo(r.forgeGet, level, true, false, true) + ",";
    // Appends to out the need and the holding of one item, so that the book and the auxiliary item
    // are told in the same form.
    auto need = [&](const cfg::ItemCfg* row, const std::string& name, int needed,
                    std::int64_t held) {
      const std::string unit = row ? Utils::GetTTSText(row->unit, row->unitPinyin) : "";
      out += Utils::GetTTSText(TTS_NEED_ITEM) + ":" + name + N(needed) + unit + "," +
             Utils::GetTTSText(TTS_CURRENT_HAVE) + ":" + N(held) + unit + ",";
    };
    need(B, bSpoken, r.forgeBookNumber, b);
    need(A, aSpoken, r.auxiliaryNumber, a);
  }
  // Both amounts must suffice. With books 3/2 and auxiliary items 1/5 the state is AuxiliaryShort.
  if (b >= r.forgeBookNumber && a >= r.auxiliaryNumber) {
    mForgeState = ForgeState::AllOk;
    out +=
        shown ? Utils::GetString(TTS_DOUBLETAP_DUANZAO) : Utils::GetTTSText(TTS_DOUBLETAP_DUANZAO);
  } else {
    // The book is looked at first, so when both are short only the book is named; the auxiliary
    // item's turn comes once there are enough books.
    const bool book = b < r.forgeBookNumber;
    mForgeState = book ? ForgeState::BookShort : ForgeState::AuxiliaryShort;
    out += shown ? Utils::GetString(TTS_BUZU, {book ? bName : aName}) + "," +
                       Utils::GetString(TTS_DOUBLETAP_GET)
                 : Utils::GetTTSText(TTS_BUZU, {book ? bSpoken : aSpoken}) + "," +
                       Utils::GetTTSText(TTS_DOUBLETAP_GET);
  }
  return out;
}

// --- Gestures ----------------------------------------------------------------------------

void JewelryForgePanel::OnDoubleTap() {
  if (!mCanDouble) return;
  switch (menuStage) {
    case ForgeMenu::FirstMenu:
      if (mKinds.empty()) return;
      ProjectUtils::PlayAudioDoubleTap();
      enterSecondMenu();
      return;
    case ForgeMenu::SecondMenu:
      if (mCanForgeLevel.empty()) return;
      ProjectUtils::PlayAudioDoubleTap();
      enterThirdMenu();
      return;
    case ForgeMenu::ThirdMenu:
      break;
  }
  if (mCurrentForgeCfg == nullptr) return;
  if (mForgeState == ForgeState::AllOk) {
    ProjectUtils::PlayAudioDoubleTap();
    // Barred before sending, so that one plan cannot be requested twice and the player cannot
    // leave while the answer is out. OnForgeFinished opens it again after its speech.
    mCanDouble = false;
    HideBoth();
    // The manager counts the items anew, because mForgeState dates from when the detail was last
    // built and the bag may have changed since.
    const Check sent = JewelryForgeMgr::Instance().Forge(mCurrentForgeCfg->id);
    if (sent == Check::Sent) return;
    // No answer comes: the reason is said and the detail is back, rebuilt from the bag.
    SayRefusal(sent, [this] {
      mCanDouble = true;
      mListMenuTxt = {setForgeDetailInfo(true)};
      mListMenuTTS = {setForgeDetailInfo(false)};
      showInfo();
      tips();
    });
    return;
  }
  // Being short sends nothing and leaves gestures open: the item is named in the tip label and in
  // speech.
  const bool book = mForgeState == ForgeState::BookShort;
  const cfg::ItemCfg* item =
      cfg::ItemCfg::Get(book ? mCurrentForgeCfg->forgeBook : mCurrentForgeCfg->auxiliary);
  const std::string name = item ? item->name : std::string();
  SetLabelText(txt_tip, Utils::GetString(TTS_BUZU, {name}) + "\n");
  SpeakTip(Utils::GetTTSText(
      TTS_BUZU, {item ? Utils::GetTTSText(item->name, item->namePinyin) : std::string()}));
}

void JewelryForgePanel::OnSwipeEnd(const engine::Gesture& g) {
  // The constant is in milliseconds and deltaTime in seconds, hence the division: a value of 500
  // would drop swipes slower than 0.5 s.
  if (g.deltaTime > cfg::Consts::TOUCH_MIN_TIME / 1000.0f || !mCanDouble) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    resetLabel();
    // A swipe down leaves from whichever level is open, while a swipe up climbs one level at a
    // time and leaves only from the kinds.
    Leave(false);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  switch (menuStage) {
    case ForgeMenu::ThirdMenu:
      enterSecondMenu();
      return;
    case ForgeMenu::SecondMenu:
      onBackFirstMenu();
      return;
    case ForgeMenu::FirstMenu:
      Leave(true);
      return;
  }
}

bool JewelryForgePanel::OnSwipeLeft2Fingers() {
  // Pages count from 0, so of 3 pages the last is 2, and 2 + 1 stops the swipe there.
  if (mPageNum == mPage + 1) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  ++mPage;
  if (menuStage != ForgeMenu::SecondMenu) return true;
  // The bar index belongs to the page just left, so it returns to the first bar before the list is
  // filled again.
  mSecondMenuIndex = 0;
  fill();
  showInfo();
  tips();
  return true;
}

bool JewelryForgePanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mPage == 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  --mPage;
  if (menuStage != ForgeMenu::SecondMenu) return true;
  mSecondMenuIndex = 0;
  fill();
  showInfo();
  // Without twoFingers the page turns silently: bars and label change, but the entry is not
  // spoken.
  if (twoFingers) tips();
  return true;
}

// --- The forge's answer ------------------------------------------------------------------

void JewelryForgePanel::OnForgeFinished(const drop::msg::DropInfo& dropInfo) {
  if (mCurrentForgeCfg != nullptr) {
    // Rebuilt so that the counts and mForgeState follow the bag as it is now; a further double tap
    // on the same plan is judged by them.
    mListMenuTxt = {setForgeDetailInfo(true)};
    mListMenuTTS = {setForgeDetailInfo(false)};
    showInfo();
  }
  const JewelryMgr& jewelry = JewelryMgr::Instance();
  // Two ids describe the piece: the reward carries its table id, for name and sound, while the
  // manager's instance id leads to the quality and property it really got.
  const int id = jewelry.GetJewelryForgeInstanceId();
  int key = 0;
  for (const drop::msg::DropDetailInfo& d : dropInfo.setDropDetailInfo)
    if (d.dropType == kDropJewelry) {
      // The first jewelry drop is taken; other kinds of reward in the same answer are passed over.
      key = d.id;
      break;
    }
  const cfg::JewelryCfg* j = key > 0 ? cfg::JewelryCfg::Get(key) : nullptr;
  const jewelry::msg::JewelryInfo* info = id > 0 ? jewelry.GetJewelryInfo(id) : nullptr;
  std::string shown, spoken;
  // Both halves are needed for the telling. If either is missing, the player hears that no piece
  // was gained, even when the reward names one.
  if (j != nullptr && info != nullptr) {
    const int q = info->quality;
    const int v = jewelry.GetJewelryProperty(id, JewelryMgr::JewelryProperty::BaseProperty);
    shown = Utils::GetString(TTS_GET_JEWELRY) + "\n" + j->name + "," + Utils::GetString(TTS_ZIZHI) +
            std::to_string(q) + "\n" + JewelryMgr::GetJewelryPropertyType(j->type, false) +
            std::to_string(v) + "\n";
    // The id of the piece's gain sound goes between two # signs at the head of the spoken text.
    spoken = "#" + std::to_string(j->gainAudioCfgId) + "#," + Utils::GetTTSText(TTS_GET_JEWELRY) +
             "," + Utils::GetTTSText(j->name, j->pinyin) + "," + Utils::GetTTSText(TTS_ZIZHI) +
             N(q) + "," + JewelryMgr::GetJewelryPropertyType(j->type, true) + N(v) + ",";
  } else {
    // A reward without jewelry is an ordinary outcome and is not logged; a named piece that cannot
    // be looked up is.
    if (key > 0 && (j == nullptr || info == nullptr))
      engine::Log::Error("[JewelryForgePanel.OnForgeFinished] the piece is unknown, jewelryCfgId=" +
                         std::to_string(key) + ", instanceId=" + std::to_string(id));
    shown = Utils::GetString(TTS_NOGET_JEWELRY) + "\n";
    spoken = Utils::GetTTSText(TTS_NOGET_JEWELRY) + ",";
  }
  SetLabelText(txt_tip, shown);
  WhenSpoken(SpeakTip(spoken), [this] {
    // Gestures and the guide wait for the end of the speech, so that neither talks over the
    // result.
    mCanDouble = true;
    hub::Guide().Continue();
  });
}

}  // namespace bag
