#pragma once
// VoiceReportPanel: the spoken panel of the voice log. Level Menu (grid) offers six channels and
// an explanation; a channel asks the server for its log, and the first page's reply opens level
// Voice (bar list): each message is spoken with its number, then played. A double tap on a
// message goes on to Report (one entry), ReportSeason (the five reasons) and ConfirmReport,
// whose double tap files the report when reports are left. A swipe up walks back a level (and
// hides the panel from Menu), a swipe down stops playback and closes every panel.
//
// The idle repeat says the selected number again without playing it (and waits while a clip
// plays).
//
// Paging: two-finger swipes on the list ask for the next or the previous page; the panel turns
// the page only when the reply arrives (a page the server does not send leaves the panel where
// it was), and numbers each message by the messages the earlier pages really held as received
// (the server decides the page size, so page 2 of a log whose first page held 7 starts at 8).
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "audio/VoiceEvent.h"
#include "engine/Event.h"
#include "shell/SpokenPanel.h"

namespace voice {

class VoiceReportPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "VoiceReportPanel";

  static constexpr int TTS_SPRING_VOICE = 10502;
  static constexpr int TTS_TEAM_VOICE = 10503;
  static constexpr int TTS_WORLD_VOICE = 10504;
  static constexpr int TTS_ATTACK_VOICE = 10505;
  static constexpr int TTS_BLOODY_VOICE = 10506;
  static constexpr int TTS_SPRINGBATTLE_VOICE = 10523;
  static constexpr int TTS_EXPLAIN = 10507;
  static constexpr int TTS_EXPLAIN_INFO = 10508;
  static constexpr int TTS_VOICELOG_NUM = 10510;
  static constexpr int TTS_REPORT_THIS = 10511;
  static constexpr int TTS_POLITICS = 10512;
  static constexpr int TTS_DISCRIMINATE = 10516;
  static constexpr int TTS_NO_VOICELOG = 10517;
  static constexpr int TTS_NET_ERROR = 10518;
  static constexpr int TTS_DATA_ERROR = 10519;
  static constexpr int TTS_REPORT_SUCCESS = 10520;
  static constexpr int TTS_MAX_TIMES = 10521;
  static constexpr int TTS_CONFIRM_REPORT = 10522;

  static constexpr int MENU_LEVEL = 2;

  enum class Menu { Menu = 0, Voice = 1, Report = 2, ReportSeason = 3, ConfirmReport = 4 };
  enum class MenuType { Spring, Team, World, Attack, Bloody, SpringBattle, Explain };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  int Page() const { return mPage; }
  bool Playing() const { return mPlaying; }
  // The number spoken for message `index` of the page shown.
  int NumberOf(int index) const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // The idle repeat says the selected message's number again; it never starts (or stops) its
  // clip, and waits while a clip plays.
  void RepeatTip() override { tips(true); }
  bool TipRepeats() const override { return !mPlaying; }

 private:
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  bool TurnPage(int step);
  void OnGetVoiceLog(const VoiceLogPage& page);
  void OnVoiceReport(int stateCode);

  // The present level's prompt; on the message list, the selected message plays once it is
  // said, except on a `repeat`.
  void tips(bool repeat = false);
  void StopPlaying();
  void ShowMenu();
  void ShowVoice();
  void ShowReport();
  void ShowReasons();
  static int VoiceTypeOf(MenuType type);

  Menu mMenu = Menu::Menu;
  bool mFirstInPage = true;
  int mPage = 0;
  int mPendingPage = -1;  // the page asked for; it is shown when its reply arrives
  bool mPlaying = false;
  int mMenuTypeIndex = 0;
  std::vector<MenuType> mDicIndex2MenuTypes;
  std::vector<std::string> mMenuTypeTxt, mMenuTypeTts;
  int mVoiceIndex = 0;
  int mTipSerial = 0;  // the latest message tip, whose end plays its message
  std::vector<VoiceLogPage::Entry> mVoiceLogList;
  // Messages before each page, as the replies held them: [p] is the count before page p.
  std::vector<int> mPageStarts{0};
  int mReportTypeIndex = 0;
  std::vector<int> mDicIndex2ReportTypes;
  std::vector<std::string> mReportTypeTxt, mReportTypeTts;
  engine::EventList<bool()>::Token mNextToken = 0;
  engine::EventList<bool(bool)>::Token mPrevToken = 0;
};

}  // namespace voice
