/*
 * Drives the stone grid and the two-step double tap that raises the star of one owned piece.
 * onShow keeps the piece's type and instance id, joins the gestures and events, then asks
 * JewelryMgr for entry; OnEnterMapFinished later builds the grid through initialize. mMenu decides
 * whether a double tap reads the price or sends the request, and mCanDouble holds back a second
 * request until the first is answered. The star is not stored here but read from JewelryMgr's
 * record, which is updated before OnIntensityJewelry runs. Results and refusals both end in
 * initialize, so counts, chances and menu state start afresh.
 */
#include "features/bag/JewelryIntensityPanel.h"

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/JewelryMgr.h"
#include "features/bag/ServiceMapExit.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "hub/MapEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace bag {

namespace {

using P = JewelryIntensityPanel;

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

std::string Text(int id, bool isTTS, const Utils::TextArgs& args = {}) {
  return isTTS ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

// An item id without a config row is logged and yields an empty name; the entry or tip is still
// built around it.
std::string ItemName(int itemId, bool isTTS) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemId);
  if (item == nullptr) {
    engine::Log::Error("[JewelryIntensityPanel.ItemName] no item row, itemId=" +
                       std::to_string(itemId));
    return {};
  }
  return isTTS ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

// The jewelry tables name a currency as its cfg::Currency value plus one.
std::string CurrencyName(int currency, bool isTTS) {
  // A table value of 1 asks for currency 0. Table value 0 means no currency, so OnDoubleTap tests
  // for it before naming a price.
  return hub::Trade().GetCurrencyType(currency - 1, isTTS);
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void JewelryIntensityPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  m_info = Owner().Find("m_info");
  txt_info = Owner().Find("m_info/info/txt_info");
  txt_tip = Owner().Find("m_info/info/txt_tip");
  if (txt_info == nullptr || txt_tip == nullptr)
    engine::Log::Error("[JewelryIntensityPanel.OnCreated] the layout lacks its labels");
  ViewManager::GetInstance().addView(this);
}

void JewelryIntensityPanel::onInit() {
  InitMenuAndList();
}

void JewelryIntensityPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null for an empty or differently typed param instead of
  // throwing, so a wrong opening ends in a log and Hide.
  const auto* p = std::any_cast<ShowIntensityJewelryParam>(&param);
  if (p == nullptr) {
    engine::Log::Error("[JewelryIntensityPanel.onShow] opened without a piece");
    Hide();
    return;
  }
  jewelryType = p->JewelryType;
  instanceId = p->InstanceId;
  HoldRoleControl();
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  // The events are joined before enterIntensity sends its request, so the answer and the map
  // arrival find their listeners in place.
  Join(JewelryEvent::OnIntensityJewelry, [this](int d) { OnIntensityJewelry(d); });
  Join(JewelryEvent::OnEnterIntensityJewelry, [this](int r) { OnEnterIntensityJewelry(r); });
  Join(MapEvent::OnEnterMapFinished, [this](int mapId) { OnEnterMapFinished(mapId); });
  // Until initialize sets this flag, touches and double taps are dropped and the tip does not
  // repeat. Swipes still work, so the player can leave while waiting for the map.
  mBuilt = false;
  mCanDouble = true;
  mMenu = Menu::Intensity;
  const jewelry::msg::JewelryInfo* info = JewelryMgr::Instance().GetJewelryInfo(instanceId);
  engine::Log::Error("[JewelryIntensityPanel.onShow] jewelrycfgid=" +
                     std::to_string(info ? info->jewelryCfgId : 0) +
                     ",jewelrytype=" + std::to_string(jewelryType) +
                     ",jewelryinstanceid=" + std::to_string(instanceId));
  ShowMenuAndList(false, false);
  // A refusal here gets no answer from the server: it is spoken as the server's would be.
  if (!JewelryMgr::Instance().enterIntensity()) SpeakInTeamAndHide();
}

void JewelryIntensityPanel::onHide(ui::ViewType) {
  mBuilt = false;
}

// --- The stone list ----------------------------------------------------------------------

int JewelryIntensityPanel::Star() const {
  const jewelry::msg::JewelryInfo* info = JewelryMgr::Instance().GetJewelryInfo(instanceId);
  return info == nullptr ? 0 : info->star;
}

