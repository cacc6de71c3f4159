// The shop panel's double tap at every level, the purchase with its checks, the announcements
// of a purchase and of goods that arrive, and the description routine of a goods.

#include <algorithm>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/TradeTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/trade/ShopManager.h"
#include "features/trade/ShopPanel.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"

namespace trade {

namespace {

using K = ShopPanel::ShopFirstMenu;
using L = ShopPanel::ShopMenu;

// A goods the manager no longer holds (null) counts as sold out too. So 0 and -2 are sold out,
// while 3 and -1 can be bought.
bool SoldOut(const ShopManager::ShopGoods* info) {
  // Only -1 is unlimited: a negative stock is none left.
  return info == nullptr || (info->leftAmount <= 0 && info->leftAmount != ShopManager::COUNTLESS);
}

}  // namespace

// Each level either moves one step deeper or ends in buy(). mCanDouble shuts out taps from the
// moment buy() starts until the purchase is told, refused or timed out, so one purchase cannot be
// sent twice.
void ShopPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  switch (menuStage) {
    case L::FirstMenu: {
      if (mFirstMenuIndex < 0 || mFirstMenuIndex >= static_cast<int>(mCurrentFirstMenuList.size()))
        return;
      // Stored before the test below, because isRecordKind() takes no argument and goes by the
      // browsed kind.
      shopFirstMenu = mCurrentFirstMenuList[static_cast<std::size_t>(mFirstMenuIndex)];
      if (isRecordKind()) {
        const int currency =
            shopFirstMenu == K::Record ? cfg::Currency::Gold : cfg::Currency::diamond;
        if (ShopManager::Instance().GetShopRecordRoleInfos(currency).empty())
          say(TTS_NO_BUY_RECORD);
        else
          enterSecondMenu(false);
        return;
      }
      mCurrentShopCfgIdList = goodsOfKind(shopFirstMenu);
      enterSecondMenu(false);
      return;
    }
    case L::SecondMenu: {
      if (isRecordKind()) return;
      // Stops the description routine first, so that its clip or speech does not run on under the
      // purchase texts.
      stopTextAndAudio();
      const int id = selectedId();
      const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
      if (id == 0 || row == nullptr) return;
      if (SoldOut(ShopManager::Instance().GetShopGoodInfo(id))) {
        say(TTS_TIP_NONUMBER);
        return;
      }
      if (shopFirstMenu != K::Npc) {
        enterThirdMenu();
        return;
      }
      // An NPC's goods: one unit per double tap, at once.
      if (!hub::Role().MoneyEnough(row->currencyType, row->currencyNumber)) {
        notEnough(row->currencyType);
        return;
      }
      buy(id, 1);
      return;
    }
    case L::ThirdMenu: {
      const int id = selectedId();
      const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
      if (id == 0 || row == nullptr) return;
      // The cast comes before the multiplication: a price of 50,000,000 times 50 is 2,500,000,000,
      // which no longer fits in a 32-bit int.
      const std::int64_t total = static_cast<std::int64_t>(row->currencyNumber) * mBuyNumber;
      if (!hub::Role().MoneyEnough(row->currencyType, total)) {
        notEnough(row->currencyType);
        return;
      }
      // Only gold takes the extra confirmation; any other currency is spent on this tap.
      if (row->currencyType != cfg::Currency::Gold) {
        buy(id, mBuyNumber);
        return;
      }
      // Nothing is sent yet. The selection and mBuyNumber stay as they are, and the next double
      // tap reads both again to buy.
      menuStage = L::ConfirmGold;
      mCanDouble = true;
      HideBoth();
      tips();
      return;
    }
    case L::ConfirmGold:
      buy(selectedId(), mBuyNumber);
      return;
  }
}

