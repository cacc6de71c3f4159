/*
 * Leads the role through three menus, equipment type, recipe level and recipe, and sends the forge
 * request from the last. The menus open once the role stands on the forge map: onShow asks to
 * enter, and the map's arrival event calls initialize(). Each menu fills two parallel lists, shown
 * and spoken texts, which fill() draws and tips() speaks by the same entry number. mCanDouble
 * gates double taps and closing swipes; it is false while an answer or a map change is awaited.
 * Leaving ends with the arrival on another map, not with the leave answer.
 */
#include "features/bag/ForgePanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/EquipmentValues.h"
#include "features/bag/ForgeManager.h"
#include "features/bag/ForgeMsg.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/PanelTexts.h"
#include "features/bag/ServiceMapExit.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "net/DropMsg.h"
#include "shell/ClosedFunction.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace bag {

namespace {

using texts::Label;
using texts::Num;
using texts::Text;

constexpr int kAnySchool = 6;  // cfg::MenPai::Whichever
constexpr int kOrange = 3;     // cfg::EquipmentColor::Orange

std::string ItemName(int itemId, bool isTTS) {
  return texts::ItemName("ForgePanel", itemId, isTTS);
}

std::string GetDesc(int itemId, bool isTTS) {
  return texts::GetDesc("ForgePanel", itemId, isTTS);
}

// The base property of a piece: for weapons and bracers both attacks, else the type's property.
// The spoken form ends with "," when `closing`.
std::string PropertyPart(const cfg::EquipmentCfg& e, bool isTTS, bool closing) {
  const int base = EquipmentValues::GetEquipmentBaseProperty(e, 0);
  const std::string value = Num(base, isTTS).Text();
  const std::string end = isTTS && closing ? "," : "";
  // One value serves both attacks: a base of 120 gives 120 with the physical name, then 120 with
  // the magic name, on two lines when shown and parted by a comma when spoken.
  if (e.type == 1 || e.type == 6)
    return value + EquipmentValues::GetEquipmentPropertyType(e.type, isTTS, true) +
           (isTTS ? "," : "\n") + value +
           EquipmentValues::GetEquipmentPropertyType(e.type, isTTS, false) + end;
  return value + EquipmentValues::GetEquipmentPropertyType(e.type, isTTS, true) + end;
}

// Why the manager refused a forge request: the forge function not open yet while it is closed,
// else that it cannot be done.
std::string CannotForge(bool tts) {
  return shell::RefusalText(cfg::Function::Forge, ForgePanel::TTS_TIP_CANNOT_FORGE, tts);
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void ForgePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Both);
  m_info = Owner().Find("m_info");
  txt_info = Owner().Find("m_info/info/txt_info");
  txt_tip = Owner().Find("m_info/info/txt_tip");
  // A missing label is only logged; the panel is still registered and its spoken side goes on
  // working from the lists.
  if (txt_info == nullptr || txt_tip == nullptr)
    engine::Log::Error("[ForgePanel.OnCreated] the layout lacks m_info/info/txt_info or txt_tip");
  ViewManager::GetInstance().addView(this);
}

void ForgePanel::onInit() {
  InitMenuAndList();
}

void ForgePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinMenu([this](int index) { OnSelect(index); });
  JoinList([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(ForgeEvents::onForgeFinished,
       [this](const drop::msg::DropInfo& info) { OnForgeFinished(info); });
  Join(ForgeEvents::onEnter, [this](int result) { onEnter(result); });
  Join(MapEvent::OnEnterMapFinished, [this](int mapId) { OnEnterMapFinished(mapId); });
  // The two-finger lists are static and shared, so their callbacks can be called apart from this
  // panel's life. The handle is tested before any member is touched, and the tokens let onHide
  // take the callbacks out again.
  engine::Handle<SpokenPanel> self(this);
  mNextToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [this, self] { return self && OnSwipeLeft2Fingers(); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool twoFingers) { return self && OnSwipeRight2Fingers(twoFingers); });
  const int* start = std::any_cast<int>(&param);
  // The parameter is the zero-based type to start on: 2 opens on type 3. The pointer form of
  // any_cast gives null for an empty or differently typed parameter, and that, like an index out
  // of range, starts at 0.
  mStartSelect = start != nullptr && *start >= 0 && *start < kTypes ? *start : 0;
  HideBoth();
  // Closed until initialize() has built the first menu; a tap before that would act on lists of an
  // earlier showing or on empty ones.
  mCanDouble = false;
  mFinishInitialize = false;
  // Shown again on the service map itself (its long tap there): no move to wait for.
  if (hub::Role().MapCfgId() == cfg::Consts::MAP_CFG_ID_FORGE) {
    initialize();
    return;
  }
  // When the request went out, nothing more happens here: the menus wait for OnEnterMapFinished,
  // or onEnter hides the panel if the server refuses.
  if (ForgeManager::Instance().enter()) return;
  // Refused here (the function is closed or the role is in a team, checked in that order): no
  // answer will come.
  const int why =
      hub::Team().GetTeamState() != hub::ITeam::NoTeam ? TTS_TIP_IN_TEAM : TTS_TIP_CANNOT_FORGE;
  WhenSpoken(Say(shell::RefusalText(cfg::Function::Forge, why)), [this] { Hide(); });
}

// Zeroing the tokens after removal keeps a stale token from being used for a later registration.
void ForgePanel::onHide(ui::ViewType) {
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  mNextToken = mPrevToken = 0;
}

// Success needs no action, since the arrival on the forge map opens the menus. For InTeam the
// panel hides only after the reason has been spoken.
void ForgePanel::onEnter(int result) {
  if (result != forge::msg::SEnterForge::InTeam) return;
  WhenSpoken(SpeakTip(Utils::GetTTSText(TTS_TIP_IN_TEAM)), [this] { Hide(); });
}

// Any map other than the forge counts as the end of the visit, with the direction that leave()
// stored in mUpOrDown before sending its request.
void ForgePanel::OnEnterMapFinished(int mapId) {
  if (mapId == cfg::Consts::MAP_CFG_ID_FORGE) {
    initialize();
  } else {
    EndServiceMapVisit(*this, mUpOrDown);
  }
}

// --- Menus -------------------------------------------------------------------------------

void ForgePanel::initialize() {
  const int school = hub::Role().MenPai();
  engine::Log::Info("[ForgePanel.initialize] my menpai:" + std::to_string(school));
  // Emptied first because initialize() runs again on each visit; otherwise every recipe would be
  // listed once more per visit.
  for (auto& list : mForges) list.clear();
  for (auto& levels : mForgeLevels) levels.clear();
  if (const auto* rows = cfg::ForgeCfg::GetAllList()) {
    for (const auto& row : *rows) {
      if (row->menpai != school && row->menpai != kAnySchool) continue;
      // The type becomes an array index below, type 1 going to slot 0, so a row outside 1 to
      // kTypes has to be dropped here.
      if (row->EquipmentType < 1 || row->EquipmentType > kTypes) continue;
      const auto t = static_cast<std::size_t>(row->EquipmentType - 1);
      // The lists keep pointers into the config table, not copies, so they depend on the table
      // staying loaded while the panel uses them.
      mForges[t].push_back(&*row);
      // The set sorts the levels and drops repeats: recipes at 40, 20 and 40 give the two entries
      // 20 and 40.
      mForgeLevels[t].insert(row->level);
    }
  }
  mFirstMenuIndex = mStartSelect;
  buildFirstMenu();
  // Opened last, when the lists, the stage and the selection agree with each other.
  mCanDouble = true;
  mFinishInitialize = true;
}

// Leaves mFirstMenuIndex as it is, so that initialize() can open on the requested type; the
// callers choose the index beforehand.
void ForgePanel::buildFirstMenu() {
  resetLabel();
  menuStage = ForgeMenu::FirstMenu;
  mFirstTime = true;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (int type = 1; type <= kTypes; ++type) {
    mListMenuTxt.push_back(EquipmentValues::GetEquipmentType(type, false));
    mListMenuTTS.push_back(EquipmentValues::GetEquipmentType(type, true));
  }
  ShowGrid();
  fill();
  tips();
}