const cfg::JewelryUpgradeCfg* JewelryIntensityPanel::CurrentRow() const {
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mIntensityStoneIdList.size()))
    return nullptr;
  const int stone = mIntensityStoneIdList[static_cast<std::size_t>(mMenuIndex)];
  // Looked up afresh from the selected stone and the current star: once a piece goes from star 4
  // to 5, the same stone leads to another row with its own price and chance.
  const cfg::JewelryUpgradeCfg* row = cfg::JewelryUpgradeCfg::Find(stone, Star());
  if (row == nullptr)
    engine::Log::Error("[JewelryIntensityPanel.CurrentRow] no upgrade row, itemCfgId=" +
                       std::to_string(stone) + ", star=" + std::to_string(Star()));
  return row;
}

std::string JewelryIntensityPanel::getCurrentSucceedRate(const cfg::JewelryUpgradeCfg& row,
                                                         bool isTTS) {
  // The table counts the chance in ten-thousandths: 2500 becomes 0.25 before GetPercent words it.
  const double p = row.probability / 10000.0;
  std::string out =
      isTTS ? Utils::GetTTSText(P::TTS_UPGRADE_SUCCEED_RATE, {Utils::GetPercent(p, true)}) + ","
            : Utils::GetString(P::TTS_UPGRADE_SUCCEED_RATE, {Utils::GetPercent(p, false)}) + "|\n";
  switch (row.UpgradeStoneType) {
    case 0:
    case 1:
    case 2: {
      // maxDegradeStar is the deepest fall, so the text names the worst outcome: star 5 with
      // maxDegradeStar 2 tells 3.
      const int fallTo = row.star - row.maxDegradeStar;
      if ((row.minDegradeStar != 0 || row.maxDegradeStar != 0) && fallTo > 0)
        out += Text(P::TTS_TIP_FAIL_LEVEL, isTTS, {isTTS ? N(fallTo) : std::to_string(fallTo)});
      else
        out += Text(P::TTS_TIP_FAIL_NOT_LEVEL, isTTS);
      break;
    }
    case 3:
      out += Text(P::TTS_TIP_NECESSITY_SUCCEED, isTTS);
      break;
    default:
      break;
  }
  return out;
}

// Rebuilds both text lists from the current bag counts and star, in step with
// mIntensityStoneIdList, so one index serves all three. It runs on arrival, after a refusal or
// result has been spoken, and when a swipe up cancels the confirm step.
void JewelryIntensityPanel::initialize() {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mIntensityStoneIdList = cfg::JewelryUpgradeCfg::Stones();
  const int star = Star();
  for (int stone : mIntensityStoneIdList) {
    const std::int64_t n = ItemMgr::Instance().GetItemNum(stone);
    const cfg::JewelryUpgradeCfg* row = cfg::JewelryUpgradeCfg::Find(stone, star);
    // A stone without a row for this star (the top star) tells only its name and count.
    const std::string rateTxt = row ? getCurrentSucceedRate(*row, false) : std::string();
    const std::string rateTts = row ? getCurrentSucceedRate(*row, true) : std::string();
    const int act = n != 0 ? TTS_DOUBLETAP_QIANGHUA : TTS_DOUBLETAP_GET;
    // fill cuts the grid label at the first "|", so the name has to come first and keep its
    // separator.
    mListMenuTxt.push_back(ItemName(stone, false) + "|\n" +
                           Utils::GetString(TTS_HAVE_STONE_NUMBER, {std::to_string(n)}) + "\n" +
                           rateTxt + "\n" + Utils::GetString(act));
    mListMenuTTS.push_back(ItemName(stone, true) + "," +
                           Utils::GetTTSText(TTS_HAVE_STONE_NUMBER, {N(n)}) + "," + rateTts + "," +
                           Utils::GetTTSText(act));
  }
  // The selection outlives a rebuild, so the same stone stays chosen after an attempt; an index
  // past the end falls back to 0.
  if (mMenuIndex >= static_cast<int>(mListMenuTxt.size())) mMenuIndex = 0;
  // Has to precede tips(), which in the confirm state would read the old price from doubleTts
  // instead of the selected entry.
  mMenu = Menu::Intensity;
  mBuilt = true;
  ShowGrid();
  fill();
  if (!mListMenuTxt.empty())
    SetLabelText(txt_info, mListMenuTxt[static_cast<std::size_t>(mMenuIndex)]);
  tips();
}

void JewelryIntensityPanel::fill() {
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mListMenuTxt.size());
  mTouchMenu->Init(count, mMenuIndex, 2);
  for (int i = 0; i < count; ++i) {
    const std::string& shown = mListMenuTxt[static_cast<std::size_t>(i)];
    mTouchMenu->SetLabel(i, shown.substr(0, shown.find('|')));
  }
}

