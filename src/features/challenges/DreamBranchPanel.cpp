/*
 * Builds parallel lists from a plot's branches on each showing, then lets one selected index drive
 * the rest: a touch moves it and speaks the entry, a double tap sends it to DreamManager. Showing
 * refills the lists and resets the index, so no choice carries over from an earlier spot.
 */
#include "features/challenges/DreamBranchPanel.h"

#include "app/Utils.h"
#include "config/DreamTables.h"
#include "engine/Log.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/DreamPlayEvent.h"
#include "ui/ViewManager.h"

void DreamBranchPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::List);
  ViewManager::GetInstance().addView(this);
}

void DreamBranchPanel::onInit() {
  InitMenuAndList();
}

void DreamBranchPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null for an empty or differently typed parameter instead of
  // throwing, so that case and an unknown id share one exit.
  const int* spot = std::any_cast<int>(&param);
  const cfg::DreamPlotCfg* plot = spot ? cfg::DreamPlotCfg::Get(*spot) : nullptr;
  if (plot == nullptr) {
    engine::Log::Warning("[DreamBranchPanel.onShow] no plot for the spot: hidden");
    Hide();
    return;
  }
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinList([this](int index) { OnTouchSelect(index); });
  Join(DreamPlayEvent::OnSelectPlot, [this] { Hide(); });
  mPlotId = plot->id;
  mDreamPlotIndex = 0;
  mDreamPlotTxt.clear();
  mDreamPlotTts.clear();
  mBranchIndex.clear();
  for (const cfg::PlotBranch* branch : cfg::DreamPlotCfg::OfferedBranches(*plot)) {
    mDreamPlotTxt.push_back(branch->branchName);
    mDreamPlotTts.push_back(Utils::GetTTSText(branch->branchName, branch->branchNamepinyin));
    // The place is the distance from the start of branchList, so OfferedBranches must hand out
    // pointers into that same vector. If the first branch is left out, shown entry 0 carries place
    // 1.
    mBranchIndex.push_back(static_cast<int>(branch - plot->branchList.data()));
  }
  if (mDreamPlotTxt.empty()) {
    StopTips();
    HideWhenSpoken("empty", Say(Utils::GetTTSText(TTS_DO_NOT_HAVE)));
    return;
  }
  ShowBar();
  FillListPage(mDreamPlotTxt, 0, mDreamPlotIndex);
  tips();
}

void DreamBranchPanel::onHide(ui::ViewType) {
  LeaveAll();
}

void DreamBranchPanel::tips() {
  if (mDreamPlotIndex >= 0 && mDreamPlotIndex < static_cast<int>(mDreamPlotTts.size()))
    SpeakTip(mDreamPlotTts[mDreamPlotIndex]);
}

void DreamBranchPanel::OnTouchSelect(int index) {
  if (index < 0 || index >= static_cast<int>(mDreamPlotTts.size())) return;
  mDreamPlotIndex = index;
  tips();
}

void DreamBranchPanel::OnDoubleTap() {
  // The gestures are joined before the empty check in onShow, so a tap can come with no entries;
  // index 0 then fails against size 0.
  if (mDreamPlotIndex < 0 || mDreamPlotIndex >= static_cast<int>(mBranchIndex.size())) return;
  DreamManager::Instance().SelectPlot(mPlotId, mBranchIndex[mDreamPlotIndex]);
}