// Coming back from the levels starts again at the first type instead of the one that was open.
void ForgePanel::onBackFirstMenu() {
  mFirstMenuIndex = 0;
  buildFirstMenu();
}

// Takes the first orange row in table order that matches type and level and belongs to the role's
// school or to any school. A role without a school (0) is treated as 6, so only rows for any
// school match it. Null when there is none.
const cfg::EquipmentCfg* ForgePanel::getOneLevelBestEquipmentCfg(int equipmentType, int level) {
  const int school = hub::Role().MenPai() != 0 ? hub::Role().MenPai() : kAnySchool;
  if (const auto* rows = cfg::EquipmentCfg::GetAllList()) {
    for (const auto& row : *rows) {
      if ((row->belong2MenPai == kAnySchool || row->belong2MenPai == school) &&
          row->color == kOrange && row->level == level && row->type == equipmentType)
        return &*row;
    }
  }
  return nullptr;
}

void ForgePanel::enterSecondMenu() {
  const int type = mFirstMenuIndex + 1;
  const std::set<int>& levels = mForgeLevels[static_cast<std::size_t>(mFirstMenuIndex)];
  // Tested before any state changes, so that on an empty type the stage, the lists and the
  // selection still belong to the first menu and the next gesture works there.
  if (levels.empty()) {
    // Nothing to list: say so and stay on the types.
    engine::Log::Error("[ForgePanel.enterSecondMenu] no recipe of equipment type " +
                       std::to_string(type));
    Tip(Text(TTS_TIP_NO_RECIPE, false), Text(TTS_TIP_NO_RECIPE, true));
    return;
  }
  resetLabel();
  menuStage = ForgeMenu::SecondMenu;
  mFirstTime = true;
  mPage = 0;
  mSecondMenuIndex = 0;
  // Copied from the set into a vector so that a level can be reached by its number. Entry i of the
  // two text lists belongs to mCanForgeLevel[i], which is what MeantLevelEntry() relies on.
  mCanForgeLevel.assign(levels.begin(), levels.end());
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (int level : mCanForgeLevel) {
    std::string shown = std::to_string(level) + Text(TTS_LEVEL, false) + "|\n";
    std::string spoken = Num(level, true).Text() + Text(TTS_LEVEL, true) + ",";
    const cfg::EquipmentCfg* e = getOneLevelBestEquipmentCfg(type, level);
    // A level without an orange piece still gets an entry, with a notice instead of its values.
    // Skipping it would shift the later texts against mCanForgeLevel, and a double tap would open
    // the wrong level.
    if (e == nullptr) {
      engine::Log::Error("[ForgePanel.enterSecondMenu] no orange piece of type " +
                         std::to_string(type) + " at level " + std::to_string(level));
      shown += Text(TTS_TIP_NO_EQUIPMENT, false);
      spoken += Text(TTS_TIP_NO_EQUIPMENT, true);
    } else {
      shown += Text(TTS_TIP_SHENZHUANG, false, {Num(e->maxQuality, false)}) + "\n" +
               PropertyPart(*e, false, true);
      // A pause between the quality and the property value, which would run into one number.
      spoken += Text(TTS_TIP_SHENZHUANG, true, {Num(e->maxQuality, true)}) + "," +
                PropertyPart(*e, true, true);
    }
    mListMenuTxt.push_back(std::move(shown));
    mListMenuTTS.push_back(std::move(spoken));
  }
  showInfo();
  fill();
  tips();
}

