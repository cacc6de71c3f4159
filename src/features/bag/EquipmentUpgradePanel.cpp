/*
 * Runs a two-level spoken menu from gestures and hub events: arrival on the upgrade map builds the
 * slot level, a double tap goes on to the stones and then sends the request, and the upgrade event
 * speaks the result and rebuilds the slot level. Shown and spoken texts sit in two parallel lists,
 * and the index of the current level picks the same entry from both. mCanDouble gates double taps
 * and swipes: it is off until the menus exist and while a request or a leave is pending. Whoever
 * closes the gate relies on an event or on Refused to open it again.
 */
#include "features/bag/EquipmentUpgradePanel.h"

#include <cfenv>
#include <cmath>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/bag/BagProvider.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/EquipmentValues.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/PanelTexts.h"
#include "features/bag/ServiceMapExit.h"
#include "hub/EquipmentEvent.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace bag {

namespace {

// Equipment types run from 1 to 6 while menu indices run from 0 to 5, so a type is its menu index
// plus one throughout this panel.
constexpr int kSlots = 6;
constexpr int kSureSuccess = 3;  // cfg::UpgradeStoneType::BiCheng

using texts::Label;
using texts::Num;
using texts::Text;

std::string ItemName(int itemId, bool isTTS) {
  return texts::ItemName("UpgradePanel", itemId, isTTS);
}

std::string GetDesc(int itemId, bool isTTS) {
  return texts::GetDesc("UpgradePanel", itemId, isTTS);
}

// The star of a slot after `star` + 1 fails with the row's loss: r.star − 1 − d.
int FailStar(const cfg::EquipmentUpgradeCfg& r) {
  // The maximum loss is taken when it is set, so a range is announced by its worst case. For a row
  // of star 10 with losses 1 to 3, a slot at star 9 is told 10 - 1 - 3 = 6.
  const int d = r.maxDegradeStar != 0 ? r.maxDegradeStar : r.minDegradeStar;
  return r.star - 1 - d;
}

// Why the manager refused an upgrade request: the upgrade function not open yet while it is
// closed, else that it cannot be done.
std::string CannotUpgrade(bool tts) {
  return shell::RefusalText(cfg::Function::EquipUpgrade, UpgradePanel::TTS_TIP_CANNOT_UPGRADE, tts);
}

}  // namespace

// nearbyint follows the current rounding mode, so the mode is set to nearest first. A ratio of
// 0.0625 becomes 62.5, then the even 62, and returns 0.062; 0.1875 becomes 187.5, then 188, and
// returns 0.188.
double UpgradePanel::RoundRatio(double ratio) {
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(ratio * 1000.0) / 1000.0;
  // The rounding mode outlives this call, so without restoring it other floating-point code on the
  // thread would round differently.
  std::fesetround(saved);
  return rounded;
}

// --- Life cycle --------------------------------------------------------------------------

void UpgradePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  m_info = Owner().Find("m_info");
  txt_info = Owner().Find("m_info/info/txt_info");
  txt_tip = Owner().Find("m_info/info/txt_tip");
  if (txt_info == nullptr || txt_tip == nullptr)
    engine::Log::Error("[UpgradePanel.OnCreated] the layout lacks m_info/info/txt_info or txt_tip");
  ViewManager::GetInstance().addView(this);
}

void UpgradePanel::onInit() {
  InitMenuAndList();
}

