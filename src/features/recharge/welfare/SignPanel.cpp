/*
 * Presents the sign-in period as a spoken grid whose cells are built once per showing, while their
 * status is worked out from SignManager on each reading. Build fills parallel label and speech
 * lists, and Days recovers the number of day cells from them. tips and OnDoubleTap then sort the
 * selected index the same way: a day, the full attendance, or the explanation. Claims go out
 * through SignManager, and its events come back here to be spoken.
 */
#include "features/recharge/welfare/SignPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "features/recharge/welfare/SignManager.h"
#include "hub/IRole.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

using recharge::SignManager;

// Looked up afresh on each call, because mCfgId changes with the server's open report.
const cfg::EveryDaySignCfg* Row() {
  return cfg::EveryDaySignCfg::Get(SignManager::Instance().mCfgId);
}

std::string Preview(int dropId) {
  return Utils::GetDropInfo(dropId, hub::Role().Level(), true, false, true);
}

}  // namespace

void SignPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void SignPanel::onInit() {
  InitMenuAndList();
}

// The last two entries are not days: nine entries mean seven days. Before Build has run the list
// is empty, and the lower bound turns -2 into 0.
int SignPanel::Days() const {
  return std::max(0, EntryCount() - 2);
}

void SignPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe(/*slowToo=*/true);
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  Join(recharge::SignEvents::onSEveryDaySignReward,
       [this](const sign::msg::SEveryDaySignReward& m) { OnSignReward(m); });
  Join(recharge::SignEvents::OnSEveryDaySignFullReward,
       [this](const drop::msg::DropInfo& d) { OnFullReward(d); });
  ShowGrid();
  // Set before Build, which hands the selection to the touch menu.
  mMenuIndex = 0;
  Build();
  tips();
}

void SignPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// Both lists must grow together, since one index serves the label and the speech. Without a row
// there are no day cells, but the two closing cells are still made.
void SignPanel::Build() {
  mMenuListTxt.clear();
  mMenuListTts.clear();
  const cfg::EveryDaySignCfg* row = Row();
  int days = row != nullptr ? static_cast<int>(row->dropIds.size()) : 0;
  // The grid holds twelve cells: a longer row is cut to what it can show, and said in the log.
  if (days > kMaxDays) {
    engine::Log::Error("[SignPanel.Build] the sign-in row " + std::to_string(row->id) + " has " +
                     std::to_string(days) + " days; the grid shows the first " +
                     std::to_string(kMaxDays));
    days = kMaxDays;
  }
  for (int i = 0; i < days; ++i) {
    // Indexes start at 0 but days are named from 1, so cell 0 is day 1.
    mMenuListTxt.push_back(Utils::GetString(TTS_DAT, {std::to_string(i + 1)}));
    mMenuListTts.push_back(Utils::GetTTSText(TTS_DAT, {Utils::GetNumberTTSText(i + 1)}));
  }
  // This order is relied on elsewhere: index Days() is the full attendance and the one after it
  // the explanation.
  for (int id : {TTS_ALL_DAY, TTS_EXPLAIN}) {
    mMenuListTxt.push_back(Utils::GetString(id));
    mMenuListTts.push_back(Utils::GetTTSText(id));
  }
  // The two closing cells guarantee at least two entries, so the upper bound is never below 0, as
  // std::clamp requires.
  mMenuIndex = std::clamp(mMenuIndex, 0, EntryCount() - 1);
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(EntryCount(), mMenuIndex, TTS_MENU_LEVEL);
    for (int i = 0; i < EntryCount(); ++i)
      mTouchMenu->SetLabel(i, mMenuListTxt[static_cast<std::size_t>(i)]);
  }
}

void SignPanel::RepeatTip() {
  mFristTime = true;
  tips();
}

void SignPanel::OnTouchSelect(int index) {
  // tips indexes mMenuListTts with this value unchecked, so an index outside the grid is dropped
  // here.
  if (index < 0 || index >= EntryCount()) return;
  mMenuIndex = index;
  mFristTime = false;
  tips();
}

