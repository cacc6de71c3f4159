#pragma once
// DreamBranchPanel: the spoken choice of a dream floor's plot spot (its parameter: the spot's
// id, which is its plot's id). The bar list names the plot's branches (those named "-1" are not
// offered); a double tap sends the selected branch by its place in the plot's branch list and
// the panel waits until the server confirms (DreamPlayEvent::OnSelectPlot), which hides it. A
// spot without a plot hides it at once; a plot without branches says so and hides. Swipe up
// hides the panel, swipe down closes every panel.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class DreamBranchPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "DreamBranchPanel";
  // Said for a plot without a branch to choose.
  static constexpr int TTS_DO_NOT_HAVE = 208;

  const std::vector<std::string>& Shown() const { return mDreamPlotTxt; }
  int SelectedIndex() const { return mDreamPlotIndex; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  void OnStepBack() override { Hide(); }

 private:
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void tips();

  int mPlotId = 0;
  int mDreamPlotIndex = 0;
  // Per shown entry: its name, its spoken name and its place in the plot's branch list.
  std::vector<std::string> mDreamPlotTxt, mDreamPlotTts;
  std::vector<int> mBranchIndex;
};
