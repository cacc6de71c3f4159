/*
 * Answers the hub's questions about buddies by asking BuddyMgr, so that other features need not
 * include it. Install puts the provider into the hub and then sets the two combat callbacks.
 * Nothing is cached, so each answer reflects the manager's state at the time of the call.
 */
#include "features/buddies/BuddiesProvider.h"

#include <memory>

#include "app/Utils.h"
#include "features/buddies/BuddyMgr.h"
#include "hub/PropSources.h"

namespace buddies {

namespace {

BuddyMgr& Mgr() {
  return BuddyMgr::Instance();
}

// The role's combat list reads the line-up and each fighter's combat from its record.
void RegisterSources() {
  // Held by reference, so the assignments below change the registered set itself and not a copy.
  hub::CombatSources::Fns& combat = hub::CombatSources::Registered();
  combat.fightBuddyCfgIds = [] { return Mgr().FightBuddyCfgIdList(); };
  combat.buddyCombat = [](int buddyCfgId) -> std::optional<double> {
    const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(buddyCfgId);
    // No value means there is no record of the buddy, which a caller can tell apart from a combat
    // of 0.
    if (info == nullptr) return std::nullopt;
    return Mgr().GetBuddyCombat(buddyCfgId, info->star, info->level, info->steplevel);
  };
}

}  // namespace

void BuddiesProvider::Install() {
  hub::Hub::Install<hub::IBuddies>(std::make_shared<BuddiesProvider>(), hub::IBuddies::kAnsweredBy);
  RegisterSources();
}

bool BuddiesProvider::HasFightingBuddies() {
  return !Mgr().FightBuddyCfgIdList().empty();
}

bool BuddiesProvider::BuddyBefore(int a, int b) {
  // Equal buddies give false in both directions, as a sort predicate requires.
  return Mgr().CompareBuddies(a, b) < 0;
}

int BuddiesProvider::CurrentBuddyCfgId() {
  return Mgr().CurrentBuddyCfgId();
}

std::optional<hub::IBuddies::BuddyInfo> BuddiesProvider::GetBuddyInfo(int buddyCfgId) {
  const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(buddyCfgId);
  if (info == nullptr) return std::nullopt;
  // Copies the fields into the hub's own struct, so callers hold no pointer into the manager's
  // records.
  return BuddyInfo{info->buddyCfgId, info->star, info->level, info->steplevel};
}

std::vector<int> BuddiesProvider::GetBuddiesCfgIdList() {
  return Mgr().GetBuddiesCfgIdList();
}

double BuddiesProvider::GetBuddyCombat(int buddyCfgId, int star, int level, int steplevel) {
  return Mgr().GetBuddyCombat(buddyCfgId, star, level, steplevel);
}

bool BuddiesProvider::HaveCanUpgradeBuddy() {
  return Mgr().HaveCanUpgradeBuddy();
}

std::string BuddiesProvider::DefendTypeName(int homeDefendType, bool tts) {
  // The type is the index into this table, so the order matters: 1 gives TTS_DEFEND_ICE. Types
  // outside 0 to 2 yield an empty string.
  static constexpr int kTexts[] = {TTS_DEFEND_FIRE, TTS_DEFEND_ICE, TTS_DEFEND_WOOD};
  if (homeDefendType < 0 || homeDefendType > 2) return {};
  const int id = kTexts[homeDefendType];
  return tts ? Utils::GetTTSText(id) : Utils::GetString(id);
}

}  // namespace buddies
