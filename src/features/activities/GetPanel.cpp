/*
 * Turns one config row into a spoken grid of places and opens the one that is double-tapped.
 * initialize fills parallel lists, fixed places first and activities after them, so a cell index
 * alone tells which kind was picked. mCanDouble is the gate: it drops when a show begins and when
 * a double tap is taken, and onTTSFinish raises it again while rebuilding the grid. Paths that
 * fail to open a panel must therefore end in onTTSFinish, or the hidden grid would not come back.
 */
#include "features/activities/GetPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "features/activities/ActivityManager.h"
#include "hub/IGuide.h"
#include "hub/ShopParams.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

using Fixed = cfg::GetCfgFixed;

// The text of a fixed place, by its code (0 to 5).
constexpr int kFixedText[] = {GetPanel::TTS_RECHARGE, GetPanel::TTS_SHOP,
                              GetPanel::TTS_MARKET,   GetPanel::TTS_LIVESKILL,
                              GetPanel::TTS_TAVERN,   GetPanel::TTS_GLORYSHOP};

// Tolerates a bad index: a negative or too large one yields an empty string or 0 instead of
// undefined behaviour, so tips can run on an empty list.
template <class T>
T At(const std::vector<T>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return T{};
  return list[static_cast<std::size_t>(i)];
}

}  // namespace

void GetPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  m_info = Owner().Find("m_info");
  txt_info = Owner().Find("m_info/info/txt_info");
  txt_tip = Owner().Find("m_info/info/txt_tip");
  ViewManager::GetInstance().addView(this);
}

void GetPanel::onInit() {
  InitMenuAndList();
}

void GetPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  HoldRoleControl();
  HideBoth();
  mCanDouble = false;
  // The pointer form of any_cast gives null instead of throwing when the param is empty or holds
  // another type; the id must be stored as exactly int.
  if (const int* id = std::any_cast<int>(&param)) initialize(*id);
}

void GetPanel::onHide(ui::ViewType) {
  LeaveAll();
  mListMenuTxt.clear();
  mListMenuTTS.clear();
}

void GetPanel::initialize(int getItemId) {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mGetPanelList.clear();
  mTableListId.clear();
  mFixedPanelNum = 0;
  mFirstMenuIndex = 0;
  mGetCfg = cfg::GetCfg::Get(getItemId);
  if (mGetCfg != nullptr) {
    for (const cfg::GetFixedList& entry : mGetCfg->getFixedPanel) {
      // Keeps the code inside kFixedText before it is used as an index; an entry outside the range
      // gets no cell.
      if (entry.getFixed < Fixed::Recharge || entry.getFixed > Fixed::GloryShop) continue;
      const int text = kFixedText[entry.getFixed];
      mListMenuTxt.push_back(Utils::GetString(text));
      mListMenuTTS.push_back(Utils::GetTTSText(text));
      mGetPanelList.push_back(entry.getFixed);
      mTableListId.push_back(entry.id);
      ++mFixedPanelNum;
    }
    const ActivityManager& activities = ActivityManager::Instance();
    // Activities are appended to the text and code lists but not to mTableListId, which stays as
    // long as mFixedPanelNum.
    for (const int type : cfg::GetCfg::OfferedActivities(*mGetCfg)) {
      mListMenuTxt.push_back(activities.getActivityName(type));
      mListMenuTTS.push_back(activities.getActivityTTSName(type));
      mGetPanelList.push_back(type);
    }
  } else {
    engine::Log::Error("[GetPanel.initialize] no get row " + std::to_string(getItemId));
  }
  // A missing row and a row with nothing to offer both end here, with mCanDouble still false from
  // onShow.
  if (mListMenuTxt.empty()) {
    HideWhenSpoken("empty", Say(Utils::GetTTSText(TTS_NOTHING_TO_GET)));
    return;
  }
  ShowGrid();
  mCanDouble = true;
  fill();
  tips();
}

void GetPanel::fill() {
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mListMenuTxt.size());
  mTouchMenu->Init(count, mFirstMenuIndex, menuLevel);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, At(mListMenuTxt, i));
}

