#pragma once
// TavernManager: the tavern's banquets. It keeps the free banquets left per cfg::TavernCfg row
// as the server reports them (in SBuddies and SChangeFreeTimes), sends the enter, leave and
// banquet requests (checked first: a refusal is logged "[TavernManager.<method>]  ..." and the
// request answers false, so that the panel can speak why and give its menu back) and relays the
// replies through TavernEvents.
//
// Handlers: a second handler on SBuddies (after the buddy manager's); the handler lists of
// SParty, SChangeFreeTimes, SEnterTavern and SLeaveTavern are set to this manager's alone.
// The free times are the role's: forgotten at logout (ClearRoleState). Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/buddies/BuddyMsg.h"

namespace buddies {

class TavernEvents {
 public:
  // A banquet was held: what it brought.
  static engine::Event<const drop::msg::DropInfo&> OnParty;
  // The free banquets left changed.
  static engine::Event<> OnDataChangeFreeTimes;
  // The answer to entering the tavern map (SEnterTavern::Success or InTeam).
  static engine::Event<int> OnEnterTavern;
  // The answer to leaving it.
  static engine::Event<> OnLeaveTavern;

  static void Reset();
};

class TavernManager {
 public:
  static TavernManager& Instance();

  // Joins SBuddies (after the handlers already there) and sets the tavern's four lists.
  void Init();
  void Shutdown();
  // Forgets the free times (they are unset until the next report).
  void ClearRoleState();
  void Reset();

  // The ids of all cfg::TavernCfg rows in file order.
  static std::vector<int> GetTavernCfgID();

  // --- Requests: true when sent --------------------------------------------------------------
  bool enter();
  bool leave();
  // Holds the banquet of that row: sent when it has a free time left or the role has its price.
  bool Party(int id);

  // --- State ---------------------------------------------------------------------------------
  // The free times per row as last reported; none before the first report.
  const std::optional<std::map<int, int>>& LeftTimes() const { return mLeftTimes; }
  // The free times left of a row: 0 for a row the report lacks or before any report.
  int FreeTimesLeft(int id) const;

  // --- Server messages -----------------------------------------------------------------------
  void OnSBuddies(buddy::msg::SBuddies& msg);
  void onChangeFreeTimes(buddy::msg::SChangeFreeTimes& msg);
  void onSParty(buddy::msg::SParty& msg);
  void onSEnterTavern(buddy::msg::SEnterTavern& msg);
  void onSLeaveTavern(buddy::msg::SLeaveTavern& msg);

 private:
  TavernManager() = default;
  // The report as a map; a repeated row keeps its later entry (logged under `where`).
  static std::map<int, int> ToMap(const std::vector<buddy::msg::IntEntry>& entries,
                                  const char* where);

  std::optional<std::map<int, int>> mLeftTimes;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace buddies
