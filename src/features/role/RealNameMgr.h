#pragma once
// RealNameMgr: what the server says of the player's real-name registration and play-time
// limits, and the real-name step that follows a finished login.
//
// Main thread only.

class RealNameMgr {
 public:
  static RealNameMgr& Instance();

  void Init();
  // The real-name step after a login outside a battle, and its form while the opening plot is
  // the current plot.
  void ProcessSmrz();
  void ProcessSmrzEnterPlot();

  // Forgets the role that left (logout, change of role).
  void ClearRoleState();
  // Back to a fresh instance (tests).
  static void Reset();

 private:
  RealNameMgr() = default;
};