// Speaks the selected cell, led by the select prompt while mFirstTime is set; RepeatTip sets it
// again. mCanDouble is left alone, so another cell can be chosen while the tip is still being
// spoken.
void GetPanel::tips() {
  std::string text;
  if (mFirstTime) text = Utils::GetTTSText(TTS_PLEASE_SELECT) + ",";
  text += At(mListMenuTTS, mFirstMenuIndex);
  mFirstTime = false;
  ThenWhileShown(SpeakTip(text), [this] { onTTSFinish(); });
}

void GetPanel::onTTSFinish() {
  mCanDouble = true;
  ShowGrid();
  fill();
}

void GetPanel::OnSelect(int index) {
  if (!mCanDouble) return;
  mFirstMenuIndex = index;
  tips();
}

void GetPanel::OnSwipeDown() {
  if (txt_info) SetLabelText(txt_info, "");
  if (txt_tip) SetLabelText(txt_tip, "");
  SpokenPanel::OnSwipeDown();
}

void GetPanel::open(const char* panel, const std::any& param) {
  if (!ViewManager::Name2Type(panel)) {
    engine::NotAvailable("GetPanel.OnDoubleTap", panel);
    // OnDoubleTap has already hidden the grid and closed the gate, so a panel that cannot open
    // must hand both back here.
    onTTSFinish();
    return;
  }
  ViewManager& views = ViewManager::GetInstance();
  views.ShowView(panel, -1, param, false, true);
  views.ClearShowChains();
  Hide();
}

void GetPanel::refuse(int textId) {
  ThenWhileShown(Say(Utils::GetTTSText(textId)), [this] { onTTSFinish(); });
}

void GetPanel::refuseSilently(const std::string& log) {
  engine::Log::Error(log);
  onTTSFinish();
}

void GetPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  mCanDouble = false;
  HideBoth();
  const int i = mFirstMenuIndex;
  // With 2 fixed places and 3 activities, cells 0 and 1 are fixed and cells 2 to 4 land here.
  if (i >= mFixedPanelNum) {
    // The cell's activity preselects nothing in the calendar.
    open("ActivityPanel");
    return;
  }
  const int id = At(mTableListId, i);
  hub::IGuide& guide = hub::Guide();
  switch (At(mGetPanelList, i)) {
    case Fixed::Recharge:
      open("RechargePanel");
      return;
    case Fixed::Shop:
      if (!guide.IsFunctionOpen(cfg::Function::Shop)) {
        refuse(TTS_SHOP_NO_OPEN);
      } else if (id == -1) {
        refuseSilently("get table shop id is error");
      } else {
        open("ShopPanel", ShowShopParam{.StartShopId = id});
      }
      return;
    case Fixed::Market:
      if (!guide.IsFunctionOpen(cfg::Function::Trade)) {
        if (TTSController* tts = Speech()) tts->StopSynthesis();
        refuse(TTS_MARKET_NO_OPEN);
      } else if (id == -1) {
        open("MarketPanel");
      } else {
        // The market opens on the commodity's item menu.
        ShowMarketParam p;
        p.menuType = ShowMarketParam::Item;
        p.StartMarketId = id;
        // An id without a market row still opens the market, with marketCfgId left at its default.
        if (const cfg::MarketCfg* row = cfg::MarketCfg::Get(id)) p.marketCfgId = row->category;
        open("MarketPanel", p);
      }
      return;
    case Fixed::LivingSkill:
      open("LivingSkillPanel");
      return;
    case Fixed::Tavern:
      open("TavernPanel");
      return;
    case Fixed::GloryShop:
      if (!guide.IsFunctionOpen(cfg::Function::Ladder)) {
        refuse(TTS_LADDER_NO_OPEN);
      } else if (id == -1) {
        refuseSilently("get table ladder id is error");
      } else {
        open("ShopPanel", ShowShopParam{.GloryShopId = id});
      }
      return;
    default:
      onTTSFinish();
      return;
  }
}
