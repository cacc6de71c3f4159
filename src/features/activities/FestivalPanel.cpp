/*
 * Speaks a festival's menu from its config row, one cell at a time. onShow takes the festival id
 * from the show parameter and fills three parallel lists with label, hint and hint pinyin. A touch
 * moves mMenuIndex and tips speaks that cell; a double tap does nothing.
 */
#include "features/activities/FestivalPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/ActivityTables.h"
#include "engine/Log.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

// An index outside the list, negative included, yields an empty string.
std::string At(const std::vector<std::string>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(i)];
}

}  // namespace

void FestivalPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void FestivalPanel::onInit() {
  InitMenuAndList();
}

void FestivalPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([] {});
  JoinMenu([this](int index) { OnTouchSelect(index); });
  // The pointer form of any_cast gives null for an empty or non-int parameter instead of throwing.
  const int* id = std::any_cast<int>(&param);
  if (id == nullptr) {
    Hide();
    return;
  }
  mFestivalCfgId = *id;
  ShowGrid();
  mListTXT.clear();
  mListTXT_tishi.clear();
  mListTTS_tishi.clear();
  if (const cfg::FestivalActivityCfg* row = cfg::FestivalActivityCfg::Get(mFestivalCfgId)) {
    for (const cfg::FestivalMenu& m : row->listMenu) {
      mListTXT.push_back(m.menu);
      mListTXT_tishi.push_back(m.hint);
      mListTTS_tishi.push_back(m.hintPinyin);
    }
  } else {
    // An unknown festival leaves the lists empty: count is 0, the index clamps to 0 and tips stays
    // silent.
    engine::Log::Error("[FestivalPanel.onShow] no festival " + std::to_string(mFestivalCfgId));
  }
  const int count = static_cast<int>(mListTXT.size());
  // A cell kept from a longer menu (another festival) stays inside this one.
  mMenuIndex = std::clamp(mMenuIndex, 0, std::max(0, count - 1));
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(count, mMenuIndex, TTS_MENU_LEVEL);
    for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, At(mListTXT, i));
  }
  tips();
}

void FestivalPanel::onHide(ui::ViewType) {
  LeaveAll();
}

void FestivalPanel::OnTouchSelect(int index) {
  mMenuIndex = index;
  tips();
}

void FestivalPanel::tips() {
  if (mListTXT.empty()) return;
  SpeakTip(Utils::GetTTSText(At(mListTXT, mMenuIndex), "zhe4shi4cai4dan1") + "," +
           Utils::GetTTSText(At(mListTXT_tishi, mMenuIndex), At(mListTTS_tishi, mMenuIndex)));
}
