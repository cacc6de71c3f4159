#pragma once
// MedalMgr: the medals the role holds (medal id -> amount) and the progress of every medal
// condition as the server reports them, the exchange request, and the medals' property bonus:
// every unit held adds its row's bonus while the Medal function is open.
//
// The server decides every exchange: the request checks nothing (the panel checks the costs)
// and the reply reaches the medal panel unchanged through MedalEvent.
//
// The medals belong to the role: ClearRoleState forgets them (logout, change of role).
// Main thread only.

#include <functional>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "features/masks/MedalMsg.h"

namespace masks {

class MedalEvent {
 public:
  static engine::Event<const medal::msg::SExchangeMedal&> OnExchangeMedal;
  static void Reset() { OnExchangeMedal.Clear(); }
};

class MedalMgr {
 public:
  static MedalMgr& Instance();

  // Adds the handlers of the five server messages to their lists; a second call leaves the
  // earlier ones first, so each handler is joined once.
  void Init();
  void Shutdown();
  // Forgets the role's medals and conditions (logout, change of role).
  void ClearRoleState();
  void Reset();

  // Sends CExchangeMedal, awaiting SExchangeMedal.
  void ExchangeMedal(int medalId);

  // The amount held; 0 when the medal is not held.
  int GetMedalNum(int medalId) const;
  // The held medal ids, ascending.
  std::vector<int> GetMedalList() const;
  // The stored condition record, or null.
  const medal::msg::MedalConditionInfo* GetMedalContionInfo(int medalContionid) const;
  // The medals' bonus to one property (cfg::PropType Health .. MagicDefence, XuanAttack,
  // XuanDefence; any other type gives 0).
  int GetMedalProp(int proptype) const;

  void OnSMedals(const medal::msg::SMedals& msg);
  void OnSExchangeMedal(const medal::msg::SExchangeMedal& msg);
  void OnSMedalChanged(const medal::msg::SMedalChanged& msg);
  void OnSMedalMedalContion(const medal::msg::SMedalCondition& msg);
  void OnSMedalContionChanged(const medal::msg::SMedalConditionChanged& msg);

 private:
  MedalMgr() = default;

  std::map<int, int> mDicMedalId2Amount;
  std::map<int, medal::msg::MedalConditionInfo> mDicMedalContion2ContionInfo;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace masks
