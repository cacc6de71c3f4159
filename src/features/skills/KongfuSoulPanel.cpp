/*
 * Drives a spoken, five-level menu in which double taps pick an equipment type, one of its souls,
 * an action and, for washing, a step on its rolls. Requests go out through the soul manager or the
 * trading house, and the answers come back as events. Between the two, mWaiting names the one
 * answer expected, and a handler whose turn it is not returns at once. Most actions hide the
 * widgets and clear mCanDouble first, so each path has to end in GiveBack, AfterSoulLeft or a
 * newly opened level that makes the panel usable again. Risky steps take two double taps,
 * remembered in mTwoConfirm on the third level and mTwoDouble on the fourth.
 */
#include "features/skills/KongfuSoulPanel.h"

#include "app/AndroidSDKInterface.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "hub/DealEvents.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace skills {

namespace {

using Menu = KongfuSoulPanel::KongfuSoulMenu;
using Third = KongfuSoulPanel::KongfuSoulThirdMenu;
using Fourth = KongfuSoulPanel::KongfuSoulFourthdMenu;

KongfuSoulManager& Mgr() {
  return KongfuSoulManager::Instance();
}

Utils::TextArg N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// Gives the item's name as shown or, with tts, in its spoken form built from the pinyin. A missing
// row is logged and yields an empty string, so the sentence around it is still spoken.
std::string ItemName(int itemId, bool tts) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemId);
  if (item == nullptr) {
    engine::Log::Error("[KongfuSoulPanel.ItemName] no item row, itemId=" + std::to_string(itemId));
    return {};
  }
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

// The item a level-up costs, from the first row of the constants table; 0 when that table has no
// row.
int CostItem() {
  const cfg::KongfuSoulConstCfg* consts = cfg::KongfuSoulConstCfg::First();
  return consts != nullptr ? consts->costItem : 0;
}

std::string Currency(int kind, bool tts) {
  return hub::Trade().GetCurrencyType(kind, tts);
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void KongfuSoulPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  txt_info = Owner().Find("info/info/txt_info");
  txt_tip = Owner().Find("info/txt_tip");
  // A missing label is only logged; the panel is still registered with the view manager below.
  if (txt_info == nullptr || txt_tip == nullptr)
    engine::Log::Error(
        "[KongfuSoulPanel.OnCreated] the layout lacks info/info/txt_info or "
        "info/txt_tip");
  ViewManager::GetInstance().addView(this);
}

void KongfuSoulPanel::onInit() {
  InitMenuAndList();
}

