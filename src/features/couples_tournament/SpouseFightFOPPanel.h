#pragma once
// SpouseFightFOPPanel: the spoken menu of the couples tournament's venue (the map of type 26),
// opened by the base screen's long tap there: the shared venue menu (shell/TeamVenuePanel),
// reading the bracket of the stage the tournament is at (SpouseFightMgr::spouseFight, the last
// venue reply's), and handing the leadership to the spouse or taking it over from an offline
// leader.

#include "features/couples_tournament/SpouseFightMsg.h"
#include "shell/TeamVenuePanel.h"

class SpouseFightFOPPanel : public shell::TeamVenuePanel {
 public:
  static constexpr const char* kName = "SpouseFightFOPPanel";

  // The main menu's third cell (the leadership's).
  MenuType Cell2() const { return Cells().size() > 2 ? Cells()[2] : MenuType::JieGuanLeader; }

 protected:
  const char* PanelName() const override { return kName; }
  void JoinBracket() override;
  void RequestBracket() override;

 private:
  void OnCheckSpouseBattleRecord(const spousefight::msg::SCheckSpouseBattleRecord& msg);
};
