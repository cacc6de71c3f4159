#pragma once
// FactionActivityManager: the mirror of the two activities held at the faction station, the
// banquet (activity BangPaiHeJiu) and the spoken quiz held during it. It sends the few
// factionactivity.msg requests (enter and leave the station, answer, a question heard to its
// end, a clip posted), each checked first: a refusal writes one "[factionactivotyManager...]"
// line to the error log, sends nothing and answers false. It is the only receiver of the
// family's server messages (FactionActivityManagerHandlers.cpp): it keeps the banquet's state
// and the seconds left (counted down once a second), the quiz's question number and the right
// answers, raises the FactionActivityEvents lists, queues the reward and reminder pop-ups, and
// shows the banquet and quiz panel by itself (when a question arrives while another panel holds
// the player, and when the pop-up queue runs empty after the player entered the station). It
// speaks only through the pop-ups it queues.
//
// The panel that comes unasked with the station (its welcome) does not take a panel the player
// opened meanwhile (the station's menu, by a long tap during the map's name): while a panel
// holds the player when the queue runs empty, the banquet panel waits; the banquet clock's tick
// shows it once he is back from his panels and the voice is free, so that his menu is neither
// closed nor cut and the welcome is heard after it.
//
// - The banquet clock is one repeating 1-second timer for the life of the process; starting the
//   manager again does not add a second one.
// - What the role knows of the station (flags, times, question number, right answers, the
//   pending panel) is cleared at logout and on a change of role (ClearRoleState): the server's
//   next messages tell the new role its own state.
// - A posted clip is passed on only when its url is a voice-service file id.
//
// Main thread only.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "features/faction/FactionActivityMsg.h"

namespace faction {

class FactionActivityManager {
 public:
  // The panel the manager shows.
  static constexpr const char* kDrinkAnswerPanel = "DrinkAnswerPanel";

  // Texts of the pop-ups.
  static constexpr int TTS_TITLE_DRINK = 3301;
  static constexpr int TTS_TITLE_QUESTION = 3306;
  static constexpr int TTS_TITLE_EXTRAJIANGLI = 3393;
  static constexpr int TTS_ANSWER_NUMBER = 3314;
  static constexpr int TTS_ONCE_DRINK = 3317;
  static constexpr int TTS_TOTAL_DRINK = 3319;
  static constexpr int TTS_ABOUT_TO_START = 3434;

  // The reward parts of the quiz's close (cfg.UniteDropType).
  static constexpr int kRewardNormal = 1;
  static constexpr int kRewardExtra = 2;

  static FactionActivityManager& Instance();

  // Sets the handler lists of the 14 handled server messages to the manager's handler alone,
  // joins ViewQueue::OnQueueEmpty and starts the banquet clock (first tick at once, then every
  // second).
  void Init();
  // Leaves what Init joined and stops the banquet clock.
  void Shutdown();
  // Forgets the role's station state (logout, a change of role).
  void ClearRoleState();
  // Both of the above (a module reset, tests).
  void Reset();

  // --- State ----------------------------------------------------------------------------------
  bool DrinkOpen() const { return mDrinkOpen; }
  bool QuestionOpen() const { return mQuestionOpen; }
  int QuestionNum() const { return mQuestionNum; }
  // A factionactivity::msg::DrinkState value.
  int DrinkState() const { return mDrinkState; }
  // Seconds of the banquet left, as last sent and counted down since.
  int LeftTime() const { return mLeftTime; }
  // The server's end-time figure in seconds.
  int EndTime() const { return mEndTime; }
  // Right answers in the current quiz.
  int rightNumber() const { return mRightNumber; }
  // The banquet and quiz panel is shown the next time the pop-up queue runs empty.
  bool isShowPanel() const { return mIsShowPanel; }
  // Set by the faction panel when its navigation to the station ends, before OnQueueEmpty.
  void SetShowPanel(bool show) { mIsShowPanel = show; }

  // --- Queries --------------------------------------------------------------------------------
  // The current question is the quiz's last: QuestionNum equals questionNumber of the first
  // cfg::FactionAnswerCfg row (false without a row).
  bool HadAnswerAllQuestion() const;
  // The station's map: mapCfgId of the first cfg::DrinkCfg row (0 without a row).
  static int StationMapCfgId();

  // --- Entry points ---------------------------------------------------------------------------
  // The pop-up queue ran empty: with isShowPanel set, ShowPendingPanel, unless a panel holds the
  // player: then the panel waits for him (PanelWaitsForPlayer).
  void OnQueueEmpty();
  // With isShowPanel set: clears it, closes every panel and, unless the quiz is open while the
  // player is in a team, shows the banquet and quiz panel.
  void ShowPendingPanel();
  // The panel waits until no panel holds the player and the voice is free.
  bool PanelWaitsForPlayer() const { return mPanelWaits; }
  // One second of the banquet clock: a waiting panel shows once the player is back (unless he
  // has left the station, or has opened the panel himself meanwhile: then it is dropped); while
  // the banquet plays, LeftTime drops by one, not below 0.
  void TickBanquetClock();

  // --- Requests: true when sent ---------------------------------------------------------------
  bool enterStation();
  bool quitStation();
  // The chosen option's position (0 to 3).
  bool answer(int index);
  bool endSpeech();
  // A clip's file id.
  bool sendMessage(const std::string& url);

  // --- Server messages (FactionActivityManagerHandlers.cpp) -----------------------------------
  void OnSOpenDrink(factionactivity::msg::SOpenDrink& m);
  void OnSCloseDrink(factionactivity::msg::SCloseDrink& m);
  void OnSOpenQuestion(factionactivity::msg::SOpenQuestion& m);
  void OnSCloseQuestion(factionactivity::msg::SCloseQuestion& m);
  void OnSDrinkState(factionactivity::msg::SDrinkState& m);
  void OnSEnterDrink(factionactivity::msg::SEnterDrink& m);
  void OnSQuitDrink(factionactivity::msg::SQuitDrink& m);
  void OnSBeginTalk(factionactivity::msg::SBeginTalk& m);
  void OnSFactionQuestion(factionactivity::msg::SFactionQuestion& m);
  void OnSBeginAnswer(factionactivity::msg::SBeginAnswer& m);
  void OnSAnswerResult(factionactivity::msg::SAnswerResult& m);
  void OnSReceiveMessage(factionactivity::msg::SReceiveMessage& m);
  void OnSFactionQuestionNum(factionactivity::msg::SFactionQuestionNum& m);
  void OnSFactionAnswerRemind(factionactivity::msg::SFactionAnswerRemind& m);

 private:
  FactionActivityManager() = default;

  // The faction function is closed; the player is in a team; the banquet and quiz panel shows.
  static bool FunctionClosed();
  static bool InTeam();
  static bool PanelShown();
  // No panel holds the player and nothing is being said.
  static bool PlayerBack();
  // Closes every panel but the always-shown ones, without speech.
  static void CloseAllPanels();
  // Shows the banquet and quiz panel (a question, or nothing).
  static void ShowPanel(const std::any& param);

  bool mDrinkOpen = false;
  bool mQuestionOpen = false;
  int mQuestionNum = 0;
  int mDrinkState = factionactivity::msg::DrinkState::NotBegin;
  int mLeftTime = 0;
  int mEndTime = 0;
  int mRightNumber = 0;
  bool mIsShowPanel = false;
  bool mPanelWaits = false;

  int mClockTimer = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace faction