void JewelryIntensityPanel::tips() {
  if (mMenu == Menu::ConfirmIntensity) {
    SpeakTip(doubleTts);
    return;
  }
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mListMenuTTS.size())) return;
  SpeakTip(mListMenuTTS[static_cast<std::size_t>(mMenuIndex)]);
}

void JewelryIntensityPanel::resetLabel() {
  SetLabelText(txt_info, std::string());
  SetLabelText(txt_tip, std::string());
}

// --- Gestures ----------------------------------------------------------------------------

void JewelryIntensityPanel::OnTouchSelect(int index) {
  if (!mBuilt) return;
  // In the confirm step a touch just repeats the price. mMenuIndex stays put, so the second double
  // tap spends the stone whose price was read.
  if (mMenu == Menu::Intensity && index >= 0 && index < static_cast<int>(mListMenuTxt.size())) {
    mMenuIndex = index;
    SetLabelText(txt_info, mListMenuTxt[static_cast<std::size_t>(index)]);
  }
  tips();
}

void JewelryIntensityPanel::RefuseAndReturn(const std::string& shown, const std::string& spoken) {
  SetLabelText(txt_tip, shown);
  // mCanDouble stays false while the refusal is spoken, so double taps in the meantime do nothing;
  // initialize then leaves the confirm step.
  WhenSpoken(SpeakTip(spoken), [this] {
    mCanDouble = true;
    initialize();
  });
}

void JewelryIntensityPanel::OnDoubleTap() {
  if (!mBuilt) return;
  const cfg::JewelryUpgradeCfg* row = CurrentRow();
  if (mMenu == Menu::Intensity) {
    // A missing row is answered like the highest star, since neither leaves an attempt to price.
    if (Star() >= cfg::Consts::JEWELRY_MAX_INTENSITY_LEVEL || row == nullptr) {
      SpeakTip(Utils::GetTTSText(TTS_TIP_INTENSITY_MAXLEVEL));
      return;
    }
    ShowMenuAndList(false, false);
    mMenu = Menu::ConfirmIntensity;
    // The price is pieced together from the parts the row has, each closed by a comma. A row with
    // 3 stones, 2 of a second item and currency 0 reads the 3, the 2 and then the closing prompt,
    // with no currency part.
    doubleTts =
        Utils::GetTTSText(TTS_QIANGHUA_TIP, {N(row->needItemNum), ItemName(row->itemCfgId, true)}) +
        ",";
    if (row->itemCfgId2 > 0)
      doubleTts += Utils::GetTTSText(TTS_QIANGHUA_ITEM_TWO,
                                     {N(row->needItemNum2), ItemName(row->itemCfgId2, true)}) +
                   ",";
    if (row->currency != 0)
      doubleTts += Utils::GetTTSText(TTS_QIANGHUA_CURRENCY,
                                     {N(row->needCurencyNum), CurrencyName(row->currency, true)}) +
                   ",";
    doubleTts += Utils::GetTTSText(TTS_DOUBLE_QIANGHUA);
    tips();
    return;
  }
  if (!mCanDouble || row == nullptr) return;
  // Taken before the checks, so further double taps are ignored from here on. RefuseAndReturn
  // gives it back after a shortage, OnIntensityJewelry after the server's result.
  mCanDouble = false;
  const int stone = row->itemCfgId;
  engine::Log::Error("[JewelryIntensityPanel.OnDoubleTap] mIntensityStoneIdList[mMenuIndex]=" +
                     std::to_string(stone) + ",itemcfgid=" + std::to_string(row->itemCfgId));
  const ItemMgr& items = ItemMgr::Instance();
  // Stone, second item and currency are checked in this order and the first shortage alone is
  // told. With needItemNum 3, a count of 2 is refused and 3 passes.
  if (items.GetItemNum(stone) < row->needItemNum) {
    RefuseAndReturn(Utils::GetString(TTS_ITEM_BUZU, {ItemName(stone, false)}),
                    Utils::GetTTSText(TTS_ITEM_BUZU, {ItemName(stone, true)}));
    return;
  }
  if (row->itemCfgId2 > 0 && items.GetItemNum(row->itemCfgId2) < row->needItemNum2) {
    RefuseAndReturn(Utils::GetString(TTS_ITEM_BUZU, {ItemName(row->itemCfgId2, false)}),
                    Utils::GetTTSText(TTS_ITEM_BUZU, {ItemName(row->itemCfgId2, true)}));
    return;
  }
  if (!JewelryMgr::JewelryMoneyEnough(row->currency, row->needCurencyNum)) {
    RefuseAndReturn(Utils::GetString(TTS_ITEM_BUZU, {CurrencyName(row->currency, false)}),
                    Utils::GetTTSText(TTS_ITEM_BUZU, {CurrencyName(row->currency, true)}));
    return;
  }
  ProjectUtils::PlayAudioDoubleTap();
  ShowMenuAndList(false, false);
  JewelryMgr::Instance().IntensityJewelry(jewelryType, instanceId, stone);
}