// The listeners are joined before the enter request goes out, because its outcome arrives only
// through them: onEnter for the result, OnEnterMapFinished for the arrival that builds the menus.
void UpgradePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(EquipmentEvent::OnUpgradeEquipment, [this](int shifty) { OnUpgradeEquipment(shifty); });
  Join(EquipmentEvent::OnEnterUpgradeEquipment, [this](int result) { onEnter(result); });
  Join(MapEvent::OnEnterMapFinished, [this](int mapId) { OnEnterMapFinished(mapId); });
  // The pointer form of any_cast gives null for an empty or differently typed param instead of
  // throwing. That, or an index outside 0 to 5, starts the menu on the first slot.
  const int* start = std::any_cast<int>(&param);
  mStartSelect = start != nullptr && *start >= 0 && *start < kSlots ? *start : 0;
  HideBoth();
  // Both flags stay off until initialize() has built the menus: the first blocks double taps and
  // swipes on an empty menu, the second keeps TipRepeats() false while there is no entry to
  // repeat.
  mCanDouble = false;
  mFinishInitialize = false;
  // Shown again on the service map itself (its long tap there): no move to wait for.
  if (hub::Role().MapCfgId() == cfg::Consts::MAP_CFG_ID_EQUIP_UPGRADE) {
    initialize();
    return;
  }
  // When the manager takes the request, nothing more happens here; the rest is left to the events
  // joined above.
  if (EquipmentMgr::Instance().enterUpgrade()) return;
  // Refused here (the function is closed or the role is in a team, checked in that order): no
  // answer will come.
  const int why =
      hub::Team().GetTeamState() != hub::ITeam::NoTeam ? TTS_TIP_IN_TEAM : TTS_TIP_CANNOT_UPGRADE;
  WhenSpoken(Say(shell::RefusalText(cfg::Function::EquipUpgrade, why)), [this] { Hide(); });
}

// Only InTeam ends the visit here. Success needs no action, since the arrival on the upgrade map
// builds the menus.
void UpgradePanel::onEnter(int result) {
  if (result != equipment::msg::SEnterUpgradeEquipment::InTeam) return;
  WhenSpoken(SpeakTip(Utils::GetTTSText(TTS_TIP_IN_TEAM)), [this] { Hide(); });
}

// Arrival on the upgrade map starts the menus. Arrival on another map ends the visit in the
// direction that leave() stored before it asked to go.
void UpgradePanel::OnEnterMapFinished(int mapId) {
  if (mapId == cfg::Consts::MAP_CFG_ID_EQUIP_UPGRADE) {
    initialize();
  } else {
    EndServiceMapVisit(*this, mUpOrDown);
  }
}

// --- Menus -------------------------------------------------------------------------------

void UpgradePanel::initialize() {
  // This can run more than once in the panel's life, so the lists are emptied first; otherwise
  // each stone would be offered twice.
  mUpgradeStoneIdList.clear();
  mSucceedStoneIdList.clear();
  const std::vector<int> stones = cfg::EquipmentUpgradeCfg::Stones();
  engine::Log::Info("[UpgradePanel.initialize] " + std::to_string(stones.size()) + " stones");
  // A stone's kind is read from its row for star 1, and a stone without that row is in neither
  // list. The order of Stones() is kept, and it matters: enterSecondMenu picks the sure-success
  // stone by its position in the list.
  for (int stone : stones) {
    const cfg::EquipmentUpgradeCfg* first = cfg::EquipmentUpgradeCfg::Find(stone, 1);
    if (first == nullptr) {
      engine::Log::Error("[UpgradePanel.initialize] no row for star 1, itemCfgId=" +
                         std::to_string(stone));
      continue;
    }
    (first->UpgradeStoneType == kSureSuccess ? mSucceedStoneIdList : mUpgradeStoneIdList)
        .push_back(stone);
  }
  mFirstMenuIndex = mStartSelect;
  buildFirstMenu();
  mCanDouble = true;
  mFinishInitialize = true;
}

// Builds the texts from the manager's present data, so a star changed by an upgrade shows up on
// return. mFirstMenuIndex is left alone, which brings the player back to the slot chosen before.
void UpgradePanel::buildFirstMenu() {
  resetLabel();
  menuStage = UpgradeMenu::FirstMenu;
  mFirstTime = true;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  // Entries are added in type order without skipping a missing slot, because OnDoubleTap turns the
  // index back into a type by adding one.
  for (int type = 1; type <= kSlots; ++type) {
    mListMenuTxt.push_back(getUpgradeEquipmentInfo(type, false));
    mListMenuTTS.push_back(getUpgradeEquipmentInfo(type, true));
  }
  // Brings back the grid that onShow or an upgrade hid. The stage and both lists must be set by
  // now, since the three calls after it read them.
  ShowGrid();
  fill();
  showInfo();
  tips();
}