void ForgePanel::enterThirdMenu() {
  // The entry is resolved before mListMenuTxt is replaced, and a selection that points past the
  // last level is ignored without a tip.
  const int entry = MeantLevelEntry();
  if (entry < 0) return;
  const int level = mCanForgeLevel[static_cast<std::size_t>(entry)];
  const auto& recipes = mForges[static_cast<std::size_t>(mFirstMenuIndex)];
  // When several recipes share a type and level, the first in table order is the one opened.
  auto it = std::find_if(recipes.begin(), recipes.end(),
                         [level](const cfg::ForgeCfg* r) { return r->level == level; });
  if (it == recipes.end()) {
    engine::Log::Error("[ForgePanel.enterThirdMenu] no recipe at level " + std::to_string(level));
    Tip(Text(TTS_TIP_NO_RECIPE, false), Text(TTS_TIP_NO_RECIPE, true));
    return;
  }
  resetLabel();
  menuStage = ForgeMenu::ThirdMenu;
  mFirstTime = true;
  // Has to be set before showInfo(), which builds the recipe text from it.
  mCurrentForgeCfg = *it;
  HideBoth();
  // Has to come before fill() and tips(): it replaces the level entries with the single recipe
  // entry, and without that both would still work on the levels.
  showInfo();
  fill();
  tips();
}

// Builds the recipe's one entry and decides mForgeState, which OnDoubleTap later acts on. It runs
// at each showInfo() of the third menu, so held counts and state are read afresh there, also after
// a forge.
void ForgePanel::setForgeDetailInfo() {
  if (mCurrentForgeCfg == nullptr) return;
  const cfg::ForgeCfg& r = *mCurrentForgeCfg;
  const ItemMgr& items = ItemMgr::Instance();
  const std::int64_t b = items.GetItemNum(r.forgeBook);
  const std::int64_t a = items.GetItemNum(r.auxiliary);
  const int level = hub::Role().Level();
  std::string shown = r.forgePlan + "|\n" + Text(TTS_CAN_GET, false) + ":" +
                      Utils::GetDropInfo(r.forgeGet, level, false, false, true) + "\n" +
                      ItemName(r.forgeBook, false) + "  " + std::to_string(b) + "/" +
                      std::to_string(r.forgeBookNumber) + "\n" + ItemName(r.auxiliary, false) +
                      "  " + std::to_string(a) + "/" + std::to_string(r.auxiliaryNumber) + "\n";
  std::string spoken = Utils::GetTTSText(r.forgePlan, r.forgePlanPinYin) + "," +
                       Text(TTS_CAN_GET, true) + ":" +
                       Utils::GetDropInfo(r.forgeGet, level, true, false, true) + ",";
  // The spoken form gives need and held count as separate phrases, first for the book and then for
  // the auxiliary, where the shown form writes them as held/needed.
  for (const auto& [item, need, held] : {std::tuple{r.forgeBook, r.forgeBookNumber, b},
                                         std::tuple{r.auxiliary, r.auxiliaryNumber, a}}) {
    const std::string unit = texts::ItemUnit(item, true);
    spoken += Text(TTS_NEED_ITEM, true) + ":" + ItemName(item, true) + Num(need, true).Text() +
              unit + "," + Text(TTS_CURRENT_HAVE, true) + ":" + Num(held, true).Text() + unit + ",";
  }
  // The book is tested first and only one shortage is named. Book 0/1 with auxiliary 3/5 gives
  // BookShort; once the book is 1/1 it becomes AuxiliaryShort; with 1/1 and 5/5 it is AllOk and
  // shortItem stays 0.
  int shortItem = 0;
  if (b < r.forgeBookNumber) {
    mForgeState = ForgeState::BookShort;
    shortItem = r.forgeBook;
  } else if (a < r.auxiliaryNumber) {
    mForgeState = ForgeState::AuxiliaryShort;
    shortItem = r.auxiliary;
  } else {
    mForgeState = ForgeState::AllOk;
  }
  if (shortItem == 0) {
    shown += Text(TTS_DOUBLETAP_DUANZAO, false);
    spoken += Text(TTS_DOUBLETAP_DUANZAO, true);
  } else {
    shown +=
        Text(TTS_BUZU, false, {ItemName(shortItem, false)}) + "," + Text(TTS_DOUBLETAP_GET, false);
    spoken +=
        Text(TTS_BUZU, true, {ItemName(shortItem, true)}) + "," + Text(TTS_DOUBLETAP_GET, true);
  }
  // Leaves exactly one entry in each list, which is why the third menu uses entry 0 throughout.
  mListMenuTxt = {std::move(shown)};
  mListMenuTTS = {std::move(spoken)};
}

