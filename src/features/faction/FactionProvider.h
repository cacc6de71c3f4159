#pragma once
// FactionProvider: the faction's answers in the hub (hub::IFaction), read from the faction
// manager at each call.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hub/IFaction.h"

namespace faction {

class FactionProvider : public hub::IFaction {
 public:
  // Installs it as the hub's faction, by the faction row.
  static void Install();

  // --- The faction manager's answers ---------------------------------------------------------
  void GetFactionMembers() override;
  std::vector<std::int64_t> FactionMembers() override;
  std::optional<Member> FactionMember(std::int64_t roleId) override;
  int FactionId() override;
  int MeritCurrent() override;
  bool IsLivingSkillOpen(int livingType) override;
  int Job() override;
  std::string LastFactionFightRank(int fightLevel, int fightRank, bool tts) override;
  int FactionRank() override;
  int FactionActivity() override;

  // --- The station activities manager's answers ----------------------------------------------
  int BanquetMapCfgId() override;
  int BanquetDrinkState() override;
  bool DrinkOpen() override;
  bool QuestionOpen() override;
  bool HadAnswerAllQuestion() override;
  void EnterStation() override;
  bool QuitStation() override;
};

}  // namespace faction
