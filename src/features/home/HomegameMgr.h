#pragma once
// HomegameMgr: the escape game a trapped thief plays and the two jail requests. It keeps the
// track the server sends, passes the server's two announcements on to the escape panel through
// HomegameEvent, sends the game's outcome and the jail panel's payment and leave requests, and
// shows the jail chat panel only on a jail map. It speaks nothing.
//
// Main thread only.

#include <functional>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "features/home/HomegameMsg.h"

namespace home {

// The escape game's announcements; the escape panel listens while it runs.
class HomegameEvent {
 public:
  // The result code of SEnterHomegame.
  static engine::Event<int> OnEnterHomegame;
  // The isStarting flag of SStartHomegame.
  static engine::Event<bool> OnStartGame;
  static void Reset();
};

class HomegameMgr {
 public:
  static HomegameMgr& Instance();
  // Joins the three server messages' handler lists (after what they hold). Once per process.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();

  // A copy of the track: position number -> kind.
  std::map<int, int> GetBornPos() const { return bornPosList; }
  // Sends the outcome (true: the goal was reached), awaiting SGameResult.
  void GameResult(bool result);
  // Pays gold to clear the jail time, and leaves the jail once it is over; no reply awaited.
  void CostGold();
  void LeaveJail();
  // Shows the jail chat panel on a jail map (once) and hides it on any other; nothing while no
  // map is loaded.
  void ShowJailChatPanelIfCan();

  void OnSEnterHomegame(const homegame::msg::SEnterHomegame& msg);
  void OnSStartHomegame(const homegame::msg::SStartHomegame& msg);
  void OnPosBornProp(const homegame::msg::SPosId& msg);

 private:
  void removeHandlers();

  std::map<int, int> bornPosList;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace home