void JewelryIntensityPanel::OnSwipeEnd(const engine::Gesture& g) {
  // Slower gestures do not count as swipes. TOUCH_MIN_TIME is divided by 1000 to bring it to the
  // unit of deltaTime.
  if (g.deltaTime > cfg::Consts::TOUCH_MIN_TIME / 1000.0f) return;
  const bool onPlace = hub::Role().MapCfgId() == cfg::Consts::MAP_CFG_ID_EQUIP_UPGRADE;
  if (g.swipe == engine::SwipeDirection::Up) {
    if (mMenu == Menu::ConfirmIntensity) {
      // Only while no attempt is under way: its answer brings the list back itself.
      if (!mCanDouble) return;
      initialize();
      return;
    }
    // Remembered because the visit may end much later, in OnEnterMapFinished, which hands the
    // direction to EndServiceMapVisit.
    mUpOrDown = true;
    ShowMenuAndList(false, false);
    LeavePlace(onPlace);
  } else if (g.swipe == engine::SwipeDirection::Down) {
    if (mMenu == Menu::ConfirmIntensity) return;
    resetLabel();
    mUpOrDown = false;
    ShowMenuAndList(false, false);
    LeavePlace(onPlace);
  }
}

// --- Answers -----------------------------------------------------------------------------

void JewelryIntensityPanel::OnIntensityJewelry(int diffstar) {
  ShowMenuAndList(false, false);
  // JewelryMgr writes the new star before raising the event, so this is the star after the
  // attempt, as spoken in the tip.
  const int t = Star();
  int id = TTS_TIP_UPGRADE_FAIL_NO_CHARGE;
  // A change of 1 or more is a success, a negative one a fall, and 0 keeps the no-change text
  // chosen above. Thus 4 to 5 succeeds, 5 to 3 falls, and 5 to 5 leaves the star alone but still
  // plays the fail sound.
  if (diffstar >= 1) id = TTS_TIP_UPGRADE_SUCCEED;
  if (diffstar < 0) id = TTS_TIP_UPGRADE_FAIL;
  const std::string& sound = diffstar >= 1 ? cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_SUCCEED
                                           : cfg::Consts::UPGRADE_EQUIPMENT_AUDIO_FAIL;
  SetLabelText(txt_tip, Utils::GetString(id, {std::to_string(t)}));
  WhenSpoken(SpeakTip(sound + ",," + Utils::GetTTSText(id, {N(t)})), [this] {
    mCanDouble = true;
    initialize();
    // The guide goes on after the rebuild, so its next step meets the stone list and not the
    // hidden grid.
    if (hub::Guide().IsGuiding()) hub::Guide().Continue();
  });
}

void JewelryIntensityPanel::OnEnterIntensityJewelry(int result) {
  // Other results need nothing here: the panel goes on waiting for the map event.
  if (result == jewelry::msg::SEnterIntensityJewelry::InTeam) SpeakInTeamAndHide();
}

void JewelryIntensityPanel::SpeakInTeamAndHide() {
  WhenSpoken(SpeakTip(Utils::GetTTSText(TTS_TIP_IN_TEAM)), [this] { Hide(); });
}

// Leaves the upgrade map; when the role never reached it, there is nothing to leave and the
// panel ends at once.
void JewelryIntensityPanel::LeavePlace(bool onPlace) {
  // On the upgrade map this merely sends the request; the panel stays open until
  // OnEnterMapFinished reports another map.
  if (onPlace)
    JewelryMgr::Instance().leaveIntensity();
  else
    EndServiceMapVisit(*this, mUpOrDown);
}

void JewelryIntensityPanel::OnEnterMapFinished(int mapId) {
  if (mapId == cfg::Consts::MAP_CFG_ID_EQUIP_UPGRADE) {
    // Each arrival starts at the first stone, unlike the later rebuilds, which keep the selection.
    mMenuIndex = 0;
    initialize();
    return;
  }
  // Cleared first, so touches and double taps no longer act on a list that belongs to the map just
  // left.
  mBuilt = false;
  EndServiceMapVisit(*this, mUpOrDown);
}

}  // namespace bag
