#pragma once
// IFaction: what the faction answers: the faction the role belongs to.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IFaction {
 public:
  static constexpr const char* kProvider = "Faction";
  static constexpr const char* kAnsweredBy = "faction";
  // One member of the role's faction (FactionMemberInfoTo's roleInfo).
  struct Member {
    std::int64_t roleId = 0;
    std::string name;
    int level = 0;
  };
  virtual ~IFaction();  // defined in Hub.cpp, with the vtable and the defaults

  // Asks the server for the faction's member list (FactionManager.getFactionMembers); its
  // arrival raises FactionEvents::OnGetFactionMember.
  virtual void GetFactionMembers() {}
  // The role ids of the faction's members (FactionManager.Members), and one member's record
  // (RoleId2MembersInfo); none until the list has arrived.
  virtual std::vector<std::int64_t> FactionMembers() { return {}; }
  virtual std::optional<Member> FactionMember(std::int64_t /*roleId*/) { return std::nullopt; }

  // The role's faction id; below 1 when the role has none. Until the faction feature answers,
  // the role has none: a plain state question, asked while routes are planned, that must not
  // tell the player a function is closed.
  virtual int FactionId() { return 0; }
  // The faction banquet's map (0: unknown).
  virtual int BanquetMapCfgId() { return 0; }
  // The faction banquet's state (FactionActivityManager.DrinkState); finished until the faction
  // answers.
  enum DrinkState : int { DrinkNotBegin = 0, DrinkPlaying = 1, DrinkFinished = 2 };
  virtual int BanquetDrinkState() { return DrinkFinished; }
  // The faction banquet's drinking is open (FactionActivityManager DrinkOpen).
  virtual bool DrinkOpen() { return false; }
  // The banquet quiz is open, and the role has answered all its questions.
  virtual bool QuestionOpen() { return false; }
  virtual bool HadAnswerAllQuestion() { return false; }
  // The role's current faction merit (0 without a faction).
  virtual int MeritCurrent() { return 0; }
  // Whether the role's faction has reached a level that offers this living type
  // (cfg::FactionCfg LivingSkill). Open until the faction answers: the server decides.
  virtual bool IsLivingSkillOpen(int /*livingType*/) { return true; }
  // Takes the role into its faction's station.
  virtual void EnterStation() { engine::NotAvailable("FactionActivityManager.enterStation"); }
  // Takes the role out of the faction station; false when nothing was asked.
  virtual bool QuitStation() {
    engine::NotAvailable("FactionActivityManager.quitStation");
    return false;
  }
  // The role's post in its faction (cfg::FactionJob: 0 the leader .. 4 a plain member); a plain
  // member's post until the faction answers.
  virtual int Job() { return 4; }
  // How a faction's last faction-fight result reads (its league and place, as a faction record
  // carries them; FactionManager.GetLastFactionFightRank); empty until the faction answers.
  virtual std::string LastFactionFightRank(int /*fightLevel*/, int /*fightRank*/, bool /*tts*/) {
    return {};
  }
  // The role's faction's place among the factions and its prosperity; 0 outside a faction.
  virtual int FactionRank() { return 0; }
  virtual int FactionActivity() { return 0; }
};

// The installed provider, or the defaults above.
IFaction& Faction();

}  // namespace hub