// Joins name, star, the bonus now and at the next star, and the recommendation for the present
// star. A missing slot gives a short refusal text instead, and a piece whose instance or config
// row isn't found just leaves the name empty.
std::string UpgradePanel::getUpgradeEquipmentInfo(int type, bool isTTS) const {
  const EquipmentMgr& mgr = EquipmentMgr::Instance();
  const std::string typeName = EquipmentValues::GetEquipmentType(type, isTTS);
  const equipment::msg::EquipedEquipmentInfo* slot = mgr.GetEquipedEquipmentInfo(type);
  if (slot == nullptr)
    return Text(TTS_NULL, isTTS) + typeName + (isTTS ? "," : "|") +
           Text(TTS_TIP_CANNOT_UPGRADE, isTTS);
  std::string name;
  if (const equipment::msg::EquipmentInfo* piece = mgr.GetEquipmentInfo(slot->instanceId)) {
    if (const cfg::EquipmentCfg* row = cfg::EquipmentCfg::Get(piece->equipmentCfgId))
      name = row->name;
  }
  const int s = slot->star;
  std::string text = (isTTS ? "" : typeName + "|") + name + "," +
                     Text(TTS_TIP_EQUIPMENT_UPGRADE_LEVEL, isTTS) + ":" + Num(s, isTTS).Text() +
                     ",";
  // Star 24 has no next star, so the text ends before the bonus pair and the recommendation.
  if (s >= kTopStar) return text + Text(TTS_TIP_UPGRADE_LEVEL_FULL, isTTS);
  // The optional has to stay alive for both calls below, since w points into it. With no worn slot
  // w is null and both increases come back as -1.
  const std::optional<WornSlot> worn = WornSlotOf(type);
  const WornSlot* w = worn ? &*worn : nullptr;
  // Rounding removes the float error before the percentage is made: a coefficient of 1.15 gives
  // about 0.14999998 as a float difference, which becomes 0.15.
  const double r0 = RoundRatio(EquipmentValues::GetUpgradeIncrease(type, w, 0));
  const double r1 = RoundRatio(EquipmentValues::GetUpgradeIncrease(type, w, 1));
  text +=
      Text(TTS_TIP_PERCENT, isTTS, {Utils::GetPercent(r0, isTTS), Utils::GetPercent(r1, isTTS)});
  std::string recommendation;
  if (const auto* rows = cfg::EquipmentQualityCfg::GetAllList()) {
    // The first row that matches both type and star wins; without a match the recommendation stays
    // empty.
    for (const auto& row : *rows) {
      if (row->equipmentType != type || row->star != s) continue;
      recommendation = isTTS ? Utils::GetTTSText(row->recommendDesc, row->recommendDescPinYin)
                             : row->recommendDesc;
      break;
    }
  }
  return text + "," + recommendation;
}

// The probability is in ten-thousandths, so 2500 is passed on as 0.25. After the chance comes at
// most one remark, and the order of the tests decides which: a sure-success stone is settled
// before its loss columns are looked at.
std::string UpgradePanel::getCurrentSucceedRate(const cfg::EquipmentUpgradeCfg& r, bool isTTS) {
  std::string text =
      Text(TTS_UPGRADE_SUCCEED_RATE, isTTS, {Utils::GetPercent(r.probability / 10000.0, isTTS)}) +
      (isTTS ? "," : "|\n");
  if (r.UpgradeStoneType == kSureSuccess) return text + Text(TTS_TIP_NECESSITY_SUCCEED, isTTS);
  if (r.UpgradeStoneType > kSureSuccess) return text;
  // A non-zero minimum means that every failure costs stars, so the star left after it is told.
  // Only when both losses are zero does the text say that a failure costs none; a maximum alone
  // adds no remark.
  if (r.minDegradeStar != 0)
    return text + Text(TTS_TIP_FAIL_LEVEL, isTTS, {Num(FailStar(r), isTTS)});
  if (r.maxDegradeStar == 0) return text + Text(TTS_TIP_FAIL_NOT_LEVEL, isTTS);
  return text;
}

