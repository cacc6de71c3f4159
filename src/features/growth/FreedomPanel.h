#pragma once
// FreedomPanel: the spoken list of the veins. One bar per vein (cfg::VeinCfg file order) with
// its level, bonus and cost, then the entry to raise all veins, the break bonus and the
// explanation. A double tap raises the selected vein (after checking its limit and its item
// here) or, on the raise-all entry, asks to confirm (the bar list hides); the confirm's double
// tap sends the request, a swipe up returns to the list. The server's answers (VeinEvent) are
// spoken; double taps and swipes are ignored until that speech ends, then the list is rebuilt
// from the current state at the selected entry and its prompt spoken. A refused result speech
// ends at once, so the panel never stays locked; a new show starts unlocked.
//
// The list has one page of at most 10 bars, from the first entry.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace vein::msg {
struct SAllUpLevelVein;
}

namespace growth {

class FreedomPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "FreedomPanel";

  static constexpr int TTS_VEIN_EXPLAIN_INFO = 9402;
  static constexpr int TTS_VEIN_NO_MAXLEVEL = 9403;
  static constexpr int TTS_VEIN_MAXLEVEL = 9404;
  static constexpr int TTS_ITEM_NOTENOUGH = 9405;
  static constexpr int TTS_PROP_ADD = 9406;
  static constexpr int TTS_ONEKEY_VEIN = 9407;
  static constexpr int TTS_IS_ONEKEY = 9408;
  static constexpr int TTS_VEIN_EXPLAIN = 9409;
  static constexpr int TTS_HAS_MAXLEVEL = 9410;
  static constexpr int TTS_UPLEVEL_SUCCESS = 9411;
  static constexpr int TTS_ALL_VEIN_MAXLEVEL = 9412;
  static constexpr int TTS_ALL_NOITEM = 9413;
  static constexpr int TTS_ONKEY_SUCCESS = 9414;
  static constexpr int TTS_BREAK_REWARD = 9415;
  static constexpr int TTS_BREAK_PROP_ADD = 9416;
  static constexpr int TTS_BREAK_NEXT = 9417;
  static constexpr int TTS_BREAK_NONE = 9418;
  static constexpr int TTS_HP = 1015;
  static constexpr int TTS_PHY_ATK = 1004;
  static constexpr int TTS_MAG_ATK = 1005;
  static constexpr int TTS_PHY_DEF = 1006;
  static constexpr int TTS_MAG_DEF = 1014;
  static constexpr int TTS_XUAN_ATK = 6736;
  static constexpr int TTS_XUAN_DEF = 6737;

  enum class Menu { Menu, Confirm };

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  bool CanDouble() const { return mCanDouble; }
  int SelectedIndex() const { return mVeinIndex; }
  const std::vector<std::string>& ShownEntries() const { return mVeinTxt; }
  const std::vector<std::string>& SpokenEntries() const { return mVeinTts; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  // Not while a result is being spoken.
  bool TipRepeats() const override { return mCanDouble; }

 private:
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void OnTouchSelect(int index);
  void OnSUpLevelVein(int proptype, int addlevel);
  void OnSAllUpLevelVein(const vein::msg::SAllUpLevelVein& msg);

  void fillVeinList(int index);
  void tips();
  // Speaks a result and, at its end (at once when refused), unlocks and returns to the list.
  void SpeakResult(const std::string& text);
  // The break entry's shown (tts false) or spoken text.
  std::string BreakText(bool tts) const;
  // The spoken name of a vein type's property; empty without a row.
  std::string PropName(int proptype) const;

  int AllIndex() const { return static_cast<int>(mVeinList.size()); }
  int BreakIndex() const { return AllIndex() + 1; }
  int ExplainIndex() const { return AllIndex() + 2; }

  Menu mMenu = Menu::Menu;
  bool mCanDouble = true;
  std::vector<std::string> mVeinTxt, mVeinTts;
  std::vector<int> mVeinList;
  int mVeinIndex = 0;
  int mResultSerial = 0;  // the result speech whose end unlocks the panel
};

}  // namespace growth