void SignPanel::tips() {
  const SignManager& sign = SignManager::Instance();
  const cfg::EveryDaySignCfg* row = Row();
  std::string text = mFristTime ? Utils::GetTTSText(TTS_MENU) : std::string();
  text += mMenuListTts[static_cast<std::size_t>(mMenuIndex)];
  const int days = Days();
  const int i = mMenuIndex;
  const int today = sign.mCurRewardIndex;
  const bool taken = sign.mHasRewardIndexes.count(i) != 0;
  if (i < days) {
    int line;
    std::string arg;
    // The order of the tests decides the line. With today at 3, days 0 and 1 taken and no make-up
    // used, cell 5 is still to come, cell 1 is taken, cell 3 can be signed, and cell 2 falls
    // through to the make-up offer with its price.
    if (i > today) {
      line = TTS_NOT_TIME;
    } else if (taken) {
      line = TTS_GET;
    } else if (i == today) {
      line = TTS_GET_SIGN;
    } else if (sign.mIsReplenished) {
      line = TTS_NOT_HAVE_RETROACTIVE;
    } else {
      line = TTS_RETROACTIVE;
      arg = Utils::GetNumberTTSText(row != nullptr ? row->replenishGold : 0);
    }
    // Only the make-up offer fills arg; the other lines take no parameter.
    text += arg.empty() ? Utils::GetTTSText(line) : Utils::GetTTSText(line, {arg});
    text += Preview(row->dropIds[static_cast<std::size_t>(i)]);
  } else if (i == days) {
    const int full = row != nullptr ? row->fullRewardId : 0;
    // Once the full attendance is taken its reward is no longer previewed; before that, the
    // preview follows whether or not the days are complete.
    if (sign.mFullReward)
      text += Utils::GetTTSText(TTS_ALREADY_GET);
    else
      text += Utils::GetTTSText(static_cast<int>(sign.mHasRewardIndexes.size()) == days
                                    ? TTS_GET_ALL_AWARD
                                    : TTS_ALL_AWARD) +
              Preview(full);
  } else if (row != nullptr) {
    text += Utils::GetTTSText(row->info, row->infoPinYin);
  }
  SpeakTip(text);
}

void SignPanel::OnDoubleTap() {
  SignManager& sign = SignManager::Instance();
  const cfg::EveryDaySignCfg* row = Row();
  const int days = Days();
  const int i = mMenuIndex;
  const bool taken = sign.mHasRewardIndexes.count(i) != 0;
  if (i < days) {
    // Nothing is said for a taken or future day, as tips has already told its state.
    if (taken || i > sign.mCurRewardIndex) return;
    if (i == sign.mCurRewardIndex) {
      sign.onCEveryDaySignReward(i);
      return;
    }
    // Past this point the day is a missed one. A used make-up ends it silently, and without a row
    // there is no price to compare.
    if (sign.mIsReplenished || row == nullptr) return;
    if (hub::Role().Gold() >= row->replenishGold)
      sign.onCEveryDaySignReward(i);
    else
      SpeakTip(Utils::GetTTSText(TTS_NOT_HAVE_GOLD));
  } else if (i == days) {
    if (sign.mFullReward) return;
    if (static_cast<int>(sign.mHasRewardIndexes.size()) == days)
      sign.onCEveryDaySignFullReward();
    else
      SpeakTip(Utils::GetTTSText(TTS_BU_MAN_ZU));
  }
}

void SignPanel::OnSignReward(const sign::msg::SEveryDaySignReward& m) {
  // SignManager has already recorded the day when this runs, but it leaves mCurRewardIndex alone,
  // so the comparison still tells a sign-in from a make-up.
  const int line =
      m.rewardIndex == SignManager::Instance().mCurRewardIndex ? TTS_SIGN_OK : TTS_BU_OK;
  SpeakTip(Utils::GetTTSText(line) + Utils::GetDropInfo(m.dropInfo, true, true, false));
}

void SignPanel::OnFullReward(const drop::msg::DropInfo& drop) {
  SpeakTip(Utils::GetTTSText(TTS_GET_OK) + Utils::GetDropInfo(drop, true, true, false));
}