// The new entries are gathered in local lists and replace the members only once at least one stone
// is left. Until then the stage and lists still describe the first menu, so a refusal can return
// to it.
void UpgradePanel::enterSecondMenu() {
  resetLabel();
  const int s = mCurrentStar;
  std::vector<int> offered = mUpgradeStoneIdList;
  if (s < kTopStar) {
    // Integer division finds the band: star 7 gives 7 / 3 = 2, the third sure-success stone, which
    // serves stars 6 to 8. Star 23 gives 7, so eight such stones cover the whole range below the
    // top.
    const std::size_t band = static_cast<std::size_t>(s / kStarsPerSureStone);
    if (band < mSucceedStoneIdList.size()) {
      offered.push_back(mSucceedStoneIdList[band]);
    } else {
      engine::Log::Error("[UpgradePanel.enterSecondMenu] no sure-success stone for star " +
                         std::to_string(s) + ", " + std::to_string(mSucceedStoneIdList.size()) +
                         " known");
    }
    // Stones of later bands appear only when the player holds some; those of earlier bands are not
    // offered at all.
    for (std::size_t i = band + 1; i < mSucceedStoneIdList.size(); ++i)
      if (ItemMgr::Instance().GetItemNum(mSucceedStoneIdList[i]) > 0)
        offered.push_back(mSucceedStoneIdList[i]);
  }
  std::vector<std::string> txt, tts;
  std::vector<int> kept;
  for (int k : offered) {
    // Rows are keyed by the star to be reached, not the present one. A stone without a row is left
    // out of the texts and of kept alike, so that one index fits all three lists.
    const cfg::EquipmentUpgradeCfg* r = cfg::EquipmentUpgradeCfg::Find(k, s + 1);
    if (r == nullptr) {
      engine::Log::Error("[UpgradePanel.enterSecondMenu] no row for star " + std::to_string(s + 1) +
                         ", itemCfgId=" + std::to_string(k));
      continue;
    }
    const std::int64_t n = ItemMgr::Instance().GetItemNum(k);
    // The hint depends only on whether any stone is held. Whether the count covers the row's need
    // is checked at the double tap.
    const int ending = n != 0 ? TTS_DOUBLETAP_QIANGHUA : TTS_DOUBLETAP_GET;
    txt.push_back(ItemName(k, false) + "|\n" + Text(TTS_HAVE_STONE_NUMBER, false, {Num(n, false)}) +
                  "\n" + getCurrentSucceedRate(*r, false) + "\n" + Text(ending, false));
    tts.push_back(ItemName(k, true) + "," + Text(TTS_HAVE_STONE_NUMBER, true, {Num(n, true)}) +
                  "," + getCurrentSucceedRate(*r, true) + "," + Text(ending, true));
    kept.push_back(k);
  }
  if (kept.empty()) {
    Refused(Text(TTS_TIP_CANNOT_UPGRADE, false), Text(TTS_TIP_CANNOT_UPGRADE, true));
    return;
  }
  ProjectUtils::PlayAudioDoubleTap();
  menuStage = UpgradeMenu::SecondMenu;
  mFirstTime = true;
  mSecondMenuIndex = 0;
  mListMenuTxt = std::move(txt);
  mListMenuTTS = std::move(tts);
  mCurrentUpgradeStoneIdList = std::move(kept);
  fill();
  showInfo();
  tips();
}

void UpgradePanel::onBackFirstMenu() {
  buildFirstMenu();
}

// Reads menuStage to choose the index and the level number, so the stage must be set before the
// call. The entries are created by Init with the count, then labelled one by one.
void UpgradePanel::fill() {
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mListMenuTxt.size());
  const bool first = menuStage == UpgradeMenu::FirstMenu;
  mTouchMenu->Init(count, first ? mFirstMenuIndex : mSecondMenuIndex, first ? 1 : 2);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Label(mListMenuTxt[static_cast<std::size_t>(i)]));
}

void UpgradePanel::showInfo() {
  const int index = menuStage == UpgradeMenu::FirstMenu ? mFirstMenuIndex : mSecondMenuIndex;
  if (index < 0 || index >= static_cast<int>(mListMenuTxt.size())) return;
  SetLabelText(txt_info, mListMenuTxt[static_cast<std::size_t>(index)]);
}