// Turns the selected row of the current page into a number over all levels. With 4 rows a page,
// row 2 of page 1 is 2 + 1 * 4 = 6. Gives -1 past the end, as on a last page that is not full.
int ForgePanel::MeantLevelEntry() const {
  const int entry = mSecondMenuIndex + mPage * ListCol();
  return entry >= 0 && entry < static_cast<int>(mCanForgeLevel.size()) ? entry : -1;
}

// Draws the current lists for the current stage, so stage, lists, page and selection have to be
// set before the call.
void ForgePanel::fill() {
  const int count = static_cast<int>(mListMenuTxt.size());
  switch (menuStage) {
    case ForgeMenu::FirstMenu:
    case ForgeMenu::ThirdMenu: {
      if (mTouchMenu == nullptr) return;
      const bool first = menuStage == ForgeMenu::FirstMenu;
      mTouchMenu->Init(count, first ? mFirstMenuIndex : 0, first ? 1 : 3);
      for (int i = 0; i < count; ++i) {
        const std::string& text = mListMenuTxt[static_cast<std::size_t>(i)];
        mTouchMenu->SetLabel(i, first ? text : Label(text));
      }
      return;
    }
    case ForgeMenu::SecondMenu: {
      ShowBar();
      const shell::Pager pager(count, ListCol());
      // Stored even when there is no list to draw on, since the two-finger swipes need the page
      // count to turn pages.
      mPageNum = pager.Pages();
      const int first = pager.First(mPage);
      const int onPage = pager.Size(mPage);
      if (mTouchList == nullptr) return;
      // Only the rows of this page are created; row i takes the text of entry first + i, the same
      // mapping as in MeantLevelEntry().
      mTouchList->Init(onPage, mSecondMenuIndex, true, true);
      for (int i = 0; i < onPage; ++i)
        mTouchList->SetLabel(i, Label(mListMenuTxt[static_cast<std::size_t>(first + i)]));
      return;
    }
  }
}

// The first menu has no detail text, so nothing changes there. In the third menu this call also
// recomputes the recipe's entry and state.
void ForgePanel::showInfo() {
  if (menuStage == ForgeMenu::SecondMenu) {
    const int entry = MeantLevelEntry();
    if (entry >= 0 && entry < static_cast<int>(mListMenuTxt.size()))
      SetLabelText(txt_info, mListMenuTxt[static_cast<std::size_t>(entry)]);
  } else if (menuStage == ForgeMenu::ThirdMenu) {
    setForgeDetailInfo();
    if (!mListMenuTxt.empty()) SetLabelText(txt_info, mListMenuTxt.front());
  }
}

// Speaks the selected entry. The first tip after a menu opens is led by the menu's heading, except
// in the third menu, which has none.
void ForgePanel::tips() {
  int entry = 0;
  std::string text;
  if (menuStage == ForgeMenu::FirstMenu) {
    entry = mFirstMenuIndex;
    if (mFirstTime) text = Utils::GetTTSText(TTS_FORGE_EQUIPMENT_TYPE) + ",";
  } else if (menuStage == ForgeMenu::SecondMenu) {
    entry = MeantLevelEntry();
    if (mFirstTime) text = Utils::GetTTSText(TTS_FORGE_LEVEL) + ",";
  }
  // Returning here leaves mFirstTime set, so the heading is kept for the next tip that is really
  // spoken.
  if (entry < 0 || entry >= static_cast<int>(mListMenuTTS.size())) return;
  SpeakTip(text + mListMenuTTS[static_cast<std::size_t>(entry)]);
  mFirstTime = false;
}

// Setting the flag again makes a repeat include the heading, as when the menu was opened.
void ForgePanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

void ForgePanel::resetLabel() {
  SetLabelText(txt_info, "");
  SetLabelText(txt_tip, "");
}

void ForgePanel::Tip(const std::string& shown, const std::string& spoken) {
  SetLabelText(txt_tip, shown);
  SpeakTip(spoken);
}

