#pragma once
// HotSpringPanel: the spoken list of the hot springs the role's level admits (table order, ten
// bars a page), each spring with whether it is open and how many of its pits are free. It asks
// the spring manager for the free pits when it shows and speaks once they arrive; a role whose
// level fits no spring hears so and the panel closes after it. A double tap on an open spring
// opens its pit list as a child panel. Swipe up hides it, swipe down closes all. The role stands
// still while it shows. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace cfg {
struct SpringCfg;
}
namespace engine {
struct Gesture;
}

namespace activities {

class HotSpringPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "HotSpringPanel";
  static constexpr int kBarsPerPage = 10;
  static constexpr int TTS_NOT_OPEN = 5905;
  static constexpr int TTS_KONGWEI = 5908;
  static constexpr int TTS_LEVEL = 5922;
  static constexpr int TTS_NO_LEVEL = 5931;

  // --- Read-outs (tests) ---------------------------------------------------------------------
  const std::vector<std::string>& Bars() const { return mBars; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return !mSpringCfgs.empty(); }

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnOpenPanel();
  void fillList();
  void tips();
  const cfg::SpringCfg* selected() const;

  std::vector<const cfg::SpringCfg*> mSpringCfgs;
  std::vector<std::string> mBars;
  int mPage = 0;
  int mPageNum = 0;
  int mMenuIndex = 0;
};

}  // namespace activities