// The prompt to choose a slot or a stone goes before the entry only while mFirstTime is set. It is
// cleared after speaking, so moving through the menu reads just the entries.
void UpgradePanel::tips() {
  const bool first = menuStage == UpgradeMenu::FirstMenu;
  const int index = first ? mFirstMenuIndex : mSecondMenuIndex;
  if (index < 0 || index >= static_cast<int>(mListMenuTTS.size())) return;
  std::string text;
  if (mFirstTime)
    text = Utils::GetTTSText(first ? TTS_SELECT_EQUIPMENT_TYPE : TTS_SELECT_UPGRADE_STONE) + ",";
  SpeakTip(text + mListMenuTTS[static_cast<std::size_t>(index)]);
  mFirstTime = false;
}

void UpgradePanel::RepeatTip() {
  // Sets the flag again so that a repeat carries the prompt as well as the current entry.
  mFirstTime = true;
  tips();
}

void UpgradePanel::resetLabel() {
  SetLabelText(txt_info, "");
  SetLabelText(txt_tip, "");
}

void UpgradePanel::Tip(const std::string& shown, const std::string& spoken) {
  SetLabelText(txt_tip, shown);
  SpeakTip(spoken);
}

// Undoes what a request did before it was refused: the grid returns and the gate opens. It has to
// happen here, as no event will follow to do it.
void UpgradePanel::Refused(const std::string& shown, const std::string& spoken) {
  ShowGrid();
  mCanDouble = true;
  Tip(shown, spoken);
}

// --- Gestures ----------------------------------------------------------------------------

void UpgradePanel::OnSelect(int index) {
  if (index < 0 || index >= static_cast<int>(mListMenuTxt.size())) return;
  (menuStage == UpgradeMenu::FirstMenu ? mFirstMenuIndex : mSecondMenuIndex) = index;
  showInfo();
  tips();
}

// Works on the slot as the manager holds it at this moment, not on what the menu was built from.
// On the first level it checks that the slot can rise and opens the stones; on the second it
// checks row, stones and copper in that order before sending.
void UpgradePanel::OnDoubleTap() {
  if (!mCanDouble) return;
  const int type = mFirstMenuIndex + 1;
  const equipment::msg::EquipedEquipmentInfo* slot =
      EquipmentMgr::Instance().GetEquipedEquipmentInfo(type);
  if (menuStage == UpgradeMenu::FirstMenu) {
    if (slot == nullptr) {
      Tip(Text(TTS_NULL, false) + EquipmentValues::GetEquipmentType(type, false) + "\n" +
              Text(TTS_TIP_CANNOT_UPGRADE, false),
          Text(TTS_NULL, true) + EquipmentValues::GetEquipmentType(type, true) + "," +
              Text(TTS_TIP_CANNOT_UPGRADE, true));
      return;
    }
    if (slot->star >= kTopStar) {
      Tip(Text(TTS_TIP_UPGRADE_LEVEL_FULL, false), Text(TTS_TIP_UPGRADE_LEVEL_FULL, true));
      return;
    }
    // Keeps the star for which the stone menu is built; enterSecondMenu derives both the band and
    // the rows from it.
    mCurrentStar = slot->star;
    enterSecondMenu();
    return;
  }
  if (mSecondMenuIndex < 0 ||
      mSecondMenuIndex >= static_cast<int>(mCurrentUpgradeStoneIdList.size()) || slot == nullptr)
    return;
  const int k = mCurrentUpgradeStoneIdList[static_cast<std::size_t>(mSecondMenuIndex)];
  const cfg::EquipmentUpgradeCfg* r = cfg::EquipmentUpgradeCfg::Find(k, slot->star + 1);
  if (r == nullptr) {
    engine::Log::Error("[UpgradePanel.OnDoubleTap] no row for star " +
                       std::to_string(slot->star + 1) + ", itemCfgId=" + std::to_string(k));
    Tip(Text(TTS_TIP_CANNOT_UPGRADE, false), Text(TTS_TIP_CANNOT_UPGRADE, true));
    return;
  }
  // Holding some stones is not enough: with 2 held and 3 needed the entry still offers the
  // upgrade, and the shortage is told here.
  if (ItemMgr::Instance().GetItemNum(k) < static_cast<std::int64_t>(r->itemNum)) {
    Tip(Text(TTS_BUZU, false, {ItemName(k, false)}) + "|" + GetDesc(k, false), GetDesc(k, true));
    return;
  }
  if (!hub::Role().MoneyEnough(0, r->price)) {
    Tip(Text(TTS_TIP_TONGBI_BUZU, false, {r->price}),
        cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_SHORT + "," +
            Text(TTS_TIP_TONGBI_BUZU, true, {Num(r->price, true)}));
    return;
  }
  ProjectUtils::PlayAudioDoubleTap();
  HideBoth();
  // The gate closes before the request, so a second tap can't send another one while the answer is
  // awaited. The order also matters for a refusal: Refused opens the gate, and closing it
  // afterwards would leave the panel stuck.
  mCanDouble = false;
  if (!EquipmentMgr::Instance().UpgradeEquipment(type, k))
    Refused(CannotUpgrade(false), CannotUpgrade(true));
}