// Undoes what the caller did before its request: HideBoth() had taken the menu away and mCanDouble
// was false. Without this the panel would stay deaf, as no answer follows a refused request. The
// third menu shows its content in txt_info, so no control is brought back for it.
void ForgePanel::Refused(const std::string& shown, const std::string& spoken) {
  if (menuStage == ForgeMenu::FirstMenu) ShowGrid();
  if (menuStage == ForgeMenu::SecondMenu) ShowBar();
  mCanDouble = true;
  Tip(shown, spoken);
}

// --- Gestures ----------------------------------------------------------------------------

void ForgePanel::OnSelect(int index) {
  if (menuStage == ForgeMenu::SecondMenu) {
    mSecondMenuIndex = index;
    showInfo();
  } else if (menuStage == ForgeMenu::FirstMenu) {
    // Checked here because the index later selects an array slot; in the second menu
    // MeantLevelEntry() does the checking at use.
    if (index < 0 || index >= kTypes) return;
    mFirstMenuIndex = index;
  }
  tips();
}

bool ForgePanel::OnSwipeLeft2Fingers() {
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  if (menuStage == ForgeMenu::SecondMenu) {
    // The old row may not exist on the new page, which can be shorter, so the selection returns to
    // the top before fill() draws it.
    mSecondMenuIndex = 0;
    fill();
  }
  tips();
  return true;
}

bool ForgePanel::OnSwipeRight2Fingers(bool twoFingers) {
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  if (menuStage == ForgeMenu::SecondMenu) {
    mSecondMenuIndex = 0;
    fill();
  }
  // The page turns either way, but the new entry is spoken only for a real two-finger swipe.
  if (twoFingers) tips();
  return true;
}

void ForgePanel::OnDoubleTap() {
  if (!mCanDouble) return;
  switch (menuStage) {
    case ForgeMenu::FirstMenu:
      ProjectUtils::PlayAudioDoubleTap();
      enterSecondMenu();
      return;
    case ForgeMenu::SecondMenu:
      ProjectUtils::PlayAudioDoubleTap();
      enterThirdMenu();
      return;
    case ForgeMenu::ThirdMenu:
      break;
  }
  if (mCurrentForgeCfg == nullptr) return;
  const cfg::ForgeCfg& r = *mCurrentForgeCfg;
  // With a material short, nothing is sent: the tip names the item and adds its description, and
  // the panel stays ready for further gestures.
  if (mForgeState != ForgeState::AllOk) {
    const int k = mForgeState == ForgeState::BookShort ? r.forgeBook : r.auxiliary;
    Tip(Text(TTS_BUZU, false, {ItemName(k, false)}) + "\n" + GetDesc(k, false),
        Text(TTS_BUZU, true, {ItemName(k, true)}) + GetDesc(k, true));
    return;
  }
  ProjectUtils::PlayAudioDoubleTap();
  // Has to be taken before the request: ForgedPiece() finds a new piece by comparing the bag with
  // this list.
  mBeforeForgeList = EquipmentMgr::Instance().GetEquipmentInsIdListInBag();
  // Closed before sending, so that a second tap cannot send a second forge while the first is
  // unanswered. Refused() opens it again at once; after an answer, OnForgeFinished does so when
  // its tip has been spoken.
  mCanDouble = false;
  HideBoth();
  if (!ForgeManager::Instance().Forge(r.id)) Refused(CannotForge(false), CannotForge(true));
}

// Prefers the piece named in the answer, if the bag already holds it. Otherwise it takes the first
// bag id that the list from before the forge lacks: with 11 and 12 before and 11, 12 and 15 now,
// it gives 15. 0 means that neither way found one.
int ForgePanel::ForgedPiece(const drop::msg::DropInfo& dropInfo) const {
  const EquipmentMgr& mgr = EquipmentMgr::Instance();
  for (const drop::msg::DropDetailInfo& d : dropInfo.setDropDetailInfo) {
    if (d.dropType != cfg::DropType::Equipment) continue;
    const int id = static_cast<int>(d.instanceId);
    if (mgr.GetEquipmentInfo(id) != nullptr) return id;
    engine::Log::Error("[ForgePanel.OnForgeFinished] the forged piece " + std::to_string(id) +
                       " is not in the bag");
  }
  for (int id : mgr.GetEquipmentInsIdListInBag())
    if (std::find(mBeforeForgeList.begin(), mBeforeForgeList.end(), id) == mBeforeForgeList.end())
      return id;
  return 0;
}

