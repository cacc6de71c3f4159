#pragma once
// DreamLevelPanel: the spoken choice a dream play forces on the player. With an integer
// parameter it is a level-up's offer (0 the skills, any other the war items): the offered
// entries, padded to three by dream coin entries, then the recovery of health (open from dream
// level 2) and a new offer for gold, which asks to confirm. Without a parameter it is the
// resurrection choice after a death: resurrect with the play's item, or not (the ending's
// sound plays, then the refusal is sent). While a choice is on its way no gesture is taken.
// Each outcome is spoken: a pick or a resurrection hides the panel when said, a refused new
// offer or resurrection goes back to its choice, an outcome it does not know goes back to the
// offer. No swipe closes it; a swipe up or down steps back from the confirmation, counted to ten
// times the usual swipe time. As it hides, a level's item choice queued behind its skill choice
// opens.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "features/challenges/DreamModeMsg.h"
#include "shell/SpokenPanel.h"

class DreamLevelPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "DreamLevelPanel";
  static constexpr int TTS_SKILL_TIP = 10234;
  static constexpr int TTS_WARITEM_TIP = 10235;
  static constexpr int TTS_SKILL_INFO = 10236;
  static constexpr int TTS_WARITEM_INFO = 10237;
  static constexpr int TTS_DREAMCOIN = 10238;
  static constexpr int TTS_REFRESH_GOLD = 10239;
  static constexpr int TTS_CONFIRM_COSTGOLD = 10240;
  static constexpr int TTS_SKILL_SUCCESS = 10241;
  static constexpr int TTS_WARITEM_SUCCESS = 10242;
  static constexpr int TTS_DREAMCOIN_SUCCESS = 10243;
  static constexpr int TTS_FRESH_NOGOLD = 10244;
  static constexpr int TTS_FRESH_NOTIMES = 10272;
  static constexpr int TTS_FRESH_RECOVER_HP = 10273;
  static constexpr int TTS_CUR_HP = 10285;
  static constexpr int TTS_NOT_SELECT_HP = 10284;
  static constexpr int TTS_RESURGENCE_TIP = 10255;
  static constexpr int TTS_YES_RESURGENCE_ITEM = 10256;
  static constexpr int TTS_NOT_RESURGENCE = 10257;
  static constexpr int TTS_RESURGENCE_SUCCESS = 10261;
  static constexpr int TTS_RESURGENCE_NOITEM = 10270;
  static constexpr int TTS_SELECT_NO_RESURGENCE = 10260;
  static constexpr int TTS_NO_RESURGENCE_TIMES = 10258;

  enum class Menu { Menu = 0, CostGold = 1, Resurgence = 2, Resurgencing = 3 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu Stage() const { return mMenu; }
  bool TakesInput() const { return mCanDouble; }
  const std::vector<std::string>& Shown() const {
    return mMenu == Menu::Resurgence || mMenu == Menu::Resurgencing ? mResurgenceTxt : mSelectTxt;
  }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnSelectFresh(const dream::msg::SSelectFresh& msg);
  void OnAgainFresh(const dream::msg::SAgainFresh& msg);
  void OnDreamResurgence(int result);

  void buildOffer();
  void buildResurgence();
  void fill(const std::vector<std::string>& shown, int index);
  void toOffer(int index);
  void toResurgence();
  void tips();
  int refreshGold() const;

  Menu mMenu = Menu::Menu;
  bool mCanDouble = true;
  bool mFirstUpLevel = true;
  bool isSkill = true;
  int mSelectIndex = 0;
  // The offered ids in order (skills or war items; negative ids are dream coin entries), with
  // the level each skill brings.
  std::vector<int> mIds;
  std::map<int, int> mDicSkill;
  std::vector<std::string> mSelectTxt, mSelectTts;
  bool mFirstResurgence = true;
  int mResurgenceIndex = 0;
  std::vector<std::string> mResurgenceTxt, mResurgenceTts;
};