// The argument is the signed change and the slot supplies the star that is spoken. A change of -2
// with the slot now at 7 takes the failure text with 7; zero is a failure that cost nothing.
void UpgradePanel::OnUpgradeEquipment(int shiftyStar) {
  const equipment::msg::EquipedEquipmentInfo* slot =
      EquipmentMgr::Instance().GetEquipedEquipmentInfo(mFirstMenuIndex + 1);
  const int star = slot != nullptr ? slot->star : 0;
  HideBoth();
  std::string shown, spoken;
  if (shiftyStar == 0) {
    shown = Text(TTS_TIP_UPGRADE_FAIL_NO_CHARGE, false, {star});
    spoken = cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_FAIL + ",," +
             Text(TTS_TIP_UPGRADE_FAIL_NO_CHARGE, true, {Num(star, true)});
  } else {
    // The star moved in this branch, so the change in combat points is added to the speech; with
    // no change of star it is left out.
    const bool up = shiftyStar > 0;
    const int id = up ? TTS_TIP_UPGRADE_SUCCEED : TTS_TIP_UPGRADE_FAIL;
    shown = Text(id, false, {star});
    spoken = (up ? cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_SUCCEED
                 : cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_FAIL) +
             ",," + Text(id, true, {Num(star, true)}) + "," + hub::Role().GetCombatChangeTTSText();
  }
  SetLabelText(txt_tip, shown);
  // The menu is rebuilt only after the result has been spoken, because buildFirstMenu speaks an
  // entry of its own. The gate opens after the rebuild, and the guide goes on last, when the panel
  // takes input again.
  WhenSpoken(Say(spoken), [this] {
    onBackFirstMenu();
    mCanDouble = true;
    hub::Guide().Continue();
  });
}

void UpgradePanel::OnSwipeEnd(const engine::Gesture& g) {
  // deltaTime is scaled by 1000 to the unit of the limit, so 0.2 counts as 200; a gesture that
  // took longer is not taken as a swipe.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME) || !mCanDouble)
    return;
  // Down leaves from either level, while up goes back one level and leaves only from the first.
  if (g.swipe == engine::SwipeDirection::Down) {
    resetLabel();
    leave(false);
  } else if (g.swipe == engine::SwipeDirection::Up) {
    if (menuStage == UpgradeMenu::SecondMenu)
      onBackFirstMenu();
    else
      leave(true);
  }
}

void UpgradePanel::leave(bool up) {
  // Stored before the request, because on success the visit ends later, in OnEnterMapFinished,
  // which needs the direction.
  mUpOrDown = up;
  mCanDouble = false;
  HideBoth();
  if (hub::Role().MapCfgId() != cfg::Consts::MAP_CFG_ID_EQUIP_UPGRADE) {
    // Not on the upgrade map (it was never reached): nothing to leave.
    EndServiceMapVisit(*this, up);
    return;
  }
  // An accepted request leaves the grid hidden and the gate shut until the next map arrival; only
  // a refusal gives the menu back.
  if (!EquipmentMgr::Instance().leaveUpgrade()) {
    Refused(CannotUpgrade(false), CannotUpgrade(true));
  }
}

}  // namespace bag
