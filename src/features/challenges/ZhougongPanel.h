#pragma once
// ZhougongPanel: the spoken panel of the dream masters. Each master tells its level, its bonus
// now and at the next level and the dream points that level costs, or that it is at its top. A
// double tap raises the master (a master at its top says so and nothing is sent); the server's
// answer is spoken, and when that speech ends the list is built again. While an answer is
// awaited double taps and swipes up or down wait; the panel takes them again on every show and
// when the wait gives up (the network's reply time-out). Pages of ten bars, two-finger swipes
// turn them, the first speech of a page starts with its page tip; swipe up or down closes every
// panel.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <set>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class ZhougongPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ZhougongPanel";

  static constexpr int TTS_ZHOUGONG_INFO = 10204;
  static constexpr int TTS_ZHOUGONG_MAXLEVEL_INFO = 10205;
  static constexpr int TTS_ADD_INIT_PROP = 10206;
  static constexpr int TTS_SUCCESS = 10207;
  static constexpr int TTS_NO_DREAMPOINT = 10208;
  static constexpr int TTS_MAXLEVEL = 10209;
  static constexpr int TTS_NO_ADDITION = 10210;
  static constexpr int TTS_ZHOUGONG_LEVELLIMIT = 10287;

  // --- Read-outs (tests) -------------------------------------------------------------------
  const std::vector<std::string>& Shown() const { return mZhougongTxt; }
  int PageNum() const { return mPageNum; }
  bool CanDouble() const { return mCanDouble; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  void OnTouchSelect(int index);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnStepBack() override;
  void OnDoubleTap();
  bool OnNextPage();
  bool OnPrevPage();
  void OnZhougongUpLevel(int result);

  void build();
  void fill();
  void tips();
  int pos() const;

  std::vector<int> mZhougongIdList;
  std::vector<std::string> mZhougongTxt, mZhougongTts;
  int mZhougongIndex = 0, mPage = 0, mPageNum = 0;
  bool mFirstInPage = true;
  std::set<int> mZhougongMaxSet;
  bool mCanDouble = true;
  int mWaitCall = 0;
};
