#pragma once
// SpousePanel: the spouse's interactions by ear, opened by the friend panel for the spouse (with
// a SpouseParam) or without a parameter from a hint (then it opens on the record). The menu:
// flowers, a hug, a kiss (each spoken with its item and how many the bag holds; a double tap
// speaks the cost and waits for a confirming one), today's counts and the record, paged by the
// bar list (two-finger swipes). The flower limit is tested before the confirmation; a spouse who
// is offline, or not on the friend list, is spoken as offline. It acts only for the role's own
// spouse (MarryMgr's spouse id). A success plays the interaction's sound, then speaks.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "features/relations/SpouseMsg.h"
#include "shell/SpokenPanel.h"

namespace relations {

class SpousePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SpousePanel";
  enum class Menu { Menu = 0, Record = 1, SendFlowers = 2, Hug = 3, Kiss = 4 };
  enum class MenuType { SendFlowers = 0, Hug = 1, Kiss = 2, InteractionList = 3, Today = 4 };

  static constexpr int TTS_SENDFLOWERS = 8502;
  static constexpr int TTS_HUG = 8503;
  static constexpr int TTS_KISS = 8504;
  static constexpr int TTS_INTERACTIONLIST = 8505;
  static constexpr int TTS_NOSENDFLOWERS_INTEMID = 8506;
  static constexpr int TTS_NOHUG_ITEMID = 8507;
  static constexpr int TTS_TIMEISUPERLIMIT = 8508;
  static constexpr int TTS_SPOUSENOTONLINE = 8509;
  static constexpr int TTS_SENDFLOWERSSUCCESS = 8510;
  static constexpr int TTS_HUGSUCCESS = 8511;
  static constexpr int TTS_KISSSUCCESS = 8512;
  static constexpr int TTS_NOINTERACTIONRECORD = 8513;
  static constexpr int TTS_MOSTINTIMACY = 8514;
  static constexpr int TTS_NOKISS_ITEMID = 8520;
  static constexpr int TTS_COST_SENDFLOWERS = 8521;
  static constexpr int TTS_COST_HUG = 8522;
  static constexpr int TTS_COST_KISS = 8523;
  static constexpr int TTS_SHENGYU = 8527;
  static constexpr int TTS_NVSENDFLOWERSRECORD = 8528;
  static constexpr int TTS_NANSENDFLOERSRECORD = 8529;
  static constexpr int TTS_NVHUGRECORD = 8530;
  static constexpr int TTS_NANHUGRECORD = 8531;
  static constexpr int TTS_NVKISSRECORD = 8532;
  static constexpr int TTS_NANKISSRECORD = 8533;
  static constexpr int TTS_TODAYDETAIL = 8540;
  static constexpr int TTS_TODAY = 8541;

  // The text of an interaction's answer by its result code (0: silent); the success texts are
  // spoken after the sound.
  static int FlowersTextId(int result);
  static int HugTextId(int result);
  static int KissTextId(int result);
  // The record text of an interaction type for a role of that sex; 0 for another type.
  static int RecordTextId(int interactionType, bool male);

  // --- State (tests) ----------------------------------------------------------------------
  Menu Level() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int RecordBars() const { return static_cast<int>(minteractionTTSlist.size()); }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  void OnStepBack() override;

 private:
  void fillGrid();
  void fillInteractionRecord(int index);
  void tips();
  void backToMenu();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  // One page on (step 1) or back (-1); speaks the new page when `speak`.
  bool turnPage(int step, bool speak);
  // The spouse is on the friend list and online.
  bool spouseOnline() const;
  void confirm(Menu level, int costText);
  void answer(int result, int audio, std::int64_t addintimacy, int successText, int (*textOf)(int));
  engine::Routine playThenSpeak(int audio, std::int64_t addintimacy, int text);
  void OnInteractionRecord(const spouse::msg::SInteractionRecord& msg);
  void OnTodayTimes(const spouse::msg::STodayTimes& msg);

  Menu mMenu = Menu::Menu;
  int mMenuTypeIndex = 0;
  std::int64_t spouseroleId = 0;
  std::vector<spouse::msg::InteractionRecordInfo> minteractionRecordInfolist;
  std::vector<std::string> minteractionTTSlist;
  int mrecordIndex = 0;
  int mPageNum = 0;
  int mPage = 0;
  bool mFirstTime = true;
  bool mFirstInPage = false;
  bool hint = false;
};

}  // namespace relations