void ForgePanel::OnForgeFinished(const drop::msg::DropInfo& dropInfo) {
  // Refreshes the recipe text first, so that the held counts and mForgeState reflect the bag after
  // the forge before another tap is allowed.
  showInfo();
  const int piece = ForgedPiece(dropInfo);
  // Each lookup runs only if the one before succeeded, so a non-null e below implies a non-null
  // info. A failure at any step ends in the general forged message without piece details.
  const equipment::msg::EquipmentInfo* info =
      piece != 0 ? EquipmentMgr::Instance().GetEquipmentInfo(piece) : nullptr;
  const cfg::EquipmentCfg* e =
      info != nullptr ? cfg::EquipmentCfg::Get(info->equipmentCfgId) : nullptr;
  std::string shown, spoken;
  if (e == nullptr) {
    engine::Log::Error("[ForgePanel.OnForgeFinished] no forged piece found, instanceId=" +
                       std::to_string(piece));
    shown = Text(TTS_TIP_FORGED, false);
    spoken = Text(TTS_TIP_FORGED, true);
  } else {
    // A colour outside 1 to 3 leaves the heading at 0, and then both the heading and the sound
    // marker are left out.
    int heading = 0;
    if (e->color == 1) heading = TTS_TIP_GET_NORMAL;
    if (e->color == 2) heading = TTS_TIP_GET_BETTER;
    if (e->color == 3) heading = TTS_TIP_GET_BEST;
    if (heading != 0) {
      shown = Text(heading, false) + "\n";
      // A piece without a gain sound gets no sound marker.
      if (e->gainAudioCfgId != 0) spoken = "#" + std::to_string(e->gainAudioCfgId) + "#,";
      spoken += Text(heading, true) + ",";
    }
    shown += e->name + "," + Text(TTS_ZIZHI, false) + std::to_string(info->quality) + "\n" +
             PropertyPart(*e, false, false);
    spoken += Utils::GetTTSText(e->name, e->pinyin) + "," + Text(TTS_ZIZHI, true) +
              Num(info->quality, true).Text() + "," + PropertyPart(*e, true, false);
  }
  SetLabelText(txt_tip, shown);
  // Taps stay blocked until the result has been spoken, so a gesture cannot cut in on it; the
  // guide goes on at that point too.
  WhenSpoken(SpeakTip(spoken), [this] {
    mCanDouble = true;
    hub::Guide().Continue();
  });
}

void ForgePanel::OnSwipeEnd(const engine::Gesture& g) {
  // deltaTime is in seconds and the limit in milliseconds, hence the factor: 0.2 becomes 200.
  // Slower movements do not count as swipes, and mCanDouble keeps the panel from being left while
  // a forge is pending.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME) || !mCanDouble)
    return;
  // Down leaves from every menu, while up goes back one menu and leaves only from the first.
  if (g.swipe == engine::SwipeDirection::Down) {
    resetLabel();
    leave(false);
  } else if (g.swipe == engine::SwipeDirection::Up) {
    if (menuStage == ForgeMenu::ThirdMenu)
      enterSecondMenu();
    else if (menuStage == ForgeMenu::SecondMenu)
      onBackFirstMenu();
    else
      leave(true);
  }
}

void ForgePanel::leave(bool up) {
  // Kept in a member because the visit usually ends later, in OnEnterMapFinished, which has no
  // other way to know the direction.
  mUpOrDown = up;
  mCanDouble = false;
  HideBoth();
  if (hub::Role().MapCfgId() != cfg::Consts::MAP_CFG_ID_FORGE) {
    // Not on the forge map (it was never reached): nothing to leave.
    EndServiceMapVisit(*this, up);
    return;
  }
  // After a sent request the panel waits for the arrival on another map; a refusal brings the menu
  // back, since no map change will follow.
  if (!ForgeManager::Instance().leave()) Refused(CannotForge(false), CannotForge(true));
}

}  // namespace bag