// Shared by the NPC, amount and confirmation paths. Sent leaves the panel locked until
// onBuySuccess or awaitBuy releases it; any other result unlocks it here.
void ShopPanel::buy(int id, int number) {
  mCanDouble = false;
  HideBoth();
  // Set before Buy() because onBuySuccess ignores an answer while nothing is pending, even one
  // that arrives during the call.
  mBuyPending = true;
  const ShopManager::BuyResult result = ShopManager::Instance().Buy(id, number);
  if (result == ShopManager::BuyResult::Sent) {
    StartRoutine("awaitBuy", awaitBuy(id));
    return;
  }
  // Refused here, nothing sent: the list comes back and the player hears why.
  mBuyPending = false;
  mCanDouble = true;
  std::string shown, spoken;
  if (result == ShopManager::BuyResult::MoneyShort) {
    const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
    const int currency = row ? row->currencyType : -1;
    shown = Utils::GetString(TTS_INSUFFICIENT, {ShopManager::GetCurrencyType(currency, false)});
    spoken = Utils::GetTTSText(TTS_INSUFFICIENT, {ShopManager::GetCurrencyType(currency, true)});
  } else if (result == ShopManager::BuyResult::FunctionClosed) {
    shown = shell::ClosedFunctionText(false);
    spoken = shell::ClosedFunctionText(true);
  } else {
    shown = Utils::GetString(TTS_TIP_NONUMBER);
    spoken = Utils::GetTTSText(TTS_TIP_NONUMBER);
  }
  // The reason goes in as the lead of the list's own speech, so the two are heard as one text. The
  // label is written after the list is back, which leaves the reason as the last text set on it.
  OnBackSecondMenu(spoken + ",");
  SetLabelText(txt_tip, shown);
}

engine::Routine ShopPanel::awaitBuy(int id) {
  // The wait ends on an answer or on the time limit, so the flag has to be tested again to tell
  // which.
  co_await engine::UntilOr([this] { return !mBuyPending; }, kAnswerWaitSeconds);
  if (!mBuyPending) co_return;
  engine::Log::Error("[ShopPanel.awaitBuy] no answer came, id=" + std::to_string(id));
  // From here on a late success is no longer announced, since onBuySuccess requires a pending
  // purchase.
  mBuyPending = false;
  mCanDouble = true;
  OnBackSecondMenu(Utils::GetTTSText(TTS_CANNOT_DO_NOW) + ",");
  SetLabelText(txt_tip, Utils::GetString(TTS_CANNOT_DO_NOW));
}

// Changes neither the level nor the amount, so in the amount menu the player can pick fewer and
// double tap again.
void ShopPanel::notEnough(int currency) {
  SetLabelText(txt_tip,
               Utils::GetString(TTS_INSUFFICIENT, {ShopManager::GetCurrencyType(currency, false)}));
  SpeakTip(Utils::GetTTSText(TTS_INSUFFICIENT, {ShopManager::GetCurrencyType(currency, true)}));
}

// --- Announcements ---------------------------------------------------------------------------

void ShopPanel::onBuySuccess(int id, int number) {
  // Only the purchase this panel sent is announced here.
  if (!mBuyPending) return;
  // Also ends the wait in awaitBuy, so its timeout text is not spoken.
  mBuyPending = false;
  // While this is set, an arrival only stores its text and leaves the speaking to SayAdd.
  isBuySuccess = true;
  showGoodsInfo();
  ProjectUtils::PlayAudioSpend();
  // Rebuilds the spoken entry of the bought goods, which was composed before the purchase. If the
  // goods is not on this page, nothing changes.
  for (std::size_t i = 0; i < mCurrentPageShopCfgIdList.size() && i < mListMenuTTS.size(); ++i)
    if (mCurrentPageShopCfgIdList[i] == id) mListMenuTTS[i] = getGoodsInfo(id, true);
  const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
  // One purchase may give several pieces: amount 3 of a row with getNumber 10 is told as 30.
  // Without a row each counts as 1.
  const int units = number * (row ? row->getNumber : 1);
  SetLabelText(txt_tip,
               Utils::GetString(TTS_TIP_BUY_SUCCEED, {getGoodsName(id, units, false, false)}));
  WhenSpoken(
      SpeakTip(Utils::GetTTSText(TTS_TIP_BUY_SUCCEED, {getGoodsName(id, units, true, false)})),
      [this] { SayAdd(); });
}

// isAdd is read only once the success text has been spoken, so an arrival during that speech is
// still told. Of several arrivals the last one is heard, as each overwrites mAddText.
void ShopPanel::SayAdd() {
  if (!isAdd) {
    finishPurchase();
    return;
  }
  WhenSpoken(SpeakTip(mAddText), [this] { finishPurchase(); });
}

// Both ways out of SayAdd end here. Double taps are accepted again only now, and the guide goes on
// after the list is back.
void ShopPanel::finishPurchase() {
  mCanDouble = true;
  isBuySuccess = false;
  isAdd = false;
  OnBackSecondMenu();
  hub::Guide().Continue();
}

