#pragma once
// AllServerFightFOPPanel: the spoken menu of the all-server tournament's venue (the map of type
// 25), opened by the base screen's long tap there: the shared venue menu (shell/TeamVenuePanel)
// with the formation panel among its cells, reading the bracket of the stage the tournament is
// at (AllServerFightMgr::GetFight, the last venue reply's or the server's push).

#include <cstdint>
#include <optional>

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
  // "查看16强" for the stage of 8 or of 16; in the stage of 16 also the wins of pairing 3's
  // team when it holds one.
  void TraceStage(int pairings) const override;

 private:
  void OnCheckFight(const allserverfight::msg::SCheckBattleRecord& msg);

  // The wins of pairing 3's team when the reply being built holds one team there.
  std::optional<std::int32_t> mPairing3Wins;
};
