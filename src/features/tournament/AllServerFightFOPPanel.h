#pragma once
// AllServerFightFOPPanel: the spoken menu of the all-server tournament's venue (the map of type
// 25), opened by the base screen's long tap there: the shared venue menu (shell/TeamVenuePanel)
// with the formation panel among its cells, reading the bracket of the stage the tournament is
// at (AllServerFightMgr::GetFight, the last venue reply's or the server's push).

#include "features/tournament/AllServerFightMsg.h"
#include "shell/TeamVenuePanel.h"

class AllServerFightFOPPanel : public shell::TeamVenuePanel {
 public:
  static constexpr const char* kName = "AllServerFightFOPPanel";

 protected:
  const char* PanelName() const override { return kName; }
  bool OffersFormation() const override { return true; }
  void JoinBracket() override;
  void RequestBracket() override;

 private:
  void OnCheckFight(const allserverfight::msg::SCheckBattleRecord& msg);
};