void ShopPanel::OnAddGoodOrAddNumber(int id, int /*num*/) {
  const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
  if (row == nullptr) {
    // No kind to announce it under.
    engine::Log::Warning("[ShopPanel.OnAddGoodOrAddNumber] no shop row, id=" + std::to_string(id));
    return;
  }
  isAdd = true;
  int text = TTS_TIP_NEWGOODS;
  // All NPC shops share one kind, so the NPC must match as well; otherwise another NPC's goods
  // would join this list.
  const bool browsed = row->shopType == static_cast<int>(shopFirstMenu) && !isRecordKind() &&
                       (shopFirstMenu != K::Npc || row->npcCfgId == mNpcId);
  if (browsed) {
    const auto& list = mCurrentShopCfgIdList;
    if (std::find(list.begin(), list.end(), id) != list.end()) {
      text = TTS_TIP_NEWBUYNUMBER;
    } else {
      mCurrentShopCfgIdList.push_back(id);
      const int pos = static_cast<int>(mCurrentShopCfgIdList.size()) - 1;
      const bool listed =
          menuStage == L::SecondMenu || menuStage == L::ThirdMenu || menuStage == L::ConfirmGold;
      const int first = mCurrentPage * kPageSize;
      // On page 1 first is 10, so positions 10 to 19 belong to it: a goods added at 11 is shown at
      // once, one at 20 appears only when its page is built.
      if (listed && pos >= first && pos < first + kPageSize) {
        mCurrentPageShopCfgIdList.push_back(id);
        const std::string shown = getGoodsInfo(id, false);
        // The visible entry keeps only the part before the first '|'. Without one, find gives npos
        // and substr returns the whole text.
        mListMenuTxt.push_back(shown.substr(0, shown.find('|')));
        mListMenuTTS.push_back(getGoodsInfo(id, true));
        fill();
      }
    }
  }
  SetLabelText(txt_tip2, Utils::GetString(text, {shopNameOf(*row, false),
                                                 getGoodsName(id, row->getNumber, false, false)}));
  mAddText = Utils::GetTTSText(
      text, {shopNameOf(*row, true), getGoodsName(id, row->getNumber, true, false)});
  // A purchase being told tells the arrival after it.
  if (isBuySuccess) return;
  // If a purchase succeeds during this speech, isAdd stays set and SayAdd tells the arrival again
  // after it.
  WhenSpoken(SpeakTip(mAddText), [this] {
    if (!isBuySuccess) isAdd = false;
  });
}

// --- The description routine -----------------------------------------------------------------

engine::Routine ShopPanel::playDescAudio(TTSInfoPtr ttsInfo) {
  if (ttsInfo) co_await UntilSpoken(ttsInfo);
  playTextAndAudioState = 2;
  // Looked up after the wait, so the clip belongs to the goods selected at that moment.
  const cfg::ShopCfg* row = cfg::ShopCfg::Get(selectedId());
  AudioController* ac = AudioController::Instance();
  if (row != nullptr && ac != nullptr) descAudio = ac->Create(row->audioDesc, nullptr, {}, "");
  // The local copy keeps the clip alive across the waits below, even if descAudio is released
  // meanwhile.
  if (AudioPtr clip = descAudio) {
    co_await clip->WaitLoad();
    if (!clip->LoadFailed) {
      // Moves the end of the tip to the end of the clip: 8 seconds started at 100 gives 108.
      SetTipEnd(engine::Clock::RealTime() + clip->GetLength());
      clip->Play();
      co_await clip->WaitPlayOnce();
    }
  }
  // A clip the audio table lacks (or that did not load) is skipped: the description follows.
  RestartTipCount();
  releaseClip();
  // Only getType 0 is looked up in the item table. Other types, and an item without a row, finish
  // with no spoken description.
  if (row != nullptr && row->getType == 0) {
    playTextAndAudioState = 1;
    if (const cfg::ItemCfg* item = cfg::ItemCfg::Get(row->getID)) {
      TTSInfoPtr desc = SpeakTip(Utils::GetTTSText(item->desc, item->descPinyin));
      if (desc) co_await UntilSpoken(desc);
    }
  }
  playTextAndAudioState = 0;
}

}  // namespace trade
