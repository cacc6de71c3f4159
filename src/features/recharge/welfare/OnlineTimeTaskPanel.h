#pragma once
// OnlineTimeTaskPanel: the spoken grid of the online-time rewards, opened from the main menu's
// running activities. One cell per task of the period's row, then the explanation. The selected
// task says it is claimed, due, or how long is left (whole minutes and seconds, or only seconds
// under a minute) with its reward; a double tap claims a due task, or says why not. A claim is
// answered with the reward paid; the activity's end is said before the panel hides. The
// selection stays from one showing to the next, kept inside the cells. A swipe up hides it, a
// swipe down closes every panel.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace drop::msg {
struct DropInfo;
}

class OnlineTimeTaskPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "OnlineTimeTaskPanel";
  static constexpr int TTS_MENU_LEVEL = 1;
  static constexpr int TTS_ONLINE = 5101;
  static constexpr int TTS_EXPLAIN = 5102;
  static constexpr int TTS_ONLIEN_MENU = 5103;
  static constexpr int TTS_WEI_LINGQU = 5105;
  static constexpr int TTS_WEIDAOSHIJIAN = 5106;
  static constexpr int TTS_WEIDAOSHIJIAN_TWO = 5125;
  static constexpr int TTS_LINGQU_OK = 5107;
  static constexpr int TTS_YILING = 5108;
  static constexpr int TTS_WEIDAOLINGQU = 5109;
  static constexpr int TTS_OVER = 5110;
  // The grid's cells: at most eleven tasks beside the explanation.
  static constexpr int kMaxTasks = 11;

  int MenuIndex() const { return mMenuIndex; }
  int EntryCount() const { return static_cast<int>(mMenuListTts.size()); }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  int Tasks() const { return EntryCount() - 1; }
  void Build();
  void tips();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnReward(int index, const drop::msg::DropInfo& paid);
  void OnOpenOrClose(bool isOpen);
  void OnStepBack() override { Hide(); }

  bool mFristTime = true;
  int mMenuIndex = 0;
  std::vector<std::string> mMenuListTxt;
  std::vector<std::string> mMenuListTts;
};
