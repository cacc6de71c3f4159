/*
 * Answers the hub's faction questions by forwarding each call to one of two managers and keeping
 * no state of its own. Install hands the hub a shared instance, and from then on calls made
 * through hub::IFaction land here. Member, rank and skill questions go to FactionManager, banquet,
 * question and station ones to FactionActivityManager. Where a manager returns a pointer, the
 * method turns it into a plain value, so no caller receives a null.
 */
#include "features/faction/FactionProvider.h"

#include <memory>

#include "features/faction/FactionActivityManager.h"
#include "features/faction/FactionManager.h"

namespace faction {

namespace {

FactionManager& Mgr() {
  return FactionManager::Instance();
}

}  // namespace

void FactionProvider::Install() {
  // The hub receives the provider as a shared_ptr; no other reference is kept here.
  hub::Hub::Install<hub::IFaction>(std::make_shared<FactionProvider>(), hub::IFaction::kAnsweredBy);
}

// --- The faction manager's answers ---------------------------------------------------------------

void FactionProvider::GetFactionMembers() {
  Mgr().getFactionMembers();
}

std::vector<std::int64_t> FactionProvider::FactionMembers() {
  return Mgr().SortedMembers();
}

std::optional<hub::IFaction::Member> FactionProvider::FactionMember(std::int64_t roleId) {
  const auto* record = Mgr().Member(roleId);
  // An unknown role gives an empty optional. Otherwise three fields are copied out, so the answer
  // does not depend on how long the manager keeps its record.
  if (record == nullptr) return std::nullopt;
  return Member{record->roleInfo.roleId, record->roleInfo.name, record->roleInfo.level};
}

int FactionProvider::FactionId() {
  return Mgr().FactionId();
}

int FactionProvider::MeritCurrent() {
  return Mgr().MeritCurrent();
}

bool FactionProvider::IsLivingSkillOpen(int livingType) {
  return Mgr().isLivingSkillOpen(livingType);
}

int FactionProvider::Job() {
  return Mgr().Job();
}

std::string FactionProvider::LastFactionFightRank(int fightLevel, int fightRank, bool tts) {
  return FactionManager::GetLastFactionFightRank(fightLevel, fightRank, tts);
}

int FactionProvider::FactionRank() {
  const auto* faction = Mgr().Faction();
  // With no faction record the rank reads 0, so a caller cannot tell that case from a stored rank
  // of 0. FactionActivity follows the same rule.
  return faction != nullptr ? faction->rank : 0;
}

int FactionProvider::FactionActivity() {
  const auto* faction = Mgr().Faction();
  return faction != nullptr ? faction->activity : 0;
}

// --- The station activities manager's answers ---------------------------------------------------

int FactionProvider::BanquetMapCfgId() {
  return FactionActivityManager::StationMapCfgId();
}

bool FactionProvider::DrinkOpen() {
  return FactionActivityManager::Instance().DrinkOpen();
}

int FactionProvider::BanquetDrinkState() {
  return FactionActivityManager::Instance().DrinkState();
}

bool FactionProvider::QuestionOpen() {
  return FactionActivityManager::Instance().QuestionOpen();
}

bool FactionProvider::HadAnswerAllQuestion() {
  return FactionActivityManager::Instance().HadAnswerAllQuestion();
}

void FactionProvider::EnterStation() {
  FactionActivityManager::Instance().enterStation();
}

bool FactionProvider::QuitStation() {
  return FactionActivityManager::Instance().quitStation();
}

}  // namespace faction