// Connects the input and the replies, then resets the state left from an earlier showing before
// the first level opens. The confirmation flags have to be cleared here, or a question asked
// before the panel was hidden could be answered by the first double tap of the new showing.
void KongfuSoulPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinMenu([this](int index) { OnSelect(index); });
  JoinList([this](int index) { OnSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  // The first four of these events carry no soul id, only result numbers, so the handlers rely on
  // mWaiting to tell whether the answer belongs to a request of this panel.
  Join(KongfuSoulEvents::OnEquipKongfuSoul, [this](int r) { OnEquip(r); });
  Join(KongfuSoulEvents::OnResolveKongfuSoul, [this](int r, int n) { OnResolve(r, n); });
  Join(KongfuSoulEvents::OnWashKongfuSoul, [this](int r, int c) { OnWash(r, c); });
  Join(KongfuSoulEvents::OnSaveKongfuSoul, [this](int r, int c) { OnSave(r, c); });
  Join(KongfuSoulEvents::OnUplevelKongfuSoul,
       [this](const kongfusoul::msg::SUplevelKongfuSoul& m) { OnUplevel(m); });
  Join(DealEvents::OnInputDealPriceEnd, [this](int price) { OnInputDealPriceEnd(price); });
  Join(DealEvents::OnCancelInputDealPrice, [this] { OnCancelInputDealPrice(); });
  Join(DealEvents::OnPutaway, [this](int result) { OnPutaway(result); });
  HideBoth();
  // Double taps stay off until the first level is open, so none is handled against half-reset
  // state.
  mCanDouble = false;
  ClearLabels();
  mTwoConfirm = false;
  mTwoDouble = false;
  mWaiting = Waiting::None;
  mFirstMenuIndex = 0;
  OpenLevel(Menu::FirstMenu);
  mCanDouble = true;
}

void KongfuSoulPanel::onHide(ui::ViewType) {
  // An answer or a price that arrives after hiding no longer matches mWaiting and is dropped by
  // its handler.
  mWaiting = Waiting::None;
}

void KongfuSoulPanel::ClearLabels() {
  SetLabelText(txt_info, "");
  SetLabelText(txt_tip, "");
}

// --- Helpers -----------------------------------------------------------------------------

KongfuSoulManager::SoulPtr KongfuSoulPanel::Chosen(const char* where) {
  // The slot is compared by id because it may wear a different soul of the same type. The returned
  // shared pointer keeps the soul alive for the caller even if the manager replaces it meanwhile.
  // Null, which is logged, means the soul was sold, resolved or levelled up; callers then leave
  // for the list through AfterSoulLeft.
  if (auto worn = Mgr().GetEquipKongfuSoul(mEquipmentType);
      worn != nullptr && worn->kongfuSoulId == mCurrentKongfuSoulId)
    return worn;
  if (auto inBag = Mgr().GetKongfuSoulInBag(mCurrentKongfuSoulId)) return inBag;
  engine::Log::Error(
      std::string("[KongfuSoulPanel.") + where +
      "] the chosen soul is no longer held, kongfuSoulId=" + std::to_string(mCurrentKongfuSoulId));
  return nullptr;
}

// Puts the shown form on the tip label and speaks the spoken form; the two argument lists differ
// because names and numbers have their own speech text. With speechOnly the label keeps its old
// text. `then` is handed to WhenSpoken, so what it does, such as allowing double taps again, waits
// for the speech.
void KongfuSoulPanel::Speak(int id, const Utils::TextArgs& shown, const Utils::TextArgs& spoken,
                            std::function<void()> then, bool speechOnly) {
  if (!speechOnly) SetLabelText(txt_tip, Utils::GetString(id, shown));
  TTSInfoPtr info = SpeakTip(Utils::GetTTSText(id, spoken));
  if (then) WhenSpoken(info, std::move(then));
}

void KongfuSoulPanel::SpeakThenGiveBack(int id, const Utils::TextArgs& shown,
                                        const Utils::TextArgs& spoken) {
  Speak(id, shown, spoken, [this] { GiveBack(); });
}

// Ends an action that leaves the player on the same level: it expects no answer any more, shows
// the level's widget that HideBoth hid, and accepts double taps again.
void KongfuSoulPanel::GiveBack() {
  mWaiting = Waiting::None;
  ShowLevelWidget();
  mCanDouble = true;
}

// `sent` is evaluated before the body runs, so the request has already gone out when mWaiting is
// set. The answer must therefore come after this call: one raised inside the sending call would
// find mWaiting still at its old value and be dropped. `why` is the text spoken on a refusal.
void KongfuSoulPanel::Send(Waiting what, bool sent, int why, const Utils::TextArgs& args) {
  if (sent) {
    mWaiting = what;
    return;
  }
  // Refused before it was sent: no answer will come.
  SpeakThenGiveBack(why, args, args);
}

// Leaves the levels that depend on the chosen soul, since mCurrentKongfuSoulId may name one no
// longer held. If the type still has souls, worn or in the bag, its list opens again; otherwise
// the first level does, with sayEmpty only after telling the player that the type is empty.
void KongfuSoulPanel::AfterSoulLeft(bool sayEmpty) {
  mWaiting = Waiting::None;
  mCanDouble = true;
  if (Mgr().GetOneTypeKongfuSoulNumber(mEquipmentType) > 0) {
    OpenLevel(Menu::SecondMenu);
    return;
  }
  if (!sayEmpty) {
    OpenLevel(Menu::FirstMenu);
    return;
  }
  mCanDouble = false;
  HideBoth();
  Speak(TTS_TIP_NULL_EQUIPTYPE_KONGFUSOUL, {TypeName(mEquipmentType, false)},
        {TypeName(mEquipmentType, true)}, [this] {
          mCanDouble = true;
          OpenLevel(Menu::FirstMenu);
        });
}

// --- Double tap --------------------------------------------------------------------------

void KongfuSoulPanel::OnDoubleTap() {
  // The one gate for double taps: it is closed while a request is under way and while a tip that
  // must be heard out is spoken.
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  switch (menuStage) {
    case Menu::FirstMenu: {
      // Indexes 0 to 5 stand for equipment types 1 to 6, so index 2 opens type 3; index 6 has
      // nothing to open.
      if (mFirstMenuIndex >= KongfuSoulManager::kLastEquipmentType) return;  // the explanation
      const int type = mFirstMenuIndex + 1;
      if (Mgr().GetOneTypeKongfuSoulNumber(type) == 0) {
        Speak(TTS_TIP_NULL_EQUIPTYPE_KONGFUSOUL, {TypeName(type, false)}, {TypeName(type, true)});
        return;
      }
      mEquipmentType = type;
      OpenLevel(Menu::SecondMenu);
      return;
    }
    case Menu::SecondMenu: {
      // The row is relative to the page and pages count from 0: with a page size of 5, row 2 on
      // page 1 is entry 7 of the list. The check below covers a row past the end of a short last
      // page.
      const std::size_t i = static_cast<std::size_t>(mCurrentPage * kPageSize + mSecondMenuIndex);
      if (i >= mCurrentKongfuSoulList.size()) {
        engine::Log::Error("[KongfuSoulPanel.OnDoubleTap] no soul at index " + std::to_string(i));
        return;
      }
      mCurrentKongfuSoulId = mCurrentKongfuSoulList[i]->kongfuSoulId;
      OpenLevel(Menu::ThirdMenu);
      return;
    }
    case Menu::ThirdMenu:
      if (auto soul = Chosen("OnDoubleTap"))
        OnThirdMenu(*soul);
      else
        AfterSoulLeft(false);
      return;
    case Menu::FourthMenu:
      // Both Info and Wash open the fourth level, but only under Wash do its rows act on a double
      // tap.
      if (static_cast<Third>(mThirdMenuIndex) != Third::Wash) return;
      if (auto soul = Chosen("OnDoubleTap"))
        OnFourthMenu(*soul);
      else
        AfterSoulLeft(false);
      return;
    case Menu::FiFthMenu:
      return;
  }
}

void KongfuSoulPanel::OnThirdMenu(const KongfuSoul& soul) {
  const cfg::KongfuSoulCfg* row = cfg::KongfuSoulCfg::Get(soul.kongfuSoulCfgId);
  if (row == nullptr) {
    engine::Log::Error("[KongfuSoulPanel.OnThirdMenu] no soul row, kongfuSoulCfgId=" +
                       std::to_string(soul.kongfuSoulCfgId));
    return;
  }
  const bool worn = Mgr().isEquipKongfuSoul(soul.kongfuSoulId) != 0;
  const std::int64_t id = soul.kongfuSoulId;
  switch (static_cast<Third>(mThirdMenuIndex)) {
    case Third::Info:
    case Third::Wash:
      OpenLevel(Menu::FourthMenu);
      return;
    case Third::Equip:
      if (worn) {
        Speak(TTS_TIP_ALREADY_EQUIP, {}, {});
      } else if (hub::Role().Level() < row->level) {
        Speak(TTS_TIP_LESS_LEVEL, {}, {});
      } else {
        HideBoth();
        mCanDouble = false;
        Send(Waiting::Equip, Mgr().EquipKongfuSoul(id), TTS_TIP_ALREADY_EQUIP);
      }
      return;
    case Third::Sell:
      OnSell(soul);
      return;
    case Third::Resolve:
      // The second double tap lands here. The flag is cleared before sending, so after a refusal
      // or a failed answer the next double tap asks the question again instead of resolving the
      // soul unasked.
      if (mTwoConfirm) {
        mTwoConfirm = false;
        mCanDouble = false;
        Send(Waiting::Resolve, Mgr().ResolveKongfuSoul(id), TTS_TIP_REPLACE_RESOLVE);
      } else if (worn) {
        Speak(TTS_TIP_REPLACE_RESOLVE, {}, {});
      } else {
        HideBoth();
        const std::string quality = KongfuSoulManager::GetKongfuSoulQuality(row->quality, false);
        updateResolveString = Utils::GetTTSText(
            TTS_COMTFIRM_RESOLVE, {KongfuSoulManager::GetKongfuSoulQuality(row->quality, true),
                                   Utils::GetTTSText(row->name, row->pinyin)});
        Speak(TTS_COMTFIRM_RESOLVE, {quality, row->name},
              {KongfuSoulManager::GetKongfuSoulQuality(row->quality, true),
               Utils::GetTTSText(row->name, row->pinyin)});
        mTwoConfirm = true;
      }
      return;
    case Third::Uplevel:
      if (mTwoConfirm) {
        mTwoConfirm = false;
        mCanDouble = false;
        Send(Waiting::Uplevel, Mgr().UplevelKongfuSoul(id), TTS_KONGFUSOUL_NOT_UPLEVEL);
      } else if (row->upLevelKongfuSoulCfgId < 1) {
        Speak(TTS_KONGFUSOUL_NOT_UPLEVEL, {}, {}, {}, true);
      } else {
        HideBoth();
        updateUplevelString =
            Utils::GetTTSText(TTS_KONGFUSOUL_UPLEVEL_NEED, {ItemName(CostItem(), true)});
        Speak(TTS_KONGFUSOUL_UPLEVEL_NEED, {}, {ItemName(CostItem(), true)}, {}, true);
        mTwoConfirm = true;
      }
      return;
  }
}

void KongfuSoulPanel::OnSell(const KongfuSoul& soul) {
  // These three checks stand before the confirmation branch and so run on both double taps: the
  // soul may have been put on or changed while the price was entered.
  if (Mgr().isEquipKongfuSoul(soul.kongfuSoulId) != 0) {
    Speak(TTS_TIP_REPLACE_SELL, {}, {});
    return;
  }
  if (KongfuSoulManager::HaveNoDealProperty(soul)) {
    Speak(TTS_NO_DEAL, {}, {});
    return;
  }
  if (!hub::Trade().CanDeal(KongfuSoulManager::kDealType, soul.kongfuSoulCfgId)) {
    Speak(TTS_TIP_NOT_DEAL, {}, {});
    return;
  }
  if (mTwoConfirm) {
    // The confirmation is spent here: a second double tap cannot list the soul twice.
    mTwoConfirm = false;
    mCanDouble = false;
    Send(Waiting::Putaway,
         hub::Trade().Putaway(wantToSellDealCfgId, soul.kongfuSoulId, 1, wantToSellPrice),
         TTS_TIP_NOT_DEAL);
    return;
  }
  const cfg::DealCfg* deal = cfg::DealCfg::Find(KongfuSoulManager::kDealType, soul.kongfuSoulCfgId);
  if (deal == nullptr) {
    engine::Log::Error("[KongfuSoulPanel.OnSell] no deal row, kongfuSoulCfgId=" +
                       std::to_string(soul.kongfuSoulCfgId));
    Speak(TTS_TIP_NOT_DEAL, {}, {});
    return;
  }
  // Kept in a member because the price arrives later through an event: OnInputDealPriceEnd reads
  // the fee from this row, and the confirming double tap lists the soul under it.
  wantToSellDealCfgId = deal->id;
  if (hub::Role().Silver() < deal->putawaySilver) {
    Speak(TTS_TIP_NOT_MONEY, {Currency(kSilver, false)}, {Currency(kSilver, true)});
    return;
  }
  HideBoth();
  mCanDouble = false;
  // The price input counts as a wait like a server request, ended by OnInputDealPriceEnd or
  // OnCancelInputDealPrice; until then double taps stay off.
  mWaiting = Waiting::Price;
  AndroidSDKInterface::Instance().InputDealPrice();
}

void KongfuSoulPanel::OnFourthMenu(const KongfuSoul& soul) {
  const std::int64_t id = soul.kongfuSoulId;
  const bool hasPending = KongfuSoulManager::GetOneKongfuSoulPropertyNumber(soul, true) > 0;
  switch (static_cast<Fourth>(mFourthdMenuIndex)) {
    case Fourth::Reset: {
      const cfg::KongfuSoulCfg* row = cfg::KongfuSoulCfg::Get(soul.kongfuSoulCfgId);
      // The confirming tap skips the checks below; the manager makes its own before sending, and a
      // refusal comes back through Send as the no-wash text.
      if (mTwoDouble) {
        HideBoth();
        mTwoDouble = false;
        mCanDouble = false;
        Send(Waiting::Wash, Mgr().WashKongfuSoul(id), TTS_NO_WASH);
      } else if (row == nullptr || StonesHeld() < row->washNumber) {
        if (row == nullptr)
          engine::Log::Error("[KongfuSoulPanel.OnFourthMenu] no soul row, kongfuSoulCfgId=" +
                             std::to_string(soul.kongfuSoulCfgId));
        Speak(TTS_TIP_LESS_WASHSTONE, {StoneName(false)}, {StoneName(true)});
      } else if (!KongfuSoulManager::CanWash(soul)) {
        Speak(TTS_NO_WASH, {}, {});
      } else {
        // Washing replaces the pending rolls: only rolls neither remarkable nor as good as the
        // current ones go without a second double tap.
        const bool best =
            Mgr().isBestProperty(soul.kongfuSoulCfgId, soul.waitFixedSoul, soul.waitRandomSoul);
        HideBoth();
        // The change is pending minus current score. With 150 now and 120 pending it is -30 and
        // the wash goes out at once; with 150 on both sides it is 0 and a second double tap is
        // asked for.
        if (!best && KongfuSoulManager::GetSavePropertyCombatChange(soul) < 0) {
          mCanDouble = false;
          Send(Waiting::Wash, Mgr().WashKongfuSoul(id), TTS_NO_WASH);
        } else {
          mTwoDouble = true;
          Speak(best ? TTS_TIP_GOOD_WAIT_PROPERTY : TTS_TIP_BETTER_THAN_OLD, {}, {});
        }
      }
      return;
    }
    case Fourth::NewP:
      if (!hasPending)
        Speak(TTS_NULL_NEW_PROPERTY, {}, {});
      else
        OpenLevel(Menu::FiFthMenu);
      return;
    case Fourth::OldP:
      OpenLevel(Menu::FiFthMenu);
      return;
    case Fourth::Save: {
      if (mTwoDouble) {
        HideBoth();
        mTwoDouble = false;
        mCanDouble = false;
        Send(Waiting::Save, Mgr().SaveKongfuSoul(id), TTS_NULL_NEW_PROPERTY);
        return;
      }
      if (!hasPending) {
        Speak(TTS_NULL_NEW_PROPERTY, {}, {});
        return;
      }
      // Saving overwrites the current rolls, so here they are the ones tested for being
      // remarkable, whereas washing tests the pending ones. A change of 0 saves without asking; a
      // loss, such as 150 to 120, asks first.
      const bool best = Mgr().isBestProperty(soul.kongfuSoulCfgId, soul.fixedSoul, soul.randomSoul);
      HideBoth();
      if (best || KongfuSoulManager::GetSavePropertyCombatChange(soul) < 0) {
        mTwoDouble = true;
        Speak(best ? TTS_TIP_GOOD_OLD_PROPERTY : TTS_TIP_BETTER_THAN_WAIT, {}, {});
      } else {
        mCanDouble = false;
        Send(Waiting::Save, Mgr().SaveKongfuSoul(id), TTS_NULL_NEW_PROPERTY);
      }
      return;
    }
  }
}

// --- Answers -----------------------------------------------------------------------------

void KongfuSoulPanel::OnEquip(int result) {
  // An equip answer not asked for by this panel, or one arriving after it was hidden, must not
  // move the menu.
  if (mWaiting != Waiting::Equip) return;
  mWaiting = Waiting::None;
  switch (result) {
    case 0: {
      SetLabelText(txt_tip, Utils::GetString(TTS_TIP_EQUIP_SUCCEED));
      TTSInfoPtr info =
          SpeakTip(Utils::GetTTSText(TTS_TIP_EQUIP_SUCCEED) + hub::Role().GetCombatChangeTTSText());
      WhenSpoken(info, [this] {
        mCanDouble = true;
        OpenLevel(Menu::SecondMenu);
      });
      return;
    }
    case 3:
      SpeakThenGiveBack(TTS_TIP_ALREADY_EQUIP);
      return;
    case 2:
      SpeakThenGiveBack(TTS_TIP_LESS_LEVEL);
      return;
    default:
      GiveBack();
      return;
  }
}

void KongfuSoulPanel::OnResolve(int result, int stones) {
  if (mWaiting != Waiting::Resolve) return;
  mWaiting = Waiting::None;
  // The soul is gone on success, so the panel goes back to the list once the gain is spoken; on a
  // failure it is still held and the same level returns.
  if (result == 0) {
    Speak(TTS_TIP_RESOLVE_SUCCEED, {stones, StoneUnit(false), StoneName(false)},
          {N(stones), StoneUnit(true), StoneName(true)}, [this] { AfterSoulLeft(false); });
  } else if (result == 3) {
    SpeakThenGiveBack(TTS_TIP_ALREADY_EQUIP);
  } else {
    GiveBack();
  }
}

void KongfuSoulPanel::OnWash(int result, int change) {
  if (mWaiting != Waiting::Wash) return;
  mWaiting = Waiting::None;
  if (result == 0) {
    // The menu is given back before the tip here, so the player can go on, for instance wash
    // again, without hearing the combat change out.
    GiveBack();
    Speak(TTS_TIP_RESET_SUCCEED, CombatChangePair(change, false), CombatChangePair(change, true));
  } else if (result == 4) {
    SpeakThenGiveBack(TTS_NO_WASH);
  } else if (result == 1) {
    SpeakThenGiveBack(TTS_TIP_LESS_WASHSTONE, {StoneName(false)}, {StoneName(true)});
  } else {
    GiveBack();
  }
}

void KongfuSoulPanel::OnSave(int result, int change) {
  if (mWaiting != Waiting::Save) return;
  mWaiting = Waiting::None;
  if (result != 0) {
    SpeakThenGiveBack(TTS_NULL_NEW_PROPERTY);
    return;
  }
  SetLabelText(txt_tip, Utils::GetString(TTS_TIP_SAVE_SUCCEED, CombatChangePair(change, false)));
  std::string spoken = Utils::GetTTSText(TTS_TIP_SAVE_SUCCEED, CombatChangePair(change, true));
  // The role's own combat score moves only when the changed soul is worn, so its text is added
  // just for that case.
  if (change != 0 && Mgr().isEquipKongfuSoul(mCurrentKongfuSoulId) != 0)
    spoken += hub::Role().GetCombatChangeTTSText();
  WhenSpoken(SpeakTip(spoken), [this] { GiveBack(); });
}

void KongfuSoulPanel::OnUplevel(const kongfusoul::msg::SUplevelKongfuSoul& msg) {
  if (mWaiting != Waiting::Uplevel) return;
  mWaiting = Waiting::None;
  if (msg.uplevelResult == 0) {
    const cfg::KongfuSoulCfg* row = cfg::KongfuSoulCfg::Get(msg.newKongfuSoul.kongfuSoulCfgId);
    if (row == nullptr)
      engine::Log::Error("[KongfuSoulPanel.OnUplevel] no soul row, kongfuSoulCfgId=" +
                         std::to_string(msg.newKongfuSoul.kongfuSoulCfgId));
    const std::string name = row != nullptr ? Utils::GetTTSText(row->name, row->pinyin) : "";
    // The level-up put a new soul with its own id in place of the chosen one, so the panel returns
    // to the list to have it chosen afresh. A missing row only costs the name in the tip.
    Speak(
        TTS_KONGFUSOUL_UPLEVEL_SUCCESS, {}, {name}, [this] { AfterSoulLeft(false); }, true);
    return;
  }
  Speak(
      TTS_KONGFUSOUL_UPLEVEL_NOITEM, {}, {ItemName(CostItem(), true)}, [this] { GiveBack(); },
      true);
}

void KongfuSoulPanel::OnInputDealPriceEnd(int price) {
  if (mWaiting != Waiting::Price) return;
  mWaiting = Waiting::None;
  if (price <= 0) {
    SpeakThenGiveBack(TTS_TIP_ZERO_RPICE);
    return;
  }
  wantToSellPrice = price;
  const cfg::DealCfg* deal = cfg::DealCfg::Get(wantToSellDealCfgId);
  const int fee = deal != nullptr ? deal->putawaySilver : 0;
  const Utils::TextArgs spoken{N(price), Currency(kDiamond, true), N(fee), Currency(kSilver, true)};
  updatePriceString = Utils::GetTTSText(TTS_TIP_PRICE_AFTER, spoken);
  Speak(TTS_TIP_PRICE_AFTER, {price, Currency(kDiamond, false), fee, Currency(kSilver, false)},
        spoken, [this] {
          mTwoConfirm = true;
          mCanDouble = true;
        });
}

void KongfuSoulPanel::OnCancelInputDealPrice() {
  if (mWaiting != Waiting::Price) return;
  mWaiting = Waiting::None;
  SpeakThenGiveBack(TTS_TIP_CANCEL_INPUTPRICE);
}

void KongfuSoulPanel::OnPutaway(int result) {
  if (mWaiting != Waiting::Putaway) return;
  mWaiting = Waiting::None;
  switch (result) {
    case kPutawaySuccess:
      // Passes true, unlike the other callers: when the last soul of the type was listed for sale,
      // the player is told so before the first level opens.
      Speak(TTS_TIP_PUTAWAY_SUCCEED, {}, {}, [this] { AfterSoulLeft(true); });
      return;
    case kPutawayMax:
      SpeakThenGiveBack(TTS_TIP_PUTAWAY_MAX);
      return;
    case kLessSilver:
      SpeakThenGiveBack(TTS_TIP_NOT_MONEY, {Currency(kSilver, false)}, {Currency(kSilver, true)});
      return;
    case kNotDeal:
      SpeakThenGiveBack(TTS_TIP_NOT_DEAL);
      return;
    default:
      GiveBack();
      return;
  }
}

}  // namespace skills
