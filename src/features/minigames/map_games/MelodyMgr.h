#pragma once
// MelodyMgr: the client's view of the melody game: today's tune, whether the game is open, the
// scored plays used, the player's score and whether a scored play runs. It checks each request
// before sending it (a refusal is written to the error log and answered false, nothing is sent)
// and turns every server message into a MelodyEvent. The server scores every tap.
//
// Taps of the scored play made after the start was asked and before the server confirmed it
// are kept and sent in order when the start comes. The state is forgotten at a logout or a role
// change. Main thread only.

#include <functional>
#include <vector>

#include "features/minigames/map_games/MelodyMsg.h"

class MelodyMgr {
 public:
  static MelodyMgr& Instance();
  // Adds the manager's handler to each of its nine server messages.
  void Init();
  static void Reset();
  void ClearRoleState();

  int MelodyCfgId() const { return mMelodyCfgId; }
  bool IsOpen() const { return mIsOpen; }
  int Progress() const { return mProgress; }
  int Score() const { return mScore; }
  bool IsPlaying() const { return mIsPlaying; }

  // Whether the melody panel may open from an NPC: in no team and on a normal map; the
  // refusal is spoken. Sends nothing.
  bool CanEnterMelody() const;

  // Requests: checked, then sent; true when sent (or, for a tap, kept to be sent).
  bool EnterMelody();
  bool LeaveMelody();
  bool StartMelody();
  bool MelodyAction(int time, int action);
  bool FinishMelody();
  bool MelodyPractice(const std::vector<minigame::melody::msg::MelodyTap>& taps);
  bool MelodyRank(int page);
  bool MyMelodyRank();

  // The server messages.
  void OnSMelody(minigame::melody::msg::SMelody& msg);
  void OnSMelodyClosed(minigame::melody::msg::SMelodyClosed& msg);
  void OnSStartMelody(minigame::melody::msg::SStartMelody& msg);
  void OnSFinishMelody(minigame::melody::msg::SFinishMelody& msg);
  void OnSMelodyPractice(minigame::melody::msg::SMelodyPractice& msg);
  void OnSMyMelodyRank(minigame::melody::msg::SMyMelodyRank& msg);
  void OnSMelodyRank(minigame::melody::msg::SMelodyRank& msg);
  void OnSEnterMelody(minigame::melody::msg::SEnterMelody& msg);
  void OnSLeaveMelody(minigame::melody::msg::SLeaveMelody& msg);

 private:
  MelodyMgr() = default;
  void removeHandlers();
  void sendAction(int time, int action);

  int mMelodyCfgId = 0;
  bool mIsOpen = false;
  int mProgress = 0;
  int mScore = 0;
  bool mIsPlaying = false;
  // A start was asked and not yet confirmed; the taps made meanwhile, in order.
  bool mStartAsked = false;
  std::vector<minigame::melody::msg::MelodyTap> mEarlyTaps;
  std::vector<std::function<void()>> leaveHandlers_;
};
