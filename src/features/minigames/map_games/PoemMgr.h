#pragma once
// PoemMgr: the client's view of the poem game: whether it is open today, the plays used, the
// player's score, whether a play runs and the words of the current riddle. It checks each
// request before sending it (a refusal is written to the error log and answered false, nothing
// is sent) and turns every server message into a PoemEvent. The server judges every pick.
//
// The state is forgotten at a logout or a role change. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "features/minigames/map_games/PoemMsg.h"

class PoemMgr {
 public:
  static PoemMgr& Instance();
  // Adds the manager's handler to each of its ten server messages.
  void Init();
  static void Reset();
  void ClearRoleState();

  bool IsOpen() const { return mIsOpen; }
  int Progress() const { return mProgress; }
  int Score() const { return mScore; }
  bool IsPlaying() const { return mIsPlaying; }
  const std::vector<std::string>& ListWord() const { return mListWord; }
  const std::vector<std::string>& ListPinyin() const { return mListPinyin; }
  int PoemCfgId() const { return mPoemCfgId; }

  // Whether the poem panel may open from an NPC: in no team and on a normal map; the refusal is
  // spoken. Sends nothing.
  bool CanEnterPoem() const;

  // Requests: checked, then sent; true when sent.
  bool EnterPoem();
  bool LeavePoem();
  bool StartPoem();
  bool PoemPickWord(int index);
  bool PoemRank(int page);
  bool MyPoemRank();

  // The server messages.
  void OnSPoem(minigame::poem::msg::SPoem& msg);
  void OnSPoemClosed(minigame::poem::msg::SPoemClosed& msg);
  void OnSStartPoem(minigame::poem::msg::SStartPoem& msg);
  void OnSFinishPoem(minigame::poem::msg::SFinishPoem& msg);
  void OnSMyPoemRank(minigame::poem::msg::SMyPoemRank& msg);
  void OnSPoemRank(minigame::poem::msg::SPoemRank& msg);
  void OnSEnterPoem(minigame::poem::msg::SEnterPoem& msg);
  void OnSLeavePoem(minigame::poem::msg::SLeavePoem& msg);
  void OnSPoemRiddle(minigame::poem::msg::SPoemRiddle& msg);
  void OnSPoemPickWord(minigame::poem::msg::SPoemPickWord& msg);

 private:
  PoemMgr() = default;
  void removeHandlers();

  bool mIsOpen = false;
  int mProgress = 0;
  int mScore = 0;
  bool mIsPlaying = false;
  std::vector<std::string> mListWord;
  std::vector<std::string> mListPinyin;
  int mPoemCfgId = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};
