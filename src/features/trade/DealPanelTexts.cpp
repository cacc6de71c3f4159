// The trading house panel's texts: the entries of sales, trade records, bag goods and property
// lines, the remaining time of a sale, fill (the entries into the grid or the bars) and tips (the
// selected entry spoken).
//
// Plain stand-ins until the texts are written: every entry is its record's plain id and the tip
// speaks the selected entry; fill pages the bars as the levels expect.

#include <algorithm>
#include <string>

#include "engine/Clock.h"
#include "features/trade/DealPanel.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace trade {

namespace {

using Level = DealPanel::DealMenu;
using First = DealPanel::DealFirstMenu;
using Stage = DealPanel::CategoryStage;

}  // namespace

void DealPanel::resetLabel() {
  SetLabelText(txt_info, "");
  SetLabelText(txt_tip, "");
}

void DealPanel::getInDealInfo(DealStage) {
  ClearEntries();
  for (const DealPtr& sale : mCurrentPageDealList) {
    const std::string text = sale != nullptr ? std::to_string(sale->dealId) : std::string();
    AddEntry(text, text);
  }
}

void DealPanel::getDealRecordInfo() {
  ClearEntries();
  for (const RecordPtr& record : mCurrentPageRecordList) {
    const std::string text = record != nullptr ? std::to_string(record->cfgId) : std::string();
    AddEntry(text, text);
  }
}

void DealPanel::getInBagSomeDropTypeInfo() {
  ClearEntries();
  for (std::size_t i = 0; i < mCurrentCanDealPageList.size(); ++i) {
    const std::string text = std::to_string(i);
    AddEntry(text, text);
  }
}

void DealPanel::getKongfuSoulProperty(const std::vector<KongfuSoulRP>& fixedP,
                                      const std::vector<KongfuSoulRP>& randomP) {
  isPropertyInfo = true;
  ClearEntries();
  for (const KongfuSoulRP& rp : fixedP) getOneProperty(rp);
  for (const KongfuSoulRP& rp : randomP) getOneProperty(rp);
}

void DealPanel::getOneProperty(const KongfuSoulRP& rp) {
  const std::string text = std::to_string(rp.randomPropertyCfgId);
  AddEntry(text, text);
}

void DealPanel::getRoomDesignProperty(const RoomDesignInfo& info) {
  for (const auto& [key, pos] : info.mapDecoPosInfo) {
    const std::string text = std::to_string(key);
    AddEntry(text, text);
  }
}

int DealPanel::getSurplusTime(int time) const {
  const int now = static_cast<int>(engine::Clock::RealTime());
  return std::max(0, time - now);
}

void DealPanel::fill() {
  const int n = static_cast<int>(mListMenuTxt.size());
  const int index = Index(menuStage);
  const bool bars =
      menuStage == Level::EighthMenu || (menuStage != Level::FirstMenu && ListShown());
  if (!bars) {
    if (mTouchMenu == nullptr) return;
    static constexpr int kGridLevel[] = {1, 2, 3, 4, 5, 5, 5, 5};
    mTouchMenu->Init(n, index, kGridLevel[static_cast<int>(menuStage)]);
    for (int i = 0; i < n; ++i) mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
    return;
  }
  if (mTouchList == nullptr) return;
  const bool fixedPrice = mFirstMenuIndex == static_cast<int>(First::NotAuction);
  const bool pagedHere =
      fixedPrice && ((menuStage == Level::FourthMenu && currentStage == Stage::Menu) ||
                     (menuStage == Level::FifthMenu && currentStage == Stage::Final));
  if (pagedHere) {
    const int col = std::max(1, mTouchList->GetCol());
    mPageNum = (n + col - 1) / col;
    const int first = mCurrentPage * col;
    const int shown = std::max(0, std::min(n - 1, first + col - 1) - first + 1);
    mTouchList->Init(shown, index, true, false);
    for (int j = 0; j < shown; ++j)
      mTouchList->SetLabel(j, mListMenuTxt[static_cast<std::size_t>(first + j)]);
    return;
  }
  mTouchList->Init(n, index, true, menuStage == Level::FourthMenu);
  for (int i = 0; i < n; ++i) mTouchList->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
}

void DealPanel::tips() {
  int index = Index(menuStage);
  const bool fixedPrice = mFirstMenuIndex == static_cast<int>(First::NotAuction);
  if (fixedPrice && ((menuStage == Level::FourthMenu && currentStage == Stage::Menu) ||
                     (menuStage == Level::FifthMenu && currentStage == Stage::Final)))
    index += mCurrentPage * ListCol();
  std::string text;
  const int level = static_cast<int>(menuStage) + 1;
  if (mFirstTime2 && level >= 2 && level <= 6) text = ProjectUtils::GetPageTips(mCurrentPage) + ",";
  if (index >= 0 && index < static_cast<int>(mListMenuTTS.size()))
    text += mListMenuTTS[static_cast<std::size_t>(index)];
  mFirstTime2 = false;
  SpeakTip(text);
}

}  // namespace trade
