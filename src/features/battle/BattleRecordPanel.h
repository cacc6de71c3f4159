#pragma once
// BattleRecordPanel: the spoken browser of the role's stored battle records, opened by name
// ("BattleRecordPanel") as a child panel of the role panel's menu. It only reads the records
// (LoadBattleRecordJson, once per opening); it neither plays a battle back nor deletes one.
//
// Three stages:
// - FirstMenu: a grid of the two kinds, player versus player and player versus environment; a
//   double tap on a kind with records enters its list, on one without speaks that there is
//   none.
// - SecondMenu: the bar list of the kind's records, newest (highest number) first, 10 a page:
//   title, won or lost, rounds, the two leaders and the time of each; a double tap opens the
//   record.
// - ThirdMenu: the record's narrative, 10 lines a page.
// Two-finger swipes (and one-finger swipes past the ends of the list) turn the pages, with the
// page-turn sound or the first-page or last-page tip. A swipe up goes back one stage (from the
// narrative to the page of the list shown before, its first record selected) and out of the
// panel from the first stage; a swipe down closes every panel. Swipes longer than
// TOUCH_MIN_TIME ms are ignored.
//
// The prompt is the selected entry; on entering a stage it starts with the stage's
// introduction (5702, 5703) and the page tip, and so does every repeat after
// SYNTHESIS_DELAY_TIME_VERY_LONG ms of silence (not while a guide runs). A mere change of
// selection speaks the entry alone. Record texts are spoken with their sound markers made
// harmless: titles, names and lines come from other players.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Gestures.h"
#include "features/battle/BattleRecordJson.h"
#include "shell/SpokenPanel.h"

namespace battle {

class BattleRecordPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BattleRecordPanel";

  static constexpr int TTS_NULL_PVP_RECORD = 5701;
  static constexpr int TTS_RECENT_RECORD = 5702;
  static constexpr int TTS_RECORD_DETAIL = 5703;
  static constexpr int TTS_PVP = 5741;
  static constexpr int TTS_PVE = 5742;
  static constexpr int TTS_NULL_PVE_RECORD = 5743;
  static constexpr int TTS_RECORD_FULL_NAME = 5745;
  static constexpr int TTS_WIN = 5746;
  static constexpr int TTS_FAIL = 5747;
  // The menu level given to the first stage's grid.
  static constexpr int menulevel = 3;
  // Entries on one page of the list and of the narrative.
  static constexpr int kPageSize = 10;

  enum class BattleRecordMenu { FirstMenu = 0, SecondMenu = 1, ThirdMenu = 2 };
  enum BattleRecordFirstMenu { PVP = 0, PVE = 1 };

  // The number of pages of `count` entries: whole pages plus one for a remainder.
  static int PageCount(int count);

  // --- Read-outs (tests) ---------------------------------------------------------------------
  BattleRecordMenu Stage() const { return menuStage; }
  int SecondPage() const { return mCurrentSecondPage; }
  int ThirdPage() const { return mCurrentThirdPage; }
  const std::vector<std::string>& Entries() const { return mListMenuTxt; }
  const std::vector<std::string>& SpokenEntries() const { return mListMenuTTS; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnDestroyed() override;
  // The repeat speaks the stage's introduction and page tip again with the entry.
  void RepeatTip() override;

 private:
  void initialize();
  void fill();
  void tips();
  void OnSelect(int index);
  void OnDoubleTap();
  void OnStepBack() override;
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void setFirstMenuEntries();
  void enterFirstMenu();
  void enterSecondMenu(bool isBack);
  void enterThirdMenu();
  void getRecordPandect(int page);
  void getRoundInfo(int page);
  // The records of the chosen kind, and the record opened in the third stage (or null).
  const std::vector<BattleRecordJson>& CurrentKind() const;
  const BattleRecordJson* CurrentRecord() const;
  // The number of items paged in the current stage.
  int ItemCount() const;
  int& CurrentPage();
  int& CurrentIndex();
  void leavePaging();

  BattleRecordMenu menuStage = BattleRecordMenu::FirstMenu;
  int mFirstMenuIndex = PVP;
  int mSecondMenuIndex = 0;
  int mThirdMenuIndex = 0;
  int mCurrentSecondPage = 0;
  int mCurrentThirdPage = 0;
  std::vector<BattleRecordJson> mPVPBattleRecordJson;
  std::vector<BattleRecordJson> mPVEBattleRecordJson;
  std::vector<BattleRecordJson> mCurrentSecondRecordList;
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  bool mFirstTime = true;
  bool mFirstTime2 = false;

  // The page requests of the bar list (lists of a bool signature, left by hand).
  engine::EventList<bool()>::Token mNextPageToken = 0;
  engine::EventList<bool(bool)>::Token mPrevPageToken = 0;
};

}  // namespace battle
